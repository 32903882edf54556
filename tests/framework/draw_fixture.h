// The application object, never started, on a fake window system and a recording GL table, with
// a small skin of our own (font textures, widths, palette) for the drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/fakewindow.h"
#include "platform/glrecorder.h"
#include "support/tempdir.h"

namespace drawtest {

// One GL_QUADS / fan primitive as recorded: its vertices with the colour and texture coordinate
// in force at each.
struct Vertex {
    double x, y, z, u, v, r, g, b, a;
};
struct Primitive {
    int mode = 0;
    std::vector<Vertex> v;
};

inline std::vector<Primitive> primitives(const gl::Recorder& rec) {
    std::vector<Primitive> out;
    double colour[4] = {1, 1, 1, 1}, tex[2] = {0, 0};
    bool open = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "Begin") {
            out.push_back({static_cast<int>(c.args[0]), {}});
            open = true;
        } else if (c.name == "End") {
            open = false;
        } else if (c.name == "Color4f") {
            for (int i = 0; i < 4; ++i)
                colour[i] = c.args[i];
        } else if (c.name == "TexCoord2f") {
            tex[0] = c.args[0], tex[1] = c.args[1];
        } else if (c.name == "Vertex3f" && open) {
            out.back().v.push_back({c.args[0], c.args[1], c.args[2], tex[0], tex[1], colour[0], colour[1],
                                    colour[2], colour[3]});
        }
    }
    return out;
}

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
