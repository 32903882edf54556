// The Schwimmen computer player: one move of the current seat per call. It looks at its own
// hand, the table and the other seats' hands, plans its exchange for the whole turn (the hand
// card laid now, the table card taken at the next decision) and keeps the plan in the seat's
// twelve values of cg.gs.schwimmen.aiPlans. Levels: 1 beginner (one comparison in five is a coin
// toss), 2 normal (compares hand values), 3 pro (compares values lowered by what the next seats
// could reach, under positive scoring).
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace schwimmenki {

// The twelve values of a seat's plan record, in order.
enum PlanValue : int32_t {
    kGive = 0,        // hand position of the card to give: -1 keep, 0 all three, 1..3
    kTake = 1,        // table position of the card to take, 1..3
    kHandCard = 2,    // the hand card's code (TCardCode::raw)
    kTableCard = 3,   // the table card's code
    kKind = 4,        // 0 keep, 1 exchange one card, 2 exchange all
    kKey = 5,         // the plan key
    kScore = 6,       // the plan score
    kSuit = 7,        // the seat's collected suit
    kRank = 8,        // the seat's collected rank
    kLastKeys = 9,    // 9, 10, 11: the last three plan keys, newest first
};
enum PlanKind : int32_t { kKeep = 0, kExchangeOne = 1, kExchangeAll = 2 };

// A plan as the evaluation builds it.
struct Plan {
    int32_t give = -1;
    int32_t take = 0;
    TCardCode handCard;
    TCardCode tableCard;
    int32_t kind = kKeep;
    int32_t key = 0;
    int32_t value = 0;       // the hand's value after the exchange
    int32_t nextBest = 0;    // the best the next seat could reach with the table left behind
    int32_t othersBest = 0;  // the best any later seat could reach
    int32_t score = 0;       // the value, lowered when an opponent could beat it
};

// One move of the current seat, by the open decision.
void aiStep();
// A taken move of the current seat (kind, a, b as submitted): the seat's known cards and its
// collected suit and rank follow it.
void observeMove(int32_t kind, int32_t a, int32_t b);
// An exchange that reaches 31 (kind 2 or 1), else kind 0.
Plan findKnack();
// The best exchange of the current seat.
Plan evaluate();
// The candidate is better than the best plan so far, by the current seat's level.
bool isBetter(Plan& candidate, Plan& best);
// The plan key of a plan (kind, the cards, the passes in a row).
int32_t planKey(const Plan& plan);
// The seat still has a turn in this game.
bool stillToMove(int32_t seat);
// Every seat's collected suit (rank) refreshed; false when another seat still to move collects it.
bool suitCollected(int32_t suit);
bool rankCollected(int32_t rank);
// A seat has knocked in this game.
bool isKnocked();
// The seat's computer level 1..3 (every seat plays at 2 while the lobby panel is active).
int32_t seatLevel(int32_t seat);

}  // namespace schwimmenki
