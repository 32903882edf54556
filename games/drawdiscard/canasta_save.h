// Canasta's area of a saved game: the options of the match, the rule state of the running hand
// and the two move plans (the best-points plan and the plan a computer seat plays).
#pragma once
#include "core/base/bytes.h"

struct TGameState;

namespace canasta {

// Gives the Canasta area its codec (registerRoles calls it).
void registerSaveArea();
// The codec itself: writes the area, and reads it back, marking the reader bad on any value the
// game could not have written.
void encodeArea(const TGameState& gs, bytes::Writer& w);
void decodeArea(bytes::Reader& r, TGameState& gs);

}  // namespace canasta
