// The table panels "#ipanel" and "#ingamedialog": element numbers, kinds, places and captions as
// the controller, the table and the games address them.
#include <gtest/gtest.h>

#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/table/glu_hooks.h"
#include "framework/ozkframework.h"

namespace {

class Panels : public ::testing::Test {
protected:
    void TearDown() override { tablepanels::reset(); }
    TOZKFramework app;
    const TOZKElement& el(int32_t d, int32_t e) { return app.diags.dialogs[d].elements[e]; }
};

TEST_F(Panels, TheTableHudNumbersItsElementsInBuildOrder) {
    app.buildFrameworkDialogs();
    const int32_t d = tablepanels::buildIpanel(app);
    EXPECT_EQ(app.shellDialogs.di_ipanel, d);
    EXPECT_EQ(app.diags.dialogs[d].name.str(), "#ipanel");
    EXPECT_EQ(app.diags.dialogs[d].count, 128);
    // The chip games' hover marks after the arrow label: each seat's bet spot and chip panel,
    // hidden until the pointer is over them.
    for (int32_t s = 1; s <= 6; ++s) {
        EXPECT_EQ(tablepanels::hudBetSpots[s], 115 + 2 * s) << s;
        EXPECT_EQ(tablepanels::hudChipPanels[s], 116 + 2 * s) << s;
        EXPECT_EQ(app.diags.dialogs[d].elements[tablepanels::hudChipPanels[s]].visible, 0) << s;
    }
    EXPECT_EQ(app.diags.dialogs[d].shown, 0);
    // The 55 marker buttons: slot 0 is element 52.
    EXPECT_EQ(glu::hudElement(0), 52);
    EXPECT_EQ(glu::hudElement(54), 106);
    for (int32_t j = 0; j <= 54; ++j) {
        const TOZKElement& e = el(d, glu::hudElement(j));
        EXPECT_EQ(e.kind, ekButton) << j;
        EXPECT_EQ(e.y, 20) << j;
        EXPECT_EQ(e.caption.str(), "_") << j;
        EXPECT_EQ(e.visible, 1) << j;
    }
    EXPECT_EQ(el(d, glu::hudElement(1)).x - el(d, glu::hudElement(0)).x, 20);
    // Three labels per seat, invisible.
    for (int32_t s = 1; s <= 11; ++s) {
        EXPECT_EQ(tablepanels::hudPlateA[s], 19 + 3 * (s - 1));
        EXPECT_EQ(tablepanels::hudPlateText[s], 21 + 3 * (s - 1));
        EXPECT_EQ(el(d, tablepanels::hudPlateB[s]).visible, 0);
    }
    EXPECT_EQ(tablepanels::hudTrickPictures[1], 9);
    EXPECT_EQ(tablepanels::hudBackPictures[5], 15);
    EXPECT_EQ(tablepanels::hudFPictures[3], 18);
    EXPECT_EQ(tablepanels::hudCornerMarker, 107);
    EXPECT_EQ(tablepanels::hudSeatIcons[1], 108);
    EXPECT_EQ(el(d, tablepanels::hudSeatIcons[6]).visible, 0);
    EXPECT_EQ(tablepanels::hudDivider, 114);
    EXPECT_EQ(app.getCaptionText(d, 114), std::string(61, '-'));
    EXPECT_EQ(el(d, 114).value, 124);
    EXPECT_EQ(tablepanels::hudArrowLabel, 116);
    EXPECT_EQ(el(d, 116).caption.str(), std::string(1, '\x13'));
}

TEST_F(Panels, TheDecisionBarHasOneButtonSetPerCount) {
    const int32_t d = tablepanels::buildIngameDialog(app, gameid::kZibZib);
    EXPECT_EQ(app.diags.dialogs[d].name.str(), "#ingamedialog");
    EXPECT_EQ(app.diags.dialogs[d].x, 290);
    EXPECT_EQ(app.diags.dialogs[d].top, 560);
    EXPECT_EQ(app.diags.dialogs[d].count, 34);
    struct Button {
        int32_t e, x, width;
        const char* caption;
    };
    const Button buttons[] = {{1, 65, 160, "!Weiter"}, {3, 160, 120, "Nein"}, {4, -50, 120, "1"},
                              {10, 240, 75, "Karo"},   {11, -250, 85, "?"},   {12, -160, 87, "Kein Spiel"},
                              {18, 380, 87, "Null"},   {23, 330, 105, "5"},   {29, 370, 105, "6"}};
    for (const Button& b : buttons) {
        EXPECT_EQ(el(d, b.e).kind, ekButton) << b.e;
        EXPECT_EQ(el(d, b.e).x, b.x) << b.e;
        EXPECT_EQ(el(d, b.e).y, 0) << b.e;
        EXPECT_EQ(el(d, b.e).width, b.width) << b.e;
        EXPECT_EQ(el(d, b.e).height, 40) << b.e;
        EXPECT_EQ(el(d, b.e).caption.str(), b.caption) << b.e;
    }
    for (int32_t i = 1; i <= 4; ++i) {
        const TOZKElement& bet = el(d, tablepanels::barBetButtons[i]);
        EXPECT_EQ(tablepanels::barBetButtons[i], 29 + i);
        EXPECT_EQ(bet.width, 18);
        EXPECT_EQ(bet.height, 18);
        EXPECT_FLOAT_EQ(bet.speed, 0.008f);
    }
    EXPECT_EQ(tablepanels::barInfoLabel, 34);
    EXPECT_EQ(el(d, 34).value, 123);
    const int16_t plainX = el(d, 34).x;
    // In Rommé, Doppelkopf, Schafkopf and Gin Rummy the question text sits 15 units further left.
    const int32_t romme = tablepanels::buildIngameDialog(app, gameid::kRomme);
    EXPECT_EQ(el(romme, 34).x, plainX - 15);
    // The sets by count, in caption order.
    const std::vector<std::vector<int32_t>> sets = {{1},          {2, 3},           {4, 5, 6},
                                                    {7, 8, 9, 10}, {19, 20, 21, 22, 23}, {24, 25, 26, 27, 28, 29},
                                                    {12, 13, 14, 15, 16, 17, 18}, {12, 13, 14, 15, 16, 17, 18, 11}};
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(tablepanels::barButtons(n), sets[static_cast<size_t>(n - 1)]) << n;
    EXPECT_TRUE(tablepanels::barButtons(0).empty());
    EXPECT_TRUE(tablepanels::barButtons(9).empty());
}

}  // namespace
