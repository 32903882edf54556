// Small questions and helpers of the main form that the whole program calls: whether a network
// game runs, which view the table is seen from, the last-trick panel, leaving a network game.
// They keep no state of their own. The language queries are in shell/catalog/language.h, the
// card-AI lookup is cardai::getCardAIByType.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace Unit1 {

// A network session runs, as host or as client.
bool isNetworkGame();
// As isNetworkGame, or the session was closed only because the match ended.
bool isNetworkGameOrEnded();
// The controller's game type is Doppelkopf, respectively the product game (the two with network
// rules dialogs).
bool isDoppelkopfGame();
bool isZibZibGame();
// The display setting "Perspektive": 1 from above, 2 from the side.
bool isTopView();
bool isSideView();
// Callers always take their shifted table coordinates.
bool isShiftedLayout();
// Shows or hides the last-trick panel; when it goes while the action bar is up, the bar takes the
// keyboard again.
void setLastTrickVisible(TOZKApplication& app, bool visible);
// Ends a waiting modal loop and hides the table and text panels; in a session the host stops
// serving and a client leaves (as the user's choice).
void leaveNetworkGame(TOZKApplication& app);
// The table is always seen from above: the view list is read, then forced to 1; a change lays
// the table out again. Called when the display options change and by the main step.
void forceTopView(TOZKApplication& app);
inline void syncViewOption(TOZKApplication& app) {
    forceTopView(app);
}

}  // namespace Unit1
