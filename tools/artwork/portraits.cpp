// The nine computer opponents, each with a neutral, a happy and a sad face:
// "bilder\npc\" + avatar + picture + ".jpg" (picture 1 neutral, 2 happy, 3 sad), 256 x 256.
// One flat style for all: a coloured ground, shoulders, a head, and the face drawn by mood.
// 1 Tanja, 2 John, 3 Lara, 4 Tim, 5 Lisa, 6 Kitty (a cat), 7 Robbie (a robot),
// 8 Wotan (a viking), 9 Stella.
#include <cmath>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/icons.h"

namespace artwork {

using namespace art;

namespace {

constexpr int P = 256;

enum class Mood { Neutral, Happy, Sad };

const Color kDark = rgb(0x201820);

struct Person {
    Color ground, skin, hair, clothes;
    enum Hair { Long, Short, Bun, Spiky, Bob, Afro, None } style;
    bool glasses = false, freckles = false, earrings = false;
};

void drawGround(Canvas& c, Color ground) {
    Path all;
    all.rect(0, 0, P, P);
    fill(c, all, radial({P * 0.5, P * 0.38}, P * 0.8, shade(ground, 1.25f), shade(ground, 0.7f)));
}

void drawShoulders(Canvas& c, Color clothes) {
    Path body;
    body.moveTo(18, P).cubicTo(22, 214, 56, 196, 96, 192).lineTo(160, 192).cubicTo(200, 196, 234, 214, 238, P).close();
    fill(c, body, linear({0, 190}, shade(clothes, 1.15f), {0, P}, shade(clothes, 0.8f)));
    fill(c, body.stroke(3), shade(clothes, 0.5f));
}

// Eyes, brows and mouth around a face centre, scaled by s (1 = a human head of 58 x 68).
void drawFeatures(Canvas& c, Mood mood, double cx, double cy, double s, Color skin, Color brows, bool withMouth = true) {
    const double ex = 23 * s, ey = -4 * s;
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * ex, y = cy + ey;
        if (mood == Mood::Happy) {
            Path arc;
            arc.moveTo(x - 9 * s, y + 3 * s).quadTo(x, y - 9 * s, x + 9 * s, y + 3 * s);
            fill(c, arc.stroke(4.5 * s, false), kDark);
        } else {
            Path white;
            white.ellipse(x, y, 9 * s, 7.5 * s);
            fill(c, white, rgb(0xFFFFFF));
            fill(c, white.stroke(2 * s), shade(skin, 0.55f));
            Path pupil;
            pupil.circle(x, y + (mood == Mood::Sad ? 2.5 * s : 0.5 * s), 4.8 * s);
            fill(c, pupil, kDark);
        }
        Path brow;
        const double by = y - 15 * s;
        if (mood == Mood::Sad)
            brow.moveTo(x + side * 9 * s, by + 2 * s).lineTo(x - side * 8 * s, by - 6 * s);  // inner end raised
        else if (mood == Mood::Happy)
            brow.moveTo(x - 9 * s, by - 1 * s).quadTo(x, by - 8 * s, x + 9 * s, by - 1 * s);
        else
            brow.moveTo(x - 9 * s, by - 2 * s).lineTo(x + 9 * s, by - 2 * s);
        fill(c, brow.stroke(4 * s, false), brows);
    }
    const double my = cy + 30 * s;
    if (!withMouth) return;
    if (mood == Mood::Happy) {
        Path mouth;
        mouth.moveTo(cx - 20 * s, my - 4 * s).cubicTo(cx - 14 * s, my + 16 * s, cx + 14 * s, my + 16 * s, cx + 20 * s, my - 4 * s).close();
        fill(c, mouth, rgb(0x6A1A22));
        Path teeth;
        teeth.moveTo(cx - 17 * s, my - 2 * s).lineTo(cx + 17 * s, my - 2 * s).lineTo(cx + 14 * s, my + 3 * s).lineTo(cx - 14 * s, my + 3 * s).close();
        fill(c, teeth, rgb(0xFFFFFF));
        fill(c, mouth.stroke(2.5 * s), shade(skin, 0.45f));
    } else if (mood == Mood::Sad) {
        Path mouth;
        mouth.moveTo(cx - 13 * s, my + 6 * s).quadTo(cx, my - 6 * s, cx + 13 * s, my + 6 * s);
        fill(c, mouth.stroke(4 * s, false), rgb(0x7A2A2A));
        Path tear;
        tear.moveTo(cx + ex + 4 * s, cy + ey + 10 * s).quadTo(cx + ex + 9 * s, cy + ey + 20 * s, cx + ex + 4 * s, cy + ey + 22 * s);
        tear.quadTo(cx + ex - 1 * s, cy + ey + 20 * s, cx + ex + 4 * s, cy + ey + 10 * s).close();
        fill(c, tear, rgb(0x7CC4FF, 0.9f));
    } else {
        Path mouth;
        mouth.moveTo(cx - 12 * s, my).quadTo(cx, my + 4 * s, cx + 12 * s, my);
        fill(c, mouth.stroke(4 * s, false), rgb(0x8A3A3A));
    }
}

void drawHuman(Canvas& c, const Person& p, Mood mood) {
    const double cx = P / 2.0, cy = 110;
    drawGround(c, p.ground);
    // Hair behind the head.
    Path back;
    switch (p.style) {
    case Person::Long:
        back.moveTo(60, 190).cubicTo(40, 90, 70, 30, 128, 30).cubicTo(186, 30, 216, 90, 196, 190).close();
        break;
    case Person::Bob:
        back.moveTo(66, 150).cubicTo(52, 70, 80, 34, 128, 34).cubicTo(176, 34, 204, 70, 190, 150).close();
        break;
    case Person::Afro:
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * M_PI / 14;
            back.circle(cx + std::cos(a) * 66, 92 + std::sin(a) * 56, 30);
        }
        back.circle(cx, 92, 70);
        break;
    case Person::Bun:
        back.circle(cx, 34, 24);
        break;
    default:
        break;
    }
    if (!back.empty()) {
        fill(c, back, p.hair);
        fill(c, back.stroke(3), shade(p.hair, 0.6f));
    }
    drawShoulders(c, p.clothes);
    Path neck;
    neck.rect(110, 160, 36, 40);
    fill(c, neck, shade(p.skin, 0.88f));
    Path ears;
    ears.ellipse(cx - 57, cy + 4, 10, 14).ellipse(cx + 57, cy + 4, 10, 14);
    fill(c, ears, p.skin);
    fill(c, ears.stroke(2.5), shade(p.skin, 0.6f));
    Path head;
    head.ellipse(cx, cy, 56, 66);
    fill(c, head, radial({cx - 16, cy - 24}, 90, shade(p.skin, 1.08f), shade(p.skin, 0.92f)));
    fill(c, head.stroke(3), shade(p.skin, 0.6f));
    if (p.earrings) {
        Path rings;
        rings.circle(cx - 58, cy + 24, 7).circle(cx + 58, cy + 24, 7);
        fill(c, rings.stroke(3.5), rgb(0xF2C230));
    }
    if (p.freckles) {
        Path dots;
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i) dots.circle(cx + side * (22 + i * 6), cy + 16 + (i % 2) * 4, 1.8);
        fill(c, dots, rgb(0xB06A3A, 0.8f));
    }
    Path nose;
    nose.moveTo(cx, cy + 2).quadTo(cx - 5, cy + 16, cx + 3, cy + 18);
    fill(c, nose.stroke(3, false), shade(p.skin, 0.65f));
    Path cheeks;
    cheeks.circle(cx - 32, cy + 20, 9).circle(cx + 32, cy + 20, 9);
    fill(c, cheeks, rgb(0xF07A7A, mood == Mood::Happy ? 0.35f : 0.18f));
    // Hair in front: fringes and tops.
    Path front;
    switch (p.style) {
    case Person::Long:
    case Person::Bob:
        front.moveTo(70, 100).cubicTo(72, 50, 100, 40, 128, 40).cubicTo(160, 40, 186, 52, 188, 100).cubicTo(170, 70, 120, 62, 96, 72).cubicTo(86, 80, 76, 90, 70, 100).close();
        break;
    case Person::Short:
        front.moveTo(72, 92).cubicTo(70, 48, 100, 40, 128, 40).cubicTo(158, 40, 188, 48, 184, 92).cubicTo(176, 66, 150, 60, 128, 62).cubicTo(106, 60, 80, 66, 72, 92).close();
        break;
    case Person::Spiky: {
        std::vector<Pt> pts = {{70, 96}};
        for (int i = 0; i <= 8; ++i) {
            const double x = 74 + i * 14;
            pts.push_back({x, (i % 2) ? 26.0 : 48.0});
        }
        pts.push_back({186, 96});
        pts.push_back({160, 66});
        pts.push_back({100, 66});
        front.polygon(pts);
        break;
    }
    case Person::Bun:
        front.moveTo(72, 96).cubicTo(72, 50, 100, 42, 128, 42).cubicTo(156, 42, 184, 50, 184, 96).cubicTo(170, 62, 86, 62, 72, 96).close();
        break;
    case Person::Afro:
        front.moveTo(72, 84).cubicTo(76, 50, 104, 44, 128, 44).cubicTo(152, 44, 180, 50, 184, 84).cubicTo(160, 66, 96, 66, 72, 84).close();
        break;
    default:
        break;
    }
    if (!front.empty()) {
        fill(c, front, p.hair);
        fill(c, front.stroke(3), shade(p.hair, 0.6f));
    }
    drawFeatures(c, mood, cx, cy + 4, 1.0, p.skin, shade(p.hair, 0.7f));
    if (p.glasses) {
        Path frames;
        frames.roundRect(cx - 40, cy - 12, 32, 24, 8).roundRect(cx + 8, cy - 12, 32, 24, 8);
        frames.moveTo(cx - 8, cy - 2).lineTo(cx + 8, cy - 2);
        fill(c, frames.stroke(4, true), rgb(0x2A2A34));
    }
}

void drawCat(Canvas& c, Mood mood) {
    const double cx = P / 2.0, cy = 124;
    drawGround(c, rgb(0x8FB8E8));
    drawShoulders(c, rgb(0xE08A3A));
    const Color fur = rgb(0xF0A050), furEdge = rgb(0x8A4A14);
    Path ears;
    ears.polygon({{62, 96}, {74, 22}, {118, 66}});
    ears.polygon({{194, 96}, {182, 22}, {138, 66}});
    fill(c, ears, fur);
    fill(c, ears.stroke(3), furEdge);
    Path inner;
    inner.polygon({{76, 80}, {80, 40}, {104, 64}}).polygon({{180, 80}, {176, 40}, {152, 64}});
    fill(c, inner, rgb(0xF6B8B8));
    Path head;
    head.ellipse(cx, cy, 76, 64);
    fill(c, head, radial({cx - 20, cy - 26}, 100, rgb(0xFFC070), fur));
    fill(c, head.stroke(3), furEdge);
    Path stripes;
    stripes.moveTo(cx, cy - 62).lineTo(cx, cy - 40);
    stripes.moveTo(cx - 18, cy - 60).lineTo(cx - 14, cy - 42);
    stripes.moveTo(cx + 18, cy - 60).lineTo(cx + 14, cy - 42);
    fill(c, stripes.stroke(5, false), rgb(0xC06A20));
    Path muzzle;
    muzzle.ellipse(cx - 16, cy + 22, 22, 17).ellipse(cx + 16, cy + 22, 22, 17);
    fill(c, muzzle, rgb(0xFFF4E4));
    // Eyes: green with slit pupils, closed arcs when happy.
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * 30, y = cy - 8;
        if (mood == Mood::Happy) {
            Path arc;
            arc.moveTo(x - 12, y + 4).quadTo(x, y - 10, x + 12, y + 4);
            fill(c, arc.stroke(5, false), kDark);
        } else {
            Path eye;
            eye.ellipse(x, y, 13, mood == Mood::Sad ? 9 : 12);
            fill(c, eye, rgb(0x7ED35A));
            fill(c, eye.stroke(2.5), kDark);
            Path slit;
            slit.ellipse(x, y + (mood == Mood::Sad ? 2 : 0), 3, mood == Mood::Sad ? 7 : 10);
            fill(c, slit, kDark);
            if (mood == Mood::Sad) {
                Path lid;
                lid.moveTo(x - 14, y - 4 - side * 2).lineTo(x + 14, y - 4 + side * 2);
                fill(c, lid.stroke(4, false), furEdge);
            }
        }
    }
    Path nose;
    nose.polygon({{cx - 8, cy + 10}, {cx + 8, cy + 10}, {cx, cy + 18}});
    fill(c, nose, rgb(0xE87A8A));
    Path mouth;
    if (mood == Mood::Sad)
        mouth.moveTo(cx - 14, cy + 38).quadTo(cx, cy + 26, cx + 14, cy + 38);
    else if (mood == Mood::Happy)
        mouth.moveTo(cx - 18, cy + 24).quadTo(cx - 9, cy + 38, cx, cy + 24).quadTo(cx + 9, cy + 38, cx + 18, cy + 24);
    else
        mouth.moveTo(cx - 12, cy + 27).quadTo(cx - 6, cy + 33, cx, cy + 26).quadTo(cx + 6, cy + 33, cx + 12, cy + 27);
    fill(c, mouth.stroke(3.5, false), kDark);
    Path whiskers;
    for (int side = -1; side <= 1; side += 2)
        for (int i = -1; i <= 1; ++i)
            whiskers.moveTo(cx + side * 34, cy + 24 + i * 6).lineTo(cx + side * 80, cy + 18 + i * 12);
    fill(c, whiskers.stroke(2, false), rgb(0x4A3020, 0.8f));
}

void drawRobot(Canvas& c, Mood mood) {
    const double cx = P / 2.0;
    drawGround(c, rgb(0x9AD8C8));
    drawShoulders(c, rgb(0x8A96A8));
    const Color metal = rgb(0xC4CCD8), edge = rgb(0x4A5260);
    Path antenna;
    antenna.moveTo(cx, 50).lineTo(cx, 26);
    fill(c, antenna.stroke(5, false), edge);
    Path ball;
    ball.circle(cx, 22, 10);
    fill(c, ball, mood == Mood::Sad ? rgb(0x6A8AB0) : rgb(0xF04A3A));
    Path neck;
    neck.rect(106, 168, 44, 30);
    fill(c, neck, shade(metal, 0.8f));
    Path bolts;
    bolts.rect(54, 96, 16, 30).rect(186, 96, 16, 30);
    fill(c, bolts, shade(metal, 0.75f));
    Path head;
    head.roundRect(64, 48, 128, 124, 24);
    fill(c, head, linear({0, 48}, rgb(0xE4EAF2), {0, 172}, rgb(0x9AA4B4)));
    fill(c, head.stroke(4), edge);
    Path visor;
    visor.roundRect(78, 76, 100, 44, 14);
    fill(c, visor, rgb(0x1A2430));
    const Color led = mood == Mood::Sad ? rgb(0x6AA0FF) : rgb(0x5AF0FF);
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * 24, y = 98;
        Path eye;
        if (mood == Mood::Happy)
            eye.moveTo(x - 11, y + 5).quadTo(x, y - 11, x + 11, y + 5);
        else if (mood == Mood::Sad)
            eye.moveTo(x - 11, y - 2 - side * 4).lineTo(x + 11, y - 2 + side * 4);
        if (eye.empty()) {
            Path dot;
            dot.circle(x, y, 10);
            fill(c, dot, led);
        } else {
            fill(c, eye.stroke(6, false), led);
        }
    }
    Path grille;
    grille.roundRect(92, 132, 72, 24, 8);
    fill(c, grille, rgb(0x2A3440));
    Path mouth;
    if (mood == Mood::Happy)
        mouth.moveTo(100, 138).quadTo(128, 160, 156, 138);
    else if (mood == Mood::Sad)
        mouth.moveTo(100, 152).quadTo(128, 134, 156, 152);
    else
        mouth.moveTo(100, 144).lineTo(156, 144);
    fill(c, mouth.stroke(4, false), led);
}

void drawViking(Canvas& c, Mood mood) {
    const double cx = P / 2.0, cy = 118;
    drawGround(c, rgb(0xC8B48A));
    // Fur cloak.
    Path cloak;
    cloak.moveTo(10, P).cubicTo(14, 206, 52, 184, 96, 182).lineTo(160, 182).cubicTo(204, 184, 242, 206, 246, P).close();
    fill(c, cloak, rgb(0x7A5232));
    fill(c, cloak.stroke(3), rgb(0x3A2412));
    const Color skin = rgb(0xE8B094);
    Path head;
    head.ellipse(cx, cy, 54, 62);
    fill(c, head, skin);
    fill(c, head.stroke(3), shade(skin, 0.6f));
    drawFeatures(c, mood, cx, cy + 2, 0.95, skin, rgb(0xB0501A), false);
    Path beard;
    beard.moveTo(74, 120).cubicTo(70, 200, 110, 236, 128, 238).cubicTo(146, 236, 186, 200, 182, 120);
    beard.cubicTo(170, 150, 150, 156, 150, 156).lineTo(106, 156).cubicTo(106, 156, 86, 150, 74, 120).close();
    fill(c, beard, rgb(0xD2622A));
    fill(c, beard.stroke(3), rgb(0x7A2E0C));
    // The mouth shows on the beard.
    Path mouth;
    const double my = cy + 34;
    if (mood == Mood::Happy) {
        mouth.moveTo(cx - 18, my - 2).cubicTo(cx - 12, my + 16, cx + 12, my + 16, cx + 18, my - 2).close();
        fill(c, mouth, rgb(0x5A1418));
    } else {
        mouth.moveTo(cx - 13, my + (mood == Mood::Sad ? 5 : 2)).quadTo(cx, my + (mood == Mood::Sad ? -6 : 4), cx + 13, my + (mood == Mood::Sad ? 5 : 2));
        fill(c, mouth.stroke(4.5, false), rgb(0x5A1418));
    }
    Path moustache;
    moustache.moveTo(cx - 30, my - 2).quadTo(cx - 14, my - 14, cx, my - 8).quadTo(cx + 14, my - 14, cx + 30, my - 2);
    fill(c, moustache.stroke(8, false), rgb(0xB8501E));
    // Helmet with horns.
    Path horns;
    horns.moveTo(76, 80).cubicTo(40, 76, 24, 48, 30, 14).cubicTo(44, 40, 60, 54, 86, 60).close();
    horns.moveTo(180, 80).cubicTo(216, 76, 232, 48, 226, 14).cubicTo(212, 40, 196, 54, 170, 60).close();
    fill(c, horns, rgb(0xF2EAD6));
    fill(c, horns.stroke(3), rgb(0x8A7A5A));
    Path helmet;
    helmet.moveTo(70, 92).cubicTo(70, 34, 186, 34, 186, 92).close();
    fill(c, helmet, linear({0, 40}, rgb(0xE0E6EE), {0, 92}, rgb(0x8A96A6)));
    fill(c, helmet.stroke(3), rgb(0x3A4250));
    Path rim;
    rim.roundRect(66, 84, 124, 14, 6);
    fill(c, rim, rgb(0xB08A3A));
    fill(c, rim.stroke(2.5), rgb(0x5A4010));
}

Canvas portrait(int avatar, Mood mood) {
    Canvas c(P, P);
    switch (avatar) {
    case 1: drawHuman(c, {rgb(0x7CC4B4), rgb(0xF6D2BA), rgb(0xB5371E), rgb(0x2E8B57), Person::Long, false, false, false}, mood); break;
    case 2: drawHuman(c, {rgb(0xA4B8E0), rgb(0xEEC3A0), rgb(0x4A2C18), rgb(0x2A5AA8), Person::Short, true, false, false}, mood); break;
    case 3: drawHuman(c, {rgb(0xE0B4D8), rgb(0xD9A47C), rgb(0x1E1820), rgb(0x7A3AA0), Person::Bun, false, false, true}, mood); break;
    case 4: drawHuman(c, {rgb(0xF0C890), rgb(0xF4CCAA), rgb(0xE8C050), rgb(0xE87A1E), Person::Spiky, false, true, false}, mood); break;
    case 5: drawHuman(c, {rgb(0xB8E0A0), rgb(0xF8DAC4), rgb(0xF0D070), rgb(0xE85A9A), Person::Bob, false, false, false}, mood); break;
    case 6: drawCat(c, mood); break;
    case 7: drawRobot(c, mood); break;
    case 8: drawViking(c, mood); break;
    default: drawHuman(c, {rgb(0xF4D878), rgb(0x8A5634), rgb(0x1E1410), rgb(0xF0C020), Person::Afro, false, false, true}, mood); break;
    }
    return c;
}

}  // namespace

void makePortraits(Output& out, Made& made) {
    const Mood moods[3] = {Mood::Neutral, Mood::Happy, Mood::Sad};
    for (int avatar = 1; avatar <= 9; ++avatar)
        for (int picture = 1; picture <= 3; ++picture) {
            const Canvas pic = portrait(avatar, moods[picture - 1]);
            out.jpeg("bilder/npc/" + std::to_string(avatar) + std::to_string(picture) + ".jpg", pic, false, 90);
            made.portraits.push_back(pic);
        }
}

}  // namespace artwork
