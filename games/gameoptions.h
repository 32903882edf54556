// Where each game's options come from. The shell installs, per game, a reader over the game's rules
// dialog and a handler of the dialog's changes; a game without a reader takes its standard options
// (as the tools, the driver and most tests play it), and a change without a handler does nothing.
// A game keeps only what is its own: its standard options and the checks after reading them.
//
// Usage:
//   gameoptions::setReader(gameid::kWar, readWarDialog);        // the shell, at install
//   gameoptions::read(gameid::kWar, war::defaultOptions);        // the game, at a match's start
//   r.optionsDialog = gameoptions::changed<gameid::kWar>;        // the game's entry role
#pragma once
#include <cstdint>

namespace gameoptions {

using Reader = void (*)();
using Handler = void (*)(int32_t element, int32_t direction);

// By the game the player chose (Gin Rummy, Sechsundsechzig and "17 und 4" by their own ids);
// nullptr takes the reader or handler away again.
void setReader(int32_t game, Reader reader);
void setHandler(int32_t game, Handler handler);
Handler handler(int32_t game);

// The game's installed reader, else `standard`.
void read(int32_t game, void (*standard)());
// The game's rules dialog changed at element, in direction; (0, 0) refreshes the dialog whole.
void change(int32_t game, int32_t element, int32_t direction);

// `change` for one game, in the shape of the entry table's optionsDialog role.
template <int32_t Game>
void changed(int32_t element, int32_t direction) {
    change(Game, element, direction);
}

}  // namespace gameoptions
