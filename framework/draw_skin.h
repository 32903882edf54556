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

namespace ui {

// One virtual unit in scene units inside a box.
constexpr float kBoxUnit = 0.0015698588f;

// --- Glyphs -----------------------------------------------------------------------------------

// The framework-font code with which a control code is drawn; other codes map to themselves.
int32_t symbolCode(int32_t code);

// Draws one character of the current font at the current origin and moves the origin on to the
// next character. Modes: -1 trimmed, -3 pulse, -4 glow, -5 shine, anything else plain. Position,
// x, y and the special flag are the caller's and not used.
void drawFontGlyph(TOZKApplication& app, uint8_t code, int32_t position, int32_t mode, float size, int32_t x,
                   int32_t y, uint8_t special, float alpha);

}  // namespace ui
