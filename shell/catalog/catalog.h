// The shell's whole user interface, built once at the framework's init event: the game-name and
// card-word tables, the shell's pictures, every menu, panel and rules dialog in their fixed order,
// then the main menu. Dialog numbers are handed out in creation order after the framework's own
// dialogs, and the dialog-state files and rules presets are named by them, so the order below
// (Tglapp.diagcreate) must never change: a dialog added in the middle renumbers every later one.
//
// Usage, at the init event after the localisation files are read:
//   catalog::diagcreate(app, title);   // then the saved dialog states are read back
// The dialog variables here hold the numbers (0 until built); the other builders' dialogs are
// declared by their own headers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/arr1.h"
#include "shell/tavoshare.h"

class TOZKApplication;

namespace catalog {

// --- Dialog variables of the spine ---------------------------------------------------------------

// The rules dialog of each game type.
extern ArrRange<int32_t, 0, 17> dia_regeln;
extern int32_t di_cornerbar;  // the framework's "#firstpanel" with the shell's corner buttons
extern int32_t di_optionenAlt, di_gamemenu, di_highscore, di_optionen, di_spielmenue, di_start;
extern int32_t di_neuesspiel, di_extras, di_tutorialpanel, di_tutorialmenue;
// The network menu is Unit1::di_netzmenue, where the shell's helpers already read it.
extern int32_t di_dokoRegeln, di_zzRegeln, di_hauptmenue, di_neuesspiel2;
// The highscore view's elements as its builder made them (di_highscore is its dialog).
extern tavoshare::TavoDialog highscoreView;

// --- Tables filled by the build ----------------------------------------------------------------

// The product game (the game type the program opens with).
extern int32_t productGame;
// The label appended to the framework's title-bar dialog.
extern int32_t titleBarInfoLabel;
// The start screen's game buttons by game type (18: none); the start screen has none, all 0.
extern ArrRange<int32_t, 0, 18> startGameButtons;
// The six tiles of the main menu.
extern Arr1<int32_t, 6> mainMenuTiles;
// The seven seat-picture lists: 0 in the quick-start dialog, 1..6 in the product game's rules.
extern ArrRange<int32_t, 0, 6> seatPictureLists;

// Contract words by deck style (0 French, 1 German, 2 English) and contract code.
extern ArrRange<ArrRange<std::string, 0, 30>, 0, 2> contractWords;
// Rank words by record (0 French, 1 German, 2 English deck, 3 plurals, 4 fixed English) and rank code.
extern ArrRange<ArrRange<std::string, 0, 20>, 0, 4> rankWords;

// The shell's pictures (texture ids; 0 until registered).
struct ShellTextures {
    int32_t aussetz = 0, dran = 0, ziehen = 0, schieb = 0, klopf = 0;  // seat markers of the table panel
    Arr1<int32_t, 2> r = {};                                           // "r1.jpg", "r2.jpg"
    ArrRange<int32_t, 10, 12> f1 = {};                                 // "f110.jpg" .. "f112.jpg"
    int32_t logo1 = 0, logo2 = 0, logo3 = 0;                           // credits
    int32_t icons = 0;                                                 // the main menu's tiles
    int32_t back = 0;
    int32_t hlTische = 0, hlRaeume = 0, hlKarten = 0, hlAvatare = 0, hlPlayers = 0;  // choice-list strips
    int32_t chips2 = 0, chipk2 = 0;
    // Doppelkopf's status icons: parties 9..11, announcement levels, solos by game type (the
    // court-card solos of the German design apart).
    ArrRange<int32_t, 9, 11> dokoParty = {};
    Arr1<int32_t, 5> dokoRe = {}, dokoKontra = {};
    Arr1<int32_t, 8> dokoSolo = {}, dokoSoloGerman = {};
    // Jass's no-trump modes 15, 16, 18 and 19 (17 has none).
    ArrRange<int32_t, 15, 19> jassMode = {};
};
extern ShellTextures textures;

// The menu layout every menu dialog shares (tavoshare's builder takes its button height from
// tavoshare::menuButtonHeight, which the build sets from menuHeight).
extern int32_t menuX, menuFirstRow, menuRowStep, menuWidth, menuHeight;

// --- Services the build reaches through seams ----------------------------------------------------

// A picture of the data folder as a texture id. The program registers it with the framework (the
// file must exist); a headless build hands out ids and loads nothing. The same name answers the
// same id.
using TextureLoader = std::function<int32_t(const std::string& name)>;
void setTextureLoader(TextureLoader loader);
int32_t loadTexture(TOZKApplication& app, const std::string& name);

struct Seams {
    // Opens the main menu at the end of the build. Unset: shows di_hauptmenue with its
    // "Fortsetzen" tile enabled exactly when the current game's automatic save exists.
    std::function<void(TOZKApplication&)> openMainMenu;
    // Command 0 of the network rule agreement on the copied rules dialogs. Unset: the dialog's
    // first preset ("_def.dco") is read into it, so the copy starts from the standard rules; the
    // second is read when the agreement asks for it.
    std::function<void(TOZKApplication&, int32_t command)> zzRuleCheck, dokoRuleCheck;
    // Registers the chip pictures of the chip games. Unset: none.
    std::function<void(TOZKApplication&)> loadChipTextures;
};
Seams& seams();

// --- The build -----------------------------------------------------------------------------------

// Tglapp.diagcreate: the whole catalogue in order (the framework's own dialogs must exist). The
// application title captions the start screen; it becomes the product game's name, as does the
// window's caption.
void diagcreate(TOZKApplication& app, std::string& applicationTitle);

// Opens the main menu through the seam (or its default); the main step reopens it in the menu.
void openMainMenu(TOZKApplication& app);

// The preset file of a dialog: "\data\settings\di_" + d + "_def.dco" (second: "_def2.dco").
std::string presetFile(int32_t d, bool second);

// The text of a fragment key, or the key itself when the language files have none: a dialog
// captioned with it keeps its title element, so its element numbers never depend on the texts.
std::string fragmentOrKey(TOZKApplication& app, const std::string& key);

// Step 1: the game-name and card-word tables (in the current language).
void fillGameNames(TOZKApplication& app);
void fillCardWords(TOZKApplication& app);
// The shell's pictures, the portraits and the chips (the table panel's step).
void loadShellTextures(TOZKApplication& app);

// Copies the whole record of dialog `from` over dialog `to` (elements, geometry, state); the
// list entries in the string container stay shared. `to` keeps nothing of its own.
void copyDialog(TOZKApplication& app, int32_t from, int32_t to);

// Forgets every number and table (tests).
void reset();

}  // namespace catalog
