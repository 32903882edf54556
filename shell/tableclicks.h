// The player's input during a game: a click on the table (hand cards and piles), a button of the
// decision bar "#ingamedialog", the corner buttons, the last-trick panel and the two sort panels.
// Nothing here plays a move itself: every move is submitted to the controller, which takes it only
// when its kind is allowed at that moment.
//
// Usage: the dispatcher calls tableClick for the framework's table click (or tablePanelClick for a
// keyboard activation of "#ipanel"), and the other routines for activations of their dialogs.
// What other parts of the shell do for these routines comes through hooks(); an unset hook means
// that part is not there, and its step is skipped.
#pragma once
#include <cstdint>
#include <functional>

class TOZKFramework;

namespace tableclicks {

struct Hooks {
    // Unit1.mainMenuToggle: shows the main menu over the halted game, or closes it when it was on
    // screen in the last frame (the game resumes).
    std::function<void()> mainMenuToggle;
    // Unit1.setLastTrickVisible and the panel's shown state.
    std::function<void(bool shown)> setLastTrickVisible;
    std::function<bool()> lastTrickShown;
    // Tglapp.showspeichern: opens the save dialog (loading: false).
    std::function<void(bool loading)> showSaveDialog;
};
Hooks& hooks();

// The name-plate mode the corner button toggles (0 or 1); the table preparation reads it.
extern uint8_t namePlatesMode;

// The framework's table click (event -3); ignored while keyboard navigation is on.
void tableClick(TOZKFramework& app);
// A keyboard activation of the table panel: the same click, only while keyboard navigation is on.
void tablePanelClick(TOZKFramework& app);

// The answer slot (1..8) a bar element stands for in the open decision; 0 when it has none.
int32_t actionBarSlot(int32_t element);
// A press on the decision bar: the stake and raise buttons adjust the bet, an answer button
// submits its decision.
void actionBar(TOZKFramework& app, int32_t element);

// Any activation of the last-trick panel toggles it.
void lastTrickPanel();

// A corner button (1 menu or exit, 2 help, 3 last trick, 4 chat, 5 names, 6 save, 7 score list).
void cornerBar(TOZKFramework& app, int32_t element);
// The corner's menu button during a game: the main menu opens over the halted game, or closes.
void menuButton(TOZKFramework& app);

// A button of Rommé's or Skat's sort panel.
void sortPanel(int32_t dialog, int32_t element);

}  // namespace tableclicks
