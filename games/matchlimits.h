// When a match of rounds and points ends, and the score list's line that says how far it has come:
// the same for every game that limits its match by a count of games, a count of points, or both.
#pragma once
#include <cstdint>
#include <string>

namespace matchlimits {

// 99999 games: no limit of games; 0 (or less) or 99999 points: no limit of points.
struct Limits {
    int32_t games = 99999;
    int32_t points = 0;
};

bool noGameLimit(const Limits& limits);
bool noPointLimit(const Limits& limits);

// The match is over after the games played, or once the leading seat's count reaches the points.
bool over(const Limits& limits, int32_t leading);

// "Spiel n von m" while games are counted; "x von y Punkten" when only points are; else how many
// games were played.
std::string progressText(const Limits& limits, int32_t leading);

}  // namespace matchlimits
