// What every drawing of the seat labels shares: when they are shown at all, the drawing state
// they start from, their centred texts, and what they ask of the tutorial and the running game.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace tableview {

// Unset entries: no tutorial, no special card on the discard pile.
struct SeatLabelHost {
    int32_t (*tutorialStep)() = nullptr;
    // The special-card function (31..35, 100) of the last discard, 0 for a plain card.
    int32_t (*lastDiscardFunction)() = nullptr;
};
void setSeatLabelHost(const SeatLabelHost& host);
int32_t lastDiscardFunction();

// The seat labels are drawn: a game runs (game mode 1 or 2) and no tutorial step from 45 on
// holds the screen.
bool seatLabelsShown();
// When the labels are shown: white, texturing and alpha blending on; answers whether they are.
bool beginSeatLabels();
// One line of text centred on x, its top at y (virtual units), in the current font.
void drawCentredText(TOZKApplication& app, const std::string& text, float scale, float x, float y,
                     float alpha);

}  // namespace tableview
