// preflopgen: makes the poker computer player's pre-flop table (games/casino/pokerki_preflop.h)
// and writes it as the C initializer that the games library compiles in. The same seed and
// samples give the same bytes.
//
//   preflopgen <output.inc> [--samples N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/casino/pokerki_preflop.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: preflopgen <output.inc> [--samples N] [--seed S]\n");
        return 2;
    }
    int32_t samples = pokerki::kPreflopSamples;
    uint32_t seed = pokerki::kPreflopSeed;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--samples") == 0) samples = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "preflopgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (samples < 1) {
        std::fprintf(stderr, "preflopgen: samples must be at least 1\n");
        return 2;
    }
    const std::vector<uint8_t> table = pokerki::generatePreflopTable(samples, seed);
    std::string text = "// Made by tools/preflopgen (seed " + std::to_string(seed) + ", " + std::to_string(samples) +
                       " deals a cell); do not edit.\n";
    for (size_t i = 0; i < table.size(); ++i) {
        text += std::to_string(table[i]);
        text += (i + 1) % 24 == 0 ? ",\n" : ",";
    }
    text += "\n";
    if (!files::writeTextAtomic(argv[1], text)) {
        std::fprintf(stderr, "preflopgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
