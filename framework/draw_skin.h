// Drawing with the skin: glyphs of the skin fonts, nine-slice boxes over the surface textures,
// the blurred backdrop behind large windows, and the layout answers the dialog renderer asks
// about the help and score-list dialogs.
//
// Everything is immediate-mode OpenGL through gl::t() on the main thread, inside the renderer's
// frame; positions are virtual units (the client area spans 807 x 607).
#pragma once
#include <cstdint>
#include <functional>

class TOZKApplication;
struct TOZKWindowBox;

namespace ui {

// One virtual unit in scene units inside a box.
constexpr float kBoxUnit = 0.0015698588f;

// --- Glyphs -----------------------------------------------------------------------------------

// The framework-font code with which a control code is drawn; other codes map to themselves.
int32_t symbolCode(int32_t code);

// Where drawFontGlyph puts one character of the current font (scene units, from the pen): the
// origin it moves to, the quad from there (its lower edge y, width, height) and how far the pen
// then moves on. Not drawn: a line break, no font, a font without its bitmap.
struct GlyphBox {
    bool drawn = false;
    uint8_t character = 0;  // the code drawn (capitals of an all-caps or small-caps font)
    bool smallCap = false;
    float originX = 0, originY = 0;
    float y = 0, width = 0, height = 0;
    float advance = 0;
};
GlyphBox fontGlyphBox(const TOZKApplication& app, uint8_t code, int32_t mode, float size);

// While a line of text is drawn its glyphs are laid along this pen instead of moving the
// model-view from glyph to glyph: every move of the model-view ends the renderer's draw, so a
// line cost one draw a glyph; along the pen it is one draw (or one per font texture).
struct GlyphPen {
    bool on = false;
    float x = 0, y = 0, z = 0;
};
GlyphPen& glyphPen();
// Lays the following glyphs along the pen, from the current origin.
void beginGlyphPen();
// Moves the model-view to where the pen stands and clears the pen (it stays on): for drawing that
// places itself at the current origin.
void settleGlyphPen();
// Settles the pen and stops laying glyphs along it.
void endGlyphPen();
// Moves the pen, or the model-view while no text lays its glyphs along the pen.
void moveGlyphPen(float dx, float dy, float dz = 0);
// Whether texts lay their glyphs along the pen (tests switch it off to move the model-view from
// glyph to glyph, as each glyph used to, and compare).
void setGlyphPenUsed(bool used);

// Draws one character of the current font at the current origin (or the pen) and moves the
// origin (or the pen) on to the next character. Modes: -1 trimmed, -3 pulse, -4 glow, -5 shine,
// anything else plain. Position, x, y and the special flag are the caller's and not used.
void drawFontGlyph(TOZKApplication& app, uint8_t code, int32_t position, int32_t mode, float size, int32_t x,
                   int32_t y, uint8_t special, float alpha);

// --- Boxes and the backdrop -----------------------------------------------------------------------

// Draws a nine-slice box over one of the surface textures; answers 1. Surface 0 is the automatic
// window style, its variant the dialog (negated for the message box). A variant of 300 or more
// mirrors the texture; variants 1 and 2 anchor the box at its top-left corner at the current
// origin (2 also switches to font 2). Shift 1 or 2 moves a screen-placed box by 0.0025 scene
// units up-left or down-right. Colour number -1 takes the skin's window or box colour.
int32_t drawSurfaceBox(TOZKApplication& app, int32_t surface, int32_t cornerWidth, int32_t cornerHeight,
                       float x, float y, float width, float height, float alpha, int32_t shift,
                       int32_t variant, int32_t colourNo);

// Where drawSurfaceBox puts a box it places on the screen (not surface 0, and of the surfaces 1, 2
// and 11 only 2 as a bubble, variant 3), in window pixels under the scene's projection: what the
// table draws through it (the name plates, the status lines) can keep clear of a box over the
// table. Empty for a box drawn at the current origin.
TOZKWindowBox surfaceBoxOnWindow(const TOZKApplication& app, int32_t surface, int32_t variant, float x, float y,
                                 float width, float height);

// Copies the screen under a rectangle into the work texture and redraws it in layers with growing
// offsets, so the content behind a large window looks blurred. Draws at the current origin.
void drawBackdrop(TOZKApplication& app, float alpha, float x, float y, float width, float height);

bool hasAuxBuffers(const TOZKApplication& app);

// --- Layout answers for the renderer ---------------------------------------------------------

// How far the table panels move down for the running game; 0 while the help dialog is in front.
int32_t panelYOffset(const TOZKApplication& app);
// The score list stands beside the table (the games that keep their table visible under it).
bool isScoreListBesideTable(const TOZKApplication& app);
// Moves a panel line for the running game; unchanged while the help dialog is in front.
void adjustElementY(const TOZKApplication& app, int32_t& y, int32_t index);
// Places the score list's elements beside the table when a result sheet opens.
void layoutScoreList(TOZKApplication& app);

}  // namespace ui
