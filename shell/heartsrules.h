// Hearts's rules dialog as the game sees it: its reader, its change handler and the standard
// rules written into it. The dialog itself is the catalogue's (catalog::heartsRules).
//
// Usage, once the catalogue is built:
//   heartsrules::install(app);   // Hearts reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/tricks/hearts.h"

class TOZKFramework;

namespace heartsrules {

// What dialog d (the Hearts rules dialog) shows.
hearts::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// The standard rules into dialog d: a match of ten rounds, no points limit, no sun.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Hearts read its options from the dialog and answer its changes; a dialog nobody has
// filled yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace heartsrules
