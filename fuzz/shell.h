// The program's shell built headless once for a harness's process (the tutorial run of the
// lesson tool: the dialog catalogue, menus, display settings and dispatcher on a fake window and a
// recording GL), over the mirrored data folder so a harness can put its input where a file lies.
#pragma once
#include <cstdint>
#include <string>

#include "tools/tutorialdata/tutorialrun.h"

namespace fuzzshell {

tutorialdata::TutorialRun& shell();
// Frames of the program's main step, the shown dialogs drawn after each.
void frames(int32_t n);
// The shown dialogs drawn (and the drawing forgotten).
void drawDialogs();
// Loads a saved Zib-Zib game (the path without its extension) as the load screen does and lays
// out its table; false when the load refused it.
bool loadGame(const std::string& base);

}  // namespace fuzzshell
