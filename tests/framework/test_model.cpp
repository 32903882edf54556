// Dialog and element creation, the string container and the element API.
#include <gtest/gtest.h>

#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

TEST_F(FrameworkTest, FrameworkDialogsComeInTheirFixedOrder) {
    EXPECT_EQ(app->errorDialog, 1);
    EXPECT_EQ(app->messageDialog, 2);
    EXPECT_EQ(app->firstPanel, 3);
    EXPECT_EQ(app->tooltipPanel, 4);
    EXPECT_EQ(app->infoPanel, 5);
    EXPECT_EQ(app->lastFrameworkDialog, 5);
    // The message dialog: title, text, then centre, left and right buttons in that order.
    EXPECT_EQ(app->messageText, 2);
    EXPECT_EQ(app->messageCentre, 3);
    EXPECT_EQ(app->messageLeft, 4);
    EXPECT_EQ(app->messageRight, 5);
    EXPECT_EQ(el(app->infoPanel, 1).role, erQuit);
    EXPECT_EQ(el(app->infoPanel, 3).role, erTitleBar);
    EXPECT_FALSE(app->isElementVisible(app->infoPanel, 5));  // the frame-rate label
    EXPECT_EQ(app->currentDialog, app->infoPanel);
}

TEST_F(FrameworkTest, OnlyNamedDialogsGetATitle) {
    struct Case {
        const char* name;
        int elements;
    };
    for (Case c : {Case{"h", 0}, Case{"", 0}, Case{"#panel", 0}, Case{"Optionen", 1}}) {
        int32_t d = app->createDialog(10, 10, 300, 200, 1, c.name, 1, 0, "", 1);
        EXPECT_EQ(dlg(d).count, c.elements) << c.name;
        EXPECT_EQ(app->addLabel(ekButton, 10, 50, "OK"), c.elements + 1) << c.name;
    }
}

TEST_F(FrameworkTest, ElementsTakeTheDefaultsOfTheirKind) {
    app->createDialog(0, 0, 600, 500, 1, "#k", 0, 0, "", 1);
    struct Case {
        uint8_t kind;
        int32_t width, height;
        float extra;
        int32_t x, y, wantWidth, wantHeight;
        float wantSpeed;
    };
    const Case cases[] = {
        {ekButton, -1, -1, 0, 100, 100, 140, 36, 0.05f},
        {ekButton, 90, 20, -1, 100, 100, 90, 20, 0.0f},
        {ekButton, -1, -1, 0.3f, 100, 100, 140, 36, 0.3f},
        {ekLabel, 100, -1, 0, 102, 95, 130, 17, 0.0f},  // 100 / 0.88 -> 114, x 1.3 / 1.14
        {ekLabel, -1, -1, 0, 102, 95, 66, 17, 0.0f},
        {ekEdit, -1, 0, 0, 100, 100, 200, 26, 0.015f},
        {ekText, -1, 0, 0, 100, 100, 0, 0, 0.05f},
        {ekText, 50, 0, 0, 100, 100, 50, 50, 0.05f},
        {ekArrow, -1, -1, 0, 96, 96, 30, 30, 0.01f},
        {ekUpDown, -1, 80, 0, 96, 100, 30, 80, 0.01f},
        {ekFrame, -1, -1, 0, 100, 100, 100, 100, 0.0f},
        {ekLongPlain, 300, 300, 0, 100, 100, 0, 0, 0.05f},
        {ekPlaceholder, 300, 300, 0, 100, 100, 0, 0, 0.05f},
    };
    for (const Case& c : cases) {
        int32_t e = app->createElement(c.kind, 100, 100, "x", c.width, c.height, c.extra, 1);
        const TOZKElement& x = el(app->creationDialog, e);
        EXPECT_EQ(x.x, c.x) << int(c.kind);
        EXPECT_EQ(x.y, c.y) << int(c.kind);
        EXPECT_EQ(x.width, c.wantWidth) << int(c.kind);
        EXPECT_EQ(x.height, c.wantHeight) << int(c.kind);
        EXPECT_FLOAT_EQ(x.speed, c.wantSpeed) << int(c.kind);
        EXPECT_EQ(x.linkCount, 0) << int(c.kind);
    }
    // An edit field: the input mode from the height argument, the length from extra.
    int32_t edit = app->createElement(ekEdit, 0, 0, "", 130, 3, 24, 1);
    EXPECT_EQ(el(app->creationDialog, edit).value, 3);
    EXPECT_EQ(el(app->creationDialog, edit).visibleRows, 24);
    EXPECT_EQ(el(app->creationDialog, edit).anchor, 10);
    // A check box measures its caption whatever width is passed.
    int32_t box = app->createElement(ekCheckBox, 0, 0, "Ton", 500, -1, 0, 1);
    EXPECT_EQ(el(app->creationDialog, box).width, 42);
    int32_t tab = app->createElement(ekTabPage, 0, 0, "Tab", -1, -1, 3, 1);
    EXPECT_EQ(el(app->creationDialog, tab).visibleRows, 2);
    EXPECT_EQ(el(app->creationDialog, tab).value, 3);
    EXPECT_FLOAT_EQ(el(app->creationDialog, tab).scale, 1.4f);
}

TEST_F(FrameworkTest, LightTextElementsTakeTheSizeOfTheirRole) {
    app->createDialog(0, 0, 600, 500, 1, "#k", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    struct Case {
        uint8_t role;
        const char* caption;
        int32_t width, height;
        float scale, speed;
        int16_t value;
    };
    const Case cases[] = {
        {erNone, "Icon", 40, 40, 1, 0.005f, 0},     {erBigIcon, "Icon", 46, 46, 1.35f, 0.01f, 0},
        {erStill, "Icon", 90, 20, 1, 0.0001f, 0},   {erKeepSize, "Icon", 90, 20, 1, 0.01f, -1},
        {erNone, "ListText", 90, 20, 1, 0.01f, -1},
    };
    for (const Case& c : cases) {
        const int32_t e = app->addTextElement(ekText, 5, 6, 90, 20, c.role, c.caption);
        const TOZKElement& x = el(d, e);
        SCOPED_TRACE(std::to_string(c.role) + " " + c.caption);
        EXPECT_EQ(x.width, c.width);
        EXPECT_EQ(x.height, c.height);
        EXPECT_FLOAT_EQ(x.scale, c.scale);
        EXPECT_FLOAT_EQ(x.speed, c.speed);
        EXPECT_EQ(x.value, c.value);
        EXPECT_EQ(x.capacity, 0);  // no string block
        EXPECT_EQ(x.role, c.role);
    }
    // Other kinds made this way get no size.
    const int32_t b = app->addTextElement(ekButton, 5, 6, 90, 20, erNone, "B");
    EXPECT_EQ(el(d, b).width, 0);
    EXPECT_EQ(el(d, b).height, 0);
}

TEST_F(FrameworkTest, ListsGetTheirArrowsAndScroller) {
    int32_t d = app->createDialog(0, 0, 600, 500, 1, "#lists", 0, 0, "", 1);
    int32_t list = app->createElement(ekList, 50, 60, "Liste", 200, 128, 0, 1);
    const TOZKElement& l = el(d, list);
    EXPECT_EQ(l.visibleRows, 6);
    EXPECT_EQ(l.rowHeight, 21);  // 200 + 128 < 700
    ASSERT_EQ(l.linkCount, 3);
    EXPECT_EQ(l.links[1], list + 1);
    EXPECT_EQ(l.links[3], list + 3);
    EXPECT_EQ(el(d, list + 1).caption.str(), "Up");
    EXPECT_EQ(el(d, list + 2).caption.str(), "Down");
    EXPECT_EQ(el(d, list + 2).checked, 1);
    EXPECT_EQ(el(d, list + 3).kind, ekUpDown);
    EXPECT_EQ(el(d, list + 3).height, 128 - 58);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(el(d, list + k).owner, list);

    // A horizontal list: Left, Right, the slider and the text.
    int32_t hor = app->createElement(ekHorList, 50, 300, "Wahl", 160, 25, 0, 1);
    ASSERT_EQ(el(d, hor).linkCount, 4);
    EXPECT_EQ(el(d, hor).visibleRows, 1);
    EXPECT_EQ(el(d, el(d, hor).links[3]).kind, ekSlider);
    EXPECT_EQ(el(d, el(d, hor).links[4]).caption.str(), "ListText");
    EXPECT_EQ(el(d, el(d, hor).links[4]).value, -1);

    // "HorList3" of width 60 moves right and shrinks.
    int32_t h3 = app->createElement(ekHorList, 50, 400, "HorList3", 60, 30, 0, 1);
    EXPECT_EQ(el(d, h3).x, 85);
    EXPECT_EQ(el(d, h3).width, 31);
    EXPECT_EQ(el(d, h3).height, 25);
    EXPECT_EQ(el(d, h3).linkCount, 1);
}

TEST_F(FrameworkTest, LongCaptionsLiveInTheContainer) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t b = app->addLabel(ekButton, 0, 0, "OK");
    std::string text;
    for (int i = 0; i < 600; ++i) text += static_cast<char>('a' + i % 26);
    app->setCaption(d, b, text, 0);
    EXPECT_EQ(el(d, b).caption.str(), "@scon");
    EXPECT_EQ(el(d, b).capacity, 4);
    EXPECT_EQ(app->getCaptionText(d, b), text);
    EXPECT_EQ(app->getElementString(d, b, 2), text.substr(510));
    EXPECT_EQ(errorShown(), "");

    // 1,300 characters: five pieces fit, the sixth and the sentinel overflow with a message.
    std::string huge(1300, 'x');
    app->setCaption(d, b, huge, 0);
    EXPECT_EQ(app->getCaptionText(d, b), huge.substr(0, 1275));
    EXPECT_NE(errorShown().find("OZKStringContainer Error"), std::string::npos);
    // The box may be gone before anyone reads it: errors.txt keeps it.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("Overflow at d" + std::to_string(d)), std::string::npos) << logLines.back();
}

TEST_F(FrameworkTest, TheContainerChecksBothEndsOfABlock) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t list = app->createElement(ekMarquee, 0, 0, "L", 200, 100, 0, 1);
    app->_addstring(list, "first", 0);
    // A handle that would reach before the table: reads answer the sentinel, writes are refused.
    el(d, list).containerHandle = 2;
    EXPECT_EQ(app->getElementString(d, list, 5), kStringSentinel);
    EXPECT_EQ(app->getListEntry(d, list, 5), "");
    app->setElementString("nowhere", d, list, 5);
    EXPECT_NE(errorShown().find("Overflow at d" + std::to_string(d)), std::string::npos);
    // A negative string number is outside every block.
    EXPECT_EQ(app->getElementString(d, list, -1), kStringSentinel);
}

TEST_F(FrameworkTest, ALongSecondTextGetsABlockOnAnElementWithout) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t t = app->addTextElement(ekText, 0, 0, 40, 40, 0, "Icon");
    EXPECT_EQ(el(d, t).capacity, 0);
    const std::string tip = "Zeigt die Regeln des laufenden Spiels an.";
    app->setSecondText(d, t, tip);
    EXPECT_EQ(errorShown(), "");
    EXPECT_EQ(app->getSecondTextValue(d, t), tip);
    app->setThirdText(d, t, tip + tip);
    EXPECT_EQ(app->getThirdTextValue(d, t), tip + tip);
}

TEST_F(FrameworkTest, AddStringAppendsInsertsAndSetsSecondStrings) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t list = app->createElement(ekList, 0, 0, "L", 200, 128, 0, 1);
    app->_addstring(list, "A", 0);
    app->_addstring(list, "B", 0);
    app->_addstring(list, "C", -1);
    EXPECT_EQ(el(d, list).Stringscount, 3);
    EXPECT_EQ(el(d, list).rowCount, 3);
    EXPECT_EQ(app->getListEntry(d, list, 1), "C");
    EXPECT_EQ(app->getListEntry(d, list, 2), "A");
    EXPECT_EQ(app->getListEntry(d, list, 3), "B");

    int32_t two = app->createElement(ekList, 0, 200, "highlight", 200, 128, 0, 1);
    EXPECT_EQ(el(d, two).twoStrings, 1);
    app->_addstring(two, "eins", 0);
    app->_addstring(two, "zwei", 0);
    app->_addstring(two, "##", 2);
    EXPECT_EQ(el(d, two).Stringscount, 2);
    EXPECT_EQ(app->getListEntry(d, two, 2), "zwei");
    EXPECT_EQ(app->getElementString(d + 1000, two, 2), "##");

    // A table without columns counts as one column.
    int32_t table = app->createElement(ekLongList, 0, 300, "T", 200, 128, 0, 1);
    EXPECT_EQ(el(d, table).pressPointer, 0);
    for (const char* cell : {"a", "b", "c", "d"}) app->_addstring(table, cell, 0);
    EXPECT_EQ(el(d, table).rowCount, 2);
}

TEST_F(FrameworkTest, AccessorEdgeCases) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t hor = app->createElement(ekHorList, 0, 0, "HorList2", 100, 25, 0, 1);
    for (const char* s : {"1", "2", "3", "4", "5"}) app->_addstring(hor, s, 0);
    app->setTopIndex(d, hor, 9);
    EXPECT_EQ(app->getTopIndex(d, hor), 5);
    EXPECT_EQ(el(d, hor).TopIndex, 5);

    int32_t b = app->addLabel(ekButton, 0, 100, "");
    EXPECT_EQ(app->getCaption(d, b, 1), "0");
    EXPECT_EQ(app->getCaption(d, b, 0), "");
    el(d, b).role = 5;
    app->setElementParams(d, b, 5, -1, -1);
    EXPECT_EQ(el(d, b).value, 5);
    EXPECT_EQ(el(d, b).role, 5);
    app->setElementParams(d, b, 5, 7, -1);
    EXPECT_EQ(el(d, b).role, erParamsSet);
    EXPECT_EQ(el(d, b).anchor, 7);

    EXPECT_EQ(TOZKFramework::getPipeField("a|b|c", 0), "a|b|c");
    EXPECT_EQ(TOZKFramework::getPipeField("a|b|c", 2), "b");
    EXPECT_EQ(TOZKFramework::getPipeField("a|b|c", 7), "c");
}

TEST_F(FrameworkTest, ChildrenPagesAndGroups) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    int32_t parent = app->addLabel(ekFrame, 0, 0, "F");
    int32_t child = app->addLabel(ekCheckBox, 0, 0, "C");
    int32_t grand = app->addLabel(ekButton, 0, 0, "G");
    app->linkElement(parent, child);
    app->linkElement(child, grand);
    app->setChildrenVisible(d, parent, 1);
    EXPECT_EQ(el(d, child).visible, 1);
    EXPECT_EQ(el(d, grand).visible, 0);
    // An unchecked check box keeps its own children disabled.
    app->setChildrenEnabled(d, parent, 1);
    EXPECT_EQ(el(d, child).enabled, 1);
    EXPECT_EQ(el(d, grand).enabled, 0);
    // A link cycle ends the recursion instead of the program.
    app->linkElement(grand, parent);
    app->setChecked(d, child, 1);
    app->setChildrenEnabled(d, parent, 1);
    app->setChildrenVisible(d, parent, 1);

    int32_t tab = app->createElement(ekTabPage, 0, 0, "Tab", 400, 300, 3, 1);
    int32_t pages[4];
    for (int p = 0; p <= 3; ++p) {
        pages[p] = app->addLabel(ekButton, 0, 0, "P" + std::to_string(p));
        el(d, pages[p]).page = static_cast<int16_t>(p);
        el(d, pages[p]).visible = p == 0 ? 0 : 1;
        app->linkElement(tab, pages[p]);
    }
    app->selectTabPage(d, tab, 2);
    EXPECT_EQ(el(d, pages[0]).visible, 0);  // page 0 is left as it was
    EXPECT_EQ(el(d, pages[1]).visible, 0);
    EXPECT_EQ(el(d, pages[2]).visible, 1);
    EXPECT_EQ(el(d, pages[3]).visible, 0);
    EXPECT_EQ(el(d, tab).page, 2);
}

TEST_F(FrameworkTest, RangeFaultsAreRefusedAndReported) {
    app->createDialog(0, 0, 600, 500, 1, "#t", 0, 0, "", 1);
    const int32_t d = app->creationDialog;
    for (int i = 0; i < kElementSlots; ++i) ASSERT_EQ(app->addLabel(ekButton, 0, 0, "b"), i + 1);
    EXPECT_EQ(app->addLabel(ekButton, 0, 0, "b"), 0);
    EXPECT_EQ(dlg(d).count, 164);
    EXPECT_NE(errorShown().find("164 elements"), std::string::npos);

    int32_t d2 = app->createDialog(0, 0, 600, 500, 1, "#u", 0, 0, "", 1);
    int32_t owner = app->addLabel(ekFrame, 0, 0, "F");
    for (int i = 0; i < kLinkSlots; ++i) app->addLink(owner, 1);
    app->addLink(owner, 1);
    EXPECT_EQ(el(d2, owner).linkCount, 112);
    EXPECT_EQ(app->addLabel(ekButton, 40000, 0, "far"), 0);
    EXPECT_EQ(dlg(d2).count, 1);

    // Element and dialog numbers outside their range change nothing and read as empty.
    app->setCaption(d2, 165, "x", 0);
    app->setChecked(d2, 0, 1);
    EXPECT_EQ(app->getCaptionText(999, 1), "");
    EXPECT_FALSE(app->isElementVisible(d2, -3));
    EXPECT_NE(errorShown().find("no "), std::string::npos);
    // Met again in every frame while its box is up, a fault is logged once.
    logLines.clear();
    for (int frame = 0; frame < 5; ++frame) app->setChecked(d2, 0, 1);
    EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
