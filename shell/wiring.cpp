#include "shell/wiring.h"

#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/panels.h"
#include "shell/dispatcher.h"
#include "shell/helpviews.h"
#include "shell/hover.h"
#include "shell/keys.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/shellqueries.h"
#include "shell/tableclicks.h"

namespace wiring {

namespace {

// The application object the routines act on: the main form in the program.
TOZKApplication* application() {
    return dynamic_cast<TOZKApplication*>(ozk::instance());
}

}  // namespace

void registerCommands() {
    menus::registerCommands();
    dispatcher::Commands& c = dispatcher::commands();
    c.tableClick = [](TOZKApplication& app) { tableclicks::tableClick(app); };
    c.keyDown = [](TOZKApplication& app, int32_t key) { keys::keyDown(app, key); };
    c.charTyped = [](TOZKApplication& app, int32_t ch) { keys::charTyped(app, ch); };
    c.actionBar = [](TOZKApplication& app, int32_t, int32_t e) { tableclicks::actionBar(app, e); };
    c.lastTrick = [](TOZKApplication&, int32_t, int32_t) { tableclicks::lastTrickPanel(); };
    c.cornerBar = [](TOZKApplication& app, int32_t, int32_t e) { tableclicks::cornerBar(app, e); };
    c.sortMenus = [](TOZKApplication&, int32_t d, int32_t e) { tableclicks::sortPanel(d, e); };
    c.pointerOver = [](int32_t d, int32_t e) { hover::mouseover(d, e); };
    c.pointerOut = [](int32_t d, int32_t e) { hover::mouseout(d, e); };
    c.helpPanel = [](TOZKApplication& app, int32_t, int32_t e) { helpviews::onHelpPanel(app, e); };
    c.helpBrowser = [](TOZKApplication& app, int32_t, int32_t e) { helpviews::onHelpBrowser(app, e); };
    helpviews::install();

    mainstep::Hooks& m = mainstep::hooks();
    m.hover = [] { hover::checkupdownmoves(); };
    m.enterOnNetworkList = [](int32_t d, int32_t e) {
        if (TOZKFramework* app = ozk::instance()) hover::specialKey13(*app, d, e);
    };
    hover::setPreviousActivationHook([](uint32_t tick) { dispatcher::setPreviousActivation(tick); });

    tableclicks::Hooks& t = tableclicks::hooks();
    t.setLastTrickVisible = [](bool shown) {
        if (TOZKApplication* app = application()) Unit1::setLastTrickVisible(*app, shown);
    };
    t.lastTrickShown = [] {
        TOZKFramework* app = ozk::instance();
        const int32_t d = catalog::di_letzterstich;
        return app && app->isDialog(d) && app->dialog(d)->shown != 0;
    };
    keys::hooks().leaveNetworkGame = [] {
        if (TOZKApplication* app = application()) Unit1::leaveNetworkGame(*app);
    };
}

}  // namespace wiring
