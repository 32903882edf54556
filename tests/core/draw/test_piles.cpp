// Which sides of which cards the pile walk hands to the card drawer, pass by pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_piles.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "platform/glrecorder.h"
#include "support/running_game.h"
#include "support/table_stage.h"

namespace {

using testsupport::TableStage;

struct Side {
    int32_t texture, side, pile, index, dim, name;
    bool operator==(const Side&) const = default;
};
std::vector<Side> sides;
std::vector<int32_t> plates;
int32_t quality = 5;
int chatCalls = 0;

void recordSide(int32_t texture, uint8_t, uint8_t side, float, float, float, float, float, float, float,
                float, float, float, float, int32_t, int32_t pile, int32_t index, uint8_t dim) {
    sides.push_back({texture, side, pile, index, dim, glu::pickName});
}

constexpr int32_t kBack = 7, kBlank = 9;
int32_t faceOf(int suit, int rank) {
    return 100 * suit + rank;
}

class PileWalk : public ::testing::Test {
protected:
    std::unique_ptr<TableStage> stage;
    gl::Recorder rec;
    void start(int game, int players) {
        stage.reset();
        stage = std::make_unique<TableStage>(game, players);
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 14; ++r)
                glu::cardFaceTextures[s][r] = faceOf(s, r);
        glu::cardBackTexture = kBack;
        glu::cardBlankTexture = kBlank;
        sides.clear();
        plates.clear();
        quality = 5;
        chatCalls = 0;
        drawseam::Services s;
        s.quality = [] { return quality; };
        s.drawNamePlates = [](int32_t mode) { plates.push_back(mode); };
        drawseam::set(s);
    }
    void SetUp() override { start(gameid::kZibZib, 4); }
    void TearDown() override {
        drawseam::set({});
        glu::renderPass = 0;
        glu::pickingActive = 0;
        stage.reset();
    }
    // n resting cards of suit 1 into a pile, ranks 2, 3, ...
    static void put(int pile, int n) {
        TSpieler* r = pileRecord(pile);
        for (int i = 1; i <= n; ++i) {
            r->k[i] = TCard();
            r->k[i].suit = 1;
            r->k[i].rank = static_cast<int8_t>(2 + (i - 1) % 13);
        }
        r->count = n;
    }
    static void walk(int pass, int onlyPile = -1) {
        glu::renderPass = pass;
        glu::walkPiles(onlyPile, {recordSide, [] { ++chatCalls; }});
    }
    static std::vector<int32_t> indicesOf(int pile) {
        std::vector<int32_t> v;
        for (const Side& s : sides)
            if (s.pile == pile) v.push_back(s.index);
        return v;
    }
};

TEST_F(PileWalk, StockAtRestShowsOnlyBacksAndTheDiscardOnlyFaces) {
    put(11, 3);
    put(12, 2);
    walk(0);
    const std::vector<Side> want = {
        {faceOf(1, 2), 0, 12, 1, 0, 2401}, {faceOf(1, 3), 0, 12, 2, 0, 2402}, {kBack, 1, 11, 1, 0, 2201},
        {kBack, 1, 11, 2, 0, 2202},        {kBack, 1, 11, 3, 0, 2203},
    };
    EXPECT_EQ(sides, want);
}

struct FlightCase {
    const char* name;
    int32_t toPile;
    int32_t wantFace;
};

TEST_F(PileWalk, ACardLeavingTheStockShowsItsFaceOnlyOnItsWayToTheHuman) {
    const std::vector<FlightCase> cases = {
        {"to the human's display copy", -1, faceOf(1, 2)},
        {"to the human's seat", 1, faceOf(1, 2)},
        {"to an opponent's display copy", -2, kBlank},
        {"to the last opponent's display copy", -4, kBlank},
    };
    for (const FlightCase& c : cases) {
        put(11, 1);
        TCardFlight& f = spieler[11].k[1].flight;
        f.active = 1, f.kind = 2, f.fromPile = 11, f.toPile = c.toPile, f.progress = 0.9f;
        sides.clear();
        walk(0);
        ASSERT_EQ(sides.size(), 2u) << c.name << ": a flying card shows both sides";
        EXPECT_EQ(sides[0].texture, c.wantFace) << c.name;
        EXPECT_EQ(sides[1].texture, kBack) << c.name;
    }
}

TEST_F(PileWalk, TablePilesAreDrawnInTheirFixedOrder) {
    for (int p : {11, 12, 13, 14, 15, 16})
        put(p, 1);
    walk(0);
    std::vector<int32_t> order;
    for (const Side& s : sides)
        order.push_back(s.pile);
    EXPECT_EQ(order, (std::vector<int32_t>{16, 15, 13, 12, 11}))
        << "pile 14 is never drawn among the table piles";
}

TEST_F(PileWalk, TheLastTrickPanelComesLastAndTakesPiles14And15Out) {
    start(gameid::kDoppelkopf, 4);
    testsupport::setRole(
        gameid::kDoppelkopf, &gameentry::Roles::lastTrickPanelFade, +[] { return 0.5f; });
    for (int p : {11, 12, 13, 14, 15, 16, 17})
        put(p, 1);
    walk(0);
    std::vector<int32_t> order;
    for (const Side& s : sides)
        order.push_back(s.pile);
    EXPECT_EQ(order, (std::vector<int32_t>{16, 13, 12, 11, 17}));
    EXPECT_EQ(pileCount, 7);
    EXPECT_EQ(spieler[17].pose.a, -70);
    gameentry::registerGame(gameid::kDoppelkopf, {});
}

TEST_F(PileWalk, SeatsShowFacesToTheHumanAndBacksElsewhere) {
    put(1, 2);
    put(2, 2);
    walk(0);
    for (const Side& s : sides) {
        if (s.pile == 1) {
            EXPECT_EQ(s.side, 0) << s.index;
        }
        if (s.pile == 2) {
            EXPECT_EQ(s.texture, kBack) << s.index;
        }
    }
    EXPECT_EQ(indicesOf(1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(indicesOf(2), (std::vector<int32_t>{2, 1})) << "an opponent's cards go from the last down";
    EXPECT_EQ(sides.front().name, 101);
    EXPECT_EQ(sides.back().name, 201);

    // While the seat's pose animates, every card shows both sides.
    spieler[2].animActive = 1;
    sides.clear();
    walk(0);
    EXPECT_EQ(indicesOf(2), (std::vector<int32_t>{2, 2, 1, 1}));
}

struct ThinningCase {
    const char* name;
    int pass, quality, count;
    std::vector<int32_t> want;
};

TEST_F(PileWalk, LowQualityThinsTheStock) {
    const std::vector<ThinningCase> cases = {
        {"colour, full quality", 0, 5, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"colour, quality 2: odd middle cards go", 0, 2, 10, {1, 2, 4, 6, 8, 9, 10}},
        {"shadow, quality 2: first, top and every fifth", 2, 2, 12, {1, 5, 10, 12}},
    };
    for (const ThinningCase& c : cases) {
        put(11, c.count);
        quality = c.quality;
        sides.clear();
        walk(c.pass);
        EXPECT_EQ(indicesOf(11), c.want) << c.name;
        if (c.pass == 2) {
            for (const Side& s : sides)
                EXPECT_EQ(s.side, 0) << c.name << ": shadows come from the face side only";
        }
    }
}

TEST_F(PileWalk, PickingOffersOnlyTheFirstAndTopCardsUnlessADrawIsOpen) {
    put(12, 5);
    walk(1);
    EXPECT_EQ(indicesOf(12), (std::vector<int32_t>{1, 5}));
    stage->ctl.mayDraw = 1;
    sides.clear();
    walk(1);
    EXPECT_EQ(indicesOf(12), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(plates.empty()) << "no name plates in the picking pass";
}

TEST_F(PileWalk, PickingSkipsEverythingWhileAComputerSeatMoves) {
    put(1, 3);
    put(12, 2);
    stage->ctl.akspieler = 2;
    walk(1);
    EXPECT_TRUE(sides.empty());
}

TEST_F(PileWalk, ZibZibDimsTheStockWhileTheLastDiscardHoldsOneCard) {
    put(11, 2);
    put(14, 1);
    walk(0);
    for (const Side& s : sides)
        EXPECT_EQ(s.dim, 1);
}

TEST_F(PileWalk, ReflectionPassDrawsNothingAndNamePlatesFollowTheCaller) {
    put(1, 2);
    walk(4);
    EXPECT_TRUE(sides.empty());
    EXPECT_TRUE(plates.empty());
    walk(0);
    walk(6, 17);
    EXPECT_EQ(plates, (std::vector<int32_t>{1, 2}))
        << "after the cards of sweep 0; mode 2 from the chat layer";
    EXPECT_EQ(glu::renderPass, 0) << "the chat layer's walk is a colour pass";
}

TEST_F(PileWalk, CardsLandingOnTheTrickAreDrawnOverEverythingElse) {
    put(1, 2);
    put(12, 1);
    TCardFlight& f = spieler[1].k[1].flight;
    f.active = 1, f.kind = 2, f.fromPile = 1, f.toPile = 12, f.progress = 0.5f;
    walk(0);
    ASSERT_FALSE(sides.empty());
    EXPECT_EQ(sides.back().pile, 1);
    EXPECT_EQ(sides.back().index, 1);
}

struct OrderCase {
    int game, pile;
    bool handOpen, want;
};

TEST_F(PileWalk, DrawOrderOfSeats) {
    const std::vector<OrderCase> cases = {
        {gameid::kZibZib, 1, false, false},    {gameid::kZibZib, 2, false, true},
        {gameid::kZibZib, 2, true, false},     {gameid::kSkat, 2, true, true},
        {gameid::kZibZib, 11, false, false},   {gameid::kRomme, 2, false, false},
        {gameid::kBlackjack, 2, false, false}, {gameid::kBlackjack, 8, false, true},
        {gameid::kPoker, 3, true, true},       {gameid::kWar, 2, false, false},
        {gameid::kWar, 5, false, true},
    };
    for (const OrderCase& c : cases) {
        testsupport::RunningGame game(c.game);
        static bool open;
        open = c.handOpen;
        testsupport::setRole(
            c.game, &gameentry::Roles::isHandOpen, +[](int32_t) { return open; });
        EXPECT_EQ(glu::pileDrawOrder(c.pile), c.want) << "game " << c.game << " pile " << c.pile;
        gameentry::registerGame(c.game, {});
    }
}

}  // namespace
