// Where each game's area of gs lies inside the state block of a saved game. A save holds one
// game, so the games' areas share the stretch the games own: a save writes the seat names and
// the areas of the game it holds, a load reads those back and nothing else (the other games'
// areas come back zero), and each game has nearly the whole stretch to itself. The places are
// fixed so that a file stays readable when a game's area grows inside its room.
//
// The seat names are not a game's: the card whose function waits and the shell's copy of the
// seat names lie at the start of the stretch, every save carries them and every load reads
// them (the older tutorial snapshots carry them at the same place). Blackjack keeps its seats in
// Poker's seat records, so a Blackjack save holds Poker's area beside its own.
//
// A game gives its area a codec by an explicit call (registerCodec) when it registers its roles;
// an area without a codec is written as zeros and comes back zero.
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
    kRommeArea,  // Rommé and Gin Rummy: all of it is what their older tutorial snapshots carry
    kCanastaArea,
    kDoppelkopfArea,
    kSchafkopfArea,
    kPokerArea,  // with the seat records Blackjack plays on too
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
    uint32_t size;    // the room
};

// The table in area order.
const Entry& entry(Area area);

// The areas a save of the game holds, the seat names first (a variant's id counts as its base
// game's). An id outside the games: the seat names alone.
std::vector<Area> areasOf(int32_t gameType);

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

// Writes the areas a save of the game holds, each with a codec, into the state block at its
// place; the rest of the stretch stays as the block has it. False (with the reason) when a codec
// writes more than its area holds.
bool encodeAreas(const TGameState& gs, int32_t gameType, std::vector<uint8_t>& block, std::string* error);
// Decodes the areas a save of the game holds (each with a codec) from the state block into gs.
// False with the reason when one refuses its bytes.
bool decodeAreas(const std::vector<uint8_t>& block, int32_t gameType, TGameState& gs, std::string* error);

}  // namespace saveareas
