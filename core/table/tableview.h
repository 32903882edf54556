// Table view helpers of the card core: user folders and environment.
#pragma once
#include <cstdint>
#include <string>

namespace tableview {

// --- User folders and environment -------------------------------------------------------------

// An environment variable as program text (CP1252); empty when it is not set.
std::string getEnv(const std::string& name);
// The user's name: $USER, else $LOGNAME, else the account name; never fails.
std::string getUserName();
// The settings folder: $XDG_CONFIG_HOME/ZibZibDemo, default ~/.config/ZibZibDemo.
// Holds option and dialog states, the error log, highscores and the copied "param.txt".
std::string getAppDataFolder();
// The save folder: $XDG_DATA_HOME/ZibZibDemo/saves, default ~/.local/share/ZibZibDemo/saves.
// Only computed here; the program start creates it.
std::string getSaveFolder();

// --- Name plates -------------------------------------------------------------------------------

// Start tick of the name plates' 1,200 ms status wait (0: not begun); every submitted move
// clears it so that the wait starts over.
extern uint32_t statusWaitStart;

}  // namespace tableview
