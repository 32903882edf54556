// Drawing one card: its size by game and place, the transform steps for resting, flying and
// lifted cards, the texture and selection name, the special-card lift and the mirrored stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/appseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_table.h"
#include "core/moves/glu_moves.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_labels.h"
#include "platform/glrecorder.h"
#include "support/running_game.h"
#include "support/table_stage.h"

namespace {

float elementFade = 0;
int32_t shownElement = 0;

class DrawCard : public ::testing::Test {
protected:
    gl::Recorder rec;
    void SetUp() override {
        drawseam::Services d;
        d.quality = [] { return 3; };
        drawseam::set(d);
        glu::registerTableDrawing();
        gameMode = 1;
        glu::renderPass = 0;
        glu::pickingActive = 0;
        glu::pickName = 0;
        envParam = TEnvParam();
        elementFade = 0;
        tableview::globalBubble = tableview::TGlobalBubble();
    }
    void TearDown() override {
        camera::setMatrixLoader(nullptr);
        drawseam::set({});
        glu::setDrawSettings({});
        gameMode = 0;
        glu::renderPass = 0;
        glu::pickingActive = 0;
        envParam = TEnvParam();
        tableview::globalBubble = tableview::TGlobalBubble();
    }
    // The card at (pile, index) drawn with its own pose, face side, texture 7.
    void draw(int32_t pile, int32_t index, uint8_t side = 0, int32_t texture = 7, uint8_t dim = 0) {
        const TCardPose& p = spieler[pile].k[index].pose;
        glu::drawCard(texture, p.crosswise, side, p.x, p.y, p.z, 178, 290, 5, p.bend, p.taper, p.a, p.b, p.c,
                      0, pile, index, dim);
    }
    // The extent of the drawn mesh in model units.
    float maxVertex(int axis) const {
        float m = 0;
        for (const gl::Call& v : rec.all("Vertex3f"))
            m = std::max(m, static_cast<float>(v.args[axis]));
        return m;
    }
    // The transform calls (Translatef and Rotatef) after the camera was loaded.
    std::vector<gl::Call> transform() const {
        std::vector<gl::Call> out;
        for (const gl::Call& c : rec.calls) {
            if (c.name == "LoadMatrixf") out.clear();
            if (c.name == "Translatef" || c.name == "Rotatef") out.push_back(c);
            if (c.name == "Begin") break;
        }
        return out;
    }
};

struct SizeCase {
    const char* what;
    int game;
    int32_t pile;
    int32_t toPile;  // 0: resting
    float progress;
    int32_t fromPile;  // for a resting discard: who played it
    float scale;
    float widthFactor, heightFactor;
};

TEST_F(DrawCard, SizeByGameAndPlace) {
    const SizeCase cases[] = {
        {"every card is 0.99 x 0.87 of its size", gameid::kHearts, 2, 0, 0, 0, 1, 0.99f, 0.87f},
        {"smallest card size", gameid::kHearts, 2, 0, 0, 0, 0.8f, 0.792f, 0.696f},
        {"Zib-Zib opponent's hand at 37 %", gameid::kZibZib, 2, 0, 0, 0, 1, 0.99f * 0.37f, 0.87f * 0.37f},
        {"seat 3 shrinks 1.2 times more", gameid::kZibZib, 3, 0, 0, 0, 1, 0.99f * (1 - 0.756f),
         0.87f * (1 - 0.756f)},
        {"opponent's card leaving for the discard", gameid::kZibZib, 2, 12, 0.25f, 0, 1,
         0.99f * (1 - 0.63f * 0.75f), 0.87f * (1 - 0.63f * 0.75f)},
        {"card from the stock arriving at an opponent", gameid::kZibZib, 11, 2, 0.5f, 0, 1,
         0.99f * (1 - 0.63f * 0.5f), 0.87f * (1 - 0.63f * 0.5f)},
        {"discard played by the player", gameid::kZibZib, 12, 0, 0, 1, 1, 0.99f * 1.1f, 0.87f * 1.08f},
        {"discard played by seat 2", gameid::kZibZib, 12, 0, 0, 2, 1, 0.99f * 1.1f, 0.87f * 1.1f},
        {"Schwimmen's table cards grow only in height", gameid::kSchwimmen, 12, 0, 0, 2, 1, 0.99f,
         0.87f * 1.03f},
    };
    for (const SizeCase& k : cases) {
        testsupport::TableStage stage(k.game, 4);
        stage.ctl.cardScale = k.scale;
        stage.ctl.akspieler = 2;
        testsupport::TableStage::deal(k.pile, {"K4"});
        TCard& card = spieler[k.pile].k[1];
        card.flight.fromPile = k.fromPile;
        if (k.toPile != 0) {
            card.flight.active = 1;
            card.flight.kind = 1;  // lifted in place: no path pose
            card.flight.progress = k.progress;
            card.flight.toPile = k.toPile;
            card.flight.fromPile = k.pile;
        }
        rec.clear();
        draw(k.pile, 1);
        EXPECT_NEAR(maxVertex(0), 178 * k.widthFactor / 497, 2e-4) << k.what;
        EXPECT_NEAR(maxVertex(1), 290 * k.heightFactor / 497, 2e-4) << k.what;
    }
}

TEST_F(DrawCard, LastDiscardCopyIsSmallUnlitAndOpaque) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    testsupport::TableStage::deal(14, {"K4"});
    draw(14, 1);
    EXPECT_NEAR(maxVertex(0), 178 * 0.36f / 497, 1e-4);
    EXPECT_NEAR(maxVertex(1), 290 * 0.36f / 497, 1e-4);
    EXPECT_FALSE(rec.enabled.count(GL_LIGHTING));
}

struct PoseCase {
    const char* what;
    int game;
    int32_t pile;
    int32_t toPile;
    float progress;
    uint8_t side;
    // The expected pivot shifts before and after the card's own rotations (in half-height units
    // of 0.65 · height / 502) and the extra turns about y after them.
    float before, after;
    std::vector<float> turnsY;
};

TEST_F(DrawCard, TransformStepsForATableOfPoses) {
    const PoseCase cases[] = {
        {"resting table card: pivot before", gameid::kHearts, 12, 0, 0, 0, 1, 0, {}},
        {"resting hand card: pivot after", gameid::kHearts, 2, 0, 0, 0, 0, 1, {}},
        {"hand card a quarter on its way to the table", gameid::kHearts, 2, 12, 0.25f, 0, 0.5f, 0.5f, {}},
        {"table card at once at the seat's side", gameid::kHearts, 11, 2, 0.6f, 0, 0, 1, {}},
        {"back side turns about y", gameid::kHearts, 12, 0, 0, 1, 1, 0, {180}},
    };
    for (const PoseCase& k : cases) {
        testsupport::TableStage stage(k.game, 4);
        testsupport::TableStage::deal(k.pile, {"K4"});
        TCard& card = spieler[k.pile].k[1];
        card.pose.x = 30;
        card.pose.y = 40;
        card.pose.z = 5;
        card.pose.a = 11;
        card.pose.b = 12;
        card.pose.c = 13;
        if (k.toPile != 0) {
            card.flight.active = 1;
            card.flight.kind = 1;
            card.flight.progress = k.progress;
            card.flight.toPile = k.toPile;
        }
        rec.clear();
        draw(k.pile, 1, k.side);
        const auto t = transform();
        const float height = 290 * 0.87f, width = 178 * 0.99f;
        const float pivot = 0.65f * height / 502;
        ASSERT_GE(t.size(), 10u) << k.what;
        // Camera offset, the table's tilt, the pile's pose (3 turns), the card's place.
        EXPECT_EQ(t[0].args, (std::vector<double>{-1.196f, -0.285f, -2.6f})) << k.what;
        EXPECT_EQ(t[1].args, (std::vector<double>{35, 1, 0, 0})) << k.what;
        size_t i = 6;
        if (k.toPile != 0) ++i;  // the second flight lift
        EXPECT_NEAR(t[i].args[0], (width / 2 + 30) / 502, 1e-6) << k.what;
        EXPECT_NEAR(t[i].args[1], -(height / 2 + 40) / 502, 1e-6) << k.what;
        EXPECT_NEAR(t[i].args[2], 5.0 / 502, 1e-6) << k.what;
        ++i;
        if (k.before != 0) {
            EXPECT_EQ(t[i].name, "Translatef") << k.what;
            EXPECT_NEAR(t[i].args[1], k.before * pivot, 1e-6) << k.what;
            ++i;
        }
        EXPECT_EQ(t[i].args, (std::vector<double>{13, 0, 0, 1})) << k.what;
        EXPECT_EQ(t[i + 1].args, (std::vector<double>{11, 1, 0, 0})) << k.what;
        EXPECT_EQ(t[i + 2].args, (std::vector<double>{12, 0, 1, 0})) << k.what;
        i += 3;
        if (k.after != 0) {
            EXPECT_NEAR(t[i].args[1], k.after * pivot, 1e-6) << k.what;
            ++i;
        }
        for (float turn : k.turnsY) {
            EXPECT_EQ(t[i].args, (std::vector<double>{turn, 0, 1, 0})) << k.what;
            ++i;
        }
        ASSERT_EQ(t.size(), i + 1) << k.what;
        EXPECT_NEAR(t[i].args[0], -width / 2 / 497, 1e-6) << k.what;
        EXPECT_NEAR(t[i].args[1], -height / 2 / 497, 1e-6) << k.what;
    }
}

TEST_F(DrawCard, OpenSkatHandTurnsAway) {
    testsupport::TableStage stage(gameid::kSkat, 3);
    testsupport::setRole(
        gameid::kSkat, &gameentry::Roles::isHandOpen, +[](int32_t seat) { return seat == 2; });
    testsupport::TableStage::deal(2, {"K4"});
    testsupport::TableStage::deal(3, {"K4"});
    draw(2, 1);
    EXPECT_EQ(transform()[transform().size() - 2].args, (std::vector<double>{198, 0, 1, 0}));
    rec.clear();
    draw(3, 1);
    EXPECT_NE(transform()[transform().size() - 2].args, (std::vector<double>{198, 0, 1, 0}));
}

TEST_F(DrawCard, TextureNameAndTheInvisibleCard) {
    testsupport::TableStage stage(gameid::kHearts, 4);
    testsupport::TableStage::deal(12, {"K4"});
    glu::DrawSettings s;
    s.tableColourAlpha = [] { return 0.5f; };
    glu::setDrawSettings(s);
    glu::pickName = 2401;
    draw(12, 1, 0, 7);
    ASSERT_NE(rec.last("BindTexture"), nullptr);
    EXPECT_EQ(rec.last("BindTexture")->args[1], 7);
    EXPECT_EQ(rec.last("LoadName")->args[0], 2401);
    EXPECT_EQ(rec.all("Color4f")[0].args[3], 0.5);
    EXPECT_EQ(rec.last("DepthFunc")->args[0], GL_LEQUAL);
    EXPECT_FALSE(rec.enabled.count(GL_TEXTURE_2D));
    EXPECT_FALSE(rec.enabled.count(GL_BLEND));
    rec.clear();
    draw(12, 1, 0, 0);
    EXPECT_EQ(rec.count("BindTexture"), 0);
    EXPECT_EQ(rec.count("LoadName"), 0);
    EXPECT_EQ(rec.last("BlendFunc")->args, (std::vector<double>{GL_ZERO, GL_ONE})) << "depth but no colour";
    EXPECT_EQ(rec.count("Begin"), 3) << "still drawn for depth";
}

TEST_F(DrawCard, DimmedCardTakesItsHudElementsFade) {
    testsupport::TableStage stage(gameid::kHearts, 4);
    testsupport::TableStage::deal(13, {"K4", "K3"});
    envParam.fadeMode = 3;  // the colour's alpha is the brightness
    glu::hudElements[3] = 42;
    glu::DrawSettings s;
    s.hudElementVisible = [](int32_t e) { return e == 42; };
    s.hudElementFade = [](int32_t) { return 0.5f; };
    glu::setDrawSettings(s);
    draw(13, 2, 0, 7, 1);
    EXPECT_NEAR(rec.last("Color4f")->args[3], 0.8, 1e-6);
    rec.clear();
    draw(13, 1, 0, 7, 1);
    EXPECT_NEAR(rec.last("Color4f")->args[3], 0.6, 1e-6) << "its element is not shown";
    glu::hudElements[3] = 0;
}

// The stock dims by the stock's own element, not by that of a hand card at its index.
TEST_F(DrawCard, DimmedStockTakesTheStocksHudElementsFade) {
    testsupport::TableStage stage(gameid::kHearts, 4);
    testsupport::TableStage::deal(pileStock, {"K4", "K3"});
    envParam.fadeMode = 3;  // the colour's alpha is the brightness
    glu::DrawSettings s;
    s.hudElementVisible = [](int32_t e) { return e == shownElement; };
    s.hudElementFade = [](int32_t) { return 0.5f; };
    glu::setDrawSettings(s);
    glu::hudElements[50] = 49;  // the stock's element
    glu::hudElements[12] = 11;  // the element of a hand's eleventh card
    const struct {
        int32_t shown;
        double brightness;
    } cases[] = {{49, 0.8}, {11, 0.6}, {0, 0.6}};
    for (const auto& k : cases) {
        shownElement = k.shown;
        rec.clear();
        draw(pileStock, 1, 0, 7, 1);
        EXPECT_NEAR(rec.last("Color4f")->args[3], k.brightness, 1e-6) << "element " << k.shown << " shown";
    }
    glu::hudElements[50] = glu::hudElements[12] = 0;
    shownElement = 0;
}

TEST_F(DrawCard, PickingFindsALiftedCardWhereItRestsAndWhereItIsRaised) {
    testsupport::TableStage stage(gameid::kHearts, 4);
    testsupport::TableStage::deal(1, {"K4"});
    TCard& card = spieler[1].k[1];
    card.flight.active = 1;
    card.flight.kind = 1;
    card.flight.flightZ = 60;
    card.flight.toPile = 1;
    glu::pickingActive = 1;
    glu::pickName = 101;
    draw(1, 1);
    EXPECT_EQ(rec.count("LoadName"), 2);
    EXPECT_EQ(rec.count("Begin"), 6);
    EXPECT_EQ(rec.count("BindTexture"), 0) << "picking draws untextured";
    // The card's place: z at rest, then raised by the flight's z.
    std::vector<double> z;
    bool afterCamera = false;
    for (const gl::Call& c : rec.calls) {
        if (c.name == "LoadMatrixf") afterCamera = true;
        if (afterCamera && c.name == "Translatef" &&
            std::abs(c.args[0] - (178 * 0.99 * glu::heldHandScale() / 2) / 502) < 1e-4) {
            z.push_back(c.args[2] * 502);
            afterCamera = false;
        }
    }
    ASSERT_EQ(z.size(), 2u);
    EXPECT_NEAR(z[0], 0, 1e-3);
    EXPECT_NEAR(z[1], 60, 1e-3);
    rec.clear();
    glu::pickingActive = 0;
    draw(1, 1);
    EXPECT_EQ(rec.count("Begin"), 3) << "drawn once outside picking";
}

TEST_F(DrawCard, ZibZibSpecialCardRisesWhileAnnounced) {
    testsupport::TableStage stage(gameid::kZibZib, 4);
    stage.ctl.subState = 1;
    stage.ctl.stepCounter = 1;
    testsupport::TableStage::deal(12, {"C8", "K14"});  // a joker on top
    spieler[12].k[2].pose.c = 40;
    draw(12, 2);
    const auto t = transform();
    const float height = 290 * 0.87f * 1.1f, width = 178 * 0.99f * 1.1f;
    // The card's place moved by the lift a = 1, its turn taken away.
    EXPECT_NEAR(t[6].args[0], (width / 2 - 120) / 502, 1e-5);
    EXPECT_NEAR(t[6].args[1], -(height / 2 + 50) / 502, 1e-5);
    EXPECT_NEAR(t[6].args[2], 400.0 / 502, 1e-5);
    EXPECT_EQ(t[8].args, (std::vector<double>{0, 0, 0, 1}));
    rec.clear();
    draw(12, 1);
    EXPECT_NEAR(transform()[6].args[2], 0, 1e-6) << "only the top card";
}

struct MirrorCase {
    int game;
    int32_t pile, toPile;
    bool mirrored;
};

TEST_F(DrawCard, StockAndBookCardsShowTheirPictureTurned) {
    const MirrorCase cases[] = {
        {gameid::kHearts, 11, 0, true},    {gameid::kHearts, 15, 0, true},  {gameid::kHearts, 12, 0, false},
        {gameid::kHearts, 12, 11, true},   {gameid::kSkat, 12, 11, false},  {gameid::kSkat, 11, 0, true},
        {gameid::kHearts, 11, -3, false},  {gameid::kGoFish, 11, 0, false}, {gameid::kBlackjack, 13, 0, true},
        {gameid::kOldMaid, 12, 15, false},
    };
    for (const MirrorCase& k : cases) {
        testsupport::TableStage stage(k.game, 4);
        testsupport::TableStage::deal(k.pile, {"K4"});
        if (k.toPile != 0) {
            spieler[k.pile].k[1].flight.active = 1;
            spieler[k.pile].k[1].flight.kind = 1;
            spieler[k.pile].k[1].flight.toPile = k.toPile;
        }
        rec.clear();
        draw(k.pile, 1);
        // The first vertex lies at s = r, t = 0: its picture coordinate t is 1 when turned.
        const auto tex = rec.all("TexCoord2f");
        ASSERT_FALSE(tex.empty());
        EXPECT_EQ(tex[0].args[0], k.mirrored ? 1 : 0) << k.game << " pile " << k.pile << " to " << k.toPile;
    }
}

TEST_F(DrawCard, ShadowPassBuildsTheVolumeAndMenuCardsDrawInColour) {
    testsupport::TableStage stage(gameid::kHearts, 4);
    testsupport::TableStage::deal(3, {"K4"});
    glu::renderPass = 2;
    draw(3, 1);
    const auto begins = rec.all("Begin");
    ASSERT_EQ(begins.size(), 1u) << "the mesh only collects the outline";
    EXPECT_EQ(begins[0].args[0], GL_QUAD_STRIP);
    rec.clear();
    draw(3, 1, 1);
    EXPECT_EQ(rec.count("Begin"), 0) << "the back side casts nothing";
    glu::drawCard(7, 0, 0, 0, 0, 0, 200, 350, 7, 0, 0, 0, 0, 0, 0, -5, -5, 0);
    EXPECT_EQ(glu::renderPass, 0);
    EXPECT_EQ(rec.count("Begin"), 3);
}

// Blackjack's face-down cards tilt towards the viewer: seat 1's hole card always (it rises), another
// seat's as far as the pointer's fade on its panel (it leans over from across the table); a face-up
// card stays as it lies.
TEST_F(DrawCard, BlackjackHoleCardsTiltUpByTheirRevealAmount) {
    struct Case {
        const char* what;
        int32_t seat;
        float fade;
        double rise;  // the card's lift in GL units against its face-up neighbour
    };
    const Case cases[] = {
        {"seat 1's hole card", 1, 0, 155.0 / 502},
        {"another seat's hole card, its panel not under the pointer", 2, 0, 0},
        {"another seat's hole card, its panel under the pointer", 2, 1, -63.0 / 502},
    };
    for (const Case& k : cases) {
        testsupport::TableStage stage(gameid::kBlackjack, 3);
        stage.ctl.phase = 4;
        stage.ctl.stepCounter = 1;
        stage.ctl.blackjackDealer = 3;
        testsupport::setRole(gameid::kBlackjack, &gameentry::Roles::isCardFaceUp,
                             [](int32_t, int32_t index) { return index != 2; });
        elementFade = k.fade;
        glu::DrawSettings ds;
        ds.hudElementFade = [](int32_t) { return elementFade; };
        glu::setDrawSettings(ds);
        testsupport::TableStage::deal(k.seat, {"K4", "K3"});
        rec.clear();
        draw(k.seat, 1);
        const auto open = transform();
        rec.clear();
        draw(k.seat, 2);
        const auto hidden = transform();
        ASSERT_GE(open.size(), 10u);
        ASSERT_GE(hidden.size(), 10u);
        EXPECT_NEAR(hidden[6].args[2] - open[6].args[2], k.rise, 1e-4) << k.what;
    }
}

}  // namespace
