// The dialog renderer on the real OpenGL library (Mesa under Xvfb): a window in each background
// style is drawn where its dialog lies, with its highlight frame on its edges, and nothing
// outside it but the window's own frame.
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
#include "support/tempdir.h"

namespace {

std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

struct Screen {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top first
    int brightness(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    }
    // A point in virtual units (807 x 607 over the window).
    int brightnessAt(double vx, double vy) const {
        return brightness(static_cast<int>(vx * width / 807), static_cast<int>(vy * height / 607));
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

TEST(DialogScreen, WindowsInEveryStyleLieWhereTheirDialogsAreWithTheirFrames) {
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
        ASSERT_NE(app.texElements, 0);
        app.setViewport(800, 600);
        // Only the probe's window: the options dialog closed, and the info panel hidden (as a
        // shown panel without style it is a plain quad over the whole screen).
        app.closeDialog(app.settingsDialog);
        app.setDialogShown(app.infoPanel, 0);
        const int32_t d = app.createDialog(200, 150, 400, 250, 0, "Probe", 1, 5, "", 1);
        app.showDialog(d);
        app.updateFades();
        clock.advance(400);
        app.updateFades();
        for (int32_t style = 1; style <= 3; ++style) {
            app.appopt.windowStyle = style;
            auto& g = gl::t();
            g.ClearColor(0, 0, 0, 1);
            g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            app.drawDialogs(0);
            const Screen s = readScreen(800, 600);
            SCOPED_TRACE("window style " + std::to_string(style));
            // Inside the window its colour, outside it nothing.
            EXPECT_GT(s.brightnessAt(400, 300), 40);
            EXPECT_LT(s.brightnessAt(100, 300), 10);
            EXPECT_LT(s.brightnessAt(700, 500), 10);
            // The highlight frame's left and top strips are brighter than the window beside them.
            int left = 0, top = 0;
            for (int dx = -4; dx <= 4; ++dx)
                left = std::max(left, s.brightnessAt(200 + dx, 300));
            for (int dy = -4; dy <= 4; ++dy)
                top = std::max(top, s.brightnessAt(400, 150 + dy));
            EXPECT_GT(left, s.brightnessAt(220, 300) + 30);
            EXPECT_GT(top, s.brightnessAt(400, 200) + 30);
            // The window's own frame runs along the screen's top edge.
            int edge = 0;
            for (int y = 0; y < 4; ++y)
                edge = std::max(edge, s.brightness(100, y));
            EXPECT_GT(edge, 100);
        }
        app.releaseGLContext();
    }
    platform::setClock(nullptr);
    errlog::setSink(nullptr);
    ui::resetSkin();
}

}  // namespace
