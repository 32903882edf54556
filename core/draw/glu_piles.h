// The cards of all piles and seats, walked once per scene layer: per card whether it is drawn in
// this pass, which of its two sides, with which face texture, dimmed or not, and under which
// selection name picking finds it.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawstate.h"  // pickName: the selection name of the card being drawn

namespace glu {

// Draws the cards of all piles (onlyPile -1) or of one pile id in the current pass.
void drawPiles(int32_t first, int32_t onlyPile);

// What the walk over the piles hands each visible side to (drawPiles: the card drawer and the
// chat layer; tests: recorders). A side is given as the card drawer takes it: texture,
// crosswise, side (0 face, 1 back), position, size, corner size, bend, taper, three angles, an
// unused value, pile, index and dim.
struct PileDrawing {
    void (*card)(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
                 float height, float cornerSize, float bend, float taper, float angleA, float angleB,
                 float angleC, int32_t unused, int32_t pile, int32_t index, uint8_t dim) = nullptr;
    // The chat layer, drawn before the last-trick panel's cards while the panel is shown.
    void (*chatLayer)() = nullptr;
    // Before and after the cards of each table pile and each seat: nothing else is drawn
    // between them but that pile's sides (except on pile 17, the last-trick panel, which draws
    // its dialog among them), so the drawer may hold them back until the pile ends.
    void (*beginPile)(int32_t pile) = nullptr;
    void (*endPile)(int32_t pile) = nullptr;
};
void walkPiles(int32_t onlyPile, const PileDrawing& drawing);
// A seat's cards are drawn from the last card down.
bool pileDrawOrder(int32_t pile);

}  // namespace glu
