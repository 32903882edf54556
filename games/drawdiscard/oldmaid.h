// Old Maid (game 17, code "oma"): the deck without three Queens (or with one joker) is dealt out
// whole, every seat lays down its pairs, then in turn each seat draws a card from the hand of
// the neighbour against the play direction (or, with the option, of any seat) and lays down the
// pair it completes, drawing again while it still holds cards. The seat left holding the last
// card loses.
//
// The rule state lives in cg.gs.oldmaid, so a saved game resumes exactly. The controller calls
// the entry points below through the game entry table (registerRoles); the computer seats play
// through the card-AI object of oldmaidki.
//
// Piles: seats 1..n hold their hands, seat + 14 collects the seat's pairs, 12 is the table the
// pairs pass over, 11 the stock during the deal.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

struct TGameState;
struct TGameResult;
struct TSpieler;

namespace oldmaid {

// The decisions the game opens (the decision bar's numbering) and the answer it takes.
enum : int32_t {
    kDecisionDraw = 122,      // a card of another seat's hand is taken (shown as 121 with drawFromAny)
    kDecisionPair = 123,      // "!Ablegen" with the pair's rank
    kAnswerPair = 123,
};

// --- Cards --------------------------------------------------------------------------------------

// Fills cardPriority: 500 - 100 x suit + rank for suits 1..4 and rank codes 1..14.
void buildSortTable();
// The stock as it comes before the shuffle: the 52 cards without the Queens of Kreuz, Herz and
// Karo ("Pik Dame", 49), or with one joker of Kreuz ("Joker", 53). Sets deckSize.
void fillDeck();
// fillDeck, then the stock is shuffled.
void makeDeck();
// The cards seat `seat` of `players` is dealt from a deck of `deckSize`: deck div n, one more
// while deck mod n reaches the seat.
int32_t dealShare(int32_t deckSize, int32_t players, int32_t seat);
// The first pair of the hand, in hand order, with the cards' hand positions as their ids; empty
// when the hand holds none. With sameColour the two cards must both be black (suits 1, 2) or both
// red (3, 4); the black pair is taken first.
THand findPair(const TSpieler& hand, bool sameColour);

// --- Seats --------------------------------------------------------------------------------------

// Seat n places ahead or back by the play direction, wrapped into 1..player count; seat -1 is the
// current seat.
int32_t nextSeat(int32_t n, int32_t from = -1);
int32_t previousSeat(int32_t n, int32_t from = -1);
// The nearest seat against the play direction from the current one that holds cards; 0 none.
int32_t previousSeatWithCards();

// --- Table hooks --------------------------------------------------------------------------------

// The other seats' hands lie open while the result shows.
bool isHandOpen(int32_t seat);
// Every seat's hand and its display copy in reverse order.
void arrangeHand();
// The spread factor of the other seats' hands by player count (0.8, 1.5, 2.0; else 0).
float spreadFactor(int32_t players);
// How far a seat's spread hand is moved in its own frame from where the seat's cards lie, by
// the seat's code (2 left, 3..5 across the table, 6 right): off its name plate and portrait.
struct FanOffset {
    float x = 0, y = 0;
};
FanOffset fanOffset(int32_t seatCode, int32_t players);
// A seat's hand of more than one card spread wide by the player count, moved and turned.
void drawPileHook(TSpieler& record, int32_t n);
// The middle of a seat's hand on the table's picking grid (false: no hand there).
bool handOnGrid(int32_t seat, int32_t& gx, int32_t& gy);
// The picking grid's units across for one unit of the virtual screen: the grid's 64 columns
// span the 4:3 window's 811.6 units.
constexpr float kGridPerLabelUnit = 64 / 811.6f;
// How far a seat's pair pile is moved from where it is drawn towards the table's middle, by the
// seat's code: above the seat's name plate.
TPose pairPileOffset(int32_t seatCode, int32_t players);
// The seats' display poses and the pair piles.
void drawTableHook();

// --- Options ------------------------------------------------------------------------------------

// The standard rules: 10 games, no points limit, "Pik Dame", any colours, from the neighbour.
void defaultOptions();
// Out-of-range values brought back to the standard ones.
void checkOptions();

// What the options dialog shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t playerCount = 3;  // player-count entry (players - 1)
    int32_t oldMaidCard = 1;  // "Old Maid Karte": 1 "Pik Dame", 2 "Joker"
    int32_t drawFrom = 1;     // "Karte ziehen von": 1 "Rechtem Spieler", 2 "Beliebigem Spieler"
    bool sameColourPairs = false;
    std::string roundsText, pointsText;  // the chosen limit texts
};
void readOptionsFrom(const DialogValues& values);
DialogValues dialogValuesOf();
// Where a new match takes its options from: the shell's reader (gameoptions) once registered, else the
// standard rules. Whatever was read is checked after.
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
void refreshStatusIcons();
// The rank of the pair for the decision bar.
int32_t decisionFact(int32_t fact, int32_t arg);

// --- Registration -------------------------------------------------------------------------------

void registerRoles();

}  // namespace oldmaid
