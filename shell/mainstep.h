// Tglapp.main: the shell's step of every frame. It keeps the menu and table panels in line with
// the program's state, reports landed cards to the controller, steps the controller and the card
// animation, polls the slower rules every third and twentieth frame, and in a game picks what
// lies under the pointer and draws the table; in the menu it draws the flying cards.
//
// Frames that a wait loop runs (a message box, a modal dialog) come with modal = true: they
// animate and draw, but never step the controller, so no game moves under an open question.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TOZKApplication;

namespace mainstep {

// The developer switches this step reads that the framework does not keep.
extern uint8_t showDevPanels;    // Shift+9: the info panels
extern uint8_t animationPaused;  // Space: the extra animation step is skipped
// The developer statistics the game units raise, printed in the info line.
extern int32_t stats[6];
extern std::string infoLine;
// How often drawing a frame took longer than 150 ms (0..10); the controller resets it per game.
extern int32_t slowFrames;

// What the step asks of the other parts of the shell; unset entries are skipped.
struct Hooks {
    // Tglapp.checkupdownmoves: raises and lowers the card under the pointer.
    std::function<void()> hover;
    // The framework's Enter-key routine on the network lists (Tglapp.specialKey13).
    std::function<void(int32_t d, int32_t e)> enterOnNetworkList;
    // The tick count in ms (tests inject a clock).
    std::function<uint32_t()> ticks;
    // Called at the end of every step, after the table is drawn: a test that drives the real
    // program watches the table through it. The program sets none.
    std::function<void(TOZKApplication& app)> observe;
};
Hooks& hooks();

// The pointer as the framework's hover routing last reported it: the dialog and element it rests
// on, and whether it rests on one at all.
struct Hover {
    int32_t dialog = 0, element = 0;
    bool over = false;
};
extern Hover hover;

// One step (modal: the frame runs inside a wait loop).
void main(TOZKApplication& app, bool modal);

// A table click: what lies under the position the button went down at, asked of the table there
// and then, so that the click acts on the card under the pointer and not on what the last pick
// (skipped while the pointer stood still, or run before the pointer came) left behind.
void pickForClick(TOZKApplication& app);

// Whether this frame's step drew the table (a game on it, not in the fast modes): the boxes over
// the table then put the empty table back beneath them.
bool tableDrawn();

// Tglapp.carddone: one landed card to the controller (the flag is not used).
void carddone(int32_t pile, int32_t cardId, int32_t index, int32_t fourth, bool flag);

// The pick-rate divisor at a frame rate: the pick runs on every d-th game frame.
int32_t pickDivisor(float framesPerSecond);

// Forgets the step's own state (tests).
void reset();

}  // namespace mainstep
