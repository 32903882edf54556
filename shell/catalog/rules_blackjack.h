// The rules dialogs of Blackjack and "17 und 4" (one game unit, two dialogs). Their bet lists are
// money texts in the currency that holds when they are built.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtBlackjack] and dia_regeln[gtSiebzehnUndVier] that the game
// reads (0 until built, or where the dialog has no such element). The two dialogs agree up to
// element 30.
struct BlackjackRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t decks = 0, startMoney = 0, currency = 0, minBet = 0, maxBet = 0;
    int32_t secondCard = 0;          // Blackjack: which second cards lie face down
    int32_t dealerChange = 0;        // "17 und 4": when the dealer changes
    int32_t dealerStandsSoft17 = 0;  // Blackjack
    int32_t twoAcesDouble = 0;       // "17 und 4"
    int32_t shuffleEveryGame = 0;
    int32_t doubling = 0;  // Blackjack
    int32_t rounds = 0;
};
extern BlackjackRules blackjackRules;
extern BlackjackRules siebzehnUndVierRules;

// Build the dialogs with their tab pages; answer their numbers.
int32_t buildRules_blackjack(TOZKFramework& app);
int32_t buildRules_17und4(TOZKFramework& app);

}  // namespace catalog
