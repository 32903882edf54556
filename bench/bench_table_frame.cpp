// The card table's frame on the display's OpenGL (Mesa's software renderer under Xvfb): a Zib-Zib
// game in its middle as the driver plays it, and a table of 300 cards, each at graphics quality 1,
// 3 and 5 in windows of 640 x 480, 1280 x 720 and 1920 x 1080; the middle of the game with the
// shadows option; a long Rommé game's table with its melds; and one pick under the moving mouse
// on the middle-of-game table. Without a display the benchmarks skip with a message. The chip
// table follows: filled directly, and the Poker table of six seats as the program plays it (the
// pay-out after set-up and a hand in its middle), to be read beside Zib-Zib's middle of the game
// in the same run.
//
// The rasterizer works on threads of its own (LP_NUM_THREADS), so the CPU column is the whole
// process's time per frame; the time column is the wall clock. Run it under an X screen of at
// least 1920 x 1080 (xvfb-run -s "-screen 0 1920x1080x24").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench/chip_scene.h"
#include "bench/table_pictures.h"
#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_pick.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "games/casino/pokerchips_draw.h"
#include "platform/cputime.h"
#include "platform/gl.h"
#include "platform/window.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace {

constexpr int kW = 800, kH = 600;

// The window's size for the frames being measured.
int width = kW, height = kH;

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

// The window, or nullptr with the benchmark skipped for the reason.
TOZKApplication* windowFor(benchmark::State& state) {
    std::string why;
    TOZKApplication* app = window(why);
    if (!app) state.SkipWithError(why.c_str());
    return app;
}

// The cards' and portraits' pictures (and the chips' at a chip table), the table's drawing
// services and the filled pass's state the frames keep, as the program sets them up.
void loadTablePictures(TOZKApplication& app, bool chips) {
    tablepictures::load(app, chips);
    app.beginRenderPass(1);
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
    loadTablePictures(app, false);
    drawseam::Services s = drawseam::get();
    s.quality = [] { return quality; };
    drawseam::set(s);
    return reached;
}

// A Rommé game of four computer seats played on until at least 31 cards lie in the melds (pile
// 12) and no card is on its way: a long game's table, every hand still held.
bool rommeMelds(driver::Driver& d, TOZKApplication& app) {
    driver::registerKnownGames();
    driver::Options o;
    o.levels = {2, 2, 2, 2};
    for (uint32_t seed = 5; seed < 25; ++seed) {
        o.seed = seed;
        if (!d.startMatch(gameid::kRomme, o)) return false;
        const bool reached = d.runUntil(
            [] {
                if (spieler[pileTrick].count < 31 || cg.gs.bl.awaitArrival != 0) return false;
                for (int s = 1; s <= playerCount; ++s)
                    if (spieler[s].count < 1) return false;
                for (int p : {1, 2, 3, 4, int(pileStock), int(pileTrick)})
                    for (int i = 1; i <= spieler[p].count; ++i)
                        if (spieler[p].k[i].flight.active) return false;
                return true;
            },
            20000);
        if (reached) {
            loadTablePictures(app, false);
            drawseam::Services s = drawseam::get();
            s.quality = [] { return quality; };
            drawseam::set(s);
            return true;
        }
    }
    return false;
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
    g.Viewport(0, 0, width, height);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(47.0 * 3 / 4, double(width) / height, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
}

// Resizes the window (the height of a width is that of its class) and waits, with a cap, until
// its drawable has the new size: the drawable takes the window's size when a frame is shown, and
// then the corner pixel of a red clear reads back red.
void resize(TOZKApplication& app, int32_t w, int32_t h = 0) {
    width = w;
    height = h > 0 ? h : w == 640 ? 480 : w * 9 / 16;
    platform::WindowSystem& ws = platform::sdlWindowSystem();
    ws.setBounds(0, 0, width, height);
    // The window's aspect class and side margins, as the program takes them from a resize.
    app.onResize();
    auto& g = gl::t();
    for (int attempt = 0; attempt < 20000; ++attempt) {
        platform::Event e;
        while (ws.pollEvent(e)) {
        }
        ws.swap();
        g.Viewport(0, 0, width, height);
        g.ClearColor(1, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT);
        uint8_t corner[3] = {};
        g.PixelStorei(GL_PACK_ALIGNMENT, 1);
        g.ReadBuffer(GL_BACK);
        g.ReadPixels(width - 1, height - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
        if (corner[0] == 255 && corner[1] == 0) break;
    }
    g.ClearColor(0, 0, 0, 1);
}

// The window and the game in its middle; false (the benchmark skipped with the reason) without.
bool readyTable(benchmark::State& state, driver::Driver& d) {
    TOZKApplication* app = windowFor(state);
    if (!app) return false;
    if (!middleOfGame(d, *app)) {
        state.SkipWithError("the game did not reach its middle");
        return false;
    }
    return true;
}

void frames(benchmark::State& state, bool full300, uint8_t frameType = 0, bool romme = false) {
    driver::Driver d;
    d.recording = false;
    if (romme) {
        TOZKApplication* app = windowFor(state);
        if (!app) return;
        if (!rommeMelds(d, *app)) {
            state.SkipWithError("no Rommé game reached 31 melded cards");
            driver::unregisterGames();
            return;
        }
        state.counters["melded"] = spieler[pileTrick].count;
    } else if (!readyTable(state, d)) {
        return;
    }
    if (full300) threeHundredCards();
    quality = static_cast<int32_t>(state.range(0));
    std::string why;
    resize(*window(why), static_cast<int32_t>(state.range(1)));
    projection();
    auto& g = gl::t();
    auto frame = [&] {
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glu::drawFrame(frameType, 0);
        g.Finish();
    };
    // Only the frames after a first one are timed (and counted under callgrind,
    // bench/count_table_frame): the first compiles the rasterizer's shaders and takes the
    // backdrop's picture, and on a loaded machine took longer than the benchmark's whole minimum
    // time, so that a case ran that one frame alone.
    frame();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state)
        frame();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    if (RUNNING_ON_VALGRIND) {
        static int64_t counted = 0;
        counted += state.iterations();
        std::fprintf(stderr, "frames counted: %lld\n", static_cast<long long>(counted));
    }
    // With ZZ_TABLE_FRAME_PICTURES naming a folder, the last frame of each case is kept there as a
    // picture (two builds' pictures compared show whether a change moved a pixel).
    if (const char* folder = std::getenv("ZZ_TABLE_FRAME_PICTURES"); folder && *folder) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        g.PixelStorei(GL_PACK_ALIGNMENT, 1);
        g.ReadBuffer(GL_BACK);
        g.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        const char* scene = romme            ? "RommeMelds"
                            : full300        ? "300Cards"
                            : frameType == 2 ? "ZibZibShadows"
                                             : "ZibZib";
        const std::string name =
            std::string(scene) + "_quality" + std::to_string(quality) + "_" + std::to_string(width);
        if (FILE* f = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb")) {
            std::fprintf(f, "P6\n%d %d\n255\n", width, height);
            // Rows from the top, as the picture is seen.
            for (int y = height - 1; y >= 0; --y)
                std::fwrite(rgb.data() + static_cast<size_t>(y) * width * 3, 1,
                            static_cast<size_t>(width) * 3, f);
            std::fclose(f);
        }
    }
    tabledrawing::unregisterServices();
    driver::unregisterGames();
}

void BM_TableFrameZibZib(benchmark::State& state) {
    frames(state, false);
}
// Quality, window width.
void frameCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"quality", "width"});
    b->ArgsProduct({{1, 3, 5}, {640, 1280, 1920}});
    b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TableFrameZibZib)->Apply(frameCases);

void BM_TableFrame300Cards(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_TableFrame300Cards)->Apply(frameCases);

// A long Rommé game's table: at least 31 cards in the melds, at quality 5.
void BM_TableFrameRommeMelds(benchmark::State& state) {
    frames(state, false, 0, true);
}
BENCHMARK(BM_TableFrameRommeMelds)
    ->ArgNames({"quality", "width"})
    ->ArgsProduct({{5}, {640, 1280, 1920}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The middle-of-game table with the shadows option (stencil shadow volumes), at quality 5.
void BM_TableFrameZibZibShadows(benchmark::State& state) {
    frames(state, false, 2);
}
BENCHMARK(BM_TableFrameZibZibShadows)
    ->ArgNames({"quality", "width"})
    ->ArgsProduct({{5}, {640, 1280, 1920}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One pick under the mouse while seat 1 may act, at a point where a card lies.
void BM_PickUnderTheMouse(benchmark::State& state) {
    driver::Driver d;
    d.recording = false;
    if (!readyTable(state, d)) return;
    quality = 5;
    std::string why;
    resize(*window(why), kW, kH);
    const uint8_t turn = turnState;
    turnState = 1;
    // The first point of a 20-pixel grid over the window that picks something.
    auto picks = [](int32_t x, int32_t y) {
        projection();
        const int32_t object = glu::pickObject(x, y);
        return object != 0 || glu::pickedPile != 0;
    };
    int32_t px = -1, py = -1;
    for (int32_t y = 10; y < height && px < 0; y += 20)
        for (int32_t x = 10; x < width && px < 0; x += 20)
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
BENCHMARK(BM_PickUnderTheMouse)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// The chip table: a Poker table of six seats filled directly (its own step is still to come), at
// quality 1, 2 and 3 in windows of 800 x 600 and 1280 x 720. "300 chips": 40 at each seat, the
// bank and the pot; "full": every seat at the largest start stack, a large pot, 180 chips in
// flight. And the pick under the pointer over seat 1's stacks.
pokerchips::tAnimationHandler chipHandler;

// The chips' pictures as the program hands them to the chip drawing, and the frames' quality.
void drawChipsAtBenchQuality() {
    pokerchips::DrawHost h;
    h.textures = [](int32_t& faces, int32_t& markers, int32_t& rims) {
        faces = cardtextures::currentChipTextures[1];
        markers = cardtextures::currentChipTextures[2];
        rims = cardtextures::currentChipTextures[3];
    };
    pokerchips::setDrawHost(h);
    drawseam::Services s = drawseam::get();
    s.quality = [] { return quality; };
    drawseam::set(s);
}

bool readyChipTable(benchmark::State& state, const chipscene::Options& o) {
    TOZKApplication* app = windowFor(state);
    if (!app) return false;
    chipscene::build(o, chipHandler);
    cardtextures::kbladen(*app);
    cardtextures::lkb(*app);
    cardtextures::pk_loadchips(*app);
    tabledrawing::registerServices(*app);
    app->beginRenderPass(1);
    pokerchips::install();
    pokerchips::setAnimator(&chipHandler);
    drawChipsAtBenchQuality();
    return true;
}

void endChipTable() {
    pokerchips::setDrawHost(pokerchips::DrawHost());
    pokerchips::uninstall();
    pokerchips::setFacts(pokerchips::Facts());
    tabledrawing::unregisterServices();
}

void chipFrames(benchmark::State& state, const chipscene::Options& o) {
    if (!readyChipTable(state, o)) return;
    quality = static_cast<int32_t>(state.range(0));
    std::string why;
    const auto w = static_cast<int32_t>(state.range(1));
    resize(*window(why), w, w == 800 ? 600 : w * 9 / 16);
    projection();
    auto& g = gl::t();
    auto frame = [&] {
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glu::drawFrame(0, 0);
        g.Finish();
    };
    if (RUNNING_ON_VALGRIND) frame();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state)
        frame();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    if (RUNNING_ON_VALGRIND) {
        static int64_t counted = 0;
        counted += state.iterations();
        std::fprintf(stderr, "frames counted: %lld\n", static_cast<long long>(counted));
    }
    int32_t chips = 0;
    for (int32_t seat = 1; seat <= pokerchips::kChipSeats; ++seat)
        for (const auto& st : pokerchips::chipSeats[seat].stacks) chips += st.count;
    state.counters["chips"] = chips;
    state.counters["flying"] = chipHandler.moveCount();
    endChipTable();
}

void chipCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"quality", "width"});
    b->ArgsProduct({{1, 2, 3}, {800, 1280}});
    b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_TableFrameChips300(benchmark::State& state) {
    chipscene::Options o;
    o.threeHundred = true;
    o.flying = 0;
    chipFrames(state, o);
}
BENCHMARK(BM_TableFrameChips300)->Apply(chipCases);

// The same table without a chip: what the chips add is the difference.
void BM_TableFrameChips0(benchmark::State& state) {
    chipscene::Options o;
    o.threeHundred = true;
    o.flying = 0;
    o.empty = true;
    chipFrames(state, o);
}
BENCHMARK(BM_TableFrameChips0)->Apply(chipCases);

void BM_TableFrameChipsFull(benchmark::State& state) {
    chipscene::Options o;
    o.bigStacks = true;
    o.flying = 180;
    chipFrames(state, o);
}
BENCHMARK(BM_TableFrameChipsFull)->Apply(chipCases);

// Laying the full table out again, as a change of the window's shape does: the seats' searches of
// free cloth, the markers' and the pot's, at six seats in the program's own window and in a wide
// one. Not a frame's work, but a resize waits for it.
void BM_ChipTableLayout(benchmark::State& state) {
    chipscene::Options o;
    o.bigStacks = true;
    o.flying = 0;
    if (!readyChipTable(state, o)) return;
    std::string why;
    const auto w = static_cast<int32_t>(state.range(0));
    resize(*window(why), w, w == 640 ? 480 : w * 9 / 16);
    projection();
    for (auto _ : state) pokerchips::relayoutAllStacks();
    endChipTable();
}
BENCHMARK(BM_ChipTableLayout)
    ->ArgNames({"width"})
    ->Arg(640)
    ->Arg(1280)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The picking frame over seat 1's stacks while the chips fly (each frame picks anew).
void BM_PickChipStacks(benchmark::State& state) {
    chipscene::Options o;
    o.bigStacks = true;
    o.flying = 180;
    if (!readyChipTable(state, o)) return;
    quality = 3;
    std::string why;
    resize(*window(why), kW, kH);
    const uint8_t turn = turnState;
    turnState = 1;
    cg.gs.bl.mayPlayCard = 1;
    drawseam::Services s = drawseam::get();
    s.isHumanSeat = [](int32_t seat) { return seat == 1; };
    drawseam::set(s);
    cg.gs.akspieler = 1;
    int32_t step = 0;
    for (auto _ : state) {
        projection();
        glu::pickObject(300 + (step++ & 1), 430);
    }
    turnState = turn;
    endChipTable();
}
BENCHMARK(BM_PickChipStacks)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);


// The Poker table as the program plays it: six computer seats of a No Limit match through the
// real controller, the chip table and its animation, at the program's own quality (3) in windows
// of 640 x 480 and 1280 x 720, beside Zib-Zib's middle of the game above. Phase 0: the pay-out
// after set-up, each frame the driver's step and the drawing, from the match's start until the
// bank's starting money has landed at every seat (then the match starts again, outside the
// timing); phase 1: a hand in its middle (the flop on the board, bets in the pot), drawn as it
// stands. The "frames" counter is the pay-out's length in frames of 16 ms.
bool payingOut() {
    return cg.gs.phase == 2 || (cg.gs.phase == 1 && cg.gs.stepCounter == -1) || cg.gs.phase == 0;
}

bool startPoker(driver::Driver& d, TOZKApplication& app) {
    driver::Options o;
    o.seed = 23;
    o.players = 6;
    o.levels = {2, 2, 2, 2, 2, 2};
    o.options = {{"stack", "2"}, {"limit", "no"}};
    if (!d.startMatch(gameid::kPoker, o)) return false;
    loadTablePictures(app, true);
    drawChipsAtBenchQuality();
    return true;
}

void BM_TableFramePoker(benchmark::State& state) {
    TOZKApplication* app = windowFor(state);
    if (!app) return;
    driver::registerKnownGames();
    driver::Driver d;
    d.recording = false;
    if (!startPoker(d, *app)) {
        state.SkipWithError("no Poker match");
        driver::unregisterGames();
        return;
    }
    const bool payOut = state.range(0) == 0;
    quality = 3;
    resize(*app, static_cast<int32_t>(state.range(1)));
    auto& g = gl::t();
    auto draw = [&] {
        projection();
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glu::drawFrame(0, 0);
        g.Finish();
    };
    int64_t payOutFrames = 0, matches = 1;
    if (!payOut) {
        std::string stop;
        const bool reached = d.runUntil(
            [] {
                const pokerchips::tAnimationHandler* h = pokerchips::animator();
                return cg.gs.phase == 4 && spieler[pileTrick].count >= 3 && pokerchips::chipSum(pokerchips::kPotSeat) > 0 &&
                       h && h->moveCount() == 0;
            },
            5000, &stop);
        if (!reached) {
            state.SkipWithError(("no hand reached its flop: " + stop).c_str());
            pokerchips::setDrawHost(pokerchips::DrawHost());
            tabledrawing::unregisterServices();
            driver::unregisterGames();
            return;
        }
        draw();
    }
    for (auto _ : state) {
        if (payOut) {
            if (!payingOut()) {
                state.PauseTiming();
                startPoker(d, *app);
                ++matches;
                state.ResumeTiming();
            }
            d.frame();
            ++payOutFrames;
        }
        draw();
    }
    if (payOut) state.counters["frames"] = static_cast<double>(payOutFrames) / static_cast<double>(matches);
    int32_t chips = 0;
    for (int32_t seat = 1; seat <= pokerchips::kChipSeats; ++seat)
        for (const auto& st : pokerchips::chipSeats[seat].stacks) chips += st.count;
    state.counters["chips"] = chips;
    pokerchips::setDrawHost(pokerchips::DrawHost());
    tabledrawing::unregisterServices();
    driver::unregisterGames();
}
BENCHMARK(BM_TableFramePoker)
    ->ArgNames({"midhand", "width"})
    ->ArgsProduct({{0, 1}, {640, 1280}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The first 300 frames after a Poker table of six seats is set up, as the program runs them: each
// frame the driver's step and the drawing, from the match's start (the bank paying out the
// starting money, the markers, the blinds, the first hand's cards). The process's CPU time of each
// frame is kept, and the counters give it by parts: the first frame (which compiles the
// rasterizer's shaders), frames 2-10, 11-60 and 61-300, the slowest after the first, and how many
// took more than 40 ms. Run each case in a process of its own
// (--benchmark_filter='PokerFirstFrames/width:1280'): the chips' lists, the pictures and the
// rasterizer's shaders a case made stay for the rest of the process.
// With ZZ_FIRST_FRAMES naming a file, each frame's milliseconds are written there, one a line.
double processMs() {
    return platform::processCpuSeconds() * 1e3;
}

void BM_PokerFirstFrames(benchmark::State& state) {
    TOZKApplication* app = windowFor(state);
    if (!app) return;
    driver::registerKnownGames();
    constexpr int32_t kFrames = 300;
    std::vector<double> ms(kFrames, 0.0);
    for (auto _ : state) {
        state.PauseTiming();
        driver::Driver d;
        d.recording = false;
        if (!startPoker(d, *app)) {
            state.SkipWithError("no Poker match");
            break;
        }
        quality = 3;
        resize(*app, static_cast<int32_t>(state.range(0)));
        auto& g = gl::t();
        state.ResumeTiming();
        for (int32_t f = 0; f < kFrames; ++f) {
            const double start = processMs();
            d.frame();
            projection();
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glu::drawFrame(0, 0);
            g.Finish();
            ms[f] = processMs() - start;
        }
        state.PauseTiming();
        pokerchips::setDrawHost(pokerchips::DrawHost());
        tabledrawing::unregisterServices();
        state.ResumeTiming();
    }
    auto mean = [&](int32_t from, int32_t to) {
        double sum = 0;
        for (int32_t f = from; f < to; ++f)
            sum += ms[f];
        return sum / (to - from);
    };
    state.counters["first_ms"] = ms[0];
    state.counters["f2_10_ms"] = mean(1, 10);
    state.counters["f11_60_ms"] = mean(10, 60);
    state.counters["f61_300_ms"] = mean(60, kFrames);
    state.counters["slowest_ms"] = *std::max_element(ms.begin() + 1, ms.end());
    state.counters["over40"] =
        static_cast<double>(std::count_if(ms.begin() + 1, ms.end(), [](double v) { return v > 40; }));
    if (const char* file = std::getenv("ZZ_FIRST_FRAMES"); file && *file) {
        if (FILE* f = std::fopen(file, "w")) {
            for (double v : ms)
                std::fprintf(f, "%.3f\n", v);
            std::fclose(f);
        }
    }
    driver::unregisterGames();
}
BENCHMARK(BM_PokerFirstFrames)
    ->ArgNames({"width"})
    ->Arg(640)
    ->Arg(1280)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
