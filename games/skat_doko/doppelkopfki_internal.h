// The computer player's shared helpers between its files.
#pragma once
#include <cstdint>

#include "controller/gamestate.h"
#include "core/cards/cards.h"
#include "games/skat_doko/cardchance.h"
#include "games/skat_doko/doppelkopfki.h"

namespace doppelkopfki {

TDoppelkopfState& st();
bool validSeat(int32_t seat);
int32_t held(int32_t pile);
using cardchance::plain;
using cardchance::handOf;
using cardchance::contains;
int32_t countOf(const THand& h, const TCardCode& c);
using cardchance::removeOne;
bool normalGame();
int32_t levelOf(int32_t seat);
int32_t& evidence(int32_t view, int32_t a, int32_t b);
int32_t& counter(int32_t view, int32_t seat);
Model& mutableModel();

}  // namespace doppelkopfki
