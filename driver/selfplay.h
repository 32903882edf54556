// Seeded self-play: N games (or matches) of one game with computer players of chosen levels on
// every seat, one line per game and a summary, the signature that changes only when play changes.
//
//   selfplay --game ID --games N --seed S --levels L1,L2,... [--players P] [--frames-max F] [--matches]
//            [--option KEY=VALUE ...]
//
// One level 1..3 per seat, seat 1 first (P defaults to the number of levels; both must agree);
// game ids as TGameType. With --matches, N counts whole matches played to their end, else single
// games. Output, one line per game, then the summary:
//   game K winner W points p1,p2,... frames F
//   summary games=N finished=M hangs=H wins=w1,w2,... seconds=T points=t1,t2,...
// (t: each seat's points summed over the games, the measure where a game names no winner).
// A game that hung (the frame cap passed) or failed (the program reported a fault, or a data file
// of the folder it runs in could not be read: run it from the top folder) keeps its
// line, with winner 0 and no points when it has no result, and says why on the error stream:
//   selfplay: game K hung: <where it stood>
//   selfplay: game K failed: <the fault>
// Each --option (repeatable; the last value of a key counts) goes to the game's plug, which sets
// that option of a new match ("positiveScoring=0"); keys the plug does not know are left alone.
// With --matches the lines and the summary count the games of the matches.
// Exit code 0 when every game finished, 1 when any hung or failed, 2 for bad arguments.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace driver {

// Runs selfplay with the arguments after the program name; the games must be registered.
int runSelfplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace driver
