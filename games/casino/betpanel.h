// The four stake buttons of the decision bar, shared by Poker and Blackjack: in two columns beside
// a button of the bar. In Blackjack and "17 und 4" they stand beside the bet shown on the bar,
// shown only while the player is asked for the bet, each enabled while its step can still change
// the bet.
#pragma once
#include <cstdint>
#include <vector>

struct TOZKElement;

namespace pokerchips {

// The stake buttons' side in the bar's units: large enough to read their arrows and to hit them
// at the smallest window (the builder makes them 18, a third of a bar button's height in a 640 x
// 480 window).
constexpr int16_t kStakeButtonSize = 30;

// Sizes the four buttons and places them in two columns right of `beside`, the small steps
// first, one row above and one below its middle; `aspect` is the framework's screen factor.
void placeStakeButtons(const TOZKElement& beside, float aspect);
// Places Poker's four buttons in the bar's row, two each side of its raise button (`answers[2]`),
// whose offer they change: the lowering steps left of it, the raising steps right, the large steps
// outermost. The answer buttons narrow to make room, each toward what its longest caption needs,
// so the row keeps its ends: above the row the buttons lay over the board's cards from the flop
// on, beside it over the right-hand seat's stacks and the player's markers.
void placeRaiseButtons(const std::vector<int32_t>& answers);
// Places, shows and enables the four buttons for the open decision (hides them otherwise).
void layoutBetPanel();

}  // namespace pokerchips
