#include "core/cards/skat_1.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/table/gameentry.h"

namespace skat_1 {

std::array<int32_t, 16> cardPoints = {};
// The normal keys (Jack on top), so a sort before any setSortKeys still orders the hand.
std::array<float, 9> displaySortKeys = {0, 1, 2, 3, 9, 5, 6, 7, 8};

namespace {

const char* const kFullText = "ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung";

void rangeMessage(const char* operation) {
    msgbox::messageBox(std::string("ACHTUNG! ") + operation + ": Fehler bei Bereichsüberprüfung");
}

TCardCode noCard() { return TCardCode{}; }

TCardCode widen(TCard16 c) {
    TCardCode code;
    code.rank = c.rank;
    code.suit = c.suit;
    return code;
}

// The suit filters of Doppelkopf and Schafkopf ask the game's own trump test.
bool filterTrump(TCardCode card) {
    int g = gameid::running();
    if (g == gameid::kDoppelkopf || g == gameid::kSchafkopf) return isTrumpInGame(card);
    return isTrump(card);
}

// Whether an entry belongs to a suit as the suit filters see it (6: the trumps).
bool inFilterSuit(TCardCode card, int suit) {
    if (suit == kSuitTrump) return filterTrump(card);
    return card.suit == suit && !filterTrump(card);
}

// Removes every entry for which drop() holds, keeping the order of the rest.
template <class Pred>
void removeWhere(THand& hand, Pred drop) {
    int i = 1;
    while (i <= hand.anz) {
        if (drop(hand.k[i]))
            handRemoveAt(hand, i);
        else
            ++i;
    }
}

template <class Pred>
void removeWhere64(THand64& hand, Pred drop) {
    int i = 1;
    while (i <= hand.count) {
        if (drop(hand.k[i]))
            handRemoveAt64(hand, i);
        else
            ++i;
    }
}

float sortKey(TCardCode c) { return (c.rank >= 1 && c.rank <= 8) ? displaySortKeys[c.rank] : 0.0f; }

// n - 1 passes over all neighbour pairs, swapping a pair when swap(first, second) holds.
template <class Pred>
void bubble(THand& hand, Pred swap) {
    const int n = hand.anz;
    for (int pass = 1; pass < n; ++pass)
        for (int i = 1; i < n; ++i)
            if (swap(hand.k[i], hand.k[i + 1])) std::swap(hand.k[i], hand.k[i + 1]);
}

}  // namespace

// --- Making and numbering -------------------------------------------------------------------

TCardCode makeCard(int rank, int suit) {
    TCardCode c;
    c.rank = static_cast<int8_t>(rank & 0xFF);
    c.suit = static_cast<int8_t>(suit & 0xFF);
    return c;
}

void handNumber(THand& hand) {
    for (int i = 1; i <= hand.anz; ++i) hand.k[i].id = static_cast<int16_t>(i);
}

void xassignfromto(const THand& hsrc, THand& hdst) {
    THand work = hsrc;
    for (int i = 1; i <= hdst.anz; ++i) {
        int p = handFind(work, hdst.k[i]);
        if (p > 0) {
            hdst.k[i].id = static_cast<int16_t>(p);
            work.k[p].rank = 99;  // matched once only
        } else {
            msgbox::messageBox("ACHTUNG! xassignfromto: hdst.k nicht in hsrc.k enthalten");
        }
    }
}

// --- Adding ---------------------------------------------------------------------------------

void handaddk(THand& hand, TCardCode code) {
    if (hand.anz < 0 || hand.anz >= THand::kCapacity) {
        msgbox::messageBox(kFullText);
        return;
    }
    hand.k[++hand.anz] = code;
}

void handAddHand64(THand64& hand, TCardCode code) {
    if (hand.count < 0 || hand.count >= THand64::kCapacity) {
        msgbox::messageBox(kFullText);
        return;
    }
    hand.k[++hand.count] = code;
}

void handAddHand25(THand25& hand, TCardCode code) {
    if (hand.count < 0 || hand.count >= THand25::kCapacity) {
        msgbox::messageBox(kFullText);
        return;
    }
    uint32_t raw = code.raw();
    TCard16& slot = hand.k[++hand.count];
    slot.rank = static_cast<int8_t>(raw & 0xFF);
    slot.suit = static_cast<int8_t>((raw >> 8) & 0xFF);
}

void handAddHand25b(THand25& hand, TCardCode code) { handAddHand25(hand, code); }

void handSet(THand& hand, TCardCode code) {
    handClear(hand);
    handaddk(hand, code);
}

void handInsertAt(THand& hand, TCardCode code, int pos) {
    if (pos < 1 || pos > hand.anz + 1) {
        rangeMessage("handInsertAt");
        return;
    }
    THand old = hand;
    hand.anz = 0;
    for (int i = 1; i < pos; ++i) handaddk(hand, old.k[i]);
    handaddk(hand, code);
    for (int i = pos; i <= old.anz; ++i) handaddk(hand, old.k[i]);
}

void handAddAll(THand& hand, const THand& other) {
    THand copy = other;
    for (int i = 1; i <= copy.anz; ++i) handaddk(hand, copy.k[i]);
}

void handAddAll64Checked(THand64& hand, const THand64& other) {
    THand64 copy = other;
    for (int i = 1; i <= copy.count; ++i) handAddHand64(hand, copy.k[i]);
}

// The caller keeps the sum within 64; a card beyond it is still refused rather than written
// past the list.
void handAddAll64(THand64& hand, const THand64& other) { handAddAll64Checked(hand, other); }

// --- Removing -------------------------------------------------------------------------------

TCardCode handRemoveAt(THand& hand, int pos) {
    if (pos < 1 || pos > hand.anz) {
        rangeMessage("handRemoveAt");
        return noCard();
    }
    TCardCode taken = hand.k[pos];
    for (int i = pos; i < hand.anz; ++i) hand.k[i] = hand.k[i + 1];
    --hand.anz;
    return taken;
}

TCardCode handRemoveAt64(THand64& hand, int pos) {
    if (pos < 1 || pos > hand.count) {
        rangeMessage("handRemoveAt64");
        return noCard();
    }
    TCardCode taken = hand.k[pos];
    for (int i = pos; i < hand.count; ++i) hand.k[i] = hand.k[i + 1];
    --hand.count;
    return taken;
}

TCard16 handRemoveAt25(THand25& hand, int pos) {
    if (pos < 1 || pos > hand.count) {
        rangeMessage("handRemoveAt25");
        return TCard16{};
    }
    TCard16 taken = hand.k[pos];
    for (int i = pos; i < hand.count; ++i) hand.k[i] = hand.k[i + 1];
    --hand.count;
    return taken;
}

void handRemove(THand& hand, TCardCode code) {
    for (int i = 1; i <= hand.anz; ++i)
        if (equalCard(hand.k[i], code)) {
            handRemoveAt(hand, i);
            return;
        }
}

void handRemove64(THand64& hand, TCardCode code) {
    for (int i = 1; i <= hand.count; ++i)
        if (equalCard(hand.k[i], code)) {
            handRemoveAt64(hand, i);
            return;
        }
}

void handRemove25(THand25& hand, TCardCode code) {
    for (int i = 1; i <= hand.count; ++i)
        if (hand.k[i].rank == code.rank && hand.k[i].suit == code.suit) {
            handRemoveAt25(hand, i);
            return;
        }
}

void handRemoveAll(THand& hand, TCardCode code) {
    removeWhere(hand, [&](TCardCode c) { return equalCard(c, code); });
}

void handDropRank(THand& hand, int rank) {
    removeWhere(hand, [&](TCardCode c) { return c.rank == rank; });
}

void handDropSuit(THand& hand, int suit) {
    removeWhere(hand, [&](TCardCode c) { return inFilterSuit(c, suit); });
}

void handKeepSuit(THand& hand, int suit) {
    if (gameid::running() == gameid::kSchnapsen) return;
    removeWhere(hand, [&](TCardCode c) { return !inFilterSuit(c, suit); });
}

void handKeepSuit64(THand64& hand, int suit) {
    if (gameid::running() == gameid::kSchnapsen) return;
    removeWhere64(hand, [&](TCardCode c) { return !inFilterSuit(c, suit); });
}

void handDiff(THand& hand, const THand& other) {
    THand copy = other;
    for (int i = 1; i <= copy.anz; ++i) handRemoveAll(hand, copy.k[i]);
}

void handRemoveAllOf(THand& hand, const THand& other) {
    THand copy = other;
    for (int i = 1; i <= copy.anz; ++i) handRemove(hand, copy.k[i]);
}

TCardCode handDrawRandom(THand& hand) {
    if (hand.anz <= 0) return noCard();
    double r = rng::random();
    int pos = numeric::round32(r * (hand.anz - 0.1) + 0.5);
    // r = 0 exactly gives 0.5, which rounds to the even 0: take the first card then.
    if (pos < 1) pos = 1;
    if (pos > hand.anz) pos = hand.anz;
    return handRemoveAt(hand, pos);
}

void handShuffle(THand& hand) {
    THand source = hand;
    hand.anz = 0;
    while (source.anz > 0) handaddk(hand, handDrawRandom(source));
}

// --- Clearing -------------------------------------------------------------------------------

void handClear(THand& hand) {
    hand.anz = 0;
    if (gameid::running() != gameid::kCanasta) {
        std::fill(std::begin(hand.markers), std::end(hand.markers), 0);
        for (auto& row : hand.markerRows) std::fill(std::begin(row), std::end(row), 0);
    }
}

void handClearFirst10(THand& hand) {
    hand.anz = 0;
    for (int i = 1; i <= 10; ++i) hand.k[i].rank = hand.k[i].suit = 0;
}

void handClearFirst10(THand64& hand) {
    hand.count = 0;
    for (int i = 1; i <= 10; ++i) hand.k[i].rank = hand.k[i].suit = 0;
}

void handClearFirst10(THand25& hand) {
    hand.count = 0;
    for (int i = 1; i <= 10; ++i) hand.k[i].rank = hand.k[i].suit = 0;
}

void handClear64(THand64& hand) { hand.count = 0; }

// --- Finding --------------------------------------------------------------------------------

int handFind(const THand& hand, TCardCode code) {
    int same = 0, equal = 0;
    for (int i = 1; i <= hand.anz; ++i) {
        if (sameCard(hand.k[i], code)) same = i;
        if (equalCard(hand.k[i], code)) equal = i;
    }
    return same ? same : equal;
}

int handFind64(const THand64& hand, TCardCode code) {
    int same = 0, equal = 0;
    for (int i = 1; i <= hand.count; ++i) {
        if (sameCard(hand.k[i], code)) same = i;
        if (equalCard(hand.k[i], code)) equal = i;
    }
    return same ? same : equal;
}

int handFindWithId(const THand& hand, TCardCode code, TCardCode other) {
    int withId = 0;
    for (int i = 1; i <= hand.anz; ++i)
        if (equalCard(hand.k[i], code) && hand.k[i].id == other.id) withId = i;
    return withId ? withId : handFind(hand, code);
}

int handFindRank(const THand& hand, int rank) {
    int found = 0;
    for (int i = 1; i <= hand.anz; ++i)
        if (hand.k[i].rank == rank) found = i;
    return found;
}

int handFindCard(const THand& hand, TCardCode code) {
    int found = 0;
    for (int i = 1; i <= hand.anz; ++i)
        if (equalCard(hand.k[i], code)) found = i;
    return found;
}

bool handContains(const THand& hand, TCardCode code) { return handFindCard(hand, code) > 0; }

bool handContains64(const THand64& hand, TCardCode code) {
    for (int i = 1; i <= hand.count; ++i)
        if (equalCard(hand.k[i], code)) return true;
    return false;
}

bool handContainsExact(const THand& hand, TCardCode code) {
    for (int i = 1; i <= hand.anz; ++i)
        if (sameCard(hand.k[i], code)) return true;
    return false;
}

bool handContainsRank(const THand& hand, int rank) { return handFindRank(hand, rank) > 0; }

bool handContainsRank64(const THand64& hand, int rank) { return handCountRank64(hand, rank) > 0; }

// --- Counting -------------------------------------------------------------------------------

int handCountCard(const THand& hand, TCardCode code) {
    int n = 0;
    for (int i = 1; i <= hand.anz; ++i)
        if (equalCard(hand.k[i], code)) ++n;
    return n;
}

int handCountCardB(const THand& hand, TCardCode code) { return handCountCard(hand, code); }

int handCountRank(const THand& hand, int rank) {
    int n = 0;
    for (int i = 1; i <= hand.anz; ++i)
        if (hand.k[i].rank == rank) ++n;
    return n;
}

int handCountRank64(const THand64& hand, int rank) {
    int n = 0;
    for (int i = 1; i <= hand.count; ++i)
        if (hand.k[i].rank == rank) ++n;
    return n;
}

int handCountRank64b(const THand64& hand, int rank) { return handCountRank64(hand, rank); }

int handCountSuit(const THand& hand, int suit) {
    int g = gameid::running();
    int n = 0;
    for (int i = 1; i <= hand.anz; ++i) {
        TCardCode c = hand.k[i];
        if (g == gameid::kDoppelkopf || g == gameid::kSchafkopf) {
            if (inFilterSuit(c, suit)) ++n;
        } else if (suit == kSuitTrump) {
            if (isTrump(c)) ++n;
        } else if (c.suit == suit) {
            ++n;
        }
    }
    return n;
}

int handCountSuitNoTrump(const THand& hand, int suit) {
    int n = 0;
    for (int i = 1; i <= hand.anz; ++i) {
        TCardCode c = hand.k[i];
        if (suit == kSuitTrump ? isTrump(c) : (c.suit == suit && !isTrump(c))) ++n;
    }
    return n;
}

int handCountSuit64(const THand64& hand, int suit) {
    bool poker = gameid::running() == gameid::kPoker;
    int n = 0;
    for (int i = 1; i <= hand.count; ++i) {
        TCardCode c = hand.k[i];
        if (suit == kSuitTrump) {
            if (isTrump(c)) ++n;
        } else if (c.suit == suit && (poker || !isTrump(c))) {
            ++n;
        }
    }
    return n;
}

int handCountSuit64b(const THand64& hand, int suit) { return handCountSuit64(hand, suit); }

int handPoints(const THand& hand) {
    int sum = 0;
    for (int i = 1; i <= hand.anz; ++i) {
        int r = hand.k[i].rank;
        if (r >= 0 && r < static_cast<int>(cardPoints.size())) sum += cardPoints[r];
    }
    return sum;
}

// --- Selecting into a second list -------------------------------------------------------------

void handCardsOfRank(const THand& hand, int rank, THand& out) {
    THand src = hand;
    handClear(out);
    for (int i = 1; i <= src.anz; ++i)
        if (src.k[i].rank == rank) handaddk(out, src.k[i]);
}

void handMoveRank(THand& hand, int rank, THand& out) {
    THand selected;
    handCardsOfRank(hand, rank, selected);
    for (int i = 1; i <= selected.anz; ++i) handRemove(hand, selected.k[i]);
    out = selected;
}

void handOfSuit(const THand& hand, int suit, THand& out) {
    THand src = hand;
    handKeepSuit(src, suit);
    out = src;
}

void handSelectBy(const THand& hand, int mode, const std::string& suitText, bool takeSelected, THand& out) {
    THand src = hand;
    THand selected;
    handClear(selected);
    if (mode == 0) {
        char* end = nullptr;
        long suit = std::strtol(suitText.c_str(), &end, 10);
        bool numeric = end != suitText.c_str();
        for (int i = 1; numeric && i <= src.anz; ++i)
            if (src.k[i].suit == suit) handaddk(selected, src.k[i]);
    } else if (mode == 2) {
        for (int i = 1; i <= src.anz; ++i)
            if (isTrump(src.k[i])) handaddk(selected, src.k[i]);
    }
    if (takeSelected) {
        out = selected;
        return;
    }
    for (int i = 1; i <= selected.anz; ++i) handRemoveAll(src, selected.k[i]);
    out = src;
}

// --- Conversions ----------------------------------------------------------------------------

void handToHand64(const THand& hand, THand64& out) {
    THand src = hand;
    int n = src.anz;
    if (n > THand64::kCapacity) {
        rangeMessage("handToHand64");
        n = THand64::kCapacity;
    }
    handClearFirst10(out);
    out.tag = src.tag;
    out.count = static_cast<int16_t>(n < 0 ? 0 : n);
    for (int i = 1; i <= out.count; ++i) out.k[i] = src.k[i];
}

void copyHand64ToHand(const THand64& hand, THand& out) {
    THand64 src = hand;
    handClearFirst10(out);
    out.tag = src.tag;
    out.anz = src.count < 0 ? 0 : src.count;
    for (int i = 1; i <= out.anz; ++i) out.k[i] = src.k[i];
}

void handToHand25(const THand& hand, THand25& out) {
    THand src = hand;
    int n = src.anz;
    if (n > THand25::kCapacity) {
        rangeMessage("handToHand25");
        n = THand25::kCapacity;
    }
    handClearFirst10(out);
    out.tag = src.tag;
    out.count = static_cast<int8_t>(n < 0 ? 0 : n);
    for (int i = 1; i <= out.count; ++i) {
        out.k[i].rank = src.k[i].rank;
        out.k[i].suit = src.k[i].suit;
    }
}

void hand25ToHand(const THand25& hand, THand& out) {
    THand25 src = hand;
    handClearFirst10(out);
    out.tag = src.tag;
    out.anz = src.count < 0 ? 0 : src.count;
    for (int i = 1; i <= out.anz; ++i) {
        out.k[i] = widen(src.k[i]);
        out.k[i].id = static_cast<int16_t>(i);
    }
}

// --- Trumps ---------------------------------------------------------------------------------

bool isTrump(TCardCode card) {
    int g = gameid::running();
    // Doppelkopf and Schafkopf keep their own trump lists; without the game there is none.
    if (g == gameid::kDoppelkopf || g == gameid::kSchafkopf) return gameentry::of(g).isTrump(card);
    if (g == gameid::kPoker || g == gameid::kHearts) return false;
    int32_t contract = gameentry::of(gameid::kSkat).skatContract();
    if (contract >= 1 && contract <= 4) return card.rank == kRankJack || card.suit == contract;
    if (contract == 11 || contract == 12) return card.rank == kRankJack;
    return false;
}

bool isTrumpInGame(TCardCode card) {
    int g = gameid::running();
    if (g == gameid::kDoppelkopf || g == gameid::kSchafkopf) return gameentry::of(g).isTrump(card);
    return isTrump(card);
}

// --- Skat display sort ----------------------------------------------------------------------

void setSortKeys(int gameKind) {
    for (int r = 1; r <= 8; ++r) displaySortKeys[r] = static_cast<float>(r);
    if (gameKind == 10)
        displaySortKeys[kRank10] = 3.5f;
    else
        displaySortKeys[kRankJack] = 9.0f;
}

void handSortForDisplay(THand& hand, int gameKind) {
    auto byKey = [](TCardCode a, TCardCode b) { return sortKey(b) > sortKey(a); };
    bubble(hand, byKey);
    if (gameKind == 10) {
        setSortKeys(10);
        bubble(hand, byKey);
        bubble(hand, [](TCardCode a, TCardCode b) { return a.suit > b.suit; });
        setSortKeys(11);
        return;
    }
    // By suit, but a Jack never moves behind a card that is not a Jack.
    bubble(hand, [](TCardCode a, TCardCode b) {
        return a.suit > b.suit && (a.rank != kRankJack || b.rank == kRankJack);
    });
    if (gameKind >= 1 && gameKind <= 4) {
        // The trump suit moves in front of the other suits, behind the Jacks.
        bubble(hand, [gameKind](TCardCode a, TCardCode b) {
            return b.suit == gameKind && a.suit != gameKind && a.rank != kRankJack;
        });
    }
}

void swapInts(int32_t& a, int32_t& b) { std::swap(a, b); }

}  // namespace skat_1
