// Schnapsen (game 7, code "snp") and Sechsundsechzig (game 10, run as 7 with variant66): two
// seats, 20 cards (Jack to Ace) or 24 (nine to Ace), an open trump card under the stock. A seat
// leads, the other answers freely while the stock is open; whoever reaches 66 Augen (card points
// of won tricks, with the marriages announced once a trick is won) ends the game. The leader may
// exchange the open trump card for the trump Jack (nine in Sechsundsechzig) and may close the
// stock; from then on, and once the stock is drawn out, the strict follow rule holds. The winner
// earns 1 to 3 game points off its counter of 7 or 11; a counter run down wins a Bummerl.
//
// The state lives in cg.gs.schnapsen, so a saved game resumes exactly; the computer player is
// schnapsenki. Piles: 1 and 2 the hands, 7 and 8 the won cards of seats 1 and 2, 11 the stock
// (its last card is the top), 12 the trick, 13 the open trump card.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;

namespace resultsheet {
struct Lists;
}

namespace schnapsen {

constexpr int32_t pileTrump = 13;

// The decisions of a turn and the answers of their buttons.
enum : int32_t {
    kDecisionPlay = 103,           // only a card
    kDecisionExchange = 106,       // "! Trumpf tauschen"
    kDecisionClose = 107,          // "! Talon sperren"
    kDecisionCloseExchange = 108,  // both
    kAnswerClose = 104,
    kAnswerExchange = 105,
};

// The sub-states of the play phase.
enum : int32_t {
    kDrawing = 0,
    kPlayAfterAnnouncement = 1,
    kPlayCard = 2,
    kAnswerArrived = 3,
    kTurnStart = 4,
    kTrickComplete = 6,
    kTrickPause = 7,
};

// --- Cards and rules ------------------------------------------------------------------------------

// Card points by rank code: Jack 2, Queen 3, King 4, Ten 10, Ace 11, anything else 0.
int32_t cardValue(int32_t rank);
// The points of the cards a pile holds.
int32_t pilePoints(int32_t pile);
// cardPriority := 500 - 100 x suit + rank for ranks 1..8 and suits 1..4.
void setCardOrder();
// The deck into the stock (ranks 4..8, Sechsundsechzig 3..8, in suits 1..4), then shuffled.
void makeDeck();
// The seat that takes the trick: second wins with a higher card of the led suit or with a trump
// on a plain lead; otherwise the other seat (the leader).
int32_t trickWinner(TCardCode lead, TCardCode second, int32_t secondSeat, int32_t trumpSuit);
int32_t trickWinner(TCardCode lead, TCardCode second, int32_t secondSeat);
// card may answer lead from hand (cards 1..n): everything without strict; with strict a higher
// card of the led suit when the hand has one, else any of the suit, else any trump, else any.
bool mayFollow(TCardCode card, TCardCode lead, const TCardCode* hand, int32_t n, bool strict, int32_t trumpSuit);
// The current player's card against the lead, with the stock's state as strict.
bool mayPlayCurrent(TCardCode card, TCardCode lead);
// Table hooks: any card leads; an answer obeys mayPlayCurrent; canMoveCard only during play.
bool isCardPlayable(const TCardCode& card);
bool canMoveCard(const TCardCode& card, const TCardCode& reference, bool flag);
// The 1-based position of the first card of hand (cards 1..n) meeting the two conditions as
// combine joins them, -1 when none. Modes 1..6 compare the rank (=, >, >=, <, <=, <>), 7..12 the
// suit the same way; combine 1 both, 2 either, 3 exactly one, 4 neither, 5 not both, negative:
// condition 1 alone.
int32_t findCard(const TCardCode* hand, int32_t n, int32_t mode1, int32_t value1, int32_t value2, int32_t mode2,
                 int32_t combine);
bool hasCard(const TCardCode* hand, int32_t n, int32_t mode1, int32_t value1, int32_t value2, int32_t mode2,
             int32_t combine);
// The seat's trump Jack (trump nine in Sechsundsechzig): its hand position, 0 when absent.
int32_t findTrumpExchangeCard(int32_t seat);
// Augen := won-card points plus announced points once the pile holds points; true at 66.
bool updateTotals();
// The number before the first blank of a list entry; 99999 when it does not start with a digit.
int32_t parseLeadingNumber(const std::string& text);
// The other seat, in the seat order of direction 1.
int32_t seatAfter(int32_t seat);
int32_t seatBefore(int32_t seat);

// --- Options ------------------------------------------------------------------------------------

// What the rules dialog shows, as the shell reads it off its elements.
struct DialogValues {
    std::string bummerlText = "3 Bummerl";  // the chosen "Bummerl/Partie" entry
    std::string pointsText = "7 Punkte";    // the chosen "Punkte/Bummerl" entry
    bool closing = true;
    bool exchange = true;
};
// The standard rules.
DialogValues standardOptions();
// Takes the options from the dialog's values: "Keine Grenze" is a limit of 200 Bummerl; points
// other than 11 read as 7. Two players.
void readOptionsFrom(const DialogValues& values);
// Where a new match takes its options from: the shell's reader (gameoptions), else the standard rules.
void readOptions();

// --- Flow ---------------------------------------------------------------------------------------

void startGame(bool newMatch);
void restoreTable(bool afterLoad);
void step(TGameState& gs, int32_t seat);
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The score grid of the result sheet and the score list (Bummerl blocks, the counters per game).
void fillScoreGrid(bool matchOver, resultsheet::Lists& lists);
// The decision bar's facts: kSchnapsenCanClose and kSchnapsenTrumpExchange.
int32_t decisionFact(int32_t fact, int32_t arg);
// The info panel: the trump suit's symbol and the current seat's marker.
void refreshPanels();

// --- Table and shell hooks ------------------------------------------------------------------------

// The label of a won-cards pile: its points plus the announced, "(40)" while it holds none.
std::string pointsText(int32_t pile);
// Seat 2's announced pair is shown.
bool isMarkedCard(int32_t pile, int32_t index);
void arrangeHand();
void drawTableHook();
// After a relayout of the table: the stock, its closing card, the open trump card and the trick in
// the game's own places again.
void keepPlacedCards();
// The human hovers a card (or, with card 0, the action bar): the computer starts thinking ahead.
void mouseOver(int32_t card, int32_t seat);
// Raises the partner of a King or Queen (kind 1 the card under the pointer, 2 the raised card, 20
// the card at res_ii, above 100 seat 2's card at kind - 100); true when a partner was found.
bool raiseMarriagePartner(int32_t kind, int32_t suitFilter);
// The action bar's preview: seat 1 points at an answer button during its turn.
void previewAnswer(int32_t slot, int32_t value);

// Registers both games' roles, the table's and the result sheet's services and the save area.
void registerRoles();

}  // namespace schnapsen
