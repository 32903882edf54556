// The drawing tests' application with one panel dialog at (100, 50) of 400 x 300 and a painter
// that records every primitive element drawing asks for, for the tests of element and list drawing.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/numeric.h"
#include "draw_fixture.h"
#include "framework/draw_elements.h"
#include "platform/clock.h"

namespace elementtest {

using drawelements::TTextCall;

struct Call {
    std::string what;  // "sprite", "bar", "region", "box", "text", "background", "quad", "inset", "screen"
    int32_t id = 0;    // sprite texture or cell, box surface, region texture
    float x = 0, y = 0, w = 0, h = 0;
    int32_t state = 0;  // sprite offset type, box shift, text state
    int32_t mode = 0;   // sprite mode, text mode, region part, box variant
    int32_t blend = 0;
    float alpha = 0;
    float u0 = 0, u1 = 0;    // region
    int32_t cw = 0, ch = 0;  // box corners
    TTextCall text;
};

inline Call makeCall(const std::string& what, int32_t id, float x, float y, float w, float h) {
    Call c;
    c.what = what, c.id = id, c.x = x, c.y = y, c.w = w, c.h = h;
    return c;
}

class RecordingPainter : public drawelements::TElementPainter {
public:
    std::vector<Call> calls;
    // Answers of drawText in mode 11, in order (the cut-off rest).
    std::vector<std::string> rests;

    void drawSprite(int32_t texture, float x, float y, float width, float height, int32_t offsetType, bool,
                    int32_t blend, float alpha, int32_t mode, float, float, float, float) override {
        Call c = makeCall("sprite", texture, x, y, width, height);
        c.state = offsetType, c.mode = mode, c.blend = blend, c.alpha = alpha;
        calls.push_back(c);
    }
    void drawVerticalBar(int32_t texture, float x, float y, float width, float height, bool,
                         float alpha) override {
        Call c = makeCall("bar", texture, x, y, width, height);
        c.alpha = alpha;
        calls.push_back(c);
    }
    void drawTextureRegion(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                           float uStart, float uEnd, float alpha, int32_t part) override {
        Call c = makeCall("region", texture, x, y, width, height);
        c.state = offsetType, c.mode = part, c.alpha = alpha, c.u0 = uStart, c.u1 = uEnd;
        calls.push_back(c);
    }
    void drawSurfaceBox(int32_t surface, int32_t cw, int32_t ch, float x, float y, float width, float height,
                        float alpha, int32_t shift, int32_t variant, int32_t) override {
        Call c = makeCall("box", surface, x, y, width, height);
        c.state = shift, c.mode = variant, c.alpha = alpha;
        c.cw = cw, c.ch = ch;
        calls.push_back(c);
    }
    std::string drawText(const TTextCall& call) override {
        Call c = makeCall("text", 0, call.x, call.y, 0, 0);
        c.state = call.state, c.mode = call.mode, c.alpha = call.alpha;
        c.text = call;
        calls.push_back(c);
        if (call.mode == 11 && !rests.empty()) {
            std::string r = rests.front();
            rests.erase(rests.begin());
            return r;
        }
        return std::string();
    }
    void drawDialogBackground(float width, float height, float cornerSize, float alpha,
                              int32_t flag) override {
        Call c = makeCall("background", flag, 0, 0, width, height);
        c.cw = static_cast<int32_t>(cornerSize);
        c.alpha = alpha;
        calls.push_back(c);
    }
    void drawTexturedQuad(int32_t texture, float width, float height, float alpha, float x, float y,
                          float) override {
        Call c = makeCall("quad", texture, x, y, width, height);
        c.alpha = alpha;
        calls.push_back(c);
    }
    void drawInsetQuad(int32_t texture, float width, float height, float level, float x, float y) override {
        Call c = makeCall("inset", texture, x, y, width, height);
        c.alpha = level;
        calls.push_back(c);
    }
    void beginScreenDraw(float x, float y) override { calls.push_back(makeCall("screen", 0, x, y, 0, 0)); }

    std::vector<Call> of(const std::string& what) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
};

class ElementTest : public drawtest::DrawTest {
protected:
    RecordingPainter painter;
    platform::FakeClock clock{1000};
    int32_t d = 0;

    void SetUp() override {
        DrawTest::SetUp();
        platform::setClock(&clock);
        d = app->createDialog(100, 50, 400, 300, 0, "#test", 0, 0, "", 1);
        app->diags.dialogs[d].shown = 1;
    }

    // A fresh element with the fields the tests set, enabled and visible.
    int32_t add(uint8_t kind, int16_t x, int16_t y, int32_t width, int32_t height,
                const std::string& caption = "") {
        app->setCurrentDialog(d);
        const int32_t e = app->createElement(kind, x, y, caption, width, height, 0, 1);
        TOZKElement& el = *app->element(d, e);
        el.x = x, el.y = y;  // creation moves some kinds; the tests want the place they give
        el.width = width;
        el.height = height;
        el.scale = 1;
        el.enabled = el.visible = 1;
        return e;
    }
    void TearDown() override {
        DrawTest::TearDown();
        platform::setClock(nullptr);
    }
    TOZKElement& el(int32_t e) { return *app->element(d, e); }
    // Draws element e where the renderer would place it.
    void draw(int32_t e, float alpha = 1) {
        const TOZKElement& x = el(e);
        drawelements::TElementPlace place{
            d, e, static_cast<float>(100 + x.x), static_cast<float>(50 + x.y), alpha, 0};
        drawelements::drawElement(*app, painter, place);
    }
    double tw(const std::string& text, int font) {
        ui::skin().currentFont = font;
        return app->getTextWidth(text, false);
    }
};

}  // namespace elementtest
