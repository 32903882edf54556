#include "shell/mainstep.h"

#include <string>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_menucards.h"
#include "core/draw/glu_pick.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "games/tricks/schnapsenki.h"
#include "net/httpserver.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/gamepictures.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/shellqueries.h"
#include "shell/swapchoice.h"

namespace mainstep {

uint8_t showDevPanels = 0;
uint8_t animationPaused = 0;
int32_t stats[6] = {};
std::string infoLine;
int32_t slowFrames = 0;
Hover hover;

namespace {

bool drewTable = false;

// The corner bar's buttons in the order the catalogue adds them to the framework's panel.
enum CornerButton : int32_t { kMenu = 1, kHelp, kLastTrick, kChat, kNames, kSave, kScoreList };

constexpr const char* kCrLf = "\n\r";

uint32_t now() {
    return hooks().ticks ? hooks().ticks() : platform::ticks();
}

bool shown(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.dialog(d)->shown;
}

void showExactly(TOZKApplication& app, int32_t d, bool v) {
    if (app.isDialog(d)) app.setDialogShown(d, v ? 1 : 0);
}

void setVisible(TOZKApplication& app, int32_t d, int32_t e, bool v) {
    if (app.isElement(d, e)) app.setElementVisible(d, e, v ? 1 : 0);
}

void setEnabled(TOZKApplication& app, int32_t d, int32_t e, bool v) {
    if (app.isElement(d, e)) app.setElementEnabled(d, e, v ? 1 : 0);
}

void setTop(TOZKApplication& app, int32_t d, int32_t e, int32_t top) {
    if (TOZKElement* el = app.element(d, e)) el->y = static_cast<int16_t>(top);
}

bool tutorial() {
    return cg.gs.tutorialActive != 0;
}

bool fastMode(TOZKApplication& app) {
    return app.appopt.debugView != 0 || cg.isFastForward();
}

int32_t firstOfKind(TOZKApplication& app, int32_t d, uint8_t kind) {
    if (!app.isDialog(d)) return 0;
    for (int32_t e = 1; e <= app.dialog(d)->count; ++e)
        if (app.element(d, e)->kind == kind) return e;
    return 0;
}

// Steps 1 to 8: panels and bar buttons follow the program's state.
void panels(TOZKApplication& app) {
    using namespace catalog;
    const int32_t bar = di_cornerbar;
    const int32_t game = cg.gameType;
    const bool inGame = gameMode == 1 || gameMode == 2;
    showExactly(app, di_infopanel, showDevPanels != 0);
    setVisible(app, bar, kMenu, true);
    const int32_t phase = cg.gs.phase;
    showExactly(app, di_farbsortiermenue_skat,
                inGame && game == gtSkat && (phase == 1 || phase == 6 || phase == 7) && !tutorial());
    showExactly(app, di_sortiermenue_romme, inGame && (game == gtZibZib || game == gtRomme) && !tutorial());
    showExactly(app, di_pokerpanel, false);
    // The credits' logos are their links to the two home pages and stay as built; hiding the
    // dialog's buttons would take its "Zurück" too and leave the credits without a way back.
    setVisible(app, bar, kChat, Unit1::isNetworkGame() && gameMode != 0);
    setVisible(app, bar, kNames, false);
    // The quick-start dialog's mode list: the "?" entries fall back, and only the modes that can
    // start leave the list and the start button enabled. The button is found by its place in the
    // dialog, not by its caption, which the language changes.
    const int32_t quick = di_neuesspiel2;
    const menus::QuickStartElements q = menus::quickStartElements(app);
    const int32_t list = q.modeList;
    if (list != 0) {
        int32_t pos = app.getTopIndex(quick, list);
        if (pos > 7) {
            pos -= 7;
            app.setTopIndex(quick, list, pos);
        }
        // Three players, or one of the two network games ("Internet Game", "LAN Game").
        const bool startable = pos == 2 || pos == 6 || pos == 7;
        setEnabled(app, quick, list, startable);
        setEnabled(app, quick, q.start, startable);
    }
    if (!app.fullScreenActive) {
        const bool lower = game == gtDoppelkopf || game == gtSchafkopf;
        setTop(app, bar, kHelp, 102);
        setTop(app, bar, kChat, lower ? 179 : 139);
        setTop(app, bar, kNames, lower ? 243 : 203);
    } else {
        setTop(app, bar, kHelp, 43);
        setTop(app, bar, kChat, 139);
        setTop(app, bar, kNames, 123);
    }
    const bool networkList = app.currentDialog != 0 && (app.currentDialog == Unit1::di_internetspiel ||
                                                        app.currentDialog == catalog::di_netzspiele);
    if (networkList && hooks().enterOnNetworkList)
        app.setEnterCallback(hooks().enterOnNetworkList);
    else
        app.setEnterCallback(nullptr);
}

// Step 9: landed cards, newest first, only while nothing flies.
void arrivals() {
    while (glu::doneMoves.count > 0 && glu::moveQueueCount == 0) {
        const TDoneMove& m = glu::doneMoves.entries[glu::doneMoves.count];
        const TDoneMove move = m;
        --glu::doneMoves.count;
        carddone(move.fromPile, move.toPile, move.fromIndex, move.toIndex, move.moveType != 0);
    }
}

// Step 10.
void stepGame(TOZKApplication& app, bool modal) {
    const bool stepController = !modal && gameMode != 0;
    if (fastMode(app)) {
        for (int i = 0; i < 100; ++i) {
            if (stepController) cg.step();
            glu::stepAnimation();
        }
    } else if (stepController) {
        cg.step();
    }
    if (!animationPaused) glu::stepAnimation();
}

// Step 11: the slower rules.
void everyThirdFrame(TOZKApplication& app) {
    using namespace catalog;
    if (!Unit1::isNetworkGame() && gameMode == 0 && (app.currentDialog == 0 || app.currentDialog == 12) &&
        !shown(app, di_hauptmenue))
        catalog::openMainMenu(app);
    // The network session's step: countdown, timers, chat ageing, holds and silence.
    if (Unit1::isNetworkGame())
        if (TNetz* session = netz::session()) session->poll(static_cast<uint32_t>(app.totalFrames));
    // In a network game the result's message panel comes before the score list, whose button is
    // not filled yet (after the match's last game it reads the match's end): the automatic play
    // takes the message as read, as a player's click does, and the list then goes on by itself.
    if (app.appopt.keepRunningInactive && Unit1::isNetworkGame() && cg.gs.phase == 5 && shown(app, di_meldung) &&
        app.isElement(di_meldung, meldung.next))
        app.activateElement(di_meldung, meldung.next);
    // The match's standings come as a message box while the list's button already reads the
    // match's end: the automatic play answers it too, so a network match ends on every machine.
    if (app.appopt.keepRunningInactive && Unit1::isNetworkGameOrEnded() && cg.gs.phase == 5 &&
        app.messageDialog != 0 && shown(app, app.messageDialog))
        app.activateElement(app.messageDialog, app.messageCentre);
    // The score list continues by itself only in the developer's automatic play.
    const int32_t list = Unit1::di_spielliste, next = spielliste.button;
    if (!app.isElement(list, next)) return;
    const std::string caption = app.getCaptionText(list, next);
    const std::string tail = app.getFragment("f_weiter3");
    const bool continueButton = caption == app.getFragment("f_dialog_weiter") ||
                                (!tail.empty() && caption.size() >= tail.size() &&
                                 caption.compare(caption.size() - tail.size(), tail.size(), tail) == 0);
    if (!continueButton || !(app.betaMode || app.appopt.keepRunningInactive)) return;
    if (!app.appopt.keepRunningInactive || cg.gs.phase != 5) return;
    if (shown(app, di_meldung) && app.isElement(di_meldung, meldung.text + 1))
        app.activateElement(di_meldung, meldung.text + 1);
    if (app.messageDialog != 0 && shown(app, app.messageDialog))
        app.activateElement(app.messageDialog, app.messageCentre);
    if (shown(app, list)) app.activateElement(list, next);
}

// Steps 13 to 17.
void barButtons(TOZKApplication& app) {
    using namespace catalog;
    const int32_t bar = di_cornerbar;
    const bool free = !Unit1::quitQuestionOpen && !shown(app, di_hauptmenue);
    setEnabled(app, bar, kHelp, free);
    setEnabled(app, bar, kSave, free);
    setEnabled(app, bar, kScoreList, free);
    setVisible(app, bar, kScoreList, gameMode != 0 && !tutorial());
    setVisible(app, bar, kSave, gameMode != 0 && !Unit1::isNetworkGame() && !tutorial());
    const int32_t game = cg.gameType;
    const bool lastTrick = gameMode == 1 && (game == gtDoppelkopf || game == gtSchafkopf) &&
                           spieler[17].count == 8 && cg.gs.phase != 5 && cg.gs.stepCounter != 99 &&
                           !shown(app, Unit1::di_spielliste) && !tutorial();
    setVisible(app, bar, kLastTrick, lastTrick);
    if (!lastTrick && shown(app, di_letzterstich)) Unit1::setLastTrickVisible(app, false);
    if (!Unit1::isNetworkGame() && shown(app, di_chatpanel)) showExactly(app, di_chatpanel, false);
    if (game != gtPoker) speech::updateSeatMarkers();
    showExactly(app, tablepanels::di_ipanel, gameMode != 0);
    // The decision bar with its info line belongs to the game on the table: once the game is left
    // nothing of it stays over the menus.
    if (gameMode == 0) showExactly(app, tablepanels::di_ingamedialog, false);
}

// Step 18.
void everyTwentiethFrame(TOZKApplication& app) {
    if (app.isElement(app.di_ozkgrafik, app.opt.gMirror)) {
        const int32_t d = app.di_ozkgrafik, e = app.opt.gMirror;
        app.setChecked(d, e, 0);
        app.setElementEnabled(d, e, 0);
        app.setElementVisible(d, e, 0);
        app.element(d, e)->y = -800;
        app.setElementShown(d, e, 0);
    }
    const int32_t game = cg.gameType;
    if ((game == gtDoppelkopf || game == gtSchafkopf) && !cg.isFastForward()) {
        std::string text = ui::fontPrefix(1) + "KI-LOG:\r";
        int added = 0;
        for (int32_t i = cg.aiLog.last; i > 0 && text.size() <= 768 && added < 5; --i, ++added) {
            std::string entry;
            cg.aiLogEntryText(i, entry);
            text += entry + "\r";
        }
        app.setDebugText(text);
    }
    Unit1::syncViewOption(app);
}

// Step 21: what the pointer is over. A click asks afresh, wherever the frames left the pick.
void pick(TOZKApplication& app, bool forClick) {
    const int32_t x = app.mouseX, y = app.mouseY;
    cg.pointerKey = x / 2 + (y / 2) * 64;
    if (!forClick && app.framesPerSecond < 40 && cg.pointerKey == cg.mousePosKey) return;
    cg.mousePosKey = cg.pointerKey;
    const int32_t game = cg.gameType;
    const bool overElementGame = game == gtZibZib || game == gtSchwimmen || game == gtRomme ||
                                 game == gtDoppelkopf || game == gtSchafkopf || game == gtHearts ||
                                 game == gtGinRummy;
    const int32_t msg = app.messageDialog;
    if (gameMode == 2 ||
        (gameMode == 1 && app.currentDialog == Unit1::di_spielliste && shown(app, Unit1::di_spielliste)) ||
        glu::isLastTrickShown() || (overElementGame && app.elementUnderPointer) ||
        (msg != 0 && shown(app, msg) && app.dialog(msg)->window && app.currentDialog == msg)) {
        glu::pickedObject = 0;
        return;
    }
    int32_t p = tutorial() ? 0 : glu::pickObject(x, y);
    if (!cg.gs.bl.mayDraw) glu::pickedSlot = 0;
    if (game == gtRomme || game == gtCanasta) {
        glu::pickedObject = p;
        return;
    }
    const bool overPanel = hover.over && hover.dialog == tablepanels::di_ipanel;
    if (glu::pickedSlot == 0 && overPanel && app.getCaptionText(tablepanels::di_ipanel, hover.element) == "_")
        glu::pickedSlot = spieler[11].count;
    if (p >= 1 && p <= spieler[1].count) {
        const TCard& c = spieler[1].k[p];
        TCardCode code;
        code.rank = c.rank, code.suit = c.suit, code.id = c.slot;
        if (!glu::mayPlayCard(code)) p = 0;
    }
    if (overPanel)
        for (int32_t i = 1; i <= 48; ++i)
            if (glu::hudElements[i] != 0 && glu::hudElements[i] == hover.element) p = i;
    const int32_t e = hover.element;
    if (e != 0 && e == glu::hudElements[49] && spieler[11].count > 0) {
        glu::pickedPile = 11;
        glu::pickedSlot = spieler[11].count;
        p = 0;
    }
    for (int32_t b = 51; b <= 54; ++b)
        if (e != 0 && e == glu::hudElements[b] && spieler[12].count > 0) {
            glu::pickedPile = 12;
            glu::pickedSlot = b - 50;
            p = 0;
        }
    glu::pickedObject = p;
}

// Step 22: the developer panels.
void devPanels(TOZKApplication& app) {
    using catalog::di_infopanel;
    const std::string n = std::to_string(cg.gs.gamesPlayed);
    const auto s = [](int i) { return std::to_string(stats[i]); };
    if (cg.gameType == gtSkat) {
        infoLine = n + kCrLf + "stat0(nullwin): " + s(0) + ", stat1(nullloose): " + s(1) + kCrLf +
                   "stat2(won): " + s(2) + ", stat3(lost): " + s(3) + kCrLf + ">>" + n + "<<";
    } else if (cg.gameType == gtSchafkopf) {
        // Schafkopf keeps its match statistics with the game (they travel in a save).
        const auto k = [](int i) { return std::to_string(cg.gs.schafkopf.statistics[i]); };
        infoLine = n + kCrLf + "stat1(keinspiel/ramsch): " + k(1) + kCrLf + "stat2(toutwin): " + k(2) +
                   ", stat3(toutloose): " + k(3) + kCrLf + "stat4(won): " + k(4) + ", stat5(lost): " + k(5);
    } else if (cg.gameType == gtCanasta) {
        infoLine = std::string("cg.gs.getBlender.res_i: ") + std::to_string(cg.gs.bl.res_i) + kCrLf +
                   "cg.gs.getBlender.res_ii: " + std::to_string(cg.gs.bl.res_ii) + kCrLf;
    } else {
        infoLine = std::string(kCrLf) + kCrLf + kCrLf + kCrLf + n + kCrLf + "stat0(farbwin): " + s(0) +
                   ", stat2(farbloose): " + s(2) + kCrLf + "stat1(bdwin): " + s(1) +
                   ", stat4(bdloose): " + s(4) + kCrLf + "stat3(knowin): " + s(3) +
                   ", stat5(knoloose): " + s(5);
    }
    if (!shown(app, di_infopanel) && !shown(app, catalog::di_fpspanel)) return;
    const std::string rate = "FPS: " + std::to_string(app.framesPerSecond) + kCrLf + "WIN1: 0";
    if (app.isElement(di_infopanel, 1)) app.setCaption(di_infopanel, 1, rate, 0);
    if (app.isElement(catalog::di_fpspanel, 1)) app.setCaption(catalog::di_fpspanel, 1, rate, 0);
    if (app.isElement(di_infopanel, 5)) {
        app.setCaption(di_infopanel, 2, "Selcard:  " + std::to_string(glu::pickedObject), 0);
        app.setCaption(di_infopanel, 3,
                       "Ziehcard: " + std::to_string(glu::pickedPile) + "." + std::to_string(glu::pickedSlot),
                       0);
        app.setCaption(di_infopanel, 4, "TES: ", 0);
        app.setCaption(di_infopanel, 5, "Info: " + infoLine, 0);
        if (turnState == 2) app.setCaption(di_infopanel, 4, "aStatus: asAnimation", 0);
        if (turnState == 0) app.setCaption(di_infopanel, 4, "aStatus: asNone", 0);
    }
}

// Step 20: a game frame.
void gameFrame(TOZKApplication& app) {
    if (cg.pickFrame % pickDivisor(app.framesPerSecond) == 0) pick(app, false);
    devPanels(app);
    // A Schwimmen exchange chosen by two clicks takes its table card once the game asks for it.
    swapchoice::step();
    if (cg.gameType != gtPoker && hooks().hover) hooks().hover();
    const uint32_t start = now();
    ++cg.pickFrame;
    drewTable = !fastMode(app);
    if (drewTable)
        glu::drawFrame(app.appopt.shadowEffect ? 2 : 0, 0);
    else if (drawseam::isChipGame())
        drawseam::drawChips(7);
    if (now() - start > 150) {
        if (slowFrames < 10) ++slowFrames;
    } else if (slowFrames == 1 || slowFrames == 2) {
        --slowFrames;
    }
}

}  // namespace

Hooks& hooks() {
    static Hooks h;
    return h;
}

int32_t pickDivisor(float fps) {
    if (fps > 105) return 4;
    if (fps > 65) return 3;
    if (fps > 45) return 2;
    return 1;
}

void pickForClick(TOZKApplication& app) {
    if (gameMode == 0) return;
    pick(app, true);
}

void carddone(int32_t pile, int32_t cardId, int32_t index, int32_t fourth, bool flag) {
    (void)cardId, (void)fourth, (void)flag;
    cg.cardArrived(pile, index);
}

bool tableDrawn() {
    return drewTable;
}

void main(TOZKApplication& app, bool modal) {
    drewTable = false;
    // A game that came without the game choice (a saved or a network game) brings its own
    // pictures before its table is drawn.
    if (gameMode != 0) catalog::loadGamePictures(app, cg.gameType);
    panels(app);
    arrivals();
    stepGame(app, modal);
    if (app.totalFrames % 3 == 0) everyThirdFrame(app);
    // Step 12: the computer thinks ahead on the card the human points at.
    if (cg.gameType == gtSchnapsen && schnapsenki::isHintRequested() && !schnapsenki::isSearchDone())
        schnapsenki::aiStep();
    barButtons(app);
    if (app.totalFrames % 20 == 0) everyTwentiethFrame(app);
    // The lobby's step: its quiet refreshes and its panel.
    if (THTTPServer* lobby = lobby::client(); lobby && lobby->isActive() && app.totalFrames % 20 == 0) lobby->poll();
    if (gameMode == 0) {
        glu::drawMenuScene();
    } else {
        catalog::loadGamePictures(app, cg.gameType);
        gameFrame(app);
    }
    if (hooks().observe) hooks().observe(app);
}

void reset() {
    showDevPanels = animationPaused = 0;
    for (int32_t& s : stats)
        s = 0;
    infoLine.clear();
    slowFrames = 0;
    drewTable = false;
    hover = Hover();
    hooks() = Hooks();
}

}  // namespace mainstep
