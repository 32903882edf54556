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

void placeRaiseButtons(const std::vector<int32_t>& answers) {
    const int32_t d = tablepanels::di_ingamedialog;
    if (answers.size() < 4) return;
    const TOZKElement* raise = panelui::element(d, answers[2]);
    if (!raise) return;
    constexpr int32_t kGap = 2;     // between the two buttons of a side
    constexpr int32_t kBeside = 5;  // between neighbours in the row, about the bar's own gap
    constexpr int32_t pair = 2 * kStakeButtonSize + kGap;
    // The raise button is the anchor: the bar's layout placed it, and it is never moved here, so
    // a second call (after each step of the offer) finds the row where the first left it.
    const int32_t at = raise->x, width = raise->width;
    const int32_t left = at - kBeside - pair, right = at + width + kBeside;
    // Fold and check or call stand left of the lowering steps, all in right of the raising ones.
    auto moveTo = [&](size_t k, int32_t x) {
        if (TOZKElement* b = panelui::element(d, answers[k])) b->x = static_cast<int16_t>(x);
    };
    moveTo(1, left - kBeside - width);
    moveTo(0, left - 2 * (kBeside + width));
    moveTo(3, right + pair + kBeside);
    // Left to right: far down (4), down (2), the raise button, up (1), far up (3); level with the
    // raise button's middle, inside the bar's row.
    const double stored = width > 0 ? static_cast<double>(raise->storedWidth) / width : 1.0;
    const int32_t placed[4][2] = {
        {4, left}, {2, left + kStakeButtonSize + kGap}, {1, right}, {3, right + kStakeButtonSize + kGap}};
    for (const auto& [button, x] : placed) {
        TOZKElement* b = panelui::element(d, tablepanels::barBetButtons[button]);
        if (!b) continue;
        b->width = kStakeButtonSize;
        b->height = kStakeButtonSize;
        b->storedWidth = kStakeButtonSize;
        b->x = static_cast<int16_t>(x);
        b->storedX = raise->storedX + numeric::round32((x - at) * stored);
        b->y = static_cast<int16_t>(raise->y + (raise->height - kStakeButtonSize) / 2);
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
