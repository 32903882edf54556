// The application on the display's real OpenGL library (Mesa under Xvfb) in an 800 x 600 window,
// with the framework textures loaded and only the test's own dialogs shown, and the back buffer
// read back for pixel probes. Tests skip without a display.
#pragma once
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "core/draw/glu_cardtextures.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "ran_before.h"
#include "support/tempdir.h"

namespace screentest {

inline std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

// The back buffer, rows top first.
struct Screen {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    int brightness(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    }
    // Virtual units (807 x 607 over the window) to pixels.
    int px(double vx) const { return static_cast<int>(vx * width / 807); }
    int py(double vy) const { return static_cast<int>(vy * height / 607); }
    int brightnessAt(double vx, double vy) const { return brightness(px(vx), py(vy)); }
    // Text: columns of a virtual band holding a pixel much brighter than the band's own middle
    // brightness (its background), and the runs they form. Words are separate runs, so a line of
    // text gives several runs with gaps between them. Rows lit across most of the band are a
    // box's rim or a bar, not text, and are left out.
    struct Ink {
        int columns = 0, runs = 0;
    };
    Ink ink(double x0, double y0, double x1, double y1) const {
        const int X0 = std::max(px(x0), 0), X1 = std::min(px(x1), width);
        const int Y0 = std::max(py(y0), 0), Y1 = std::min(py(y1), height);
        Ink k;
        if (X0 >= X1 || Y0 >= Y1) return k;
        std::vector<int> all;
        for (int y = Y0; y < Y1; ++y)
            for (int x = X0; x < X1; ++x)
                all.push_back(brightness(x, y));
        std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
        const int threshold = std::max(all[all.size() / 2] + 150, 300);
        std::vector<bool> line(static_cast<size_t>(Y1 - Y0));
        for (int y = Y0; y < Y1; ++y) {
            int n = 0;
            for (int x = X0; x < X1; ++x)
                n += brightness(x, y) > threshold;
            line[y - Y0] = n * 10 > (X1 - X0) * 6;
        }
        bool inRun = false;
        for (int x = X0; x < X1; ++x) {
            bool lit = false;
            for (int y = Y0; y < Y1 && !lit; ++y)
                lit = !line[y - Y0] && brightness(x, y) > threshold;
            k.columns += lit;
            k.runs += lit && !inRun;
            inRun = lit;
        }
        return k;
    }
    // The rows of a virtual band that hold text (as `ink` tells it), as virtual units: the first
    // and the last; {-1, -1} when there is none.
    std::pair<double, double> inkRows(double x0, double y0, double x1, double y1) const {
        const int X0 = std::max(px(x0), 0), X1 = std::min(px(x1), width);
        const int Y0 = std::max(py(y0), 0), Y1 = std::min(py(y1), height);
        if (X0 >= X1 || Y0 >= Y1) return {-1, -1};
        std::vector<int> all;
        for (int y = Y0; y < Y1; ++y)
            for (int x = X0; x < X1; ++x)
                all.push_back(brightness(x, y));
        std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
        const int threshold = std::max(all[all.size() / 2] + 150, 300);
        int first = -1, last = -1;
        for (int y = Y0; y < Y1; ++y) {
            int n = 0;
            for (int x = X0; x < X1; ++x)
                n += brightness(x, y) > threshold;
            if (n == 0 || n * 10 > (X1 - X0) * 6) continue;
            if (first < 0) first = y;
            last = y;
        }
        if (first < 0) return {-1, -1};
        return {first * 607.0 / height, (last + 1) * 607.0 / height};
    }
    // The first pixel from (x, y) stepping by (dx, dy) whose brightness rises more than 30 above
    // that at the start: where a box's edge lies along that line (-1 when none within `steps`).
    int edge(int x, int y, int dx, int dy, int steps) const {
        x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
        const int base = brightness(x, y);
        for (int i = 0; i < steps && x >= 0 && x < width && y >= 0 && y < height; ++i, x += dx, y += dy)
            if (brightness(x, y) > base + 30) return dx != 0 ? x : y;
        return -1;
    }
    // Pixels of a virtual rectangle whose brightness differs by more than 30 from that at (bx, by).
    int differing(double x0, double y0, double x1, double y1, double bx, double by) const {
        const int base = brightnessAt(bx, by);
        int n = 0;
        for (int y = py(y0); y < py(y1); ++y)
            for (int x = px(x0); x < px(x1); ++x)
                n += std::abs(brightness(x, y) - base) > 30;
        return n;
    }
};

// Saves the screen as a binary PPM in the folder ZZ_SCREENSHOTS names, when it is set, so the
// drawing can be looked at.
inline void keepScreenshot(const Screen& s, const std::string& name) {
    const char* folder = std::getenv("ZZ_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << s.width << ' ' << s.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(s.rgb.data()), static_cast<std::streamsize>(s.rgb.size()));
}

inline Screen readScreen(int32_t width, int32_t height) {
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

// The application whose wait loops (message boxes) run the test's frame instead of the program's.
class FramedApp : public TOZKApplication {
public:
    using TOZKApplication::TOZKApplication;
    std::function<void()> frame;
    bool runFrame(uint8_t) override {
        if (!frame) return false;
        frame();
        return true;
    }
};

class ScreenTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeClock clock{1000};
    std::unique_ptr<FramedApp> app;
    // The window's size (a test that looks at another sets it in its constructor).
    int32_t windowWidth = 800, windowHeight = 600;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver's allocations are its own. Mesa unloads the driver when the context ends,
        // and then the leak report can no longer name the library to suppress.
        __lsan_disable();
        lsanDisabled_ = true;
#endif
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        files::makeDirs(dir / "config/ZibZibDemo");
        ASSERT_TRUE(ranbefore::writeOptions(sourceDir() + "/data/openzk/ozkopt.dco",
                                            dir / "config/ZibZibDemo/ozkopt.dco"));
        errlog::setSink([](const std::string&) {});
        ui::resetSkin();
        ASSERT_TRUE(ui::loadSkinConfig(sourceDir() + "/data/openzk/config.txt", nullptr));
        platform::setClock(&clock);
        platform::WindowSystem& ws = platform::sdlWindowSystem();
        app = std::make_unique<FramedApp>(ws);
        app->baseFolder = sourceDir();
        ws.setBounds(0, 0, windowWidth, windowHeight);
        app->windowWidth = windowWidth, app->windowHeight = windowHeight;
        ASSERT_NO_THROW(app->setupGL(windowWidth, windowHeight));
        ASSERT_EQ(app->glFailed, 0);
        app->probeGLCapabilities(true);
        app->loadFrameworkTextures(app->appopt.skinFolder);
        ASSERT_NE(app->texElements, 0);
        app->setViewport(windowWidth, windowHeight);
        // Only the test's dialogs: the options dialog closed, and the info panel hidden.
        app->closeDialog(app->settingsDialog);
        app->setDialogShown(app->infoPanel, 0);
    }
    void TearDown() override {
        if (app) app->releaseGLContext();
        app.reset();
        // The card pictures' texture ids belonged to the context that just ended: kept, the next
        // test's card design would be loaded into ids its own context has given to other pictures.
        glu::cardFaceTextures = {};
        glu::cardBackTexture = glu::cardBlankTexture = 0;
        platform::setClock(nullptr);
        errlog::setSink(nullptr);
        ui::resetSkin();
#if defined(__SANITIZE_ADDRESS__)
        if (lsanDisabled_) __lsan_enable();
#endif
    }
    // Shows a dialog with its fade run out.
    void showFadedIn(int32_t d) {
        app->showDialog(d);
        app->updateFades();
        clock.advance(400);
        app->updateFades();
    }
    // Clears to black, draws every dialog and reads the screen back.
    Screen drawn() {
        auto& g = gl::t();
        g.ClearColor(0, 0, 0, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app->drawDialogs(0);
        return readScreen(800, 600);
    }

private:
    bool lsanDisabled_ = false;
};

}  // namespace screentest
