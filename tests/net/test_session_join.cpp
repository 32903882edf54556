// The join handshake on both sides against scripted peers on 127.0.0.1: which seat a joiner gets
// and the host's exact answers, what the host tells a new player, and how a client takes the
// host's answer (accepted, refused, another game's, a seat the table has no room for).
#include <gtest/gtest.h>

#include <vector>

#include "controller/central.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

using JoinInts = std::vector<int32_t>;

class Join : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        // The errors by their codes; their boxes have tests of their own.
        nethooks::hooks().showError = [this](TNetz& s, int32_t code) { seen[&s].errors.push_back(code); };
        cg.gs.baseGameType = 0;  // the game id "twisa"
        cg.internetGame = 0;
        savedPlayers = playerCount;
        playerCount = 4;
    }
    void TearDown() override {
        cg.internetGame = 0;
        playerCount = savedPlayers;
        SessionTest::TearDown();
    }
    // A host in seat 1 whose seat 2 is taken by a client (a connection of its own).
    void hostWithOneClient() {
        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        ASSERT_TRUE(first.connect(host.serverSocket->port()));
        ASSERT_TRUE(first.send(joinRequest("Anna", 0, false)));
        ASSERT_TRUE(first.waitFor(JOINRESP));
        ASSERT_EQ(host.seats[2].state, nssClient);
    }
    TNetzRecord joinRequest(const std::string& name, int32_t wanted, bool rejoin) {
        TNetzRecord r = record(JOINREQ, ndHost);
        r.set(8, static_cast<uint8_t>(wanted));
        r.set(17, rejoin ? 1 : 0);
        r.text.set(name);
        r.tag.set("twisa");
        return r;
    }

    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    int32_t savedPlayers = 0;
    TNetz host;
    nettest::RawClient first;
};

TEST_F(Join, AJoinerGetsTheFirstOpenSeatAndLearnsWhoSitsAtTheTable) {
    hostWithOneClient();
    cg.avatars[1] = 7;
    cg.figures[1] = 4;
    nettest::RawClient joiner;
    ASSERT_TRUE(joiner.connect(host.serverSocket->port()));
    ASSERT_TRUE(joiner.waitFor(INFOPUSH, k_UNIINFO)) << "a connection first learns the session's state";
    const TNetzRecord* uni = joiner.inbox.find(INFOPUSH, k_UNIINFO);
    EXPECT_EQ(uni->at(8), 1) << "session phase";
    EXPECT_EQ(uni->number1, 6) << "open seats";
    EXPECT_EQ(uni->tag.str(), "Hans");

    ASSERT_TRUE(joiner.send(joinRequest("Bernd", 0, false)));
    ASSERT_TRUE(joiner.waitFor(INFOPUSH, k_PLAYERINFO, 2));
    const TNetzRecord* resp = joiner.inbox.find(JOINRESP);
    ASSERT_NE(resp, nullptr);
    EXPECT_EQ(resp->sub, 1);
    EXPECT_EQ(resp->at(8), 3);
    EXPECT_EQ(resp->text.str(), "Teilnahme erfolgreich, Spielernr.:3");
    EXPECT_EQ(resp->tag.str(), "twisa");
    EXPECT_EQ(resp->side, nsHost);

    EXPECT_EQ(host.seats[3].state, nssClient);
    EXPECT_EQ(host.seats[3].name, "Bernd");
    EXPECT_TRUE(host.seats[3].socket);
    EXPECT_EQ(host.seats[2].substituteMark, 1) << "the first client that joined takes over when the host is lost";
    EXPECT_EQ(host.seats[3].substituteMark, 0) << "one mark at a time";

    // The seats already there, each addressed to the newcomer alone.
    JoinInts described;
    for (const auto& r : joiner.inbox.records)
        if (r.kind == INFOPUSH && r.sub == k_PLAYERINFO) {
            described.push_back(r.at(8));
            EXPECT_EQ(r.destination, ndSeat);
        }
    EXPECT_EQ(described, (JoinInts{1, 2}));
    const TNetzRecord* hostInfo = joiner.inbox.find(INFOPUSH, k_PLAYERINFO);
    EXPECT_EQ(hostInfo->text.str(), "Hans");
    EXPECT_EQ(hostInfo->at(9), 4);
    EXPECT_EQ(hostInfo->at(10), 7);
    // Everyone hears the new rules string.
    ASSERT_TRUE(first.waitFor(INFOPUSH, k_SPIELINFO, 2));
}

struct JoinCase {
    const char* what;
    int32_t phase;
    bool onHold;
    uint8_t seat5State;
    int32_t wanted;
    bool rejoin;
    int32_t result, seat;
    const char* text;
};

TEST_F(Join, TheHostAnswersEveryRequestWithItsResult) {
    const JoinCase cases[] = {
        {"a wanted open seat", 1, false, nssOpen, 5, false, 1, 5, "Teilnahme erfolgreich, Spielernr.:5"},
        {"a wanted seat out of range takes the first open", 1, false, nssOpen, 9, false, 1, 3,
         "Teilnahme erfolgreich, Spielernr.:3"},
        {"a taken wanted seat takes the first open", 1, false, nssComputer, 2, false, 1, 3,
         "Teilnahme erfolgreich, Spielernr.:3"},
        {"no open seat", 1, false, nssClosed, 0, false, 2, 0, "Teilnahme nicht möglich. Kein Spielerplatz frei."},
        {"a running game", 2, false, nssDisconnect, 5, true, 3, 0, "Teilnahme nicht möglich. Spiel läuft schon."},
        {"a running game to a newcomer", 2, false, nssOpen, 0, false, 3, 0,
         "Teilnahme nicht möglich. Spiel läuft schon."},
        {"a lost player back during the hold", 2, true, nssDisconnect, 5, true, 1, 5,
         "Teilnahme erfolgreich, Spielernr.:5"},
        {"a rejoin for a seat that was not lost", 2, true, nssComputer, 5, true, 4, 0, "Verbindung verloren."},
        {"a lost seat without rejoin", 1, false, nssDisconnect, 5, false, 2, 0,
         "Teilnahme nicht möglich. Kein Spielerplatz frei."},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNetz h;
        h.ownPlayerName = "Hans";
        ASSERT_TRUE(h.createHost(1, false));
        h.seats[2].state = nssComputer;
        for (int32_t s = 3; s <= 8; ++s) h.seats[s].state = nssClosed;
        if (c.result == 1 && c.seat == 3) h.seats[3].state = nssOpen;
        h.seats[5].state = c.seat5State;
        h.sessionPhase = c.phase;
        if (c.onHold) {
            h.onHold = 1;
            h.holdKind = 1;
        }
        nettest::RawClient joiner;
        ASSERT_TRUE(joiner.connect(h.serverSocket->port()));
        ASSERT_TRUE(joiner.send(joinRequest("Bernd", c.wanted, c.rejoin)));
        ASSERT_TRUE(joiner.waitFor(JOINRESP));
        const TNetzRecord* resp = joiner.inbox.find(JOINRESP);
        EXPECT_EQ(resp->sub, c.result);
        EXPECT_EQ(resp->at(8), c.seat);
        EXPECT_EQ(resp->text.str(), c.text);
        EXPECT_EQ(resp->tag.str(), c.result == 1 ? "twisa" : "<Hans>");
        if (c.result == 1) {
            EXPECT_EQ(h.seats[c.seat].state, nssClient);
            EXPECT_EQ(h.seats[c.seat].name, "Bernd");
        } else {
            EXPECT_EQ(h.seats[5].state, c.seat5State) << "a refusal changes no seat";
        }
    }
}

TEST_F(Join, AHostOnHoldKeepsTheRestForLaterButAnswersAtOnce) {
    hostWithOneClient();
    host.sessionPhase = 2;
    host.seats[2].state = nssDisconnect;
    host.onHold = 1;
    host.holdKind = 1;
    nettest::RawClient back;
    ASSERT_TRUE(back.connect(host.serverSocket->port()));
    ASSERT_TRUE(back.send(joinRequest("Anna", 2, true)));
    ASSERT_TRUE(back.waitFor(JOINRESP));
    EXPECT_EQ(back.inbox.find(JOINRESP)->sub, 1);
    EXPECT_EQ(host.seats[2].state, nssClient);
    EXPECT_EQ(host.holdCache.count, 2) << "the rules string and the host's player info wait for the hold's end";
}

// --- The client's side: a host by hand answers the session's JOINREQ ---------------------------

struct AnswerCase {
    const char* what;
    uint8_t result;
    int32_t seat;
    const char* tag;
    bool internet;
    int32_t ownSeat;  // 0: refused
    JoinInts errors;
};

TEST_F(Join, AClientTakesTheHostsAnswer) {
    const AnswerCase cases[] = {
        {"seated", 1, 3, "twisa", false, 3, {}},
        {"another game's answer on the LAN", 1, 3, "skata", false, 0, {3}},
        {"another game's answer in an internet game", 1, 3, "skata", true, 3, {}},
        {"no free seat", 2, 0, "<Hans>", false, 0, {2}},
        {"the game runs", 3, 0, "<Hans>", false, 0, {4}},
        {"rejoin refused", 4, 0, "<Hans>", false, 0, {5}},
        {"an unknown result", 7, 0, "twisa", false, 0, {3}},
        {"a seat beyond the table", 1, 9, "twisa", false, 0, {3}},
        {"seat 0", 1, 0, "twisa", false, 0, {3}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        cg.internetGame = c.internet ? 1 : 0;
        nettest::RawHost raw;
        ASSERT_TRUE(raw.open());
        TNetz client;
        client.ownPlayerName = "Anna";
        ASSERT_TRUE(client.createClient(raw.server.port(), "127.0.0.1", false));
        ASSERT_TRUE(raw.waitFor(0, JOINREQ));
        const TNetzRecord* req = raw.inboxes[0].find(JOINREQ);
        EXPECT_EQ(req->destination, ndHost);
        EXPECT_EQ(req->at(8), 0) << "before its first join a client lets the host choose";
        EXPECT_EQ(req->at(11), 1) << "German";
        EXPECT_EQ(req->at(17), 0);
        EXPECT_EQ(req->text.str(), "Anna");
        EXPECT_EQ(req->tag.str(), "twisa");

        TNetzRecord answer = record(JOINRESP, ndSeat);
        answer.sub = c.result;
        answer.set(8, static_cast<uint8_t>(c.seat));
        answer.text.set(TNetz::joinResultText(c.result, c.seat));
        answer.tag.set(c.tag);
        ASSERT_TRUE(raw.send(0, answer));
        ASSERT_TRUE(nettest::pollSocketsUntil([&] { return !seen[&client].events.empty() || !seen[&client].errors.empty(); }));
        EXPECT_EQ(seen[&client].errors, c.errors);
        if (c.ownSeat) {
            EXPECT_EQ(client.ownSeat, c.ownSeat);
            EXPECT_EQ(client.seats[c.ownSeat].name, "Anna");
            EXPECT_EQ(seen[&client].events, JoinInts{1});
            EXPECT_TRUE(client.isClient);
        } else {
            EXPECT_EQ(client.ownSeat, 0);
            EXPECT_FALSE(client.isClient) << "a refused client closes its connection";
            EXPECT_EQ(seen[&client].events, JoinInts{3});
        }
        seen.clear();
    }
}

TEST_F(Join, ARejoinAskedForTheOwnSeatSendsTheHeldRecordsOnceAccepted) {
    nettest::RawHost raw;
    ASSERT_TRUE(raw.open());
    TNetz client;
    client.ownPlayerName = "Anna";
    client.ownSeat = 4;
    client.sessionPhase = 2;
    for (int32_t n : {31, 32, 33}) client.enqueueRecord(client.holdCache, record(CHATMSG, ndHost, n), nullptr);
    ASSERT_TRUE(client.createClient(raw.server.port(), "127.0.0.1", true));
    ASSERT_TRUE(raw.waitFor(0, JOINREQ));
    const TNetzRecord* req = raw.inboxes[0].find(JOINREQ);
    EXPECT_EQ(req->at(8), 4);
    EXPECT_EQ(req->at(17), 1) << "a running game is rejoined";
    EXPECT_EQ(raw.inboxes[0].count(CHATMSG), 0u) << "nothing else before the host took the player back";

    TNetzRecord answer = record(JOINRESP, ndSeat);
    answer.sub = 1;
    answer.set(8, 4);
    answer.tag.set("twisa");
    ASSERT_TRUE(raw.send(0, answer));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] {
        raw.pump();
        return raw.inboxes[0].count(CHATMSG) == 3;
    }));
    JoinInts order;
    for (const auto& r : raw.inboxes[0].records)
        if (r.kind == CHATMSG) order.push_back(r.number1);
    EXPECT_EQ(order, (JoinInts{31, 32, 33}));
    EXPECT_EQ(client.holdCache.count, 0);
}

}  // namespace
