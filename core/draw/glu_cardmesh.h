// The card mesh: one side of a card as a thin rounded rectangle that can curl. The card drawer
// (glu_drawcard.h) sets up the card's transform and texture, fills a CardSide and calls
// drawCardSurface, or in the shadow-volume pass collectCardOutline and then drawCardShadowVolume.
//
// Surface coordinates: s runs 0..1 along the card's height (model y), t 0..1 across its width
// (model x); the flat point (s, t) lies at (t·width/497, s·height/497, 0).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace glu {

// One side of one card as the mesh needs it.
struct CardSide {
    float width = 0, height = 0;  // table units after the card scale
    float cornerSize = 5;         // hundredths of the card height
    float bend = 0;               // bend amount
    float taper = 0;              // 0..1: how much the bend fades across the card
    uint8_t crosswise = 0;        // 0 the card curls along its height, 1 across its width
    uint8_t side = 0;             // 0 face, 1 back
    uint8_t mirrored = 0;         // the texture is turned by 180 degrees
    int32_t pile = 0, index = 0;  // the card's place; -5, -5 for the menu's cards
    // The card's flight.
    bool flying = false;
    uint8_t flightKind = 0;
    int32_t toPile = 0;
    bool belowStockTop = false;  // a resting card of pile 11 under the stock's top card
    // Colour inputs of the colour pass.
    float inHand = 0;  // 1 a seat's card, 0 a table pile's, between while it flies between them
    float brightness = 1;
    float glow = 0;
    bool glowFlag = false;
};

// Body strip segments and corner segments of the side, by quality, game, place and pass.
int32_t cardStripSegments(const CardSide& card);
int32_t cardCornerSegments(const CardSide& card);

// The displacement of surface point (s, t) along axis 1 x, 2 y or 3 z by the card's bend.
float cardBend(const CardSide& card, int32_t axis, float s, float t);
// Emits the texture coordinate of surface point (s, t); cardTexCoordOf answers it as
// TexCoord2f's (u, v).
void cardTexCoord(const CardSide& card, float s, float t);
void cardTexCoordOf(const CardSide& card, float s, float t, float& u, float& v);
// Emits the vertex colour of surface point (t, s) for the current pass (nothing in passes that
// emit no colour); cardVertexColourOf answers it, false when there is none.
void cardVertexColour(const CardSide& card, float t, float s);
bool cardVertexColourOf(const CardSide& card, float t, float s, std::array<float, 4>& rgba);

// The colours cardVertexColour gives a side of a seat or table pile (piles 1 to 16 but 14) in
// the colour pass all have full alpha, so the side hides what lies beneath it. False for every
// other pile.
bool cardColourOpaque(const CardSide& card);

// The colour pass's points of one side's pieces, kept from its first draw for the later draws
// of the same side (a stacked card drawn within several parts of the window in turn): they are
// sent again as they were, without being worked out again.
struct CardMeshPoints {
    // A point as TexCoord2f, Color4f (when coloured) and Vertex3f take it.
    struct Point {
        float u = 0, v = 0;
        bool coloured = false;
        std::array<float, 4> colour{};
        float x = 0, y = 0, z = 0;
    };
    struct Piece {
        bool known = false;
        std::vector<Point> points;
    };
    std::array<Piece, 3> pieces;  // kFirstEnd, kBody, kLastEnd
};

// Draws the side: the lower rounded end, the body strip and the upper end. With `kept`, in the
// colour pass, the pieces already in it are sent from it and the others are kept in it.
void drawCardSurface(const CardSide& card, CardMeshPoints* kept = nullptr);

// The side of a stack of like cards from this side's outline to the same outline moved by d
// (model units: the card of the stack the wall reaches, seen from this one), textured and
// coloured as the outline's points of the side: what the cards between the two show of
// themselves, their edges, drawn in one piece. Colour pass only.
void drawCardWall(const CardSide& card, const std::array<float, 3>& d);

// The pieces of a side in the order drawCardSurface draws them: the rounded end at s = 0 (at
// t = 0 for a card that curls across its width), the body strip, the other end. The colour pass
// draws only those in cardPieces; the pile drawer leaves out those that cannot touch the pixels a
// clipped draw may change (every piece is drawn otherwise).
enum : uint8_t { kFirstEnd = 1, kBody = 2, kLastEnd = 4, kAllPieces = 7 };
extern uint8_t cardPieces;

// The outline of the face side, collected in the shadow-volume pass.
struct CardOutline {
    static constexpr int kMax = 40;
    std::array<std::array<float, 3>, kMax> first{}, second{};
    int32_t firstCount = 0, secondCount = 0;
};
extern CardOutline cardOutline;
void clearCardOutline();
// The same walk as drawCardSurface without geometry: the face side's vertices go to the outline.
void collectCardOutline(const CardSide& card);
// Extrudes the collected outline away from the light into a stencil shadow volume.
void drawCardShadowVolume(const CardSide& card);

// The current model-view matrix (column-major), read inside a push and pop of the matrix.
std::array<double, 16> captureModelView();

}  // namespace glu
