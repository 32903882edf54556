// The opponents' portraits around the table, each showing its seat's mood: the neutral face
// blended with the happy or sad one, darkened while the mood is weak, and greyed for the seat a
// just announced special card hits.
#pragma once

class TOZKApplication;

namespace tableview {

// Draws every seat's portrait at its label place on the virtual screen.
void drawSeatPortraits(TOZKApplication& app);

}  // namespace tableview
