// Element drawing: the common set-up, buttons and text elements with their pictures, glows,
// captions and tooltips, check boxes, frames, tab pages and labels.
#include "framework/draw_elements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "framework/draw_label.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/gl.h"

namespace drawelements {

namespace {

double textWidth(TOZKApplication& app, const std::string& text) {
    return app.getTextWidth(text, false);
}

// An element picture over a rectangle, normal blending at the given alpha.
bool ownedByHorizontalList(TOZKApplication& app, int32_t d, const TOZKElement& el) {
    const TOZKElement* owner = ownerOf(app, d, el);
    return owner && owner->kind == ekHorList;
}

bool isIconCell(int32_t cell) {
    return cell >= 32 && cell <= 36;
}

}  // namespace

void spriteAt(TElementPainter& p, int32_t cell, double x, double y, double w, double h, int32_t state,
              double alpha, int32_t mode) {
    p.drawSprite(cell, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h), state, false, -8, static_cast<float>(alpha), mode, 1, 1, 1, 1);
}

TOZKElement* ownerOf(TOZKApplication& app, int32_t d, const TOZKElement& el) {
    if (el.owner < 1 || el.owner > kElementSlots || !app.isElement(d, el.owner)) return nullptr;
    return app.element(d, el.owner);
}

TTextCall elementText(const TElementLook& look, const TOZKElement& el, const std::string& text, double x,
                      double y) {
    TTextCall t;
    t.text = text;
    t.state = look.textState;
    t.scale = el.scale;
    t.x = static_cast<float>(x);
    t.y = static_cast<float>(y);
    t.speed = el.speed;
    t.mode = 2;
    t.alpha = look.alpha;
    return t;
}

double TElementLook::pulse(double k, double c) const {
    return alpha * (c + k * std::sin(2 * std::numbers::pi * angle2 / 180));
}

int32_t roleIconCell(uint8_t role, const std::string& caption) {
    switch (role) {
        case 1:
        case 2:
        case 3:
            return 19;
        case 4:
            return 18;
        case 5:
        case 13:
            return 17;
        case 6:
            return 16;
        case 12:
            return caption == "?" ? 21 : 0;
        case 14:
            return 26;
        case 8:
        case 11:
            return -1;
        case 15:
            return 27;
        case 16:
            return 8;
        case 17:
            return 9;
        case 18:
            return 12;
        case 19:
            return 13;
        case 20:
            return 21;
        case 21:
            return 32;
        case 22:
            return 33;
        case 23:
            return 35;
        case 24:
            return 36;
        case 25:
            return 0;
        case 26:
            return 5;
        case 27:
            return 34;
        case 28:
            return 10;
        case 29:
            return 11;
        case 33:
            return 20;
        default:
            return -2;
    }
}

bool setUpElement(TOZKApplication& app, const TElementPlace& place, TElementLook& look) {
    TOZKDialog& dlg = *app.dialog(place.d);
    TOZKElement& el = *app.element(place.d, place.e);
    look.d = place.d;
    look.e = place.e;
    look.x = place.x;
    look.y = place.y;
    look.alpha = place.alpha;
    look.slideOffset = place.slideOffset;
    look.a3 = app.getAspect();
    look.a = look.a3 * 4 / 3;
    look.angle2 = app.getRotation(2);
    look.enabled = el.enabled != 0;
    // The element the mouse went down on keeps its hover look.
    int32_t mouse = el.mouseState;
    if (place.d == app.lastClickDialog && place.e == app.lastClickElement) mouse = 1;
    const bool inactiveWindow = dlg.window && place.d != app.currentDialog;
    look.spriteState = look.textState = (!look.enabled || inactiveWindow) ? 3 : mouse;

    // Font by kind.
    int32_t font = 2;
    if (el.kind == ekButton)
        font = 3;
    else if ((place.e == 1 && el.scale >= 1) || el.kind == ekFrame)
        font = 0;
    ui::skin().currentFont = font;

    // Menu texts of the Curved style follow the window's curve.
    if (el.kind == ekText && el.role == erMenuText && app.appopt.windowStyle == 3 && dlg.height >= 360) {
        look.x =
            static_cast<float>(look.x - rnd(36 * std::sin(std::numbers::pi * (el.y + dlg.top) / 600)) + 10);
    }
    if (el.kind == ekOwnerDrawn && el.drawCallback) {
        el.drawCallback(place.d, place.e, rnd(look.x), rnd(look.y));
        return false;
    }
    return true;
}

void drawElement(TOZKApplication& app, TElementPainter& painter, const TElementPlace& place) {
    if (!app.isElement(place.d, place.e)) return;
    TElementLook look;
    if (!setUpElement(app, place, look)) return;
    switch (app.element(place.d, place.e)->kind) {
        case ekButton:
        case ekText:
            drawButtonOrText(app, painter, look);
            break;
        case ekLabel:
        case ekFourSlotLabel:
            drawLabel(app, painter, look, 0);
            break;
        case ekCheckBox:
            drawCheckBox(app, painter, look);
            break;
        case ekArrow:
            drawArrow(app, painter, look);
            break;
        case ekUpDown:
            drawScrollBar(app, painter, look);
            break;
        case ekSlider:
            drawSlider(app, painter, look);
            break;
        case ekEdit:
            drawEditField(app, painter, look);
            break;
        case ekList:
        case ekMarquee:
        case ekLongList:
        case ekHorList:
            drawList(app, painter, look);
            break;
        case ekFrame:
            drawFrame(app, painter, look);
            break;
        case ekTabPage:
            drawTabPage(app, painter, look);
            break;
        default:
            break;
    }
}

// --- Buttons and text elements ---------------------------------------------------------------------

namespace {

// Small moves that centre symbols and a few letters on their buttons.
void applySymbolOffsets(const TElementLook& look, uint8_t role, const std::string& caption, double& x,
                        double& y) {
    if (caption.empty()) return;
    const uint8_t c = static_cast<uint8_t>(caption[0]);
    const bool skat = gameid::running() == gameid::kSkat;
    const double a3 = look.a3;
    const bool suit = c >= 20 && c <= 23;
    if (role == erBigIcon) {
        if (c == '?' || c == 'G' || c == 'N' || c == 137 || c == 138) {
            if (!skat) y += 2;
            if (c == 137 || c == 138) x += 10, y -= 2;
            if (c == 'G' || c == 'N') y += 2, x = rnd(x - 2.8 + 10.5 / a3);
            if (c == 137) x += rnd(a3 + 2);
            if (c == 138) x += 7;
        }
        x -= rnd(3 / a3);
        y -= 2;
        if (skat) y -= 4;
    }
    if (suit) {
        y += 1;
        if (role == erBigIcon && skat) x += c == 20 ? rnd(6 / a3) : c == 21 ? rnd(4 / a3) : rnd(5 / a3);
    }
    if (c == 21) x = rnd(x + 0.5 / a3);
    if (c == 'G' || c == 'N') x = rnd(x + 1.5 / a3);
    if (suit || c == 'G' || c == 'N') x = rnd(x + 5 - 5 / a3);
}

void drawPicture(TOZKApplication& app, TElementPainter& p, const TElementLook& look, const TOZKElement& el,
                 int32_t cell, uint8_t role, int32_t spriteState, const std::string& caption) {
    const float x = look.x, y = look.y;
    if (role != erNoFocus && role != 10) {
        if (isIconCell(cell)) {
            spriteAt(p, cell, x, y, static_cast<float>(rnd(29 / look.a * 4 / 3)), 29, spriteState, look.alpha,
                     0);
        } else if (role == erParamsSet) {
            // The sheet mode picks one cell of a 3 x 2 grid of the picture.
            p.drawSprite(cell, x, y, static_cast<float>(el.width), static_cast<float>(el.height), spriteState,
                         false, -8, look.alpha, 12, 1, el.TopIndex, el.anchor, 1);
        } else if (caption == " ") {
            p.drawSprite(cell, x, y, static_cast<float>(el.width), static_cast<float>(el.height),
                         el.mouseState, false, -7, look.alpha, 0, 1, 1, 1, 1);
        } else {
            spriteAt(p, cell, x, y, static_cast<float>(el.width), static_cast<float>(el.height), spriteState,
                     look.alpha, 0);
        }
        return;
    }
    // A plain textured quad in the element plane. A picture slot without its picture shows
    // nothing: texture 0 is no picture, and drawn it shows whatever the driver keeps there.
    if (cell <= 0) return;
    auto& g = gl::t();
    g.LoadIdentity();
    g.Translatef(-0.635f, 0.476f, -1.5f);
    g.Translatef(x / 637, -y / 637, 0);
    if (role == 10 && (el.mouseState == 1 || el.mouseState == 2)) g.Translatef(-0.0025f, 0.0025f, 0);
    const float w = static_cast<float>(el.width), h = static_cast<float>(el.height);
    if (el.pressPointer == 333) {
        g.Translatef(w / 2 / 637, -h / 2 / 637, 0);
        g.Rotatef(el.rowHeight, 0, 0, 1);
        g.Translatef(-w / 2 / 637, h / 2 / 637, 0);
    }
    if (el.TopIndex == 77)
        p.drawInsetQuad(cell, w, h, look.alpha, 0, 0);
    else
        p.drawTexturedQuad(cell, w, h, look.alpha, 0, 0, -1);
    (void)app;
}

}  // namespace

void drawButtonOrText(TOZKApplication& app, TElementPainter& p, TElementLook& look) {
    const TOZKDialog& dlg = *app.dialog(look.d);
    TOZKElement& el = *app.element(look.d, look.e);
    std::string caption = app.getCaptionText(look.d, look.e);
    uint8_t role = el.role;
    const bool button = el.kind == ekButton;

    // 1. Picture cell.
    int32_t cell;
    if (button && role == 0)
        cell = 1;
    else if (button && !((role >= 21 && role <= 24) || role == 27))
        cell = 0;
    else
        cell = roleIconCell(role, caption);
    if (cell == -2) cell = el.value;
    if (button && !caption.empty() &&
        (static_cast<uint8_t>(caption[0]) == 137 || static_cast<uint8_t>(caption[0]) == 138)) {
        const bool second = static_cast<uint8_t>(caption[0]) == 138;
        cell = second ? 11 : 10;
        role = second ? 29 : 28;
        caption.clear();
    }
    const bool hovered = el.mouseState == 1 || el.mouseState == 2;
    const bool menuText = role == erMenuText || role == 11;

    // 2. A hovered enabled element shows its face unpressed; the glow does the rest.
    int32_t spriteState = look.spriteState;
    if (look.enabled && el.mouseState == 1) spriteState = 0;

    // 3. Picture.
    if (cell >= 0 && !menuText) drawPicture(app, p, look, el, cell, role, spriteState, caption);

    // 4. Focus marker of menu texts.
    if (menuText && dlg.rememberedFocus == look.e && !startsWith(caption, char(24))) {
        const int32_t w = el.visibleRows;
        p.drawSprite(5, static_cast<float>(dlg.x + el.x - rnd(w / 6.0)), look.y, static_cast<float>(w),
                     el.SelIndex, el.anchor, false, -8, look.alpha, 4, 1, 1, 1, 1);
    }

    // 5. Hover glow.
    if (look.enabled && !menuText && hovered) {
        const float w = static_cast<float>(el.width - 1), h = static_cast<float>(el.height);
        if (ownedByHorizontalList(app, look.d, el) && el.height > 31) {
            if (caption != " ") {
                const uint8_t c0 = caption.empty() ? 0 : static_cast<uint8_t>(caption[0]);
                const float off = (c0 == 138 || c0 == 139) ? 1.0f : 0.0f;
                spriteAt(p, -2, look.x + off, look.y + off, w, h, 0, static_cast<float>(look.pulse(0.2, 0.8)),
                         0);
            }
        } else if (role == erParamsSet) {
            spriteAt(p, -2, look.x + 1, look.y + 1, w, h, 0, static_cast<float>(look.pulse(0.2, 0.8)), 0);
        } else if (cell >= 0) {
            const double glow = cell == 1 ? look.pulse(0.16, 0.32) : look.pulse(0.2, 0.8);
            spriteAt(p, cell, look.x, look.y, static_cast<float>(el.width), h, 0, static_cast<float>(glow),
                     6);
        }
    }

    // 6. Caption.
    double x = look.x, y = look.y;
    const double scale = el.scale;
    if (ownedByHorizontalList(app, look.d, el)) {
        // The list's chosen entry, which the list keeps as its caption, in the middle of the
        // list's box (y - 1 to y + 24) and between its arrows: a line's letters stand about 12.5
        // units below the place it is drawn at.
        TTextCall t = elementText(look, el, app.getCaptionText(look.d, el.owner), rnd(x + el.width / 2.0),
                                  rnd(y - 1));
        t.align = 1;
        p.drawText(t);
    } else if (menuText || role == erParamsSet) {
        std::string text = startsWith(caption, '!') ? caption.substr(1) : caption;
        double glowY = y + 10, normalY = y + 10;
        if (role == erMenuText) x += el.visibleRows;
        if (role == erParamsSet) {
            // Under the tile's picture.
            y += el.height;
            x = rnd(x + el.width / 2.0 * 0.88 - textWidth(app, text) * 11.5 * scale / 1.8);
            glowY = normalY = y;
        }
        // A hovered tile shows its hover box and its caption in the focus colour; a glow pass
        // (drawn a little apart) would read as its caption written twice in the tile's small font.
        if ((look.textState == 1 || look.textState == 2) && role != erParamsSet) {
            TTextCall glow = elementText(look, el, text, x, glowY);
            glow.mode = 5;
            p.drawText(glow);
        }
        p.drawText(elementText(look, el, text, x, normalY));
    } else {
        if (role == erBigIcon && !caption.empty() &&
            caption.find_first_not_of("0123456789") == std::string::npos && caption.size() < 4) {
            caption = std::string(1, static_cast<char>(std::stoi(caption) + 19));
        }
        const bool heading = startsWith(caption, '!');
        if (heading) caption.erase(0, 1);
        const double tw = textWidth(app, caption);
        // A caption wider than its button is drawn smaller, so that it stays on the button
        // (a translation may be longer than the text the button was made for).
        double captionScale = scale;
        if (button && tw > 0) {
            // The line's width as the text routine lays it out, and a margin on either side.
            const double room = el.width - 12, need = (tw * 0.076 + 0.04) * scale / 4.1 * 639;
            if (need > room) captionScale = std::max(scale * room / need, scale * 0.5);
        }
        auto captionAt = [&](double cx, double cy) {
            TTextCall t = elementText(look, el, caption, cx, cy);
            t.scale = static_cast<float>(captionScale);
            return t;
        };
        x -= 2;
        y = rnd(y + el.height / 2.0 - 2 - 6 * captionScale);
        applySymbolOffsets(look, role, caption, x, y);
        const double a3 = look.a3;
        const uint8_t c0 = caption.empty() ? 0 : static_cast<uint8_t>(caption[0]);
        if (el.height > 35 || heading) {
            if (isIconCell(cell))
                x += rnd(29 / look.a * 4 / 3);
            else
                x = x + 2.5 / a3 - 5 / a3 * captionScale + rnd(el.width / 2.0 - tw * captionScale * 6.23);
            p.drawText(captionAt(x, y));
        } else if (button) {
            p.drawText(captionAt(x - 9 / a3 + rnd(el.width / 2.0 - tw * captionScale * 6.23), y));
        } else if (caption == "?") {
            // A question mark is the picture alone.
        } else if (c0 == 6 || c0 == 7) {
            p.drawText(elementText(look, el, caption, x + 2 / a3, y + 5));
        } else if (c0 == 137 || c0 == 138) {
            TTextCall t = elementText(look, el, caption, x - 9 / a3, y);
            t.scale = static_cast<float>(scale * 1.6);
            p.drawText(t);
            if (hovered) {
                const double bx = c0 == 138 ? x - 5 - 3 : x - 3;
                spriteAt(p, -2, static_cast<float>(bx), static_cast<float>(y - 3),
                         static_cast<float>(el.width + 1), static_cast<float>(el.height + 1), 0,
                         static_cast<float>(look.pulse(0.2, 0.8)), 0);
            }
        } else {
            p.drawText(elementText(look, el, caption, x - 2 / a3, y + 5));
        }
    }

    // 7. Tooltip.
    drawTooltip(app, p, look);
}

void drawTooltip(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    const int32_t slot = el.rowHeight;
    if (slot < 1 || slot > TOZKFramework::kTooltipSlots || app.tooltipTable[slot] != look.d * 1000 + look.e)
        return;
    if (el.mouseState != 0) {
        app.hoveredElement = look.d * 1000 + look.e;
        app.tooltipVisible[slot] =
            app.hoverStart != 0 && static_cast<uint32_t>(platform::ticks() - app.hoverStart) > 1499;
    } else {
        app.tooltipVisible[slot] = 0;
    }
    const float t = app.tooltipFades[slot].alpha;
    if (!look.enabled || look.alpha < 0.01f || t < 0.01f) return;
    auto& g = gl::t();
    g.Enable(GL_BLEND);
    g.Disable(GL_LIGHTING);
    g.Translatef(0.0156986f, 0.1098901f, 0);
    ui::skin().currentFont = 2;
    std::string text = app.getSecondTextValue(look.d, look.e);
    if (startsWith(text, '!')) text.erase(0, 1);
    const double a3 = look.a3, x = look.x, y = look.y;
    const int32_t wt = rnd(textWidth(app, text) * 11.5 * 0.62);
    const double x0 = (x - 2) + rnd(-wt / 2.0 + el.width * 0.18);
    p.drawSurfaceBox(5, 10, 10, static_cast<float>(x0 - rnd(0.8 * wt) - 10 / a3),
                     static_cast<float>(y + 17 - rnd(0.022 * y)), static_cast<float>(rnd(10 / a3 + wt)), 17,
                     0.75f * t, 0, 2, -1);
    TTextCall call =
        elementText(look, el, ui::fontPrefix(2) + text, x0 - wt - 2.5 - 8 / a3, y + 14.1 - rnd(0.022 * y));
    call.scale = 0.8f;
    call.alpha = t;
    p.drawText(call);
}

// --- Check boxes, frames, tab pages ------------------------------------------------------------------

void drawCheckBox(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    int32_t cell = el.checked ? 7 : 6;
    // Effects the hardware cannot show look unchecked while they are locked.
    if (look.d == app.di_ozkgrafik && !look.enabled &&
        (look.e == app.opt.gShadow || look.e == app.opt.gMirror || look.e == app.opt.gSoftShadow)) {
        cell = 6;
    }
    const double a3 = look.a3;
    const float x = static_cast<float>(look.x + rnd(10 * a3 - 7)), y = look.y - 3;
    spriteAt(p, cell, x, y, static_cast<float>(rnd(30 / look.a * 4 / 3 * 0.82)), 25, look.spriteState,
             look.alpha, 1);
    if (look.enabled && (el.mouseState == 1 || el.mouseState == 2)) {
        spriteAt(p, cell, x, y, static_cast<float>(rnd(30 / look.a * 4 / 3 * 0.82)), 25, 0,
                 static_cast<float>(look.pulse(0.16, 0.32)), 6);
        spriteAt(p, -2, static_cast<float>(x + rnd(32 / a3 * 0.82)), y + 3,
                 static_cast<float>(rnd(el.width * 1.05 - 25.42)), 20, 0,
                 static_cast<float>(look.pulse(0.2, 0.8)), 0);
    }
    const std::string caption = app.getCaptionText(look.d, look.e);
    el.width = rnd(9 / a3 + textWidth(app, caption) * 12.5 + 25);
    p.drawText(elementText(look, el, caption, x + 33 / a3 * 0.82, y + 2.86));
}

void drawFrame(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    TOZKElement& el = *app.element(look.d, look.e);
    if (el.height <= 1) el.height = 150;
    const std::string caption = app.getCaptionText(look.d, look.e);
    const int32_t surface = (el.width > 240 && el.width >= 20 * static_cast<int32_t>(caption.size())) ? 3 : 4;
    p.drawSurfaceBox(surface, 80, 70, look.x, look.y + 20, static_cast<float>(el.width),
                     static_cast<float>(el.height - 13), look.alpha, 0, 0, -1);
    TElementLook label = look;
    label.x = static_cast<float>(look.x - 20 + rnd(el.width / 2.0 - textWidth(app, caption) * el.scale * 6));
    drawLabel(app, p, label, -8);
}

void drawTabPage(TOZKApplication& app, TElementPainter& p, const TElementLook& look) {
    const TOZKElement& el = *app.element(look.d, look.e);
    p.drawSurfaceBox(4, 80, 70, look.x, look.y - 20, static_cast<float>(el.width),
                     static_cast<float>(el.height + 32), look.alpha, 0, 0, -1);
}

// --- Labels -------------------------------------------------------------------------------------

// Room between a caption plate's right edge and the last glyph of its line.
constexpr double kPlateMargin = 12;

void drawLabel(TOZKApplication& app, TElementPainter& p, const TElementLook& look, int32_t yShift) {
    const TOZKDialog& dlg = *app.dialog(look.d);
    TOZKElement& el = *app.element(look.d, look.e);
    const double a3 = look.a3;

    // 1. Font and text.
    if (el.kind == ekLabel && el.scale < 1.5) ui::skin().currentFont = 2;
    std::string text = app.getCaptionText(look.d, look.e);
    if (const TOZKElement* owner = ownerOf(app, look.d, el); owner && owner->kind == ekHorList) {
        text = app.getCaptionText(look.d, el.owner);
    }
    if (el.role == 31) {
        ui::skin().currentFont = 0;
        text = "!" + text;
    }
    // 2. Lines.
    std::vector<std::string> lines = ui::labelLines(text, el.storedWidth);
    // 3. Centred over the dialog.
    double baseX = look.x;
    if (el.TopIndex == 1) {
        baseX = dlg.x + look.slideOffset + rnd(std::min(808 - dlg.x, static_cast<int>(dlg.width)) / 2.0) - 20;
        for (auto& line : lines)
            line = "!" + line;
    }
    const bool title = el.kind == ekLabel && look.e == 1 && el.scale > 1.5;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        double x = baseX, y = look.y + yShift;
        // 4. Centred line.
        if (startsWith(line, '!')) {
            line.erase(0, 1);
            x += rnd(-5.7 * textWidth(app, line) * el.scale);
        }
        // 5. Caption plate.
        int32_t bonus = 0;
        if (el.value == 123 && line.size() > 3) {
            auto& g = gl::t();
            g.Disable(GL_TEXTURE_2D);
            g.Enable(GL_BLEND);
            g.Disable(GL_LIGHTING);
            x = rnd(x - 15 / a3);
            y -= gameid::running() == gameid::kCanasta ? 7 : 3;
            const double plateLeft = 12 * a3 + x - 12;
            p.beginScreenDraw(static_cast<float>(plateLeft), static_cast<float>(y - 15));
            const float plateAlpha = look.enabled ? look.alpha : look.alpha * 1.2f;
            // The plate reaches past the line's last glyph as the line is drawn at the label's
            // scale; a width counted from the characters alone fell short of long lines. Its
            // width is in 1/497 of the screen plane, the text's places in 1/639.
            const TOZKApplication::TextExtent drawn = app.textExtent(
                line, el.scale, static_cast<float>(8 * a3 + x - 4), static_cast<float>(y + 2 + 8), 0);
            const double reach = drawn.empty() ? textWidth(app, line + "    ") * 8.77 * 639 / 497
                                               : drawn.right + kPlateMargin - plateLeft;
            p.drawDialogBackground(static_cast<float>(rnd(reach * 497 / 639)), 22, 20, plateAlpha, 0);
            bonus = 1000;
            y += 2;
            g.Enable(GL_TEXTURE_2D);
        }
        // 6. The line.
        TTextCall t =
            elementText(look, el, line, 8 * a3 + x - 4, 21.2 * 0.88 * static_cast<double>(i) + y + 8);
        t.limit = dlg.x + dlg.width + bonus - 15;
        if (title) {
            t.x = static_cast<float>(t.x - textWidth(app, line));
            t.mode = 6;
            p.drawText(t);
            t.mode = 8;
            p.drawText(t);
        } else {
            t.mode = 0;
            p.drawText(t);
        }
    }
    // 7. Labels remember how many lines they took.
    if (el.kind == ekLabel || el.kind == ekFourSlotLabel) el.height = static_cast<int32_t>(lines.size());
}

}  // namespace drawelements
