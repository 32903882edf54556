// Schafkopf's rules dialog as the game sees it: its reader and the standard rules written into
// it. The dialog itself is the catalogue's (catalog::schafkopfRules).
//
// Usage, once the catalogue is built:
//   schafkopfrules::install(app);   // Schafkopf reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/tricks/schafkopf.h"

class TOZKFramework;

namespace schafkopfrules {

// What dialog d (the Schafkopf rules dialog) shows.
schafkopf::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Writes the options into dialog d; an entry outside a list's range is its last entry.
void write(TOZKFramework& app, int32_t d, const schafkopf::DialogValues& values);
// The standard rules into dialog d.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Schafkopf read its options from the dialog; a dialog nobody has filled yet (a first
// start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace schafkopfrules
