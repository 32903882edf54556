// Blackjack's area of a saved game ("17 und 4" shares it): the options of the match, the course
// of the running game, the face-up flags of the seats' cards and the copy of the seat records.
// The shared seat records themselves travel in Poker's area, which a Blackjack save writes too.
#pragma once

namespace blackjack {

// Gives the Blackjack area its codec (part of registering the game's roles).
void registerSaveArea();

}  // namespace blackjack
