// Seating, table layout, pile poses and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_flight.h"
#include "core/moves/tableview_piles.h"
#include "core/table/camera.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "support/table_stage.h"

using testsupport::TableStage;

namespace {

void expectPose(const TPose& p, float x, float y, float z, float a, float b, float c) {
    EXPECT_NEAR(p.x, x, 0.01f);
    EXPECT_NEAR(p.y, y, 0.01f);
    EXPECT_NEAR(p.z, z, 0.01f);
    EXPECT_NEAR(p.a, a, 0.01f);
    EXPECT_NEAR(p.b, b, 0.01f);
    EXPECT_NEAR(p.c, c, 0.01f);
}

// --- Seats --------------------------------------------------------------------------------------

TEST(Seating, SeatCodesForTwoToEightPlayers) {
    const char* expected[9] = {"", "", "14", "126", "1246", "12356", "123456", "1234456", "12344456"};
    for (int players = 2; players <= 8; ++players) {
        TableStage stage(gameid::kZibZib, players);
        std::string codes;
        for (int seat = 1; seat <= players; ++seat)
            codes += std::to_string(glu::seatCode(seat));
        EXPECT_EQ(codes, expected[players]) << players << " players";
        EXPECT_EQ(tableview::seatCode(players), glu::seatCode(players));
    }
}

TEST(Seating, TheRelativeSeatFollowsThePlayDirection) {
    TableStage stage(gameid::kZibZib, 4);
    stage.ctl.akspieler = 4;
    stage.ctl.zibzibDirection = 1;
    EXPECT_EQ(tableview::relativeSeat(1), 1);
    EXPECT_EQ(tableview::relativeSeat(2), 2);
    stage.ctl.akspieler = 1;
    stage.ctl.zibzibDirection = 2;
    EXPECT_EQ(tableview::relativeSeat(1), 4);
    EXPECT_EQ(tableview::relativeSeat(-1), 2);
}

TEST(Seating, SeatPosesWorkedByHand) {
    struct Case {
        const char* what;
        int game, players, seat, shifted;
        TPose want;
    };
    // clang-format off
    const Case cases[] = {
        // t = 0: x = 720 + 50, z = -160 - 1100 + 380, B = 0.91 x 180 + 16.65.
        {"Zib-Zib, four players, seat 3 opposite", gameid::kZibZib, 4, 3, 0, {770, 125, -880, 9, 180.45f, 0}},
        // Two players: t := 0 with no division; Romme then shifts t to -0.0588.
        {"Romme, two players, seat 2", gameid::kRomme, 2, 2, 0, {671, 155, -947.848f, 9, 181.251f, 0}},
        // t = -0.98 x 0.8 x 0.8 = -0.6272, then Skat's own offsets of seat 2.
        {"Skat, three players, seat 2", gameid::kSkat, 3, 2, 0, {366.532f, 100, -750.905f, 7, 226.904f, -10}},
        // t = ((-1 x 0.9 - 0.08 + 0.06) x 0.9 - 0.13) x 0.98 = -0.93884 on a 4:3 window.
        {"Canasta, four players, seat 2 shifted", gameid::kCanasta, 4, 2, 1, {-32, 155, -519.502f, 9, 261.334f, 0}},
        {"seat 1 of Zib-Zib (+35 height, +50 across)", gameid::kZibZib, 4, 1, 0, {520, 15, 250, -42, 10, 1}},
        {"seat 1 of Canasta (+48 height)", gameid::kCanasta, 4, 1, 0, {510, 28, 240, -42, 10, 1}},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TableStage stage(k.game, k.players);
        glu::layoutSeat(spieler[k.seat], k.shifted, 0);
        expectPose(spieler[k.seat].basePose, k.want.x, k.want.y, k.want.z, k.want.a, k.want.b, k.want.c);
    }
}

TEST(Seating, PlacedPilesAndSeatsWorkedByHand) {
    TableStage stage(gameid::kZibZib, 4);
    // Seat 2 (code 2): l = 0.42875, u = 0.9 x (0.02 - 0.12) + 0.05 = -0.04, x = 1100 u + 50 = 6;
    // in the stage's 4:3 window its cards come in by the room a 16:10 window gives beside the
    // table: 1.2 x 639 x 0.47655 x (1.6 - 4/3) = 97.445.
    tableview::placePile(spieler[2]);
    EXPECT_NEAR(spieler[2].basePose.x, 103.445f, 0.01f);
    EXPECT_NEAR(spieler[2].basePose.z, -537, 0.01f);
    EXPECT_EQ(spieler[2].basePose.a, 100);
    EXPECT_EQ(spieler[2].basePose.c, 180);
    // Seat 3 (code 4): d = 0.4, m = 0.404 + 0.02, l = 0.171.
    tableview::placePile(spieler[3]);
    EXPECT_NEAR(spieler[3].basePose.x, 516.4f, 0.01f);
    EXPECT_NEAR(spieler[3].basePose.z, -743.2f, 0.01f);
    // The stock with normal cards (d 0.32) and pile 13.
    tableview::placePile(spieler[11]);
    EXPECT_NEAR(spieler[11].basePose.x, 402, 0.01f);
    EXPECT_NEAR(spieler[11].basePose.z, -424, 0.01f);
    tableview::placePile(spieler[13]);
    EXPECT_NEAR(spieler[13].basePose.x, 633, 0.01f);
    EXPECT_NEAR(spieler[13].basePose.z, -440, 0.01f);
}

TEST(Seating, TheBubblePoseTurnsTheSeatRound) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[2].basePose = {100, 50, -300, 9, 10, 0};
    TPose p;
    glu::getBubblePose(2, p);
    expectPose(p, 218, -30, -300, 9, 190, 0);
}

// --- The whole table --------------------------------------------------------------------------------

bool finitePose(const TPose& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.a) &&
           std::isfinite(p.b) && std::isfinite(p.c);
}

bool finiteCard(const TCardPose& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.a) &&
           std::isfinite(p.b) && std::isfinite(p.c) && std::isfinite(p.taper) && std::isfinite(p.bend);
}

std::string firstNonFinite() {
    for (int id = 1; id <= kPileCount; ++id) {
        for (const TSpieler* r : {&spieler[id], &spielerView[id]}) {
            if (!finitePose(r->basePose) || !finitePose(r->pose)) return "pose of " + std::to_string(id);
            for (int i = 1; i <= kMaxCards; ++i)
                if (!finiteCard(r->k[i].pose))
                    return "slot " + std::to_string(i) + " of " + std::to_string(id);
        }
    }
    return std::string();
}

TEST(TableLayout, NoGameAndPlayerCountGivesANonFinitePose) {
    for (int game = 0; game < gameid::kGameCount; ++game) {
        for (int players = 2; players <= 8; ++players) {
            for (int flag = 0; flag <= 1; ++flag) {
                TableStage stage(game, players);
                stage.ctl.phase = 5;
                for (int s = 1; s <= players; ++s)
                    spieler[s].count = 13;
                spieler[11].count = 30;
                spieler[12].count = 7;
                spieler[13].count = 1;  // a pile 13 of one card fans over no width
                glu::layoutTable(flag);
                glu::layoutSeat(spieler[2], 1, 13);
                std::string bad = firstNonFinite();
                EXPECT_TRUE(bad.empty())
                    << "game " << game << ", " << players << " players, flag " << flag << ": " << bad;
            }
        }
    }
}

class NetworkGame : public netseam::Session {
public:
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
};

TEST(TableLayout, EmptyingTheTableKeepsTheStockOfANetworkGame) {
    for (bool network : {false, true}) {
        TableStage stage(gameid::kZibZib, 4);
        NetworkGame session;
        netseam::Session* previous = netseam::setSession(network ? &session : nullptr);
        spieler[11].count = 30;
        spieler[12].count = 5;
        spieler[13].count = 2;
        glu::layoutTable(1);
        EXPECT_EQ(spieler[11].count, network ? 30 : 0);
        EXPECT_EQ(spieler[12].count, 0);
        EXPECT_EQ(spieler[13].count, 0);
        netseam::setSession(previous);
    }
    TableStage stage(gameid::kZibZib, 4);
    spieler[12].count = 5;
    glu::layoutTable(0);
    EXPECT_EQ(spieler[12].count, 5) << "flag 0 keeps the contents";
    EXPECT_EQ(pileCount, 6);
}

TEST(TableLayout, TheDisplayCopyKeepsTheSeatLayoutAndTheRealRecordThePlacedPose) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[3].count = 5;
    glu::layoutTable(0);
    expectPose(spielerView[3].basePose, 770, 125, -880, 9, 180.45f, 0);
    EXPECT_NEAR(spieler[3].basePose.x, 516.4f, 0.01f);
    EXPECT_EQ(spieler[3].basePose.a, 100);
}

// --- Poses inside piles ----------------------------------------------------------------------

TEST(PilePoses, TheStockIsAFaceDownStack) {
    for (int decks : {1, 2}) {
        TableStage stage(gameid::kZibZib, 4);
        stage.ctl.zibzibDeckSets = decks;
        spieler[11].count = 52;
        tableview::layoutPileCards(spieler[11], 0);
        const TCardPose& top = spieler[11].k[52].pose;
        EXPECT_NEAR(top.z, decks == 1 ? 67.6f : 52.0f, 0.001f);
        EXPECT_EQ(top.a, 180);
        EXPECT_EQ(top.crosswise, 1);
        EXPECT_EQ(top.taper, 0.5f);
        EXPECT_EQ(top.bend, 0);
        EXPECT_NEAR(spieler[11].k[200].pose.z, decks == 1 ? 260.0f : 200.0f, 0.001f) << "always 200 slots";
    }
}

TEST(PilePoses, HandsFanAcrossTheirWidth) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[1].count = 10;
    tableview::layoutPileCards(spieler[1], 0);
    EXPECT_FLOAT_EQ(spieler[1].k[1].pose.x, -176);
    EXPECT_FLOAT_EQ(spieler[1].k[10].pose.x, 40);
    EXPECT_FLOAT_EQ(spieler[1].k[2].pose.x - spieler[1].k[1].pose.x, 24);
    EXPECT_FLOAT_EQ(spieler[1].k[1].pose.c, 12);
    EXPECT_FLOAT_EQ(spieler[1].k[10].pose.c, -12);
    EXPECT_FLOAT_EQ(spieler[1].k[3].pose.z, 15);
    spieler[1].count = 3;
    tableview::layoutPileCards(spieler[1], 0);
    EXPECT_FLOAT_EQ(spieler[1].k[2].pose.x - spieler[1].k[1].pose.x, 60);
    // Another seat: 10 wide, stacked downwards.
    tableview::layoutPileCards(spieler[2], 4);
    EXPECT_FLOAT_EQ(spieler[2].k[2].pose.x - spieler[2].k[1].pose.x, 10);
    EXPECT_FLOAT_EQ(spieler[2].k[4].pose.z, -3);
}

// Every slot of the heap takes its first card's shape, but a card's meld row and its place in it
// stay its own: the rows are rebuilt from them after the table is laid out anew.
TEST(PilePoses, TheTrickPileHasTwoHundredSlotsInItsFirstCardsShapeAndEachCardKeepsItsMeldPlace) {
    TableStage stage(gameid::kZibZib, 4);
    spieler[12].k[1].hi = 7;
    spieler[12].k[1].meldSlot = 3;
    spieler[12].k[1].pose.shape[0] = 0.25f;
    spieler[12].k[2].hi = 21;
    spieler[12].k[2].meldSlot = 1;
    tableview::layoutPileCards(spieler[12], 1);
    tableview::layoutPileCards(spieler[13], 4);
    EXPECT_FLOAT_EQ(spieler[12].k[1].pose.z, -93);
    EXPECT_FLOAT_EQ(spieler[12].k[200].pose.z, -94.5f + 300);
    for (int i : {1, 2, 200}) {
        EXPECT_EQ(spieler[12].k[i].pose.shape[0], 0.25f) << i;
        EXPECT_GE(spieler[12].k[i].pose.c, -10) << i;
        EXPECT_LT(spieler[12].k[i].pose.c, 10) << i;
    }
    EXPECT_EQ(spieler[12].k[1].hi, 7);
    EXPECT_EQ(spieler[12].k[1].meldSlot, 3);
    EXPECT_EQ(spieler[12].k[2].hi, 21);
    EXPECT_EQ(spieler[12].k[2].meldSlot, 1);
    EXPECT_EQ(spieler[12].k[200].hi, 0) << "an empty slot lies in no row";
    EXPECT_EQ(spieler[12].k[200].meldSlot, 0);
    EXPECT_EQ(spieler[13].k[4].pose.x, 240);
}

TEST(PilePoses, TheBlackjackShoeStacksByItsDecks) {
    struct Case {
        int game, decks;
        bool flag;
        float z3;
    };
    const Case cases[] = {{gameid::kZibZib, 3, false, 6},       {gameid::kBlackjack, 1, false, 6},
                          {gameid::kBlackjack, 3, false, 4.2f}, {gameid::kBlackjack, 2, false, 5.4f},
                          {gameid::kBlackjack, 3, true, 5.4f},  {gameid::kBlackjack, 2, true, 6}};
    for (const Case& k : cases) {
        TableStage stage(k.game, 4);
        stage.ctl.blackjackDecks = k.decks;
        stage.ctl.blackjackFlag = k.flag;
        EXPECT_FLOAT_EQ(cardpositions::spacing(3), k.z3) << k.game << " " << k.decks << " " << k.flag;
    }
}

TEST(PilePoses, BlackjackLaysAStraightRowOrASpreadHand) {
    TableStage stage(gameid::kBlackjack, 3);
    stage.ctl.blackjackDealer = 3;
    cardpositions::stackPoses(2, 1, 2, 2, 1);
    for (int j = 1; j <= 2; ++j) {
        for (const TSpieler* r : {&spieler[2], &spielerView[2]}) {
            EXPECT_FLOAT_EQ(r->k[j].pose.x, 180.0f * j - 500);
            EXPECT_FLOAT_EQ(r->k[j].pose.y, 150);
            EXPECT_FLOAT_EQ(r->k[j].pose.z, -97);
        }
    }
    // Face down on the dealer's seat: along x, and turned over.
    cardpositions::stackPoses(3, 2, 1, 2, 2);
    EXPECT_FLOAT_EQ(spieler[3].k[2].pose.x, 50 * 2 - 30 - 240);
    EXPECT_FLOAT_EQ(spieler[3].k[2].pose.y, -145);
    EXPECT_FLOAT_EQ(spieler[3].k[2].pose.b, -180);
    // A seat above the player count is left alone.
    spieler[4].k[1].pose.x = 9;
    cardpositions::stackPoses(4, 1, 1, 2, 1);
    EXPECT_FLOAT_EQ(spieler[4].k[1].pose.x, 9);
}

TEST(TrickLanding, ALaterTurnTurnsTheCardBackByFullCircles) {
    TableStage stage(gameid::kZibZib, 4);
    TCard once, third;
    rng::setSeed(99);
    glu::trickLandingPose(1, 1, once);
    rng::setSeed(99);
    glu::trickLandingPose(1, 3, third);
    EXPECT_NEAR(once.pose.c - third.pose.c, 1080, 0.01f);
    EXPECT_EQ(once.pose.x, third.pose.x);
    // Zib-Zib: 12 sin(1.02 pi) + 40 r - 20, scaled by 0.91 for normal cards.
    EXPECT_GE(once.pose.x, 0.91f * (12 * std::sin(1.02f * 3.14159f) - 20));
    EXPECT_LE(once.pose.x, 0.91f * (12 * std::sin(1.02f * 3.14159f) + 20));
}

// --- Camera ------------------------------------------------------------------------------------

TEST(Camera, TheViewFromAboveTiltsAndMovesTheTable) {
    camera::View view;
    view.gameMode = 1;
    double out[4];
    camera::transform(camera::modelView(view), 0, 0, 0, out);
    // 52 degrees about x applied to the sum of the translations (0, -2.56, 1.5).
    EXPECT_NEAR(out[0], 0, 1e-9);
    EXPECT_NEAR(out[1], -2.7581095, 1e-6);
    EXPECT_NEAR(out[2], -1.0938153, 1e-6);
    EXPECT_NEAR(out[3], 1, 1e-12);

    view.gameMode = 0;
    camera::Mat4 menu = camera::modelView(view);
    camera::Mat4 id = camera::identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(menu.m[i], id.m[i]) << "no view from above in the menu";
    view.gameMode = 1;
    view.centredViewport = true;
    EXPECT_EQ(camera::modelView(view).m[13], 0.0);

    view = camera::View();
    view.testMode = 3;
    view.tableAngle = 90;
    camera::transform(camera::modelView(view), 1, 0, 0, out);
    EXPECT_NEAR(out[0], 0, 1e-9);
    EXPECT_NEAR(out[1], 1, 1e-9);
}

TEST(Camera, PerspectiveAndLoadingMatchGL) {
    camera::Mat4 p = camera::perspective(90, 2, 1, 50);
    EXPECT_NEAR(p.m[0], 0.5, 1e-9);
    EXPECT_NEAR(p.m[5], 1, 1e-9);
    EXPECT_NEAR(p.m[10], -51.0 / 49.0, 1e-9);
    EXPECT_NEAR(p.m[14], -100.0 / 49.0, 1e-9);
    EXPECT_EQ(p.m[11], -1);

    static double loaded[16];
    camera::setMatrixLoader([](const double m[16]) {
        for (int i = 0; i < 16; ++i)
            loaded[i] = m[i];
    });
    gameMode = 1;
    glu::setupCamera();
    camera::View view;
    view.gameMode = 1;
    camera::Mat4 expected = camera::modelView(view);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(loaded[i], expected.m[i]);
    camera::setMatrixLoader(nullptr);
    gameMode = 0;
}

}  // namespace
