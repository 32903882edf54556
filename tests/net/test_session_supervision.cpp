// The session step on the fake clock: the countdown, keep-alive and silent clients, holds, the
// turn timer's announcements and the received timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

using SupInts = std::vector<int32_t>;

class Supervision : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        nethooks::Hooks& h = nethooks::hooks();
        h.showError = [this](TNetz& s, int32_t code) { seen[&s].errors.push_back(code); };
        h.showCountdown = [this](TNetz&, int32_t seconds) { shown.push_back(seconds); };
        h.startNetworkGame = [this](TNetz& s) { call(s, "startNetworkGame"); };
        h.timePerTurnChoice = [this](TNetz&) { return choice; };
        savedPlayers = playerCount;
        playerCount = 4;
        cg.gs.akspieler = 2;
        cg.gs.phase = 1;
    }
    void TearDown() override {
        playerCount = savedPlayers;
        cg.gs.akspieler = 0;
        cg.gs.phase = 0;
        SessionTest::TearDown();
    }
    // The announcements of one turn, asked every 250 ms until 100 comes (at most 5 minutes).
    SupInts announcements(TNetz& s) {
        SupInts out;
        for (int i = 0; i < 1200; ++i) {
            const int32_t w = s.turnTimerWarning(true);
            if (out.empty() || w != out.back() || w == 60 || w == 17) out.push_back(w);
            if (w == 100) break;
            clock.advance(250);
        }
        return out;
    }

    std::vector<int32_t> shown;
    int32_t choice = 0;
    int32_t savedPlayers = 0;
};

TEST_F(Supervision, TurnTimerAnnouncementsFollowTheirStages) {
    struct TimerCase {
        int32_t choice;
        SupInts first;  // the distinct announcements in order, repeats of 60 and 17 squeezed below
    };
    const TimerCase cases[] = {
        {7, {60, 57, -1, 20, -1, 17, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 100}},
        {6, {57, -1, 20, -1, 17, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 100}},
        {3, {20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 100}},
        {2, {10, 5, 4, 3, 2, 1, 0, 100}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.choice);
        TNetz s;
        s.isHost = 1;
        choice = c.choice;
        s.startTurnTimer(0);
        ASSERT_TRUE(s.turnTimerRunning());
        SupInts got = announcements(s);
        // Repeats of 60 and 17 come at every step while they last; keep one of each run.
        SupInts squeezed;
        for (int32_t w : got)
            if (squeezed.empty() || squeezed.back() != w) squeezed.push_back(w);
        EXPECT_EQ(squeezed, c.first);
        EXPECT_EQ(s.turnTimerWarning(true), 100) << "stage 8 answers 100 at every call";
        EXPECT_EQ(s.turnTimerWarning(false), 100);
    }
}

TEST_F(Supervision, NoTimerBelowChoiceTwoAndNoneForTheOwnSeatAfterTheGame) {
    TNetz s;
    s.isHost = 1;
    choice = 1;
    s.startTurnTimer(0);
    EXPECT_FALSE(s.turnTimerRunning());
    EXPECT_EQ(s.turnTimerWarning(true), -1);
    choice = 4;
    s.sessionEnded = 1;
    cg.gs.akspieler = 1;
    s.startTurnTimer(0);
    EXPECT_FALSE(s.turnTimerRunning());
    cg.gs.akspieler = 2;
    s.startTurnTimer(8000);
    EXPECT_TRUE(s.turnTimerRunning());
    EXPECT_EQ(s.timerDuration, 8000);
    EXPECT_EQ(s.turnTimerWarning(true), -1) << "no warnings once the game ended";
}

TEST_F(Supervision, GinRummyTurnsTakeHalfAsLongAgain) {
    struct StretchCase {
        int32_t gameType;
        uint8_t ginRummy;
        int32_t ms, want;
    };
    const StretchCase cases[] = {
        {3, 1, 0, 15000}, {3, 1, 8000, 12000}, {3, 0, 0, 10000}, {0, 1, 0, 10000}, {14, 1, 0, 10000},
    };
    choice = 3;
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameType) + " " + std::to_string(c.ginRummy) + " " +
                     std::to_string(c.ms));
        cg.gameType = static_cast<uint8_t>(c.gameType);
        cg.gs.romme.variantGinRummy = c.ginRummy;
        TNetz s;
        s.isHost = 1;
        s.startTurnTimer(c.ms);
        EXPECT_EQ(s.timerDuration, c.want);
    }
    cg.gameType = 0;
    cg.gs.romme.variantGinRummy = 0;
}

TEST_F(Supervision, TheEleventhReceivedTimerIsDropped) {
    TNetz s;
    for (int32_t i = 1; i <= 11; ++i) s.queueTimer(2, i);
    int32_t seat = 0, tenths = 0, n = 0;
    while (s.popTimer(seat, tenths)) EXPECT_EQ(tenths, ++n);
    EXPECT_EQ(n, 10);
}

TEST_F(Supervision, TheCountdownShowsItsSecondsAndTheActingHostStartsTheGame) {
    TNetz h, c;
    h.isHost = 1;
    h.sessionPhase = 1;
    c.isClient = 1;
    c.sessionPhase = 1;
    h.startCountdown(0, 3000);
    c.startCountdown(0, 3000);
    EXPECT_FALSE(h.startCountdown(0, 9000)) << "one countdown at a time";
    SupInts hostSaw, clientSaw;
    for (uint32_t frame = 0; frame <= 40 * 5; frame += 5) {
        shown.clear();
        h.poll(frame);
        hostSaw.push_back(shown.back());
        shown.clear();
        c.poll(frame);
        clientSaw.push_back(shown.back());
        clock.advance(500);
    }
    // At 0, 500, .. ms: (3000 - t + 1000) div 1000, never below 0; the host stops 500 ms after.
    const SupInts hostWant = {4, 3, 3, 2, 2, 1, 1, 0, -1};
    EXPECT_EQ(SupInts(hostSaw.begin(), hostSaw.begin() + 9), hostWant);
    EXPECT_EQ(seen[&h].calls, std::vector<std::string>{"startNetworkGame"});
    EXPECT_FALSE(h.countdownRunning);
    // Another peer gives up 3500 ms after the end.
    const SupInts clientWant = {4, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, -1};
    EXPECT_EQ(SupInts(clientSaw.begin(), clientSaw.begin() + 15), clientWant);
    EXPECT_TRUE(seen[&c].calls.empty());
}

TEST_F(Supervision, AHoldKind2WithoutASubstituteConnectsNowhere) {
    TNetz s;
    s.isClient = 1;
    s.sessionPhase = 2;
    s.ownSeat = 3;
    s.seats[1].state = nssHost;
    s.seats[2].state = nssClient;  // no mark anywhere
    s.seats[2].address = "";
    ASSERT_TRUE(s.beginHold(2, 3000));
    EXPECT_FALSE(s.beginHold(2, 3000));
    clock.advance(3000);
    s.poll(3);
    EXPECT_EQ(seen[&s].errors, SupInts{6});
    EXPECT_FALSE(s.clientSocket) << "no connection to this machine or anywhere else";
    EXPECT_FALSE(s.isOnHold());
    EXPECT_EQ(s.statusLine, "x");
}

TEST_F(Supervision, AHoldShowsItsTimeAndEndsEarlyOnceEveryoneIsBack) {
    TNetz s;
    s.isHost = 1;
    s.ownSeat = 2;
    s.sessionPhase = 2;
    s.seats[1].state = nssDisconnect;  // the lost host
    s.seats[3].state = nssDisconnect;
    ASSERT_TRUE(s.beginHold(1, 12000));
    EXPECT_EQ(s.seats[3].roundEnded, -1);
    clock.advance(1500);
    s.poll(3);
    EXPECT_EQ(s.statusLine, "Warten.. 10500)");
    s.seats[3].state = nssClient;  // back
    clock.advance(600);
    s.poll(6);
    EXPECT_FALSE(s.isOnHold()) << "2000 ms at most once everyone is back";
    EXPECT_EQ(s.statusLine, "x");
    EXPECT_EQ(seen[&s].calls, std::vector<std::string>{"onSeatLeft 1"}) << "the lost host's seat goes to a computer";
}

TEST_F(Supervision, ASeatStillLostAtTheHoldsEndGetsAComputer) {
    TNetz s;
    s.isHost = 1;
    s.ownSeat = 2;
    s.sessionPhase = 2;
    s.seats[1].state = nssDisconnect;
    s.seats[3].state = nssDisconnect;
    s.seats[4].state = nssClient;
    nethooks::hooks().onSeatLeft = [this](TNetz& t, int32_t seat) { call(t, "onSeatLeft " + std::to_string(seat)); };
    ASSERT_TRUE(s.beginHold(1, 12000));
    s.enqueueRecord(s.holdCache, record(CHATMSG, ndAll, 1), nullptr);
    clock.advance(12000);
    s.poll(9);
    EXPECT_FALSE(s.isOnHold());
    EXPECT_EQ(seen[&s].calls, (std::vector<std::string>{"onSeatLeft 1", "onSeatLeft 3"}));
    EXPECT_EQ(s.seats[4].substituteMark, 1);
    EXPECT_EQ(s.holdCache.count, 0) << "the held records went out";
}

class Silence : public Supervision {
protected:
    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
};

TEST_F(Silence, AClientSendsRefreshAfterFiveSecondsAndTheHostDropsSilentClientsOnlyInTheGame) {
    TNetz host;
    host.ownPlayerName = "Hans";
    ASSERT_TRUE(host.createHost(1, false));
    nettest::RawClient peer;
    ASSERT_TRUE(peer.connect(host.serverSocket->port()));
    TNetzRecord join = record(JOINREQ, ndHost, 0, "Anna");
    join.tag.set("twisa");
    ASSERT_TRUE(peer.send(join));
    ASSERT_TRUE(peer.waitFor(JOINRESP));
    // Before the game a silent client stays.
    clock.advance(40000);
    host.poll(3);
    platform::pollSockets();
    EXPECT_EQ(host.seats[2].state, nssClient);
    // In the game: 29999 ms is not yet silent, 30000 is.
    host.sessionPhase = 2;
    host.seats[2].lastTraffic = platform::ticks();
    clock.advance(29999);
    host.poll(6);
    EXPECT_TRUE(host.seats[2].socket->isOpen());
    clock.advance(1);
    host.poll(9);
    EXPECT_FALSE(host.seats[2].socket->isOpen());

    // A client whose own last send is 5000 ms old sends REFRESH, also when the send fails.
    TNetz client;
    client.isClient = 1;
    client.sessionPhase = 1;
    client.ownSeat = 2;
    client.seats[2].lastTraffic = platform::ticks();
    clock.advance(4999);
    client.poll(3);
    EXPECT_EQ(client.seats[2].lastTraffic, platform::ticks() - 4999);
    clock.advance(1);
    client.poll(6);
    EXPECT_EQ(client.seats[2].lastTraffic, platform::ticks());
}

TEST_F(Silence, EveryConnectionEventRebuildsTheInfoPanelsStatusText) {
    TNetz host;
    host.ownPlayerName = "Hans";
    ASSERT_TRUE(host.createHost(1, false));
    EXPECT_EQ(host.statusText, "");
    nettest::RawClient peer;
    ASSERT_TRUE(peer.connect(host.serverSocket->port()));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return !host.statusText.empty(); }));
    EXPECT_EQ(host.statusText, "CHECKER:\rcachecount: 0\r") << "outside a relayed game the fixed text";

    // In a relayed game the seats are listed as the last connection event left them.
    relayed = true;
    TNetzRecord join = record(JOINREQ, ndHost, 0, "Anna");
    join.tag.set("twisa");
    ASSERT_TRUE(peer.send(join));
    ASSERT_TRUE(peer.waitFor(JOINRESP));
    EXPECT_EQ(host.seats[2].state, nssClient);
    peer.socket.close();
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return host.seats[2].state == nssOpen; }));
    const std::string& t = host.statusText;
    EXPECT_NE(t.find(" .1] syncs:0\r\r.1(1) host\r.2(2) "), std::string::npos) << t;
    EXPECT_EQ(t.find("client"), std::string::npos) << "seat 2 is open again";
    EXPECT_EQ(t.substr(t.size() - 5), "CHEF!");
}

}  // namespace
