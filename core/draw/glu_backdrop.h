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
//
// With `overFollows` the caller next draws, through drawOverBackdropCopied, what lies on the
// backdrop before anything else colours the window (the seats' portraits: they stay the same
// while no seat changes, and cost the renderer a blended pass over their whole area): the copy
// may then be held back until that is known, and the backdrop with it kept as one picture. What
// is drawn in between writes no colour (the cloth's depth), or calls leaveBackdropCopy first.
void drawBackdropCopied(const std::function<void()>& draw, const std::array<float, 3>& placement,
                        bool overFollows = false);

// Puts a copy held back into the window: something other than drawOverBackdropCopied is about to
// colour it.
void leaveBackdropCopy();

// Draws `over` on the backdrop, or copies the kept picture of both where the backdrop is the
// kept one and `over` would draw as it drew when that picture was taken (glu_callkey.h: learnt
// from a run with its primitives left out, which also leaves GL's state as drawing does).
void drawOverBackdropCopied(const std::function<void()>& over);

// How often the kept picture was copied into the window and taken anew (for tests); overCopied
// and overTaken count the picture of the backdrop with what lies on it (a copy of it counts in
// copied as well).
struct BackdropCopyCounts {
    int64_t copied = 0, taken = 0, uncovered = 0, overCopied = 0, overTaken = 0;
};
BackdropCopyCounts backdropCopyCounts();

// Forgets the kept picture (its GL objects are deleted when the context that made them is
// current).
void forgetBackdropCopy();

}  // namespace glu
