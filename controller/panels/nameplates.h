// The seats' name plates: a small box with the player's name at each label place, highlighted
// for the seat whose turn it is (or the seat the spinning card points at), and under it the
// seat's status line, drawn as a speech bubble while the seat speaks.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace tableview {

// The status box of a seat: where it goes and how it is drawn.
struct StatusBox {
    float x = 0, y = 0, width = 0, height = 0;
    int32_t surface = 5;
    int32_t corner = 10;
    int32_t variant = 2;  // 2 plain label, 3 bubble, 303 the bubble with its tail the other way
    // Where a plate's line stands by its plate.
    enum Place : int32_t { kOver, kBeside, kUnder };
    Place place = kOver;
};
// The plate's width on a screen of the aspect factor s (window width / height x 3/4).
int32_t plateWidth(float s);
// The status box of a seat for a text of the given width (virtual units) and scale.
StatusBox statusBox(int32_t seat, float textWidth, float scale, bool speaking);

// The box of the game's line by a seat's plate (gameentry's plateCaption) for a text of the given
// width (virtual units), on plates of the given width: right of the player's plate (unless not
// `beside`, or too long: under it), under an opponent's plate at his portrait's foot, over a plate
// at the top of its portrait. Its nominal place: drawing moves it clear of the plate as drawn.
StatusBox captionBox(int32_t seat, float textWidth, float plateWidth, bool beside = true);
// Draws the game's line by the seat's plate, when the game has one for it.
void drawPlateCaption(TOZKApplication& app, int32_t seat);
// Draws a line of text where the seat's plate line goes.
void drawPlateLine(TOZKApplication& app, int32_t seat, const std::string& text);
// Draws one seat's plate, without its name: at the seat's label point, highlighted or plain.
void drawPlate(TOZKApplication& app, int32_t seat, bool highlighted);

// The seat's marker (what the seat is to do) left of its plate anchored at (x, y), if shown.
void drawSeatMarker(TOZKApplication& app, int32_t seat, float x, float y, float plateWidth);
// Draws the seat's status line (what it says, its turn mark, its network state), clear of the
// boxes over the table and of the trick's cards as the frame drew them.
void drawStatusLine(TOZKApplication& app, int32_t seat);
// Draws every seat's name plate and status line (after the cards).
void drawNamePlates(TOZKApplication& app);

}  // namespace tableview
