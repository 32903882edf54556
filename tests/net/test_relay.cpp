// Relayed internet games: the stand-in relay as the tests' relay server (seats per game number,
// records passed on as a host passes them, its keep-alive, kick and message records).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/net/lobby_standin.h"
#include "tests/net/raw_peer.h"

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
    EXPECT_TRUE(hasLine(relay, "START 1"));

    // A running game takes nobody new; a player who goes is reported to the others.
    Player late;
    ASSERT_TRUE(late.join(relay.port(), 1, "Lena"));
    EXPECT_EQ(late.result, 3);
    bert.client.socket.close();
    ASSERT_TRUE(anna.client.waitFor(STATUSPUSH, k_DISCONECT));
    EXPECT_EQ(anna.last(STATUSPUSH, k_DISCONECT)->number1, 2);
    EXPECT_TRUE(testsupport::waitFor([&] { return hasLine(relay, "LEFT 1 2"); }));
}

}  // namespace relaytest
