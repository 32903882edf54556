// The dialog renderer on the real OpenGL library (Mesa under Xvfb): a window in each background
// style is drawn where its dialog lies, with its highlight frame on its edges, and nothing
// outside it but the window's own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screen_fixture.h"

namespace {

using screentest::Screen;
using DialogScreen = screentest::ScreenTest;

TEST_F(DialogScreen, WindowsInEveryStyleLieWhereTheirDialogsAreWithTheirFrames) {
    const int32_t d = app->createDialog(200, 150, 400, 250, 0, "Probe", 1, 5, "", 1);
    showFadedIn(d);
    for (int32_t style = 1; style <= 3; ++style) {
        app->appopt.windowStyle = style;
        const Screen s = drawn();
        SCOPED_TRACE("window style " + std::to_string(style));
        // Inside the window its colour, outside it nothing.
        EXPECT_GT(s.brightnessAt(400, 300), 40);
        EXPECT_LT(s.brightnessAt(100, 300), 10);
        EXPECT_LT(s.brightnessAt(700, 500), 10);
        // The highlight frame's left and top strips are brighter than the window beside them.
        int left = 0, top = 0;
        for (int dx = -4; dx <= 4; ++dx)
            left = std::max(left, s.brightnessAt(200 + dx, 300));
        for (int dy = -4; dy <= 4; ++dy)
            top = std::max(top, s.brightnessAt(400, 150 + dy));
        EXPECT_GT(left, s.brightnessAt(220, 300) + 30);
        EXPECT_GT(top, s.brightnessAt(400, 200) + 30);
        // The window's own frame runs along the screen's top edge.
        int edge = 0;
        for (int y = 0; y < 4; ++y)
            edge = std::max(edge, s.brightness(100, y));
        EXPECT_GT(edge, 100);
    }
}

// The info panel stays shown over every screen the program draws (it carries the borderless
// window's controls): it must leave the scene under it as it is, in every window style.
TEST_F(DialogScreen, TheInfoPanelLeavesTheSceneUnderItUntouched) {
    app->setDialogShown(app->infoPanel, 1);
    app->openDialog(app->infoPanel);
    app->updateFades();
    clock.advance(400);
    app->updateFades();
    for (int32_t style = 1; style <= 4; ++style) {
        app->appopt.windowStyle = style;
        const Screen s = drawn();
        SCOPED_TRACE("window style " + std::to_string(style));
        // Only the window's own frame along the edges and its controls at the right edge; left of
        // them the cleared black.
        EXPECT_EQ(s.differing(20, 20, 760, 587, 400, 300), 0);
        EXPECT_LT(s.brightnessAt(400, 300), 10);
    }
}

}  // namespace
