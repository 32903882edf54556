// Elements of every kind on the real OpenGL library (Mesa under Xvfb): a panel with a button, a
// check box, an edit field, a list, a label and a frame is drawn by the renderer; pixel probes
// check that each element's face or text is where it stands and the panel around them is plain.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "platform/window.h"
#include "support/tempdir.h"

namespace {

std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

// The back buffer, rows top first, probed in virtual units (807 x 607 over the window).
struct Screen {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    int at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    }
    int px(double vx) const { return static_cast<int>(vx * width / 807); }
    int py(double vy) const { return static_cast<int>(vy * height / 607); }
    // How many pixels of a virtual rectangle differ from the colour at (bx, by) by more than 30.
    int differing(double x0, double y0, double x1, double y1, double bx, double by) const {
        const int base = at(px(bx), py(by));
        int n = 0;
        for (int y = py(y0); y < py(y1); ++y)
            for (int x = px(x0); x < px(x1); ++x)
                n += std::abs(at(x, y) - base) > 30;
        return n;
    }
};

Screen readScreen(int32_t width, int32_t height) {
    auto& g = gl::t();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 3);
    g.Finish();
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadBuffer(GL_BACK);
    g.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    Screen s;
    s.width = width, s.height = height;
    s.rgb.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y)
        std::copy(bottomUp.begin() + (height - 1 - y) * row, bottomUp.begin() + (height - y) * row,
                  s.rgb.begin() + y * row);
    return s;
}

TEST(ElementScreen, EveryKindShowsWhereItStands) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    files::makeDirs(dir / "config/ZibZibDemo");
    files::writeTextAtomic(dir / "config/ZibZibDemo/ozkopt.dco", "");
    errlog::setSink([](const std::string&) {});
    ui::resetSkin();
    ASSERT_TRUE(ui::loadSkinConfig(sourceDir() + "/data/openzk/config.txt", nullptr));
    platform::FakeClock clock(1000);
    platform::setClock(&clock);
    {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver's allocations are its own. Mesa unloads the driver when the context ends,
        // and then the leak report can no longer name the library to suppress.
        __lsan::ScopedDisabler driverAllocations;
#endif
        platform::WindowSystem& ws = platform::sdlWindowSystem();
        TOZKApplication app(ws);
        app.baseFolder = sourceDir();
        ws.setBounds(0, 0, 800, 600);
        app.windowWidth = 800, app.windowHeight = 600;
        ASSERT_NO_THROW(app.setupGL(800, 600));
        ASSERT_EQ(app.glFailed, 0);
        app.probeGLCapabilities(true);
        app.loadFrameworkTextures(app.appopt.skinFolder);
        ui::ui_CreateFonts(app);
        ui::ui_CreateSurfaces(app);
        app.setViewport(800, 600);
        app.closeDialog(app.settingsDialog);
        app.setDialogShown(app.infoPanel, 0);

        const int32_t d = app.createDialog(100, 100, 600, 400, 0, "#elements", 0, 0, "", 1);
        app.setCurrentDialog(d);
        const int32_t button = app.createElement(ekButton, 20, 20, "Weiter", 140, 34, 0, 1);
        const int32_t check = app.createElement(ekCheckBox, 20, 100, "Ton", -1, -1, 0, 1);
        const int32_t edit = app.createElement(ekEdit, 300, 20, "Name", 200, 22, 0, 1);
        const int32_t list = app.createElement(ekList, 300, 120, "", 200, 150, 0, 1);
        for (const char* s : {"Erster Eintrag", "Zweiter Eintrag", "Dritter Eintrag"})
            app._addstring(list, s, 0);
        const int32_t label = app.createElement(ekLabel, 20, 200, "MMMMMMMM WWWWWWWW", 0, 0, 0, 1);
        // The widths text is wrapped and cut at (the aspect fitting keeps them in the program).
        app.element(d, label)->storedWidth = 400;
        app.element(d, edit)->storedWidth = 200;
        (void)button, (void)check;
        app.showDialog(d);
        app.updateFades();
        clock.advance(400);
        app.updateFades();

        auto& g = gl::t();
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app.drawDialogs(0);
        const Screen s = readScreen(800, 600);
        // The empty middle of the panel is the reference.
        const double bx = 250, by = 450;
        struct Probe {
            const char* what;
            double x0, y0, x1, y1;
        } probes[] = {
            {"button face and caption", 120, 120, 260, 154},
            {"check box", 110, 195, 150, 225},
            {"edit field box", 400, 118, 600, 142},
            {"list rows", 400, 220, 600, 290},
            {"label text", 120, 300, 320, 330},
        };
        for (const Probe& p : probes) {
            const int n = s.differing(p.x0, p.y0, p.x1, p.y1, bx, by);
            const int area = (s.px(p.x1) - s.px(p.x0)) * (s.py(p.y1) - s.py(p.y0));
            EXPECT_GT(n, area / 20) << p.what;
        }
        EXPECT_EQ(s.differing(200, 420, 300, 480, bx, by), 0) << "the panel around the elements is plain";
        app.releaseGLContext();
    }
    platform::setClock(nullptr);
    errlog::setSink(nullptr);
    ui::resetSkin();
}

}  // namespace
