#include "core/draw/glu_callkey.h"

#include <cstring>
#include <type_traits>

#include "platform/gl.h"

namespace glu {

namespace {

// The run being learnt (one at a time: drawing is single-threaded).
struct Learning {
    const gl::Table* under = nullptr;
    CallKey key;
};
Learning learning;

void mix(const void* data, size_t size) {
    // FNV-1a, 64 bits.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = learning.key.hash ? learning.key.hash : 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    learning.key.hash = h;
}

template <typename T>
void mixArg(const T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        mix(&v, sizeof v);
    } else {
        // A pointer's numbers are not known here: only the hooks below that know their count
        // take them.
        learning.key.keyable = false;
    }
}

// One hook per kind for every entry of the table; `M` is the entry.
template <auto M>
struct Hook;
template <typename R, typename... A, R (*gl::Table::*M)(A...)>
struct Hook<M> {
    static inline const char id = 0;
    static void mixCall(A... a) {
        const void* self = &id;
        mix(&self, sizeof self);
        (mixArg(a), ...);
    }
    // Passed on, and part of the key.
    static R kept(A... a) {
        mixCall(a...);
        return (learning.under->*M)(a...);
    }
    // Part of the key, left out: it would draw.
    static R quiet(A... a) {
        mixCall(a...);
        if constexpr (!std::is_void_v<R>) return R{};
    }
    // Passed on; the drawing cannot be keyed.
    static R refused(A... a) {
        learning.key.keyable = false;
        return (learning.under->*M)(a...);
    }
    // Left out, as it would draw; the drawing cannot be keyed.
    static R refusedQuiet(A...) {
        learning.key.keyable = false;
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

template <size_t N>
void mixFloats(const GLfloat* v) {
    mix(v, N * sizeof(GLfloat));
}

// Capabilities whose effect on a primitive's pixels the key does not hold.
constexpr GLenum kRefusedCaps[] = {
    GL_LIGHTING,      GL_FOG,           GL_DEPTH_TEST,          GL_STENCIL_TEST,   GL_ALPHA_TEST,
    GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_COLOR_LOGIC_OP,      GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
    GL_LINE_SMOOTH,   GL_LINE_STIPPLE,  GL_POLYGON_OFFSET_FILL, GL_TEXTURE_1D,     GL_INDEX_LOGIC_OP,
    GL_SCISSOR_TEST};
// Capabilities whose state is part of the key.
constexpr GLenum kKeyedCaps[] = {GL_TEXTURE_2D, GL_BLEND, GL_CULL_FACE, GL_DITHER};
constexpr GLenum kKeyedIntegers[] = {
    GL_BLEND_SRC,          GL_BLEND_DST,   GL_CULL_FACE_MODE,           GL_FRONT_FACE, GL_SHADE_MODEL,
    GL_TEXTURE_BINDING_2D, GL_DRAW_BUFFER, GL_DRAW_FRAMEBUFFER_BINDING, GL_MATRIX_MODE};

// The state a primitive's pixels depend on, as it stands at the primitive.
void mixDrawState() {
    const gl::Table& g = *learning.under;
    for (GLenum cap : kRefusedCaps)
        if (g.IsEnabled(cap) == GL_TRUE) learning.key.keyable = false;
    uint32_t caps = 0;
    for (size_t i = 0; i < std::size(kKeyedCaps); ++i)
        if (g.IsEnabled(kKeyedCaps[i]) == GL_TRUE) caps |= 1u << i;
    mix(&caps, sizeof caps);
    for (GLenum name : kKeyedIntegers) {
        GLint v = 0;
        g.GetIntegerv(name, &v);
        mix(&v, sizeof v);
    }
    GLint four[4] = {};
    g.GetIntegerv(GL_COLOR_WRITEMASK, four);
    mix(four, sizeof four);
    g.GetIntegerv(GL_VIEWPORT, four);
    mix(four, sizeof four);
    g.GetIntegerv(GL_POLYGON_MODE, four);
    mix(four, 2 * sizeof(GLint));
    GLfloat m[16] = {};
    for (GLenum name : {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX}) {
        g.GetFloatv(name, m);
        mix(m, sizeof m);
    }
    for (GLenum name : {GL_CURRENT_COLOR, GL_CURRENT_TEXTURE_COORDS}) {
        g.GetFloatv(name, m);
        mix(m, 4 * sizeof(GLfloat));
    }
    g.GetFloatv(GL_DEPTH_RANGE, m);
    mix(m, 2 * sizeof(GLfloat));
    g.GetFloatv(GL_LINE_WIDTH, m);
    mix(m, sizeof(GLfloat));
}

#define ZZ_HOOK(kind, name) t.name = Hook<&gl::Table::name>::kind

gl::Table learningTable(const gl::Table& under) {
    // Every entry is named below (a new one must be sorted into a kind here).
    static_assert(sizeof(gl::Table) == 103 * sizeof(void (*)()), "an entry of gl::Table is not sorted in");
    gl::Table t = under;
    // Primitives: left out, keyed with the state they would be drawn in.
    t.Begin = [](GLenum mode) {
        mixDrawState();
        ++learning.key.primitives;
        Hook<&gl::Table::Begin>::quiet(mode);
    };
    ZZ_HOOK(quiet, End);
    ZZ_HOOK(quiet, Vertex2f);
    ZZ_HOOK(quiet, Vertex3f);
    t.Vertex3fv = [](const GLfloat* v) { mixFloats<3>(v); };
    // Vertex attributes: passed on (the current colour and coordinates stay as drawing leaves
    // them).
    ZZ_HOOK(kept, TexCoord2f);
    ZZ_HOOK(kept, Normal3f);
    ZZ_HOOK(kept, Color3f);
    ZZ_HOOK(kept, Color4f);
    t.Color4fv = [](const GLfloat* v) {
        mixFloats<4>(v);
        learning.under->Color4fv(v);
    };
    ZZ_HOOK(kept, Color4ub);
    // State: passed on and keyed (the state at each primitive is keyed as well; these keep the
    // order of what is set).
    ZZ_HOOK(kept, Enable);
    ZZ_HOOK(kept, Disable);
    ZZ_HOOK(kept, BlendFunc);
    ZZ_HOOK(kept, DepthFunc);
    ZZ_HOOK(kept, DepthMask);
    ZZ_HOOK(kept, AlphaFunc);
    ZZ_HOOK(kept, ColorMask);
    ZZ_HOOK(kept, CullFace);
    ZZ_HOOK(kept, FrontFace);
    ZZ_HOOK(kept, ShadeModel);
    ZZ_HOOK(kept, PolygonMode);
    ZZ_HOOK(kept, PolygonOffset);
    ZZ_HOOK(kept, LineWidth);
    ZZ_HOOK(kept, Hint);
    ZZ_HOOK(kept, PixelStorei);
    ZZ_HOOK(kept, PushAttrib);
    ZZ_HOOK(kept, PopAttrib);
    ZZ_HOOK(kept, StencilFunc);
    ZZ_HOOK(kept, StencilOp);
    ZZ_HOOK(kept, StencilMask);
    ZZ_HOOK(kept, Scissor);
    ZZ_HOOK(kept, ClearColor);
    ZZ_HOOK(kept, ClearDepth);
    ZZ_HOOK(kept, ClearStencil);
    ZZ_HOOK(refused, Clear);
    ZZ_HOOK(refused, ReadBuffer);
    ZZ_HOOK(refused, DrawBuffer);
    ZZ_HOOK(refused, ReadPixels);
    ZZ_HOOK(kept, Flush);
    ZZ_HOOK(kept, Finish);
    // Matrices.
    ZZ_HOOK(kept, MatrixMode);
    ZZ_HOOK(kept, LoadIdentity);
    t.LoadMatrixf = [](const GLfloat* m) {
        mixFloats<16>(m);
        learning.under->LoadMatrixf(m);
    };
    t.MultMatrixf = [](const GLfloat* m) {
        mixFloats<16>(m);
        learning.under->MultMatrixf(m);
    };
    ZZ_HOOK(kept, PushMatrix);
    ZZ_HOOK(kept, PopMatrix);
    ZZ_HOOK(kept, Translatef);
    ZZ_HOOK(kept, Rotatef);
    ZZ_HOOK(kept, Scalef);
    ZZ_HOOK(kept, Ortho);
    ZZ_HOOK(kept, Frustum);
    ZZ_HOOK(kept, Viewport);
    // Questions: passed on as they are (their answers show in what is keyed after them):
    // GetIntegerv, GetFloatv, GetDoublev, GetString, GetError, IsEnabled, GetTexLevelParameteriv,
    // CheckFramebufferStatus, gluProject, gluUnProject.
    // GL objects: their pictures and contents are not keyed.
    ZZ_HOOK(refused, GenTextures);
    ZZ_HOOK(refused, DeleteTextures);
    ZZ_HOOK(kept, BindTexture);
    ZZ_HOOK(refused, TexParameteri);
    ZZ_HOOK(kept, TexEnvi);
    ZZ_HOOK(refused, TexImage2D);
    ZZ_HOOK(refused, CopyTexImage2D);
    ZZ_HOOK(refused, CopyTexSubImage2D);
    ZZ_HOOK(kept, TexGeni);
    // Lights, material and fog decide no pixel of a keyable primitive (one drawn lit or fogged
    // is refused): passed on as they are: Lightfv, Lightf, LightModelfv, LightModeli, Materialfv,
    // Materialf, ColorMaterial, Fogi, Fogf, Fogfv.
    ZZ_HOOK(refused, GenLists);
    ZZ_HOOK(refused, NewList);
    ZZ_HOOK(refused, EndList);
    ZZ_HOOK(refusedQuiet, CallList);
    ZZ_HOOK(refused, DeleteLists);
    ZZ_HOOK(refused, SelectBuffer);
    ZZ_HOOK(refused, RenderMode);
    ZZ_HOOK(kept, InitNames);
    ZZ_HOOK(kept, PushName);
    ZZ_HOOK(kept, PopName);
    ZZ_HOOK(kept, LoadName);
    ZZ_HOOK(kept, gluPerspective);
    ZZ_HOOK(kept, gluLookAt);
    ZZ_HOOK(kept, gluOrtho2D);
    ZZ_HOOK(refused, gluPickMatrix);
    ZZ_HOOK(refused, gluBuild2DMipmaps);
    ZZ_HOOK(refused, GenFramebuffers);
    ZZ_HOOK(refused, DeleteFramebuffers);
    ZZ_HOOK(refused, BindFramebuffer);
    ZZ_HOOK(refused, FramebufferTexture2D);
    ZZ_HOOK(refusedQuiet, BlitFramebuffer);
    return t;
}

#undef ZZ_HOOK

}  // namespace

CallKey learnCallKey(const std::function<void()>& draw) {
    const Learning outer = learning;
    learning = Learning();
    learning.under = &gl::t();
    const gl::Table table = learningTable(*learning.under);
    const gl::Table* previous = gl::setTable(&table);
    draw();
    gl::setTable(previous);
    const CallKey key = learning.key;
    learning = outer;
    return key;
}

}  // namespace glu
