// The geometry of a card's flight as pure functions of its progress: the path flags decoded
// from a path code, the base paths by move type, the flags and game rules that bend them, the
// choreographies, and the shuffle flourish of the stock. The animation step fills the inputs
// from the table and the controller and writes the answer into the card's flight state; tests
// call these directly with numbers worked by hand.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace glu {

// pi as the flights use it.
constexpr float kPi = 3.14159f;

// The flags of a path code, decoded greedily from the largest weight down.
struct PathFlags {
    bool f65792 = false, f32896 = false, f16448 = false, f8224 = false, f4112 = false, f2056 = false;
    bool f1024 = false, f512 = false, f256 = false, f128 = false, f64 = false, f32 = false;
    bool f16 = false, f8 = false, f4 = false, f2 = false, f1 = false;
};
PathFlags decodePathCode(int32_t code);

// Everything a path flight reads besides its progress.
struct PathInput {
    int32_t moveType = 0;  // of the card's queue entry: selects the base path
    int32_t pathCode = 0;
    float wobble = 0;  // wobbleAmount
    int32_t game = 0;  // the running game id
    int32_t fromPile = 0, fromIndex = 0, toPile = 0, toIndex = 0;
    int32_t phase = 0, stepCounter = 0, subState = 0, akspieler = 0;
    int32_t playerCount = 0;
    int32_t pile16Count = 0;   // cards in pile 16 (Schwimmen's table cards)
    int32_t seat1Count = 0;    // cards player 1 holds
    int32_t fromSeatCode = 0;  // seat code of the source seat (glu.seatCode)
    bool passAcross = false;   // Hearts: this round's cards are passed across
    TCardPose from;            // E: the card as it lies in its source slot
    TCardPose to;              // T: the card as it will lie in its target slot
};

// Where and how a flying card is drawn at one moment of its path.
struct PathPoint {
    float x = 0, y = 0, z = 0;
    float a = 0, b = 0, c = 0;
    float lift1 = 0, lift2 = 0;
    uint8_t crosswise = 0;
    float bend = 0;
    float taper = 0;
};

// The path flight (kinds 2, 3 and 6) at progress c.
PathPoint pathAt(float c, const PathInput& in);

// The shuffle flourish (kind 5): the offset of a stock card from its resting pose at progress
// c. The card moves along (cos w, 1.5 sin w) in x and y, w = wobble, and rises in z.
struct FlourishOffset {
    float x = 0, y = 0, z = 0;
};
FlourishOffset flourishAt(float c, float wobble, int32_t fromIndex, int32_t pileCount, bool war);

}  // namespace glu
