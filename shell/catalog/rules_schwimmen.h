// The rules dialog of Schwimmen.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtSchwimmen] that the game reads (0 until built).
struct SchwimmenRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t dealer = 0, scoring = 0;
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
    int32_t threeOfAKind = 0;  // "Mit 3er Pasch"
    int32_t swapAll = 0;       // all three cards may be exchanged at once
};
extern SchwimmenRules schwimmenRules;

// Builds the dialog with its tab pages; answers its number.
int32_t buildRules_schwimmen(TOZKFramework& app);

}  // namespace catalog
