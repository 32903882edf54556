// Jass (game 12, code "jas"): four seats in two teams, 1 and 3 against 2 and 4, with the 36 cards
// six to Ace. One seat chooses a trump suit or a no-trump mode, or pushes the choice to its
// partner; in the first trick the seats may announce a Weis (runs and four of a kind), and the
// trump Queen and King of one seat make Stöck. The team totals run until a target or a number of
// rounds; at the target the points are credited in the chosen counting order.
//
// The rule state lives in cg.gs.jass, so a saved game resumes exactly. The controller calls the
// entry points below through the game entry table (registerRoles); the computer seats play
// through jasski's aiStep.
//
// Play goes from a seat to the next lower seat number (1, 4, 3, 2). Piles: 1..4 the hands,
// 7..10 the cards seats 1..4 won, 11 the stock, 12 the trick.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;
namespace resultsheet {
struct Lists;
}

namespace jass {

// The decisions the game opens (the decision bar's numbering) and its answers.
enum : int32_t {
    kDecisionPlay = 47,
    kDecisionTrump = 110,       // the chooser: suits, the allowed modes and "! Schieben"
    kDecisionTrumpPushed = 111, // its partner after a push (the bar then reads 110)
    kDecisionSlalom = 112,      // Slalom Obenabe or Slalom Undenufe
    kDecisionWeis = 113,        // the Weis the seat may announce, or a card
    kDecisionWeisMore = 114,    // the further Weis of a showing seat, and "!Kein Weis mehr"
    kDecisionNoWeis = 115,      // 113 with nothing to announce
    kObenabe = 15,
    kUndenufe = 16,
    kSlalom = 17,
    kSlalomObenabe = 18,
    kSlalomUndenufe = 19,
    kPush = 72,
};

// --- Cards --------------------------------------------------------------------------------------

// The card points of a card in a trump mode (1..4 the trump suit, 15, 16, 18, 19).
int32_t cardValue(TCardCode card, int32_t mode);
// The rank value of the high order (six 10 .. Ace 90) or of the low order (six 90 .. Ace 10).
int32_t rankValue(int32_t rank, bool low);
// The order of a card: rank value + 400 - 100 x suit; in the high order a card of trumpSuit
// (1..4; 0 none) gets 3000 for the Jack, 2000 for the nine and 1000 for the others.
int32_t orderValue(TCardCode card, bool low, int32_t trumpSuit);
// The trick uses the low order: Undenufe, Slalom Undenufe in even tricks, Slalom Obenabe in odd.
bool lowOrderFor(int32_t mode, int32_t trickNumber);
// Fills cardPriority (or with secondTable cardPriority0) in the high or low order, the running
// trump suit counted as plain when trumpAsPlain.
void setCardOrder(bool undenufe, bool secondTable, bool trumpAsPlain);
// cardPriority for the running trick, cardPriority0 for the next one (the hand's display).
void setTrickOrder();
// The mode's name: the suit in the card design's texts, "Obenabe", "Undenufe", "Slalom ...".
std::string modeName(int32_t mode);

// --- Rules --------------------------------------------------------------------------------------

// The card's suit is the trump suit (never in the no-trump modes).
bool isTrump(TCardCode card);
// The index in the trick of the card that takes it (0 for an empty trick), by cardPriority.
int32_t bestTrickCard(const THand& trick);
// card may be played from hand to the trick as it lies: trump led: only trumps unless the hand
// holds none or only the trump Jack; plain led: the led suit or a trump unless void; never a
// trump under a trump that already beats a plain lead.
bool followRule(const THand& hand, TCardCode card, const THand& trick);
// The cards of hand the follow rule allows, each with its hand position as id; the whole hand
// when it allows none.
THand legalCards(const THand& hand, const THand& trick);
// The card added to the trick would take it.
bool wouldWinTrick(const THand& trick, TCardCode card);
// The seat's cards as a list, each with its hand position as id.
THand handOf(int32_t seat);

// --- Weis ---------------------------------------------------------------------------------------

// The cards of the Weis of value (20, 50, 100, 150, 200) the hand holds in mode, highest first;
// empty when it holds none.
THand25 weisCards(const THand25& hand, int32_t value, int32_t mode);
bool hasWeis(const THand25& hand, int32_t value, int32_t mode);
// The name of a Weis: "Dreiblatt" .. "Neunblatt" by length, "Vier Buben" ...; withTop adds
// " mit " and the top card's name.
std::string weisText(const THand25& cards, bool withTop);
// The bar's caption of a Weis: the suit once and the ranks separated by ",", or the name.
std::string weisButtonText(const THand25& cards);
// The seat's value under tie-break criterion 2 (top card), 3 (trump suit), 4 (announcement
// order); criterion 5 draws a random number below 100.
int32_t weisTieBreak(int32_t seat, int32_t criterion);

// --- Seats and teams ----------------------------------------------------------------------------

// The next seat in play order (1, 4, 3, 2) and the one before.
int32_t toNextSeat(int32_t seat);
int32_t seatBefore(int32_t seat);
int32_t partnerOf(int32_t seat);
// The line over a seat's name plate: "Geschoben" by the seat that pushed, the trump mode by the
// seat that chose it, the seat's Weis (said, then "+points" once shown), all round long.
std::string plateCaption(int32_t seat);
int32_t teamOf(int32_t seat);  // 1 for seats 1 and 3, 2 for seats 2 and 4
// A team's points of the running round and its total with the match so far.
int32_t teamRoundPoints(int32_t team);
int32_t teamTotal(int32_t team);
// A target is set and a team's total reached it.
bool targetReached();

// --- Table and shell hooks ----------------------------------------------------------------------

bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);
bool isCardPlayable(const TCardCode& card);
bool isLegal(TCardCode card);
// The card points of won pile 7..10 as decimal text.
std::string pointsText(int32_t pile);
// The human points at a trump choice: its hand sorted as that mode would sort it.
void mouseOver(int32_t mode);
void refreshPanels();
std::string teamPointsText();

// --- Options ------------------------------------------------------------------------------------

// The standard rules: no round limit, 1000 points, Weis and Stöck with Stöck-Weis-Stich, every mode.
void defaultOptions();
void checkOptions();
struct DialogValues {
    std::string roundsText, targetText;
    bool weis = false, stoeck = false;
    int32_t countingOrder = 1;  // 1..3
    bool obenabe = false, undenufe = false, slalom = false;
};
// The number a list entry starts with ("200 Runden" 200); 99999 when it has none.
int32_t parseLeadingNumber(const std::string& text);
void readOptionsFrom(const DialogValues& values);
void readOptions();

// --- Flow ---------------------------------------------------------------------------------------

void makeDeck();
void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
void endRound();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
void fillScoreGrid(bool matchOver, resultsheet::Lists& lists);
int32_t decisionFact(int32_t fact, int32_t arg);
std::string decisionText(int32_t text, int32_t arg);
void previewAnswer(int32_t slot, int32_t value);

// --- Registration -------------------------------------------------------------------------------

void registerRoles();

}  // namespace jass
