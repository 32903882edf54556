// The tutorial menu: the extras' tutorial entry (offered only for a game whose script exists),
// the chapter menu di_tutorialmenue, and the way back to it when a tutorial game ends.
#pragma once
#include <cstdint>

#include "shell/extras.h"

class TOZKApplication;

namespace tutorialmenu {

// The extras' entry that opens the tutorial menu, and the chapter buttons I. .. V. of the menu.
constexpr int32_t kExtrasEntry = extras::kTutorial;
constexpr int32_t kBack = 2, kFirstChapter = 3;

// The game has a script in the user's language.
bool hasTutorial(int32_t game);
// The extras' tutorial entry is enabled exactly when the current game has a tutorial.
void refreshExtrasEntry(TOZKApplication& app);
// The extras' tutorial entry: reads the script, titles the chapter buttons and shows the menu.
// A missing or broken script is told in a message box and no menu opens. False then.
bool openMenu(TOZKApplication& app);
// An element of di_tutorialmenue: the back button closes it, a chapter button starts there.
void onMenuElement(TOZKApplication& app, int32_t element);
// The in-game menu's end element while a tutorial runs: the tutorial and its game end and the
// tutorial menu opens again over the extras.
void endTutorialGame(TOZKApplication& app);

}  // namespace tutorialmenu
