#include "shell/catalog/dialoghelpers.h"

#include "controller/panels/iconlayout.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/catalog.h"

namespace Unit1 {

void endis(TOZKFramework& app, int32_t d, bool) {
    TOZKDialog* dialog = app.dialog(d);
    if (!dialog || dialog->count < 1) return;
    app.setElementEnabled(d, 1, 1);
    // From these elements on, the Rommé and Poker dialogs enable their options themselves.
    int32_t handledFrom = 0;
    if (d == catalog::dia_regeln[gameid::kRomme]) handledFrom = 47;
    if (d == catalog::dia_regeln[gameid::kPoker]) handledFrom = 23;
    for (int32_t e = 2; e <= dialog->count; ++e) {
        const TOZKElement& el = dialog->elements[e];
        if (el.width == 777) {
            app.setElementVisible(d, e, 0);
            continue;
        }
        if (el.caption.str() == "Zurück") continue;
        if (handledFrom != 0 && e >= handledFrom) continue;
        app.setElementEnabled(d, e, 1);
    }
}

void zzswIconPos() {
    tableview::placeSpecialIcons();
}

}  // namespace Unit1
