// selfplay_fake: tools/selfplay as it stands, with the fake game added to the known games, so
// tests can run the tool's interface as a process (arguments, output lines, exit codes) before
// the program's games join it.
#include <iostream>
#include <string>
#include <vector>

#include "driver/games.h"
#include "driver/selfplay.h"
#include "support/fake_game.h"

int main(int argc, char** argv) {
    driver::registerKnownGames();
    driver::registerGame(fakegame::plug());
    std::vector<std::string> args(argv + 1, argv + argc);
    return driver::runSelfplay(args, std::cout, std::cerr);
}
