// The connection events of both roles: which session events, errors and protocol steps each one
// gives in each phase, and the roles' creation and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/netseam.h"
#include "net/httpserver.h"
#include "net/netz.h"
#include "platform/fakesocket.h"
#include "session_fixture.h"
#include "shell/Unit1.h"
#include "shell/netroles.h"
#include "support/scoped_env.h"

namespace {

using platform::FakeStream;
using Ints = std::vector<int32_t>;
using Texts = std::vector<std::string>;

class Events : public nettest::SessionTest {
protected:
    TNetz net;
    nettest::Seen& mine() { return seen[&net]; }
};

TEST_F(Events, AClientThatReachedTheHostAsksForItsSeat) {
    net.isClient = 1;
    net.ownSeat = 3;
    net.leaving = 1;
    net.sessionPhase = 1;
    joinRequestsSend = false;  // the socket is a test's: nothing can be written
    net.onConnected();
    EXPECT_EQ(net.connected, 1);
    EXPECT_EQ(net.leaving, 0);
    EXPECT_EQ(mine().calls, Texts{"sendJoinRequest 3"});
    EXPECT_EQ(mine().errors, Ints{101}) << "a JOINREQ that could not be sent";
    mine() = nettest::Seen();
    net.sessionPhase = 2;
    joinRequestsSend = true;
    net.onConnected();
    EXPECT_EQ(mine().calls, Texts{"sendJoinRequest 3 rejoin"});
}

TEST_F(Events, AClientLosingItsHost) {
    struct Case {
        const char* name;
        int32_t connected, phase;
        bool relayed, leaving;
        Ints events, errors;
        Texts calls;
        int32_t phaseAfter;
    };
    for (const Case& c : {
             Case{"refused before it began", 0, 1, false, false, {3}, {102}, {}, 0},
             Case{"host lost in the session screen", 1, 1, false, false, {}, {}, {"handOverToSubstitute"}, 1},
             Case{"host lost in the game", 1, 2, false, false, {}, {}, {"handOverToSubstitute"}, 2},
             Case{"relay lost in the game", 1, 2, true, false, {3, 7}, {1}, {"markClientsLost"}, 2},
             Case{"relay lost in the session screen", 1, 1, true, false, {3}, {1}, {"markClientsLost"}, 1},
             Case{"the player left", 1, 1, true, true, {3}, {}, {}, 1},
             Case{"no session", 1, 0, false, false, {3}, {102}, {}, 0},
         }) {
        SCOPED_TRACE(c.name);
        TNetz s;
        s.isClient = 1;
        s.connected = c.connected;
        s.sessionPhase = c.phase;
        s.leaving = c.leaving;
        s.countdownRunning = 1;
        relayed = c.relayed;
        s.onDisconnected();
        EXPECT_EQ(seen[&s].events, c.events);
        EXPECT_EQ(seen[&s].errors, c.errors);
        EXPECT_EQ(seen[&s].calls, c.calls);
        EXPECT_EQ(s.sessionPhase, c.phaseAfter);
        EXPECT_EQ(s.countdownRunning, 0);
        seen.erase(&s);
    }
}

TEST_F(Events, AClientsConnectionError) {
    struct Case {
        const char* name;
        int32_t phase, error;
        bool relayed, lobby;
        Ints events, errors;
        Texts calls;
    };
    for (const Case& c : {
             Case{"refused in the LAN panel", 1, 10061, false, false, {3, 3, 14}, {101, 101}, {}},
             Case{"timed out from the lobby", 1, 10060, false, true, {3, 3, 14}, {}, {"endDirectConnect"}},
             Case{"relay reset", 1, 10054, true, false, {7, 3, 14}, {1}, {"markClientsLost", "endDirectConnect"}},
             Case{"refused in the game", 2, 10061, false, false, {3, 14}, {101}, {}},
             Case{"reset before the host was reached", 2, 10054, false, false, {3, 14}, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        TNetz s;
        s.isClient = 1;
        s.sessionPhase = c.phase;
        relayed = c.relayed;
        lobbyActive = c.lobby;
        s.onClientError(c.error);
        EXPECT_EQ(seen[&s].events, c.events);
        EXPECT_EQ(seen[&s].errors, c.errors);
        EXPECT_EQ(seen[&s].calls, c.calls);
        EXPECT_EQ(s.isClient, 0);
        EXPECT_EQ(s.sessionPhase, 0);
        seen.erase(&s);
    }
}

// A host that was reached and then failed (its machine gone: the connection reset, aborted or
// timed out) is lost as when its connection ends: the substitute takes over, unless the session
// runs over a relay, which has no substitute.
TEST_F(Events, AClientWhoseHostFailsHandsOverAsWhenItLeft) {
    struct Case {
        const char* name;
        int32_t phase, error;
        bool relayed;
        Ints events, errors;
        Texts calls;
    };
    for (const Case& c : {
             Case{"reset in the game", 2, 10054, false, {}, {}, {"handOverToSubstitute"}},
             Case{"aborted in the game", 2, 10053, false, {}, {}, {"handOverToSubstitute"}},
             Case{"timed out in the session screen", 1, 10060, false, {}, {}, {"handOverToSubstitute"}},
             Case{"relay reset in the game", 2, 10054, true, {3, 14}, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        TNetz s;
        s.isClient = 1;
        s.connected = 1;
        s.sessionPhase = c.phase;
        relayed = c.relayed;
        s.onClientError(c.error);
        EXPECT_EQ(seen[&s].events, c.events);
        EXPECT_EQ(seen[&s].errors, c.errors);
        EXPECT_EQ(seen[&s].calls, c.calls);
        EXPECT_EQ(s.sessionPhase, c.relayed ? 0 : c.phase);
        seen.erase(&s);
    }
}

TEST_F(Events, TheHostsClientLeaving) {
    auto stream = std::make_shared<FakeStream>(), stranger = std::make_shared<FakeStream>();
    struct Case {
        int32_t phase;
        Texts calls;
        uint8_t stateAfter;
    };
    for (const Case& c : {Case{1, {"sendGameInfo"}, nssOpen},
                          Case{2, {"sendSeatLeft 3", "onSeatLeft 3", "chooseSubstituteHost"}, nssClient},
                          Case{0, {}, nssClient}}) {
        TNetz s;
        s.isHost = 1;
        s.sessionPhase = c.phase;
        s.seats[3].state = nssClient;
        s.seats[3].name = "Bernd";
        s.seats[3].socket = stream;
        s.onClientLeft(stream);
        EXPECT_EQ(seen[&s].calls, c.calls) << c.phase;
        EXPECT_EQ(seen[&s].events, Ints{2});
        EXPECT_EQ(s.seats[3].state, c.stateAfter);
        EXPECT_EQ(s.seats[3].name.empty(), c.stateAfter == nssOpen);
        // A connection that never had a seat only changes the seat list.
        seen.erase(&s);
        s.onClientLeft(stranger);
        EXPECT_TRUE(seen[&s].calls.empty());
        EXPECT_EQ(seen[&s].events, Ints{2});
        seen.erase(&s);
    }
}

TEST_F(Events, TheHostsClientFailing) {
    auto stream = std::make_shared<FakeStream>();
    struct Case {
        int32_t error;
        Ints events;
    };
    for (const Case& c : {Case{10053, {}}, Case{10054, {14}}, Case{10060, {14}}}) {
        TNetz s;
        s.isHost = 1;
        s.seats[4].state = nssClient;
        s.seats[4].socket = stream;
        s.onServerClientError(stream, c.error);
        EXPECT_EQ(seen[&s].events, c.events) << c.error;
        EXPECT_EQ(seen[&s].calls, (Texts{"onSeatLeft 4", "sendSeatLeft 4"}));
        seen.erase(&s);
    }
}

TEST_F(Events, ANewConnectionFirstLearnsTheSessionsState) {
    net.isHost = 1;
    net.onClientConnected(std::make_shared<FakeStream>());
    EXPECT_EQ(mine().calls, Texts{"sendUniInfo"});
}

TEST_F(Events, ResettingTheSeats) {
    net.endedByFailure = 1, net.inTransfer = 1, net.ownReady = 0;
    clock.set(5000);
    net.resetSeats();
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(net.seats[s].lastTraffic, 5000u);
    EXPECT_EQ(net.endedByFailure, 0);
    EXPECT_EQ(net.inTransfer, 0);
    EXPECT_EQ(net.ownReady, 1);
}

TEST_F(Events, AFreshSession) {
    clock.set(777);
    TNetz s;
    EXPECT_FALSE(s.isNetworkGame());
    EXPECT_EQ(s.sessionPhase, 0);
    EXPECT_EQ(s.connected, 0);
    EXPECT_EQ(s.chatFadeTick, 777u);
    EXPECT_EQ(s.seatCount, 8);
    EXPECT_EQ(s.gameUnitCounter(), 3);
    EXPECT_EQ(s.queuedTimerCount, 0);
    EXPECT_EQ(s.endedByFailure, 0);
    // Its sender tag before the first join.
    TNetzRecord r;
    s.initRecord(r);
    EXPECT_EQ(r.tag.str(), "<empty>");
    s.ownSeat = 3;
    s.seats[3].name = "Anna";
    s.initRecord(r);
    EXPECT_EQ(r.tag.str(), "<Anna>");
}

TEST_F(Events, AnAddressThatNamesNoMachineLeavesTheSessionAsItWas) {
    testsupport::ScopedEnv env("ZZ_NET_LOOPBACK", "1");
    net.sessionPhase = 0;
    for (const char* host : {"kein Host!", "a\x01", "Ölhafen"}) {
        EXPECT_FALSE(net.createClient(0, host, false)) << host;
        EXPECT_FALSE(net.isNetworkGame()) << host;
        EXPECT_EQ(net.sessionPhase, 0);
        EXPECT_FALSE(net.clientSocket);
    }
}

TEST_F(Events, TheMainFormMakesTheSessionThatTheControllerAsks) {
    netseam::Session* before = netseam::session();
    netz::createSession();
    ASSERT_NE(netz::session(), nullptr);
    EXPECT_EQ(netseam::session(), netz::session());
    EXPECT_FALSE(netseam::isNetworkGame());
    netz::session()->isClient = 1;
    EXPECT_TRUE(netseam::isNetworkGame());
    netz::freeSession();
    EXPECT_EQ(netz::session(), nullptr);
    EXPECT_EQ(netseam::session(), nullptr);
    // The main form reaches it through its roles; the close question asks it.
    const Unit1::TFormRoles saved = Unit1::formRoles();
    netroles::registerRoles();
    Unit1::TFormRoles& roles = Unit1::formRoles();
    roles.createNetSession();
    ASSERT_NE(netz::session(), nullptr);
    EXPECT_FALSE(roles.isNetworkGame());
    netz::session()->isHost = 1;
    EXPECT_TRUE(roles.isNetworkGame());
    roles.freeNetSession();
    EXPECT_EQ(netz::session(), nullptr);
    // The lobby client, once made, is freed by the main form too.
    lobby::createClient(false, "", "");
    ASSERT_NE(lobby::client(), nullptr);
    roles.freeLobbyClient();
    EXPECT_EQ(lobby::client(), nullptr);
    Unit1::formRoles() = saved;
    netseam::setSession(before);
}

}  // namespace
