#include "shell/scorelist.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/results/scoredialog.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/dialoghelpers.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/shellqueries.h"

namespace scorelist {

uint8_t statisticsMode = 0;
uint8_t nextRoundRequested = 0;

namespace {

TOZKApplication* installed = nullptr;

const int32_t kApplause = 18;

bool shown(TOZKApplication& app, int32_t d) {
    return d != 0 && app.isDialog(d) && app.diags.dialogs[d].shown != 0;
}

void hide(TOZKApplication& app, int32_t d) {
    if (d != 0 && app.isDialog(d)) app.hideDialog(d);
}

void box(TOZKApplication& app, const std::string& text, const std::string& title, int32_t layout,
         const std::string& button) {
    if (hooks().messageBox)
        hooks().messageBox(text, title, layout, button);
    else
        app.messageBox(text, title, 0, button, layout, 0);
}

// Captions are kept to the 26 characters an element holds itself.
std::string fitted(const std::string& text) {
    return text.substr(0, 26);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return !tail.empty() && text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Empties a list and gives it its columns first: the rows are counted from them as cells arrive.
void empty(TOZKApplication& app, int32_t d, int32_t e, int32_t columns) {
    if (!app.isElement(d, e)) return;
    app.resetList(d, e, 1);
    app.element(d, e)->pressPointer = static_cast<int16_t>(columns);
}

void fill(TOZKApplication& app, int32_t e, const std::vector<std::string>& cells) {
    for (const std::string& cell : cells)
        app._addstring(e, cell, 0);
}

// The newest rows in sight; the list's arrows are activated once so its scroller follows.
void scrollToEnd(TOZKApplication& app, int32_t d, int32_t e) {
    TOZKElement* list = app.element(d, e);
    if (!list) return;
    list->TopIndex =
        static_cast<int16_t>(list->rowCount > list->visibleRows ? list->rowCount - list->visibleRows : 0);
    const int32_t links = list->linkCount;
    for (int32_t k = 1; k <= 2 && k <= links; ++k)
        app.activateElement(d, app.element(d, e)->links[k]);
}

void placeCaption(TOZKApplication& app, int32_t d, int32_t e, const std::string& text) {
    TOZKElement* label = app.element(d, e);
    if (!label) return;
    const int32_t g = cg.gameType;
    const bool zibOrSchwimmen = g == gtZibZib || g == gtSchwimmen;
    // A "!" caption is centred on the label's x. The x holds for the window as it is; a fitted
    // window lays the label out again from its stored x, which is in the dialog's stored units:
    // both stand at the dialog's middle, or the line lands far off it after the window changes.
    const TOZKDialog& dl = app.diags.dialogs[d];
    // The text stands a little right of the label's x: the same small step left centres it.
    const double shift = -10;
    const int32_t storedWidth = dl.storedWidth > 0 ? dl.storedWidth : dl.width;
    label->x = static_cast<int16_t>(numeric::round32(dl.width / 2.0 + shift));
    label->storedX = numeric::round32(storedWidth / 2.0 + shift);
    app.setCaption(d, e, "!" + text, 0);
    if (zibOrSchwimmen) {
        app.element(d, e)->scale = text.size() > 36 ? 0.85f : 1.0f;
        Unit1::zzswIconPos();
    }
}

}  // namespace

Hooks& hooks() {
    static Hooks h;
    return h;
}

// --- The result sheet's dialog --------------------------------------------------------------------

void showLists(TOZKApplication& app, const resultsheet::Lists& lists) {
    const int32_t d = Unit1::di_spielliste;
    const catalog::ScoreListElements& s = catalog::spielliste;
    if (!app.isDialog(d)) return;
    // The history list's value is cleared before the layout: the ranking's layout sets its own
    // (its wide columns), and a cleared one would squeeze the ranking's cells out of their columns.
    empty(app, d, s.list, lists.historyColumns);
    empty(app, d, s.grid, lists.totalsColumns);
    if (TOZKElement* list = app.element(d, s.list)) list->value = 0;
    if (lists.narrow)
        central::layoutScoreDialogNarrow();
    else
        central::layoutScoreDialogWide();
    app.setCurrentDialog(d);
    fill(app, s.list, lists.history);
    fill(app, s.grid, lists.totals);
    if (TOZKElement* list = app.element(d, s.list)) {
        list->scale = lists.historyScale;
        // The ranked seats follow the heading and its empty row, so seat k stands in row k + 1.
        if (lists.selectedRow >= 0) list->SelIndex = static_cast<int16_t>(lists.selectedRow + 1);
    }
    app.setThirdText(d, s.list, lists.historyThirdText);
    if (lists.historyTopRow < 0) scrollToEnd(app, d, s.list);
    placeCaption(app, d, s.info1, lists.caption);
    if (TOZKElement* second = app.element(d, s.info2)) {
        second->width = 20;
        app.setCaption(d, s.info2, lists.subCaption, 0);
    }
    if (lists.dialogHeight > 0) {
        TOZKDialog& dl = app.diags.dialogs[d];
        dl.top = static_cast<int16_t>(lists.dialogTop);
        dl.height = static_cast<int16_t>(lists.dialogHeight);
        if (TOZKElement* button = app.element(d, s.button)) button->y = static_cast<int16_t>(lists.buttonY);
    }
    if (app.isElement(d, s.button)) app.setCaption(d, s.button, fitted(lists.continueCaption), 0);
}

void showAfterResult(TOZKApplication& app) {
    const int32_t d = Unit1::di_spielliste, button = catalog::spielliste.button;
    if (!app.isElement(d, button)) return;
    app.showDialog(d);
    const bool back = app.getCaptionText(d, button) == fitted(app.getFragment("*Zurück"));
    if (back && (cg.gs.tutorialActive || cg.gameType == gtZibZib))
        app.setCaption(d, button, fitted(app.getFragment("f_dialog_weiter")), 0);
    app.activateElement(d, button);
}

void hidePanels(TOZKApplication& app, bool seatPanels) {
    (void)seatPanels;  // the seats' plates stay: the table keeps its own panel
    hide(app, catalog::di_helppanel);
    hide(app, catalog::di_tutorialpanel);
    shellseam::setHelpButton(false);
}

// --- Commands -------------------------------------------------------------------------------------

bool takesCommands(TOZKApplication& app) {
    const int32_t d = Unit1::di_spielliste;
    return gameMode == 2 || (app.currentDialog == d && shown(app, d));
}

void onScoreList(TOZKApplication& app, int32_t y) {
    if (!takesCommands(app)) {
        if (hooks().network) hooks().network(app, y);
        return;
    }
    const int32_t d = Unit1::di_spielliste, button = catalog::spielliste.button;
    if (y != button || !app.isElement(d, button)) return;
    const std::string caption = app.getCaptionText(d, button);
    if (caption == fitted(app.getFragment("*Zurück")))
        closeList(app);
    else if (caption == fitted(app.getFragment("f_dialog_weiter")) ||
             endsWith(caption, app.getFragment("f_weiter3")))
        nextGame(app);
    else
        endOfMatch(app);
}

void closeList(TOZKApplication& app) {
    app.closeDialog(Unit1::di_spielliste);
    const bool resultOpen = cg.gs.phase == 5 && shown(app, app.messageDialog);
    if (gameMode == 2 && !resultOpen) cg.setGameMode(1);
}

void nextGame(TOZKApplication& app) {
    const int32_t d = Unit1::di_spielliste;
    if (Unit1::isNetworkGame()) {
        nextRoundRequested = 1;
        const int32_t panel = tablepanels::di_ipanel;
        for (int32_t seat = 1; seat <= cg.playerCount && seat <= 11; ++seat)
            if (app.isElement(panel, tablepanels::hudPlateA[seat]))
                app.setCaption(panel, tablepanels::hudPlateA[seat], "", 0);
        hide(app, d);
        const bool resultOpen = cg.gs.phase == 5 && shown(app, app.messageDialog);
        if (gameMode == 2 && !resultOpen) cg.setGameMode(1);
        if (hooks().networkNextRound) hooks().networkNextRound();
        return;
    }
    hide(app, d);
    // Straight to 1: the next game of a match is no new start of the menus.
    gameMode = 1;
    cg.startGameById(cg.gameType, true, false);
}

void endOfMatch(TOZKApplication& app) {
    // 1. Poker: no card of the last showdown stays marked for the best-five lift.
    if (cg.gameType == gameid::kPoker)
        for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s)
            cg.gs.poker.seats[s].bestFiveMarks = {};
    // 2. The standings.
    hide(app, Unit1::di_spielliste);
    resultsheet::showStandings();
    // 3. The highscore line.
    if (!Unit1::isNetworkGameOrEnded()) {
        std::string line;
        highscores::highscoreLine(line);
        if (!line.empty()) {
            sound::player().playEffect(kApplause, 0, 0);
            box(app, line, app.getFragment("f_dialog_glückwunsch"), 0,
                "!" + app.getFragment("f_dialog_weiter"));
        }
    }
    // 4. Out of the match.
    if (statisticsMode) return;
    cg.setGameMode(0);
    if (hooks().finishTutorial) hooks().finishTutorial();
    Unit1::leaveNetworkGame(app);
    // The product game alone ends the program with its match; among all games it goes back to the
    // choice as every other game does.
    if (cg.gameType == gtZibZib && catalog::productGame != 18) {
        app.requestQuit();
        return;
    }
    menus::returnToStart(app);
    Unit1::resetGameNames(app);
}

// --- Registration ---------------------------------------------------------------------------------

void install(TOZKApplication& app) {
    installed = &app;
    resultsheet::Dialog dialog;
    dialog.showLists = [](const resultsheet::Lists& lists) {
        if (installed) showLists(*installed, lists);
    };
    dialog.showDialog = [] {
        if (installed) showAfterResult(*installed);
    };
    dialog.hideDialog = [] {
        if (installed) hide(*installed, Unit1::di_spielliste);
    };
    dialog.hidePanels = [](bool seatPanels) {
        if (installed) hidePanels(*installed, seatPanels);
    };
    dialog.messageBox = [](const std::string& text, const std::string& title, int32_t layout,
                           const std::string& button) {
        if (installed) box(*installed, text, title, layout, button);
    };
    dialog.showNetworkResult = [](const std::string& text) {
        if (installed) showNetworkResult(*installed, text);
    };
    dialog.pressNetworkResult = [] {
        TOZKApplication* app = installed;
        const int32_t d = catalog::di_meldung, e = catalog::meldung.next;
        if (app && app->isElement(d, e)) app->activateElement(d, e);
    };
    dialog.waitForSheetClosed = [] {
        if (installed) waitForSheetClosed(*installed);
    };
    resultsheet::setDialog(dialog);
}

void showNetworkResult(TOZKApplication& app, const std::string& text) {
    const int32_t d = catalog::di_meldung;
    if (!app.isDialog(d)) return;
    if (app.isElement(d, catalog::meldung.next))
        app.setCaption(d, catalog::meldung.next, app.getFragment("f_weiter2"), 0);
    if (app.isElement(d, catalog::meldung.text)) app.showTextBox(d, catalog::meldung.text, text, 1);
    app.showDialog(d);
    // Whoever is typing a chat line goes on typing.
    if (shown(app, catalog::di_chatpanel)) app.setKeyboardDialog(catalog::di_chatpanel);
}

void waitForSheetClosed(TOZKApplication& app) {
    // Leaving the network game clears the modal flag: the wait ends with it.
    const uint8_t outer = app.modalFlag;
    app.modalFlag = 1;
    while ((shown(app, catalog::di_meldung) || shown(app, Unit1::di_spielliste)) && app.modalFlag == 1 &&
           !app.isQuitRequested()) {
        if (!app.runFrame(1)) break;
    }
    app.modalFlag = app.modalFlag == 1 ? outer : 0;
}

void uninstall() {
    installed = nullptr;
    resultsheet::setDialog(resultsheet::Dialog());
}

}  // namespace scorelist
