// Picking on a rasterised Zib-Zib table: the pixel under a card's centre, as the recording table
// projects it, picks that card in the real GL selection mode (under Xvfb; skipped without a
// display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define ZZ_GL_DRIVER_ALLOCATIONS __lsan::ScopedDisabler driverAllocations
#else
#define ZZ_GL_DRIVER_ALLOCATIONS
#endif

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_pick.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "platform/glrecorder.h"
#include "platform/window.h"
#include "support/table_stage.h"

namespace {

constexpr int kW = 640, kH = 480;

// The window point of each selection name's vertices, summed, as the recording table projects them.
struct Centre {
    double x = 0, y = 0;
    int n = 0;
};
std::map<GLuint, Centre> centres;
GLuint currentName = 0;

void projectVertex(GLfloat x, GLfloat y, GLfloat z) {
    gl::Recorder* rec = gl::Recorder::active();
    rec->record("Vertex3f", {x, y, z});
    double wx, wy, wz;
    if (gl::project(x, y, z, rec->modelview(), rec->projection(), rec->viewport, wx, wy, wz)) {
        Centre& c = centres[currentName];
        c.x += wx, c.y += wy, ++c.n;
    }
}

class PickScreen : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::TableStage> stage;
    platform::WindowSystem* ws = nullptr;
    std::pair<int32_t, int32_t> cardSizeBefore{glu::cardWidth, glu::cardHeight};

    void SetUp() override {
        // The GL driver allocates from its generated code, where the leak check cannot name it.
        ZZ_GL_DRIVER_ALLOCATIONS;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        ws = &platform::sdlWindowSystem();
        std::string error;
        // The window system is one for the process: a screen test that ran since may have ended
        // the context, which is then made again.
        if (!SDL_GL_GetCurrentContext()) {
            if (!(ws->createWindow("pick", kW, kH, &error) && ws->createContext(&error))) {
                ws = nullptr;
                GTEST_SKIP() << "no GL window: " << error;
            }
            ws->setBounds(0, 0, kW, kH);
        }
        stage = std::make_unique<testsupport::TableStage>(gameid::kZibZib, 4);
        gameMode = 1;
        glu::registerTableDrawing();
        cardSizeBefore = {glu::cardWidth, glu::cardHeight};
        glu::cardWidth = 200;
        glu::cardHeight = 350;
        for (int s = 1; s <= 4; ++s)
            testsupport::TableStage::deal(s, {"K2", "H3", "C4", "P5", "K6"});
        testsupport::TableStage::deal(11, {"C8", "C9", "K2", "H4", "P6", "K7", "H8", "C2", "P3", "K9"});
        testsupport::TableStage::deal(12, {"H7"});
        glu::layoutTable(0);
        turnState = 1;
    }
    void TearDown() override {
        turnState = 0;
        gameMode = 0;
        // The card size is the design's: the next test draws cards of that size.
        glu::cardWidth = cardSizeBefore.first;
        glu::cardHeight = cardSizeBefore.second;
        stage.reset();
        // The window and its context stay for the process: closing them unloads the GL driver,
        // whose own allocations the leak check could then no longer tell from ours.
        camera::setMatrixLoader(nullptr);
    }

    // The window centre of a selection name's card in the picking frame.
    static Centre locate(GLuint name) {
        gl::Recorder rec;
        rec.viewport = {0, 0, kW, kH};
        gl::Table table = gl::t();
        table.LoadName = [](GLuint n) { currentName = n; };
        table.Vertex3f = projectVertex;
        const gl::Table* previous = gl::setTable(&table);
        centres.clear();
        rec.matrixMode = GL_PROJECTION;
        rec.projectionStack.back() = gl::perspective(47.0 * 3 / 4, double(kW) / kH, 1, 50);
        rec.matrixMode = GL_MODELVIEW;
        glu::pickingActive = 1;
        glu::drawFrame(1, 0);
        glu::pickingActive = 0;
        gl::setTable(previous);
        Centre c = centres[name];
        if (c.n > 0) c.x /= c.n, c.y /= c.n;
        return c;
    }

    static void realProjection() {
        auto& g = gl::t();
        g.Viewport(0, 0, kW, kH);
        g.MatrixMode(GL_PROJECTION);
        g.LoadIdentity();
        g.gluPerspective(47.0 * 3 / 4, double(kW) / kH, 1, 50);
        g.MatrixMode(GL_MODELVIEW);
        g.Enable(GL_DEPTH_TEST);
    }
};

TEST_F(PickScreen, TheTopHandCardAndTheStocksTopCardAnswerUnderTheMouse) {
    stage->ctl.mayDraw = 1;
    stage->ctl.drawPile = 11;
    struct Target {
        GLuint name;
        int32_t object, pile, slot;
    };
    for (const Target& t : {Target{105, 5, 0, 0}, Target{2210, 0, 11, 10}}) {
        const Centre c = locate(t.name);
        ASSERT_GT(c.n, 0) << t.name << " is drawn in the picking frame";
        ASSERT_TRUE(c.x > 0 && c.x < kW && c.y > 0 && c.y < kH) << t.name << " at " << c.x << "," << c.y;
        ZZ_GL_DRIVER_ALLOCATIONS;
        realProjection();
        const int32_t object = glu::pickObject(static_cast<int32_t>(c.x), kH - static_cast<int32_t>(c.y));
        EXPECT_EQ(object, t.object) << t.name;
        EXPECT_EQ(glu::pickedPile, t.pile) << t.name;
        EXPECT_EQ(glu::pickedSlot, t.slot) << t.name;
    }
}

// What one pick answers: the hit list as the debug panel shows it, the object, pile and slot.
struct Answer {
    std::string hits;
    int32_t object = 0, pile = 0, slot = 0;
    bool operator==(const Answer& o) const {
        return hits == o.hits && object == o.object && pile == o.pile && slot == o.slot;
    }
};
std::string lastHits;

Answer pickWith(glu::Selection selection, int32_t x, int32_t y) {
    glu::setSelection(selection);
    lastHits.clear();
    glu::pickedObject = glu::pickedPile = glu::pickedSlot = 0;
    const int32_t object = glu::pickObject(x, y);
    glu::setSelection(glu::Selection::cpu);
    return {lastHits, object, glu::pickedPile, glu::pickedSlot};
}

// The CPU's hits are GL's: at the centres of the cards that answer, beside them, on the bare
// cloth and over a grid of the whole window, with face culling on and off, GL's selection mode and
// the CPU give the same hit records and so the same object, pile and slot.
TEST_F(PickScreen, TheCpuFindsTheHitsGlSelectionFinds) {
    stage->ctl.mayDraw = 1;
    stage->ctl.drawPile = 11;
    drawseam::Services s = drawseam::get();
    s.debugText = [](const std::string& text) { lastHits = text; };
    drawseam::set(s);
    const Centre hand = locate(103), top = locate(2210);
    ASSERT_GT(hand.n, 0);
    ASSERT_GT(top.n, 0);
    struct Point {
        const char* name;
        double x, y;  // window pixels, y from the bottom
    };
    const std::vector<Point> points = {
        {"a hand card's centre", hand.x, hand.y},
        {"the stock's top card", top.x, top.y},
        {"above the stock", top.x, top.y + 60},
        {"below the stock", top.x, top.y - 60},
        {"the bare cloth", 20, 20},
        {"the window's corner", 0, 0},
        {"just beside the hand card", hand.x + 12, hand.y},
        {"between hand cards", (locate(101).x + locate(102).x) / 2, hand.y},
    };
    ZZ_GL_DRIVER_ALLOCATIONS;
    int answered = 0, compared = 0;
    for (const bool cull : {false, true}) {
        for (const Point& p : points) {
            realProjection();
            cull ? gl::t().Enable(GL_CULL_FACE) : gl::t().Disable(GL_CULL_FACE);
            const int32_t x = static_cast<int32_t>(p.x), y = kH - static_cast<int32_t>(p.y);
            const Answer inGl = pickWith(glu::Selection::gl, x, y);
            realProjection();
            cull ? gl::t().Enable(GL_CULL_FACE) : gl::t().Disable(GL_CULL_FACE);
            const Answer onCpu = pickWith(glu::Selection::cpu, x, y);
            EXPECT_TRUE(inGl == onCpu) << p.name << (cull ? " (culling)" : "") << ": GL \"" << inGl.hits
                                       << "\" " << inGl.object << " " << inGl.pile << "." << inGl.slot
                                       << ", CPU \"" << onCpu.hits << "\" " << onCpu.object << " " << onCpu.pile
                                       << "." << onCpu.slot;
            ++compared;
        }
        for (int32_t y = 4; y < kH; y += 16)
            for (int32_t x = 4; x < kW; x += 16) {
                realProjection();
                cull ? gl::t().Enable(GL_CULL_FACE) : gl::t().Disable(GL_CULL_FACE);
                const Answer inGl = pickWith(glu::Selection::gl, x, y);
                realProjection();
                cull ? gl::t().Enable(GL_CULL_FACE) : gl::t().Disable(GL_CULL_FACE);
                const Answer onCpu = pickWith(glu::Selection::cpu, x, y);
                EXPECT_TRUE(inGl == onCpu) << x << "," << y << (cull ? " (culling)" : "") << ": GL \""
                                           << inGl.hits << "\", CPU \"" << onCpu.hits << "\"";
                answered += !inGl.hits.empty();
                ++compared;
            }
    }
    gl::t().Disable(GL_CULL_FACE);
    // The grid crosses cards, so the comparison is not only of empty answers.
    EXPECT_GT(answered, 40) << "of " << compared;
}

}  // namespace
