// War (game 15, code "war") for two seats: the whole deck is dealt face down; in each battle both
// seats turn their top card and the higher card takes the battle's cards. On equal ranks a war
// follows: three cards face down, one face up, and again. The game ends when a seat has no cards
// left or has won the chosen number of wars. War has no computer player of its own: the
// controller lets the random move answer for the computer seat.
//
// Piles of seat s: s its face-down hand, s + 6 its won cards, s + 14 its battle pile; 11 the stock
// during the deal. The rule state lives in cg.gs.war, so a saved game resumes exactly.
#pragma once
#include <cstdint>
#include <string>

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace war {

// The decisions the game opens (the decision bar's numbering).
enum : int32_t {
    kDecisionTurn = 124,     // the seat turns its top card ("f_gofish_drawcard" or its own pile)
    kDecisionConfirm = 37,   // seat 1 confirms the end of a war ("f_dialog_weiter")
};

// The piles of a seat.
constexpr int32_t wonPile(int32_t seat) {
    return seat + 6;
}
constexpr int32_t battlePile(int32_t seat) {
    return seat + 14;
}

// --- Cards ----------------------------------------------------------------------------------------

// Fills cardPriority, the same for every suit: 2..6 are 9..13, 7, 8, 9 are 14..16, 10 is 17,
// Jack, Queen, King 18..20, Ace 21 and the joker 22.
void buildSortTable();
// The two jokers (suits 1 and 2) on top of the stock when they are played.
void addJokers();
// The controller's shuffled 52 cards in the stock, with the jokers shuffled in when they are played.
void makeDeck();
// The cards seat d (1..players) is dealt from a deck of deckSize cards.
int32_t dealtCards(int32_t deckSize, int32_t players, int32_t seat);

// --- Battles --------------------------------------------------------------------------------------

// The seat whose battle top card is highest by the card order; on equal ranks the seat with more
// cards in hand, and of those the first. 0 when no battle pile holds a card.
int32_t findLeader();
// The battle is a war: the first battle pile is not empty and another seat's top card has the
// leader's rank, or with jokers a joker lies on top of a battle pile; but not when a seat involved
// has no cards left in hand and won pile.
bool isWar();
// The points a war brings its winner: ((cards + 2) div 4) div players, at least 1; 0 when no
// more cards than seats were collected (a plain battle).
int32_t warPoints(int32_t cards, int32_t players);

// --- Table hooks ----------------------------------------------------------------------------------

// The card in slot index of the pile lies face up. A negative pile counts by its absolute value,
// a battle pile (above 14) as pile - 14; outside piles 1..20 and slots 1..60 true. While a
// battle's cards are turned over every card is face up.
bool isCardFaceUp(int32_t pile, int32_t index);
// The seats', won piles' and battle piles' poses and the battle slots' face-up flags; slot index of
// seat pile's battle pile lies face up too (0, 0: none).
void drawTableHook(int32_t pile, int32_t index);
// The face-up flags alone, as drawTableHook leaves them.
void markFaceUp(int32_t pile, int32_t index);
// The stock's 54 card slot poses into the pile.
void drawPileHook(TSpieler& record, int32_t n);
// The middle of a seat's hand on the table's picking grid (false: no hand there).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy);
// The line by the seat's name plate once the cards are dealt: the cards in its stack and in its
// won pile ("Stapel 20 · Gewonnen 6"), so a player sees who is ahead; empty before.
std::string plateCaption(int32_t seat);
void arrangeHand();

// --- Options --------------------------------------------------------------------------------------

void defaultOptions();
// Brings back every out-of-range option.
void checkOptions();

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    bool withJokers = false;
    int32_t warsToWin = 0;  // 3, 6, 9 or 0 "until one is out of cards"
    std::string roundsText, pointsText;  // the chosen limit texts
};
// Reads the options from the dialog's values, then the controller's limit rule (the ticked
// limit's box decides whether the games or the points end the match).
void readOptionsFrom(const DialogValues& values);
// The options as the dialog shows them (without the limits).
DialogValues dialogValuesOf();
// Where a new match takes its options from: the options dialog once the shell registers its
// reader (gameoptions); without one the standard rules. Whatever was read is checked after.
void readOptions();

// --- Flow -----------------------------------------------------------------------------------------

// The seat n places ahead of, or back from, the current seat, wrapped into the table.
int32_t nextSeat(int32_t n);
int32_t previousSeat(int32_t n);
// Moves the won pile into the hand when the hand holds fewer than needed cards, lays the
// shuffle flourish and shuffles; true when the seat may go on (nothing animates or is awaited).
bool refillFromWon(int32_t seat, int32_t needed);
// Starts a game (a new match when newMatch).
void startGame(bool newMatch);
// Rebuilds the table after a load.
void restoreTable(bool afterLoad);
// The state machine, once per controller step.
void step(TGameState& gs, int32_t seat);
// Scoring: each seat's weighted wars; the first seat with the most wins.
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The info panel: no marks of its own, every seat marker hidden.
void refreshStatusIcons();

// --- Registration ---------------------------------------------------------------------------------

// Registers War's entry points and its save area (war_save.cpp).
void registerRoles();
void registerSaveArea();

}  // namespace war
