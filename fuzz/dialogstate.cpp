// Dialog-state files: the first byte picks a dialog of the catalogue, the rest is its state file
// in the settings folder. The state is read as the start reads it, the options the program takes
// from the dialogs are applied, and the dialog is drawn.
#include "framework/ozkapp.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TOZKApplication& app = fuzzshell::shell().app();
    const int32_t d = 1 + data[0] % app.diags.count;
    const std::string name = "di_" + std::to_string(d) + ".dco";
    fuzzsupport::writeScratch(app.settingsFolder + "/" + name, data + 1, size - 1);
    app.readDialogState(d, "\\data\\settings\\" + name, 0);
    app.applyGraphicsOptions(false);
    display::loadenv(app, false, true);
    const bool shown = app.diags.dialogs[d].shown;
    app.showDialog(d);
    fuzzshell::drawDialogs();
    if (!shown) app.hideDialog(d);
    return 0;
}
