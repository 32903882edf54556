// The rules dialogs of Rommé and Gin Rummy as the game sees them: their readers, their change
// handlers and the standard rules written into them. The dialogs are the catalogue's
// (catalog::rommeRules, catalog::ginRummyRules).
//
// Usage, once the catalogue is built:
//   rommerules::install(app);   // Rommé and Gin Rummy read their options from the dialogs
#pragma once
#include <cstdint>

#include "games/drawdiscard/romme.h"

class TOZKFramework;

namespace rommerules {

// What the Rommé dialog d, or the Gin Rummy dialog d, shows.
romme::DialogValues valuesOf(TOZKFramework& app, int32_t d);
romme::DialogValues ginValuesOf(TOZKFramework& app, int32_t d);
// Writes the options into the dialog (limits aside); an entry outside a list is its last entry.
void write(TOZKFramework& app, int32_t d, const romme::DialogValues& values);
void writeGin(TOZKFramework& app, int32_t d, const romme::DialogValues& values);
// The standard rules into the dialog: the game's defaults, a match of ten games, no points
// limit; Rommé's player count stays as the dialog shows it.
void writeStandard(TOZKFramework& app, int32_t d);
void writeGinStandard(TOZKFramework& app, int32_t d);
// Makes both games read their options from the dialogs and answer their changes; a dialog
// nobody has filled yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialogs (tests).
void uninstall();

}  // namespace rommerules
