// Seeded self-play: N games (or matches) of one game with computer players of chosen levels on
// every seat, one line per game and a summary, the signature that changes only when play changes.
//
//   selfplay --game ID --games N --seed S --levels L1,L2,... [--players P] [--frames-max F] [--matches]
//
// One level 1..3 per seat, seat 1 first (P defaults to the number of levels; both must agree);
// game ids as TGameType. With --matches, N counts whole matches played to their end, else single
// games. Output, one line per game, then the summary:
//   game K winner W points p1,p2,... frames F
//   game K hang frames F: <where it stood>        (the frame cap passed)
//   game K failed frames F: <the fault>           (the program reported a fault)
//   summary games=N finished=M hangs=H wins=w1,w2,... seconds=T
// Exit code 0 when every game finished, 1 when any hung or failed, 2 for bad arguments.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace driver {

// Runs selfplay with the arguments after the program name; the games must be registered.
int runSelfplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace driver
