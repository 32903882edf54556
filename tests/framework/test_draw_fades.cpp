// Fades of dialogs, elements and tooltips, and the options' timed fades, on the fake clock.
#include <vector>

#include "draw_fixture.h"

namespace {

using drawtest::AppDrawTest;

TEST_F(AppDrawTest, AFadeRunsIn350MillisecondsEachWay) {
    make();
    TOZKFade f;
    struct Step {
        uint32_t advance;
        uint8_t target;
        float alpha;
        int32_t mode;
        bool visible;
    } steps[] = {
        {0, 1, 0.0f, 1, true},     // a fade in starts
        {175, 1, 0.5f, 1, true},   // half way
        {175, 1, 1.0f, 0, true},   // done: idle at full alpha
        {100, 0, 1.0f, 2, true},   // a fade out starts and keeps it drawn
        {210, 0, 0.4f, 2, true},   //
        {140, 0, 0.0f, 0, false},  // gone
        {10, 0, 0.0f, 0, false},   // nothing moves while idle
    };
    for (const Step& s : steps) {
        clock.advance(s.advance);
        EXPECT_EQ(app->stepFade(f, s.target), s.target);
        EXPECT_NEAR(f.alpha, s.alpha, 1e-5) << s.advance;
        EXPECT_EQ(f.mode, s.mode);
        EXPECT_EQ(f.duration, 350);
        EXPECT_EQ(TOZKApplication::isFadeVisible(f), s.visible);
    }
}

// A fade that turns round before it is done goes back from the alpha it reached, over the part of
// the 350 ms it had run: a dialog closed 35 ms after it was shown never stands at full strength.
TEST_F(AppDrawTest, AFadeTurnedRoundGoesBackFromWhereItStands) {
    make();
    struct Step {
        uint32_t advance;
        uint8_t target;
        float alpha;
        int32_t mode;
    };
    const std::vector<std::vector<Step>> runs = {
        // In, out after 35 ms: from 0.1 down, gone 35 ms later.
        {{0, 1, 0.0f, 1}, {35, 1, 0.1f, 1}, {0, 0, 0.1f, 2}, {7, 0, 0.08f, 2}, {28, 0, 0.0f, 0}},
        // Out, in again after 140 ms: from 0.6 up, full 140 ms later.
        {{0, 1, 0.0f, 1}, {350, 1, 1.0f, 0}, {0, 0, 1.0f, 2}, {140, 0, 0.6f, 2}, {0, 1, 0.6f, 1},
         {70, 1, 0.8f, 1}, {70, 1, 1.0f, 0}},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        TOZKFade f;
        f.shownNow = f.shownRequested = 0;
        f.alpha = 0;
        for (size_t i = 0; i < runs[r].size(); ++i) {
            const Step& s = runs[r][i];
            clock.advance(s.advance);
            app->stepFade(f, s.target);
            EXPECT_NEAR(f.alpha, s.alpha, 1e-3) << "run " << r << ", step " << i;
            EXPECT_EQ(f.mode, s.mode) << "run " << r << ", step " << i;
        }
    }
}

TEST_F(AppDrawTest, DialogsFadeByCurrentPanelNameAndShownAndElementsWithThem) {
    make();
    const int32_t window = app->createDialog(100, 100, 300, 200, 1, "Fenster", 0, 0, "", 1);
    const int32_t other = app->createDialog(100, 100, 300, 200, 1, "Anderes", 0, 0, "", 1);
    const int32_t hashed = app->createDialog(0, 0, 100, 100, 0, "#", 0, 0, "", 1);
    const int32_t panel = app->createDialog(0, 0, 100, 100, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(panel);
    const int32_t label = app->createElement(ekLabel, 5, 5, "Text", -1, -1, 0, 1);
    for (int32_t d : {window, other, hashed, panel})
        app->diags.dialogs[d].shown = 1;
    app->currentDialog = window;
    app->updateFades();
    clock.advance(350);
    app->updateFades();
    struct Case {
        int32_t d;
        float alpha;
    } cases[] = {{window, 1}, {other, 0}, {hashed, 0}, {panel, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(app->diags.dialogs[c.d].fade.alpha, c.alpha) << c.d;
    // A hidden element keeps being drawn while it fades out.
    TOZKElement& el = app->diags.dialogs[panel].elements[label];
    EXPECT_FLOAT_EQ(el.fade.alpha, 1);
    app->setElementVisible(panel, label, 0);
    app->updateFades();
    clock.advance(175);
    app->updateFades();
    EXPECT_TRUE(TOZKApplication::isFadeVisible(el.fade));
    EXPECT_NEAR(el.fade.alpha, 0.5, 1e-5);
    clock.advance(175);
    app->updateFades();
    EXPECT_FALSE(TOZKApplication::isFadeVisible(el.fade));
}

// An element shown "at once" is drawn at full strength in the next frame, even after it had faded
// out (a menu that hides and shows its buttons as its script has chapters); hidden at once, it is
// gone without a fade.
TEST_F(AppDrawTest, AnElementShownAtOnceIsDrawnAtOnce) {
    make();
    const int32_t panel = app->createDialog(0, 0, 100, 100, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(panel);
    const int32_t button = app->createElement(ekLabel, 5, 5, "Kapitel", -1, -1, 0, 1);
    app->diags.dialogs[panel].shown = 1;
    TOZKElement& el = app->diags.dialogs[panel].elements[button];
    // Faded out the usual way.
    app->setElementVisible(panel, button, 0);
    app->updateFades();
    clock.advance(400);
    app->updateFades();
    ASSERT_FALSE(TOZKApplication::isFadeVisible(el.fade));
    struct Case {
        uint8_t shown;
        float alpha;
        bool drawn;
    } cases[] = {{1, 1.0f, true}, {0, 0.0f, false}, {1, 1.0f, true}};
    for (const Case& c : cases) {
        app->setElementShown(panel, button, c.shown);
        app->updateFades();
        EXPECT_FLOAT_EQ(el.fade.alpha, c.alpha) << int(c.shown);
        EXPECT_EQ(TOZKApplication::isFadeVisible(el.fade), c.drawn) << int(c.shown);
    }
}

TEST_F(AppDrawTest, ATooltipFollowsTheVisibilityOfItsElement) {
    make();
    const int32_t panel = app->createDialog(0, 0, 100, 100, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(panel);
    const int32_t button = app->createElement(ekButton, 5, 5, "Knopf", -1, -1, 0, 1);
    app->setSecondTextWithSlot(panel, button, "Hilfe", 4);
    app->tooltipVisible[4] = 1;
    app->updateFades();
    EXPECT_EQ(app->tooltipFades[4].mode, 1);
    clock.advance(400);
    app->setElementVisible(panel, button, 0);
    app->updateFades();
    EXPECT_EQ(app->tooltipVisible[4], 0);
    EXPECT_EQ(app->tooltipFades[4].mode, 2);
    // An empty slot is left alone.
    EXPECT_EQ(app->tooltipFades[5].mode, 0);
}

TEST_F(AppDrawTest, TimedFadesKeepTheirLastAlphaWhenDone) {
    make();
    TOZKOptions& o = app->appopt;
    o.timedFadeMode[3] = 1, o.timedFadeStart[3] = static_cast<int32_t>(clock.ticks()),
    o.timedFadeDuration[3] = 200;
    o.timedFadeMode[4] = 2, o.timedFadeStart[4] = static_cast<int32_t>(clock.ticks()),
    o.timedFadeDuration[4] = 0;
    o.timedFadeAlpha[4] = 0.7f;
    clock.advance(50);
    app->updateTimedFades();
    EXPECT_FLOAT_EQ(o.timedFadeAlpha[3], 0.25f);
    EXPECT_EQ(o.timedFadeMode[4], 0) << "a fade without duration is over at once";
    EXPECT_FLOAT_EQ(o.timedFadeAlpha[4], 0.7f);
    clock.advance(100);
    app->updateTimedFades();
    EXPECT_FLOAT_EQ(o.timedFadeAlpha[3], 0.75f);
    clock.advance(100);
    app->updateTimedFades();
    EXPECT_EQ(o.timedFadeMode[3], 0);
    EXPECT_FLOAT_EQ(o.timedFadeAlpha[3], 0.75f);
}

}  // namespace
