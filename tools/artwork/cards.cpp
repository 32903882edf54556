// Card design 1 ("Französisch") in two palettes (the product game's colour cards, the four-colour
// deck of every other game), at detail levels 1 and 2, and card
// design 2 ("Deutsch", sheet 1 "kb1.dat" and the HUD pictures "f21.jpg".."f24.jpg").
//
// Per level folder "bilder\<level>\": sheet 1 "kb0.dat" (JPEG, 4 x 8 cells: rank codes 1..8,
// i.e. 7, 8, 9, Bube, Dame, König, 10, As; "kbe0.dat" the same for the English program, its
// indices J and Q for Bube and Dame), sheet 2 "kbp0.dat" (4 x 5 cells, rank codes 9..13,
// i.e. 2..6), both with suit q in column 4 - q and the highest rank in the top row (rank code j
// in row 8 - j, resp. 13 - j); the joker "j0.dat" (one cell); the face mask "a.bmp" (one cell);
// the blank face "s0.jpg" with its mask; the five backs "h0.jpg".."h4.jpg" with their mask
// "ha.bmp". Beside the levels: the HUD suit pictures "bilder\f11.jpg".."f14.jpg" with masks.
// The product game's colour cards have these names; the four-colour set adds "t" after the
// design's number ("kb0t.dat", "kbe0t.dat", "kbp0t.dat", "f11t.jpg", ...).
// Every card is drawn from vectors at each size, so the small level is as clean as the large.
#include <cmath>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/icons.h"
#include "tools/artwork/layout.h"
#include "tools/artwork/suits.h"
#include "tools/artwork/typeface.h"

namespace artwork {

using namespace art;

namespace {

struct Fonts {
    Typeface bold{dejavuFile("DejaVuSansCondensed-Bold.ttf")};
    Typeface wide{dejavuFile("DejaVuSans-Bold.ttf")};
};

const Color kPaper = rgb(0xFFFDF8);
const Color kSkin = rgb(0xF4D3B2);
const Color kSkinEdge = rgb(0x8A5A3A);
const Color kGold = rgb(0xF2C230);
const Color kGoldEdge = rgb(0x8A6410);
const Color kLine = rgb(0x2A2430);

double cornerRadius(const layout::Size& s) { return s.h * 0.055; }

Path cardShape(const layout::Size& s) {
    Path p;
    p.roundRect(0, 0, s.w, s.h, cornerRadius(s));
    return p;
}

// Paper and a thin frame line.
void drawPaper(Canvas& c, const layout::Size& s) {
    Path all;
    all.rect(0, 0, s.w, s.h);
    fill(c, all, kPaper);
    Path frame;
    const double inset = s.w * 0.025;
    frame.roundRect(inset, inset, s.w - 2 * inset, s.h - 2 * inset, cornerRadius(s) - inset * 0.6);
    fill(c, frame.stroke(std::max(1.0, s.w * 0.008)), rgb(0xB4BAC6));
}

Affine turnAbout(double cx, double cy) {
    return Affine::translate(-cx, -cy).then(Affine::rotate(M_PI)).then(Affine::translate(cx, cy));
}

// The German program's indices: Bube and Dame; the English program's: Jack and Queen. King and
// Ace read the same in both.
const char* rankLabel(int rank, bool english) {
    static const char* labels[15] = {"", "7", "8", "9", "B", "D", "K", "10", "A", "2", "3", "4", "5", "6", ""};
    if (english && rank == 4) return "J";
    if (english && rank == 5) return "Q";
    return labels[rank];
}

// Number of pips of a number card (rank codes 1..3, 7, 9..13), 0 for the others.
int pipCount(int rank) {
    switch (rank) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 9;
    case 7: return 10;
    default: return rank >= 9 && rank <= 13 ? rank - 7 : 0;
    }
}

// Index in the top left corner and, turned, in the bottom right one.
void drawIndex(Canvas& c, const layout::Size& s, const Fonts& f, int suit, const std::string& label) {
    const double cx = s.w * 0.13, em = s.h * 0.15, baseline = s.h * 0.145;
    double xs = 1.0;
    const double width = f.bold.textWidth(label) * em;
    const double maxWidth = s.w * 0.2;
    if (width > maxWidth) xs = maxWidth / width;
    const Path text = f.bold.textCentred(label, cx, baseline, em, xs);
    const Path sign = frenchSuit(suit, cx, s.h * 0.215, s.h * 0.085);
    for (int half = 0; half < 2; ++half) {
        const Affine t = half ? turnAbout(s.w / 2.0, s.h / 2.0) : Affine{};
        const Path tx = text.transformed(t), sg = sign.transformed(t);
        if (suit == 4) fill(c, tx.stroke(s.h * 0.008), suitEdge(suit));
        fill(c, tx, suit == 4 ? shade(suitColor(suit), 0.95f) : suitColor(suit));
        fill(c, sg.stroke(s.h * 0.006), suitEdge(suit));
        fill(c, sg, suitColor(suit));
    }
}

void drawPips(Canvas& c, const layout::Size& s, int suit, int n) {
    // Pip centres in a unit box: x 0 left column, 0.5 middle, 1 right; y 0 top row, 1 bottom.
    std::vector<Pt> at;
    const auto cols = [&](double y) {
        at.push_back({0, y});
        at.push_back({1, y});
    };
    switch (n) {
    case 2: at = {{0.5, 0}, {0.5, 1}}; break;
    case 3: at = {{0.5, 0}, {0.5, 0.5}, {0.5, 1}}; break;
    case 4: cols(0); cols(1); break;
    case 5: cols(0); cols(1); at.push_back({0.5, 0.5}); break;
    case 6: cols(0); cols(0.5); cols(1); break;
    case 7: cols(0); cols(0.5); cols(1); at.push_back({0.5, 0.25}); break;
    case 8: cols(0); cols(0.5); cols(1); at.push_back({0.5, 0.25}); at.push_back({0.5, 0.75}); break;
    case 9: cols(0); cols(1.0 / 3); cols(2.0 / 3); cols(1); at.push_back({0.5, 0.5}); break;
    default: cols(0); cols(1.0 / 3); cols(2.0 / 3); cols(1); at.push_back({0.5, 1.0 / 6}); at.push_back({0.5, 5.0 / 6}); break;
    }
    const double x0 = s.w * 0.335, x1 = s.w * 0.665, y0 = s.h * 0.175, y1 = s.h * 0.825;
    const double size = s.h * (n >= 9 ? 0.12 : 0.13);
    for (const Pt& p : at) {
        const double x = x0 + (x1 - x0) * p.x, y = y0 + (y1 - y0) * p.y;
        drawFrenchSuit(c, suit, x, y, size, p.y > 0.5);
    }
}

// ---- court figures: the upper half is drawn in unit coordinates (x 0..1 across the frame,
// y 0 at its top down to the centre line) and repeated turned for the lower half.

enum class Court { Bube, Dame, Koenig };

struct Figure {
    Canvas& c;
    Affine map;  // unit coordinates to card pixels
    double unit;  // pixels per unit

    void draw(const Path& unitPath, Color body, Color edge, double edgeWidth = 0.012) {
        const Path p = unitPath.transformed(map);
        if (edgeWidth > 0) fill(c, p.stroke(edgeWidth * unit), edge);
        fill(c, p, body);
    }
    void line(const Path& unitPath, Color col, double width) {
        fill(c, unitPath.transformed(map).stroke(width * unit, false), col);
    }
};

void drawHead(Figure& f, Court court, int suit);

void drawFigureHalf(Figure& f, Court court, int suit, double hh) {
    const Color robe = suitColor(suit), robeEdge = suitEdge(suit);
    // Hair behind the head.
    Figure big{f.c, Affine::translate(-0.5, -0.62).then(Affine::scale(1.22, 1.22)).then(Affine::translate(0.5, 0.62)).then(f.map),
               f.unit * 1.22};
    if (court == Court::Dame) {
        Path hair;
        hair.moveTo(0.3, 0.64).cubicTo(0.24, 0.28, 0.36, 0.19, 0.5, 0.19).cubicTo(0.64, 0.19, 0.76, 0.28, 0.7, 0.64).close();
        big.draw(hair, rgb(0x5A3218), rgb(0x2A1608));
    } else if (court == Court::Koenig) {
        Path hair;
        hair.ellipse(0.5, 0.42, 0.2, 0.17);
        big.draw(hair, rgb(0xD8D8DC), rgb(0x707078));
    }
    // Robe with collar.
    Path gown;
    gown.moveTo(0.1, hh).lineTo(0.15, 0.8).quadTo(0.19, 0.66, 0.34, 0.63).lineTo(0.66, 0.63);
    gown.quadTo(0.81, 0.66, 0.85, 0.8).lineTo(0.9, hh).close();
    f.draw(gown, robe, robeEdge);
    Path trim;
    trim.moveTo(0.25, hh).lineTo(0.28, 0.69).moveTo(0.75, hh).lineTo(0.72, 0.69);
    f.line(trim, kGold, 0.03);
    Path neck;
    neck.rect(0.44, 0.52, 0.12, 0.14);
    f.draw(neck, kSkin, kSkinEdge, 0.008);
    Path collar;
    collar.polygon({{0.33, 0.63}, {0.5, 0.8}, {0.67, 0.63}, {0.5, 0.7}});
    f.draw(collar, court == Court::Koenig ? kGold : rgb(0xFFFFFF), court == Court::Koenig ? kGoldEdge : rgb(0x8890A0), 0.008);
    // Emblem on the chest.
    Path disc;
    disc.circle(0.5, hh - 0.14, 0.1);
    f.draw(disc, rgb(0xFFFFFF), robeEdge, 0.01);
    const Pt centre = f.map.apply({0.5, hh - 0.14});
    const bool turned = f.map.d < 0;
    drawFrenchSuit(f.c, suit, centre.x, centre.y, 0.12 * f.unit, turned, 0.04);
    // Head, a little larger than the body so that the face reads at table size.
    drawHead(big, court, suit);
}

void drawHead(Figure& f, Court court, int suit) {
    const Color robe = suitColor(suit), robeEdge = suitEdge(suit);
    Path head;
    head.circle(0.5, 0.42, 0.155);
    f.draw(head, kSkin, kSkinEdge);
    Path cheeks;
    cheeks.circle(0.415, 0.47, 0.028).circle(0.585, 0.47, 0.028);
    f.draw(cheeks, rgb(0xF09A9A, 0.45f), kSkinEdge, 0);
    Path eyes;
    eyes.circle(0.445, 0.41, 0.019).circle(0.555, 0.41, 0.019);
    f.draw(eyes, kLine, kLine, 0);
    Path nose;
    nose.moveTo(0.5, 0.42).lineTo(0.49, 0.46).lineTo(0.51, 0.465);
    f.line(nose, kSkinEdge, 0.01);
    // Hair, headwear, beard by court.
    switch (court) {
    case Court::Koenig: {
        Path beard;
        beard.moveTo(0.35, 0.43).cubicTo(0.35, 0.66, 0.65, 0.66, 0.65, 0.43).cubicTo(0.6, 0.52, 0.4, 0.52, 0.35, 0.43).close();
        f.draw(beard, rgb(0xEDEDF0), rgb(0x80808A));
        Path moustache;
        moustache.moveTo(0.43, 0.5).quadTo(0.5, 0.47, 0.57, 0.5);
        f.line(moustache, rgb(0x9A9AA4), 0.022);
        Path crown;
        crown.polygon({{0.33, 0.3}, {0.32, 0.16}, {0.4, 0.22}, {0.45, 0.09}, {0.5, 0.19}, {0.55, 0.09}, {0.6, 0.22},
                       {0.68, 0.16}, {0.67, 0.3}});
        f.draw(crown, kGold, kGoldEdge);
        Path jewels;
        jewels.circle(0.4, 0.265, 0.022).circle(0.5, 0.265, 0.026).circle(0.6, 0.265, 0.022);
        f.draw(jewels, robe, robeEdge, 0.006);
        break;
    }
    case Court::Dame: {
        Path fringe;
        fringe.moveTo(0.34, 0.4).cubicTo(0.35, 0.24, 0.65, 0.24, 0.66, 0.4).cubicTo(0.6, 0.31, 0.4, 0.31, 0.34, 0.4).close();
        f.draw(fringe, rgb(0x5A3218), rgb(0x2A1608), 0.008);
        Path mouth;
        mouth.moveTo(0.46, 0.5).quadTo(0.5, 0.53, 0.54, 0.5);
        f.line(mouth, rgb(0xC0303A), 0.018);
        Path tiara;
        tiara.polygon({{0.38, 0.28}, {0.4, 0.22}, {0.45, 0.25}, {0.5, 0.17}, {0.55, 0.25}, {0.6, 0.22}, {0.62, 0.28}});
        f.draw(tiara, kGold, kGoldEdge, 0.008);
        Path gem;
        gem.circle(0.5, 0.235, 0.02);
        f.draw(gem, robe, robeEdge, 0.005);
        Path earrings;
        earrings.circle(0.35, 0.5, 0.018).circle(0.65, 0.5, 0.018);
        f.draw(earrings, kGold, kGoldEdge, 0.005);
        break;
    }
    case Court::Bube: {
        Path fringe;
        fringe.moveTo(0.345, 0.39).cubicTo(0.35, 0.27, 0.65, 0.27, 0.655, 0.39).cubicTo(0.58, 0.34, 0.42, 0.34, 0.345, 0.39).close();
        f.draw(fringe, rgb(0x8A5A2A), rgb(0x3A2410), 0.008);
        Path mouth;
        mouth.moveTo(0.455, 0.495).quadTo(0.5, 0.525, 0.545, 0.495);
        f.line(mouth, kLine, 0.014);
        Path feather;
        feather.moveTo(0.58, 0.26).cubicTo(0.63, 0.17, 0.7, 0.12, 0.76, 0.1).cubicTo(0.72, 0.17, 0.67, 0.23, 0.6, 0.29).close();
        f.draw(feather, rgb(0xFFFFFF), rgb(0x8890A0), 0.008);
        Path cap;
        cap.moveTo(0.3, 0.3).cubicTo(0.3, 0.16, 0.7, 0.16, 0.7, 0.3).cubicTo(0.6, 0.33, 0.4, 0.33, 0.3, 0.3).close();
        f.draw(cap, robe, robeEdge);
        Path band;
        band.moveTo(0.31, 0.3).cubicTo(0.4, 0.33, 0.6, 0.33, 0.69, 0.3);
        f.line(band, kGold, 0.025);
        break;
    }
    }
}

void drawCourt(Canvas& c, const layout::Size& s, int suit, Court court) {
    const double fx = s.w * 0.2, fy = s.h * 0.085, fw = s.w * 0.6, fh = s.h - 2 * fy;
    Path frame;
    frame.rect(fx, fy, fw, fh);
    fill(c, frame, mix(kPaper, suitColor(suit), 0.1f));
    // The figure: upper half, then the same turned about the card centre.
    Canvas figure(s.w, s.h);
    const double unit = fw, hh = fh / 2 / unit;
    for (int half = 0; half < 2; ++half) {
        Affine map = Affine::scale(unit, unit).then(Affine::translate(fx, fy));
        if (half) map = map.then(turnAbout(s.w / 2.0, s.h / 2.0));
        Figure f{figure, map, unit};
        drawFigureHalf(f, court, suit, hh);
    }
    // Keep the figure inside its frame.
    Path outside;
    outside.rect(0, 0, s.w, s.h).hole().rect(fx, fy, fw, fh);
    erase(figure, outside);
    c.composite(figure, 0, 0);
    Path divider;
    divider.moveTo(fx, s.h / 2.0).lineTo(fx + fw, s.h / 2.0);
    fill(c, divider.stroke(std::max(1.0, s.h * 0.005), false), suitEdge(suit));
    fill(c, frame.stroke(std::max(1.5, s.w * 0.014)), suitEdge(suit));
}

Canvas drawFace(const layout::Size& s, const Fonts& f, int suit, int rank, bool english = false) {
    Canvas c(s.w, s.h);
    drawPaper(c, s);
    drawIndex(c, s, f, suit, rankLabel(rank, english));
    if (rank == 8) {
        drawFrenchSuit(c, suit, s.w / 2.0, s.h / 2.0, s.h * 0.38, false, 0.025);
    } else if (rank >= 4 && rank <= 6) {
        drawCourt(c, s, suit, rank == 4 ? Court::Bube : rank == 5 ? Court::Dame : Court::Koenig);
    } else {
        drawPips(c, s, suit, pipCount(rank));
    }
    return c;
}

// ---- card design 2 ("Deutsch"): the German suits, Unter and Ober for Bube and Dame, the Ace as
// the suit's big sign. Only ranks 7..Ace: the games that offer the design play with 32 cards.

const char* germanLabel(int rank) {
    static const char* labels[9] = {"", "7", "8", "9", "U", "O", "K", "10", "A"};
    return rank >= 1 && rank <= 8 ? labels[rank] : "";
}

void drawGermanIndex(Canvas& c, const layout::Size& s, const Fonts& f, int suit, const std::string& label) {
    const double cx = s.w * 0.13, em = s.h * 0.15, baseline = s.h * 0.145;
    double xs = 1.0;
    const double width = f.bold.textWidth(label) * em;
    if (width > s.w * 0.2) xs = s.w * 0.2 / width;
    const Path text = f.bold.textCentred(label, cx, baseline, em, xs);
    const Color ink = rgb(0x2A2430);
    for (int half = 0; half < 2; ++half) {
        const Affine t = half ? turnAbout(s.w / 2.0, s.h / 2.0) : Affine{};
        fill(c, text.transformed(t), ink);
    }
    drawGermanSuit(c, suit, cx, s.h * 0.22, s.h * 0.085);
    drawGermanSuit(c, suit, s.w - cx, s.h * 0.78, s.h * 0.085);
}

void drawGermanPips(Canvas& c, const layout::Size& s, int suit, int n) {
    std::vector<Pt> at;
    const auto cols = [&](double y) {
        at.push_back({0, y});
        at.push_back({1, y});
    };
    switch (n) {
    case 7: cols(0); cols(0.5); cols(1); at.push_back({0.5, 0.25}); break;
    case 8: cols(0); cols(1.0 / 3); cols(2.0 / 3); cols(1); break;
    case 9: cols(0); cols(1.0 / 3); cols(2.0 / 3); cols(1); at.push_back({0.5, 0.5}); break;
    default: cols(0); cols(1.0 / 3); cols(2.0 / 3); cols(1); at.push_back({0.5, 1.0 / 6}); at.push_back({0.5, 5.0 / 6}); break;
    }
    const double x0 = s.w * 0.335, x1 = s.w * 0.665, y0 = s.h * 0.175, y1 = s.h * 0.825;
    const double size = s.h * 0.12;
    for (const Pt& p : at) drawGermanSuit(c, suit, x0 + (x1 - x0) * p.x, y0 + (y1 - y0) * p.y, size);
}

Canvas drawGermanFace(const layout::Size& s, const Fonts& f, int suit, int rank) {
    Canvas c(s.w, s.h);
    drawPaper(c, s);
    drawGermanIndex(c, s, f, suit, germanLabel(rank));
    if (rank == 8) {
        drawGermanSuit(c, suit, s.w / 2.0, s.h / 2.0, s.h * 0.42);
    } else if (rank >= 4 && rank <= 6) {
        // The figures wear the colour of the French suit in the same place (painted in the
        // four-colour palette: Grün green, Herz red).
        drawCourt(c, s, suit, rank == 6 ? Court::Koenig : Court::Bube);
        // The Ober shows its suit high, the Unter low; the King in the middle of its upper half.
        const double y = rank == 5 ? s.h * 0.17 : rank == 4 ? s.h * 0.83 : s.h * 0.3;
        Path plate;
        plate.circle(s.w / 2.0, y, s.h * 0.07);
        fill(c, plate, kPaper);
        fill(c, plate.stroke(std::max(1.0, s.h * 0.004)), rgb(0x6A5030));
        drawGermanSuit(c, suit, s.w / 2.0, y, s.h * 0.09);
    } else {
        drawGermanPips(c, s, suit, pipCount(rank));
    }
    return c;
}

Canvas hudGermanSuit(int suit) {
    Canvas c(128, 128);
    Path disc;
    disc.circle(64, 64, 58);
    drawShadow(c, disc, 0, 3, 3, 0.45f);
    fill(c, disc, radial({52, 46}, 80, rgb(0xFFFFFF), rgb(0xDDE2EA)));
    fill(c, disc.stroke(3), rgb(0x6A5030));
    drawGermanSuit(c, suit, 64, 64, 80);
    return c;
}

Canvas drawJoker(const layout::Size& s, const Fonts& f) {
    Canvas c(s.w, s.h);
    drawPaper(c, s);
    const Path big = star(s.w / 2.0, s.h * 0.5, s.w * 0.36, s.w * 0.15, 8);
    fill(c, big.stroke(s.w * 0.02), kGoldEdge);
    fill(c, big, radial({s.w / 2.0, s.h * 0.5}, s.w * 0.36, rgb(0xFFF4B0), kGold));
    for (int suit = 1; suit <= 4; ++suit) {
        const double a = -M_PI / 2 + (suit - 1) * M_PI / 2 + M_PI / 4;
        drawFrenchSuit(c, suit, s.w / 2.0 + std::cos(a) * s.w * 0.3, s.h * 0.5 + std::sin(a) * s.w * 0.3, s.h * 0.09);
    }
    // "JOKER" above and, turned, below the star, one colour per letter.
    const std::string word = "JOKER";
    const double em = s.h * 0.1, total = f.wide.textWidth(word) * em;
    const double xs = std::min(1.0, s.w * 0.7 / total);
    for (int half = 0; half < 2; ++half) {
        double x = s.w / 2.0 - total * xs / 2;
        const Affine t = half ? turnAbout(s.w / 2.0, s.h / 2.0) : Affine{};
        for (size_t i = 0; i < word.size(); ++i) {
            const uint32_t cp = static_cast<unsigned char>(word[i]);
            const Path g = f.wide.glyph(cp, x, s.h * 0.24, em, xs).transformed(t);
            const int suit = static_cast<int>(i % 4) + 1;
            fill(c, g.stroke(s.h * 0.008), suitEdge(suit));
            fill(c, g, suitColor(suit));
            x += f.wide.advance(cp) * em * xs;
        }
    }
    const Path small = star(0, 0, s.h * 0.05, s.h * 0.022, 5);
    for (int half = 0; half < 2; ++half) {
        Affine t = Affine::translate(s.w * 0.13, s.h * 0.09);
        if (half) t = t.then(turnAbout(s.w / 2.0, s.h / 2.0));
        const Path p = small.transformed(t);
        fill(c, p.stroke(s.h * 0.008), kGoldEdge);
        fill(c, p, kGold);
    }
    return c;
}

// ---- backs ----

Canvas drawBack(const layout::Size& s, const Fonts& f, int design) {
    Canvas c(s.w, s.h);
    Path all;
    all.rect(0, 0, s.w, s.h);
    fill(c, all, rgb(0xFFFFFF));
    const double m = s.w * 0.06, iw = s.w - 2 * m, ih = s.h - 2 * m, r = cornerRadius(s) * 0.6;
    Path inner;
    inner.roundRect(m, m, iw, ih, r);
    static const uint32_t grounds[5] = {0x1E4FA8, 0xB52A2A, 0x1F7A3A, 0x1A2340, 0x5A2A7A};
    const Color ground = rgb(grounds[design]);
    Canvas pattern(s.w, s.h);
    fill(pattern, inner, linear({0, m}, shade(ground, 1.15f), {0, m + ih}, shade(ground, 0.85f)));
    const Color light = rgb(0xFFFFFF, 0.28f);
    const double u = s.w / 10.0;
    Path p;
    switch (design) {
    case 0:  // lattice
        for (double d = -s.h; d < s.w + s.h; d += u) {
            p.moveTo(d, 0).lineTo(d + s.h, s.h);
            p.moveTo(d, 0).lineTo(d - s.h, s.h);
        }
        fill(pattern, p.stroke(u * 0.12, false), light);
        break;
    case 1:  // diamonds
        for (double y = 0; y < s.h + u; y += u * 1.4)
            for (double x = 0; x < s.w + u; x += u) {
                const double ox = (static_cast<int>(y / (u * 1.4)) % 2) * u / 2;
                p.polygon({{x + ox, y - u * 0.5}, {x + ox + u * 0.32, y}, {x + ox, y + u * 0.5}, {x + ox - u * 0.32, y}});
            }
        fill(pattern, p, light);
        break;
    case 2:  // rings
        for (double rr = u * 0.6; rr < s.h; rr += u * 0.9) p.circle(s.w / 2.0, s.h / 2.0, rr);
        fill(pattern, p.stroke(u * 0.18), light);
        break;
    case 3:  // suit signs in their colours
        for (int j = 0; j * u * 1.5 < s.h + u; ++j)
            for (int i = 0; i * u * 1.5 < s.w + u; ++i) {
                const int suit = (i + j) % 4 + 1;
                drawFrenchSuit(pattern, suit, i * u * 1.5 + (j % 2) * u * 0.75, j * u * 1.5, u * 0.8, false, 0.06);
            }
        break;
    default: {  // emblem: a star and the game's name
        for (double rr = u * 0.5; rr < s.h; rr += u * 0.7) p.circle(s.w / 2.0, s.h / 2.0, rr);
        fill(pattern, p.stroke(u * 0.08), rgb(0xFFFFFF, 0.15f));
        const Path st = star(s.w / 2.0, s.h * 0.42, s.w * 0.26, s.w * 0.11, 8);
        fill(pattern, st.stroke(s.w * 0.015), kGoldEdge);
        fill(pattern, st, radial({s.w / 2.0, s.h * 0.42}, s.w * 0.26, rgb(0xFFF4B0), kGold));
        const Path word = f.bold.textCentred("Zib Zib", s.w / 2.0, s.h * 0.66, s.h * 0.1);
        fill(pattern, word.stroke(s.h * 0.012), rgb(0x20102A));
        fill(pattern, word, kGold);
        break;
    }
    }
    Path outside;
    outside.rect(0, 0, s.w, s.h).hole().roundRect(m, m, iw, ih, r);
    erase(pattern, outside);
    c.composite(pattern, 0, 0);
    fill(c, inner.stroke(std::max(1.5, s.w * 0.012)), shade(ground, 0.6f));
    return c;
}

Canvas mask(const layout::Size& s) {
    Canvas c(s.w, s.h);
    fill(c, cardShape(s), rgb(0xFFFFFF));
    return c;
}

// A picture with the card mask applied (its corners transparent).
Canvas masked(const Canvas& face, const layout::Size& s) {
    Canvas out(s.w, s.h);
    Canvas shape = mask(s);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const float a = shape.at(x, y)[3];
            const float* p = face.at(x, y);
            float* q = out.at(x, y);
            for (int k = 0; k < 4; ++k) q[k] = p[k] * a;
        }
    return out;
}

Canvas hudSuit(int suit) {
    Canvas c(128, 128);
    Path disc;
    disc.circle(64, 64, 58);
    drawShadow(c, disc, 0, 3, 3, 0.45f);
    fill(c, disc, radial({52, 46}, 80, rgb(0xFFFFFF), rgb(0xDDE2EA)));
    fill(c, disc.stroke(3), suitEdge(suit));
    drawFrenchSuit(c, suit, 64, 64, 74, false, 0.04);
    return c;
}

}  // namespace

void makeCards(Output& out, Made& made) {
    const Fonts fonts;
    // The French design in each palette: the product game's colour cards under the plain names,
    // the other games' four colours with "t" after the design's number.
    struct FrenchSet {
        Palette palette;
        const char* suffix;
    };
    static const FrenchSet kFrench[] = {{Palette::product, ""}, {Palette::tournament, "t"}};
    for (int level = 1; level <= 2; ++level) {
        const layout::Size s = layout::cardCell(level);
        const std::string dir = "bilder/" + std::to_string(level) + "/";
        for (const FrenchSet& set : kFrench) {
            const PaletteScope paint(set.palette);
            const bool shown = level == 2 && set.palette == Palette::product;
            Canvas sheet1(4 * s.w, 8 * s.h), sheet2(4 * s.w, 5 * s.h), english(4 * s.w, 8 * s.h);
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank) {
                    const Canvas face = drawFace(s, fonts, suit, rank);
                    if (rank <= 8) {
                        sheet1.composite(face, (4 - suit) * s.w, (8 - rank) * s.h);
                        // The English program's sheet 1: its own indices for Jack and Queen.
                        english.composite(rank == 4 || rank == 5 ? drawFace(s, fonts, suit, rank, true) : face,
                                          (4 - suit) * s.w, (8 - rank) * s.h);
                    } else {
                        sheet2.composite(face, (4 - suit) * s.w, (13 - rank) * s.h);
                    }
                    if (shown) made.cards.push_back(masked(face, s));
                }
            out.jpeg(dir + "kb0" + set.suffix + ".dat", sheet1, false, 92, kPaper);
            out.jpeg(dir + "kbe0" + set.suffix + ".dat", english, false, 92, kPaper);
            out.jpeg(dir + "kbp0" + set.suffix + ".dat", sheet2, false, 92, kPaper);
        }
        {
            // The German figures wear their suit's colour: Eichel black, Grün green, Herz red,
            // Schellen yellow, the four-colour deck's colours of the same suits.
            const PaletteScope paint(Palette::tournament);
            Canvas german(4 * s.w, 8 * s.h);
            for (int suit = 1; suit <= 4; ++suit)
                for (int rank = 1; rank <= 8; ++rank)
                    german.composite(drawGermanFace(s, fonts, suit, rank), (4 - suit) * s.w, (8 - rank) * s.h);
            out.jpeg(dir + "kb1.dat", german, false, 92, kPaper);
        }
        const Canvas joker = drawJoker(s, fonts);
        out.jpeg(dir + "j0.dat", joker, false, 92, kPaper);
        if (level == 2) made.cards.push_back(masked(joker, s));

        const Canvas shape = mask(s);
        out.mask(dir + "a.bmp", shape);
        Canvas blank(s.w, s.h);
        drawPaper(blank, s);
        out.jpeg(dir + "s0.jpg", blank, false, 92, kPaper);
        out.mask(dir + "s0a.bmp", shape);
        if (level == 2) made.blank = masked(blank, s);
        for (int design = 0; design < 5; ++design) {
            const Canvas back = drawBack(s, fonts, design);
            out.jpeg(dir + "h" + std::to_string(design) + ".jpg", back, false, 92, rgb(0xFFFFFF));
            if (level == 2) made.backs.push_back(masked(back, s));
        }
        out.mask(dir + "ha.bmp", shape);
    }
    for (int suit = 1; suit <= 4; ++suit) {
        for (const FrenchSet& set : kFrench) {
            const PaletteScope paint(set.palette);
            const std::string name = "f1" + std::to_string(suit) + set.suffix;
            const Canvas pic = hudSuit(suit);
            out.jpeg("bilder/" + name + ".jpg", pic, true);
            made.shell.push_back({name, pic});
        }
        const Canvas german = hudGermanSuit(suit);
        out.jpeg("bilder/f2" + std::to_string(suit) + ".jpg", german, true);
        made.shell.push_back({"f2" + std::to_string(suit), german});
    }
}

}  // namespace artwork
