// A small but whole card game for the controller's and the driver's tests, played through the
// game entry table like the program's games: five cards are dealt to every seat from a shuffled
// 52-card stock, one card is turned up, and in turn each seat lays a card of the top card's suit
// or rank, or draws from the stock; with the stock empty and nothing to lay it answers "Weiter"
// (decision 37). The first empty hand wins (the others lose their cards' count in points); when
// every seat in a row had to pass, the fewest cards win. A match is two games.
//
// Its state lives in the controller's game state: phase 0 deal (step = seats dealt), 1 turns,
// 5 over; sub-state 0 opens the seat's decision, 3 reads the answer, 4 goes on after the card
// has landed; gameValue1 counts the passes in a row.
#pragma once
#include <cstdint>

#include "driver/driver.h"

namespace fakegame {

// The id it plays under: Go Fish's, whose table and decision rows have no rule of their own for
// the kinds it opens.
constexpr int32_t kId = 16;

// Registers the entry points (startGame, step, aiStep, isCardPlayable, isMatchOver).
void registerRoles();
// The driver's plug: 2..6 players, 3 by default.
driver::GamePlug plug();

// Counters the tests read (game steps run, computer moves made, starts), and a fault the game
// reports through the framework's error text at one of its steps (0: none).
struct Counters {
    int32_t steps = 0;
    int32_t aiMoves = 0;
    int32_t starts = 0;
    int32_t faultAtStep = 0;
};
extern Counters counters;

}  // namespace fakegame
