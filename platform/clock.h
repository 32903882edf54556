// The program's one monotonic millisecond clock.
// Everything that measures time asks platform::ticks(); tests put a fake clock behind it.
#pragma once
#include <cstdint>

namespace platform {

// What a clock must answer: milliseconds since some fixed start, wrapping modulo 2^32.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t ticks() = 0;
    virtual void sleep(uint32_t ms) = 0;
};

// Milliseconds of the current clock; differences are taken modulo 2^32.
uint32_t ticks();
// Milliseconds of the system's clock whatever clock is in place: for a worker thread's time-out
// on real sockets, which a test's fake clock (main thread only) cannot drive.
uint32_t systemTicks();
// Sleeps on the current clock (a fake clock advances instead).
void sleepMs(uint32_t ms);
// Puts another clock in place (nullptr: back to the system clock). Returns the previous one.
Clock* setClock(Clock* clock);

// A clock that moves only when told; sleeping advances it.
class FakeClock : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : now_(start) {}
    uint32_t ticks() override { return now_; }
    void sleep(uint32_t ms) override { now_ += ms; }
    void advance(uint32_t ms) { now_ += ms; }
    void set(uint32_t t) { now_ = t; }

private:
    uint32_t now_;
};

}  // namespace platform
