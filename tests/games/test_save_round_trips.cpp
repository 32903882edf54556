// A match of each game saved at the moments where its state is richest (a decision open, a trick
// half played, cards still owed): loading the save and saving again gives the same bytes apart
// from the tick fields a load moves to its own clock, and the match then ends the same way from
// the load as from the save when both runs reseed the generator alike, so the computer players
// decide alike on what the load brought back. Rommé and Gin Rummy play the loaded hand to its end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/romme.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schnapsenki.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/programs.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace save_round_trips {

// A moment of the match to save at: whole games played first, then the first frame of a later
// game (up to the case's count) where `reached` holds, given the frames since that game began.
struct Point {
    std::string name;
    std::function<bool(int32_t framesIntoGame)> reached;
    int32_t gamesFirst = 0;
};

struct Case {
    const char* name;
    int32_t game;
    const char* extension;
    driver::Options options;
    std::vector<Point> points;
    int32_t gamesToSearch = 1;  // games of the match in which the moment may come
    int32_t framesPerGame = 5000;
    bool endsAlike = true;      // false: the loaded hand is played to its end, not the match
    bool countsFrames = false;  // the match's end also compares each game's frame count
    std::function<std::string(int32_t seat)> standing;  // a seat's standing beyond its total
    std::function<void()> setUp, tearDown;
    std::function<void(driver::Driver&)> afterStart;    // both runs, right after the match starts
    std::function<void(driver::Driver&)> beforeSearch;  // the saving run only
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

Case make(const char* name, int32_t game, const char* extension, driver::Options options,
          std::vector<Point> points) {
    Case c;
    c.name = name;
    c.game = game;
    c.extension = extension;
    c.options = std::move(options);
    c.points = std::move(points);
    return c;
}

driver::Options options(uint32_t seed, int32_t players, std::vector<int32_t> levels,
                        std::map<std::string, std::string> keys) {
    driver::Options o;
    o.seed = seed;
    o.players = players;
    o.levels = std::move(levels);
    o.options = std::move(keys);
    return o;
}

// Nothing in flight, nothing awaited.
bool still() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0;
}

bool quietPlay() {
    return still() && cg.gs.phase == 4;
}

// --- Doppelkopf: seat 3 holds two trumps and declares a poverty in the first game; seat 4 takes it.
namespace dk = doppelkopf;

const std::vector<std::string> kPovertyDeal = {
    "K8 K8 K7 K7 K6 K6 K3 K3 P8 P8 P7 P7",
    "K5 K5 H7 H7 P5 P5 H5 H5 C5 C5 K4 K4",
    "P6 P6 P3 P3 H8 H8 H6 H6 H3 H3 C3 C3",
    "P4 P4 H4 H4 C4 C4 C8 C8 C7 C7 C6 C6",
};

// Every seat answered by the same rules: seat 3 declares a poverty in the first game, seat 4
// takes it; otherwise "Gesund", no announcement and the first legal card.
void povertyMatchStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    const int32_t pending = gs.bl.pendingDecision;
    const bool first = gs.gamesPlayed == 0;
    if (pending == dk::kDecisionHealthy)
        return cg.submitMove(movesink::mkAnswer, 0, first && seat == 3 ? 84 : dk::kAnswerHealthy);
    if (pending == dk::kDecisionReservation) return cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerPoverty);
    if (pending == dk::kDecisionTakePoverty) return cg.submitMove(movesink::mkAnswer, 0, seat == 4 ? 120 : 0);
    if (pending == dk::kDecisionPoverty && spieler[pileStock].count == 3)
        return cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerDone);
    if (pending == dk::kDecisionPlay || pending == dk::kDecisionPoverty)
        return cg.submitMove(movesink::mkPlayCard, seat, gs.doppelkopf.playable.k[1].id);
    cg.submitMove(movesink::mkAnswer, 0, pending == dk::kDecisionAnnounce ? 0 : gs.bl.choiceValues[1]);
}

// --- Rommé and Gin Rummy
bool rommeAtRest() {
    return quietPlay() && cg.gs.bl.inputState == 2;
}

int32_t ownRows() {
    THand rows;
    k12.getPlayerRows(1, rows);
    return rows.anz;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    {
        Case c = make("ZibZib", gameid::kZibZib, ".zib",
                      options(41, 4, {2, 1, 3, 2},
                              {{"callDuty", "1"}, {"deckSwitches", "111111"}, {"roundsLimit", "2"}}),
                      {});
        // The frames into a game, at the first quiet moment after them.
        for (auto [games, frame] : {std::pair{0, 5}, {0, 40}, {1, 25}})
            c.points.push_back(
                {"saved in game " + std::to_string(games + 1) + " after frame " + std::to_string(frame),
                 [frame = frame](int32_t f) { return f >= frame && still() && cg.gs.phase != 5; }, games});
        all.push_back(c);
    }
    {
        Case c = make(
            "Schwimmen", gameid::kSchwimmen, ".swi", options(23, 4, {2, 1, 3, 2}, {{"roundsLimit", "3"}}),
            {
                {"a turn start",
                 [](int32_t) {
                     return quietPlay() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 70;
                 }},
                {"a swap in flight",
                 [](int32_t) {
                     return quietPlay() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 75;
                 }},
                {"after a knock",
                 [](int32_t) {
                     const TSchwimmenState& w = cg.gs.schwimmen;
                     return quietPlay() && w.knocked && w.knockTurns >= 1 && cg.gs.bl.inputState == 2;
                 }},
                {"the show-down due", [](int32_t) { return quietPlay() && cg.gs.stepCounter == 30; }},
            });
        c.gamesToSearch = 3;
        all.push_back(c);
    }
    {
        Case c =
            make("War", gameid::kWar, ".war",
                 options(23, 2, {1, 1}, {{"roundsLimit", "2"}, {"withJokers", "1"}, {"warsToWin", "6"}}),
                 {
                     {"a turn",
                      [](int32_t) {
                          return quietPlay() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 124;
                      }},
                     {"during a war",
                      [](int32_t) {
                          return quietPlay() && cg.gs.subState == 5 && cg.gs.stepCounter == 1 &&
                                 cg.gs.bl.inputState == 0;
                      }},
                     {"a war to confirm",
                      [](int32_t) {
                          return quietPlay() && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 37;
                      }},
                 });
        c.gamesToSearch = 2;
        all.push_back(c);
    }
    {
        // A decision open and no bubble showing.
        auto resting = [] { return still() && cg.gs.bl.inputState == 2 && cg.gs.bl.anyBubble == 0; };
        Case c =
            make("Skat", gameid::kSkat, ".ska",
                 options(23, 3, {2, 1, 3}, {{"gamesLimit", "3"}, {"kontraRe", "1"}, {"kontraFull", "1"}}),
                 {
                     {"the bidding",
                      [resting](int32_t) {
                          return resting() && cg.gs.phase == 6 && cg.gs.bl.pendingDecision == 49;
                      }},
                     {"the discard",
                      [resting](int32_t) {
                          return resting() && cg.gs.bl.pendingDecision == 54 && spieler[pileStock].count == 1;
                      }},
                     {"mid-trick",
                      [resting](int32_t) {
                          return resting() && cg.gs.phase == 4 && skat_1::currentTrick.anz == 2 &&
                                 skat_1::playedCards.anz >= 9;
                      }},
                 });
        c.gamesToSearch = 3;
        c.countsFrames = true;
        c.setUp = [] { skat_1::setRuleFileBase(testsupport::sourceDir()); };
        c.tearDown = [] {
            skat_1::setRuleFileBase("");
            gameoptions::setReader(gameid::kSkat, nullptr);
            skat::setCharacterLevels({});
        };
        all.push_back(c);
    }
    {
        // No search under way either: a search is not saved work.
        auto quiet = [] {
            const schnapsenki::tBaumBuilder* b = schnapsenki::builder();
            return quietPlay() && b && b->state == 0;
        };
        Case c = make("Schnapsen", gameid::kSchnapsen, ".snp", options(29, 2, {3, 3}, {{"bummerl", "2"}}),
                      {
                          {"a turn start", [quiet](int32_t) { return quiet() && cg.gs.bl.inputState == 2; }},
                          {"the stock closed",
                           [quiet](int32_t) {
                               return quiet() && cg.gs.schnapsen.closedByPlayer && cg.gs.bl.inputState == 2;
                           }},
                          {"a marriage on show",
                           [quiet](int32_t) { return quiet() && cg.gs.schnapsen.markedCards[1] != 0; }},
                      });
        c.gamesToSearch = 12;
        c.framesPerGame = 20000;
        c.standing = [](int32_t seat) { return "/" + std::to_string(cg.gs.schnapsen.bummerl[seat]); };
        all.push_back(c);
    }
    {
        Case c = make("Hearts", gameid::kHearts, ".hts", options(41, 4, {3, 1, 2, 3}, {{"roundsLimit", "2"}}),
                      {
                          {"a seat passes",
                           [](int32_t) {
                               return cg.gs.phase == 4 && cg.gs.subState == 3 &&
                                      cg.gs.bl.pendingDecision == 116 && cg.gs.akspieler == 3 &&
                                      cg.gs.bl.awaitArrival == 0;
                           }},
                          {"half a trick",
                           [](int32_t) {
                               return cg.gs.phase == 4 && cg.gs.subState == 3 &&
                                      cg.gs.hearts.trick.anz == 2 && cg.gs.hearts.tricksPlayed == 5;
                           }},
                      });
        c.framesPerGame = 20000;
        c.tearDown = [] { gameoptions::setReader(gameid::kHearts, nullptr); };
        all.push_back(c);
    }
    {
        Case c = make("Jass", gameid::kJass, ".jas", options(23, 4, {3, 1, 2, 3}, {{"targetPoints", "500"}}),
                      {
                          {"the trump choice",
                           [](int32_t) {
                               return cg.gs.phase == 7 && cg.gs.subState == 3 && cg.gs.bl.awaitArrival == 0;
                           }},
                          // A Weis is not announced in every round: the search goes on over rounds.
                          {"the first trick with a Weis announced",
                           [](int32_t) {
                               const TJassState& j = cg.gs.jass;
                               return cg.gs.phase == 4 && cg.gs.subState == 3 && j.trickNumber == 0 &&
                                      j.highestWeisCount > 0 && j.trick.anz >= 1;
                           }},
                          {"a later trick",
                           [](int32_t) {
                               return cg.gs.phase == 4 && cg.gs.subState == 3 && cg.gs.jass.trick.anz == 2 &&
                                      cg.gs.jass.trickNumber == 4;
                           }},
                      });
        c.gamesToSearch = 30;
        c.framesPerGame = 40000;
        c.tearDown = [] { gameoptions::setReader(gameid::kJass, nullptr); };
        all.push_back(c);
    }
    {
        auto quiet = [] { return still() && cg.gs.bl.inputState == 2; };
        Case c = make(
            "Doppelkopf", gameid::kDoppelkopf, ".dok",
            options(31, 4, {}, {{"roundsLimit", "2"}, {"startChoice", "2"}}),
            {
                {"the reservations",
                 [quiet](int32_t) { return quiet() && cg.gs.phase == 3 && cg.gs.akspieler == 3; }},
                {"the poverty exchange",
                 [quiet](int32_t) {
                     return quiet() && cg.gs.phase == 7 && cg.gs.stepCounter == -1 &&
                            spieler[pileStock].count == 2;
                 }},
                {"the middle of a trick",
                 [quiet](int32_t) { return quiet() && cg.gs.phase == 4 && cg.gs.doppelkopf.trick.anz == 2; }},
            });
        // The seats answer by fixed rules, and the first game is dealt for a poverty.
        c.afterStart = [](driver::Driver&) {
            gameentry::Roles r = gameentry::registered(gameid::kDoppelkopf);
            r.aiStep = povertyMatchStep;
            gameentry::registerGame(gameid::kDoppelkopf, r);
        };
        c.beforeSearch = [](driver::Driver& d) {
            ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000));
            for (int32_t s = 1; s <= 4; ++s) {
                const THand h = testsupport::hand(kPovertyDeal[static_cast<size_t>(s - 1)]);
                for (int32_t i = 1; i <= h.anz; ++i)
                    spieler[s].k[i].setCode(h.k[i]);
                spielerView[s] = spieler[s];
            }
        };
        all.push_back(c);
    }
    {
        Case c =
            make("Romme", gameid::kRomme, ".rum", options(17, 2, {3, 2}, {}),
                 {
                     {"after a draw",
                      [](int32_t) {
                          return rommeAtRest() && cg.gs.stepCounter == 3 &&
                                 cg.gs.bl.pendingDecision == romme::kDecisionLayOut;
                      }},
                     // The loaded rows must know each card's place, or the next lay-off aims beside its row.
                     {"after its own lay-out",
                      [](int32_t) {
                          return rommeAtRest() && cg.gs.akspieler == 1 && ownRows() > 0 &&
                                 cg.gs.stepCounter == 3 && cg.gs.bl.pendingDecision == romme::kDecisionLayOut;
                      }},
                     // No hint the bar did not show comes back with the load.
                     {"at the draw after another seat's lay-out",
                      [](int32_t) {
                          return rommeAtRest() && cg.gs.akspieler == 1 && ownRows() == 0 &&
                                 k12.otherRowCount > 0 && cg.gs.bl.pendingDecision == 78;
                      }},
                 });
        c.gamesToSearch = 10;
        c.framesPerGame = 20000;
        c.endsAlike = false;
        all.push_back(c);
    }
    {
        Case c = make(
            "GinRummy", gameid::kGinRummy, ".gin", options(17, 2, {3, 2}, {}),
            {
                {"between the knock and the knock lay-out",
                 [](int32_t) {
                     return rommeAtRest() && cg.gs.romme.knocked && !cg.gs.romme.knockLayoutDone;
                 }},
                {"during the lay-off turn",
                 [](int32_t) { return rommeAtRest() && cg.gs.romme.layOffTurn && !cg.gs.romme.handBlocked; }},
            });
        c.gamesToSearch = 10;
        c.framesPerGame = 20000;
        c.endsAlike = false;
        all.push_back(c);
    }
    return all;
}

class SaveRoundTrip : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        env.set("XDG_CONFIG_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
        if (GetParam().setUp) GetParam().setUp();
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
        if (GetParam().tearDown) GetParam().tearDown();
    }

    files::Bytes record(const std::string& name) const {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + GetParam().extension, d));
        return d;
    }

    void start(driver::Driver& d) const {
        d.recording = false;
        ASSERT_TRUE(d.startMatch(GetParam().game, GetParam().options));
        if (GetParam().afterStart) GetParam().afterStart(d);
    }

    // Each game's winner, result text and points, then every seat's total and standing.
    std::string outcome(const std::vector<driver::GameOutcome>& games) const {
        const Case& c = GetParam();
        std::string s;
        for (const driver::GameOutcome& g : games) {
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner) + ":" + g.result.text;
            for (int32_t i = 1; i <= c.options.players; ++i)
                s += "," + std::to_string(g.result.points[i]);
            if (c.countsFrames) s += " f" + std::to_string(g.frames);
            s += " | ";
        }
        for (int32_t i = 1; i <= c.options.players; ++i)
            s += std::to_string(cg.gs.seatTotals[i]) + (c.standing ? c.standing(i) : "") + ",";
        return s;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_P(SaveRoundTrip, SaveLoadSaveKeepsTheBytesAndTheMatchEndsAlike) {
    const Case& c = GetParam();
    ASSERT_FALSE(c.points.empty());
    for (const Point& point : c.points) {
        SCOPED_TRACE(point.name);
        // Run A: play to the moment in whichever game of the match it comes, save, reseed, finish.
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        std::string endA;
        int32_t gamesBefore = point.gamesFirst;
        {
            driver::Driver d;
            ASSERT_NO_FATAL_FAILURE(start(d));
            if (c.beforeSearch) {
                ASSERT_NO_FATAL_FAILURE(c.beforeSearch(d));
            }
            for (int32_t g = 0; g < point.gamesFirst; ++g) {
                ASSERT_TRUE(d.playGame().finished);
                d.nextGame();
            }
            bool found = false;
            for (int32_t g = 0; g < c.gamesToSearch && !found && !d.matchOver(); ++g) {
                if (g > 0) d.nextGame();
                const int32_t begun = d.frames();
                std::string why;
                ASSERT_TRUE(d.runUntil([&] { return point.reached(d.frames() - begun) || cg.gs.phase == 5; },
                                       c.framesPerGame, &why))
                    << "game " << g + 1 << " neither came to the moment nor ended: " << why;
                found = cg.gs.phase != 5;
                if (!found) gamesBefore = point.gamesFirst + g + 1;
            }
            ASSERT_TRUE(found) << "the match never came to " << point.name;
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = record("point");
            ASSERT_GT(saved.size(), saverecord::kStateOffset + saverecord::kStateBytes);
            clockAtSave = d.clock().ticks();
            if (c.endsAlike) {
                rng::setSeed(777);
                endA = outcome(d.playMatch());
            }
        }
        // Run B: a fresh table, the save loaded at the same clock, saved again, reseeded alike.
        {
            driver::Driver d;
            ASSERT_NO_FATAL_FAILURE(start(d));
            d.clock().set(clockAtSave);
            ASSERT_TRUE(cg.loadGame("point"));
            cg.restoreTable();
            EXPECT_EQ(cg.gs.gamesPlayed, gamesBefore);
            ASSERT_FALSE(cg.saveGame("again", "again", true));
            files::Bytes again = record("again");
            ASSERT_EQ(again.size(), saved.size());
            const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
            EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
            if (c.endsAlike) {
                rng::setSeed(777);
                EXPECT_EQ(outcome(d.playMatch()), endA);
                EXPECT_TRUE(d.matchOver()) << "the loaded match plays on to its end";
            } else {
                // The loaded hand goes on to its end.
                const driver::GameOutcome g = d.playGame();
                EXPECT_TRUE(g.finished) << g.message;
                EXPECT_FALSE(g.failed) << g.message;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SaveRoundTrip, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace save_round_trips
