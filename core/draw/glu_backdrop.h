// The backdrop behind the table, kept as a picture and copied into the window. The backdrop is one
// textured quad over the whole window and costs a software renderer more than the rest of the
// table together; a copy of the same pixels costs a small part of it. The copy is kept per
// window size and is taken anew when anything that decides the quad's pixels changes (its
// texture, a texture loaded or deleted, a new GL context, the viewport, the matrices, the
// colour, the enabled capabilities). It is used only where the quad's pixels do not depend on the
// window's (no blending, no depth, stencil, alpha or scissor test, every colour written) and the
// GL has framebuffer objects (3.0); it holds a rectangle of the viewport the quad writes whole,
// and the quad is drawn as before around it, where it leaves pixels as they were.
//
// Usage: `glu::drawBackdropCopied(drawQuad, {marginX, marginY, originY});` where drawQuad draws
// the backdrop as it would be drawn without the copy, through gl::t(), in immediate mode; it
// runs once with its drawing calls left out to learn its state, and once more drawing whenever
// the copy is taken anew.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace glu {

// Draws the backdrop through `draw`, or copies the kept picture of it. `placement` holds the
// numbers, other than GL state, that decide where `draw` puts its quad.
void drawBackdropCopied(const std::function<void()>& draw, const std::array<float, 3>& placement);

// How often the kept picture was copied into the window and taken anew (for tests).
struct BackdropCopyCounts {
    int64_t copied = 0, taken = 0, uncovered = 0;
};
BackdropCopyCounts backdropCopyCounts();

// Forgets the kept picture (its GL objects are deleted when the context that made them is
// current).
void forgetBackdropCopy();

}  // namespace glu
