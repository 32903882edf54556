// List drawing: one-line and multi-column lists, the scrolling marquee, tables whose long cells
// run on down their column, and the horizontal list with its text box or picture strip.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/cards/cards.h"
#include "framework/draw_elements.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"

namespace drawelements {

namespace {

void selectionBar(TElementPainter& p, const TElementLook& look, double x, double y, double w, double h) {
    p.drawSprite(-3, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h), look.spriteState, false, -8, look.alpha, 1, 1, 1, 1, 1);
}

// --- Lists of kind 13 ---------------------------------------------------------------------------

// A column text cut with ".." until it is at most `limit` wide.
std::string shortenField(TOZKApplication& app, std::string field, double limit) {
    if (app.getTextWidth(field, false) <= limit) return field;
    field += "..";
    while (field.size() > 2 && app.getTextWidth(field, false) > limit) {
        field.erase(field.size() - 2 - std::min<size_t>(3, field.size() - 2),
                    std::min<size_t>(3, field.size() - 2));
    }
    return field;
}

void drawRows(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    const TOZKElement& el = *app.element(look.d, look.e);
    const int32_t cols = el.pressPointer;
    const double a = look.a, a3 = look.a3;
    for (int32_t r = 1; r <= el.rowCount - el.TopIndex && r * el.rowHeight < el.height; ++r) {
        // Only the row under the pointer shows the element's mouse state.
        int32_t rowState = 0;
        if (look.textState == 3)
            rowState = 3;
        else if (el.rowHeight > 0 && r == (el.pointer - 5) / el.rowHeight + 1)
            rowState = el.mouseState;
        const double rowY = look.y + (r - 1) * el.rowHeight + 2;
        if (el.rowHeight != 19 && r == el.SelIndex - el.TopIndex) {
            selectionBar(p, look, look.x + 2, rowY, el.width - 8, el.rowHeight);
        }
        const std::string entry = app.getElementString(look.d, look.e, el.TopIndex + r);
        if (cols <= 1) {
            TTextCall t = elementText(look, el, entry, look.x + 4, rowY);
            t.state = rowState;
            if (!el.thirdText.str().empty())
                t.marker = app.getElementString(look.d + 1000, look.e, el.TopIndex + r);
            p.drawText(t);
            continue;
        }
        for (int32_t j = 1; j <= cols; ++j) {
            const double w = j <= 2 ? 185 : 133;
            const double cx = look.x + 4 + (j - 1) * rnd(w / a * 4 / 3);
            std::string field = TOZKFramework::getPipeField(entry, j);
            int32_t limit = rnd((look.x + 4 + (j - 1) * w) / a * 4 / 3);
            if (j <= 2) {
                field = shortenField(app, field, 15 / a3);
                limit += 150;
            } else {
                limit += 185;
            }
            TTextCall t = elementText(look, el, field, cx, rowY);
            t.state = rowState;
            t.limit = limit;
            t.marker.assign(1, '~');  // a literal here trips a false -Wrestrict of g++ 12
            p.drawText(t);
        }
    }
}

// --- Marquee ------------------------------------------------------------------------------------

void drawMarquee(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const TOZKDialog& dlg = *app.dialog(look.d);
    // 1. Scroll unless held.
    const float total = el.rowCount * 24.0f;
    if (el.mouseState != 2 && app.framesPerSecond > 0) el.scrollOffset += 50 / app.framesPerSecond;
    if (el.scrollOffset > total) el.scrollOffset = 0;
    if (el.scrollOffset < 0) el.scrollOffset += total;
    for (int32_t r = 1; r <= el.rowCount - el.TopIndex; ++r) {
        // 2. Row position.
        double top = (r - 1) * 24 * el.scale * 1.1 * 1.3 + look.y + 220 - el.scrollOffset;
        if (top < look.y) top += total;
        // 3. Rows fade in at the top and out at the bottom.
        if (!(top > look.y)) continue;
        double alpha = look.alpha;
        if (top - look.y < 100)
            alpha = look.alpha * (top - look.y) / 100;
        else if (top >= el.height - 100)
            alpha = look.alpha * (el.height - top) / 100;
        if (!(alpha > 0)) continue;
        // 4. Text.
        std::string text = app.getElementString(look.d, look.e, el.TopIndex + r);
        const double scale = r == 1 ? 1.5 * el.scale : el.scale;
        double cx = look.x + rnd(75 / look.a3);
        if (startsWith(text, '!')) {
            text.erase(0, 1);
            cx += rnd((el.width - app.getTextWidth(text, false) * 11.5 * scale) / 2);
        }
        // 5. The Curved style bends the rows.
        if (app.appopt.windowStyle == 3)
            cx = cx - 36 * std::sin(std::numbers::pi * (dlg.top + top) / 600) + 30;
        else
            cx -= 5;
        TTextCall t = elementText(look, el, text, cx + 43 - 40 * look.a3 + 4, top);
        t.mode = 9;
        t.speed = 0;
        t.alpha = static_cast<float>(alpha);
        t.scale = static_cast<float>(scale);
        p.drawText(t);
    }
}

// --- Tables -------------------------------------------------------------------------------------

// The room a score list's cell keeps free beside its text, so neighbouring cells never touch,
// and the width of its first column, which holds a game's number or a seat's place.
constexpr double kScoreCellGap = 6;
constexpr double kScoreNumberColumn = 40;

// How wide a text is drawn at `scale`, in window units: the glyphs' own walk, which the text
// routine's width count (for cutting) leaves the element scale out of.
double drawnWidth(TOZKApplication& app, const std::string& text, double scale) {
    const TOZKApplication::TextExtent e = app.textExtent(text, static_cast<float>(scale), 0, 0, 0);
    return e.empty() ? 0 : e.right;
}

// A text shortened with ".." until it is drawn at most `room` wide (empty when not even ".."
// fits). Blanks before the cut go with it, so the points follow the last word.
std::string fitToRoom(TOZKApplication& app, std::string text, double room, double scale) {
    if (drawnWidth(app, text, scale) <= room) return text;
    while (!text.empty()) {
        text.pop_back();
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (drawnWidth(app, text + "..", scale) <= room) return text + "..";
    }
    return drawnWidth(app, "..", scale) <= room ? ".." : std::string();
}

void drawTable(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const TOZKDialog& dlg = *app.dialog(look.d);
    el.rowHeight = 21;
    const int32_t cols = std::max<int32_t>(1, el.pressPointer);
    const double a = look.a, a3 = look.a3;
    const int32_t count = el.Stringscount;
    const int game = gameid::running();
    const bool manySeats = (game == gameid::kZibZib || game == gameid::kSchwimmen || game == gameid::kRomme ||
                            game == gameid::kCanasta || game == gameid::kGoFish || game == gameid::kOldMaid) &&
                           playerCount > 4;
    const std::string third = el.thirdText.str();
    const bool highlightTable = app.getCaptionText(look.d, look.e) == "highlight";
    // The score list's tables are grids of one line a cell: each row there is a game of the match
    // or a sum, so a text keeps to its own cell (shortened where it must be) and never runs on
    // over the rows below, and the last column (the game's description, the sum's label) reaches
    // the table's right edge.
    const bool scoreList = dlg.name.str() == "Spielliste";
    // A score list of two sides (two players, or Jass's two teams of two names) gives each side
    // twice the room: the game's description keeps plenty beside them.
    double seatColumnFactor = 1;
    if (scoreList && el.value != -7) {
        int32_t sides = 0;
        for (int32_t j = 2; j < cols; ++j) {
            std::string title = app.getElementString(look.d, look.e, j);
            sides += title.find_first_not_of("!^") != std::string::npos;
        }
        if (sides <= 2) seatColumnFactor = 2;
    }
    // The first column holds numbers, but its heading ("Platz", "Place") is whole however narrow
    // the window's aspect makes the column.
    double headingRoom = 0;
    if (scoreList) {
        std::string heading = app.getElementString(look.d, look.e, 1);
        heading.erase(0, std::min(heading.find_first_not_of("!^"), heading.size()));
        if (!heading.empty()) headingRoom = drawnWidth(app, heading, el.scale) + kScoreCellGap;
    }
    // Rows of each column still taken by a cell above that ran on.
    std::vector<int32_t> coveredUntil(static_cast<size_t>(cols) + 1, -1);

    const int32_t first = el.TopIndex * cols + 1;
    for (int32_t n = first; n <= count; ++n) {
        const int32_t R = (n - first) / cols, j = (n - first) % cols + 1;
        if (R > el.visibleRows) break;
        // 8. The selection bar goes under its row: drawn over the first cell it hid the place
        // number of the score list's own seat.
        if (j == 1 && R > 0 && el.SelIndex - el.TopIndex == R) {
            selectionBar(p, look, look.x + 2, look.y + (R - 1) * 21 + 12, el.width - 3, 21);
        }
        if (R <= coveredUntil[static_cast<size_t>(j)]) continue;
        // 2. Cell geometry.
        double cw = 68;
        if (el.value == -7) cw = game == gameid::kZibZib ? (R <= 1 ? 125 : 130) : 112;
        if (manySeats) cw = rnd(cw * 0.88);
        double ry = rnd((R * 24 - 19) * 0.88);
        double cx = (j - 1) * cw - (cols > 1 ? 30 : 6) + rnd(5 / a3);
        // A table of one column is running text (the help's chapters, wrapped to the table's
        // width): its cell reaches the table's right edge. A cell of the columns' width would cut
        // every line after a word or two and run the rest on over the lines below.
        if (cols == 1) cw = (el.width - 16) * a * 3 / 4 - cx;
        // 3. Titles in row 0; the last row of entries sits at the bottom.
        std::string text = app.getElementString(look.d, look.e, R == 0 ? j : n);
        // The score list's rows stay in their own lines: pinned to the bottom, a list's only row
        // (Jass's sums, Schnapsen's Bummerl) would stand under its box.
        if (R > 0 && n >= count - cols + 1 && !scoreList) ry = el.height;
        double scale = el.scale;
        double textDx = 0, textDy = 0;
        // 4. Centred and two-line cells; a centred cell can be a two-line one too ("!^").
        const bool centred = startsWith(text, '!');
        if (centred) text.erase(0, 1);
        const bool twoLine = startsWith(text, '^');
        if (twoLine) text.erase(0, 1);
        double cellLeft = look.x + 8 + rnd(cx / a * 4 / 3);
        if (scoreList) {
            // The score list's columns, in window units, from the table's left edge on (the first
            // column's numbers stand inside its box); the last one reaches its right edge.
            const double edge = look.x + el.width - 4;
            const double first = std::max(std::min(cw, kScoreNumberColumn) * 4 / 3 / a, headingRoom);
            const double seatWidth = cw * seatColumnFactor * 4 / 3 / a;
            const double left = std::min(edge, look.x + 4 + (j == 1 ? 0 : first + (j - 2) * seatWidth));
            const double right = j == cols ? edge : std::min(edge, left + (j == 1 ? first : seatWidth));
            text = fitToRoom(app, text, right - left - kScoreCellGap, scale);
            cellLeft = centred ? left + rnd((right - left - drawnWidth(app, text, scale)) / 2) : left + kScoreCellGap / 2;
        } else if (centred) {
            cx += rnd((cw - app.getTextWidth(text, false) * 11.5 * scale) / 2);
            cellLeft = look.x + 8 + rnd(cx / a * 4 / 3);
        }
        if (twoLine) {
            const bool firstWide =
                n == first && n + 1 <= count &&
                app.getTextWidth(app.getElementString(look.d, look.e, n + 1), false) * 11.5 > 90;
            if ((!firstWide || highlightTable) && el.storedWidth != 623 && cols > 1) {
                const double half =
                    (scoreList ? drawnWidth(app, text, scale) : app.getTextWidth(text, false) * 11.5 * scale) / 2;
                TTextCall bar = elementText(look, el, "|", cellLeft + half, look.y + ry);
                p.drawText(bar);
            }
            textDy -= 17;
            if (cols == 1) textDx -= 7;
            if (R > 0) textDy += 7;
        }
        // 6. Measure against the cell's right edge, then draw.
        TTextCall t = elementText(look, el, text, cellLeft + textDx, look.y + ry + textDy);
        // The score list's cells are fitted already: nothing is cut and nothing runs on.
        if (!scoreList) {
            t.limit = rnd(look.x + 8 + (cx + cw) / a * 4 / 3);
            t.keepRest = 1;
        }
        if (el.value == -7 && third.size() >= 2 && third[1] >= '0' && third[1] <= '9' && R > 0 &&
            R >= (third[1] - '0') - el.TopIndex) {
            t.alpha = look.alpha / 2;
        }
        if (R == 0 && el.storedWidth == 623) {
            ui::skin().currentFont = 0;
            t.scale = static_cast<float>(scale * 1.2);
            t.y += 10;
            t.x = static_cast<float>(look.x + rnd(cx / a * 4 / 3) - 2 + textDx);
        }
        if (R > 0 && !third.empty()) t.marker = app.getElementString(look.d + 1000, look.e, n);
        TTextCall measure = t;
        measure.mode = 11;
        std::string rest = p.drawText(measure);
        // A word wider than its whole cell would hand itself back on every row below and never
        // show: it is cut to the cell instead, on its own line.
        if (rest.size() > 1 && rest.compare(1, std::string::npos, text) == 0) {
            t.keepRest = 0;
            t.marker.assign(1, '~');
            rest.clear();
        }
        p.drawText(t);
        if (R == 0 && el.storedWidth == 623) ui::skin().currentFont = 2;
        // 7. The rest runs on down the column, one line per row.
        // A bare marker (the pointer rests on an uncut cell) has nothing to run on: the cells below stay.
        for (int32_t k = 1; startsWith(rest, '>') && rest.size() > 1 && R + k <= el.visibleRows; ++k) {
            TTextCall more = t;
            more.text = rest.substr(1);
            more.marker.clear();
            more.y = static_cast<float>(look.y + ((R + k - 1) * el.rowHeight) * 0.88 + 11);
            TTextCall cut = more;
            cut.mode = 11;
            rest = p.drawText(cut);
            more.mode = 5;
            p.drawText(more);
            more.mode = 2;
            p.drawText(more);
            coveredUntil[static_cast<size_t>(j)] = R + k;
        }
    }
}

// --- Horizontal lists ---------------------------------------------------------------------------

int32_t spriteStateOf(TOZKApplication& app, int32_t d, int32_t e) {
    if (!app.isElement(d, e)) return 0;
    const TOZKElement& el = *app.element(d, e);
    return el.enabled ? el.mouseState : 3;
}

void drawTextBox(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const TOZKDialog& dlg = *app.dialog(look.d);
    // 1. The chosen entry is the caption the linked elements show.
    el.caption.set(app.getElementString(look.d, look.e, el.TopIndex, 26));
    // 2. The box element.
    int32_t box = look.e + 3;
    if (el.linkCount >= 3 && app.isElement(look.d, el.links[3]))
        box = el.links[3];
    else if (el.linkCount >= 1 && app.isElement(look.d, el.links[1]))
        box = el.links[1];
    if (!app.isElement(look.d, box)) return;
    const TOZKElement& b = *app.element(look.d, box);
    const double bx = b.x + dlg.x;
    const double bw = b.width;
    // 3. Face or surface box.
    const int32_t state = (el.mouseState == 2 && b.mouseState == 2) ? 2 : 0;
    bool buttonFace = false;
    if (b.owner >= 1 && b.owner <= kElementSlots && app.isElement(look.d, b.owner)) {
        const std::string ownerCaption = app.getCaptionText(look.d, b.owner);
        buttonFace = startsWith(ownerCaption, char(6)) || startsWith(ownerCaption, char(7));
    }
    if (buttonFace) {
        p.drawSprite(1, static_cast<float>(bx), look.y - 1, static_cast<float>(rnd(1 / look.a3 + bw)), 22,
                     state, false, -8, look.alpha, 0, 1, 1, 1, 1);
    } else {
        p.drawSurfaceBox(el.role == 30 ? 6 : 5, 12, 12, static_cast<float>(bx), look.y - 1,
                         static_cast<float>(4 / look.a3 + bw), 25, look.alpha, state, 0, -1);
    }
}

void drawPictureStrip(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const int32_t n = el.Stringscount;
    const bool framed = el.value < 0;
    double y = look.y;
    int32_t offsetType = look.spriteState;
    // 1. The framed form draws no name; the plain one names its picture below it, from the
    // first frame on, as the text form does.
    if (!framed) el.caption.set(app.getElementString(look.d, look.e, el.TopIndex, 26));
    if (framed) {
        el.caption.set("#HL_Image");
        offsetType = spriteStateOf(app, look.d, look.e + 3);
        if (n >= 5 && el.thumbSize > 80) y -= el.thumbSize - 44;
    }
    if (n <= 0) return;
    // 2. Place.
    const double speed = el.speed;
    const int32_t h = rnd(el.thumbSize * 0.82);
    const int32_t w = rnd((el.width + 20) * speed);
    double x = look.x + 10 + rnd((1 - speed) * el.width / 2);
    if (framed && n >= 5) x = rnd(look.x + 7 - 7 * look.a3 + 10 + rnd((1 - speed) * el.width / 2));
    const double top = !framed ? y - h - 3 : n < 5 ? y - h + 2 : y + 2;
    // 3. The entry's picture in the strip (two rows of pictures above five).
    const double t = el.TopIndex;
    double u0, u1;
    int32_t part;
    if (n > 5) {
        if (t > n / 2.0)
            u0 = (2 * t - 2) / n - 1, u1 = 2 * t / n - 1, part = 1;
        else
            u0 = (2 * t - 2) / n, u1 = 2 * t / n, part = 2;
    } else {
        u0 = (t - 1) / n, u1 = t / n, part = 0;
    }
    p.drawTextureRegion(std::abs(el.value), static_cast<float>(x), static_cast<float>(top),
                        static_cast<float>(w), static_cast<float>(h), offsetType, static_cast<float>(u0),
                        static_cast<float>(u1), look.alpha, part);
}

}  // namespace

void drawList(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    const TOZKElement& el = *app.element(look.d, look.e);
    if (el.kind == ekList || el.kind == ekLongList) {
        p.drawSurfaceBox(7, 12, 12, look.x, look.y - 1, static_cast<float>(el.width + 4 / look.a3),
                         static_cast<float>(el.height + 5), look.alpha, 0, 0, -1);
    }
    switch (el.kind) {
        case ekList:
            drawRows(app, p, look);
            break;
        case ekMarquee:
            drawMarquee(app, p, look);
            break;
        case ekLongList:
            drawTable(app, p, look);
            break;
        case ekHorList:
            if (el.value < 0 || (el.value > 0 && el.thumbSize > 0))
                drawPictureStrip(app, p, look);
            else
                drawTextBox(app, p, look);
            break;
        default:
            break;
    }
}

}  // namespace drawelements
