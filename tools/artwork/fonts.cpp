// The text fonts of the skin and the framework font.
//
// Skin fonts are 16 x 16 grids of 64-pixel cells, cell = CP1252 byte. One width table (block 1
// of "f.cwi") serves every font, so every font is drawn to the advances of DejaVu Sans: a glyph
// of width w (hundredths) advances w x 0.0085277 cells on screen, and sits left-aligned in its
// cell inside the window the glyph routine samples (layout.h). The bold faces are squeezed per
// glyph to those advances. Cells 152..155 hold the French suit signs (Kreuz, Pik, Herz, Karo),
// 156..159 the German ones; every font keeps font_majuskel 0, so no suit cell is ever turned
// into a capital.
#include <cmath>
#include <stdexcept>

#include "core/base/numeric.h"
#include "platform/cp1252.h"
#include "tools/artwork/artwork.h"
#include "tools/artwork/layout.h"
#include "tools/artwork/suits.h"
#include "tools/artwork/typeface.h"

namespace artwork {

using namespace art;

const std::array<SkinFont, 4>& skinFonts() {
    // Font 0 titles and frames, font 1 (and 2) text, font 3 buttons. A width of 79 % shows the
    // square glyph cells undistorted: the glyph quad is 1.2586 x width as wide, per cell, as high.
    static const std::array<SkinFont, 4> fonts = {{
        {"schrift0", 2, 79, 100, 0},
        {"schrift1", 1, 79, 100, 0},
        {"schrift1", 1, 79, 100, 0},
        {"schrift3", 1, 79, 100, 0},
    }};
    return fonts;
}

const std::array<const char*, 10>& paletteValues() {
    // Red, green, blue and alpha as pairs of decimal digits, 99 = full.
    static const std::array<const char*, 10> palette = {{
        "99999999",  // 1 white: text
        "99907099",  // 2 warm gold: titles
        "70809599",  // 3..7 box tints of environments 1..5
        "90807099",
        "70907599",
        "85758599",
        "80808099",
        "32486694",  // 8 window colour
        "18284088",  // 9 box colour
        "99600099",  // 10 orange accent
    }};
    return palette;
}

namespace {

constexpr int C = layout::kFontCell;
constexpr double kEm = 40.0;        // pixels per em in the skin fonts
constexpr double kBaseline = 51.0;  // from the cell top
constexpr int kMaxWidth = 95;       // keeps every window inside its own cell and the next one's margin
constexpr int kSuitWidth = 70;
constexpr int kSymbolWidth = 56;    // codes 2 and 3, measured like the suit symbols

bool isSuitCell(int code) { return code >= 152 && code <= 159; }

// The code point a skin-font cell shows, or 0 for an empty cell.
uint32_t cellCodePoint(int code) {
    if (code < 32 || code == 127) return 0;
    const uint32_t cp = cp1252::codePoint(static_cast<uint8_t>(code));
    if (cp >= 0x80 && cp < 0xA0) return 0;  // the five bytes CP1252 leaves undefined
    if (cp == 0xA0) return ' ';
    if (cp == 0xAD) return '-';
    return cp;
}

std::array<int16_t, 256> computeWidths(const Typeface& text) {
    std::array<int16_t, 256> w{};
    for (int c = 0; c < 256; ++c) {
        if (c == 2 || c == 3) {
            w[c] = kSymbolWidth;
        } else if (isSuitCell(c)) {
            w[c] = kSuitWidth;
        } else if (const uint32_t cp = cellCodePoint(c); cp != 0 && text.hasGlyph(cp)) {
            const double px = text.advance(cp) * kEm;
            const int v = numeric::round32(px / (C * layout::kAdvanceCellsPerWidth));
            w[c] = static_cast<int16_t>(std::min(v, kMaxWidth));
        }
    }
    return w;
}

// The part of a cell where ink may lie: inside the sampled window of this glyph in every mode
// and cell height, and clear of the windows of the neighbouring cells.
struct SafeBox {
    double left, top, right, bottom;  // cell pixels
};

SafeBox safeBox(int code, int width) {
    const int column = code % 16;
    const layout::Window win = layout::fontWindow(code, width, layout::kFontCellVRomme);
    const double rightOfWindow = win.u1 * layout::kFontSize - column * C;
    // The next cell's window may start 0.1 of the widest window left of that cell (with the
    // narrower Rommé cell spacing the cells also creep left).
    const double nextStart = (column + 1) * layout::kFontCellU * layout::kFontSize -
                             0.1 * 0.94 * layout::kFontCellU * kMaxWidth / 100.0 * 1.2 * layout::kFontSize -
                             column * C;
    // The top clears the highest window of all rows and modes by a stored texel, so that no half
    // covered texel of a tall accent shows above it once the cell is halved.
    return {1.0, 12.0, std::min(rightOfWindow, nextStart) - 1.5, C - 1.5};
}

// Erases everything of a cell picture outside the safe box.
void clipToBox(Canvas& cell, const SafeBox& b) {
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (cx < b.left || cx > b.right || cy < b.top || cy > b.bottom) {
                float* p = cell.at(x, y);
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        }
}

struct FontStyle {
    const Typeface* face;
    double outline;  // width of the dark edge around each glyph, pixels (0 none)
    float outlineAlpha;
    // Width added to every upright stroke, pixels. The program draws its captions and labels about
    // nine pixels high, a quarter of a stored cell or less: a stroke narrower than the step
    // between the texels such a glyph samples falls between them, and a lone "l" or "i" turns
    // faint grey or vanishes.
    double bolden;
};

void drawSkinGlyph(Canvas& cell, int code, int width, const FontStyle& st, const Typeface& metrics) {
    const double pen = 4.0 - width * layout::kCellLeftPerWidth * C;
    if (isSuitCell(code)) {
        const double size = 30;
        const double cx = pen + 2 + size * 0.46, cy = kBaseline - 14.5;
        if (code <= 155)
            drawFrenchSuit(cell, code - 151, cx, cy, size, false, 0.05);
        else
            drawGermanSuit(cell, code - 155, cx, cy, size);
        return;
    }
    const uint32_t cp = cellCodePoint(code);
    if (cp == 0 || width == 0 || !st.face->hasGlyph(cp)) return;
    const double target = width * layout::kAdvanceCellsPerWidth * C;
    double xs = target / (st.face->advance(cp) * kEm);
    if (st.face == &metrics) xs = std::min(1.0, xs);
    const Typeface::Ink ink = st.face->ink(cp);
    if (ink.empty) return;
    const SafeBox box = safeBox(code, width);
    // How far ink reaches beyond the glyph's own outline.
    const double rim = (st.outline + st.bolden) / 2;
    double x = pen;
    double left = x + ink.left * kEm * xs - rim;
    if (left < box.left + 0.5) x += box.left + 0.5 - left, left = box.left + 0.5;
    const double right = x + ink.right * kEm * xs + rim;
    if (right > box.right - 0.5) {
        // Too wide for its window: squeeze the glyph about its left ink edge.
        const double k = (box.right - 0.5 - left) / (right - left);
        xs *= k;
        x = left + rim - ink.left * kEm * xs;
    }
    // The glyph is laid down several times side by side: its upright strokes widen by the
    // bolden width, while the gaps above them (the dot of an "i", the accents) narrow by a
    // third of it only and stay open.
    std::vector<Path> copies;
    for (int i = 0; i < 5; ++i)
        for (int j = -1; j <= 1; ++j)
            copies.push_back(st.face->glyph(cp, x + st.bolden * (i - 2) / 4, kBaseline + st.bolden * j / 6, kEm, xs));
    if (st.outline > 0)
        for (const Path& g : copies) fill(cell, g.stroke(st.outline), rgb(0x0A0F1A, st.outlineAlpha));
    for (const Path& g : copies) fill(cell, g, rgb(0xFFFFFF));
}

Canvas makeSkinFont(const std::array<int16_t, 256>& widths, const FontStyle& st, const Typeface& metrics) {
    // Glyphs are drawn at the working size and stored at half of it: the program draws most text a
    // few pixels high, and from a finer texture thin strokes (i, l) fall between the samples.
    constexpr int kStoredCell = C / 2;
    Canvas sheet(16 * kStoredCell, 16 * kStoredCell);
    for (int code = 0; code < 256; ++code) {
        const int width = widths[code];
        if (width == 0 || code < 32) continue;
        Canvas cell(C, C);
        drawSkinGlyph(cell, code, width, st, metrics);
        clipToBox(cell, safeBox(code, width));
        sheet.composite(cell.resized(kStoredCell, kStoredCell), (code % 16) * kStoredCell, (code / 16) * kStoredCell);
    }
    return sheet;
}

// ---- the framework font ----

struct Cell {
    double x0, y0, x1, y1;  // sampled window in pixels, y down
};

Cell frameworkCell(int k) {
    const layout::Window w = layout::frameworkWindow(k);
    return {w.u0 * layout::kFrameworkW, (1 - w.v1) * layout::kFrameworkH, w.u1 * layout::kFrameworkW,
            (1 - w.v0) * layout::kFrameworkH};
}

const Color kInk = rgb(0xFFFFFF);
const Color kEdge = rgb(0x0A0F1A, 0.9f);

void drawOutlined(Canvas& c, const Path& p, Color body, double edge = 2.5) {
    fill(c, p.stroke(edge), kEdge);
    fill(c, p, body);
}

// A character centred in the window, squeezed when too wide.
void drawFrameworkChar(Canvas& c, const Cell& w, const Typeface& face, uint32_t cp) {
    constexpr double em = 36;
    const Typeface::Ink ink = face.ink(cp);
    if (ink.empty) return;
    const double avail = (w.x1 - w.x0) - 6;
    double xs = 1.0;
    const double inkW = (ink.right - ink.left) * em;
    if (inkW > avail) xs = avail / inkW;
    const double cx = (w.x0 + w.x1) / 2;
    const double x = cx - (ink.left + ink.right) / 2 * em * xs;
    const double baseline = w.y0 + 0.79 * (w.y1 - w.y0);
    drawOutlined(c, face.glyph(cp, x, baseline, em, xs), kInk);
}

void drawFrameworkSymbol(Canvas& c, int cell, const Cell& w) {
    const double cx = (w.x0 + w.x1) / 2, cy = (w.y0 + w.y1) / 2;
    const double s = std::min(w.x1 - w.x0, w.y1 - w.y0) - 8;  // symbol box size
    Path p;
    switch (cell) {
    case 33:  // chr(28): arrow of a picture list, forward
        p.polygon({{cx - s * 0.3, cy - s * 0.42}, {cx + s * 0.38, cy}, {cx - s * 0.3, cy + s * 0.42}});
        drawOutlined(c, p, kInk);
        break;
    case 34:  // chr(29): backward
        p.polygon({{cx + s * 0.3, cy - s * 0.42}, {cx - s * 0.38, cy}, {cx + s * 0.3, cy + s * 0.42}});
        drawOutlined(c, p, kInk);
        break;
    case 94: {  // glyph 17: ready
        Path tick;
        tick.moveTo(cx - s * 0.38, cy + s * 0.02).lineTo(cx - s * 0.1, cy + s * 0.3).lineTo(cx + s * 0.4, cy - s * 0.34);
        const Path band = tick.stroke(s * 0.17, false);
        drawOutlined(c, band, rgb(0x3CD24A));
        break;
    }
    case 95: {  // glyph 18: the seat's turn, waiting
        Path glass;
        glass.polygon({{cx - s * 0.3, cy - s * 0.4}, {cx + s * 0.3, cy - s * 0.4}, {cx + s * 0.04, cy},
                       {cx + s * 0.3, cy + s * 0.4}, {cx - s * 0.3, cy + s * 0.4}, {cx - s * 0.04, cy}});
        drawOutlined(c, glass, rgb(0xF4C542));
        Path bars;
        bars.rect(cx - s * 0.38, cy - s * 0.47, s * 0.76, s * 0.08).rect(cx - s * 0.38, cy + s * 0.39, s * 0.76, s * 0.08);
        drawOutlined(c, bars, rgb(0x8A5A1C), 2);
        break;
    }
    case 98: {  // chr(6): male
        Path ring;
        ring.circle(cx - s * 0.1, cy + s * 0.1, s * 0.24);
        Path arrow;
        arrow.moveTo(cx + s * 0.07, cy - s * 0.07).lineTo(cx + s * 0.36, cy - s * 0.36);
        Path head;
        head.polygon({{cx + s * 0.42, cy - s * 0.42}, {cx + s * 0.1, cy - s * 0.38}, {cx + s * 0.38, cy - s * 0.1}});
        Path all = ring.stroke(s * 0.11);
        all.add(arrow.stroke(s * 0.11, false)).add(head);
        drawOutlined(c, all, rgb(0x5AA0FF));
        break;
    }
    case 102: {  // chr(7): female
        Path ring;
        ring.circle(cx, cy - s * 0.14, s * 0.24);
        Path cross;
        cross.moveTo(cx, cy + s * 0.1).lineTo(cx, cy + s * 0.46);
        cross.moveTo(cx - s * 0.16, cy + s * 0.3).lineTo(cx + s * 0.16, cy + s * 0.3);
        Path all = ring.stroke(s * 0.11);
        all.add(cross.stroke(s * 0.11, false));
        drawOutlined(c, all, rgb(0xFF6FA8));
        break;
    }
    case 100: {  // glyph 4: out of the game
        Path x;
        x.moveTo(cx - s * 0.32, cy - s * 0.32).lineTo(cx + s * 0.32, cy + s * 0.32);
        x.moveTo(cx + s * 0.32, cy - s * 0.32).lineTo(cx - s * 0.32, cy + s * 0.32);
        drawOutlined(c, x.stroke(s * 0.16, false), rgb(0xE23B3B));
        break;
    }
    case 105: {  // chr(19): pointer arrow
        p.polygon({{cx - s * 0.42, cy - s * 0.1}, {cx + s * 0.05, cy - s * 0.1}, {cx + s * 0.05, cy - s * 0.32},
                   {cx + s * 0.44, cy}, {cx + s * 0.05, cy + s * 0.32}, {cx + s * 0.05, cy + s * 0.1},
                   {cx - s * 0.42, cy + s * 0.1}});
        drawOutlined(c, p, kInk);
        break;
    }
    case 106:  // chr(138): sort by suit
        for (int suit = 1; suit <= 4; ++suit) {
            const double sx = cx + ((suit - 1) % 2 ? 0.22 : -0.22) * s, sy = cy + ((suit - 1) / 2 ? 0.22 : -0.22) * s;
            drawFrenchSuit(c, suit, sx, sy, s * 0.4, false, 0.08);
        }
        break;
    case 107:  // chr(5): a horizontal rule, stretched across the whole window
        p.rect(w.x0 - 0.5, cy - s * 0.12, w.x1 - w.x0 + 1, s * 0.24);
        fill(c, p, kInk);
        break;
    case 109: {  // glyph 1: connection lost
        Path ring;
        ring.circle(cx, cy, s * 0.36);
        Path slash;
        slash.moveTo(cx - s * 0.25, cy - s * 0.25).lineTo(cx + s * 0.25, cy + s * 0.25);
        Path all = ring.stroke(s * 0.12);
        all.add(slash.stroke(s * 0.12, false));
        drawOutlined(c, all, rgb(0xE23B3B));
        break;
    }
    case 110: {  // glyph 2: a star
        std::vector<Pt> pts;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 0.19 : 0.45) * s;
            pts.push_back({cx + r * std::cos(a), cy + s * 0.03 + r * std::sin(a)});
        }
        p.polygon(pts);
        drawOutlined(c, p, rgb(0xF4C542));
        break;
    }
    case 111:  // glyph 3: a dot
        p.circle(cx, cy, s * 0.2);
        drawOutlined(c, p, kInk);
        break;
    case 119:  // the underline, stretched under a run of characters
        p.rect(w.x0 - 0.5, w.y1 - 10, w.x1 - w.x0 + 1, 5);
        fill(c, p, kInk);
        break;
    default:
        if (cell >= 120 && cell <= 123) {
            drawFrenchSuit(c, cell - 119, cx, cy, s * 0.82, false, 0.06);
        } else if (cell >= 124 && cell <= 127) {
            drawGermanSuit(c, cell - 123, cx, cy, s * 0.82);
        }
        break;
    }
}

Canvas makeFrameworkFont(const Typeface& bold) {
    Canvas sheet(layout::kFrameworkW, layout::kFrameworkH);
    // Cells 97..119 named by the glyph index table hold these letters; the other special cells
    // hold the symbols of the control codes.
    const std::pair<int, uint32_t> letters[] = {{97, 0xA2},  {99, 0x20AC}, {101, 0xE9}, {108, '-'},
                                                {112, 0xC4}, {113, 0xD6},  {114, 0xDC}, {115, 0xE4},
                                                {116, 0xF6}, {117, 0xFC},  {118, 0xDF}};
    const int symbols[] = {33, 34, 94, 95, 98, 100, 102, 105, 106, 107, 109, 110, 111, 119,
                           120, 121, 122, 123, 124, 125, 126, 127};
    for (int k = 0; k < 128; ++k) {
        const Cell w = frameworkCell(k);
        bool done = false;
        for (int s : symbols)
            if (s == k) {
                drawFrameworkSymbol(sheet, k, w);
                done = true;
            }
        for (const auto& [cellNo, cp] : letters)
            if (cellNo == k) {
                drawFrameworkChar(sheet, w, bold, cp);
                done = true;
            }
        if (done) continue;
        const uint32_t cp = cellCodePoint(k + 32);
        if (cp != 0 && bold.hasGlyph(cp)) drawFrameworkChar(sheet, w, bold, cp);
    }
    return sheet;
}

std::string configText() {
    std::string t = "// Zib Zib skin: palette colours (red, green, blue, alpha; 99 is full), fonts, box colours\n";
    // The colour lines come first: looking up "color_1" finds its first occurrence, which must
    // not be the tail of a "font_color_1" line.
    for (int n = 1; n <= 10; ++n) t += "color_" + std::to_string(n) + "=" + paletteValues()[n - 1] + "\n";
    for (int f = 0; f < 4; ++f) {
        const SkinFont& s = skinFonts()[f];
        const std::string i = "_" + std::to_string(f) + "=";
        t += "font_name" + i + s.name + "\n";
        t += "font_color" + i + std::to_string(s.colour) + "\n";
        t += "font_majuskel" + i + "0\n";
        t += "font_width" + i + std::to_string(s.width) + "\n";
        t += "font_size" + i + std::to_string(s.size) + "\n";
        t += "font_spacing" + i + std::to_string(s.spacing) + "\n";
        t += "font_funny" + i + "0\n";
    }
    t += "window_color=8\n";
    t += "box_color=9\n";
    t += "button_color=1\n";
    t += "listboxhighlight_color=3\n";
    t += "cursor_color=1\n";
    return t;
}

}  // namespace

void makeFonts(Output& out, Made& made) {
    // The suit signs in texts name the suits of every game but the product game, whose texts
    // say colours: they wear the four-colour deck's colours.
    const PaletteScope paint(Palette::tournament);
    const Typeface text(dejavuFile("DejaVuSans.ttf"));
    const Typeface boldCondensed(dejavuFile("DejaVuSansCondensed-Bold.ttf"));
    const Typeface bold(dejavuFile("DejaVuSans-Bold.ttf"));

    made.widths = computeWidths(text);
    std::vector<uint8_t> cwi;
    for (int block = 0; block < 6; ++block)
        for (int16_t w : made.widths) {
            cwi.push_back(static_cast<uint8_t>(w & 0xFF));
            cwi.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
        }
    out.bytes("openzk/f.cwi", cwi);
    out.text("openzk/config.txt", configText());

    const FontStyle styles[4] = {
        {&boldCondensed, 3.0, 0.9f, 2.0},  // titles: bold with a dark edge
        {&text, 2.0, 0.55f, 5.5},          // text
        {nullptr, 0, 0, 0},
        {&boldCondensed, 2.5, 0.75f, 3.0},  // buttons
    };
    for (int f : {0, 1, 3}) {
        made.fonts[f] = makeSkinFont(made.widths, styles[f], text);
        out.bmp(std::string("openzk/") + skinFonts()[f].name + ".bmp", made.fonts[f], true);
    }
    made.frameworkFont = makeFrameworkFont(bold);
    out.bmp("openzk/font.bmp", made.frameworkFont, true);
}

}  // namespace artwork
