// Text drawing: control characters, cutting at the right limit, colours by state, the framework
// font's glyphs and progress discs.
#include <array>
#include <cmath>

#include "core/base/appseam.h"
#include "core/base/numeric.h"
#include "draw_fixture.h"
#include "framework/draw_skin.h"

namespace {

using drawtest::DrawTest;
using drawtest::primitives;

class TextTest : public DrawTest {
protected:
    std::string rest;
    // Width of one character (all characters are equally wide in the fixture's skin).
    double charUnits() const { return app->getTextWidth("a", false) * 11.5; }
    int quads() const {
        int n = 0;
        for (const auto& p : primitives(*rec))
            n += p.mode == GL_QUADS;
        return n;
    }
    void draw(const std::string& text, int32_t limit, const std::string& marker = "", uint8_t mode = 0,
              int32_t state = 0) {
        rec->clear();
        app->drawText(text, state, 1, 0, 100, 1, mode, 0, 1, limit, 0, marker, 0, rest);
    }
    // A limit that keeps `chars` characters and a bit at x 0 with no margin.
    int32_t limitFor(double chars, bool shortText) const {
        return static_cast<int32_t>(chars * charUnits()) + 50 - (shortText ? 10 : 30);
    }
};

TEST_F(TextTest, CuttingAtTheRightLimit) {
    const std::string text = "aaaa bbbb cccc dddd";  // 19 characters: the short-text allowance
    struct Case {
        const char* what;
        int32_t limit;
        std::string marker;
        bool hover;
        int glyphs;
        std::string rest;
    } cases[] = {
        {"fits", 0, "", false, 19, ""},
        {"fits under a limit", limitFor(19.5, true), "", false, 19, ""},
        {"hovered, nothing cut: an empty continuation", limitFor(19.5, true), "", true, 19, ">"},
        {"cut at the last blank, with ..", limitFor(12.3, true), "", false, 12, ""},
        {"hovered: the rest is handed back", limitFor(12.3, true), "", true, 10, ">cccc dddd"},
        {"~ cuts at the exact character", limitFor(12.3, true), "~", false, 14, ""},
        {"~ hands nothing back on hover", limitFor(12.3, true), "~", true, 14, ""},
    };
    for (const Case& c : cases) {
        app->mouseX = c.hover ? 20 : -1000;
        app->mouseY = c.hover ? 105 : -1000;
        draw(text, c.limit, c.marker);
        EXPECT_EQ(quads(), c.glyphs) << c.what;
        EXPECT_EQ(rest, c.rest) << c.what;
    }
}

TEST_F(TextTest, AWordWithoutBlanksIsCutAtMostFifteenCharactersBackFromTheFit) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    app->mouseX = 20, app->mouseY = 105;
    draw(text, limitFor(5.5, false));
    EXPECT_EQ(rest, ">" + text.substr(5));
    draw(text, limitFor(20.5, false));
    EXPECT_EQ(rest, ">" + text.substr(11)) << "past 14 characters without a blank the search stops";
}

TEST_F(TextTest, ALimitNothingFitsUnderEmptiesTheTextAndStops) {
    for (auto& f : ui::skin().fonts)
        f.charWidths.fill(1000);
    // The default margin leaves room to cut, but not even one character fits.
    app->mouseX = 2, app->mouseY = 105;
    app->drawText("Wide words", 0, 1, 0, 100, 1, 0, 0, 1, 1, 0, "", -1, rest);
    EXPECT_EQ(rest, ">Wide words");
    app->mouseX = -1000;
    rec->clear();
    app->drawText("Wide words", 0, 1, 0, 100, 1, 0, 0, 1, 1, 0, "", -1, rest);
    EXPECT_EQ(quads(), 2) << "only the .. is left";
    EXPECT_EQ(rest, "");
}

TEST_F(TextTest, KeepRestAlwaysHandsTheRestBack) {
    rec->clear();
    app->drawText("aaaa bbbb cccc dddd", 0, 1, 0, 100, 1, 0, 0, 1, limitFor(12.3, true), 1, "", 0, rest);
    EXPECT_EQ(rest, ">cccc dddd");
    app->drawText("aaaa", 0, 1, 0, 100, 1, 0, 0, 1, limitFor(12.3, true), 1, "", 0, rest);
    EXPECT_EQ(rest, "") << "nothing cut: no rest";
}

// A list entry's marker lines up with the entry less its leading character (the help's rows begin
// with a blank the marker leaves out): a run of '#' underlines the characters after the one where
// it starts, so the underline lies under the search word and not one character before it.
TEST_F(TextTest, AMarkerUnderlinesTheCharactersAfterItsStart) {
    const std::string text = " der Stapel";
    const std::string marker = "der ######";  // "Stapel" marked, as the help marks a hit
    draw(text, 0, marker);
    std::vector<drawtest::Primitive> quads;
    for (const auto& p : primitives(*rec))
        if (p.mode == GL_QUADS) quads.push_back(p);
    ASSERT_EQ(quads.size(), text.size() + 1) << "every character and one underline";
    // The glyphs are alike but for their texture point; the underline is the one wider quad.
    size_t underline = quads.size();
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].vertices[1].x - quads[i].vertices[0].x > 2 * (quads[0].vertices[1].x - quads[0].vertices[0].x))
            underline = i;
    EXPECT_EQ(underline, text.find('S')) << "drawn after the blank, where \"Stapel\" begins";
}

TEST_F(TextTest, ControlCharactersAndInvisibleTexts) {
    struct Case {
        const char* what;
        std::string text;
        int glyphs;
        int font;  // the current font afterwards
    } cases[] = {
        {"plain", "abc", 3, 1},
        {"font switch", std::string("\x19") + "2ab", 2, 2},
        {"a non-digit after chr(25) is lost", std::string("\x19") + "xab", 2, 1},
        {"# ends the visible text", "ab#cd", 2, 1},
        {"a continuation is not drawn", ">abc", 0, 1},
        {"heading", "!ab", 2, 1},
    };
    for (const Case& c : cases) {
        ui::skin().currentFont = 1;
        draw(c.text, 0);
        EXPECT_EQ(quads(), c.glyphs) << c.what;
        EXPECT_EQ(ui::skin().currentFont, c.font) << c.what;
    }
    draw("ab", 0, "", 11);
    EXPECT_EQ(rec->count("Begin"), 0) << "mode 11 measures only";
}

TEST_F(TextTest, AHeadingIsLowerAndLarger) {
    draw("H", 0);
    const auto plain = primitives(*rec);
    const double plainY = rec->all("Translatef")[1].args[1];
    draw("!H", 0);
    const auto heading = primitives(*rec);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_NEAR(heading[0].vertices[2].y - heading[0].vertices[0].y, 1.3 * (plain[0].vertices[2].y - plain[0].vertices[0].y), 1e-6);
    const double d = 0.3;  // scale - 1 of the heading
    EXPECT_NEAR(rec->all("Translatef")[1].args[1], -(10 * d + 110) / 639, 1e-6);
    EXPECT_NEAR(plainY, -100.0 / 639, 1e-6);
}

// A line's glyphs are laid along one pen, not by moving the model-view from glyph to glyph: each
// move ends the renderer's draw. Every glyph lands where moving the model-view puts it, and the
// model-view ends where it did, for plain letters, framework glyphs, an underline, a font switch,
// the turn mark and texts in the scene.
TEST_F(TextTest, ALinesGlyphsAreLaidAlongOnePenWhereTheModelViewMovesPutThem) {
    app->text3D = true;
    gameMode = 1;
    struct Case {
        const char* what;
        std::string text;
        std::string marker;
        bool scene;  // drawn by draw3DText
        int quads;
    } cases[] = {
        {"plain letters", "Aussetzen!", "", false, 10},
        {"a special letter and a suit symbol", std::string("\x18") + "AB Herz \x16", "", false, 9},
        {"an underlined run", "ab cd", " ##", false, 6},
        {"a font switch inside", std::string("ab\x19") + "0cd", "", false, 4},
        {"the turn mark", std::string("x\x12y"), "", false, 3},
        {"a caption in the scene", "Pik 10", "", true, 6},
        {"a scene text with a framework glyph", std::string("\x16 7 \x18") + "A", "", true, 5},
    };
    struct Drawn {
        std::vector<std::array<double, 3>> eye;
        gl::Matrix after{};
        int moves = 0;  // model-view changes between the first Begin and the last End
        int quads = 0;
    };
    auto drawn = [&](const Case& c, bool pen) {
        ui::setGlyphPenUsed(pen);
        ui::skin().currentFont = 1;
        rec->clear();
        if (c.scene) {
            gl::t().LoadIdentity();
            gl::t().Translatef(0.3f, -0.2f, -1.5f);
            app->draw3DText(c.text, 0.6f, 1, 0.6f);
        } else {
            app->drawText(c.text, 0, 1.2f, 210, 333, 0, 0, 1, 1, 0, 0, c.marker, 0, rest);
        }
        ui::setGlyphPenUsed(true);
        Drawn d;
        d.after = rec->modelview();
        size_t first = rec->calls.size(), last = 0;
        for (size_t i = 0; i < rec->calls.size(); ++i) {
            const gl::Call& k = rec->calls[i];
            if (k.name == "Begin") first = std::min(first, i), d.quads += k.args[0] == GL_QUADS;
            if (k.name == "End") last = i;
            if (k.name == "Vertex3f") d.eye.push_back(k.eye);
        }
        for (size_t i = first; i < last; ++i)
            for (const char* move : {"Translatef", "Rotatef", "Scalef", "LoadIdentity", "LoadMatrixf",
                                     "PushMatrix", "PopMatrix", "MultMatrixf"})
                d.moves += rec->calls[i].name == move;
        return d;
    };
    for (const Case& c : cases) {
        const Drawn moved = drawn(c, false), laid = drawn(c, true);
        EXPECT_EQ(laid.quads, c.quads) << c.what;
        EXPECT_GT(moved.moves, 0) << c.what << ": glyph by glyph the model-view moves";
        EXPECT_EQ(laid.moves, 0) << c.what;
        ASSERT_EQ(laid.eye.size(), moved.eye.size()) << c.what;
        for (size_t i = 0; i < laid.eye.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(laid.eye[i][k], moved.eye[i][k], 1e-6) << c.what << ", vertex " << i;
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(laid.after[k], moved.after[k], 1e-6) << c.what << ", the model-view after it";
    }
    gameMode = 0;
}

TEST_F(TextTest, AChr24CharacterComesFromTheFrameworkFontOnce) {
    draw(std::string("\x18") + "AB", 0);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 2u);
    const int cell = 'A' - 32;  // 33: column 1, row 2
    EXPECT_NEAR(p[0].vertices[0].u, 0.062 * (cell % 16) + 0.003, 1e-6);
    EXPECT_NEAR(p[0].vertices[0].v, 0.12 * (7 - cell / 16) + 0.034, 1e-6);
    EXPECT_NEAR(p[0].vertices[2].u - p[0].vertices[0].u, 0.048, 1e-6);
    EXPECT_NEAR(p[0].vertices[2].v - p[0].vertices[0].v, 0.1111, 1e-6);
    const double h = 0.088 * (1 / 4.1) * 1.08;
    EXPECT_NEAR(p[0].vertices[2].y, h, 1e-6);
    EXPECT_NEAR(p[0].vertices[1].x, 0.8 * h, 1e-6) << "special glyph width at the global scale 1.18";
    // The next letter is ordinary again: a skin glyph of font 1.
    const auto binds = rec->all("BindTexture");
    EXPECT_EQ(binds.back().args[1], 11);
    // After the special character the colour is the disabled colour.
    app->appopt.fontDisabledColour[0] = 0.25f;
    draw(std::string("\x18") + "AB", 0);
    EXPECT_NEAR(primitives(*rec)[1].vertices[0].r, 0.1, 1e-6) << "skin glyphs keep their font colour";
}

TEST_F(TextTest, SuitSymbolsUseTheirFrameworkCells) {
    draw(std::string("\x14\x17"), 0);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 2u);
    const int cells[] = {152 - 32, 155 - 32};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(p[i].vertices[0].u, 0.062 * (cells[i] % 16) + 0.003, 1e-6);
        EXPECT_NEAR(p[i].vertices[0].v, 0.12 * (7 - cells[i] / 16) + 0.034, 1e-6);
    }
}

TEST_F(TextTest, TheColourFollowsTheState) {
    app->appopt.fontColour[0] = 0.1f;
    app->appopt.fontFocusColour[0] = 0.2f;
    app->appopt.fontDisabledColour[0] = 0.3f;
    struct Case {
        uint8_t mode;
        int32_t state;
        double red;
    } cases[] = {{0, 0, 0.1}, {0, 1, 0.1}, {1, 1, 0.2}, {2, 2, 0.2}, {1, 0, 0.1}, {0, 3, 0.3}};
    for (const Case& c : cases) {
        draw("\x14", 0, "", c.mode, c.state);
        const auto p = primitives(*rec);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].vertices[0].r, c.red, 1e-6) << int(c.mode) << " " << c.state;
    }
}

TEST_F(TextTest, AProgressDiscIsFilledToItsPercentage) {
    draw(std::string("\x18") + static_cast<char>(150), 0);
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].mode, GL_TRIANGLE_FAN);
    EXPECT_EQ(p[0].vertices.size(), 1u + 51 + 5) << "the whole rim: every segment to 50, then every tenth";
    EXPECT_EQ(p[1].vertices.size(), 1u + 51) << "the filled half";
    EXPECT_NEAR(p[0].vertices[0].a, 0.8, 1e-6);
    EXPECT_NEAR(p[0].vertices[1].a, 0.55, 1e-6);
    EXPECT_NEAR(p[1].vertices[0].r, 1, 1e-6);
    EXPECT_NEAR(p[1].vertices[1].a, 0.6, 1e-6);
    EXPECT_NEAR(p[1].vertices[0].z - p[0].vertices[0].z, 0.002, 1e-6);
    // Starting at the top, turning left.
    EXPECT_NEAR(p[0].vertices[1].x, p[0].vertices[0].x, 1e-6);
    EXPECT_GT(p[0].vertices[1].y, p[0].vertices[0].y);
    EXPECT_LT(p[0].vertices[2].x, p[0].vertices[0].x);
}

TEST_F(TextTest, UnderlinedRunsFromTheMarker) {
    draw("abcd", 0, " ##");
    const auto p = primitives(*rec);
    ASSERT_EQ(p.size(), 5u) << "four letters and one underline";
    const double s = 1 / 4.1;
    const double h = 0.088 * s * 1.08 * 1.08 * 0.88 * 1.1;
    // The run starts at "b": it underlines the two characters after it, drawn once "b" is.
    const int u = numeric::round32(app->getTextWidth("cd", false) * 0.9 * 1000 * 0.86 * 1.12);
    EXPECT_NEAR(p[2].vertices[1].x - p[2].vertices[0].x, h * u / 1000, 1e-6);
}

// What textExtent answers is where drawText's glyphs land: the recorded quads in virtual units.
TEST_F(TextTest, TheExtentOfALineIsWhereItsGlyphsAreDrawn) {
    ui::skin().fonts[1].charWidths['i'] = 40;
    ui::skin().fonts[0].fontSize = 1.4f;
    struct Case {
        const char* what;
        std::string text;
        float scale;
        int32_t align;
    } cases[] = {
        {"left", "Aussetzen!", 1, 0},
        {"centred, large", "Richtungswechsel!", 3.5f, 1},
        {"right, narrow letters", "iii www", 2, 2},
        {"a heading", "!Titel", 1, 1},
        {"a font switch inside", std::string("ab\x19" "0cd"), 1.5f, 0},
        {"a suit symbol of the framework font", std::string("Herz \x16"), 1, 1},
        {"the rest after # is not drawn", "ab#cd", 1, 0},
    };
    for (const Case& c : cases) {
        ui::skin().currentFont = 1;
        rec->clear();
        app->drawText(c.text, 0, c.scale, 200, 300, 0, 0, c.align, 1, 0, 0, "", 0, rest);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        bool inside = false;
        for (const gl::Call& k : rec->calls) {
            if (k.name == "Begin") inside = k.args[0] == GL_QUADS;
            if (k.name == "End") inside = false;
            if (!inside || k.name != "Vertex3f") continue;
            const double x = (k.eye[0] + 0.635) * 639, y = (0.445 - k.eye[1]) * 639;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        ui::skin().currentFont = 1;
        const TOZKApplication::TextExtent e = app->textExtent(c.text, c.scale, 200, 300, c.align);
        ASSERT_FALSE(e.empty()) << c.what;
        EXPECT_NEAR(e.left, left, 0.01) << c.what;
        EXPECT_NEAR(e.right, right, 0.01) << c.what;
        EXPECT_NEAR(e.top, top, 0.01) << c.what;
        EXPECT_NEAR(e.bottom, bottom, 0.01) << c.what;
        EXPECT_EQ(ui::skin().currentFont, 1) << c.what << ": measuring switches no font";
    }
    ui::skin().currentFont = 1;
    EXPECT_TRUE(app->textExtent("", 1, 0, 0, 0).empty());
}

}  // namespace

namespace {

// The recorded vertices in eye coordinates: the model-view follows the recorded calls.
std::vector<std::array<double, 3>> eyeVertices(const gl::Recorder& rec) {
    auto translation = [](double x, double y, double z) {
        gl::Matrix m = gl::identity();
        m[12] = x, m[13] = y, m[14] = z;
        return m;
    };
    auto scaling = [](double x, double y, double z) {
        gl::Matrix m = gl::identity();
        m[0] = x, m[5] = y, m[10] = z;
        return m;
    };
    auto rotationX = [](double degrees) {
        const double r = degrees * 3.14159265358979 / 180, c = std::cos(r), s = std::sin(r);
        gl::Matrix m = gl::identity();
        m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
        return m;
    };
    gl::Matrix mv = gl::identity();
    std::vector<std::array<double, 3>> out;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "LoadIdentity") {
            mv = gl::identity();
        } else if (c.name == "Translatef") {
            mv = gl::multiply(mv, translation(c.args[0], c.args[1], c.args[2]));
        } else if (c.name == "Scalef") {
            mv = gl::multiply(mv, scaling(c.args[0], c.args[1], c.args[2]));
        } else if (c.name == "Rotatef") {
            EXPECT_EQ(c.args[1], 1) << "only turns about the x axis are replayed";
            mv = gl::multiply(mv, rotationX(c.args[0]));
        } else if (c.name == "Vertex3f") {
            const double x = c.args[0], y = c.args[1], z = c.args[2];
            out.push_back({mv[0] * x + mv[4] * y + mv[8] * z + mv[12], mv[1] * x + mv[5] * y + mv[9] * z + mv[13],
                           mv[2] * x + mv[6] * y + mv[10] * z + mv[14]});
        }
    }
    return out;
}

// A row of the credits fades in and out by shrinking where it stands: it never flies off
// towards a corner of the screen (and out of its dialog) while it fades.
TEST_F(TextTest, AFadingMarqueeRowShrinksAboutItsOwnPlace) {
    auto centre = [&](float alpha) {
        rec->clear();
        app->drawText("Lena Brandt", 0, 1, 400, 300, 0, 9, 0, alpha, 0, 0, "", 0, rest);
        const auto v = eyeVertices(*rec);
        EXPECT_FALSE(v.empty());
        double lo = 1e9, hi = -1e9, sy = 0;
        for (const auto& p : v)
            lo = std::min(lo, p[0]), hi = std::max(hi, p[0]), sy += p[1];
        return std::array<double, 3>{(lo + hi) / 2, sy / v.size(), hi - lo};
    };
    const auto whole = centre(1), faint = centre(0.3f);
    // It stays over its own place: its middle moves by less than half its width.
    EXPECT_NEAR(faint[0], whole[0], whole[2] / 2) << "the faint row moved across";
    EXPECT_NEAR(faint[1], whole[1], 0.01) << "the faint row moved up or down";
    EXPECT_NEAR(faint[2], whole[2] * 0.3, 0.002) << "the faint row is smaller";
}

}  // namespace
