// A key of the pixels a piece of drawing would write, learnt without drawing them: the drawing
// runs once with its primitives left out and everything else passed on to GL (so the state after
// it is as drawing leaves it, at no cost to the rasteriser), and the key holds, for every
// primitive, the GL state its pixels depend on and its vertices with their colours and texture
// coordinates. Two runs with the same key write the same pixels over the same window, as long as
// the textures' pictures are the same (the caller keeps their generation beside the key).
//
// Not keyable (keyable false) where a primitive's pixels depend on more than the key holds:
// lighting, fog, the depth, stencil, alpha or scissor test (the caller may clip a keyed drawing), texture
// coordinate generation, logic ops, stipples; or where the drawing makes, changes or reads GL objects or the
// window (textures, display lists, framebuffers, clears, reads). Those calls still go on to GL in the
// learning run (a display list or a blit is left out, as it would draw).
//
// Usage: `const glu::CallKey key = glu::learnCallKey(draw); if (key.keyable && key == kept) ...`
#pragma once
#include <cstdint>
#include <functional>

namespace glu {

struct CallKey {
    uint64_t hash = 0;
    int64_t primitives = 0;
    bool keyable = true;
    bool operator==(const CallKey&) const = default;
};

CallKey learnCallKey(const std::function<void()>& draw);

}  // namespace glu
