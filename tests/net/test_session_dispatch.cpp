// What a session does with each received record: the host's relay against scripted clients on
// 127.0.0.1, every row of the dispatcher, the queues, the chat lines over the seats and the
// session errors. Seat numbers and texts from the wire are not trusted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

using DispInts = std::vector<int32_t>;
using DispTexts = std::vector<std::string>;

std::string keyAndParameter(const std::string& key, const std::string& s1, const std::string&, const std::string&,
                            const std::string&) {
    return s1.empty() ? key : key + "(" + s1 + ")";
}

class Dispatch : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        nethooks::Hooks& h = nethooks::hooks();
        h.showError = [this](TNetz& s, int32_t code) { seen[&s].errors.push_back(code); };
        h.showMessage = [this](TNetz& s, int32_t n) { call(s, "message " + std::to_string(n)); };
        h.onKicked = [this](TNetz& s, const std::string& t, int32_t c) { call(s, "kicked " + t + " " + std::to_string(c)); };
        h.showSessionEnd = [this](TNetz& s, const std::string& t, int32_t c) {
            call(s, "sessionEnd " + t + " " + std::to_string(c));
        };
        h.applyStateRecord = [this](TNetz& s, const TNetzRecord& r) { call(s, "state " + std::to_string(r.number1)); };
        h.addLobbyChatLine = [this](TNetz& s, const std::string& line) { call(s, "lobby " + line); };
        h.parseRules = [this](TNetz& s, const std::string& rules, int32_t seat) {
            call(s, "rules " + rules + " " + std::to_string(seat));
        };
        h.applySpecialRules = [this](TNetz& s, const std::string& special) { call(s, "special " + special); };
        h.sessionPlayerCount = [this](TNetz&, int32_t* players) {
            *players = 4;
            return true;
        };
        savedPlayers = playerCount;
        playerCount = 4;
        cg.gameType = 0;
        cg.gs.baseGameType = 0;
        for (int32_t s = 0; s <= 6; ++s) cg.avatars[s] = cg.figures[s] = 0;
        textseam::setFragmentLookup(keyAndParameter);
    }
    void TearDown() override {
        textseam::setFragmentLookup(nullptr);
        playerCount = savedPlayers;
        SessionTest::TearDown();
    }
    // A session that acts as host or client without sockets (what it sends goes nowhere).
    static void actAs(TNetz& s, bool host, int32_t own, int32_t phase) {
        s.isHost = host ? 1 : 0;
        s.isClient = host ? 0 : 1;
        s.ownSeat = own;
        s.sessionPhase = phase;
        s.seats[own].name = "Own";
    }
    static TNetzRecord info(uint8_t sub, uint8_t seat, const std::string& text = "") {
        TNetzRecord r = record(INFOPUSH, ndAll, 0, text);
        r.sub = sub;
        r.set(8, seat);
        return r;
    }
    DispTexts& calls(TNetz& s) { return seen[&s].calls; }

    int32_t savedPlayers = 0;
};

// --- The host's relay ---------------------------------------------------------------------------------

class Relay : public Dispatch {
protected:
    void SetUp() override {
        Dispatch::SetUp();
        savedTurn = cg.gs.akspieler;
        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(peers[i].connect(host.serverSocket->port()));
            TNetzRecord join = record(JOINREQ, ndHost, 0, i == 0 ? "Anna" : "Bernd");
            join.tag.set("twisa");
            ASSERT_TRUE(peers[i].send(join));
            ASSERT_TRUE(peers[i].waitFor(JOINRESP));
        }
        ASSERT_EQ(host.seats[3].state, nssClient);
    }
    void TearDown() override {
        cg.gs.akspieler = savedTurn;
        Dispatch::TearDown();
    }
    int32_t savedTurn = 0;
    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    TNetz host;
    nettest::RawClient peers[2];
};

struct RelayCase {
    const char* what;
    uint8_t kind, sub;
    bool toSender, toOther;
    uint8_t destination;  // as relayed
};

TEST_F(Relay, TheHostPassesOnWhatAClientSendsThroughIt) {
    const RelayCase cases[] = {
        {"a chat line comes back to its sender too", CHATMSG, 2, true, true, ndAll},
        {"a move goes to the others once the host takes it at its sender's turn", CGINPUT, 1, false, true,
         ndAllButOrigin},
        {"a round state goes to the others", SYNCHRONIZE, k_STATE, false, true, ndAllButOrigin},
        {"a turn timer goes to the others", INFOPUSH, k_TL, false, true, ndAllButOrigin},
        {"a player info goes to all", INFOPUSH, k_PLAYERINFO, true, true, ndAll},
        {"a keep-alive stays with the host", REFRESH, 1, false, false, 0},
    };
    int32_t n = 100;
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // From seat 2, for seat 2; the second number tells the records apart.
        TNetzRecord r = record(c.kind, ndHost, 2);
        r.number2 = ++n;
        r.sub = c.sub;
        r.set(8, 2);
        ASSERT_TRUE(peers[0].send(r));
        if (c.kind == CGINPUT) {
            ASSERT_TRUE(nettest::pollSocketsUntil([&] { return host.hasGameInput(); }));
            cg.gs.akspieler = 2;
            netseam::GameInput in;
            ASSERT_TRUE(host.popGameInput(in));
            EXPECT_EQ(in.value, n);
        }
        // A chat line after it comes back to both: the host relays in the order it reads, so
        // whatever it relayed of the first record has arrived by then.
        TNetzRecord marker = record(CHATMSG, ndHost);
        marker.number2 = -n;
        marker.sub = 2;
        marker.set(8, 2);
        ASSERT_TRUE(peers[0].send(marker));
        auto has = [&](nettest::RawClient& p, int32_t number) {
            for (const auto& got : p.inbox.records)
                if (got.number2 == number) return true;
            return false;
        };
        ASSERT_TRUE(nettest::pollSocketsUntil([&] {
            peers[0].pump();
            peers[1].pump();
            return has(peers[0], -n) && has(peers[1], -n);
        }));
        EXPECT_EQ(has(peers[0], n), c.toSender);
        EXPECT_EQ(has(peers[1], n), c.toOther);
        for (const auto& got : peers[1].inbox.records) {
            if (got.number2 == n) {
                EXPECT_EQ(got.destination, c.destination);
            }
        }
    }
}

// --- Every row of the dispatcher ------------------------------------------------------------------------

TEST_F(Dispatch, RecordsEveryPeerActsOn) {
    TNetz s;
    actAs(s, true, 1, 2);
    // _CHECKSUM: the seat's copy, cut to 32 characters.
    s.handleRecord(info(k_CHECKSUM, 3, std::string(40, 'c')), nullptr);
    EXPECT_EQ(s.seats[3].checksumCopy, std::string(32, 'c'));
    // _TL: a timer for the seat's local number, and event 27.
    TNetzRecord tl = info(k_TL, 2);
    tl.number1 = 150;
    s.handleRecord(tl, nullptr);
    int32_t seat = 0, tenths = 0;
    ASSERT_TRUE(s.popTimer(seat, tenths));
    EXPECT_EQ(seat, 2);
    EXPECT_EQ(tenths, 150);
    // _STAPEL: event 11; _BLOCKMSG: message 29; _STATE: the round state's piece.
    s.handleRecord(info(k_STAPEL, 0, "002AB"), nullptr);
    s.handleRecord(info(k_BLOCKMSG, 0, "BLOCKMSG"), nullptr);
    TNetzRecord state = record(SYNCHRONIZE, ndAll, 3);
    state.sub = k_STATE;
    s.handleRecord(state, nullptr);
    EXPECT_EQ(seen[&s].events, (DispInts{27, 11}));
    EXPECT_EQ(calls(s), (DispTexts{"message 29", "state 3"}));
    // A record answered to one connection is not acted on.
    TNetzRecord reply = info(k_CHECKSUM, 4, "x");
    reply.destination = ndReply;
    s.handleRecord(reply, nullptr);
    EXPECT_TRUE(s.seats[4].checksumCopy.empty());
}

TEST_F(Dispatch, AReceivedMoveWaitsInTheQueueAndAgesTheChat) {
    TNetz s;
    actAs(s, false, 2, 2);
    s.addChatLine("hallo", 3);
    TNetzRecord move = record(CGINPUT, ndAll, 17);
    move.sub = 1;
    move.set(17, 12);
    move.number2 = 5;
    move.text.set("001AB");
    s.handleRecord(move, nullptr);
    EXPECT_EQ(s.seats[3].chatLifetimes[1], 85) << "a move ages the chat by 10, that is 15";
    ASSERT_TRUE(s.hasGameInput());
    netseam::GameInput in;
    ASSERT_TRUE(s.popGameInput(in));
    EXPECT_EQ(in.wireKind, 1);
    EXPECT_EQ(in.seat, 12);
    EXPECT_EQ(in.index, 17);
    EXPECT_EQ(in.value, 5);
    EXPECT_EQ(in.cardList, "001AB");
    EXPECT_FALSE(s.hasGameInput());
    EXPECT_FALSE(s.popGameInput(in));
    // An empty queue yields a fresh EMPTY record.
    TNetzRecord out = record(CHATMSG, ndAll, 9);
    s.dequeueRecord(s.gameInput, out);
    EXPECT_EQ(out.kind, EMPTY);
    EXPECT_EQ(out.number1, 0);
    EXPECT_EQ(out.tag.str(), "<Own>");
}

// A peer's moves beyond the forty waiting are dropped and logged: network input never opens a
// box. The own records held back during a hold still end in error 10.
TEST_F(Dispatch, TheFortyFirstQueuedMoveIsDroppedAndLoggedAndTheFortyFirstHeldRecordIsError10) {
    TNetz s;
    actAs(s, false, 2, 2);
    std::vector<std::string> logged;
    errlog::setSink([&logged](const std::string& line) { logged.push_back(line); });
    for (int32_t n = 1; n <= 41; ++n) s.handleRecord(record(CGINPUT, ndAll, n), nullptr);
    errlog::setSink(nullptr);
    EXPECT_EQ(seen[&s].errors, DispInts{});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("beyond the 40 waiting"), std::string::npos) << logged[0];
    EXPECT_EQ(s.gameInput.count, 40);
    netseam::GameInput in;
    for (int32_t n = 1; n <= 40; ++n) {
        ASSERT_TRUE(s.popGameInput(in));
        EXPECT_EQ(in.index, n);
    }
    // The hold cache is the same kind of queue.
    s.onHold = 1;
    s.holdKind = 2;
    for (int32_t n = 1; n <= 41; ++n) s.sendRecord(record(CHATMSG, ndHost, n), nullptr);
    EXPECT_EQ(s.holdCache.count, 40);
    EXPECT_EQ(seen[&s].errors, DispInts{10});
}

TEST_F(Dispatch, KicksEndTheSessionOnlyForTheKickedSeat) {
    struct KickCase {
        const char* what;
        int32_t seat;
        const char* text;
        DispTexts calls;
        DispInts errors;
    };
    const KickCase cases[] = {
        {"the own seat", 2, "", {"sessionEnd  4"}, {7}},
        {"the own seat by the relay server", 2, "You have been kicked from the server.",
         {"kicked You have been kicked from the server. 4"}, {}},
        {"another seat", 3, "", {}, {}},
        {"a seat beyond the table", 200, "", {}, {}},
    };
    for (const KickCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNetz s;
        actAs(s, false, 2, 2);
        TNetzRecord kick = info(k_KICK, 0, c.text);
        kick.number1 = c.seat;
        kick.set(17, 4);
        s.handleRecord(kick, nullptr);
        EXPECT_EQ(calls(s), c.calls);
        EXPECT_EQ(seen[&s].errors, c.errors);
        seen.clear();
    }
}

TEST_F(Dispatch, ChatLinesGoToTheLobbyBeforeTheGameAndOverTheSeatInIt) {
    TNetz s;
    actAs(s, true, 1, 1);
    TNetzRecord line = record(CHATMSG, ndAll, 0, "hi\x01 all");
    line.tag.set("Anna");
    line.sub = 1;
    s.handleRecord(line, nullptr);
    EXPECT_EQ(calls(s), DispTexts{"lobby Anna: hi all"});
    line.sub = 2;
    line.set(8, 3);
    s.handleRecord(line, nullptr);
    std::string bubble;
    s.chatLinesText(3, bubble);
    EXPECT_EQ(bubble, "hi all") << "characters below 32 are the drawing's codes, never shown";
}

TEST_F(Dispatch, PlayerInfoNamesTheSeatAndKeepsFiguresOutOfRange) {
    struct InfoCase {
        const char* what;
        uint8_t figure, portrait;
        int32_t wantFigure, wantPortrait;
    };
    const InfoCase cases[] = {
        {"both given", 5, 8, 5, 8},
        {"none given keeps both", 0, 0, 2, 3},
        {"a figure beyond 7 and a portrait beyond 9 keep the old", 8, 10, 2, 3},
        {"the largest ones", 7, 9, 7, 9},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNetz s;
        actAs(s, false, 1, 2);
        cg.figures[3] = 2;
        cg.avatars[3] = 3;
        TNetzRecord r = info(k_PLAYERINFO, 3, "Be\x02rnd");
        r.tag.set("10.0.0.\x11" "7");
        r.set(17, 1);
        r.set(9, c.figure);
        r.set(10, c.portrait);
        s.handleRecord(r, nullptr);
        EXPECT_EQ(s.seats[3].name, "Bernd");
        EXPECT_EQ(s.seats[3].address, "10.0.0.7");
        EXPECT_EQ(s.seats[3].ready, 1);
        EXPECT_EQ(cg.figures[3], c.wantFigure);
        EXPECT_EQ(cg.avatars[3], c.wantPortrait);
        EXPECT_EQ(seen[&s].events, DispInts{2});
        seen.clear();
    }
}

TEST_F(Dispatch, SeatNumbersFromTheWireOutsideTheTableAreIgnored) {
    TNetz s;
    actAs(s, false, 1, 2);
    TNetzRecord chat = record(CHATMSG, ndAll, 0, "x");
    chat.sub = 2;
    chat.set(8, 9);
    TNetzRecord state = record(SYNCHRONIZE, ndAll, 12);
    state.sub = k_STATE;
    TNetzRecord left = record(STATUSPUSH, ndAll, 0);
    left.sub = k_DISCONECT;
    TNetzRecord leftFar = left;
    leftFar.number1 = -3;
    const TNetzRecord bad[] = {info(k_CHECKSUM, 9, "c"), info(k_PLAYERINFO, 0, "Eve"), info(k_PLAYERINFO, 250, "Eve"),
                               info(k_TL, 9), chat, state, left, leftFar};
    for (const TNetzRecord& r : bad) s.handleRecord(r, nullptr);
    EXPECT_TRUE(calls(s).empty());
    EXPECT_TRUE(seen[&s].events.empty());
    EXPECT_FALSE(s.hasQueuedTimer());
    EXPECT_EQ(seen[&s].logs.size(), 8u) << "one log line each";
}

TEST_F(Dispatch, RecordsOnlyAClientTakes) {
    TNetz s;
    actAs(s, false, 2, 1);
    TNetzRecord start = record(STATUSPUSH, ndAll, 3000);
    start.sub = k_GAMESTART;
    s.handleRecord(start, nullptr);
    start.number1 = 0;
    s.handleRecord(start, nullptr);
    EXPECT_EQ(s.sessionPhase, 2);
    EXPECT_EQ(seen[&s].events, (DispInts{5, 4}));
    s.seats[4].state = nssClient;
    TNetzRecord left = record(STATUSPUSH, ndAll, 3);
    left.sub = k_DISCONECT;
    s.handleRecord(left, nullptr);
    EXPECT_EQ(s.seats[4].substituteMark, 1) << "a new substitute is marked";
    TNetzRecord rules = info(k_SPIELINFO, 0, "R1234");
    rules.set(9, 1);
    rules.tag.set("sp");
    s.handleRecord(rules, nullptr);
    EXPECT_EQ(calls(s), (DispTexts{"onSeatLeft 3", "rules R1234 1", "special sp"}));
    // A host takes none of them.
    TNetz h;
    actAs(h, true, 1, 1);
    h.handleRecord(left, nullptr);
    h.handleRecord(start, nullptr);
    EXPECT_TRUE(calls(h).empty());
    EXPECT_EQ(h.sessionPhase, 1);
}

// --- Chat lines -------------------------------------------------------------------------------------

TEST_F(Dispatch, ChatLinesKeepFiveAndAgeTowardTheFloor) {
    TNetz s;
    for (int32_t i = 1; i <= 6; ++i) s.addChatLine("line " + std::to_string(i), 4);
    EXPECT_EQ(s.seats[4].chatLineCount, 5);
    EXPECT_EQ(s.seats[4].chatLines[6], "line 1") << "pushed into the sixth slot, no longer counted";
    std::string text;
    s.chatLinesText(4, text);
    EXPECT_EQ(text, "line 6\r\x05\rline 5\r\x05\rline 4\r\x05\rline 3\r\x05\rline 2");

    // Time alone: 100 drifts down to the floor of 30 and stays; nothing goes.
    for (int i = 0; i < 20; ++i) {
        clock.advance(10000);
        s.fadeChatLines(0);
    }
    EXPECT_EQ(s.seats[4].chatLineCount, 5);
    EXPECT_EQ(s.seats[4].chatLifetimes[1], 30);
    // An amount removes what it takes below 0; the line moved into a freed slot waits a step.
    s.seats[4].chatLifetimes[1] = 5;
    s.seats[4].chatLifetimes[2] = 5;
    s.seats[4].chatLifetimes[3] = 40;
    s.fadeChatLines(4);  // d = 6
    EXPECT_EQ(s.seats[4].chatLineCount, 4);
    EXPECT_EQ(s.seats[4].chatLines[1], "line 5");
    EXPECT_EQ(s.seats[4].chatLifetimes[1], 5) << "moved up into the slot just examined";
    EXPECT_EQ(s.seats[4].chatLifetimes[2], 34);
}

TEST_F(Dispatch, RommeAgesChatHalfAsFastAboveAHigherFloor) {
    TNetz s;
    cg.gameType = 3;
    s.addChatLine("a", 1);
    s.fadeChatLines(10);  // d = round(15 / 2) = 8 (half to even)
    EXPECT_EQ(s.seats[1].chatLifetimes[1], 92);
    clock.advance(200000);
    s.fadeChatLines(0);
    EXPECT_EQ(s.seats[1].chatLifetimes[1], 40);
    cg.gameType = 0;
}

// --- Session errors ----------------------------------------------------------------------------------

TEST_F(Dispatch, SessionErrorsShowTheirTexts) {
    struct ErrorCase {
        int32_t code;
        bool relayedGame, lobbyActive;
        const char* box;  // "" none
        const char* lan;  // "" none
        const char* lobbyStep;
    };
    const ErrorCase cases[] = {
        {1, false, false, "f_1", "", ""},      {1, true, false, "f_1s", "", ""},
        {2, true, false, "f_2s", "", "2"},     {2, false, true, "f_2", "", ""},
        {2, false, false, "", "f_2", ""},      {3, false, false, "f_3", "", ""},
        {4, true, false, "f_4h", "", "2"},     {4, false, false, "", "f_4", ""},
        {5, false, false, "f_5", "", ""},      {6, false, false, "f_6", "", ""},
        {7, false, false, "f_7", "", ""},      {10, false, false, "f_8", "", ""},
        {11, false, false, "f_99", "", ""},    {101, false, false, "", "f_101", ""},
        {102, false, false, "", "f_102", ""},  {103, false, false, "", "f_103", ""},
        {8, false, false, "", "", ""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.code);
        relayed = c.relayedGame;
        lobbyActive = c.lobbyActive;
        std::string lan, step;
        nethooks::hooks().showLanError = [&](TNetz&, const std::string& t) { lan = t; };
        nethooks::hooks().leaveLobby = [&](TNetz&, int32_t n) { step = std::to_string(n); };
        boxes->clear();
        TNetz s;
        s.showError(c.code);
        if (*c.box) {
            ASSERT_EQ(boxes->count(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, c.box);
            EXPECT_EQ(boxes->shown()[0].caption, "f_netzwerkspiel");
        } else {
            EXPECT_EQ(boxes->count(), 0u);
        }
        EXPECT_EQ(lan, c.lan);
        EXPECT_EQ(step, c.lobbyStep);
    }
    // A room that fixes an option names it.
    nethooks::hooks().roomFixedOption = [](TNetz&, std::string* caption, std::string* choice) {
        *caption = "Spieler";
        *choice = "4";
        return true;
    };
    boxes->clear();
    cg.internetGame = 1;
    TNetz s;
    s.showError(11);
    cg.internetGame = 0;
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "f_9(`Spieler: 4\xB4)");
    EXPECT_EQ(boxes->shown()[0].caption, "f_internetspiel");
}

}  // namespace
