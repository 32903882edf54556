#include "shell/menus.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/savegame.h"
#include "controller/save/savename.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/draw/glu_menucards.h"
#include "core/table/gameentry.h"
#include "framework/ozkapp.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat.h"
#include "platform/files.h"
#include "shell/Unit1.h"
#include "shell/blackjackrules.h"
#include "shell/canastarules.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/cpumarks.h"
#include "shell/dispatcher.h"
#include "shell/display.h"
#include "shell/dokorules.h"
#include "shell/extras.h"
#include "shell/gofishrules.h"
#include "shell/heartsrules.h"
#include "shell/jassrules.h"
#include "shell/lancommands.h"
#include "shell/oldmaidrules.h"
#include "shell/ownplayer.h"
#include "shell/pokerrules.h"
#include "shell/rommerules.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/saveload.h"
#include "shell/schafkopfrules.h"
#include "shell/schnapsenrules.h"
#include "shell/schwimmenrules.h"
#include "shell/shellqueries.h"
#include "shell/skatrules.h"
#include "shell/tableclicks.h"
#include "shell/tutorial.h"
#include "shell/warrules.h"

namespace {

// The menu dialogs number their elements in creation order: the title 1, the back button 2, then
// the rows as the catalogue makes them.
namespace start {
constexpr int32_t kEnd = 3;
}
namespace newGame {
constexpr int32_t kBack = 2, kSingle = 3, kTournament = 4, kNetwork = 5, kInternet = 6, kLoad = 7;
}
namespace betweenGames {
constexpr int32_t kBack = 2, kNewGame = 3, kLoad = 4, kOptions = 5, kExtras = 6;
}
namespace ingame {
constexpr int32_t kEndGame = 3;
}
namespace options {
constexpr int32_t kBack = 2, kGraphics = 3, kSound = 4, kDisplay = 5;
}
constexpr int32_t kDisplayBack = 2;

bool shown(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.diags.dialogs[d].shown != 0;
}

void hide(TOZKApplication& app, int32_t d) {
    if (app.isDialog(d)) app.hideDialog(d);
}

void closeIfShown(TOZKApplication& app, int32_t d) {
    if (shown(app, d)) app.closeDialog(d);
}

void clearVariants() {
    cg.gs.blackjack.seventeenAndFour = 0;
    cg.gs.schnapsen.variant66 = 0;
    cg.gs.romme.variantGinRummy = 0;
}

// Closes a submenu and brings the main menu back unless it is already in front.
void backToMainMenu(TOZKApplication& app, int32_t d) {
    app.closeDialog(d);
    if (app.currentDialog != catalog::di_hauptmenue && app.isDialog(catalog::di_hauptmenue))
        app.showDialog(catalog::di_hauptmenue);
}

void disable(TOZKApplication& app, int32_t d, int32_t e) {
    if (app.isElement(d, e)) app.setElementEnabled(d, e, 0);
}

// With every game on offer the start screen lies below the menus its button opened: a game that
// starts closes it, or closing the menus would bring it back over the table.
void closeGameChoiceBelow(TOZKApplication& app) {
    closeIfShown(app, catalog::di_start);
}

// Loads the automatic save of the current game; a failed load has told the user why and leaves
// the menu as it was.
void continueSavedGame(TOZKApplication& app) {
    const uint8_t tutorial = cg.gs.tutorialActive;
    cg.gs.tutorialActive = 0;
    if (!cg.loadGame("autosave")) {
        cg.gs.tutorialActive = tutorial;
        return;
    }
    cg.setGameMode(1);
    cg.restoreTable();
    Unit1::mainMenuToggle(app);
    closeGameChoiceBelow(app);
}

// With every game on the start screen the menus lead back to it; a program of one game has none
// and ends where the others go back.
bool offersGameChoice(TOZKApplication& app) {
    return catalog::productGame == 18 && app.isDialog(catalog::di_start);
}

// What the player answered to leaving the running game.
enum class Leaving { stay, leave, leaveSaved };

// The running game is kept only by the player's choice: the automatic save is offered unless the
// game cannot be taken up again from it (a tutorial has its own snapshots, a network game the
// others' tables).
Leaving askToLeave(TOZKApplication& app) {
    const std::string title = app.getFragment("f_spielverlassen_titel");
    if (cg.gs.tutorialActive || Unit1::isNetworkGame())
        return msgbox::messageBox(app.getFragment("f_spielverlassen_frage"), title, msgbox::kKindYesNo) == msgbox::kYes
                   ? Leaving::leave
                   : Leaving::stay;
    // A box closed without an answer keeps the game, as "Abbrechen" does.
    switch (msgbox::messageBox(app.getFragment("f_spielverlassen_speichern"), title, msgbox::kKindYesNoCancel)) {
        case msgbox::kYes:
            return Leaving::leaveSaved;
        case msgbox::kNo:
            return Leaving::leave;
        default:
            return Leaving::stay;
    }
}

}  // namespace

namespace Unit1 {

void hideMenuDialogs(TOZKApplication& app) {
    for (int32_t d :
         {di_hilfe, catalog::di_anzeige, app.di_ozkgrafik, catalog::di_extras, catalog::di_optionen,
          catalog::di_neuesspiel, catalog::di_credits, catalog::di_highscore, catalog::di_tutorialmenue})
        hide(app, d);
}

void enableContinue(TOZKApplication& app) {
    const int32_t d = catalog::di_hauptmenue;
    const int32_t tile = catalog::mainMenuTiles[3];
    if (!shown(app, d) || !app.isElement(d, tile)) return;
    bool enabled = gameMode == 1 || gameMode == 2;
    if (!enabled) {
        try {
            std::string base, error;
            const int32_t game = cg.gameType <= 17 ? cg.gameType : 0;
            if (savename::basePath("autosave", savename::Source::typed, base, &error))
                enabled = files::exists(savename::files(base, gameCodes[game].str()).record);
        } catch (const std::exception&) {
            enabled = false;
        }
    }
    app.setElementEnabled(d, tile, enabled ? 1 : 0);
}

void openMainMenu(TOZKApplication& app) {
    hideMenuDialogs(app);
    if (app.isDialog(catalog::di_hauptmenue)) app.showDialog(catalog::di_hauptmenue);
    enableContinue(app);
}

void mainMenuToggle(TOZKApplication& app) {
    const int32_t d = catalog::di_hauptmenue;
    if (!app.isDialog(d)) return;
    closeIfShown(app, catalog::di_speichern);
    closeIfShown(app, di_spielliste);
    const TOZKDialog& menu = app.diags.dialogs[d];
    if (!menu.shown && !menu.fade.shownRequested) {
        hideMenuDialogs(app);
        app.showDialog(d);
        if (gameMode == 1) cg.setGameMode(2);
    } else if (gameMode == 0) {
        menus::closeMenus(app);
    } else {
        app.closeDialog(d);
        // A finished game whose message is still open stays finished.
        const bool resultOpen = cg.gs.phase == 5 && shown(app, app.messageDialog);
        if (!resultOpen && gameMode == 2) cg.setGameMode(1);
    }
    enableContinue(app);
}

void endFinishedMatch(TOZKApplication& app) {
    menus::endGame(app);
    cg.gs.tutorialActive = 0;
    cg.internetGame = 0;
    clearVariants();
}

namespace {
// Gin Rummy is played by Rommé's entry.
}  // namespace

bool startCurrentGame(TOZKApplication& app) {
    const int32_t game = cg.gameType;
    if (!gameentry::isPlayable(game)) return false;
    hide(app, catalog::di_neuesspiel2);
    hide(app, catalog::di_hauptmenue);
    closeGameChoiceBelow(app);
    cg.setGameMode(1);
    clearVariants();
    cg.gs.tutorialActive = 0;
    cg.startGameById(game, false, false);
    return true;
}

void start_neuesspiel(TOZKApplication& app, int32_t type, bool force) {
    if (gameMode != 0 && !force) return;
    if (type == 3) {
        if (gameMode == 2) endFinishedMatch(app);
    } else if (type != 1) {
        return;
    }
    if (!gameentry::isPlayable(cg.gameType)) return;
    display::loadenv(app, false, true);
    const int32_t base = cg.gs.baseGameType <= 17 ? cg.gs.baseGameType : 0;
    hide(app, catalog::dia_regeln[base]);
    cg.setGameMode(1);
    cg.startGameById(cg.gameType, false, false);
}

void CallEinzelspielDialog(TOZKApplication& app) {
    cg.internetGame = 0;
    const int32_t base = cg.gs.baseGameType <= 17 ? cg.gs.baseGameType : 0;
    // The game refreshes its dialog first.
    if (base == gameid::kZibZib) gameoptions::change(gameid::kZibZib, 0, 0);
    if (base == gameid::kSkat) gameoptions::change(gameid::kSkat, 0, 0);
    if (base == gameid::kCanasta) gameoptions::change(gameid::kCanasta, 0, 0);
    if (base == gameid::kGoFish) gameoptions::change(gameid::kGoFish, 0, 0);
    if (base == gameid::kBlackjack || base == gameid::kSiebzehnUndVier)
        gameoptions::change(gameid::kBlackjack, 0, 0);
    // Poker's too: the saved rules bring back elements the running program's language hides.
    if (base == gameid::kPoker) gameoptions::change(gameid::kPoker, 0, 0);
    const int32_t d = catalog::dia_regeln[base];
    if (!app.isDialog(d)) return;
    const int32_t tab = rulesdialogs::tabs[base].tabControl;
    if (app.isElement(d, tab)) app.selectTabPage(d, tab, 1);
    app.showDialog(d);
}

}  // namespace Unit1

namespace menus {

QuickStartElements quickStartElements(TOZKApplication& app) {
    QuickStartElements q;
    const int32_t d = catalog::di_neuesspiel2;
    if (!app.isDialog(d)) return q;
    const TOZKDialog& dl = app.diags.dialogs[d];
    int32_t buttons = 0;
    for (int32_t e = 1; e <= dl.count; ++e) {
        const uint8_t kind = dl.elements[e].kind;
        if (kind == ekEdit && !q.nameEdit) {
            q.nameEdit = e;
        } else if (kind == ekHorList && !q.modeList) {
            q.modeList = e;
        } else if ((kind == ekText || kind == ekButton) && q.modeList && dl.elements[e].owner != q.modeList &&
                   buttons < 2) {
            (buttons++ == 0 ? q.back : q.start) = e;
        }
    }
    return q;
}

void onGraphicsDialog(TOZKApplication& app, int32_t y) {
    (void)y;
    const int32_t game = gameid::running();
    if (gameMode != 0 && (game == gameid::kPoker || game == gameid::kBlackjack))
        app.applyGraphicsOptions(false);
}

void onQuickStart(TOZKApplication& app, int32_t y) {
    ownplayer::followChange(app, catalog::di_neuesspiel2, y);
    const QuickStartElements q = quickStartElements(app);
    if (y == q.back) {
        backToMainMenu(app, catalog::di_neuesspiel2);
        return;
    }
    if (y == q.start) {
        const int32_t mode = display::chosenEntry(app, catalog::di_neuesspiel2, q.modeList);
        // Internet (6) and LAN (7) games need the network screens.
        if (mode >= 1 && mode <= 5) Unit1::startCurrentGame(app);
    }
}

void onMainMenu(TOZKApplication& app, int32_t y) {
    const Arr1<int32_t, 6>& tile = catalog::mainMenuTiles;
    // "Erweitertes Spiel" leads to loading a saved game too: a game halted behind the menus stays
    // until the player goes on to another game (a load that is refused leaves it to continue).
    const bool keepHalted = y == tile[2] && gameMode == 2 && !Unit1::isNetworkGame() && !cg.gs.tutorialActive;
    if ((y == tile[1] || y == tile[2]) && gameMode == 2 && !keepHalted) Unit1::endFinishedMatch(app);
    if (y == tile[1]) {
        cg.quickStart = 1;
        app.showDialog(catalog::di_neuesspiel2);
    } else if (y == tile[2]) {
        cg.quickStart = 0;
        lancommands::enableNetworkEntry(app);
        app.showDialog(catalog::di_neuesspiel);
    } else if (y == tile[3]) {
        if (gameMode == 0 || gameMode > 2) {
            continueSavedGame(app);
        } else {
            if (gameMode == 2) cg.setGameMode(1);
            Unit1::mainMenuToggle(app);
            closeIfShown(app, catalog::dia_regeln[cg.gameType <= 17 ? cg.gameType : 0]);
            if (cg.gs.tutorialActive && !shown(app, app.messageDialog) &&
                app.isDialog(catalog::di_tutorialpanel))
                app.showDialog(catalog::di_tutorialpanel);
        }
    } else if (y == tile[4]) {
        app.showDialog(catalog::di_optionen);
    } else if (y == tile[5]) {
        // The tutorial entry follows the current game's script (the tutorial menu's wiring).
        app.showDialog(catalog::di_extras);
    } else if (y == tile[6]) {
        if (gameMode == 0 || !offersGameChoice(app))
            closeMenus(app);
        else
            leaveRunningGame(app);
    }
}

void showGameChoice(TOZKApplication& app) {
    Unit1::hideMenuDialogs(app);
    closeIfShown(app, catalog::di_hauptmenue);
    closeIfShown(app, catalog::di_neuesspiel2);
    if (app.isDialog(catalog::di_start)) app.showDialog(catalog::di_start);
}

void returnToStart(TOZKApplication& app) {
    if (catalog::productGame == 18)
        showGameChoice(app);
    else
        Unit1::selectGame(app, static_cast<uint8_t>(catalog::productGame), 0);
}

void closeMenus(TOZKApplication& app) {
    // The start screen stays open below the menus a game's button opened: in front it is the
    // current dialog.
    const bool choiceInFront = app.currentDialog == catalog::di_start && shown(app, catalog::di_start);
    if (offersGameChoice(app) && !choiceInFront)
        showGameChoice(app);
    else
        app.requestQuit();
}

void leaveRunningGame(TOZKApplication& app) {
    const Leaving answer = askToLeave(app);
    if (answer == Leaving::stay) return;
    if (answer == Leaving::leaveSaved) {
        bool written = false;
        const bool failed = cg.saveGame(savegame::kAutosaveName, savegame::kAutosaveName, true, false, &written);
        // The game goes only once it is kept: a failed save leaves it halted behind the menu.
        if (failed || !written) {
            msgbox::messageBox(app.getFragment("f_spielverlassen_fehler"), app.getFragment("f_spielverlassen_titel"));
            return;
        }
    }
    if (cg.gs.tutorialActive) tutorial::finish(app);
    Unit1::endFinishedMatch(app);
    showGameChoice(app);
}

void endGame(TOZKApplication& app) {
    cg.releaseCardAIs();
    cg.setGameMode(0);
    // A network game is left, and the table's panels go with the table: nothing of the game
    // stays drawn over the menus.
    Unit1::leaveNetworkGame(app);
    shellseam::setHelpButton(false);
    for (int32_t d : {catalog::di_helppanel, catalog::di_tutorialpanel, tablepanels::di_ingamedialog,
                      Unit1::di_spielliste, catalog::di_meldung, catalog::di_chatpanel, catalog::di_letzterstich,
                      catalog::di_farbpanel, catalog::di_buttonpanel, catalog::di_pokerpanel,
                      catalog::di_sortiermenue_romme, catalog::di_farbsortiermenue_skat})
        hide(app, d);
    closeIfShown(app, catalog::di_spielmenue);
    Unit1::openMainMenu(app);
    glu::startMenuCards();
    Unit1::resetGameNames(app);
}

bool onMenuDialog(TOZKApplication& app, int32_t x, int32_t y) {
    if (x <= 0) return false;
    if (x == catalog::di_start) {
        const int32_t credits = catalog::startGameButtons[gameid::kSchafkopf] + 1;
        int32_t game = -1;
        for (int32_t t = 0; t <= 18 && y != 0; ++t)
            if (catalog::startGameButtons[t] == y && game < 0) game = t;
        // Poker's pot-limit and split-limit buttons follow its own.
        const int32_t poker = catalog::startGameButtons[gameid::kPoker];
        if (game < 0 && poker != 0 && (y == poker + 1 || y == poker + 2)) game = gameid::kPoker;
        if (game >= 0) {
            cpumarks::gameChosen();
            Unit1::selectGame(app, static_cast<uint8_t>(game), y);
            // The chosen game's own automatic save decides "Fortsetzen".
            Unit1::enableContinue(app);
        } else if (y == credits) {
            extras::showCredits(app);
        } else if (y == start::kEnd) {
            app.requestQuit();
        }
        return true;
    }
    if (x == catalog::di_neuesspiel) {
        // A game halted behind the menus ends when the player goes on to start another.
        if (gameMode == 2 && (y == newGame::kSingle || y == newGame::kNetwork)) {
            Unit1::endFinishedMatch(app);
            lancommands::enableNetworkEntry(app);
            app.showDialog(catalog::di_neuesspiel);
        }
        switch (y) {
            case newGame::kBack:
                backToMainMenu(app, x);
                break;
            case newGame::kSingle:
                Unit1::CallEinzelspielDialog(app);
                break;
            case newGame::kLoad:
                saveload::showladen(app, false);
                break;
            case newGame::kNetwork:
                lancommands::onNetworkGameEntry(app);
                break;
            default:
                // "Turnier" does nothing.
                break;
        }
        return true;
    }
    if (x == catalog::di_gamemenu) {
        if (gameMode != 0) return false;
        switch (y) {
            case betweenGames::kBack:
                if (catalog::productGame != 18)
                    app.requestQuit();
                else
                    app.closeDialog(x);
                break;
            case betweenGames::kNewGame:
                lancommands::enableNetworkEntry(app);
                app.showDialog(catalog::di_neuesspiel);
                break;
            case betweenGames::kLoad:
                saveload::showladen(app, false);
                break;
            case betweenGames::kOptions:
                app.showDialog(catalog::di_optionen);
                break;
            case betweenGames::kExtras:
                app.showDialog(catalog::di_extras);
                break;
            default:
                break;
        }
        return true;
    }
    if (x == catalog::di_extras) return extras::onExtras(app, y), true;
    if (x == catalog::di_spielmenue) {
        if (y == ingame::kEndGame) endGame(app);
        return true;
    }
    if (x == catalog::di_optionen) {
        switch (y) {
            case options::kBack:
                app.closeDialog(x);
                break;
            case options::kGraphics:
                app.showGraphicsPage();
                break;
            case options::kSound:
                app.showSoundPage();
                break;
            case options::kDisplay:
                app.showDialog(catalog::di_anzeige);
                break;
            default:
                break;
        }
        return true;
    }
    if (x == catalog::di_anzeige) {
        if (y == kDisplayBack) {
            display::loadenv(app, false, false);
            app.closeDialog(x);
        } else {
            display::anzactualize(app, y);
        }
        return true;
    }
    return false;
}

// A first start has no saved rules: the product game's dialog would offer blank lists, and a game
// started from them would have no seats. It shows the standard rules instead, a normal opponent
// and four players; whatever the user chose and the states kept stays as it is.
void showStandardRulesWhereNoneChosen(TOZKApplication& app) {
    const int32_t d = catalog::dia_regeln[gameid::kZibZib];
    if (!app.isDialog(d)) return;
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    const rulesdialogs::TabElements& tab = rulesdialogs::tabs[gameid::kZibZib];
    const auto nothingChosen = [&](int32_t e) { return app.isElement(d, e) && app.getTopIndex(d, e) == 0; };
    if (nothingChosen(z.dealer)) {
        const std::string preset = catalog::presetFile(d, false);
        // Pages 2 and 3 hold the rules; page 1 also holds the name the user typed.
        app.readDialogState(d, preset, 2);
        app.readDialogState(d, preset, 3);
        for (int32_t e : {z.roundsBox, z.rounds, z.pointsBox, z.points}) {
            if (!app.isElement(d, e)) continue;
            TOZKElement saved;
            app.peekDialogState(d, e, preset, 0, saved);
            TOZKElement& el = *app.element(d, e);
            el.checked = saved.checked;
            if (saved.TopIndex >= 1 && saved.TopIndex <= el.Stringscount) el.TopIndex = saved.TopIndex;
        }
    }
    if (nothingChosen(tab.difficultyList)) app.setTopIndex(d, tab.difficultyList, 2);
    if (nothingChosen(tab.playerCountList))
        app.setTopIndex(d, tab.playerCountList, zibzib::DialogValues().playerCount);
}

void install(TOZKApplication& app) {
    catalog::seams().openMainMenu = [](TOZKApplication& a) { Unit1::openMainMenu(a); };
    // Without its reader the product game starts from no rules at all: no seats, nothing dealt.
    rulesdialogs::installZibZib(app);
    rulesdialogs::installStrengthChoice(app);
    ownplayer::install(app);
    ownplayer::fillUntypedNames(app);
    showStandardRulesWhereNoneChosen(app);
    schwimmenrules::install(app);
    warrules::install(app);
    oldmaidrules::install(app);
    canastarules::install(app);
    rommerules::install(app);
    gofishrules::install(app);
    schnapsenrules::install(app);
    dokorules::install(app);
    heartsrules::install(app);
    jassrules::install(app);
    pokerrules::install(app);
    blackjackrules::install(app);
    schafkopfrules::install(app);
    skatrules::install(app);
    // What this program cannot run yet keeps its caption but cannot be chosen.
    lancommands::enableNetworkEntry(app);
    disable(app, catalog::di_neuesspiel, newGame::kInternet);
    // Until the tutorial menu's wiring finds the current game's script.
    disable(app, catalog::di_extras, extras::kTutorial);
}

void registerCommands() {
    dispatcher::Commands& c = dispatcher::commands();
    c.graphicsDialog = [](TOZKApplication& app, int32_t, int32_t e) { onGraphicsDialog(app, e); };
    c.quickStart = [](TOZKApplication& app, int32_t, int32_t e) { onQuickStart(app, e); };
    c.mainMenu = [](TOZKApplication& app, int32_t, int32_t e) { onMainMenu(app, e); };
    c.credits = [](TOZKApplication& app, int32_t d, int32_t e) { rulescommands::onRulesDialog(app, d, e); };
    c.menusAndRules = [](TOZKApplication& app, int32_t d, int32_t e) {
        if (!rulescommands::onRulesDialog(app, d, e)) onMenuDialog(app, d, e);
    };
    c.afterInit = [](TOZKApplication& app) { install(app); };
    catalog::seams().openMainMenu = [](TOZKApplication& app) { Unit1::openMainMenu(app); };
    tableclicks::hooks().mainMenuToggle = [] {
        if (Unit1::glapp) Unit1::mainMenuToggle(*Unit1::glapp);
    };

    display::install();
}

}  // namespace menus
