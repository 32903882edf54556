// The table's controls in every window a player may choose: the corner bar (menu, help, save,
// score list), the sort buttons, the window's own buttons and the status icons are drawn inside
// the window, and a press where one is drawn reaches that control. Where the drawing puts an
// element is read from the drawing's own vertices (the recording GL table projects them).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "drawn_box.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"

namespace {

using drawnbox::Box;

class WindowSizes : public scorelisttest::ScoreListTest {
protected:
    void SetUp() override {
        ScoreListTest::SetUp();
        ws.desktopWidth = 1920, ws.desktopHeight = 1200;
        // The start-up squeezes every dialog once, then the window's size spreads them.
        app->fitDialogsToAspect(1, -1, 0);
        startTable();
        if (HasFatalFailure()) return;
        // A running program: a new size corrects the window and sets the viewport.
        app->state = 2;
        // The table as the player meets it at his turn, its status icons set.
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 60;
        rec.keepCalls = false;  // the frames up to the turn are not looked at: only the GL state is kept
        for (int32_t f = 0; f < 20000 && !playersTurn(); ++f) {
            clock.advance(50);
            mainstep::main(*app, false);
        }
        rec.keepCalls = true;
        ASSERT_TRUE(playersTurn());
    }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        ScoreListTest::TearDown();
    }
    virtual void startTable() { startMatch(4); }
    virtual bool playersTurn() const { return cg.gs.akspieler == 1 && turnState == 1; }

    void useWindow(int32_t w, int32_t h) {
        ws.setBounds(0, 0, w, h);
        app->onResize();
        for (int32_t f = 0; f < 3; ++f)
            mainstep::main(*app, true);
        app->updateFades();
        clock.advance(400);
        app->updateFades();
    }

    // Where element e of dialog d is drawn, in window pixels from the top left: the element alone,
    // the others of its dialog hidden for the moment.
    Box drawnBox(int32_t d, int32_t e) { return drawnbox::drawnBox(*app, rec, d, e); }

    // The elements a press at window pixel (x, y) reaches, as the router meets them; the button is
    // then let go elsewhere, so that nothing is activated.
    std::vector<std::pair<int32_t, int32_t>> pressedAt(double x, double y) {
        std::vector<std::pair<int32_t, int32_t>> hits;
        app->pressCallback = [&hits](int32_t d, int32_t e) { hits.emplace_back(d, e); };
        const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
        app->routeMouse(px, py, 1, 1, 0, 0);
        app->routeMouse(px, py, 2, 1, 0, 0);
        app->routeMouse(-100, -100, 1, 1, 0, 0);
        app->pressCallback = nullptr;
        return hits;
    }

    // Every shown control of the panels at a window size: drawn inside it, and a press in its middle
    // reaches it. Answers the controls checked.
    std::vector<std::pair<int32_t, int32_t>> checkPanels(
        int32_t w, int32_t h, const std::vector<std::pair<const char*, int32_t>>& panels) {
        std::vector<std::pair<int32_t, int32_t>> checked;
        const Box window{0, 0, static_cast<double>(w), static_cast<double>(h)};
        for (const auto& [name, d] : panels) {
            const TOZKDialog& dl = app->diags.dialogs[d];
            for (int32_t e = 1; e <= dl.count; ++e) {
                const TOZKElement& el = dl.elements[e];
                // What a player sees and may press: shown controls and icons; the off-screen quit of
                // the borderless window and the hand's invisible hit areas are none.
                if (!el.visible || el.storedX >= 807 || app->getCaptionText(d, e) == "_") continue;
                if (el.kind != ekText && el.kind != ekButton) continue;
                const bool pressable = el.enabled && el.role != erStill && el.role != erNoFocus;
                const Box b = drawnBox(d, e);
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + name + " element " +
                             std::to_string(e) + " drawn from " + std::to_string(b.left) + "," +
                             std::to_string(b.top) + " to " + std::to_string(b.right) + "," +
                             std::to_string(b.bottom));
                EXPECT_FALSE(b.empty());
                if (b.empty()) continue;
                EXPECT_GE(b.left, window.left - 1);
                EXPECT_GE(b.top, window.top - 1);
                EXPECT_LE(b.right, window.right + 1);
                EXPECT_LE(b.bottom, window.bottom + 1);
                checked.emplace_back(d, e);
                if (!pressable) continue;
                const auto hits = pressedAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
                EXPECT_NE(std::find(hits.begin(), hits.end(), std::make_pair(d, e)), hits.end());
            }
        }
        return checked;
    }
};

struct Size {
    int32_t w, h;
};
const std::vector<Size> kSizes = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};

TEST_F(WindowSizes, EveryControlIsDrawnInsideTheWindowAndAPressThereReachesIt) {
    const std::vector<std::pair<const char*, int32_t>> panels = {
        {"corner bar", catalog::di_cornerbar},
        {"sort buttons", catalog::di_sortiermenue_romme},
        {"window buttons", app->infoPanel},
        {"table panel", tablepanels::di_ipanel},
    };
    for (const Size& s : kSizes) {
        useWindow(s.w, s.h);
        ASSERT_EQ(app->clientWidth, s.w);
        ASSERT_EQ(app->clientHeight, s.h);
        for (const auto& [name, d] : panels) ASSERT_TRUE(shown(d)) << name;
        const std::vector<std::pair<int32_t, int32_t>> checked = checkPanels(s.w, s.h, panels);
        // Among them the corner bar's menu, save and score list, both sort buttons and the
        // direction arrow.
        const int32_t arrow = app->isElementVisible(tablepanels::di_ipanel, tablepanels::hudTrickPictures[1])
                                  ? tablepanels::hudTrickPictures[1]
                                  : tablepanels::hudTrickPictures[2];
        for (const std::pair<int32_t, int32_t>& c :
             {std::make_pair(catalog::di_cornerbar, 1), std::make_pair(catalog::di_cornerbar, 6),
              std::make_pair(catalog::di_cornerbar, 7),
              std::make_pair(catalog::di_sortiermenue_romme, catalog::rommeSortBySuit),
              std::make_pair(catalog::di_sortiermenue_romme, catalog::rommeSortByRank),
              std::make_pair(tablepanels::di_ipanel, arrow)})
            EXPECT_NE(std::find(checked.begin(), checked.end(), c), checked.end())
                << s.w << " x " << s.h << ": dialog " << c.first << " element " << c.second;
    }
}

// Skat's table at seat 1's first bid: its sort buttons (the four suits, "G" and "N") beside the
// hand, with the corner bar and the table panel.
class SkatWindowSizes : public WindowSizes {
protected:
    void beforeBuild() override {
        skat::registerRoles();
        skat_1::setRuleFileBase(testsupport::sourceDir());
    }
    void TearDown() override {
        skat_1::setRuleFileBase("");
        WindowSizes::TearDown();
    }
    void startTable() override {
        rng::setSeed(6);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kSkat]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        const int32_t rules = catalog::dia_regeln[gameid::kSkat];
        // Seat 1 deals, so middlehand, the seat after it, bids first and the turn soon comes round.
        app->setChecked(rules, catalog::skatRules.dealerBoxes[4], 0);
        app->setChecked(rules, catalog::skatRules.dealerBoxes[1], 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1);
    }
    bool playersTurn() const override {
        return cg.gs.phase == 6 && cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.pendingDecision == skat::kDecisionBid;
    }
};

// The sort buttons stand in a column of their own: none lies under the window's own buttons or
// the corner bar, which are drawn over them.
TEST_F(SkatWindowSizes, TheSortButtonsAreDrawnInsideTheWindowUncoveredAndAPressThereReachesThem) {
    const int32_t sort = catalog::di_farbsortiermenue_skat;
    const std::vector<std::pair<const char*, int32_t>> panels = {
        {"corner bar", catalog::di_cornerbar},
        {"sort buttons", sort},
        {"window buttons", app->infoPanel},
        {"table panel", tablepanels::di_ipanel},
    };
    for (const Size& s : kSizes) {
        useWindow(s.w, s.h);
        ASSERT_TRUE(shown(sort));
        const std::vector<std::pair<int32_t, int32_t>> checked = checkPanels(s.w, s.h, panels);
        for (int32_t n = 1; n <= 6; ++n) {
            const int32_t button = catalog::skatSortButtons[n];
            EXPECT_NE(std::find(checked.begin(), checked.end(), std::make_pair(sort, button)), checked.end())
                << s.w << " x " << s.h << ": sort button " << n;
            const Box b = drawnBox(sort, button);
            for (const auto& [d, e] : checked) {
                if (d == sort || d == tablepanels::di_ipanel) continue;
                const Box o = drawnBox(d, e);
                // A pixel or two of the round buttons' edges may touch.
                const bool overlap = b.left < o.right - 2 && o.left < b.right - 2 && b.top < o.bottom - 2 &&
                                     o.top < b.bottom - 2;
                EXPECT_FALSE(overlap) << s.w << " x " << s.h << ": sort button " << n << " lies under element " << e
                                      << " of dialog " << d;
            }
        }
    }
}

}  // namespace
