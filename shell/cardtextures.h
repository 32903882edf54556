// The card design as GL textures: the two picture sheets of the chosen design cut into single
// cards (kbladen), the cards turned into textures through temporary JPEG files together with the
// face mask, the blank face (the card shadow picture) and the card backs (lkb), and the chip
// pictures of the chip games (pk_loadchips, pk_loadchips2). The form's routines of the same
// names call these with itself.
//
// A missing card sheet or joker picture is reported once by name; its cards get the blank face
// and the loading goes on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/arr1.h"
#include "platform/image.h"

class TOZKApplication;

namespace cardtextures {

// --- The shell's tables ----------------------------------------------------------------------

// The cut cards, [suit 1..4][slot 1..14] (slot = rank code); width 0 where none is held.
extern Arr1<Arr1<platform::Image, 14>, 4> cardImages;
// The cell size of sheet 1 in pixels.
extern float cellWidth, cellHeight;
// Card backs 1..9 ("h" n ".jpg") and their second pictures ("hr" n ".jpg", 0 when missing).
extern Arr1<int32_t, 9> cardBacks, cardBacks2;
// The shadow texture ("s0.jpg"), which is also the blank face.
extern int32_t shadowTexture;
// The suit pictures of the HUD.
extern Arr1<int32_t, 4> suitTextures;
// The chip pictures: the cents set (_echips, _echipk), the normal set (chips, chipk, chips_),
// the three the chip drawing reads, and whether each set is loaded.
extern Arr1<int32_t, 2> centsChipTextures;
extern Arr1<int32_t, 3> chipTextures;
extern Arr1<int32_t, 3> currentChipTextures;
extern uint8_t centsChipsLoaded, chipsLoaded;
// The GL context (the framework's glContextGeneration) each set was loaded into: a new context
// (full screen and back) starts without textures, so a set from an earlier one is loaded again.
extern uint32_t centsChipsContext, chipsContext;

// What the chip loader asks of the chip games: the money display runs in cents. Unset: no.
extern std::function<bool()> centsMode;

// --- The routines ------------------------------------------------------------------------------

// Registers the suit pictures and cuts the card sheets of the chosen design into cardImages.
void kbladen(TOZKApplication& app);
// The French design's colours follow the words the running game's texts use: the product game's
// suits are its colours (Blau, Rot, Grün, Gelb: the plain sheets "kb0.dat", "kbp0.dat",
// "kbe0.dat", "f1" s ".jpg"), every other game shows the four-colour deck whose suits its texts
// name (Kreuz black, Pik green, Herz red, Karo yellow: "t" after the design's number, "kb0t.dat",
// "f11t.jpg").
// The other designs are the same in every game. The suffix for `game` in `design` 1..3.
std::string colourSuffix(int32_t game, int32_t design);
// Whether the cut cards serve the running game: no card pictures were loaded yet, or the last
// kbladen read the sheets this game's colours need and every card it deals.
bool cardsFitRunningGame();
// Turns the card images into textures (glu::cardFaceTextures), then loads the blank face and the
// card backs and chooses the current back.
void lkb(TOZKApplication& app);
// Selects (and loads when missing, or when the set was loaded into an earlier GL context) the chip
// pictures for the current money display.
void pk_loadchips(TOZKApplication& app);
// Registers both chip sets once at start-up (again in a new GL context).
void pk_loadchips2(TOZKApplication& app);
// Whether the pictures pk_loadchips chose are those of the money display now shown, in this context.
bool chipPicturesChosen(const TOZKApplication& app);

// The files the last kbladen could not read (reported, their cards blank).
extern std::string lastMissing;

}  // namespace cardtextures
