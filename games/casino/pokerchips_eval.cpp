#include "games/casino/pokerchips_eval.h"

#include <algorithm>

#include "core/base/textseam.h"
#include "core/cards/gtool.h"

namespace pokerchips {

namespace {

void append(THand64& h, TCardCode c) {
    if (h.count >= THand64::kCapacity) return;
    h.count = static_cast<int16_t>(h.count + 1);
    h.k[h.count] = c;
}

void removeAt(THand64& h, int32_t i) {
    if (i < 1 || i > h.count) return;
    for (int32_t j = i; j < h.count; ++j)
        h.k[j] = h.k[j + 1];
    h.k[h.count] = TCardCode();
    h.count = static_cast<int16_t>(h.count - 1);
}

bool holdsRank(const THand64& h, int32_t rank) {
    for (int32_t i = 1; i <= h.count; ++i)
        if (h.k[i].rank == rank) return true;
    return false;
}

int32_t rankCount(const THand64& h, int32_t rank) {
    int32_t n = 0;
    for (int32_t i = 1; i <= h.count; ++i)
        if (h.k[i].rank == rank) ++n;
    return n;
}

THand64 sortedCopy(const THand64& cards) {
    THand64 s = cards;
    s.count = static_cast<int16_t>(std::clamp<int32_t>(s.count, 0, THand64::kCapacity));
    gtool::sortHand64(s, 1, 0, 0);
    return s;
}

// The wheel: Aces in front move behind the 2 while the list holds 2, 3, 4 and 5, so 5-4-3-2-A
// can be found and a higher straight still comes first.
void rotateAceLow(THand64& s) {
    if (!(holdsRank(s, kRank2) && holdsRank(s, kRank3) && holdsRank(s, kRank4) && holdsRank(s, kRank5))) return;
    for (int32_t n = 0; n < s.count && s.count >= 1 && s.k[1].rank == kRankAce; ++n) {
        const TCardCode ace = s.k[1];
        removeAt(s, 1);
        append(s, ace);
    }
}

// The shell's rank words of the hand names: German plurals, the French deck's names, English.
const char* const kFragmentKeys[15] = {"",   "7", "8", "9", "bube", "dame", "könig", "10",
                                       "as", "2", "3", "4", "5",    "6",     "joker"};
const char* const kEnglishNames[15] = {"",    "7", "8", "9", "Jack", "Queen", "King", "10",
                                       "Ace", "2", "3", "4", "5",    "6",     "Joker"};

std::string pluralWord(int32_t rank) {
    return textseam::getFragment(std::string("f_plural_") + kFragmentKeys[rank]);
}

// The rank word of a named group (pairs and the like) or of a sequence's top card.
std::string rankWord(int32_t rank, bool grouped, bool german) {
    if (rank < 1 || rank > 14) return std::string();
    if (grouped) {
        if (german) return pluralWord(rank);
        // "Sixes", not "6s".
        if (rank == kRank6) return "Sixes";
        return std::string(kEnglishNames[rank]) + "s";
    }
    if (!german) return kEnglishNames[rank];
    if ((rank >= kRank2 && rank <= kRank6) || rank == kRank7 || rank == kRank8 || rank == kRank9 || rank == kRank10)
        return kFragmentKeys[rank];
    return textseam::getFragment(std::string("f_franz_") + kFragmentKeys[rank]);
}

std::string abbreviated(const std::string& word) {
    if (word.rfind("10", 0) == 0) return "10";
    return word.empty() ? word : word.substr(0, 1);
}

}  // namespace

void handPattern(int32_t category, TPokerHandPattern& p) {
    p = TPokerHandPattern();
    p.category = static_cast<uint8_t>(checkedCategory(category));
    switch (category) {
        case kHighCard:
            p.size = 1;
            break;
        case kPair:
            p.size = 2, p.sameRank = 1;
            break;
        case kTwoPairs:
            p.size = 4, p.twoGroups = 1, p.firstGroupSize = 2, p.secondGroupSize = 2, p.sameRank = 1;
            break;
        case kThreeOfAKind:
            p.size = 3, p.sameRank = 1;
            break;
        case kStraight:
            p.size = 5, p.consecutive = 1;
            break;
        case kFlush:
            p.size = 5, p.sameSuit = 1;
            break;
        case kFullHouse:
            p.size = 5, p.twoGroups = 1, p.firstGroupSize = 3, p.secondGroupSize = 2, p.sameRank = 1;
            break;
        case kFourOfAKind:
            p.size = 4, p.sameRank = 1;
            break;
        case kStraightFlush:
            p.size = 5, p.consecutive = 1, p.sameSuit = 1;
            break;
        case kRoyalFlush:
            p.size = 5, p.consecutive = 1, p.sameSuit = 1, p.aceFirst = 1;
            break;
        default:
            break;
    }
}

int32_t checkedCategory(int32_t x) {
    return x >= 1 && x <= 10 ? x : 0;
}

int32_t nextLowerRank(int32_t rank) {
    switch (rank) {
        case kRankAce:
            return kRankKing;
        case kRankKing:
            return kRankQueen;
        case kRankQueen:
            return kRankJack;
        case kRankJack:
            return kRank10;
        case kRank10:
            return kRank9;
        case kRank9:
            return kRank8;
        case kRank8:
            return kRank7;
        case kRank7:
            return kRank6;
        case kRank6:
            return kRank5;
        case kRank5:
            return kRank4;
        case kRank4:
            return kRank3;
        case kRank3:
            return kRank2;
        case kRank2:
            return kRankAce;
        default:
            return 0;
    }
}

int32_t cardOrderValue(TCardCode card) {
    return gtool::prlwert(card);
}

TCardCode cardOfOrderValue(int32_t value) {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 13; ++rank)
            if (cardPriority[suit][rank] == value) {
                TCardCode c;
                c.rank = static_cast<int8_t>(rank);
                c.suit = static_cast<int8_t>(suit);
                return c;
            }
    return TCardCode();
}

int32_t nthRankValue(const THand64& cards, int32_t n) {
    const THand64 s = sortedCopy(cards);
    if (s.count < 1 || n < 1) return 0;
    int32_t i = 1;
    for (int32_t step = 1; step < n; ++step) {
        ++i;
        while (i <= s.count && s.k[i].rank == s.k[i - 1].rank)
            ++i;
        if (i > s.count) return 0;
    }
    return cardOrderValue(s.k[i]);
}

bool matchPattern(const THand64& sortedIn, const TPokerHandPattern& pattern, THand64& matched, THand64& rest) {
    matched = THand64();
    rest = THand64();
    if (pattern.size <= 0) return false;
    // The wheel's rotation only for the straight searches, on their own copy: a flush or a pair
    // searched after them sees the list in its order.
    THand64 s = sortedIn;
    if (pattern.category == kStraight || pattern.category == kStraightFlush) rotateAceLow(s);

    THand64& R = rest;
    THand64& M = matched;
    R = s;
    THand64 B = s;  // where a failed attempt starts again
    THand64 G;      // the first group, once fixed
    int32_t i = 1, start = 1, next = 0;
    bool firstGroupFixed = false;

    // A failed attempt: the next start position from the full list (or the cards left after the
    // first group), never the one just tried.
    auto restart = [&] {
        if (next == 0) next = std::max(1, i + M.count - G.count);
        i = next;
        if (i == start) ++i;
        start = i;
        next = 0;
        R = B;
        M = G;
    };

    while (R.count > 0 && i <= R.count) {
        const TCardCode x = R.k[i];
        const bool groupBegins = M.count == 0 || (pattern.twoGroups && M.count == pattern.firstGroupSize);
        bool fits;
        if (groupBegins) {
            fits = !pattern.aceFirst || x.rank == kRankAce;
        } else {
            const TCardCode y = M.k[M.count];
            fits = true;
            if (pattern.consecutive && x.rank != nextLowerRank(y.rank)) fits = false;
            if (pattern.sameRank && x.rank != y.rank) fits = false;
            if (pattern.sameSuit && x.suit != y.suit) fits = false;
        }
        if (fits) {
            append(M, x);
            removeAt(R, i);
            if (M.count == pattern.size) return true;
            if (pattern.twoGroups && !firstGroupFixed && M.count == pattern.firstGroupSize) {
                // The second group is sought among the cards left, from the top.
                firstGroupFixed = true;
                G = M;
                B = R;
                i = 1, start = 1, next = 0;
                continue;
            }
            // The last card fitted and the group is short: this start failed, a later one may not.
            if (R.count > 0 && i > R.count) restart();
        } else {
            if (next == 0) next = std::max(1, i + M.count - G.count);
            if (i < R.count)
                ++i;
            else
                restart();
        }
    }
    return false;
}

void evaluateHand(const THand64& cards, bool fillToFive, TPokerHandValue& value) {
    const THand64 s = sortedCopy(cards);
    value.category = 0;
    value.categoryNumber = 0;
    for (int32_t& d : value.d)
        d = 0;
    if (s.count < 1) return;

    TPokerHandPattern pattern;
    THand64 M, R;
    for (int32_t category = kRoyalFlush; category >= kHighCard; --category) {
        handPattern(category, pattern);
        if (matchPattern(s, pattern, M, R)) break;
    }
    value.category = pattern.category;
    value.categoryNumber = pattern.category;

    int32_t* d = value.d;
    const int32_t c = pattern.category;
    if (c == kStraight || c == kFlush || c == kStraightFlush || c == kRoyalFlush) {
        d[1] = nthRankValue(M, 1);
        d[2] = nthRankValue(M, 2);
        for (int32_t j = 3; j <= 5; ++j)
            d[j] = j <= M.count ? cardOrderValue(M.k[j]) : 0;
        d[6] = 0;
    } else {
        d[1] = nthRankValue(M, 1);
        d[2] = nthRankValue(M, 2);
        if (c == kFullHouse) {
            for (int32_t i = M.count; i >= 1; --i) {
                if (rankCount(M, M.k[i].rank) == 3) d[1] = cardOrderValue(M.k[i]);
            }
            for (int32_t i = M.count; i >= 1; --i) {
                if (rankCount(M, M.k[i].rank) == 2) d[2] = cardOrderValue(M.k[i]);
            }
        }
        for (int32_t j = 3; j <= 6; ++j)
            d[j] = 0;
        for (int32_t j = 1; j <= 5 - pattern.size; ++j)
            d[2 + j] = nthRankValue(R, j);
    }

    if (fillToFive) {
        value.bestFive = M;
        int32_t r = 1;
        while (value.bestFive.count < 5 && r <= R.count)
            append(value.bestFive, R.k[r++]);
    }
}

std::string handName(const TPokerHandValue& value, int32_t mode, bool german) {
    static const char* const kGerman[11] = {"",        "Höchste Karte", "Paar",       "Zwei Paare",
                                            "Drilling", "Straße",       "Flush",      "Full House",
                                            "Poker",    "Straight Flush", "Royal Flush"};
    static const char* const kEnglish[11] = {"",         "High Card", "Pair",          "Two Pairs",
                                             "Three Of A Kind", "Straight", "Flush", "Full House",
                                             "Four Of A Kind",  "Straight Flush", "Royal Flush"};
    const int32_t c = checkedCategory(value.category);
    const std::string category = german ? kGerman[c] : kEnglish[c];
    if (mode != 2 && mode != 3) return category;

    int32_t rank1 = cardOfOrderValue(value.d[1]).rank;
    if ((c == kStraight || c == kStraightFlush) && rank1 == kRankAce && cardOfOrderValue(value.d[2]).rank == kRank5)
        rank1 = kRank5;  // the wheel is named after its 5
    const bool grouped = c == kPair || c == kTwoPairs || c == kThreeOfAKind || c == kFullHouse || c == kFourOfAKind;
    std::string word1 = rankWord(rank1, grouped, german);
    const bool two = c == kTwoPairs || c == kFullHouse;
    std::string word2 = two ? rankWord(cardOfOrderValue(value.d[2]).rank, grouped, german) : std::string();
    if (mode == 2) {
        word1 = abbreviated(word1);
        word2 = abbreviated(word2);
    }
    std::string text = category + " (" + word1 + (two ? "," + word2 : std::string()) + ")";
    return mode == 3 ? "?" + text : text;
}

}  // namespace pokerchips
