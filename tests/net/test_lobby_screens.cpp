// The lobby's screens against the stand-in server, through recording screen services: the
// welcome text, the rooms and the games of a room, entering a room, the private area's tag, the
// probe of the listed hosts, a room's fixed option, joining and a failed join, the own game and
// the presence, and one step back from every state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/textseam.h"
#include "net/httpserver.h"
#include "net/netrules.h"
#include "tests/net/lobby_standin.h"

namespace {

using lobbytest::LobbyFixture;
using lobbytest::StandIn;

// Every fragment reads as its key in brackets, so the texts show which fragment they used.
std::string bracketed(const std::string& key, const std::string&, const std::string&, const std::string&,
                      const std::string&) {
    return "[" + key + "]";
}

// The stand-in's server with two rooms and the given game list answer.
std::string server(const std::string& games = "3|127.0.0.5|11|0|0|Spiel A#127.0.0.6|12|0|0|Spiel B#") {
    return "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|25|1233|Erster/ZK#\n"
           "http /g1 GET_STATE answer 5|OK\n"
           "http /g1 GET_STATE2 answer 12|\n"
           "http /g1 GET_ROOMLIST answer 2|Lobby|1|0|0|Alle Spiele|Alle#Hall|2|0|0|Profis#\n"
           "http /g1 GET_GAMELIST answer " + games + "\n"
           "http /g1 CREATE answer 6|OK\n"
           "http /g1 CLOSE answer 7|OK\n"
           "http /g1 IPREFRESH answer OK\n";
}

// What the screens were told.
struct View {
    int32_t lobbyShown = 0, firstRowSelected = 0, ownGamesHosted = 0, sessionScreensClosed = 0;
    std::vector<std::string> hidden;  // "keep" or "close"
    std::string text;
    std::vector<std::string> texts;
    std::vector<std::string> rows;
    int32_t rowsSet = 0;
    struct Button {
        std::string caption;
        bool shown = false, enabled = false;
    };
    std::map<int32_t, Button> buttons;
    int32_t chosenRow = 0;
    bool ticked = false;
    std::string password;
    std::vector<std::string> joined;
    std::vector<int32_t> errors;
    std::vector<uint8_t> errorStates;
    struct Probe {
        std::vector<std::string> hosts;
        int32_t waitMs = 0;
        uint8_t state = 0;
    };
    std::vector<Probe> probes;
    std::map<std::string, std::string> answers;  // host -> description
};

class LobbyScreens : public ::testing::Test {
protected:
    LobbyFixture f;
    View v;
    std::unique_ptr<StandIn> standIn;
    std::unique_ptr<THTTPServer> lobby;
    bool relay = false;

    void SetUp() override {
        textseam::setFragmentLookup(&bracketed);
        LobbyServices& s = f.services;
        s.showLobby = [this] { ++v.lobbyShown; };
        s.hideLobby = [this](bool keep) { v.hidden.push_back(keep ? "keep" : "close"); };
        s.setLobbyText = [this](const std::string& t) {
            v.text = t;
            v.texts.push_back(t);
        };
        s.setLobbyRows = [this](const std::vector<std::string>& rows) {
            v.rows = rows;
            ++v.rowsSet;
        };
        s.chosenRow = [this] { return v.chosenRow; };
        s.selectFirstRow = [this] { ++v.firstRowSelected; };
        s.setButton = [this](int32_t n, const std::string& caption, bool shown, bool enabled) {
            View::Button& b = v.buttons[n];
            if (!caption.empty()) b.caption = caption;
            b.shown = shown;
            b.enabled = enabled;
        };
        s.privateBoxTicked = [this] { return v.ticked; };
        s.password = [this] { return v.password; };
        s.connectTo = [this](const std::string& host) { v.joined.push_back(host); };
        s.hostOwnGame = [this] { ++v.ownGamesHosted; };
        s.closeSessionScreens = [this] { ++v.sessionScreensClosed; };
        s.isRelayed = [this] { return relay; };
        s.probeHosts = [this](std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                              const std::vector<std::string>& hosts, int32_t waitMs) {
            v.probes.push_back({hosts, waitMs, lobby ? lobby->state : uint8_t(0)});
            descriptions.clear();
            addresses.clear();
            for (const std::string& h : hosts)
                if (v.answers.count(h)) {
                    descriptions.push_back(v.answers[h]);
                    addresses.push_back(h);
                }
        };
        s.showSessionError = [this](int32_t code) {
            v.errors.push_back(code);
            v.errorStates.push_back(lobby->state);
        };
        THTTPServer::setServices(s);
    }
    void TearDown() override {
        lobby.reset();
        textseam::setFragmentLookup(nullptr);
        cg.gameType = 0;
    }

    // The lobby connected to the stand-in's server, past its welcome (the rooms screen's state).
    void connect(const std::string& scenario = server()) {
        standIn = std::make_unique<StandIn>(scenario);
        ASSERT_NE(standIn->port(), 0);
        lobby = std::make_unique<THTTPServer>(false, "", "serverlist:" + standIn->base() + "/list.php");
        lobby->connect();
        ASSERT_EQ(lobby->state, lsWelcome);
        lobby->state = lobby->previousState;
        // The list, GET_STATE and GET_STATE2 have reached the test.
        ASSERT_TRUE(standIn->waitForRequests(3));
    }
    // The lobby in a room (its games listed), the requests so far forgotten.
    void enterHall() {
        connect();
        lobby->requestRoomList(true);
        lobby->enterRoom(1);
        ASSERT_EQ(lobby->state, lsInRoom);
        ASSERT_TRUE(standIn->waitForRequests(5));
    }
    // The request lines after the first n.
    std::vector<std::string> requestsAfter(size_t n) {
        const auto all = standIn->requests();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(n, all.size())), all.end());
    }
    // Whether a request beginning so came after the first `from` (the stand-in's lines reach the
    // test on a thread of their own: sent waits for one, sentNow only looks).
    bool sentNow(const std::string& start, size_t from = 0) {
        for (const std::string& r : requestsAfter(from))
            if (r.rfind(start, 0) == 0) return true;
        return false;
    }
    bool sent(const std::string& start, size_t from = 0) {
        return testsupport::waitFor([&] { return sentNow(start, from); });
    }
    // The requests after the first `from`, once there are `count` of them.
    std::vector<std::string> requestsAfter(size_t from, size_t count) {
        standIn->waitForRequests(from + count);
        return requestsAfter(from);
    }
};

// --- Welcome -------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, BothWelcomeTexts) {
    THTTPServer l(false, "", "");
    l.serverText = "Erster";
    EXPECT_EQ(l.welcomeText(), "[f_willkommen]Erster\".\r[f_spielernamen]");
    l.serverMessage = "Heute Turnier";
    EXPECT_EQ(l.welcomeText(), "[f_willkommen]Erster\". \rHeute Turnier\r[f_spielernamen]");
}

// --- Rooms ---------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, RoomRowsCaptionAndButtons) {
    connect();
    const size_t before = standIn->requests().size();
    lobby->onLobbyCommand(3);
    EXPECT_EQ(lobby->state, lsConnected);
    ASSERT_EQ(requestsAfter(before, 1).size(), 1u);
    EXPECT_EQ(requestsAfter(before)[0].rfind("GET /g1?ACTION=GET_ROOMLIST&LOCAL=1&IDF=", 0), 0u);
    // The quiet refresh said so in the caption, then the rooms replaced it.
    ASSERT_GE(v.texts.size(), 2u);
    EXPECT_EQ(v.texts[v.texts.size() - 2], "[f_raumakt]");
    EXPECT_EQ(v.text, "[f_raeume]Erster:");
    EXPECT_EQ(v.rows, (std::vector<std::string>{"Lobby|Alle|Alle Spiele|", "Hall|Profis||"}));
    EXPECT_EQ(v.buttons[1].caption, "[f_raumbetreten]");
    EXPECT_TRUE(v.buttons[1].shown);
    EXPECT_FALSE(v.buttons[2].shown);
    EXPECT_EQ(v.buttons[3].caption, "[f_aktualisieren]");
    EXPECT_TRUE(v.buttons[3].shown);
    // A refresh keeps the player's row.
    EXPECT_EQ(v.firstRowSelected, 0);
    lobby->showRooms(true);
    EXPECT_EQ(v.firstRowSelected, 1);
}

TEST_F(LobbyScreens, EnterRoomOnlyWithinTheList) {
    connect();
    lobby->requestRoomList(false);
    ASSERT_EQ(lobby->roomList.count, 2);
    ASSERT_TRUE(standIn->waitForRequests(4));
    const struct {
        int32_t index;
        bool enters;
        const char* room;
        int32_t number;
    } cases[] = {{-1, false, "", 0}, {2, false, "", 0}, {0, true, "Lobby", 1}, {1, true, "Hall", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        lobby->state = lsConnected;
        lobby->roomNumber = 0;
        lobby->roomName.clear();
        netz::session()->roomNumber = 0;
        const size_t before = standIn->requests().size();
        lobby->enterRoom(c.index);
        EXPECT_EQ(lobby->state, c.enters ? lsInRoom : lsConnected);
        EXPECT_EQ(lobby->roomName, c.room);
        EXPECT_EQ(lobby->roomNumber, c.number);
        EXPECT_EQ(netz::session()->roomNumber, c.number);
        const std::string list = "GET /g1?ACTION=GET_GAMELIST&PARAM1=" + std::to_string(c.number) + "&LOCAL=";
        if (c.enters) {
            EXPECT_TRUE(sent(list, before));
        } else {
            EXPECT_FALSE(sentNow("GET /g1?ACTION=GET_GAMELIST", before));
        }
    }
    // Button 1 with no row chosen enters nothing.
    lobby->state = lsConnected;
    v.chosenRow = 0;
    lobby->onLobbyCommand(1);
    EXPECT_EQ(lobby->state, lsConnected);
    // A list that failed to come enters nothing either.
    lobby->roomList.valid = 0;
    lobby->enterRoom(0);
    EXPECT_EQ(lobby->state, lsConnected);
}

// --- Games ---------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, GameRowsFromTheProbe) {
    v.answers["127.0.0.5"] = "Zib-Zib (1/4 Spieler)";
    enterHall();
    // The hosts were asked while the lobby showed it was listing, with the wait for two games.
    ASSERT_EQ(v.probes.size(), 1u);
    EXPECT_EQ(v.probes[0].hosts, (std::vector<std::string>{"127.0.0.5", "127.0.0.6"}));
    EXPECT_EQ(v.probes[0].waitMs, 1800);
    EXPECT_EQ(v.probes[0].state, lsListing);
    EXPECT_EQ(v.rows, (std::vector<std::string>{"127.0.0.5 Zib-Zib (1/4 Spieler)",
                                                "127.0.0.6 (SCHLECHTE/KEINE VERBINDUNG)"}));
    EXPECT_EQ(v.text, "[f_spielevon]Hall:");
    EXPECT_EQ(v.buttons[1].caption, "[f_teilnehmen]");
    EXPECT_TRUE(v.buttons[1].enabled);
    EXPECT_EQ(v.buttons[2].caption, "[f_open]");
    EXPECT_TRUE(v.buttons[2].shown);
    EXPECT_EQ(v.firstRowSelected, 1);
    // The status panel said what it did and closed again.
    const auto& status = f.screens.status;
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[status.size() - 2], "[f_spiellist]");
    EXPECT_EQ(status.back(), "-");
}

TEST_F(LobbyScreens, RelayedGameRowsShowTheirRulesWithoutAProbe) {
    relay = true;
    connect(server("3|7|11|0|0|Runde~11111111~Anna#8|12|0|0|Leer#"));
    lobby->requestRoomList(false);
    lobby->enterRoom(0);
    EXPECT_TRUE(v.probes.empty());
    EXPECT_EQ(v.rows, (std::vector<std::string>{"Runde|11111111|Anna", "Leer"}));
}

// A list answer that cannot be read leaves the list invalid: no rows, nothing to join.
TEST_F(LobbyScreens, AListThatFailedShowsNoRows) {
    connect(server("3|127.0.0.5|11|0|0|Spiel A#\nhttp /g1 GET_GAMELIST answer 3|127.0.0.5|elf#"));
    lobby->requestRoomList(false);
    lobby->enterRoom(0);
    ASSERT_EQ(v.rows.size(), 1u);
    lobby->onLobbyCommand(3);
    EXPECT_FALSE(lobby->gameList.valid);
    EXPECT_TRUE(v.rows.empty());
    EXPECT_EQ(lobby->state, lsInRoom);
    v.chosenRow = 1;
    lobby->onLobbyCommand(1);
    EXPECT_TRUE(v.joined.empty());
}

TEST_F(LobbyScreens, AnEmptyRoomCannotBeJoined) {
    connect(server("3|"));
    lobby->requestRoomList(false);
    lobby->enterRoom(0);
    EXPECT_TRUE(v.rows.empty());
    EXPECT_FALSE(v.buttons[1].enabled);
    v.chosenRow = 1;
    lobby->onLobbyCommand(1);
    EXPECT_TRUE(v.joined.empty());
}

// Button 1 with no game chosen, or a row the list no longer has, joins nothing (the row numbers
// the list's entries from 1; row 0 named none of them).
TEST_F(LobbyScreens, JoinOnlyAGameTheListHas) {
    enterHall();
    for (int32_t row : {0, 3, -1}) {
        v.chosenRow = row;
        lobby->onLobbyCommand(1);
        EXPECT_TRUE(v.joined.empty()) << row;
        EXPECT_EQ(lobby->state, lsInRoom) << row;
    }
}

// The player leaves the server while a list is being fetched: the lobby stays left instead of
// coming back to the screen it listed for.
TEST_F(LobbyScreens, LeavingDuringAListingStaysLeft) {
    connect();
    bool left = false;
    f.onFrame = [&] {
        if (!left && lobby->state == lsListing) {
            left = true;
            lobby->goBack();
        }
    };
    lobby->requestRoomList(false);
    EXPECT_TRUE(left);
    EXPECT_EQ(lobby->state, lsNotConnected);
    EXPECT_FALSE(lobby->isActive());
}

TEST(LobbyProbe, TheWaitPerHostShrinksWithTheNumberOfGames) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1800},  {1, 1800},  {3, 1800},  {4, 1600}, {6, 1600},
                                                 {7, 1400},  {10, 1400}, {11, 1200}, {15, 1200},
                                                 {16, 1000}, {200, 1000}};
    for (const auto& [games, wait] : cases) EXPECT_EQ(THTTPServer::probeWaitMs(games), wait) << games;
}

TEST_F(LobbyScreens, ThePrivateTagOnTheGameList) {
    connect();
    lobby->requestRoomList(false);
    ASSERT_TRUE(standIn->waitForRequests(4));
    const struct {
        bool ticked;
        const char* password;
        const char* param;
        const char* caption;
    } cases[] = {
        {false, "geheim", "PARAM1=1&LOCAL=", "[f_spielevon]Lobby:"},
        {true, "", "PARAM1=1&LOCAL=", "[f_spielevon]Lobby:"},
        {true, "abc", "PARAM1=1!abc%20%20%20%20%20%20%20&LOCAL=", "[f_spieleprivat]abc:"},
        {true, "abcdefghij", "PARAM1=1!abcdefghij&LOCAL=", "[f_spieleprivat]abcdefghij:"},
        {true, "abcdefghijkl", "PARAM1=1!abcdefghijkl&LOCAL=", "[f_spieleprivat]abcdefghijkl:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        v.ticked = c.ticked;
        v.password = c.password;
        lobby->state = lsConnected;
        const size_t before = standIn->requests().size();
        lobby->enterRoom(0);
        EXPECT_TRUE(sent(std::string("GET /g1?ACTION=GET_GAMELIST&") + c.param, before));
        EXPECT_EQ(v.text, c.caption);
    }
}

// --- Joining -------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, JoiningAListedGameAndItsFailure) {
    enterHall();
    netz::session()->gameName = "alt";
    v.chosenRow = 2;
    lobby->onLobbyCommand(1);
    EXPECT_EQ(v.joined, std::vector<std::string>{"127.0.0.6"});
    EXPECT_EQ(lobby->state, lsDirectConnecting);
    EXPECT_EQ(lobby->previousState, lsInRoom);
    EXPECT_EQ(netz::session()->gameName, "");
    EXPECT_EQ(f.screens.status.back(), "[f_verbindenmit]127.0.0.6..");
    // The connection fails: message 27, the room again, the panel closed.
    lobby->endDirectConnect();
    EXPECT_EQ(f.screens.messages, std::vector<int32_t>{27});
    EXPECT_EQ(lobby->state, lsInRoom);
    EXPECT_EQ(f.screens.status.back(), "-");
    // Outside a join nothing is said.
    lobby->endDirectConnect();
    EXPECT_EQ(f.screens.messages.size(), 1u);
}

TEST_F(LobbyScreens, JoiningARelayedGameLeavesTheServerFirst) {
    relay = true;
    connect(server("3|7|11|0|0|Runde am Abend~1111~Anna#"));
    lobby->requestRoomList(false);
    lobby->enterRoom(0);
    const size_t before = standIn->requests().size();
    v.chosenRow = 1;
    lobby->onLobbyCommand(1);
    EXPECT_TRUE(sent("GET /g1?ACTION=CLOSE", before));
    EXPECT_EQ(v.hidden, std::vector<std::string>{"keep"});
    EXPECT_EQ(lobby->state, lsNotConnected);
    EXPECT_EQ(f.screens.status.back(), "[f_teilnehmenan]Runde am Abend..");
    EXPECT_EQ(v.joined, std::vector<std::string>{"7"});
}

// A room whose letters fix an option ("Z" and "x") takes only games that show the fixed choice;
// another game is refused with error 11 while the lobby stands still.
TEST_F(LobbyScreens, ARoomsFixedOptionRefusesAGameWithoutIt) {
    cg.gameType = 0;
    const std::string choice = netgame::getNetOptionText(4, 2);
    const std::string other = netgame::getNetOptionText(4, 3);
    ASSERT_FALSE(choice.empty());
    ASSERT_EQ(other.find(choice), std::string::npos);
    connect(server("3|127.0.0.5|11|0|0|Spiel " + other + "#127.0.0.6|12|0|0|Spiel " + choice + "#"));
    lobby->requestRoomList(false);
    lobby->enterRoom(0);
    const struct {
        const char* letters;
        int32_t row;
        bool joins;
    } cases[] = {{"Zx4.2", 1, false}, {"Zx4.2", 2, true}, {"x4.2", 1, true}, {"Z", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " row " + std::to_string(c.row));
        v.joined.clear();
        v.errors.clear();
        v.errorStates.clear();
        lobby->flagLetters = c.letters;
        lobby->state = lsInRoom;
        v.chosenRow = c.row;
        lobby->onLobbyCommand(1);
        EXPECT_EQ(v.joined.size(), c.joins ? 1u : 0u);
        EXPECT_EQ(v.errors, c.joins ? std::vector<int32_t>{} : std::vector<int32_t>{11});
        if (!c.joins) {
            EXPECT_EQ(v.errorStates, std::vector<uint8_t>{lsNotConnected});
            EXPECT_EQ(lobby->state, lsInRoom);
        }
    }
}

// --- The own game and the presence ---------------------------------------------------------------------

TEST_F(LobbyScreens, TheOwnGameIsAnnouncedAndKeptAlive) {
    enterHall();
    size_t before = standIn->requests().size();
    lobby->onLobbyCommand(2);
    EXPECT_TRUE(sent("GET /g1?ACTION=CREATE&PARAM1=2", before));
    EXPECT_FALSE(v.buttons[2].shown);
    EXPECT_EQ(lobby->state, lsInGame);
    EXPECT_EQ(lobby->ownGame, 1);
    EXPECT_EQ(v.ownGamesHosted, 1);
    const struct {
        uint8_t state;
        uint8_t own;
        const char* request;
    } cases[] = {{lsInGame, 1, "GET /g1?ACTION=CREATE&PARAM1=2"},
                 {lsInGame, 0, "GET /g1?ACTION=IPREFRESH"},
                 {lsInRoom, 1, "GET /g1?ACTION=IPREFRESH"}};
    for (const auto& c : cases) {
        lobby->state = c.state;
        lobby->ownGame = c.own;
        lobby->refreshTick = 0;
        before = standIn->requests().size();
        lobby->refreshPresence(true);
        ASSERT_EQ(requestsAfter(before, 1).size(), 1u);
        EXPECT_EQ(requestsAfter(before)[0], c.request);
        EXPECT_NE(lobby->refreshTick, 0u);
    }
    // IPREFRESH has no check id: its bare answer raised no check-id box.
    EXPECT_TRUE(f.boxes.shown().empty());
}

// --- Back ----------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, BackFromEveryState) {
    const struct {
        const char* name;
        uint8_t from;
        bool own, privateArea;
        uint8_t to;
        const char* request;  // the request it sent ("" none)
        const char* hidden;   // how the lobby dialog went ("" stays)
    } cases[] = {
        {"own game", lsInGame, true, false, lsInRoom, "GET /g1?ACTION=CLOSE&PARAM1=1", ""},
        {"joining", lsDirectConnecting, false, false, lsInRoom, "", ""},
        {"room", lsInRoom, false, false, lsConnected, "", ""},
        {"private room", lsInRoom, false, true, lsNotConnected, "GET /g1?ACTION=CLOSE", "close"},
        {"after a relayed game", lsNotConnected, false, false, lsInRoom, "GET /g1?ACTION=GET_GAMELIST&PARAM1=2",
         ""},
        {"rooms", lsConnected, false, false, lsNotConnected, "GET /g1?ACTION=CLOSE", "close"},
        {"welcome", lsWelcome, false, false, lsNotConnected, "GET /g1?ACTION=CLOSE", "close"},
        {"listing", lsListing, false, false, lsNotConnected, "GET /g1?ACTION=CLOSE", "close"},
    };
    enterHall();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lobby->state = c.from;
        lobby->ownGame = c.own ? 1 : 0;
        v.ticked = c.privateArea;
        v.password = c.privateArea ? "pw" : "";
        v.hidden.clear();
        v.rowsSet = 0;
        v.sessionScreensClosed = 0;
        const size_t before = standIn->requests().size();
        lobby->goBack();
        EXPECT_EQ(lobby->state, c.to);
        const auto got = requestsAfter(before, *c.request ? 1 : 0);
        if (*c.request) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].rfind(c.request, 0), 0u) << got[0];
        } else {
            EXPECT_TRUE(got.empty());
        }
        EXPECT_EQ(v.hidden, *c.hidden ? std::vector<std::string>{c.hidden} : std::vector<std::string>{});
        EXPECT_EQ(lobby->ownGame, 0);
        // Every step that stays on the server shows its screen again.
        if (c.to != lsNotConnected) {
            EXPECT_EQ(v.rowsSet, 1);
        }
        EXPECT_EQ(v.sessionScreensClosed, c.from == lsNotConnected ? 1 : 0);
    }
}

}  // namespace
