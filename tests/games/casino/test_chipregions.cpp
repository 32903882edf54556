// The chip table's regions over every seat count, window shape and card size, worked out from the
// table as the program lays it: every region inside the window and out of the action bar's row, no
// two overlapping, each seat's region holding its portrait and plate as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "bench/chip_scene.h"
#include "controller/central.h"
#include "core/table/envparam.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_regions.h"
#include "support/table_projection.h"
#include "tests/games/casino/chip_fixture.h"

namespace chipregions_test {

using namespace pokerchips;

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.bottom) +
           ".." + std::to_string(r.top) + ")";
}

// The plan's own rules on hand-made inputs: two seats in a wide window, the far seat beyond the
// board; the middle between, the player's band and the bank's below the bar.
TEST(ChipRegionPlan, SplitsTheWindowWithoutOverlapFromMadeUpInputs) {
    RegionInputs in;
    in.halfWidth = 0.9f;
    in.seats = 4;
    in.portrait[1] = {0.41f, 0.68f, -0.09f, 0.18f};
    in.portrait[2] = {-0.55f, -0.28f, 0.37f, 0.65f};
    in.portrait[3] = {-0.08f, 0.19f, 0.56f, 0.83f};
    in.portrait[4] = {0.41f, 0.68f, 0.37f, 0.65f};
    in.playersCards = {-0.24f, 0.21f, -0.04f, 0.33f};
    in.board = {-0.25f, 0.37f, 0.28f, 0.47f};
    in.actionBar = kActionBarRow;
    const RegionPlan plan = planRegions(in);
    ASSERT_TRUE(plan.valid);
    EXPECT_TRUE(plan.side[2] && plan.side[4] && !plan.side[3]);
    EXPECT_FLOAT_EQ(plan.seat[2].left, -0.9f);
    EXPECT_FLOAT_EQ(plan.seat[2].right, -0.28f);
    EXPECT_FLOAT_EQ(plan.seat[3].bottom, 0.47f) << "the far seat's band starts at the board's far edge";
    EXPECT_FLOAT_EQ(plan.middle.left, -0.28f);
    EXPECT_FLOAT_EQ(plan.middle.right, 0.41f);
    EXPECT_FLOAT_EQ(plan.seat[1].left, 0.21f) << "the player's region starts right of his hand";
    EXPECT_FLOAT_EQ(plan.bank.right, -0.24f) << "the bank's corner ends left of the player's hand";
    EXPECT_FLOAT_EQ(plan.seat[1].top, kActionBarRow.bottom);

    // Inputs the plan cannot cut: no board, a seat count out of range, a portrait outside the window.
    RegionInputs noBoard = in;
    noBoard.board = ScreenRect();
    EXPECT_FALSE(planRegions(noBoard).valid);
    RegionInputs sevenSeats = in;
    sevenSeats.seats = 7;
    EXPECT_FALSE(planRegions(sevenSeats).valid);
    RegionInputs lost = in;
    lost.portrait[3] = {2.0f, 2.3f, 0.5f, 0.8f};
    EXPECT_FALSE(planRegions(lost).valid);
    RegionInputs flat = in;
    flat.halfWidth = 0;
    EXPECT_FALSE(planRegions(flat).valid);
}

class ChipRegions : public chiptest::ChipTable {
protected:
    void SetUp() override {
        ChipTable::SetUp();
        before_ = chiptest::cardsSizedByTheGame();
    }
    void TearDown() override {
        ctlview::bind(before_);
        ChipTable::TearDown();
    }
    ctlview::Binding before_;
};

struct RegionWindow {
    int32_t w, h;
};
// 5:4, 4:3, 16:10, 16:9 and 21:9.
constexpr RegionWindow kRegionWindows[] = {{1280, 1024}, {640, 480},   {800, 600},  {1280, 800},
                                           {1280, 720},  {1920, 1080}, {2520, 1080}};

// Poker at two to six seats, in every window shape, at the smallest, middle and largest cards.
TEST_F(ChipRegions, PokerRegionsLieInTheWindowApartOffTheBarAndHoldEachPortrait) {
    int32_t plans = 0;
    for (int32_t n = 2; n <= 6; ++n)
        for (const int32_t cardSize : {1, 2, 3}) {
            const float scale = envparam::cardScaleFor(cardSize) * 0.95f;
            envParam.chipScale = scale * 0.46f + 0.46f;
            cg.gs.cardScale = scale * 1.18f;
            cg.playerCount = n;
            playerCount = n;
            for (int32_t s = 1; s <= n; ++s) {
                spieler[s].id = s;
                chipscene::fillCards(s, 2, 3 * s);
            }
            chipscene::fillCards(pileTrick, 5, 1);
            for (const RegionWindow& win : kRegionWindows) {
                const std::string name = std::to_string(win.w) + "x" + std::to_string(win.h) + " size " +
                                         std::to_string(cardSize) + " seats " + std::to_string(n);
                SCOPED_TRACE(name);
                const testsupport::TableProjection table(win.w, win.h);
                for (int32_t s = 1; s <= 20; ++s)
                    spielerView[s] = spieler[s];
                replanRegions();
                const RegionPlan& plan = regionPlan();
                ASSERT_TRUE(plan.valid);
                ++plans;
                const float hw = static_cast<float>(win.w) / static_cast<float>(win.h) / 2;
                EXPECT_FLOAT_EQ(plan.halfWidth, hw);
                const ScreenRect window{-hw, hw, 0, 1};

                // Every region, named.
                struct Named {
                    std::string what;
                    ScreenRect r;
                };
                std::vector<Named> regions;
                for (int32_t s = 1; s <= n; ++s)
                    regions.push_back({"seat " + std::to_string(s), plan.seat[s]});
                regions.push_back({"the middle", plan.middle});
                regions.push_back({"the bank", plan.bank});
                for (const Named& r : regions) {
                    EXPECT_FALSE(r.r.empty()) << r.what << "'s region is empty";
                    EXPECT_TRUE(rectHolds(window, r.r))
                        << r.what << "'s region " << describe(r.r) << " leaves the window";
                    EXPECT_FALSE(rectsOverlap(r.r, kActionBarRow))
                        << r.what << "'s region " << describe(r.r) << " is in the action bar's row";
                }
                for (size_t i = 0; i < regions.size(); ++i)
                    for (size_t j = i + 1; j < regions.size(); ++j)
                        EXPECT_FALSE(rectsOverlap(regions[i].r, regions[j].r))
                            << regions[i].what << " " << describe(regions[i].r) << " and " << regions[j].what
                            << " " << describe(regions[j].r) << " overlap";

                // Each seat's portrait and plate as the player sees them, the part inside the
                // window (the player's reaches below the bottom edge, a side seat's in a 5:4
                // window past the side edge), in its seat's region; a hundredth of the window's
                // height is the projection's rounding.
                constexpr float kSlack = 0.01f;
                for (int32_t s = 1; s <= n; ++s) {
                    const testsupport::WindowBox box = table.plateAndPortrait(s, 144);
                    const double h = win.h, mid = win.w / 2.0;
                    const ScreenRect drawn{
                        static_cast<float>((box.left - mid) / h), static_cast<float>((box.right - mid) / h),
                        static_cast<float>(box.bottom / h), static_cast<float>(box.top / h)};
                    const ScreenRect shown = clipRect(drawn, window);
                    ASSERT_FALSE(shown.empty()) << "seat " << s << "'s portrait is drawn in the window";
                    const ScreenRect& r = plan.seat[s];
                    EXPECT_TRUE(rectHolds(
                        {r.left - kSlack, r.right + kSlack, r.bottom - kSlack, r.top + kSlack}, shown))
                        << "seat " << s << "'s portrait " << describe(shown) << " outside its region "
                        << describe(r);
                }
                // The middle reaches the board's far edge and the player's region his portrait.
                EXPECT_GT(plan.middle.height(), 0.1f) << "the middle " << describe(plan.middle);
                EXPECT_GT(plan.seat[1].width(), 0.2f) << "the player's region " << describe(plan.seat[1]);
            }
        }
    EXPECT_EQ(plans, 5 * 3 * static_cast<int32_t>(std::size(kRegionWindows)));
}

}  // namespace chipregions_test
