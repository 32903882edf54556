// The character widths "f.cwi": read as the fonts are built, then texts measured, fitted and drawn
// in the main menu.
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/catalog/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TOZKApplication& app = fuzzshell::shell().app();
    const std::string path = fuzzsupport::writeScratch("f.cwi", data, size);
    std::string error;
    ui::createFontWidths(path, app.settingsFolder, &error);
    for (int32_t font = 0; font < ui::kFontCount; ++font) {
        ui::skin().currentFont = font;
        ui::measureText(std::string("Zib Zib \x14\x15\x16\x17 \xe4\xfc\xdf"), false, 1);
    }
    ui::skin().currentFont = 0;
    app.showDialog(catalog::di_hauptmenue);
    fuzzshell::drawDialogs();
    return 0;
}
