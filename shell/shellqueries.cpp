#include "shell/shellqueries.h"

#include "controller/panels/tablepanels.h"
#include "core/base/netseam.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "framework/ozkapp.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"

namespace Unit1 {

bool isNetworkGame() {
    return netseam::isNetworkGame();
}

bool isNetworkGameOrEnded() {
    const TNetz* s = netz::session();
    return isNetworkGame() || (s && s->isNetworkGameOrEnded());
}

bool isDoppelkopfGame() {
    return netgame::isDoppelkopfGame();
}

bool isZibZibGame() {
    return netgame::isZibZibGame();
}

bool isTopView() {
    return envParam.view == 1;
}

bool isSideView() {
    return envParam.view == 2;
}

bool isShiftedLayout() {
    return true;
}

void setLastTrickVisible(TOZKApplication& app, bool visible) {
    const int32_t d = catalog::di_letzterstich;
    if (!app.isDialog(d)) return;
    app.setDialogShown(d, visible ? 1 : 0);
    if (!visible && app.isDialog(tablepanels::di_ingamedialog) &&
        app.dialog(tablepanels::di_ingamedialog)->shown)
        app.currentDialog = tablepanels::di_ingamedialog;
}

void leaveNetworkGame(TOZKApplication& app) {
    // 1. A wait for the others ends; the table's panels go.
    app.modalFlag = 0;
    if (app.isDialog(tablepanels::di_ipanel)) app.setDialogShown(tablepanels::di_ipanel, 0);
    if (app.isDialog(catalog::di_textpanel)) app.setDialogShown(catalog::di_textpanel, 0);
    // 2. Only a running session has more to close.
    TNetz* s = netz::session();
    if (!s || !isNetworkGame()) return;
    // 3. The host stops serving; 4. a client leaves as the user chose.
    if (s->isHost) {
        s->closeHost();
    } else if (s->isClient) {
        s->leaving = 1;
        s->closeClient();
    }
}

void forceTopView(TOZKApplication& app) {
    const int32_t before = envParam.view;
    const int32_t d = catalog::di_anzeige, list = catalog::anzeige.view;
    if (app.isElement(d, list)) {
        app.setElementEnabled(d, list, 1);
        envParam.view = app.getTopIndex(d, list);
    }
    envParam.view = 1;
    if (envParam.view != before) glu::layoutTable(0);
}

}  // namespace Unit1
