// Element drawing by kind: which atlas cell, box, text and state every kind asks for, where, and
// how large, in each of its states. The aspect is 4:3 (a' = 1) and the pulse angle 0, so the pulse
// p(k, c) is alpha x c.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "element_fixture.h"

namespace {

using elementtest::Call;
using elementtest::ElementTest;

int32_t rnd(double v) {
    return numeric::round32(v);
}

// --- Buttons and text elements ------------------------------------------------------------------------

TEST_F(ElementTest, ButtonsAndTextsPickTheirCellStateAndGlow) {
    struct Case {
        const char* name;
        uint8_t kind, role;
        const char* caption;
        int16_t mouse;
        uint8_t enabled;
        int16_t value;
        int32_t cell, spriteState;
        float w, h;
        bool glow;
        float glowAlpha;
        int32_t textState;
    };
    const Case cases[] = {
        {"hovered button: face unpressed, pulsing glow, focus text", ekButton, 0, "OK", 1, 1, 0, 1, 0, 100,
         30, true, 0.32f, 1},
        {"pressed button", ekButton, 0, "OK", 2, 1, 0, 1, 2, 100, 30, true, 0.32f, 2},
        {"disabled button: state 3, no glow", ekButton, 0, "OK", 1, 0, 0, 1, 3, 100, 30, false, 0, 3},
        {"button with a role takes the plain picture", ekButton, 3, "OK", 0, 1, 0, 0, 0, 100, 30, false, 0,
         0},
        {"icon button is 29 high", ekButton, 21, "OK", 1, 1, 0, 32, 0, 29, 29, true, 0.8f, 1},
        {"text element with a role icon", ekText, 4, "Titel", 1, 1, 0, 18, 0, 100, 30, true, 0.8f, 1},
        {"text element showing its value", ekText, 0, "x", 0, 1, 12, 12, 0, 100, 30, false, 0, 0},
        {"symbol button with a question mark", ekText, 12, "?", 0, 1, 0, 21, 0, 100, 30, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        const int32_t e = add(c.kind, 20, 30, 100, 30, c.caption);
        el(e).role = c.role;
        el(e).mouseState = c.mouse;
        el(e).enabled = c.enabled;
        el(e).value = c.value;
        draw(e);
        const auto sprites = painter.of("sprite");
        ASSERT_GE(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].id, c.cell);
        EXPECT_EQ(sprites[0].state, c.spriteState);
        EXPECT_FLOAT_EQ(sprites[0].x, 120);
        EXPECT_FLOAT_EQ(sprites[0].y, 80);
        EXPECT_FLOAT_EQ(sprites[0].w, c.w);
        EXPECT_FLOAT_EQ(sprites[0].h, c.h);
        EXPECT_EQ(sprites[0].mode, 0);
        ASSERT_EQ(sprites.size(), c.glow ? 2u : 1u);
        if (c.glow) {
            EXPECT_EQ(sprites[1].id, c.cell);
            EXPECT_EQ(sprites[1].mode, 6);
            EXPECT_FLOAT_EQ(sprites[1].alpha, c.glowAlpha);
        }
        const auto texts = painter.of("text");
        if (std::string(c.caption) == "?") {
            EXPECT_TRUE(texts.empty()) << "a question mark is the picture alone";
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].state, c.textState);
            EXPECT_EQ(texts[0].mode, 2);
        }
    }
}

TEST_F(ElementTest, CaptionsStandWhereTheirKindPutsThem) {
    // A button centres its caption; a text element stands at its left edge.
    const int32_t button = add(ekButton, 20, 30, 100, 30, "OK");
    draw(button);
    const double w = tw("OK", 3);
    auto text = painter.of("text").at(0);
    EXPECT_EQ(text.text.text, "OK");
    EXPECT_FLOAT_EQ(text.x, static_cast<float>(118 - 9 + rnd(50 - w * 6.23)));
    EXPECT_FLOAT_EQ(text.y, static_cast<float>(rnd(80 + 15 - 2 - 6)));

    painter.calls.clear();
    const int32_t label = add(ekText, 20, 30, 100, 30, "Wert");
    draw(label);
    text = painter.of("text").at(0);
    EXPECT_FLOAT_EQ(text.x, 116);
    EXPECT_FLOAT_EQ(text.y, static_cast<float>(rnd(80 + 15 - 2 - 6) + 5));

    // A heading is centred in the element and loses its "!".
    painter.calls.clear();
    const int32_t heading = add(ekText, 20, 30, 100, 30, "!Kopf");
    draw(heading);
    text = painter.of("text").at(0);
    EXPECT_EQ(text.text.text, "Kopf");
    EXPECT_FLOAT_EQ(text.x, static_cast<float>(118 + 2.5 - 5 + rnd(50 - tw("Kopf", 2) * 6.23)));
}

TEST_F(ElementTest, SymbolButtonsTurnNumbersIntoSuits) {
    const int32_t e = add(ekText, 20, 30, 100, 30, "1");
    el(e).role = erBigIcon;
    draw(e);
    EXPECT_EQ(painter.of("sprite").at(0).id, 0);
    const auto text = painter.of("text").at(0);
    EXPECT_EQ(text.text.text, std::string(1, char(20)));
    // 118 - rnd(3) moved back by 5 - 5; 87 - 2 + 1; then the text element's own offsets.
    EXPECT_FLOAT_EQ(text.x, 113);
    EXPECT_FLOAT_EQ(text.y, 91);
}

TEST_F(ElementTest, WindowsBehindTheCurrentOneDrawTheirElementsDisabled) {
    app->diags.dialogs[d].window = 1;
    app->currentDialog = 0;
    const int32_t e = add(ekButton, 20, 30, 100, 30, "OK");
    el(e).mouseState = 2;
    draw(e);
    EXPECT_EQ(painter.of("sprite").at(0).state, 3);
    EXPECT_EQ(painter.of("text").at(0).state, 3);
}

TEST_F(ElementTest, OwnerDrawnElementsDrawThemselves) {
    const int32_t e = add(ekOwnerDrawn, 20, 30, 100, 30);
    std::vector<int32_t> got;
    el(e).drawCallback = [&](int32_t dd, int32_t ee, int32_t x, int32_t y) { got = {dd, ee, x, y}; };
    draw(e);
    EXPECT_EQ(got, (std::vector<int32_t>{d, e, 120, 80}));
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(ElementTest, MenuTextsGlowWhenHoveredAndShowTheirFocusMarker) {
    const int32_t e = add(ekText, 20, 30, 100, 30, "!Neues Spiel");
    el(e).role = erMenuText;
    el(e).visibleRows = 12;
    el(e).SelIndex = 28;
    el(e).mouseState = 1;
    app->diags.dialogs[d].rememberedFocus = static_cast<int16_t>(e);
    draw(e);
    const auto sprites = painter.of("sprite");
    ASSERT_EQ(sprites.size(), 1u) << "menu texts have no picture and no glow box";
    EXPECT_EQ(sprites[0].id, 5);
    EXPECT_EQ(sprites[0].mode, 4);
    EXPECT_FLOAT_EQ(sprites[0].x, 100 + 20 - rnd(12 / 6.0));
    EXPECT_FLOAT_EQ(sprites[0].w, 12);
    EXPECT_FLOAT_EQ(sprites[0].h, 28);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].mode, 5);
    EXPECT_EQ(texts[1].mode, 2);
    EXPECT_EQ(texts[1].text.text, "Neues Spiel");
    EXPECT_FLOAT_EQ(texts[1].x, 132);
    EXPECT_FLOAT_EQ(texts[1].y, 90);
}

// A hovered caption is never written twice: a menu text's glow lies on the caption itself, and the
// main menu's picture tile, whose hover box marks it, shows its caption once in the focus colour.
TEST_F(ElementTest, AHoveredCaptionIsWrittenOnce) {
    struct Case {
        const char* name;
        uint8_t role;
        size_t passes;
    } cases[] = {{"menu text", erMenuText, 2}, {"picture tile of the main menu", erParamsSet, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        const int32_t e = add(ekText, 20, 30, 120, 135, "Neues Spiel");
        el(e).role = c.role;
        el(e).anchor = 1, el(e).TopIndex = 1;
        el(e).mouseState = 1;
        draw(e);
        const auto texts = painter.of("text");
        ASSERT_EQ(texts.size(), c.passes);
        EXPECT_EQ(texts.back().mode, 2);
        EXPECT_EQ(texts.back().state, 1) << "the focus colour";
        if (c.passes == 2) {
            EXPECT_EQ(texts[0].mode, 5);
            EXPECT_FLOAT_EQ(texts[0].x, texts[1].x);
            EXPECT_FLOAT_EQ(texts[0].y, texts[1].y);
        }
    }
}

// A translation may be longer than the text a button was made for: the caption is drawn smaller
// and stays on the button; a caption that fits keeps its size.
TEST_F(ElementTest, ACaptionWiderThanItsButtonIsDrawnSmallerOnIt) {
    struct Case {
        const char* caption;
        int32_t height;
        bool shrinks;
    } cases[] = {{"Standard", 43, true}, {"Standard", 30, true}, {"OK", 43, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + ", " + std::to_string(c.height) + " high");
        painter.calls.clear();
        const int32_t e = add(ekButton, 20, 30, 160, c.height, c.caption);
        el(e).scale = 1.4f;
        draw(e);
        const auto texts = painter.of("text");
        ASSERT_EQ(texts.size(), 1u);
        const auto& t = texts[0].text;
        EXPECT_EQ(t.scale < 1.4f, c.shrinks);
        const double width = (tw(c.caption, 3) * 0.076 + 0.04) * t.scale / 4.1 * 639;
        EXPECT_LE(width, 160 - 12 + 1e-3);
    }
}

TEST_F(ElementTest, PlainQuadPicturesTurnAboutTheirCentre) {
    const int32_t e = add(ekText, 20, 30, 64, 32, "");
    el(e).role = erNoFocus;
    el(e).value = 77;  // a texture id
    el(e).pressPointer = 333;
    el(e).rowHeight = 45;
    draw(e);
    const auto quads = painter.of("quad");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].id, 77);
    EXPECT_FLOAT_EQ(quads[0].w, 64);
    const gl::Call* turn = rec->last("Rotatef");
    ASSERT_NE(turn, nullptr);
    EXPECT_DOUBLE_EQ(turn->args[0], 45);
    EXPECT_DOUBLE_EQ(turn->args[3], 1);
    // The quad's corner ends where the element stands.
    const gl::Matrix& m = rec->modelview();
    EXPECT_NEAR(m[12],
                -0.635 + 120.0 / 637 + 32.0 / 637 * (1 - std::cos(45 * std::numbers::pi / 180)) -
                    16.0 / 637 * std::sin(45 * std::numbers::pi / 180),
                1e-5);
}

// A picture slot whose picture was never given (value 0) shows nothing: texture 0 is no picture,
// and on the screen it showed whatever the driver kept there (a block of tiny glyphs).
TEST_F(ElementTest, APictureSlotWithoutItsPictureShowsNothing) {
    for (const int32_t value : {0, 77}) {
        painter.calls.clear();
        const int32_t e = add(ekText, 20, 30, 50, 50, " ");
        el(e).role = erNoFocus;
        el(e).value = value;
        draw(e);
        const auto quads = painter.of("quad");
        ASSERT_EQ(quads.size(), value == 0 ? 0u : 1u) << value;
        if (value != 0) {
            EXPECT_EQ(quads[0].id, 77);
        }
    }
}

TEST_F(ElementTest, TooltipShowsAfterOneAndAHalfSecondsOfHover) {
    const int32_t e = add(ekButton, 20, 30, 100, 30, "OK");
    el(e).rowHeight = 3;
    app->tooltipTable[3] = d * 1000 + e;
    app->setSecondText(d, e, "!Hilfe");
    el(e).mouseState = 1;
    app->hoverStart = 1000;
    struct Case {
        uint32_t now;
        uint8_t shown;
    } cases[] = {{2499, 0}, {2500, 1}};
    for (const Case& c : cases) {
        clock.set(c.now);
        draw(e);
        EXPECT_EQ(app->tooltipVisible[3], c.shown) << c.now;
        EXPECT_EQ(app->hoveredElement, d * 1000 + e);
    }
    el(e).mouseState = 0;
    draw(e);
    EXPECT_EQ(app->tooltipVisible[3], 0);
    EXPECT_TRUE(painter.of("box").empty()) << "nothing while the fade is out";

    // Faded in: the box and the text at the tooltip's place.
    app->tooltipFades[3].alpha = 1;
    painter.calls.clear();
    draw(e);
    const auto boxes = painter.of("box");
    ASSERT_EQ(boxes.size(), 1u);
    const int32_t wt = rnd(tw("Hilfe", 2) * 11.5 * 0.62);
    const double x0 = 118 + rnd(-wt / 2.0 + 18);
    EXPECT_EQ(boxes[0].id, 5);
    EXPECT_EQ(boxes[0].mode, 2);
    EXPECT_FLOAT_EQ(boxes[0].alpha, 0.75f);
    EXPECT_FLOAT_EQ(boxes[0].x, static_cast<float>(x0 - rnd(0.8 * wt) - 10));
    EXPECT_FLOAT_EQ(boxes[0].y, static_cast<float>(80 + 17 - rnd(0.022 * 80)));
    EXPECT_FLOAT_EQ(boxes[0].w, static_cast<float>(rnd(10 + wt)));
    const auto texts = painter.of("text");
    EXPECT_EQ(texts.back().text.text, ui::fontPrefix(2) + "Hilfe");
    EXPECT_FLOAT_EQ(texts.back().text.scale, 0.8f);
}

// --- Check boxes, frames, tab pages --------------------------------------------------------------

TEST_F(ElementTest, CheckBoxesShowTheirStateAndFollowTheirCaption) {
    struct Case {
        uint8_t checked;
        int16_t mouse;
        int32_t cell;
        size_t sprites;
    } cases[] = {{0, 0, 6, 1}, {1, 0, 7, 1}, {1, 1, 7, 3}};
    for (const Case& c : cases) {
        painter.calls.clear();
        const int32_t e = add(ekCheckBox, 20, 30, 10, 20, "Ton an");
        el(e).checked = c.checked;
        el(e).mouseState = c.mouse;
        draw(e);
        const auto sprites = painter.of("sprite");
        ASSERT_EQ(sprites.size(), c.sprites);
        EXPECT_EQ(sprites[0].id, c.cell);
        EXPECT_FLOAT_EQ(sprites[0].x, 123);
        EXPECT_FLOAT_EQ(sprites[0].y, 77);
        EXPECT_FLOAT_EQ(sprites[0].w, 25);
        EXPECT_FLOAT_EQ(sprites[0].h, 25);
        EXPECT_EQ(sprites[0].mode, 1);
        if (c.sprites == 3) {
            EXPECT_EQ(sprites[1].mode, 6);
            EXPECT_FLOAT_EQ(sprites[1].alpha, 0.32f);
            EXPECT_EQ(sprites[2].id, -2);
            EXPECT_FLOAT_EQ(sprites[2].x, 123 + 26);
            EXPECT_FLOAT_EQ(sprites[2].w, static_cast<float>(rnd(10 * 1.05 - 25.42)));
        }
        EXPECT_EQ(el(e).width, rnd(9 + tw("Ton an", 2) * 12.5 + 25));
        const auto text = painter.of("text").at(0);
        EXPECT_FLOAT_EQ(text.x, 123 + 33 * 0.82f);
        EXPECT_FLOAT_EQ(text.y, 77 + 2.86f);
    }
}

TEST_F(ElementTest, FramesAndTabPagesDrawTheirSurfaceBoxes) {
    struct Case {
        uint8_t kind;
        int32_t width, height;
        const char* caption;
        int32_t surface;
        float y, h;
        int32_t storedHeight;
    } cases[] = {
        {ekFrame, 300, 0, "ab", 3, 100, 137, 150},   // height 0 becomes 150; wide frame
        {ekFrame, 200, 100, "ab", 4, 100, 87, 100},  // narrow frame
        {ekFrame, 300, 100, "a long frame caption", 4, 100, 87, 100},
        {ekTabPage, 300, 100, "", 4, 60, 132, 100},
    };
    for (const Case& c : cases) {
        painter.calls.clear();
        const int32_t e = add(c.kind, 20, 30, c.width, c.height, c.caption);
        el(e).height = c.height;
        draw(e);
        const auto boxes = painter.of("box");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, c.surface);
        EXPECT_EQ(boxes[0].cw, 80);
        EXPECT_EQ(boxes[0].ch, 70);
        EXPECT_FLOAT_EQ(boxes[0].x, 120);
        EXPECT_FLOAT_EQ(boxes[0].y, c.y);
        EXPECT_FLOAT_EQ(boxes[0].w, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(boxes[0].h, c.h);
        if (c.kind == ekFrame) {
            EXPECT_EQ(el(e).height, c.storedHeight);
            // The caption is a label line 8 units higher, centred over the frame.
            const auto text = painter.of("text").at(0);
            const double x = 120 - 20 + rnd(c.width / 2.0 - tw(c.caption, 0) * 6);
            EXPECT_FLOAT_EQ(text.x, static_cast<float>(8 + x - 4));
            EXPECT_FLOAT_EQ(text.y, 80 - 8 + 8);
        }
    }
}

// --- Labels --------------------------------------------------------------------------------------

TEST_F(ElementTest, LabelsDrawTheirLinesAndRememberHowMany) {
    const int32_t e = add(ekLabel, 20, 30, 0, 0, "one two three");
    el(e).storedWidth = 13;
    el(e).scale = 1;
    draw(e);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text.text, "three");
    EXPECT_FLOAT_EQ(texts[0].x, 8 + 120 - 4);
    EXPECT_FLOAT_EQ(texts[1].y, static_cast<float>(21.2 * 0.88 + 80 + 8));
    EXPECT_EQ(texts[0].mode, 0);
    EXPECT_EQ(texts[0].text.limit, 100 + 400 - 15);
    EXPECT_EQ(el(e).height, 2);

    // Centred over the dialog.
    painter.calls.clear();
    el(e).TopIndex = 1;
    el(e).storedWidth = 100;
    draw(e);
    const auto centred = painter.of("text").at(0);
    EXPECT_EQ(centred.text.text, "one two three");
    EXPECT_FLOAT_EQ(centred.x,
                    static_cast<float>(8 + 100 + 200 - 20 + rnd(-5.7 * tw("one two three", 2)) - 4));
}

TEST_F(ElementTest, ALabelWithValue123StandsOnACaptionPlate) {
    const int32_t e = add(ekLabel, 20, 30, 0, 0, "Spieler");
    el(e).storedWidth = 100;
    el(e).value = 123;
    draw(e);
    const auto screen = painter.of("screen");
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_FLOAT_EQ(screen[0].x, 12 + 105 - 12);
    EXPECT_FLOAT_EQ(screen[0].y, 77 - 15);
    const auto plate = painter.of("background").at(0);
    EXPECT_GT(plate.w, 0);  // how wide: AnInfoLineStandsWhollyOnItsPlate
    EXPECT_FLOAT_EQ(plate.h, 22);
    EXPECT_EQ(plate.cw, 20);
    const auto text = painter.of("text").at(0);
    EXPECT_EQ(text.text.limit, 485 + 1000);
    EXPECT_FLOAT_EQ(text.y, 79 + 8);
}

// The plate is drawn in units of 1/497 from its screen origin, the text in units of 1/639: every
// line, short or long, at the label's scale, stands wholly on its plate with a margin to spare.
TEST_F(ElementTest, AnInfoLineStandsWhollyOnItsPlate) {
    struct Case {
        std::string text;
        float scale;
    } cases[] = {
        {"Spieler", 1},
        {"60 von 50 Mindestpunkten ausgelegt", 1},
        {"W\xe4hle drei Karten zum Weitergeben", 1},
        {"W\xe4hle drei Karten zum Weitergeben", 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.scale));
        painter.calls.clear();
        const int32_t e = add(ekLabel, 20, 30, 0, 0, c.text);
        el(e).storedWidth = 200;
        el(e).value = 123;
        el(e).scale = c.scale;
        draw(e);
        const auto screen = painter.of("screen");
        const auto plate = painter.of("background");
        const auto text = painter.of("text");
        ASSERT_EQ(screen.size(), 1u);
        ASSERT_EQ(plate.size(), 1u);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].text.text, c.text);
        ui::skin().currentFont = 2;
        const TOZKApplication::TextExtent drawn =
            app->textExtent(text[0].text.text, text[0].text.scale, text[0].x, text[0].y, 0);
        ASSERT_FALSE(drawn.empty());
        const double left = screen[0].x, right = left + plate[0].w * 639.0 / 497.0;
        EXPECT_LE(left, drawn.left - 4);
        EXPECT_GE(right, drawn.right + 8) << "the plate ends " << drawn.right - right << " units short";
        EXPECT_LE(right, drawn.right + 40) << "a plate far wider than its text";
    }
}

// --- Arrows, scroll bars, sliders ----------------------------------------------------------------

TEST_F(ElementTest, ArrowsWorkWhileTheirOwnerCanScroll) {
    struct Case {
        const char* name;
        uint8_t ownerKind;
        int16_t rows, visible, value;
        int32_t thumb;
        uint8_t checked;
        uint8_t enabled;
        int32_t cell;  // 0: nothing drawn; -1: an arrow glyph
    } cases[] = {
        {"list that fits", ekList, 5, 5, 0, 0, 0, 0, 0},
        {"list that scrolls", ekList, 8, 5, 0, 0, 0, 1, 26},
        {"list that scrolls, other way", ekList, 8, 5, 0, 0, 1, 1, 27},
        {"horizontal list", ekHorList, 0, 0, 0, 0, 0, 1, 24},
        {"horizontal list, other way", ekHorList, 0, 0, 0, 0, 1, 1, 25},
        {"small picture list", ekHorList, 0, 0, -5, 50, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.calls.clear();
        const int32_t owner = add(c.ownerKind, 10, 10, 200, 100);
        el(owner).rowCount = c.rows;
        el(owner).visibleRows = c.visible;
        el(owner).value = c.value;
        el(owner).thumbSize = c.thumb;
        const int32_t e = add(ekArrow, 20, 30, 16, 16);
        el(e).owner = static_cast<int16_t>(owner);
        el(e).checked = c.checked;
        el(e).mouseState = 1;
        draw(e);
        EXPECT_EQ(el(e).enabled, c.enabled);
        const auto sprites = painter.of("sprite");
        if (c.cell == 0) {
            EXPECT_TRUE(painter.calls.empty());
        } else if (c.cell == -1) {
            EXPECT_TRUE(sprites.empty());
            const auto text = painter.of("text").at(0);
            EXPECT_EQ(text.text.text, std::string(1, char(28)));
            EXPECT_FLOAT_EQ(text.text.scale, 1.4f);
            EXPECT_FLOAT_EQ(text.x, 120 - 8 + 4);
        } else {
            ASSERT_EQ(sprites.size(), 2u);
            EXPECT_EQ(sprites[0].id, c.cell);
            EXPECT_FLOAT_EQ(sprites[0].x, 122);
            EXPECT_EQ(sprites[0].mode, 1);
            EXPECT_EQ(sprites[1].mode, 6);
            EXPECT_FLOAT_EQ(sprites[1].alpha, 0.32f);
        }
    }
}

// A disabled scrolling list's arrows take no click and are drawn greyed, without the hover glow,
// from the first frame on (the hit test skips a disabled element). A horizontal list's arrows and
// slider work whether the list is enabled or greyed: the quick start's mode list is greyed on the
// modes that cannot start, and its arrows are the only way on to those that can.
TEST_F(ElementTest, ADisabledScrollingListsArrowsTakeNoClickAndAHorizontalListsAlwaysStep) {
    struct Case {
        const char* name;
        uint8_t ownerKind, controlKind;
        int16_t rows, visible;
        bool worksWhenDisabled;
    } cases[] = {
        {"horizontal list's arrow", ekHorList, ekArrow, 0, 0, true},
        {"scrolling list's arrow", ekList, ekArrow, 8, 5, false},
        {"horizontal list's slider", ekHorList, ekSlider, 0, 0, true},
    };
    for (const Case& c : cases) {
        for (uint8_t ownerEnabled : {uint8_t{1}, uint8_t{0}}) {
            SCOPED_TRACE(std::string(c.name) + (ownerEnabled ? ", enabled" : ", disabled"));
            painter.calls.clear();
            const int32_t owner = add(c.ownerKind, 10, 10, 200, 100);
            app->setCurrentDialog(d);
            for (int i = 0; i < 3; ++i)
                app->_addstring(owner, "entry", 0);
            el(owner).rowCount = c.rows;
            el(owner).visibleRows = c.visible;
            el(owner).enabled = ownerEnabled;
            const int32_t e = add(c.controlKind, 20, 30, 16, 16);
            el(e).owner = static_cast<int16_t>(owner);
            el(e).mouseState = 1;
            el(e).enabled = 1;  // as the previous frame may have left it
            draw(e);
            const bool works = ownerEnabled || c.worksWhenDisabled;
            EXPECT_EQ(el(e).enabled, works ? 1 : 0);
            if (c.controlKind != ekArrow) continue;
            const auto sprites = painter.of("sprite");
            ASSERT_EQ(sprites.size(), works ? 2u : 1u) << "the glow only on a working arrow";
            EXPECT_EQ(sprites[0].state, works ? 1 : 3);
        }
    }
}

TEST_F(ElementTest, ScrollBarKnobFollowsTheVisiblePartOfItsList) {
    const int32_t list = add(ekList, 10, 10, 200, 158);
    el(list).rowCount = 20;
    el(list).visibleRows = 5;
    const int32_t e = add(ekUpDown, 20, 30, 14, 158);
    el(e).owner = static_cast<int16_t>(list);
    el(e).TopIndex = 40;
    el(e).mouseState = 2;
    draw(e);
    EXPECT_EQ(el(e).thumbSize, 25);
    const auto bar = painter.of("bar").at(0);
    EXPECT_EQ(bar.id, 5);
    EXPECT_FLOAT_EQ(bar.x, static_cast<float>(rnd(120 - 6 + 2)));
    EXPECT_FLOAT_EQ(bar.y, 120);
    EXPECT_FLOAT_EQ(bar.w, 20);
    EXPECT_FLOAT_EQ(bar.h, 25);
    const auto glow = painter.of("sprite").at(0);
    EXPECT_EQ(glow.id, -5);
    EXPECT_FLOAT_EQ(glow.x, 125);
    EXPECT_FLOAT_EQ(glow.y, 119);
    EXPECT_FLOAT_EQ(glow.w, 4);
    EXPECT_FLOAT_EQ(glow.h, 27);
    EXPECT_FLOAT_EQ(glow.alpha, 0.8f);
}

TEST_F(ElementTest, SliderThumbIsAShareOfTheListAndAbsentWithoutEntries) {
    struct Case {
        int entries;
        size_t bars;
        int32_t thumb;
    } cases[] = {{4, 1, 20}, {3, 1, 27}, {0, 0, 0}};
    for (const Case& c : cases) {
        painter.calls.clear();
        const int32_t list = add(ekHorList, 10, 10, 200, 20);
        app->setCurrentDialog(d);
        for (int i = 0; i < c.entries; ++i)
            app->_addstring(list, "entry", 0);
        const int32_t e = add(ekSlider, 20, 30, 80, 12);
        el(e).owner = static_cast<int16_t>(list);
        el(e).TopIndex = 6;
        draw(e);
        EXPECT_EQ(el(e).enabled, 1);
        const auto bars = painter.of("bar");
        ASSERT_EQ(bars.size(), c.bars) << c.entries;
        if (c.bars) {
            EXPECT_EQ(el(e).thumbSize, c.thumb);
            EXPECT_FLOAT_EQ(bars[0].x, 128);
            EXPECT_FLOAT_EQ(bars[0].w, static_cast<float>(c.thumb));
            EXPECT_FLOAT_EQ(bars[0].h, 10);
        }
    }
}

// --- Edit fields ---------------------------------------------------------------------------------

TEST_F(ElementTest, EditFieldScrolledShowsDotsOnBothSidesAndItsCursor) {
    const int32_t e = add(ekEdit, 20, 30, 150, 20, "abcdefghij");
    el(e).storedWidth = 1000;
    el(e).TopIndex = 2;
    el(e).visibleChars = 4;
    el(e).SelIndex = 4;
    el(e).focused = 1;
    app->blinkState = 1;
    draw(e);
    const auto box = painter.of("box").at(0);
    EXPECT_EQ(box.id, 7);
    EXPECT_FLOAT_EQ(box.y, 79);
    EXPECT_FLOAT_EQ(box.w, 154);
    EXPECT_FLOAT_EQ(box.h, 25);
    const auto sprites = painter.of("sprite");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].id, -2) << "a focused field is lit";
    EXPECT_EQ(sprites[1].id, -4);
    const double x = 124, y = 76;
    EXPECT_FLOAT_EQ(sprites[1].x,
                    static_cast<float>(rnd(5 + x + tw("cd", 2) * 11.45 * app->appopt.fontSpacing + 5 - 4.1)));
    EXPECT_FLOAT_EQ(sprites[1].y, static_cast<float>(rnd(y + 9.84 + 5 - 4.4 - 2)));
    EXPECT_FLOAT_EQ(sprites[1].w, 16);
    EXPECT_FLOAT_EQ(sprites[1].h, 13);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text.text, "cdef");
    EXPECT_FLOAT_EQ(texts[0].x, 126);
    EXPECT_EQ(texts[1].text.text, "..");
    EXPECT_FLOAT_EQ(texts[1].x, static_cast<float>(x + tw("cdef", 2) * 11.5 + 10));
    EXPECT_FLOAT_EQ(texts[1].text.scale, 0.6f);
    EXPECT_EQ(texts[2].text.text, "..");
    EXPECT_FLOAT_EQ(texts[2].x, 122);
}

TEST_F(ElementTest, EditFieldShortensItsTextToTheFieldWidth) {
    const int32_t e = add(ekEdit, 20, 30, 150, 20, "abcdefghij");
    el(e).visibleChars = 10;
    const double one = tw("a", 2) * 11.5;
    el(e).storedWidth = static_cast<int32_t>((3 * one + 18) / 0.82) + 1;  // room for three characters
    el(e).TopIndex = 50;                                                  // beyond the text: clamped
    draw(e);
    EXPECT_EQ(el(e).TopIndex, 10);
    el(e).TopIndex = 0;
    painter.calls.clear();
    draw(e);
    const auto texts = painter.of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text.text, "abc");
    EXPECT_EQ(texts[1].text.text, "..");
}

}  // namespace

namespace {

// --- Through the application --------------------------------------------------------------------

TEST_F(ElementTest, TheRendererDrawsElementsThroughTheApplicationsPrimitives) {
    ASSERT_TRUE(app->drawParts.drawElement) << "the application installs the element drawing";
    app->texElements = 5;
    const int32_t e = add(ekButton, 20, 30, 100, 30, "OK");
    rec->clear();
    app->drawParts.drawElement(d, e, 120, 80, 1);
    // The face: the element atlas, placed at the element, sampled from cell 1 (u from 0.125).
    bool placed = false;
    for (const gl::Call& c : rec->calls)
        placed |= c.name == "Translatef" && std::abs(c.args[0] - 120.0 / 637) < 1e-6 &&
                  std::abs(c.args[1] + 80.0 / 637) < 1e-6;
    EXPECT_TRUE(placed);
    const auto prims = drawtest::primitives(*rec);
    ASSERT_FALSE(prims.empty());
    EXPECT_EQ(prims[0].mode, GL_POLYGON);
    EXPECT_NEAR(prims[0].vertices[0].u, 0.125 + 0.002, 1e-6);
    // One row of the atlas (v 0.8..1 less the quad's small insets), not the whole atlas squeezed
    // into the button.
    double vLow = 2, vHigh = -2;
    for (const auto& vertex : prims[0].vertices)
        vLow = std::min(vLow, vertex.v), vHigh = std::max(vHigh, vertex.v);
    EXPECT_NEAR(vLow, 0.805, 1e-5);
    EXPECT_NEAR(vHigh, 0.805 + 0.2 * 0.98, 1e-5);
    // The caption: one glyph quad per character in the button font.
    int glyphs = 0;
    for (const auto& p : prims)
        glyphs += p.mode == GL_QUADS;
    EXPECT_EQ(glyphs, 2);
}

}  // namespace
