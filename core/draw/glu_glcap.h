// GL capabilities switched on through the user's graphics options: a capability the options
// forbid is switched off instead. The framework registers the three options at start-up;
// without it nothing is forbidden.
#pragma once
#include "platform/gl.h"

namespace glu {

// The framework's options that forbid a capability; an unset entry forbids nothing.
struct GraphicsOptions {
    bool (*lightingOff)() = nullptr;  // forbids GL_LIGHTING
    bool (*blendingOff)() = nullptr;  // forbids GL_BLEND
    bool (*texturesOff)() = nullptr;  // forbids GL_TEXTURE_2D
};
void setGraphicsOptions(const GraphicsOptions& options);

// Enables the capability, or disables it when the graphics options forbid it.
void setGLCap(GLenum cap);

}  // namespace glu
