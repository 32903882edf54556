// Three sessions on 127.0.0.1 lose their host: the client with the substitute mark hosts, the other
// waits and reconnects to it on the session port, the hold ends once everyone is back, and what
// both held back goes out in its order. Once before the game (session screen) and once in it.
// Socket waits are capped in time and steps; hold times pass on the fake clock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "net/netports.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

using HeldTexts = std::vector<std::string>;

class SubstituteHost : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        nethooks::Hooks& h = nethooks::hooks();
        // The dispatcher as built, with a record of what each session was given.
        auto dispatch = h.handleRecord;
        h.handleRecord = [this, dispatch](TNetz& s, const TNetzRecord& r, const platform::TcpStreamPtr& c) {
            seen[&s].records.push_back(r);
            dispatch(s, r, c);
        };
        h.showError = [this](TNetz& s, int32_t code) { seen[&s].errors.push_back(code); };
        // What the pieces above the session do here: an accepted join sends the own player info,
        // the rules string carries the host's seat states, a seat that leaves is lost.
        h.onNetEvent = [this](TNetz& s, int32_t e, const std::string&) {
            seen[&s].events.push_back(e);
            if (e == 1) s.sendPlayerInfo(false, 0);
        };
        h.rulesString = [](TNetz& s) {
            std::string states;
            for (int32_t i = 1; i <= 8; ++i)
                states += static_cast<char>('0' + s.seats[i].state);
            return states;
        };
        h.parseRules = [](TNetz& s, const std::string& rules, int32_t) {
            for (int32_t i = 1; i <= 8 && i <= static_cast<int32_t>(rules.size()); ++i)
                s.seats[i].state = static_cast<uint8_t>(rules[i - 1] - '0');
        };
        h.onSeatLeft = [this](TNetz& s, int32_t seat) {
            call(s, "onSeatLeft " + std::to_string(seat));
            if (seat == s.ownSeat) return;
            s.seats[seat].state = nssDisconnect;
            s.seats[seat].substituteMark = 0;
        };
        h.showSessionScreen = [this](TNetz& s) { call(s, "showSessionScreen"); };
        cg.gs.baseGameType = 0;
        cg.internetGame = 0;
        savedPlayers = playerCount;
        playerCount = 3;
    }
    void TearDown() override {
        playerCount = savedPlayers;
        SessionTest::TearDown();
    }

    // Raises the sockets' events and runs the sessions' steps (no time passes) until done holds.
    bool pump(const std::function<bool()>& done) {
        int32_t steps = 0;
        return nettest::pollSocketsUntil([&] {
                   if (++steps > 5000) return true;
                   for (TNetz* s : {&host, &anna, &bernd})
                       if (s->isHost || s->isClient) s->poll(frame += 3);
                   return done();
               }) &&
               done();
    }
    // Lets time pass on the fake clock and runs one step of each session.
    void pass(uint32_t ms) {
        clock.advance(ms);
        platform::pollSockets();
        for (TNetz* s : {&host, &anna, &bernd})
            if (s->isHost || s->isClient) s->poll(frame += 3);
    }
    // Hans hosts in seat 1, Anna joins in seat 2 (the first to join: the substitute mark), Bernd in 3.
    void gather() {
        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        anna.ownPlayerName = "Anna";
        ASSERT_TRUE(anna.createClient(host.serverSocket->port(), "127.0.0.1", false));
        ASSERT_TRUE(pump([&] { return anna.ownSeat == 2 && host.seats[2].name == "Anna"; }));
        bernd.ownPlayerName = "Bernd";
        ASSERT_TRUE(bernd.createClient(host.serverSocket->port(), "127.0.0.1", false));
        ASSERT_TRUE(pump([&] {
            return bernd.ownSeat == 3 && anna.seats[3].address == "127.0.0.1" &&
                   bernd.seats[2].address == "127.0.0.1" && anna.seats[3].state == nssClient;
        }));
        EXPECT_EQ(host.seats[2].substituteMark, 1);
    }
    // The chat lines a session was given, in the order they came.
    HeldTexts chatsSeen(TNetz& s) {
        HeldTexts out;
        for (const auto& r : seen[&s].records)
            if (r.kind == CHATMSG) out.push_back(r.text.str());
        return out;
    }
    int32_t countCalls(TNetz& s, const std::string& what) {
        int32_t n = 0;
        for (const auto& c : seen[&s].calls)
            n += c == what;
        return n;
    }

    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    int32_t savedPlayers = 0;
    uint32_t frame = 0;
    TNetz host, anna, bernd;
};

TEST_F(SubstituteHost, BeforeTheGameTheMarkHolderHostsAndTheOtherComesBackToItsSeat) {
    gather();
    host.closeHost();
    ASSERT_TRUE(pump([&] { return anna.isHost && bernd.isOnHold(); }));

    // Anna hosts on the session port and shows her session screen again; Bernd waits 3000 ms.
    EXPECT_FALSE(anna.isClient);
    EXPECT_EQ(anna.sessionPhase, 1);
    EXPECT_EQ(anna.seats[2].state, nssHost);
    EXPECT_EQ(countCalls(anna, "showSessionScreen"), 1);
    EXPECT_EQ(anna.holdKindNow(), 1);
    EXPECT_EQ(bernd.holdKindNow(), 2);
    EXPECT_EQ(countCalls(anna, "onSeatLeft 1") + countCalls(bernd, "onSeatLeft 1"), 0)
        << "no game: nobody left it";

    // Before the game every seat counts as back: the host waits 1000 ms at most.
    pass(999);
    EXPECT_TRUE(anna.isOnHold());
    pass(1);
    EXPECT_FALSE(anna.isOnHold());
    EXPECT_EQ(anna.statusLine, "x");
    // The seats still lost are free again, as when a player leaves before the game.
    EXPECT_EQ(anna.seats[3].state, nssOpen);
    EXPECT_EQ(anna.seats[1].state, nssOpen);

    pass(1999);
    EXPECT_TRUE(bernd.isOnHold());
    EXPECT_EQ(bernd.statusLine, "Verbinden.. 1)");
    pass(1);
    EXPECT_FALSE(bernd.isOnHold());
    ASSERT_TRUE(bernd.isClient) << "Bernd reconnects to the port Anna was handed";
    ASSERT_TRUE(pump([&] {
        return anna.seats[3].state == nssClient && bernd.seats[2].state == nssHost && bernd.connected;
    }));
    EXPECT_EQ(bernd.ownSeat, 3) << "the seat he had";
    EXPECT_EQ(anna.seats[3].name, "Bernd");
    EXPECT_TRUE(seen[&anna].errors.empty());
    EXPECT_TRUE(seen[&bernd].errors.empty());
}

TEST_F(SubstituteHost, InTheGameTheHeldRecordsLeaveInOrderAndTheLostHostGetsAComputer) {
    gather();
    ASSERT_TRUE(host.sendGameStart(0));
    ASSERT_TRUE(pump([&] { return anna.sessionPhase == 2 && bernd.sessionPhase == 2; }));
    host.closeHost();
    ASSERT_TRUE(pump([&] { return anna.isHost && bernd.isOnHold(); }));

    EXPECT_EQ(anna.sessionPhase, 2);
    EXPECT_EQ(countCalls(anna, "showSessionScreen"), 0) << "the game goes on";
    EXPECT_EQ(countCalls(anna, "onSeatLeft 1"), 1);
    EXPECT_EQ(countCalls(bernd, "onSeatLeft 1"), 1);
    EXPECT_EQ(anna.holdKindNow(), 1);
    EXPECT_EQ(anna.holdDuration, 12000);
    EXPECT_EQ(bernd.holdKindNow(), 2);
    EXPECT_EQ(bernd.holdDuration, 3000);

    // While both wait, their lines are held back.
    anna.sendChat("eins");
    anna.sendChat("zwei");
    bernd.sendChat("drei");
    bernd.sendChat("vier");
    EXPECT_EQ(anna.holdCache.count, 2);
    EXPECT_EQ(bernd.holdCache.count, 2);

    pass(2999);
    EXPECT_TRUE(bernd.isOnHold());
    EXPECT_EQ(anna.statusLine, "Warten.. 9001)");
    pass(1);
    ASSERT_TRUE(bernd.isClient);
    // Everyone is back (only the lost host's seat is missing) and more than 2000 ms have passed:
    // the hold ends at the next step, long before its 12000 ms.
    ASSERT_TRUE(pump([&] { return !anna.isOnHold() && bernd.holdCache.count == 0; }));
    EXPECT_EQ(anna.seats[3].state, nssClient);
    EXPECT_EQ(bernd.ownSeat, 3) << "a rejoin during the hold gets its seat back";
    EXPECT_EQ(bernd.seats[2].state, nssHost);
    EXPECT_EQ(platform::ticks() - anna.holdStart, 3000u);
    EXPECT_EQ(countCalls(anna, "onSeatLeft 1"), 2) << "the lost host's seat goes to a computer";
    ASSERT_TRUE(pump([&] { return chatsSeen(bernd).size() == 4 && countCalls(bernd, "onSeatLeft 1") == 2; }));

    EXPECT_EQ(chatsSeen(anna), (HeldTexts{"drei", "vier"}));
    EXPECT_EQ(chatsSeen(bernd), (HeldTexts{"eins", "zwei", "drei", "vier"}));
    std::string lines;
    bernd.chatLinesText(2, lines);
    EXPECT_EQ(lines, "zwei\r\x05\reins");
    bernd.chatLinesText(3, lines);
    EXPECT_EQ(lines, "vier\r\x05\rdrei");
    // Bernd hears that seat 1 is gone before the held records.
    size_t firstLeft = 0, firstChat = 0;
    const auto& got = seen[&bernd].records;
    for (size_t i = got.size(); i-- > 0;) {
        if (got[i].kind == STATUSPUSH && got[i].sub == k_DISCONECT) firstLeft = i + 1;
        if (got[i].kind == CHATMSG) firstChat = i + 1;
    }
    ASSERT_GT(firstLeft, 0u);
    EXPECT_LT(firstLeft, firstChat);
    EXPECT_EQ(countCalls(bernd, "onSeatLeft 1"), 2);
    EXPECT_TRUE(seen[&anna].errors.empty());
    EXPECT_TRUE(seen[&bernd].errors.empty());
}

// --- A move on its way when the host dies ------------------------------------------------------------

// The move under test: who makes it, and how far it got before the host died.
struct MoveInFlight {
    const char* name;
    int32_t mover;   // network seat: 2 Anna (the substitute), 3 Bernd
    bool hostTook;   // the host gave it to its controller and passed it on
    bool otherTook;  // the other player's controller took it too (else it waits there)
};
void PrintTo(const MoveInFlight& c, std::ostream* os) {
    *os << c.name;
}

class MoveAsTheHostDies : public SubstituteHost, public ::testing::WithParamInterface<MoveInFlight> {
protected:
    // Seat n moves on its own table (a draw whose first value names the move).
    void move(TNetz& s, int32_t n, int32_t value) {
        cg.gs.akspieler = s.toLocalSeat(n);
        s.sendGameInput(3, value, 0);
    }
    // Every move a table's controller takes at seat n's turn, by the value that names it.
    std::vector<int32_t> take(TNetz& s, int32_t n) {
        cg.gs.akspieler = s.toLocalSeat(n);
        std::vector<int32_t> values;
        netseam::GameInput in;
        while (s.popGameInput(in))
            values.push_back(in.index);
        return values;
    }
    // The host's and the other player's controllers take what came, as far as the case says.
    void passOn(TNetz& other, int32_t mover, bool hostTakes, bool otherTakes) {
        ASSERT_TRUE(pump([&] { return host.gameInput.count == 1; })) << "the host got the move";
        if (!hostTakes) return;
        ASSERT_EQ(take(host, mover).size(), 1u);
        ASSERT_TRUE(pump([&] { return other.gameInput.count == 1; })) << "the host passed it on";
        if (otherTakes) {
            ASSERT_EQ(take(other, mover).size(), 1u);
        }
    }
};

TEST_P(MoveAsTheHostDies, EveryTableTakesItOnceAndTheGameGoesOn) {
    const MoveInFlight c = GetParam();
    cg.gameType = 0;
    cg.gs.gamesPlayed = 0;
    gather();
    ASSERT_TRUE(host.sendGameStart(0));
    ASSERT_TRUE(pump([&] { return anna.sessionPhase == 2 && bernd.sessionPhase == 2; }));
    TNetz& moverTable = c.mover == 2 ? anna : bernd;
    TNetz& other = c.mover == 2 ? bernd : anna;

    // Each player has made a move that every table took.
    move(bernd, 3, 31);
    ASSERT_NO_FATAL_FAILURE(passOn(anna, 3, true, true));
    move(anna, 2, 21);
    ASSERT_NO_FATAL_FAILURE(passOn(bernd, 2, true, true));

    // The move under test, and the host dies.
    const int32_t value = c.mover * 10 + 2;
    move(moverTable, c.mover, value);
    ASSERT_NO_FATAL_FAILURE(passOn(other, c.mover, c.hostTook, c.otherTook));
    host.closeHost();
    ASSERT_TRUE(pump([&] { return anna.isHost && bernd.isOnHold(); }));
    pass(3000);
    ASSERT_TRUE(bernd.isClient);
    ASSERT_TRUE(
        pump([&] { return !anna.isOnHold() && anna.seats[3].state == nssClient && bernd.connected; }));
    ASSERT_TRUE(pump([&] { return bernd.holdCache.count == 0; }));

    // Whatever is still on its way has arrived once this line has.
    bernd.sendChat("da");
    ASSERT_TRUE(pump([&] { return chatsSeen(anna).size() == 1; }));
    anna.sendChat("auch da");
    ASSERT_TRUE(pump([&] { return chatsSeen(bernd).size() == 2; }));

    // The table that had not taken the move takes it once; nobody takes an earlier one again.
    const std::vector<int32_t> expected = c.otherTook ? std::vector<int32_t>{} : std::vector<int32_t>{value};
    EXPECT_EQ(take(other, c.mover), expected) << "the other player's table";
    EXPECT_EQ(take(moverTable, c.mover), std::vector<int32_t>{}) << "the mover's own table";

    // The game goes on: the next moves of both reach the other table, once.
    move(moverTable, c.mover, value + 1);
    ASSERT_TRUE(pump([&] { return other.gameInput.count >= 1; }));
    EXPECT_EQ(take(other, c.mover), std::vector<int32_t>{value + 1});
    const int32_t next = c.mover == 2 ? 3 : 2;
    move(other, next, 77);
    ASSERT_TRUE(pump([&] { return moverTable.gameInput.count >= 1; }));
    EXPECT_EQ(take(moverTable, next), std::vector<int32_t>{77});
    EXPECT_TRUE(seen[&anna].errors.empty());
    EXPECT_TRUE(seen[&bernd].errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveAsTheHostDies,
                         ::testing::Values(MoveInFlight{"GuestsMoveNeverPassedOn", 3, false, false},
                                           MoveInFlight{"GuestsMoveWaitingAtTheSubstitute", 3, true, false},
                                           MoveInFlight{"GuestsMoveTakenEverywhere", 3, true, true},
                                           MoveInFlight{"SubstitutesMoveNeverPassedOn", 2, false, false},
                                           MoveInFlight{"SubstitutesMoveWaitingAtTheGuest", 2, true, false},
                                           MoveInFlight{"SubstitutesMoveTakenEverywhere", 2, true, true}),
                         [](const ::testing::TestParamInfo<MoveInFlight>& i) {
                             return std::string(i.param.name);
                         });

TEST(SessionPort, OnlyTheTestSettingSendsTheSessionPortToTheNewestListener) {
    {
        testsupport::ScopedEnv off("ZZ_NET_LOOPBACK", "0");
        netports::noteSessionListener(40001, true);
        EXPECT_EQ(netports::connectPort(netports::kSessionPort), netports::kSessionPort) << "the real port";
    }
    testsupport::ScopedEnv on("ZZ_NET_LOOPBACK", "1");
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), netports::kSessionPort) << "no listener open";
    netports::noteSessionListener(40001, true);
    netports::noteSessionListener(40002, true);
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), 40002);
    EXPECT_EQ(netports::connectPort(netports::kLanSearchPort), netports::kLanSearchPort);
    EXPECT_EQ(netports::connectPort(40001), 40001);
    netports::noteSessionListener(40002, false);
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), 40001) << "the one still open";
    netports::noteSessionListener(40001, false);
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), netports::kSessionPort);
    // A port the test names is every program's session port: a client reconnecting to a
    // substitute host in another program goes there.
    testsupport::ScopedEnv named("ZZ_NET_LOOPBACK", "40100");
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), 40100);
    netports::noteSessionListener(40100, true);
    EXPECT_EQ(netports::connectPort(netports::kSessionPort), 40100);
    netports::noteSessionListener(40100, false);
}

}  // namespace
