// Poker's rules dialog as the game sees it: its reader, its change handler (the money lists in
// the chosen currency, the language of the hand names, the lists locked while a game runs) and
// the standard rules written into it. The dialog itself is the catalogue's (catalog::pokerRules);
// the limit comes from the game choice, not from the dialog.
//
// Usage, once the catalogue is built:
//   pokerrules::install(app);   // Poker reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/casino/poker.h"

class TOZKApplication;
class TOZKFramework;

namespace pokerrules {

// What dialog d (the Poker rules dialog) shows.
poker::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Shows the values in dialog d.
void write(TOZKFramework& app, int32_t d, const poker::DialogValues& values);
// The change handler: the currency (and the chip pictures), the starting-stack and blinds lists
// as money texts of that currency, the hand-name options and language into the running options,
// the abbreviation box's example in the hand names' language; the lists are enabled only while
// no preset is chosen (or the dialog has none) and no game runs.
void refresh(TOZKFramework& app, int32_t d);
// The standard rules into dialog d: six players, chips in euro, a stack of 200 units, blinds of 2
// rising every ten hands, German names in full, normal speed.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Poker read its options from the dialog and answer its changes.
void install(TOZKApplication& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace pokerrules
