// The card mesh: segments by quality, game, place and pass; the bend; texture coordinates;
// vertex colours; the outline of the shadow pass and its extrusion away from the light.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_stencil.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "platform/glrecorder.h"
#include "support/running_game.h"

namespace {

int32_t quality = 3;
bool shadows = false;
bool fullBright = false;
float panelFade = 0;

class CardMesh : public ::testing::Test {
protected:
    gl::Recorder rec;
    void SetUp() override {
        quality = 3;
        shadows = false;
        fullBright = false;
        panelFade = 0;
        drawseam::Services d;
        d.quality = [] { return quality; };
        drawseam::set(d);
        glu::DrawSettings s;
        s.shadowsOn = [] { return shadows; };
        s.fullBrightness = [] { return fullBright; };
        glu::setDrawSettings(s);
        gameMode = 1;
        glu::renderPass = 0;
        glu::pickingActive = 0;
        glu::cardDetailReduced = 0;
        envParam = TEnvParam();
        glu::clearCardOutline();
    }
    void TearDown() override {
        glu::setDrawSettings({});
        drawseam::set({});
        gameMode = 0;
        glu::renderPass = 0;
        glu::pickingActive = 0;
        glu::cardDetailReduced = 0;
        envParam = TEnvParam();
    }
    static glu::CardSide card(int32_t pile, int32_t index = 1) {
        glu::CardSide c;
        c.width = 178;
        c.height = 290;
        c.pile = pile;
        c.index = index;
        return c;
    }
    std::vector<gl::Call> vertices() const { return rec.all("Vertex3f"); }
};

struct SegmentCase {
    const char* what;
    int game;
    int32_t quality;
    int32_t pile;
    bool flying;
    uint8_t kind;
    uint8_t gameMode, picking, reduced, pass;
    int32_t strip, corner;
};

TEST_F(CardMesh, SegmentsFollowQualityPlaceAndPass) {
    const SegmentCase cases[] = {
        {"quality 1 hand card of seat 2", gameid::kZibZib, 1, 2, false, 0, 1, 0, 0, 0, 1, 1},
        {"quality 5 hand card of seat 2", gameid::kZibZib, 5, 2, false, 0, 1, 0, 0, 0, 8, 5},
        {"quality 5 own hand gets one more", gameid::kZibZib, 5, 1, false, 0, 1, 0, 0, 0, 9, 6},
        {"out-of-range quality counts as 4", gameid::kZibZib, 7, 2, false, 0, 1, 0, 0, 0, 4, 4},
        {"resting trick card: one strip segment", gameid::kZibZib, 5, 12, false, 0, 1, 0, 0, 0, 1, 5},
        {"flying trick card keeps its strip", gameid::kZibZib, 5, 12, true, 2, 1, 0, 0, 0, 8, 5},
        {"resting stock card", gameid::kZibZib, 5, 11, false, 0, 1, 0, 0, 0, 1, 6},
        {"Doppelkopf pile 8 is a stack", gameid::kDoppelkopf, 5, 8, false, 0, 1, 0, 0, 0, 1, 5},
        {"War's pile 5 is a table pile", gameid::kWar, 5, 5, false, 0, 1, 0, 0, 0, 1, 5},
        {"Skat at least 4", gameid::kSkat, 1, 2, false, 0, 1, 0, 0, 0, 4, 1},
        {"Blackjack seats at least 4", gameid::kBlackjack, 2, 3, false, 0, 1, 0, 0, 0, 4, 2},
        {"menu adds 2 and 1", gameid::kZibZib, 3, -5, false, 0, 0, 0, 0, 0, 6, 4},
        {"picking: at most 2", gameid::kZibZib, 5, 2, false, 0, 1, 1, 0, 0, 2, 2},
        {"picking on the own hand: 2 + 1", gameid::kZibZib, 5, 1, false, 0, 1, 1, 0, 0, 3, 2},
        {"reduced: at most 3 and 2", gameid::kZibZib, 5, 2, false, 0, 1, 0, 1, 0, 3, 2},
        {"reduced at quality 1", gameid::kZibZib, 1, 2, false, 0, 1, 0, 1, 0, 1, 1},
        {"reduced, own hand in the shadow pass", gameid::kZibZib, 5, 1, false, 0, 1, 0, 1, 2, 9, 3},
        {"reduced, a lifted card keeps its strip", gameid::kZibZib, 5, 3, true, 1, 1, 0, 1, 0, 8, 2},
    };
    for (const SegmentCase& k : cases) {
        testsupport::RunningGame game(k.game);
        quality = k.quality;
        gameMode = k.gameMode;
        glu::pickingActive = k.picking;
        glu::cardDetailReduced = k.reduced;
        glu::renderPass = k.pass;
        glu::CardSide c = card(k.pile);
        c.flying = k.flying;
        c.flightKind = k.kind;
        EXPECT_EQ(glu::cardStripSegments(c), k.strip) << k.what;
        EXPECT_EQ(glu::cardCornerSegments(c), k.corner) << k.what;
    }
}

TEST_F(CardMesh, CoveredStockCardsHaveAtMostFourCornerSegments) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 5;
    glu::CardSide c = card(11, 3);
    c.belowStockTop = true;
    EXPECT_EQ(glu::cardCornerSegments(c), 4);
}

TEST_F(CardMesh, RestingTableCardAtQualityOneIsThreeSmallPieces) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 1;
    glu::drawCardSurface(card(12));
    const auto begins = rec.all("Begin");
    ASSERT_EQ(begins.size(), 3u);
    EXPECT_EQ(begins[0].args[0], GL_POLYGON);
    EXPECT_EQ(begins[1].args[0], GL_QUAD_STRIP);
    EXPECT_EQ(begins[2].args[0], GL_POLYGON);
    EXPECT_EQ(rec.count("End"), 3);
    // Two corners of two vertices per end, two rows of two in the strip.
    EXPECT_EQ(vertices().size(), 12u);
    EXPECT_EQ(rec.count("TexCoord2f"), 12);
    EXPECT_EQ(rec.count("Color4f"), 12);
}

TEST_F(CardMesh, OutlineRunsAroundTheRoundedCard) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 1;
    glu::drawCardSurface(card(12));
    const auto v = vertices();
    const float w = 178.0f / 497, h = 290.0f / 497, r = 0.05f * h;
    // (x, y) of the flat card: lower end, strip, upper end.
    const float expected[12][2] = {
        {0, r},     {r, 0},     {w - r, 0}, {w, r},      // lower end: corner (0,0) then (0,1)
        {0, r},     {w, r},     {0, h - r}, {w, h - r},  // the strip's two rows
        {w, h - r}, {w - r, h}, {r, h},     {0, h - r},  // upper end: corner (1,1) then (1,0)
    };
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(v[i].args[0], expected[i][0], 1e-5) << i;
        EXPECT_NEAR(v[i].args[1], expected[i][1], 1e-5) << i;
        EXPECT_EQ(v[i].args[2], 0) << i;
    }
}

TEST_F(CardMesh, CrosswiseCardRunsTheStripAcrossItsWidth) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 1;
    glu::CardSide c = card(12);
    c.crosswise = 1;
    glu::drawCardSurface(c);
    const auto v = vertices();
    ASSERT_EQ(v.size(), 12u);
    const float w = 178.0f / 497, h = 290.0f / 497, r = 0.05f * h;
    // The strip's columns at t = rW and 1 - rW, each from s = 1 down to s = 0.
    EXPECT_NEAR(v[4].args[0], r, 1e-5);
    EXPECT_NEAR(v[4].args[1], h, 1e-5);
    EXPECT_NEAR(v[5].args[1], 0, 1e-5);
    EXPECT_NEAR(v[6].args[0], w - r, 1e-5);
    // The end at t = 0 starts at corner (1, 0), on its edge s = 1.
    EXPECT_NEAR(v[0].args[0], r, 1e-5);
    EXPECT_NEAR(v[0].args[1], h, 1e-5);
}

// With face culling on, a piece wound the other way is not drawn: a crosswise card whose body
// faced away showed only its two narrow rounded ends.
TEST_F(CardMesh, EveryPieceOfASideFacesTheSameWay) {
    testsupport::RunningGame game(gameid::kZibZib);
    for (int32_t q : {1, 3, 5})
        for (uint8_t crosswise : {0, 1}) {
            quality = q;
            rec.clear();
            glu::CardSide c = card(12);
            c.crosswise = crosswise;
            glu::drawCardSurface(c);
            // The calls between each Begin and its End, as (x, y) points.
            std::vector<std::vector<std::array<float, 2>>> pieces;
            std::vector<GLenum> modes;
            for (const gl::Call& call : rec.calls) {
                if (call.name == "Begin") {
                    pieces.emplace_back();
                    modes.push_back(static_cast<GLenum>(call.args[0]));
                } else if (call.name == "Vertex3f" && !pieces.empty()) {
                    pieces.back().push_back(
                        {static_cast<float>(call.args[0]), static_cast<float>(call.args[1])});
                }
            }
            ASSERT_EQ(pieces.size(), 3u);
            auto area = [](const std::vector<std::array<float, 2>>& p) {
                double a = 0;
                for (size_t i = 0; i < p.size(); ++i) {
                    const auto& u = p[i];
                    const auto& v = p[(i + 1) % p.size()];
                    a += double(u[0]) * v[1] - double(v[0]) * u[1];
                }
                return a / 2;
            };
            for (size_t k = 0; k < pieces.size(); ++k) {
                const auto& p = pieces[k];
                if (modes[k] == GL_POLYGON) {
                    EXPECT_GT(area(p), 0)
                        << "end " << k << ", crosswise " << int(crosswise) << ", quality " << q;
                    continue;
                }
                // A quad strip's quad i is v[2i], v[2i+1], v[2i+3], v[2i+2].
                for (size_t i = 0; i + 3 < p.size(); i += 2)
                    EXPECT_GT(area({p[i], p[i + 1], p[i + 3], p[i + 2]}), 0)
                        << "strip quad " << i / 2 << ", crosswise " << int(crosswise) << ", quality " << q;
            }
        }
}

TEST_F(CardMesh, BendZeroIsFlatWhateverTheTaper) {
    for (float taper : {0.0f, 0.5f, 1.0f})
        for (uint8_t crosswise : {0, 1}) {
            glu::CardSide c = card(3);
            c.taper = taper;
            c.crosswise = crosswise;
            for (float s : {0.0f, 0.3f, 1.0f})
                for (float t : {0.0f, 0.7f, 1.0f})
                    for (int axis = 1; axis <= 3; ++axis)
                        EXPECT_EQ(glu::cardBend(c, axis, s, t), 0.0f);
        }
}

TEST_F(CardMesh, BendRaisesTheEndsAndPullsThemIn) {
    glu::CardSide c = card(3);
    c.bend = 20;
    // Along the height: both ends rise by h/100 and come in by h^2/6400.
    EXPECT_NEAR(glu::cardBend(c, 3, 0, 0.5f), 0.2f, 1e-6);
    EXPECT_NEAR(glu::cardBend(c, 3, 1, 0.5f), 0.2f, 1e-6);
    EXPECT_NEAR(glu::cardBend(c, 3, 0.5f, 0.5f), 0, 1e-6);
    EXPECT_NEAR(glu::cardBend(c, 2, 0, 0.5f), 400.0f / 6400, 1e-6);
    EXPECT_NEAR(glu::cardBend(c, 2, 1, 0.5f), -400.0f / 6400, 1e-6);
    EXPECT_EQ(glu::cardBend(c, 1, 1, 0.5f), 0);
    // Across the width the bend is scaled by W/H and moves x.
    c.crosswise = 1;
    const float h = 20.0f * 178 / 290;
    EXPECT_NEAR(glu::cardBend(c, 3, 0.5f, 1), h / 100, 1e-6);
    EXPECT_NEAR(glu::cardBend(c, 1, 0.5f, 1), -h * h / 6400, 1e-6);
    EXPECT_EQ(glu::cardBend(c, 2, 0.5f, 1), 0);
}

TEST_F(CardMesh, FullTaperKeepsTheFarEdgeFlat) {
    glu::CardSide c = card(3);
    c.bend = 30;
    c.taper = 1;
    EXPECT_EQ(glu::cardBend(c, 3, 0, 1), 0.0f) << "edge t = 1 stays flat";
    EXPECT_NEAR(glu::cardBend(c, 3, 0, 0), 0.3f, 1e-6) << "edge t = 0 curls fully";
}

TEST_F(CardMesh, BackSideCurlsLikeTheFaceInTheWorld) {
    // The back is the face turned by 180 degrees about y: its point (s, 1 - t) lies on the face's
    // (s, t), and its z is seen negated.
    glu::CardSide face = card(3);
    face.bend = 25;
    face.taper = 0.6f;
    glu::CardSide back = face;
    back.side = 1;
    for (uint8_t crosswise : {0, 1}) {
        face.crosswise = back.crosswise = crosswise;
        for (float s : {0.0f, 0.25f, 1.0f})
            for (float t : {0.0f, 0.4f, 1.0f})
                EXPECT_NEAR(-glu::cardBend(back, 3, s, 1 - t), glu::cardBend(face, 3, s, t), 1e-6)
                    << int(crosswise) << " " << s << " " << t;
    }
}

struct TexCase {
    int32_t pile;
    bool flying;
    int32_t toPile;
    uint8_t mirrored;
    bool complemented;
};

TEST_F(CardMesh, TextureTurnsForMirroredCardsAndStockToDisplay) {
    const TexCase cases[] = {
        {3, false, 0, 0, false},  {3, false, 0, 1, true},
        {11, true, -1, 0, true},  {11, true, -1, 1, false},  // the two turns cancel
        {11, true, 12, 0, false}, {11, false, -1, 0, false},
    };
    for (const TexCase& k : cases) {
        rec.clear();
        glu::CardSide c = card(k.pile);
        c.flying = k.flying;
        c.toPile = k.toPile;
        c.mirrored = k.mirrored;
        glu::cardTexCoord(c, 0.2f, 0.9f);
        const gl::Call* tc = rec.last("TexCoord2f");
        ASSERT_NE(tc, nullptr);
        EXPECT_NEAR(tc->args[0], k.complemented ? 0.1 : 0.9, 1e-6) << k.pile << " " << int(k.mirrored);
        EXPECT_NEAR(tc->args[1], k.complemented ? 0.8 : 0.2, 1e-6) << k.pile << " " << int(k.mirrored);
    }
}

struct ColourCase {
    const char* what;
    int game;
    int32_t pile;
    float inHand, brightness, t, s;
    int32_t fadeMode;
    bool flyingToTrick;
    float r, a;
};

TEST_F(CardMesh, VertexColourOfTheColourPass) {
    const ColourCase cases[] = {
        // shade = 1 - (1.08 - s) * inHand * 0.25 with the shadows off.
        {"fade mode 3 keeps the shade, alpha the brightness", gameid::kHearts, 5, 1, 0.6f, 0, 0.08f, 3, false,
         0.75f, 0.6f},
        {"bright card of another pile", gameid::kHearts, 5, 1, 1, 0, 0.08f, 4, false, 0.775f, 1},
        {"a dimmed card of another seat: darker, not see-through", gameid::kHearts, 5, 0, 0.5f, 0, 0, 4, false,
         0.55f, 1},
        {"a folded seat's card with the fading off", gameid::kPoker, 3, 0, 0.6f, 0, 0, 1, false, 0.64f, 1},
        {"the stock the player may not draw from: darker, not see-through", gameid::kZibZib, 11, 0, 0.6f, 1, 0,
         4, false, 0.64f, 1},
        {"the stock while its dimming fades", gameid::kZibZib, 11, 0, 0.9f, 0, 1, 4, false, 0.91f, 1},
        {"the stock the player may draw from", gameid::kZibZib, 11, 0, 1, 1, 0, 4, false, 1, 1},
        {"a dimmed stock the player chose see-through", gameid::kHearts, 11, 0, 0.6f, 0, 0, 3, false, 1, 0.6f},
        {"fade mode 2 darkens opaque", gameid::kHearts, 5, 0, 0.5f, 0, 0, 2, false, 0.3925f, 1},
        {"own hand, a card that may be played", gameid::kZibZib, 1, 1, 1, 1, 0, 1, false, 0.22068f, 1},
        {"own hand, a card that may not: darker, not see-through", gameid::kZibZib, 1, 1, 0.6f, 1, 0, 1, false,
         0.13241f, 1},
        {"own hand, the brightest corner of such a card", gameid::kZibZib, 1, 1, 0.6f, 0, 1, 1, false, 0.6f, 1},
        {"own card flying to the trick is white", gameid::kZibZib, 1, 1, 0.5f, 0.3f, 0.3f, 1, true, 1, 0.42f},
        {"Rommé's meld pile", gameid::kRomme, 12, 0, 1, 1, 0, 1, false, 0.715f, 1},
        {"Zib-Zib's discard squeezes the gradient", gameid::kZibZib, 12, 0, 1, 1, 0, 1, false, 1.20292f,
         1.06f},
    };
    for (const ColourCase& k : cases) {
        testsupport::RunningGame game(k.game);
        envParam.fadeMode = k.fadeMode;
        rec.clear();
        glu::CardSide c = card(k.pile);
        c.inHand = k.inHand;
        c.brightness = k.brightness;
        c.flying = k.flyingToTrick;
        c.toPile = k.flyingToTrick ? 12 : 0;
        glu::cardVertexColour(c, k.t, k.s);
        const gl::Call* col = rec.last("Color4f");
        ASSERT_NE(col, nullptr) << k.what;
        EXPECT_NEAR(col->args[0], k.r, 1e-4) << k.what;
        EXPECT_NEAR(col->args[3], k.a, 1e-4) << k.what;
        // What leaves out the cards under a table pile's top card takes it as opaque exactly
        // when its colour is.
        if (k.pile >= 11 && k.pile <= 16 && k.pile != 14) {
            EXPECT_EQ(glu::cardColourOpaque(c), col->args[3] >= 1) << k.what;
        }
    }
}

TEST_F(CardMesh, PokerShadesByTheBackgroundGreyWithShadowsOn) {
    testsupport::RunningGame game(gameid::kPoker);
    shadows = true;
    envParam.gray = 50;
    glu::CardSide c = card(1);
    c.inHand = 1;
    glu::cardVertexColour(c, 0, 0.08f);
    // shade = 1 - 0.3 / 38 * 38 = 0.7 on the own hand.
    const float v = 0.35f + 0.08f * 0.65f;
    const float grey = std::min(1.1f * (0.7f * v * 1.2f - 0.4f + (0.7f + v) * 0.1f) + 0.6f, 1.0f);
    EXPECT_NEAR(rec.last("Color4f")->args[0], grey, 1e-5);
    rec.clear();
    fullBright = true;
    glu::cardVertexColour(c, 0, 0.08f);
    EXPECT_NEAR(rec.last("Color4f")->args[0],
                std::min(1.1f * (v * 1.2f - 0.4f + (1 + v) * 0.1f) + 0.6f, 1.0f), 1e-5)
        << "the full-brightness toggle takes the gradient away";
}

TEST_F(CardMesh, LastTrickPanelColoursInEveryPass) {
    testsupport::RunningGame game(gameid::kDoppelkopf);
    testsupport::setRole(
        gameid::kDoppelkopf, &gameentry::Roles::lastTrickPanelFade, +[] { return panelFade; });
    glu::renderPass = 1;
    glu::CardSide c = card(17);
    glu::cardVertexColour(c, 1, 0);
    EXPECT_EQ(rec.count("Color4f"), 0) << "no panel fading in, no colour outside the colour pass";
    panelFade = 0.4f;
    glu::cardVertexColour(c, 1, 0);
    const gl::Call* col = rec.last("Color4f");
    ASSERT_NE(col, nullptr);
    // shade 1, v 0: grey = 1 * 0 - 0.4 + 0.1 + 0.75.
    EXPECT_NEAR(col->args[0], 0.45f, 1e-5);
    EXPECT_NEAR(col->args[3], 0.4f, 1e-6);
    rec.clear();
    glu::cardVertexColour(card(12), 1, 0);
    EXPECT_NEAR(rec.last("Color4f")->args[0], 0.6f, 1e-5);
    EXPECT_EQ(rec.last("Color4f")->args[3], 1);
}

TEST_F(CardMesh, ShadowPassCollectsTheFaceOutlineOnly) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 5;
    glu::renderPass = 2;
    glu::CardSide c = card(1);
    c.side = 1;
    glu::collectCardOutline(c);
    EXPECT_EQ(glu::cardOutline.firstCount, 0) << "the back side records nothing";
    c.side = 0;
    glu::collectCardOutline(c);
    EXPECT_EQ(rec.count("Begin"), 0);
    EXPECT_EQ(rec.count("Vertex3f"), 0);
    // The largest mesh: 4 corners of 7 vertices and 10 rows.
    EXPECT_EQ(glu::cardOutline.firstCount, 38);
    EXPECT_EQ(glu::cardOutline.secondCount, 10);
    EXPECT_EQ(glu::cardOutline.second[0][0], 0) << "the rows' t = 0 vertices";
}

TEST_F(CardMesh, ShadowVolumeReachesTenLightDistancesBeyondTheCard) {
    testsupport::RunningGame game(gameid::kZibZib);
    quality = 1;
    glu::renderPass = 2;
    glu::shadowVolumeFront = 1;
    glu::collectCardOutline(card(3));
    const int32_t n = glu::cardOutline.firstCount + glu::cardOutline.secondCount + 1;
    glu::drawCardShadowVolume(card(3));
    const auto v = vertices();
    ASSERT_EQ(static_cast<int32_t>(v.size()), 2 * n);
    // With the identity model-view the light sits at (40, 20, 20) in card space.
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        for (int a = 0; a < 3; ++a) {
            const double light[3] = {40, 20, 20};
            EXPECT_NEAR(v[i + 1].args[a], v[i].args[a] * 11 - 10 * light[a], 1e-4);
        }
    // The outline closes on its first vertex.
    EXPECT_EQ(v[v.size() - 2].args, v[0].args);
    // At the origin the card's front (+z) faces the light: the first pass culls front faces.
    EXPECT_EQ(rec.last("CullFace")->args[0], GL_FRONT);
    EXPECT_TRUE(rec.enabled.count(GL_CULL_FACE));
    EXPECT_FALSE(rec.enabled.count(GL_BLEND));
    EXPECT_EQ(rec.count("PushMatrix"), rec.count("PopMatrix"));
    rec.clear();
    glu::shadowVolumeFront = 0;
    glu::drawCardShadowVolume(card(3));
    EXPECT_EQ(rec.last("CullFace")->args[0], GL_BACK);
}

TEST_F(CardMesh, RestingStackBottomCastsNoVolume) {
    testsupport::RunningGame game(gameid::kZibZib);
    glu::renderPass = 2;
    glu::collectCardOutline(card(11, 1));
    glu::drawCardShadowVolume(card(11, 1));
    EXPECT_EQ(rec.count("Vertex3f"), 0);
    glu::clearCardOutline();
    rec.clear();
    glu::drawCardShadowVolume(card(3));
    EXPECT_EQ(rec.count("Begin"), 0) << "nothing without an outline";
}

}  // namespace
