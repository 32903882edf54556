// Making a game type the current one, and undoing what the variant games did to the name tables.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace Unit1 {

// Makes game type t current: the controller's game types, the display options that depend on the
// game, Poker's variant by the start-screen element that chose it (0: none), the title of the menu
// between games, the match-length lists of the offline product (all games offered), and the game
// choice menu when it exists.
void selectGame(TOZKFramework& app, uint8_t t, int32_t element);

// Schafkopf's own card design row ("Französisch", "Deutsch") of the display options stands in
// Schafkopf's options only, in the place of the deal row (the two share their place); every other
// game shows the deal row.
void showDeckRowFor(TOZKFramework& app, uint8_t t);

// Tglapp.resetGameNames: the variant games write their names into their base game's entries;
// this puts back Schnapsen's, Blackjack's and Rommé's, and turns the running base game type back
// into the variant that is played.
void resetGameNames(TOZKFramework& app);

}  // namespace Unit1
