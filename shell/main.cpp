// Program entry.
#include <string>
#include <vector>

#include "platform/window.h"
#include "shell/entry.h"
#include "shell/exceptions.h"

int main(int argc, char** argv) {
    platform::installTerminationHandler();
    exceptions::install();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return entry::run(args, platform::sdlWindowSystem());
}
