// The shell's menus and the screens around them: the corner bar's buttons, the menu dialogs, the
// start screen, the main menu's tiles, the quick-start dialog and the seat-picture lists. Each
// builder creates its dialog with every element, stores the number in its variable (catalog.h)
// and answers it.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace catalog {

// The shell's buttons on the framework's "#firstpanel", which is then opened. Answers its number.
int32_t build_di_cornerbar(TOZKApplication& app);
int32_t build_di_optionenAlt(TOZKApplication& app);
int32_t build_di_gamemenu(TOZKApplication& app);
int32_t build_di_optionen(TOZKApplication& app);
int32_t build_di_spielmenue(TOZKApplication& app);
// The start screen, captioned with the application's title.
int32_t build_di_start(TOZKApplication& app, const std::string& applicationTitle);
int32_t build_di_neuesspiel(TOZKApplication& app);
int32_t build_di_netzmenue(TOZKApplication& app);
int32_t build_di_extras(TOZKApplication& app);
int32_t build_di_tutorialmenue(TOZKApplication& app);
int32_t build_di_hauptmenue(TOZKApplication& app);
int32_t build_di_neuesspiel2(TOZKApplication& app);
// The seven seat-picture lists: list 0 into di_neuesspiel2, lists 1..6 into the product game's
// rules dialog under its tab element (both must be built). Also tells the product game's
// dialog unit their numbers, and makes the other games' own-picture lists (below); list 1 is the
// product game's.
void buildSeatPictureLists(TOZKApplication& app);
// The player's own picture on the general page of every other game's rules dialog, appended at
// its end (the numbers before it stay as the saved states know them), where the product game's
// dialog shows its list 1; tabs[t].pictureList keeps its number.
void buildOwnPictureLists(TOZKApplication& app);

// The menu dialogs' button at row y (the shared menu layout).
int32_t menuButton(TOZKApplication& app, int32_t y, const std::string& caption);

}  // namespace catalog
