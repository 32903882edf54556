// Element input: clicks, drags, the wheel, typing, and the keyboard, all without a window.
#include <gtest/gtest.h>

#include "ozk_fixture.h"
#include "platform/cp1252.h"

namespace {

using ozktest::FrameworkTest;

// A dialog holding an element of every kind.
class InputTest : public FrameworkTest {
protected:
    int32_t d = 0;
    int32_t button = 0, label = 0, four = 0, box = 0, placeholder = 0, drawn = 0, list = 0, marquee = 0;
    int32_t table = 0, plain = 0, hor = 0, frame = 0, tab = 0, edit = 0, text = 0;

    void SetUp() override {
        FrameworkTest::SetUp();
        d = app->createDialog(50, 50, 700, 520, 1, "Alle", 1, 0, "", 1);
        button = app->addLabel(ekButton, 20, 40, "Start");
        label = app->addLabel(ekLabel, 200, 40, "Beschriftung");
        four = app->addLabel(ekFourSlotLabel, 200, 60, "Vier");
        box = app->addLabel(ekCheckBox, 20, 100, "Ton");
        placeholder = app->addLabel(ekPlaceholder, 0, 0, "Platz");
        drawn = app->addLabel(ekOwnerDrawn, 0, 0, "Bild");
        list = app->createElement(ekList, 20, 150, "Liste", 200, 128, 0, 1);
        for (int i = 1; i <= 20; ++i) app->_addstring(list, "Zeile " + std::to_string(i), 0);
        marquee = app->createElement(ekMarquee, 300, 40, "Lauf", 200, 30, 0, 1);
        table = app->createElement(ekLongList, 300, 90, "Tabelle", 150, 100, 2, 1);
        plain = app->createElement(ekLongPlain, 0, 0, "Lang", -1, -1, 0, 1);
        hor = app->createElement(ekHorList, 300, 250, "Wahl", 160, 25, 0, 1);
        for (const char* s : {"Leicht", "Mittel", "Schwer", "Profi", "Meister"}) app->_addstring(hor, s, 0);
        frame = app->createElement(ekFrame, 500, 300, "Rahmen", 150, 150, 0, 1);
        tab = app->createElement(ekTabPage, 500, 300, "Reiter", 150, 150, 2, 1);
        edit = app->createElement(ekEdit, 20, 330, "", 200, 0, 20, 1);
        text = app->addTextElement(ekText, 250, 420, 60, 30, erKeepSize, "Knopf");
        app->showDialog(d);
        events.clear();
    }
};

TEST_F(InputTest, ClicksActivateAndLabelsDoNot) {
    click(d, button);
    EXPECT_TRUE(sent(ecElementPressed, button));
    EXPECT_TRUE(sent(d, button));
    EXPECT_EQ(app->lastClickDialog, d);
    EXPECT_EQ(app->lastClickElement, button);
    events.clear();

    // A label hears the pointer come and go, but a release on it activates nothing.
    auto [lx, ly] = centre(d, label);
    app->routeMouse(lx, ly, 1, 1, 0, 0);
    EXPECT_TRUE(sent(ecMouseOver, d * 100 + label));
    app->routeMouse(5, 5, 1, 1, 0, 0);
    EXPECT_TRUE(sent(ecMouseOut, ecMouseOut));
    events.clear();
    click(d, label);
    EXPECT_FALSE(sent(d, label));
    EXPECT_FALSE(sent(ecElementPressed, label));
    EXPECT_FALSE(sent(ecTableClick, ecTableClick));
    events.clear();

    // Outside every element: the table gets the click.
    app->onMouseDown(20, 20);
    app->onMouseUp(20, 20);
    EXPECT_TRUE(sent(ecTableClick, ecTableClick));
    EXPECT_EQ(countSent(ecElementPressed), 0);

    click(d, box);
    EXPECT_EQ(app->isChecked(d, box), 1);
    click(d, text);
    EXPECT_TRUE(sent(d, text));
}

TEST_F(InputTest, PressingMovingOffAndReleasingActivatesNothing) {
    auto [x, y] = centre(d, button);
    app->onMouseDown(x, y);
    app->routeMouse(x + 300, y + 300, 1, 1, 0, 0);  // a frame's hover pass elsewhere
    app->onMouseUp(x + 300, y + 300);
    EXPECT_TRUE(sent(ecElementPressed, button));
    EXPECT_FALSE(sent(d, button));
    EXPECT_EQ(app->lastClickElement, 0);
}

TEST_F(InputTest, AClickOnAListRowSelectsIt) {
    el(d, list).TopIndex = 4;
    el(d, list).rowHeight = 24;
    const int32_t x = dlg(d).x + el(d, list).x + 20, y = dlg(d).top + el(d, list).y + 60;
    app->onMouseDown(x, y);
    app->onMouseUp(x, y);
    EXPECT_EQ(el(d, list).SelIndex, 7);
    EXPECT_EQ(el(d, list).caption.str(), "Zeile 7");
}

TEST_F(InputTest, DraggingTheScrollerMovesTheList) {
    const int32_t scroller = el(d, list).links[3];
    el(d, scroller).thumbSize = 20;
    const int32_t x = dlg(d).x + el(d, scroller).x + 10;
    const int32_t top = dlg(d).top + el(d, scroller).y;
    app->onMouseDown(x, top + 10);  // on the thumb
    EXPECT_EQ(el(d, scroller).anchor, 10);
    // Two frames with the button held: the first measures the pointer, the second drags.
    app->routeMouse(x, top + 45, 1, 1, 0, 0);
    app->routeMouse(x, top + 45, 1, 1, 0, 0);
    EXPECT_EQ(el(d, scroller).TopIndex, 35);
    EXPECT_EQ(el(d, scroller).visibleRows, 50);               // the track
    EXPECT_EQ(el(d, list).TopIndex, 10);                       // round(35 / 50 x (20 - 6))
    app->onMouseUp(x, top + 45);
}

TEST_F(InputTest, TheWheelScrollsListsAndStepsChoices) {
    auto [lx, ly] = centre(d, list);
    app->onMouseDown(lx, ly);
    app->onMouseUp(lx, ly);
    events.clear();
    app->onMouseWheel(-120);  // one notch down
    EXPECT_TRUE(sent(ecElementWheel, -120));
    EXPECT_EQ(app->wheelDialog, d);
    EXPECT_EQ(app->wheelElement, list);
    const int32_t scroller = el(d, list).links[3];
    EXPECT_EQ(el(d, scroller).TopIndex, 10);  // 120 div 12 units
    EXPECT_GT(el(d, list).TopIndex, 0);

    const int32_t listText = el(d, hor).links[4];
    el(d, hor).TopIndex = 2;
    auto [hx, hy] = centre(d, listText);
    app->routeMouse(hx, hy, 1, 1, 0, 0);
    app->onMouseWheel(120);
    EXPECT_EQ(el(d, hor).TopIndex, 3);
    app->onMouseWheel(-120);
    app->onMouseWheel(-120);
    app->onMouseWheel(-120);
    EXPECT_EQ(el(d, hor).TopIndex, 1);  // not below the first entry

    // Over a plain button the wheel only reports itself.
    auto [bx, by] = centre(d, button);
    app->routeMouse(bx, by, 1, 1, 0, 0);
    events.clear();
    app->onMouseWheel(-120);
    EXPECT_TRUE(sent(ecElementWheel, -120));
    EXPECT_EQ(app->wheelElement, button);
}

TEST_F(InputTest, HorizontalListsStepThroughTheirEntries) {
    const int32_t left = el(d, hor).links[1], right = el(d, hor).links[2], listText = el(d, hor).links[4];
    el(d, hor).TopIndex = 1;
    click(d, right);
    EXPECT_EQ(el(d, hor).TopIndex, 2);
    EXPECT_EQ(el(d, hor).caption.str(), "Mittel");
    click(d, left);
    click(d, left);
    EXPECT_EQ(el(d, hor).TopIndex, 1);
    // A list whose value is not -1 steps on every click of its text and wraps.
    el(d, hor).TopIndex = 5;
    click(d, listText);
    EXPECT_EQ(el(d, hor).TopIndex, 1);
    EXPECT_EQ(el(d, hor).caption.str(), "Leicht");
}

TEST_F(InputTest, OptionGroupsKeepOneChecked) {
    const int32_t d2 = app->createDialog(0, 0, 400, 300, 0, "#gruppe", 0, 0, "", 1);
    const int32_t group = app->createElement(ekFrame, 0, 0, "Gruppe", 300, 200, 0, 1);
    int32_t options[3];
    for (int i = 0; i < 3; ++i) {
        options[i] = app->addLabel(ekCheckBox, 10, 40 * i, "Option");
        app->linkElement(group, options[i]);
    }
    app->setChecked(d2, options[0], 1);
    app->activateElement(d2, options[1]);
    EXPECT_EQ(app->isChecked(d2, options[0]), 0);
    EXPECT_EQ(app->isChecked(d2, options[1]), 1);
    EXPECT_EQ(app->isChecked(d2, options[2]), 0);
    app->activateElement(d2, options[1]);  // clicking the chosen one keeps it chosen
    EXPECT_EQ(app->isChecked(d2, options[1]), 1);
}

// A tab page holds a dialog's options page by page; it is no option group: each check box on it
// toggles by itself, and the other check boxes of its pages keep their state.
TEST_F(InputTest, CheckBoxesOnATabPageToggleAlone) {
    const int32_t d2 = app->createDialog(0, 0, 600, 400, 0, "#seiten", 0, 0, "", 1);
    const int32_t tab = app->createElement(ekTabPage, 35, 100, "Allgemein/Regeln", 570, 345, 240.0f, 1.0f);
    int32_t boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = app->addLabel(ekCheckBox, 60, 140 + 40 * i, "Option");
        el(d2, boxes[i]).value = -1;
        el(d2, boxes[i]).page = static_cast<int16_t>(1 + i % 2);
        app->linkElement(tab, boxes[i]);
    }
    app->setChecked(d2, boxes[0], 1);
    app->activateElement(d2, boxes[1]);
    EXPECT_EQ(app->isChecked(d2, boxes[0]), 1) << "a box of the other page";
    EXPECT_EQ(app->isChecked(d2, boxes[1]), 1);
    EXPECT_EQ(app->isChecked(d2, boxes[2]), 0);
    app->activateElement(d2, boxes[1]);
    EXPECT_EQ(app->isChecked(d2, boxes[1]), 0) << "a second click unticks it";
    EXPECT_EQ(app->isChecked(d2, boxes[0]), 1);
}

TEST_F(InputTest, DivisionsByZeroAreGuarded) {
    // A one-entry horizontal list: its slider stays at the start.
    app->resetList(d, hor, 1);
    app->setCurrentDialog(d);
    app->_addstring(hor, "Nur", 0);
    const int32_t right = el(d, hor).links[2], slider = el(d, hor).links[3];
    app->activateElement(d, right);
    EXPECT_EQ(el(d, hor).TopIndex, 1);
    EXPECT_EQ(el(d, slider).TopIndex, 0);

    // A slider as wide as its track.
    el(d, slider).thumbSize = el(d, slider).width;
    el(d, slider).pointer = 50;
    app->dragElement(d, slider);
    EXPECT_EQ(el(d, slider).TopIndex, 0);
    EXPECT_EQ(el(d, hor).TopIndex, 1);

    // A horizontal list that chooses by pointer but has no width.
    const int32_t listText = el(d, hor).links[4];
    el(d, hor).value = -1;
    el(d, hor).width = 0;
    app->activateElement(d, listText);
    EXPECT_EQ(el(d, hor).TopIndex, 1);

    // A list with no row height takes no click row.
    el(d, list).rowHeight = 0;
    app->activateElement(d, list);
}

TEST_F(InputTest, TypedTextStoresItsWindows1252Bytes) {
    click(d, edit);
    EXPECT_EQ(el(d, edit).focused, 1);
    EXPECT_EQ(app->diags.keyboardDialog, d);
    EXPECT_EQ(dlg(d).activeElement, edit);
    const std::string typed = cp1252::fromUtf8(reinterpret_cast<const char*>(u8"äöüß€é"));
    for (char c : typed) app->charTyped(static_cast<uint8_t>(c));
    const std::string caption = app->getCaptionText(d, edit);
    const uint8_t want[] = {228, 246, 252, 223, 128, 233};
    ASSERT_EQ(caption.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<uint8_t>(caption[i]), want[i]);
    EXPECT_EQ(el(d, edit).SelIndex, 6);
    EXPECT_EQ(countSent(ecCharTyped), 6);
}

TEST_F(InputTest, TypedCharactersAreNotEditingKeys) {
    struct Case {
        int16_t mode;
        const char* start;
        int16_t cursor;
        TOZKKeyInput input;
        uint8_t key;
        const char* text;
        int16_t cursorAfter;
    };
    const Case cases[] = {
        // The characters that share codes with the cursor keys are inserted when typed.
        {0, "abc", 3, kTypedChar, '"', "abc\"", 4},
        {0, "abc", 3, kTypedChar, '#', "abc#", 4},
        {0, "abc", 3, kTypedChar, '$', "abc$", 4},
        {0, "abc", 1, kTypedChar, '\'', "a'bc", 2},
        // ... and edit when they come as keys.
        {0, "abc", 1, kEditKey, 34, "ac", 1},
        {0, "abc", 1, kEditKey, 35, "abc", 3},
        {0, "abc", 2, kEditKey, 36, "abc", 0},
        {0, "abc", 2, kEditKey, 37, "abc", 1},
        {0, "abc", 2, kEditKey, 39, "abc", 3},
        {0, "abc", 2, kTypedChar, 8, "ac", 1},
        {0, "abc", 0, kTypedChar, 8, "abc", 0},
        // "%" would take part in fragment substitution: no field takes it.
        {0, "abc", 3, kTypedChar, '%', "abc", 3},
        {3, "abc", 3, kTypedChar, '%', "abc", 3},
        {1, "12", 2, kTypedChar, 'a', "12", 2},
        {2, "12", 2, kTypedChar, '7', "127", 3},
        {3, "ab", 2, kTypedChar, '|', "ab", 2},
        {3, "ab", 2, kTypedChar, '?', "ab", 2},
        {3, "ab", 2, kTypedChar, 'x', "abx", 3},
        {0, "ab", 2, kTypedChar, 13, "ab", 2},
        {0, "ab", 2, kTypedChar, 27, "ab", 2},
        {7, "ab", 2, kTypedChar, 'x', "ab", 2},
        {0, "abcdefghijklmnopqrst", 20, kTypedChar, 'u', "abcdefghijklmnopqrst", 20},
    };
    for (const Case& c : cases) {
        app->setCaption(d, edit, c.start, 0);
        el(d, edit).value = c.mode;
        el(d, edit).SelIndex = c.cursor;
        el(d, edit).TopIndex = 0;
        events.clear();
        app->typeIntoElement(d, edit, c.key, 0, c.input);
        EXPECT_EQ(app->getCaptionText(d, edit), c.text) << c.start << " + " << int(c.key);
        EXPECT_EQ(el(d, edit).SelIndex, c.cursorAfter) << c.start << " + " << int(c.key);
        EXPECT_TRUE(sent(ecCharTyped, c.key)) << int(c.key);
    }
}

TEST_F(InputTest, CursorKeysStayInTheFieldAndTabLeavesIt) {
    app->navigationOption = 1;
    click(d, edit);
    for (char c : std::string("abc")) app->charTyped(static_cast<uint8_t>(c));
    app->keyDown(37, false);  // Left
    EXPECT_EQ(el(d, edit).SelIndex, 2);
    EXPECT_EQ(el(d, edit).focused, 1);
    app->keyDown(46, false);  // Delete
    EXPECT_EQ(app->getCaptionText(d, edit), "ab");
    app->keyDown(9, false);  // Tab ends the edit and moves the focus on
    EXPECT_EQ(el(d, edit).focused, 0);
    EXPECT_EQ(dlg(d).focusElement, 0);
    EXPECT_EQ(app->keyboardMode, 1);
}

TEST_F(InputTest, KeysTheApplicationHandlesAreNotNavigated) {
    app->eventHandler = [this](int32_t x, int32_t y) {
        events.emplace_back(x, y);
        if (x == ecKeyDown && y == 9) app->keyHandled = 1;
    };
    app->keyDown(9, false);
    EXPECT_TRUE(sent(ecKeyDown, 9));
    EXPECT_EQ(app->keyboardMode, 0);
    app->keyDown(40, false);
    EXPECT_EQ(app->keyboardMode, 1);
}

TEST_F(InputTest, TabAndEnterWorkTheDialogWithoutAMouse) {
    app->keyDown(9, false);  // the first Tab switches the keyboard on in the current dialog
    ASSERT_EQ(app->keyboardMode, 1);
    EXPECT_EQ(app->focusDialog, d);
    EXPECT_EQ(app->focusElement, button);
    app->keyDown(9, false);
    // Reading order: y, then x, then number. After the button (y 40) the marquee (y 40, x 300).
    EXPECT_EQ(app->focusElement, marquee);
    // Back to the button and press Enter: the button is activated once while Enter is held.
    app->keyDown(38, false);
    EXPECT_EQ(app->focusElement, button);
    events.clear();
    app->keyDown(13, false);
    app->keyDown(13, false);
    EXPECT_EQ(countSent(d), 1);
    app->keyUp(13);
    app->keyDown(13, false);
    EXPECT_EQ(countSent(d), 2);
}

TEST_F(InputTest, ElementsOfAHiddenTabPageTakeNeitherClicksNorTheFocus) {
    // The button goes on page 2 of the tab page, which shows page 1; something made it visible.
    el(d, button).page = 2;
    app->linkElement(tab, button);
    app->selectTabPage(d, tab, 1);
    app->setElementVisible(d, button, 1);
    click(d, button);
    EXPECT_FALSE(sent(d, button));
    EXPECT_FALSE(app->canTakeFocus(d, button));
    app->selectTabPage(d, tab, 2);
    events.clear();
    click(d, button);
    EXPECT_TRUE(sent(d, button));
    EXPECT_TRUE(app->canTakeFocus(d, button));
}

}  // namespace

namespace {

using ozktest::FrameworkTest;

TEST_F(FrameworkTest, TooltipsFollowThePointerWhileSwitchedOn) {
    const int32_t d = openWindow();
    const int32_t button = app->addLabel(ekButton, 20, 40, "Regeln");
    const int32_t other = app->addLabel(ekButton, 20, 200, "Weiter");
    const int32_t toggle = app->addLabel(ekButton, 20, 300, "Tipps");
    el(d, toggle).role = erTooltipSwitch;
    app->setSecondTextWithSlot(d, button, "Zeigt die Spielregeln", 3);
    EXPECT_EQ(app->tooltipTable[3], d * 1000 + button);
    auto [x, y] = centre(d, button);
    app->routeMouse(x, y, 1, 1, 0, 0);
    EXPECT_FALSE(dlg(app->tooltipPanel).shown);  // the switch is off
    click(d, toggle);
    EXPECT_EQ(app->tooltipSwitch, 1);
    app->routeMouse(x, y, 1, 1, 0, 0);
    EXPECT_TRUE(dlg(app->tooltipPanel).shown);
    EXPECT_EQ(app->getCaptionText(app->tooltipPanel, app->tooltipText), "Zeigt die Spielregeln");
    EXPECT_TRUE(sent(ecMouseOver, d * 100 + button));
    auto [ox, oy] = centre(d, other);
    app->routeMouse(ox, oy, 1, 1, 0, 0);  // the pass leaves the owner: hidden again
    EXPECT_FALSE(dlg(app->tooltipPanel).shown);
}

TEST_F(FrameworkTest, EveryElementVisitedBeforeAHitHearsMouseOut) {
    const int32_t d = openWindow("#ohne Titel");
    app->setDialogShown(app->infoPanel, 0);
    app->addLabel(ekButton, 20, 40, "a");
    app->addLabel(ekLabel, 20, 100, "b");
    app->addLabel(ekFrame, 20, 150, "Rahmen");  // frames get no call
    const int32_t c = app->addLabel(ekButton, 20, 300, "c");
    events.clear();
    app->routeMouse(5, 5, 1, 1, 1, 0);  // over nothing
    EXPECT_EQ(countSent(ecMouseOut), 3);
    events.clear();
    auto [x, y] = centre(d, c);
    app->routeMouse(x, y, 1, 1, 1, 0);  // over the last one: the two before it hear it
    EXPECT_EQ(countSent(ecMouseOut), 2);
    EXPECT_EQ(app->elementUnderPointer, 1);
}

TEST_F(FrameworkTest, TheInfoPanelsRolesWorkTheWindow) {
    app->screenWidth = 1280;
    app->screenHeight = 1024;
    app->windowWidth = 640;
    app->windowHeight = 480;
    app->windowLeft = 10;
    app->windowTop = 1024 - 480 - 8;
    app->activateElement(app->infoPanel, 3);  // the title bar released near the edges snaps
    EXPECT_EQ(app->windowLeft, 0);
    EXPECT_EQ(app->windowTop, 1024 - 480);
    // Dragging the title bar moves the window by the pointer's way.
    app->mouseX = 100;
    app->mouseY = 100;
    app->pressElement(app->infoPanel, 3);
    app->mouseX = 130;
    app->mouseY = 90;
    app->dragElement(app->infoPanel, 3);
    EXPECT_EQ(app->windowLeft, 30);
    EXPECT_EQ(app->windowTop, 1024 - 480 - 10);
    // The quit control asks the close query.
    bool asked = false;
    app->closeQuery = [&] {
        asked = true;
        return true;
    };
    app->activateElement(app->infoPanel, 1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(app->isQuitRequested());
}

TEST_F(FrameworkTest, AnEditCaptionSetWithTheFlagShowsFromTheStart) {
    const int32_t d = openWindow();
    const int32_t edit = app->createElement(ekEdit, 20, 40, "", 200, 0, 0, 1);
    el(d, edit).SelIndex = 5;
    el(d, edit).TopIndex = 3;
    app->state = 2;
    events.clear();
    app->setCaption(d, edit, "Spielername", 1);
    EXPECT_EQ(el(d, edit).SelIndex, 0);
    EXPECT_EQ(el(d, edit).TopIndex, 0);
    EXPECT_EQ(el(d, edit).visibleChars, 11);
    EXPECT_TRUE(sent(ecCharTyped, 36));
}

}  // namespace
