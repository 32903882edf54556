// What the seats' labels and the table's bubble do, apart from drawing them: the portraits'
// moods, where each seat's label sits on the 800 x 600 virtual screen, the timing of the global
// bubble (an announced special card or the spinning top card that picks a seat), the status
// line's network marks and the line breaking of a speech bubble.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

namespace tableview {

// --- State ---------------------------------------------------------------------------------------

// A seat's label state.
struct TSeatLabel {
    float mood = 0;         // the smoothed mood -1..1
    float moodBias = 0;     // the reaction code x 0.9
    float shownMood = 0;    // the smoothed value drawn with mood
    uint32_t moodTick = 0;  // ms of the last mood update
    uint8_t speaking = 0;   // the status line is drawn as a speech bubble
};
extern Arr1<TSeatLabel, 20> seatLabels;

enum : int32_t { kBubbleIdle = 0, kBubbleWaiting = 1, kBubbleShown = 2, kBubbleFading = 3 };
enum : int32_t { kBubbleSpin = 1, kBubbleAnnouncement = 3 };

// The one bubble of the table.
struct TGlobalBubble {
    int32_t state = kBubbleIdle;
    int32_t kind = 0;
    uint32_t start = 0;  // ms when the state began
    int32_t wait = 0, show = 0, fade = 0;
    std::string text;          // the announcement
    int32_t functionCode = 0;  // the special-card function still to announce
    float spinFactor = 0;      // 0..1
    float spinAngle = 0;       // degrees
    int32_t sector = -1, previousSector = -1;
};
extern TGlobalBubble globalBubble;

// What the labels read of the running game. Unset entries: no spin (target and count 0), and
// at the end of a game no seat counts as having scored well.
struct LabelSource {
    int32_t (*spinTarget)() = nullptr;               // the seat the spinning card picks
    int32_t (*spinCount)() = nullptr;                // the game's spin count
    bool (*seatScoredWell)(int32_t seat) = nullptr;  // its score in the game's direction
};
void setLabelSource(const LabelSource& source);
const LabelSource& labelSource();

// --- Moods ----------------------------------------------------------------------------------------

// Marks a seat as speaking (seat 0: the current seat).
void setSpeaking(bool flag, int32_t seat);
// A computer player's reaction (+2, +1, -1, -2) tints its portrait.
void setSeatMood(int32_t seat, int32_t code);
// The mood -1..1 of a seat's portrait: its cards against the others', or its score once the game
// is over, smoothed over time.
float seatMood(int32_t seat);
// Holds every seat's mood for the life of the object: the first seatMood of a seat steps its
// smoothing, later ones give the same value. A frame's portraits are drawn more than once (once to
// learn the kept picture's key, once to draw) and a clock tick between the runs would key the
// picture under one mood and draw another.
class SeatMoodsHeld {
public:
    SeatMoodsHeld();
    ~SeatMoodsHeld();
    SeatMoodsHeld(const SeatMoodsHeld&) = delete;
    SeatMoodsHeld& operator=(const SeatMoodsHeld&) = delete;
};

// How a seat's portrait is drawn for its mood: the base picture, darkened by a quad, and a second
// picture over it (pictures 1 neutral, 2 happy, 3 sad).
struct PortraitBlend {
    int32_t avatar = 1;  // the avatar drawn (1..9)
    int32_t basePicture = 1;
    int32_t overPicture = 1;
    float darken = 0;     // the darkening quad's alpha
    float overAlpha = 0;  // the second picture's alpha
    float size = 144;     // in virtual screen units
};
PortraitBlend portraitBlend(int32_t avatar, float mood);
// The grey level of a seat's portrait: 1 - 0.7 x the bubble alpha for the seat a shown draw-two,
// skip or reverse card hits (function 31, 32 or 34 of the last discard), else 1.
float portraitGrey(int32_t seat, int32_t lastDiscardFunction);

// --- Places -------------------------------------------------------------------------------------

// The x (vertical 0) or y (vertical 1) of a seat's label on the 800 x 600 virtual screen.
float seatLabelPos(int32_t seat, int32_t vertical);
// A window narrower than 16:10 shows no room for the right-hand seat's portrait where it sits in
// wider ones: it reached past the window's right edge. Apart from the chip tables, whose chips and
// bar are laid around the labels, and Rommé's and Canasta's tables of five and six, whose discard
// pile lies there, it moves in, its portrait 16 units inside the edge. Where the hands
// lie before the seats (Go Fish, Old Maid) its hand would lie on the player's plate below it: the
// seat sits at the right end of the row across the table instead, which closes up towards the
// left. A seat's place in that layout: the seat code whose place it takes (its own everywhere
// else) and how far right of that code's usual label its own lies on the virtual screen (0
// everywhere else). The seat's cards on the table follow it.
struct RowPlace {
    int32_t code = 0;
    float shift = 0;
};
RowPlace seatRowPlace(int32_t seat);
// How much less a window narrower than 16:10 shows beside each side of the table than a 16:10 one,
// in virtual screen units (0 at 16:10 and wider): the side seats' held cards come in as far.
float sideSeatInset();
// A name plate's height on the virtual screen.
constexpr float kPlateHeight = 24;
// The row of a seat's name plate on the virtual screen: the label's for the player, at the chip
// tables and where the hands lie before the seats, else the foot of the seat's portrait
// (seatLabelPos gives the plate's x).
float plateRow(int32_t seat);
// The direction angle of a seat from the middle of the table, as the spinning card points
// (seat code 1: 173).
float seatDirection(int32_t seat);
// The seat whose direction is nearest to the angle (seat 1 at 180; ties: the lower seat).
int32_t seatAtAngle(float angle);

// --- The global bubble --------------------------------------------------------------------------

// Starts (kind >= 0 while nothing runs) and advances the bubble; kind -1 only advances. True
// when nothing runs.
bool stepBubble(int32_t kind);
// Announces a special card: its effect once, and the text in the bubble.
void playEmotion(const std::string& text, int32_t code);
// Ends the bubble at once, whatever it showed: a new game, a loaded one or a tutorial starts
// without the last table's announcement.
void clearBubble();
// 0..1: the announcement's pop-in and fade.
float bubbleAlpha();
// The announcement while it is shown or fading, else empty.
std::string bubbleText();
// The spin angle and tick sector while a spin is shown or fading, else -1.
float spinAngle();
int32_t spinSector();

// --- Status lines -------------------------------------------------------------------------------

// What the status line reads of a network session. Unset: no network game (no marks).
struct NetStatus {
    bool (*isNetworkGame)() = nullptr;
    int32_t (*seatState)(int32_t seat) = nullptr;  // the seat's network state (1 or 2: present)
    bool (*mayActAsSeatOne)() = nullptr;           // the host flag that lets seat 1 be marked
    bool (*chipsIdle)() = nullptr;                 // the chip animation is idle (unset: idle)
    bool (*turnTimerOn)() = nullptr;
    float (*turnTimeFraction)() = nullptr;  // 0..1 of the turn time left
    bool (*plainTurnMark)() = nullptr;      // the flags that keep glyph 18 while the timer runs
    bool (*gameEnded)() = nullptr;          // a game of the match has ended
    bool (*confirmedNext)() = nullptr;      // the local player confirmed the next game
    bool (*gameListShown)() = nullptr;      // the "Spielliste" dialog is shown
    bool (*isSeatInPlay)(int32_t seat) = nullptr;
    bool (*isSeatLostInGame)(int32_t seat) = nullptr;
    int32_t (*seatValue)(int32_t seat) = nullptr;      // the state value of its network seat record
    bool (*isSeatLost)(int32_t seat) = nullptr;        // the connection is lost
    std::string (*ownStatus)(int32_t seat) = nullptr;  // the caption of the seat's status element
    bool (*ownStatusVisible)(int32_t seat) = nullptr;
    bool (*debugFast)() = nullptr;
};
void setNetStatus(const NetStatus& status);
// The answers set so far: a layer that fills some of them keeps the others'.
const NetStatus& netStatus();

// Glyphs of the framework font the status marks use.
enum : char { kGlyphLost = 1, kGlyphOut = 4, kGlyphReady = 17, kGlyphWaiting = 18 };

// The name on a seat's plate: in a network game a seat whose connection is lost shows the lost
// mark before it.
std::string plateName(const std::string& name, int32_t seat);
// The name plate's surface style: 3 (highlighted) for the current seat while no spin runs, or for
// the seat the spinning card points at; else 1.
int32_t plateStyle(int32_t seat);
// The status line: the seat's own status with its network marks merged in, and its scale.
struct StatusLine {
    std::string text;
    float scale = 1;
};
StatusLine statusLine(const std::string& own, const std::string& network, bool gameOverForSeatOne);

// A seat's network status marks (empty outside network games).
void seatStatusText(std::string& text, int32_t seat);
// out := text; with mode 1 a non-empty network status of the seat replaces it.
void statusTextFor(const std::string& text, int32_t mode, int32_t seat, std::string& out);

// --- Speech bubble text -------------------------------------------------------------------------

// A chat bubble's text broken into lines (carriage returns) for the player count, and its height
// in line units; charWidth gives a character's width in text-width units.
struct BubbleLines {
    std::string text;
    float height = 0;
    float widest = 0;
};
BubbleLines breakBubbleText(const std::string& text, int32_t players, double (*charWidth)(unsigned char c));

}  // namespace tableview
