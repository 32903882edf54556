// GL's selection mode on the CPU: which primitives hit the view volume, which faces culling drops,
// and the hit records as GL writes them, overflow included. The view volume is the unit cube
// (an identity projection), so the coordinates below are clip coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/glrecorder.h"
#include "platform/glselect.h"

namespace {

struct SelectCase {
    const char* name;
    std::function<void()> draw;
    GLsizei bufferSize;
    GLint hits;
    std::vector<GLuint> records;
};

void triangle(GLuint name, float x, float y, bool counterClockwise) {
    auto& g = gl::t();
    g.LoadName(name);
    g.Begin(GL_TRIANGLES);
    g.Vertex3f(x - 0.2f, y - 0.2f, 0);
    if (counterClockwise) {
        g.Vertex3f(x + 0.2f, y - 0.2f, 0);
        g.Vertex3f(x, y + 0.2f, 0);
    } else {
        g.Vertex3f(x, y + 0.2f, 0);
        g.Vertex3f(x + 0.2f, y - 0.2f, 0);
    }
    g.End();
}

TEST(CpuSelection, HitsAndRecordsAsGlWritesThem) {
    constexpr GLuint kMid = 0x7fffffff;  // depth 0.5 of the whole unsigned range
    const std::vector<SelectCase> cases = {
        {"a triangle inside", [] { triangle(7, 0, 0, true); }, 20, 1, {1, kMid, kMid, 7}},
        {"a triangle outside", [] { triangle(7, 2, 0, true); }, 20, 0, {}},
        {"a triangle across the edge", [] { triangle(7, 1.1f, 0, true); }, 20, 1, {1, kMid, kMid, 7}},
        {"a point inside and one outside",
         [] {
             gl::t().LoadName(3);
             gl::t().Begin(GL_POINTS);
             gl::t().Vertex3f(0.5f, 0.5f, 0);
             gl::t().End();
             gl::t().LoadName(4);
             gl::t().Begin(GL_POINTS);
             gl::t().Vertex3f(1.5f, 0.5f, 0);
             gl::t().End();
         },
         20, 1, {1, kMid, kMid, 3}},
        {"a quad strip crossing the volume",
         [] {
             auto& g = gl::t();
             g.LoadName(9);
             g.Begin(GL_QUAD_STRIP);
             for (float x : {-3.0f, 0.0f, 3.0f})
                 g.Vertex3f(x, -0.1f, 0), g.Vertex3f(x, 0.1f, 0);
             g.End();
         },
         20, 1, {1, kMid, kMid, 9}},
        {"back faces culled: the clockwise one goes",
         [] {
             gl::t().Enable(GL_CULL_FACE);
             triangle(5, -0.5f, 0, false);
             triangle(6, 0.5f, 0, true);
         },
         20, 1, {1, kMid, kMid, 6}},
        {"front faces culled, clockwise in front",
         [] {
             gl::t().Enable(GL_CULL_FACE);
             gl::t().CullFace(GL_FRONT);
             gl::t().FrontFace(GL_CW);
             triangle(5, 0, 0, false);
             triangle(6, 0, 0, true);
         },
         20, 1, {1, kMid, kMid, 6}},
        {"culling comes back with the polygon attributes",
         [] {
             gl::t().Enable(GL_CULL_FACE);
             gl::t().PushAttrib(GL_POLYGON_BIT);
             gl::t().Disable(GL_CULL_FACE);
             triangle(5, 0, 0, false);
             gl::t().PopAttrib();
             triangle(6, 0, 0, false);
         },
         20, 1, {1, kMid, kMid, 5}},
        {"two names, two records in drawing order",
         [] {
             triangle(12, 0.5f, 0, true);
             triangle(11, -0.5f, 0, true);
         },
         20, 2, {1, kMid, kMid, 12, 1, kMid, kMid, 11}},
        {"the buffer overflows: what fits is written",
         [] {
             triangle(12, 0.5f, 0, true);
             triangle(11, -0.5f, 0, true);
         },
         6, -1, {1, kMid, kMid, 12, 1, kMid}},
    };
    for (const SelectCase& c : cases) {
        gl::Recorder rec;
        gl::CpuSelection cpu;
        std::vector<GLuint> buffer(20, 0xdead);
        auto& g = gl::t();
        g.SelectBuffer(c.bufferSize, buffer.data());
        g.RenderMode(GL_SELECT);
        g.InitNames();
        g.PushName(0);
        c.draw();
        const GLint hits = g.RenderMode(GL_RENDER);
        EXPECT_EQ(hits, c.hits) << c.name;
        const std::vector<GLuint> written(buffer.begin(), buffer.begin() + c.records.size());
        EXPECT_EQ(written, c.records) << c.name;
        EXPECT_EQ(buffer[c.records.size()], 0xdeadu) << c.name << ": nothing beyond the records";
        EXPECT_EQ(rec.count("Begin"), 0) << c.name << ": nothing drawn";
    }
}

// The matrices reach GL as before, and the CPU follows them: a translated triangle leaves the
// volume, a picking matrix around a point keeps only what lies under it.
TEST(CpuSelection, FollowsTheMatricesItPassesOn) {
    gl::Recorder rec;
    rec.viewport = {0, 0, 100, 100};
    gl::CpuSelection cpu;
    std::vector<GLuint> buffer(20, 0);
    auto& g = gl::t();
    g.SelectBuffer(20, buffer.data());
    g.RenderMode(GL_SELECT);
    g.InitNames();
    g.PushName(0);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    GLint viewport[4] = {0, 0, 100, 100};
    g.gluPickMatrix(75, 50, 1, 1, viewport);  // the window pixel over clip point (0.5, 0)
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();
    triangle(1, 0, 0, true);  // under the middle pixel, not under (75, 50)
    g.PushMatrix();
    g.Translatef(0.5f, 0, 0);
    triangle(2, 0, 0, true);  // moved under it
    g.PopMatrix();
    triangle(3, 0, 0, true);  // back in the middle
    EXPECT_EQ(g.RenderMode(GL_RENDER), 1);
    EXPECT_EQ(buffer[3], 2u);
    EXPECT_EQ(rec.count("gluPickMatrix"), 1);
    EXPECT_EQ(rec.count("Translatef"), 1);
    EXPECT_EQ(rec.modelview(), gl::identity());
}

}  // namespace
