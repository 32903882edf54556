// What the elements of the rules dialogs do: the tab buttons switch pages, "Zurück" closes, the
// start button starts the game, the preset buttons load the stored defaults, and every other
// element goes to the game's own options handler, which keeps the dialog consistent. The Skat
// sub-dialogs and the credits close with their back button. The network copy of the product
// game's dialog (di_zzRegeln) shares its element numbers and routing.
//
// Usage: the dispatcher calls onRulesDialog for an activation; false means X is none of these
// dialogs and the activation is someone else's.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace rulescommands {

// The game type whose tables (tabs, presets, handler) serve dialog x: the rules dialog's own,
// 0 for di_zzRegeln, 5 for di_dokoRegeln, 18 for any other dialog.
int32_t gameTypeOf(int32_t x);

// An activation of element y in dialog x. True when x was a rules dialog, a Skat sub-dialog or
// the credits.
bool onRulesDialog(TOZKApplication& app, int32_t x, int32_t y);

}  // namespace rulescommands
