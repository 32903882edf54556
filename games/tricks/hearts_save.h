// Hearts's area of a saved game: the options of the match and the course of the running round,
// the trick, the pass and the legal cards of the seat to move included.
#pragma once

namespace hearts {

// Gives the Hearts area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace hearts
