// "data/brain.txt": the poker case base read as the main form reads it, then asked for the
// nearest case by every level, pruned and kept as a learning hand does, and written back.
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "games/casino/clusterer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A base of one case (a raise of 5 at the river) and the empty base a first save writes.
    std::vector<uint8_t> one(clusterer::kFileBytes, 0);
    one[10] = 16;
    one[18] = 5;
    one[clusterer::kFileBytes - 4] = 1;
    fuzzsupport::addSeed("brain_one", one);
    fuzzsupport::addSeed("brain_empty", std::vector<uint8_t>(clusterer::kFileBytes, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeScratch("brain.txt", data, size);
    clusterer::tClusterer base(path, true);
    clusterer::TPokerSituation s;
    s.chance = 140;
    s.potBB = 12;
    s.streetCode = 16;
    for (int32_t level = 1; level <= 3; ++level)
        base.findNearest(s, level, 2);
    // Pruning a losing seat, then a learning hand kept.
    base.active = 1;
    base.mode = clusterer::kPruneLosers;
    for (int32_t i = 0; i < 3; ++i)
        base.findNearest(s, 2, 2);
    base.forgetSeatCases(2);
    base.mode = clusterer::kComputerWinners;
    clusterer::TClusterCase c;
    c.situation = s;
    c.seat = 3;
    c.action = -1;
    base.addObservation(c);
    base.mergeObservations(3, true);
    base.saveToFile(fuzzsupport::writeScratch("brain_out.txt", std::string()));
    return 0;
}
