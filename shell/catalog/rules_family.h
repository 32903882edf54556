// The rules dialogs of Go Fish, Old Maid and War, which share their first ten elements: the start
// and reset buttons and the two match limits.
#pragma once
#include <cstdint>

#include "shell/catalog/rules_parts.h"

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtGoFish] that the game reads (0 until built).
struct GoFishRules {
    int32_t dialog = 0, resetButton = 0;
    rules::MatchLimits limits;
    int32_t startCards = 0;
    int32_t pairs = 0;      // pairs instead of quartets
    int32_t drawPool = 0;   // draw from a spread-out pool instead of a stock
    int32_t emptyHand = 0;  // what a seat without cards does
};
extern GoFishRules goFishRules;

// The element numbers of dia_regeln[gtOldMaid] (0 until built).
struct OldMaidRules {
    int32_t dialog = 0, resetButton = 0;
    rules::MatchLimits limits;
    int32_t suitsMatch = 0;  // a pair must match in colour
    int32_t oldMaidCard = 0, drawFrom = 0;
};
extern OldMaidRules oldMaidRules;

// The element numbers of dia_regeln[gtWar] (0 until built).
struct WarRules {
    int32_t dialog = 0, resetButton = 0;
    rules::MatchLimits limits;
    int32_t jokerWar = 0;
    int32_t goalFrame = 0;
    int32_t threeWars = 0, sixWars = 0, nineWars = 0, untilOneIsOut = 0;  // when a game is won
};
extern WarRules warRules;

// Build the dialogs with their tab pages; answer their numbers.
int32_t buildRules_gofish(TOZKFramework& app);
int32_t buildRules_oldmaid(TOZKFramework& app);
int32_t buildRules_war(TOZKFramework& app);

}  // namespace catalog
