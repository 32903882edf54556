// The Rommé computer player's search: searchMelds at depth 8 on fourteen cards with two jokers
// (two decks, twenty rows on each side of the table), a pro seat's whole lay-out decision on that
// table, Gin Rummy's best arrangement of ten and eleven cards, and its card buttons refreshed
// after a knock. Each iteration takes the next of a fixed set of seeded hands; the counters give
// the plans the search left in its buffer and how often the buffer filled.
#include <benchmark/benchmark.h>

#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/rommeki.h"

namespace {

constexpr int kHands = 64;

void setUpTable(bool gin) {
    central::createController();
    meldtable::install();
    romme::registerRoles();
    cg.gameType = gameid::kRomme;
    cg.gs.romme.variantGinRummy = gin ? 1 : 0;
    ::playerCount = 2;
    cg.playerCount = 2;
    cg.gs.akspieler = 1;
    for (int32_t p = 1; p <= kPileCount; ++p)
        spieler[p] = TSpieler();
    romme::defaultOptions(gin);
    cg.gs.romme.options.minFirstMeld = 0;
    romme::buildCardOrders();
}

// A meld row of these cards for the owner.
void layRow(int32_t owner, const std::vector<TCardCode>& cards) {
    cg.gs.akspieler = owner;
    const int32_t row = k12.addRow(owner, static_cast<int32_t>(cards.size()));
    cg.gs.akspieler = 1;
    TSpieler& pile = spieler[pileTrick];
    for (size_t j = 0; j < cards.size(); ++j) {
        TCard& c = pile.k[++pile.count];
        c.setCode(cards[j]);
        c.hi = row;
        c.meldSlot = static_cast<int32_t>(j + 1);
    }
}

// Twenty rows a side: runs of three in every suit and sets of three, as a long hand leaves them.
void layTwentyAndTwenty() {
    const int8_t firsts[] = {kRank2, kRank5, kRank8, kRankJack};
    int32_t n = 0;
    for (int32_t owner : {1, 2})
        for (int32_t i = 0; i < 20; ++i, ++n) {
            const int8_t suit = static_cast<int8_t>(1 + n % 4);
            if (i % 2 == 0) {
                int8_t r = firsts[(n / 4) % 4];
                std::vector<TCardCode> run;
                for (int k = 0; k < 3; ++k, r = static_cast<int8_t>(romme::rankAbove(r)))
                    run.push_back(skat_1::makeCard(r, suit));
                layRow(owner, run);
            } else {
                const int8_t rank = static_cast<int8_t>(1 + n % 13);
                layRow(owner, {skat_1::makeCard(rank, 1), skat_1::makeCard(rank, 2), skat_1::makeCard(rank, 3)});
            }
        }
    k12.rebuildFromCards();
}

// Seeded hands from a shoe of the game's decks; with jokers, the first two cards are jokers.
std::vector<THand> hands(int32_t cards, int32_t decks, int32_t jokers, uint32_t seed) {
    std::vector<TCardCode> shoe;
    for (int32_t d = 0; d < decks; ++d)
        for (int32_t rank = 1; rank <= 13; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit)
                shoe.push_back(skat_1::makeCard(rank, suit));
    rng::setSeed(seed);
    std::vector<THand> out;
    for (int h = 0; h < kHands; ++h) {
        THand hand;
        for (int32_t j = 0; j < jokers; ++j)
            skat_1::handaddk(hand, skat_1::makeCard(kRankJoker, 1 + j));
        std::vector<TCardCode> left = shoe;
        while (hand.anz < cards) {
            const size_t i = rng::randomInt(static_cast<uint32_t>(left.size()));
            skat_1::handaddk(hand, left[i]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
        out.push_back(hand);
    }
    return out;
}

void countPlans(benchmark::State& state, int64_t plans, int64_t full, int64_t calls) {
    state.counters["plans/call"] = benchmark::Counter(static_cast<double>(plans) / static_cast<double>(calls));
    state.counters["full%"] = benchmark::Counter(100.0 * static_cast<double>(full) / static_cast<double>(calls));
}

void BM_RommeSearchMelds(benchmark::State& state) {
    setUpTable(false);
    cg.gs.romme.options.decks = 2;
    cg.gs.romme.options.duplicateSuits = 1;
    layTwentyAndTwenty();
    const std::vector<THand> all = hands(14, 2, 2, 7);
    int64_t calls = 0, plans = 0, full = 0;
    for (auto _ : state) {
        rommeki::searchMelds(all[static_cast<size_t>(calls % kHands)], 8);
        plans += rommeki::Zugbuffer.count;
        full += rommeki::Zugbuffer.count >= rommeki::kBufferPlans;
        ++calls;
    }
    countPlans(state, plans, full, calls);
    meldtable::uninstall();
    gameentry::unregisterAll();
}
BENCHMARK(BM_RommeSearchMelds)->Unit(benchmark::kMillisecond);

void BM_GinBestArrangement(benchmark::State& state) {
    setUpTable(true);
    const int32_t cards = static_cast<int32_t>(state.range(0));
    const std::vector<THand> all = hands(cards, 1, 0, 11);
    int64_t calls = 0, plans = 0, full = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const THand& hand = all[static_cast<size_t>(calls % kHands)];
        TSpieler& seat = spieler[1];
        seat.count = hand.anz;
        for (int32_t i = 1; i <= hand.anz; ++i)
            seat.k[i].setCode(hand.k[i]);
        state.ResumeTiming();
        rommeki::bestArrangement(0);
        plans += rommeki::Zugbuffer.count;
        full += rommeki::Zugbuffer.count >= rommeki::kBufferPlans;
        ++calls;
    }
    countPlans(state, plans, full, calls);
    meldtable::uninstall();
    gameentry::unregisterAll();
}
BENCHMARK(BM_GinBestArrangement)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);

// Puts a hand into a seat's pile.
void giveHand(int32_t seat, const THand& hand) {
    TSpieler& p = spieler[seat];
    p.count = hand.anz;
    for (int32_t i = 1; i <= hand.anz; ++i)
        p.k[i].setCode(hand.k[i]);
}

// A pro seat's whole lay-out decision in Rommé: the search at depth 8, the danger value, the plan
// chosen and its first move submitted, with fourteen cards and two jokers against a table of
// twenty rows a side.
void BM_RommeProLayOutDecision(benchmark::State& state) {
    setUpTable(false);
    cg.gs.romme.options.decks = 2;
    cg.gs.romme.options.duplicateSuits = 1;
    layTwentyAndTwenty();
    TGameState& gs = cg.gs;
    gs.seatSettings[2][0] = 3;
    const std::vector<THand> all = hands(14, 2, 2, 7);
    giveHand(1, all[0]);
    int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        giveHand(2, all[static_cast<size_t>(calls % kHands)]);
        gs.phase = 4;
        gs.stepCounter = 3;
        gs.akspieler = 2;
        gs.romme.layOutCalls = 1;
        gs.gameValue2 = 1;
        state.ResumeTiming();
        rommeki::aiStep();
        ++calls;
    }
    meldtable::uninstall();
    gameentry::unregisterAll();
}
BENCHMARK(BM_RommeProLayOutDecision)->Unit(benchmark::kMillisecond);

// Gin Rummy's card buttons just after a knock: each card of the eleven may go only when the hand
// without it stays within the knock limit, a best arrangement per card (the cache emptied first,
// as after every step).
void BM_GinCardButtonsAfterKnock(benchmark::State& state) {
    setUpTable(true);
    TGameState& gs = cg.gs;
    gs.romme.knocked = 1;
    gs.romme.knockLayoutDone = 0;
    gs.romme.knockLimit = 10;
    gs.phase = 4;
    gs.stepCounter = 9;
    gs.bl.mayPlayCard = 1;
    const std::vector<THand> all = hands(11, 1, 0, 11);
    int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        giveHand(1, all[static_cast<size_t>(calls % kHands)]);
        gs.akspieler = 1;
        state.ResumeTiming();
        romme::clearDeadwoodCache();
        romme::refreshCardButtons();
        ++calls;
    }
    meldtable::uninstall();
    gameentry::unregisterAll();
}
BENCHMARK(BM_GinCardButtonsAfterKnock)->Unit(benchmark::kMillisecond);

}  // namespace
