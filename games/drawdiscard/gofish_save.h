// Go Fish's area of a saved game: the options of the match and the course of the running game,
// the question and the book being laid down included.
#pragma once

namespace gofish {

// Gives the Go Fish area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace gofish
