// Jass's rules: card points and orders of every mode, the follow rule, the trick's best card,
// Weis detection with its names and tie-breaks, seats and teams.
#include <algorithm>
#include <array>

#include "controller/central.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/tricks/jass.h"

namespace jass {

namespace {

TJassState& st() {
    return cg.gs.jass;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

// The place of a rank in a Weis run: six 0, seven 1, ... Ace 8; -1 outside the Jass deck.
int32_t sequencePlace(int32_t rank) {
    switch (rank) {
        case kRank6:
            return 0;
        case kRank7:
            return 1;
        case kRank8:
            return 2;
        case kRank9:
            return 3;
        case kRank10:
            return 4;
        case kRankJack:
            return 5;
        case kRankQueen:
            return 6;
        case kRankKing:
            return 7;
        case kRankAce:
            return 8;
        default:
            return -1;
    }
}

constexpr std::array<int8_t, 9> kRankAt = {kRank6, kRank7, kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};

bool holds(const THand25& hand, int32_t rank, int32_t suit) {
    for (int32_t i = 1; i <= std::clamp<int32_t>(hand.count, 0, 25); ++i)
        if (hand.k[i].rank == rank && hand.k[i].suit == suit) return true;
    return false;
}

void add(THand25& list, int32_t rank, int32_t suit) {
    if (list.count >= 25) return;
    list.count = static_cast<int8_t>(list.count + 1);
    list.k[list.count].rank = static_cast<int8_t>(rank);
    list.k[list.count].suit = static_cast<int8_t>(suit);
}

// The longest run of the hand, the higher top card on equal length: its suit, top place, length.
struct Run {
    int32_t suit = 0, top = -1, length = 0;
};

Run longestRun(const THand25& hand) {
    Run best;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        int32_t length = 0;
        for (int32_t place = 0; place <= 8; ++place) {
            length = holds(hand, kRankAt[static_cast<size_t>(place)], suit) ? length + 1 : 0;
            if (length == 0) continue;
            if (length > best.length || (length == best.length && place > best.top)) best = {suit, place, length};
        }
    }
    return best;
}

THand25 runCards(const Run& run, int32_t count) {
    THand25 out;
    for (int32_t i = 0; i < count && i < run.length; ++i)
        add(out, kRankAt[static_cast<size_t>(run.top - i)], run.suit);
    return out;
}

bool fourOf(const THand25& hand, int32_t rank) {
    for (int32_t suit = 1; suit <= 4; ++suit)
        if (!holds(hand, rank, suit)) return false;
    return true;
}

THand25 fourCards(int32_t rank) {
    THand25 out;
    for (int32_t suit = 1; suit <= 4; ++suit)
        add(out, rank, suit);
    return out;
}

bool isFourOfAKind(const THand25& cards) {
    return cards.count == 4 && cards.k[1].rank == cards.k[2].rank;
}

// The card's place in the running order (cardPriority); 0 for a code outside the deck.
int32_t order(TCardCode c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
    return cardPriority[c.suit][c.rank];
}

std::string rankNameOf(int32_t rank) {
    return gtool::rankName(skat_1::makeCard(rank, 1));
}

}  // namespace

// --- Cards --------------------------------------------------------------------------------------

int32_t cardValue(TCardCode card, int32_t mode) {
    const bool trump = mode >= 1 && mode <= 4 && card.suit == mode;
    const bool low = mode == kUndenufe || mode == kSlalomUndenufe;
    switch (card.rank) {
        case kRank6:
            return low ? 11 : 0;
        case kRank8:
            return (mode == kObenabe || mode == kSlalomObenabe || low) ? 8 : 0;
        case kRank9:
            return trump ? 14 : 0;
        case kRank10:
            return 10;
        case kRankJack:
            return trump ? 20 : 2;
        case kRankQueen:
            return 3;
        case kRankKing:
            return 4;
        case kRankAce:
            return low ? 0 : 11;
        default:
            return 0;
    }
}

int32_t rankValue(int32_t rank, bool low) {
    const int32_t place = sequencePlace(rank);
    if (place < 0) return 0;
    return low ? 90 - 10 * place : 10 + 10 * place;
}

int32_t orderValue(TCardCode card, bool low, int32_t trumpSuit) {
    int32_t v = rankValue(card.rank, low) + 400 - 100 * card.suit;
    if (!low && trumpSuit >= 1 && trumpSuit <= 4 && card.suit == trumpSuit) {
        // The trump Jack and nine rank above every other trump, and every trump above plain cards.
        if (card.rank == kRankJack)
            v = 3000 + rankValue(card.rank, false);
        else if (card.rank == kRank9)
            v = 2000 + rankValue(card.rank, false);
        else
            v = 1000 + rankValue(card.rank, false);
    }
    return v;
}

bool lowOrderFor(int32_t mode, int32_t trickNumber) {
    if (mode == kUndenufe) return true;
    if (mode == kSlalomUndenufe) return trickNumber % 2 == 0;
    if (mode == kSlalomObenabe) return trickNumber % 2 != 0;
    return false;
}

void setCardOrder(bool undenufe, bool secondTable, bool trumpAsPlain) {
    const int32_t mode = st().trumpMode;
    const int32_t trump = !trumpAsPlain && mode >= 1 && mode <= 4 ? mode : 0;
    auto& table = secondTable ? cardPriority0 : cardPriority;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            table[suit][rank] = orderValue(skat_1::makeCard(rank, suit), undenufe, trump);
}

void setTrickOrder() {
    const TJassState& j = st();
    setCardOrder(lowOrderFor(j.trumpMode, j.trickNumber), false, false);
    setCardOrder(lowOrderFor(j.trumpMode, j.trickNumber + 1), true, false);
}

std::string modeName(int32_t mode) {
    switch (mode) {
        case 1:
        case 2:
        case 3:
        case 4:
            return gtool::suitName(skat_1::makeCard(kRank7, mode));
        case kObenabe:
            return "Obenabe";
        case kUndenufe:
            return "Undenufe";
        case kSlalom:
            return "Slalom";
        case kSlalomObenabe:
            return "Slalom Obenabe";
        case kSlalomUndenufe:
            return "Slalom Undenufe";
        default:
            return std::string();
    }
}

// --- Rules --------------------------------------------------------------------------------------

bool isTrump(TCardCode card) {
    const int32_t mode = st().trumpMode;
    return mode >= 1 && mode <= 4 && card.suit == mode;
}

int32_t bestTrickCard(const THand& trick) {
    if (trick.anz < 1) return 0;
    int32_t best = 1;
    const TCardCode lead = trick.k[1];
    for (int32_t i = 2; i <= std::min<int32_t>(trick.anz, 4); ++i) {
        const TCardCode c = trick.k[i];
        if (isTrump(lead)) {
            if (order(c) > order(trick.k[best])) best = i;
        } else if ((c.suit == lead.suit || isTrump(c)) && order(c) > order(trick.k[best])) {
            best = i;
        }
    }
    return best;
}

bool followRule(const THand& hand, TCardCode card, const THand& trick) {
    if (trick.anz < 1) return true;
    const TCardCode lead = trick.k[1];
    bool allowed;
    if (isTrump(lead)) {
        int32_t trumps = 0;
        bool onlyJack = true;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (isTrump(hand.k[i])) {
                ++trumps;
                if (hand.k[i].rank != kRankJack) onlyJack = false;
            }
        allowed = trumps == 0 || onlyJack || isTrump(card);
    } else {
        bool canFollow = false;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (hand.k[i].suit == lead.suit) canFollow = true;
        allowed = !canFollow || isTrump(card) || card.suit == lead.suit;
    }
    // No undertrumping: a plain lead already taken by a trump refuses a lower trump.
    if (allowed && isTrump(card) && !isTrump(lead)) {
        const int32_t best = bestTrickCard(trick);
        const TCardCode b = trick.k[best];
        if (best >= 1 && isTrump(b) && order(b) > order(card)) allowed = false;
    }
    return allowed;
}

THand legalCards(const THand& hand, const THand& trick) {
    THand out;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (followRule(hand, hand.k[i], trick)) {
            TCardCode c = hand.k[i];
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(out, c);
        }
    if (out.anz > 0) return out;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        TCardCode c = hand.k[i];
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(out, c);
    }
    return out;
}

bool wouldWinTrick(const THand& trick, TCardCode card) {
    THand t = trick;
    if (t.anz >= 4) return false;
    skat_1::handaddk(t, card);
    return bestTrickCard(t) == t.anz;
}

THand handOf(int32_t seat) {
    THand h;
    if (!validSeat(seat)) return h;
    for (int32_t i = 1; i <= held(seat); ++i) {
        TCardCode c = spieler[seat].k[i].code();
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(h, c);
    }
    return h;
}

// --- Weis ---------------------------------------------------------------------------------------

THand25 weisCards(const THand25& hand, int32_t value, int32_t mode) {
    const Run run = longestRun(hand);
    switch (value) {
        case 20:
            return run.length >= 3 ? runCards(run, 3) : THand25();
        case 50:
            return run.length >= 4 ? runCards(run, 4) : THand25();
        case 100: {
            THand25 out = run.length >= 5 ? runCards(run, run.length) : THand25();
            const bool low = mode == kUndenufe || mode == kSlalomUndenufe;
            // The last set found counts.
            for (int32_t rank : {static_cast<int32_t>(kRankQueen), static_cast<int32_t>(kRankKing),
                                 static_cast<int32_t>(kRank10), static_cast<int32_t>(low ? kRank6 : kRankAce)})
                if (fourOf(hand, rank)) out = fourCards(rank);
            return out;
        }
        case 150:
            return fourOf(hand, kRank9) ? fourCards(kRank9) : THand25();
        case 200:
            return fourOf(hand, kRankJack) ? fourCards(kRankJack) : THand25();
        default:
            return THand25();
    }
}

bool hasWeis(const THand25& hand, int32_t value, int32_t mode) {
    return weisCards(hand, value, mode).count > 0;
}

std::string weisText(const THand25& cards, bool withTop) {
    if (cards.count < 1) return std::string();
    if (isFourOfAKind(cards)) {
        switch (cards.k[1].rank) {
            case kRankJack:
                return "Vier Buben";
            case kRank9:
                return "Vier Neunen";
            case kRank10:
                return "Vier Zehner";
            case kRankAce:
                return "Vier Asse";
            case kRankKing:
                return "Vier Könige";
            case kRankQueen:
                return "Vier Damen";
            case kRank6:
                return "Vier Sechser";
            default:
                break;
        }
    }
    static const char* const kRuns[] = {"Dreiblatt", "Vierblatt", "Fünfblatt", "Sechsblatt",
                                        "Siebenblatt", "Achtblatt", "Neunblatt"};
    const int32_t n = cards.count;
    std::string text;
    if (n >= 3 && n <= 9) {
        text = kRuns[n - 3];
    } else {
        for (int32_t i = 1; i <= n; ++i)
            text += (i > 1 ? " " : "") + gtool::cardLabel(cards.k[i]);
        return text;
    }
    if (withTop) text += " mit " + gtool::cardName(skat_1::makeCard(cards.k[1].rank, cards.k[1].suit));
    return text;
}

std::string weisButtonText(const THand25& cards) {
    if (cards.count < 1) return "!";
    if (isFourOfAKind(cards)) return "!" + weisText(cards, false);
    const TCardCode first = skat_1::makeCard(cards.k[1].rank, cards.k[1].suit);
    std::string text = "!" + gtool::cardShortName(first);
    for (int32_t i = 2; i <= cards.count; ++i) {
        const std::string rank = rankNameOf(cards.k[i].rank);
        text += "," + rank.substr(0, cards.k[i].rank == kRank10 ? 2 : 1);
    }
    return text;
}

int32_t weisTieBreak(int32_t seat, int32_t criterion) {
    if (!validSeat(seat)) return 0;
    const TJassState& j = st();
    const TJassSeat& s = j.seats[seat];
    switch (criterion) {
        case 2:
            return s.weisCards.count >= 1 ? rankValue(s.weisCards.k[1].rank, false) : 0;
        case 3:
            return s.weisCards.count >= 1 && !isFourOfAKind(s.weisCards) && j.trumpMode >= 1 && j.trumpMode <= 4 &&
                           s.weisCards.k[1].suit == j.trumpMode
                       ? 1
                       : 0;
        case 4:
            return seat == j.trumpChooser ? 9 : 10 - s.announceOrder;
        case 5:
            return static_cast<int32_t>(rng::randomInt(100));
        default:
            return 0;
    }
}

// --- Seats and teams ----------------------------------------------------------------------------

int32_t toNextSeat(int32_t seat) {
    return seat <= 1 ? 4 : seat - 1;
}

int32_t seatBefore(int32_t seat) {
    return seat >= 4 ? 1 : seat + 1;
}

int32_t partnerOf(int32_t seat) {
    return toNextSeat(toNextSeat(seat));
}

int32_t teamOf(int32_t seat) {
    return seat % 2 == 1 ? 1 : 2;
}

int32_t teamRoundPoints(int32_t team) {
    const TJassState& j = st();
    int32_t sum = 0;
    for (int32_t seat = 1; seat <= 4; ++seat)
        if (teamOf(seat) == team) {
            const TJassSeat& s = j.seats[seat];
            sum += s.trickPoints + s.lastTrickPoints + s.weisPoints + s.stoeckPoints;
        }
    return sum;
}

int32_t teamTotal(int32_t team) {
    const int32_t seat = team == 1 ? 1 : 2;
    return cg.gs.seatTotals[seat] + teamRoundPoints(team);
}

bool targetReached() {
    const int32_t target = st().targetPoints;
    if (target <= 0) return false;
    return teamTotal(1) >= target || teamTotal(2) >= target;
}

}  // namespace jass
