#include "shell/netcommands.h"

#include <string>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "framework/ozkapp.h"
#include "net/NetworkServicesX.h"
#include "net/httpserver.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/socket.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/lobbyscreens.h"
#include "shell/netrulesdialogs.h"
#include "shell/netscreen.h"

namespace netcommands {

namespace {

nethooks::Hooks& H() { return nethooks::hooks(); }

bool relayed(TNetz& s) { return H().isRelayed && H().isRelayed(s); }

void closeRulesDialogs(TOZKApplication& app) {
    for (int32_t d : {catalog::di_zzRegeln, catalog::di_dokoRegeln})
        if (d != 0 && app.isDialog(d) && app.dialog(d)->shown) app.closeDialog(d);
}

void closeScreen(TOZKApplication& app) {
    closeRulesDialogs(app);
    if (app.isDialog(catalog::di_netzwerkspiel) && app.dialog(catalog::di_netzwerkspiel)->shown)
        app.closeDialog(catalog::di_netzwerkspiel);
}

// The address box: the host tells the name and address its players reach it by, and the
// internet address when the lobby can tell it; a client tells its own connection's end, never an
// internet address.
void showAddress(TOZKApplication& app, TNetz& s) {
    std::string name, address;
    if (s.isHost) {
        NetworkServicesX::getLocalAddress(address);
        NetworkServicesX::getHostNameOf(address, name);
    } else {
        name = platform::localHostName();
        if (s.clientSocket) address = s.clientSocket->localAddress();
    }
    std::string text = app.getFragment("f_lochost") + ": " + name + "\r" + app.getFragment("f_locip") + ": " + address;
    if (s.isHost) {
        std::string internet;
        if (THTTPServer* lobby = lobby::client(); lobby && lobby->isActive())
            lobby->getPublicAddress(app.getFragment("f_ipauslesen"), internet);
        if (!internet.empty()) text += "\r" + app.getFragment("f_internetip") + ": " + internet;
    }
    msgbox::messageBox(text, "IP");
}

// "Abbruch": during the countdown only the countdown stops; else this player leaves the session.
void cancel(TOZKApplication& app, TNetz& s) {
    if (s.countdownRunning) {
        s.countdownRunning = 0;
        s.sendGameStart(1);
        return;
    }
    const bool relay = relayed(s);
    if (!relay && H().leaveLobby) H().leaveLobby(s, 2);
    if (s.isHost)
        s.closeHost();
    else
        s.closeClient();
    if (!relay) s.sessionPhase = 0;
    closeScreen(app);
    netgame::showLanError("");
    if (relay && H().leaveLobby) H().leaveLobby(s, 2);
    // The quick start found this game for the player: leaving it leaves the server too, or the
    // lobby step would find a game again (the own host still answers as one with a free seat).
    if (cg.quickStart) tableview::showLobbyScreen(4);
}

void start(TOZKApplication& app, TNetz& s) {
    if (!app.isDialog(catalog::di_netzwerkspiel) || !app.dialog(catalog::di_netzwerkspiel)->shown) return;
    const bool lobby = H().isLobbyActive && H().isLobbyActive(s);
    const int32_t ms = lobby || relayed(s) ? 5000 : 3000;
    s.startCountdown(1, ms);
    s.sendGameStart(ms);
}

int32_t kickedSeat(int32_t e) {
    for (int32_t seat = 1; seat <= 8; ++seat)
        if (catalog::netSeatRemoveButtons[seat] != 0 && catalog::netSeatRemoveButtons[seat] == e) return seat;
    return 0;
}

}  // namespace

void onSessionScreen(TOZKApplication& app, int32_t e) {
    const int32_t d = catalog::di_netzwerkspiel;
    const catalog::NetGameElements& n = catalog::netzwerkspiel;
    TNetz* s = netz::session();
    if (!s || e == 0 || !app.isElement(d, e)) return;
    const std::string caption = app.getCaptionText(d, e);
    // Only the acting host decides the options and the seats.
    if (netgame::undoGuestRulesChange(e)) return;
    if (e == n.colourList || e == n.colourList + 1) {
        netgame::pickRandomAvatar();
        s->sendPlayerInfo(false, 0);
        return;
    }
    if (e == n.chatSend) return netgame::sendScreenChatLine();
    if (e == n.rules || e == n.extra) {
        const int32_t command = e == n.rules ? 3 : 4;
        if (cg.gameType == gameid::kZibZib) netrulesdialogs::zz_neuRegelCheck(app, command);
        if (cg.gameType == gameid::kDoppelkopf) netrulesdialogs::doko_neuRegelCheck(app, command);
        return;
    }
    if (e == n.ipButton) return showAddress(app, *s);
    if (const int32_t seat = kickedSeat(e)) {
        s->sendKick(seat);
        app.setElementShown(d, e, 0);
        if (app.isElement(d, catalog::netSeatNameLabels[seat])) app.setElementEnabled(d, catalog::netSeatNameLabels[seat], 0);
        return;
    }
    if (e == n.cancel) return cancel(app, *s);
    if (e == n.start) return start(app, *s);
    // Any other element (a seat's or an option's list, the ready box, the name): the screen
    // shows the change and every seat learns it.
    netgame::showSessionScreen(false, false);
    if (s->isActingHost()) s->sendGameInfo();
    s->sendPlayerInfo(false, 0);
}

void onChatPanel(TOZKApplication& app, int32_t e) {
    (void)app;
    if (e == catalog::chatpanel.close) netgame::closeChatInput();
    if (e == catalog::chatpanel.send) netgame::sendChatInput();
}

void onNetworkMessage(TOZKApplication& app, int32_t e) {
    (void)e;
    TNetz* s = netz::session();
    // 1.
    if (app.isDialog(catalog::di_meldung) && app.dialog(catalog::di_meldung)->shown) app.closeDialog(catalog::di_meldung);
    if (!s) return;
    // 2. The round's end is read here; a player still at the table takes the next turn's time.
    if (netgame::isSeatLostInGame(1)) s->seatLost = 1;
    s->setRoundState(4);
    s->sendState(0);
    const bool lost = s->seatLost != 0;
    if (!lost) {
        s->roundWait = 0;
        s->startTurnTimer(0);
    }
    // 3.
    resultsheet::showScoreSheet(1, nullptr);
    const int32_t list = Unit1::di_spielliste;
    if (app.isDialog(list)) app.showDialog(list);
    // 4. Where nobody waits for this player to read the list, it goes on by itself.
    const int32_t game = cg.gameType;
    const bool running = s->isNetworkGame(), endedToo = s->isNetworkGameOrEnded();
    const int32_t portDigit = H().serverPortDigit ? H().serverPortDigit(*s) : 0;
    const bool relayedOn = endedToo && relayed(*s) && !lost && portDigit < 6;
    const bool inactiveOn = running && app.appopt.keepRunningInactive != 0;
    if (game == gameid::kZibZib ||
        (game >= gameid::kSchnapsen && game != gameid::kGinRummy && (relayedOn || inactiveOn))) {
        if (app.isElement(list, catalog::spielliste.button)) app.activateElement(list, catalog::spielliste.button);
    }
    // 5.
    if (running && app.isDialog(catalog::di_chatpanel) && app.dialog(catalog::di_chatpanel)->shown)
        app.setKeyboardDialog(catalog::di_chatpanel);
}

void install() {
    dispatcher::Command before = dispatcher::commands().network;
    dispatcher::commands().network = [before](TOZKApplication& app, int32_t d, int32_t e) {
        netscreen::setApplication(&app);
        if (d != 0 && d == catalog::di_netzwerkspiel) return onSessionScreen(app, e);
        if (d != 0 && d == catalog::di_chatpanel) return onChatPanel(app, e);
        if (before) before(app, d, e);
    };
    dispatcher::commands().networkMessage = [](TOZKApplication& app, int32_t, int32_t e) {
        netscreen::setApplication(&app);
        onNetworkMessage(app, e);
    };
}

}  // namespace netcommands
