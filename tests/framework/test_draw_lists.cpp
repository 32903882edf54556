// List drawing: rows, the selection bar and the hovered row, columns, the marquee's scrolling
// and fading, tables whose long cells run on down their column, and the horizontal list's text
// box and picture strip. The aspect is 4:3, so a' = 1 and "/ a x 4/3" changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "element_fixture.h"

namespace {

using elementtest::Call;
using elementtest::ElementTest;

int32_t rnd(double v) {
    return numeric::round32(v);
}

class ListTest : public ElementTest {
protected:
    int32_t list(uint8_t kind, int32_t width, int32_t height, const std::vector<std::string>& entries) {
        const int32_t e = add(kind, 20, 30, width, height);
        app->setCurrentDialog(d);
        for (const auto& s : entries)
            app->_addstring(e, s, 0);
        el(e).rowCount = static_cast<int16_t>(entries.size());
        return e;
    }
};

TEST_F(ListTest, RowsShowTheirEntriesTheSelectionBarAndTheHoveredRow) {
    struct Case {
        const char* name;
        int16_t rowHeight;
        uint8_t enabled;
        bool bar;
        int32_t hoveredState;
    } cases[] = {
        {"rows of 24 have a selection bar", 24, 1, true, 1},
        {"rows of 19 never do", 19, 1, false, 1},
        {"a disabled list draws every row disabled", 24, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        const int32_t e = list(ekList, 200, 100, {"e1", "e2", "e3", "e4", "e5", "e6"});
        el(e).rowHeight = c.rowHeight;
        el(e).TopIndex = 1;
        el(e).SelIndex = 3;
        el(e).enabled = c.enabled;
        el(e).mouseState = 1;
        el(e).pointer = static_cast<int16_t>(5 + 2 * c.rowHeight + 3);  // over the third row
        draw(e);
        const auto box = painter.of("box").at(0);
        EXPECT_EQ(box.id, 7);
        EXPECT_FLOAT_EQ(box.y, 79);
        EXPECT_FLOAT_EQ(box.w, 204);
        EXPECT_FLOAT_EQ(box.h, 105);
        const auto texts = painter.of("text");
        const size_t rows = c.rowHeight == 24 ? 4 : 5;  // rows while r x rowHeight < height
        ASSERT_EQ(texts.size(), rows);
        for (size_t r = 0; r < rows; ++r) {
            EXPECT_EQ(texts[r].text.text, "e" + std::to_string(r + 2));
            EXPECT_FLOAT_EQ(texts[r].x, 124);
            EXPECT_FLOAT_EQ(texts[r].y, static_cast<float>(80 + r * c.rowHeight + 2));
            EXPECT_EQ(texts[r].state, c.enabled ? (r == 2 ? c.hoveredState : 0) : 3);
        }
        const auto sprites = painter.of("sprite");
        ASSERT_EQ(sprites.size(), c.bar ? 1u : 0u);
        if (c.bar) {
            EXPECT_EQ(sprites[0].id, -3);
            EXPECT_EQ(sprites[0].mode, 1);
            EXPECT_FLOAT_EQ(sprites[0].x, 122);
            EXPECT_FLOAT_EQ(sprites[0].y, 80 + 24 + 2);
            EXPECT_FLOAT_EQ(sprites[0].w, 192);
            EXPECT_FLOAT_EQ(sprites[0].h, 24);
        }
    }
}

TEST_F(ListTest, ColumnsCutTheirFieldsAtTheirLimits) {
    const std::string longName(40, 'x');
    const int32_t e = list(ekList, 600, 100, {longName + "|Bo|Carla|Dora"});
    el(e).rowHeight = 24;
    el(e).pressPointer = 4;
    draw(e);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 4u);
    struct Want {
        float x;
        int32_t limit;
    } want[] = {{124, 124 + 150},
                {124 + 185, rnd(124 + 185) + 150},
                {124 + 2 * 133, rnd(124 + 2 * 133) + 185},
                {124 + 3 * 133, rnd(124 + 3 * 133) + 185}};
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(texts[j].x, want[j].x) << j;
        EXPECT_EQ(texts[j].text.limit, want[j].limit) << j;
        EXPECT_EQ(texts[j].text.marker, "~");
    }
    // The long first field ends in ".." and fits 15 units.
    const std::string& cut = texts[0].text.text;
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    EXPECT_LE(tw(cut, 2), 15);
    EXPECT_GT(tw(cut.substr(0, cut.size() - 2) + "xxx..", 2), 15) << "cut no further than needed";
    EXPECT_EQ(texts[1].text.text, "Bo");
    EXPECT_EQ(texts[3].text.text, "Dora");
}

// Every dialog is squeezed to the window at the start, lists with the rest. A list shows the rows
// that fit its height then; its arrows and scroll bar must count those, or its last entries never
// come into view (the load list of eight saved games lost its eighth so).
TEST_F(ListTest, AFittedListScrollsToItsLastEntry) {
    const struct {
        const char* what;
        int32_t height, entries;
        bool scrolls;
    } cases[] = {
        {"the load list with eight saved games", 180, 8, true},
        {"the load list with ten", 180, 10, true},
        {"the save list with ten", 147, 10, true},
        {"a list that holds all its entries", 180, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t dd = app->createDialog(260, 80, 300, 450, 1, "Spiel laden", 1, 10, "", 2.0f);
        app->setCurrentDialog(dd);
        const int32_t e = app->createElement(ekList, 30, 50, "Dateiname", 234, c.height, 0, 1);
        for (int32_t n = 1; n <= c.entries; ++n)
            app->_addstring(e, "Spiel " + std::to_string(n), 0);
        app->fitDialogsToAspect(1, dd, 0);
        // Down as far as the arrow goes.
        const TOZKElement& list = *app->element(dd, e);
        const int32_t down = list.links[2], scroller = list.links[3];
        for (int32_t k = 0; k < 3 * c.entries; ++k)
            app->activateElement(dd, down);
        painter.calls.clear();
        for (int32_t part : {e, scroller}) {
            const TOZKElement& x = *app->element(dd, part);
            drawelements::drawElement(*app, painter, {dd, part, static_cast<float>(260 + x.x),
                                                      static_cast<float>(80 + x.y), 1, 0});
        }
        std::vector<std::string> rows;
        for (const auto& t : painter.of("text"))
            rows.push_back(t.text.text);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), "Spiel " + std::to_string(c.entries)) << "the last entry comes into view";
        EXPECT_EQ(rows.front() == "Spiel 1", !c.scrolls);
        EXPECT_EQ(painter.of("bar").size(), c.scrolls ? 1u : 0u) << "a scroll bar exactly when it scrolls";
    }
}

TEST_F(ListTest, MarqueeScrollsUnlessHeldAndWrapsAtItsLength) {
    const int32_t e = list(ekMarquee, 300, 400, {"!Titel", "Zeile", "Ende"});
    app->framesPerSecond = 50;
    struct Step {
        int16_t mouse;
        float before, after;
    } steps[] = {{0, 10, 11}, {2, 10, 10}, {0, 72, 0}, {0, -5, 68}};
    for (const Step& s : steps) {
        el(e).mouseState = s.mouse;
        el(e).scrollOffset = s.before;
        draw(e);
        EXPECT_FLOAT_EQ(el(e).scrollOffset, s.after) << s.before << " mouse " << s.mouse;
    }
    // Held at 10: rows at 290 (full alpha) and 324.32 (fading towards the bottom).
    painter.calls.clear();
    el(e).mouseState = 2;
    el(e).scrollOffset = 10;
    draw(e);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text.text, "Titel");
    EXPECT_EQ(texts[0].mode, 9);
    EXPECT_FLOAT_EQ(texts[0].text.scale, 1.5f);
    EXPECT_FLOAT_EQ(texts[0].text.speed, 0);
    EXPECT_FLOAT_EQ(texts[0].y, 290);
    EXPECT_FLOAT_EQ(texts[0].alpha, 1);
    const double centred = rnd((300 - tw("Titel", 2) * 11.5 * 1.5) / 2);
    EXPECT_FLOAT_EQ(texts[0].x, static_cast<float>(120 + 75 + centred - 5 + 43 - 40 + 4));
    const double top2 = 24 * 1.1 * 1.3 + 80 + 220 - 10;
    EXPECT_FLOAT_EQ(texts[1].y, static_cast<float>(top2));
    EXPECT_NEAR(texts[1].alpha, (400 - top2) / 100, 1e-5);
    EXPECT_FLOAT_EQ(texts[1].x, 120 + 75 - 5 + 43 - 40 + 4);
}

TEST_F(ListTest, TableCellsRunOnDownTheirColumnAndCoverTheCellsBelow) {
    const int32_t e = list(ekLongList, 300, 100, {"Name", "Punkte", "Anna", "!12", "Bert", "7", "Carl", "3"});
    el(e).pressPointer = 2;
    el(e).visibleRows = 5;
    el(e).SelIndex = 1;
    painter.rests = {"", "", ">nna", ""};  // "Anna" is cut; its rest fits one row
    draw(e);
    EXPECT_EQ(el(e).rowHeight, 21);
    std::vector<Call> drawn;
    for (const auto& t : painter.of("text"))
        if (t.mode != 11) drawn.push_back(t);
    std::vector<std::string> texts;
    for (const auto& t : drawn)
        texts.push_back(t.text.text);
    const std::vector<std::string> want = {"Name", "Punkte", "Anna", "nna", "nna", "12", "7", "Carl", "3"};
    EXPECT_EQ(texts, want) << "Bert lies under the rest of Anna";
    const double x1 = 120 + 8 + rnd(-25.0), x2 = 120 + 8 + rnd(43.0);
    EXPECT_FLOAT_EQ(drawn[0].x, static_cast<float>(x1));
    EXPECT_FLOAT_EQ(drawn[0].y, static_cast<float>(80 + rnd(-19 * 0.88)));
    EXPECT_FLOAT_EQ(drawn[1].x, static_cast<float>(x2));
    EXPECT_FLOAT_EQ(drawn[2].y, static_cast<float>(80 + rnd(5 * 0.88)));
    EXPECT_EQ(drawn[3].mode, 5);
    EXPECT_EQ(drawn[4].mode, 2);
    EXPECT_FLOAT_EQ(drawn[4].y, static_cast<float>(80 + 21 * 0.88 + 11));
    // "!12" is centred in its cell.
    EXPECT_FLOAT_EQ(drawn[5].x, static_cast<float>(120 + 8 + rnd(43 + rnd((68 - tw("12", 2) * 11.5) / 2))));
    // The last row of entries sits at the bottom of the table.
    EXPECT_FLOAT_EQ(drawn[7].y, 80 + 100);
    const auto bar = painter.of("sprite").at(0);
    EXPECT_EQ(bar.id, -3);
    EXPECT_FLOAT_EQ(bar.x, 122);
    EXPECT_FLOAT_EQ(bar.y, 92);
    EXPECT_FLOAT_EQ(bar.w, 297);
    EXPECT_FLOAT_EQ(bar.h, 21);
}

// The selected row of a table (the score list's own seat) lies on its bar: the bar is drawn
// before the row's cells, so its place number stays readable.
TEST_F(ListTest, TheSelectionBarLiesUnderEveryCellOfItsRow) {
    const int32_t e = list(ekLongList, 300, 160,
                           {"!Platz", "Name", "!Punkte", "!", "", "", "", "", "!1.", "Lucy", "!0", "!", "!2.",
                            "Tanja", "!-8", "!", "!3.", "Ich", "!-10", "!", "!4.", "Robbie", "!-11", "!", "",
                            "", "", ""});
    el(e).pressPointer = 4;
    el(e).visibleRows = 7;
    for (int16_t row = 2; row <= 5; ++row) {
        SCOPED_TRACE(row);
        el(e).SelIndex = row;  // seat k of the ranking stands in row k + 1, under the heading and a gap
        painter.calls.clear();
        draw(e);
        const auto& calls = painter.calls;
        const auto bar = std::find_if(calls.begin(), calls.end(),
                                      [](const Call& c) { return c.what == "sprite" && c.id == -3; });
        ASSERT_NE(bar, calls.end());
        const std::string place = std::to_string(row - 1) + ".";
        const auto cell = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
            return c.what == "text" && c.mode != 11 && c.text.text == place;
        });
        ASSERT_NE(cell, calls.end());
        EXPECT_LT(bar - calls.begin(), cell - calls.begin()) << "the bar hides the place " << place;
    }
}

// A cell the pointer rests on is measured with the bare run-on marker though nothing was cut; it
// covers no cell below (the highscore view lost the next place's "leer" that way).
TEST_F(ListTest, ACellWithNothingLeftOverCoversNoCellBelow) {
    const int32_t e = list(ekLongList, 300, 100, {"Name", "Punkte", "Anna", "12", "Bert", "7", "Carl", "3"});
    el(e).pressPointer = 2;
    el(e).visibleRows = 5;
    painter.rests = {"", "", ">", ""};
    draw(e);
    std::vector<std::string> texts;
    for (const auto& t : painter.of("text"))
        if (t.mode != 11) texts.push_back(t.text.text);
    const std::vector<std::string> want = {"Name", "Punkte", "Anna", "12", "Bert", "7", "Carl", "3"};
    EXPECT_EQ(texts, want);
}

TEST_F(ListTest, HorizontalListShowsItsChoiceInABoxOrOnAButtonFace) {
    struct Case {
        const char* name;
        const char* ownerCaption;
        uint8_t role;
        const char* what;
        int32_t id;
        float w, h;
    } cases[] = {
        {"surface box", "Farbe", 0, "box", 5, 84, 25},
        {"surface of role 30", "Farbe", 30, "box", 6, 84, 25},
        {"button face under a chr(6) caption",
         "\x06"
         "Farbe",
         0, "sprite", 1, 81, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        // Made with its two arrows and its text element, the third link.
        const int32_t e = add(ekHorList, 20, 30, 200, 20, "HorList2");
        app->setCurrentDialog(d);
        for (const char* s : {"rot", "gruen", "blau"})
            app->_addstring(e, s, 0);
        el(e).TopIndex = 2;
        el(e).role = c.role;
        ASSERT_EQ(el(e).linkCount, 3);
        const int32_t box = el(e).links[3];
        el(box).x = 60;
        el(box).width = 80;
        el(box).owner = static_cast<int16_t>(add(ekText, 0, 0, 10, 10, c.ownerCaption));
        draw(e);
        EXPECT_EQ(app->getCaptionText(d, e), "gruen");
        const auto calls = painter.of(c.what);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, c.id);
        EXPECT_FLOAT_EQ(calls[0].x, 160);
        EXPECT_FLOAT_EQ(calls[0].y, 79);
        EXPECT_FLOAT_EQ(calls[0].w, c.w);
        EXPECT_FLOAT_EQ(calls[0].h, c.h);
        // The linked text element shows the choice, centred over itself.
        painter.calls.clear();
        el(box).owner = static_cast<int16_t>(e);
        draw(box);
        const auto text = painter.of("text").at(0);
        EXPECT_EQ(text.text.text, "gruen");
        EXPECT_EQ(text.text.align, 1);
        EXPECT_FLOAT_EQ(text.x, 160 + 40);
    }
}

// A choice list shows its chosen entry under its arrows from the first frame: a picture list as
// much as a text list, and the name it was made with never.
TEST_F(ListTest, AChoiceListNamesItsChosenEntryFromTheFirstFrame) {
    struct Case {
        const char* name;
        int16_t value, thumbSize;
        const char* shown;
    } cases[] = {
        {"text list", 0, 0, "Tisch 2"},
        {"picture list", 9, 90, "Tisch 2"},
        {"framed picture list", -9, 90, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        const int32_t e = add(ekHorList, 20, 30, 180, 20, "HorList2");
        app->setCurrentDialog(d);
        for (const char* s : {"Tisch 1", "Tisch 2", "Tisch 3"})
            app->_addstring(e, s, 0);
        el(e).value = c.value;
        el(e).thumbSize = c.thumbSize;
        el(e).speed = 0.5f;
        el(e).TopIndex = 2;
        ASSERT_EQ(el(e).linkCount, 3);
        draw(e);
        draw(el(e).links[3]);
        std::string shown;
        for (const auto& t : painter.of("text"))
            shown += t.text.text;
        EXPECT_EQ(shown.substr(0, shown.find('#')), c.shown);
    }
}

TEST_F(ListTest, PictureListsTakeTheirPictureFromTheStrip) {
    struct Case {
        int entries;
        int16_t value, top;
        int32_t part;
        float u0, u1;
    } cases[] = {
        {6, -9, 4, 1, 0, 1.0f / 3},         // second half of six: upper row of the texture
        {6, -9, 2, 2, 1.0f / 3, 2.0f / 3},  // first half: lower row
        {3, 9, 2, 0, 1.0f / 3, 2.0f / 3},   // five or fewer: one row
    };
    for (const Case& c : cases) {
        painter.calls.clear();
        const int32_t e = list(ekHorList, 200, 20, std::vector<std::string>(c.entries, "p"));
        el(e).value = c.value;
        el(e).TopIndex = c.top;
        el(e).thumbSize = 60;
        el(e).speed = 0.5f;
        draw(e);
        const auto regions = painter.of("region");
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0].id, 9);
        EXPECT_EQ(regions[0].mode, c.part);
        EXPECT_FLOAT_EQ(regions[0].u0, c.u0);
        EXPECT_FLOAT_EQ(regions[0].u1, c.u1);
        EXPECT_FLOAT_EQ(regions[0].h, static_cast<float>(rnd(60 * 0.82)));
        EXPECT_FLOAT_EQ(regions[0].w, 110);
        if (c.value < 0) {
            EXPECT_EQ(app->getCaptionText(d, e), "#HL_Image");
        }
    }
    // Placement of the plain and the framed strips.
    const auto last = painter.of("region").at(0);
    EXPECT_FLOAT_EQ(last.x, 120 + 10 + 50);
    EXPECT_FLOAT_EQ(last.y, static_cast<float>(80 - rnd(60 * 0.82) - 3));
}

}  // namespace
