// Letters of a single thin stroke ("l", "i", "1", "!", ...) drawn a few pixels high on the real
// OpenGL library (Mesa under Xvfb), in a 640 x 480 window: each one must come out about as bright
// as a letter of broad strokes. A font picture whose strokes are narrower than the step between
// the texels a shrunk glyph samples lets such a letter fall between the samples: it turns faint
// grey or vanishes ("deal" read as "dea").
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "controller/panels/barlayout.h"
#include "screen_fixture.h"

namespace {

using screentest::Screen;

class ThinGlyphs : public screentest::ScreenTest {
protected:
    ThinGlyphs() { windowWidth = 640, windowHeight = 480; }
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui::ui_CreateFonts(*app);
        ui::ui_CreateSurfaces(*app);
    }
    Screen settled() {
        for (int i = 0; i < 4; ++i) {
            app->updateFades();
            clock.advance(400);
        }
        auto& g = gl::t();
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app->drawDialogs(0);
        return screentest::readScreen(windowWidth, windowHeight);
    }
};

// The glyphs of a band of the screen, left to right: runs of columns holding a pixel clearly
// brighter than the background of its row (a button's face shades from top to bottom), each with
// the brightest pixel it holds above that background.
std::vector<int> glyphPeaks(const Screen& s, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), x1 = std::min(x1, s.width), y0 = std::max(y0, 0), y1 = std::min(y1, s.height);
    std::vector<int> background;
    for (int y = y0; y < y1; ++y) {
        std::vector<int> row;
        for (int x = x0; x < x1; ++x)
            row.push_back(s.brightness(x, y));
        std::nth_element(row.begin(), row.begin() + row.size() / 2, row.end());
        background.push_back(row[row.size() / 2]);
    }
    std::vector<int> peaks;
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        int top = 0;
        for (int y = y0; y < y1; ++y)
            top = std::max(top, s.brightness(x, y) - background[y - y0]);
        const bool lit = top > 90;
        if (lit && !inRun) peaks.push_back(0);
        if (lit) peaks.back() = std::max(peaks.back(), top);
        inRun = lit;
    }
    return peaks;
}

// Every thin letter of the skin fonts, drawn at the sizes the program uses for its smallest texts:
// the decision bar's captions as they are fitted into a Blackjack button of a 640 x 480 window,
// and the small labels of the rules dialogs. Each line shows a broad letter
// first and then the thin one several times, so that it falls on different parts of a pixel.
TEST_F(ThinGlyphs, ThinLettersAreAsBrightAsBroadOnesAtTheSmallestSizes) {
    const int32_t d = app->createDialog(0, 0, 800, 600, 0, "", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const std::vector<barlayout::Button> bar = barlayout::geometry(9, 3, app->getAspect(), false);
    ASSERT_EQ(bar.size(), 3u);
    const int32_t buttonWidth = bar[0].width;  // game 9: Blackjack, three answers
    // The bar's fit: the largest scale from 1.3 down to 0.7 at which the caption fits.
    const int32_t fitted = app->createElement(ekButton, 20, 10, "Bet 50 \x80 and deal", buttonWidth, 40, 0.02f, 1);
    app->element(d, fitted)->storedWidth = buttonWidth;
    app->fitCaptionScale(d, fitted, 0, 1.3f, 0.7f);
    const float barScale = app->element(d, fitted)->scale;
    ASSERT_LT(barScale, 1.3f) << "the caption is shrunk to fit";

    struct Size {
        const char* what;
        uint8_t kind;
        float scale;
    };
    const Size sizes[] = {
        {"bar caption", ekButton, barScale},
        {"rules dialog label", ekLabel, 0.93f},
    };
    const char thin[] = {'l', 'i', 'I', '1', '!', '|', '.'};
    struct Line {
        std::string what;
        int32_t element;
    };
    std::vector<Line> lines;
    // A column of lines per size.
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const Size& size = sizes[i];
        const bool button = size.kind == ekButton;
        for (size_t k = 0; k < std::size(thin); ++k) {
            const char c = thin[k];
            std::string text = "M";
            for (int n = 0; n < 6; ++n)
                text += std::string("   ") + c;
            const int32_t e = app->createElement(size.kind, static_cast<int32_t>(20 + 265 * i),
                                                 static_cast<int32_t>(60 + (button ? 44 : 30) * k), text,
                                                 button ? 250 : 200, button ? 40 : 20, 0.02f, 1);
            app->element(d, e)->scale = size.scale;
            app->element(d, e)->storedWidth = button ? 250 : 200;  // a label's wrap width
            lines.push_back({std::string(size.what) + ", \"" + c + "\"", e});
        }
    }
    app->showDialog(d);
    const Screen s = settled();
    screentest::keepScreenshot(s, "thin_glyphs");
    const TOZKDialog& D = app->diags.dialogs[d];
    for (const Line& line : lines) {
        const TOZKElement& el = D.elements[line.element];
        const bool button = el.kind == ekButton;
        // A button's rounded ends and rim stay out of the band.
        const double x0 = D.x + el.x + (button ? 16 : 0), x1 = D.x + el.x + (button ? el.width - 16 : 170);
        const double y0 = D.top + el.y + (button ? el.height / 4.0 : 0);
        const double y1 = D.top + el.y + (button ? el.height * 3 / 4.0 : 24);
        const std::vector<int> peaks = glyphPeaks(s, s.px(x0), s.py(y0), s.px(x1), s.py(y1));
        EXPECT_EQ(peaks.size(), 7u) << line.what << ": the broad letter and six thin ones, each its own";
        if (peaks.size() != 7) continue;
        const int broad = peaks[0];
        for (size_t k = 1; k < peaks.size(); ++k)
            EXPECT_GE(peaks[k] * 10, broad * 7)
                << line.what << " number " << k << ": " << peaks[k] << " against " << broad << " of \"M\"";
    }
}

}  // namespace
