// Jass's rules dialog as the game sees it: its reader, its change handler (the counting order
// matters only with Weis or Stöck) and the standard rules written into it. The dialog itself is
// the catalogue's (catalog::jassRules).
//
// Usage, once the catalogue is built:
//   jassrules::install(app);   // Jass reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/tricks/jass.h"

class TOZKFramework;

namespace jassrules {

// What dialog d (the Jass rules dialog) shows.
jass::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// The counting-order list and its label are enabled only while Weis or Stöck is checked.
void refresh(TOZKFramework& app, int32_t d);
// The standard rules into dialog d: no round limit, 1000 points, Weis and Stöck counted
// Stöck-Weis-Stich, every mode allowed.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Jass read its options from the dialog and answer its changes; a dialog nobody has filled
// yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace jassrules
