// The rules dialog of Hearts.
#pragma once
#include <cstdint>

#include "shell/catalog/rules_parts.h"

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtHearts] that the game reads (0 until built).
struct HeartsRules {
    int32_t dialog = 0, resetButton = 0;
    rules::MatchLimits limits;
    int32_t shootTheMoon = 0;
};
extern HeartsRules heartsRules;

// Builds the dialog with its tab pages; answers its number.
int32_t buildRules_hearts(TOZKFramework& app);

}  // namespace catalog
