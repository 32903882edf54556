// Poker's area of a saved game: the options of the match, the running hand and the seven seat
// records (Blackjack plays on them too, so its saves carry this area beside its own).
#pragma once

namespace poker {

// Gives the Poker area its codec (registerRoles calls it).
void registerSaveArea();

}  // namespace poker
