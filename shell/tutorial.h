// The tutorial player: a scripted lesson of the current game played on the real table. The game
// runs through the controller as always; the player only decides in every frame whether the game
// may step (checkStep), carries out the script's steps (set-ups, scripted moves of seat 1, texts,
// voice sections) and reloads the table snapshot of the text before when the user steps back.
//
// Usage: install() once at the program start (the controller's, table's and sound's tutorial
// seams); the tutorial menu (tutorialmenu.h) loads the script and calls start() and, for the
// later chapters, stepBack(). The dispatcher hands di_tutorialpanel's elements to
// onPanelElement and calls finish() when the in-game menu's end element is chosen while a
// tutorial runs.
//
// A script or step that cannot be carried out is reported (error log and a message box) and ends
// the tutorial, never the program.
#pragma once
#include <cstdint>
#include <string>

#include "shell/tutorialscript.h"

class TOZKApplication;

namespace tutorial {

// --- The player's state -------------------------------------------------------------------------

extern Script script;               // the steps and their count
extern int32_t position;            // the current step, always within 0..kMaxSteps - 1
extern int32_t seatCountOverride;   // set by a scripted deal; the Blackjack set-up reads it
extern int32_t voiceFrom, voiceTo;  // the voice section in per mille of the voice file; -1 none
extern int32_t chapterCount;        // chapters the tutorial menu found (1..5)

// The script of a game in a language ("de", "en"), below the application's base folder.
std::string scriptPath(int32_t game, const std::string& language);
// The script of the running game type in the user's language.
std::string currentScriptPath();
// Reads a script into the step table (position and count 0 first). False with the reason when it
// cannot be read; the table then holds no steps.
bool loadScript(const std::string& path, std::string& error);
// A script that loadScript refused: the player is told in the program's language which file it is
// and why; the log keeps its path and `error`, what exactly is wrong.
void tellUnreadableScript(TOZKApplication& app, const std::string& path, const std::string& error);

int32_t findChapter(const std::string& prefix);
std::string chapterTitle(const std::string& prefix);

// --- Playing ------------------------------------------------------------------------------------

// Starts the tutorial of the current game type from step 0. False when its script cannot be read
// (reported; nothing started).
bool start(TOZKApplication& app);
// The forward (element of the panel's forward button), back and end cases of the panel.
void onPanelElement(TOZKApplication& app, int32_t element);
// The per-frame check: true lets the game step in this frame.
bool checkStep();
// Moves to the next step and runs it at once when it is one that does not wait.
void advance(bool fromUser);
// Back to the text before the one shown, its table snapshot loaded.
void stepBack();
// Carries out the current step.
void executeStep();
// Ends the tutorial: the in-game menu's entries and captions back, the voice stopped.
void finish(TOZKApplication& app);
// Ends a running tutorial the way its end command does (back to the tutorial menu).
void endByCommand();
// A step that cannot be carried out: logged, told in a message box, and the tutorial ends.
void badStep(const std::string& why);

bool isHighlightedSeat(int32_t seat);
// The game state number the scripts wait for: the phase's base plus the step counter.
int32_t gameStateCode();

void showNavigation();
void hideNavigation();

// --- Step actions and hooks (tutorialsteps.cpp) --------------------------------------------------

// Seat names and placeholders: "%1".."%9" seat names, "%a" the step's seat, "%b".."%d" word forms
// by the seat's picture, "%n" a line break.
std::string expandPlaceholders(const std::string& text);
// Card texts: triples of suit digit and two rank digits. fillPile writes them into slots 1, 2, ...
// and sets the count; stackPileTop writes them from the top slot down, keeping the count. Only
// the pile's 200 slots are ever written; triples beyond them are dropped.
void fillPile(int32_t pile, const std::string& text);
void stackPileTop(int32_t pile, const std::string& text);
// Seat 1's cards of a card-layout step laid out in rows in front of the camera (an empty text:
// only the poses of the cards already there).
void layoutCardsFromText(const std::string& text);
// The controller's table set-up while a tutorial runs.
void setupGame();
// The speeds the lessons are written for.
void applySpeeds();
void prepareSeats();
void blockHandPlay();
// After a snapshot is loaded on the way back: Skat's table shows its hand markers again, and
// neither Skat nor Hearts lets a click play a hand card.
void refreshLoadedPanels();
void randomizeAvatarGroups();

// --- Wiring -------------------------------------------------------------------------------------

// Registers the seams the controller, the table layout, the frame routine and the sound ask.
void install();
// Back to the state of a program that never ran a tutorial (tests).
void reset();

}  // namespace tutorial
