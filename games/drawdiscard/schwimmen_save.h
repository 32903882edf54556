// Schwimmen's area of a saved game: the options of the match, the course of the running game and
// the computer players' plans. The seats' known cards are the controller's.
#pragma once

namespace schwimmen {

// Gives the Schwimmen area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace schwimmen
