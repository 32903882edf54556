// The menu's flying cards: their start below the screen, one time step of flight, spin, bend
// and gravity, the respawn range, and what a menu frame draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_menucards.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "platform/glrecorder.h"
#include "support/table_stage.h"

namespace {

struct Sprite {
    uint32_t texture;
    float x, y, w, h;
};
std::vector<Sprite> sprites;
bool closingFlag = false, frozenFlag = false, wideFlag = false;
int32_t windowHeight = 600;
float cardScaleSet = 0;

class MenuCards : public ::testing::Test {
protected:
    gl::Recorder rec;
    void SetUp() override {
        sprites.clear();
        closingFlag = frozenFlag = wideFlag = false;
        windowHeight = 600;
        cardScaleSet = 0;
        drawseam::Services d;
        d.drawSprite = [](uint32_t t, float x, float y, float w, float h, float, float, float, float, float) {
            sprites.push_back({t, x, y, w, h});
        };
        d.closing = [] { return closingFlag; };
        d.wideScreen = [] { return wideFlag; };
        d.wideMarginX = [] { return 20.0f; };
        d.wideMarginY = [] { return 10.0f; };
        drawseam::set(d);
        glu::MenuHost h;
        h.frozen = [] { return frozenFlag; };
        h.windowHeight = [] { return windowHeight; };
        h.menuPicture = [] { return 41; };
        h.farewellWide = [] { return 42; };
        h.farewellNormal = [] { return 43; };
        h.setCardScale = [](float s) { cardScaleSet = s; };
        glu::setMenuHost(h);
        glu::registerTableDrawing();
        glu::cardBackTexture = 99;
    }
    void TearDown() override {
        glu::setMenuHost({});
        drawseam::set({});
        camera::setMatrixLoader(nullptr);
        glu::cardBackTexture = 0;
    }
    int backSides() const {
        int n = 0;
        for (const gl::Call& c : rec.all("BindTexture"))
            if (c.args[1] == 99) ++n;
        return n;
    }
};

TEST_F(MenuCards, StartPutsTheCardsBelowTheScreenRisingWithoutGravity) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    glu::startMenuCards();
    EXPECT_EQ(cardScaleSet, 1.0f);
    for (int32_t i = 1; i <= 10; ++i) {
        const glu::TMenuCard& c = glu::menuCards[i];
        const float y = i * 1000.0f / 3 + 500;
        EXPECT_EQ(c.number, i);
        EXPECT_EQ(c.numberCopy, i);
        EXPECT_FLOAT_EQ(c.x, 380);
        EXPECT_FLOAT_EQ(c.y, y) << i;
        EXPECT_FLOAT_EQ(c.vy, -250 - y / 5) << i;
        EXPECT_FLOAT_EQ(c.z, i * 175.0f - 2000) << i;
        EXPECT_EQ(c.floating, 1);
        EXPECT_GE(c.vx, -0.56f * 600);
        EXPECT_LT(c.vx, 0.44f * 600);
        EXPECT_GE(c.bendStrength, 0);
        EXPECT_LE(c.bendStrength, 10);
    }
    EXPECT_NEAR(glu::menuCards[1].y, 833.33f, 0.01f);
    EXPECT_NEAR(glu::menuCards[10].y, 3833.33f, 0.01f);
    const gl::Call* p = rec.last("gluPerspective");
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->args[0], 35.25);
    EXPECT_NEAR(p->args[1], 4.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(p->args[2], 1);
    EXPECT_DOUBLE_EQ(p->args[3], 50);
    EXPECT_EQ(rec.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
    // The perspective is the projection, not multiplied into the camera.
    const gl::Matrix want = gl::perspective(35.25, 4.0 / 3, 1, 50);
    for (int j = 0; j < 16; ++j) EXPECT_NEAR(rec.projection()[j], want[j], 1e-6) << j;
    EXPECT_NE(rec.modelview(), want);
}

struct StepCase {
    const char* what;
    glu::TMenuCard card;
    int32_t i;
    float dt;
    bool frozen;
    float x, y, vy, angleA, phase, vz;
    uint8_t floating;
};

glu::TMenuCard card(float y, float vy, uint8_t floating, float phase = 0, float angleA = 0, float z = -500) {
    glu::TMenuCard c;
    c.number = 3;
    c.x = 100;
    c.y = y;
    c.z = z;
    c.vx = 50;
    c.vy = vy;
    c.spinA = 100;
    c.phase = phase;
    c.angleA = angleA;
    c.floating = floating;
    return c;
}

TEST_F(MenuCards, OneStep) {
    const StepCase cases[] = {
        // s = dt (1 + (i mod 3) 0.1): card 3 -> dt, card 1 -> 1.1 dt, card 2 -> 1.2 dt
        {"floating card rises without gravity", card(1000, -300, 1), 3, 0.1f, false, 105, 970, -300, 10, 10,
         0, 1},
        {"card 1 moves 1.1 times as far", card(1000, -300, 1), 1, 0.1f, false, 105.5f, 967, -300, 11, 11, 0,
         1},
        {"falling card gains 600 units/s", card(1000, 100, 0), 2, 0.1f, false, 106, 1012, 172, 12, 12, 0, 0},
        {"phase wraps past 360", card(1000, 0, 1, 355), 3, 0.1f, false, 105, 1000, 0, 10, 5, 0, 1},
        {"frozen: nothing moves", card(1000, -300, 1), 3, 0.1f, true, 100, 1000, -300, 0, 0, 0, 1},
        {"no frame rate: nothing moves", card(1000, -300, 1), 3, 0, false, 100, 1000, -300, 0, 0, 0, 1},
        {"angle above 10000 snaps to 0 even when frozen", card(1000, 0, 1, 0, 10001), 3, 0.1f, true, 100,
         1000, 0, 0, 0, 0, 1},
        {"passing y 600 ends floating", card(610, -300, 1), 3, 0.1f, false, 105, 580, -300, 10, 10, 0, 0},
        {"card above the screen keeps floating", card(700, -300, 1), 3, 0.1f, false, 105, 670, -300, 10, 10,
         0, 1},
    };
    for (const StepCase& k : cases) {
        glu::TMenuCard c = k.card;
        glu::stepMenuCard(c, k.i, k.dt, k.frozen);
        EXPECT_NEAR(c.x, k.x, 1e-3) << k.what;
        EXPECT_NEAR(c.y, k.y, 1e-3) << k.what;
        EXPECT_NEAR(c.vy, k.vy, 1e-3) << k.what;
        EXPECT_NEAR(c.angleA, k.angleA, 1e-3) << k.what;
        EXPECT_NEAR(c.phase, k.phase, 1e-3) << k.what;
        EXPECT_NEAR(c.vz, k.vz, 1e-3) << k.what;
        EXPECT_EQ(c.floating, k.floating) << k.what;
    }
}

TEST_F(MenuCards, LeavingTheRangeRespawnsAndDeepCardsAreHeldBack) {
    struct Case {
        const char* what;
        float y, z;
        bool respawned;
        float vz;
    } cases[] = {
        {"below -800", -801, -500, true, 0},
        {"above 2600", 2601, -500, true, 0},
        {"at the edges it flies on", 2600, -500, false, 0},
        {"in front of the camera plane it is pushed back", 1000, 1, false, -20},
    };
    for (const Case& k : cases) {
        glu::TMenuCard c = card(k.y, 0, 1, 0, 0, k.z);
        glu::stepMenuCard(c, 3, 0, false);
        if (k.respawned) {
            EXPECT_FLOAT_EQ(c.x, 380) << k.what;
            EXPECT_FLOAT_EQ(c.y, 1800) << k.what;
            EXPECT_FLOAT_EQ(c.z, 3 * 175.0f - 2000) << k.what;
            EXPECT_FLOAT_EQ(c.vy, -1500) << k.what;
            EXPECT_EQ(c.floating, 0) << k.what;
        } else {
            EXPECT_FLOAT_EQ(c.y, k.y) << k.what;
            EXPECT_FLOAT_EQ(c.vz, k.vz) << k.what;
        }
    }
}

TEST_F(MenuCards, BendFollowsThePhase) {
    glu::TMenuCard c;
    c.bendStrength = 10;
    for (const auto& [phase, bend] :
         std::vector<std::pair<float, float>>{{0, 0}, {90, 25}, {270, -25}, {30, 12.5f}}) {
        c.phase = phase;
        EXPECT_NEAR(glu::menuCardBend(c), bend, 1e-3) << phase;
    }
}

TEST_F(MenuCards, FrameDrawsTheBackdropAndBothSidesOfEveryCard) {
    struct Case {
        const char* what;
        float fps;
        bool closing, wide;
        int32_t height;
        uint32_t picture;
        float y, h;
        int sides, depthClears;
    } cases[] = {
        {"menu at 60 fps", 60, false, false, 600, 41, -10, 628, 10, 0},
        {"frame rate 0.1 freezes but still draws", 0.1f, false, false, 600, 41, -10, 628, 10, 0},
        {"tall window clears depth per card", 60, false, false, 768, 41, -10, 628, 10, 10},
        {"closing: farewell only", 60, true, false, 768, 43, 0, 608, 0, 0},
        {"closing on a wide screen: its own farewell", 60, true, true, 768, 42, 0, 608, 0, 0},
        {"a wide screen keeps the menu picture", 60, false, true, 600, 41, -10, 628, 10, 0},
    };
    for (const Case& k : cases) {
        testsupport::TableStage stage(gameid::kZibZib, 4, k.fps);
        glu::startMenuCards();
        const float y1 = glu::menuCards[1].y;
        closingFlag = k.closing;
        wideFlag = k.wide;
        windowHeight = k.height;
        glu::cardDetailReduced = 1;
        sprites.clear();
        rec.clear();
        glu::drawMenuScene();
        ASSERT_EQ(sprites.size(), 1u) << k.what;
        EXPECT_EQ(sprites[0].texture, k.picture) << k.what;
        EXPECT_FLOAT_EQ(sprites[0].x, -20) << k.what;
        EXPECT_FLOAT_EQ(sprites[0].y, k.y) << k.what;
        EXPECT_FLOAT_EQ(sprites[0].w, 848) << k.what;
        EXPECT_FLOAT_EQ(sprites[0].h, k.h) << k.what;
        EXPECT_EQ(backSides(), k.sides) << k.what;
        EXPECT_EQ(rec.count("Clear"), k.depthClears) << k.what;
        EXPECT_TRUE(rec.enabled.count(GL_DEPTH_TEST)) << k.what;
        ASSERT_NE(rec.last("DepthMask"), nullptr);
        EXPECT_EQ(rec.last("DepthMask")->args[0], 1) << k.what;
        if (!k.closing) {
            EXPECT_EQ(glu::cardDetailReduced, 0) << k.what;
        }
        const bool moved = glu::menuCards[1].y != y1;
        EXPECT_EQ(moved, k.fps > 0.1f && !k.closing) << k.what;
    }
}

}  // namespace
