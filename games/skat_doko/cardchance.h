// What the Doppelkopf and Schafkopf players share of their reasoning about hidden cards: the
// chance that a seat holds none of a few unknown cards, and how much a certainty weighs as
// evidence about who plays with whom. Both players keep their own rules around these (which
// cards count as unknown, what a known card overrides); the arithmetic is one, and so are the
// small hand lists they keep their knowledge in.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace cardchance {

// The chance that none of n matching unknown cards lies among a seat's `mine` unknown cards while
// the other seats hold `others` unknown cards: the product over j = 0..n-1 of
// (others - j) / (mine + others - j), no card distribution enumerated. 1 when n is 0 or the seat
// holds no unknown card; 0 when the others cannot hold all n (counts out of step with the hands
// included), so the answer stays within 0..1.
double noneAmong(int32_t mine, int32_t others, int32_t n);

// The evidence weight of a certainty x (0..1): 120 above 0.975, stepping down to 1 above 0.525,
// else 0. The bounds are strict.
int32_t evidenceWeight(double x);

// A card as the knowledge lists keep it: rank and suit only.
TCardCode plain(const TCardCode& c);
// The cards of a pile as such a list.
void handOf(int32_t pile, THand& out);
// Whether the list holds the card, and taking one copy of it out (false when it holds none). A
// list whose count runs past its capacity is read only up to the capacity.
bool contains(const THand& h, const TCardCode& c);
bool removeOne(THand& h, const TCardCode& c);

}  // namespace cardchance
