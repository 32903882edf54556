// Schwimmen's exchange of one hand card for one table card, chosen by two clicks in either order:
// the first card clicked stays raised as the half of the pair, a second click on it takes the
// choice back, and nothing on the table moves until a card of the other kind completes the pair.
// Then the hand card is laid (the game's ordinary move) and, once the game asks for the table
// card, the chosen one is taken wherever the laid card has pushed it.
//
// Usage: tableclicks asks click() first for a click on a hand or table card; the hover step calls
// step() once a frame and leaves the chosen card raised (isChosen). Every other game passes by.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace swapchoice {

// A click on hand card `handIndex` (0: none) or on slot `slot` of table pile `pile` (0: none).
// True when the click belongs to a swap being chosen and must not be handled further.
bool click(TOZKFramework& app, int32_t handIndex, int32_t pile, int32_t slot);
// Drops a choice that no longer fits the table, and takes the chosen table card once the game asks
// for it.
void step();
// The card is the chosen half of a swap (it stays raised while the pointer moves on).
bool isChosen(int32_t pile, int32_t index);

}  // namespace swapchoice
