// Go Fish's rules dialog as the game sees it: its reader, its change handler and the standard
// rules written into it. The dialog itself is the catalogue's (catalog::goFishRules).
//
// Usage, once the catalogue is built:
//   gofishrules::install(app);   // Go Fish reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/drawdiscard/gofish.h"

class TOZKFramework;

namespace gofishrules {

// What dialog d (the Go Fish rules dialog) shows.
gofish::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Writes the options into dialog d; an entry outside a list's range is its last entry.
void write(TOZKFramework& app, int32_t d, const gofish::DialogValues& values);
// The standard rules into dialog d: the game's defaults, a match of ten games, no points limit;
// the player count stays as the dialog shows it.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes Go Fish read its options from the dialog and answer its changes; a dialog nobody has
// filled yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace gofishrules
