#include "controller/panels/seatportraits.h"

#include "controller/central.h"
#include "controller/panels/seatlabels.h"
#include "core/table/tableview_labels.h"
#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace tableview {

void drawSeatPortrait(TOZKApplication& app, int32_t seat, int32_t discardFunction) {
    auto& g = gl::t();
    const PortraitBlend p = portraitBlend(cg.avatars[seat], seatMood(seat));
    const float grey = portraitGrey(seat, discardFunction);
    g.PushMatrix();
    app.beginScreenDraw(seatLabelPos(seat, 0), seatLabelPos(seat, 1));
    app.drawTexturedQuad(portraitTexture(p.avatar, p.basePicture), p.size, p.size, 1, 0, 0, grey);
    app.drawColouredQuad(0, p.size, p.size, p.darken, 0, 0, 0);
    g.DepthMask(0);
    // Blended at alpha 0, without depth writes, the second face would change no pixel.
    if (p.overAlpha > 0)
        app.drawTexturedQuad(portraitTexture(p.avatar, p.overPicture), p.size, p.size, p.overAlpha, 0, 0, grey);
    g.DepthMask(1);
    g.PopMatrix();
}

void drawSeatPortraits(TOZKApplication& app) {
    if (!beginSeatLabels()) return;
    const int32_t discardFunction = lastDiscardFunction();
    for (int32_t seat = 1; seat <= cg.playerCount && seat <= 6; ++seat)
        drawSeatPortrait(app, seat, discardFunction);
}

}  // namespace tableview
