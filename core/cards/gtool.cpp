#include "core/cards/gtool.h"

#include <utility>

#include "core/base/ctlview.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"

Arr1<Arr1<int32_t, 14>, 4> cardPriority = {};
Arr1<Arr1<int32_t, 14>, 4> cardPriority0 = {};

namespace gtool {

namespace {

TestDealName testDealName = nullptr;
NameSource rankNames = nullptr;
NameSource suitNames = nullptr;

bool inTable(int rank, int suit) {
    return rank >= 1 && rank <= 14 && suit >= 1 && suit <= 4;
}

// The comparison of two codes by a priority table; a card outside the table shows the
// comparison's range message and the answer is false.
bool ranksHigher(const Arr1<Arr1<int32_t, 14>, 4>& table, int rankA, int suitA, int rankB, int suitB,
                 const char* operation) {
    if (!inTable(rankA, suitA) || !inTable(rankB, suitB)) {
        msgbox::messageBox(std::string("ATTENTION! ") + operation +
                           ": range error while comparing card values");
        return false;
    }
    return table[suitA][rankA] > table[suitB][rankB];
}

// The positions first .. first + count - 1 inside 1..size (count 0: 1..length), as lo..hi.
bool sortRange(int32_t first, int32_t count, int32_t length, int32_t capacity, int32_t& lo, int32_t& hi) {
    if (count < 0) return false;
    if (count == 0) {
        first = 1;
        count = length;
    }
    int64_t last = static_cast<int64_t>(first) + count - 1;
    lo = first < 1 ? 1 : first;
    hi = static_cast<int32_t>(last > capacity ? capacity : last);
    return hi > lo;
}

// The bubble sort all the sorts share. higher(i) tells whether entry i + 1 ranks higher than
// entry i; exchange(i) swaps entries i and i + 1. A pass without an exchange ends the sort (the
// next one would compare the same pairs).
template <class Higher, class Exchange>
void bubble(int32_t lo, int32_t hi, uint8_t dir, Higher higher, Exchange exchange) {
    bool ascending = dir != 0;
    for (int32_t pass = lo; pass < hi; ++pass) {
        bool exchanged = false;
        for (int32_t i = hi - 1; i >= lo; --i) {
            if (higher(i) != ascending) {
                exchange(i);
                exchanged = true;
            }
        }
        if (!exchanged) return;
    }
}

template <class List>
void sortCodes(List& list, int32_t length, int32_t first, int32_t count, uint8_t dir,
               bool (*compare)(TCardCode, TCardCode)) {
    int32_t lo, hi;
    if (!sortRange(first, count, length, List::kCapacity, lo, hi)) return;
    bubble(
        lo, hi, dir, [&](int32_t i) { return compare(list.k[i + 1], list.k[i]); },
        [&](int32_t i) { std::swap(list.k[i], list.k[i + 1]); });
}

// Only the face and the identity move between card records; pose and flight stay in the slot.
void exchangeFaces(TCard& a, TCard& b) {
    std::swap(a.rank, b.rank);
    std::swap(a.suit, b.suit);
    std::swap(a.cardId, b.cardId);
}

void copyFace(TCard& to, const TCard& from) {
    to.rank = from.rank;
    to.suit = from.suit;
    to.cardId = from.cardId;
}

int32_t floorMod(int64_t a, int32_t n) {
    int64_t m = a % n;
    return static_cast<int32_t>(m < 0 ? m + n : m);
}

int32_t writeShoe(int32_t decks, int32_t highestRank) {
    TSpieler& stock = spieler[pileStock];
    int32_t n = 0;
    for (int32_t d = 1; d <= decks; ++d)
        for (int32_t r = 1; r <= highestRank; ++r)
            for (int32_t s = 1; s <= 4; ++s) {
                // The stock holds 200 cards; a deck count that asks for more fills it.
                if (n == kMaxCards) return n;
                ++n;
                stock.k[n].rank = static_cast<int8_t>(r);
                stock.k[n].suit = static_cast<int8_t>(s);
            }
    return n;
}

std::string nameOf(NameSource source, int32_t deck, int32_t code) {
    return source ? source(deck, code) : std::string();
}

}  // namespace

// --- Priorities and comparisons ----------------------------------------------------------------

int32_t prlwert(TCardCode card) {
    if (!inTable(card.rank, card.suit)) {
        msgbox::messageBox("ACHTUNG! gtool.prlwert: Bereichsfehler beim Lesen des Prioritätswerts von f,t: " +
                           std::to_string(card.suit) + "," + std::to_string(card.rank));
        return 0;
    }
    return cardPriority[card.suit][card.rank];
}

bool mehrwertn(TCardCode a, TCardCode b) {
    return ranksHigher(cardPriority, a.rank, a.suit, b.rank, b.suit, "gtool.mehrwertn");
}

bool mehrwertn0(TCardCode a, TCardCode b) {
    return ranksHigher(cardPriority0, a.rank, a.suit, b.rank, b.suit, "gtool.mehrwertn0");
}

bool mehrwert(const TCard& a, const TCard& b) {
    return ranksHigher(cardPriority, a.rank, a.suit, b.rank, b.suit, "gtool.mehrwert");
}

int32_t insertPosition(const TSpieler& pile, TCardCode card) {
    int32_t n = pile.count < 0 ? 0 : (pile.count > kMaxCards ? kMaxCards : pile.count);
    for (int32_t i = 1; i <= n; ++i)
        if (mehrwertn(card, pile.k[i].code())) return i;
    return n + 1;
}

bool isValidCard(TCardCode card) {
    return card.suit >= 1 && card.suit <= 4 && card.rank >= 1 && card.rank <= 15;
}

TCardCode cardFrom16(TCard16 card16) {
    TCardCode c;
    c.rank = card16.rank;
    c.suit = card16.suit;
    return c;
}

// --- Sorts -------------------------------------------------------------------------------------

void sortHand(THand& hand, int32_t first, int32_t count, uint8_t dir) {
    sortCodes(hand, hand.anz, first, count, dir, mehrwertn);
}

void sortHandB(THand& hand, int32_t first, int32_t count, uint8_t dir) {
    sortCodes(hand, hand.anz, first, count, dir, mehrwertn0);
}

void sortHand64(THand64& hand, int32_t first, int32_t count, uint8_t dir) {
    sortCodes(hand, hand.count, first, count, dir, mehrwertn);
}

void sortPileCards(TSpieler& pile, int32_t first, int32_t count, uint8_t dir, uint8_t force) {
    int32_t lo, hi;
    if (!sortRange(first, count, pile.count, kMaxCards, lo, hi)) return;
    if (force) {
        // One pass from the top, every pair exchanged: the last card walks down to the first slot.
        for (int32_t i = hi - 1; i >= lo; --i)
            exchangeFaces(pile.k[i], pile.k[i + 1]);
        return;
    }
    bubble(
        lo, hi, dir, [&](int32_t i) { return mehrwert(pile.k[i + 1], pile.k[i]); },
        [&](int32_t i) { exchangeFaces(pile.k[i], pile.k[i + 1]); });
}

void sortPileCards0(TSpieler& pile, int32_t first, int32_t count, uint8_t dir) {
    int32_t lo, hi;
    if (!sortRange(first, count, pile.count, kMaxCards, lo, hi)) return;
    bubble(
        lo, hi, dir, [&](int32_t i) { return mehrwertn0(pile.k[i + 1].code(), pile.k[i].code()); },
        [&](int32_t i) { exchangeFaces(pile.k[i], pile.k[i + 1]); });
}

// --- Pile helpers ------------------------------------------------------------------------------

int32_t findCardInPile(const TCard& card, const TSpieler& pile) {
    int32_t n = pile.count < 0 ? 0 : (pile.count > kMaxCards ? kMaxCards : pile.count);
    for (int32_t i = 1; i <= n; ++i) {
        const TCard& c = pile.k[i];
        if (c.rank == card.rank && c.suit == card.suit && c.cardId == card.cardId) return i;
    }
    return n;
}

void addCardToPile(TSpieler& pile, const TCard& card, bool atFront) {
    if (pile.count < 0 || pile.count >= kMaxCards) {
        msgbox::messageBox("ACHTUNG! gtool.addCardToPile: Fehler bei Bereichsüberprüfung");
        return;
    }
    int32_t n = pile.count + 1;
    if (atFront) {
        for (int32_t i = n; i >= 2; --i)
            copyFace(pile.k[i], pile.k[i - 1]);
        copyFace(pile.k[1], card);
    } else {
        copyFace(pile.k[n], card);
    }
    pile.count = n;
}

void lastDiscard(TCard& out) {
    out = spieler[pileLastDiscard].k[1];
}

void moveAceLowToEnd(THand64& hand) {
    if (hand.count < 2 || hand.count > THand64::kCapacity) return;
    if (!skat_1::handContainsRank64(hand, kRank2) || !skat_1::handContainsRank64(hand, kRank3) ||
        !skat_1::handContainsRank64(hand, kRank4) || !skat_1::handContainsRank64(hand, kRank5))
        return;
    // The list holds a 2, so the loop ends once every Ace in front has moved.
    while (hand.k[1].rank == kRankAce) {
        TCardCode ace = hand.k[1];
        for (int32_t i = 1; i < hand.count; ++i)
            hand.k[i] = hand.k[i + 1];
        hand.k[hand.count] = ace;
    }
}

int32_t buildShoe() {
    return writeShoe(ctlview::blackjackDecks(), 13);
}

int32_t buildShoeHigh() {
    return writeShoe(ctlview::blackjackDecks(), 8);
}

void shuffleShoe() {
    shufflePile(pileStock);
}

// --- Shuffling ---------------------------------------------------------------------------------

void shufflePile(int32_t pile) {
    if (pile < 1 || pile > kPileCount) {
        msgbox::messageBox("ACHTUNG! gtool.shufflePile: Fehler bei Bereichsüberprüfung");
        return;
    }
    skat::rebuildHandList(pile);
    skat_1::handShuffle(spieler[pile].hand);
    skat::writeHandList(pile);
}

void seededShuffle(int32_t pile, bool fixedSeed) {
    if (pile < 1 || pile > kPileCount) {
        msgbox::messageBox("ACHTUNG! gtool.seededShuffle: Fehler bei Bereichsüberprüfung");
        return;
    }
    int64_t g = ctlview::gameNumber();

    // 250 exchanges fixed by the game number; an empty pile has nothing to exchange.
    skat::rebuildHandList(pile);
    THand& hand = spieler[pile].hand;
    int32_t n = hand.anz;
    if (n > 0) {
        for (int64_t i = 1; i <= 250; ++i) {
            int32_t a = floorMod(7 * g + i + 1027, n) + 1;
            int32_t b = floorMod(3 * i + 11 * g + 171002, n) + 1;
            if (a == b) {
                a = 1;
                b = n;
            }
            std::swap(hand.k[a], hand.k[b]);
        }
    }
    skat::writeHandList(pile);

    // The generator: fixed for network deals; from the clock otherwise, unless a test deal name
    // asks for a repeatable one.
    uint32_t seed = fixedSeed ? 171926u : 171926u + 11u * static_cast<uint32_t>(g);
    rng::setSeed(seed);
    if (!fixedSeed) {
        std::string name = testDealName ? testDealName() : std::string();
        if (!name.empty() && name[0] == 'x') {
            for (unsigned char c : name)
                seed += c;
            rng::setSeed(seed);
        } else {
            rng::randomize();
        }
    }
    shufflePile(pile);
}

void setTestDealName(TestDealName source) {
    testDealName = source;
}

// --- Names -------------------------------------------------------------------------------------

void setRankNameSource(NameSource source) {
    rankNames = source;
}

void setSuitNameSource(NameSource source) {
    suitNames = source;
}

NameSource suitNameSource() {
    return suitNames;
}

std::string rankName(TCardCode card) {
    return nameOf(rankNames, envParam.deck, card.rank);
}

std::string suitName(TCardCode card) {
    return nameOf(suitNames, envParam.deck, card.suit);
}

std::string cardName(TCardCode card) {
    if (textseam::isEnglish()) return rankName(card) + textseam::getFragment("f_of") + suitName(card);
    return suitName(card) + " " + rankName(card);
}

std::string cardShortName(TCardCode card) {
    int symbol = (envParam.deck == 2 ? 155 : 151) + card.suit;
    std::string rank = rankName(card);
    std::string abbreviation = rank.substr(0, card.rank == kRank10 ? 2 : 1);
    return std::string(1, static_cast<char>(symbol)) + " " + abbreviation;
}

std::string cardLabel(TCard16 card16) {
    return cardLabel32(cardFrom16(card16));
}

std::string cardLabel32(TCardCode card) {
    std::string rank = nameOf(rankNames, 1, card.rank);
    return rank.substr(0, 1) + std::string(1, static_cast<char>(151 + card.suit));
}

void debugTrace(const std::string&, int32_t, int32_t) {}

}  // namespace gtool
