// Jass's area of a saved game: the options of the match and the course of the running round, the
// trick, the legal cards and every seat's points, Weis and Stöck included.
#pragma once

namespace jass {

// Gives the Jass area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace jass
