// Saved games: the record read by the controller's load as the load screen starts it, with the
// info panel's companion of a real save beside it, then the table laid out and the game played
// on for some frames (the computer seats moving, the table and the dialogs drawn).
#include "fuzz/shell.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = [] {
        fuzzshell::shell();
        const std::vector<uint8_t> panel = fuzzsupport::dataFile("help/tut1._zib");
        fuzzsupport::writeScratch("saves/game._zib", panel.data(), panel.size());
        return fuzzsupport::scratch() + "/saves/game";
    }();
    fuzzsupport::writeScratch("saves/game.zib", data, size);
    if (fuzzshell::loadGame(base)) fuzzshell::frames(10);
    return 0;
}
