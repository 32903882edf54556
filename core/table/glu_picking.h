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

// Starts raising (mode 0) or lowering (mode 1) the card in (pile, index) in place; index 0 is
// the pile's top card. Lowering a card that is not lifted does nothing; a raised card sinks from
// where it is.
void startCardLift(TCardFlight& flight, int32_t mode, int32_t pile, int32_t index);

// Resting poses move between slots while the cards keep their slots. Nothing for seat 1 (its
// hand is laid out by the layout) or for slots outside the pile's range.
// The poses of slots from..to walk one place towards from (from < to) or towards to (from > to),
// through neighbour swaps: shiftCardPose(p, 3, 6) puts slot 3's pose on slot 6.
void shiftCardPose(int32_t pile, int32_t from, int32_t to);
// Exchanges the resting poses of two slots of a pile.
void swapCardPose(int32_t pile, int32_t i, int32_t j);
// Copies a resting pose (position, angles, crosswise and the shape values).
void copyCardPose(const TCardPose& source, TCardPose& target);

// Of two overlapping meld cards in slots a and b of pile 12, a lies in front (its meld pose is
// at least as near as b's). True outside Rommé, Gin Rummy and Canasta and for a slot outside the
// pile, so picking keeps its plain rule there.
bool isMeldCardInFront(int32_t a, int32_t b);

// The sorted place of a card in a pile: scanning from the top card down, the first slot k whose
// rank code is below the card's gives k + 1; 1 when no slot does (an empty pile: 1). With
// probeOnly nothing is changed (the only use).
int32_t sortedInsertPosition(const TSpieler& record, const TCardCode& card, bool probeOnly);

}  // namespace glu
