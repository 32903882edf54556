// The games the driver and tools/selfplay can play. A game joins by one plug (driver.h): its id,
// its name, the call that registers its entry points, its player counts and, when its options
// usually come from its options dialog, a configure call that sets them for a new match.
// registerKnownGames() holds the line of every game of the program; tests add their own games
// with registerGame.
#pragma once
#include <cstdint>
#include <vector>

#include "driver/driver.h"

namespace driver {

// Adds or replaces the plug of a game (by its id).
void registerGame(const GamePlug& plug);
// Takes every plug out again (tests).
void unregisterGames();
// The plug of a game id, or nullptr.
const GamePlug* findGame(int32_t id);
// The ids of every registered plug, in id order.
std::vector<int32_t> gameIds();
// Registers the program's games. Each game task adds its line here.
void registerKnownGames();

}  // namespace driver
