// The headless driver and selfplay, end to end with the fake game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "driver/selfplay.h"
#include "support/fake_game.h"
#include "support/programs.h"
#include "support/tempdir.h"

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
        EXPECT_NE(g.message.find("did not finish within 5 frames: game 16, phase"), std::string::npos)
            << g.message;
        EXPECT_FALSE(g.failed);
        // A fault on the way is named beside the hang it may have caused.
        d.nextGame();
        fakegame::counters.faultAtStep = fakegame::counters.steps + 1;
        g = d.playGame();
        EXPECT_TRUE(g.hung);
        EXPECT_TRUE(g.failed);
        EXPECT_EQ(g.message.rfind("did not finish within 5 frames: game 16, phase", 0), 0u) << g.message;
        EXPECT_NE(g.message.find("; first fault: error: Fehler: ein Fehler im Spiel"), std::string::npos)
            << g.message;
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
    {
        // The Rommé computer player's consistency texts are faults too, kept unrecorded.
        driver::Driver d;
        driver::Options o;
        ASSERT_TRUE(d.startMatch(fakegame::kId, o));
        d.recording = false;
        for (const char* text :
             {"Rummy Error 17: breach of the rules", "Rummy Error 18,2: breach of the rules", "ki-Fehler anlegen",
              "Rommé: Überlauf Zugbuffer.next[..]", "error, wrong KI input", "Fehler 1: play zeroindex at spi2.sel1",
              "error recursivecalc.cardtyp=0",
              "error: plays too much (all) cards or only the forbidden discardpile-card remains"}) {
            const size_t before = d.boxes.size();
            msgbox::messageBox(text);
            ASSERT_EQ(d.boxes.size(), before + 1) << text;
            EXPECT_EQ(d.boxes.back().text, text);
        }
        msgbox::messageBox("Noch eine Runde?");
        EXPECT_NE(d.boxes.back().text, "Noch eine Runde?");
    }
    {
        // A data file that could not be read fails the game: played without it (Skat's seats
        // without their rule files never bid) it is not the program's game, and a measuring run
        // must not count it.
        driver::Driver d;
        driver::Options o;
        ASSERT_TRUE(d.startMatch(fakegame::kId, o));
        d.recording = false;
        const std::string text = "The Skat rule file \"buben.txt\" cannot be read. " + filetext::reinstall();
        bool shown = false;
        d.afterFrame = [&] {
            if (!shown) msgbox::messageBox(text);
            shown = true;
        };
        const driver::GameOutcome g = d.playGame();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(g.finished);
        EXPECT_TRUE(g.failed);
        EXPECT_EQ(g.message, "message: " + text);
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

    // A game that hangs keeps its line, without winner and points, and says why on the errors.
    std::string err;
    ASSERT_EQ(
        selfplay("--game 16 --games 2 --seed 3 --levels 2,2,2,2 --players 4 --frames-max 10", out, &err), 1);
    EXPECT_EQ(out,
              "game 1 winner 0 points 0,0,0,0 frames 10\n"
              "game 2 winner 0 points 0,0,0,0 frames 10\n"
              "summary games=2 finished=0 hangs=2 wins=0,0,0,0");
    EXPECT_EQ(err.rfind("selfplay: game 1 hung: did not finish within 10 frames: game 16, phase", 0), 0u)
        << err;
    EXPECT_NE(err.find("\nselfplay: game 2 hung: "), std::string::npos) << err;
}

// Two Gin Rummy matches of ten games run to their end with no fault, the same seed giving the
// same games; its plug seats two players only.
TEST_F(DriverTest, GinRummyMatchesRunToTheirEndAlikeForOneSeed) {
    driver::registerKnownGames();
    std::string out, again, err;
    ASSERT_EQ(selfplay("--game 14 --games 2 --seed 4 --levels 3,2 --matches", out, &err), 0) << out << err;
    EXPECT_NE(out.find("summary games=20 finished=20 hangs=0"), std::string::npos) << out;
    EXPECT_EQ(err, "");
    selfplay("--game 14 --games 2 --seed 4 --levels 3,2 --matches", again);
    EXPECT_EQ(out, again);
    EXPECT_EQ(selfplay("--game 14 --games 1 --seed 4 --levels 3,2,1 --players 3", out, &err), 2);
}

// Two computer seats of Gin Rummy once handed one card back and forth from the discard pile for
// ever (the third game of this match); each game of it now ends.
TEST_F(DriverTest, GinRummyComputerSeatsDoNotPassOneDiscardBackAndForth) {
    driver::registerKnownGames();
    std::string out, err;
    ASSERT_EQ(selfplay("--game 14 --games 1 --seed 11 --levels 3,3 --matches", out, &err), 0) << out << err;
    EXPECT_NE(out.find(" hangs=0 "), std::string::npos) << out;
    EXPECT_EQ(err, "");
}

// The 490th game of the run `--game 14 --games 490 --seed 10402 --levels 1,3` on its own: its
// seed is the clock the 489 games before it left. Both computer seats (seat 1 plays at level 3)
// once traded the fives and eights of Kreuz and Karo: each took the card the other had given up,
// for its sets or its run, and gave up another of the four, so the stock stayed at eight cards and
// the hand never ended. A seat now never takes back a card it discarded in the hand.
TEST_F(DriverTest, AGinRummyGameWhoseSeatsTradeDiscardsForEverPlaysToItsEnd) {
    driver::registerKnownGames();
    driver::Driver d;
    driver::Options o;
    o.seed = 1213570;
    o.players = 2;
    o.levels = {1, 3};
    o.framesMax = 20000;
    ASSERT_TRUE(d.startMatch(gameid::kGinRummy, o));
    const driver::GameOutcome g = d.playGame();
    EXPECT_TRUE(g.finished) << g.message;
    EXPECT_FALSE(g.failed) << g.message;
}

// Every game of a Rommé or Gin Rummy match is dealt from one fresh deck: the stock the hand
// before left over is not kept under the new cards, and the upcard lies face up on the discard
// pile when the first seat draws.
TEST_F(DriverTest, EachRummyGameOfAMatchIsDealtFromOneFreshDeckWithItsUpcard) {
    driver::registerKnownGames();
    struct Case {
        int32_t game;
        int32_t cards;
    } const cases[] = {{gameid::kRomme, 55}, {gameid::kGinRummy, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        driver::Driver d;
        driver::Options o;
        o.players = 2;
        o.levels = {3, 3};
        o.options["decks"] = "1";
        ASSERT_TRUE(d.startMatch(c.game, o));
        auto onTheTable = [] {
            int32_t n = 0;
            for (int32_t pile : {1, 2, int32_t(pileStock), int32_t(pileTrick), int32_t(pileDiscard13)})
                n += spieler[pile].count;
            return n;
        };
        for (int game = 1; game <= 3; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            std::string why;
            ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4; }, 5000, &why)) << why;
            EXPECT_EQ(onTheTable(), c.cards);
            EXPECT_EQ(spieler[pileDiscard13].count, 1) << "the upcard";
            const driver::GameOutcome g = d.playGame();
            ASSERT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            if (d.matchOver()) break;
            d.nextGame();
        }
    }
}

// A game whose long games come near the usual cap names its own; a cap the caller gives holds over
// it, and a game without one gets the usual cap, far above the fake game's length.
TEST_F(DriverTest, AGameMayNameItsOwnFrameCap) {
    struct Case {
        const char* name;
        int32_t plugCap, givenCap;
        bool hung;
        int32_t frames;  // the hung game's frames
    } cases[] = {
        {"the game's own cap", 7, 0, true, 7},
        {"a given cap holds over the game's", 7, 5, true, 5},
        {"the usual cap", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver::GamePlug plug = fakegame::plug();
        plug.framesMax = c.plugCap;
        driver::registerGame(plug);
        driver::Driver d;
        driver::Options o;
        o.framesMax = c.givenCap;
        ASSERT_TRUE(d.startMatch(fakegame::kId, o));
        const driver::GameOutcome g = d.playGame();
        EXPECT_EQ(g.hung, c.hung) << g.message;
        if (c.hung) {
            EXPECT_EQ(g.frames, c.frames);
        }
        EXPECT_EQ(g.finished, !c.hung);
    }

    // Selfplay without --frames-max plays to the game's own cap.
    driver::GamePlug plug = fakegame::plug();
    plug.framesMax = 7;
    driver::registerGame(plug);
    std::string out, err;
    EXPECT_EQ(selfplay("--game 16 --games 1 --seed 3 --levels 2,2", out, &err), 1);
    EXPECT_EQ(out, "game 1 winner 0 points 0,0 frames 7\nsummary games=1 finished=0 hangs=1 wins=0,0") << err;
}

// Schafkopf's results and the chip games' name no winner: the summary gives each seat's points
// over the run, the sum of its game lines, so a run still tells the levels apart.
TEST_F(DriverTest, SelfplaySumsEachSeatsPointsWhereNoGameNamesAWinner) {
    driver::registerKnownGames();
    for (const int32_t game : {gameid::kSchafkopf, gameid::kBlackjack, gameid::kSiebzehnUndVier}) {
        SCOPED_TRACE("game " + std::to_string(game));
        std::vector<std::string> args;
        std::istringstream words("--game " + std::to_string(game) + " --games 4 --seed 1 --levels 3,2,1,1");
        for (std::string w; words >> w;)
            args.push_back(w);
        std::ostringstream o, e;
        ASSERT_EQ(driver::runSelfplay(args, o, e), 0) << o.str() << e.str();
        std::vector<long> sums(4, 0);
        std::string summary;
        std::istringstream lines(o.str());
        for (std::string l; std::getline(lines, l);) {
            int n = 0, winner = -1, p[4] = {};
            if (std::sscanf(l.c_str(), "game %d winner %d points %d,%d,%d,%d", &n, &winner, &p[0], &p[1], &p[2], &p[3]) ==
                6) {
                for (int s = 0; s < 4; ++s)
                    sums[static_cast<size_t>(s)] += p[s];
            } else if (l.rfind("summary ", 0) == 0) {
                summary = l;
            }
        }
        const size_t at = summary.find(" points=");
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_EQ(summary.substr(at), " points=" + std::to_string(sums[0]) + "," + std::to_string(sums[1]) + "," +
                                          std::to_string(sums[2]) + "," + std::to_string(sums[3]))
            << o.str();
        EXPECT_TRUE(sums[0] != 0 || sums[1] != 0 || sums[2] != 0 || sums[3] != 0) << "the games scored: " << o.str();
    }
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

// --- selfplay as a process ------------------------------------------------------------------------

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a program with the arguments and answers its exit code and its two streams.
ProgramRun runProgram(const std::string& program, const std::string& args) {
    testsupport::TempDir dir;
    const std::string cmd =
        "'" + program + "' " + args + " > '" + (dir / "out") + "' 2> '" + (dir / "err") + "'";
    const int status = std::system(cmd.c_str());
    ProgramRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    return r;
}

// The tool with the fake game lies beside the test programs.
std::string selfplayFake() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "selfplay_fake").string();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        all.push_back(l);
    return all;
}

TEST_F(DriverTest, TheSelfplayToolPlaysTheFakeGameEndToEnd) {
    // Enough games that the cards laid in all of them would overfill one pile.
    constexpr int kGames = 30;
    const std::string args = "--game 16 --games " + std::to_string(kGames) + " --seed 9 --levels 1,2,3";
    const ProgramRun r = runProgram(selfplayFake(), args);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), kGames + 1u) << r.out;
    // Each line is read back and written again in the one form scripts rely on: it must come out
    // the same, character for character.
    int wins[4] = {};
    for (int k = 1; k <= kGames; ++k) {
        const std::string& line = out[k - 1];
        int n = 0, winner = 0, p1 = 0, p2 = 0, p3 = 0, frames = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "game %d winner %d points %d,%d,%d frames %d", &n, &winner, &p1, &p2,
                              &p3, &frames),
                  6)
            << line;
        EXPECT_EQ(line, "game " + std::to_string(n) + " winner " + std::to_string(winner) + " points " +
                            std::to_string(p1) + "," + std::to_string(p2) + "," + std::to_string(p3) +
                            " frames " + std::to_string(frames));
        EXPECT_EQ(n, k);
        ASSERT_TRUE(winner >= 1 && winner <= 3) << line;
        EXPECT_GE(frames, 1) << line;
        wins[winner] += 1;
        // The fake game's points balance.
        EXPECT_EQ(p1 + p2 + p3, 0) << line;
    }
    const std::string& summary = out[kGames];
    int w1 = 0, w2 = 0, w3 = 0;
    unsigned whole = 0, hundredths = 0;
    ASSERT_EQ(std::sscanf(summary.c_str(), "summary games=30 finished=30 hangs=0 wins=%d,%d,%d seconds=%u.%u", &w1,
                          &w2, &w3, &whole, &hundredths),
              5)
        << summary;
    EXPECT_EQ(summary.substr(0, summary.find(" seconds=")),
              "summary games=30 finished=30 hangs=0 wins=" + std::to_string(w1) + "," + std::to_string(w2) + "," +
                  std::to_string(w3));
    EXPECT_EQ(w1, wins[1]);
    EXPECT_EQ(w2, wins[2]);
    EXPECT_EQ(w3, wins[3]);

    // One seed gives one run, in the tool as in the library.
    std::string inProcess;
    ASSERT_EQ(selfplay(args, inProcess), 0);
    EXPECT_EQ(r.out.substr(0, r.out.find(" seconds=")), inProcess);
    const ProgramRun again = runProgram(selfplayFake(), args);
    EXPECT_EQ(again.out.substr(0, again.out.find(" seconds=")), inProcess);
}

TEST_F(DriverTest, TheSelfplayToolsExitCodes) {
    // Whole matches; a hang gives exit code 1 with its reason on the error stream.
    ProgramRun r = runProgram(selfplayFake(), "--game 16 --games 1 --seed 5 --levels 3,1 --matches");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;  // a match of the fake game is two games
    EXPECT_EQ(out[1].rfind("game 2 winner ", 0), 0u) << r.out;
    EXPECT_EQ(out[2].rfind("summary games=2 finished=2 hangs=0 wins=", 0), 0u) << r.out;

    r = runProgram(selfplayFake(), "--game 16 --games 1 --seed 5 --levels 3,1 --frames-max 3");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.out.rfind(
            "game 1 winner 0 points 0,0 frames 3\nsummary games=1 finished=0 hangs=1 wins=0,0 seconds=", 0),
        0u)
        << r.out;
    EXPECT_EQ(r.err.rfind("selfplay: game 1 hung: did not finish within 3 frames", 0), 0u) << r.err;

    // Bad arguments, in the tool of the program too: the usage on the error stream, nothing played.
    for (const std::string& program : {selfplayFake(), testsupport::toolPath("selfplay")}) {
        r = runProgram(program, "--game 16 --games 2 --seed 3 --levels 2,4");
        EXPECT_EQ(r.code, 2) << program;
        EXPECT_EQ(r.out, "") << program;
        EXPECT_NE(r.err.find("usage: selfplay --game ID --games N --seed S --levels L1,L2,..."),
                  std::string::npos)
            << program << ": " << r.err;
    }
}

}  // namespace
