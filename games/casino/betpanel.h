// The four stake buttons of the decision bar, shared by Poker and Blackjack: in two columns beside
// a button of the bar. In Blackjack and "17 und 4" they stand beside the bet shown on the bar,
// shown only while the player is asked for the bet, each enabled while its step can still change
// the bet.
#pragma once
#include <cstdint>

struct TOZKElement;

namespace pokerchips {

// The stake buttons' side in the bar's units: large enough to read their arrows and to hit them
// at the smallest window (the builder makes them 18, a third of a bar button's height in a 640 x
// 480 window).
constexpr int16_t kStakeButtonSize = 30;

// Sizes the four buttons and places them in two columns right of `beside`, the small steps
// first, one row above and one below its middle; `aspect` is the framework's screen factor.
void placeStakeButtons(const TOZKElement& beside, float aspect);
// Places Poker's four buttons in one row above the bar's raise button, whose offer they change:
// the lowering steps left, the raising steps right, the large steps outermost. Beside the bar's
// last button they stood over the right-hand seat's stacks in every window shape.
void placeRaiseButtons(const TOZKElement& raise);
// Places, shows and enables the four buttons for the open decision (hides them otherwise).
void layoutBetPanel();

}  // namespace pokerchips
