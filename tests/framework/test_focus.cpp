// Keyboard focus and navigation.
#include <gtest/gtest.h>

#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

class FocusTest : public FrameworkTest {
protected:
    int32_t d = 0;
    void SetUp() override {
        FrameworkTest::SetUp();
        // Only this dialog is open for navigation.
        app->setDialogShown(app->infoPanel, 0);
        d = app->createDialog(100, 100, 500, 400, 1, "#menu", 1, 0, "", 1);
        app->showDialog(d);
    }
};

TEST_F(FocusTest, ReadingOrderIsRowThenColumnThenNumber) {
    const int32_t b1 = app->addLabel(ekButton, 200, 50, "rechts");
    const int32_t b2 = app->addLabel(ekButton, 20, 50, "links");
    const int32_t b3 = app->addLabel(ekButton, 20, 50, "darunter liegend");
    const int32_t b4 = app->addLabel(ekButton, 20, 10, "oben");
    app->keyboardMode = 1;
    app->focusDialog = d;
    app->focusElement = b4;
    std::vector<int32_t> order;
    for (int i = 0; i < 4; ++i) {
        app->stepFocus(4);
        order.push_back(app->focusElement);
    }
    // b2 and b3 share their place and go by number; Tab wraps to the first of the same dialog.
    EXPECT_EQ(order, (std::vector<int32_t>{b2, b3, b1, b4}));
    app->stepFocus(2);
    EXPECT_EQ(app->focusElement, b1);
    EXPECT_TRUE(sent(ecMouseOver, d * 100 + b1));
}

TEST_F(FocusTest, ElementsThatCannotTakeTheFocusArePassedOver) {
    const int32_t a = app->addLabel(ekButton, 20, 10, "a");
    app->addLabel(ekLabel, 20, 20, "Text");
    const int32_t hidden = app->addLabel(ekButton, 20, 30, "versteckt");
    app->setElementVisible(d, hidden, 0);
    const int32_t off = app->addLabel(ekButton, 20, 40, "aus");
    app->setElementEnabled(d, off, 0);
    app->addButton(ekText, 20, 50, 100, 30, erNoFocus, "nie", "", 0, 0, 0, 0, 1);
    const int32_t hor = app->createElement(ekHorList, 20, 60, "HorList3", 100, 25, 0, 1);
    const int32_t edit = app->createElement(ekEdit, 20, 200, "", 100, 0, 0, 1);
    app->keyboardMode = 1;
    app->focusDialog = d;
    app->focusElement = a;
    // The horizontal list itself does not take the focus, its text does.
    app->stepFocus(4);
    EXPECT_EQ(app->focusElement, hor + 1);
    app->stepFocus(4);
    EXPECT_EQ(app->focusElement, edit);
    app->stepFocus(4);
    EXPECT_EQ(app->focusElement, a);
}

TEST_F(FocusTest, TheSearchEndsWhenNothingCanTakeTheFocus) {
    app->addLabel(ekLabel, 20, 20, "nur Text");
    app->addLabel(ekFrame, 20, 60, "Rahmen");
    app->keyboardMode = 1;
    app->focusDialog = d;
    app->focusElement = 1;
    app->stepFocus(4);  // returns instead of searching for ever
    EXPECT_EQ(app->focusDialog, d);
    EXPECT_EQ(app->focusElement, 1);
    app->stepFocus(2);
    app->moveFocus(d, 2);
    app->keyDown(9, false);
    app->keyDown(38, false);
    EXPECT_EQ(countSent(ecMouseOver), 0);
}

TEST_F(FocusTest, MoveFocusSearchesBackwards) {
    const int32_t first = app->addLabel(ekButton, 20, 10, "erster");
    app->addLabel(ekLabel, 20, 40, "Text");
    const int32_t label2 = app->addLabel(ekLabel, 20, 80, "noch Text");
    app->moveFocus(d, label2);
    EXPECT_EQ(app->focusElement, first);
}

TEST_F(FocusTest, EnterGoesToTheCallbackOnLists) {
    const int32_t list = app->createElement(ekList, 20, 20, "Liste", 200, 128, 0, 1);
    app->setCurrentDialog(d);
    app->_addstring(list, "eins", 0);
    std::pair<int32_t, int32_t> called{0, 0};
    app->enterCallback = [&](int32_t dd, int32_t ee) { called = {dd, ee}; };
    app->keyboardMode = 1;
    app->focusDialog = d;
    app->focusElement = list;
    app->keyDown(13, false);
    EXPECT_EQ(called, std::make_pair(d, list));
    EXPECT_FALSE(sent(d, list));
}

TEST_F(FocusTest, TypedCodesToggleTheFrameRate) {
    EXPECT_EQ(app->appopt.showFrameRate, 0);
    // Also when the code ends a longer word typed into an edit field.
    for (uint16_t k : {'M', 'A', 'Z', 'Q', 'T'}) app->onFormKeyDown(k, false);
    EXPECT_EQ(app->appopt.showFrameRate, 1);
    EXPECT_TRUE(app->isElementVisible(app->infoPanel, 5));
    for (uint16_t k : {'Z', 'Q', 'T'}) app->onFormKeyDown(k, false);
    EXPECT_EQ(app->appopt.showFrameRate, 0);

    // Developer switches need the beta mode and Shift.
    app->onFormKeyDown('3', true);
    EXPECT_EQ(app->appopt.skipFilledPass, 0);
    app->betaMode = 1;
    app->onFormKeyDown('3', true);
    EXPECT_EQ(app->appopt.skipFilledPass, 1);
    EXPECT_EQ(app->appopt.wireframePass, 1);
    app->onFormKeyDown('6', true);
    app->onFormKeyDown('6', true);
    EXPECT_EQ(app->appopt.devViewMode, 2);
}

}  // namespace
