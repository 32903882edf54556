// Doppelkopf's two rules dialogs as the game sees them: the options dialog dia_regeln[gtDoppelkopf]
// and its network copy di_dokoRegeln, which hold the same elements under the same numbers.
#pragma once
#include <cstdint>

#include "games/skat_doko/doppelkopf.h"

class TOZKFramework;

namespace dokorules {

// The options as a dialog shows them.
doppelkopf::DialogValues valuesOf(TOZKFramework& app, int32_t d);
void write(TOZKFramework& app, int32_t d, const doppelkopf::DialogValues& values);
// Our standard rules into the dialog (its "_def" preset; the network copy's too).
void writeStandard(TOZKFramework& app, int32_t d);
// Doppelkopf reads the options dialog (in a session its network copy) and the dialogs' refresh is
// this one's; a first start shows the standard rules.
void install(TOZKFramework& app);
void uninstall();

}  // namespace dokorules
