// The artwork tool's view of the table and the backdrop against the program's own drawing: the
// application's projection, the table surface as the in-game camera sees it, and where the
// application's backdrop puts each pixel of an environment picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "support/tempdir.h"
#include "tools/artwork/stage.h"

namespace {

// The backdrop's vertices as the window shows them, with the texture point each one carries.
struct Seen {
    double wx, wy, u, v;
};
std::vector<Seen> seen;
float texU = 0, texV = 0;
const gl::Table* recording = nullptr;

void seeTexCoord(GLfloat s, GLfloat t) {
    texU = s, texV = t;
    recording->TexCoord2f(s, t);
}

void seeVertex(GLfloat x, GLfloat y, GLfloat z) {
    const gl::Recorder& r = *gl::Recorder::active();
    double wx, wy, wz;
    if (gl::project(x, y, z, r.modelview(), r.projection(), r.viewport, wx, wy, wz))
        seen.push_back({wx, wy, texU, texV});
    recording->Vertex3f(x, y, z);
}

class Stage : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    std::unique_ptr<gl::Recorder> rec;
    std::unique_ptr<TOZKApplication> app;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        files::makeDirs(dir / "config/ZibZibDemo");
        rec = std::make_unique<gl::Recorder>();
        app = std::make_unique<TOZKApplication>(ws);
        // The default window of the 4:3 class.
        app->setViewport(640, 480);
    }
    void TearDown() override {
        app.reset();
        rec.reset();
    }
};

TEST_F(Stage, ToolProjectsWithTheApplicationsCamera) {
    const gl::Matrix projection = rec->projection();
    const stage::TableView view = stage::tableView();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(view.projection[i], projection[i], 1e-9) << i;
    EXPECT_EQ(view.viewport, rec->viewport);
}

TEST_F(Stage, PictureLandsWhereTheToolPaintsIt) {
    seen.clear();
    recording = &gl::t();
    gl::Table watching = gl::t();
    watching.TexCoord2f = seeTexCoord;
    watching.Vertex3f = seeVertex;
    const gl::Table* before = gl::setTable(&watching);
    app->texEnvironment = 77;
    app->drawBackdrop();
    gl::setTable(before);
    ASSERT_GE(seen.size(), 4u) << "the backdrop was drawn as a quad";

    const stage::Backdrop back = stage::backdrop();
    const int w = 1280, h = 960;
    for (const Seen& s : seen) {
        const art::Pt p = back.toPicture({s.wx, s.wy}, w, h);
        EXPECT_NEAR(p.x, s.u * w, 0.05) << "window " << s.wx << "," << s.wy;
        EXPECT_NEAR(p.y, (1 - s.v) * h, 0.05) << "window " << s.wx << "," << s.wy;
        const art::Pt q = back.toWindow({s.u * w, (1 - s.v) * h}, w, h);
        EXPECT_NEAR(q.x, s.wx, 0.05);
        EXPECT_NEAR(q.y, s.wy, 0.05);
    }
}

TEST(StageView, PlaneAndWindowMapsAreEachOthersInverse) {
    const stage::TableView view = stage::tableView();
    for (int k = 0; k < 4; ++k) {
        const art::Pt w = view.toWindow(view.planeCorners[k]);
        EXPECT_NEAR(w.x, view.windowCorners[k].x, 1e-6)
            << "the map agrees with GL's projection at corner " << k;
        EXPECT_NEAR(w.y, view.windowCorners[k].y, 1e-6);
        const art::Pt p = view.toPlane(view.windowCorners[k]);
        EXPECT_NEAR(p.x, view.planeCorners[k].x, 1e-6);
        EXPECT_NEAR(p.y, view.planeCorners[k].y, 1e-6);
    }
    // Every point of the window lies on the table surface.
    for (double x : {0.0, 320.0, 640.0})
        for (double y : {0.0, 240.0, 480.0}) {
            const art::Pt p = view.toPlane({x, y});
            EXPECT_TRUE(p.x > 0 && p.x < 3.5145 && p.y < -0.14 && p.y > -0.14 - 5.0840625) << x << "," << y;
        }
}

}  // namespace
