#include "core/draw/drawseam.h"

#include <cmath>
#include <numbers>

namespace drawseam {

namespace {
Services services;
}  // namespace

void set(const Services& s) {
    services = s;
}

const Services& get() {
    return services;
}

void drawSprite(uint32_t texture, float x, float y, float w, float h, float alpha) {
    if (services.drawSprite) services.drawSprite(texture, x, y, w, h, 1, 1, 1, alpha, 0);
}
void drawText(const std::string& text, float scaleX, float scaleY, float alpha, int32_t fontMode) {
    if (services.drawText) services.drawText(text, scaleX, scaleY, alpha, fontMode);
}
float wideMarginX() {
    return services.wideMarginX ? services.wideMarginX() : 0;
}
float originY() {
    return services.originY ? services.originY() : 0;
}
float wideMarginY() {
    return services.wideMarginY ? services.wideMarginY() : 0;
}
bool wideScreen() {
    return services.wideScreen && services.wideScreen();
}
float wideAspectValue(float normal, float wide, float wider) {
    return services.wideAspectValue ? services.wideAspectValue(normal, wide, wider) : normal;
}
int32_t quality() {
    return services.quality ? services.quality() : 5;
}
bool shadowActive() {
    return services.shadowActive && services.shadowActive();
}
void renderToTexture(int32_t flag) {
    if (services.renderToTexture) services.renderToTexture(flag);
}
bool overlay() {
    return services.overlay == nullptr || services.overlay();
}
bool effectsOff() {
    return services.effectsOff && services.effectsOff();
}
bool hideCards() {
    return services.hideCards && services.hideCards();
}
bool showFaces() {
    return services.showFaces && services.showFaces();
}
bool closing() {
    return services.closing && services.closing();
}
void drawDialogs() {
    if (services.drawDialogs) services.drawDialogs();
}
void beginWideViewport() {
    if (services.beginWideViewport) services.beginWideViewport();
}
void endWideViewport() {
    if (services.endWideViewport) services.endWideViewport();
}
void setChatBubbleVisible(int32_t seat, bool visible) {
    if (services.setChatBubbleVisible) services.setChatBubbleVisible(seat, visible);
}
float chatBubbleFade(int32_t seat) {
    return services.chatBubbleFade ? services.chatBubbleFade(seat) : 1;
}
bool keyboardNavigation() {
    return services.keyboardNavigation && services.keyboardNavigation();
}
void endKeyboardNavigation() {
    if (services.endKeyboardNavigation) services.endKeyboardNavigation();
}
void debugText(const std::string& text) {
    if (services.debugText) services.debugText(text);
}
float fieldOfView() {
    return services.fieldOfView ? services.fieldOfView() : 47;
}
double screenLayerHalfHeight() {
    // The projection's vertical angle is three quarters of the field of view.
    return 1.5 * std::tan(fieldOfView() * 3.0 / 4 / 2 * std::numbers::pi / 180);
}
bool generations(uint32_t& context, uint32_t& textures) {
    if (!services.glContextGeneration || !services.textureGeneration) return false;
    context = services.glContextGeneration();
    textures = services.textureGeneration();
    return true;
}
uint32_t backdropTexture() {
    return services.backdropTexture ? services.backdropTexture() : 0;
}
void drawNamePlates(int32_t mode) {
    if (services.drawNamePlates) services.drawNamePlates(mode);
}
void placeBubble(int32_t seat) {
    if (services.placeBubble) services.placeBubble(seat);
}
void drawBubbleText(const std::string& text, int32_t seat, float fade) {
    if (services.drawBubbleText) services.drawBubbleText(text, seat, fade);
}
std::string chatText(int32_t networkSeat) {
    return services.chatText ? services.chatText(networkSeat) : std::string();
}
int32_t viewerSeat() {
    return services.viewerSeat ? services.viewerSeat() : 1;
}
bool isHumanSeat(int32_t seat) {
    return services.isHumanSeat ? services.isHumanSeat(seat) : seat == 1;
}
bool isChipGame() {
    return services.isChipGame && services.isChipGame();
}
void drawChips(int32_t pass) {
    if (services.drawChips) services.drawChips(pass);
}
void setHover(int32_t object) {
    if (services.setHover) services.setHover(object);
}
bool chatWithoutDepth() {
    return services.chatWithoutDepth && services.chatWithoutDepth();
}
uint64_t chipStamp() {
    return services.chipStamp ? services.chipStamp() : 0;
}
float panelLift(int32_t pile, int32_t index) {
    return services.panelLift ? services.panelLift(pile, index) : 0;
}
int32_t chipSeatState(int32_t seat) {
    return services.chipSeatState ? services.chipSeatState(seat) : 0;
}
bool sameTeam(int32_t a, int32_t b) {
    return services.sameTeam ? services.sameTeam(a, b) : a == b;
}
bool isMarkedCard(int32_t seat, int32_t index) {
    return services.isMarkedCard && services.isMarkedCard(seat, index);
}
int32_t meldRowOwner(int32_t row) {
    return services.meldRowOwner ? services.meldRowOwner(row) : 0;
}
bool canLayOff(int32_t row) {
    return services.canLayOff && services.canLayOff(row);
}
bool layOffPreview() {
    return services.layOffPreview && services.layOffPreview();
}
bool isPreviewCard(int32_t slot) {
    return services.isPreviewCard && services.isPreviewCard(slot);
}

bool text3D() {
    return services.text3D && services.text3D();
}
void draw3DText(const std::string& text, float scale, float alpha) {
    if (services.draw3DText) services.draw3DText(text, scale, alpha);
}
void drawScreenText(const std::string& text, float scale, float x, float y, float alpha) {
    if (services.drawScreenText) services.drawScreenText(text, scale, x, y, alpha);
}
float screenTextWidth(const std::string& text) {
    return services.screenTextWidth ? services.screenTextWidth(text) : 0;
}
float screenLineHeight() {
    return services.screenLineHeight ? services.screenLineHeight() : 0;
}
TextBox screenTextExtent(const std::string& text, float scale) {
    if (services.screenTextExtent) return services.screenTextExtent(text, scale);
    const float half = screenTextWidth(text) * scale / 2;
    TextBox box;
    box.left = -half, box.right = half;
    return box;
}
float textWidth(const std::string& text) {
    return services.textWidth ? services.textWidth(text) : 0;
}

TextBox text3DBox(const std::string& text, float scale) {
    return services.text3DBox ? services.text3DBox(text, scale) : TextBox();
}
void setFont(int32_t font) {
    if (services.setFont) services.setFont(font);
}
void bindDefaultTexture() {
    if (services.bindDefaultTexture) services.bindDefaultTexture();
}
void drawDialogBackground(float width, float height, float alpha) {
    if (services.drawDialogBackground) services.drawDialogBackground(width, height, alpha);
}
void drawSurfaceBox(int32_t surface, int32_t corner, float x, float y, float width, float height, float alpha,
                    int32_t variant) {
    if (services.drawSurfaceBox)
        services.drawSurfaceBox(surface, corner, x, y, width, height, alpha, variant);
}
float rotation(int32_t slot) {
    return services.rotation ? services.rotation(slot) : -1;
}
int32_t potClass() {
    return services.potClass ? services.potClass() : 0;
}
bool hasBlackjack(int32_t seat) {
    return services.hasBlackjack && services.hasBlackjack(seat);
}
int32_t handValue(int32_t seat, int32_t card) {
    return services.handValue ? services.handValue(seat, card) : 0;
}
float seatAngle(int32_t seat) {
    return services.seatAngle ? services.seatAngle(seat) : 0;
}
int32_t meldRowCount(int32_t row) {
    return services.meldRowCount ? services.meldRowCount(row) : 0;
}
int32_t seatPoints(int32_t pile) {
    return services.seatPoints ? services.seatPoints(pile) : 0;
}
std::string pointsText(int32_t pile) {
    return services.pointsText ? services.pointsText(pile) : std::string();
}

}  // namespace drawseam
