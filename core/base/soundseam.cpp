#include "core/base/soundseam.h"

namespace soundseam {

namespace {
Effects* current = nullptr;
}  // namespace

Effects* setEffects(Effects* effects) {
    Effects* previous = current;
    current = effects;
    return previous;
}

void playEffect(int32_t effect, int32_t pile, int32_t index) {
    if (current) current->playEffect(effect, pile, index);
}

}  // namespace soundseam
