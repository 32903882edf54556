// An element painter for tests that look only at an element's texts: every other drawing call
// draws nothing, and each text is drawn by the text routine as the program draws it, so the
// recording table sees where its glyphs land. A test hears of each line in `drawn`.
#pragma once

#include <string>

#include "framework/draw_elements.h"
#include "framework/ozkapp.h"

class TextOnlyPainter : public drawelements::TElementPainter {
public:
    explicit TextOnlyPainter(TOZKApplication& app) : app_(app) {}
    void drawSprite(int32_t, float, float, float, float, int32_t, bool, int32_t, float, int32_t, float, float, float,
                    float) override {}
    void drawVerticalBar(int32_t, float, float, float, float, bool, float) override {}
    void drawTextureRegion(int32_t, float, float, float, float, int32_t, float, float, float, int32_t) override {}
    void drawSurfaceBox(int32_t, int32_t, int32_t, float, float, float, float, float, int32_t, int32_t,
                        int32_t) override {}
    void drawDialogBackground(float, float, float, float, int32_t) override {}
    void drawTexturedQuad(int32_t, float, float, float, float, float, float) override {}
    void drawInsetQuad(int32_t, float, float, float, float, float) override {}
    void beginScreenDraw(float, float) override {}
    std::string drawText(const drawelements::TTextCall& c) override {
        std::string rest;
        app_.drawText(c.text, c.state, c.scale, c.x, c.y, c.speed, c.mode, c.align, c.alpha, c.limit, c.keepRest,
                      c.marker, c.margin, rest);
        return rest;
    }

protected:
    TOZKApplication& app_;
};
