// The pre-flop table of the poker computer player: for two hole cards (their ranks, whether they
// share a suit) and n seats at the table, the chance of beating n - 1 random hands, ties not
// winning, as a byte 0..255. Made by tools/preflopgen from the ranking key by seeded sampling and
// committed beside it (it takes too long for every build); loaded into the chip table's pre-flop
// array when Poker's computer player registers.
#pragma once
#include <cstdint>
#include <vector>

namespace pokerki {

// Cells of the table: 13 x 13 ranks x 2 x 6 seat counts, in the chip table's order from its
// first used position (pokerchips::preflopIndex(1, 1, 0, 1)).
constexpr int32_t kPreflopCells = 13 * 13 * 2 * 6;

// Samples `samples` deals per cell, each cell from its own seed derived from `seed`, so a cell
// never depends on the others. Both card orders of a cell get the same byte; a pair's suited
// cells (which no deal reaches) copy its unsuited ones; one seat alone always wins (255).
std::vector<uint8_t> generatePreflopTable(int32_t samples, uint32_t seed);
// The seed and samples of the committed table.
constexpr uint32_t kPreflopSeed = 20261213;
constexpr int32_t kPreflopSamples = 40000;

// The committed table into pokerchips::preflopTable.
void loadPreflopTable();
// The committed table's bytes.
const uint8_t* committedPreflopTable();

}  // namespace pokerki
