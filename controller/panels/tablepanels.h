// The table panels the controller drives: the game HUD "#ipanel" (seat plates, markers, the hit
// elements of the hand cards and piles, the info-panel icons) and the decision bar
// "#ingamedialog" (the answer buttons in one set per button count, the bet buttons and the
// question text). The shell's dialog builder creates them at their place in its build order by
// calling the builders below; the numbers they hand out live in the variables here, which the
// controller, the table and the games read (0 until built).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/arr1.h"

class TOZKFramework;

namespace tablepanels {

// --- "#ipanel" ----------------------------------------------------------------------------------

extern int32_t di_ipanel;
extern Arr1<int32_t, 8> hudStackIcons;     // elements 1..8, the picture slots
extern Arr1<int32_t, 2> hudTrickPictures;  // elements 9..10
extern Arr1<int32_t, 5> hudBackPictures;   // elements 11..15
extern Arr1<int32_t, 3> hudFPictures;      // elements 16..18
extern Arr1<int32_t, 11> hudPlateA;        // three labels per seat: elements 19..51
extern Arr1<int32_t, 11> hudPlateB;
extern Arr1<int32_t, 11> hudPlateText;
extern int32_t hudCornerMarker;        // element 107
extern Arr1<int32_t, 6> hudSeatIcons;  // elements 108..113
extern int32_t hudDivider;             // element 114
extern int32_t hudArrowLabel;          // element 116
// The chip games' per seat 1..6: the bet spot's highlight and the chip panel (elements 117..128,
// alternating), shown while the pointer is over the seat's bet spot or table place.
extern Arr1<int32_t, 6> hudBetSpots;
extern Arr1<int32_t, 6> hudChipPanels;
// The 55 marker buttons (elements 52..106) are glu::hudElements.

// The pictures the HUD's icons and seat markers show (0 without a window). A saved game brings
// the HUD's element values of the run that saved it, so the games set the pictures from here
// whenever they show an icon.
struct HudPictures {
    int32_t turn = 0;  // a seat whose turn it is
    int32_t draw = 0;  // a seat that must draw cards; a stacked draw-two card
    int32_t skip = 0;  // a seat that sits out; a stacked skip card
    Arr1<int32_t, 2> arrows{};  // the play direction, forward and reversed
    Arr1<int32_t, 4> suits{};   // the suits of the card design in use (the card textures fill them)
    Arr1<int32_t, 3> fPictures{};  // the pictures hudFPictures show ("f110.jpg" .. "f112.jpg")
};
extern HudPictures hudPictures;

// The ten icon elements of the info panel, in the order their places are set: the row of eight
// at y 470 (elements 11..18), then the two at y 530 (elements 9, 10).
std::vector<int32_t> infoIcons();

// --- "#ingamedialog" ----------------------------------------------------------------------------

extern int32_t di_ingamedialog;
extern int32_t barInfoLabel;            // element 34, the question text
extern Arr1<int32_t, 4> barBetButtons;  // elements 30..33

// The elements of the bar's button set for n answer buttons (1..8), in caption order: element k
// shows caption k. The 8-button set is the 7-button set with the front element (11) as caption 8.
std::vector<int32_t> barButtons(int32_t n);
// The answer buttons of the bar, first to last (elements 1..29).
int32_t firstAnswerElement();
int32_t lastAnswerElement();
// Which caption (1..8) a bar element shows for the open decision of n buttons; 0 for another element.
int32_t choiceOfElement(int32_t n, int32_t element);

// --- Builders -----------------------------------------------------------------------------------

// The texture of a picture file ("\data\bilder\r1.jpg"); 0 without a window.
using TextureLoader = std::function<int32_t(const std::string& name)>;

// Builds "#ipanel" in the creation order of its elements and fills the variables above,
// glu::hudElements and the seats' speech and marker elements of speech.h (what a seat says is its
// status line); the framework treats the dialog as its table panel. Answers its number.
int32_t buildIpanel(TOZKFramework& app, const TextureLoader& texture = TextureLoader());
// Builds "#ingamedialog" with the option dialogs' background picture; runningGame is the game type
// at build time (its question text sits a little further left in Rommé, Doppelkopf, Schafkopf and
// Gin Rummy). Answers its number.
int32_t buildIngameDialog(TOZKFramework& app, int32_t runningGame);

// Forgets the numbers (the framework that held the panels is gone; tests).
void reset();

}  // namespace tablepanels
