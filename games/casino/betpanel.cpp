#include "games/casino/betpanel.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/panels/barlayout.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/ozkframework.h"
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
    TOZKFramework* app = panelui::app();
    if (!app || answers.size() != 4) return;
    TOZKElement* a[4] = {};
    for (size_t k = 0; k < 4; ++k)
        if (!(a[k] = panelui::element(d, answers[k]))) return;
    // The row keeps the ends the bar gave it, taken afresh each time from the bar's own layout, so
    // that a second call (after each step of the offer, or a new window shape) finds the same row.
    // Its left end comes in a little: the left seat's portrait reaches down to it.
    const std::vector<barlayout::Button> row = barlayout::geometry(gameid::kPoker, 4, appseam::aspect(), false);
    if (row.size() != 4) return;
    constexpr double kLeftInset = 24;
    constexpr double kGap = 6;  // the bar's own gap between buttons
    const double left = row[0].virtualX + kLeftInset, right = row[3].virtualX + row[3].width;
    // The bar's elements are drawn at their stored geometry times the window's factor; the raise
    // buttons are sized on the screen itself, so they take more of the row in a wide window.
    double stored = 0, drawn = 0;
    for (const TOZKElement* e : a) stored += e->storedWidth, drawn += e->width;
    if (stored <= 0 || drawn <= 0) return;
    const double factor = drawn / stored;
    constexpr int32_t kPairGap = 2;
    // Each answer button's least width on the screen: its longest caption ("Passen", "Mitgehen
    // 10000 €", "Erhöhen 10000 €", "Alles setzen"; the English ones are shorter) whole at the
    // bar's smallest text size, 0.7, with the margins the button keeps beside it.
    constexpr double kLeast[4] = {33, 62, 59, 44};
    const double least = kLeast[0] + kLeast[1] + kLeast[2] + kLeast[3];
    // Left to right: fold, check or call, the lowering steps, raise, the raising steps, all in.
    // The raise buttons are 30 units square; only a window wider than those a player meets, whose
    // units are wider than high, takes them down toward a square on the screen before an answer's
    // caption would have to shrink below its smallest size.
    const double room = (right - left - 5 * kGap) * factor - 2 * kPairGap;
    const double square = kStakeButtonSize / std::max(1.0f, appseam::aspect());
    const double raise = std::clamp((room - least) / 4, square, static_cast<double>(kStakeButtonSize));
    const int32_t raiseWidth = numeric::round32(raise);
    const double share = (room - 4 * raiseWidth) / least;
    const double pair = (2 * raiseWidth + kPairGap) / factor;
    double x = left;
    for (int32_t k = 0; k < 4; ++k) {
        const double w = kLeast[k] * share / factor;
        a[k]->storedX = static_cast<int16_t>(numeric::round32(x));
        a[k]->storedWidth = static_cast<int16_t>(numeric::round32(x + w) - numeric::round32(x));
        x += w + kGap;
        if (k == 1 || k == 2) x += pair + kGap;
    }
    app->fitDialogsToAspect(0, d, 0);
    // Each pair in the middle of the room left between its two answer buttons, level with them.
    const double rowFactor = static_cast<double>(a[2]->width) / std::max<int16_t>(a[2]->storedWidth, 1);
    auto placePair = [&](const TOZKElement& before, const TOZKElement& after, int32_t lower, int32_t upper) {
        const int32_t from = (before.x + before.width + after.x - (2 * raiseWidth + kPairGap)) / 2;
        for (int32_t k = 0; k < 2; ++k) {
            TOZKElement* b = panelui::element(d, tablepanels::barBetButtons[k == 0 ? lower : upper]);
            if (!b) continue;
            const int32_t bx = from + k * (raiseWidth + kPairGap);
            b->width = static_cast<int16_t>(raiseWidth);
            b->height = kStakeButtonSize;
            b->storedWidth = static_cast<int16_t>(raiseWidth);
            b->x = static_cast<int16_t>(bx);
            b->storedX = static_cast<int16_t>(a[2]->storedX + numeric::round32((bx - a[2]->x) / rowFactor));
            b->y = static_cast<int16_t>(a[2]->y + (a[2]->height - kStakeButtonSize) / 2);
        }
    };
    // Far down (4) and down (2) left of the raise button, up (1) and far up (3) right of it.
    placePair(*a[1], *a[2], 4, 2);
    placePair(*a[2], *a[3], 1, 3);
    // The captions take the largest scale their narrowed buttons hold, as the bar gave them.
    for (const int32_t e : answers) app->fitCaptionScale(d, e, 0, 1.3f, 0.7f);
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
