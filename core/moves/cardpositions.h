// The second pile layout, of Blackjack and War: cards spread in a row or flipped open, and the
// height of a stock slot.
#pragma once
#include <cstdint>

namespace cardpositions {

// The height of slot i in the stock: 2i; in Blackjack lower with three decks (1.4i with the
// Blackjack flag clear, 1.8i with it set) and with two decks and the flag clear (1.8i).
float spacing(int32_t i);

// Lays out slots start .. start + count - 1 of a seat in Blackjack and War. kind 6 opens a card
// in place (its display slot takes the real slot's pose, then a face-up card rises and a face-down
// one turns); any other kind places the cards: faceMode 1 a straight row, 2 face down, 3 face up.
void stackPoses(int32_t pile, int32_t start, int32_t count, int32_t kind, int32_t faceMode);

}  // namespace cardpositions
