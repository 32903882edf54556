// Canasta's move searches: greedy, deterministic passes that turn a hand into a plan of melds to
// lay out and cards to lay off onto the side's meld rows.
//   Maximalpunktzahl  lay as many points as possible (judges taking the discard pile, and the
//                     meld forced after taking a frozen one)
//   Minzug2           the smallest first meld that reaches the side's first-meld minimum
//   Fertigzug         lay everything but one card: go out
// The computer player plays a plan entry by entry. A card code of rank 0 is "no forced card".
#pragma once
#include <cstdint>

#include "controller/gameareas.h"
#include "core/cards/cards.h"

namespace canasta {

// The identity a search gives the forced card once a planned meld holds it.
constexpr int16_t kForcedMark = 777;

// --- Plans ----------------------------------------------------------------------------------------

// Stores the list as entry index (0: appended) to be laid out as a new meld, with its points and
// value. A full plan takes nothing.
void addPlanEntry(TCanastaMovePlan& plan, const THand& list, int32_t index);
// The same, to be laid off onto meld row `row`.
void addPlanLayOff(TCanastaMovePlan& plan, const THand& list, int32_t row, int32_t index);
// Removes an entry, closing the gap.
void deletePlanEntry(TCanastaMovePlan& plan, int32_t index);
// Moves one entry to another place, shifting the ones between.
void movePlanEntry(TCanastaMovePlan& plan, int32_t from, int32_t to);
// Recomputes every entry's points and the total.
void sumPlanPoints(TCanastaMovePlan& plan);
// An entry is a canasta, or the single cards laid off onto one row bring it to seven or more.
bool planMakesCanasta(const TCanastaMovePlan& plan);
// Wild single-card lay-offs go behind the naturals laid off onto the same row.
void orderWildLayOffs(TCanastaMovePlan& plan);
// Every card of the plan, in order.
THand planCards(const TCanastaMovePlan& plan);

// --- Rank groups --------------------------------------------------------------------------------------

struct TRankGroups {
    int32_t count = 0;
    Arr1<THand64, 60> groups = {};
    Arr1<int32_t, 60> points = {};
};
// One group per rank, in the order in which the ranks first occur.
TRankGroups rankGroups(const THand& hand);
// Highest card points of a group's first card first; among equals the smaller group first
// (stable).
void sortGroups(TRankGroups& groups);

// --- Builders -------------------------------------------------------------------------------------------

// Up to three cards of the rank: the card of the suit first, then the other naturals of the rank,
// then wild cards (jokers before twos), each in hand order.
THand buildForcedMeld(const THand& hand, int32_t rank, int32_t suit);
// Every natural card of the rank and wild cards up to seven cards (jokers first); a wild rank
// gives seven wild cards.
THand buildCanasta(const THand& hand, int32_t rank);
// The hand card that moves a row towards a canasta; no card when none does.
TCardCode canastaCompletingCard(int32_t row, const THand& hand);

// --- The searches ------------------------------------------------------------------------------------

void Maximalpunktzahl(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan, bool withPile);
void Minzug2(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan);
void Fertigzug(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan, bool firstMeldNeeded);
// Maximalpunktzahl for the seat's hand as if it took the discard pile: the pile's top card joins
// the hand as the forced card; with an empty pile the turn's Kartenzwang is. The flag changes
// nothing.
void findMaxPointsMove(int32_t seat, bool flag, TCanastaMovePlan& plan);

}  // namespace canasta
