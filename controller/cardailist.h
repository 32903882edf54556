// The list of card-AI objects (Tglapp's card-AI list): the computer players of Hearts, Go Fish
// and Old Maid, one object for the running game. The controller fills it at every new game
// (TCG.createCardAIs) and the shell empties it when the player leaves the table, when a load
// fails and at shut-down (TCG.releaseCardAIs). The card core finds the running game's object
// through cardai::getCardAIByType, which the controller points at this list when it is created.
#pragma once
#include <cstdint>
#include <memory>

#include "core/moves/cardai.h"

namespace cardailist {

// Appends an object; the list owns it.
void add(std::unique_ptr<ICardAI> object);
// Runs every object's cleanUp in list order, then empties the list (freeing the objects).
void releaseAll();
// The first object that accepts the game, or nullptr.
ICardAI* byType(int32_t gameId);
int32_t count();

}  // namespace cardailist
