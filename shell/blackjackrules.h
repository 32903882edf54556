// The rules dialogs of Blackjack and "17 und 4" as the game sees them: the reader, the change
// handler (the start money and bet lists as money texts of the chosen currency) and the standard
// rules written into them. The dialogs themselves are the catalogue's (catalog::blackjackRules,
// catalog::siebzehnUndVierRules).
//
// Usage, once the catalogue is built:
//   blackjackrules::install(app);   // Blackjack and "17 und 4" read their options from the dialogs
#pragma once
#include <cstdint>

#include "games/casino/blackjack.h"

class TOZKApplication;
class TOZKFramework;

namespace blackjackrules {

// What dialog d (either of the two) shows.
blackjack::DialogValues valuesOf(TOZKFramework& app, int32_t d);
// Shows the values in dialog d.
void write(TOZKFramework& app, int32_t d, const blackjack::DialogValues& values);
// The change handler's work on dialog d: the currency into the running options (and the chip
// pictures), the start money and the bet lists anew as money texts of it, the chosen entries kept.
void refresh(TOZKFramework& app, int32_t d);
// The standard rules into dialog d.
void writeStandard(TOZKFramework& app, int32_t d);
// Makes both games read their options from the dialogs and answer their changes; a dialog nobody
// has filled yet (a first start) shows the standard rules.
void install(TOZKApplication& app);
// Forgets the dialogs (tests).
void uninstall();

}  // namespace blackjackrules
