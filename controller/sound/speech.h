// The computer players speak: a text shown in the seat's speech bubble while the matching voice
// plays (the card toolbox's gtool.say), and the seat markers of the table HUD
// (gtool.updateSeatMarkers, gtool.seatMarkerFade). The file names of the voices are voicefiles'.
//
// Usage: speech::install() at start-up makes say the sound host's speech routine; the shell fills
// the HUD tables and the Host entries it can answer.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

namespace speech {

// Speech modes of say (10 and above: a voice-code category).
enum : int32_t {
    kBubbleOnly = 0,
    kOwnVoice = 1,
    kSpeakingSilent = 2,
    kWordByWord = 4,
    kVoiceCategory = 10,
    kContractName = 100,
    kHyphenatedName = 101,
};

// The HUD tables: per seat 1..10 the element of its speech bubble and of its seat marker in the
// game HUD dialog (0: none), and that dialog. The shell fills them when it builds the HUD.
extern int32_t hudDialog;
extern Arr1<int32_t, 10> bubbleElements;
extern Arr1<int32_t, 10> markerElements;

// What say and the markers ask of the games and the shell. Unset entries: the program without
// that piece (no trick winner, no fast-forward factor, no mouse over a seat, no tutorial).
struct Host {
    // Doppelkopf and Schafkopf: the full trick goes to seat 1 now.
    bool (*trickGoesToSeatOne)() = nullptr;
    // Blackjack keeps the text in its two per-seat text fields.
    void (*blackjackText)(int32_t seat, const std::string& text) = nullptr;
    // Zib-Zib: the function (31..35, 100) of the current seat's selected card, 0 none.
    int32_t (*selectedCardFunction)() = nullptr;
    // The seat under the mouse (pokerchips.seatUnderMouse(false)), 0 none.
    int32_t (*seatUnderMouse)() = nullptr;
    // The tutorial's step (0: no tutorial) and the seat it points at (0 none).
    int32_t (*tutorialStep)() = nullptr;
    int32_t (*tutorialSeat)() = nullptr;
    // Canasta: the team highlight is on, and a seat plays on seat 1's side.
    bool (*teamHighlight)() = nullptr;
    bool (*sameTeamAsSeatOne)(int32_t seat) = nullptr;
    // The running game keeps the seat's marker shown whatever the pointer (Schafkopf's plates).
    bool (*keepsSeatMarker)(int32_t seat) = nullptr;
};
void setHost(const Host& host);
const Host& currentHost();

// Makes say and the portraits' mood the sound host's speech routine and mood setter.
void install();

// Shows and speaks a text for a seat (0: the current seat); see the modes above. noHud: the
// bubble belongs to no HUD element.
void say(const std::string& text, int32_t seat, int32_t mode, bool noHud);

// Shows the marker of the seat under the mouse, of the seat a tutorial points at, with the team
// highlight of seat 1's partners in Canasta, and of every seat the game keeps shown; hides every
// other.
void updateSeatMarkers();
// The seat's marker stays shown whatever the pointer: the running game's role, or the host's.
bool keepsSeatMarker(int32_t seat);
// 1 for seats outside 1..6; 0 while the marker is hidden; else its fade value.
float seatMarkerFade(int32_t seat);

}  // namespace speech
