// Old Maid's area of a saved game: the options of the match and the course of the running game,
// the pair being laid down included.
#pragma once

namespace oldmaid {

// Gives the Old Maid area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace oldmaid
