#include "controller/panels/tablebubble.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controller/panels/seatlabels.h"
#include "core/base/appseam.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"

namespace tableview {

namespace {

constexpr float kSectorBoxSize = 30;
constexpr float kAnnouncementPadding = 10;  // around the text, at the bubble's scale 1
constexpr float kAnnouncementGap = 10;      // between the box and the player's name plate
// A box on the screen is drawn 18.5 units higher and 1 unit further right than the place it is
// given.
constexpr float kScreenBoxLift = 18.5f, kScreenBoxShift = 1;

}  // namespace

AnnouncementLayout announcementLayout(float alpha, bool tutorial, float tableAngle) {
    AnnouncementLayout l;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    l.y = (tutorial ? 420.0f : 445.0f) +
          static_cast<float>(std::sin(tableAngle * 3.14159265 / 180) * 20 * std::max(0.0f, 10 - a) / 10);
    l.scale = 2 * a;
    l.textScale = 1.75f * l.scale;
    return l;
}

void drawTableBubble(TOZKApplication& app, bool tutorial) {
    if (!beginSeatLabels()) return;
    auto& g = gl::t();
    const int32_t sector = spinSector();
    if (sector >= 0) {
        g.PushMatrix();
        const float x = 430 - kSectorBoxSize / 2, y = 445 - kSectorBoxSize / 2;
        ui::drawSurfaceBox(app, 5, 10, 10, x, y, kSectorBoxSize, kSectorBoxSize, 1, 0, 2, -1);
        g.PopMatrix();
        drawCentredText(app, std::to_string(sector), 1, 430, y + 4, 1);
    }
    const std::string text = bubbleText();
    const float alpha = bubbleAlpha();
    if (text.empty() || alpha <= 0) return;
    const AnnouncementLayout l = announcementLayout(alpha, tutorial, appseam::tableAngle());
    // The text's glyphs centred on the bubble's place, in the labels' font, and the box around
    // them: measured as drawn, so the box grows with the text through the pop-in.
    ui::skin().currentFont = 1;
    const TOZKApplication::TextExtent t = app.textExtent(text, l.textScale, l.x, l.y, 1);
    if (t.empty()) return;
    const float dx = l.x - (t.left + t.right) / 2, dy = l.y - (t.top + t.bottom) / 2;
    const float pad = kAnnouncementPadding * l.scale;
    const float w = t.right - t.left + 2 * pad, h = t.bottom - t.top + 2 * pad;
    // The box ends left of the player's name plate and portrait, which stand right of his hand
    // in its row: a long announcement lay on them, the end of his name showing beside it.
    const float x = std::max(std::min(l.x, seatLabelPos(1, 0) - kAnnouncementGap - w / 2), w / 2);
    g.PushMatrix();
    ui::drawSurfaceBox(app, 2, 22, 22, x - w / 2 - kScreenBoxShift, l.y - h / 2 + kScreenBoxLift, w, h, alpha, 0, 3,
                       -1);
    g.PopMatrix();
    drawCentredText(app, text, l.textScale, x + dx, l.y + dy, alpha);
}

}  // namespace tableview
