// The table's questions to the running game (may this card be played, is this hand open, where
// do this game's piles lie), each one dispatch through the game entry table with the role's
// default for a game that lacks it, plus the table queries that depend on the game.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

namespace glu {

// The pass the card drawers are in; set by the scene dispatcher (2 is the shadow pass).
extern int32_t renderPass;
// The 55 general-purpose elements of the game HUD dialog; the shell stores their numbers when it
// builds its dialogs (0 until then).
extern Arr1<int32_t, 55> hudElements;

// --- Game hooks --------------------------------------------------------------------------------

// The seat's hand is drawn face up; never in the shadow pass; false for a seat outside 1..20.
bool isHandOpen(int32_t seat);
// The hand card may be played now (the table dims the others and offers only these to picking);
// false while the controller does not let the local seat play.
bool mayPlayCard(const TCardCode& card);
// card may follow reference; flag goes to Zib-Zib. False while the local seat may not play.
bool cardMatches(const TCardCode& card, const TCardCode& reference, bool flag);
// Every hand card is drawn bright: while the local seat may not play, or outside the game's
// card-play phase.
bool allCardsBright();

// Layout hooks, run by the seat and table layout after their own poses.
void drawPileHook(TSpieler& record, int32_t n);
void drawTableHook();
void arrangeHand();

// --- Table queries that depend on the game -----------------------------------------------------

// Unplayable cards of the pile are faded (the fade setting, or the game's own rule).
bool isFadeActive(int32_t pile);
// The last-trick panel is fading in or shown and, in a network game, nothing is outstanding.
bool isLastTrickShown();
// The pile is drawn as a face-down stack: piles 7..11 in Doppelkopf, Schafkopf, Jass and Hearts,
// pile 11 in every other game.
bool isStackPile(int32_t pile);
// Of a stack only the bottom card and the top resting card are drawn: false above the pile's
// count; true for slot 1 and for the highest slot whose card is not flying.
bool isDrawnStackCard(int32_t pile, int32_t index);
// The suit of the last card put on the discard pile, or the suit the game says counts there
// (Zib-Zib's wished suit).
int32_t activeDiscardSuit();
// The i-th general-purpose HUD element (i 0..54; a larger i gives the last one, a negative one 0).
int32_t hudElement(int32_t i);

}  // namespace glu
