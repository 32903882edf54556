// The stencil sequences around the planar reflection and the stencil shadow volumes. Each series
// saves the colour, stencil, depth and polygon attributes once at its opening call and restores
// them once, at its first restoring call; the closing call only leaves the state it names.
//
// Reflection: beginReflectionMask, (table outline into the stencil), beginReflectedDraw,
// (mirrored scene), endReflection.
// Shadows: beginShadowVolumeFront, (volumes), beginShadowVolumeBack, (volumes), beginShadowDarken,
// (darkening quad), endShadows.
#pragma once
#include <cstdint>

namespace glu {

// 1 during the first shadow-volume pass, 0 during the second (the volume builder culls by it).
extern uint8_t shadowVolumeFront;

void beginReflectionMask();
void beginReflectedDraw();
// Leaves the depth function GL_LEQUAL and the stencil test off.
void endReflection();

void beginShadowVolumeFront();
void beginShadowVolumeBack();
void beginShadowDarken();
// Leaves light 0 on and the stencil test off.
void endShadows();

}  // namespace glu
