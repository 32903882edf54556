// What the colour pass need not draw under a pile's later sides. Where a side drawn later (the
// top side of a stack, the next card of a fanned hand) is opaque and nearer the eye than the
// side below it and every side between them, it alone decides each pixel's colour and depth, so
// the side below need not be drawn there: the pile drawer draws it clipped to the window outside
// that part (whole pixels, with a margin), which changes no pixel and spares filling the same
// pixels once for every card of a stack.
//
// Usage: the pile drawer holds the sides of a pile back (`HeldSide`, as the card drawer takes
// them), asks `coverOfPile` once the pile is walked, and draws each side once per rectangle of
// `around(cover.under[i])` it reaches (whole where that is empty), in their order, each time with
// only the pieces of its mesh that reach that rectangle (`cover.piecesMeeting`).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace glu {

// One side as glu::drawCard takes it, with the selection name in force when it was walked.
struct HeldSide {
    int32_t texture = 0;
    uint8_t crosswise = 0, side = 0;
    float x = 0, y = 0, z = 0, width = 0, height = 0, cornerSize = 0, bend = 0, taper = 0;
    float angleA = 0, angleB = 0, angleC = 0;
    int32_t unused = 0, pile = 0, index = 0;
    uint8_t dim = 0;
    int32_t pickName = 0;
    // Not the side itself but the wall of the stack it lies at the bottom of, reaching the same
    // outline moved by wallTo (model units of the side).
    bool wall = false;
    std::array<float, 3> wallTo{};
};

// A rectangle of whole window pixels (x from the left, y from the bottom): x0 <= x < x1,
// y0 <= y < y1.
struct PixelRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
    bool meets(const PixelRect& r) const { return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1; }
};

// The card pictures are see-through only in their rounded corners: within these fractions of
// the picture's width and height from each corner (the filtering's neighbouring texel included).
// The artwork's card masks keep to them (a data test checks).
constexpr float kSeeThroughCornerWidth = 0.12f;
constexpr float kSeeThroughCornerHeight = 0.08f;

// What one pile's held sides cover.
struct PileCover {
    // Where the top side alone decides every pixel over every side below it (empty: nowhere).
    PixelRect underTop;
    // For each side, where a side drawn after it decides every pixel over it, so that it need
    // not be drawn there (empty: it is drawn whole; the top side's is always empty).
    std::vector<PixelRect> under;
    // For each side, the window pixels it may touch.
    std::vector<PixelRect> reach;
    // For each side that lies flat, the window pixels each piece of its mesh may touch (the card
    // mesh's kFirstEnd, kBody, kLastEnd); all empty for another side.
    std::vector<std::array<PixelRect, 3>> pieces;
    // The pieces of side i (a mask of the card mesh's pieces) that may touch the rectangle: none
    // when the side does not reach it, every piece when its pieces are not known.
    uint8_t piecesMeeting(size_t i, const PixelRect& r) const;
};
// For the sides of one pile in their drawing order, in the colour pass with the model-view and
// projection as the card drawer finds them. A side is covered by the top side or by the side
// drawn next when that one is opaque, lies over it and is nearer the eye there; a side that
// flies, is bent or carries a text is drawn whole, and covers nothing when it flies or is bent.
PileCover coverOfPile(const std::vector<HeldSide>& sides);

// The window pixels one side may touch, with the model-view and projection as the card drawer
// finds them; empty when it does not lie flat at rest before the eye.
PixelRect reachOfSide(const HeldSide& side);

// A stack of like cards seen from above shows of the cards between its lowest card and the card
// under its top only their edges along the stack's side: their faces lie under the cards above
// them. When the sides of a pile (at least four) are such a stack (the same picture, side, place,
// angles and size, each higher than the one before along one line, resting flat, opaque and
// without a text), the wall of the lowest side (HeldSide::wall) reaching the card under the top
// stands for the cards between; `made` is false otherwise.
struct StackWall {
    bool made = false;
    HeldSide side;
};
StackWall stackWallOf(const std::vector<HeldSide>& sides);

// The window (the viewport) outside the rectangle, as at most four rectangles.
std::vector<PixelRect> around(const PixelRect& covered, const PixelRect& window);

}  // namespace glu
