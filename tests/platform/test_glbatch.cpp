// State switches held back until something draws: what reaches the renderer, and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/glbatch.h"
#include "platform/glrecorder.h"

namespace {

// The calls that reached the recorder, as "Name" or "Name(first argument)".
std::vector<std::string> reached(const gl::Recorder& rec) {
    std::vector<std::string> out;
    for (const gl::Call& c : rec.calls) {
        std::string s = c.name;
        if (!c.args.empty() && (c.name == "Enable" || c.name == "Disable" || c.name == "DepthMask"))
            s += "(" + std::to_string(static_cast<long>(c.args[0])) + ")";
        out.push_back(s);
    }
    return out;
}

std::string on(GLenum cap) { return "Enable(" + std::to_string(cap) + ")"; }
std::string off(GLenum cap) { return "Disable(" + std::to_string(cap) + ")"; }

void triangle() {
    auto& g = gl::t();
    g.Begin(GL_TRIANGLES);
    g.Vertex3f(0, 0, 0), g.Vertex3f(1, 0, 0), g.Vertex3f(0, 1, 0);
    g.End();
}

// A card's way: texturing and blending on, the card, both off again; the next card the same.
TEST(StateBatch, SwitchesTakenBackBeforeTheNextDrawNeverReachTheRenderer) {
    gl::Recorder rec;
    {
        gl::StateBatch batch;
        auto& g = gl::t();
        for (int card = 0; card < 3; ++card) {
            g.Enable(GL_TEXTURE_2D);
            g.Enable(GL_BLEND);
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            g.Translatef(0.1f, 0, 0);
            triangle();
            g.DepthFunc(GL_LEQUAL);
            g.Disable(GL_TEXTURE_2D);
            g.Disable(GL_BLEND);
        }
    }
    EXPECT_EQ(rec.count("Enable"), 2) << "once each, before the first card";
    EXPECT_EQ(rec.count("BlendFunc"), 1);
    EXPECT_EQ(rec.count("DepthFunc"), 1) << "before the second card";
    EXPECT_EQ(rec.count("Begin"), 3);
    EXPECT_EQ(rec.count("Translatef"), 3) << "matrices go straight on";
    // What the last card switched off reaches the renderer when the batch ends.
    const std::vector<std::string> calls = reached(rec);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{off(GL_TEXTURE_2D), off(GL_BLEND)}));
    EXPECT_EQ(rec.enabled.count(GL_TEXTURE_2D), 0u);
    EXPECT_EQ(rec.enabled.count(GL_BLEND), 0u);
}

// Whatever may depend on a held-back switch sees it in force: a primitive, a clear, a question,
// a texture upload.
TEST(StateBatch, EveryCallThatCouldDependOnASwitchFindsItApplied) {
    struct Case {
        const char* what;
        void (*call)();
        std::string name;  // as it reaches the recorder; empty: not recorded
    };
    const Case cases[] = {
        {"a primitive", [] { gl::t().Begin(GL_QUADS); }, "Begin"},
        {"a clear", [] { gl::t().Clear(GL_COLOR_BUFFER_BIT); }, "Clear"},
        {"a scissor", [] { gl::t().Scissor(0, 0, 1, 1); }, "Scissor"},
        {"a question",
         [] {
             GLint v[4] = {};
             gl::t().GetIntegerv(GL_VIEWPORT, v);
         },
         ""},
        {"a copy into a texture", [] { gl::t().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1, 1); },
         "CopyTexSubImage2D"},
        {"a capability that acts at once", [] { gl::t().Enable(GL_COLOR_MATERIAL); }, on(GL_COLOR_MATERIAL)},
    };
    for (const Case& c : cases) {
        gl::Recorder rec;
        gl::StateBatch batch;
        gl::t().Enable(GL_LIGHTING);
        gl::t().DepthMask(0);
        EXPECT_TRUE(rec.calls.empty()) << c.what;
        c.call();
        EXPECT_EQ(rec.enabled.count(GL_LIGHTING), 1u) << c.what;
        EXPECT_EQ(rec.count("DepthMask"), 1) << c.what;
        // The call itself after them (the recorder keeps no questions).
        const std::vector<std::string> calls = reached(rec);
        if (!c.name.empty()) {
            ASSERT_EQ(calls.size(), 3u) << c.what;
            EXPECT_EQ(calls.back(), c.name) << c.what;
        }
    }
    // IsEnabled answers the switch held back.
    gl::Recorder rec;
    gl::StateBatch batch;
    gl::t().Enable(GL_BLEND);
    EXPECT_EQ(gl::t().IsEnabled(GL_BLEND), GL_TRUE);
}

// After a restore of saved attributes or a display list the renderer's state is not what the
// batch last passed on: the next switch reaches it even when it repeats the last one.
TEST(StateBatch, AfterARestoreOrAListTheNextSwitchAlwaysReachesTheRenderer) {
    struct Case {
        const char* what;
        void (*between)();
    };
    const Case cases[] = {
        {"restored attributes",
         [] {
             gl::t().PushAttrib(GL_ENABLE_BIT);
             gl::t().PopAttrib();
         }},
        {"a called list", [] { gl::t().CallList(1); }},
        {"a compiled list",
         [] {
             gl::t().NewList(1, GL_COMPILE);
             gl::t().EndList();
         }},
    };
    for (const Case& c : cases) {
        gl::Recorder rec;
        gl::StateBatch batch;
        gl::t().Enable(GL_TEXTURE_2D);
        triangle();
        c.between();
        gl::t().Enable(GL_TEXTURE_2D);
        triangle();
        EXPECT_EQ(rec.count("Enable"), 2) << c.what;
    }
    // Without them the repeated switch is left out.
    gl::Recorder rec;
    gl::StateBatch batch;
    gl::t().Enable(GL_TEXTURE_2D);
    triangle();
    gl::t().Enable(GL_TEXTURE_2D);
    triangle();
    EXPECT_EQ(rec.count("Enable"), 1);
}

// A display list keeps its switches in their place among its calls.
TEST(StateBatch, SwitchesInsideADisplayListAreCompiledWhereTheyStand) {
    gl::Recorder rec;
    gl::StateBatch batch;
    auto& g = gl::t();
    g.NewList(1, GL_COMPILE);
    g.Enable(GL_BLEND);
    g.Color4f(1, 1, 1, 0.5f);
    g.Disable(GL_BLEND);
    g.EndList();
    EXPECT_EQ(reached(rec), (std::vector<std::string>{"NewList", on(GL_BLEND), "Color4f", off(GL_BLEND), "EndList"}));
}

}  // namespace
