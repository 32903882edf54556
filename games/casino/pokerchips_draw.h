// The chip table on screen: where each chip is drawn this frame, how a chip looks, the passes of
// the table drawing that draw chips, the money labels beside the stacks, which seat or bet spot
// lies under the pointer, and the lift of a hovered poker seat's best five cards.
//
// Each frame the table drawing calls drawChips in its passes (through drawseam); the card drawing
// asks panelLift for every card; the seat markers of every card game ask seatUnderMouse. The pure
// functions below (poses, alphas, colours, the picking grid) are what those build on, and what
// the tests ask without GL.
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_table.h"

namespace pokerchips {

// --- What the drawing asks of the shell ------------------------------------------------------------
// Unset entries answer the program without a window: no pictures, no pointer, no dialog over the
// table, no tutorial.
struct DrawHost {
    // The three chip pictures of the money display: faces, markers, rims (0 none).
    void (*textures)(int32_t& faces, int32_t& markers, int32_t& rims) = nullptr;
    // The pointer in window pixels from the top left, and the window's client size.
    bool (*pointer)(int32_t& x, int32_t& y, int32_t& width, int32_t& height) = nullptr;
    // A dialog covers the table (no labels then); the decision dialog is shown; the framework's
    // reduced view (its dialog state 2) is on.
    bool (*dialogCoversTable)() = nullptr;
    bool (*decisionShown)() = nullptr;
    bool (*reducedView)() = nullptr;
    // The tutorial highlights the seat.
    bool (*tutorialHighlights)(int32_t seat) = nullptr;
};
void setDrawHost(const DrawHost& host);
const DrawHost& drawHost();

// --- Poses of this frame ---------------------------------------------------------------------------

// Where a chip of a seat's stack stands on the table: its rest pose + the stack's base + the seat's
// anchor (u, v, height, turn), in table units.
TPose tablePoseOf(int32_t seat, TChipType type, const TPose& rest);
// A flying chip (kinds 1 and 5) at progress p (clamped to 0..1) between its source and target
// table poses: the straight way, the height arc of 400 p (1 - p), the lift of 150 with its sine
// ramps, and for a marker a turn of -360 p degrees.
TPose flightPose(const TPose& from, const TPose& to, float p, bool marker);
// A slow transfer (kind 6) is drawn twice: fading out at the source and in at the target; h is
// the chip's height (table units; a chip at the table's surface counts as 1).
void slowTransferAlphas(float p, float h, float& source, float& target);
// How far a lifted stack top stands (kinds 2..4), 0..1; 0 for any other move.
float liftOf(const TChipMove& move);
// How high a lifted stack top rises at lift 1, table units.
constexpr float kStackLift = 60;
// The current pose of every chip of a seat (rest, flight or lift).
void updateChipPoses(int32_t seat);

// --- Looks -----------------------------------------------------------------------------------------

// The grey level a chip is drawn with: coin or chip, its shade, the seat it lies at, the environment's
// brightness value b (0: none given).
float chipGrey(float shade, bool coin, bool marker, int32_t seat, float brightness);
// A chip the colour passes (0 and 3) draw: one that is about to change (not at rest), or the top
// resting chip of its height class, which stands for the pile below it.
bool chipVisible(int32_t seat, TChipType type, int32_t slot);
// The segments of a chip's disc: 48, markers 6, 8 or 10 by the detail 1..3.
int32_t discSegments(bool marker, int32_t detail);
// The segments a chip's disc of 48 needs at a radius of so many pixels on the screen: 12, 24 or 48,
// the fewest whose outline lies within half a pixel of the circle (48 for a size not known).
int32_t segmentsOnScreen(float pixelRadius);
// Thickness of a chip of a type in table units (markers' for type 6).
float chipThickness(TChipType type, bool cents, bool blackjack, float scale);
// The stack id a chip is named by in the picking pass: number + 10 at seat 1, + 20 at the bank;
// 0 for chips no click takes.
int32_t stackIdOf(int32_t seat, TChipType type);

// --- Drawing ---------------------------------------------------------------------------------------

// The chip table in one pass of the table drawing: 0 colour, 1 picking, 2 shadow volumes (no chips
// cast one), 3 the accumulated pass, 4 reflections, 7 the fast-forward frame.
void drawChips(int32_t pass);
// One chip at a table pose with its alpha, at detail 1..3 (the pile below it: the chips it
// stands for in the colour passes, 1 for itself alone).
void drawChip(const TChip& chip, const TPose& pose, float alpha, int32_t detail, int32_t pile);
// The model-view of a chip seat's table place (seat 1, bank, pot and the bet spots), and of a
// player seat's label plane.
void applyStackTransform(int32_t seat);
void applySeatTransform(int32_t seat);
// Display lists per chip kind and detail (the program's way); off, every chip sends its vertices
// (tests that look where the chips land).
void setDisplayLists(bool on);
// A resting pile's rims as one wall and each face in wedges and caps (the program's way); off, a
// band per chip and a fan of thin triangles, to hold the pictures against.
void setLeanMeshes(bool on);
// Chips small on the screen drawn in fewer segments (the program's way); off, every chip in 48.
void setSegmentsBySize(bool on);
// The label a chip seat shows ("" none), before its fade.
std::string chipLabel(int32_t seat);
// Draws a chip seat's label text at its place with its fade (depth testing off meanwhile).
void drawSeatLabel(int32_t seat, const std::string& text, float alpha);

// --- Picking ---------------------------------------------------------------------------------------

// The pointer on the table's 80 x 60 grid; false for a window without area.
bool tableGrid(int32_t mx, int32_t my, int32_t width, int32_t height, int32_t& gx, int32_t& gy);
// The seat under the grid point in a game with n players (0 none). The chip games find a seat in
// the hand where the table draws it: its name plate and portrait, then its cards and chip stacks
// within a squared grid distance of 40; the other card games by their seats' places on the grid.
// held: the seat the pointer found last, whose raised cards also answer where they rest.
int32_t seatAtGrid(int32_t gx, int32_t gy, int32_t game, int32_t players, int32_t held = 0);
// Where a point of the cloth (table units, as a chip seat's anchor; z above the cloth) shows on the grid of a
// width x height window, unrounded; false for a window without area or a point the camera cannot
// show.
bool clothOnGrid(float x, float y, int32_t width, int32_t height, double& gx, double& gy, float z = 0);
// Where a point of the cloth shows in any window: across from the window's middle and up from its
// bottom, in window heights (false for a point the camera cannot show).
bool clothOnScreen(float x, float y, double& u, double& v);
// The same for a point the height z above the cloth (table units), as a pile's top.
bool pointOnScreen(float x, float y, float z, double& u, double& v);
// The box a pile's cards cover in any window, in the same measures (false for an empty pile or
// one the camera cannot show).
bool pileOnScreen(int32_t pile, double& left, double& right, double& bottom, double& top);
// The same box for one place of a pile's cards, dealt or not: where its card lies once there.
bool cardPlaceOnScreen(int32_t pile, int32_t index, double& left, double& right, double& bottom, double& top);
// The corners of the face of a pile's card (1 = the first) in any window, in the same measures,
// where the card drawer places it at rest once dealt, whether it lies there yet or not (false
// where the camera cannot show it).
bool cardCornersOnScreen(int32_t pile, int32_t index, double (&u)[4], double (&v)[4]);
// A bet spot's place on the grid (present false: the seat has none).
struct GridSpot {
    double x = 0, y = 0;
    bool present = false;
};
using GridSpots = GridSpot[7];
// The middles of the bet spots of seats 2..n on the grid of a width x height window: where the
// game laid each seat's bet place now (Poker's seat stacks, Blackjack's and "17 und 4"'s chip seat
// s + 8), the glow's middle. Other games have none.
void betSpotsOnGrid(int32_t game, int32_t players, int32_t width, int32_t height, GridSpots& spots);
// The seat of 2..n whose bet place holds the grid point of a width x height window as the table
// draws it: inside the glow's ring round it, or on a pile of chips resting there. Where places
// meet the last such seat wins; Blackjack's dealer has none (0 none).
int32_t betSpotAtGrid(int32_t gx, int32_t gy, int32_t game, int32_t players, int32_t width, int32_t height);
// The seat under the pointer (cached: the last answer); also the other games' seat markers.
int32_t seatUnderMouse(bool cached);
int32_t betSpotUnderMouse();
// The glow of a seat's bet place while the pointer is on it (the bet spot's highlight), at the
// alpha of its fade, in the table's frame as the chips are drawn.
void drawBetGlow(int32_t seat, float alpha);

// --- The chip panels and the best five ---------------------------------------------------------------

// 1 for a seat the tutorial highlights; seats 2..6 their chip panel's fade while it shows, else 0;
// 1 for every other seat.
float chipPanelAlpha(int32_t seat);
// 1 outside 1..6; 0 while the seat's chip panel is hidden; else its height (its fade).
float chipPanelHeight(int32_t seat);
// How far a card rises for the table drawing: the hovered seat's best five while its panel shows.
float panelLift(int32_t pile, int32_t index);
// The decision, without the state: hovered seat b with its cards open, the panel heights of the
// card's pile and of b, the blocking conditions, and whether the card is one of b's best five.
float panelLiftOf(int32_t hovered, bool open, float pileHeight, float hoveredHeight, bool blocked, bool marked);

// Registers the drawing with the table drawing (drawseam) and the seat markers.
void installDrawing();
void uninstallDrawing();

}  // namespace pokerchips
