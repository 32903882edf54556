// Where each game's area of gs lies inside the state block of a saved game. The table below is
// the whole layout of the stretch the games own: one area per game, none overlapping, each at a
// fixed place so that a file stays readable when a game's area grows inside its room. A game
// gives its area a codec by an explicit call (registerCodec) when it registers its roles; an
// area without a codec is written as zeros and comes back zero.
//
// The first entry is not a game's: the card whose function waits and the seat-names copy of
// the shell lie at the start of the stretch, where the older tutorial snapshots carry them too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/bytes.h"

struct TGameState;

namespace saveareas {

// The games' stretch of the state block (offsets inside the block, last byte included).
constexpr uint32_t kFirst = 50148;
constexpr uint32_t kLast = 175975;

enum Area : int {
    kSeatNames = 0,  // effectCard and the seat-names copy, read by every load
    kZibZibArea,
    kGoFishArea,
    kOldMaidArea,
    kWarArea,
    kSkatArea,
    kSchwimmenArea,
    kRommeArea,  // Rommé and Gin Rummy: what their tutorial snapshots carry lies here
    kCanastaArea,
    kDoppelkopfArea,
    kSchafkopfArea,
    kPokerArea,
    kSchnapsenArea,
    kBlackjackArea,
    kJassArea,
    kHeartsArea,
    kAreaCount
};

struct Entry {
    Area area;
    const char* name;
    uint32_t offset;  // inside the state block
    uint32_t size;
};

// The table in the order of the block.
const Entry& entry(Area area);

// Writes an area's fields from the start of the area; decodes them from a reader that holds the
// area's bytes exactly. A decoder checks every value it takes and marks the reader bad.
struct Codec {
    void (*encode)(const TGameState& gs, bytes::Writer& w) = nullptr;
    void (*decode)(bytes::Reader& r, TGameState& gs) = nullptr;
};

// Gives an area its codec (a later call replaces it; an empty codec removes it).
void registerCodec(Area area, const Codec& codec);
// Every area back to no codec except the seat names (tests).
void unregisterAll();

// Writes every area with a codec into the state block at its place. False (with the reason)
// when a codec writes more than its area holds.
bool encodeAreas(const TGameState& gs, std::vector<uint8_t>& block, std::string* error);
// Decodes every area with a codec from the state block into gs. False with the reason when
// one refuses its bytes.
bool decodeAreas(const std::vector<uint8_t>& block, TGameState& gs, std::string* error);

}  // namespace saveareas
