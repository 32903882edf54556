// Writes the rules presets "di_<dialog>_def.dco" and "di_<dialog>_def2.dco" into the given folder
// from the dialog catalogue as the program builds it, each rules dialog holding its game's
// standard options. Usage: rulespresets <output folder>
#include <cstdio>
#include <string>

#include "framework/ozkapp.h"
#include "tools/loctext/headless.h"
#include "tools/rulespresets/presets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rulespresets <output folder>\n");
        return 2;
    }
    loctext::HeadlessCatalogue built;
    std::string error;
    if (!rulespresets::writePresets(built.app(), argv[1], &error)) {
        std::fprintf(stderr, "rulespresets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
