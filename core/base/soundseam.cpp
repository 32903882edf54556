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

namespace soundseam {

namespace {
Voices* voices = nullptr;
}  // namespace

Voices* setVoices(Voices* v) {
    Voices* previous = voices;
    voices = v;
    return previous;
}

int32_t speechStep(int32_t seat) {
    return voices ? voices->speechStep(seat) : 0;
}

bool speechPlaying() {
    return voices && voices->speechPlaying();
}

void clearReactions() {
    if (voices) voices->clearReactions();
}

}  // namespace soundseam
