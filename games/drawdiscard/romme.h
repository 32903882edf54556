// Rommé and Gin Rummy (game 3, codes "rum" and "gin"): one unit plays both. Gin Rummy runs as
// game 3 with gs.romme.variantGinRummy set, and every rule that differs asks that flag.
//
// This half holds the rules: card points, the three card orders, what a meld is and what it is
// worth, deadwood, the discard rules, Gin Rummy's knock limit and bonuses, the deck and the
// options. The meld table (controller/meldtable.h) asks them through the rules it is given at
// registration; the computer player's search is rommeki.
//
// Piles: 11 the stock, 12 the meld pile (the meld table knows each card's row), 13 the discard pile.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

struct TSpieler;
struct TGameState;
struct TGameResult;
struct TRommeOptions;

namespace romme {

// The decisions whose card selection lays out melds (lay out in Rommé, the knock lay-out).
enum : int32_t { kDecisionLayOut = 79, kDecisionKnockLayOut = 125 };

// --- Card order and points ------------------------------------------------------------------------

// The ordinal table: 5 x m + suit, m 9..21 from the 2 to the Ace, 22 the joker.
extern Arr1<Arr1<int32_t, 14>, 4> cardOrdinal;
// Fills cardPriority0 (by suit, then rank; Gin Rummy's Ace below the 2), cardPriority (the hand
// sort: by rank with sortByRank, else cardPriority0) and cardOrdinal. Every start and restore.
void buildCardOrders();
// The face position of a rank code: the 2 is 1 .. the Ace 13; 0 for anything else.
int32_t facePosition(int32_t rank);
// The cyclic run order 2 .. King, Ace, 2: the next rank up and down; b lies directly above a.
// Other codes give 0 (and false).
int32_t rankAbove(int32_t rank);
int32_t rankBelow(int32_t rank);
bool isRankAbove(int32_t a, int32_t b);
// 2..9 their face, 10 and the pictures 10, the Ace 11 (in Gin Rummy too), the joker jokerValue.
int32_t cardPoints(TCardCode card);
bool isJoker(TCardCode card);

// --- Melds ---------------------------------------------------------------------------------------

// The run distance from a to b (1: b follows a). An invalid card shows the error text and gives 0.
int32_t getdif(TCardCode a, TCardCode b, bool atStart);
// The meld test. seat 0 is the current seat; layOffOnly: the list extends a row on the table (a
// seat that has not opened may not); skipOpening: no opening rule (always in Gin Rummy).
bool isset(const THand& list, int32_t seat, bool layOffOnly, bool skipOpening);
// Its parts: every non-joker of one rank (at most four without duplicateSuits), of one suit; the
// list in its given order is a run; two cards equal in rank and suit.
bool isSameRank(const THand& list);
bool isSameSuit(const THand& list);
bool isRunSequence(const THand& list);
bool hasDuplicate(const THand& list);
// The points of a list valued as a meld (a joker worth the card it stands for, where it is worth
// most unless noSwap; an Ace before a 2 counts 1) or, raw, as loose cards.
int32_t meldPoints(const THand& list, bool raw, bool noSwap);
// Sorts a meld ascending by cardPriority; with aroundCorner a wrapped run starts after its gap.
void sortMeld(THand& list);

// --- Hands and deadwood ---------------------------------------------------------------------------

// The cards of a pile's records as a list (ids: the records' identities).
THand recordList(const TSpieler& player);
// Loose points of a list, less its highest card unless keepHighest or the knock lay-out is done.
int32_t deadwoodPoints(const THand& list, bool keepHighest);
// The points of a seat's hand (raw: jokers at jokerValue, Aces 11).
int32_t seatHandPoints(const TSpieler& player, bool raw);
// The meld points of a seat's rows on the table.
int32_t seatMeldPoints(int32_t seat);
// The current seat may lay off on another seat's meld now.
bool mayLayOffOnOthers();

// --- Discards -------------------------------------------------------------------------------------

// The table's play hook: Gin Rummy asks ginMayDiscard; Rommé refuses the card taken from the
// discard pile in this turn (another copy of it may go).
bool isCardPlayable(const TCardCode& card);
// Gin Rummy after a knock, before the knock lay-out: the hand without this card must be within
// the knock limit (the deadwood is cached per hand position).
bool ginMayDiscard(const TCardCode& card);
// Empties the deadwood cache (after every step).
void clearDeadwoodCache();
// Gin Rummy: the seat has discarded this card (by rank and suit) in the running hand.
bool discardedThisHand(int32_t seat, const TCardCode& card);

// --- Gin Rummy's bonuses ----------------------------------------------------------------------------

// kind 0 the seat's total; 1 the box bonus (25 per game won); 2 the game bonus (100); 3 the
// shutout bonus (100).
int32_t ginBonus(int32_t seat, int32_t kind);
// The caption of a bonus row; empty until the match is over.
std::string ginBonusText(int32_t kind);

// --- Deck and selection ---------------------------------------------------------------------------

// Fills the stock with decks x (ranks 1..14, Gin Rummy 1..13; suits 1..4; no joker of suit 4),
// shuffles it and clears the meld table.
void makeDeck();
// The local seat's raised cards as a meld in the making (ids: hand positions): ordered by
// cardPriority0, an Ace before a 2 or 3 moved in front, a wrapped run turned at its gap and one
// joker put where it fits.
void selectedCards(THand& list);

// --- Options --------------------------------------------------------------------------------------

// The number before the first blank of a limit text ("30 Runden"); 99999 without one.
int32_t parseLeadingNumber(const std::string& text);
// The standard rules of each game.
void defaultOptions(bool gin);
// What a dialog of the two games shows, as the shell reads it off its elements.
struct DialogValues {
    int32_t playerCount = 3;  // player-count entry (players - 1); Gin Rummy: always two seats
    int32_t firstDealer = 1, nextDealer = 1, decks = 1, scoring = 1;
    std::string roundsText, pointsText, jokerText, firstMeldText;
    bool aroundCorner = false, duplicateSuits = false, layOffOnOthers = false;
    int32_t sortOrder = 1;  // 1 "Kartenfarbe", 2 "Kartenwert"
    bool oklahoma = false, layOffAtKnocker = false, layOffOnGin = false;
};
// Reads Rommé's or Gin Rummy's options from the dialog's values; the controller's limit rule after.
void readRommeFrom(const DialogValues& values);
void readGinRummyFrom(const DialogValues& values);
// The options as the dialogs show them (limits aside).
DialogValues dialogValuesOf(bool gin);
// Brings stored options back within the rules: a first dealer beyond the table is "Zufall",
// one deck with four or more players becomes two.
void checkOptions();
// Where a new match takes its options from: the shell's dialog readers (gameoptions); without them the
// standard rules. Whatever was read is checked after.
void readOptions();
// The deck entry after a change: "1 Satz" becomes "2 Sätze" from four players on. (The first
// dealer follows the rule the product game's dialog keeps, zibzib::dealerEntryAfterChange.)
int32_t decksAfterChange(int32_t entry, int32_t players);
// Sorts the hands by rank or by suit; the orders and the local seat's hand follow at once, and
// the matching dialog's sort list is told (the shell's setter).
void setSortByRank(bool byRank);
void setSortListWriter(void (*writer)(bool gin, int32_t entry));

// --- The flow of a hand -------------------------------------------------------------------------------

// seat + 1 and seat - 1 wrapped into 1..player count; -1 stands for the current seat.
int32_t nextSeat(int32_t seat);
int32_t previousSeat(int32_t seat);
// Starts a game (a new match when newMatch): options, deck, dealer, nothing knocked.
void startGame(bool newMatch);
// Rebuilds the table after a load.
void restoreTable(bool afterLoad);
// The state machine, once per controller step; the HUD is reset after every call.
void step(TGameState& gs, int32_t seat);
// The stock is nearly used up after a discard, or the hand was declared blocked.
bool isHandBlocked();
// The other seats' hands lie open at the end of a hand.
bool isHandOpen(int32_t seat);
// The decision bar's buttons and hint for the local seat's raised cards.
void hudText();
// Hides the hand's card buttons that may not be discarded now.
void refreshCardButtons();
// Renumbers the hands, empties the deadwood cache and refreshes the card buttons.
void resetHud();
// The current seat's cards that may be discarded (ids: hand positions).
void playableCards(THand& list);
// The current seat's meld rows fly back into its hand (the knock lay-out begins again).
void takeBackMelds();
// Scoring, texts and the match end.
void endGame();
std::string resultText(const TGameResult& result);
bool isMatchOver(const TGameResult* result);
std::string matchProgressText(const TGameResult* result);
std::string highscoreText();
// The developer panel's test deal: seat 1's first eleven cards become a set, two runs (one
// around the corner) and a joker (Gin Rummy: a fourth seven), and the stock is cut down to five
// cards so its end comes soon.
void devTestDeal();
// A computer seat comments its lay-out: 1 hand rommé, 2 going out, 3 its first meld.
void npcReaction(int32_t situation);
// Of the cards seat cannot see (the other hands and the stock), the share that matches suit and
// rank (0 any) and neither excluded suit; a joker matches unless jokersExcluded.
float unseenShare(int32_t suit, int32_t rank, int32_t notSuit, int32_t notSuit2, int32_t seat, bool jokersExcluded);

// --- Registration -----------------------------------------------------------------------------------

// Registers the rules' roles of game 3, the meld table's rules and the save area.
void registerRoles();

}  // namespace romme
