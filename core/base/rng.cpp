#include "core/base/rng.h"

#include "platform/clock.h"

namespace rng {

namespace {
uint32_t state = 0;

uint32_t step() {
    state = state * 134775813u + 1u;
    return state;
}
}  // namespace

uint32_t seed() { return state; }

void setSeed(uint32_t s) { state = s; }

double random() { return static_cast<double>(step()) / 4294967296.0; }

uint32_t randomInt(uint32_t n) {
    uint64_t s = step();
    return static_cast<uint32_t>((s * n) >> 32);
}

void randomize() { state = platform::ticks(); }

}  // namespace rng
