// The menus from the start screen to a running game and back: the main menu over the table (the
// game halts while it is open), the quick-start and new-game menus, the menu between games, the
// in-game menu's end-game entry, the options menus, and the two routines that open a rules dialog
// and start a game.
//
// Usage: the dispatcher hands each activation of these dialogs to its handler below (dialog
// number X, element Y); install(app) once the catalogue is built makes openMainMenu the one the
// catalogue calls at the end of its build and disables what this program cannot run yet (internet
// play, the tutorial), keeping their captions; "Netzwerkspiel" follows the chosen game.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace Unit1 {

// --- Main-menu helpers --------------------------------------------------------------------------

// Hides the menus and option dialogs that may lie over the main menu.
void hideMenuDialogs(TOZKApplication& app);
// hideMenuDialogs, then the main menu with "Fortsetzen" enabled as below.
void openMainMenu(TOZKApplication& app);
// Escape and the corner bar's menu button: opens the main menu over the table (a running game
// halts) or closes it again (the halted game resumes); in the menu state it goes where the main
// menu's "Ende" goes (menus::closeMenus).
void mainMenuToggle(TOZKApplication& app);
// Ends a finished or halted match through the in-game menu's end-game entry.
void endFinishedMatch(TOZKApplication& app);
// "Fortsetzen" is enabled while a game runs or is halted, else only when the current game's
// automatic save exists.
void enableContinue(TOZKApplication& app);

// --- Game start (the main form's routines) ------------------------------------------------------

// Tglapp.start_neuesspiel: a new game of the current type from the tutorial (type 1, or 3 ending
// a finished match first); nothing while a game runs unless forced.
void start_neuesspiel(TOZKApplication& app, int32_t type, bool force);
// Tglapp.CallEinzelspielDialog: the current base game's rules dialog on its first page.
void CallEinzelspielDialog(TOZKApplication& app);
// Starts the current game type from a menu: the menus hidden, the variant and tutorial flags
// cleared, gameMode 1. A game type this program does not have is not started (false).
bool startCurrentGame(TOZKApplication& app);

}  // namespace Unit1

namespace menus {

// The element numbers the handlers tell apart, found in the built dialogs by their kind and
// creation order (captions are translated, numbers are not). 0 while a dialog is not built.
struct QuickStartElements {
    int32_t nameEdit = 0, modeList = 0, back = 0, start = 0;
};
QuickStartElements quickStartElements(TOZKApplication& app);

// --- Command handlers, one per dialog (Y: the activated element) ---------------------------------

// The framework's graphics/sound dialog.
void onGraphicsDialog(TOZKApplication& app, int32_t y);
void onQuickStart(TOZKApplication& app, int32_t y);  // di_neuesspiel2
void onMainMenu(TOZKApplication& app, int32_t y);    // di_hauptmenue
// di_start, di_neuesspiel, di_gamemenu (only while gameMode is 0), di_spielmenue, di_optionen and
// di_anzeige; false when X is none of them (or di_gamemenu outside the menu state).
bool onMenuDialog(TOZKApplication& app, int32_t x, int32_t y);

// The in-game menu's end-game entry: the match ends (a network game is left, the table's panels
// go) and the main menu opens.
void endGame(TOZKApplication& app);

// --- Back to the game choice ----------------------------------------------------------------------
// With every game on the start screen (productGame 18) the menus lead back to it, and the program
// ends only from there or by the window's close; a program of one game ends where the others go
// back, as it always did.

// The start screen in front: the menus hidden, the main menu closed.
void showGameChoice(TOZKApplication& app);
// Where a finished match or an ended network game returns: the game choice, or with one game
// that game made current again (its main menu).
void returnToStart(TOZKApplication& app);
// The main menu's "Ende" between games and Escape there: the game choice, or the program's end
// when it is in front already (or the program has one game). The corner bar's exit, which says
// it ends the program, and the window's close end it from anywhere.
void closeMenus(TOZKApplication& app);
// The main menu's "Ende" over a running or halted game: asks first, offering the automatic save
// that "Fortsetzen" loads (not in a tutorial or a network game). "Ja" saves and leaves (a failed
// save says so and keeps the game), "Nein" leaves, "Abbrechen" or a box closed otherwise keeps
// the game halted behind the menu. Leaving ends the game as the end-game entry does, then shows
// the game choice.
void leaveRunningGame(TOZKApplication& app);

// See the header comment.
void install(TOZKApplication& app);

// Joins the menus, the rules commands and the display settings to the dispatcher, the corner
// bar's and Escape's menu toggle, the catalogue's main menu and the controller's display services,
// all for the main form (Unit1::glapp). The program start calls it once, before the form is made.
void registerCommands();

}  // namespace menus
