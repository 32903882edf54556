// The application object for the drawing tests on a fake window system and a recording GL table,
// and the recorded calls read back as primitives (each vertex with the colour and texture point in
// force when it was sent). DrawTest: never started, with a small skin of our own (font textures,
// widths, palette). AppDrawTest: a fake clock and the options of a machine that ran before.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "ran_before.h"
#include "support/tempdir.h"

namespace drawtest {

struct Vertex {
    double x = 0, y = 0, z = 0;
    double r = 1, g = 1, b = 1, a = 1;
    double u = 0, v = 0;
};

struct Primitive {
    GLenum mode = 0;
    std::vector<Vertex> vertices;
};

// Every Begin..End of the recorded calls, in order.
inline std::vector<Primitive> primitives(const gl::Recorder& rec) {
    std::vector<Primitive> out;
    Vertex state;
    bool open = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "Color4f" || c.name == "Color3f") {
            state.r = c.args[0], state.g = c.args[1], state.b = c.args[2];
            state.a = c.name == "Color4f" ? c.args[3] : 1;
        } else if (c.name == "TexCoord2f") {
            state.u = c.args[0], state.v = c.args[1];
        } else if (c.name == "Begin") {
            out.push_back({static_cast<GLenum>(c.args[0]), {}});
            open = true;
        } else if (c.name == "End") {
            open = false;
        } else if (open && (c.name == "Vertex3f" || c.name == "Vertex2f")) {
            Vertex v = state;
            v.x = c.args[0], v.y = c.args[1], v.z = c.name == "Vertex3f" ? c.args[2] : 0;
            out.back().vertices.push_back(v);
        }
    }
    return out;
}

// The window at w x h as the window code sets it up: the client size, the aspect and its wide class,
// the viewport and the scene's projection.
inline void windowOf(TOZKApplication& app, int w, int h) {
    app.clientWidth = w, app.clientHeight = h;
    app.aspect = app.screenAspect = double(w) / h;
    app.aspect169 = w * 9 == h * 16;
    app.aspect1610 = w * 10 == h * 16;
    app.viewportRect[0] = app.viewportRect[1] = 0;
    app.viewportRect[2] = w, app.viewportRect[3] = h;
    auto& g = gl::t();
    g.Viewport(0, 0, w, h);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(app.fieldOfView / 4.0 * 3.0, app.aspect, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();
}

// Where the vertices the recorder kept landed, in window pixels from the top left.
inline TOZKWindowBox keptBox(const gl::Recorder& rec, int windowHeight) {
    TOZKWindowBox b;
    bool any = false;
    for (const auto& p : rec.windowPoints) {
        const double x = p[0], y = windowHeight - p[1];
        if (!any) b = {x, y, x, y};
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        any = true;
    }
    return b;
}

inline std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

class AppDrawTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    platform::FakeClock clock{1000};
    std::unique_ptr<gl::Recorder> rec;
    std::unique_ptr<TOZKApplication> app;
    std::vector<std::pair<int32_t, int32_t>> events;
    std::vector<std::string> logLines;

    void SetUp() override {
        platform::setClock(&clock);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        files::makeDirs(dir / "config/ZibZibDemo");
        // A settings folder that has run before: no first-start test is asked for.
        ASSERT_TRUE(ranbefore::writeOptions(sourceDir() + "/data/openzk/ozkopt.dco",
                                            dir / "config/ZibZibDemo/ozkopt.dco"));
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
        rec = std::make_unique<gl::Recorder>();
        ui::resetSkin();
        ASSERT_TRUE(ui::loadSkinConfig(sourceDir() + "/data/openzk/config.txt", nullptr));
    }
    void TearDown() override {
        app.reset();
        rec.reset();
        ui::resetSkin();
        errlog::setSink(nullptr);
        platform::setClock(nullptr);
    }
    void make(std::vector<std::string> args = {}) {
        app = std::make_unique<TOZKApplication>(ws, std::move(args));
        app->baseFolder = sourceDir();
        app->eventHandler = [this](int32_t x, int32_t y) { events.emplace_back(x, y); };
    }
};

// Never started; a small skin of our own.
class DrawTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    std::unique_ptr<gl::Recorder> rec;
    std::unique_ptr<TOZKApplication> app;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        errlog::setSink([](const std::string&) {});
        rec = std::make_unique<gl::Recorder>();
        ui::resetSkin();
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        app->clientWidth = 807, app->clientHeight = 607;
        app->mouseX = app->mouseY = -1000;
        app->texFont = 90;
        ui::TOZKSkin& s = ui::skin();
        for (int f = 0; f < 4; ++f) {
            s.fonts[f].fontTexture = 10 + f;
            s.fonts[f].charWidths.fill(100);
            s.fonts[f].fontSize = 1, s.fonts[f].fontWidth = 1, s.fonts[f].fontSpacing = 0.1f;
            s.fonts[f].fontColourNo = 1;
        }
        for (int n = 1; n <= 10; ++n)
            s.palette[n] = {n / 10.0f, 0.5f, 0.25f, 1};
        s.currentFont = 1;
        rec->clear();
    }
    void TearDown() override {
        app.reset();
        rec.reset();
        ui::resetSkin();
        errlog::setSink(nullptr);
    }
};

}  // namespace drawtest
