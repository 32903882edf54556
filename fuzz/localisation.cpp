// Localisation: the input holds "fragments.txt", "messages.txt" and "c_dialogs.txt" apart by zero
// bytes. They are read from the language folder as the start reads them (the English texts, so
// the dialogs are translated too), looked up, and the main menu is drawn with them. The readers'
// work stays in proportion to the files.
#include "framework/locfiles.h"
#include "framework/ozkapp.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/catalog/catalog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The program's own three files, apart by zero bytes.
    std::vector<uint8_t> seed;
    for (const char* name : {"fragments.txt", "messages.txt", "c_dialogs.txt"}) {
        if (!seed.empty()) seed.push_back(0);
        const std::vector<uint8_t> file = fuzzsupport::dataFile(std::string("local/de/") + name);
        seed.insert(seed.end(), file.begin(), file.end());
    }
    fuzzsupport::addSeed("texts", seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TOZKApplication& app = fuzzshell::shell().app();
    const std::vector<std::string> files = fuzzsupport::split(data, size, 3);
    const char* const names[] = {"fragments.txt", "messages.txt", "c_dialogs.txt"};
    const int fields[] = {locfiles::kFragmentFields, locfiles::kMessageFields, locfiles::kDialogFields};
    for (int i = 0; i < 3; ++i) {
        fuzzsupport::writeScratch(fuzzsupport::mirroredData() + "/data/local/de/" + names[i], files[i]);
        const locfiles::Parsed p = locfiles::parse(files[i], fields[i], i == 2 ? 0 : 1);
        fuzzsupport::expectLinear(names[i], p.charactersVisited, files[i].size(), 3, 16);
        locfiles::validate(names[i], files[i]);
    }
    app.setLanguage("english", 2);
    app.localizefrags();
    app.localizemess();
    app.localizeDialogs();
    for (const char* key : {"f_dialog_weiter", "f_keinethemen", "*%"}) app.getFragment(key, "1", "2", "", "");
    for (int32_t id = 0; id <= 46; ++id) app.getMessage(id);
    app.showDialog(catalog::di_hauptmenue);
    fuzzshell::drawDialogs();
    return 0;
}
