#include "core/draw/glu_playertransform.h"

#include <cmath>
#include <numbers>

#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/table/glu_layout.h"
#include "platform/gl.h"

namespace glu {

namespace {

// Doppelkopf, Schafkopf, Jass and Hearts seat two players beside the viewer; their labels turn
// a little less (seat 2) or more (seat 4) than the seat itself.
bool sideSeatsTurnApart() {
    const int32_t g = gameid::running();
    return g == gameid::kDoppelkopf || g == gameid::kSchafkopf || g == gameid::kJass || g == gameid::kHearts;
}

}  // namespace

namespace {

// Blackjack's plates stand beside the seats' cards, spread across the table in front of the
// camera. Every plate is laid out as seat 1's, so its text reads the right way round, and turned
// about the vertical to face the camera: by the angle of the sight line at the plate's place across
// the table. The camera looks straight along x = kBlackjackFacingX, and a plate kBlackjackSightDepth
// table units to either side of it is seen 45 degrees aside. kBlackjackShift moves a plate along
// its line out from under its cards by its seat's angle away from 95 degrees (the dealer's).
constexpr float kBlackjackFacingX = 455;       // table units
constexpr float kBlackjackSightDepth = 1780;   // table units
constexpr float kBlackjackShift = 0.6f;        // table units per degree of seat angle away from 95

void blackjackPlate(int32_t seat, const TPose& p) {
    auto& g = gl::t();
    const float away = seat >= 1 ? drawseam::seatAngle(seat) - 95 : 0.0f;
    const float turn = std::atan2(kBlackjackFacingX - p.x, kBlackjackSightDepth) * 180 / std::numbers::pi_v<float>;
    g.Rotatef(std::isfinite(turn) ? turn : 0.0f, 0, 1, 0);
    g.Translatef((70.0f + kBlackjackShift * away) / kLabelUnits, -0.209f, 0);
}

}  // namespace

void playerTransform(int32_t seat) {
    const TSpieler& s = spieler[seat];
    playerTransformAt(seat, s.animActive ? s.pose : s.basePose);
}

void playerTransformAt(int32_t seat, const TPose& p) {
    auto& g = gl::t();
    setupCamera();
    g.Translatef(-1.196f, -0.405f, -2.6f);
    g.Translatef(0, 0.12f, 0);
    g.Rotatef(35, 1, 0, 0);
    g.Translatef(p.x / kLabelUnits, -p.y / kLabelUnits, p.z / kLabelUnits);
    g.Rotatef(p.a - 15, 1, 0, 0);
    if (gameid::running() == gameid::kBlackjack) {
        blackjackPlate(seat, p);
        return;
    }
    if (seat >= 2) {
        float b = p.b;
        if (sideSeatsTurnApart() && seat == 2) b = 0.95f * p.b + 6;
        if (sideSeatsTurnApart() && seat == 4) b = 1.04f * p.b + 6;
        g.Rotatef(b, 0, 1, 0);
    }
    const bool opponent = seat >= 2;
    g.Translatef((opponent ? 130.0f : 70.0f) / kLabelUnits, -0.209f,
                 (opponent ? -10.0f : 0.0f) / kLabelUnits);
    if (opponent) g.Rotatef(180, 0, 1, 0);
}

}  // namespace glu
