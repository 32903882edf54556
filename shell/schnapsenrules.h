// The rules dialogs of Schnapsen and Sechsundsechzig as the game sees them: their reader and the
// standard rules written into them. The dialogs are the catalogue's (catalog::schnapsenRules,
// catalog::sechsundsechzigRules); both have the same element numbers.
//
// Usage, once the catalogue is built:
//   schnapsenrules::install(app);   // the game reads the dialog of the variant it runs
#pragma once
#include <cstdint>

#include "games/tricks/schnapsen.h"

class TOZKFramework;

namespace schnapsenrules {

// What dialog d (either rules dialog) shows.
schnapsen::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Writes the options into dialog d; a text no list entry holds leaves that list as it is.
void write(TOZKFramework& app, int32_t d, const schnapsen::DialogValues& values);
// The standard rules into dialog d.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes the game read its options from the dialog of the running variant, shows the standard
// rules in a dialog nobody has filled yet (a first start), and shows the search on the info panel.
void install(TOZKFramework& app);
// Forgets the dialogs (tests).
void uninstall();

}  // namespace schnapsenrules
