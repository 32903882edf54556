// net_peer: one machine of a network game, headless. It hosts (seat 1, seats 2.. left open for
// the clients it waits for, computers after them, the rest closed) or joins an address; its own
// seat is played by the computer through the developer auto-play switch; it sends a chat line at
// a given turn; its frames run on the real clock. It writes a transcript: the session's events,
// the checksum of every game start, the messages shown, the chat lines seen per seat, every
// result and the match's totals by network seat, and as they happen: the first turn of each game
// ("first turn G"), a change of this machine's role ("role host", "role client"), a hold after the
// host was lost ("hold K"), and a seat that is lost ("lost N") or back ("back N"). The transcript
// is written anew after every line, so a test can follow it.
//
//   net_peer --host --port-file F --out T [--name N] [--games 2] [--chat-at 5 --chat TEXT]
//   net_peer --join 127.0.0.1:PORT --out T [--name N] ...
//   --clients K: the host waits for K clients (seats 2..K+1) before it counts down (1).
//   net_peer --search [--probe] --out T ...: searches the local network (the UDP broadcast, or with
//   --probe the TCP probe of the neighbours) until a game is found and joins the first one.
//   --lan: a host listens on the real ports (1234), where searchers find it; a search always does.
//   --game ID --players N: another networked game (seats K+2..N computers); --results R ends the
//   run once R results and the start of the game after them are seen.
//   --freeze-in-game G: once game G (0 the first) waits for this machine's own seat, the machine
//   notes "frozen" and stops: no frames, no sockets read, as a machine that hangs until it is
//   killed; nothing of the others is under way to it then.
//   --die-at-move N: the host's machine dies (SIGKILL) the moment the N-th move of a client
//   reaches it, before it reads it: a move sent as the host dies. --die-at-frame F: it dies F
//   frames after the first game's first turn.
//   --start-file F: the host (or acting host) counts down only once the file F exists, so that a
//   test may look at the session screens first.
//   --max-seconds S ends a run that has not finished (exit code 3). NET_PEER_TRACE=1 in the
//   environment prints where the game stands every 300 frames.
//   net_peer --relay 127.0.0.1:PORT [--relay-game N] --out T ...: an internet game through the relay
//   of a kind-3 lobby server there (list server on PORT + 1): without --relay-game this peer opens
//   a game in the room, with it joins game N. The speeds a relay imposes are noted as
//   "speeds <speed> <display time> <dealing> <poker pace> <flight steps> <short> <long>".
//   ZZ_NET_LOOPBACK: 1 (the default here) for ports the system hands out, 0 for the real ones
//   (a network of the test's own), or a port every program of the test shares.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/table/envparam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "net/httpserver.h"
#include "net/lansearch.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "net/udpnet.h"

namespace {

struct Args {
    bool host = false;
    bool search = false, probe = false, lan = false;
    std::string joinHost;
    int32_t joinPort = 0;
    std::string portFile, out, name = "Peer", chat;
    int32_t games = 2;
    int32_t game = gameid::kZibZib;
    int32_t players = 3;
    int32_t clients = 1;
    int32_t results = 0;  // stop once this many results and the next game's start are seen (0: the match)
    int32_t chatAt = -1;
    int32_t freezeGame = -1;
    int32_t dieAtMove = 0, dieAtFrame = 0;
    std::string startFile;  // the host counts down only once this file exists
    int32_t maxSeconds = 120;
    uint32_t seed = 7;
    // A relayed internet game: the lobby server (kind 3) and the game to join (0: open one).
    std::string relay;
    int32_t relayGame = 0;
};

// The relay options; false for an option that is not one of them.
bool parseRelay(const std::string& k, const std::function<std::string()>& next, Args& a) {
    if (k == "--relay") {
        a.relay = next();
    } else if (k == "--relay-game") {
        a.relayGame = std::atoi(next().c_str());
    } else {
        return false;
    }
    return true;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (k == "--host") {
            a.host = true;
        } else if (k == "--join") {
            const std::string v = next();
            const size_t colon = v.rfind(':');
            if (colon == std::string::npos) return false;
            a.joinHost = v.substr(0, colon);
            a.joinPort = std::atoi(v.c_str() + colon + 1);
        } else if (k == "--search") {
            a.search = true;
        } else if (k == "--probe") {
            a.probe = true;
        } else if (k == "--lan") {
            a.lan = true;
        } else if (k == "--port-file") {
            a.portFile = next();
        } else if (k == "--out") {
            a.out = next();
        } else if (k == "--name") {
            a.name = next();
        } else if (k == "--game") {
            a.game = std::atoi(next().c_str());
        } else if (k == "--players") {
            a.players = std::atoi(next().c_str());
        } else if (k == "--clients") {
            a.clients = std::atoi(next().c_str());
        } else if (k == "--results") {
            a.results = std::atoi(next().c_str());
        } else if (k == "--games") {
            a.games = std::atoi(next().c_str());
        } else if (k == "--chat-at") {
            a.chatAt = std::atoi(next().c_str());
        } else if (k == "--chat") {
            a.chat = next();
        } else if (k == "--freeze-in-game") {
            a.freezeGame = std::atoi(next().c_str());
        } else if (k == "--die-at-move") {
            a.dieAtMove = std::atoi(next().c_str());
        } else if (k == "--die-at-frame") {
            a.dieAtFrame = std::atoi(next().c_str());
        } else if (k == "--start-file") {
            a.startFile = next();
        } else if (k == "--max-seconds") {
            a.maxSeconds = std::atoi(next().c_str());
        } else if (k == "--seed") {
            a.seed = static_cast<uint32_t>(std::atoi(next().c_str()));
        } else if (!parseRelay(k, next, a)) {
            return false;
        }
    }
    return !a.out.empty() && (a.host || a.joinPort > 0 || a.search || !a.relay.empty()) && a.clients >= 1 &&
           a.clients <= 7;
}

void write(const std::string& path);

std::vector<std::string> transcript;
std::string transcriptPath;
void note(const std::string& line) {
    transcript.push_back(line);
    write(transcriptPath);
}

// The lobby of a relayed game: the kind-3 server named directly, asked whether it may be used
// (its list server answers), then the game opened in room 1 or the numbered game joined.
bool enterRelay(const Args& a, TNetz& s, driver::Driver& d) {
    LobbyServices services;
    // Before the session exists the framework runs no frames: the lobby's waits run the driver's
    // modal frames, paced on the real clock as every frame here.
    services.runFrame = [&d] {
        d.frame(true);
        return true;
    };
    THTTPServer::setServices(services);
    THTTPServer* l = lobby::createClient(true, "", "server:" + a.relay);
    if (!l) return false;
    l->connect();
    if (l->serverKind != 3 || l->state != lsWelcome) {
        note("lobby " + std::to_string(l->serverKind) + " " + std::to_string(l->state));
        return false;
    }
    // The lobby forgets the name on its way in; the welcome screen asks for it again.
    s.ownPlayerName = a.name;
    cg.internetGame = 1;
    s.roomNumber = 1;
    // Every imposed speed is noted.
    nethooks::Hooks& h = nethooks::hooks();
    auto apply = h.applyServerSpeeds;
    h.applyServerSpeeds = [apply](TNetz& t, const TNetzRecord& r) {
        if (apply) apply(t, r);
        note("speeds " + std::to_string(envParam.speed) + " " + std::to_string(envParam.displayTime) + " " +
             std::to_string(envParam.dealMode) + " " + std::to_string(cg.gs.poker.speed) + " " +
             std::to_string(envParam.animationSteps) + " " + std::to_string(envParam.shortDelay) + " " +
             std::to_string(envParam.longDelay));
    };
    if (a.relayGame == 0) return netgame::openHostedGame(s, true);
    s.relayedGameNumber = a.relayGame;
    return s.createClient(static_cast<uint16_t>(l->port), l->serverAddress, false);
}

void write(const std::string& path) {
    std::ofstream f(path + ".tmp", std::ios::binary);
    for (const auto& l : transcript) f << l << "\n";
    f.close();
    std::rename((path + ".tmp").c_str(), path.c_str());
}

// The lobby client goes; a request's worker that still runs ends before the process does (it
// reads the clock).
void leaveLobbyClient() {
    lobby::freeClient();
    THTTPServer::setServices(LobbyServices());
    for (int i = 0; i < 400 && THTTPServer::workersRunning() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Every seat 2..players is a computer or a player who is seated and ready, and one is a player.
bool everyPlayerReady(const TNetz& s, int32_t players) {
    bool anyone = false;
    for (int32_t n = 2; n <= players && n <= 8; ++n) {
        const TNetzSeat& seat = s.seats[n];
        if (seat.state == nssComputer) continue;
        if (seat.state != nssClient || !seat.ready) return false;
        anyone = true;
    }
    return anyone;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: net_peer (--host --port-file F | --join HOST:PORT | --search) --out T [options]\n");
        return 2;
    }
    transcriptPath = args.out;
    // Machines of a local network meet on the real ports; everything else on ports of 127.0.0.1,
    // unless the caller chose the ports (0: the real ones, as in a network of the test's own).
    if (!args.lan && !args.search) setenv("ZZ_NET_LOOPBACK", "1", 0);
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = args.seed;
    std::string why;
    if (!d.prepareNetworkMatch(args.game, o, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    // The own seat is played by the computer.
    d.framework().appopt.keepRunningInactive = 1;

    netz::createSession();
    netgame::installRules();
    netgame::installEvents();
    netgame::installSync();
    netgame::installRelay();
    TNetz& s = *netz::session();
    s.ownPlayerName = args.name;
    s.gameName = "Netzrunde";

    // A session screen without a window: the players, no turn time, the match's games (Zib-Zib and
    // Schwimmen without a points limit); every computer seat at level 2.
    auto choiceFor = [&](int32_t option, int32_t number) {
        for (int32_t c = 1; c <= netgame::optionChoiceCount(args.game, option); ++c)
            if (netgame::leadingNumber(netgame::getNetOptionText(args.game, option, c)) == number) return c;
        return 1;
    };
    std::map<int32_t, int32_t> options = {{1, choiceFor(1, args.players)}, {2, 1}, {3, choiceFor(3, args.games)},
                                          {4, 1}, {5, 1}, {6, 1}};
    if (args.game == gameid::kZibZib || args.game == gameid::kSchwimmen) options[4] = 9;
    if (args.game == gameid::kZibZib) options[6] = 3;
    netgame::RulesScreen screen;
    screen.optionChoice = [&](int32_t k) { return options.count(k) ? options[k] : 0; };
    screen.setOptionChoice = [&](int32_t k, int32_t c) { options[k] = c; };
    screen.seatChoice = [](int32_t) { return 2; };
    screen.setSeatChoice = [](int32_t, int32_t) {};
    netgame::setScreen(screen);

    // The transcript's events and messages.
    nethooks::Hooks& h = nethooks::hooks();
    auto events = h.onNetEvent;
    h.onNetEvent = [events](TNetz& t, int32_t e, const std::string& text) {
        if (e != 25 && e != 26 && e != 27 && e != 2)
            note("event " + std::to_string(e) + (e == 11 ? std::string() : " " + text));
        if (events) events(t, e, text);
    };
    h.showMessage = [](TNetz&, int32_t n) { note("message " + std::to_string(n)); };
    // The host's machine dies as a client's move reaches it.
    if (args.dieAtMove > 0) {
        auto dispatch = h.handleRecord;
        auto movesIn = std::make_shared<int32_t>(0);
        h.handleRecord = [dispatch, movesIn, n = args.dieAtMove](TNetz& t, const TNetzRecord& r,
                                                                 const platform::TcpStreamPtr& c) {
            if (t.isHost && c && r.kind == CGINPUT && ++*movesIn == n) {
                note("dying at move " + std::to_string(n));
                raise(SIGKILL);
            }
            if (dispatch) dispatch(t, r, c);
        };
    }
    netgame::SyncServices sync;
    sync.showMessage = [](int32_t n, const std::string&, const std::string&) { note("message " + std::to_string(n)); };
    sync.runFrame = [&d] { return d.framework().runFrame(1); };
    netgame::setSyncServices(sync);

    // Frames on the real clock.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(args.maxSeconds);
    d.afterFrame = [&d, start, deadline] {
        // A wait inside the game's start ends at the deadline too: the framework quits.
        if (std::chrono::steady_clock::now() > deadline) d.framework().requestQuit();
        const auto due = start + std::chrono::milliseconds(static_cast<int64_t>(d.frames()) * driver::Driver::kFrameMs);
        const auto now = std::chrono::steady_clock::now();
        if (due > now) std::this_thread::sleep_for(due - now);
        if (std::getenv("NET_PEER_TRACE") && d.frames() % 300 == 0) {
            const TNetz& t = *netz::session();
            std::fprintf(stderr, "f%d mode %d phase %d step %d sub %d ak %d in %d players %d input %d hold %d transfer %d agree %d own %d\n",
                         d.frames(), gameMode, cg.gs.phase, cg.gs.stepCounter, cg.gs.subState, cg.gs.akspieler,
                         cg.gs.bl.inputState, cg.playerCount, t.gameInput.count, t.isOnHold(), t.inTransfer, t.allAgree,
                         t.ownRoundEnded);
        }
    };

    if (!args.relay.empty()) {
        // The players of the relayed game; the acting host closes the seats beyond them.
        for (int32_t n = 2; n <= 8; ++n) s.seats[n].state = n <= args.players ? nssOpen : nssClosed;
        if (!enterRelay(args, s, d)) {
            write(args.out);
            leaveLobbyClient();
            std::fprintf(stderr, "cannot reach the relay\n");
            return 2;
        }
    } else if (args.host) {
        if (args.lan) udpnet::install();
        if (!s.createHost(1, false)) {
            std::fprintf(stderr, "cannot host\n");
            return 2;
        }
        for (int32_t n = 2; n <= 8; ++n) {
            s.seats[n].level = 2;
            if (n <= args.clients + 1) continue;  // open for a client
            s.seats[n].state = n <= args.players ? nssComputer : nssClosed;
        }
        std::ofstream pf(args.portFile + ".tmp");
        pf << s.serverSocket->port() << "\n";
        pf.close();
        std::rename((args.portFile + ".tmp").c_str(), args.portFile.c_str());
    } else if (args.search) {
        // The join dialog's search with an empty address, pressed again until a game is there.
        udpnet::install();
        // The search's frames are the peer's own: sockets, session, pacing on the real clock.
        udpnet::setFrameRunner([&d] {
            d.frame();
            return !d.framework().isQuitRequested();
        });
        udpnet::netSearchByProbe = args.probe ? 1 : 0;
        std::vector<std::string> descriptions, addresses;
        std::string field;
        netgame::JoinOutcome outcome = netgame::JoinOutcome::nothingFound;
        while (outcome == netgame::JoinOutcome::nothingFound && std::chrono::steady_clock::now() < deadline) {
            field.clear();
            outcome = netgame::joinOrSearch(s, field, descriptions, addresses);
        }
        if (outcome != netgame::JoinOutcome::found) {
            std::fprintf(stderr, "no game found\n");
            return 4;
        }
        for (size_t i = 0; i < descriptions.size(); ++i) note("found " + addresses[i] + " " + descriptions[i]);
        // "!Teilnehmen" on the first row: its address with the mark of a pick.
        field = netgame::pickedAddressField(addresses, 1);
        if (netgame::joinOrSearch(s, field, descriptions, addresses) != netgame::JoinOutcome::connecting) {
            std::fprintf(stderr, "cannot join %s\n", addresses[0].c_str());
            return 2;
        }
    } else if (!s.createClient(static_cast<uint16_t>(args.joinPort), args.joinHost, false)) {
        std::fprintf(stderr, "cannot join\n");
        return 2;
    }

    bool countdownSent = false, chatSent = false, playing = false;
    int32_t turns = 0, lastSeat = 0, playingNoted = -1, firstTurnFrame = -1;
    int32_t role = -1;  // 1 host, 2 client, 0 neither
    std::map<int32_t, bool> lost;
    bool holding = false;
    size_t resultsSeen = 0;
    std::string lastChecksum;
    std::map<int32_t, int32_t> chatSeen;
    int exitCode = 3;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(args.maxSeconds)) {
        d.frame();
        // The host starts once its guest sits ready; the acting host of a relayed game once
        // every other player does.
        if (!countdownSent && gameMode == 0 && s.isActingHost() && everyPlayerReady(s, args.players) &&
            (args.startFile.empty() || std::ifstream(args.startFile).good())) {
            s.sendGameInfo();
            s.startCountdown(1, 3000);
            s.sendGameStart(3000);
            countdownSent = true;
        }
        // Which seat this machine plays, and whether it does the host's work.
        if (!playing && gameMode != 0) {
            playing = true;
            note("playing seat " + std::to_string(s.ownSeat) + (s.isActingHost() ? " acting host" : ""));
        }
        // Every game start's checksum.
        if (s.ownChecksum != lastChecksum && !s.ownChecksum.empty()) {
            lastChecksum = s.ownChecksum;
            note("checksum " + std::to_string(cg.gs.gamesPlayed) + " " + s.ownChecksum);
        }
        // The chat line at the chosen turn of the first game.
        if (gameMode != 0 && cg.gs.akspieler != lastSeat) {
            lastSeat = cg.gs.akspieler;
            ++turns;
            if (cg.gs.gamesPlayed != playingNoted) {
                playingNoted = cg.gs.gamesPlayed;
                note("first turn " + std::to_string(playingNoted));
            }
        }
        // A host that dies at a chosen frame of the first game.
        if (args.dieAtFrame > 0 && playingNoted >= 0 && s.isHost) {
            if (firstTurnFrame < 0) firstTurnFrame = d.frames();
            if (d.frames() - firstTurnFrame >= args.dieAtFrame) {
                note("dying at frame " + std::to_string(args.dieAtFrame));
                raise(SIGKILL);
            }
        }
        // A machine that hangs at its own turn, until it is killed or its time is up.
        if (args.freezeGame >= 0 && gameMode != 0 && playingNoted == args.freezeGame &&
            cg.gs.akspieler == 1) {
            note("frozen");
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(args.maxSeconds))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            break;
        }
        // This machine's role once the game runs, and the seats lost on the way.
        const int32_t nowRole = s.isHost ? 1 : s.isClient ? 2 : 0;
        if (gameMode != 0 && role >= 0 && nowRole != role)
            note(nowRole == 1 ? "role host" : nowRole == 2 ? "role client" : "role none");
        if (gameMode != 0) role = nowRole;
        for (int32_t n = 1; n <= 8; ++n) {
            const int32_t st = s.seats[n].state;
            if (st == nssDisconnect && !lost[n]) {
                note("lost " + std::to_string(n));
                lost[n] = true;
            } else if ((st == nssClient || st == nssHost) && lost[n]) {
                note("back " + std::to_string(n));
                lost[n] = false;
            }
        }
        if (s.isOnHold() && !holding) note("hold " + std::to_string(s.holdKindNow()));
        holding = s.isOnHold();
        if (!chatSent && args.chatAt >= 0 && turns >= args.chatAt && !args.chat.empty()) {
            s.sendChat(args.chat);
            chatSent = true;
        }
        for (int32_t n = 1; n <= 8; ++n) {
            const TNetzSeat& seat = s.seats[n];
            if (seat.chatLineCount > 0 && chatSeen[n] != seat.chatLineCount) {
                chatSeen[n] = seat.chatLineCount;
                note("chat " + std::to_string(n) + " " + seat.chatLines[1]);
            }
        }
        // Results in network seat order; the next game, or the end.
        if (d.results.size() > resultsSeen) {
            resultsSeen = d.results.size();
            const TGameResult& r = d.results.back();
            std::string line = "result " + std::to_string(cg.gs.gamesPlayed);
            for (int32_t n = 1; n <= cg.playerCount; ++n) line += " " + std::to_string(r.points[s.toLocalSeat(n)]);
            note(line);
            if (d.matchOver()) {
                std::string totals = "totals";
                for (int32_t n = 1; n <= cg.playerCount; ++n)
                    totals += " " + std::to_string(cg.gs.seatTotals[s.toLocalSeat(n)]);
                note(totals);
                exitCode = 0;
                break;
            }
            // The player's go-on, as the score list's "Weiter" gives it: this round is over here.
            s.ownChecksum = netgame::buildChecksum();
            s.ownRoundEnded = 1;
            d.nextGame();
            // The next game has started here once its round sync is over.
            if (args.results > 0 && static_cast<int32_t>(resultsSeen) >= args.results) {
                note("started " + std::to_string(cg.gs.gamesPlayed) + " " + s.ownChecksum);
                exitCode = 0;
                break;
            }
        }
    }
    note(exitCode == 0 ? "done" : "timeout");
    write(args.out);
    // The others may still be reading the last records.
    for (int i = 0; i < 30; ++i) d.frame();
    if (s.isHost) s.closeHost();
    if (s.isClient) {
        s.leaving = 1;
        s.closeClient();
    }
    netgame::setSyncServices(netgame::SyncServices());
    netz::freeSession();
    leaveLobbyClient();
    return exitCode;
}
