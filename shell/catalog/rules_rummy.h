// The rules dialogs of Rommé and Gin Rummy (one game unit, two dialogs).
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtRomme] that the game reads (0 until built).
struct RommeRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t firstDealer = 0, nextDealer = 0, decks = 0, scoring = 0;
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
    int32_t jokerValue = 0, firstMeld = 0;  // the joker's points, the points of the first meld
    int32_t aroundTheCorner = 0, doubleSuits = 0, layOffForeign = 0;
    int32_t sortOrder = 0;
};
extern RommeRules rommeRules;

// The element numbers of dia_regeln[gtGinRummy] (0 until built).
struct GinRummyRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
    int32_t sortOrder = 0;
    int32_t oklahoma = 0;
    int32_t layOffOnKnock = 0, layOffOnGin = 0;  // the second player may lay off on the first's hand
};
extern GinRummyRules ginRummyRules;

// Build the dialogs with their tab pages; answer their numbers.
int32_t buildRules_rummy(TOZKFramework& app);
int32_t buildRules_ginrummy(TOZKFramework& app);

}  // namespace catalog
