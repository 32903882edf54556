// The picking state: what lies under the mouse, as the picking frame decodes it and the shell
// and the card moves read and reset it; and the card helpers picking shares with the moves.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace glu {

// The object under the mouse as the shell uses it: 0 nothing; a hand index of seat 1 (in Old
// Maid of any seat). Every landed card clears it.
extern int32_t pickedObject;
// The object the previous picking frame found.
extern int32_t lastPick;
// When not 0, the next picking frame reports it as pickedObject and clears it (keyboard play).
extern int32_t forcedPick;
// The table pile (11, 12, 13; in Old Maid the seat) and 1-based slot of the card under the mouse.
extern int32_t pickedPile;
extern int32_t pickedSlot;
// Their values of the frame before.
extern int32_t prevPickedPile;
extern int32_t prevPickedSlot;
// 1 while the picking frame is drawn.
extern uint8_t pickingActive;

// The sorted place of a card in a pile: scanning from the top card down, the first slot k whose
// rank code is below the card's gives k + 1; 1 when no slot does (an empty pile: 1). With
// probeOnly nothing is changed (the only use).
int32_t sortedInsertPosition(const TSpieler& record, const TCardCode& card, bool probeOnly);

}  // namespace glu
