// Elements of every kind on the real OpenGL library (Mesa under Xvfb): a panel with a button, a
// check box, an edit field, a list and a label is drawn by the renderer; pixel probes check that
// each element's face or text is where it stands and the panel around them is plain.
#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace {

using screentest::Screen;
using ElementScreen = screentest::ScreenTest;

TEST_F(ElementScreen, EveryKindShowsWhereItStands) {
    ui::ui_CreateFonts(*app);
    ui::ui_CreateSurfaces(*app);
    const int32_t d = app->createDialog(100, 100, 600, 400, 0, "#elements", 0, 0, "", 1);
    app->setCurrentDialog(d);
    app->createElement(ekButton, 20, 20, "Weiter", 140, 34, 0, 1);
    app->createElement(ekCheckBox, 20, 100, "Ton", -1, -1, 0, 1);
    const int32_t edit = app->createElement(ekEdit, 300, 20, "Name", 200, 22, 0, 1);
    const int32_t list = app->createElement(ekList, 300, 120, "", 200, 150, 0, 1);
    for (const char* s : {"Erster Eintrag", "Zweiter Eintrag", "Dritter Eintrag"})
        app->_addstring(list, s, 0);
    const int32_t label = app->createElement(ekLabel, 20, 200, "MMMMMMMM WWWWWWWW", 0, 0, 0, 1);
    // The widths text is wrapped and cut at (the aspect fitting keeps them in the program).
    app->element(d, label)->storedWidth = 400;
    app->element(d, edit)->storedWidth = 200;
    showFadedIn(d);
    const Screen s = drawn();
    // The empty lower middle of the panel is the reference.
    const double bx = 250, by = 450;
    struct Probe {
        const char* what;
        double x0, y0, x1, y1;
    } probes[] = {
        {"button face and caption", 120, 120, 260, 154},
        {"check box", 110, 195, 150, 225},
        {"edit field box", 400, 118, 600, 142},
        {"list rows", 400, 220, 600, 290},
        {"label text", 120, 300, 320, 330},
    };
    for (const Probe& p : probes) {
        const int n = s.differing(p.x0, p.y0, p.x1, p.y1, bx, by);
        const int area = (s.px(p.x1) - s.px(p.x0)) * (s.py(p.y1) - s.py(p.y0));
        EXPECT_GT(n, area / 20) << p.what;
    }
    EXPECT_EQ(s.differing(200, 420, 300, 480, bx, by), 0) << "the panel around the elements is plain";
}

}  // namespace

namespace {

using screentest::Screen;
using ElementScreen = screentest::ScreenTest;

// The value of a choice list stands in the middle of its box, where the label in front of it
// stands too, not on the box's upper edge.
TEST_F(ElementScreen, AChoiceListsValueStandsInTheMiddleOfItsBox) {
    ui::ui_CreateFonts(*app);
    ui::ui_CreateSurfaces(*app);
    const int32_t d = app->createDialog(100, 100, 600, 400, 0, "#lists", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t list = app->createElement(ekHorList, 200, 118, "HorList2", 140, 22, 0.02f, 1);
    for (const char* s : {"Anfänger", "Normal", "Profi"})
        app->_addstring(list, s, 0);
    app->setTopIndex(d, list, 2);
    showFadedIn(d);
    const Screen s = drawn();
    screentest::keepScreenshot(s, "choice_list_value");
    const TOZKElement& text = *app->element(d, list + 3);
    const double boxTop = 100 + 118 - 1, boxBottom = boxTop + 25;
    // Inside the box, off its rim.
    const auto [top, bottom] = s.inkRows(100 + text.x + 10, boxTop + 2, 100 + text.x + text.width - 10, boxBottom - 2);
    ASSERT_GE(top, 0) << "no value inside the box";
    EXPECT_NEAR((top + bottom) / 2, (boxTop + boxBottom) / 2, 3.0);
}

}  // namespace
