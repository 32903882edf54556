#include "core/draw/glu_playertransform.h"

#include "core/base/gameid.h"
#include "core/cards/cards.h"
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
