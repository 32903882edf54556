// Contact sheets for review (build output, not program data), JPEG pictures in one folder:
// - fonts.jpg: every glyph of fonts 0, 1 and 3 drawn the way the glyph routine draws it (the
//   sampled window of the bitmap stretched over the glyph quad, the pen moved by the width
//   table), a sample line with the suit signs, and the framework font with the windows that
//   the text drawing samples outlined;
// - cards.jpg: every card of design 1 (level 2) by suit, the joker, the blank face, the backs;
// - portraits.jpg: the nine opponents in their three moods;
// - skin.jpg: element atlas and highlight atlas, surfaces, titles, tiles, strips, markers, chips;
// - tables.jpg: the five backdrops (level 2) as the 4:3 window shows them, each with the in-game
//   camera's outline of the invisible table surface drawn over it (yellow, corners labelled with
//   their window pixels in a 640 x 480 window, y from the bottom) and the window's edge (white).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/layout.h"
#include "tools/artwork/stage.h"
#include "tools/artwork/typeface.h"

namespace artwork {

using namespace art;

namespace {

struct Sheet {
    Canvas c;
    const Typeface& face;
    Sheet(int w, int h, const Typeface& f, Color ground) : c(w, h), face(f) { c.clear(ground); }

    void caption(const std::string& text, double x, double y, double em = 18, Color col = rgb(0xE8ECF4)) {
        fill(c, face.text(text, x, y, em), col);
    }
    // A picture over a checker board, scaled to the given width.
    void place(const Canvas& pic, int x, int y, int w) {
        const int h = std::max(1, pic.height() * w / pic.width());
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const bool dark = ((xx / 8) + (yy / 8)) % 2;
                c.blend(x + xx, y + yy, dark ? rgb(0x505860) : rgb(0x6A727C), 1);
            }
        c.composite(pic.width() == w ? pic : pic.resized(w, h), x, y);
    }
    void save(const std::string& path) const {
        Output out(path.substr(0, path.rfind('/')));
        out.jpeg(path.substr(path.rfind('/') + 1), c, false, 90);
    }
};

Color paletteColour(int n) {
    const char* v = paletteValues()[n - 1];
    auto pair = [&](int i) { return static_cast<float>((v[i] - '0') * 10 + (v[i + 1] - '0')) / 99.0f; };
    return {pair(0), pair(2), pair(4), pair(6)};
}

// Draws one glyph of a skin font as the glyph routine does; returns the pen advance in pixels.
double drawGlyph(Canvas& c, const Canvas& font, const std::array<int16_t, 256>& widths, const SkinFont& sf, uint8_t code,
                 double pen, double top, double height) {
    const int width = widths[code];
    const double fw = sf.width / 100.0, fs = sf.size / 100.0 * 0.88 * 0.82, sp = sf.spacing / 100.0;
    const double q = height * width / 100.0 * 1.2 * 1.15 * 0.96 * 1.14 * fw;
    const double spacing = height * 0.5 * 1.2 * 1.15 * 0.96 * 1.14 * sp * 0.7 / fs;
    if (width > 0 && code >= 31) {
        const layout::Window w = layout::fontWindow(code, width, layout::kFontCellV);
        const double x0 = pen - 0.056 * q;
        const Color col = paletteColour(sf.colour);
        for (int py = static_cast<int>(top); py < top + height; ++py)
            for (int px = static_cast<int>(std::floor(x0)); px < x0 + q; ++px) {
                const double u = w.u0 + (px + 0.5 - x0) / q * (w.u1 - w.u0);
                const double v = w.v0 + (1 - (py + 0.5 - top) / height) * (w.v1 - w.v0);
                const double tx = (u - std::floor(u)) * font.width(), ty = (1 - v) * font.height();
                Color t = font.sample(tx, ty);
                c.blend(px, py, {t.r * col.r, t.g * col.g, t.b * col.b, 1}, t.a * col.a);
            }
    }
    return 0.756 * q + spacing;
}

void fontsSheet(const std::string& folder, const Made& made, const Typeface& face) {
    const int rowH = 54, glyphH = 50;
    Sheet s(1700, 3 * (14 * rowH + 120) + 580, face, rgb(0x22303E));
    double y = 10;
    for (int f : {0, 1, 3}) {
        const SkinFont& sf = skinFonts()[f];
        s.caption("Font " + std::to_string(f) + " (" + sf.name + ".bmp): every character 32..255 at its advance", 12, y + 22);
        y += 36;
        for (int row = 2; row < 16; ++row) {
            double pen = 40;
            for (int col = 0; col < 16; ++col) {
                const uint8_t code = static_cast<uint8_t>(row * 16 + col);
                pen += drawGlyph(s.c, made.fonts[f], made.widths, sf, code, pen, y, glyphH);
                pen += 14;
            }
            y += rowH;
        }
        // A sample line: suits at 152..155 and 156..159 inside words.
        const std::string line = "Zib Zib: Kreuz \x98 Pik \x99 Herz \x9A Karo \x9B  Eichel \x9C Gr\xFCn \x9D \xC4rger, Gr\xF6\xDF" "e!";
        double pen = 40;
        for (unsigned char ch : line) pen += drawGlyph(s.c, made.fonts[f], made.widths, sf, ch, pen, y + 10, glyphH);
        y += 84;
    }
    s.caption("Framework font (font.bmp, 16 x 8): the sampled windows outlined", 12, y + 22);
    y += 34;
    Canvas framework = made.frameworkFont;
    Canvas boxed(framework.width(), framework.height());
    boxed.clear(rgb(0x101820));
    boxed.composite(framework, 0, 0);
    for (int k = 0; k < 128; ++k) {
        const layout::Window w = layout::frameworkWindow(k);
        Path box;
        box.rect(w.u0 * framework.width(), (1 - w.v1) * framework.height(), (w.u1 - w.u0) * framework.width(),
                 (w.v1 - w.v0) * framework.height());
        fill(boxed, box.stroke(1.5), rgb(0x50C0FF, 0.7f));
    }
    s.place(boxed, 40, static_cast<int>(y), 1100);
    s.save(folder + "/fonts.jpg");
}

void cardsSheet(const std::string& folder, const Made& made, const Typeface& face) {
    const int cw = 128, ch = 208, gap = 10;
    Sheet s(14 * (cw + gap) + 40, 5 * (ch + gap) + 120, face, rgb(0x1E5A3A));
    s.caption("Card design 1, detail level 2: suits 1..4 (Kreuz, Pik, Herz, Karo), ranks 2..10, B, D, K, A", 12, 26);
    const int order[13] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};  // 2..10, B, D, K, A
    for (int suit = 1; suit <= 4; ++suit)
        for (int i = 0; i < 13; ++i) {
            const int rank = order[i];
            s.place(made.cards[static_cast<size_t>((suit - 1) * 13 + rank - 1)], 20 + i * (cw + gap), 44 + (suit - 1) * (ch + gap), cw);
        }
    s.place(made.cards.back(), 20 + 13 * (cw + gap), 44, cw);
    s.place(made.blank, 20 + 13 * (cw + gap), 44 + ch + gap, cw);
    const int y = 44 + 4 * (ch + gap);
    s.caption("Backs 1..5, the blank face at the right of the top rows, the joker above it", 12, y + 20);
    for (size_t i = 0; i < made.backs.size(); ++i) s.place(made.backs[i], 20 + static_cast<int>(i) * (cw + gap), y + 30, cw);
    s.save(folder + "/cards.jpg");
}

void portraitsSheet(const std::string& folder, const Made& made, const Typeface& face) {
    const int p = 160, gap = 12;
    Sheet s(9 * (p + gap) + 30, 3 * (p + gap) + 70, face, rgb(0x2A2A34));
    const char* names[9] = {"Tanja", "John", "Lara", "Tim", "Lisa", "Kitty", "Robbie", "Wotan", "Stella"};
    for (int a = 0; a < 9; ++a) {
        s.caption(std::to_string(a + 1) + " " + names[a], 16 + a * (p + gap), 30);
        for (int m = 0; m < 3; ++m) s.place(made.portraits[static_cast<size_t>(a * 3 + m)], 16 + a * (p + gap), 44 + m * (p + gap), p);
    }
    s.save(folder + "/portraits.jpg");
}

void skinSheet(const std::string& folder, const Made& made, const Typeface& face) {
    // Lay the pictures out in rows first, to know the sheet's height.
    struct Item {
        const std::string* name;
        const Canvas* pic;
        int x, y, w;
    };
    std::vector<Item> items;
    int x = 20, y = 720, rowH = 0;
    auto put = [&](const std::string& name, const Canvas& pic, int w) {
        const int h = pic.height() * w / pic.width();
        if (x + w > 2180) {
            x = 20;
            y += rowH + 40;
            rowH = 0;
        }
        items.push_back({&name, &pic, x, y, w});
        x += w + 24;
        rowH = std::max(rowH, h);
    };
    for (const auto& [name, pic] : made.skin) put(name, pic, std::min(pic.width(), name == "back" ? 512 : 300));
    for (const auto& [name, pic] : made.shell) put(name, pic, std::min(pic.width(), 640));

    Sheet s(2200, y + rowH + 20, face, rgb(0x22303E));
    s.caption("elem.bmp (cells 0..39) and elemhigh.bmp", 12, 26);
    s.place(made.atlas, 20, 40, 1024);
    s.place(made.atlasHigh, 1100, 40, 1024);
    for (int n = 0; n < 40; ++n)
        s.caption(std::to_string(n), 24 + (n % 8) * 128, 58 + (n / 8) * 128, 14, rgb(0xFFE080));
    for (const Item& it : items) {
        s.caption(*it.name, it.x, it.y - 6, 14);
        s.place(*it.pic, it.x, it.y, it.w);
    }
    s.save(folder + "/skin.jpg");
}

void tablesSheet(const std::string& folder, const Made& made, const Typeface& face) {
    const stage::TableView view = stage::tableView();
    const stage::Backdrop back = stage::backdrop();
    const int pw = 360, ph = 270;
    // Window points to points of the window drawn pw x ph.
    auto toSheet = [&](Pt w) { return Pt{w.x / stage::kWindowW * pw, (1 - w.y / stage::kWindowH) * ph}; };
    // The cell holds the window and the whole outline, which reaches past it.
    double x0 = 0, y0 = 0, x1 = pw, y1 = ph;
    for (const Pt& w : view.windowCorners) {
        const Pt p = toSheet(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const int margin = 70, cw = static_cast<int>(x1 - x0) + 2 * margin, ch = static_cast<int>(y1 - y0) + 2 * margin;
    Sheet s(static_cast<int>(made.rooms.size()) * cw + 20, ch + 110, face, rgb(0x1C242E));
    s.caption("Backdrops 1..5 as a 4:3 window shows them; yellow: the invisible table surface seen by the in-game camera, "
              "its corners in window pixels of 640 x 480 (from the lower left); white: the window",
              12, 26, 16);
    for (size_t i = 0; i < made.rooms.size(); ++i) {
        const double ox = 10 + static_cast<double>(i) * cw + margin - x0, oy = 80 + margin - y0;
        s.caption(std::to_string(i + 1) + " " + made.rooms[i].first, ox, 66, 16);
        // The picture as the window shows it: its shown part stretched over the window.
        Canvas shown(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const Pt win{(x + 0.5) / pw * stage::kWindowW, (1 - (y + 0.5) / ph) * stage::kWindowH};
                const Pt p = back.toPicture(win, made.rooms[i].second.width(), made.rooms[i].second.height());
                const Color c = made.rooms[i].second.sample(p.x, p.y);
                float* o = shown.at(x, y);
                o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = 1;
            }
        s.c.composite(shown, static_cast<int>(ox), static_cast<int>(oy));
        Path window;
        window.rect(ox, oy, pw, ph);
        fill(s.c, window.stroke(1.5), rgb(0xFFFFFF, 0.9f));
        std::vector<Pt> outline;
        for (const Pt& w : view.windowCorners) outline.push_back({ox + toSheet(w).x, oy + toSheet(w).y});
        Path table;
        table.polygon(outline);
        fill(s.c, table.stroke(2.5), rgb(0xFFD040));
        for (size_t k = 0; k < outline.size(); ++k) {
            Path dot;
            dot.circle(outline[k].x, outline[k].y, 5);
            fill(s.c, dot, rgb(0xFFD040));
            char label[48];
            std::snprintf(label, sizeof label, "(%.1f, %.1f)", view.windowCorners[k].x, view.windowCorners[k].y);
            const bool right = outline[k].x > ox + pw / 2.0, below = outline[k].y > oy + ph / 2.0;
            s.caption(label, outline[k].x + (right ? -110 : 8), outline[k].y + (below ? 22 : -10), 14, rgb(0xFFE89A));
        }
    }
    s.save(folder + "/tables.jpg");
}

}  // namespace

void makeContactSheets(const std::string& folder, const Made& made) {
    const Typeface face(dejavuFile("DejaVuSans.ttf"));
    fontsSheet(folder, made, face);
    cardsSheet(folder, made, face);
    portraitsSheet(folder, made, face);
    skinSheet(folder, made, face);
    tablesSheet(folder, made, face);
}

}  // namespace artwork
