// Geometry the pictures must agree with: where the program's drawing routines sample the font
// bitmaps, the cell grids of the atlases and card sheets, and the picture sizes.
#pragma once
#include <cstdint>

namespace layout {

// ---- skin fonts: 16 x 16 cells, cell = character byte (column c mod 16, row c div 16 from the
// top). The glyph routine samples, for character c of width w (hundredths of a glyph unit), a
// window of the texture (v counted from the bottom):
//   cell width 0.0623830, cell height 0.0625 (0.0623830 while Rommé or Gin Rummy runs);
//   window width 0.94 x cell width x w/100 x 1.2, height 0.94 x cell height;
//   left edge column x cell width - 0.1 x window width, bottom edge (15 - row) x cell height
//   - 0.04 x window height. The trimmed highlight mode lifts the bottom by 0.003 and keeps 96 %
//   of the height, the mirror mode keeps 90 %.
constexpr int kFontSize = 1024;  // pixels, square
constexpr int kFontCell = kFontSize / 16;
constexpr double kFontCellU = 0.0623830;
constexpr double kFontCellV = 0.0625;
constexpr double kFontCellVRomme = 0.0623830;

struct Window {
    double u0, u1, v0, v1;  // texture coordinates, v from the bottom
};

inline Window fontWindow(int code, int width, double cellV, double heightPart = 1.0, double lift = 0.0) {
    const double tw = 0.94 * kFontCellU * width / 100.0 * 1.2;
    const double th = 0.94 * cellV;
    const int column = code % 16, row = 15 - code / 16;
    const double u0 = column * kFontCellU - 0.1 * tw;
    const double v0 = row * cellV - 0.04 * th + lift;
    return {u0, u0 + tw, v0, v0 + th * heightPart};
}

// On screen the glyph's pen moves by 0.756 of the quad width, and the quad shows 1.128 x w/100
// cell widths of texture: one hundredth of width is this many cells of advance.
constexpr double kAdvanceCellsPerWidth = 0.756 * 0.94 * 1.2 / 100.0;
// The cell's left edge lies 0.044 quad widths right of the pen.
constexpr double kCellLeftPerWidth = 0.044 * 0.94 * 1.2 / 100.0;

// ---- the framework font "font.bmp": 16 x 8 cells; cell k is sampled at
// u = 0.062 (k mod 16) + 0.003 .. + 0.048, v = 0.12 (7 - k div 16) + 0.034 .. + 0.1111.
constexpr int kFrameworkW = 1024;
constexpr int kFrameworkH = 512;

inline Window frameworkWindow(int cell) {
    const double u0 = 0.062 * (cell % 16) + 0.003;
    const double v0 = 0.12 * (7 - cell / 16) + 0.034;
    return {u0, u0 + 0.048, v0, v0 + 0.1111};
}

// ---- element atlases "elem.bmp" and "elemhigh.bmp": 8 columns x 5 rows of square cells,
// cell n at column n mod 8, row n div 8 from the top (texture v 1 - 0.2 row down to
// 1 - 0.2 (row + 1)); cell 1 spans columns 1..4.
constexpr int kAtlasW = 1024;
constexpr int kAtlasH = 640;
constexpr int kAtlasCell = kAtlasW / 8;

// ---- card design sheets (per detail level 1 and 2).
struct Size {
    int w, h;
};
inline Size cardCell(int level) { return level == 1 ? Size{128, 208} : Size{256, 416}; }

}  // namespace layout
