#include "shell/netgameshell.h"

#include <initializer_list>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "framework/ozkapp.h"
#include "net/nethooks.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/helpviews.h"
#include "shell/menus.h"
#include "shell/scorelist.h"
#include "shell/shellqueries.h"

namespace netgameshell {

namespace {

TOZKApplication* usedApp = nullptr;

TOZKApplication* app() { return usedApp ? usedApp : Unit1::glapp; }

bool shown(TOZKApplication& a, int32_t d) { return d != 0 && a.isDialog(d) && a.diags.dialogs[d].shown != 0; }

void close(TOZKApplication& a, int32_t d) {
    if (shown(a, d)) a.closeDialog(d);
}

// The continue buttons by the events' numbering: 1 the action bar's third element, 2 the result
// dialog's button.
bool button(int32_t which, int32_t& d, int32_t& e) {
    if (which == 1) {
        d = tablepanels::di_ingamedialog;
        e = 3;
    } else if (which == 2) {
        d = Unit1::di_spielliste;
        e = catalog::spielliste.button;
    } else {
        return false;
    }
    return d != 0;
}

}  // namespace

void useApp(TOZKApplication* a) { usedApp = a; }

void networkNextRound() {
    TNetz* s = netz::session();
    if (!s) return;
    netgame::updateSeatSyncMarks(*s);
    // The product game waiting for the local player's decision keeps its wait.
    if (!(cg.gameType == gameid::kZibZib && cg.gs.subState == 3)) s->roundWait = 0;
    s->ownChecksum = netgame::buildChecksum();
    s->ownRoundEnded = 1;
}

void install() {
    nethooks::Hooks& h = nethooks::hooks();
    h.closeRulesDialogs = [](TNetz&) {
        if (TOZKApplication* a = app()) {
            close(*a, catalog::di_zzRegeln);
            close(*a, catalog::di_dokoRegeln);
        }
    };
    h.isSessionScreenShown = [](TNetz&) { return app() && shown(*app(), catalog::di_netzwerkspiel); };
    h.hideSessionScreen = [](TNetz&) {
        if (TOZKApplication* a = app()) close(*a, catalog::di_netzwerkspiel);
    };
    h.closeMenusForGame = [](TNetz&) {
        TOZKApplication* a = app();
        if (!a) return;
        for (int32_t d : {catalog::di_start, catalog::di_hauptmenue, catalog::di_gamemenu, catalog::di_neuesspiel,
                          catalog::di_neuesspiel2, Unit1::di_netzmenue, catalog::di_einleiten, catalog::di_teilnehmen,
                          catalog::di_netzspiele})
            close(*a, d);
    };
    h.loadEnvironment = [](TNetz&) {
        if (TOZKApplication* a = app()) display::loadenv(*a, false, false);
    };
    h.leaveNetworkGame = [](TNetz&) {
        if (TOZKApplication* a = app()) Unit1::leaveNetworkGame(*a);
    };
    h.showStartScreen = [](TNetz&) {
        TOZKApplication* a = app();
        if (!a) return;
        // The game's own dialogs go with it.
        for (int32_t d : {tablepanels::di_ingamedialog, Unit1::di_spielliste, catalog::di_meldung,
                          catalog::di_chatpanel, catalog::di_letzterstich})
            close(*a, d);
        menus::returnToStart(*a);
    };
    h.askMessage = [](TNetz&, int32_t number) {
        TOZKApplication* a = app();
        return a && a->showMessageById(number, "", "", "", "") == 6;
    };
    h.messageBox = [](TNetz&, const std::string& text, const std::string& title) {
        if (TOZKApplication* a = app()) a->messageBox(text, title, 0);
    };
    h.showHelpTopic = [](TNetz&, const std::string& topic) {
        TOZKApplication* a = app();
        if (!a) return;
        helpviews::buildhelp(*a, topic);
        if (a->isDialog(Unit1::di_hilfe)) a->showDialog(Unit1::di_hilfe);
    };
    h.isContinueOpen = [](TNetz&, int32_t which) {
        int32_t d = 0, e = 0;
        TOZKApplication* a = app();
        return a && button(which, d, e) && shown(*a, d) && a->isElement(d, e);
    };
    h.continueCaption = [](TNetz&, int32_t which) {
        int32_t d = 0, e = 0;
        TOZKApplication* a = app();
        return a && button(which, d, e) && a->isElement(d, e) ? a->getCaptionText(d, e) : std::string();
    };
    h.setContinueCaption = [](TNetz&, int32_t which, const std::string& caption) {
        int32_t d = 0, e = 0;
        TOZKApplication* a = app();
        if (a && button(which, d, e) && a->isElement(d, e)) a->setCaption(d, e, caption, 0);
    };
    h.activateContinue = [](TNetz&, int32_t which) {
        int32_t d = 0, e = 0;
        TOZKApplication* a = app();
        if (a && button(which, d, e) && a->isElement(d, e)) a->activateElement(d, e);
    };
    h.showResultDialog = [](TNetz&) {
        if (TOZKApplication* a = app(); a && a->isDialog(Unit1::di_spielliste)) a->showDialog(Unit1::di_spielliste);
    };
    h.isScoreSheetOpen = [](TNetz&) { return app() && shown(*app(), Unit1::di_spielliste); };
    h.closeDialogsForTimeUp = [](TNetz& s) {
        TOZKApplication* a = app();
        if (!a) return;
        // A box about the session that waits for an answer goes first.
        if (shown(*a, a->messageDialog)) {
            const nethooks::Hooks& hk = nethooks::hooks();
            const std::string title = hk.sessionTitle ? hk.sessionTitle(s) : std::string();
            if (!title.empty() && a->getCaptionText(a->messageDialog, 1) == title) a->closeDialog(a->messageDialog);
        }
        // The menus and dialogs a player may have opened over the table; the table's own panels,
        // the action bar and the result dialog stay.
        for (int32_t d : {catalog::di_hauptmenue, catalog::di_spielmenue, catalog::di_optionen, catalog::di_gamemenu,
                          catalog::di_highscore, Unit1::di_hilfe, catalog::di_anzeige, catalog::di_letzterstich,
                          catalog::di_speichern, catalog::di_laden, catalog::di_extras, catalog::di_zzRegeln,
                          catalog::di_dokoRegeln})
            close(*a, d);
        for (int32_t t = 0; t <= 17; ++t) close(*a, catalog::dia_regeln[t]);
    };

    // The score list's own network commands are wired with the other shell commands (wiring.cpp).
    scorelist::hooks().networkNextRound = [] { networkNextRound(); };
}

}  // namespace netgameshell
