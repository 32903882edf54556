// The shell's pictures below "\data\bilder\":
// - chips per detail level "<level>\": "chips.jpg" (five chip faces side by side, chip n at
//   u (n - 1) / 5), "chips_.jpg" (their rims, same layout), "chipk.jpg" (three markers side by
//   side in the order of their kinds: dealer, big blind, small blind), the coins of the cents display "_echips.jpg" and its
//   markers "_echipk.jpg", and the second chip style "chips2.jpg", "chipk2.jpg";
// - "icons.bmp": the six tiles of the game-choice menu, 3 x 2 cells, tile (column c, row r)
//   with row 1 on top: new game, extended game, continue / options, info and help, end;
// - picture strips of choice lists, one picture per entry: with up to 5 entries side by side,
//   with more in two rows, the first half on top: "hl_karten.bmp" (card backs 1..5),
//   "hl_avatare.bmp" (avatars 1..9 and the random choice), "hl_players.bmp" (2..6 players,
//   internet, LAN, and three "?");
// - table markers "aussetz.jpg" (skip), "dran.jpg" (turn), "ziehen.jpg" (draw two),
//   "schieb.jpg" (pass), "klopf.jpg" (knock), the direction arrows "r1.jpg" (clockwise) and
//   "r2.jpg" (counter-clockwise), the function pictures "f110.jpg" (choose a colour),
//   "f111.jpg" (play again), "f112.jpg" (joker);
// - Doppelkopf's status icons: the parties "dk_party9.jpg" (unknown), "dk_party10.jpg" (Re),
//   "dk_party11.jpg" (Kontra), the announcement marks "dk_re1.jpg" .. "dk_re5.jpg" and "dk_ko1.jpg"
//   .. "dk_ko5.jpg" (Re or Kontra, "Keine 90", "Keine 60", "Keine 30", "Schwarz"), the solos
//   "dk_solo1.jpg" .. "dk_solo8.jpg" (the suit solos with their suit, jacks, queens, Fleischlos,
//   queens and jacks) and the court-card solos of the German design "dk_solo5g.jpg",
//   "dk_solo6g.jpg", "dk_solo8g.jpg";
// - Skat's game icons besides the suits: "sk_null.jpg", "sk_grand.jpg", "sk_ramsch.jpg";
// - Jass's no-trump modes "js_mode15.jpg" (Obenabe), "js_mode16.jpg" (Undenufe), "js_mode18.jpg"
//   (Slalom Obenabe) and "js_mode19.jpg" (Slalom Undenufe);
// - credits logos "logo1.jpg", "logo2.jpg", "logo3.bmp".
// Pictures with a shape of their own carry masks.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/icons.h"
#include "tools/artwork/suits.h"
#include "tools/artwork/typeface.h"

namespace artwork {

using namespace art;

namespace {

struct Fonts {
    Typeface bold{dejavuFile("DejaVuSans-Bold.ttf")};
};

// ---- chips ----

const uint32_t kChipColours[5] = {0xEDEDED, 0xC62828, 0x1E8A3A, 0x1E50B4, 0x222222};
const uint32_t kChipSpots[5] = {0x1E50B4, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xE8C040};

// A strip of n square cells on a dark ground (the corners outside the discs never show).
Canvas discStrip(int n, int cell) {
    Canvas c(n * cell, cell);
    c.clear(rgb(0x303030));
    return c;
}

void drawChip(Canvas& c, double cx, double cy, double r, Color base, Color spot, int style) {
    Path disc;
    disc.circle(cx, cy, r);
    fill(c, disc, radial({cx - r * 0.3, cy - r * 0.3}, r * 1.6, shade(base, 1.15f), shade(base, 0.85f)));
    // Edge spots.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        Path spotPath;
        spotPath.rect(-r * 0.1, -r, r * 0.2, r * 0.24);
        fill(c, spotPath.transformed(Affine::rotate(a).then(Affine::translate(cx, cy))), spot);
    }
    Path ring;
    ring.circle(cx, cy, r * 0.66);
    fill(c, ring.stroke(r * 0.05), withAlpha(spot, 0.9f));
    Path inner;
    inner.circle(cx, cy, r * 0.6);
    fill(c, inner, shade(base, 1.08f));
    if (style == 1) {
        const Path st = star(cx, cy, r * 0.4, r * 0.17, 5);
        fill(c, st, withAlpha(spot, 0.95f));
    } else {
        Path cross;
        for (int s = 1; s <= 4; ++s) {
            const double a = -M_PI / 2 + (s - 1) * M_PI / 2;
            cross.add(frenchSuit(s, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, r * 0.28));
        }
        fill(c, cross, withAlpha(spot, 0.95f));
    }
    fill(c, disc.stroke(r * 0.03), shade(base, 0.5f));
}

Canvas chipFaces(int cell, int style) {
    Canvas c = discStrip(5, cell);
    for (int n = 0; n < 5; ++n)
        drawChip(c, (n + 0.5) * cell, cell / 2.0, cell * 0.49, rgb(kChipColours[n]), rgb(kChipSpots[n]), style);
    return c;
}

// The rims: each chip's colour with its edge spots as stripes.
Canvas chipRims(int cell) {
    Canvas c(5 * cell, cell);
    for (int n = 0; n < 5; ++n) {
        Path band;
        band.rect(n * cell, 0, cell, cell);
        fill(c, band, linear({0, 0}, shade(rgb(kChipColours[n]), 0.8f), {0, cell / 2.0}, rgb(kChipColours[n])));
        for (int i = 0; i < 6; ++i) {
            Path stripe;
            stripe.rect(n * cell + (i + 0.3) * cell / 6.0, 0, cell / 15.0, cell);
            fill(c, stripe, rgb(kChipSpots[n]));
        }
    }
    return c;
}

// A round piece lit from the top left, with a darker ring inside its edge.
void drawDisc(Canvas& c, double cx, double cy, double r, Color base, double ringAt) {
    Path disc;
    disc.circle(cx, cy, r);
    fill(c, disc, radial({cx - r * 0.35, cy - r * 0.35}, r * 1.7, shade(base, 1.25f), shade(base, 0.75f)));
    Path ring;
    ring.circle(cx, cy, r * ringAt);
    fill(c, ring.stroke(r * 0.05), shade(base, 0.58f));
}

Canvas coins(int cell) {
    Canvas c = discStrip(5, cell);
    const uint32_t metals[5] = {0xB87333, 0xB87333, 0xB87333, 0xD4AF37, 0xD4AF37};
    for (int n = 0; n < 5; ++n) {
        const double cx = (n + 0.5) * cell, cy = cell / 2.0, r = cell * 0.49;
        const Color m = rgb(metals[n]);
        drawDisc(c, cx, cy, r, m, 0.82);
        const Path st = star(cx, cy, r * 0.45, r * 0.2, 5 + n);
        fill(c, st, shade(m, 1.2f));
        fill(c, st.stroke(r * 0.03), shade(m, 0.55f));
    }
    return c;
}

// The markers in the order of their kinds: the dealer button, the big blind's, the small blind's.
Canvas markers(int cell, const Fonts& f, bool metal) {
    Canvas c = discStrip(3, cell);
    const char* labels[3] = {"D", "BB", "SB"};
    const uint32_t grounds[3] = {0xF4F4F4, 0xE8B820, 0x2A64C8};
    const uint32_t metals[3] = {0xDADDE2, 0xD4AF37, 0xB87333};
    for (int k = 0; k < 3; ++k) {
        const double cx = (k + 0.5) * cell, cy = cell / 2.0, r = cell * 0.49;
        const Color g = metal ? rgb(metals[k]) : rgb(grounds[k]);
        drawDisc(c, cx, cy, r, g, 0.85);
        const double em = k == 0 ? r * 1.1 : r * 0.8;
        const Typeface::Ink ink = f.bold.ink(labels[k][0]);
        const Path text = f.bold.textCentred(labels[k], cx, cy + (ink.top - ink.bottom) / 2 * em, em);
        fill(c, text, k == 0 ? rgb(0x141414) : rgb(0xFFFFFF));
    }
    return c;
}

// ---- menu tiles ----

void drawTileCards(Canvas& c, double cx, double cy, double h) {
    for (int i = 0; i < 3; ++i) {
        const double a = (i - 1) * 0.32;
        Path card;
        card.roundRect(-h * 0.32, -h, h * 0.64, h, h * 0.07);
        const Affine t = Affine::rotate(a).then(Affine::translate(cx, cy + h * 0.5));
        const Path placed = card.transformed(t);
        drawShadow(c, placed, 2, 3, 3, 0.35f);
        fill(c, placed, rgb(0xFFFFFF));
        fill(c, placed.stroke(h * 0.02), rgb(0x4A5468));
        const Pt at = t.apply({0, -h * 0.62});
        drawFrenchSuit(c, (i + 2) % 4 + 1, at.x, at.y, h * 0.34);
    }
}

Canvas menuTiles(const Fonts& f) {
    constexpr int W = 256, H = 288;
    Canvas c(3 * W, 2 * H);
    auto centre = [&](int col, int row) { return Pt{(col - 1) * W + W / 2.0, (row - 1) * H + H * 0.48}; };
    // New game: cards and a plus.
    {
        const Pt p = centre(1, 1);
        drawTileCards(c, p.x, p.y, 150);
        drawBadge(c, p.x + 68, p.y + 64, 40, rgb(0x2E9A3E));
        Path plus;
        plus.rect(p.x + 68 - 22, p.y + 64 - 6, 44, 12).rect(p.x + 68 - 6, p.y + 64 - 22, 12, 44);
        drawPictogram(c, plus, 3);
    }
    // Extended game: cards and a gear.
    {
        const Pt p = centre(2, 1);
        drawTileCards(c, p.x, p.y, 150);
        drawBadge(c, p.x + 68, p.y + 64, 40, rgb(0x6A4AB0));
        drawPictogram(c, gearIcon(p.x + 68, p.y + 64, 58), 3);
    }
    // Continue: a play sign.
    {
        const Pt p = centre(3, 1);
        drawBadge(c, p.x, p.y, 100, rgb(0x2E9A3E));
        Path tri;
        tri.polygon({{p.x - 28, p.y - 44}, {p.x + 48, p.y}, {p.x - 28, p.y + 44}});
        drawPictogram(c, tri, 5);
    }
    // Options: a gear.
    {
        const Pt p = centre(1, 2);
        drawBadge(c, p.x, p.y, 100, rgb(0x3A66A8));
        drawPictogram(c, gearIcon(p.x, p.y, 140), 5);
    }
    // Info and help: "?".
    {
        const Pt p = centre(2, 2);
        drawBadge(c, p.x, p.y, 100, rgb(0x2A8AC0));
        const Typeface::Ink ink = f.bold.ink('?');
        const double em = 140;
        drawPictogram(c, f.bold.glyph('?', p.x - (ink.left + ink.right) / 2 * em, p.y + (ink.top - ink.bottom) / 2 * em, em), 5);
    }
    // End: a power sign.
    {
        const Pt p = centre(3, 2);
        drawBadge(c, p.x, p.y, 100, rgb(0xB8302A));
        drawPictogram(c, powerIcon(p.x, p.y, 120), 5);
    }
    return c;
}

// ---- picture strips ----

// A strip of n slots of w x h: up to five side by side, more in two rows (first half on top).
struct Strip {
    int n, w, h;
    int columns() const { return n > 5 ? (n + 1) / 2 : n; }
    int rows() const { return n > 5 ? 2 : 1; }
    Pt origin(int entry) const {  // entry 1..n
        const int k = entry - 1;
        return {static_cast<double>((k % columns()) * w), static_cast<double>((k / columns()) * h)};
    }
};

void slotPanel(Canvas& c, Pt o, int w, int h) {
    Path panel;
    panel.roundRect(o.x + 3, o.y + 3, w - 6, h - 6, 12);
    fill(c, panel, linear({0, o.y}, rgb(0x3A4E6E), {0, o.y + h}, rgb(0x1A2638)));
    fill(c, panel.stroke(3), rgb(0xC8D6EE, 0.8f));
}

Canvas backsStrip(const std::vector<Canvas>& backs) {
    const Strip s{5, 192, 228};
    Canvas c(s.columns() * s.w, s.rows() * s.h);
    for (int e = 1; e <= 5; ++e) {
        const Pt o = s.origin(e);
        slotPanel(c, o, s.w, s.h);
        const Canvas& back = backs[e - 1];
        const int ch = 196, cw = back.width() * ch / back.height();
        const Canvas small = back.resized(cw, ch);
        Path shadowShape;
        shadowShape.roundRect(o.x + (s.w - cw) / 2.0, o.y + (s.h - ch) / 2.0, cw, ch, 10);
        drawShadow(c, shadowShape, 3, 4, 3, 0.5f);
        c.composite(small, static_cast<int>(o.x) + (s.w - cw) / 2, static_cast<int>(o.y) + (s.h - ch) / 2);
    }
    return c;
}

Canvas avatarStrip(const std::vector<Canvas>& portraits, const Fonts& f) {
    const Strip s{10, 128, 167};
    Canvas c(s.columns() * s.w, s.rows() * s.h);
    for (int e = 1; e <= 10; ++e) {
        const Pt o = s.origin(e);
        slotPanel(c, o, s.w, s.h);
        const double side = 112, x = o.x + (s.w - side) / 2, y = o.y + (s.h - side) / 2;
        Path frame;
        frame.roundRect(x, y, side, side, 14);
        if (e <= 9) {
            Canvas pic = portraits[(e - 1) * 3].resized(static_cast<int>(side), static_cast<int>(side));
            Path outside;
            outside.rect(0, 0, side, side).hole().roundRect(0, 0, side, side, 14);
            erase(pic, outside);
            c.composite(pic, static_cast<int>(x), static_cast<int>(y));
        } else {
            fill(c, frame, linear({0, y}, rgb(0x8A6AD0), {0, y + side}, rgb(0x4A2A8A)));
            const Typeface::Ink ink = f.bold.ink('?');
            const double em = 96;
            drawPictogram(c, f.bold.glyph('?', x + side / 2 - (ink.left + ink.right) / 2 * em,
                                          y + side / 2 + (ink.top - ink.bottom) / 2 * em, em), 4);
        }
        fill(c, frame.stroke(3), rgb(0xFFFFFF, 0.85f));
    }
    return c;
}

Canvas playersStrip(const Fonts& f) {
    const Strip s{10, 144, 128};
    Canvas c(s.columns() * s.w, s.rows() * s.h);
    for (int e = 1; e <= 10; ++e) {
        const Pt o = s.origin(e);
        slotPanel(c, o, s.w, s.h);
        const double cx = o.x + s.w / 2.0, cy = o.y + s.h / 2.0;
        if (e <= 5) {
            const int n = e + 1;  // 2..6 players around a table
            Path table;
            table.ellipse(cx, cy + 6, 40, 24);
            fill(c, table, rgb(0x1E7A4A));
            fill(c, table.stroke(3), rgb(0xD8E6F0));
            for (int i = 0; i < n; ++i) {
                const double a = M_PI / 2 + i * 2 * M_PI / n;
                drawPictogram(c, personIcon(cx + std::cos(a) * 50, cy + 4 + std::sin(a) * 38, 30), 3,
                              i == 0 ? rgb(0xF4C542) : rgb(0xFFFFFF));
            }
        } else if (e == 6) {
            drawPictogram(c, globeIcon(cx, cy, 90), 4);
        } else if (e == 7) {
            drawPictogram(c, networkIcon(cx, cy, 90), 4);
        } else {
            const Typeface::Ink ink = f.bold.ink('?');
            const double em = 80;
            drawPictogram(c, f.bold.glyph('?', cx - (ink.left + ink.right) / 2 * em, cy + (ink.top - ink.bottom) / 2 * em, em), 4,
                          rgb(0xB8C4D8));
        }
    }
    return c;
}

// ---- Doppelkopf's status icons ----

// A badge with a short word: the parties, the announcement levels, the court-card solos.
Canvas wordBadge(const std::string& word, uint32_t colour, const Fonts& f) {
    constexpr int M = 128;
    Canvas c(M, M);
    drawBadge(c, M / 2.0, M / 2.0, 56, rgb(colour));
    const double em = word.size() <= 2 ? 58 : 40;
    drawPictogram(c, f.bold.textCentred(word, M / 2.0, M / 2.0 + em * 0.36, em), 3);
    return c;
}

// A suit solo: the suit on a light badge, in the four-colour deck's colours.
Canvas suitBadge(int suit) {
    const PaletteScope paint(Palette::tournament);
    constexpr int M = 128;
    Canvas c(M, M);
    drawBadge(c, M / 2.0, M / 2.0, 56, rgb(0xE8E4D8));
    drawFrenchSuit(c, suit, M / 2.0, M / 2.0 + 2, 64);
    return c;
}

std::vector<std::pair<std::string, Canvas>> dokoIcons(const Fonts& f) {
    std::vector<std::pair<std::string, Canvas>> out;
    out.push_back({"dk_party9", wordBadge("?", 0x6A7484, f)});
    out.push_back({"dk_party10", wordBadge("Re", 0x2F5E9E, f)});
    out.push_back({"dk_party11", wordBadge("Ko", 0xB03A2E, f)});
    const char* levels[5] = {"", "90", "60", "30", "0"};
    for (int level = 1; level <= 5; ++level) {
        out.push_back({"dk_re" + std::to_string(level), wordBadge(level == 1 ? "Re" : levels[level - 1], 0x2F5E9E, f)});
        out.push_back({"dk_ko" + std::to_string(level), wordBadge(level == 1 ? "Ko" : levels[level - 1], 0xB03A2E, f)});
    }
    for (int suit = 1; suit <= 4; ++suit)
        out.push_back({"dk_solo" + std::to_string(suit), suitBadge(suit)});
    out.push_back({"dk_solo5", wordBadge("B", 0x7A4FA0, f)});
    out.push_back({"dk_solo6", wordBadge("D", 0x7A4FA0, f)});
    out.push_back({"dk_solo7", wordBadge("F", 0x5A6A80, f)});
    out.push_back({"dk_solo8", wordBadge("BD", 0x7A4FA0, f)});
    out.push_back({"dk_solo5g", wordBadge("U", 0x7A4FA0, f)});
    out.push_back({"dk_solo6g", wordBadge("O", 0x7A4FA0, f)});
    out.push_back({"dk_solo8g", wordBadge("OU", 0x7A4FA0, f)});
    return out;
}

// Jass's no-trump modes, by the mode numbers of the game: Obenabe, Undenufe and the two Slaloms.
std::vector<std::pair<std::string, Canvas>> jassIcons(const Fonts& f) {
    std::vector<std::pair<std::string, Canvas>> out;
    out.push_back({"js_mode15", wordBadge("Ob", 0x2F7E4E, f)});
    out.push_back({"js_mode16", wordBadge("Un", 0x8E5A2E, f)});
    out.push_back({"js_mode18", wordBadge("SO", 0x2F7E4E, f)});
    out.push_back({"js_mode19", wordBadge("SU", 0x8E5A2E, f)});
    return out;
}

// ---- Schafkopf's seat plates and markers, and Skat's game icons (letters on a badge) ----

// The plates: the player's side (blue, the Kontra side red), the announced game's letter, the
// seat that wants to play; the markers: the called suit, Ramsch, Kontra and Re.
Canvas schafkopfMarker(const std::string& kind, const Fonts& f) {
    constexpr int M = 128;
    Canvas c(M, M);
    const double cx = M / 2.0, cy = M / 2.0;
    auto letters = [&](const char* text, Color ground, double em) {
        drawBadge(c, cx, cy, 56, ground);
        drawPictogram(c, f.bold.textCentred(text, cx, cy + em * 0.36, em), 3);
    };
    if (kind == "f_x" || kind == "f_k") {
        drawBadge(c, cx, cy, 56, kind == "f_x" ? rgb(0x2F5E9E) : rgb(0xC03A30));
        drawPictogram(c, personIcon(cx, cy + 2, 74), 3);
    } else if (kind == "f_sie") {
        letters("Sie", rgb(0x8A2BB0), 44);
    } else if (kind == "f_w") {
        letters("W", rgb(0x2E9A3E), 66);
    } else if (kind == "f_g") {
        letters("G", rgb(0xB07A1A), 66);
    } else if (kind == "f_b") {
        letters("B", rgb(0x5A6A80), 66);
    } else if (kind == "f_will") {
        letters("!", rgb(0xE0A020), 74);
    } else if (kind.rfind("f_s", 0) == 0) {
        const int suit = kind[3] - '0';
        Path disc;
        disc.circle(cx, cy, 58);
        drawShadow(c, disc, 0, 3, 3, 0.45f);
        fill(c, disc, radial({52, 46}, 80, rgb(0xFFFFFF), rgb(0xDDE2EA)));
        fill(c, disc.stroke(3), rgb(0x6A5030));
        drawGermanSuit(c, suit, cx, cy - 6, 66);
        drawPictogram(c, f.bold.textCentred("A", cx + 30, cy + 46, 30), 2, rgb(0x6A5030));
    } else if (kind == "f_r") {
        letters("R", rgb(0x6A4AB0), 66);
    } else if (kind == "f_ko") {
        letters("K", rgb(0xC03A30), 66);
    } else if (kind == "f_re") {
        letters("Re", rgb(0x2F5E9E), 54);
    } else if (kind == "sk_null") {
        letters("0", rgb(0x5A6A80), 70);
    } else if (kind == "sk_grand") {
        letters("G", rgb(0x1F1F1F), 66);
    } else if (kind == "sk_ramsch") {
        letters("R", rgb(0x8A5A2A), 66);
    }
    return c;
}

// ---- table markers and function pictures ----

Canvas marker(const std::string& kind, const Fonts& f) {
    constexpr int M = 128;
    Canvas c(M, M);
    const double cx = M / 2.0, cy = M / 2.0;
    if (kind == "aussetz") {
        drawBadge(c, cx, cy, 56, rgb(0xC03A30));
        Path ring;
        ring.circle(cx, cy, 30);
        Path p = ring.stroke(12);
        Path slash;
        slash.moveTo(cx - 21, cy + 21).lineTo(cx + 21, cy - 21);
        p.add(slash.stroke(12, false));
        drawPictogram(c, p, 3);
    } else if (kind == "dran") {
        drawBadge(c, cx, cy, 56, rgb(0xE0A020));
        drawPictogram(c, star(cx, cy + 3, 40, 17, 5), 3);
    } else if (kind == "ziehen") {
        drawBadge(c, cx, cy, 56, rgb(0x2F5E9E));
        const Path text = f.bold.textCentred("+2", cx, cy + 20, 58);
        drawPictogram(c, text, 3);
    } else if (kind == "schieb") {
        drawBadge(c, cx, cy, 56, rgb(0x5A6A80));
        Path p = chevron(cx - 12, cy, 50, 1, 0, 11);
        p.add(chevron(cx + 14, cy, 50, 1, 0, 11));
        drawPictogram(c, p, 3);
    } else if (kind == "klopf") {  // a fist knocking on the table
        drawBadge(c, cx, cy, 56, rgb(0xD87020));
        Path table;
        table.roundRect(cx - 38, cy + 26, 76, 9, 4);
        Path fist;
        fist.roundRect(cx - 20, cy - 30, 40, 34, 9);
        fist.roundRect(cx - 30, cy - 22, 14, 22, 6);
        for (int i = 0; i < 4; ++i) fist.circle(cx - 14 + i * 9.5, cy + 4, 6);
        Path p = table;
        p.add(fist);
        drawPictogram(c, p, 3);
        Path hits;
        for (int side = -1; side <= 1; side += 2) {
            hits.moveTo(cx + side * 26, cy + 14).lineTo(cx + side * 36, cy + 8);
            hits.moveTo(cx + side * 24, cy + 20).lineTo(cx + side * 38, cy + 20);
        }
        drawPictogram(c, hits.stroke(5, false), 2);
    } else if (kind == "r1" || kind == "r2") {
        drawBadge(c, cx, cy, 56, rgb(0x2A8A8A));
        const bool clockwise = kind == "r1";
        Path arc;
        const double r = 30, start = clockwise ? -2.6 : 2.6 - M_PI, span = 4.4;
        for (int k = 0; k <= 24; ++k) {
            const double a = clockwise ? start + span * k / 24 : -(start + span * k / 24) + M_PI;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (k == 0) arc.moveTo(x, y);
            else arc.lineTo(x, y);
        }
        Path p = arc.stroke(10, false);
        const double end = clockwise ? start + span : -(start + span) + M_PI;
        const double tx = clockwise ? -std::sin(end) : std::sin(end), ty = clockwise ? std::cos(end) : -std::cos(end);
        const double hx = cx + r * std::cos(end), hy = cy + r * std::sin(end), nx = std::cos(end), ny = std::sin(end);
        p.polygon({{hx + nx * 14, hy + ny * 14}, {hx + tx * 20, hy + ty * 20}, {hx - nx * 14, hy - ny * 14}});
        drawPictogram(c, p, 3);
    } else if (kind == "f110") {  // choose a colour: the four suit colours
        Path disc;
        disc.circle(cx, cy, 56);
        drawShadow(c, disc, 0, 3, 3, 0.45f);
        for (int s = 0; s < 4; ++s) {
            Path q;
            q.moveTo(cx, cy);
            for (int k = 0; k <= 12; ++k) {
                const double a = -M_PI / 2 + s * M_PI / 2 + k * (M_PI / 2) / 12;
                q.lineTo(cx + 54 * std::cos(a), cy + 54 * std::sin(a));
            }
            q.close();
            fill(c, q, suitColor(s + 1));
        }
        fill(c, disc.stroke(5), rgb(0xFFFFFF));
    } else if (kind == "f111") {  // play again: two cards and a turning arrow
        drawBadge(c, cx, cy, 56, rgb(0x3A66A8));
        for (int i = 0; i < 2; ++i) {
            Path card;
            card.roundRect(cx - 26 + i * 14, cy - 30 + i * 8, 30, 44, 5);
            drawPictogram(c, card, 3);
        }
        drawPictogram(c, arrow(cx - 30, cy + 24, cx + 28, cy + 24, 7, 16), 2, rgb(0xF4C542));
    } else {  // f112: the joker
        drawBadge(c, cx, cy, 56, rgb(0x6A4AB0));
        drawPictogram(c, star(cx, cy + 3, 42, 18, 8), 3, rgb(0xF4C542));
    }
    return c;
}

// ---- credits logos ----

Canvas logoWord(int w, int h, const Fonts& f) {
    Canvas c(w, h);
    const Path word = f.bold.textCentred("Zib Zib", w / 2.0, h * 0.62, h * 0.5);
    fill(c, word.stroke(h * 0.06), rgb(0x1A1206));
    fill(c, word, linear({0, h * 0.25}, rgb(0xFFF2B0), {0, h * 0.62}, rgb(0xE39A14)));
    for (int s = 1; s <= 4; ++s) drawFrenchSuit(c, s, w / 2.0 + (s - 2.5) * h * 0.26, h * 0.83, h * 0.2, false, 0.06);
    return c;
}

Canvas logoFan(int w, int h) {
    Canvas c(w, h);
    drawTileCards(c, w / 2.0, h * 0.5, h * 0.78);
    return c;
}

Canvas logoSuits(int w, int h) {
    Canvas c(w, h);
    Path frame;
    frame.roundRect(4, 4, w - 8, h - 8, h * 0.2);
    fill(c, frame, rgb(0xFFFFFF, 0.92f));
    fill(c, frame.stroke(4), rgb(0x2A3A58));
    for (int s = 1; s <= 4; ++s) drawFrenchSuit(c, s, w / 2.0 + (s - 2.5) * w * 0.2, h / 2.0, h * 0.5);
    return c;
}

}  // namespace

void makeShellPictures(Output& out, Made& made) {
    const Fonts f;
    for (int level = 1; level <= 2; ++level) {
        const int cell = level == 1 ? 128 : 256;
        const std::string dir = "bilder/" + std::to_string(level) + "/";
        const Canvas faces = chipFaces(cell, 1), rims = chipRims(cell), marks = markers(cell, f, false);
        out.jpeg(dir + "chips.jpg", faces, false);
        out.jpeg(dir + "chips_.jpg", rims, false);
        out.jpeg(dir + "chipk.jpg", marks, false);
        const Canvas cents = coins(cell), centMarks = markers(cell, f, true);
        out.jpeg(dir + "_echips.jpg", cents, false);
        out.jpeg(dir + "_echipk.jpg", centMarks, false);
        const Canvas faces2 = chipFaces(cell, 2), marks2 = markers(cell, f, true);
        out.jpeg(dir + "chips2.jpg", faces2, false);
        out.jpeg(dir + "chipk2.jpg", marks2, false);
        if (level == 2) {
            made.shell.push_back({"chips", faces});
            made.shell.push_back({"chips_", rims});
            made.shell.push_back({"chipk", marks});
            made.shell.push_back({"_echips", cents});
            made.shell.push_back({"_echipk", centMarks});
            made.shell.push_back({"chips2", faces2});
        }
    }
    const Canvas tiles = menuTiles(f);
    out.bmp("bilder/icons.bmp", tiles, true);
    made.shell.push_back({"icons", tiles});
    const Canvas strips[3] = {backsStrip(made.backs), avatarStrip(made.portraits, f), playersStrip(f)};
    const char* stripNames[3] = {"hl_karten", "hl_avatare", "hl_players"};
    for (int i = 0; i < 3; ++i) {
        out.bmp(std::string("bilder/") + stripNames[i] + ".bmp", strips[i], true);
        made.shell.push_back({stripNames[i], strips[i]});
    }
    for (const char* kind : {"aussetz", "dran", "ziehen", "schieb", "klopf", "r1", "r2", "f110", "f111", "f112"}) {
        const Canvas pic = marker(kind, f);
        out.jpeg(std::string("bilder/") + kind + ".jpg", pic, true);
        made.shell.push_back({kind, pic});
    }
    for (const auto& [name, pic] : dokoIcons(f)) {
        out.jpeg("bilder/" + name + ".jpg", pic, true);
        made.shell.push_back({name, pic});
    }
    for (const auto& [name, pic] : jassIcons(f)) {
        out.jpeg("bilder/" + name + ".jpg", pic, true);
        made.shell.push_back({name, pic});
    }
    for (const char* kind : {"f_x", "f_k", "f_sie", "f_w", "f_g", "f_b", "f_will", "f_s1", "f_s2", "f_s3", "f_s4",
                             "f_r", "f_ko", "f_re", "sk_null", "sk_grand", "sk_ramsch"}) {
        const Canvas pic = schafkopfMarker(kind, f);
        out.jpeg(std::string("bilder/") + kind + ".jpg", pic, true);
        made.shell.push_back({kind, pic});
    }
    const Canvas logo1 = logoWord(260, 124, f), logo2 = logoFan(170, 104), logo3 = logoSuits(200, 90);
    out.jpeg("bilder/logo1.jpg", logo1, true);
    out.jpeg("bilder/logo2.jpg", logo2, true);
    out.bmp("bilder/logo3.bmp", logo3, true);
    made.shell.push_back({"logo1", logo1});
    made.shell.push_back({"logo2", logo2});
    made.shell.push_back({"logo3", logo3});
}

}  // namespace artwork
