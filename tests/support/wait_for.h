// Waiting in a test for something another thread or process does: poll for the condition, with
// a cap far beyond what an idle machine needs. A loaded machine is slow, not wrong, so a test
// never sleeps a fixed time and hopes the work is done by then.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// The cap of every wait: long enough for a sanitizer build on a machine busy with other builds,
// short of ctest's own time limit.
inline constexpr std::chrono::seconds kPatience{120};

// Polls `done` until it holds or `cap` has passed; true when it held.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds cap = kPatience) {
    const auto end = std::chrono::steady_clock::now() + cap;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testsupport
