// A seat's label plane: the camera, the lift and tilt, the seat's pose in GL units and the
// seat's own turn.
#include <gtest/gtest.h>

#include <cmath>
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
    double x, y, z;  // the pose in label units
    double tilt;     // angle A - 15
    double turn;     // the turn about y (opponents only)
};

// The steps after the lift and tilt: the pose, its tilt, for opponents the turn, the shift along
// the plate (70 units for seat 1, 130 and 10 back for the others), and opponents turned round.
std::vector<Step> expectedSteps(const Case& k) {
    const double u = 502;
    const bool opponent = k.seat >= 2;
    std::vector<Step> steps = {{"Translatef", k.x, k.y, k.z, 0}, {"Rotatef", k.tilt, 1, 0, 0}};
    if (opponent) steps.push_back({"Rotatef", k.turn, 0, 1, 0});
    steps.push_back({"Translatef", (opponent ? 130 : 70) / u, -0.209, opponent ? -10 / u : 0, 0});
    if (opponent) steps.push_back({"Rotatef", 180, 0, 1, 0});
    return steps;
}

TEST(PlayerTransform, SeatPoseAndTurnByGame) {
    gl::Recorder rec;
    glu::registerTableDrawing();
    // Base pose (502, 1004, -1506, a 20, b 40); animated pose (251, 0, 0, a 15, b 10).
    const Case cases[] = {
        {"seat 1: no turn, 70 units across", gameid::kZibZib, 1, false, 1, -2, -3, 5, 0},
        {"opponent: its angle B, 130 across, 10 back, turned round", gameid::kZibZib, 2, false, 1, -2, -3, 5,
         40},
        {"a moving seat takes its current pose", gameid::kZibZib, 3, true, 0.5, 0, 0, 0, 10},
        {"Doppelkopf's seat 2 turns 0.95 B + 6", gameid::kDoppelkopf, 2, false, 1, -2, -3, 5, 44},
        {"Hearts' seat 4 turns 1.04 B + 6", gameid::kHearts, 4, false, 1, -2, -3, 5, 47.6},
        {"Schafkopf's seat 3 turns by B", gameid::kSchafkopf, 3, false, 1, -2, -3, 5, 40},
    };
    for (const Case& k : cases) {
        testsupport::TableStage stage(k.game, 4);
        TSpieler& s = spieler[k.seat];
        s.basePose = TPose{502, 1004, -1506, 20, 40, 0};
        s.pose = TPose{251, 0, 0, 15, 10, 0};
        s.animActive = k.animated ? 1 : 0;
        rec.clear();
        glu::playerTransform(k.seat);
        const std::vector<Step> steps = expectedSteps(k);
        std::vector<gl::Call> calls;
        for (const gl::Call& c : rec.calls)
            if (c.name == "LoadMatrixd" || c.name == "LoadMatrixf" || c.name == "Translatef" ||
                c.name == "Rotatef")
                calls.push_back(c);
        ASSERT_EQ(calls.size(), 4 + steps.size()) << k.what;
        EXPECT_TRUE(calls[0].name == "LoadMatrixd" || calls[0].name == "LoadMatrixf") << k.what;
        const Step lift[] = {
            {"Translatef", -1.196, -0.405, -2.6, 0}, {"Translatef", 0, 0.12, 0, 0}, {"Rotatef", 35, 1, 0, 0}};
        for (size_t i = 0; i < 3 + steps.size(); ++i) {
            const Step& want = i < 3 ? lift[i] : steps[i - 3];
            const gl::Call& got = calls[i + 1];
            EXPECT_EQ(got.name, want.name) << k.what << " step " << i;
            const double w[] = {want.a, want.b, want.c, want.d};
            for (size_t j = 0; j < got.args.size() && j < 4; ++j)
                EXPECT_NEAR(got.args[j], w[j], 1e-5) << k.what << " step " << i << " arg " << j;
        }
    }
    camera::setMatrixLoader(nullptr);
}

// Blackjack's plates are laid out as seat 1's and turned about the vertical to face the camera:
// wherever a seat's pose puts its plate across the table, the plate's line (its x axis) stands
// square to the sight line and runs left to right on the screen, and its face (z) looks back to the
// camera, which sits at the eye-space origin.
TEST(PlayerTransform, BlackjackPlatesFaceTheViewerWhereverTheyStand) {
    gl::Recorder rec;
    glu::registerTableDrawing();
    drawseam::Services saved = drawseam::get();
    drawseam::Services d = saved;
    d.seatAngle = [](int32_t seat) { return seat == 2 ? 143.0f : seat == 3 ? 49.0f : 95.0f; };
    drawseam::set(d);
    struct Pose {
        const char* what;
        int32_t seat;
        float x, z;  // across the table and toward the viewer, table units
    };
    const Pose poses[] = {
        {"far left of the table", 2, -150, -400},  {"left of the middle", 2, 190, -100},
        {"where the camera looks", 4, 455, -700},  {"right of the middle", 3, 760, -300},
        {"far right, near the viewer", 3, 900, 0}, {"seat 1 before the viewer", 1, 700, 150},
    };
    for (const Pose& k : poses) {
        testsupport::TableStage stage(gameid::kBlackjack, 4);
        TSpieler& s = spieler[k.seat];
        s.basePose = TPose{k.x, 273, k.z, -80, -6, 0};
        s.animActive = 0;
        rec.clear();
        glu::playerTransform(k.seat);
        const gl::Matrix& m = rec.modelview();
        const double along[3] = {m[0], m[1], m[2]}, face[3] = {m[8], m[9], m[10]}, at[3] = {m[12], m[13], m[14]};
        const double dotAlong = along[0] * at[0] + along[1] * at[1] + along[2] * at[2];
        const double lengths = std::sqrt((along[0] * along[0] + along[1] * along[1] + along[2] * along[2]) *
                                         (at[0] * at[0] + at[1] * at[1] + at[2] * at[2]));
        EXPECT_LT(std::abs(std::asin(dotAlong / lengths)) * 180 / 3.14159265, 4.0)
            << k.what << ": degrees off square to the sight line";
        EXPECT_GT(along[0], 0) << k.what << ": the line runs right to left";
        EXPECT_LT(face[0] * at[0] + face[1] * at[1] + face[2] * at[2], 0) << k.what << ": the plate shows its back";
    }
    drawseam::set(saved);
    camera::setMatrixLoader(nullptr);
}

}  // namespace
