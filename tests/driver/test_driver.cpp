// The headless driver and selfplay, end to end with the fake game.
#include <gtest/gtest.h>

#include <sstream>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "driver/selfplay.h"
#include "support/fake_game.h"

namespace {

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerGame(fakegame::plug());
        fakegame::counters = fakegame::Counters();
    }
    void TearDown() override { driver::unregisterGames(); }
};

// The outcome of a game as one line.
std::string line(const driver::GameOutcome& g) {
    std::string s = "winner " + std::to_string(g.result.winner) + " points";
    for (int seat = 1; seat <= 3; ++seat)
        s += " " + std::to_string(g.result.points[seat]);
    return s + " frames " + std::to_string(g.frames);
}

TEST_F(DriverTest, PlaysAFakeGameToItsResult) {
    driver::Driver d;
    driver::Options o;
    o.seed = 11;
    o.levels = {3, 2, 1};
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
    EXPECT_FALSE(g.hung);
    EXPECT_GE(g.result.winner, 1);
    EXPECT_LE(g.result.winner, 3);
    // The points balance: the winner takes what the others lose.
    EXPECT_EQ(g.result.points[1] + g.result.points[2] + g.result.points[3], 0);
    EXPECT_GT(fakegame::counters.aiMoves, 3);
    EXPECT_EQ(cg.gs.phase, 5);
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    // Landing cards sounded; no message box or error came up.
    EXPECT_FALSE(d.sounds.empty());
    EXPECT_TRUE(d.boxes.empty());
    EXPECT_TRUE(d.errors.empty());
    // The computer levels are the driver's own set-up.
    EXPECT_EQ(cg.gs.seatSettings[1][0], 3);
    EXPECT_EQ(cg.gs.seatSettings[3][0], 1);
    EXPECT_EQ(cg.seats[1].kind, kSeatComputer);
}

TEST_F(DriverTest, OneSeedGivesOneRun) {
    auto play = [](uint32_t seed) {
        driver::Driver d;
        driver::Options o;
        o.seed = seed;
        o.levels = {2, 2, 2};
        d.startMatch(fakegame::kId, o);
        std::string all;
        for (const driver::GameOutcome& g : d.playMatch())
            all += line(g) + "\n";
        return all;
    };
    const std::string first = play(42);
    EXPECT_EQ(play(42), first);
    EXPECT_NE(play(43), first);
}

TEST_F(DriverTest, AMatchRunsUntilTheGameSaysItIsOver) {
    driver::Driver d;
    driver::Options o;
    o.levels = {1, 3, 2};
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    const std::vector<driver::GameOutcome> games = d.playMatch();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(d.matchOver());
    EXPECT_EQ(gameMode, 2);
    EXPECT_EQ(cg.gs.gamesPlayed, 2);
    EXPECT_EQ(fakegame::counters.starts, 2);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(cg.gs.seatTotals[s], games[0].result.points[s] + games[1].result.points[s]) << s;
}

TEST_F(DriverTest, TheScriptedHumanPlaysSeatOne) {
    driver::Driver d;
    driver::Options o;
    o.humanSeat1 = true;
    o.levels = {2, 2, 2};
    int turns = 0;
    // The human lays the first card that fits, else draws, else goes on.
    d.onHumanTurn = [&turns](driver::Driver&) {
        ++turns;
        for (int i = 1; i <= spieler[1].count; ++i)
            if (gameentry::of(fakegame::kId).isCardPlayable(spieler[1].k[i].code())) {
                cg.submitMove(movesink::mkPlayCard, 1, i);
                return true;
            }
        if (spieler[pileStock].count > 0)
            cg.submitMove(movesink::mkDraw, pileStock, spieler[pileStock].count);
        else
            cg.submitMove(movesink::mkAnswer, 0, cg.gs.bl.choiceValues[1]);
        return true;
    };
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    EXPECT_EQ(cg.seats[1].kind, kSeatLocalHuman);
    driver::GameOutcome g = d.playGame();
    EXPECT_TRUE(g.finished) << g.message;
    EXPECT_GT(turns, 0);
}

TEST_F(DriverTest, FaultsAndHangsFailWithAClearMessage) {
    {
        driver::Driver d;
        driver::Options o;
        o.framesMax = 5;
        ASSERT_TRUE(d.startMatch(fakegame::kId, o));
        driver::GameOutcome g = d.playGame();
        EXPECT_TRUE(g.hung);
        EXPECT_EQ(g.frames, 5);
        EXPECT_NE(g.message.find("did not finish within 5 frames: game 16, phase"), std::string::npos) << g.message;
    }
    {
        driver::Driver d;
        driver::Options o;
        ASSERT_TRUE(d.startMatch(fakegame::kId, o));
        // A fault box during the game marks it failed; scripted answers are given in order.
        d.boxAnswers = {msgbox::kNo};
        EXPECT_EQ(msgbox::messageBox("ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung"), msgbox::kNo);
        EXPECT_EQ(msgbox::messageBox("Noch eine Runde?"), msgbox::kOk);
        driver::GameOutcome g = d.playGame();
        EXPECT_TRUE(g.finished);
        EXPECT_FALSE(g.failed);  // the box came before this game
        d.nextGame();
        fakegame::counters.faultAtStep = fakegame::counters.steps + 3;
        g = d.playGame();
        EXPECT_TRUE(g.finished);
        EXPECT_TRUE(g.failed);
        EXPECT_EQ(g.message, "error: Fehler: ein Fehler im Spiel");
        ASSERT_EQ(d.boxes.size(), 2u);
        EXPECT_EQ(d.boxes[1].text, "Noch eine Runde?");
    }
    driver::Driver d;
    std::string why;
    driver::Options o;
    EXPECT_FALSE(d.startMatch(gameid::kSkat, o, &why));
    EXPECT_EQ(why, "game 1 is not available to the driver");
    o.players = 7;
    EXPECT_FALSE(d.startMatch(fakegame::kId, o, &why));
    EXPECT_EQ(why, "fake game is played by 2 to 6 players, not 7");
}

// --- selfplay -------------------------------------------------------------------------------------

// Runs selfplay; answers the exit code, the output without the seconds, and the errors.
int selfplay(const std::string& args, std::string& out, std::string* err = nullptr) {
    std::vector<std::string> list;
    std::istringstream in(args);
    for (std::string word; in >> word;)
        list.push_back(word);
    std::ostringstream o, e;
    const int code = driver::runSelfplay(list, o, e);
    out = o.str();
    const size_t seconds = out.find(" seconds=");
    if (seconds != std::string::npos) out.erase(seconds);
    if (err) *err = e.str();
    return code;
}

TEST_F(DriverTest, SelfplayPrintsOneLinePerGameAndASummary) {
    std::string out;
    ASSERT_EQ(selfplay("--game 16 --games 3 --seed 9 --levels 1,2,3", out), 0) << out;
    std::istringstream lines(out);
    std::string l;
    int games = 0;
    while (std::getline(lines, l) && l.rfind("game ", 0) == 0) {
        ++games;
        EXPECT_EQ(l.rfind("game " + std::to_string(games) + " winner ", 0), 0u) << l;
        EXPECT_NE(l.find(" points "), std::string::npos) << l;
        EXPECT_NE(l.find(" frames "), std::string::npos) << l;
    }
    EXPECT_EQ(games, 3);
    EXPECT_EQ(l.rfind("summary games=3 finished=3 hangs=0 wins=", 0), 0u) << l;
    // The same seed gives the same run; another seed another.
    std::string again, other;
    selfplay("--game 16 --games 3 --seed 9 --levels 1,2,3", again);
    EXPECT_EQ(again, out);
    selfplay("--game 16 --games 3 --seed 10 --levels 1,2,3", other);
    EXPECT_NE(other, out);
}

TEST_F(DriverTest, SelfplayCountsWholeMatchesAndReportsHangs) {
    std::string out;
    ASSERT_EQ(selfplay("--game 16 --games 2 --seed 3 --levels 2,2 --matches", out), 0) << out;
    EXPECT_NE(out.find("game 4 winner "), std::string::npos) << out;  // two matches of two games
    EXPECT_NE(out.find("summary games=4 finished=4 hangs=0"), std::string::npos) << out;

    ASSERT_EQ(selfplay("--game 16 --games 2 --seed 3 --levels 2,2,2,2 --players 4 --frames-max 10", out), 1);
    EXPECT_NE(out.find("game 1 hang frames 10: did not finish"), std::string::npos) << out;
    EXPECT_NE(out.find("summary games=2 finished=0 hangs=2 wins=0,0,0,0"), std::string::npos) << out;
}

TEST_F(DriverTest, SelfplayRefusesBadArguments) {
    const char* const bad[] = {
        "",
        "--game 16 --games 2 --seed 3",
        "--game 18 --games 2 --seed 3 --levels 2,2",
        "--game 16 --games 0 --seed 3 --levels 2,2",
        "--game 16 --games 2 --seed x --levels 2,2",
        "--game 16 --games 2 --seed 3 --levels 2,4",
        "--game 16 --games 2 --seed 3 --levels 2,,2",
        "--game 16 --games 2 --seed 3 --levels 2,2 --players 3",
        "--game 16 --games 2 --seed 3 --levels 2,2 --fast",
        "--game 16 --games 2 --seed 3 --levels",
        "--game 1 --games 2 --seed 3 --levels 2,2,2",
    };
    for (const char* args : bad) {
        std::string out, err;
        EXPECT_EQ(selfplay(args, out, &err), 2) << args;
        EXPECT_EQ(err.rfind("selfplay: ", 0), 0u) << args;
        EXPECT_TRUE(out.empty()) << args;
    }
}

}  // namespace
