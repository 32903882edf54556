// The info panel's companion of a saved game ("._"): a real save record beside it, the load as
// the load screen starts it, then frames with the panel drawn as the file left it.
#include "fuzz/shell.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = [] {
        fuzzshell::shell();
        const std::vector<uint8_t> record = fuzzsupport::dataFile("help/tut1.zib");
        fuzzsupport::writeScratch("saves/game.zib", record.data(), record.size());
        return fuzzsupport::scratch() + "/saves/game";
    }();
    fuzzsupport::writeScratch("saves/game._zib", data, size);
    if (fuzzshell::loadGame(base)) fuzzshell::frames(3);
    return 0;
}
