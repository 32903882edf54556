#include "controller/tablebubble.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controller/seatlabels.h"
#include "core/base/appseam.h"
#include "core/table/tableview_labels.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace tableview {

namespace {

constexpr float kSectorBoxSize = 30;
constexpr float kAnnouncementPadding = 16;
constexpr float kAnnouncementLine = 22;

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
    const auto w =
        static_cast<float>(app.getTextWidth(text, true)) * l.textScale + 2 * kAnnouncementPadding * l.scale;
    const float h = (kAnnouncementLine * l.textScale + 2 * kAnnouncementPadding) * l.scale / 2;
    g.PushMatrix();
    ui::drawSurfaceBox(app, 2, 22, 22, l.x - w / 2, l.y - h / 2, w, h, alpha, 0, 3, -1);
    g.PopMatrix();
    drawCentredText(app, text, l.textScale, l.x, l.y - kAnnouncementLine * l.textScale / 2, alpha);
}

}  // namespace tableview
