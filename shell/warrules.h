// War's rules dialog as the game sees it: its reader, its change handler and the standard rules
// written into it. The dialog itself is the catalogue's (catalog::warRules).
//
// Usage, once the catalogue is built:
//   warrules::install(app);   // War reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/drawdiscard/war.h"

class TOZKFramework;

namespace warrules {

// What dialog d (the War rules dialog) shows.
war::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Ticks the goal box of the options' warsToWin and the joker box.
void write(TOZKFramework& app, int32_t d, const war::DialogValues& values);
// The standard rules into dialog d: the game's defaults, a match of three games, no points limit.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes War read its options from the dialog and answer its changes; a dialog nobody has filled
// yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace warrules
