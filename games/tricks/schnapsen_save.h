// The Schnapsen area of a saved game: the options of the match, the Bummerl, the Augen and the
// course of the running game. The search tree is not saved: a loaded computer turn searches anew.
#pragma once

namespace schnapsen {

// Gives the Schnapsen area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace schnapsen
