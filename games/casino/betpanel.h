// The four stake buttons of the decision bar in Blackjack and "17 und 4": beside the bet shown
// on the bar, shown only while the player is asked for the bet, each enabled while its step can
// still change the bet.
#pragma once

namespace pokerchips {

// Places, shows and enables the four buttons for the open decision (hides them otherwise).
void layoutBetPanel();

}  // namespace pokerchips
