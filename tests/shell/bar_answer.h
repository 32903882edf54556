// Seat 1's answer through the decision bar, as the shell's game tests give it: the enabled button
// whose choice has the wanted value, pressed through the table's own click handling.
#pragma once

#include <cstdint>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "framework/ozkapp.h"
#include "shell/tableclicks.h"

namespace baranswer {

// The bar's enabled button that gives `value`, or 0 when none does.
inline int32_t buttonFor(TOZKApplication& app, int32_t value) {
    const int32_t bar = tablepanels::di_ingamedialog;
    const std::vector<int32_t> set = tablepanels::barButtons(cg.gs.bl.choiceCount);
    for (int32_t slot = 1; slot <= cg.gs.bl.choiceCount && slot <= static_cast<int32_t>(set.size()); ++slot)
        if (cg.gs.bl.choiceValues[slot] == value && app.isElementEnabled(bar, set[slot - 1])) return set[slot - 1];
    return 0;
}

// Presses that button; false when the bar offers no enabled button for `value`.
inline bool press(TOZKApplication& app, int32_t value) {
    const int32_t e = buttonFor(app, value);
    if (e == 0) return false;
    tableclicks::actionBar(app, e);
    return true;
}

}  // namespace baranswer
