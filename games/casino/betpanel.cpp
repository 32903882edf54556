#include "games/casino/betpanel.h"

#include "controller/central.h"
#include "controller/panelui.h"
#include "controller/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/ozkrecords.h"
#include "games/casino/blackjack.h"

namespace pokerchips {

void placeStakeButtons(const TOZKElement& beside, float aspect) {
    const int32_t d = tablepanels::di_ingamedialog;
    const float a = aspect > 0 ? aspect : 1.0f;
    constexpr int32_t kGap = 2;
    const int32_t middle = beside.y + beside.height / 2;
    for (int32_t i = 1; i <= 4; ++i) {
        TOZKElement* b = panelui::element(d, tablepanels::barBetButtons[i]);
        if (!b) continue;
        const int32_t column = (i - 1) / 2, row = (i - 1) % 2;
        b->width = kStakeButtonSize;
        b->height = kStakeButtonSize;
        const int32_t step = kStakeButtonSize + kGap;
        b->x = static_cast<int16_t>(beside.x + beside.width + numeric::round32(12 / a) + column * step);
        b->storedX = static_cast<int16_t>(beside.storedX + beside.storedWidth + 12 + column * step);
        b->storedWidth = kStakeButtonSize;
        b->y = static_cast<int16_t>(middle - step + kGap / 2 + row * step);
    }
}

void placeRaiseButtons(const TOZKElement& raise) {
    const int32_t d = tablepanels::di_ingamedialog;
    constexpr int32_t kGap = 2;
    constexpr int32_t step = kStakeButtonSize + kGap;
    constexpr int32_t row = 4 * kStakeButtonSize + 3 * kGap;
    // Left to right: far down (4), down (2), up (1), far up (3).
    constexpr int32_t kOrder[4] = {4, 2, 1, 3};
    for (int32_t k = 0; k < 4; ++k) {
        TOZKElement* b = panelui::element(d, tablepanels::barBetButtons[kOrder[k]]);
        if (!b) continue;
        b->width = kStakeButtonSize;
        b->height = kStakeButtonSize;
        b->storedWidth = kStakeButtonSize;
        b->x = static_cast<int16_t>(raise.x + (raise.width - row) / 2 + k * step);
        b->storedX = static_cast<int16_t>(raise.storedX + (raise.storedWidth - row) / 2 + k * step);
        b->y = static_cast<int16_t>(raise.y - kGap - kStakeButtonSize);
    }
}

void layoutBetPanel() {
    const int32_t d = tablepanels::di_ingamedialog;
    const TBlackjackState& s = cg.gs.blackjack;
    const TGameState& gs = cg.gs;
    const bool asked = gameid::running() == gameid::kBlackjack && gs.akspieler == 1 && gs.phase == 10 &&
                       gs.bl.pendingDecision == blackjack::kDecisionBet && gs.bl.inputState == 2;
    // The bet shows on the bar's first button; the buttons stand in two columns right of it.
    const std::vector<int32_t> set = tablepanels::barButtons(1);
    const TOZKElement* shown = !set.empty() ? panelui::element(d, set[0]) : nullptr;
    if (shown) placeStakeButtons(*shown, appseam::aspect());
    const int32_t money = blackjack::seatMoney(1);
    for (int32_t i = 1; i <= 4; ++i) {
        const int32_t e = tablepanels::barBetButtons[i];
        if (!panelui::element(d, e)) continue;
        panelui::setVisible(d, e, asked);
        const bool raise = i == 1 || i == 3;
        const bool may = raise ? s.currentBet < s.maxBet && s.currentBet < money : s.currentBet > s.minBet;
        panelui::setEnabled(d, e, asked && may);
    }
}

}  // namespace pokerchips
