// The shell's one entry for everything the user and the framework do (Tglapp.FormMouseWheelDown):
// a negative x is a framework event with y its argument, a positive x the activation of element y
// of dialog x. Framework events are answered here; dialog commands go, in a fixed order of
// dialogs, to the routines of the shell's command units, which register themselves in commands().
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TOZKApplication;

namespace dispatcher {

using Command = std::function<void(TOZKApplication& app, int32_t d, int32_t e)>;

// The command routines by the dialogs they serve; an unset entry leaves its dialogs' commands
// without effect.
struct Commands {
    Command graphicsDialog;  // the framework's graphics/sound dialog
    Command helpPanel;       // di_helppanel
    Command quickStart;      // di_neuesspiel2
    Command mainMenu;        // di_hauptmenue
    Command saveLoad;        // di_speichern, di_laden
    Command actionBar;       // di_ingamedialog
    Command devPanels;       // di_clusterpanel, di_infopanel
    Command lastTrick;       // di_letzterstich
    Command cornerBar;       // the framework's "#firstpanel"
    Command scoreList;       // di_spielliste
    Command network;         // the network screens, the chat panel, the network rules copies
    Command helpBrowser;     // di_hilfe
    Command networkMessage;  // di_meldung in a network game
    Command highscore;       // di_highscore
    Command sortMenus;       // di_sortiermenue_romme, di_farbsortiermenue_skat
    Command credits;         // di_credits
    Command menusAndRules;   // rules dialogs, display options, the menus
    // Framework events handled by other units.
    std::function<void(TOZKApplication&)> tableClick;             // -3
    std::function<void(TOZKApplication&, int32_t key)> keyDown;   // -8
    std::function<void(TOZKApplication&, int32_t ch)> charTyped;  // -88
    // The pointer entered or left an element (the decision bar's answer preview).
    std::function<void(int32_t d, int32_t e)> pointerOver, pointerOut;
    // A double click on the internet lobby's list.
    std::function<void(TOZKApplication&)> lobbyListDoubleClick;
    // At the end of the init event, once the dialogs and their saved states are there.
    std::function<void(TOZKApplication&)> afterInit;
};
Commands& commands();

// The player-name proposal of the first-start hardware test.
struct NameProposal {
    std::string name;
    bool female = false;
};
extern NameProposal proposal;

// The tick count in ms for the double-click test (tests inject a clock).
extern std::function<uint32_t()> ticks;

// Counts a key press as an element activation for the double-click test (Enter on a list).
void setPreviousActivation(uint32_t tick);

// The proposed name in every name field of the built dialogs and in the controller's seat 1, its
// gender in the gender and own-picture lists (a step of the init event).
void applyNameProposal(TOZKApplication& app);

// Handles one event.
void FormMouseWheelDown(TOZKApplication& app, int32_t x, int32_t y);

// The init event's steps after the dialogs are built (loading screen, states, music, names).
void programInit(TOZKApplication& app);

// Makes this the main form's dispatcher.
void registerRoles();

// Forgets the kept state (tests).
void reset();

}  // namespace dispatcher
