// The display options ("Anzeige") turned into what the table uses: the settings record envParam,
// the controller's card scale, the card, card-back and backdrop textures and the table's
// "param.txt". The options themselves live as element states of di_anzeige and persist as its
// state file; every loadenv rebuilds the derived values from them, so nothing here is saved.
//
// These are the main form's routines of the same names (Tglapp.loadenv, setksize, anzactualize,
// kartende, setPlayerName); they take the form as the application object.
//
// Usage: display::install(app) once the form exists (the controller's loadenv and setksize then
// reach these); the dispatcher calls loadenv at the init and texture events and anzactualize
// when an element of di_anzeige changes.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace display {

// Reads every display option into envParam and derives the card scale, the timing and the
// textures: the card design's textures when it changed (or reloadTextures), the table's
// "param.txt" and the backdrop picture when the table or background changed (or reloadTextures;
// the backdrop not with skipBackground). A list whose chosen entry lies outside its entries (a
// stale or damaged state file) counts as its first entry and shows it.
void loadenv(TOZKApplication& app, bool reloadTextures, bool skipBackground);
// The card scale of the "Kartengröße" option and the game: TCG.cardScale and envParam.chipScale;
// lays the table out again when the size changed in Zib-Zib, Doppelkopf or Schafkopf.
void setksize(TOZKApplication& app);
// The card scale a game's table draws its cards with at a card size option (1..3): what setksize
// gives TCG.cardScale. Tests that ask where a card lies on the screen take it from here.
float tableCardScale(int32_t game, int32_t cardSize, bool ginRummy);
// An element of di_anzeige was changed: the card size, the card back and the fading take effect
// at once (the rest with the next loadenv, when the dialog closes).
void anzactualize(TOZKApplication& app, int32_t element);
// The English deck is chosen and the game is not Canasta.
bool kartende();
// The player name from a name field into TCG.typedName and seat 1's name, and into the other
// dialogs' name fields; a field without a typed name (empty, blanks, its built caption "Name")
// becomes the account name, or "Spieler 1" when the account has none (in the field too), a
// leading blank is dropped.
void setPlayerName(TOZKApplication& app, int32_t d, int32_t e);

// The chosen position (from 1) of list e of dialog d; an entry outside 1..entries is taken as
// entry 1 and the list is set to it. 0 when the element does not exist.
int32_t chosenEntry(TOZKApplication& app, int32_t d, int32_t e);

// Makes loadenv and setksize the controller's (shellseam) for app, or without one for the main
// form (Unit1::glapp) whenever it exists; uninstall takes them back.
void install(TOZKApplication& app);
void install();
void uninstall();

}  // namespace display
