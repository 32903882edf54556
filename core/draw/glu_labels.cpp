#include "core/draw/glu_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_glcap.h"
#include "core/draw/glu_playertransform.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "platform/gl.h"

namespace glu {

namespace {

// The bubble's colour the label plane carries (its box and lines bring their own); captions are
// lit white.
constexpr std::array<float, 4> kBubbleColour = {0.1f, 0.1f, 0.15f, 1};
constexpr std::array<float, 4> kLabelColour = {1, 1, 1, 1};
// The label plane lies this far in front of the seat's pose, so its texts are never covered
// by the table or the seat's cards.
constexpr float kLabelLift = 0.01f;
// The last seat's bubble stands further back, behind its neighbours' bubbles.
constexpr float kLastSeatBack = -0.02f;
// The bubble's lines at its text scale q are written at q times this scale of the framework's
// font, smaller when they would not fit inside the box's rim (the share of its width and height
// on each side).
constexpr float kBubbleTextScale = 1.3f;
constexpr float kBubbleMarginX = 0.1f, kBubbleMarginY = 0.16f;
// The framework's glyphs at scale 1: the pen's advance per text-width unit and a line's height
// (a glyph's height and the line breaking's 1.3 spacing).
constexpr float kTextAdvance = 0.88f / 15;
constexpr float kLineHeight = 0.088f * 1.3f;
// A caption's box is wider than its glyphs by this (times the caption's scale; a flagged caption's
// a little more), and higher than them by this many box units at least.
constexpr float kCaptionMargin = 0.1f * 0.97f, kCaptionMarginFlagged = 0.12f;
constexpr float kCaptionRimUnits = 10;

struct LabelPlane {
    std::array<float, 16> matrix{};
    std::array<float, 4> colour{1, 1, 1, 1};
    float textScale = 1;
};
LabelPlane plane;

// The colour is kept with the label plane: the bubble's box sets its own.
void setColour(const std::array<float, 4>& c, float alpha) {
    plane.colour = {c[0], c[1], c[2], c[3] * alpha};
    gl::t().Color4f(c[0], c[1], c[2], c[3] * alpha);
}

// The seat at the right edge (seat 1 and seat code 6) opens its bubble to the left.
bool opensLeft(int32_t seat) {
    return seat == 1 || seatCode(seat) == 6;
}

double charWidth(unsigned char c) {
    return drawseam::textWidth(std::string(1, static_cast<char>(c)));
}

}  // namespace

void saveLabelMatrix(float textScale) {
    auto& g = gl::t();
    g.GetFloatv(GL_MODELVIEW_MATRIX, plane.matrix.data());
    plane.textScale = textScale;
}

void beginLabel(bool scaled) {
    auto& g = gl::t();
    g.MatrixMode(GL_MODELVIEW);
    g.LoadMatrixf(plane.matrix.data());
    g.Color4f(plane.colour[0], plane.colour[1], plane.colour[2], plane.colour[3]);
    if (scaled) g.Scalef(plane.textScale, plane.textScale, plane.textScale);
}

void drawTextLines(const std::string& text, float alpha) {
    auto& g = gl::t();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.empty()) {
            g.Translatef(0, -kLineHeight / 2, 0);
        } else {
            g.PushMatrix();
            g.Translatef(-drawseam::textWidth(line) * kTextAdvance / 2, 0, 0);
            drawseam::draw3DText(line, 1, alpha);
            g.PopMatrix();
            g.Translatef(0, -kLineHeight, 0);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

void placeBubble(int32_t seat) {
    TPose pose;
    getBubblePose(seat, pose);
    playerTransformAt(seat, pose);
}

float bubbleShift(int32_t seat, int32_t players) {
    if (seat <= 1) return 0;
    if (players == 8) {
        static constexpr float kEight[] = {-20, -10, 90, 160, 100, 50, -20};  // seats 2..8
        return seat <= 8 ? kEight[seat - 2] : 0;
    }
    if (players == 7) {
        static constexpr float kSeven[] = {0, 130, 120, 50, -10};  // seats 3..7
        return seat >= 3 && seat <= 7 ? kSeven[seat - 3] : 0;
    }
    return 120;
}

BubbleBox bubbleBox(int32_t seat, size_t textLength, float widest, float height, float bounce) {
    BubbleBox b;
    b.scale = 0.6f * (textLength <= 12 ? 1.3f : 1.2f);
    b.width = ((widest * 0.07f + 0.12f) * b.scale * 497 * 0.9f + 15) * 0.53f;
    b.height = (0.8f * height + 1.5f) * 0.086f * 560 * b.scale * 0.37f;
    b.x = tableview::seatLabelPos(seat, 0) + 30;
    b.y = tableview::seatLabelPos(seat, 1) - 60 + 25 - 10 * bounce;
    if (opensLeft(seat)) b.x -= 80 + 0.78f * b.width;
    b.variant = opensLeft(seat) ? 303 : 3;
    return b;
}

void drawSpeechBubble(const std::string& text, int32_t seat, float alpha) {
    auto& g = gl::t();
    // 1. The label plane, bouncing once when the bubble first shows, spread apart by seat.
    g.Translatef(0.08f, 0.15f, kLabelLift);
    const float turn = drawseam::rotation(seat);
    const float bounce = turn >= 0 ? static_cast<float>(std::sin(turn * 3.14159265 / 180)) : 0.0f;
    g.Translatef(0, 10 * bounce / 639, 0);
    if (seat > 1) g.Translatef(bubbleShift(seat, playerCount) / 639, 0, 0);
    if (seat > 1 && seat == playerCount) g.Translatef(0, 0, kLastSeatBack);
    // 2. Colour, unlit: the bubble is a flat sign, not a lit surface.
    g.Disable(GL_LIGHTING);
    setColour(kBubbleColour, alpha * (seat == 1 ? 0.9f : 0.85f));
    // 3. Line breaking.
    const tableview::BubbleLines lines = tableview::breakBubbleText(text, playerCount, &charWidth);
    // 4. The box on the screen.
    const BubbleBox box = bubbleBox(seat, text.size(), lines.widest, lines.height, bounce);
    drawseam::drawSurfaceBox(2, 22, box.x, box.y, box.width, box.height, alpha, box.variant);
    // 5. The lines in the box's own frame: drawn in the seat's label plane they would stand
    // wherever that plane lies, below the window for seat 1 and upside down for the seats across.
    const float textAlpha = alpha * (seat == 1 ? 0.9f : 0.85f);
    for (const BubbleLine& line : bubbleLineLayout(box, lines.text))
        drawseam::drawScreenText(line.text, line.scale, line.x, line.y, textAlpha);
    setGLCap(GL_LIGHTING);
    g.DepthFunc(GL_LEQUAL);
}

std::vector<BubbleLine> bubbleLineLayout(const BubbleBox& box, const std::string& text) {
    // The lines, and how many line heights they take (a line of marks only, the ruler between
    // two chat lines, takes half a line and shows nothing).
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\r', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    auto isText = [](const std::string& line) {
        for (char c : line)
            if (static_cast<unsigned char>(c) >= 32 && c != ' ') return true;
        return false;
    };
    // The lines are measured where their glyphs land, at the scale they are drawn at: the glyphs
    // follow the window's size and shape, and a width taken at one size let the last letter run
    // into the rim of a wide window.
    auto widestAt = [&](float scale) {
        float widest = 0;
        for (const std::string& line : parts) {
            if (!isText(line)) continue;
            const drawseam::TextBox e = drawseam::screenTextExtent(line, scale);
            widest = std::max(widest, e.right - e.left);
        }
        return widest;
    };
    float units = 0;
    for (const std::string& line : parts)
        units += isText(line) ? 1.0f : 0.5f;
    std::vector<BubbleLine> out;
    const float lineHeight = drawseam::screenLineHeight();
    const float widest = widestAt(1);
    if (widest <= 0 || lineHeight <= 0 || units <= 0) return out;
    // The room inside the box's rim and its tail.
    const float innerWidth = box.width * (1 - 2 * kBubbleMarginX), innerHeight = box.height * (1 - 2 * kBubbleMarginY);
    float scale = std::min({box.scale * kBubbleTextScale, innerWidth / widest, innerHeight / (units * lineHeight)});
    // The glyphs do not grow quite in proportion to the scale: measured again at the scale found,
    // a line still too wide shrinks the text once more.
    for (int pass = 0; pass < 3; ++pass) {
        const float drawn = widestAt(scale);
        if (drawn <= innerWidth) break;
        scale *= innerWidth / drawn * 0.99f;
    }
    float y = box.y + (box.height - units * lineHeight * scale) / 2;
    for (const std::string& line : parts) {
        if (!isText(line)) {
            y += lineHeight * scale / 2;
            continue;
        }
        // Where the line is placed is not the middle of its glyphs: they stand centred on the box.
        const drawseam::TextBox e = drawseam::screenTextExtent(line, scale);
        out.push_back({line, scale, box.x + box.width / 2 - (e.left + e.right) / 2, y});
        y += lineHeight * scale;
    }
    return out;
}

void drawTableText(const std::string& text, int32_t code, bool flag, float alpha) {
    if (!drawseam::text3D()) return;
    auto& g = gl::t();
    // A caption reads in its own colours, unshaded by the table's light.
    g.Disable(GL_LIGHTING);
    drawseam::setFont(2);
    g.Translatef(kCaptionPlaceX, kCaptionPlaceY, kLabelLift);
    const bool poker = gameid::running() == gameid::kPoker;
    if (flag || poker) {
        if (poker && code == 8 && drawseam::potClass() > 0) g.Translatef(0, -0.125f, 0);
        g.Rotatef(60, 1, 0, 0);
    } else {
        g.Rotatef(kCaptionLean, 1, 0, 0);
    }
    const float r = 0.63f, textScale = 1.05f * r;
    setColour(kLabelColour, alpha);
    const std::string shown = !text.empty() && text[0] == '!' ? text.substr(1) : text;
    // The glyphs are measured where they land: a width in text units would follow the window's
    // shape, which the glyphs in the scene do not, and a wide window cut the text at its right.
    const drawseam::TextBox glyphs = drawseam::text3DBox(shown, textScale);
    const float textWidth = glyphs.right - glyphs.left;
    const float margin = flag ? r * kCaptionMarginFlagged : r * kCaptionMargin;
    const auto boxWidthUnits = static_cast<float>(numeric::round32((textWidth + margin) * 497 - 8));
    // The box is as high as the design's caption, or as the glyphs need.
    const float glyphHeightUnits = (glyphs.upper - glyphs.lower) * 497;
    const auto boxHeightUnits = static_cast<float>(
        std::max(numeric::round32(r * 67.5 * 0.88), numeric::round32(glyphHeightUnits + kCaptionRimUnits)));
    const bool turned = code == 77;
    if (turned) {
        g.PushMatrix();
        g.Rotatef(180, 0, 1, 0);
        g.Rotatef(-75, 1, 0, 0);
        g.Translatef(-0.125f, 0, 0);
    }
    // Box and text are centred on the caption's place, the box also on the glyphs' height.
    g.PushMatrix();
    g.Translatef(-boxWidthUnits / 497 / 2, (glyphs.lower + glyphs.upper + boxHeightUnits / 497) / 2, -0.001f);
    drawseam::bindDefaultTexture();
    drawseam::drawDialogBackground(boxWidthUnits, boxHeightUnits, alpha);
    g.PopMatrix();
    g.PushMatrix();
    g.Translatef(-(glyphs.left + glyphs.right) / 2, 0, 0);
    g.Color4f(1, 1, 1, alpha);
    drawseam::draw3DText(shown, textScale, alpha);
    g.PopMatrix();
    if (turned) g.PopMatrix();
    setGLCap(GL_LIGHTING);
}

}  // namespace glu
