// The highscore view di_highscore: one of the running game's up to three top-ten tables, its table
// buttons, and the reset of the running game's tables.
//
// Usage: buildhighscore(app, t) fills the view with table t (1..3); the dispatcher hands the
// view's activations to onHighscore. install() lets a reset of the tables show them afresh.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace Unit1 {

// Tglapp.buildhighscore: title, table name, the buttons of the game's tables and the ten places
// of table t of the running game.
void buildhighscore(TOZKApplication& app, int32_t t);

}  // namespace Unit1

namespace highscoreview {

// How many tables the game type keeps (1..3) and the name of table t (empty for a single table).
int32_t tableCount(int32_t gameType);
std::string tableName(TOZKApplication& app, int32_t gameType, int32_t t);

// The table the view shows last (1..3).
int32_t shownTable();

// An activation of element y of di_highscore: back, the three table buttons, reset.
void onHighscore(TOZKApplication& app, int32_t y);

// A Poker entry's result text. Unset: the score in decimal (the program has no Poker).
extern std::string (*pokerEntryText)(int32_t score);

// Registers the view as the one a reset of the highscore tables refreshes; uninstall takes it back.
void install(TOZKApplication& app);
void uninstall();

}  // namespace highscoreview
