// Schwimmen's rules dialog as the game sees it: its reader, its change handler and the standard
// rules written into it. The dialog itself is the catalogue's (catalog::schwimmenRules).
//
// Usage, once the catalogue is built:
//   schwimmenrules::install(app);   // Schwimmen reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/drawdiscard/schwimmen.h"

class TOZKFramework;

namespace schwimmenrules {

// What dialog d (the Schwimmen rules dialog) shows.
schwimmen::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Writes the options into dialog d; an entry outside a list's range is its last entry.
void write(TOZKFramework& app, int32_t d, const schwimmen::DialogValues& values);
// The standard rules into dialog d: the game's defaults, a match of ten games, no points limit;
// the player count stays as the dialog shows it.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Schwimmen read its options from the dialog and answer its changes, and gives the table
// the pictures of its knock and pass marks; a dialog nobody has filled yet (a first start) shows
// the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace schwimmenrules
