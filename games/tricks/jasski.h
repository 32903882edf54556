// The Jass computer player: the trump choice with its push test, the Weis answer, the rule play
// of a card, and a search over the rest of the running trick that looks at the real hands and
// plays a card that wins the match at once. Every decision goes as a German line to the log sink.
//
// Seat 3 (the human's partner) and seats of level 3 always try the search; seats of level 1 other
// than seat 3 play a random legal card three times in ten.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace jasski {

// The controller's step for a computer seat: at most one move through TCG.submitMove.
void aiStep();
// "Spieler " + the current seat + " " + text to the log sink.
void log(const std::string& text);

// The suit seat would choose (1..4), or -1 to push when mayPush and its partner holds more of
// the suit the partner would choose.
int32_t chooseTrump(int32_t seat, bool mayPush);
// The hand position of a card with which the current seat's team reaches the target in this
// trick, or 0. showDebug shows every card's value in a message box.
int32_t findWinningCard(bool showDebug);
// The card points the searcher's team takes from the trick as it lies, the seats after prevSeat
// playing their real hands' legal cards, own seats maximising and the others minimising.
int32_t searchTrick(THand& trick, int32_t prevSeat, int32_t searcher, int32_t& recursions);
// The rule play of the current seat: a hand position.
int32_t chooseCard();

// Helpers, each about the current seat.
bool isOwnTeam(int32_t seat);
int32_t partnerSeat(int32_t seat);
int32_t countSuit(int32_t seat, int32_t suit);
bool trickHasThree();
bool partnerWinsTrick();
int32_t trickPointsNow();
bool canTakeTrick(int32_t seat);
// The legal card that takes the trick: a plain one before a trump, the higher value first found.
int32_t pickWinningCard();
// The legal card of lowest value, a plain one before a trump (the first on equal value).
int32_t spieleWertlosePassendeKarte();
// A random legal hand position (0 when none is playable).
int32_t randomLegalCard();

}  // namespace jasski
