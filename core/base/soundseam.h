// The sound effects the card core plays (the draw and lay-down sounds of the card moves). The
// sound container registers itself when sound is built; until then, and when none is
// registered, nothing sounds.
#pragma once
#include <cstdint>

namespace soundseam {

// Effect numbers the core plays.
enum : int32_t { kEffectLayDown = 10, kEffectDraw = 12 };

class Effects {
public:
    virtual ~Effects() = default;
    // TSoundContainer.playEffect: effect number, and the pile and slot it comes from (for pan).
    virtual void playEffect(int32_t effect, int32_t pile, int32_t index) = 0;
};

// Registers the effects player (nullptr: none). Returns the previous one.
Effects* setEffects(Effects* effects);
void playEffect(int32_t effect, int32_t pile, int32_t index);

}  // namespace soundseam
