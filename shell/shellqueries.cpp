#include "shell/shellqueries.h"

#include "controller/tablepanels.h"
#include "core/base/netseam.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "framework/ozkapp.h"
#include "net/netrules.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"

namespace Unit1 {

bool isNetworkGame() {
    return netseam::isNetworkGame();
}

bool isNetworkGameOrEnded() {
    return isNetworkGame();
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
    app.modalFlag = 0;
    if (app.isDialog(tablepanels::di_ipanel)) app.setDialogShown(tablepanels::di_ipanel, 0);
    if (app.isDialog(catalog::di_textpanel)) app.setDialogShown(catalog::di_textpanel, 0);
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
