#include "controller/panels/nameplates.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/panels/seatlabels.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/cards/cards.h"
#include "core/draw/glu_frame.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"

namespace tableview {

namespace {

constexpr float kStatusGap = 6;       // between the plate and the status box
// The plate's drawn box reaches a little below its height too: a line under it keeps this far.
constexpr float kStatusBelowGap = 18;
constexpr float kStatusPadding = 16;  // around the status text
constexpr float kStatusLineHeight = 22;
constexpr float kStatusRightLimit = 600;
// At the chip tables the player's hand lies left of his plate, its right end (at the largest cards)
// about here: his own line keeps right of it.
constexpr float kOwnHandRight = 475;
// The game's line over a plate (War's card counts): a little smaller than the name, still read at
// the smallest window.
constexpr float kCaptionScale = 0.9f;
constexpr float kCaptionPadding = 8;
// The plate's drawn box reaches a little above its row and a little right of its width.
constexpr float kCaptionGap = 14;
constexpr float kCaptionBelowGap = 6;
// A portrait is drawn a little lower than its label point: its foot lies this far below the
// point plus its size.
constexpr float kPortraitReachBelow = 26;
// Of the plate's nominal width, the part its drawn box reaches left of its anchor.
constexpr float kPlateReachLeft = 0.32f;
// The line stays inside the narrowest window and left of the column of buttons at its right edge.
constexpr float kCaptionLeftLimit = 4;
constexpr float kCaptionRightLimit = 756;
constexpr float kMarkerSize = 32;  // virtual units
constexpr float kMarkerGap = -4;  // the picture has a margin of its own
constexpr float kMarkerLift = 26;  // a marker standing on its plate: its bottom above the box drawn round the plate
// The names and the status lines.
constexpr int32_t kPlateFont = 1;
// The plate of the seat whose turn it is stands out in the skin's accent colour.
constexpr int32_t kHighlightColour = 10;

// Seat codes 1 and 6 sit at the right edge: their bubble opens to the left.
bool opensLeft(int32_t seat) {
    const int32_t code = seat == 1 ? 1 : glu::seatCode(seat);
    return code == 1 || code == 6;
}

std::string ownStatus(TOZKApplication& app, int32_t seat) {
    if (seat < 1 || seat > 10 || speech::hudDialog <= 0 || speech::bubbleElements[seat] <= 0) return {};
    return app.getCaptionText(speech::hudDialog, speech::bubbleElements[seat]);
}

// How far down the window, in virtual units (up when negative), a box must move to lie clear of
// the trick's cards drawn this frame: 0 where it lies clear. `at(dy)` is the box on the window
// moved dy units down.
float offTheTrick(TOZKApplication& app, const std::function<TOZKWindowBox(float)>& at) {
    constexpr double kGap = 4;  // pixels between the box and the cards
    const int32_t game = gameid::running();
    if (game == gameid::kRomme || game == gameid::kGinRummy || game == gameid::kCanasta) return 0;
    const glu::PixelRect reach = glu::drawnTrickReach();
    if (reach.empty()) return 0;
    const double h = app.clientHeight;
    TOZKWindowBox cards;
    cards.left = reach.x0, cards.right = reach.x1, cards.top = h - reach.y1, cards.bottom = h - reach.y0;
    const TOZKWindowBox box = at(0);
    if (!box.meets(cards)) return 0;
    const double perUnit = (at(100).top - box.top) / 100;
    if (perUnit <= 0) return 0;
    const double up = box.bottom - cards.top + kGap, down = cards.bottom - box.top + kGap;
    const bool fitsAbove = box.top - up >= 0, fitsBelow = box.bottom + down <= h;
    if (fitsAbove && (up <= down || !fitsBelow)) return static_cast<float>(-up / perUnit);
    if (fitsBelow) return static_cast<float>(down / perUnit);
    return 0;
}

}  // namespace

// The seat's marker (its picture says what the seat is to do), left of its plate. The plate's box
// is anchored at (x, y) but drawn larger than its nominal width: its left edge lies about a third
// of that width further left, its middle a little below y + the plate's height / 2.
void drawSeatMarker(TOZKApplication& app, int32_t seat, float x, float y, float plateWidth) {
    if (seat < 1 || seat > 6) return;
    const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudSeatIcons[seat];
    if (d <= 0 || e <= 0 || !app.isDialog(d) || !app.isElement(d, e) || !app.isElementVisible(d, e)) return;
    const TOZKElement* marker = app.element(d, e);
    if (!marker || marker->value <= 0 || marker->fade.alpha <= 0) return;
    // In the chip games seat 1's money is written on the table just left of its plate, where the
    // marker would cover its end: there the marker stands on the plate's left end.
    const int32_t game = gameid::running();
    const bool moneyBeside = seat == 1 && (game == gameid::kBlackjack || game == gameid::kPoker);
    const float left = moneyBeside ? x : x - 0.32f * plateWidth - kMarkerGap - kMarkerSize;
    float top = moneyBeside ? y - kMarkerSize - kMarkerLift : y + 6 - kMarkerSize / 2;
    // A completed trick's card landing by the plate would hide the marker's picture.
    top += offTheTrick(app, [&](float dy) {
        constexpr float half = kMarkerSize / 2;
        return app.screenDrawOnWindow(left + half, top + dy + half, half / 639, half / 639);
    });
    auto& g = gl::t();
    g.PushMatrix();
    app.beginScreenDraw(left, top);
    app.drawTexturedQuad(marker->value, kMarkerSize, kMarkerSize, marker->fade.alpha, 0, 0, -1);
    g.PopMatrix();
}

namespace {

// The boxes over the table that tell about it (a game's result, a question, a message): the
// framework's message box and the network result panel, while drawn.
bool tellsAboutTable(TOZKApplication& app, int32_t d) {
    if (d <= 0 || !app.isDialog(d) || !app.coversTable(d)) return false;
    const TOZKDialog& dl = app.diags.dialogs[d];
    return dl.used && dl.shown && (dl.window == 0 || app.currentDialog == d);
}

// A status line stays readable while such a box lies over its place: it stands just above the box,
// or just below where the window leaves no room above (a box covers what the table draws beneath
// it).
void keepClearOfBoxes(TOZKApplication& app, StatusBox& box) {
    constexpr double kGap = 4;  // pixels between the line and the box
    for (const int32_t d : {app.messageDialog, app.shellDialogs.di_meldung}) {
        if (!tellsAboutTable(app, d)) continue;
        const TOZKWindowBox over = app.dialogOnWindow(d);
        const TOZKWindowBox line = ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y, box.width,
                                                          box.height);
        if (!line.meets(over)) continue;
        // Pixels per virtual unit down the window, where the line is.
        const TOZKWindowBox lower = ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y + 100,
                                                           box.width, box.height);
        const double perUnit = (lower.top - line.top) / 100;
        if (perUnit <= 0) continue;
        if (over.top - (line.bottom - line.top) - kGap >= 0)
            box.y -= static_cast<float>((line.bottom - over.top + kGap) / perUnit);
        else if (over.bottom + (line.bottom - line.top) + kGap <= app.clientHeight)
            box.y += static_cast<float>((over.bottom - line.top + kGap) / perUnit);
    }
}

// A status line stays readable over a trick that lies on the table (a completed trick waits there
// before it is taken): it moves up or down out of the cards' reach as the frame drew them, the
// shorter way that stays inside the window. The rummy games' melds lie in that pile across the
// table: the lines keep their places there.
void keepClearOfTrick(TOZKApplication& app, StatusBox& box) {
    box.y += offTheTrick(app, [&](float dy) {
        return ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y + dy, box.width, box.height);
    });
}

// A skinned box is drawn beyond its nominal place by its frame, the plate's more than a line's:
// the line's box, as drawn, is moved clear of its plate's (on the side the line stands) and into
// the window, left of the buttons at its right edge. False when a line beside the plate reaches
// those buttons.
bool keepClearOfPlate(TOZKApplication& app, int32_t seat, StatusBox& box) {
    constexpr double kGap = 3;  // pixels between the line and the plate
    const auto width = static_cast<float>(plateWidth(app.getAspect()));
    const TOZKWindowBox plate =
        ui::surfaceBoxOnWindow(app, 5, 1, seatLabelPos(seat, 0), plateRow(seat), width, kPlateHeight);
    const TOZKWindowBox line = ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y, box.width, box.height);
    const TOZKWindowBox moved =
        ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x + 100, box.y + 100, box.width, box.height);
    const double perX = (moved.left - line.left) / 100, perY = (moved.top - line.top) / 100;
    if (plate.empty() || line.empty() || perX <= 0 || perY <= 0) return true;
    double dx = 0, dy = 0;
    if (box.place == StatusBox::kBeside)
        dx = std::max(0.0, plate.right + kGap - line.left);
    else if (box.place == StatusBox::kUnder)
        dy = std::max(0.0, plate.bottom + kGap - line.top);
    else
        dy = -std::max(0.0, line.bottom - (plate.top - kGap));
    // The player's line under his plate starts where the plate does, right of his hand.
    if (seat == 1 && box.place == StatusBox::kUnder) dx = std::max(0.0, plate.left - line.left);
    // The window's usable width: inside it, and left of the right edge's buttons.
    const double right = std::min(static_cast<double>(app.clientWidth) - kGap,
                                  line.left + (kCaptionRightLimit - box.x) * perX);
    const bool fits = line.right + dx <= right;
    if (box.place != StatusBox::kBeside) {
        if (line.right + dx > right) dx = right - line.right;
        if (line.left + dx < kGap) dx = kGap - line.left;
    }
    box.x += static_cast<float>(dx / perX);
    box.y += static_cast<float>(dy / perY);
    return box.place != StatusBox::kBeside || fits;
}

// Where a seat's portrait lands on the window (the largest face: the avatars' smaller one lies
// inside it).
TOZKWindowBox portraitOnWindow(const TOZKApplication& app, int32_t seat) {
    const float size = PortraitBlend{}.size;
    // The picture is drawn from the label point rightwards and downwards, in 639ths of a scene unit.
    const float half = size / 639 / 2;
    return app.screenDrawOnWindow(seatLabelPos(seat, 0) + size / 2, seatLabelPos(seat, 1) + size / 2, half, half);
}

// The action bar's buttons (and its texts) that a box on the window meets, joined into one box:
// false when it meets none, or no bar is shown. The buttons lie where the pointer finds them.
bool barButtonsMet(TOZKApplication& app, const TOZKWindowBox& at, TOZKWindowBox& met) {
    constexpr double kGap = 4;  // pixels between a line and a button
    const int32_t d = tablepanels::di_ingamedialog;
    if (d <= 0 || !app.isDialog(d) || app.clientWidth <= 0 || app.clientHeight <= 0) return false;
    const TOZKDialog& dl = app.diags.dialogs[d];
    if (!dl.used || !dl.shown) return false;
    const double sx = app.clientWidth / 807.0, sy = app.clientHeight / 607.0;
    bool meets = false;
    for (int32_t e = 1; e <= dl.count; ++e) {
        const TOZKElement& el = dl.elements[e];
        if (!el.visible || (el.kind != ekButton && el.kind != ekText && el.kind != ekLabel)) continue;
        const std::string caption = app.getCaptionText(d, e);
        if (caption.empty() || caption == "_") continue;
        TOZKWindowBox b;
        b.left = (dl.x + el.x) * sx - kGap, b.right = (dl.x + el.x + el.width) * sx + kGap;
        b.top = (dl.top + el.y) * sy - kGap, b.bottom = (dl.top + el.y + el.height) * sy + kGap;
        if (b.empty() || !at.meets(b)) continue;
        if (!meets) met = b;
        met.left = std::min(met.left, b.left), met.right = std::max(met.right, b.right);
        met.top = std::min(met.top, b.top), met.bottom = std::max(met.bottom, b.bottom);
        meets = true;
    }
    return meets;
}

TOZKWindowBox shifted(const TOZKWindowBox& at, double dx, double dy) {
    TOZKWindowBox b = at;
    b.left += dx, b.right += dx, b.top += dy, b.bottom += dy;
    return b;
}

TOZKWindowBox plateOnWindow(const TOZKApplication& app, int32_t seat) {
    const auto width = static_cast<float>(plateWidth(app.getAspect()));
    return ui::surfaceBoxOnWindow(app, 5, 1, seatLabelPos(seat, 0), plateRow(seat), width, kPlateHeight);
}

// An opponent's line under his portrait stands level with the action bar: while the bar's buttons
// reach it, it moves out to its side of the window past the buttons it meets, where the window
// leaves room for it. Where it does not (a bar of many answers spans the smallest window), the line
// stands level with its plate on the table's side of it, above the bar's row.
void keepClearOfBar(TOZKApplication& app, int32_t seat, StatusBox& box) {
    constexpr double kGap = 4;  // pixels between the line and a button or its plate
    if (seat == 1 || box.place != StatusBox::kUnder) return;
    const TOZKWindowBox line = ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y, box.width, box.height);
    const TOZKWindowBox moved =
        ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x + 100, box.y + 100, box.width, box.height);
    const double perX = (moved.left - line.left) / 100, perY = (moved.top - line.top) / 100;
    if (line.empty() || perX <= 0 || perY <= 0) return;
    const auto inWindow = [&](const TOZKWindowBox& at) {
        return at.left >= kGap && at.right <= app.clientWidth - kGap && at.top >= kGap &&
               at.bottom <= app.clientHeight - kGap;
    };
    TOZKWindowBox met;
    if (!barButtonsMet(app, line, met)) return;
    const bool leftSide = (line.left + line.right) / 2 < app.clientWidth / 2.0;
    const double outward = leftSide ? met.left - line.right : met.right - line.left;
    if (line.left + outward >= kGap && line.right + outward <= app.clientWidth - kGap) {
        box.x += static_cast<float>(outward / perX);
        return;
    }
    // The plate lies at the portrait's foot: the line keeps clear of both.
    const TOZKWindowBox plate = plateOnWindow(app, seat);
    const TOZKWindowBox portrait = portraitOnWindow(app, seat);
    if (plate.empty() || portrait.empty()) return;
    const double dx = leftSide ? std::max(plate.right, portrait.right) + kGap - line.left
                               : std::min(plate.left, portrait.left) - kGap - line.right;
    const double dy = (plate.top + plate.bottom) / 2 - (line.top + line.bottom) / 2;
    const TOZKWindowBox beside = shifted(line, dx, dy);
    if (!inWindow(beside) || barButtonsMet(app, beside, met)) return;
    box.x += static_cast<float>(dx / perX);
    box.y += static_cast<float>(dy / perY);
    box.place = StatusBox::kBeside;
}

// A trick lying on the table may reach an opponent's line (under his portrait, or beside it where
// the bar sent it): moved up or down by a card's height it would lie on his plate and face or
// further into the table. It takes another place by his plate and portrait instead: level with the
// plate or with the portrait's top, beside both, on the side where the window has more room first;
// over the portrait; or against the window's edge on his side. The first place clear of the trick,
// of every card, plate and face, of the bar's buttons and inside the window, left of the buttons at
// its right edge, is taken; where none is, the line keeps its place.
void keepClearOfTrickByPlate(TOZKApplication& app, int32_t seat, StatusBox& box) {
    constexpr double kGap = 4;  // pixels between the line and what it keeps clear of
    const int32_t game = gameid::running();
    if (seat == 1 || game == gameid::kRomme || game == gameid::kGinRummy || game == gameid::kCanasta) return;
    const glu::PixelRect reach = glu::drawnTrickReach();
    if (reach.empty() || app.clientWidth <= 0 || app.clientHeight <= 0) return;
    const double h = app.clientHeight;
    const auto onWindow = [&](const glu::PixelRect& r) {
        TOZKWindowBox b;
        b.left = r.x0 - kGap, b.right = r.x1 + kGap, b.top = h - r.y1 - kGap, b.bottom = h - r.y0 + kGap;
        return b;
    };
    const TOZKWindowBox line = ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x, box.y, box.width, box.height);
    if (!line.meets(onWindow(reach))) return;
    const TOZKWindowBox moved =
        ui::surfaceBoxOnWindow(app, box.surface, box.variant, box.x + 100, box.y + 100, box.width, box.height);
    const double perX = (moved.left - line.left) / 100, perY = (moved.top - line.top) / 100;
    const TOZKWindowBox plate = plateOnWindow(app, seat), portrait = portraitOnWindow(app, seat);
    if (line.empty() || plate.empty() || portrait.empty() || perX <= 0 || perY <= 0) return;

    // 1. What the line must not meet: every pile's cards, plate and face, with a gap round each.
    std::vector<TOZKWindowBox> taken;
    for (int32_t pile = 1; pile <= kPileCount; ++pile) {
        const glu::PixelRect r = glu::drawnPileReach(pile);
        if (!r.empty()) taken.push_back(onWindow(r));
    }
    for (int32_t s = 1; s <= cg.playerCount && s <= 10; ++s)
        for (TOZKWindowBox b : {plateOnWindow(app, s), portraitOnWindow(app, s)}) {
            if (b.empty()) continue;
            b.left -= kGap, b.right += kGap, b.top -= kGap, b.bottom += kGap;
            taken.push_back(b);
        }
    const double right = std::min(static_cast<double>(app.clientWidth), line.left + (kCaptionRightLimit - box.x) * perX);
    const auto clear = [&](const TOZKWindowBox& at) {
        if (at.left < kGap || at.right > right - kGap || at.top < kGap || at.bottom > h - kGap) return false;
        TOZKWindowBox met;
        if (barButtonsMet(app, at, met)) return false;
        return std::none_of(taken.begin(), taken.end(), [&](const TOZKWindowBox& b) { return at.meets(b); });
    };

    // 2. The places, nearest the seat first.
    const double w = line.right - line.left, lh = line.bottom - line.top;
    const double seatLeft = std::min(plate.left, portrait.left), seatRight = std::max(plate.right, portrait.right);
    const bool roomLeft = seatLeft > right - seatRight;
    const double besideLeft = seatLeft - kGap - w, besideRight = seatRight + kGap;
    const double sides[2] = {roomLeft ? besideLeft : besideRight, roomLeft ? besideRight : besideLeft};
    const double plateLevel = (plate.top + plate.bottom) / 2 - lh / 2;
    std::vector<std::pair<double, double>> places;  // left, top
    for (const double top : {plateLevel, portrait.top})
        for (const double left : sides)
            places.emplace_back(left, top);
    // Over the portrait, and over the fan he holds up before its top.
    const double middle = (seatLeft + seatRight) / 2 - w / 2;
    places.emplace_back(middle, portrait.top - kGap - lh);
    const glu::PixelRect fan = seat <= kPileCount ? glu::drawnPileReach(seat) : glu::PixelRect();
    if (!fan.empty()) places.emplace_back(middle, std::min(portrait.top, onWindow(fan).top) - kGap - lh);
    const bool leftHalf = (seatLeft + seatRight) / 2 < app.clientWidth / 2.0;
    places.emplace_back(leftHalf ? 0 : right, line.top);
    for (auto [left, top] : places) {
        left = std::max(2 * kGap, std::min(left, right - 2 * kGap - w));
        const TOZKWindowBox at = shifted(line, left - line.left, top - line.top);
        if (!clear(at)) continue;
        box.x += static_cast<float>((left - line.left) / perX);
        box.y += static_cast<float>((top - line.top) / perY);
        box.place = StatusBox::kBeside;
        return;
    }
}

float statusAlpha(TOZKApplication& app, int32_t seat) {
    if (seat < 1 || seat > 10 || speech::hudDialog <= 0) return 0;
    TOZKElement* e = app.element(speech::hudDialog, speech::bubbleElements[seat]);
    return e ? e->fade.alpha : 0;
}

}  // namespace

StatusBox captionBox(int32_t seat, float textWidth, float plateWidth, bool beside) {
    StatusBox b;
    const float x = seatLabelPos(seat, 0), y = plateRow(seat);
    b.width = textWidth + 2 * kCaptionPadding;
    b.height = kStatusLineHeight * kCaptionScale + kCaptionPadding;
    // The middle of the plate as drawn (its box reaches further left than its anchor).
    const float middle = x + plateWidth * (1 - kPlateReachLeft) / 2;
    const auto within = [&](float left) {
        return std::max(kCaptionLeftLimit, std::min(left, kCaptionRightLimit - b.width));
    };
    // Where the seats' cards lie before them the lines stand over the plates, the player's too
    // (the bar lies far from his plate there).
    const bool linesOver = cg.playerCount >= 2 && plateRow(2) == seatLabelPos(2, 1);
    if (seat == 1 && !linesOver) {
        // The player's plate: the action bar stands above it, his hand left of it and his
        // portrait below it; the line goes right of it, level with it, where it fits.
        b.x = x + plateWidth + kCaptionGap;
        b.y = y + kPlateHeight / 2 - b.height / 2;
        b.place = StatusBox::kBeside;
        if (beside && b.x + b.width <= kCaptionRightLimit) return b;
        // A long line: under it, on the top of his own portrait, from the plate's left end on,
        // away from his hand.
        b.x = within(x - plateWidth * kPlateReachLeft);
        b.y = y + kPlateHeight + kCaptionBelowGap;
        b.place = StatusBox::kUnder;
        return b;
    }
    if (y != seatLabelPos(seat, 1)) {
        // An opponent's plate at his portrait's foot: the fan he holds reaches down over the
        // portrait, so the line hangs under the portrait, where nothing of his lies.
        b.x = within(middle - b.width / 2);
        b.y = seatLabelPos(seat, 1) + PortraitBlend{}.size + kPortraitReachBelow + kCaptionBelowGap;
        b.place = StatusBox::kUnder;
        return b;
    }
    // A plate at the top of its portrait (the seats whose cards lie before them): over it.
    b.x = within(middle - b.width / 2);
    b.y = y - kCaptionGap - b.height;
    return b;
}

void drawPlateCaption(TOZKApplication& app, int32_t seat) {
    const std::string text = gameentry::running().plateCaption(seat);
    if (!text.empty()) drawPlateLine(app, seat, text);
}

void drawPlateLine(TOZKApplication& app, int32_t seat, const std::string& text) {
    ui::skin().currentFont = kPlateFont;
    const auto textWidth = static_cast<float>(app.getTextWidth(text, false) * 11.5 * kCaptionScale);
    const auto width = static_cast<float>(plateWidth(app.getAspect()));
    StatusBox box = captionBox(seat, textWidth, width);
    // Beside the player's plate the line must end before the buttons at the window's right edge:
    // else it goes under the plate.
    if (!keepClearOfPlate(app, seat, box)) {
        box = captionBox(seat, textWidth, width, false);
        keepClearOfPlate(app, seat, box);
    }
    keepClearOfBar(app, seat, box);
    keepClearOfTrickByPlate(app, seat, box);
    auto& g = gl::t();
    g.PushMatrix();
    ui::drawSurfaceBox(app, box.surface, box.corner, box.corner, box.x, box.y, box.width, box.height, 1, 0,
                       box.variant, -1);
    g.PopMatrix();
    drawCentredText(app, text, kCaptionScale, box.x + box.width / 2, box.y + kCaptionPadding / 2, 1);
}

int32_t plateWidth(float s) {
    return numeric::round32(1.2 * 74 / (s > 0 ? s : 1));
}

StatusBox statusBox(int32_t seat, float textWidth, float scale, bool speaking) {
    StatusBox b;
    const float x = seatLabelPos(seat, 0), y = seatLabelPos(seat, 1);
    b.width = textWidth + 2 * kStatusPadding;
    b.height = kStatusLineHeight * scale + kStatusPadding;
    b.y = y + kPlateHeight + kStatusBelowGap;
    b.x = x;
    if (speaking) {
        b.surface = 2;
        b.corner = 22;
        b.variant = opensLeft(seat) ? 303 : 3;
        if (opensLeft(seat)) {
            // Level with the plate, left of where its box is drawn (further left than its
            // anchor): from the anchor on, a said line ("Ich klopfe!") lay under the plate's end.
            const float plateLeft = x - static_cast<float>(plateWidth(appseam::aspect())) * kPlateReachLeft;
            b.x = plateLeft - b.width - kStatusGap;
            b.y = y;
        }
    }
    // The player's own line at a chip table (a hand's name at the showdown, an action's word) was
    // pushed left over his right card: it keeps right of his hand and may reach the buttons' column
    // at the window's right edge instead.
    const int32_t game = gameid::running();
    const bool chipTable = game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
    if (seat == 1 && !speaking && chipTable) {
        b.x = std::max(std::min(b.x, kCaptionRightLimit - b.width), kOwnHandRight);
        return b;
    }
    b.x = std::min(b.x, kStatusRightLimit - b.width);
    return b;
}

void drawPlate(TOZKApplication& app, int32_t seat, bool highlighted) {
    const float x = seatLabelPos(seat, 0), y = plateRow(seat);
    // Both kinds of plate keep the plain plate's place and size; the highlighted one (style 3)
    // differs by its colour.
    auto& g = gl::t();
    g.PushMatrix();
    ui::drawSurfaceBox(app, 5, 10, 10, x, y, static_cast<float>(plateWidth(app.getAspect())), kPlateHeight, 1, 0,
                       1, highlighted ? kHighlightColour : -1);
    g.PopMatrix();
}

void drawNamePlates(TOZKApplication& app) {
    if (!beginSeatLabels()) return;
    const float s = app.getAspect();
    const int32_t width = plateWidth(s);
    for (int32_t seat = 1; seat <= cg.playerCount && seat <= 10; ++seat) {
        const float x = seatLabelPos(seat, 0), y = plateRow(seat);
        drawPlate(app, seat, plateStyle(seat) == 3);
        drawSeatMarker(app, seat, x, y, static_cast<float>(width));
        // The name is fitted and drawn in the plates' font: the font left current is whatever was
        // drawn last (another seat's status box, a dialog of the frame before), and a name would
        // change its look with it.
        ui::skin().currentFont = kPlateFont;
        std::string name;
        resultsheet::seatNameFitted(seat, true, "", true, width, name);
        drawCentredText(app, plateName(name, seat), 1, x + width / 2.0f, y + 2, 1);
        drawPlateCaption(app, seat);
        drawStatusLine(app, seat);
    }
}

void drawStatusLine(TOZKApplication& app, int32_t seat) {
    std::string network;
    seatStatusText(network, seat);
    const StatusLine line = statusLine(ownStatus(app, seat), network, seat == 1 && ctlview::phase() == 5);
    const float alpha = statusAlpha(app, seat);
    if (line.text.empty() || alpha <= 0) return;
    const bool speaking = seatLabels[seat].speaking != 0;
    // Measured in the font the text is drawn in, or the box misses the text's width.
    ui::skin().currentFont = kPlateFont;
    // The framework's text widths are in font units; 11.5 of them make one virtual unit wide.
    const auto textWidth = static_cast<float>(app.getTextWidth(line.text, false) * 11.5 * line.scale);
    StatusBox box = statusBox(seat, textWidth, line.scale, speaking);
    keepClearOfTrick(app, box);
    keepClearOfBoxes(app, box);
    auto& g = gl::t();
    g.PushMatrix();
    ui::drawSurfaceBox(app, box.surface, box.corner, box.corner, box.x, box.y, box.width, box.height, alpha, 0,
                       box.variant, -1);
    g.PopMatrix();
    drawCentredText(app, line.text, line.scale, box.x + box.width / 2, box.y + kStatusPadding / 2, alpha);
}

}  // namespace tableview
