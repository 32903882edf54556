// Poker's computer player: a seat's level and win chances, its betting situation, the decision
// by level (the case base after the flop, rule tables before it and as the fallback), the answer
// it posts and its comment, and the case base's part in the hand (recording, keeping, pruning).
//
// Chances are 0..1; the situation keeps them as bytes 0..255. Randomness is the program's one
// generator: rand() is rng::random(), random(k) is rng::randomInt(k).
#pragma once
#include <cstdint>
#include <string>

#include "games/casino/clusterer.h"

namespace pokerki {

// --- Levels and chances --------------------------------------------------------------------------

// 1 beginner, 2 normal, 3 pro; seat 1 held by the human counts as 3, the others by their settings.
int32_t seatLevel(int32_t seat);
// Seats still in the match and in play (a lost network seat is not).
int32_t seatsPlaying();
// The seat's chance against that many opponents; before the flop the pre-flop table's cell of
// opponents + 1 seats. With debug the category lines go to the poker debug text.
double winProbability(int32_t seat, int32_t opponents, bool debug);
// Both chances in one pass: against seatsInHand - 1 and seatsPlaying - 1 opponents; a pro seat
// after the flop weighs the opponents' holdings by the ranks that stay in at this street.
void winChances(int32_t seat, int32_t seatsInHand, int32_t seatsPlaying, double& inHand, double& all);
// A whole number from the table's tension, smaller with more seats in the hand.
int32_t tensionAdjustment();

// The poker debug text the chance lines and the decisions append to; cleared by clearDebugText.
const std::string& debugText();
void clearDebugText();

// --- The situation -------------------------------------------------------------------------------

// The seat's situation before a decision; also stores its gain and chance in the seat's record.
// Every figure is clamped to its field's range, the confidence to 0..100 before it mixes.
clusterer::TPokerSituation buildSituation(int32_t seat);
// The confidence figure 0..100 of the seat (more raises, a bigger pot or call: less sure).
int32_t confidence(int32_t seat);
// The chance a seat goes by (percent): against all seats playing (B) when unsure, against the
// seats in the hand (A) when sure, mixed between 20 and 80.
double mixChances(double A, double B, int32_t confidence);

// --- Decisions ------------------------------------------------------------------------------------

struct TPokerDecision {
    enum Kind : uint8_t { kRaise = 0, kCall = 1, kCheck = 2, kFold = 3, kAllIn = 4 };
    uint8_t kind = kFold;
    uint8_t unit = 1;  // 1 the amount counts big blinds, 3 units
    int32_t amount = 0;
};
bool canAfford(int32_t seat, int32_t extra);
int32_t seatsAllIn();
TPokerDecision decide(int32_t seat);
TPokerDecision decidePreflop(int32_t seat);
TPokerDecision decideFallback(int32_t seat);
// The computer seat akspieler answers the open decision (and sometimes comments on its raise).
void aiStep();

// --- The case base in the hand ---------------------------------------------------------------------

// The controller before the acting seat's decision: while the base records, the seat's situation
// is kept until its action comes (arg: the seat).
void situationBeforeDecision(int32_t seat);
// After the seat's action (its observation code: -2 fold or check, -1 call, the raise in big
// blinds, 100 all in): the kept situation with the code goes to the base's buffer. The answer the
// controller takes comes here through Poker's observeMove role.
void actionTaken(int32_t code);
// The observation code of an answer (code, raise amount) of akspieler as the table will take it.
int32_t observationOf(int32_t code, int32_t amount);
// At the hand's end (the result text): the winners' observations kept, and with pruning while
// playing the cases that advised the seats that won nothing forgotten.
void learnFromHand();
// A new hand: the buffer and the used cases cleared (the end of a hand does it as well).
void startHand();

// --- Developer commands ---------------------------------------------------------------------------

// Info panel 18: seat 4's chance against one and three opponents with the category lines.
std::string testCaseText();
// Info panel 19: the timing of both chance routines, lines joined by "\n\r".
std::string logWinOddsTiming();
// The case-base panel: "!on", "!off", "!pon", "!poff", "!reset", "!save".
void casePanelCommand(const std::string& command);

// Poker's aiStep role and its kPokerSituation decision action (other actions go on to the one
// registered before); the pre-flop table loaded. poker::registerRoles calls it last.
void registerRoles();

}  // namespace pokerki
