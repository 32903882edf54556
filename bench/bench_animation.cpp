// One animation step of the card table: an idle Zib-Zib table, and one with 52 and with 200
// cards in flight. The flights hold just short of their targets, so every measured step moves
// the same number of cards along their paths.
#include <benchmark/benchmark.h>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"

namespace {

uint8_t zibzib = gameid::kZibZib;

void setUpTable(int stockCards) {
    rng::setSeed(1);
    gameid::bind(&zibzib);
    appseam::Framework fw;
    fw.framesPerSecond = [] { return 60.0f; };
    appseam::setFramework(fw);
    envParam.animationSteps = 15;
    for (auto& p : spieler)
        p = TSpieler();
    for (auto& p : spielerView)
        p = TSpieler();
    for (int id = 1; id <= kPileCount; ++id)
        spieler[id].id = spielerView[id].id = id;
    playerCount = 4;
    glu::clearMoves();
    for (int i = 1; i <= stockCards; ++i)
        spieler[11].k[i].setCode(skat_1::makeCard((i - 1) % 13 + 1, (i - 1) / 13 % 4 + 1));
    spieler[11].count = stockCards;
    glu::layoutTable(0);
}

void tearDown() {
    glu::clearMoves();
    appseam::setFramework(appseam::Framework());
    gameid::bind(nullptr);
}

void BM_StepIdleTable(benchmark::State& state) {
    setUpTable(52);
    for (auto _ : state)
        glu::stepAnimation();
    tearDown();
}
BENCHMARK(BM_StepIdleTable);

// 52 cards dealt from the stock into the four hands.
void BM_Step52CardsFlying(benchmark::State& state) {
    setUpTable(52);
    for (int i = 1; i <= 52; ++i)
        glu::movecard(11, i, -((i - 1) % 4 + 1), (i - 1) / 4 + 1, 1, 2, 3, 0, 0, 1e9f);
    for (auto _ : state)
        glu::stepAnimation();
    state.counters["flying"] = glu::moveQueueCount;
    tearDown();
}
BENCHMARK(BM_Step52CardsFlying);

// A full queue: 200 cards from the stock onto the discard pile, each on its own arc.
void BM_Step200CardsFlying(benchmark::State& state) {
    setUpTable(200);
    for (int i = 1; i <= 200; ++i)
        glu::movecard(11, i, 12, i, 1, 3, 7, 0, 0, 1e9f);
    for (auto _ : state)
        glu::stepAnimation();
    state.counters["flying"] = glu::moveQueueCount;
    tearDown();
}
BENCHMARK(BM_Step200CardsFlying);

}  // namespace
