// Skat's numbers: the evaluation of a deal's three hands (prepareEvaluation, the rule files in
// the system's file cache; and the three evaluations alone with the rule caches loaded) and the
// scoring of a finished game, the computer player's card for a trick's first card, and whole
// self-play games per second. Run from the repository folder, where data/oldsk lies.
#include <benchmark/benchmark.h>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skatki.h"

namespace {

uint8_t skatId = gameid::kSkat;

// A shuffled deck dealt ten cards a seat, the skat left on the stock.
void dealSeeded(uint32_t seed) {
    rng::setSeed(seed);
    skat::makeDeck();
    TSpieler& stock = spieler[pileStock];
    for (int32_t seat = 1; seat <= 3; ++seat) {
        spieler[seat].count = 10;
        for (int32_t i = 1; i <= 10; ++i) spieler[seat].k[i] = stock.k[(seat - 1) * 10 + i];
    }
    stock.k[1] = stock.k[31];
    stock.k[2] = stock.k[32];
    stock.count = 2;
}

void setUp() {
    gameid::bind(&skatId);
    cg.gs.skat = TSkatState();
    skat::registerRoles();
}

void BM_SkatPrepareEvaluation(benchmark::State& state) {
    setUp();
    dealSeeded(3);
    skat_1::prepareEvaluation();  // the files once into the system's cache
    for (auto _ : state) skat_1::prepareEvaluation();
    state.SetItemsProcessed(state.iterations());
    gameentry::unregisterAll();
    gameid::bind(nullptr);
}
BENCHMARK(BM_SkatPrepareEvaluation)->Unit(benchmark::kMicrosecond);

void BM_SkatEvaluateThreeHandsWarmCache(benchmark::State& state) {
    setUp();
    dealSeeded(3);
    skat_1::prepareEvaluation();  // the rule caches stay loaded below
    for (auto _ : state)
        for (int32_t seat = 1; seat <= 3; ++seat) skat_1::evaluateHand(seat);
    state.SetItemsProcessed(state.iterations());
    gameentry::unregisterAll();
    gameid::bind(nullptr);
}
BENCHMARK(BM_SkatEvaluateThreeHandsWarmCache)->Unit(benchmark::kMicrosecond);

void BM_SkatScoreGame(benchmark::State& state) {
    setUp();
    skat_1::resetTexts();
    TSkatState& s = cg.gs.skat;
    s.options.bockRamsch = 1;
    s.options.kontraRe = 1;
    s.options.bockRounds = 3;
    s.options.triggers[skat_1::kTriggerOver100] = 1;
    s.game.gameType = s.contract.contractType = 11;
    s.game.declarer = s.contract.declarer = 1;
    s.game.highestBid[1] = 48;
    s.game.hand = 1;
    s.game.kontraLevel = 2;
    s.specialGame.set("B");
    dealSeeded(5);
    skat_1::dealtHands[1] = THand();
    skat::rebuildHandList(1);
    skat_1::dealtHands[1] = spieler[1].hand;
    skat_1::declarerTricks = spieler[1].hand;
    skat_1::seatTricks[1] = spieler[1].hand;
    skat::rebuildHandList(2);
    skat_1::defenderTricks = spieler[2].hand;
    for (auto _ : state) {
        s.game.gameType = 11;
        s.pendingSpecialGames.set("");
        TGameResult r;
        skat::scoreGame(r);
        benchmark::DoNotOptimize(r.points[1]);
    }
    state.SetItemsProcessed(state.iterations());
    gameentry::unregisterAll();
    gameid::bind(nullptr);
}
BENCHMARK(BM_SkatScoreGame)->Unit(benchmark::kMicrosecond);

// The card a seat leads to the first trick of a Grand: the sampling of the unseen cards and the
// lead, as the computer player decides it in a game (microseconds a decision).
void BM_SkatDecideFirstTrickCard(benchmark::State& state) {
    setUp();
    dealSeeded(5);
    skat_1::prepareEvaluation();
    TSkatState& s = cg.gs.skat;
    s.contract.contractType = skat_1::kGrand;
    s.contract.declarer = 1;
    s.game.gameType = skat_1::kGrand;
    s.trickLeader = 1;
    skat_1::setCardOrder(skat_1::kGrand);
    skat_1::handClear(skat_1::currentTrick);
    for (auto _ : state) benchmark::DoNotOptimize(skatki::spielta(1, 2));
    state.SetItemsProcessed(state.iterations());
    gameentry::unregisterAll();
    gameid::bind(nullptr);
}
BENCHMARK(BM_SkatDecideFirstTrickCard)->Unit(benchmark::kMicrosecond);

// Whole three-seat games of computer players through the real controller and the headless
// driver (items per second: games per second), at each level.
void BM_SkatSelfplay(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    const int level = static_cast<int>(state.range(0));
    o.levels = {level, level, level};
    int64_t games = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kSkat, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        o.seed = d.clock().ticks();
        ++games;
    }
    state.SetItemsProcessed(games);
    skat::setCharacterLevels({});
    gameoptions::setReader(gameid::kSkat, nullptr);
    driver::unregisterGames();
}
BENCHMARK(BM_SkatSelfplay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
