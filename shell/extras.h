// The extras menu di_extras ("Info und Hilfe"): the help browser, the highscore view, the credits
// and the tutorial menu; and the credits di_credits with their two links to web pages.
//
// Usage: the dispatcher's menu commands hand di_extras' activations to onExtras and the credits'
// to onCredits; install(app) once the dialogs are built enables an entry only while the piece
// behind it has filled its hook.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TOZKApplication;

namespace extras {

// The element numbers of di_extras' rows in creation order.
constexpr int32_t kBack = 2, kTutorial = 3, kHelp = 4, kHighscores = 5, kCredits = 6;

// The pages the credits' logos open.
extern const char* const kPublisherPage;
extern const char* const kDeveloperPage;

// What the entries open that other pieces build. Unset: the entry stays disabled.
struct Hooks {
    // Builds the help browser's topic page and shows di_hilfe.
    std::function<void(TOZKApplication& app)> openHelp;
    // Prepares the tutorial menu of the current game and shows di_tutorialmenue.
    std::function<void(TOZKApplication& app)> openTutorialMenu;
};
Hooks& hooks();

// The table the highscore entry opens: 1, in Poker by its limit flags.
int32_t highscoreTable();

// An activation of element y of di_extras.
void onExtras(TOZKApplication& app, int32_t y);
// An activation of element y of di_credits: back (the menu music chooses again), the two links.
void onCredits(TOZKApplication& app, int32_t y);
// Shows the credits from their first line.
void showCredits(TOZKApplication& app);
// Opens a page in the system's browser; a full-screen window is minimised first.
bool openPage(TOZKApplication& app, const std::string& url);

// Enables the help and tutorial entries by their hooks.
void install(TOZKApplication& app);

}  // namespace extras
