// Relayed internet games: the stand-in relay as the tests' relay server (seats per game number,
// records passed on as a host passes them, its keep-alive, kick and message records), and the
// session's side of a relayed game (the speeds a relay imposes, a seat that leaves while a deal
// runs, opening a game at the relay, the lobby's steps back).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "net/httpserver.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "tests/net/lobby_standin.h"
#include "tests/net/raw_peer.h"
#include "tests/support/recording_msgbox.h"

namespace relaytest {

// --- The stand-in relay -----------------------------------------------------------------------------

TNetzRecord joinRequest(int32_t game, const std::string& name) {
    TNetzRecord r;
    netrecord::initRecord(r, "<" + name + ">");
    r.kind = JOINREQ;
    r.destination = ndHost;
    r.number1 = game;
    r.number2 = 1;
    r.text.set(name);
    r.tag.set("twisa");
    return r;
}

TNetzRecord playerRecord(uint8_t kind, uint8_t sub, uint8_t dest, int32_t number = 0, const std::string& text = "") {
    TNetzRecord r;
    netrecord::initRecord(r, "<p>");
    r.kind = kind;
    r.sub = sub;
    r.destination = dest;
    r.number1 = number;
    r.text.set(text);
    return r;
}

// A player at the relay: connected, its JOINREQ sent, its JOINRESP come.
struct Player {
    nettest::RawClient client;
    int32_t seat = 0, result = 0;
    bool join(int port, int32_t game, const std::string& name) {
        if (!client.connect(static_cast<uint16_t>(port))) return false;
        client.send(joinRequest(game, name));
        if (!client.waitFor(JOINRESP)) return false;
        const TNetzRecord* r = client.inbox.find(JOINRESP);
        result = r->sub;
        seat = r->at(8);
        return true;
    }
    // The records of a kind that came after the first `skip` of them.
    size_t count(uint8_t kind, int sub = -1) { return client.inbox.count(kind, sub); }
    const TNetzRecord* last(uint8_t kind, int sub = -1) const {
        const TNetzRecord* found = nullptr;
        for (const auto& r : client.inbox.records)
            if (r.kind == kind && (sub < 0 || r.sub == sub)) found = &r;
        return found;
    }
};

// The seat types (first digit of each seat group) of a rules string.
std::string seatTypes(const std::string& rules) {
    std::string types;
    for (int s = 0; s < 8 && 8 + s * 3 < static_cast<int>(rules.size()); ++s) types += rules[8 + s * 3];
    return types;
}

bool hasLine(const lobbytest::StandIn& relay, const std::string& line) {
    for (const auto& l : relay.requests())
        if (l == line) return true;
    return false;
}

TEST(RelayStandIn, SeatsThePlayersOfEachGameAndAsksThemToAnnounceThemselves) {
    lobbytest::StandIn relay("# a relay only\n");
    ASSERT_NE(relay.port(), 0);
    Player anna, bert, carl, dora;
    ASSERT_TRUE(anna.join(relay.port(), -1, "Anna"));
    EXPECT_EQ(anna.result, 1);
    EXPECT_EQ(anna.seat, 1);
    ASSERT_TRUE(anna.client.waitFor(INFOPUSH, k_SPIELINFO));
    EXPECT_EQ(anna.last(INFOPUSH, k_SPIELINFO)->at(8), 7);
    EXPECT_EQ(seatTypes(anna.last(INFOPUSH, k_SPIELINFO)->text.str()), "24444444");

    ASSERT_TRUE(bert.join(relay.port(), 1, "Bert"));
    EXPECT_EQ(bert.seat, 2);
    // Both seated players hear of the new seat.
    ASSERT_TRUE(anna.client.waitFor(INFOPUSH, k_SPIELINFO, 2));
    ASSERT_TRUE(bert.client.waitFor(INFOPUSH, k_SPIELINFO));
    EXPECT_EQ(seatTypes(anna.last(INFOPUSH, k_SPIELINFO)->text.str()), "22444444");

    // Another game opened is a game of its own; an unknown game has no seat.
    ASSERT_TRUE(carl.join(relay.port(), -1, "Carl"));
    EXPECT_EQ(carl.seat, 1);
    ASSERT_TRUE(dora.join(relay.port(), 9, "Dora"));
    EXPECT_EQ(dora.result, 2);
    ASSERT_TRUE(relay.waitForRequests(4));
    for (const char* line : {"JOIN 1 1 Anna", "JOIN 1 2 Bert", "JOIN 2 1 Carl", "REFUSED 9 2"})
        EXPECT_TRUE(hasLine(relay, line)) << line;
    EXPECT_EQ(anna.count(INFOPUSH, k_SPIELINFO), 2u) << "game 2 is not game 1's business";
}

TEST(RelayStandIn, PassesRecordsOnAsAHostDoes) {
    lobbytest::StandIn relay("");
    Player anna, bert, carl, other;
    ASSERT_TRUE(anna.join(relay.port(), -1, "Anna"));
    ASSERT_TRUE(bert.join(relay.port(), 1, "Bert"));
    ASSERT_TRUE(carl.join(relay.port(), 1, "Carl"));
    ASSERT_TRUE(other.join(relay.port(), -1, "Olga"));

    // A chat line to the host comes back to everyone of the game, its writer too.
    bert.client.send(playerRecord(CHATMSG, 1, ndHost, 0, "Hallo"));
    for (Player* p : {&anna, &bert, &carl}) {
        ASSERT_TRUE(p->client.waitFor(CHATMSG));
        EXPECT_EQ(p->last(CHATMSG)->destination, ndAll);
    }
    // A move goes to everyone but its writer.
    bert.client.send(playerRecord(CGINPUT, 1, ndHost, 7));
    ASSERT_TRUE(anna.client.waitFor(CGINPUT));
    ASSERT_TRUE(carl.client.waitFor(CGINPUT));
    EXPECT_EQ(carl.last(CGINPUT)->destination, ndAllButOrigin);
    // The acting host's rules to all reach the others only, and come back with a new seat.
    const std::string rules = "32111111" "210" "210" "210" "410" "510" "510" "510" "510" "Abendrunde";
    anna.client.send(playerRecord(INFOPUSH, k_SPIELINFO, ndAll, 0, rules));
    ASSERT_TRUE(carl.client.waitFor(INFOPUSH, k_SPIELINFO, 2));
    Player dora;
    ASSERT_TRUE(dora.join(relay.port(), 1, "Dora"));
    ASSERT_TRUE(dora.client.waitFor(INFOPUSH, k_SPIELINFO));
    const std::string seated = dora.last(INFOPUSH, k_SPIELINFO)->text.str();
    EXPECT_EQ(seated.substr(0, 8), "32111111");
    EXPECT_EQ(seatTypes(seated), "22225555");
    EXPECT_EQ(seated.substr(32), "Abendrunde");
    // Only the acting host speaks to all: another seat's game start stays at the relay.
    bert.client.send(playerRecord(STATUSPUSH, k_GAMESTART, ndAll, 0));
    // A kick from the acting host goes to the seat it names.
    anna.client.send(playerRecord(INFOPUSH, k_KICK, ndSeat, 4));
    ASSERT_TRUE(dora.client.waitFor(INFOPUSH, k_KICK));

    // A last chat line of each game: whatever was still on its way came before it.
    anna.client.send(playerRecord(CHATMSG, 1, ndHost, 0, "Ende"));
    other.client.send(playerRecord(CHATMSG, 1, ndHost, 0, "Ende"));
    for (Player* p : {&anna, &bert, &carl}) ASSERT_TRUE(p->client.waitFor(CHATMSG, -1, 2));
    ASSERT_TRUE(other.client.waitFor(CHATMSG));
    EXPECT_EQ(bert.count(CGINPUT), 0u);
    EXPECT_EQ(anna.count(INFOPUSH, k_SPIELINFO), 4u) << "its own rules do not come back";
    EXPECT_EQ(other.count(CHATMSG) + other.count(CGINPUT) + other.count(INFOPUSH, k_KICK), 1u) << "its own line only";
    EXPECT_EQ(bert.count(INFOPUSH, k_KICK), 0u);
    EXPECT_EQ(anna.count(STATUSPUSH, k_GAMESTART) + carl.count(STATUSPUSH, k_GAMESTART), 0u);
    EXPECT_FALSE(hasLine(relay, "START 1"));
}

// A player at the relay forges what only another seat or the acting host may say, to all and to
// one seat: the relay knows each record's sender by its connection and passes none of them on,
// while the player's own lines still go through.
TEST(RelayStandIn, PassesOnlyWhatTheSenderMaySay) {
    lobbytest::StandIn relay("");
    Player anna, bert, mallory;
    ASSERT_TRUE(anna.join(relay.port(), -1, "Anna"));
    ASSERT_TRUE(bert.join(relay.port(), 1, "Bert"));
    ASSERT_TRUE(mallory.join(relay.port(), 1, "Mallory"));
    ASSERT_EQ(mallory.seat, 3);

    auto forged = [](uint8_t kind, uint8_t sub, uint8_t dest, int32_t number, int at8) {
        TNetzRecord r = playerRecord(kind, sub, dest, number, "FORGED");
        r.set(8, static_cast<uint8_t>(at8));
        return r;
    };
    std::vector<TNetzRecord> lies;
    for (uint8_t dest : {uint8_t(ndHost), uint8_t(ndAll), uint8_t(ndSeat)})
        for (int victim : {1, 2}) {
            // Another seat's own records.
            lies.push_back(forged(CHATMSG, 2, dest, 0, victim));
            lies.push_back(forged(INFOPUSH, k_PLAYERINFO, dest, 0, victim));
            lies.push_back(forged(INFOPUSH, k_TL, dest, 50, victim));
            lies.push_back(forged(INFOPUSH, k_CHECKSUM, dest, 0, victim));
            lies.push_back(forged(SYNCHRONIZE, k_STATE, dest, victim, victim));
            // The acting host's kinds.
            lies.push_back(forged(INFOPUSH, k_KICK, dest, victim, victim));
            lies.push_back(forged(INFOPUSH, k_SPIELINFO, dest, 0, victim));
            lies.push_back(forged(INFOPUSH, k_STAPEL, dest, 11, victim));
            lies.push_back(forged(INFOPUSH, k_UNIINFO, dest, 0, victim));
            lies.push_back(forged(INFOPUSH, k_BLOCKMSG, dest, 0, victim));
            lies.push_back(forged(STATUSPUSH, k_GAMESTART, dest, 0, victim));
            lies.push_back(forged(STATUSPUSH, k_DISCONECT, dest, victim, victim));
            lies.push_back(forged(JOINRESP, 1, dest, 0, victim));
        }
    for (const TNetzRecord& r : lies)
        mallory.client.send(r);
    // What the player may say: a line over its own seat, its own player info, a line before the
    // game (under the name it joined with, whatever tag it gives).
    TNetzRecord line = playerRecord(CHATMSG, 2, ndHost, 0, "ehrlich");
    line.set(8, 3);
    mallory.client.send(line);
    TNetzRecord info = playerRecord(INFOPUSH, k_PLAYERINFO, ndHost, 0, "Mallory");
    info.set(8, 3);
    mallory.client.send(info);
    TNetzRecord early = playerRecord(CHATMSG, 1, ndHost, 0, "vorher");
    early.tag.set("Anna");
    mallory.client.send(early);
    // Each comes after every forged record on the same connection: once they are there, so is
    // whatever was passed on of the others.
    for (Player* p : {&anna, &bert}) {
        auto count = [&](const std::string& text) {
            size_t n = 0;
            for (const auto& r : p->client.inbox.records)
                n += r.text.str() == text;
            return n;
        };
        ASSERT_TRUE(nettest::pollSocketsUntil([&] {
            p->client.pump();
            return count("ehrlich") + count("Mallory") + count("vorher") == 3;
        }));
        EXPECT_EQ(count("FORGED"), 0u);
        for (const auto& r : p->client.inbox.records)
            if (r.kind == CHATMSG && r.text.str() == "vorher") {
                EXPECT_EQ(r.tag.str(), "Mallory");
            }
    }
    // The stand-in's lines reach this test through a reader thread, behind the records.
    for (const char* line : {"DROPPED 1 3 a host's record", "DROPPED 1 3 another seat", "DROPPED 1 3 to one seat"})
        EXPECT_TRUE(testsupport::waitFor([&] { return hasLine(relay, line); })) << line;
    // The acting host still speaks for the table: its kick reaches the seat it names.
    anna.client.send(playerRecord(INFOPUSH, k_KICK, ndSeat, 3));
    ASSERT_TRUE(mallory.client.waitFor(INFOPUSH, k_KICK));
}

TEST(RelayStandIn, AtTheGamesStartItSendsItsKeepAliveKickAndMessages) {
    lobbytest::StandIn relay(
        "relay start refresh 5 2 1 3 1 1\n"
        "relay start kick 2 1\n"
        "relay start message 12342 Wartung|Server\n"
        "relay start message 12343 Neustart um |22 Uhr\n"
        "relay start message 12344 x|y\n");
    Player anna, bert;
    ASSERT_TRUE(anna.join(relay.port(), -1, "Anna"));
    ASSERT_TRUE(bert.join(relay.port(), 1, "Bert"));
    anna.client.send(playerRecord(STATUSPUSH, k_GAMESTART, ndAll, 0));
    ASSERT_TRUE(bert.client.waitFor(STATUSPUSH, k_GAMESTART));
    ASSERT_TRUE(bert.client.waitFor(REFRESH));
    const TNetzRecord& refresh = *bert.last(REFRESH);
    EXPECT_EQ(refresh.destination, ndAll);
    for (const auto& [at, value] : std::vector<std::pair<int, int>>{{11, 5}, {12, 2}, {13, 1}, {14, 3}, {15, 1}, {17, 1}})
        EXPECT_EQ(refresh.at(at), value) << at;
    ASSERT_TRUE(bert.client.waitFor(INFOPUSH, k_KICK));
    EXPECT_EQ(bert.last(INFOPUSH, k_KICK)->number1, 2);
    EXPECT_EQ(bert.last(INFOPUSH, k_KICK)->text.str(), "You have been kicked from the server.");
    EXPECT_EQ(bert.last(INFOPUSH, k_KICK)->at(17), 1);
    ASSERT_TRUE(nettest::pollSocketsUntil([&] {
        anna.client.pump();
        size_t n = 0;
        for (const auto& r : anna.client.inbox.records) n += r.magic1 >= 12342 && r.magic1 <= 12344;
        return n == 3;
    }));
    std::vector<std::string> messages;
    for (const auto& r : anna.client.inbox.records)
        if (r.magic1 != kRecordMagic1) messages.push_back(std::to_string(r.magic1) + " " + r.text.str() + "|" + r.tag.str());
    EXPECT_EQ(messages, (std::vector<std::string>{"12342 Wartung|Server", "12343 Neustart um |22 Uhr", "12344 x|y"}));
    EXPECT_EQ(anna.count(INFOPUSH, k_KICK), 0u);
    EXPECT_TRUE(testsupport::waitFor([&] { return hasLine(relay, "START 1"); }));

    // A running game takes nobody new; a player who goes is reported to the others.
    Player late;
    ASSERT_TRUE(late.join(relay.port(), 1, "Lena"));
    EXPECT_EQ(late.result, 3);
    bert.client.socket.close();
    ASSERT_TRUE(anna.client.waitFor(STATUSPUSH, k_DISCONECT));
    EXPECT_EQ(anna.last(STATUSPUSH, k_DISCONECT)->number1, 2);
    EXPECT_TRUE(testsupport::waitFor([&] { return hasLine(relay, "LEFT 1 2"); }));
}

// --- The session's side ------------------------------------------------------------------------------

// A session and a lobby whose chosen server is a relay (kind 3) with the hooks of the program.
class RelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = platform::setClock(&clock);
        nethooks::hooks() = nethooks::Hooks();
        netz::createSession();
        netgame::installEvents();
        netgame::installRelay();
        nethooks::Hooks& h = nethooks::hooks();
        h.showMessage = [this](TNetz&, int32_t n) { calls.push_back("message " + std::to_string(n)); };
        netgame::LobbySteps steps;
        steps.goBack = [this] { calls.push_back("goBack"); };
        steps.disconnect = [this](bool keep, const std::string& text) {
            calls.push_back("disconnect " + std::to_string(keep) + " " + text);
        };
        steps.showRooms = [this](bool) { calls.push_back("showRooms"); };
        netgame::setLobbySteps(steps);
        lobbyClient = lobby::createClient(true, "", "");
        lobbyClient->serverKind = 3;
        lobbyClient->serverAddress = "127.0.0.1";
        lobbyClient->portDigit = 5;
        cg.internetGame = 1;
        cg.gameType = gameid::kZibZib;
        saved = envParam;
    }
    void TearDown() override {
        envParam = saved;
        cg.internetGame = 0;
        cg.gs.phase = 0;
        netgame::setLobbySteps(netgame::LobbySteps());
        netgame::setSyncServices(netgame::SyncServices());
        netgame::setRoomLetters(nullptr);
        netz::freeSession();
        lobby::freeClient();
        nethooks::hooks() = nethooks::Hooks();
        platform::setClock(previousClock);
    }
    TNetz& session() { return *netz::session(); }

    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;
    THTTPServer* lobbyClient = nullptr;
    std::vector<std::string> calls;
    TEnvParam saved;
};

TNetzRecord refresh(std::initializer_list<std::pair<int, int>> bytes) {
    TNetzRecord r;
    netrecord::initRecord(r, "<relay>");
    r.kind = REFRESH;
    r.side = nsRefresh;
    r.destination = ndAll;
    r.sub = 1;
    for (const auto& [at, v] : bytes) r.set(at, static_cast<uint8_t>(v));
    return r;
}

TEST_F(RelayTest, AClientsKeepAliveTellsARelayItsPace) {
    nettest::RawHost relay;
    ASSERT_TRUE(relay.open());
    TNetz& s = session();
    ASSERT_TRUE(s.createClient(relay.server.port(), "127.0.0.1", false));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return relay.connections.size() == 1; }));
    envParam.speed = 4;
    envParam.displayTime = 2;
    envParam.dealMode = 1;
    cg.gs.poker.speed = 3;
    struct Case {
        uint8_t internet;
        int32_t digit;
        std::vector<int> bytes;  // +11..+14
    } cases[] = {{1, 5, {4, 2, 1, 3}}, {1, 3, {0, 0, 0, 0}}, {1, 7, {0, 0, 0, 0}}, {0, 5, {0, 0, 0, 0}}};
    size_t n = 0;
    for (const Case& c : cases) {
        cg.internetGame = c.internet;
        lobbyClient->portDigit = c.digit;
        ASSERT_TRUE(s.sendRefresh());
        ASSERT_TRUE(relay.waitFor(0, REFRESH));
        ASSERT_TRUE(nettest::pollSocketsUntil([&] {
            relay.pump();
            return relay.inboxes[0].count(REFRESH) > n;
        }));
        const TNetzRecord& r = relay.inboxes[0].records.back();
        ++n;
        EXPECT_EQ((std::vector<int>{r.at(11), r.at(12), r.at(13), r.at(14)}), c.bytes) << c.digit << int(c.internet);
        EXPECT_EQ(r.destination, ndHost);
    }
}

TEST_F(RelayTest, ARelaysSpeedsAreTakenOnlyWhereTheProgramHasSuchASetting) {
    struct Case {
        uint8_t game;
        int b11, b12, b13, b14, b15;
        int speed, shown, dealing, pokerPace, steps, shortDelay, longDelay;
    } cases[] = {
        // Taken, and the flights and delays derived again.
        {gameid::kZibZib, 5, 2, 2, 3, 1, 5, 2, 2, 3, 28, 1200, 1700},
        // Beyond the six speeds and display times, the two ways to deal, the three poker paces:
        // the player's settings stay, and the delays are derived from them.
        {gameid::kZibZib, 9, 7, 3, 4, 1, 3, 4, 1, 2, 16, 500, 620},
        {gameid::kZibZib, 127, 0, 0, 0, 1, 3, 4, 1, 2, 16, 500, 620},
        // Negative as a signed byte: kept; without +15 the derived values stay.
        {gameid::kZibZib, 255, 200, 255, 255, 0, 3, 4, 1, 2, 111, 222, 333},
        {gameid::kZibZib, 6, 6, 2, 1, 0, 6, 6, 2, 1, 111, 222, 333},
        // Poker at display time 4 waits longer.
        {gameid::kPoker, 0, 4, 0, 0, 1, 3, 4, 1, 2, 16, 725, 899},
    };
    for (const Case& c : cases) {
        cg.gameType = c.game;
        envParam.speed = 3;
        envParam.displayTime = 4;
        envParam.dealMode = 1;
        cg.gs.poker.speed = 2;
        envParam.animationSteps = 111;
        envParam.shortDelay = 222;
        envParam.longDelay = 333;
        netgame::applyServerSpeeds(session(),
                                   refresh({{11, c.b11}, {12, c.b12}, {13, c.b13}, {14, c.b14}, {15, c.b15}, {17, 1}}));
        const std::string which = std::to_string(c.b11) + "/" + std::to_string(c.b12);
        EXPECT_EQ(envParam.speed, c.speed) << which;
        EXPECT_EQ(envParam.displayTime, c.shown) << which;
        EXPECT_EQ(envParam.dealMode, c.dealing) << which;
        EXPECT_EQ(cg.gs.poker.speed, c.pokerPace) << which;
        EXPECT_EQ(envParam.animationSteps, c.steps) << which;
        EXPECT_EQ(envParam.shortDelay, c.shortDelay) << which;
        EXPECT_EQ(envParam.longDelay, c.longDelay) << which;
    }
}

TEST_F(RelayTest, OnlyARelaysKeepAliveWithItsFlagImposesSpeeds) {
    struct Case {
        uint8_t internet, kind;
        int32_t digit;
        int flag;
        bool imposed;
    } cases[] = {
        {1, 3, 5, 1, true},
        {1, 3, 3, 1, false},  // port digits 3 and 7 name servers that impose nothing
        {1, 3, 7, 1, false},
        {1, 3, 5, 0, false},
        {1, 1, 5, 1, false},  // a game server that does not relay
        {0, 3, 5, 1, false},  // no internet game
    };
    for (const Case& c : cases) {
        cg.internetGame = c.internet;
        lobbyClient->serverKind = c.kind;
        lobbyClient->portDigit = c.digit;
        envParam.speed = 2;
        session().handleRecord(refresh({{11, 6}, {17, c.flag}}), nullptr);
        EXPECT_EQ(envParam.speed, c.imposed ? 6 : 2) << c.digit << " " << c.flag << " " << int(c.kind);
    }
}

TEST_F(RelayTest, ASeatThatLeavesDuringADealWaitsForItAtMostTenSeconds) {
    struct Case {
        bool relayed;
        int32_t phase;
        int32_t minMs, maxMs;
    } cases[] = {
        {true, 1, 10050, 10100},  // a deal nothing in the wait's frames ends
        {true, 2, 10050, 10100},
        {true, 3, 0, 0},
        {false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        TNetz& s = session();
        s.isClient = 1;
        s.ownSeat = 1;
        s.seats[2].state = nssClient;
        ::playerCount = 3;
        cg.internetGame = c.relayed ? 1 : 0;
        cg.gs.phase = c.phase;
        // Frames of 50 ms; the test gives up after 100 s (a wait without end).
        int32_t frames = 0;
        netgame::SyncServices sync;
        sync.runFrame = [&] {
            clock.advance(50);
            return ++frames < 2000;
        };
        netgame::setSyncServices(sync);
        netgame::onSeatLeft(s, 2);
        EXPECT_GE(frames * 50, c.minMs) << c.phase << c.relayed;
        EXPECT_LE(frames * 50, c.maxMs) << c.phase << c.relayed;
        EXPECT_EQ(s.seats[2].state, nssDisconnect);
        s.isClient = 0;
    }
}

// Every player of a relayed game is the relay's client; the lowest seat still connected does the
// host's work, so when seat 1 goes the next one takes over. Outside a relay only the host does.
TEST_F(RelayTest, TheLowestConnectedSeatIsTheActingHost) {
    constexpr uint8_t C = nssClient, D = nssDisconnect, K = nssComputer, O = nssOpen, H = nssHost;
    struct Case {
        const char* what;
        uint8_t internet, host;
        int32_t own;
        std::vector<uint8_t> seats;  // seats 1.. (the rest open)
        bool acting;
        int32_t first;
    } cases[] = {
        {"the opener in seat 1", 1, 0, 1, {C, C, C}, true, 1},
        {"seat 2 while seat 1 plays", 1, 0, 2, {C, C, C}, false, 1},
        {"seat 2 once seat 1 is lost", 1, 0, 2, {D, C, C}, true, 2},
        {"seat 3 once seat 1 is lost", 1, 0, 3, {D, C, C}, false, 2},
        {"seat 3 behind a computer and a lost seat", 1, 0, 3, {D, K, C}, true, 3},
        {"nobody connected", 1, 0, 8, {D, D, O}, true, 8},
        {"a LAN client never", 0, 0, 2, {D, C, C}, false, 0},
        {"a LAN host always", 0, 1, 1, {H, C, C}, true, 1},
    };
    for (const Case& c : cases) {
        TNetz& s = session();
        cg.internetGame = c.internet;
        s.isHost = c.host;
        s.isClient = c.host ? 0 : 1;
        s.ownSeat = c.own;
        for (int32_t n = 1; n <= 8; ++n) s.seats[n].state = n <= static_cast<int32_t>(c.seats.size()) ? c.seats[n - 1] : O;
        EXPECT_EQ(s.isActingHost(), c.acting) << c.what;
        EXPECT_EQ(s.firstConnectedSeat(), c.first) << c.what;
    }
    session().isHost = 0;
    session().isClient = 0;
}

TEST_F(RelayTest, TheOpenerIsAClientOfTheRelayAskingForANewGame) {
    nettest::RawHost relay;
    ASSERT_TRUE(relay.open());
    lobbyClient->port = relay.server.port();
    TNetz& s = session();
    s.roomNumber = 4;
    s.ownPlayerName = "Anna";
    netgame::LobbySteps steps = netgame::lobbySteps();
    steps.typedGameName = [](std::string* name) {
        *name = "Abendrunde";
        return true;
    };
    netgame::setLobbySteps(steps);
    ASSERT_TRUE(netgame::openHostedGame(s, true));
    EXPECT_TRUE(s.isClient);
    EXPECT_FALSE(s.isHost);
    EXPECT_EQ(s.gameName, "Abendrunde");
    EXPECT_EQ(s.relayedGameNumber, -1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("disconnect 0", 0), 0u) << "the lobby's server is left";
    ASSERT_TRUE(relay.waitFor(0, JOINREQ));
    const TNetzRecord& join = relay.inboxes[0].records[0];
    EXPECT_EQ(join.number1, -1);
    EXPECT_EQ(join.number2, 4);
    EXPECT_EQ(join.text.str(), "Anna");
}

TEST_F(RelayTest, ARelayThatCannotBeReachedIsMessage27) {
    lobbyClient->port = 0;
    EXPECT_FALSE(netgame::openHostedGame(session(), true));
    EXPECT_FALSE(session().isClient);
    EXPECT_EQ(calls, (std::vector<std::string>{"message 27"}));
}

TEST_F(RelayTest, TheLobbyStepsBackAndOut) {
    // Event 8: the state before; a server's state shows the rooms again from an emptied list.
    struct Back {
        uint8_t state, previous;
        bool rooms;
    } backs[] = {{lsListing, lsConnected, true}, {lsInGame, lsInRoom, true}, {lsListing, lsError, false},
                 {lsInRoom, lsNotConnected, false}};
    for (const Back& b : backs) {
        calls.clear();
        lobbyClient->state = b.state;
        lobbyClient->previousState = b.previous;
        lobbyClient->roomList.count = 3;
        netgame::onNetEvent(session(), netgame::kEventLobbyBack, "");
        EXPECT_EQ(lobbyClient->state, b.previous);
        EXPECT_EQ(calls, b.rooms ? std::vector<std::string>{"showRooms"} : std::vector<std::string>{});
        if (b.rooms) {
            EXPECT_EQ(lobbyClient->roomList.count, 0);
        }
    }
    // Leaving: by how, while the lobby is active; back from a relayed game while it is not.
    struct Leave {
        uint8_t state, internet;
        int32_t how;
        std::vector<std::string> calls;
        uint8_t after;
    } leaves[] = {
        {lsInRoom, 1, 1, {"disconnect 0 "}, lsInRoom},
        {lsInRoom, 1, 2, {"goBack"}, lsInRoom},
        {lsInRoom, 1, 3, {"disconnect 0 Internetspiel starten.."}, lsInRoom},
        {lsError, 1, 2, {"goBack"}, lsNotConnected},
        {lsNotConnected, 1, 1, {}, lsNotConnected},
        {lsError, 0, 2, {}, lsError},
    };
    for (const Leave& l : leaves) {
        calls.clear();
        lobbyClient->state = l.state;
        cg.internetGame = l.internet;
        session().countdownRunning = 1;
        netgame::leaveLobby(session(), l.how);
        EXPECT_EQ(calls, l.calls) << int(l.state) << " " << l.how;
        EXPECT_EQ(lobbyClient->state, l.after);
        EXPECT_EQ(session().countdownRunning, 0);
    }
}

// A relay seats whoever asks for a game's number and answers the join itself, echoing the
// joiner's own game: a program set to another game than the table's leaves at the table's rules
// (the box of a join to another game), and one of the same game stays.
TEST_F(RelayTest, AJoinerOfAnotherGameLeavesAtTheTablesRules) {
    TNetz& s = session();
    testsupport::RecordingMsgBox boxes;
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { return "[" + key + "]"; });
    const int32_t savedBase = cg.gs.baseGameType;
    // A connection to a relay played by hand: the join answered as a relay answers it.
    auto joinAs = [&](nettest::RawHost& relay, int32_t game, int32_t seat) {
        cg.gameType = game;
        cg.gs.baseGameType = game;
        const size_t n = relay.connections.size();
        if (!s.createClient(relay.server.port(), "127.0.0.1", false)) return false;
        if (!nettest::pollSocketsUntil([&] { return relay.connections.size() > n; })) return false;
        if (!relay.waitFor(n, JOINREQ)) return false;
        TNetzRecord answer;
        netrecord::initRecord(answer, "<relay>");
        answer.kind = JOINRESP;
        answer.destination = ndSeat;
        answer.sub = 1;
        answer.set(8, static_cast<uint8_t>(seat));
        answer.tag.set(relay.inboxes[n].find(JOINREQ)->tag.str());
        return lobbycs::sendRecord(answer, *relay.connections[n]) &&
               nettest::pollSocketsUntil([&] { return s.ownSeat == seat; });
    };
    nettest::RawHost relay;
    ASSERT_TRUE(relay.open());
    // The rules of a Zib-Zib table as its acting host sends them.
    ASSERT_TRUE(joinAs(relay, gameid::kZibZib, 1));
    ASSERT_TRUE(s.sendGameInfo());
    ASSERT_TRUE(relay.waitFor(0, INFOPUSH, k_SPIELINFO));
    TNetzRecord tableRules = *relay.inboxes[0].find(INFOPUSH, k_SPIELINFO);
    s.closeClient();
    // The relay's own call to announce oneself names no game.
    TNetzRecord relayCall;
    netrecord::initRecord(relayCall, "<relay>");
    relayCall.kind = INFOPUSH;
    relayCall.sub = k_SPIELINFO;
    relayCall.destination = ndAll;
    relayCall.set(8, 7);
    relayCall.text.set(tableRules.text.str());

    struct Case {
        const char* what;
        int32_t game;
        const TNetzRecord* rules;
        bool stays;
    } cases[] = {
        {"the same game", gameid::kZibZib, &tableRules, true},
        {"another game", gameid::kCanasta, &tableRules, false},
        {"the relay's call", gameid::kCanasta, &relayCall, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t at = relay.connections.size(), boxesBefore = boxes.count();
        ASSERT_TRUE(joinAs(relay, c.game, 2));
        ASSERT_TRUE(lobbycs::sendRecord(*c.rules, *relay.connections[at]));
        if (c.stays) {
            // Then the relay's call: the answer to it shows the rules before it were read.
            relay.pump();
            const size_t infos = relay.inboxes[at].count(INFOPUSH, k_PLAYERINFO);
            ASSERT_TRUE(lobbycs::sendRecord(relayCall, *relay.connections[at]));
            ASSERT_TRUE(nettest::pollSocketsUntil([&] {
                relay.pump();
                return relay.inboxes[at].count(INFOPUSH, k_PLAYERINFO) > infos;
            }));
            EXPECT_EQ(s.isClient, 1);
            EXPECT_EQ(boxes.count(), boxesBefore);
            s.closeClient();
        } else {
            ASSERT_TRUE(nettest::pollSocketsUntil([&] { return s.isClient == 0; })) << "still at the table";
            ASSERT_EQ(boxes.count(), boxesBefore + 1);
            EXPECT_EQ(boxes.texts().back(), "[f_3]");
        }
    }
    cg.gs.baseGameType = savedBase;
    textseam::setFragmentLookup(nullptr);
}

}  // namespace relaytest
