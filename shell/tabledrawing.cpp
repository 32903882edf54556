#include "shell/tabledrawing.h"

#include <algorithm>

#include "controller/panels/nameplates.h"
#include "controller/panels/seatportraits.h"
#include "controller/panels/tablebubble.h"
#include "controller/panels/tablepanels.h"
#include "core/base/ctlview.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_frame.h"
#include "core/draw/glu_labels.h"
#include "core/draw/glu_table.h"
#include "framework/draw_skin.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "platform/gl.h"
#include "shell/catalog/panels.h"
#include "shell/mainstep.h"

namespace tabledrawing {

namespace {

TOZKApplication* host = nullptr;

void drawSprite(uint32_t texture, float x, float y, float w, float h, float, float, float, float alpha,
                float) {
    // Below full alpha the picture is blended over what lies beneath (the table fading under a box).
    const int32_t blend = alpha < 1 ? -8 : 0;
    if (host) host->drawSprite(static_cast<int32_t>(texture), x, y, w, h, 0, false, blend, alpha, 0, 1, 1, 1, 1);
}

// The boxes over the table: every window (the menus, the save and load screens, the message
// boxes, the help browser, the score list, the rules dialogs) and the help box, whatever the game.
// The other panels belong to the table: the decision bar, the HUD's markers and labels, the sort
// and suit buttons, the information line, the corner bar. The last trick is a window the table
// draws its cards on.
bool coversTable(int32_t d) {
    if (!host || !host->isDialog(d)) return false;
    if (d == catalog::di_helppanel) return true;
    if (d == catalog::di_letzterstich) return false;
    return host->dialog(d)->window != 0;
}

// Only a drawn table is covered: the menu's flying cards stay behind the glass of its screens.
void coverTable(float alpha) {
    if (mainstep::tableDrawn()) glu::coverTable(alpha);
}

uint32_t backdropTexture() {
    return host ? static_cast<uint32_t>(host->texEnvironment) : 0;
}

uint32_t glContextGeneration() {
    return host ? host->glContextGeneration : 0;
}

uint32_t textureGeneration() {
    return host ? host->textureGeneration : 0;
}

// Mode 1 comes after the cards, mode 2 from the chat layer's walk, which runs after every other
// layer: the table's bubble is drawn there, over the name plates and the shadows.
void drawLabels(int32_t mode) {
    if (!host) return;
    if (mode == 0) {
        tableview::drawSeatPortraits(*host);
    } else if (mode == 1) {
        tableview::drawNamePlates(*host);
    } else if (mode == 2) {
        tableview::drawTableBubble(*host, ctlview::tutorialActive());
    }
}

bool text3D() {
    return host && host->text3D != 0;
}

void draw3DText(const std::string& text, float scale, float alpha) {
    if (host) host->draw3DText(text, scale, alpha, scale);
}

float textWidth(const std::string& text) {
    return host ? static_cast<float>(host->getTextWidth(text, true)) : 0;
}

drawseam::TextBox text3DBox(const std::string& text, float scale) {
    if (!host) return {};
    const TOZKApplication::SceneExtent e = host->text3DExtent(text, scale, scale);
    if (e.empty()) return {};
    return {e.left, e.lower, e.right, e.upper};
}

// The chat bubbles' lines, in the plates' font: measured and drawn as the name plates do.
constexpr int32_t kScreenTextFont = 1;
constexpr float kScreenLineHeight = 22;

// A leading "!" is a caption mark of the framework's text, not the player's.
std::string screenTextShown(const std::string& text) {
    return !text.empty() && text[0] == '!' ? " " + text : text;
}

void drawScreenText(const std::string& text, float scale, float x, float y, float alpha) {
    if (!host) return;
    ui::skin().currentFont = kScreenTextFont;
    const std::string shown = screenTextShown(text);
    std::string rest;
    host->drawText(shown, 0, scale, x, y, 0, 0, 1, alpha, 0, 0, "", -1, rest);
}

float screenTextWidth(const std::string& text) {
    if (!host) return 0;
    ui::skin().currentFont = kScreenTextFont;
    return static_cast<float>(host->getTextWidth(text, false) * 11.5);
}

float screenLineHeight() {
    return kScreenLineHeight;
}

drawseam::TextBox screenTextExtent(const std::string& text, float scale) {
    drawseam::TextBox box;
    box.left = 1, box.right = 0;
    if (!host) return box;
    ui::skin().currentFont = kScreenTextFont;
    const TOZKApplication::TextExtent e = host->textExtent(screenTextShown(text), scale, 0, 0, 1);
    if (e.empty()) return box;
    box.left = e.left, box.right = e.right, box.lower = e.top, box.upper = e.bottom;
    return box;
}

void setFont(int32_t font) {
    ui::skin().currentFont = font;
}

void bindDefaultTexture() {
    if (!host) return;
    auto& g = gl::t();
    g.Enable(GL_TEXTURE_2D);
    g.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(host->texElements));
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A caption's background has small rounded corners.
constexpr int32_t kCaptionCorner = 20;

void drawDialogBackground(float width, float height, float alpha) {
    if (host) host->drawDialogBackground(width, height, kCaptionCorner, alpha, 1);
}

void drawSurfaceBox(int32_t surface, int32_t corner, float x, float y, float width, float height, float alpha,
                    int32_t variant) {
    if (host) ui::drawSurfaceBox(*host, surface, corner, corner, x, y, width, height, alpha, 0, variant, -1);
}

// The first three turning angles belong to the sprites and the glyph effects; seats 1..8 bounce
// their chat bubbles by the angles after them.
float rotation(int32_t seat) {
    return host ? host->getRotation(seat + 3) : -1;
}

// A general-purpose element of the game HUD dialog: Zib-Zib shows the one of a hand slot whose
// card may be played, and the card drawer lights that card up by its fade.
const TOZKElement* hudElement(int32_t e) {
    if (!host || !host->isDialog(tablepanels::di_ipanel)) return nullptr;
    return host->element(tablepanels::di_ipanel, e);
}

bool hudElementVisible(int32_t e) {
    const TOZKElement* el = hudElement(e);
    return el && el->visible != 0;
}

float hudElementFade(int32_t e) {
    const TOZKElement* el = hudElement(e);
    return el ? el->fade.alpha : 0.0f;
}

// A seat's chat bubble is the second label of its place in the game HUD: shown while the seat has
// chat lines, it fades in and out with the dialog's elements, and the bubble is drawn by its fade.
int32_t chatBubbleElement(int32_t seat) {
    if (seat < 1 || seat > 10 || !host || !host->isDialog(tablepanels::di_ipanel)) return 0;
    const int32_t e = tablepanels::hudPlateB[seat];
    return e > 0 && host->isElement(tablepanels::di_ipanel, e) ? e : 0;
}

void setChatBubbleVisible(int32_t seat, bool visible) {
    if (const int32_t e = chatBubbleElement(seat))
        host->setElementVisible(tablepanels::di_ipanel, e, visible ? 1 : 0);
}

float chatBubbleFade(int32_t seat) {
    const int32_t e = chatBubbleElement(seat);
    return e ? host->element(tablepanels::di_ipanel, e)->fade.alpha : 0.0f;
}

int32_t quality() {
    return host ? host->appopt.graphicsQuality : 2;
}

bool shadowsOn() {
    return host && host->appopt.shadowEffect != 0;
}

// The framework's wide-screen modes: 16:9, 16:10 and a window fitted to any other aspect.
bool wideScreen() {
    return host && (host->aspect169 || host->aspect1610 || host->aspectFitted);
}

// The backdrop reaches over the 4:3 area by the framework's side margin, as its own backdrop does.
float wideMarginX() {
    return host ? static_cast<float>(std::max(host->appopt.layoutOffset1, 0)) : 0.0f;
}

float wideAspectValue(float normal, float wide, float wider) {
    return host ? host->getWideAspectValue(wider, wide, normal) : normal;
}

}  // namespace

void showHudElement(int32_t e, bool visible) {
    if (!host || !host->isDialog(tablepanels::di_ipanel) || !host->isElement(tablepanels::di_ipanel, e))
        return;
    host->setElementVisible(tablepanels::di_ipanel, e, visible ? 1 : 0);
    if (visible) host->element(tablepanels::di_ipanel, e)->fade.alpha = 1;
}

void registerServices(TOZKApplication& app) {
    host = &app;
    glu::DrawSettings d;
    d.shadowsOn = shadowsOn;
    d.hudElementVisible = hudElementVisible;
    d.hudElementFade = hudElementFade;
    glu::setDrawSettings(d);
    drawseam::Services s = drawseam::get();
    s.quality = quality;
    s.wideScreen = wideScreen;
    s.wideMarginX = wideMarginX;
    s.wideAspectValue = wideAspectValue;
    // The name plates are placed for the window's own aspect, beside their portraits; the centred
    // 4:3 viewport would push them off the portraits, so the wide viewport stays the seam's no-op.
    s.drawSprite = drawSprite;
    s.backdropTexture = backdropTexture;
    s.glContextGeneration = glContextGeneration;
    s.textureGeneration = textureGeneration;
    s.drawNamePlates = drawLabels;
    s.placeBubble = glu::placeBubble;
    s.drawBubbleText = glu::drawSpeechBubble;
    s.text3D = text3D;
    s.draw3DText = draw3DText;
    s.textWidth = textWidth;
    s.text3DBox = text3DBox;
    s.drawScreenText = drawScreenText;
    s.screenTextWidth = screenTextWidth;
    s.screenLineHeight = screenLineHeight;
    s.screenTextExtent = screenTextExtent;
    s.setFont = setFont;
    s.bindDefaultTexture = bindDefaultTexture;
    s.drawDialogBackground = drawDialogBackground;
    s.drawSurfaceBox = drawSurfaceBox;
    s.rotation = rotation;
    s.setChatBubbleVisible = setChatBubbleVisible;
    s.chatBubbleFade = chatBubbleFade;
    drawseam::set(s);
    glu::registerTableDrawing();
    app.drawParts.coversTable = coversTable;
    app.drawParts.coverTable = coverTable;
}

void unregisterServices() {
    drawseam::Services s = drawseam::get();
    s.drawSprite = nullptr;
    s.backdropTexture = nullptr;
    s.glContextGeneration = nullptr;
    s.textureGeneration = nullptr;
    s.drawNamePlates = nullptr;
    s.placeBubble = nullptr;
    s.drawBubbleText = nullptr;
    s.text3D = nullptr;
    s.draw3DText = nullptr;
    s.textWidth = nullptr;
    s.text3DBox = nullptr;
    s.drawScreenText = nullptr;
    s.screenTextWidth = nullptr;
    s.screenLineHeight = nullptr;
    s.screenTextExtent = nullptr;
    s.setFont = nullptr;
    s.bindDefaultTexture = nullptr;
    s.drawDialogBackground = nullptr;
    s.drawSurfaceBox = nullptr;
    s.rotation = nullptr;
    s.quality = nullptr;
    s.wideScreen = nullptr;
    s.wideMarginX = nullptr;
    s.wideAspectValue = nullptr;
    s.setChatBubbleVisible = nullptr;
    s.chatBubbleFade = nullptr;
    drawseam::set(s);
    glu::setDrawSettings(glu::DrawSettings());
    // The camera loader goes with the rest: whoever draws next without registering gets no
    // camera left behind by this form.
    glu::unregisterTableDrawing();
    if (host) {
        host->drawParts.coversTable = nullptr;
        host->drawParts.coverTable = nullptr;
    }
    host = nullptr;
}

}  // namespace tabledrawing
