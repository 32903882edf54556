// State switches held back until something draws.
//
// Drawing code switches state around every piece it draws (texturing and blending on before a
// card, off after it), and a software renderer works out its whole pipeline again after every
// change, even one that the next piece takes back before anything is drawn. While a StateBatch
// lives, gl::t() is a table that holds back the switches below and passes them on only when a
// call could depend on them (a primitive, a clear, a question, any call not named here); a
// switch that ends where the renderer already stands is then left out. So the renderer sees the
// same state at every call that uses it, and every pixel comes out as without the batch.
//
// Held back: Enable and Disable of the capabilities in `kBatchedCaps`, BlendFunc, DepthFunc and
// DepthMask. Passed on at once without applying what is held back (they neither depend on nor
// change it): the matrix calls, vertex attributes, BindTexture and TexEnvi, and the selection
// names. Everything else applies what is held back first. After PopAttrib, CallList or a
// display list's compilation the batch no longer trusts what it knows of the renderer's state
// and passes the next switch of each kind on.
//
// Usage: `{ gl::StateBatch batch; ...draw...; }` Only one lives at a time per table; when it ends
// it applies what it holds and puts the previous table back.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gl.h"

namespace gl {

// The capabilities whose switches are held back: those whose switch changes nothing until the
// next primitive (unlike GL_COLOR_MATERIAL, which makes the next Color call change the material).
inline constexpr std::array<GLenum, 17> kBatchedCaps = {
    GL_TEXTURE_2D, GL_BLEND,  GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST,
    GL_FOG,        GL_LIGHT0, GL_LIGHT1,   GL_LIGHT2,     GL_LIGHT3,    GL_LIGHT4,
    GL_LIGHT5,     GL_LIGHT6, GL_LIGHT7,   GL_NORMALIZE,  GL_STENCIL_TEST,
};

class StateBatch {
public:
    StateBatch();
    ~StateBatch();
    StateBatch(const StateBatch&) = delete;
    StateBatch& operator=(const StateBatch&) = delete;

    // Passes on what is held back (used by the table's functions).
    void apply();

    // A setting: the value held back (while `held`) and the one last passed on (while `known`).
    template <typename T>
    struct Setting {
        bool held = false;
        bool known = false;
        T wanted{}, passed{};
    };
    std::array<Setting<bool>, kBatchedCaps.size()> caps{};
    Setting<std::array<GLenum, 2>> blendFunc;
    Setting<GLenum> depthFunc;
    Setting<GLboolean> depthMask;
    bool compiling = false;  // between NewList and EndList everything goes straight on
    const Table* under = nullptr;

    // Forgets what it knows of the renderer's state.
    void forget();

private:
    Table table_{};
    const Table* previous_ = nullptr;
    StateBatch* outer_ = nullptr;
};

}  // namespace gl
