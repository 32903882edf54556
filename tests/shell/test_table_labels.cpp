// The seat labels the table drawing asks the application for: the name plates after the cards,
// and the table's one bubble from the chat layer, which is drawn after every other layer.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/draw/drawseam.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_fixture.h"
#include "shell/tabledrawing.h"

namespace {

class TableLabels : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        tabledrawing::registerServices(*app);
        gameMode = 1;
        cg.playerCount = 0;  // no plates: only the bubble draws a box
        tableview::TGlobalBubble b;
        b.state = tableview::kBubbleShown;
        b.kind = tableview::kBubbleSpin;
        b.sector = 3;
        tableview::globalBubble = b;
    }
    void TearDown() override {
        tableview::globalBubble = {};
        gameMode = 0;
        tabledrawing::unregisterServices();
        drawseam::set({});
        DrawTest::TearDown();
    }
};

TEST_F(TableLabels, TheTablesBubbleIsDrawnOnceAFrameFromTheChatLayer) {
    const struct {
        int32_t mode;
        int boxes;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}};
    for (const auto& k : cases) {
        rec->clear();
        drawseam::drawNamePlates(k.mode);
        EXPECT_EQ(rec->count("PushMatrix"), k.boxes) << "mode " << k.mode;
    }
}

// In a wide window the table and the menu's backdrop reach over the 4:3 area as far as the
// framework's own backdrop does; in a 4:3 window nothing is widened.
TEST_F(TableLabels, TheTableKnowsTheWindowsWideScreenMode) {
    struct Case {
        uint8_t aspect169, aspect43;
        int32_t offset;
        bool wide;
    } cases[] = {{1, 0, 140, true}, {0, 1, 2, false}};
    for (const Case& c : cases) {
        app->aspect169 = c.aspect169;
        app->aspect1610 = app->aspectFitted = 0;
        app->appopt.aspect43 = c.aspect43;
        app->appopt.layoutOffset1 = c.offset;
        EXPECT_EQ(drawseam::wideScreen(), c.wide) << c.offset;
        EXPECT_FLOAT_EQ(drawseam::wideMarginX(), static_cast<float>(c.offset));
        EXPECT_GT(drawseam::wideAspectValue(1, 1.3f, 1.35f), c.wide ? 1.0f : 0.99f);
    }
}

// A seat's chat bubble is its second label of the game HUD: the chat layer shows and hides it, and
// draws the bubble by that label's fade.
TEST_F(TableLabels, ASeatsChatBubbleIsItsSecondLabelOfTheHud) {
    EXPECT_FLOAT_EQ(drawseam::chatBubbleFade(2), 0.0f) << "no HUD yet";
    drawseam::setChatBubbleVisible(2, true);  // nothing to show, nothing happens
    tablepanels::buildIpanel(*app);
    const int32_t d = tablepanels::di_ipanel;
    const int32_t bubble = tablepanels::hudPlateB[2];
    EXPECT_EQ(app->element(d, bubble)->visible, 0);
    drawseam::setChatBubbleVisible(2, true);
    EXPECT_EQ(app->element(d, bubble)->visible, 1);
    EXPECT_EQ(app->element(d, tablepanels::hudPlateA[2])->visible, 0) << "not the status line";
    EXPECT_EQ(app->element(d, tablepanels::hudPlateB[3])->visible, 0) << "not the next seat's";
    app->element(d, bubble)->fade.alpha = 0.4f;
    EXPECT_FLOAT_EQ(drawseam::chatBubbleFade(2), 0.4f);
    drawseam::setChatBubbleVisible(2, false);
    EXPECT_EQ(app->element(d, bubble)->visible, 0);
    for (int32_t seat : {0, 11, -1}) {
        drawseam::setChatBubbleVisible(seat, true);
        EXPECT_FLOAT_EQ(drawseam::chatBubbleFade(seat), 0.0f) << seat;
    }
    tablepanels::reset();
}

}  // namespace
