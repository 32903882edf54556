// The skin configuration "config.txt": read as the start reads it, its values looked up, texts
// measured and the main menu drawn with its colours and fonts.
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/catalog/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TOZKApplication& app = fuzzshell::shell().app();
    std::string error;
    ui::applySkinConfig(fuzzsupport::text(data, size), &error);
    for (int32_t slot = 1; slot <= ui::kCacheSlots; ++slot) ui::skin().cache[slot].clear();
    int32_t value = 0;
    for (const char* key : {"color", "font_color", "font", "window_color", "surface"})
        for (int32_t i = -1; i <= 12; ++i) {
            ui::getConfigValue(key, i, i >= 1 ? i : 0);
            ui::getConfigInt(key, i, value);
        }
    ui::measureText("Zib Zib \x19" "2gespielt", false, 1);
    app.showDialog(catalog::di_hauptmenue);
    fuzzshell::drawDialogs();
    return 0;
}
