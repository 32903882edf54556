#include "shell/tabledrawing.h"

#include "controller/nameplates.h"
#include "controller/seatportraits.h"
#include "controller/tablebubble.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_table.h"
#include "framework/ozkapp.h"

namespace tabledrawing {

namespace {

TOZKApplication* host = nullptr;

void drawSprite(uint32_t texture, float x, float y, float w, float h, float, float, float, float alpha,
                float) {
    if (host) host->drawSprite(static_cast<int32_t>(texture), x, y, w, h, 0, false, 0, alpha, 0, 1, 1, 1, 1);
}

uint32_t backdropTexture() {
    return host ? static_cast<uint32_t>(host->texEnvironment) : 0;
}

void drawLabels(int32_t mode) {
    if (!host) return;
    if (mode == 0) {
        tableview::drawSeatPortraits(*host);
    } else if (mode == 1) {
        tableview::drawNamePlates(*host);
        tableview::drawTableBubble(*host, false);
    }
}

}  // namespace

void registerServices(TOZKApplication& app) {
    host = &app;
    drawseam::Services s = drawseam::get();
    s.drawSprite = drawSprite;
    s.backdropTexture = backdropTexture;
    s.drawNamePlates = drawLabels;
    drawseam::set(s);
    glu::registerTableDrawing();
}

void unregisterServices() {
    drawseam::Services s = drawseam::get();
    s.drawSprite = nullptr;
    s.backdropTexture = nullptr;
    s.drawNamePlates = nullptr;
    drawseam::set(s);
    host = nullptr;
}

}  // namespace tabledrawing
