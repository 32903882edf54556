// Canasta's rules dialog as the game sees it: its reader, its change handler and the two stored
// defaults (the rules, and the scoring values of the second reset button). The dialog itself is
// the catalogue's (catalog::canastaRules).
//
// Usage, once the catalogue is built:
//   canastarules::install(app);   // Canasta reads its options from the dialog
#pragma once
#include <cstdint>

#include "games/drawdiscard/canasta.h"

class TOZKFramework;

namespace canastarules {

// What dialog d (the Canasta rules dialog) shows.
canasta::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Writes the options into dialog d; an entry outside a list's range is its last entry.
void write(TOZKFramework& app, int32_t d, const canasta::DialogValues& values);
// The standard rules into dialog d: the game's defaults, a match to 5000 points; the player count
// stays as the dialog shows it.
void writeStandard(TOZKFramework& app, int32_t d);
// The standard scoring values into dialog d (what the second reset button loads).
void writeStandardScoring(TOZKFramework& app, int32_t d);
// Brings dialog d up to date after a change of `element` (0: all of it): the first dealer within
// the player count, the deck sets and team play the count allows, the "Wilder Canasta" value
// fixed.
void refresh(TOZKFramework& app, int32_t d, int32_t element, int32_t direction);
// Makes Canasta read its options from the dialog and answer its changes; a dialog nobody has
// filled yet (a first start) shows the standard rules.
void install(TOZKFramework& app);
// Forgets the dialog (tests).
void uninstall();

}  // namespace canastarules
