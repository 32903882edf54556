// The captions of the chip table (money at the stacks, the pot, a seat's name and money) drawn by
// the framework's own glyphs and label background, recorded: every glyph lies inside its box and
// text and box are centred on the caption's place, in a 4:3 and a 16:9 window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_labels.h"
#include "framework/draw_fixture.h"
#include "framework/ui.h"
#include "shell/tabledrawing.h"
#include "support/running_game.h"

namespace {

// What a caption's drawing left in its plane: the glyphs' quads and the background's filled
// middle.
struct CaptionDrawn {
    float glyphLeft = 1e9f, glyphRight = -1e9f, glyphLow = 1e9f, glyphHigh = -1e9f;
    float boxLeft = 1e9f, boxRight = -1e9f, boxLow = 1e9f, boxHigh = -1e9f;
    int glyphs = 0, boxes = 0;
};

// A point of the eye's space in the caption's own plane: the inverse of the plane's rigid
// transform (a column-major model-view without scaling).
std::array<double, 3> inPlane(const gl::Matrix& m, const std::array<double, 3>& p) {
    const double d[3] = {p[0] - m[12], p[1] - m[13], p[2] - m[14]};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * d[0] + m[4 * i + 1] * d[1] + m[4 * i + 2] * d[2];
    return out;
}

// The caption's plane: the label's move and tilt, and for a turned caption its turn.
gl::Matrix captionPlane(int32_t code) {
    gl::Matrix m = gl::multiply(gl::translation(0.08, 0.15, 0.01), gl::rotation(60, 1, 0, 0));
    if (code == 77) {
        m = gl::multiply(m, gl::rotation(180, 0, 1, 0));
        m = gl::multiply(m, gl::rotation(-75, 1, 0, 0));
        m = gl::multiply(m, gl::translation(-0.125, 0, 0));
    }
    return m;
}

CaptionDrawn readCaption(const gl::Recorder& rec, GLuint fontTexture, const gl::Matrix& plane) {
    CaptionDrawn d;
    GLuint bound = 0;
    GLenum mode = 0;
    bool open = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "BindTexture") {
            bound = static_cast<GLuint>(c.args[1]);
        } else if (c.name == "Begin") {
            mode = static_cast<GLenum>(c.args[0]);
            open = true;
            if (mode == GL_QUADS && bound == fontTexture) ++d.glyphs;
            if (mode == GL_POLYGON) ++d.boxes;
        } else if (c.name == "End") {
            open = false;
        } else if (open && c.name == "Vertex3f") {
            const std::array<double, 3> p = inPlane(plane, c.eye);
            const float x = static_cast<float>(p[0]), y = static_cast<float>(p[1]);
            if (mode == GL_QUADS && bound == fontTexture) {
                d.glyphLeft = std::min(d.glyphLeft, x), d.glyphRight = std::max(d.glyphRight, x);
                d.glyphLow = std::min(d.glyphLow, y), d.glyphHigh = std::max(d.glyphHigh, y);
            } else if (mode == GL_POLYGON) {
                d.boxLeft = std::min(d.boxLeft, x), d.boxRight = std::max(d.boxRight, x);
                d.boxLow = std::min(d.boxLow, y), d.boxHigh = std::max(d.boxHigh, y);
            }
        }
    }
    return d;
}

class TableCaptions : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The program's own font: its sizes from the skin and its letters' widths.
        ASSERT_TRUE(ui::loadSkinConfig(drawtest::sourceDir() + "/data/openzk/config.txt", nullptr));
        ASSERT_TRUE(ui::createFontWidths(drawtest::sourceDir() + "/data/openzk/f.cwi", dir.path(), nullptr));
        ui::TOZKSkin& s = ui::skin();
        for (int f = 0; f < 4; ++f) s.fonts[f].fontTexture = 10 + f;
        ASSERT_GT(s.fonts[2].charWidths['5'], 0) << "the program's letter widths";
        app->text3D = 1;
        tabledrawing::registerServices(*app);
    }
    void TearDown() override {
        tabledrawing::unregisterServices();
        drawseam::set({});
        DrawTest::TearDown();
    }
    void window(int32_t w, int32_t h) {
        app->windowWidth = app->clientWidth = w;
        app->windowHeight = app->clientHeight = h;
        app->chooseAspectClass();
    }
};

TEST_F(TableCaptions, EveryMoneyAndNameTextStandsInsideItsBoxCentredOnItsPlace) {
    testsupport::RunningGame game(gameid::kPoker);
    const std::vector<std::string> texts = {"5 \x80", "49/5 \x80", "13800 \x80", "!Anna: 40 \x80"};
    struct Caption {
        const char* what;
        int32_t code;
        bool flag;
    };
    const std::vector<Caption> captions = {{"a seat's stack", 1, false},
                                           {"the pot", 8, false},
                                           {"turned to the viewer", 77, false},
                                           {"flagged", 3, true}};
    for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{640, 480}, {1280, 720}}) {
        window(w, h);
        for (const Caption& c : captions) {
            for (const std::string& text : texts) {
                const std::string at = std::to_string(w) + "x" + std::to_string(h) + ", " + c.what + ": " + text;
                rec->clear();
                gl::t().MatrixMode(GL_MODELVIEW);
                gl::t().LoadIdentity();
                glu::drawTableText(text, c.code, c.flag, 1);
                const CaptionDrawn d = readCaption(*rec, 12, captionPlane(c.code));
                const size_t letters = text.size() - (text[0] == '!' ? 1 : 0);
                ASSERT_EQ(d.glyphs, static_cast<int>(letters)) << at;
                ASSERT_EQ(d.boxes, 1) << at;
                const float boxWidth = d.boxRight - d.boxLeft, textWidth = d.glyphRight - d.glyphLeft;
                EXPECT_LT(d.boxLeft, d.glyphLeft) << at << ": the box reaches past the text's left";
                EXPECT_GT(d.boxRight, d.glyphRight) << at << ": the box reaches past the text's right";
                EXPECT_LT(d.boxLow, d.glyphLow) << at << ": below";
                EXPECT_GT(d.boxHigh, d.glyphHigh) << at << ": above";
                EXPECT_LT(boxWidth, textWidth * 1.6f + 0.05f) << at << ": the box fits the text";
                // Text and box are centred on the caption's place.
                EXPECT_NEAR((d.glyphLeft + d.glyphRight) / 2, 0, boxWidth * 0.03f) << at;
                EXPECT_NEAR((d.boxLeft + d.boxRight) / 2, 0, boxWidth * 0.03f) << at;
            }
        }
    }
}

}  // namespace
