// The suit signs: one drawing for each, shared by the cards, the fonts and the HUD pictures.
// French suits (Kreuz, Pik, Herz, Karo = suits 1..4) are painted in one of three palettes (below);
// the German suits (Eichel, Grün, Herz, Schellen) of the second card design keep their natural
// colours.
#pragma once
#include "tools/artwork/canvas.h"
#include "tools/artwork/path.h"

namespace art {

// The colours of the French suits:
// - tournament: the four-colour deck of the card games, Kreuz black, Pik green, Herz red, Karo
//   yellow-orange;
// - product: the product game's colour cards, whose suits ARE their colours (its texts call them
//   Blau, Rot, Grün, Gelb): Kreuz blue, Pik red, Herz green, Karo yellow. The default: the
//   program's own pictures (logos, menu tiles, backs, the skin) wear it.
enum class Palette { tournament, product };

// Paints in `palette` while it lives; the palette before it comes back afterwards.
class PaletteScope {
public:
    explicit PaletteScope(Palette palette);
    ~PaletteScope();
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    Palette previous_;
};

// Colour of French suit 1..4 in the palette in use and a darker edge colour for it.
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
