// Jass: the computer player's search for a match-winning card at its widest (the first card of the
// first trick, nine cards in every hand, Stöck on, every card of the seat tried over the three real
// hands that follow), and whole self-play rounds through the real controller and the headless
// driver (rounds per second) at each computer level.
#include <benchmark/benchmark.h>

#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/tricks/jass.h"
#include "games/tricks/jasski.h"

namespace {

// The 36 cards dealt in a fixed order, Herz trumps, seat 1 to lead the first trick; seats 1 and 2
// hold a trump Queen and King with the first already played in spirit (Stöck state 1), so the
// search adds their 20 wherever they fall.
void firstTrickPosition() {
    TJassState& j = cg.gs.jass;
    j = TJassState();
    j.trumpMode = kHerz;
    j.trickNumber = 0;
    j.stoeckOn = 1;
    j.weisOn = 1;
    j.targetPoints = 1000;
    const int8_t ranks[9] = {kRank6, kRank7, kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    for (int32_t seat = 1; seat <= 4; ++seat) {
        TSpieler& hand = spieler[seat];
        hand.count = 9;
        for (int32_t i = 1; i <= 9; ++i) {
            // Each seat holds cards of every suit, so the followers are seldom forced.
            const int32_t suit = (seat + i) % 4 + 1;
            const int8_t rank = ranks[(i + 2 * seat) % 9];
            hand.k[i].setCode(skat_1::makeCard(rank, suit));
        }
    }
    j.seats[1].stoeck[kHerz] = 1;
    j.seats[2].stoeck[kHerz] = 1;
    cg.gs.akspieler = 1;
    cg.gs.phase = 4;
    jass::setTrickOrder();
    j.legal = jass::legalCards(jass::handOf(1), j.trick);
}

void BM_JassFindWinningCardFirstTrick(benchmark::State& state) {
    firstTrickPosition();
    for (auto _ : state)
        benchmark::DoNotOptimize(jasski::findWinningCard(false));
    int32_t recursions = 0;
    THand trick;
    TCardCode lead = spieler[1].k[1].code();
    lead.id = 1;
    skat_1::handaddk(trick, lead);
    jasski::searchTrick(trick, 1, 1, recursions);
    state.SetItemsProcessed(state.iterations());
    state.counters["nodes/first card"] = benchmark::Counter(static_cast<double>(recursions));
}
BENCHMARK(BM_JassFindWinningCardFirstTrick)->Unit(benchmark::kMicrosecond);

void BM_JassSelfplayRounds(benchmark::State& state) {
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    driver::Options o;
    o.seed = 1;
    o.players = 4;
    o.levels = std::vector<int32_t>(4, static_cast<int32_t>(state.range(0)));
    o.options = {{"targetPoints", "0"}, {"roundsLimit", "1"}};
    int64_t rounds = 0, frames = 0;
    for (auto _ : state) {
        d.startMatch(gameid::kJass, o);
        const driver::GameOutcome g = d.playGame();
        if (!g.finished) state.SkipWithError(g.message.c_str());
        frames += g.frames;
        o.seed = d.clock().ticks();
        ++rounds;
    }
    state.SetItemsProcessed(rounds);
    state.counters["frames/round"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(rounds));
    driver::unregisterGames();
}
BENCHMARK(BM_JassSelfplayRounds)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
