// Texas Hold'em: so far the poker card order and the comparison of two hands; the table flow
// comes with the game.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"
#include "games/casino/pokerchips_eval.h"

namespace poker {

// Writes the poker order into cardPriority for all four suits alike: 2 = 9 .. 6 = 13, 7 = 14,
// 8 = 15, 9 = 16, 10 = 17, Jack 18, Queen 19, King 20, Ace 21, Joker 22.
void setCardOrder();
// 1 when a is better, 2 when b is, 0 when equal: the category, then d1..d6; two sequences of one
// category skip d1, so the wheel loses to 6-5-4-3-2 and ties only with a wheel. Suits never decide.
int32_t compareHandValues(const pokerchips::TPokerHandValue& a, const pokerchips::TPokerHandValue& b);
// Both lists evaluated (without bestFive), then compared.
int32_t compareHands(const THand64& a, const THand64& b);

}  // namespace poker
