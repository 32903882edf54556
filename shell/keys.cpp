#include "shell/keys.h"

#include <cstdio>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "core/draw/glu_menucards.h"
#include "core/table/gameentry.h"
#include "framework/ozkapp.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/netscreen.h"
#include "shell/ownplayer.h"
#include "shell/tableclicks.h"

namespace keys {

namespace {

constexpr int32_t kEnter = 13, kSpace = 32, kEscape = 27, kF1 = 112;
constexpr int32_t kRestartKey = 187, kTestSaveKey = 191;
constexpr size_t kBufferKeys = 33;
constexpr int32_t kEffectCode = 2;

std::string buffer;

bool shown(TOZKFramework& app, int32_t d) {
    return d != 0 && app.isDialog(d) && app.diags.dialogs[d].shown;
}

bool endsWith(const std::string& word) {
    return buffer.size() >= word.size() &&
           buffer.compare(buffer.size() - word.size(), word.size(), word) == 0;
}

bool isChatKey(int32_t key) {
    switch (key) {
        case 13:
        case 32:
        case 186:
        case 187:
        case 188:
        case 189:
        case 190:
        case 192:
        case 219:
        case 220:
        case 222:
        case 226:
            return true;
        default:
            return key >= 48 && key <= 122;
    }
}

// Enter in the network screen's message field sends the line to every seat.
bool sendNetScreenLine(TOZKFramework& app, int32_t key) {
    const int32_t d = catalog::di_netzwerkspiel;
    const int32_t field = catalog::netzwerkspiel.chatEdit;
    if (key != kEnter || !shown(app, d) || field == 0 || app.diags.dialogs[d].focusElement != field)
        return false;
    const std::string text = app.getCaptionText(d, field);
    if (!text.empty() && !netgame::isChatHint(text)) netseam::sendChat(text);
    app.setCaption(d, field, "", 0);
    app.setSelIndex(d, field, 0);
    app.keyHandled = 1;
    return true;
}

// Enter on the session screen with the keyboard's focus on "Abbruch" (where opening the screen
// puts it) would close the hosted game, or leave the joined one, without a word: the key goes
// to the chat field instead, ready for a line.
bool enterIntoNetScreenChat(TOZKFramework& app, int32_t key) {
    const int32_t d = catalog::di_netzwerkspiel;
    const int32_t field = catalog::netzwerkspiel.chatEdit, cancel = catalog::netzwerkspiel.cancel;
    if (key != kEnter || !shown(app, d) || field == 0 || cancel == 0 || !app.isElement(d, field)) return false;
    if (!app.keyboardMode || app.focusDialog != d || app.focusElement != cancel) return false;
    TOZKDialog& dl = app.diags.dialogs[d];
    if (dl.focusElement >= 1 && dl.focusElement <= dl.count) dl.elements[dl.focusElement].focused = 0;
    app.diags.keyboardDialog = d;
    dl.activeElement = static_cast<int16_t>(field);
    dl.focusElement = static_cast<int16_t>(field);
    app.focusDialog = d;
    app.focusElement = field;
    app.element(d, field)->focused = 1;
    app.keyHandled = 1;
    return true;
}

// In a running network game most keys start typing a chat line; Enter closes it again.
void chatKey(TOZKFramework& app, int32_t key) {
    const bool network = netseam::isNetworkGame();
    if (network && netseam::phase() <= 1) return;
    const int32_t chat = catalog::di_chatpanel;
    const bool chatShown = shown(app, chat);
    bool open = !chatShown;
    if (key == kSpace && !chatShown) open = true;
    if (gameMode != 1 && !chatShown) open = false;
    if (key == kEnter) {
        const int32_t fd = app.focusDialog, fe = app.focusElement;
        if (!app.keyboardMode || (fd == chat && chat != 0) || fd <= 0 || fe <= 0 || !app.isElement(fd, fe) ||
            !app.isElementVisible(fd, fe) || !app.isElementEnabled(fd, fe))
            open = true;
    }
    if (!network || netseam::phase() != 2 || !open) return;
    if (!chatShown) {
        if (app.isDialog(chat)) app.showDialog(chat);
        netseam::openChatInput();
        app.keyHandled = 1;
    } else {
        netseam::closeChatInput();
    }
}

void escape(TOZKFramework& app) {
    if (gameMode == 1) {
        if (shown(app, catalog::di_chatpanel))
            netseam::closeChatInput();
        else if (Unit1::formRoles().dispatcher)
            Unit1::formRoles().dispatcher(catalog::di_cornerbar, 1);
        return;
    }
    if (app.currentDialog != 0 && app.currentDialog == catalog::di_start)
        app.requestQuit();
    else if (app.currentDialog != 0 && app.currentDialog == catalog::di_teilnehmen &&
             app.isElement(catalog::di_teilnehmen, catalog::teilnehmen.back))
        app.activateElement(catalog::di_teilnehmen, catalog::teilnehmen.back);
    else if (app.currentDialog != 0 && app.currentDialog == catalog::di_hauptmenue &&
             tableclicks::hooks().mainMenuToggle)
        tableclicks::hooks().mainMenuToggle();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The developer readout of a card's whereabouts: "SNEVO" (lacks) or "KLOMP" (holds), then the
// seat digit and the card digit. Only in developer mode, and only where a computer player of
// Schafkopf or Doppelkopf can answer for a seat of the table.
void cardChanceCode(TOZKFramework& app, const std::string& word, bool holds) {
    if (buffer.size() < 7 || buffer.compare(buffer.size() - 7, 5, word) != 0) return;
    if (!app.betaMode) return;
    const char sd = buffer[buffer.size() - 2], cd = buffer[buffer.size() - 1];
    if (!isDigit(sd) || !isDigit(cd)) return;
    const int32_t game = gameid::running();
    if (gameMode != 1 || (game != gameid::kSchafkopf && game != gameid::kDoppelkopf)) return;
    const int32_t seat = sd - '0', card = cd - '0';
    if (seat < 1 || seat > cg.playerCount) return;
    double chance = 0;
    if (!gameentry::running().cardChance(seat, card, holds, chance)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", chance);
    app.platformMessageBox(text, "");
}

void typedCodes(TOZKFramework& app) {
    auto* full = dynamic_cast<TOZKApplication*>(&app);
    if (app.betaMode && endsWith("TOLW") && full) {
        full->text3D = full->text3D ? 0 : 1;
        soundseam::playEffect(kEffectCode, 0, 0);
    }
    cardChanceCode(app, "SNEVO", false);
    cardChanceCode(app, "KLOMP", true);
    if (endsWith("QOVRU")) {
        app.betaMode = app.betaMode ? 0 : 1;
        shellseam::loadenv(false, false);
        soundseam::playEffect(kEffectCode, 0, 0);
    }
    if (endsWith("MIRKA")) {
        // Shift+Q in developer mode switches the computer to play the local seat as well.
        if (app.betaMode) {
            shellseam::loadenv(false, false);
            app.onFormKeyDown('Q', true);
            app.betaMode = 0;
            shellseam::loadenv(false, false);
        } else {
            app.betaMode = 1;
            shellseam::loadenv(false, false);
            app.onFormKeyDown('Q', true);
        }
        soundseam::playEffect(kEffectCode, 0, 0);
    }
}

// Developer key: the current game starts again from scratch, as if chosen from the start screen.
void restartGame(TOZKFramework& app) {
    const Hooks& h = hooks();
    cg.setGameMode(0);
    if (cg.gs.tutorialActive && h.finishTutorial) h.finishTutorial();
    if (netseam::isNetworkGame() && h.leaveNetworkGame) h.leaveNetworkGame();
    for (int32_t d : {catalog::di_helppanel, catalog::di_tutorialpanel})
        if (app.isDialog(d)) app.hideDialog(d);
    if (app.isDialog(catalog::di_spielmenue)) app.closeDialog(catalog::di_spielmenue);
    if (app.isDialog(catalog::di_start)) app.openDialog(catalog::di_start);
    glu::startMenuCards();
    if (app.isDialog(catalog::di_gamemenu)) app.hideDialog(catalog::di_gamemenu);
    if (app.isDialog(catalog::di_start)) app.closeDialog(catalog::di_start);
    cg.setGameMode(1);
    cg.startGameById(cg.gameType, false, false);
}

}  // namespace

Hooks& hooks() {
    static Hooks h;
    return h;
}

const std::string& typedKeys() {
    return buffer;
}

void clearTypedKeys() {
    buffer.clear();
}

void keyDown(TOZKFramework& app, int32_t key) {
    // The pointer may now rest on another card than the keys left it on.
    cg.mousePosKey = 0;
    netgame::clearChatHintBeforeKey(key);
    bool chatLine = sendNetScreenLine(app, key) || enterIntoNetScreenChat(app, key);
    if (!chatLine && key == kEnter && shown(app, catalog::di_chatpanel)) {
        netseam::sendChatInput();
        chatLine = true;
    }
    if (!chatLine) {
        if (isChatKey(key)) chatKey(app, key);
        if (key == kEscape) escape(app);
    }

    // Shift and Caps Lock come as keys of their own; in the buffer they would split a code typed
    // in capitals.
    if (!ozk::isModifierKey(static_cast<uint16_t>(key))) {
        if (buffer.size() >= kBufferKeys) buffer.erase(0, buffer.size() - kBufferKeys + 1);
        buffer += static_cast<char>(key & 0xFF);
        typedCodes(app);
    }

    if (key == kF1 && catalog::di_cornerbar != 0 && app.isElement(catalog::di_cornerbar, 2) &&
        app.isElementVisible(catalog::di_cornerbar, 2))
        shellseam::showInnerHelp();

    if (!app.betaMode) return;
    if (key == kRestartKey) restartGame(app);
    if (key == kTestSaveKey && hooks().testSave) hooks().testSave(true);
}

void charTyped(TOZKFramework& app, int32_t ch) {
    (void)ch;
    const int32_t d = app.currentDialog;
    if (d != 0 && (d == catalog::di_speichern || d == catalog::di_laden) && hooks().refreshSaveLoad)
        hooks().refreshSaveLoad();
    // A name typed into the quick start or a rules dialog is the player's name in all of them.
    ownplayer::followChange(app, d, 0);
}

}  // namespace keys
