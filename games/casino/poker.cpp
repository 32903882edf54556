#include "games/casino/poker.h"

#include "core/cards/gtool.h"

namespace poker {

void setCardOrder() {
    // Rank codes 1..14: 7, 8, 9, Jack, Queen, King, 10, Ace, 2, 3, 4, 5, 6, Joker.
    static const int32_t kOrder[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = kOrder[rank];
}

int32_t compareHandValues(const pokerchips::TPokerHandValue& a, const pokerchips::TPokerHandValue& b) {
    if (a.categoryNumber != b.categoryNumber) return a.categoryNumber > b.categoryNumber ? 1 : 2;
    const int32_t c = a.categoryNumber;
    const bool sequence = c == pokerchips::kStraight || c == pokerchips::kStraightFlush || c == pokerchips::kRoyalFlush;
    for (int32_t j = sequence ? 2 : 1; j <= 6; ++j)
        if (a.d[j] != b.d[j]) return a.d[j] > b.d[j] ? 1 : 2;
    return 0;
}

int32_t compareHands(const THand64& a, const THand64& b) {
    pokerchips::TPokerHandValue va, vb;
    pokerchips::evaluateHand(a, false, va);
    pokerchips::evaluateHand(b, false, vb);
    return compareHandValues(va, vb);
}

}  // namespace poker
