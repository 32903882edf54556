// Skat's computer player: answers every decision the flow opens for a computer seat, from the
// seat's evaluation (skat_1::Evaluation), its character (skat::character) and, for the cards, a
// sample of the unseen cards split between the two other seats.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace skatki {

// The controller's turn of the current computer seat: decide.
void aiStep();
// Nothing to set up: the player keeps its knowledge in the hand records.
void initAI();
// Answers the open decision of the current seat through TCG.submitMove.
void decide();

// --- Parts of the decisions (tests) --------------------------------------------------------------

// The Kontra decision of seat at the current level: true says the next level.
bool sayKontra(int32_t seat);
// The two cards the seat lays into the skat.
void discardChoice(int32_t seat, TCardCode& first, TCardCode& second);
// The card the seat plays now (trick marker 2 lead, 1 second, 0 third).
TCardCode spielta(int32_t seat, int32_t marker);
// The other two seats' hands as the seat guesses them: u the next seat's, v the one after.
void sampleHands(int32_t seat, THand& u, THand& v);
// The seat's public void flag for a suit (1..4, 6 trumps).
bool isKnownVoid(int32_t seat, int32_t suit);

}  // namespace skatki
