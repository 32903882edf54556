#include "core/draw/glu_backdrop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/draw/drawseam.h"
#include "core/draw/glu_callkey.h"
#include "core/draw/glu_unseen.h"
#include "platform/gl.h"

namespace glu {

namespace {

// The capabilities whose state goes into the picture; those after the first few must be off for
// the quad to write every pixel without reading the window.
constexpr GLenum kCaps[] = {GL_TEXTURE_2D,     GL_LIGHTING,       GL_CULL_FACE,    GL_TEXTURE_GEN_S,
                            GL_TEXTURE_GEN_T,  GL_FOG,            GL_BLEND,        GL_ALPHA_TEST,
                            GL_STENCIL_TEST,   GL_DEPTH_TEST,     GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP,
                            GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE};
constexpr uint32_t kMustBeOff = ~((1u << 6) - 1);

// Everything that decides the backdrop's pixels.
struct Key {
    uint32_t context = 0, textures = 0;
    GLint texture = 0;
    GLint viewport[4] = {};
    GLfloat projection[16] = {}, modelview[16] = {}, colour[4] = {};
    GLint polygonMode[2] = {};
    uint32_t caps = 0;
    std::array<float, 3> placement{};
    bool operator==(const Key& k) const {
        return context == k.context && textures == k.textures && texture == k.texture &&
               std::memcmp(viewport, k.viewport, sizeof viewport) == 0 &&
               std::memcmp(projection, k.projection, sizeof projection) == 0 &&
               std::memcmp(modelview, k.modelview, sizeof modelview) == 0 &&
               std::memcmp(colour, k.colour, sizeof colour) == 0 &&
               std::memcmp(polygonMode, k.polygonMode, sizeof polygonMode) == 0 && caps == k.caps &&
               placement == k.placement;
    }
};

struct Kept {
    bool valid = false;
    // The quad left some pixel of the viewport as it was: it is drawn, never copied.
    bool uncovered = false;
    Key key;
    // The part of the viewport the quad writes whole, copied (pixels of the viewport).
    PixelRect copied;
    uint32_t context = 0;  // the context the objects belong to
    GLuint framebuffer = 0, texture = 0;
    GLsizei width = 0, height = 0;
    // The backdrop with what the frame draws over it first (the seats' portraits), kept whole
    // where the backdrop covers the whole viewport, and the key of what was drawn over it.
    bool overValid = false;
    CallKey overKey;
    uint32_t overTextures = 0;
    GLuint overFramebuffer = 0, overTexture = 0;
    // What was drawn over it cannot be keyed (once is enough to know).
    bool overRefused = false;
};
Kept kept;
BackdropCopyCounts counts;

// Where this frame's backdrop stands: not the kept picture over the whole viewport (nothing can be
// kept over it), the kept picture with its copy held back until what is drawn over it is known,
// or the kept picture in the window.
enum class Backdrop { other, held, inWindow };
Backdrop backdrop = Backdrop::other;

bool hasFramebuffers() {
    auto& g = gl::t();
    const GLubyte* version = g.GetString(GL_VERSION);
    if (!version) return false;
    return std::atoi(reinterpret_cast<const char*>(version)) >= 3;
}

// Lets the GL objects go: deleted in their own context, merely forgotten in another one (their
// names may belong to something else there).
void release(uint32_t context) {
    auto& g = gl::t();
    if (kept.context == context) {
        if (kept.framebuffer) g.DeleteFramebuffers(1, &kept.framebuffer);
        if (kept.texture) g.DeleteTextures(1, &kept.texture);
        if (kept.overFramebuffer) g.DeleteFramebuffers(1, &kept.overFramebuffer);
        if (kept.overTexture) g.DeleteTextures(1, &kept.overTexture);
    }
    kept = Kept();
    backdrop = Backdrop::other;
}

// A texture and framebuffer of the viewport's size in the window's own layout (blue, green, red,
// alpha), so that copying is a plain copy of memory.
bool makePicture(GLsizei w, GLsizei h, GLuint& texture, GLuint& framebuffer) {
    auto& g = gl::t();
    GLint bound = 0;
    g.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Texture names below 40 are the program's fixed ones.
    GLuint name = 0;
    for (int guard = 0; guard < 100000 && name < 40; ++guard)
        g.GenTextures(1, &name);
    texture = name;
    g.BindTexture(GL_TEXTURE_2D, name);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    g.GenFramebuffers(1, &framebuffer);
    g.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    const bool complete = g.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool makeObjects(uint32_t context, GLsizei w, GLsizei h) {
    if (kept.framebuffer && kept.context == context && kept.width == w && kept.height == h) return true;
    release(context);
    kept.context = context;
    const bool complete = makePicture(w, h, kept.texture, kept.framebuffer);
    kept.width = w, kept.height = h;
    if (!complete) release(context);
    return complete;
}

// The window keeps its rows from the top, a texture from the bottom: copied upside down both
// ways, the rows land in the same order in memory and the copy is a plain one. `r` is in pixels
// of the viewport.
void toWindow(const GLint* view, const PixelRect& r, GLuint from = kept.framebuffer) {
    auto& g = gl::t();
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    g.BlitFramebuffer(r.x0, view[3] - r.y0, r.x1, view[3] - r.y1, view[0] + r.x0, view[1] + r.y0, view[0] + r.x1,
                      view[1] + r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void fromWindow(const GLint* view, const PixelRect& r, GLuint to = kept.framebuffer) {
    auto& g = gl::t();
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    g.BlitFramebuffer(view[0] + r.x0, view[1] + r.y0, view[0] + r.x1, view[1] + r.y1, r.x0, view[3] - r.y0, r.x1,
                      view[3] - r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

PixelRect whole(const GLint* view) {
    return {0, 0, view[2], view[3]};
}

// The quad drawn only over the viewport outside `copied`, where it does not write every pixel
// (the scissor box leaves what it draws there as it is).
void drawOutside(const std::function<void()>& draw, const GLint* view, const PixelRect& copied) {
    const std::vector<PixelRect> parts = around(copied, whole(view));
    if (parts.empty()) return;
    auto& g = gl::t();
    GLint scissor[4] = {};
    g.GetIntegerv(GL_SCISSOR_BOX, scissor);
    g.Enable(GL_SCISSOR_TEST);
    for (const PixelRect& p : parts) {
        g.Scissor(view[0] + p.x0, view[1] + p.y0, p.x1 - p.x0, p.y1 - p.y0);
        draw();
    }
    g.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    g.Disable(GL_SCISSOR_TEST);
}

// A rectangle the quad writes whole, from its alpha (0 where it wrote nothing; rows from the
// bottom): the columns written in most rows, and within them the longest run of rows written
// whole.
PixelRect writtenWhole(const std::vector<GLubyte>& alpha, GLint w, GLint h) {
    std::vector<GLint> unwritten(static_cast<size_t>(w));
    for (GLint y = 0; y < h; ++y)
        for (GLint x = 0; x < w; ++x)
            unwritten[x] += alpha[static_cast<size_t>(y) * w + x] == 0;
    GLint x0 = 0, x1 = w;
    while (x0 < w && unwritten[x0] * 2 > h)
        ++x0;
    while (x1 > x0 && unwritten[x1 - 1] * 2 > h)
        --x1;
    PixelRect r{x0, 0, x1, 0};
    for (GLint y = 0, runStart = 0; y <= h; ++y) {
        const auto row = alpha.begin() + static_cast<ptrdiff_t>(y) * w;
        if (y < h && std::find(row + x0, row + x1, GLubyte(0)) == row + x1) continue;
        if (y - runStart > r.y1 - r.y0) r.y0 = runStart, r.y1 = y;
        runStart = y + 1;
    }
    return r;
}

// The state `draw` leaves, learnt from a run that draws nothing; false where the quad's pixels
// could depend on the window's.
bool learn(const std::function<void()>& draw, const std::array<float, 3>& placement, Key& key) {
    auto& g = gl::t();
    if (!drawseam::generations(key.context, key.textures)) return false;
    // Its calls with those that draw left out: the state and the current vertex attributes as a
    // drawing leaves them, at no cost to the rasteriser.
    gl::Table quiet = g;
    quiet.Begin = [](GLenum) {};
    quiet.End = [] {};
    quiet.Vertex2f = [](GLfloat, GLfloat) {};
    quiet.Vertex3f = [](GLfloat, GLfloat, GLfloat) {};
    quiet.Vertex3fv = [](const GLfloat*) {};
    quiet.CallList = [](GLuint) {};
    const gl::Table* previous = gl::setTable(&quiet);
    draw();
    gl::setTable(previous);
    key.placement = placement;
    g.GetIntegerv(GL_TEXTURE_BINDING_2D, &key.texture);
    g.GetIntegerv(GL_VIEWPORT, key.viewport);
    g.GetFloatv(GL_PROJECTION_MATRIX, key.projection);
    g.GetFloatv(GL_MODELVIEW_MATRIX, key.modelview);
    g.GetFloatv(GL_CURRENT_COLOR, key.colour);
    g.GetIntegerv(GL_POLYGON_MODE, key.polygonMode);
    for (size_t i = 0; i < std::size(kCaps); ++i)
        if (g.IsEnabled(kCaps[i]) == GL_TRUE) key.caps |= 1u << i;
    GLint mask[4] = {};
    g.GetIntegerv(GL_COLOR_WRITEMASK, mask);
    GLint drawBuffer = 0, drawFramebuffer = 0, readFramebuffer = 0, alphaBits = 0;
    g.GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    g.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    g.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    g.GetIntegerv(GL_ALPHA_BITS, &alphaBits);
    return (key.caps & kMustBeOff) == 0 && mask[0] && mask[1] && mask[2] && mask[3] && drawBuffer == GL_BACK &&
           drawFramebuffer == 0 && readFramebuffer == 0 && alphaBits > 0 && key.polygonMode[0] == GL_FILL &&
           key.polygonMode[1] == GL_FILL && key.viewport[2] > 0 && key.viewport[3] > 0;
}

// Draws the quad and keeps the picture of a rectangle it writes whole: with the viewport's alpha
// cleared to 0 first, an opaque quad leaves no 0 there. What the window held before is kept
// aside and put back where the quad does not write every pixel, and the quad drawn there again.
void take(const std::function<void()>& draw, const Key& key) {
    auto& g = gl::t();
    const GLint* view = key.viewport;
    fromWindow(view, whole(view));
    GLfloat clear[4] = {};
    g.GetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLint scissor[4] = {};
    g.GetIntegerv(GL_SCISSOR_BOX, scissor);
    g.Enable(GL_SCISSOR_TEST);
    g.Scissor(view[0], view[1], view[2], view[3]);
    g.ColorMask(0, 0, 0, 1);
    g.ClearColor(0, 0, 0, 0);
    g.Clear(GL_COLOR_BUFFER_BIT);
    g.ClearColor(clear[0], clear[1], clear[2], clear[3]);
    g.ColorMask(1, 1, 1, 1);
    g.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    g.Disable(GL_SCISSOR_TEST);
    draw();
    GLint packAlignment = 4;
    g.GetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<GLubyte> alpha(static_cast<size_t>(view[2]) * static_cast<size_t>(view[3]));
    g.ReadPixels(view[0], view[1], view[2], view[3], GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    g.PixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const PixelRect copied = writtenWhole(alpha, view[2], view[3]);
    kept.valid = true;
    kept.key = key;
    // Worth it only where the copy spares most of the quad.
    const int64_t area = int64_t(copied.x1 - copied.x0) * (copied.y1 - copied.y0);
    kept.uncovered = copied.empty() || area * 2 < int64_t(view[2]) * view[3];
    if (kept.uncovered) {
        toWindow(view, whole(view));
        draw();
        ++counts.uncovered;
        return;
    }
    kept.copied = copied;
    for (const PixelRect& p : around(copied, whole(view)))
        toWindow(view, p);
    drawOutside(draw, view, copied);
    fromWindow(view, copied);
    ++counts.taken;
}

// The kept picture is copied into the window: what is drawn over it lies on it alone there.
bool copiedIn() {
    return kept.valid && !kept.uncovered && !kept.copied.empty();
}

// A blit writes every pixel of its rectangle: the scissor test is off and every colour written.
bool blitsWhole() {
    auto& g = gl::t();
    GLint mask[4] = {};
    g.GetIntegerv(GL_COLOR_WRITEMASK, mask);
    GLint drawFramebuffer = 0;
    g.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    return g.IsEnabled(GL_SCISSOR_TEST) != GL_TRUE && mask[0] && mask[1] && mask[2] && mask[3] &&
           drawFramebuffer == 0;
}

// The backdrop's copy held back goes into the window (what lies outside it is drawn).
void putHeldBackdrop() {
    if (backdrop != Backdrop::held) return;
    auto& g = gl::t();
    const bool scissor = g.IsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor) g.Disable(GL_SCISSOR_TEST);
    toWindow(kept.key.viewport, kept.copied);
    if (scissor) g.Enable(GL_SCISSOR_TEST);
    ++counts.copied;
    backdrop = Backdrop::inWindow;
}

}  // namespace

void drawBackdropCopied(const std::function<void()>& draw, const std::array<float, 3>& placement,
                        bool overFollows) {
    backdrop = Backdrop::other;
    Key key;
    if (!hasFramebuffers() || !learn(draw, placement, key)) {
        draw();
        return;
    }
    if (kept.valid && kept.key == key) {
        if (kept.uncovered) {
            draw();
        } else if (overFollows && copiedIn()) {
            drawOutside(draw, key.viewport, kept.copied);
            backdrop = Backdrop::held;
        } else {
            toWindow(key.viewport, kept.copied);
            drawOutside(draw, key.viewport, kept.copied);
            ++counts.copied;
        }
        return;
    }
    if (!makeObjects(key.context, key.viewport[2], key.viewport[3])) {
        draw();
        return;
    }
    take(draw, key);
    kept.overValid = false;
    kept.overRefused = false;
    if (overFollows && copiedIn()) backdrop = Backdrop::inWindow;
}

void leaveBackdropCopy() {
    putHeldBackdrop();
    backdrop = Backdrop::other;
}

void drawOverBackdropCopied(const std::function<void()>& over) {
    if (backdrop == Backdrop::other || kept.overRefused) {
        leaveBackdropCopy();
        over();
        return;
    }
    const CallKey key = learnCallKey(over);
    if (!key.keyable) kept.overRefused = true;
    uint32_t context = 0, textures = 0;
    const bool current = drawseam::generations(context, textures) && context == kept.context;
    const GLint* view = kept.key.viewport;
    if (key.keyable && current && backdrop == Backdrop::held && kept.overValid && kept.overKey == key &&
        kept.overTextures == textures && blitsWhole()) {
        toWindow(view, kept.copied, kept.overFramebuffer);
        drawOutside(over, view, kept.copied);
        ++counts.copied;
        ++counts.overCopied;
        backdrop = Backdrop::other;
        return;
    }
    putHeldBackdrop();
    over();
    backdrop = Backdrop::other;
    if (!key.keyable || !current || !blitsWhole()) return;
    if (!kept.overFramebuffer &&
        !makePicture(kept.width, kept.height, kept.overTexture, kept.overFramebuffer)) {
        kept.overRefused = true;
        return;
    }
    fromWindow(view, kept.copied, kept.overFramebuffer);
    kept.overKey = key;
    kept.overTextures = textures;
    kept.overValid = true;
    ++counts.overTaken;
}

BackdropCopyCounts backdropCopyCounts() {
    return counts;
}

void forgetBackdropCopy() {
    uint32_t context = 0, textures = 0;
    release(drawseam::generations(context, textures) ? context : kept.context + 1);
}

}  // namespace glu
