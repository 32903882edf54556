// The suit signs: one drawing for each, shared by the cards, the fonts and the HUD pictures.
// French suits (Kreuz, Pik, Herz, Karo = suits 1..4) are shown in the product game's colours:
// suit 1 blue, 2 red, 3 green, 4 yellow. The German suits (Eichel, Grün, Herz, Schellen) of the
// second card design keep their natural colours.
#pragma once
#include "tools/artwork/canvas.h"
#include "tools/artwork/path.h"

namespace art {

// Colour of French suit 1..4 and a darker edge colour for it.
Color suitColor(int suit);
Color suitEdge(int suit);

// The outline of French suit 1..4 centred at (cx, cy), `size` pixels high (and at most as wide).
Path frenchSuit(int suit, double cx, double cy, double size);
// The outline turned upside down (the lower half of a card).
Path frenchSuitTurned(int suit, double cx, double cy, double size);

// Draws a French suit sign in its colour with a thin darker edge (edge width relative to size).
void drawFrenchSuit(Canvas& c, int suit, double cx, double cy, double size, bool upsideDown = false,
                    double edge = 0.035);
// Draws German suit 1..4 (Eichel, Grün, Herz, Schellen) in its colours.
void drawGermanSuit(Canvas& c, int suit, double cx, double cy, double size);

}  // namespace art
