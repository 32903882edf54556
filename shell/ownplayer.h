// The local player's own name and portrait. He types his name and picks his picture in the quick
// start ("Neues Spiel") or on the general page of any rules dialog; every one of those dialogs then
// shows the same name and picture, and a game started from any of them seats him under that name
// with that face. Until he types a name, he plays under his account's name.
//
// Usage: the init event calls fillUntypedNames once the saved dialog states are read; install(app)
// makes the games ask chosenPicture for seat 1's portrait; the dispatcher hands each activation and
// each typed character of the quick start and the rules dialogs to followChange.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOZKFramework;

namespace ownplayer {

// The name a player's account gives him: the key file's "Username" value, else the system's user
// name; cut to the quick start's 20 characters. Empty when neither is known.
std::string accountName();

// An element of a dialog.
struct Field {
    int32_t dialog = 0, element = 0;
};
// The player-name fields of the quick start and of every rules dialog, as built (none missing).
std::vector<Field> nameFields(TOZKFramework& app);
// The own-picture lists of the quick start and of every rules dialog, as built.
std::vector<Field> pictureLists(TOZKFramework& app);

// The name in the quick start's field when it is one the player typed (or was given, see
// fillUntypedNames); empty otherwise.
std::string quickStartTypedName(TOZKFramework& app);

// Whether a name field's text is a name the player typed: the field's caption as built ("Name"),
// blanks or nothing are none.
bool isTypedName(const std::string& text);
// Every name field without a typed name gets the account name.
void fillUntypedNames(TOZKFramework& app);
// The name into every name field, the picture entry (1..10) into every own-picture list.
void shareName(TOZKFramework& app, const std::string& name);
void sharePicture(TOZKFramework& app, int32_t entry);
// After an activation of element y of dialog d, or a character typed into it (y 0: its name field):
// the name field or own-picture list of d that was changed is handed on to every other dialog.
void followChange(TOZKFramework& app, int32_t d, int32_t y);

// The own-picture list of the dialog the game is started from: the quick start's while the game
// is started from there, else the base game's rules dialog's. 0 when it is not built.
Field startPictureList(TOZKFramework& app);
// Its chosen entry: 1..9 a portrait, 10 one drawn at random; 10 when there is no list.
int32_t chosenPicture(TOZKFramework& app);

// Makes the controller's ownPicture service answer chosenPicture; uninstall takes it back.
void install(TOZKFramework& app);
void uninstall();

}  // namespace ownplayer
