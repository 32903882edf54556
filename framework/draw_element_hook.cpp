// The element drawing in the program: the application's own primitives behind the painter, and
// the renderer's hook that draws one element with the renderer's blink and tooltip state.
#include "framework/draw_elements.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "platform/clock.h"

namespace drawelements {

namespace {

// Forwards every primitive to the application and the skin.
class AppPainter : public TElementPainter {
public:
    explicit AppPainter(TOZKApplication& app) : app_(app) {}
    void drawSprite(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                    bool tint, int32_t blend, float alpha, int32_t mode, float alphaFactor, float uFactor,
                    float uScale, float vScale) override {
        app_.drawSprite(texture, x, y, width, height, offsetType, tint, blend, alpha, mode, alphaFactor,
                        uFactor, uScale, vScale);
    }
    void drawVerticalBar(int32_t texture, float x, float y, float width, float height, bool red,
                         float alpha) override {
        app_.drawVerticalBar(texture, x, y, width, height, 0, red, alpha);
    }
    void drawTextureRegion(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                           float uStart, float uEnd, float alpha, int32_t part) override {
        app_.drawTextureRegion(texture, x, y, width, height, offsetType, uStart, uEnd, alpha, part);
    }
    void drawSurfaceBox(int32_t surface, int32_t cornerWidth, int32_t cornerHeight, float x, float y,
                        float width, float height, float alpha, int32_t shift, int32_t variant,
                        int32_t colourNo) override {
        ui::drawSurfaceBox(app_, surface, cornerWidth, cornerHeight, x, y, width, height, alpha, shift,
                           variant, colourNo);
    }
    std::string drawText(const TTextCall& c) override {
        std::string rest;
        app_.drawText(c.text, c.state, c.scale, c.x, c.y, c.speed, c.mode, c.align, c.alpha, c.limit,
                      c.keepRest, c.marker, c.margin, rest);
        return rest;
    }
    void drawDialogBackground(float width, float height, float cornerSize, float alpha,
                              int32_t flag) override {
        app_.drawDialogBackground(width, height, static_cast<int32_t>(cornerSize), alpha,
                                  static_cast<uint8_t>(flag));
    }
    void drawTexturedQuad(int32_t texture, float width, float height, float alpha, float x, float y,
                          float grey) override {
        app_.drawTexturedQuad(texture, width, height, alpha, x, y, grey);
    }
    void drawInsetQuad(int32_t texture, float width, float height, float level, float x, float y) override {
        app_.drawInsetQuad(texture, width, height, level, x, y);
    }
    void beginScreenDraw(float x, float y) override { app_.beginScreenDraw(x, y); }

private:
    TOZKApplication& app_;
};

}  // namespace

void install(TOZKApplication& app) {
    app.drawParts.drawElement = [&app](int32_t d, int32_t e, int32_t x, int32_t y, float alpha) {
        if (!app.isElement(d, e)) return;
        const TOZKDialog& dl = *app.dialog(d);
        const TOZKElement& el = *app.element(d, e);
        AppPainter painter(app);
        TElementPlace place{d, e, static_cast<float>(x), static_cast<float>(y), alpha, x - dl.x - el.x};
        drawElement(app, painter, place);
    };
}

}  // namespace drawelements
