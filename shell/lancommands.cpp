#include "shell/lancommands.h"

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
#include "framework/ozkapp.h"
#include "net/httpserver.h"
#include "net/lansearch.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "net/udpnet.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/language.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/netscreen.h"
#include "shell/ownplayer.h"

namespace lancommands {

namespace {

Hooks theHooks;
std::vector<std::string> descriptions, addresses;

// The new-game menu's "Netzwerkspiel" (the menu numbers its rows in creation order).
constexpr int32_t kNetworkEntry = 5;
// The network menu's rows.
constexpr int32_t kBack = 2, kHost = 3, kJoin = 4;

void hideElement(TOZKApplication& app, int32_t d, int32_t e) {
    if (e != 0 && app.isElement(d, e)) app.setElementVisible(d, e, 0);
}

std::string typedPlayerName(TOZKApplication& app) {
    const int32_t d = catalog::di_netzwerkspiel, e = catalog::netzwerkspiel.nameEdit;
    return e != 0 && app.isElement(d, e) ? app.getCaptionText(d, e) : std::string();
}

bool lobbyWelcome() {
    const THTTPServer* lobby = lobby::client();
    return lobby && lobby->state == lsWelcome;
}

void showLobbyScreen(TOZKApplication& app, int32_t mode) {
    if (theHooks.showLobbyScreen) theHooks.showLobbyScreen(app, mode);
}

// The host dialog prepared for a game on the local network: a game name from the player's name,
// no gender, no private area.
void prepareHostDialog(TOZKApplication& app) {
    const int32_t d = catalog::di_einleiten;
    const catalog::HostElements& h = catalog::einleiten;
    if (!app.isDialog(d) || !app.isElement(d, h.nameEdit)) return;
    // 1, 2.
    const std::string name = typedPlayerName(app).substr(0, 21);
    app.setCaption(d, h.nameEdit, app.getFragment("f_sspiel0") + name + app.getFragment("f_sspiel"), 0);
    app.setCaption(d, 1, app.getFragment("f_einl1") + netgame::sessionTitle() + app.getFragment("f_einl2"), 0);
    // 3. Room for a name of 28 characters, 24 of them in view.
    TOZKElement* field = app.element(d, h.nameEdit);
    field->visibleRows = 28;
    field->TopIndex = 0;
    field->visibleChars = 24;
    // 4. The two labels before the field.
    if (app.isElement(d, h.nameEdit - 1)) app.setCaption(d, h.nameEdit - 1, app.getFragment("f_bittespielname"), 0);
    if (app.isElement(d, h.nameEdit - 2)) {
        const bool translated = Unit1::isEnglish() || Unit1::isFrench();
        app.setCaption(d, h.nameEdit - 2, translated ? app.getFragment("*Name") + ":" : "Name:", 0);
    }
    // 5. What only the internet lobby asks for.
    hideElement(app, d, h.colourList);
    hideElement(app, d, h.colourList + 1);
    hideElement(app, d, h.privateBox);
    hideElement(app, d, h.help);
    hideElement(app, d, h.passwordEdit);
    hideElement(app, d, h.passwordEdit - 1);
    // 6.
    if (!cg.quickStart) app.showDialog(d);
}

// "Verbinden": connect to the typed address, or search the local network when none is typed.
void connectOrSearch(TOZKApplication& app) {
    const int32_t d = catalog::di_teilnehmen;
    const catalog::JoinElements& j = catalog::teilnehmen;
    TNetz* s = netz::session();
    if (!s || !app.isElement(d, j.hostEdit)) return;
    // 1.
    netgame::showLanScan(false);
    if (app.isElement(catalog::di_netzwerkspiel, catalog::netzwerkspiel.ready))
        app.setChecked(catalog::di_netzwerkspiel, catalog::netzwerkspiel.ready, 1);
    // 2..5. A picked address loses its mark and leaves the field empty.
    std::string field = app.getCaptionText(d, j.hostEdit);
    const std::string typed = field;
    const netgame::JoinOutcome outcome = netgame::joinOrSearch(*s, field, descriptions, addresses);
    if (field != typed) app.setCaption(d, j.hostEdit, field, 0);
    if (outcome == netgame::JoinOutcome::nothingFound && cg.quickStart) showLobbyScreen(app, 13);
    if (outcome != netgame::JoinOutcome::found) return;
    // 6. The games found, the first one chosen.
    const int32_t list = catalog::di_netzspiele, rows = catalog::netzspiele.list;
    if (!app.isElement(list, rows)) return;
    app.setCurrentDialog(list);
    app.resetList(list, rows, 0);
    for (const std::string& line : descriptions) app._addstring(rows, line, 0);
    app.setTopIndex(list, rows, 0);
    app.setSelIndex(list, rows, 1);
    if (cg.quickStart)
        showLobbyScreen(app, 12);
    else
        app.showDialog(list);
}

}  // namespace

// --- The new-game menu -----------------------------------------------------------------------------------

bool networkPlayOffered(int32_t gameType) {
    const bool networkOptions = (gameType >= gameid::kZibZib && gameType <= gameid::kSchafkopf) ||
                                gameType == gameid::kGinRummy;
    return networkOptions && gameentry::isPlayable(gameType);
}

void enableNetworkEntry(TOZKApplication& app) {
    const int32_t d = catalog::di_neuesspiel;
    if (d != 0 && app.isElement(d, kNetworkEntry))
        app.setElementEnabled(d, kNetworkEntry, networkPlayOffered(cg.gameType) ? 1 : 0);
    if (theHooks.networkEntryChanged) theHooks.networkEntryChanged(app);
}

void onNetworkGameEntry(TOZKApplication& app) {
    if (!networkPlayOffered(cg.gameType)) return;
    app.throttleOff = 1;
    cg.gs.tutorialActive = 0;
    cg.internetGame = 0;
    // Two players who typed no name would both sit down as the screen's "Spieler 1".
    netgame::fillUntypedOwnName(ownplayer::quickStartTypedName(app), ownplayer::accountName());
    if (TNetz* s = netz::session()) s->ownPlayerName = typedPlayerName(app).substr(0, 32);
    if (theHooks.createLobbyClient) theHooks.createLobbyClient(app, 1);
    if (!cg.quickStart && app.isDialog(Unit1::di_netzmenue)) app.showDialog(Unit1::di_netzmenue);
}

// --- The four dialogs ------------------------------------------------------------------------------------

void onNetworkMenu(TOZKApplication& app, int32_t e) {
    if (e == kBack) {
        app.closeDialog(Unit1::di_netzmenue);
    } else if (e == kJoin) {
        netgame::showLanError("");
        if (app.isDialog(catalog::di_teilnehmen)) app.showDialog(catalog::di_teilnehmen);
    } else if (e == kHost) {
        prepareHostDialog(app);
    }
}

bool onHostDialog(TOZKApplication& app, int32_t e) {
    const int32_t d = catalog::di_einleiten;
    const catalog::HostElements& h = catalog::einleiten;
    TNetz* s = netz::session();
    // A relayed game keeps the lobby screen's second button at hand.
    nethooks::Hooks& H = nethooks::hooks();
    if (s && H.isRelayed && H.isRelayed(*s) && app.isElement(Unit1::di_internetspiel, catalog::internetspiel.button2))
        app.setElementVisible(Unit1::di_internetspiel, catalog::internetspiel.button2, 1);
    const bool welcome = lobbyWelcome();
    if (e == h.help && e != 0) {
        app.showMessageById(33, "", "", "", "");
        return true;
    }
    if (e == h.ok && e != 0) {
        if (welcome) return false;
        // The game goes by the name typed here: the searchers' list shows it.
        if (s && app.isElement(d, h.nameEdit)) s->gameName = app.getCaptionText(d, h.nameEdit).substr(0, 32);
        app.closeDialog(d);
        if (s) netgame::openHostedGame(*s, true);
        return true;
    }
    if (e == h.back && e != 0) {
        if (welcome) return false;
        app.closeDialog(d);
        if (THTTPServer* lobby = lobby::client(); lobby && lobby->isActive()) {
            lobby->state = lsInRoom;
            lobby->previousState = 0;
        }
        return true;
    }
    return !welcome;
}

void onJoinDialog(TOZKApplication& app, int32_t e) {
    const catalog::JoinElements& j = catalog::teilnehmen;
    if (e == j.back && e != 0) {
        // A running search ends at its next step; a connection still waiting for the host's
        // answer ends now, so no later answer or time-out speaks for a dialog that is gone.
        udpnet::lanSearchRunning = 0;
        if (TNetz* s = netz::session()) s->abandonJoin();
        app.closeDialog(catalog::di_teilnehmen);
    } else if (e == j.connect && e != 0) {
        connectOrSearch(app);
    }
}

void onFoundGames(TOZKApplication& app, int32_t e) {
    const int32_t d = catalog::di_netzspiele;
    const catalog::FoundGamesElements& f = catalog::netzspiele;
    if (e == 0) return;
    if (e == f.host) {
        app.closeDialog(d);
        showLobbyScreen(app, 13);
    } else if (e == f.join) {
        app.closeDialog(d);
        const int32_t row = app.isElement(d, f.list) ? app.getSelIndex(d, f.list) : 0;
        const int32_t join = catalog::di_teilnehmen;
        if (!app.isElement(join, catalog::teilnehmen.hostEdit)) return;
        app.setCaption(join, catalog::teilnehmen.hostEdit, netgame::pickedAddressField(addresses, row), 0);
        app.activateElement(join, catalog::teilnehmen.connect);
    } else if (e == f.cancel) {
        app.closeDialog(d);
        netgame::showLanError("");
    }
}

const std::vector<std::string>& foundDescriptions() { return descriptions; }
const std::vector<std::string>& foundAddresses() { return addresses; }

Hooks& hooks() { return theHooks; }

void install() {
    dispatcher::Command before = dispatcher::commands().network;
    dispatcher::commands().network = [before](TOZKApplication& app, int32_t d, int32_t e) {
        netscreen::setApplication(&app);
        if (d == 0) {
            if (before) before(app, d, e);
        } else if (d == Unit1::di_netzmenue) {
            onNetworkMenu(app, e);
        } else if (d == catalog::di_einleiten) {
            if (!onHostDialog(app, e) && before) before(app, d, e);
        } else if (d == catalog::di_teilnehmen) {
            onJoinDialog(app, e);
        } else if (d == catalog::di_netzspiele) {
            onFoundGames(app, e);
        } else if (before) {
            before(app, d, e);
        }
    };
}

void reset() {
    theHooks = Hooks();
    descriptions.clear();
    addresses.clear();
}

}  // namespace lancommands
