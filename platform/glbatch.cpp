#include "platform/glbatch.h"

namespace gl {

namespace {

StateBatch* current = nullptr;

StateBatch& B() { return *current; }
const Table& U() { return *current->under; }

int capIndex(GLenum cap) {
    for (size_t i = 0; i < kBatchedCaps.size(); ++i)
        if (kBatchedCaps[i] == cap) return static_cast<int>(i);
    return -1;
}

// A call that may depend on the held-back state: applies it, then goes on.
template <auto Member>
struct Applying;
template <typename R, typename... A, R (*Table::*Member)(A...)>
struct Applying<Member> {
    static R call(A... a) {
        B().apply();
        return (U().*Member)(a...);
    }
};

// Holds a value back, or passes it on at once while a display list is compiled.
template <typename T, typename Send>
void hold(StateBatch::Setting<T>& s, const T& value, Send send) {
    if (B().compiling) {
        send(value);
        return;
    }
    s.held = true;
    s.wanted = value;
}

// Passes a held-back value on unless the renderer already has it.
template <typename T, typename Send>
void release(StateBatch::Setting<T>& s, Send send) {
    if (!s.held) return;
    s.held = false;
    if (s.known && s.passed == s.wanted) return;
    send(s.wanted);
    s.known = true;
    s.passed = s.wanted;
}

void switchCap(GLenum cap, bool on) {
    const int i = capIndex(cap);
    if (i < 0) {
        B().apply();
        on ? U().Enable(cap) : U().Disable(cap);
        return;
    }
    hold(B().caps[i], on, [cap](bool v) { v ? U().Enable(cap) : U().Disable(cap); });
}

}  // namespace

void StateBatch::apply() {
    for (size_t i = 0; i < caps.size(); ++i) {
        const GLenum cap = kBatchedCaps[i];
        release(caps[i], [cap](bool v) { v ? U().Enable(cap) : U().Disable(cap); });
    }
    release(blendFunc, [](const std::array<GLenum, 2>& f) { U().BlendFunc(f[0], f[1]); });
    release(depthFunc, [](GLenum f) { U().DepthFunc(f); });
    release(depthMask, [](GLboolean m) { U().DepthMask(m); });
}

void StateBatch::forget() {
    for (auto& c : caps)
        c.known = false;
    blendFunc.known = depthFunc.known = depthMask.known = false;
}

StateBatch::StateBatch() {
    outer_ = current;
    current = this;
    under = &t();
    Table& t = table_;
    // Every call applies what is held back first, but for those below.
    static_assert(sizeof(Table) == 103 * sizeof(void (*)()), "a new GL routine: say here how the batch treats it");
    t.Begin = Applying<&Table::Begin>::call;
    t.IsEnabled = Applying<&Table::IsEnabled>::call;
    t.AlphaFunc = Applying<&Table::AlphaFunc>::call;
    t.ColorMask = Applying<&Table::ColorMask>::call;
    t.CullFace = Applying<&Table::CullFace>::call;
    t.FrontFace = Applying<&Table::FrontFace>::call;
    t.ShadeModel = Applying<&Table::ShadeModel>::call;
    t.PolygonMode = Applying<&Table::PolygonMode>::call;
    t.PolygonOffset = Applying<&Table::PolygonOffset>::call;
    t.LineWidth = Applying<&Table::LineWidth>::call;
    t.Hint = Applying<&Table::Hint>::call;
    t.PixelStorei = Applying<&Table::PixelStorei>::call;
    t.PushAttrib = Applying<&Table::PushAttrib>::call;
    t.StencilFunc = Applying<&Table::StencilFunc>::call;
    t.StencilOp = Applying<&Table::StencilOp>::call;
    t.StencilMask = Applying<&Table::StencilMask>::call;
    t.Scissor = Applying<&Table::Scissor>::call;
    t.ClearColor = Applying<&Table::ClearColor>::call;
    t.ClearDepth = Applying<&Table::ClearDepth>::call;
    t.ClearStencil = Applying<&Table::ClearStencil>::call;
    t.Clear = Applying<&Table::Clear>::call;
    t.ReadBuffer = Applying<&Table::ReadBuffer>::call;
    t.DrawBuffer = Applying<&Table::DrawBuffer>::call;
    t.ReadPixels = Applying<&Table::ReadPixels>::call;
    t.Flush = Applying<&Table::Flush>::call;
    t.Finish = Applying<&Table::Finish>::call;
    t.Viewport = Applying<&Table::Viewport>::call;
    t.GetIntegerv = Applying<&Table::GetIntegerv>::call;
    t.GetFloatv = Applying<&Table::GetFloatv>::call;
    t.GetDoublev = Applying<&Table::GetDoublev>::call;
    t.GetString = Applying<&Table::GetString>::call;
    t.GetError = Applying<&Table::GetError>::call;
    t.GenTextures = Applying<&Table::GenTextures>::call;
    t.DeleteTextures = Applying<&Table::DeleteTextures>::call;
    t.TexParameteri = Applying<&Table::TexParameteri>::call;
    t.TexImage2D = Applying<&Table::TexImage2D>::call;
    t.CopyTexImage2D = Applying<&Table::CopyTexImage2D>::call;
    t.CopyTexSubImage2D = Applying<&Table::CopyTexSubImage2D>::call;
    t.TexGeni = Applying<&Table::TexGeni>::call;
    t.GetTexLevelParameteriv = Applying<&Table::GetTexLevelParameteriv>::call;
    t.Lightfv = Applying<&Table::Lightfv>::call;
    t.Lightf = Applying<&Table::Lightf>::call;
    t.LightModelfv = Applying<&Table::LightModelfv>::call;
    t.LightModeli = Applying<&Table::LightModeli>::call;
    t.Materialfv = Applying<&Table::Materialfv>::call;
    t.Materialf = Applying<&Table::Materialf>::call;
    t.ColorMaterial = Applying<&Table::ColorMaterial>::call;
    t.Fogi = Applying<&Table::Fogi>::call;
    t.Fogf = Applying<&Table::Fogf>::call;
    t.Fogfv = Applying<&Table::Fogfv>::call;
    t.GenLists = Applying<&Table::GenLists>::call;
    t.DeleteLists = Applying<&Table::DeleteLists>::call;
    t.SelectBuffer = Applying<&Table::SelectBuffer>::call;
    t.RenderMode = Applying<&Table::RenderMode>::call;
    t.gluPerspective = Applying<&Table::gluPerspective>::call;
    t.gluLookAt = Applying<&Table::gluLookAt>::call;
    t.gluOrtho2D = Applying<&Table::gluOrtho2D>::call;
    t.gluPickMatrix = Applying<&Table::gluPickMatrix>::call;
    t.gluBuild2DMipmaps = Applying<&Table::gluBuild2DMipmaps>::call;
    t.gluProject = Applying<&Table::gluProject>::call;
    t.gluUnProject = Applying<&Table::gluUnProject>::call;
    t.GenFramebuffers = Applying<&Table::GenFramebuffers>::call;
    t.DeleteFramebuffers = Applying<&Table::DeleteFramebuffers>::call;
    t.BindFramebuffer = Applying<&Table::BindFramebuffer>::call;
    t.FramebufferTexture2D = Applying<&Table::FramebufferTexture2D>::call;
    t.CheckFramebufferStatus = Applying<&Table::CheckFramebufferStatus>::call;
    t.BlitFramebuffer = Applying<&Table::BlitFramebuffer>::call;

    // Neither depending on nor changing what is held back: straight on.
    const Table& u = *under;
    t.End = u.End;  // inside a primitive nothing can be held back
    t.Vertex2f = u.Vertex2f;
    t.Vertex3f = u.Vertex3f;
    t.Vertex3fv = u.Vertex3fv;
    t.TexCoord2f = u.TexCoord2f;
    t.Normal3f = u.Normal3f;
    t.Color3f = u.Color3f;
    t.Color4f = u.Color4f;
    t.Color4fv = u.Color4fv;
    t.Color4ub = u.Color4ub;
    t.MatrixMode = u.MatrixMode;
    t.LoadIdentity = u.LoadIdentity;
    t.LoadMatrixf = u.LoadMatrixf;
    t.MultMatrixf = u.MultMatrixf;
    t.PushMatrix = u.PushMatrix;
    t.PopMatrix = u.PopMatrix;
    t.Translatef = u.Translatef;
    t.Rotatef = u.Rotatef;
    t.Scalef = u.Scalef;
    t.Ortho = u.Ortho;
    t.Frustum = u.Frustum;
    t.BindTexture = u.BindTexture;
    t.TexEnvi = u.TexEnvi;
    t.InitNames = u.InitNames;
    t.PushName = u.PushName;
    t.PopName = u.PopName;
    t.LoadName = u.LoadName;

    // Held back.
    t.Enable = [](GLenum cap) { switchCap(cap, true); };
    t.Disable = [](GLenum cap) { switchCap(cap, false); };
    t.BlendFunc = [](GLenum s, GLenum d) {
        hold(B().blendFunc, std::array<GLenum, 2>{s, d}, [](const std::array<GLenum, 2>& f) {
            U().BlendFunc(f[0], f[1]);
        });
    };
    t.DepthFunc = [](GLenum f) { hold(B().depthFunc, f, [](GLenum v) { U().DepthFunc(v); }); };
    t.DepthMask = [](GLboolean m) { hold(B().depthMask, m, [](GLboolean v) { U().DepthMask(v); }); };

    // Calls that change the state behind the batch's back.
    t.PopAttrib = [] {
        B().apply();
        U().PopAttrib();
        B().forget();
    };
    t.CallList = [](GLuint list) {
        B().apply();
        U().CallList(list);
        B().forget();
    };
    t.NewList = [](GLuint list, GLenum mode) {
        B().apply();
        B().compiling = true;
        U().NewList(list, mode);
        B().forget();
    };
    t.EndList = [] {
        B().apply();
        U().EndList();
        B().compiling = false;
        B().forget();
    };
    previous_ = setTable(&table_);
}

StateBatch::~StateBatch() {
    apply();
    setTable(previous_);
    current = outer_;
}

}  // namespace gl
