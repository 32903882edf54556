// The game toolbox: card order, comparisons and sorts, pile helpers, shoes, shuffles, card names,
// and the single-instance guard of the program start.
//
// Every game ranks cards differently: its set-up fills cardPriority (and cardPriority0 when it
// needs a second order), and all comparisons and sorts here read those tables.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"
#include "core/cards/cards.h"

// The running game's card order, [suit 1..4][rank 1..14]; a higher value ranks higher.
// Filled by each game's set-up; the card core never writes it.
extern Arr1<Arr1<int32_t, 14>, 4> cardPriority;
// A second order of the same shape (Jass's display sort, Hearts's deal sort).
extern Arr1<Arr1<int32_t, 14>, 4> cardPriority0;

namespace gtool {

// --- Priorities and comparisons ----------------------------------------------------------------

// cardPriority of the card; outside the table the range message and 0.
int32_t prlwert(TCardCode card);
// a ranks strictly higher than b by cardPriority. A rank outside 1..14 or a suit outside 1..4
// on either side shows the range message of the comparison and answers false.
bool mehrwertn(TCardCode a, TCardCode b);
// The same by cardPriority0.
bool mehrwertn0(TCardCode a, TCardCode b);
// mehrwertn for two card records.
bool mehrwert(const TCard& a, const TCard& b);
// The first slot i of the pile whose card the given card ranks higher than; count + 1 when none.
int32_t insertPosition(const TSpieler& pile, TCardCode card);
// Suit 1..4 and rank 1..15.
bool isValidCard(TCardCode card);
// A two-byte card widened to a card code with id 0.
TCardCode cardFrom16(TCard16 card16);

// --- Sorts -------------------------------------------------------------------------------------
// Bubble sorts of the positions first .. first + count - 1 (count 0: the whole list from 1).
// A neighbour pair (i, i + 1) is exchanged when "entry i + 1 ranks higher than entry i" differs
// from dir: dir 1 sorts the lowest card first, dir 0 the highest first (equal cards keep their
// order). Positions outside the list's capacity are skipped.

void sortHand(THand& hand, int32_t first, int32_t count, uint8_t dir);
// By cardPriority0.
void sortHandB(THand& hand, int32_t first, int32_t count, uint8_t dir);
void sortHand64(THand64& hand, int32_t first, int32_t count, uint8_t dir);
// Card records by mehrwert; only rank, suit and cardId move, pose and flight stay with the slot.
// With force every compared pair is exchanged: the range turns one place to the right (its last
// card comes first).
void sortPileCards(TSpieler& pile, int32_t first, int32_t count, uint8_t dir, uint8_t force);
// Card records by cardPriority0.
void sortPileCards0(TSpieler& pile, int32_t first, int32_t count, uint8_t dir);

// --- Pile helpers ------------------------------------------------------------------------------

// The first slot holding a card with the record's rank, suit and cardId; the pile's count when
// none does.
int32_t findCardInPile(const TCard& card, const TSpieler& pile);
// Appends the card's rank, suit and cardId (atFront: as slot 1, every card one slot up).
// A full pile refuses the card with the range message.
void addCardToPile(TSpieler& pile, const TCard& card, bool atFront);
// The last card put on pile 12: the first card of pile 14.
void lastDiscard(TCard& out);
// Poker: while the first card is an Ace and the list holds a 2, 3, 4 and 5, the Ace moves to the
// end (the order of an Ace-low straight).
void moveAceLowToEnd(THand64& hand);
// Writes decks x (rank codes 1..13 x suits 1..4) into the stock's slots from 1, ranks outer,
// suits inner, decks being the controller's Blackjack shoe count; answers the number of cards
// written (at most the stock's 200). The stock's count is not changed.
int32_t buildShoe();
// The same with the rank codes 1..8 only (7 to Ace).
int32_t buildShoeHigh();
// Shuffles the stock.
void shuffleShoe();

// --- Shuffling ---------------------------------------------------------------------------------

// Redistributes the pile's faces over its slots in a random order from the one generator;
// poses and cardId stay.
void shufflePile(int32_t pile);
// The repeatable deal: 250 exchanges fixed by the controller's game number, then the generator
// seeded (from 171926 with fixedSeed, so that all peers of a network game deal alike; otherwise
// from the clock) and the pile shuffled. An empty pile makes no exchanges.
void seededShuffle(int32_t pile, bool fixedSeed);

// Player 1's displayed name while the beta mode or the framework's test flag is on, else the
// empty text: a name beginning with "x" then turns the clock seed of seededShuffle into a fixed
// one. The shell registers it; nothing registered: no test deals.
using TestDealName = std::string (*)();
void setTestDealName(TestDealName source);

// --- Names -------------------------------------------------------------------------------------

// The shell's rank and suit name tables by deck design (TEnvParam.deck): rank codes 1..15,
// suit codes 1..4. Registered when the language is set; until then every name is empty.
using NameSource = std::string (*)(int32_t deck, int32_t code);
void setRankNameSource(NameSource source);
void setSuitNameSource(NameSource source);
// The suit name table registered now (nullptr: none).
NameSource suitNameSource();

// The rank name in the deck in use.
std::string rankName(TCardCode card);
// The suit name in the deck in use.
std::string suitName(TCardCode card);
// English: rank name + the fragment "f_of" + suit name; German: suit name + " " + rank name.
std::string cardName(TCardCode card);
// Suit symbol character (151 + suit; 155 + suit in deck design 2), a blank and the rank's first
// letter (the 10: its first two).
std::string cardShortName(TCardCode card);
// The first letter of the first deck's rank name and the character 151 + suit.
std::string cardLabel(TCard16 card16);
std::string cardLabel32(TCardCode card);
// A trace of the computer players that this build keeps nowhere.
void debugTrace(const std::string& text, int32_t a, int32_t b);

// --- Single instance ---------------------------------------------------------------------------

// True when another process of this program runs for this user; that process has been asked to
// bring its window to the front, and `answered` tells whether it took the request (one that is
// ending does not). False when this process is the first one (it keeps the claim for its
// lifetime) or when the check itself cannot be made.
bool singleInstance(bool* answered = nullptr);
// The first process, once per frame: a later start asked it to come to the front.
bool takeRaiseRequest();
// The name the guard compares: the program file's name in upper case, with the "_" of a
// "_.EXE" (or a trailing "_") removed, so a copy named with an underscore counts as the same.
std::string instanceName(const std::string& programPath);

}  // namespace gtool
