// The rules dialog of Jass.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtJass] that the game reads (0 until built).
struct JassRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t rounds = 0, points = 0;
    int32_t meldFrame = 0, withMelds = 0, withStoeck = 0, countingOrder = 0;
    int32_t directionFrame = 0, obenabe = 0, undenufe = 0, slalom = 0;
};
extern JassRules jassRules;

// Builds the dialog with its tab pages; answers its number.
int32_t buildRules_jass(TOZKFramework& app);

}  // namespace catalog
