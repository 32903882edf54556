#include "core/draw/glu_stencil.h"

#include "core/draw/glu_glcap.h"
#include "platform/gl.h"

namespace glu {

uint8_t shadowVolumeFront = 0;

namespace {

constexpr GLbitfield kSavedBits =
    GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT;

// Counts every pixel drawn into the stencil.
void countIntoStencil(GLenum op) {
    gl::t().StencilFunc(GL_ALWAYS, 0, 1);
    gl::t().StencilOp(GL_KEEP, GL_KEEP, op);
}

// Draws only where the stencil was counted.
void limitToStencil() {
    auto& g = gl::t();
    g.Enable(GL_STENCIL_TEST);
    g.StencilFunc(GL_NOTEQUAL, 0, 255);
    g.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace

void beginReflectionMask() {
    auto& g = gl::t();
    g.PushAttrib(kSavedBits);
    g.ColorMask(0, 0, 0, 0);
    g.DepthMask(0);
    g.Clear(GL_STENCIL_BUFFER_BIT);
    g.Enable(GL_STENCIL_TEST);
    countIntoStencil(GL_INCR);
}

void beginReflectedDraw() {
    gl::t().PopAttrib();
    limitToStencil();
    gl::t().DepthFunc(GL_LEQUAL);
}

void endReflection() {
    // The attributes came back with beginReflectedDraw; restoring again would pop the caller's.
    gl::t().DepthFunc(GL_LEQUAL);
    gl::t().Disable(GL_STENCIL_TEST);
}

void beginShadowVolumeFront() {
    auto& g = gl::t();
    g.PushAttrib(kSavedBits);
    g.DepthMask(0);
    g.ColorMask(0, 0, 0, 0);
    g.Clear(GL_STENCIL_BUFFER_BIT);
    g.FrontFace(GL_CW);
    setGLCap(GL_CULL_FACE);
    setGLCap(GL_STENCIL_TEST);
    countIntoStencil(GL_INCR);
    shadowVolumeFront = 1;
}

void beginShadowVolumeBack() {
    countIntoStencil(GL_DECR);
    shadowVolumeFront = 0;
}

void beginShadowDarken() {
    gl::t().PopAttrib();
    gl::t().DepthFunc(GL_EQUAL);
    limitToStencil();
    gl::t().Disable(GL_LIGHT0);
}

void endShadows() {
    // The attributes came back with beginShadowDarken.
    setGLCap(GL_LIGHT0);
    gl::t().Disable(GL_STENCIL_TEST);
}

}  // namespace glu
