#include "core/base/movesink.h"

namespace movesink {

namespace {
Recorder fallback;
Sink* current = nullptr;
}  // namespace

void Recorder::submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t, bool noSend,
                          bool keepTurnTimer) {
    Move m;
    m.kind = kind;
    m.a = a;
    m.b = b;
    m.hasCards = cards != nullptr;
    if (cards) m.cards = *cards;
    m.noSend = noSend;
    m.keepTurnTimer = keepTurnTimer;
    moves.push_back(m);
}

Sink* setSink(Sink* sink) {
    Sink* previous = current;
    current = sink;
    return previous;
}

Recorder& recorder() {
    return fallback;
}

void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t reserved, bool noSend,
                bool keepTurnTimer) {
    Sink* sink = current ? current : &fallback;
    sink->submitMove(kind, a, b, cards, reserved, noSend, keepTurnTimer);
}

}  // namespace movesink
