// The random move: one legal move for the seat whose turn it is, read from the decision bar and
// submitted through the move sink (movesink.h). The base card-AI object plays it, and the
// controller uses it when a seat must move on its own.
#pragma once
#include <cstdint>

namespace gtool {

// The decision kinds "b" (98) and "j" (106), for which the decision bar shows the chip controls.
bool isChipDecision(int32_t kind);

// Submits one legal move: a card, a draw or an answer to the open decision. forced: the seat
// must move now (always the first playable card, the game's own choice for a few decisions, the
// last answer); otherwise cards and answers are chosen at random. Nothing is submitted when
// nothing is legal.
void randomMove(bool forced);

}  // namespace gtool
