#include "controller/panels/seatlabels.h"

#include "core/base/appseam.h"
#include "framework/ozkapp.h"
#include "platform/gl.h"

namespace tableview {

namespace {

SeatLabelHost host;

}  // namespace

void setSeatLabelHost(const SeatLabelHost& h) {
    host = h;
}

int32_t lastDiscardFunction() {
    return host.lastDiscardFunction ? host.lastDiscardFunction() : 0;
}

bool seatLabelsShown() {
    if (gameMode != 1 && gameMode != 2) return false;
    return !host.tutorialStep || host.tutorialStep() < 45;
}

bool beginSeatLabels() {
    if (!seatLabelsShown()) return false;
    auto& g = gl::t();
    g.Color4f(1, 1, 1, 1);
    g.Enable(GL_TEXTURE_2D);
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

void drawCentredText(TOZKApplication& app, const std::string& text, float scale, float x, float y,
                     float alpha) {
    std::string rest;
    app.drawText(text, 0, scale, x, y, 0, 0, 1, alpha, 0, 0, "", -1, rest);
}

}  // namespace tableview
