// The clock readings a load rebases in a saved record, so two saves of one game can be compared
// byte for byte apart from when they were made.
#pragma once
#include <cstddef>
#include <vector>

#include "controller/save/saverecord.h"
#include "platform/files.h"

namespace testsupport {

// lastStepTick and the start of each bubble slot.
inline std::vector<size_t> rebasedTickOffsets() {
    constexpr size_t S = saverecord::kStateOffset;
    std::vector<size_t> at = {S + 46152};
    for (int i = 0; i <= 10; ++i)
        at.push_back(S + 46460 + 36 + 20 * i);
    return at;
}

inline void clearTicks(files::Bytes& record) {
    for (size_t at : rebasedTickOffsets())
        for (size_t i = 0; i < 4; ++i)
            record[at + i] = 0;
}

// The first byte at which two saves of one game differ once their rebased ticks are cleared; the
// size when none does.
inline size_t firstDifferenceBeyondTicks(files::Bytes saved, files::Bytes again) {
    clearTicks(saved);
    clearTicks(again);
    for (size_t i = 0; i < saved.size() && i < again.size(); ++i)
        if (saved[i] != again[i]) return i;
    return saved.size();
}

}  // namespace testsupport
