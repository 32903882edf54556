#include "core/draw/glu_glcap.h"

namespace glu {

namespace {

GraphicsOptions options;

bool forbidden(GLenum cap) {
    auto on = [](bool (*flag)()) { return flag != nullptr && flag(); };
    switch (cap) {
        case GL_LIGHTING:
            return on(options.lightingOff);
        case GL_BLEND:
            return on(options.blendingOff);
        case GL_TEXTURE_2D:
            return on(options.texturesOff);
        default:
            return false;
    }
}

}  // namespace

void setGraphicsOptions(const GraphicsOptions& o) {
    options = o;
}

void setGLCap(GLenum cap) {
    if (forbidden(cap))
        gl::t().Disable(cap);
    else
        gl::t().Enable(cap);
}

}  // namespace glu
