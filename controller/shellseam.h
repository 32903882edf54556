// What the controller asks of the shell (and of the application object's developer switches),
// which live above it. The shell registers its services at start-up; a service left unregistered
// answers the program's behaviour without the shell: no menus to hide, no options dialog (the
// game's default options), the derived timing of the display settings, no tutorial, no help
// panel, no developer switches.
#pragma once
#include <cstdint>
#include <string>

namespace shellseam {

struct Services {
    // --- Menus, panels and the table -----------------------------------------------------------

    // Hides the main menu "#Hauptmenü" (a network game starts).
    void (*hideMainMenu)() = nullptr;
    // Hides the framework's menu dialog and the main menu and clears the shell's panel state and
    // selection values (the fourth only outside network play): a table is prepared.
    void (*hideMenus)(bool networkGame) = nullptr;
    // The shell's current table element becomes its first one (a local decision opens).
    void (*selectFirstTableElement)() = nullptr;
    // Places the Zib-Zib and Schwimmen status icons of the info panel (Tglapp.zzswIconPos).
    void (*placeStatusIcons)() = nullptr;
    // The picture of the shell's icon table for info-panel icon i (1..7). Default: 0, none.
    int32_t (*iconPicture)(int32_t i) = nullptr;
    // The shell's picture of a status mark of the info panel (MarkPicture). Default: 0, none.
    int32_t (*markPicture)(int32_t mark) = nullptr;
    // The match statistics of a new match are reset.
    void (*resetMatchStatistics)() = nullptr;
    // The game's rules dialog has its per-game option entry 1 chosen; the shell keeps the flag.
    void (*noteRulesChoice)(int32_t game) = nullptr;
    // Shows or hides the in-game menu dialog (Unit1.setIngameMenuVisible). Default: nothing.
    void (*setIngameMenuVisible)(bool visible) = nullptr;
    // Fits the game's action panel to the score dialog's layout (ui.layoutActionPanel).
    // Default: nothing (no panel).
    void (*layoutActionPanel)() = nullptr;

    // --- Options dialogs ----------------------------------------------------------------------

    // The player-name field of the game's options dialog. Default: the empty text.
    std::string (*playerNameField)(int32_t game) = nullptr;
    // The portrait the local player chose for his own seat in the dialog the game is started
    // from: 1..9 a portrait, 10 one drawn at random for each new match. Default: 0, no choice
    // (the seat keeps the portrait it has).
    int32_t (*ownPicture)() = nullptr;
    // The selected computer strength 1..3 of the seat in the game's options dialog.
    // Default: 2 ("normal", the game's default options).
    int32_t (*strengthChoice)(int32_t game, int32_t seat) = nullptr;
    // The check box that owns the element of the game's options dialog: 1 ticked (the match
    // ends by rounds), 0 not (by points). Default: -1, no dialog (the limits stay as they are).
    int32_t (*limitCheckBox)(int32_t game, int32_t element) = nullptr;

    // --- Display settings ---------------------------------------------------------------------

    // Tglapp.loadenv: the display options into envParam and the timing derived from them.
    // Default: the timing derived from envParam's speed and display time (each taken as 3 when
    // not set) for the running game.
    void (*loadenv)(bool reloadTextures, bool skipBackground) = nullptr;
    // Tglapp.setksize: the card scale by the card-size option. Default: the scale stays.
    void (*setksize)() = nullptr;

    // --- Tutorial -----------------------------------------------------------------------------

    // The tutorial allows the game to step in this frame. Default: true.
    bool (*tutorialCheckStep)() = nullptr;
    // The game state number the tutorial scripts compare with, shown in the info panel.
    // Default: -1 (no tutorial, nothing shown).
    int32_t (*tutorialStateCode)() = nullptr;
    // The tutorial sets the table up. Default: nothing.
    void (*tutorialSetupGame)() = nullptr;

    // --- Help ---------------------------------------------------------------------------------

    // Shows the in-game help text of the pending decision at once (Tglapp.showinnerhelp).
    void (*showInnerHelp)() = nullptr;
    // Shows or hides the "?" help button of the table; hiding also empties and closes the hint.
    void (*setHelpButton)(bool shown) = nullptr;
    // Replaces game-specific words of a help text (Tglapp.filtertext). Default: the text as it is.
    std::string (*filterText)(const std::string& text) = nullptr;
    // Fills the help panel's text element (Tglapp.writehelptext). Default: nothing (no panel).
    void (*writeHelpText)(int32_t textElement, const std::string& heading, const std::string& title,
                          const std::string& text, const std::string& term) = nullptr;
    // The help browser's dialog and its chapter and hit lists. Default: 0 (no help browser).
    int32_t (*helpDialog)() = nullptr;
    int32_t (*helpChapterList)() = nullptr;
    int32_t (*helpHitList)() = nullptr;
    // The help browser's text element. Default: 0.
    int32_t (*helpTextElement)() = nullptr;

    // --- The application object ---------------------------------------------------------------

    // The framework is busy (the game does not step).
    bool (*frameworkBusy)() = nullptr;
    // The developer switch that skips speech bubbles.
    bool (*devSkipBubbles)() = nullptr;
    // Restarts the framework's frame timing (seat 1 has just become the current seat).
    void (*restartTiming)() = nullptr;
    // Shows the highscore view's tables afresh (after a reset of the running game's tables).
    void (*refreshHighscoreView)() = nullptr;
};

// The status marks of the info panel whose pictures the shell holds: Schwimmen's knock and pass
// marks, the direction arrows the first two trick-picture elements show in Zib-Zib, and
// Doppelkopf's party (+ 9 unknown, 10 Re, 11 Kontra), announcement (+ level 1..5) and solo
// (+ game type 1..8, in the card design shown) icons, and Jass's no-trump modes (+ mode 15, 16,
// 18, 19).
enum MarkPicture : int32_t {
    kMarkKnock = 1, kMarkPass = 2, kMarkArrowForward = 3, kMarkArrowBack = 4,
    kMarkDokoParty = 100, kMarkDokoRe = 120, kMarkDokoKontra = 130, kMarkDokoSolo = 140,
    kMarkJassMode = 150
};

// Registers the services (a null entry keeps its default).
void setServices(const Services& services);
const Services& services();

void hideMainMenu();
void hideMenus(bool networkGame);
void selectFirstTableElement();
void placeStatusIcons();
int32_t iconPicture(int32_t i);
int32_t markPicture(int32_t mark);
void resetMatchStatistics();
void noteRulesChoice(int32_t game);
void setIngameMenuVisible(bool visible);
void layoutActionPanel();
std::string playerNameField(int32_t game);
int32_t ownPicture();
int32_t strengthChoice(int32_t game, int32_t seat);
int32_t limitCheckBox(int32_t game, int32_t element);
void loadenv(bool reloadTextures, bool skipBackground);
void setksize();
bool tutorialCheckStep();
int32_t tutorialStateCode();
void tutorialSetupGame();
void showInnerHelp();
void setHelpButton(bool shown);
std::string filterText(const std::string& text);
void writeHelpText(int32_t textElement, const std::string& heading, const std::string& title,
                   const std::string& text, const std::string& term);
int32_t helpDialog();
int32_t helpChapterList();
int32_t helpHitList();
int32_t helpTextElement();
bool frameworkBusy();
void refreshHighscoreView();
// The framework's developer auto-play switch (the computer also plays seat 1) and developer mode;
// read from the application object, false without one.
bool devAutoPlay();
bool devMode();
bool devSkipBubbles();
void restartTiming();

}  // namespace shellseam
