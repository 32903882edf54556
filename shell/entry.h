// The program's entry: the installer switches, the user folders and the files copied into them,
// the error-log write test, the single-instance guard, the skin configuration, the main form and
// its message loop.
#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

namespace entry {

// Runs the program with the command-line arguments after the program name; answers the exit code.
int run(const std::vector<std::string>& args, platform::WindowSystem& ws);

// Step 3 alone: the settings and save folders and the default files. False when a folder could
// not be made (the two messages are then shown).
bool prepareUserFolders(platform::WindowSystem& ws);

}  // namespace entry
