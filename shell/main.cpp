// Program entry.
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/window.h"
#include "shell/entry.h"
#include "shell/exceptions.h"

int main(int argc, char** argv) {
    platform::installTerminationHandler();
    exceptions::install();
    std::vector<std::string> args;
    // The command line is UTF-8; the program's text is CP1252.
    for (int i = 1; i < argc; ++i) args.push_back(cp1252::fromUtf8(argv[i]));
    return entry::run(args, platform::sdlWindowSystem());
}
