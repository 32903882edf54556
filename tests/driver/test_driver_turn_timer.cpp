// A network game's turn timer with the headless driver: when the time of seat 1's turn is up, the
// controller plays a legal move for it, and not a moment before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "net/nethooks.h"
#include "net/netz.h"

namespace {

TEST(DriverTurnTimer, AtAnnouncement100SeatOnePlaysALegalMove) {
    driver::registerKnownGames();
    driver::Driver d;
    driver::Options o;
    o.seed = 4711;
    o.humanSeat1 = true;  // nobody plays for seat 1 but the timer
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
    auto seatOneWaits = [] { return cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2 && cg.gs.phase >= 2; };
    std::string why;
    ASSERT_TRUE(d.runUntil(seatOneWaits, 5000, &why)) << why;

    // From here the table is a session this machine hosts, with five seconds per turn.
    nethooks::Hooks& h = nethooks::hooks();
    h = nethooks::Hooks();
    netz::installProtocol();
    h.timePerTurnChoice = [](TNetz&) { return 2; };
    std::vector<std::string> announced;
    h.onNetEvent = [&](TNetz&, int32_t e, const std::string& text) {
        if (e == 26) announced.push_back(text);
    };
    TNetz host;
    host.isHost = 1;
    host.ownSeat = 1;
    host.sessionPhase = 2;
    host.seats[1].state = nssHost;
    for (int32_t s = 2; s <= 8; ++s)
        host.seats[s].state = s <= playerCount ? nssComputer : nssClosed;
    netseam::Session* previous = netseam::setSession(&host);

    const uint32_t start = d.clock().ticks();
    const size_t boxesBefore = d.boxes.size();
    uint32_t movedAt = 0;
    std::string lastBefore;
    // The driver's frame runs the session's step every third frame, before the game's step.
    for (int32_t n = 0; n < 2000 && movedAt == 0; ++n) {
        d.frame();
        if (!announced.empty()) lastBefore = announced.back();
        if (!seatOneWaits()) movedAt = d.clock().ticks();
    }
    netseam::setSession(previous);
    h = nethooks::Hooks();

    ASSERT_NE(movedAt, 0u) << "seat 1 never moved: " << d.describe();
    EXPECT_GE(movedAt - start, 5100u) << "not before the time is up";
    EXPECT_LT(movedAt - start, 5400u) << "soon after";
    EXPECT_EQ(lastBefore, "100");
    EXPECT_FALSE(host.timerRunning) << "the move ended the turn's timer";
    EXPECT_EQ(d.boxes.size(), boxesBefore) << "a legal move: no fault was shown";
    EXPECT_TRUE(d.errors.empty());

    // Offline again, the game goes on to its end with seat 1 played by the computer.
    cg.seats[1].kind = kSeatComputer;
    const driver::GameOutcome g = d.playGame();
    EXPECT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
    driver::unregisterGames();
}

}  // namespace
