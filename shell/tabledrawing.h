// The card table's drawing asks the application for its sprites, its backdrop picture and the
// seats' labels. The program start fills those answers from the main form; the screen tests and
// the benchmarks fill them from their own application the same way.
#pragma once

#include <cstdint>

class TOZKApplication;

namespace tabledrawing {

// Answers the table drawing's questions from app (which must outlive the registration):
// sprites through the application's sprite routine, the backdrop from the table environment's
// picture, the label modes (0: the opponents' portraits before the cards; 1: the name plates with
// their status lines after the cards; 2: the table's one bubble from the chat layer), the chat
// bubbles at the seats' label planes, and the texts, fonts and boxes of the scene's captions.
void registerServices(TOZKApplication& app);
// Shows or hides a general-purpose element of the game HUD dialog, shown at once at full fade.
void showHudElement(int32_t e, bool visible);
// Takes the answers back (the table draws nothing of the application).
void unregisterServices();

}  // namespace tabledrawing
