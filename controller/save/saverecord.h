// The byte image of a saved game: the head block (game type, seat snapshots, counters), the
// state block (gs) and the chip counts, 238,832 bytes in one record; and the older layout of
// 238,552 bytes that the Rommé and Gin Rummy tutorial snapshots keep. Decoding checks every
// size, count, index and string length and fills a separate record, so a bad file changes
// nothing of the running game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controller/central.h"

namespace saverecord {

constexpr size_t kRecordBytes = 238832;
constexpr size_t kHeadBytes = 20640;
constexpr size_t kStateBytes = 217936;
constexpr size_t kChipBytes = 256;
constexpr size_t kStateOffset = kHeadBytes;
constexpr size_t kChipOffset = kHeadBytes + kStateBytes;  // 238,576
static_assert(kChipOffset + kChipBytes == kRecordBytes);

constexpr size_t kOldRecordBytes = 238552;
constexpr size_t kOldStateBytes = 217656;
static_assert(kHeadBytes + kOldStateBytes + kChipBytes == kOldRecordBytes);

// The head fields of TCG that a saved game carries.
struct Head {
    uint8_t gameType = 0;
    ArrRange<TSeatCards, 0, 20> seats = {};
    uint8_t savedTurnState = 0;
    int32_t playerCount = 0;
    int32_t pickFrame = 0;
    int32_t pointerKey = 0;
    int32_t mousePosKey = 0;
};

Head headOf(const TCG& c);

// The whole record, with the areas of the head's game. False (with the reason) only when a
// game's area outgrows its room.
bool encode(const Head& head, const TGameState& gs, const uint8_t (&chips)[kChipBytes],
            std::vector<uint8_t>& out, std::string* error);

// The state block alone (217,936 bytes) of a save of the game type (which game's areas it holds).
bool encodeState(const TGameState& gs, int32_t gameType, std::vector<uint8_t>& block, std::string* error);

enum class Layout { current, olderTutorial };
// The layout a load reads: the older one while a tutorial runs in Rommé or Gin Rummy.
Layout layoutFor(uint8_t runningGameType, bool tutorialActive);
size_t recordBytes(Layout layout);

// Decodes a record of the layout into head, gs (from a zero state) and chips; of the games'
// areas only those of the head's game are read. The size must be the layout's exactly. False with
// the reason when anything is out of range.
bool decode(const std::vector<uint8_t>& data, Layout layout, Head& head, TGameState& gs,
            uint8_t (&chips)[kChipBytes], std::string* error);

// The older tutorial state block moved to the current numbering (bytes it does not supply are
// zero).
std::vector<uint8_t> olderToCurrentState(const uint8_t* older);

}  // namespace saverecord
