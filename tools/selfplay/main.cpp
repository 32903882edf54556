// selfplay: seeded self-play of one game with computer players on every seat (driver/selfplay.h).
#include <iostream>
#include <string>
#include <vector>

#include "driver/games.h"
#include "driver/selfplay.h"

int main(int argc, char** argv) {
    driver::registerKnownGames();
    std::vector<std::string> args(argv + 1, argv + argc);
    return driver::runSelfplay(args, std::cout, std::cerr);
}
