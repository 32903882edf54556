#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    uint32_t ticks() override {
        using namespace std::chrono;
        auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<uint32_t>(static_cast<uint64_t>(ms));
    }
    void sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

uint32_t ticks() { return current->ticks(); }

uint32_t systemTicks() { return systemClock.ticks(); }

void sleepMs(uint32_t ms) { current->sleep(ms); }

Clock* setClock(Clock* clock) {
    Clock* previous = current;
    current = clock ? clock : &systemClock;
    return previous == &systemClock ? nullptr : previous;
}

}  // namespace platform
