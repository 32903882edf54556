// The network rules dialogs of the product game (di_zzRegeln) and Doppelkopf (di_dokoRegeln):
// their stored presets, the session screen's rows they replace, the room letters of the lobby
// server applied to their elements, the rule elements only the acting host may change, and every
// change on the acting host sent to the other seats (the dispatcher's epilogue).
//
// Usage: netrulesdialogs::install() at the program start (before the catalogue is built: it fills
// the catalogue's command 0); the dispatcher calls afterDialogCommand after every dialog command.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace netrulesdialogs {

// Tglapp.zz_neuRegelCheck and Tglapp.doko_neuRegelCheck by command: 0 load the presets, 1 the
// session screen's rows, 3 and 4 apply preset 2 or 3 (the "Regeln" and "Extra" pages), 5 the room
// letters with their initial values, 12 and 13 lay the dialog out for preset 2 or 3, element + 100
// an activation (close, and the "Zurücksetzen" elements reload their preset).
void zz_neuRegelCheck(TOZKApplication& app, int32_t command);
void doko_neuRegelCheck(TOZKApplication& app, int32_t command);

// An activation of a network rules dialog in its game's session: the close and preset elements
// go to the agreement, every other element through the rules dialogs' routing.
void onNetworkRulesDialog(TOZKApplication& app, int32_t x, int32_t y);

// After a dialog command: a change of a network rules dialog on the acting host goes out to the
// other seats.
void afterDialogCommand(int32_t x);



// Fills the catalogue's rules-check seams, the rule agreement's session screen and rules dialogs,
// and the dispatcher's network routing of the two dialogs.
void install();

}  // namespace netrulesdialogs
