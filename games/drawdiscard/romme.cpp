// Rommé and Gin Rummy: card orders, points, the meld test and its valuation, deadwood, the
// discard rules, Gin Rummy's bonuses, the deck and the options.
#include "games/drawdiscard/romme.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/romme_save.h"
#include "games/drawdiscard/rommeki.h"
#include "games/gameoptions.h"

Arr1<Arr1<int32_t, 14>, 4> romme::cardOrdinal = {};

namespace romme {

namespace {

void (*sortListWriter)(bool, int32_t) = nullptr;

TRommeState& st() {
    return cg.gs.romme;
}
TRommeOptions& opt() {
    return cg.gs.romme.options;
}
bool gin() {
    return cg.gs.romme.variantGinRummy != 0;
}
int32_t players() {
    return std::clamp<int32_t>(::playerCount, 1, 6);
}
bool validSuit(int32_t s) {
    return s >= 1 && s <= 4;
}
// Rank codes by face position 1..13 (the 2 .. the Ace).
constexpr int8_t kByFace[14] = {0,       kRank2,   kRank3,    kRank4,    kRank5,   kRank6, kRank7,
                                kRank8,  kRank9,   kRank10,   kRankJack, kRankQueen, kRankKing, kRankAce};

int32_t jokerCount(const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (isJoker(list.k[i])) ++n;
    return n;
}

// Sum of the points of a valued list: an Ace in front of a 2 counts 1 unless raw.
int32_t sumPoints(const THand& list, bool raw) {
    int32_t sum = 0;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (!raw && i == 1 && c.rank == kRankAce && list.anz >= 2 && list.k[2].rank == kRank2)
            sum += 1;
        else
            sum += cardPoints(c);
    }
    return sum;
}

TCardCode cardOf(int32_t rank, int32_t suit) {
    TCardCode c;
    c.rank = static_cast<int8_t>(rank);
    c.suit = static_cast<int8_t>(suit);
    return c;
}

}  // namespace

// --- Card order and points --------------------------------------------------------------------------

int32_t facePosition(int32_t rank) {
    for (int32_t f = 1; f <= 13; ++f)
        if (kByFace[f] == rank) return f;
    return 0;
}

void buildCardOrders() {
    const bool g = gin();
    for (int32_t s = 1; s <= 4; ++s)
        for (int32_t r = 1; r <= 14; ++r) {
            const int32_t f = facePosition(r);
            if (r == kRankJoker) {
                cardPriority0[s][r] = 53;
                cardPriority[s][r] = 53;
                cardOrdinal[s][r] = 5 * 22 + s;
                continue;
            }
            const bool lowAce = g && r == kRankAce;
            cardPriority0[s][r] = lowAce ? (4 - s) * 13 - 1 : (4 - s) * 13 + f;
            cardPriority[s][r] = opt().sortByRank ? (lowAce ? -s : (4 - s) + 4 * (f - 1)) : cardPriority0[s][r];
            cardOrdinal[s][r] = 5 * (f + 8) + s;
        }
}

int32_t rankAbove(int32_t rank) {
    const int32_t f = facePosition(rank);
    return f == 0 ? 0 : kByFace[f % 13 + 1];
}

int32_t rankBelow(int32_t rank) {
    const int32_t f = facePosition(rank);
    return f == 0 ? 0 : kByFace[f == 1 ? 13 : f - 1];
}

bool isRankAbove(int32_t a, int32_t b) {
    const int32_t above = rankAbove(a);
    return above != 0 && above == b;
}

int32_t cardPoints(TCardCode card) {
    if (card.rank == kRankJoker) return opt().jokerValue;
    if (card.rank == kRankAce) return 11;
    const int32_t f = facePosition(card.rank);
    if (f >= 1 && f <= 8) return f + 1;  // the 2 .. the 9
    if (f >= 9 && f <= 12) return 10;
    return 0;
}

bool isJoker(TCardCode card) {
    return card.rank == kRankJoker;
}

// --- Melds -------------------------------------------------------------------------------------------

int32_t getdif(TCardCode a, TCardCode b, bool atStart) {
    // 1. The orders hold the ranks 1..14: nothing outside is read.
    auto valid = [](TCardCode c) { return validSuit(c.suit) && c.rank >= 1 && c.rank <= kRankJoker; };
    if (!valid(a) || !valid(b)) {
        msgbox::raiseErrorText("error: no valid cards at romme.getdif");
        return 0;
    }
    // 2..5. An Ace may open a run below the 2; with aroundCorner runs wrap.
    int32_t d = cardPriority0[b.suit][b.rank] - cardPriority0[a.suit][a.rank];
    const bool corner = opt().aroundCorner != 0;
    if (a.rank == kRankAce && b.rank == kRank2 && (atStart || corner)) d = 1;
    if (a.rank == kRankAce && b.rank == kRank3 && (atStart || corner)) d = 2;
    if (a.rank == kRankKing && b.rank == kRank2 && corner) d = 2;
    return d;
}

bool isSameRank(const THand& list) {
    int32_t rank = 0;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (isJoker(c)) continue;
        if (rank == 0) rank = c.rank;
        if (c.rank != rank) return false;
    }
    return opt().duplicateSuits || list.anz <= 4;
}

bool isSameSuit(const THand& list) {
    int32_t suit = 0;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (isJoker(c)) continue;
        if (suit == 0) suit = c.suit;
        if (c.suit != suit) return false;
    }
    return true;
}

bool isRunSequence(const THand& list) {
    const int32_t n = list.anz;
    // A list this long is a fault of the caller; it is said, and the list is still read only
    // within its own count.
    if (n >= 100) msgbox::raiseErrorText("getdif.outofrange error");
    const bool corner = opt().aroundCorner != 0;
    for (int32_t i = 1; i < n; ++i) {
        const bool atStart = i == 1;
        const TCardCode a = list.k[i], b = list.k[i + 1];
        int32_t d = 0;
        if (isJoker(a)) {
            // Nothing stands below a 2 at the start.
            d = (i == 1 && b.rank == kRank2) ? getdif(a, b, atStart) : 1;
        } else if (isJoker(b)) {
            if (i + 1 < n)
                d = getdif(a, list.k[i + 2], atStart);
            else
                d = (a.rank == kRankAce && !corner) ? 0 : 1;
        } else {
            d = getdif(a, b, atStart);
        }
        if (!(d == 1 || (d == 2 && isJoker(b)))) return false;
    }
    // Gin Rummy's Ace is low only.
    if (gin() && n > 1 && list.k[n].rank == kRankAce) return false;
    return true;
}

bool hasDuplicate(const THand& list) {
    for (int32_t i = 1; i <= list.anz; ++i)
        for (int32_t j = i + 1; j <= list.anz; ++j)
            if (equalCard(list.k[i], list.k[j])) return true;
    return false;
}

bool isset(const THand& list, int32_t seat, bool layOffOnly, bool skipOpening) {
    // 1. Gin Rummy has no opening rule.
    if (gameid::running() == gameid::kRomme && gin()) skipOpening = true;
    // 2.
    if (jokerCount(list) > 1 || list.anz < 3) return false;
    // 3. A seat that has not opened lays out at least minFirstMeld and lays off nothing.
    if (!skipOpening) {
        if (seat == 0) seat = cg.gs.akspieler;
        THand rows;
        k12.getPlayerRows(seat, rows);
        if (rows.anz == 0 && (layOffOnly || meldPoints(list, false, false) < opt().minFirstMeld)) return false;
    }
    // 4.
    if (hasDuplicate(list) && !opt().duplicateSuits) return false;
    // 5.
    return (isSameSuit(list) && isRunSequence(list)) || isSameRank(list);
}

int32_t meldPoints(const THand& list, bool raw, bool noSwap) {
    THand l = list;
    const int32_t n = l.anz;
    bool jokerFound = false;
    // 1. Each joker stands for the card it replaces.
    if (!raw) {
        bool rising = false, falling = false;
        int32_t lastNatural = 0;
        for (int32_t i = 1; i <= n; ++i)
            if (!isJoker(l.k[i])) lastNatural = i;
        for (int32_t i = 2; i <= n; ++i) {
            const TCardCode prev = l.k[i - 1], c = l.k[i];
            if (isJoker(prev) || isJoker(c)) continue;
            if (isRankAbove(prev.rank, c.rank)) rising = true;
            if (isRankAbove(c.rank, prev.rank)) falling = true;
        }
        bool set = false;
        if (n >= 2 && l.k[2].rank == l.k[1].rank) set = true;
        if (n >= 3 && l.k[2].rank == l.k[3].rank) set = true;
        if (set) rising = falling = false;
        // Three different ranks with a joker between them show no direction by a pair, yet they can
        // only be a run; without this the joker would keep its own value whenever the run cannot
        // wrap, and 5, joker, 7 would count 32 towards the opening instead of 18.
        if (n == 3 && l.k[1].rank != l.k[2].rank && l.k[2].rank != l.k[3].rank)
            rising = true, falling = false;
        for (int32_t i = 1; i <= n && lastNatural > 0; ++i) {
            if (!isJoker(l.k[i])) continue;
            jokerFound = true;
            const TCardCode model = l.k[lastNatural];
            TCardCode& j = l.k[i];
            if (set) {
                int32_t suit = 0;
                for (int32_t s = 4; s >= 1 && suit == 0; --s) {
                    bool held = false;
                    for (int32_t m = 1; m <= n; ++m)
                        if (l.k[m].rank == model.rank && l.k[m].suit == s) held = true;
                    if (!held) suit = s;
                }
                j.rank = model.rank;
                j.suit = static_cast<int8_t>(suit == 0 ? model.suit : suit);
            } else if (rising || falling) {
                j.suit = model.suit;
                if (i > 1) j.rank = static_cast<int8_t>(rising ? rankAbove(l.k[i - 1].rank) : rankBelow(l.k[i - 1].rank));
                if (i < n) j.rank = static_cast<int8_t>(rising ? rankBelow(l.k[i + 1].rank) : rankAbove(l.k[i + 1].rank));
                if (j.rank == 0) j.rank = kRankJoker;  // no rank to stand for: it stays a joker
            } else {
                j.suit = model.suit;
            }
        }
    }
    // 2. The joker is valued at whichever end it is worth most.
    if (!noSwap && jokerFound && n >= 3 && jokerCount(list) == 1) {
        THand w = list;
        int32_t jokerAt = 0;
        for (int32_t i = 1; i <= w.anz; ++i)
            if (isJoker(w.k[i])) jokerAt = i;
        skat_1::handRemoveAt(w, jokerAt);
        sortMeld(w);
        const int32_t suit = list.k[jokerAt == 1 ? 2 : 1].suit;
        int32_t best = sumPoints(l, false);
        THand front = w;
        skat_1::handInsertAt(front, cardOf(rankBelow(w.k[1].rank), suit), 1);
        if (front.k[1].rank != 0 && isset(front, 0, false, true)) {
            const int32_t p = meldPoints(front, false, false);
            if (p > best) l = front, best = p;
        }
        THand back = w;
        skat_1::handaddk(back, cardOf(rankAbove(w.k[w.anz].rank), suit));
        if (back.k[back.anz].rank != 0 && isset(back, 0, false, true)) {
            const int32_t p = meldPoints(back, false, false);
            if (p > best) l = back, best = p;
        }
    }
    // 3.
    return sumPoints(l, raw);
}

void sortMeld(THand& list) {
    gtool::sortHand(list, 1, 0, 1);
    if (!opt().aroundCorner || list.anz <= 1) return;
    for (int32_t i = 1; i < list.anz; ++i) {
        const TCardCode a = list.k[i], b = list.k[i + 1];
        if (b.rank == rankAbove(a.rank) || b.rank == a.rank) continue;
        // A wrapped run starts after its gap.
        THand turned;
        for (int32_t j = i + 1; j <= list.anz; ++j)
            skat_1::handaddk(turned, list.k[j]);
        for (int32_t j = 1; j <= i; ++j)
            skat_1::handaddk(turned, list.k[j]);
        turned.tag = list.tag;
        list = turned;
        return;
    }
}

// --- Hands and deadwood ------------------------------------------------------------------------------

THand recordList(const TSpieler& player) {
    THand list;
    const int32_t n = std::clamp<int32_t>(player.count, 0, kMaxCards);
    for (int32_t i = 1; i <= n; ++i)
        skat_1::handaddk(list, player.k[i].code());
    return list;
}

int32_t deadwoodPoints(const THand& list, bool keepHighest) {
    int32_t points = meldPoints(list, true, false);
    if (keepHighest || st().knockLayoutDone) return points;
    int32_t highest = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        highest = std::max(highest, cardPoints(list.k[i]));
    return points - highest;
}

int32_t seatHandPoints(const TSpieler& player, bool raw) {
    return meldPoints(recordList(player), raw, false);
}

int32_t seatMeldPoints(int32_t seat) {
    THand rows;
    k12.getPlayerRows(seat, rows);
    int32_t sum = 0;
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand row;
        k12.getRowCards(rows.k[i].id, row);
        sum += meldPoints(row, false, false);
    }
    return sum;
}

bool mayLayOffOnOthers() {
    if (!gin()) return opt().layOffOnOthers != 0;
    const int32_t knocker = st().knocker;
    const bool knockerOut = knocker >= 1 && knocker <= kPileCount && spieler[knocker].count == 0;
    if (st().layOffTurn && knockerOut) return opt().layOffOnGin != 0;
    return opt().layOffAtKnocker != 0;
}

// --- Discards ----------------------------------------------------------------------------------------

bool isCardPlayable(const TCardCode& card) {
    if (gin()) return ginMayDiscard(card);
    const int32_t pending = cg.gs.bl.pendingDecision;
    if (pending == kDecisionLayOut || pending == kDecisionKnockLayOut) return true;
    const TCardCode forbidden = st().forbiddenDiscard;
    if (isNoCard(forbidden) || !equalCard(card, forbidden)) return true;
    // Only the taken card itself stays: another copy (a second deck) may go, also when the taken
    // one has been laid off and the copy is the seat's last card, or the turn could never end.
    return card.id != forbidden.id;
}

bool ginMayDiscard(const TCardCode& card) {
    TRommeState& s = st();
    if (!(gin() && s.knocked && !s.knockLayoutDone)) return true;
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > kPileCount) return false;
    const TSpieler& hand = spieler[seat];
    int32_t pos = 0;
    for (int32_t i = 1; i <= std::min<int32_t>(hand.count, kMaxCards) && pos == 0; ++i)
        if (hand.k[i].code() == card) pos = i;
    if (pos == 0 || pos > kRommeHandSlots) return false;
    if (pos > s.cacheHandCount || s.deadwoodCache[pos] < 0) {
        rommeki::bestArrangement(pos);
        s.cacheHandCount = static_cast<int16_t>(std::min(hand.count, kRommeHandSlots));
        s.deadwoodCache[pos] = static_cast<int16_t>(std::clamp(deadwoodPoints(s.deadwood, true), -1, 30000));
    }
    return s.knockLimit >= s.deadwoodCache[pos];
}

void clearDeadwoodCache() {
    for (int16_t& v : st().deadwoodCache)
        v = -1;
    st().cacheHandCount = 0;
}

// --- Gin Rummy's bonuses -----------------------------------------------------------------------------

int32_t ginBonus(int32_t seat, int32_t kind) {
    if (seat < 1 || seat > 6) return 0;
    const int32_t other = seat == 1 ? 2 : 1;
    const int32_t total = cg.gs.seatTotals[seat], otherTotal = cg.gs.seatTotals[other];
    switch (kind) {
        case 0:
            return total;
        case 1: {
            int32_t bonus = 0;
            for (int32_t n = 1; n <= cg.gs.gamesPlayed; ++n)
                if (cg.scoreCell(n, seat) > 0) bonus += 25;
            return bonus;
        }
        case 2: {
            // 99999 stands for no limit as 0 does.
            const int32_t limit = opt().pointsLimit;
            const bool limited = limit > 0 && limit != 99999;
            return (limited ? total >= limit : total >= otherTotal) ? 100 : 0;
        }
        case 3:
            return otherTotal == 0 ? 100 : 0;
        default:
            return 0;
    }
}

std::string ginBonusText(int32_t kind) {
    if (!cg.gs.matchOver) return std::string();
    switch (kind) {
        case 0:
            return " " + textseam::getFragment("f_ginrummy_inclbonus");
        case 1:
            return textseam::getFragment("f_ginrummy_boxbonus");
        case 2:
            return textseam::getFragment("f_ginrummy_gamebonus");
        case 3:
            return textseam::getFragment("f_ginrummy_shutoutbonus");
        default:
            return std::string();
    }
}

// --- Deck and selection ------------------------------------------------------------------------------

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    const int32_t topRank = gin() ? 13 : 14;
    const int32_t decks = std::clamp<int32_t>(opt().decks, 1, 3);
    int32_t slot = std::clamp<int32_t>(stock.count, 0, kMaxCards);
    for (int32_t d = 1; d <= decks; ++d)
        for (int32_t rank = 1; rank <= topRank; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit) {
                if (rank == kRankJoker && suit == 4) continue;
                if (slot >= kMaxCards) break;
                ++slot;
                // Every card its own identity: the copies of two decks differ only in it.
                TCardCode c = skat_1::makeCard(rank, suit);
                c.id = static_cast<int16_t>(slot);
                stock.k[slot].setCode(c);
                stock.k[slot].cardId = slot;
            }
    stock.count = slot;
    gtool::shufflePile(pileStock);
    k12.clear();
}

void selectedCards(THand& list) {
    // 1. The raised cards with their hand positions, by cardPriority0.
    list = THand();
    const TSpieler& hand = spieler[1];
    for (int32_t i = 1; i <= std::min<int32_t>(hand.count, kMaxCards); ++i) {
        const TCardFlight& f = hand.k[i].flight;
        if (!(f.active && f.kind == 1 && (f.liftState == 0 || f.liftState == 2))) continue;
        TCardCode c = hand.k[i].code();
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(list, c);
    }
    gtool::sortHandB(list, 1, 0, 1);
    // 2.
    THand jokers;
    for (int32_t i = list.anz; i >= 1; --i)
        if (isJoker(list.k[i])) skat_1::handInsertAt(jokers, skat_1::handRemoveAt(list, i), 1);
    if (jokers.anz > 1) {
        skat_1::handAddAll(list, jokers);
        return;
    }
    // 3. An Ace before a 2 or 3 opens the run.
    int32_t aces = 0, aceAt = 0;
    bool lowCard = false, highCard = false;
    int32_t cornerCards = 0;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const int32_t r = list.k[i].rank;
        if (r == kRankAce) ++aces, aceAt = i;
        if (r == kRank2 || r == kRank3) lowCard = true;
        if (r == kRankKing || r == kRankQueen) highCard = true;
        if (r == kRankKing || r == kRankAce || r == kRank2) ++cornerCards;
    }
    if (aces == 1 && lowCard) skat_1::handInsertAt(list, skat_1::handRemoveAt(list, aceAt), 1);
    // 4. A wrapped run restarts after its gap.
    if (opt().aroundCorner && lowCard && highCard && cornerCards >= 3 - jokers.anz && list.anz >= 2) {
        int32_t gap = list.anz - 1;
        for (int32_t i = 1; i < list.anz; ++i)
            if (getdif(list.k[i], list.k[i + 1], false) > jokers.anz + 1) {
                gap = i;
                break;
            }
        THand turned;
        for (int32_t j = gap + 1; j <= list.anz; ++j)
            skat_1::handaddk(turned, list.k[j]);
        for (int32_t j = 1; j <= gap; ++j)
            skat_1::handaddk(turned, list.k[j]);
        list = turned;
    }
    // 5. One joker goes into the first gap of one card, else where it is worth more.
    if (jokers.anz == 0) return;
    const TCardCode joker = jokers.k[1];
    for (int32_t i = 1; i < list.anz; ++i)
        if (getdif(list.k[i], list.k[i + 1], i == 1) == 2) {
            skat_1::handInsertAt(list, joker, i + 1);
            return;
        }
    if (list.anz == 0 || !opt().aroundCorner) {
        skat_1::handaddk(list, joker);
        return;
    }
    THand front = list, back = list;
    skat_1::handInsertAt(front, joker, 1);
    skat_1::handaddk(back, joker);
    list = meldPoints(front, false, true) > meldPoints(back, false, true) ? front : back;
}

// --- Options ----------------------------------------------------------------------------------------

int32_t parseLeadingNumber(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 99999;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return 99999;
    int64_t v = 0;
    for (size_t i = 0; i < blank; ++i) {
        if (text[i] < '0' || text[i] > '9') return 99999;
        v = v * 10 + (text[i] - '0');
        if (v > 99999) return 99999;
    }
    return static_cast<int32_t>(v);
}

void defaultOptions(bool ginRummy) {
    TRommeOptions& o = opt();
    o = TRommeOptions();
    o.firstDealer = 1;
    o.nextDealer = 5;
    o.positiveScoring = ginRummy ? 0 : 1;
    o.roundsLimit = 10;
    o.pointsLimit = 0;
    o.minFirstMeld = ginRummy ? 0 : 30;
    o.decks = ginRummy ? 1 : 2;
    o.jokerValue = ginRummy ? 0 : 20;
    o.layOffOnOthers = 1;
    o.cardsPerHand = ginRummy ? 10 : 13;
    o.layOffAtKnocker = ginRummy ? 1 : 0;
    o.layOffOnGin = 0;
}

namespace {

// A number from a points list; "Keine Grenze" (no number) counts 0.
int32_t pointsFromText(const std::string& text) {
    const int32_t n = parseLeadingNumber(text);
    return n == 99999 ? 0 : n;
}

}  // namespace

void readRommeFrom(const DialogValues& v) {
    TRommeOptions& o = opt();
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    o.firstDealer = v.firstDealer;
    o.nextDealer = v.nextDealer;
    o.aroundCorner = v.aroundCorner ? 1 : 0;
    o.duplicateSuits = v.duplicateSuits ? 1 : 0;
    o.layOffOnOthers = v.layOffOnOthers ? 1 : 0;
    o.positiveScoring = v.scoring == 1 ? 1 : 0;
    o.roundsLimit = parseLeadingNumber(v.roundsText);
    o.pointsLimit = pointsFromText(v.pointsText);
    o.jokerValue = pointsFromText(v.jokerText);
    o.minFirstMeld = pointsFromText(v.firstMeldText);
    o.decks = v.decks;
    o.sortByRank = v.sortOrder == 2 ? 1 : 0;
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kRomme, 0);
    o.cardsPerHand = 13;
}

void readGinRummyFrom(const DialogValues& v) {
    TRommeOptions& o = opt();
    ::playerCount = 2;
    cg.playerCount = 2;
    o.firstDealer = 1 + static_cast<int32_t>(rng::randomInt(2));
    o.nextDealer = 5;
    o.aroundCorner = 0;
    o.duplicateSuits = 0;
    o.positiveScoring = 0;
    o.layOffOnOthers = 1;
    o.roundsLimit = parseLeadingNumber(v.roundsText);
    o.pointsLimit = pointsFromText(v.pointsText);
    cg.applyMatchLimitChoice(o.roundsLimit, o.pointsLimit, gameid::kGinRummy, 0);
    o.jokerValue = 0;
    o.minFirstMeld = 0;
    o.decks = 1;
    o.sortByRank = v.sortOrder == 2 ? 1 : 0;
    o.cardsPerHand = 10;
    o.oklahoma = v.oklahoma ? 1 : 0;
    o.layOffAtKnocker = v.layOffAtKnocker ? 1 : 0;
    o.layOffOnGin = v.layOffOnGin ? 1 : 0;
}

DialogValues dialogValuesOf(bool ginRummy) {
    const TRommeOptions& o = opt();
    DialogValues v;
    v.playerCount = ginRummy ? 1 : players() - 1;
    v.firstDealer = o.firstDealer;
    v.nextDealer = o.nextDealer;
    v.decks = o.decks;
    v.scoring = o.positiveScoring ? 1 : 2;
    v.jokerText = std::to_string(o.jokerValue) + " Punkte";
    v.firstMeldText = std::to_string(o.minFirstMeld) + " Punkte";
    v.aroundCorner = o.aroundCorner != 0;
    v.duplicateSuits = o.duplicateSuits != 0;
    v.layOffOnOthers = o.layOffOnOthers != 0;
    v.sortOrder = o.sortByRank ? 2 : 1;
    v.oklahoma = o.oklahoma != 0;
    v.layOffAtKnocker = o.layOffAtKnocker != 0;
    v.layOffOnGin = o.layOffOnGin != 0;
    return v;
}

void checkOptions() {
    TRommeOptions& o = opt();
    const int32_t n = players();
    // A dealer beyond the table could never deal.
    if (o.firstDealer < 1 || o.firstDealer > n + 1) o.firstDealer = 1;
    if (o.nextDealer < 1 || o.nextDealer > 7) o.nextDealer = 1;
    if (o.decks < 1 || o.decks > 3) o.decks = gin() ? 1 : 2;
    // Five or six hands of 13 from one deck of 55 would deal cards that are not there; four
    // leave a stock of two.
    if (!gin() && n >= 4 && o.decks < 2) o.decks = 2;
    if (o.roundsLimit < 1) o.roundsLimit = 99999;
    if (o.pointsLimit < 0) o.pointsLimit = 0;
}

void readOptions() {
    if (gin())
        gameoptions::read(gameid::kGinRummy, [] { defaultOptions(true); });
    else
        gameoptions::read(gameid::kRomme, [] { defaultOptions(false); });
    checkOptions();
}

int32_t decksAfterChange(int32_t entry, int32_t players) {
    return players >= 4 && entry <= 1 ? 2 : entry;
}

void setSortByRank(bool byRank) {
    TRommeOptions& o = opt();
    if ((o.sortByRank != 0) == byRank) return;
    o.sortByRank = byRank ? 1 : 0;
    buildCardOrders();
    // The local seat's hand follows the new order at once.
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 1, 0, 1);
    skat::writeHandList(1);
    if (sortListWriter) sortListWriter(gin(), byRank ? 2 : 1);
}

void setSortListWriter(void (*writer)(bool, int32_t)) {
    sortListWriter = writer;
}

// --- Registration -------------------------------------------------------------------------------------

namespace {

bool isMeld(const THand& plan) {
    return isset(plan, 0, true, false);
}

bool canMoveCard(const TCardCode& card, const TCardCode&, bool) {
    return isCardPlayable(card);
}

bool isFadeActive(int32_t pile) {
    bool fade = mayLayOffOnOthers() ? false : envParam.fadeMode > 1;
    if (pile == 1 && cg.gs.stepCounter == 6) fade = true;
    if (gin() && st().knocked && !st().knockLayoutDone) fade = true;
    return fade;
}

int32_t decisionFact(int32_t fact, int32_t) {
    if (fact == decisionfacts::kGinBeforeSecondDraw) return gin() && st().upcardTurns < 2 ? 1 : 0;
    if (fact == decisionfacts::kGinBonusShown) return gin() && cg.gs.matchOver ? 1 : 0;
    return 0;
}

void decisionAction(int32_t action, int32_t arg) {
    switch (action) {
        case decisionfacts::kRommeHudText:
            return hudText();
        case decisionfacts::kRommeSortByRank:
            return setSortByRank(arg == 1);
        case decisionfacts::kTakeSelection:
            selectedCards(st().meldSelection);
            cg.gs.bl.selhand = st().meldSelection;
            return;
        case decisionfacts::kSelectionReceived:
            st().meldSelection = cg.gs.bl.selhand;
            return;
        default:
            return;
    }
}

bool mayLayOutRule(const THand& hand, const THand& selection) {
    return rommeki::mayLayOut(hand, selection, "");
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.aiStep = rommeki::aiStep;
    r.observeMove = rommeki::observeMove;
    r.forcedMove = rommeki::forcedMove;
    r.isHandOpen = isHandOpen;
    r.decisionFact = decisionFact;
    r.decisionAction = decisionAction;
    r.optionsDialog = gameoptions::changed<gameid::kRomme>;
    r.makeDeck = makeDeck;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isFadeActive = isFadeActive;
    r.isMeld = isMeld;
    gameentry::registerGame(gameid::kRomme, r);
    meldtable::RummyRules rules;
    rules.isset = isset;
    rules.meldPoints = meldPoints;
    rules.mayLayOut = mayLayOutRule;
    rules.mayLayOffOnOthers = mayLayOffOnOthers;
    rules.duplicateSuits = [] { return cg.gs.romme.options.duplicateSuits != 0; };
    rules.selectedCards = selectedCards;
    meldtable::setRummyRules(rules);
    resultsheet::Facts facts = resultsheet::facts();
    facts.rommePositiveScoring = [] { return cg.gs.romme.options.positiveScoring != 0; };
    facts.ginBonus = ginBonus;
    facts.ginBonusText = ginBonusText;
    resultsheet::setFacts(facts);
    registerSaveArea();
}

}  // namespace romme
