// The rules dialog of Poker.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtPoker] that the game reads (0 until built).
struct PokerRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t startingStack = 0, blinds = 0, blindInterval = 0, currency = 0;
    int32_t englishTerms = 0;  // hand and action names in English
    int32_t abbreviations = 0;
    int32_t foldedSpeed = 0;  // how fast the table plays on once the human has folded
};
extern PokerRules pokerRules;

// Builds the dialog with its tab pages; answers its number.
int32_t buildRules_poker(TOZKFramework& app);

}  // namespace catalog
