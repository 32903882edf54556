// The application object for the renderer tests: a fake window system and clock, a recording GL table, the
// options of a machine that ran before, and the recorded calls read back as primitives (each
// vertex with the colour and texture point in force when it was sent).
#pragma once
#include <gtest/gtest.h>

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
#include "support/tempdir.h"

namespace appdrawtest {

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
        files::writeTextAtomic(dir / "config/ZibZibDemo/ozkopt.dco", "");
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

}  // namespace appdrawtest
