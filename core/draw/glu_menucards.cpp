#include "core/draw/glu_menucards.h"

#include <cmath>

#include "core/base/appseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/table/glu_layout.h"
#include "platform/clock.h"
#include "platform/gl.h"

namespace glu {

Arr1<TMenuCard, 10> menuCards;

namespace {

MenuHost host;

constexpr float kGravity = 600;
constexpr float kRespawnBelow = -800, kRespawnAbove = 2600;
constexpr float kCardWidth = 200, kCardHeight = 350, kCornerSize = 7;

int32_t texture(int32_t (*entry)()) {
    return entry ? entry() : 0;
}

void drawBackdrop() {
    const float mx = drawseam::wideMarginX(), my = drawseam::wideMarginY();
    if (drawseam::closing()) {
        const bool wide = drawseam::wideScreen() || isWideScreen();
        const int32_t picture = texture(wide ? host.farewellWide : host.farewellNormal);
        drawseam::drawSprite(static_cast<uint32_t>(picture), -mx, 0, 808 + 2 * mx, 608, 1);
    } else {
        drawseam::drawSprite(static_cast<uint32_t>(texture(host.menuPicture)), -mx, -my, 808 + 2 * mx,
                             608 + 2 * my, 1);
    }
}

}  // namespace

void setMenuHost(const MenuHost& h) {
    host = h;
}

void resetMenuCard(TMenuCard& card) {
    card.x = 380;
    card.y = 1800;
    card.z = card.number * 350.0f / 2 - 2000;
    card.vx = static_cast<float>((rng::random() - 0.56) * 600);
    card.vy = -1500;
    card.vz = 0;
    card.spinA = static_cast<float>((rng::random() - 0.5) * 300);
    card.spinB = static_cast<float>((rng::random() - 0.5) * 300);
    card.spinC = static_cast<float>((rng::random() - 0.5) * 300);
    const int32_t suit = static_cast<int32_t>(rng::randomInt(3)) + 1;
    const int32_t rank = numeric::round32(rng::random() * 5) + 1;
    card.faceTexture = cardFaceTextures[suit][rank];
    card.crosswise = rng::random() > 0.5 ? 1 : 0;
    card.taper = static_cast<float>(rng::random());
    card.bendStrength = numeric::round32(rng::random() * 10);
    card.floating = 0;
}

void startMenuCards() {
    if (host.setCardScale) host.setCardScale(1.0f);
    rng::setSeed(platform::ticks());
    for (int32_t i = 1; i <= 10; ++i) {
        TMenuCard& card = menuCards[i];
        card.number = i;
        card.numberCopy = i;
        resetMenuCard(card);
        card.y = i * 1000.0f / 3 + 500;
        card.vy = card.vy / 6 - card.y / 5;
        card.floating = 1;
    }
    // The camera loader selects the model-view itself, so the projection is set up on its own
    // first and the camera loaded after it.
    gl::t().MatrixMode(GL_PROJECTION);
    gl::t().LoadIdentity();
    gl::t().gluPerspective(35.25, appseam::windowAspect(), 1, 50);
    gl::t().MatrixMode(GL_MODELVIEW);
    setupCamera();
}

void stepMenuCard(TMenuCard& card, int32_t i, float dt, bool frozen) {
    if (!frozen && dt != 0) {
        const float s = dt * (1 + (i % 3) * 0.1f);
        card.phase += 100 * s;
        if (card.phase > 360) card.phase -= 360;
        card.x += card.vx * s;
        card.y += card.vy * s;
        card.z += card.vz * s;
        card.angleA += card.spinA * s;
        card.angleB += card.spinB * s;
        card.angleC += card.spinC * s;
        if (!card.floating) card.vy += kGravity * s;
    }
    for (float* angle : {&card.angleA, &card.angleB, &card.angleC})
        if (std::fabs(*angle) > 10000) *angle = 0;
    if (card.y < 600) card.floating = 0;
    if (card.y > kRespawnAbove || card.y < kRespawnBelow) resetMenuCard(card);
    if (card.z > 0) card.vz -= 20;
}

float menuCardBend(const TMenuCard& card) {
    return static_cast<float>(std::sin(card.phase * 3.14159 / 180) * card.bendStrength * 2.5);
}

void drawMenuScene() {
    const float fps = appseam::framesPerSecond();
    const float dt = fps <= 0.1f ? 0 : 0.8f / fps;
    gl::t().DepthMask(0);
    drawBackdrop();
    gl::t().Enable(GL_DEPTH_TEST);
    gl::t().DepthMask(1);
    if (drawseam::closing()) return;
    cardDetailReduced = 0;
    const bool frozen = host.frozen && host.frozen();
    const bool tallWindow = host.windowHeight && host.windowHeight() >= 768;
    for (int32_t i = 1; i <= 10; ++i) {
        TMenuCard& card = menuCards[i];
        stepMenuCard(card, i, dt, frozen);
        const float bend = menuCardBend(card);
        if (tallWindow) gl::t().Clear(GL_DEPTH_BUFFER_BIT);
        drawCard(card.faceTexture, card.crosswise, 0, card.x, card.y, card.z, kCardWidth, kCardHeight,
                 kCornerSize, bend, card.taper, card.angleA, card.angleB, card.angleC, 0, -5, -5, 0);
        drawCard(cardBackTexture, card.crosswise, 1, card.x, card.y, card.z, kCardWidth, kCardHeight,
                 kCornerSize, bend, card.taper, card.angleA, card.angleB, card.angleC, 0, -5, -5, 0);
    }
}

}  // namespace glu
