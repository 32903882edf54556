// A seat's label plane: the camera, the lift and tilt, the seat's pose in GL units and the
// seat's own turn.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_playertransform.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "platform/glrecorder.h"
#include "support/table_stage.h"

namespace {

struct Step {
    const char* name;
    double a, b, c, d;
};

struct Case {
    const char* what;
    int game;
    int32_t seat;
    bool animated;
    std::vector<Step> steps;  // after the lift and tilt
};

TEST(PlayerTransform, SeatPoseAndTurnByGame) {
    gl::Recorder rec;
    glu::registerTableDrawing();
    const double u = 502;
    // Base pose (502, 1004, -1506, a 20, b 40); animated pose (251, 0, 0, a 15, b 10).
    const Case cases[] = {
        {"seat 1: no turn, 70 units across",
         gameid::kZibZib,
         1,
         false,
         {{"Translatef", 1, -2, -3, 0}, {"Rotatef", 5, 1, 0, 0}, {"Translatef", 70 / u, -0.209, 0, 0}}},
        {"opponent: its angle B, 130 across, 10 back, turned round",
         gameid::kZibZib,
         2,
         false,
         {{"Translatef", 1, -2, -3, 0},
          {"Rotatef", 5, 1, 0, 0},
          {"Rotatef", 40, 0, 1, 0},
          {"Translatef", 130 / u, -0.209, -10 / u, 0},
          {"Rotatef", 180, 0, 1, 0}}},
        {"a moving seat takes its current pose",
         gameid::kZibZib,
         3,
         true,
         {{"Translatef", 0.5, 0, 0, 0},
          {"Rotatef", 0, 1, 0, 0},
          {"Rotatef", 10, 0, 1, 0},
          {"Translatef", 130 / u, -0.209, -10 / u, 0},
          {"Rotatef", 180, 0, 1, 0}}},
        {"Doppelkopf's seat 2 turns 0.95 B + 6",
         gameid::kDoppelkopf,
         2,
         false,
         {{"Translatef", 1, -2, -3, 0},
          {"Rotatef", 5, 1, 0, 0},
          {"Rotatef", 44, 0, 1, 0},
          {"Translatef", 130 / u, -0.209, -10 / u, 0},
          {"Rotatef", 180, 0, 1, 0}}},
        {"Hearts' seat 4 turns 1.04 B + 6",
         gameid::kHearts,
         4,
         false,
         {{"Translatef", 1, -2, -3, 0},
          {"Rotatef", 5, 1, 0, 0},
          {"Rotatef", 47.6, 0, 1, 0},
          {"Translatef", 130 / u, -0.209, -10 / u, 0},
          {"Rotatef", 180, 0, 1, 0}}},
        {"Schafkopf's seat 3 turns by B",
         gameid::kSchafkopf,
         3,
         false,
         {{"Translatef", 1, -2, -3, 0},
          {"Rotatef", 5, 1, 0, 0},
          {"Rotatef", 40, 0, 1, 0},
          {"Translatef", 130 / u, -0.209, -10 / u, 0},
          {"Rotatef", 180, 0, 1, 0}}},
    };
    for (const Case& k : cases) {
        testsupport::TableStage stage(k.game, 4);
        TSpieler& s = spieler[k.seat];
        s.basePose = TPose{502, 1004, -1506, 20, 40, 0};
        s.pose = TPose{251, 0, 0, 15, 10, 0};
        s.animActive = k.animated ? 1 : 0;
        rec.clear();
        glu::playerTransform(k.seat);
        std::vector<gl::Call> calls;
        for (const gl::Call& c : rec.calls)
            if (c.name == "LoadMatrixd" || c.name == "LoadMatrixf" || c.name == "Translatef" ||
                c.name == "Rotatef")
                calls.push_back(c);
        ASSERT_EQ(calls.size(), 4 + k.steps.size()) << k.what;
        EXPECT_TRUE(calls[0].name == "LoadMatrixd" || calls[0].name == "LoadMatrixf") << k.what;
        const Step lift[] = {
            {"Translatef", -1.196, -0.405, -2.6, 0}, {"Translatef", 0, 0.12, 0, 0}, {"Rotatef", 35, 1, 0, 0}};
        for (size_t i = 0; i < 3 + k.steps.size(); ++i) {
            const Step& want = i < 3 ? lift[i] : k.steps[i - 3];
            const gl::Call& got = calls[i + 1];
            EXPECT_EQ(got.name, want.name) << k.what << " step " << i;
            const double w[] = {want.a, want.b, want.c, want.d};
            for (size_t j = 0; j < got.args.size() && j < 4; ++j)
                EXPECT_NEAR(got.args[j], w[j], 1e-5) << k.what << " step " << i << " arg " << j;
        }
    }
    camera::setMatrixLoader(nullptr);
}

}  // namespace
