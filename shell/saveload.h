// The save and load screens: the lists of saved games of the running game type in di_speichern
// and di_laden, their buttons following the chosen or typed name, saving, loading and deleting a
// saved game from them, and the developer's test save.
//
// A saved game named N is the record N + "." + code in the save folder (code: the first three
// letters of the game's code, "zib") with its companions N + "._" + code and N + ".x" + code; the
// record alone decides whether the game exists. The automatic save is never listed.
//
// Usage: install() once the catalogue is built and wired gives the corner bar's save button, the
// typed-character refresh and the developer key their routines; the dispatcher hands every
// activation of the two dialogs to onSaveLoad.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOZKApplication;

namespace saveload {

// --- The lists -----------------------------------------------------------------------------------

// The folder the lists read: the save folder; for loading, when that folder does not exist, the
// base folder's "save" folder.
std::string listFolder(TOZKApplication& app, bool loading);
// The names of the saved games in a folder for a game code, without "autosave" in any letter
// case, sorted with case ignored.
std::vector<std::string> savedGames(const std::string& folder, const std::string& code);

// Tglapp.fillLoadList / fillSaveList: the dialog's list holds the saved games, nothing chosen.
void fillLoadList(TOZKApplication& app);
void fillSaveList(TOZKApplication& app);
// Tglapp.showladen / showspeichern: fill the list, show the dialog unless refreshOnly, and
// refresh its buttons.
void showladen(TOZKApplication& app, bool refreshOnly);
void showspeichern(TOZKApplication& app, bool refreshOnly);
// Tglapp.slrefresh: "OK" and "Löschen" of the dialog in front follow whether the chosen (load)
// or typed (save) name is a saved game.
void slrefresh(TOZKApplication& app);

// --- The saved games -----------------------------------------------------------------------------

// Tglapp.candeletegame: the record of that saved game exists (a name that is no plain file name
// never does).
bool candeletegame(TOZKApplication& app, const std::string& name, bool loading = false);
// Tglapp.deletegame: deletes the record and its companions; true when any file was deleted.
bool deletegame(TOZKApplication& app, const std::string& name, bool loading = false);
// Tglapp.dotestsave: the automatic save of two turns back becomes the test save in the base
// folder's "save" folder, and the running game is saved there as this seat's automatic save.
void dotestsave(TOZKApplication& app, bool showMessage);

// --- Commands ------------------------------------------------------------------------------------

// An element of di_speichern or di_laden was activated.
void onSaveLoad(TOZKApplication& app, int32_t d, int32_t e);
// Joins the corner bar's save button, the save and load dialogs' typed-character refresh and the
// developer's test-save key to the routines above, for the main form (Unit1::glapp).
void install();

}  // namespace saveload
