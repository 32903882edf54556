// The card-list library: every operation on THand, THand64 and THand25.
// Positions are 1-based; 0 as a result means "not found". Equal cards agree in rank and suit,
// the same card also in id. An operation that reads a second list works on a private copy of it,
// so the same list may be passed twice. A full list refuses a card with the range message.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace skat_1 {

// --- Making and numbering -------------------------------------------------------------------

// The code rank + 256 * suit (low bytes of both), id 0.
TCardCode makeCard(int rank, int suit);
// Entry i gets id i.
void handNumber(THand& hand);
// Gives every entry of hdst the position of its match in hsrc as id; each source entry is
// matched once. A card missing from hsrc keeps its id, with the range message.
void xassignfromto(const THand& hsrc, THand& hdst);

// --- Adding ---------------------------------------------------------------------------------

void handaddk(THand& hand, TCardCode code);
void handAddHand64(THand64& hand, TCardCode code);
// Stores the code's low byte as rank and the next byte as suit.
void handAddHand25(THand25& hand, TCardCode code);
void handAddHand25b(THand25& hand, TCardCode code);
// Clear, then add.
void handSet(THand& hand, TCardCode code);
// Inserts the code before position pos (1..anz + 1); outside that, the range message and nothing.
void handInsertAt(THand& hand, TCardCode code, int pos);
void handAddAll(THand& hand, const THand& other);
void handAddAll64Checked(THand64& hand, const THand64& other);
void handAddAll64(THand64& hand, const THand64& other);

// --- Removing -------------------------------------------------------------------------------

// Removes and returns the entry at pos; outside 1..count the range message, no card, no change.
TCardCode handRemoveAt(THand& hand, int pos);
TCardCode handRemoveAt64(THand64& hand, int pos);
TCard16 handRemoveAt25(THand25& hand, int pos);
// Removes the first equal entry.
void handRemove(THand& hand, TCardCode code);
void handRemove64(THand64& hand, TCardCode code);
void handRemove25(THand25& hand, TCardCode code);
// Removes every equal entry.
void handRemoveAll(THand& hand, TCardCode code);
void handDropRank(THand& hand, int rank);
// Suit 1..4: removes the entries of the suit that are not trumps; suit 6: every trump.
void handDropSuit(THand& hand, int suit);
// Keeps only the entries of the suit that are not trumps (suit 6: the trumps); not in Schnapsen.
void handKeepSuit(THand& hand, int suit);
void handKeepSuit64(THand64& hand, int suit);
// handRemoveAll for every entry of other.
void handDiff(THand& hand, const THand& other);
// handRemove for every entry of other.
void handRemoveAllOf(THand& hand, const THand& other);
// Removes and returns a random entry; an empty list gives no card.
TCardCode handDrawRandom(THand& hand);
// A uniform random order from the runtime generator.
void handShuffle(THand& hand);

// --- Clearing -------------------------------------------------------------------------------

// anz := 0; outside Canasta also the markers.
void handClear(THand& hand);
// count := 0 and rank and suit of the first ten entries := 0.
void handClearFirst10(THand& hand);
void handClearFirst10(THand64& hand);
void handClearFirst10(THand25& hand);
void handClear64(THand64& hand);

// --- Finding --------------------------------------------------------------------------------

// The last entry that is the same card, else the last equal entry, else 0.
int handFind(const THand& hand, TCardCode code);
int handFind64(const THand64& hand, TCardCode code);
// As handFind; the last equal entry whose id equals other's id wins over both.
int handFindWithId(const THand& hand, TCardCode code, TCardCode other);
int handFindRank(const THand& hand, int rank);
// The last equal entry.
int handFindCard(const THand& hand, TCardCode code);
bool handContains(const THand& hand, TCardCode code);
bool handContains64(const THand64& hand, TCardCode code);
bool handContainsExact(const THand& hand, TCardCode code);
bool handContainsRank(const THand& hand, int rank);
bool handContainsRank64(const THand64& hand, int rank);

// --- Counting -------------------------------------------------------------------------------

int handCountCard(const THand& hand, TCardCode code);
int handCountCardB(const THand& hand, TCardCode code);
int handCountRank(const THand& hand, int rank);
int handCountRank64(const THand64& hand, int rank);
int handCountRank64b(const THand64& hand, int rank);
// Doppelkopf and Schafkopf: non-trumps of the suit (suit 6: trumps); others: every card of the
// suit (suit 6: trumps).
int handCountSuit(const THand& hand, int suit);
// Cards of the suit that are not trumps; suit 6 counts the trumps.
int handCountSuitNoTrump(const THand& hand, int suit);
// As handCountSuitNoTrump, but in Poker every card of the suit counts.
int handCountSuit64(const THand64& hand, int suit);
int handCountSuit64b(const THand64& hand, int suit);
// Sum of cardPoints by rank.
int handPoints(const THand& hand);

// --- Selecting into a second list (cleared first) -------------------------------------------

void handCardsOfRank(const THand& hand, int rank, THand& out);
// As handCardsOfRank; each selected card also leaves hand.
void handMoveRank(THand& hand, int rank, THand& out);
void handOfSuit(const THand& hand, int suit, THand& out);
// Mode 0: cards whose suit is the number in suitText; mode 2: the trumps; else none.
// out := the selection when takeSelected, else hand without every card equal to a selected one.
void handSelectBy(const THand& hand, int mode, const std::string& suitText, bool takeSelected, THand& out);

// --- Conversions (target first-ten cleared, tag carried, entries copied in order) ------------

// From a list longer than the target: the range message and the first 64 or 25 entries.
void handToHand64(const THand& hand, THand64& out);
void copyHand64ToHand(const THand64& hand, THand& out);
void handToHand25(const THand& hand, THand25& out);
// Ids become the positions 1..n.
void hand25ToHand(const THand25& hand, THand& out);

// --- Trumps ---------------------------------------------------------------------------------

// The running game's trump test: Doppelkopf and Schafkopf ask their own, Poker and Hearts have
// none, every other game goes by the Skat contract (suit games: Jacks and the suit; Grand and
// Ramsch: Jacks; otherwise none).
bool isTrump(TCardCode card);
// Doppelkopf and Schafkopf: their own trump test; Skat (and any other game): isTrump.
bool isTrumpInGame(TCardCode card);

// --- Skat points and display sort -------------------------------------------------------------

// Points per rank code, filled by the Skat rules (zero until then).
extern std::array<int32_t, 16> cardPoints;
// Display sort keys by Skat rank code 1..8 (index 0 unused).
extern std::array<float, 9> displaySortKeys;

// Keys 1..8 by rank; Null (10): the 10 goes between 9 and Jack; otherwise the Jack goes on top.
void setSortKeys(int gameKind);
// Sorts a Skat hand for display by the game kind (1..4 suit games, 10 Null, 11 Grand, ...).
void handSortForDisplay(THand& hand, int gameKind);
void swapInts(int32_t& a, int32_t& b);

}  // namespace skat_1
