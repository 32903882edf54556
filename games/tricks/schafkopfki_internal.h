// The computer player's shared helpers between its files.
#pragma once
#include <cstdint>

#include "controller/gamestate.h"
#include "core/cards/cards.h"
#include "games/skat_doko/cardchance.h"
#include "games/tricks/schafkopfki.h"

namespace schafkopfki {

TSchafkopfState& st();
bool validSeat(int32_t seat);
int32_t held(int32_t pile);
using cardchance::plain;
using cardchance::handOf;
using cardchance::contains;
using cardchance::removeOne;
int32_t priority(const TCardCode& c);
int32_t levelOf(int32_t seat);
Model& mutableModel();
// A whole number lo..hi from the program's generator.
int32_t noise(int32_t lo, int32_t hi);

}  // namespace schafkopfki
