// The statistics panel: games and matches played, and in Schnapsen per seat the game points won
// and the closings of the stock. The result sheet and the Schnapsen rules feed it; the shell
// decides where it is shown and registers the panel.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

namespace matchstats {

// The statistics (one set, zero at program start).
extern uint8_t statsEnabled;     // the panel is on (the shell's option; Schnapsen reads and sets it)
extern int32_t statsMatches;     // matches finished
extern int32_t statsGameOffset;  // games of earlier matches
extern ArrRange<ArrRange<int32_t, 0, 10>, 0, 10> statsTable;  // [row][seat]

// Where the statistics show: the shell's statistics element. Unset: no panel, nothing shown.
struct Panel {
    void (*setText)(const std::string& text) = nullptr;  // the element's caption
    void (*activate)() = nullptr;                        // element 2 of the statistics dialog
};
void setPanel(const Panel& panel);

// statsTable := all 0.
void reset();
// statsTable[row][seat] += delta; a row or seat outside 0..10 is refused with the range message.
void add(int32_t seat, int32_t row, int32_t delta);
// Activates the statistics dialog's element 2.
void refresh();
// The statistics text of the running game; false when it leaves the panel as it is (Schnapsen
// with the panel off).
bool statsText(std::string& text);
// Builds the text and gives it to the panel.
void text();

}  // namespace matchstats
