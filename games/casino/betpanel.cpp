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

void layoutBetPanel() {
    const int32_t d = tablepanels::di_ingamedialog;
    const TBlackjackState& s = cg.gs.blackjack;
    const TGameState& gs = cg.gs;
    const bool asked = gameid::running() == gameid::kBlackjack && gs.akspieler == 1 && gs.phase == 10 &&
                       gs.bl.pendingDecision == blackjack::kDecisionBet && gs.bl.inputState == 2;
    // The bet shows on the bar's first button; the buttons stand in two columns right of it.
    const std::vector<int32_t> set = tablepanels::barButtons(1);
    const TOZKElement* shown = !set.empty() ? panelui::element(d, set[0]) : nullptr;
    const float aspect = appseam::windowAspect() > 0 ? appseam::windowAspect() : 4.0f / 3.0f;
    const int32_t money = blackjack::seatMoney(1);
    for (int32_t i = 1; i <= 4; ++i) {
        const int32_t e = tablepanels::barBetButtons[i];
        TOZKElement* el = panelui::element(d, e);
        if (!el) continue;
        if (shown) {
            const int32_t column = i <= 2 ? 0 : 1;
            el->x = static_cast<int16_t>(shown->x + shown->width + numeric::round32(12 / aspect) + column * 20);
            el->y = static_cast<int16_t>(shown->y + (i % 2 == 1 ? 0 : 18));
        }
        panelui::setVisible(d, e, asked);
        const bool raise = i == 1 || i == 3;
        const bool may = raise ? s.currentBet < s.maxBet && s.currentBet < money : s.currentBet > s.minBet;
        panelui::setEnabled(d, e, asked && may);
    }
}

}  // namespace pokerchips
