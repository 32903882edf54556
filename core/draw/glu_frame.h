// One frame of the card table: the backdrop picture, then the scene layers (table, name plates,
// piles and cards, chips, shadow volumes, shadow darkening, chat bubbles) with the stencil state
// between them. The shell draws a frame each paint; picking draws frame type 1 (the pickable
// cards only); the hardware test draws with textOnly to time the passes.
#pragma once
#include <cstdint>

#include "core/draw/glu_unseen.h"

namespace glu {

// Frame types: 0 plain, 1 picking, 2 shadows, 3 as 0, 4 reflections, 5 reflections and shadows.
// Leaves depth test, depth mask and lighting on and the stencil test off.
void drawFrame(uint8_t frameType, uint8_t textOnly);

// The empty table over what a frame drew, as far as alpha, wherever the scissor box (or nothing)
// limits it: the backdrop picture again, since the table surface never shows. A box opened over
// the table draws it beneath itself, so nothing on the table shows through the box.
void coverTable(float alpha);

// Layers: 1 table (sub-layers 0 table, 1 overlay, 6 and 7 stencil and depth only, 8 accumulation),
// 2 piles and cards (sub-layer 2 colour, 4 reflection, 6 and 7 picking, 8 accumulation), 3 chips,
// 4 shadow volumes, 5 shadow darkening, 7 chat bubbles. value: unused by the layers drawn here.
// textOnly: clear and draw only a line of digits (the hardware test's timing).
void drawSceneLayer(uint8_t layer, uint8_t subLayer, uint8_t value, uint8_t textOnly);

// Leaves out the drawing that cannot change a pixel (on from the start): in the colour pass the
// sides of a table pile that its later sides hide wholly, and the colours of the see-through
// table surface (its depth is still laid). Tests switch it off to draw the same frame in full
// and compare the pictures.
void setSkipUnseen(bool skip);

// The window pixels (x from the left, y from the bottom) the trick pile's resting cards reached
// in the frame's colour pass: empty when it drew none. The texts over the table keep clear of it
// (a completed trick waits there before it is taken).
PixelRect drawnTrickReach();
// The same for any pile (a seat's fan, a won pile): the lines by the plates keep clear of the fans.
PixelRect drawnPileReach(int32_t pile);

// Draws the cards of a stack between its lowest and the one under its top as what can be seen of
// them, their edges along the stack's side, in one wall (on from the start; glu_unseen.h's
// stackWallOf). Tests switch it off to draw each card and compare the pictures.
void setStackWalls(bool walls);

}  // namespace glu
