// The opponents' portraits around the table, each showing its seat's mood: the neutral face
// blended with the happy or sad one, darkened while the mood is weak, and greyed for the seat a
// just announced special card hits.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace tableview {

// Draws one seat's portrait at its label point (discardFunction: the last discard's special-card
// function, which greys the portrait of the seat it hits).
void drawSeatPortrait(TOZKApplication& app, int32_t seat, int32_t discardFunction);

// Draws every seat's portrait at its label place on the virtual screen.
void drawSeatPortraits(TOZKApplication& app);

}  // namespace tableview
