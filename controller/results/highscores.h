// The highscore tables: up to three top-ten tables per game in cg.highscores, kept on disk as
// "hs.dat" in the settings folder (the whole block, no header). The games enter a finished
// match through their highscoreText role; enterScore is the common part of that work.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controller/central.h"

namespace central {

// The default score of a place (1..10) of a game's table (1..3).
int32_t defaultHighscore(int32_t game, int32_t table, int32_t place);

}  // namespace central

namespace highscores {

constexpr int32_t kGames = 19;  // 0..18; entry 18 belongs to no game
constexpr int32_t kTables = 3;
constexpr int32_t kPlaces = 20;
constexpr int32_t kFileBytes = kGames * kTables * kPlaces * THighscoreEntry::kBytes;
static_assert(kFileBytes == 127680, "hs.dat is the whole block");

// The path of "hs.dat" (the settings folder).
std::string filePath();

// TCG.loadHighscores: reads "hs.dat" into c.highscores, writing the current block first when the
// file is missing. A file that cannot be read, has the wrong size or holds an impossible entry is
// refused whole: the tables stay as they were and one line goes to the error log. A damaged file
// is kept as "hs.dat.damaged" (the run writes a new one at its end) and the player is to be told.
// True when read.
bool loadHighscores(TCG& c);
// Tells the player, once after a load that found "hs.dat" damaged, that his highscores could not
// be read and where the damaged file is kept. True when told.
bool tellIfDamaged();
// TCG.saveHighscores: writes c.highscores to "hs.dat" through a temporary file; a failure leaves
// the old file and is logged once. An existing file that this run has not read is never
// replaced. True when written.
bool saveHighscores(const TCG& c);

// TCG.resetHighscores: refills tables with the defaults: all games, or with currentOnly (after
// the framework's question 1 was answered yes) the running game's tables only (poker: the table
// of its running variant), then confirmed with message 6. Nothing is written to disk here.
void resetHighscores(TCG& c, bool currentOnly);
// Refills one table with its defaults.
void resetTable(TCG& c, int32_t game, int32_t table);

// TCG.highscoreLine: the running game's highscore line (its highscoreText role); empty when the
// match entered no table.
void highscoreLine(std::string& text);
// The hook contract of the games' highscoreText: enters score into places 1..10 of the game's
// table (at the first place whose stored score is not above it; with lowWins not below it),
// moving the later places down, with seat 1's name, and saves the tables. A score of 0 or less
// enters nothing. Answers the place, 0 when none.
int32_t enterScore(TCG& c, int32_t game, int32_t table, int32_t score, bool lowWins = false);
// The same for a table where the lower score is better and 0 is the best of all (Hearts): the
// score enters the first of places 1..10 that is empty or holds a score not below it, from 0 up;
// a negative score enters nothing.
int32_t enterLowScore(TCG& c, int32_t game, int32_t table, int32_t score);
// The line of a place that was entered: "f_dialog_hs_habenplatz" + TCG.placeText + "f_dialog_hs_platz".
std::string enteredText(int32_t place);

// The byte image of the tables ("hs.dat") and its strict reader (false: nothing is changed and
// error says why).
using Tables = decltype(TCG::highscores);
std::vector<uint8_t> encode(const Tables& tables);
bool decode(const std::vector<uint8_t>& data, Tables& tables, std::string& error);

}  // namespace highscores
