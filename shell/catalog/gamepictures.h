// The pictures that only one game shows, loaded when that game is chosen or first runs.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace catalog {

// Doppelkopf's, Jass's, Schafkopf's and Skat's marks and icons: loaded the first time game `game`
// is chosen or runs (once per start; the framework brings them back into a new context); a game
// without pictures of its own loads nothing.
void loadGamePictures(TOZKApplication& app, int32_t game);

}  // namespace catalog
