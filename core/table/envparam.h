// The user's table and graphics settings (TEnvParam, one instance envParam) and what the table
// derives from them: flight speed, the two display delays, the chip scale, and the graphics
// parameters of the table environment's "param.txt".
//
// The shell fills the record from the display options ("Anzeige") and calls applyTiming; the
// table code only reads it. Other pieces call TEnvParam.fadeMode "dimMode".
#pragma once
#include <cstdint>
#include <string>

struct TEnvParam {
    int32_t deck = 0;            // card design 1.. ("Kartenbild")
    int32_t backgroundEnv = 0;   // backdrop environment 1..5
    int32_t cardBack = 0;        // card back 1..5
    int32_t cardSize = 0;        // 1 "Klein", 2 "Normal", 3 "Groß"
    float chipScale = 0;         // 0.46 x (card scale + 1)
    int32_t speed = 0;           // game speed 1 "Sehr langsam" .. 6 "Blitzschnell"
    int32_t displayTime = 0;     // 7 - option index: 1 the longest .. 6 the shortest
    int32_t dealMode = 0;        // 2 one card at a time, 1 a whole hand in one flight
    int32_t dealDirection = 0;   // 1 clockwise, 2 counter-clockwise
    int32_t reactionMode = 0;    // the computer players' spoken reactions are off only at 1
    int32_t speechDetail = 0;    // 1 off, 2 comments only, 3 on
    int32_t shortDelay = 0;      // ms, derived from displayTime
    int32_t animationSteps = 0;  // flight speed of cards and piles, derived from speed; larger is faster
    int32_t longDelay = 0;       // ms, derived from displayTime
    int32_t tableEnv = 0;        // table environment 1..5
    int32_t fadeMode = 0;        // unplayable hand cards: 1 not faded, 2 dark, 3 transparent, 4 both
    // The graphics parameters of "param.txt", named after their keys (two-digit numbers).
    int32_t rund = 0;
    int32_t reflection = 0;  // hundredths; 0 switches reflections off
    int32_t ref_weg = 0;
    int32_t tbreite = 0;
    int32_t thoehe = 0;
    int32_t kbreite = 0;
    int32_t bbreite = 0;
    int32_t bhoehe = 0;
    int32_t wbreite = 0;
    int32_t whoehe = 0;
    int32_t wlight = 0;
    int32_t blight = 0;
    int32_t gray = 0;  // background grey in hundredths
    int32_t transparenz = 0;
    std::string tableFolder;       // "\" + graphics set + "\env" + tableEnv
    std::string backgroundFolder;  // the same for backgroundEnv
    uint8_t autoHints = 0;         // show a decision's help hint without asking
    uint8_t paramLoaded = 0;       // "param.txt" has been read; reflections are drawn only then
    int32_t view = 0;              // 1 from above (always at the table), 2 from the side
    // How long a completed trick stays on the table before it is taken (ms), derived from speed;
    // kHoldUntilClick: until the player clicks. 0: not held at all.
    int32_t trickHold = 0;
};

// The one settings record, zero at program start.
extern TEnvParam envParam;

namespace envparam {

// TEnvParam.trickHold when a completed trick waits for the player's click.
constexpr int32_t kHoldUntilClick = -1;

// --- Timing -----------------------------------------------------------------------------------

// The trick hold of a speed 1..6 (kHoldUntilClick at 1); 0 outside 1..6.
int32_t trickHoldForSpeed(int32_t speed);

struct Timing {
    int32_t animationSteps = 0;
    int32_t shortDelay = 0;
    int32_t longDelay = 0;
    int32_t trickHold = 0;
};

// The timing of a speed and a display time (1..6 each) in the game gameId (TGameType), with the
// shell's fast-play debug flag. False for a speed or display time outside 1..6.
bool deriveTiming(int32_t speed, int32_t displayTime, int32_t gameId, bool fastPlay, Timing& out);
// Stores speed and display time in p, each first raised to roomMinimum (the minimum a relay
// server imposes, 0 for none; at most the fastest setting, 6), and the timing derived from them.
// A speed or display time outside 1..6 is refused: p stays as it was, one error-log line.
bool applyTiming(TEnvParam& p, int32_t speed, int32_t displayTime, int32_t gameId, bool fastPlay,
                 int32_t roomMinimum);

// --- Scales -----------------------------------------------------------------------------------

// The card scale of a card size before the games' own factors: 0.7, 0.85, 1.0; sizes outside
// 1..3 draw the card unscaled (1.0).
float cardScaleFor(int32_t cardSize);
// Stores the chip scale that goes with the controller's card scale: 0.46 x (cardScale + 1).
void setChipScale(TEnvParam& p, float cardScale);

// --- Environment folders and "param.txt" ------------------------------------------------------

// "\" + graphicsSet + "\env" + env: the picture folder of a table or backdrop environment below
// "\data\bilder".
std::string environmentFolder(int32_t graphicsSet, int32_t env);
// Reads the graphics parameters from a "param.txt" text: the keys in their fixed order, each
// search going on after the previous value, each value the two characters after its key. A key
// that is missing or whose value is not a number keeps the field's previous value. Answers the
// number of values read.
int readParamText(TEnvParam& p, const std::string& text);
// The number of values a whole "param.txt" holds.
constexpr int kParamValues = 14;
// The table environment's "param.txt" (data\bilder + tableFolder): a copy goes to the settings
// folder, the values are read, paramLoaded := 1 and the clear colour is set from gray. When the
// file cannot be read every field stays as it was and the answer is false (one error-log line);
// a file that lacks values is logged in one line too.
bool loadParamFile(TEnvParam& p);

// --- View -------------------------------------------------------------------------------------

// The view setting is 1 ("Von oben") / 2 ("Seitlich").
bool isTopView();
bool isSideView();

}  // namespace envparam
