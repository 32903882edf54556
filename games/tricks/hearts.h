// Hearts (game 13, code "hts"): four seats, each for itself. Each round deals the 52 cards, the
// seats pass three cards in a direction that changes with the round number, then thirteen tricks
// are played. Hearts count one point each and the Queen of Pik thirteen; a seat that takes all 26
// (shooting the moon) or, with the option, all 52 cards (shooting the sun) turns the penalty on
// the others. The lowest total wins the match.
//
// The rule state lives in cg.gs.hearts, so a saved game resumes exactly. The controller calls the
// entry points below through the game entry table (registerRoles); the computer seats play
// through the card-AI object of heartski.
//
// Piles: 1..4 the hands, 7..10 what seats 1..4 won (and the tray of the cards a seat passes),
// 11 the stock, 12 the trick.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;

namespace hearts {

// The decisions the game opens (the decision bar's numbering) and the pass answer.
enum : int32_t {
    kDecisionPassLeft = 114,
    kDecisionPassRight = 115,
    kDecisionPassAcross = 116,  // every computer seat passes under this one
    kDecisionPlay = 117,
    kDecisionFirstCard = 118,  // seat 1's first card of the round
    kAnswerPass = 116,
};

// --- Cards --------------------------------------------------------------------------------------

// Rank value of a rank code: two 9 .. ten 17, Jack 18, Queen 19, King 20, Ace 21, joker 22.
int32_t rankValue(int32_t rank);
// Suit weight of the card order: clubs (Kreuz) 4, spades (Pik) 2, hearts (Herz) 1, diamonds (Karo) 3.
int32_t suitWeight(int32_t suit);
// The main order (rank value + 30 x weight) and the second order (30 x weight - rank value + 25).
int32_t mainOrder(TCardCode card);
int32_t secondOrder(TCardCode card);
// Fills cardPriority with the main order and cardPriority0 with the second.
void setCardOrder();
// Each heart 1, the Queen of Pik 13, every other card 0.
int32_t penaltyPoints(TCardCode card);
bool isQueenOfSpades(TCardCode card);
bool isTwoOfClubs(TCardCode card);

// --- Passing ------------------------------------------------------------------------------------

// The pass direction of round r (games played from 0): -1 left, 1 right, 2 across, 0 none.
int32_t passDirectionOf(int32_t round);
// The seat that receives what seat passes in that direction, wrapped into 1..4 (seat itself
// when nothing is passed).
int32_t passTarget(int32_t seat, int32_t direction);
// The running round's direction.
bool isPassLeft();
bool isPassRight();
bool isPassAcross();
bool isNoPass();
// A pass the seat may make: exactly three different positions of its hand, each naming the
// card the list gives. False for anything else.
bool isValidPass(const THand& pass, const THand& hand);

// --- Rules --------------------------------------------------------------------------------------

// card may be played to a trick led by lead (no card: the lead) from hand: with a card of the
// led suit in hand only that suit.
bool followRule(const THand& hand, TCardCode card, TCardCode lead);
// The seat's legal cards, each with its hand position as id: leading with the two of clubs only
// that card; leading otherwise the hand without hearts before they are broken (unless only
// hearts remain); following the follow rule's cards, and in the first trick (13 cards in hand)
// neither hearts nor the Queen of Pik unless nothing else is left.
THand legalCards(const THand& hand, bool leading, TCardCode lead, bool heartsBroken);
// The index in the trick of the card that takes it: the first card, replaced by each later card
// of the led suit that is higher in the main order. 0 for an empty trick.
int32_t bestTrickCard(const THand& trick);

// --- Scoring ------------------------------------------------------------------------------------

// What each seat 1..4 took and still holds at the round's end.
using SeatCards = std::array<THand, 5>;
// With the option, the seat whose cards count all 52; else 0.
int32_t sunShooterOf(const SeatCards& cards, bool sunOption);
// When nobody shot the sun, the seat whose cards hold all 26 penalty points; else 0.
int32_t moonShooterOf(const SeatCards& cards, int32_t sunShooter);
// The round points of seat: 0 for a shooter, 52 to the others of a sun, 26 to the others of a
// moon, else its own penalty points.
int32_t roundPointsOf(const SeatCards& cards, int32_t seat, int32_t sunShooter, int32_t moonShooter);
// The seat with the fewest points, the first of equal ones.
int32_t roundWinner(const std::array<int32_t, 5>& points);
// The bubble text of a seat at the round's end.
std::string roundResultText(int32_t seat);

// --- Table and shell hooks ----------------------------------------------------------------------

bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);
bool isCardPlayable(const TCardCode& card);
// Every hand lies open once the round is over: it holds the penalty cards the seat took.
bool isHandOpen(int32_t seat);
// Seat 1's raised cards with their hand positions as ids.
THand selectedCards();
// Seat 1's raised cards become its pass list; the pass button is enabled only with three.
void updatePassSelection();
void refreshPanels();

// --- Options ------------------------------------------------------------------------------------

// The standard rules: 10 rounds, no points limit, no sun.
void defaultOptions();
void checkOptions();
struct DialogValues {
    std::string roundsText, pointsText;  // the chosen limit texts
    bool sunOption = false;
};
void readOptionsFrom(const DialogValues& values);
void readOptions();

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
void endRound();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
int32_t decisionFact(int32_t fact, int32_t arg);
void decisionAction(int32_t action, int32_t arg);

// --- Registration -------------------------------------------------------------------------------

void registerRoles();

}  // namespace hearts
