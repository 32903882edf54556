// The real program with the session screen opened as the host of a local network game, for
// looking at the screen: no menu reaches it before network play is offered.
//   session_screen <game id> [relay|guest]
// With "relay" the game is an internet game through a relay server instead: every player a client
// of the relay, this machine the acting host in seat 1. With "guest" this machine has joined the
// local network game of "Bert" (seat 1) as seat 2 and sees his rules.
// Run from the source folder; the settings folder comes from XDG_CONFIG_HOME as in the program.
// Once the start screen stands, this machine hosts seat 1 ("Anna"), seat 2 has joined ("Bert",
// ready), seat 3 is a computer, and the lobby's chat holds two lines; the program then runs on
// until it is closed.
#include <cstdlib>
#include <string>

#include "controller/central.h"
#include "framework/ozkapp.h"
#include "net/httpserver.h"
#include "net/netz.h"
#include "platform/window.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "shell/mainstep.h"
#include "shell/netscreen.h"

namespace {

// An internet game whose chosen lobby server relays: the player is its client (no connection is
// made; the screen only reads the seats).
void seatAtARelay(TNetz& s) {
    THTTPServer* lobbyClient = lobby::client() ? lobby::client() : lobby::createClient(true, "", "");
    lobbyClient->serverKind = 3;
    cg.internetGame = 1;
    s.isClient = 1;
    s.seats[1].state = nssClient;
}

}  // namespace

int main(int argc, char** argv) {
    static int game = argc > 1 ? std::atoi(argv[1]) : 0;
    static bool relay = argc > 2 && std::string(argv[2]) == "relay";
    static bool guest = argc > 2 && std::string(argv[2]) == "guest";
    mainstep::hooks().observe = [](TOZKApplication& app) {
        static int frames = 0;
        static bool opened = false;
        if (opened || ++frames < 30) return;
        TNetz* s = netz::session();
        const int32_t d = catalog::di_netzwerkspiel;
        if (!s || !app.isDialog(d)) return;
        opened = true;
        if (app.isDialog(catalog::di_start)) app.hideDialog(catalog::di_start);
        cg.gameType = cg.gs.baseGameType = static_cast<uint8_t>(game);
        if (relay) seatAtARelay(*s);
        if (guest) {
            s->isClient = 1;
            s->ownSeat = 2;
            s->sessionPhase = 1;
            s->ownPlayerName = "Anna";
            s->gameName = "Spiel von Bert";
            s->seats[1].state = nssHost;
            s->seats[1].name = "Bert";
            s->seats[1].ready = 1;
            s->seats[2].state = nssClient;
            s->seats[2].name = "Anna";
            s->seats[3].state = nssComputer;
            s->seats[4].state = nssOpen;
            for (int32_t seat = 5; seat <= 8; ++seat)
                s->seats[seat].state = nssClosed;
            app.setCaption(d, catalog::netzwerkspiel.nameEdit, "Anna", 0);
            netscreen::setApplication(&app);
            netgame::showSessionScreen(true, false);
            netgame::showSessionScreen(false, false);
            app.setCaption(d, 1, netgame::sessionTitle(), 0);
            netgame::addLobbyChatLine("Bert: Hallo Anna!");
            netgame::addLobbyChatLine("Anna: Hallo Bert, ich bin bereit.");
            app.showDialog(d);
            return;
        }
        s->ownSeat = 1;
        s->sessionPhase = 1;
        s->ownPlayerName = "Anna";
        s->gameName = "Spiel von Anna";
        app.setCaption(d, catalog::netzwerkspiel.nameEdit, "Anna", 0);
        app.setChecked(d, catalog::netzwerkspiel.ready, 1);
        netscreen::setApplication(&app);
        netgame::showSessionScreen(true, true);
        s->seats[1].name = "Anna";
        s->seats[2].state = nssClient;
        s->seats[2].name = "Bert";
        s->seats[2].ready = 1;
        app.setTopIndex(d, catalog::netSeatTypeLists[3], 2);
        netgame::showSessionScreen(false, false);
        // The title the joined event gives the screen.
        app.setCaption(d, 1, netgame::sessionTitle(), 0);
        netgame::addLobbyChatLine("Anna: Hallo zusammen!");
        netgame::addLobbyChatLine("Bert: Ich bin bereit, wer gibt als Erster die Karten aus?");
        app.showDialog(d);
    };
    platform::installTerminationHandler();
    exceptions::install();
    return entry::run({}, platform::sdlWindowSystem());
}
