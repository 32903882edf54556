// Element drawing of the controls that scroll or take typing: list arrows, scroll bars, the
// slider of a horizontal list and edit fields with their cursor.
#include <algorithm>

#include "core/base/numeric.h"
#include "framework/draw_elements.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"

namespace drawelements {

namespace {

// Arrows and scroll bars work while their owner is enabled and can scroll, and a horizontal
// list's always: a greyed choice list still steps on to the choices that are allowed (the quick
// start's mode list is greyed on the modes that cannot start). They are drawn only while the owner
// scrolls; answers the owner in that case.
const TOZKElement* scrollingOwner(TOZKApplication& app, const TElementLook& look, TOZKElement& el) {
    const TOZKElement* owner = ownerOf(app, look.d, el);
    if (!owner) return nullptr;
    const bool scrolls = owner->kind == ekHorList || owner->visibleRows < owner->rowCount;
    el.enabled = owner->kind == ekHorList || (owner->enabled && scrolls) ? 1 : 0;
    return scrolls ? owner : nullptr;
}

// The look of a control whose enabled flag its owner has just set: disabled ones are drawn greyed
// from this frame on.
TElementLook lookOf(const TElementLook& look, const TOZKElement& el) {
    TElementLook now = look;
    if (!el.enabled) now.spriteState = now.textState = 3;
    return now;
}

bool hovered(const TOZKElement& el) {
    return el.mouseState == 1 || el.mouseState == 2;
}

constexpr int32_t kKnobCell = 5;

}  // namespace

void drawArrow(TOZKApplication& app, TElementPainter& p, const TElementLook& given) {
    TOZKElement& el = *app.element(given.d, given.e);
    const TOZKElement* owner = scrollingOwner(app, given, el);
    if (!owner) return;
    const TElementLook look = lookOf(given, el);
    const bool horList = owner->kind == ekHorList;
    if (horList && owner->value < 0 && owner->thumbSize < 80) {
        // Small picture strips take arrow glyphs of the framework font.
        TTextCall t;
        t.text = std::string(1, static_cast<char>(el.checked ? 28 : 29));
        t.state = look.textState;
        t.scale = 1.4f;
        t.x = static_cast<float>(look.x - 8 + 4 * look.a3);
        t.y = look.y;
        t.speed = el.speed;
        t.alpha = look.alpha;
        p.drawText(t);
        return;
    }
    const int32_t cell = horList ? (el.checked ? 25 : 24) : (el.checked ? 27 : 26);
    spriteAt(p, cell, look.x + 2, look.y, el.width, el.height, look.spriteState, look.alpha, 1);
    if (el.enabled && hovered(el))
        spriteAt(p, cell, look.x + 2, look.y, el.width, el.height, 0, look.pulse(0.16, 0.32), 6);
}

void drawScrollBar(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const TOZKElement* owner = scrollingOwner(app, look, el);
    if (!owner) return;
    if (owner->rowCount > 0 && el.visible) {
        el.thumbSize = rnd((owner->height - 58.0) * owner->visibleRows / owner->rowCount);
    }
    const double a3 = look.a3;
    p.drawVerticalBar(kKnobCell, static_cast<float>(rnd(look.x - 6 / a3 + 2)), look.y + el.TopIndex,
                      static_cast<float>(rnd(6 / a3 + el.width)), static_cast<float>(el.thumbSize), false,
                      look.alpha);
    if (el.enabled && hovered(el)) {
        spriteAt(p, -5, look.x + 5, look.y + el.TopIndex - 1, rnd(el.width - 5 / a3 - 5), el.thumbSize + 2, 0,
                 look.pulse(0.2, 0.8), 0);
    }
}

void drawSlider(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const TOZKElement* owner = ownerOf(app, look.d, el);
    if (!owner) return;
    el.enabled = owner->kind == ekHorList ? 1 : 0;
    // A list without entries has no place for a thumb.
    if (owner->Stringscount <= 0) return;
    el.thumbSize = rnd(static_cast<double>(el.width) / owner->Stringscount);
    const double x = look.x + el.TopIndex + 2;
    p.drawVerticalBar(kKnobCell, static_cast<float>(x), look.y, static_cast<float>(el.thumbSize),
                      static_cast<float>(el.height - 2), false, look.alpha);
    if (el.enabled && hovered(el))
        spriteAt(p, -2, x, look.y, el.thumbSize, el.height - 2, 0, look.pulse(0.2, 0.8), 0);
}

void drawEditField(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    ui::skin().currentFont = 2;
    const double a3 = look.a3;
    double x = look.x, y = look.y;

    // Frame and hover.
    const int32_t shift = look.spriteState == 1 ? 0 : look.spriteState;
    p.drawSurfaceBox(7, 12, 12, static_cast<float>(x), static_cast<float>(y - 1),
                     static_cast<float>(el.width + 4 / a3), static_cast<float>(el.height + 5), look.alpha,
                     shift, 0, -1);
    if (look.enabled && (hovered(el) || el.focused))
        spriteAt(p, -2, x, y, el.width, el.height, 0, look.pulse(0.2, 0.8), 0);

    // The shown part starts at TopIndex.
    const std::string caption = app.getCaptionText(look.d, look.e);
    const int32_t len = static_cast<int32_t>(caption.size());
    el.TopIndex = static_cast<int16_t>(std::clamp<int32_t>(el.TopIndex, 0, len));
    const int32_t top = el.TopIndex;
    y -= 4;
    if (top >= 1) x += 4;

    // Cursor.
    if (el.focused && app.blinkState) {
        const int32_t sel = std::clamp<int32_t>(el.SelIndex, top, len);
        const double before = app.getTextWidth(caption.substr(top, sel - top), false);
        spriteAt(p, -4, rnd(5 / a3 + x + before * 11.45 * app.appopt.fontSpacing + 5 - 4.1),
                 rnd(y + 9.84 + 5 - 4.4 - 2), rnd(16.4 / a3), 13, look.spriteState, look.alpha, 0);
    }

    // Text, shortened from the end until it fits the field.
    std::string shown = caption.substr(top, static_cast<size_t>(std::max<int32_t>(0, el.visibleChars)));
    const double scrolled = top >= 1 ? 4 : 0;
    while (!shown.empty() && 0.82 * el.storedWidth < app.getTextWidth(shown, false) * 11.5 + 18 + scrolled)
        shown.pop_back();
    TTextCall t;
    t.text = shown;
    t.state = look.textState;
    t.scale = el.scale;
    t.x = static_cast<float>(x + 2 / a3);
    t.y = static_cast<float>(y + 4.1);
    t.speed = el.speed;
    t.alpha = look.alpha;
    p.drawText(t);
    TTextCall dots = t;
    dots.text = "..";
    dots.scale = el.scale * 0.6f;
    dots.y = static_cast<float>(y + 4.1 + rnd(2.5 * el.scale));
    if (top + static_cast<int32_t>(shown.size()) < len) {
        dots.x = static_cast<float>(x + app.getTextWidth(shown, false) * 11.5 + 10 / a3);
        p.drawText(dots);
    }
    if (top >= 1) {
        dots.x = static_cast<float>(x - 2 / a3);
        p.drawText(dots);
    }
}

}  // namespace drawelements
