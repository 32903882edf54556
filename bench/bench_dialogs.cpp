// One frame of the dialog renderer with twenty shown dialogs in a 1280 x 720 window on the real
// OpenGL library (Mesa's software renderer under Xvfb): clear, all dialogs, finish. Needs a
// display and the data folder below the current directory (run from the repository).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace {

void DialogFrame(benchmark::State& state, int32_t windowStyle) {
    // The option files the application saves at its end go to a scratch folder.
    static char scratch[] = "/tmp/zz_bench_dialogsXXXXXX";
    static const char* folder = mkdtemp(scratch);
    if (folder) setenv("XDG_CONFIG_HOME", folder, 1);
    platform::WindowSystem& ws = platform::sdlWindowSystem();
    TOZKApplication app(ws);
    app.baseFolder = ".";
    ws.setBounds(0, 0, 1280, 720);
    app.windowWidth = 1280, app.windowHeight = 720;
    try {
        app.setupGL(1280, 720);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (app.glFailed) {
        state.SkipWithError("no OpenGL");
        return;
    }
    app.probeGLCapabilities(true);
    app.loadFrameworkTextures(app.appopt.skinFolder);
    // The 16:9 class, as the program chooses it for this window: the dialogs in the wide viewport.
    app.onResize();
    app.setViewport(1280, 720);
    app.appopt.windowStyle = windowStyle;
    app.appopt.graphicsQuality = 3;
    // Twenty panels in a grid, each with a title and a few elements.
    for (int i = 0; i < 20; ++i) {
        const int32_t d = app.createDialog(10 + (i % 5) * 158, 10 + (i / 5) * 148, 150, 140, 0,
                                           "Dialog " + std::to_string(i + 1), 1, 5, "", 1);
        app.setCurrentDialog(d);
        app.createElement(ekLabel, 10, 8, "Titel", -1, -1, 0, 1);
        app.createElement(ekButton, 10, 50, "Knopf", 120, -1, 0, 1);
        app.createElement(ekCheckBox, 10, 90, "Wahl", -1, -1, 0, 1);
        app.showDialog(d);
    }
    // Measured with the dialogs faded in.
    app.updateFades();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    auto& g = gl::t();
    for (auto _ : state) {
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app.updateFades();
        app.drawDialogs(0);
        g.Finish();
    }
    app.releaseGLContext();
}

BENCHMARK_CAPTURE(DialogFrame, rounded, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DialogFrame, curved, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DialogFrame, plain, 1)->Unit(benchmark::kMillisecond);

}  // namespace
