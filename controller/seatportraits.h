// The opponents' portraits around the table, each showing its seat's mood: the neutral face
// blended with the happy or sad one, darkened while the mood is weak, and greyed for the seat a
// just announced special card hits.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace tableview {

// What the portraits ask of the tutorial and the running game; unset: no tutorial, no special
// card on the discard pile.
struct PortraitHost {
    int32_t (*tutorialStep)() = nullptr;
    // The special-card function (31..35, 100) of the last discard, 0 for a plain card.
    int32_t (*lastDiscardFunction)() = nullptr;
};
void setPortraitHost(const PortraitHost& host);

// The seat labels are drawn: a game runs (game mode 1 or 2) and no tutorial step from 45 on
// holds the screen.
bool seatLabelsShown();
// When the labels are shown: white, texturing and alpha blending on; answers whether they are.
bool beginSeatLabels();

// Draws every seat's portrait at its label place on the virtual screen.
void drawSeatPortraits(TOZKApplication& app);

}  // namespace tableview
