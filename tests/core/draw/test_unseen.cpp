// What the colour pass need not draw under a table pile's top card: the rectangle the top card
// alone decides (inside its opaque part, over the cards below it), and the window around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardmesh.h"
#include "core/draw/glu_drawcard.h"
#include "core/draw/glu_drawstate.h"
#include "core/draw/glu_piles.h"
#include "core/draw/glu_table.h"
#include "core/draw/glu_unseen.h"
#include "core/table/envparam.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "platform/glrecorder.h"
#include "support/table_stage.h"

namespace {

using testsupport::TableStage;

constexpr int kCoverWidth = 800, kCoverHeight = 600;

std::vector<glu::HeldSide> held;

void holdSide(int32_t texture, uint8_t crosswise, uint8_t side, float x, float y, float z, float width, float height,
              float cornerSize, float bend, float taper, float angleA, float angleB, float angleC, int32_t unused,
              int32_t pile, int32_t index, uint8_t dim) {
    held.push_back({texture, crosswise, side, x, y, z, width, height, cornerSize, bend, taper, angleA, angleB,
                    angleC, unused, pile, index, dim, glu::pickName});
}

// The sides of one pile as the colour pass's walk hands them over (no card flies late here).
std::vector<glu::HeldSide> sidesOf(int32_t pile) {
    held.clear();
    glu::renderPass = 0;
    glu::walkPiles(pile, {holdSide, nullptr, nullptr, nullptr});
    return held;
}

void put(int pile, int n) {
    for (int i = 1; i <= n; ++i) {
        spieler[pile].k[i] = TCard();
        spieler[pile].k[i].suit = 1 + i % 4;
        spieler[pile].k[i].rank = static_cast<int8_t>(1 + i % 13);
    }
    spieler[pile].count = n;
}

class Unseen : public ::testing::Test {
protected:
    std::unique_ptr<TableStage> stage;
    std::unique_ptr<gl::Recorder> rec;
    void SetUp() override { fresh(); }
    // A Zib-Zib table of 20 stock and 12 discard cards, laid out, seen by an 800 x 600 window.
    void fresh() {
        rec.reset();
        stage.reset();
        stage = std::make_unique<TableStage>(gameid::kZibZib, 4);
        rec = std::make_unique<gl::Recorder>();
        glu::registerTableDrawing();
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 14; ++r)
                glu::cardFaceTextures[s][r] = 100 * s + r;
        glu::cardBackTexture = 7;
        glu::cardBlankTexture = 9;
        drawseam::Services services;
        services.quality = [] { return 5; };
        drawseam::set(services);
        auto& g = gl::t();
        g.Viewport(0, 0, kCoverWidth, kCoverHeight);
        g.MatrixMode(GL_PROJECTION);
        g.gluPerspective(47.0 * 3 / 4, double(kCoverWidth) / kCoverHeight, 1, 50);
        g.MatrixMode(GL_MODELVIEW);
        put(pileStock, 20);
        put(pileTrick, 12);
        spieler[pileLastDiscard].count = 0;
        glu::layoutTable(0);
    }
    void TearDown() override {
        drawseam::set({});
        glu::unregisterTableDrawing();
        glu::renderPass = 0;
        rec.reset();
        stage.reset();
    }
};

TEST_F(Unseen, OnlyAnOpaqueTopCardOverRestingFlatCardsCoversThem) {
    struct Case {
        const char* what;
        int32_t pile;
        void (*arrange)();
        bool covered;
    };
    const Case cases[] = {
        {"a stock of resting cards", pileStock, [] {}, true},
        {"the discard pile's cards turned every way", pileTrick, [] {}, true},
        {"the stock dimmed while the last discard holds one card: darker, still opaque", pileStock,
         [] { spieler[pileLastDiscard].count = 1; }, true},
        {"the dimmed stock see-through, as the fading chosen transparent draws it", pileStock,
         [] {
             spieler[pileLastDiscard].count = 1;
             envParam.fadeMode = 3;
         },
         false},
        {"a card of the stock on its last stretch to a hand", pileStock,
         [] {
             TCardFlight& f = spieler[pileStock].k[10].flight;
             f.active = 1, f.kind = 2, f.toPile = -2, f.toIndex = 1, f.progress = 0.9f, f.fromPile = 11;
         },
         false},
        {"a bent card in the pile", pileTrick, [] { spieler[pileTrick].k[3].pose.bend = 4; }, false},
        {"cards laid side by side", pileTrick,
         [] {
             for (int i = 1; i <= spieler[pileTrick].count; ++i) {
                 spieler[pileTrick].k[i].pose.x = 260.0f * static_cast<float>(i % 3) - 260;
                 spieler[pileTrick].k[i].pose.y = 420.0f * static_cast<float>(i / 3 % 2) - 210;
             }
             spieler[pileTrick].count = 6;
         },
         false},
        {"a single card", pileStock, [] { spieler[pileStock].count = 1; }, false},
    };
    for (const Case& c : cases) {
        fresh();
        c.arrange();
        const std::vector<glu::HeldSide> sides = sidesOf(c.pile);
        ASSERT_FALSE(sides.empty()) << c.what;
        const glu::PileCover cover = glu::coverOfPile(sides);
        EXPECT_EQ(!cover.underTop.empty(), c.covered) << c.what;
        if (!c.covered) continue;
        ASSERT_EQ(cover.reach.size(), sides.size()) << c.what;
        // Inside the top card's reach, large, and over the cards below.
        const glu::PixelRect& r = cover.underTop;
        const glu::PixelRect& top = cover.reach.back();
        EXPECT_TRUE(r.x0 > top.x0 && r.x1 < top.x1 && r.y0 > top.y0 && r.y1 < top.y1) << c.what;
        EXPECT_GT(double(r.x1 - r.x0) * (r.y1 - r.y0), 0.4 * double(top.x1 - top.x0) * (top.y1 - top.y0))
            << c.what;
        for (size_t i = 0; i + 1 < sides.size(); ++i)
            EXPECT_TRUE(cover.reach[i].meets(r)) << c.what << ", side " << i;
    }
}

// Each side need not be drawn where a side drawn after it decides every pixel: in a stack the
// top card covers every card below it with one rectangle (so they are drawn in one clipped run);
// in the human's fanned hand each card but the last is covered by the next one where it lies
// on it; a card on its way is drawn whole, and the cards under it are covered only by the cards
// between it and them.
TEST_F(Unseen, EachSideIsCoveredByALaterSideThatHidesIt) {
    put(1, 5);
    glu::layoutTable(0);
    {
        const std::vector<glu::HeldSide> sides = sidesOf(1);
        ASSERT_EQ(sides.size(), 5u);
        const glu::PileCover cover = glu::coverOfPile(sides);
        ASSERT_EQ(cover.under.size(), 5u);
        for (size_t i = 0; i + 1 < 5; ++i) {
            const glu::PixelRect& r = cover.under[i];
            ASSERT_FALSE(r.empty()) << "hand card " << i + 1;
            // Inside the next card's reach, and over most of the part the next card hides.
            const glu::PixelRect& next = cover.reach[i + 1];
            EXPECT_TRUE(r.x0 > next.x0 && r.x1 < next.x1 && r.y0 > next.y0 && r.y1 < next.y1) << i + 1;
            EXPECT_TRUE(cover.reach[i].meets(r)) << i + 1;
        }
        EXPECT_TRUE(cover.under.back().empty()) << "the last card is drawn whole";
    }
    {
        const glu::PileCover cover = glu::coverOfPile(sidesOf(pileStock));
        ASSERT_EQ(cover.under.size(), 20u);
        for (size_t i = 0; i + 1 < 20; ++i)
            EXPECT_EQ(cover.under[i], cover.underTop) << "stock card " << i + 1;
    }
    TCardFlight& f = spieler[pileStock].k[10].flight;
    f.active = 1, f.kind = 2, f.toPile = -2, f.toIndex = 1, f.progress = 0.9f, f.fromPile = 11;
    // Its face and back are both drawn: find the sides by their cards.
    const std::vector<glu::HeldSide> sides = sidesOf(pileStock);
    const glu::PileCover cover = glu::coverOfPile(sides);
    ASSERT_EQ(cover.under.size(), sides.size());
    EXPECT_TRUE(cover.underTop.empty());
    const glu::PixelRect byTop = cover.under[sides.size() - 2];
    EXPECT_FALSE(byTop.empty()) << "the card under the top";
    for (size_t i = 0; i + 1 < sides.size(); ++i) {
        const int32_t card = sides[i].index;
        const glu::PixelRect& r = cover.under[i];
        if (card == 10)
            EXPECT_TRUE(r.empty()) << "the card on its way";
        else if (card > 10)
            EXPECT_FALSE(r.empty()) << "stock card " << card << ", above the card on its way";
        else  // below it only the next card covers, never the top across the card on its way
            EXPECT_FALSE(r == byTop) << "stock card " << card;
    }
}

// A clipped draw sends only the pieces of a side's mesh (its two rounded ends and its body) that
// reach the rectangle: each piece's vertices land within the pixels found for that piece, for the
// stock's cards lying across the table as for the hand's and the discard pile's, face and back.
TEST_F(Unseen, EachPieceOfASideLandsWithinItsPixels) {
    put(1, 5);
    glu::layoutTable(0);
    for (const int32_t pile : {int32_t(pileStock), int32_t(pileTrick), int32_t(1)}) {
        const std::vector<glu::HeldSide> sides = sidesOf(pile);
        const glu::PileCover cover = glu::coverOfPile(sides);
        ASSERT_EQ(cover.pieces.size(), sides.size()) << pile;
        for (size_t i = 0; i < sides.size(); ++i) {
            const glu::HeldSide& h = sides[i];
            ASSERT_FALSE(cover.pieces[i][0].empty()) << "pile " << pile << ", side " << i;
            for (int k = 0; k < 3; ++k) {
                const glu::PixelRect& r = cover.pieces[i][k];
                EXPECT_TRUE(cover.reach[i].meets(r)) << "pile " << pile << ", side " << i << ", piece " << k;
                EXPECT_EQ(cover.piecesMeeting(i, r) & (1 << k), 1 << k);
                rec->calls.clear();
                glu::cardPieces = static_cast<uint8_t>(1 << k);
                glu::drawCard(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize,
                              h.bend, h.taper, h.angleA, h.angleB, h.angleC, h.unused, h.pile, h.index, h.dim);
                glu::cardPieces = glu::kAllPieces;
                int vertices = 0;
                for (const gl::Call& c : rec->calls) {
                    if (c.name != "Vertex3f") continue;
                    ++vertices;
                    double x = 0, y = 0, z = 0;
                    ASSERT_TRUE(gl::project(c.eye[0], c.eye[1], c.eye[2], gl::identity(),
                                            rec->projectionStack.back(), rec->viewport, x, y, z));
                    EXPECT_TRUE(x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1)
                        << "pile " << pile << ", side " << i << ", piece " << k << ": " << x << ", " << y;
                }
                EXPECT_GT(vertices, 0) << "pile " << pile << ", side " << i << ", piece " << k;
            }
        }
    }
    EXPECT_EQ(glu::cardPieces, glu::kAllPieces);
}

bool sameCover(const glu::PileCover& a, const glu::PileCover& b) {
    return a.underTop == b.underTop && a.under == b.under && a.reach == b.reach && a.pieces == b.pieces;
}

// A pile's cover is kept from one frame to the next, and only while what it was worked out from
// stays as it was: after each change the cover is that of the changed table, and after the change
// is taken back it is the first one again.
TEST_F(Unseen, AKeptCoverFollowsTheTableItWasWorkedOutFor) {
    struct Change {
        const char* what;
        void (*make)();
        void (*undo)();
    };
    const Change changes[] = {
        {"the stock's top card moved", [] { spieler[pileStock].k[20].pose.x += 60; },
         [] { spieler[pileStock].k[20].pose.x -= 60; }},
        {"a card below the top turned", [] { spieler[pileStock].k[5].pose.c += 30; },
         [] { spieler[pileStock].k[5].pose.c -= 30; }},
        {"the window narrower", [] { gl::t().Viewport(0, 0, 640, 480); },
         [] { gl::t().Viewport(0, 0, kCoverWidth, kCoverHeight); }},
        {"a wider lens",
         [] {
             auto& g = gl::t();
             g.MatrixMode(GL_PROJECTION);
             g.LoadIdentity();
             g.gluPerspective(50, double(kCoverWidth) / kCoverHeight, 1, 50);
             g.MatrixMode(GL_MODELVIEW);
         },
         [] {
             auto& g = gl::t();
             g.MatrixMode(GL_PROJECTION);
             g.LoadIdentity();
             g.gluPerspective(47.0 * 3 / 4, double(kCoverWidth) / kCoverHeight, 1, 50);
             g.MatrixMode(GL_MODELVIEW);
         }},
    };
    const glu::PileCover first = glu::coverOfPile(sidesOf(pileStock));
    ASSERT_FALSE(first.underTop.empty());
    EXPECT_TRUE(sameCover(glu::coverOfPile(sidesOf(pileStock)), first)) << "the same table again";
    for (const Change& c : changes) {
        c.make();
        const glu::PileCover changed = glu::coverOfPile(sidesOf(pileStock));
        EXPECT_FALSE(sameCover(changed, first)) << c.what;
        c.undo();
        EXPECT_TRUE(sameCover(glu::coverOfPile(sidesOf(pileStock)), first)) << c.what << ", taken back";
    }
}

// What a side sends to GL in its recorded calls: per vertex its texture coordinate, the colour
// in force and its point in eye coordinates.
std::vector<std::array<double, 9>> sentVertices(const gl::Recorder& rec) {
    std::vector<std::array<double, 9>> out;
    std::array<double, 2> tex{};
    std::array<double, 4> colour{};
    for (const gl::Call& c : rec.calls) {
        if (c.name == "TexCoord2f") tex = {c.args[0], c.args[1]};
        if (c.name == "Color4f") colour = {c.args[0], c.args[1], c.args[2], c.args[3]};
        if (c.name == "Vertex3f")
            out.push_back({tex[0], tex[1], colour[0], colour[1], colour[2], colour[3], c.eye[0], c.eye[1], c.eye[2]});
    }
    return out;
}

// A side drawn again from what its first draw kept (its model-view and its mesh's points) sends
// exactly what a fresh draw of it sends, piece by piece, whichever pieces the first draw sent.
TEST_F(Unseen, ASideDrawnAgainFromWhatItsFirstDrawKeptSendsWhatAFreshDrawSends) {
    put(1, 5);
    glu::layoutTable(0);
    for (const int32_t pile : {int32_t(pileStock), int32_t(1)}) {
        const std::vector<glu::HeldSide> sides = sidesOf(pile);
        ASSERT_GE(sides.size(), 2u);
        const glu::HeldSide& h = sides[sides.size() / 2];
        for (const uint8_t firstPieces : {uint8_t(glu::kFirstEnd), uint8_t(glu::kBody), uint8_t(glu::kAllPieces)}) {
            for (const uint8_t pieces : {uint8_t(glu::kFirstEnd), uint8_t(glu::kLastEnd), uint8_t(glu::kAllPieces)}) {
                glu::cardPieces = pieces;
                rec->calls.clear();
                glu::drawCard(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize, h.bend,
                              h.taper, h.angleA, h.angleB, h.angleC, h.unused, h.pile, h.index, h.dim);
                const auto fresh = sentVertices(*rec);
                ASSERT_FALSE(fresh.empty());
                glu::SideKept kept;
                glu::cardPieces = firstPieces;
                glu::drawHeldSide(h, kept);
                ASSERT_TRUE(kept.known);
                // Another card's draw between them, as in a run of stacked cards.
                glu::cardPieces = glu::kAllPieces;
                glu::drawHeldSide(sides.front(), *std::make_unique<glu::SideKept>());
                glu::cardPieces = pieces;
                rec->calls.clear();
                glu::drawHeldSide(h, kept);
                // The texture coordinates and colours exactly; the points as the recorder works them out in
                // double from the model-view GL holds in float.
                const auto again = sentVertices(*rec);
                ASSERT_EQ(again.size(), fresh.size()) << "pile " << pile << ", pieces " << int(pieces);
                for (size_t v = 0; v < fresh.size(); ++v)
                    for (size_t k = 0; k < 9; ++k)
                        EXPECT_NEAR(again[v][k], fresh[v][k], k < 6 ? 0.0 : 1e-6)
                            << "pile " << pile << ", first pieces " << int(firstPieces) << ", pieces "
                            << int(pieces) << ", vertex " << v << ", value " << k;
                EXPECT_EQ(rec->count("Rotatef"), 0) << "the kept model-view is loaded whole";
            }
        }
    }
    glu::cardPieces = glu::kAllPieces;
}

// A stack's wall stands for the cards between its lowest card and the one under its top only
// where those show nothing but their edges: every card alike but for its height, resting flat,
// opaque and plain, in a pile that is a stack.
TEST_F(Unseen, OnlyAStackOfLikeRestingOpaqueCardsGetsAWall) {
    struct Case {
        const char* what;
        int32_t pile;
        void (*arrange)();
        bool walled;
    };
    const Case cases[] = {
        {"a stock of resting cards", pileStock, [] {}, true},
        {"a dimmed stock, darker and still opaque", pileStock, [] { spieler[pileLastDiscard].count = 1; }, true},
        {"a stock of four cards", pileStock, [] { spieler[pileStock].count = 4; }, true},
        {"a stock of three cards", pileStock, [] { spieler[pileStock].count = 3; }, false},
        {"the dimmed stock see-through, as the fading chosen transparent draws it", pileStock,
         [] {
             spieler[pileLastDiscard].count = 1;
             envParam.fadeMode = 3;
         },
         false},
        {"a card of the stock on its way to a hand", pileStock,
         [] {
             TCardFlight& f = spieler[pileStock].k[10].flight;
             f.active = 1, f.kind = 2, f.toPile = -2, f.toIndex = 1, f.progress = 0.9f, f.fromPile = 11;
         },
         false},
        {"a card of the stock turned", pileStock, [] { spieler[pileStock].k[7].pose.c += 5; }, false},
        {"a card of the stock bent", pileStock, [] { spieler[pileStock].k[7].pose.bend = 4; }, false},
        {"a card of the stock moved aside", pileStock, [] { spieler[pileStock].k[7].pose.x += 3; }, false},
        {"the discard pile, not a stack", pileTrick, [] {}, false},
    };
    for (const Case& c : cases) {
        fresh();
        c.arrange();
        const std::vector<glu::HeldSide> sides = sidesOf(c.pile);
        ASSERT_FALSE(sides.empty()) << c.what;
        const glu::StackWall wall = glu::stackWallOf(sides);
        EXPECT_EQ(wall.made, c.walled) << c.what;
        if (wall.made) {
            EXPECT_TRUE(wall.side.wall) << c.what;
        }
    }
}

// The points a recorded draw sends, in eye coordinates.
std::vector<std::array<double, 3>> sentPoints(const gl::Recorder& rec) {
    std::vector<std::array<double, 3>> out;
    for (const gl::Call& c : rec.calls)
        if (c.name == "Vertex3f") out.push_back({c.eye[0], c.eye[1], c.eye[2]});
    return out;
}

// The wall runs once round the lowest card's outline (the points of its two rounded ends, as the
// card itself sends them) and pairs each point with the same point of the card under the top.
TEST_F(Unseen, AWallJoinsTheLowestCardsOutlineToThatOfTheCardUnderTheTop) {
    for (const bool crosswise : {false, true}) {
        fresh();
        for (int i = 1; i <= spieler[pileStock].count; ++i)
            spieler[pileStock].k[i].pose.crosswise = crosswise ? 1 : 0;
        const std::vector<glu::HeldSide> sides = sidesOf(pileStock);
        const glu::StackWall wall = glu::stackWallOf(sides);
        ASSERT_TRUE(wall.made) << crosswise;
        // The outline of a side: its two ends' points in the order they are sent.
        auto outline = [&](const glu::HeldSide& h) {
            rec->calls.clear();
            glu::cardPieces = glu::kFirstEnd | glu::kLastEnd;
            glu::drawCard(h.texture, h.crosswise, h.side, h.x, h.y, h.z, h.width, h.height, h.cornerSize, h.bend,
                          h.taper, h.angleA, h.angleB, h.angleC, h.unused, h.pile, h.index, h.dim);
            glu::cardPieces = glu::kAllPieces;
            return sentPoints(*rec);
        };
        const auto lowest = outline(sides.front());
        const auto underTop = outline(sides[sides.size() - 2]);
        rec->calls.clear();
        glu::SideKept kept;
        glu::drawHeldSide(wall.side, kept);
        EXPECT_EQ(rec->count("Begin"), 1);
        const auto points = sentPoints(*rec);
        ASSERT_EQ(points.size(), 2 * (lowest.size() + 1)) << crosswise;
        for (size_t i = 0; i < points.size() / 2; ++i) {
            const size_t k = i % lowest.size();
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(points[2 * i + 1][a], lowest[k][a], 1e-6) << crosswise << ", point " << i;
                EXPECT_NEAR(points[2 * i][a], underTop[k][a], 1e-5) << crosswise << ", point " << i;
            }
        }
    }
}

// The window around a rectangle: the parts do not overlap, leave the rectangle out, and with it
// fill the window; a rectangle outside the window leaves the window whole.
TEST(AroundACover, PartsFillTheWindowOutsideTheRectangle) {
    const glu::PixelRect window{0, 0, 40, 30};
    const glu::PixelRect covers[] = {{10, 5, 25, 20}, {0, 0, 40, 10}, {-5, -5, 8, 50}, {50, 50, 60, 60}};
    for (const glu::PixelRect& c : covers) {
        const std::vector<glu::PixelRect> parts = glu::around(c, window);
        EXPECT_LE(parts.size(), 4u);
        for (int y = window.y0; y < window.y1; ++y)
            for (int x = window.x0; x < window.x1; ++x) {
                int in = 0;
                for (const glu::PixelRect& p : parts)
                    in += x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
                const bool covered = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(in, covered ? 0 : 1) << x << ", " << y;
            }
    }
}

}  // namespace
