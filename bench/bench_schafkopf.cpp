// Schafkopf's computer player: one card decision (model, candidates, scoring), one bidding
// evaluation and one observed card whose party inference writes evidence, each in the first trick
// of a fixed game where the most cards are unseen; whole self-play games per second; and the win
// rates of each level against beginners (counters of BM_SchafkopfLevels, which plays 8,000 games a
// level, so that either side of the seat measured counts more than 2,000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki.h"

namespace {

driver::Options benchOptions(uint32_t seed, std::vector<int32_t> levels) {
    driver::Options o;
    o.seed = seed;
    o.players = 4;
    o.levels = std::move(levels);
    o.options = {{"gamesLimit", "1000"}, {"kontra", "1"}, {"re", "1"}};
    return o;
}

// A game of four level-3 seats run on to the first trick with `cards` cards in it and a card
// asked for (the seeds are tried in turn until a Sauspiel is played there and `accept` takes the
// position).
bool reachTrick(driver::Driver& d, int32_t cards, const std::function<bool()>& accept = [] { return true; }) {
    for (uint32_t seed = 3; seed < 200; ++seed) {
        if (!d.startMatch(gameid::kSchafkopf, benchOptions(seed, {3, 3, 3, 3}))) return false;
        const bool there = d.runUntil(
            [&] {
                const TGameState& gs = cg.gs;
                return gs.phase == 5 || (gs.phase == 4 && gs.roundCounter == 1 && gs.bl.inputState == 2 &&
                                         gs.schafkopf.trickPosition == cards + 1 &&
                                         gs.bl.pendingDecision == schafkopf::kDecisionPlay);
            },
            20000);
        if (there && cg.gs.phase == 4 && cg.gs.schafkopf.game.type == schafkopf::kSauspiel && accept()) return true;
    }
    return false;
}

// The hand position of a legal King, 10 or Ace of the seat to play whose observation writes party
// evidence into a view, 0 when none: only such a card runs the inference whole (the expected
// taker, then the working model and a chance for each of the five views).
int32_t evidenceCard() {
    const TSchafkopfState saved = cg.gs.schafkopf;
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > 4) return 0;
    for (int32_t i = 1; i <= spieler[seat].count; ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (!schafkopf::isCardPlayable(c) || !schafkopfki::isFatCard(c)) continue;
        schafkopfki::observeMove(movesink::mkPlayCard, seat, i);
        bool evidence = false;
        for (int32_t v = 0; v <= 4; ++v)
            for (int32_t a = 1; a <= 4; ++a)
                for (int32_t b = 1; b <= 4; ++b)
                    evidence = evidence || cg.gs.schafkopf.views[v].matrix[a][b] != saved.views[v].matrix[a][b];
        cg.gs.schafkopf = saved;
        if (evidence) return i;
    }
    return 0;
}

void BM_SchafkopfCardChoice(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    if (!reachTrick(d, static_cast<int32_t>(state.range(0)))) state.SkipWithError("position not reached");
    for (auto _ : state) {
        schafkopfki::buildCardModel(0);
        benchmark::DoNotOptimize(schafkopfki::chooseCard());
    }
    driver::unregisterGames();
}
BENCHMARK(BM_SchafkopfCardChoice)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SchafkopfObserve(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    int32_t position = 0;
    if (!reachTrick(d, static_cast<int32_t>(state.range(0)), [&] { return (position = evidenceCard()) != 0; }))
        state.SkipWithError("no card with evidence found");
    const TSchafkopfState saved = cg.gs.schafkopf;
    for (auto _ : state) {
        schafkopfki::observeMove(movesink::mkPlayCard, cg.gs.akspieler, position);
        state.PauseTiming();
        cg.gs.schafkopf = saved;
        state.ResumeTiming();
    }
    driver::unregisterGames();
}
BENCHMARK(BM_SchafkopfObserve)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SchafkopfBidding(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    d.startMatch(gameid::kSchafkopf, benchOptions(3, {3, 3, 3, 3}));
    if (!d.runUntil([] { return cg.gs.phase == 3 && cg.gs.bl.inputState == 2; }, 20000))
        state.SkipWithError("bidding not reached");
    for (auto _ : state)
        schafkopfki::evaluateBidding(cg.gs.akspieler);
    driver::unregisterGames();
}
BENCHMARK(BM_SchafkopfBidding)->Unit(benchmark::kMicrosecond);

void BM_SchafkopfSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    const int32_t level = static_cast<int32_t>(state.range(0));
    driver::Options o = benchOptions(1, {level, level, level, level});
    int64_t games = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kSchafkopf, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        o.seed = d.clock().ticks();
        ++games;
    }
    state.SetItemsProcessed(games);
    driver::unregisterGames();
}
BENCHMARK(BM_SchafkopfSelfplay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The seat measured is seat 3 at the level given, the others beginners, seat 1 a computer seat
// too (so it plays at its own level, not as the human's side). Every game with a declarer counts:
// seat 3's wins on the declarer's side (declaring or the called Ace's holder) and defending apart.
void BM_SchafkopfLevels(benchmark::State& state) {
    driver::registerKnownGames();
    const int32_t level = static_cast<int32_t>(state.range(0));
    double sideGames = 0, sideWins = 0, defGames = 0, defWins = 0;
    for (auto _ : state) {
        driver::Driver d;
        d.recording = false;
        driver::Options o = benchOptions(7, {1, 1, level, 1});
        d.startMatch(gameid::kSchafkopf, o);
        for (int32_t n = 0; n < 8000; ++n) {
            const driver::GameOutcome g = d.playGame();
            if (!g.finished) {
                state.SkipWithError(g.message.c_str());
                break;
            }
            const TSchafkopfState& s = cg.gs.schafkopf;
            if (s.game.type != schafkopf::kNone && s.game.type != schafkopf::kRamsch) {
                const bool side = s.declarer == 3 || s.views[0].known[3] == schafkopf::kRe;
                const bool won = g.result.points[3] > 0;
                (side ? sideGames : defGames) += 1;
                (side ? sideWins : defWins) += won ? 1 : 0;
            }
            if (d.matchOver()) {
                o.seed = d.clock().ticks();
                d.startMatch(gameid::kSchafkopf, o);
            } else {
                d.nextGame();
            }
        }
    }
    auto rate = [](double wins, double games) { return games > 0 ? wins / games : 0; };
    auto error = [&](double wins, double games) {
        const double p = rate(wins, games);
        return games > 0 ? std::sqrt(p * (1 - p) / games) : 0;
    };
    state.counters["declarerSideGames"] = sideGames;
    state.counters["declarerSideWinRate"] = rate(sideWins, sideGames);
    state.counters["declarerSideError"] = error(sideWins, sideGames);
    state.counters["defenderGames"] = defGames;
    state.counters["defenderWinRate"] = rate(defWins, defGames);
    state.counters["defenderError"] = error(defWins, defGames);
    driver::unregisterGames();
}
BENCHMARK(BM_SchafkopfLevels)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
