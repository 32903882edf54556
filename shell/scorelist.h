// The match's score list di_spielliste: the result sheet fills it after every game (its lists,
// captions and continue button), and its one button decides what comes next by its caption:
// "Zurück" closes a list opened from the menu, "Weiter" plays the next game of the match, and the
// match-end caption shows the standings, the highscore line and leaves the match.
//
// Usage: install(app) once the catalogue is built makes this the result sheet's dialog (the
// program start does it through wiring::registerCommands' afterInit); the dispatcher hands the
// list's activations to onScoreList.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controller/results/resultsheet.h"

class TOZKApplication;

namespace scorelist {

// While set, a finished match stays on the table (developer statistics runs).
extern uint8_t statisticsMode;
// Set when the local player confirmed the next round of a network game.
extern uint8_t nextRoundRequested;

// What the score list asks of pieces built elsewhere; unset: the program without them.
struct Hooks {
    // The session's part of confirming the next round (its seat sync marks, round wait, checksum
    // and round state). Unset: no session.
    std::function<void()> networkNextRound;
    // Ends a running tutorial. Unset: no tutorial.
    std::function<void()> finishTutorial;
    // A network screen's command for an activation of the list the list does not take. Unset: none.
    std::function<void(TOZKApplication& app, int32_t y)> network;
    // The result boxes (the framework's layout code and button caption). Unset: the framework's box.
    std::function<void(const std::string& text, const std::string& title, int32_t layout,
                       const std::string& button)>
        messageBox;
};
Hooks& hooks();

// --- The result sheet's dialog --------------------------------------------------------------------

// The lists, captions, layout and continue caption of a booked result or the score sheet.
void showLists(TOZKApplication& app, const resultsheet::Lists& lists);
// Shows the list after a result; in Zib-Zib and in a tutorial a "Zurück" caption becomes "Weiter";
// then its button is activated, so the dispatcher goes on as the caption says.
void showAfterResult(TOZKApplication& app);
// Hides the help and tutorial panels and the "?" button; with seatPanels the seats' name plates.
void hidePanels(TOZKApplication& app, bool seatPanels);

// --- Commands -------------------------------------------------------------------------------------

// The list takes its activations while gameMode is 2 or while it is the shown current dialog.
bool takesCommands(TOZKApplication& app);
// An activation of element y (only the button acts).
void onScoreList(TOZKApplication& app, int32_t y);
// The button's three meanings.
void closeList(TOZKApplication& app);
void nextGame(TOZKApplication& app);
void endOfMatch(TOZKApplication& app);

// The network result dialog di_meldung with a game's result text and the caption "Weiter".
void showNetworkResult(TOZKApplication& app, const std::string& text);
// Frames run until the network result dialog and the score list are both closed (or the program
// quits, or leaving the network game ends the wait).
void waitForSheetClosed(TOZKApplication& app);

// Registers the dialog with the result sheet (app must outlive it); uninstall takes it back.
void install(TOZKApplication& app);
void uninstall();

}  // namespace scorelist
