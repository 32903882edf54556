// The Zib-Zib computer player: one decision of the current seat per call. Every playable card
// gets a weight from fixed values, counts of the cards that could follow it and a random jitter
// that shrinks with the seat's level (1 beginner, 2 normal, 3 pro); then the seat calls, stacks,
// wishes, lays its best card, draws or answers, and submits exactly one move (or none when
// nothing is allowed). It keeps no memory between turns.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace zibzibki {

// One decision of the current seat.
void aiStep();
// The seat's computer level 1..3 (every seat plays at 2 while the lobby panel is active).
int32_t seatLevel(int32_t seat);
// One value of the program's random generator, 0..1.
float randomJitter();
// Random jitter of a weight by the current seat's level; x scales its size and chance.
void adjustWeight(float& weight, float x);
// other may follow card: a suit-wish card, or the card's rank, or its suit.
bool follows(const TCardCode& card, const TCardCode& other);
// The jittered count of the cards of a source (1 the own hand, 2 the discard pile, 3 the stock
// and the other hands) that follow the index-th playable card; wantExamined counts all examined.
int32_t followUpCount(int32_t source, int32_t seat, int32_t index, bool wantExamined);
// The jittered count of the seat's non-wish cards of a suit.
int32_t suitWeight(int32_t suit);
// The suit to wish, 1..4 (ties to the higher suit).
int32_t chooseSuit();
// Lays the first hand card the table's playable test accepts; false when there is none.
bool playFirstPlayable();
// Appends a card code to a card list.
void addCard(THand& list, const TCardCode& card);

}  // namespace zibzibki
