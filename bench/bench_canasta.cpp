// Canasta's move searches on a fixed mid-game table of three decks and six seats in teams: the
// best-points search a turn starts with, the going-out search and the smallest first meld, a pro
// seat's whole meld decision and its discard choice, each reported as time per call.
#include <benchmark/benchmark.h>

#include <string>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canasta_search.h"
#include "games/drawdiscard/canastaki.h"

namespace {

uint8_t canastaId = gameid::kCanasta;

TCardCode code(int rank, int suit) {
    return skat_1::makeCard(rank, suit);
}

void setCards(int32_t pile, std::initializer_list<std::pair<int, int>> cards) {
    TSpieler& p = spieler[pile];
    p.count = 0;
    for (const auto& [rank, suit] : cards) {
        ++p.count;
        p.k[p.count] = TCard();
        p.k[p.count].setCode(code(rank, suit));
    }
}

int32_t meld(int32_t seat, std::initializer_list<std::pair<int, int>> cards) {
    cg.gs.akspieler = seat;
    const int32_t row = k12.addRow(seat, static_cast<int32_t>(cards.size()));
    k12.rows[row].tag = static_cast<uint8_t>(seat);
    TSpieler& pile = spieler[pileTrick];
    int32_t j = 0;
    for (const auto& [rank, suit] : cards) {
        TCard& c = pile.k[++pile.count];
        c = TCard();
        c.setCode(code(rank, suit));
        c.hi = row;
        c.meldSlot = ++j;
    }
    k12.rebuildFromCards();
    return row;
}

// Six seats in three sides of two, three decks; seat 1's side has melded kings, a canasta of
// aces and red threes, the other sides have melds of their own; seat 1 holds 24 cards.
struct MidGame {
    MidGame() {
        gameid::bind(&canastaId);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        cg.gs.can = TCanastaState();
        cg.playerCount = 6;
        ::playerCount = 6;
        canasta::defaultOptions();
        cg.gs.can.deckSets = 3;
        cg.gs.can.teamPlay = 1;
        canasta::setTeams();
        canasta::setCardOrder();
        meldtable::install();
        meldtable::setTeamTest(canasta::sameTeam);
        meld(1, {{kRankKing, 1}, {kRankKing, 2}, {kRankKing, 3}, {kRank2, 4}});
        meld(4, {{kRankAce, 1}, {kRankAce, 2}, {kRankAce, 3}, {kRankAce, 4}, {kRankAce, 1}, {kRankAce, 2},
                 {kRankJoker, 1}});
        meld(1, {{kRank3, kHerz}, {kRank3, kKaro}});
        meld(2, {{kRankQueen, 1}, {kRankQueen, 2}, {kRankQueen, 3}});
        meld(5, {{kRank7, 1}, {kRank7, 2}, {kRank7, 3}, {kRankJoker, 2}});
        meld(3, {{kRank8, 1}, {kRank8, 2}, {kRank8, 4}});
        setCards(1, {{kRankJack, 1}, {kRankJack, 2}, {kRankJack, 3}, {kRank10, 1}, {kRank10, 4}, {kRank9, 1},
                     {kRank9, 2}, {kRank9, 3}, {kRank9, 4}, {kRank2, 1}, {kRank2, 3}, {kRankJoker, 2},
                     {kRank4, 1}, {kRank4, 2}, {kRank5, 3}, {kRank5, 4}, {kRank6, 1}, {kRank6, 2},
                     {kRank6, 3}, {kRankKing, 4}, {kRankQueen, 4}, {kRank3, kKreuz}, {kRank3, kPik},
                     {kRank7, 4}});
        setCards(pileDiscard13, {{kRank5, 1}, {kRank4, 3}, {kRankJack, 4}});
        cg.gs.akspieler = 1;
        cg.gs.can.firstMeldMade[canasta::sideOf(1)] = 1;
        for (int32_t i = 1; i <= spieler[1].count; ++i) {
            TCardCode c = spieler[1].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(hand, c);
        }
    }
    ~MidGame() {
        meldtable::setTeamTest(nullptr);
        meldtable::uninstall();
        gameid::bind(nullptr);
    }
    THand hand;
};

void BM_CanastaFindMaxPointsMove(benchmark::State& state) {
    MidGame table;
    TCanastaMovePlan plan;
    for (auto _ : state) {
        canasta::findMaxPointsMove(1, false, plan);
        benchmark::DoNotOptimize(plan.total);
    }
    state.counters["entries"] = plan.count;
}
BENCHMARK(BM_CanastaFindMaxPointsMove)->Unit(benchmark::kMicrosecond);

void BM_CanastaFertigzug(benchmark::State& state) {
    MidGame table;
    // A hand of 18 that goes out: three melds of three, two pairs with a wild card each, a nine
    // and a king laid off, a seven to discard.
    THand hand;
    for (const auto& [rank, suit] : std::initializer_list<std::pair<int, int>>{
             {kRankJack, 1}, {kRankJack, 2}, {kRankJack, 3}, {kRank9, 1}, {kRank9, 2}, {kRank9, 3},
             {kRank9, 4}, {kRank6, 1}, {kRank6, 2}, {kRank6, 3}, {kRank10, 1}, {kRank10, 4},
             {kRank4, 1}, {kRank4, 2}, {kRank2, 1}, {kRankJoker, 2}, {kRankKing, 4}, {kRank7, 4}}) {
        TCardCode c = code(rank, suit);
        c.id = static_cast<int16_t>(hand.anz + 1);
        skat_1::handaddk(hand, c);
    }
    TCanastaMovePlan plan;
    for (auto _ : state) {
        canasta::Fertigzug(1, hand, TCardCode(), plan, false);
        benchmark::DoNotOptimize(plan.total);
    }
    state.counters["entries"] = plan.count;
}
BENCHMARK(BM_CanastaFertigzug)->Unit(benchmark::kMicrosecond);

void BM_CanastaMinzug2(benchmark::State& state) {
    MidGame table;
    // Seat 5 has just opened its side's first meld with the sevens; seat 2, at a total of 1500,
    // looks for the smallest meld that completes it.
    cg.gs.can.firstMeldMade[canasta::sideOf(2)] = 0;
    cg.gs.akspieler = 2;
    cg.gs.seatTotals[2] = 1500;
    canasta::setFirstMeldMinimum();
    cg.gs.can.laidPoints = 65;
    TCanastaMovePlan plan;
    for (auto _ : state) {
        canasta::Minzug2(2, table.hand, TCardCode(), plan);
        benchmark::DoNotOptimize(plan.total);
    }
    state.counters["entries"] = plan.count;
}
BENCHMARK(BM_CanastaMinzug2)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The moves a decision submits are only counted: the flow does not run.
class CountingSink : public movesink::Sink {
public:
    void submitMove(uint8_t, int32_t, int32_t, const THand*, int32_t, bool, bool) override { ++moves; }
    int64_t moves = 0;
};

// A pro seat's meld decision on the mid-game table: the finishing search, the urgency, the
// best-points plan and its first part.
void BM_CanastaProMeldDecision(benchmark::State& state) {
    MidGame table;
    CountingSink sink;
    movesink::Sink* previous = movesink::setSink(&sink);
    cg.gs.phase = 4;
    cg.gs.stepCounter = 3;
    cg.gs.seatSettings[1][0] = 3;
    setCards(pileStock, {{kRank7, 1}, {kRank7, 2}, {kRank7, 3}});
    for (auto _ : state) {
        cg.gs.can.planActive = 0;
        cg.gs.roundCounter = 1;
        canastaki::aiStep();
    }
    state.counters["moves"] = static_cast<double>(sink.moves);
    movesink::setSink(previous);
    cg.gs.phase = 0;
    cg.gs.stepCounter = 0;
}
BENCHMARK(BM_CanastaProMeldDecision)->Unit(benchmark::kMicrosecond);

// A pro seat's discard choice over its 24 cards.
void BM_CanastaChooseDiscard(benchmark::State& state) {
    MidGame table;
    int32_t at = 0;
    for (auto _ : state) {
        at = canastaki::chooseDiscard(1, 3);
        benchmark::DoNotOptimize(at);
    }
    state.counters["position"] = at;
}
BENCHMARK(BM_CanastaChooseDiscard)->Unit(benchmark::kMicrosecond);

}  // namespace
