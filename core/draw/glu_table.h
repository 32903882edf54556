// The invisible table: the transform that carries the camera's view into the table's plane, and
// the flat surface in that plane on which cards and chips lie for depth testing, the reflection
// stencil and the shadows. What the player sees of the table is the environment picture drawn
// behind the scene, so the picture must show the table wherever this surface lies; the artwork
// tool projects this very surface through the recording GL table to paint the pictures.
//
// Usage, once per table layer: `glu::setupTableTransform(); glu::drawTableSurface(true);`
#pragma once

namespace glu {

// Makes glu::setupCamera load the camera into GL's model-view matrix. The program start, tests
// and tools call it once before the table is drawn; until then the camera is only computed.
void registerTableDrawing();
// The camera is only computed again, as before registerTableDrawing.
void unregisterTableDrawing();

// Loads the table's model-view (the camera, then the tilt into the table plane) and its colour.
// The surface is made fully transparent every frame (whatever "param.txt" says), so it writes
// depth and stencil but no colour. keepBlending: the caller has set up blending of its own.
void setupTableTransform(bool keepBlending = false);

// Draws the flat table surface in the current model-view: a triangle fan of the centre and the
// four corners at z = 0. textured: with texture coordinates that repeat the table texture
// "tbreite" times across and "thoehe" times along it (the stencil and depth passes go without).
void drawTableSurface(bool textured);

// The darkening of the stencilled shadow regions, one quad over the whole table each.
// Soft shadows: a faint black quad into the auxiliary buffer, which the framework blurs.
void darkenShadowsSoft();
// Hard shadows: a black quad straight into the frame, as dark as the table theme's "gray=" says
// (0 invisible, 99 opaque).
void darkenShadows();

}  // namespace glu
