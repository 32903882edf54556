// The poker hand evaluator: the best hand in a list of up to seven cards (two hole cards and up
// to five community cards), its category and the values that decide between two hands of one
// category, and its name for the table. Ranks are the poker order values poker::setCardOrder
// writes into cardPriority (2 = 9 .. Ace = 21, Joker 22); 0 means none.
//
// Usage: poker::setCardOrder() once the table is poker's; evaluateHand on any list of up to 64
// cards; poker::compareHandValues decides between two values.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace pokerchips {

// 1 High Card .. 10 Royal Flush; a higher category beats a lower one.
enum TPokerHandCategory : uint8_t {
    kHighCard = 1,
    kPair = 2,
    kTwoPairs = 3,
    kThreeOfAKind = 4,
    kStraight = 5,
    kFlush = 6,
    kFullHouse = 7,
    kFourOfAKind = 8,
    kStraightFlush = 9,
    kRoyalFlush = 10,
};

// A hand as found: its category and the order values compared after it, d1 first.
struct TPokerHandValue {
    uint8_t category = 0;  // 0 only for an empty list
    THand64 bestFive;      // the pattern's cards as found, then the highest others; only when asked
    int32_t categoryNumber = 0;
    int32_t d[7] = {};  // [1..6]
};

// What a category looks for: its card count, one or two groups, and what neighbours share.
struct TPokerHandPattern {
    uint8_t category = 0;
    int32_t size = 0;
    uint8_t twoGroups = 0;
    int32_t firstGroupSize = 0;
    int32_t secondGroupSize = 0;
    uint8_t consecutive = 0;
    uint8_t sameRank = 0;
    uint8_t sameSuit = 0;
    uint8_t aceFirst = 0;
};

// The pattern of category 1..10; any other gives size 0 and no flags.
void handPattern(int32_t category, TPokerHandPattern& pattern);
// x when 1..10, else 0.
int32_t checkedCategory(int32_t x);
// The rank code below (Ace, King, .., 2, then Ace again: the 2 runs on to the Ace of the wheel).
int32_t nextLowerRank(int32_t rank);
// The card's poker order value (cardPriority).
int32_t cardOrderValue(TCardCode card);
// The first card of the order table holding the value, suits 1..4 and ranks 1..13; an empty
// code when none does.
TCardCode cardOfOrderValue(int32_t value);
// The order value of the n-th distinct rank of the list sorted highest first; 0 past the end.
int32_t nthRankValue(const THand64& cards, int32_t n);
// The pattern search on the list sorted highest first: true when found, with the matched cards
// in found order and the rest.
bool matchPattern(const THand64& sorted, const TPokerHandPattern& pattern, THand64& matched, THand64& rest);
// The best hand of the list (not changed); bestFive only with fillToFive.
void evaluateHand(const THand64& cards, bool fillToFive, TPokerHandValue& value);
// The hand's name: the category alone, or with mode 2 abbreviated rank words "Paar (K)", with
// mode 3 "?" and the full words "?Paar (König)"; German or English.
std::string handName(const TPokerHandValue& value, int32_t mode, bool german);

}  // namespace pokerchips
