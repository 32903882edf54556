// The card table's frame on the display's OpenGL (Mesa's software renderer under Xvfb): a Zib-Zib
// game in its middle as the driver plays it, and a table of 300 cards, each at graphics quality 1,
// 3 and 5; and one pick under the moving mouse on the middle-of-game table. Without a display the
// benchmarks skip with a message.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_pick.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"
#include "platform/window.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

constexpr int kW = 800, kH = 600;

int32_t quality = 5;

// One window for the whole run, with the framework's and the card design's textures.
TOZKApplication* window(std::string& why) {
    // Kept for the process: ending it at exit would close the GL context after SDL has quit.
    static TOZKApplication* app = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!std::getenv("DISPLAY")) {
            failure = "no display (run under xvfb-run)";
        } else {
            // The card loader writes its temporary pictures into the settings folder: a scratch one.
            char folder[] = "/tmp/zz-bench-XXXXXX";
            if (mkdtemp(folder)) setenv("XDG_CONFIG_HOME", folder, 1);
            ui::resetSkin();
            ui::loadSkinConfig("data/openzk/config.txt", nullptr);
            platform::WindowSystem& ws = platform::sdlWindowSystem();
            app = new TOZKApplication(ws);
            app->baseFolder = ".";
            ws.setBounds(0, 0, kW, kH);
            app->windowWidth = kW, app->windowHeight = kH;
            try {
                app->setupGL(kW, kH);
            } catch (const std::exception& e) {
                failure = std::string("no GL window: ") + e.what();
            }
            if (failure.empty() && app->glFailed) failure = "no GL window";
            if (failure.empty()) {
                app->probeGLCapabilities(true);
                app->loadFrameworkTextures(app->appopt.skinFolder);
                // The plates' names and the skinned boxes are part of the frame, as in the program.
                ui::ui_CreateFonts(*app);
                ui::ui_CreateSurfaces(*app);
                app->setViewport(kW, kH);
            }
        }
    }
    why = failure;
    return failure.empty() ? app : nullptr;
}

// A Zib-Zib game played to its middle: cards on the discard pile, the stock and every hand not
// empty, and the human in seat 1 (who makes no move) to act.
bool middleOfGame(driver::Driver& d, TOZKApplication& app) {
    driver::registerKnownGames();
    driver::Options o;
    o.seed = 11;
    o.levels = {2, 2, 2, 2};
    o.humanSeat1 = true;
    if (!d.startMatch(gameid::kZibZib, o)) return false;
    const bool reached = d.runUntil(
        [] {
            if (spieler[pileTrick].count < 3 || spieler[pileStock].count < 2) return false;
            for (int s = 1; s <= 4; ++s)
                if (spieler[s].count < 2) return false;
            return cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2;
        },
        3000);
    cardtextures::kbladen(app);
    cardtextures::lkb(app);
    tabledrawing::registerServices(app);
    // The state the framework's filled pass hands to the frame event (the frames keep it).
    app.beginRenderPass(1);
    drawseam::Services s = drawseam::get();
    s.quality = [] { return quality; };
    drawseam::set(s);
    return reached;
}

// 300 cards: five in each hand, 180 in the stock, 100 on the discard pile.
void threeHundredCards() {
    auto fill = [](int pile, int n) {
        for (int i = 1; i <= n; ++i)
            spieler[pile].k[i].setCode(skat_1::makeCard((i - 1) % 13 + 1, (i - 1) / 13 % 4 + 1));
        spieler[pile].count = n;
        spielerView[pile] = spieler[pile];
    };
    for (int s = 1; s <= 4; ++s)
        fill(s, 5);
    fill(pileStock, 180);
    fill(pileTrick, 100);
    glu::layoutTable(0);
}

void projection() {
    auto& g = gl::t();
    g.Viewport(0, 0, kW, kH);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 * 3 / 4, double(kW) / kH, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
}

// The window and the game in its middle; false (the benchmark skipped with the reason) without.
bool readyTable(benchmark::State& state, driver::Driver& d) {
    std::string why;
    TOZKApplication* app = window(why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return false;
    }
    if (!middleOfGame(d, *app)) {
        state.SkipWithError("the game did not reach its middle");
        return false;
    }
    return true;
}

void frames(benchmark::State& state, bool full300) {
    driver::Driver d;
    d.recording = false;
    if (!readyTable(state, d)) return;
    if (full300) threeHundredCards();
    quality = static_cast<int32_t>(state.range(0));
    projection();
    auto& g = gl::t();
    for (auto _ : state) {
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glu::drawFrame(0, 0);
        g.Finish();
    }
    tabledrawing::unregisterServices();
    driver::unregisterGames();
}

void BM_TableFrameZibZib(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_TableFrameZibZib)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_TableFrame300Cards(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_TableFrame300Cards)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// One pick under the mouse while seat 1 may act, at a point where a card lies.
void BM_PickUnderTheMouse(benchmark::State& state) {
    driver::Driver d;
    d.recording = false;
    if (!readyTable(state, d)) return;
    quality = 5;
    const uint8_t turn = turnState;
    turnState = 1;
    // The first point of a 20-pixel grid over the window that picks something.
    auto picks = [](int32_t x, int32_t y) {
        projection();
        const int32_t object = glu::pickObject(x, y);
        return object != 0 || glu::pickedPile != 0;
    };
    int32_t px = -1, py = -1;
    for (int32_t y = 10; y < kH && px < 0; y += 20)
        for (int32_t x = 10; x < kW && px < 0; x += 20)
            if (picks(x, y)) px = x, py = y;
    if (px < 0) {
        turnState = turn;
        state.SkipWithError("no point of the window picks a card");
        return;
    }
    int64_t hits = 0;
    // The pointer moves one pixel to and fro: at rest, the last pick's answer would be reused.
    int32_t step = 0;
    for (auto _ : state)
        hits += picks(px + (step++ & 1), py);
    state.counters["x"] = px;
    state.counters["y"] = py;
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    turnState = turn;
    tabledrawing::unregisterServices();
    driver::unregisterGames();
}
BENCHMARK(BM_PickUnderTheMouse)->Unit(benchmark::kMicrosecond);

}  // namespace
