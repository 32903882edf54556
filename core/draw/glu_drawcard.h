// Drawing one side of one card: its size, texture, brightness and selection name, the model-view
// from the pile's pose and the card's own (between two piles while it flies), the games' own
// presentation (hand cards that shrink, the special-card lift, raised cards, the open Skat hands),
// and then the card mesh (glu_cardmesh.h). The pile drawer calls it once per visible side, the
// menu once per flying card (pile and index -5).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_unseen.h"

namespace glu {

// texture: the side's GL texture (0 draws no colour but still writes depth and answers
// picking); crosswise: the mesh's bend axis; side: 0 face, 1 back; x, y, z: the card within its
// pile (table units); width, height: the card's size before the card scale; cornerSize: 5 on
// the table, 7 in the menu; bend and taper: the pose's shape values; angleA..C: degrees;
// unused: kept for the callers' argument order; pile, index: the card's place; dim: the card is
// drawn dimmed. Leaves the model-view changed (the next card loads its own).
void drawCard(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
              float height, float cornerSize, float bend, float taper, float angleA, float angleB,
              float angleC, int32_t unused, int32_t pile, int32_t index, uint8_t dim);

// A card's own place and angles within its pile (its pose's x, y, z and a, b, c, in and out) as
// drawCard turns them before its transform: in Blackjack a card lying face down stands up toward
// the viewer as far as it is revealed. Whatever finds a card by where it shows takes this step.
void revealedPose(int32_t pile, int32_t index, float& x, float& y, float& z, float& a, float& b, float& c);

// What the first draw of a held side (glu_unseen.h) worked out, kept for the side's later
// draws in the same frame (a stacked card drawn within each part of the window around the card
// over it in turn): its model-view as GL holds it and its mesh's points.
struct SideKept {
    bool known = false;
    std::array<float, 16> modelView{};
    CardMeshPoints points;
    void forget();
};
// drawCard for a held side in the colour pass, the pieces of its mesh in glu::cardPieces. The
// first draw with `kept` fills it; the later ones load the model-view and send the points kept
// instead of working them out again (the same GL state, matrix and vertices). A stack's wall
// (HeldSide::wall) is drawn as the side would be, its wall in place of its surface.
void drawHeldSide(const HeldSide& side, SideKept& kept);

// Where a side that lies flat and rests would be drawn in the colour pass: its model-view (the
// mesh's point (s, t) lies at (t * width, s * height, 0) in it), its extent and corner radii, and
// whether it covers what lies beneath it wherever its picture is opaque.
struct SideOnScreen {
    std::array<double, 16> modelView{};  // column-major
    float width = 0, height = 0;          // model units
    float cornerS = 0, cornerT = 0;       // the mesh's corner radius: fractions of height and width
    uint8_t crosswise = 0;                // the mesh's ends lie along its width instead of its height
    bool opaque = false;                  // its colour has full alpha all over
};
// Takes drawCard's arguments (without the unused one); false, and nothing found, for a side that
// flies, is bent, or is not drawn by the colour pass (pile 14's small copy, picking, menu cards).
// Leaves the GL state as it was.
bool flatSideOnScreen(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width,
                      float height, float cornerSize, float bend, float taper, float angleA, float angleB,
                      float angleC, int32_t pile, int32_t index, uint8_t dim, SideOnScreen& out);

}  // namespace glu
