#include "shell/wiring.h"

#include "controller/central.h"
#include "framework/ozkapp.h"
#include "games/tricks/schafkopf.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/devpanels.h"
#include "shell/dispatcher.h"
#include "shell/extras.h"
#include "shell/helpviews.h"
#include "shell/highscoreview.h"
#include "shell/hover.h"
#include "shell/keys.h"
#include "shell/lobbycommands.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/saveload.h"
#include "shell/scorelist.h"
#include "shell/shellqueries.h"
#include "shell/tableclicks.h"
#include "shell/tutorial.h"
#include "shell/tutorialmenu.h"

namespace wiring {

namespace {

// The application object the routines act on: the main form in the program.
TOZKApplication* application() {
    return dynamic_cast<TOZKApplication*>(ozk::instance());
}

// The tutorial's dialogs, the extras' tutorial entry and the in-game menu's end element while a
// tutorial runs go to the tutorial; everything else to the menus. The extras' entry is offered
// only while the current game has a script.
void registerTutorial(dispatcher::Commands& c) {
    tutorial::install();
    extras::hooks().openTutorialMenu = [](TOZKApplication& app) { tutorialmenu::openMenu(app); };
    dispatcher::Command menusAndRules = c.menusAndRules;
    c.menusAndRules = [menusAndRules](TOZKApplication& app, int32_t d, int32_t e) {
        if (d == catalog::di_tutorialpanel) {
            tutorial::onPanelElement(app, e);
        } else if (d == catalog::di_tutorialmenue) {
            tutorialmenu::onMenuElement(app, e);
        } else if (d == catalog::di_spielmenue && e == 3 && cg.gs.tutorialActive) {
            tutorialmenu::endTutorialGame(app);
        } else if (menusAndRules) {
            menusAndRules(app, d, e);
        }
        tutorialmenu::refreshExtrasEntry(app);
    };
    dispatcher::Command mainMenu = c.mainMenu;
    c.mainMenu = [mainMenu](TOZKApplication& app, int32_t d, int32_t e) {
        if (mainMenu) mainMenu(app, d, e);
        tutorialmenu::refreshExtrasEntry(app);
    };
    std::function<void(TOZKApplication&)> afterInit = c.afterInit;
    c.afterInit = [afterInit](TOZKApplication& app) {
        if (afterInit) afterInit(app);
        tutorialmenu::refreshExtrasEntry(app);
        app.hooks.tutorialActive = [] { return cg.gs.tutorialActive != 0; };
    };
}

}  // namespace

void registerCommands() {
    menus::registerCommands();
    dispatcher::Commands& c = dispatcher::commands();
    c.tableClick = [](TOZKApplication& app) {
        mainstep::pickForClick(app);
        tableclicks::tableClick(app);
    };
    c.keyDown = [](TOZKApplication& app, int32_t key) { keys::keyDown(app, key); };
    c.charTyped = [](TOZKApplication& app, int32_t ch) { keys::charTyped(app, ch); };
    c.actionBar = [](TOZKApplication& app, int32_t, int32_t e) { tableclicks::actionBar(app, e); };
    c.lastTrick = [](TOZKApplication&, int32_t, int32_t) { tableclicks::lastTrickPanel(); };
    c.cornerBar = [](TOZKApplication& app, int32_t, int32_t e) { tableclicks::cornerBar(app, e); };
    c.sortMenus = [](TOZKApplication&, int32_t d, int32_t e) { tableclicks::sortPanel(d, e); };
    c.saveLoad = [](TOZKApplication& app, int32_t d, int32_t e) { saveload::onSaveLoad(app, d, e); };
    saveload::install();
    c.pointerOver = [](int32_t d, int32_t e) { hover::mouseover(d, e); };
    c.pointerOut = [](int32_t d, int32_t e) { hover::mouseout(d, e); };
    c.helpPanel = [](TOZKApplication& app, int32_t, int32_t e) { helpviews::onHelpPanel(app, e); };
    c.helpBrowser = [](TOZKApplication& app, int32_t, int32_t e) { helpviews::onHelpBrowser(app, e); };
    helpviews::install();
    extras::hooks().openHelp = [](TOZKApplication& app) { helpviews::openHelpBrowser(app); };
    c.scoreList = [](TOZKApplication& app, int32_t, int32_t e) { scorelist::onScoreList(app, e); };
    c.highscore = [](TOZKApplication& app, int32_t, int32_t e) { highscoreview::onHighscore(app, e); };
    c.credits = [](TOZKApplication& app, int32_t, int32_t e) { extras::onCredits(app, e); };
    c.devPanels = [](TOZKApplication& app, int32_t d, int32_t e) {
        if (d == catalog::di_infopanel) devpanels::onInfoPanel(app, e);
        if (d == catalog::di_clusterpanel) devpanels::onCasePanel(app, e);
    };
    scorelist::hooks().network = [](TOZKApplication& app, int32_t e) {
        if (dispatcher::commands().network) dispatcher::commands().network(app, Unit1::di_spielliste, e);
    };
    // The end of a match ends a running tutorial; the info panel's "Save" writes the test save.
    scorelist::hooks().finishTutorial = [] {
        if (TOZKApplication* app = application()) tutorial::finish(*app);
    };
    devpanels::hooks().testSave = [] {
        if (TOZKApplication* app = application()) saveload::dotestsave(*app, true);
    };
    // Once the dialogs are built: the result sheet fills the score list, a reset of the highscores
    // refreshes their view, and the extras offer what is there.
    c.afterInit = [menusInit = c.afterInit](TOZKApplication& app) {
        if (menusInit) menusInit(app);
        scorelist::install(app);
        highscoreview::install(app);
        extras::install(app);
    };
    registerTutorial(c);
    // Last: the lobby's handlers come before the menus' and the network screens'.
    lobbycommands::install();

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
    // Schafkopf's last-trick panel: its fade level, and a fresh fade-in after each trick.
    schafkopf::LastTrickPanel panel;
    panel.fade = [] {
        TOZKFramework* app = ozk::instance();
        const int32_t d = catalog::di_letzterstich;
        if (!app || !app->isDialog(d) || app->dialog(d)->shown == 0) return 0.0f;
        return app->dialog(d)->fade.alpha;
    };
    panel.restart = [] {
        TOZKFramework* app = ozk::instance();
        const int32_t d = catalog::di_letzterstich;
        if (app && app->isDialog(d) && app->dialog(d)->shown != 0) app->dialog(d)->fade.alpha = 0;
    };
    schafkopf::setLastTrickPanel(panel);
    keys::hooks().leaveNetworkGame = [] {
        if (TOZKApplication* app = application()) Unit1::leaveNetworkGame(*app);
    };
}

}  // namespace wiring
