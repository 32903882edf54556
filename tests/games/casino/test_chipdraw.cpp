// The chip table on screen: flight poses, fades, colours, which chips the colour passes keep, the
// picking grid, the bet spots, the best-five lift (pure), and on the GL recorder the drawing order,
// the picking names and the labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "chip_fixture.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_table.h"
#include "core/table/camera.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "platform/glrecorder.h"
#include "support/outlines.h"
#include "support/running_game.h"
#include "support/table_projection.h"

namespace {

using namespace pokerchips;

TPose at(float x, float y, float z, float c = 0) {
    TPose p;
    p.x = x, p.y = y, p.z = z, p.c = c;
    return p;
}

// --- Flights, fades, lifts --------------------------------------------------------------------------

TEST(ChipDraw, AFlightArcsAndLiftsWithSineRampsAndAMarkerTurnsOnce) {
    const TPose from = at(0, 0, 10), to = at(100, -200, 30);
    const float ramp = 150 * std::sin(2.5f * 3.14159265f * 0.1f);  // 106.07
    const struct {
        float p;
        bool marker;
        float x, y, z, c;
    } cases[] = {
        {0, false, 0, 0, 10, 0},
        {0.1f, false, 10, -20, 12 + 36 + ramp, 0},
        {0.2f, false, 20, -40, 14 + 64 + 150, 0},
        {0.5f, false, 50, -100, 20 + 100 + 150, 0},
        {0.9f, false, 90, -180, 28 + 36 + ramp, 0},
        {1, false, 100, -200, 30, 0},
        {1.7f, false, 100, -200, 30, 0},  // past the end it stays at the target
        {0.5f, true, 50, -100, 20 + 100 + 150, -180},
        {1, true, 100, -200, 30, -360},
    };
    for (const auto& k : cases) {
        const TPose p = flightPose(from, to, k.p, k.marker);
        EXPECT_NEAR(p.x, k.x, 1e-3) << k.p;
        EXPECT_NEAR(p.y, k.y, 1e-3) << k.p;
        EXPECT_NEAR(p.z, k.z, 0.05) << k.p;
        EXPECT_NEAR(p.c, k.c, 1e-3) << k.p << (k.marker ? " marker" : "");
    }
    EXPECT_NEAR(flightPose(from, to, std::nanf(""), false).z, 10, 1e-4) << "a broken progress stays at the start";
}

TEST(ChipDraw, ASlowTransferFadesOutAtTheSourceAndInAtTheTarget) {
    const struct {
        float p, h, source, target;
    } cases[] = {
        {0, 40, 1, 0},
        {0.05f, 40, 1 - 1.1f * 0.05f, 11 * 0.05f},
        {0.25f, 400, 0.5f, 0.5f},
        {0.5f, 400, 0, 1},
        {1, 40, 0, 1},
        {0.01f, 0, 1 - 1.0025f * 0.01f, 1},  // a chip on the surface counts as one unit high
    };
    for (const auto& k : cases) {
        float s = -1, t = -1;
        slowTransferAlphas(k.p, k.h, s, t);
        EXPECT_NEAR(s, k.source, 1e-4) << k.p << " at " << k.h;
        EXPECT_NEAR(t, k.target, 1e-4) << k.p << " at " << k.h;
    }
}

TEST(ChipDraw, AStackTopRisesByItsLiftProgress) {
    const struct {
        uint8_t kind;
        float progress, lift;
    } cases[] = {
        {kMoveLift, 0.25f, 0.25f}, {kMoveLifted, 0, 1}, {kMoveLower, 0.25f, 0.75f}, {kMoveTransfer, 0.5f, 0},
        {kMoveSlow, 0.5f, 0},
    };
    for (const auto& k : cases) {
        TChipMove mv;
        mv.kind = k.kind;
        mv.progress = k.progress;
        EXPECT_FLOAT_EQ(liftOf(mv), k.lift) << int(k.kind);
    }
}

// --- Looks -------------------------------------------------------------------------------------------

TEST(ChipDraw, TheGreyOfAChipFollowsItsShadeItsKindAndTheBrightness) {
    const struct {
        float shade;
        bool coin, marker;
        int32_t seat;
        float b, grey;
    } cases[] = {
        {1, false, false, 1, 0, 0.9f},
        {0.8f, false, false, 1, 0, 0.94f * 0.9f},
        {0.8f, true, false, 1, 0, 0.8f},
        {0.8f, true, false, kBankSeat, 0, 0.8f * 0.88f},
        {0.8f, true, false, 3, 0, 0.8f * 0.85f},
        {1, true, true, 1, 0, 0.9f},
        {1, false, false, 1, 60, (14.0f / 60 + 0.7f) * 0.9f},
        {1, false, false, 1, 10, 1},  // a dark environment brightens, up to white
    };
    for (const auto& k : cases) EXPECT_NEAR(chipGrey(k.shade, k.coin, k.marker, k.seat, k.b), k.grey, 1e-5);
}

TEST(ChipDraw, ChipsHaveFortyEightSegmentsAndMarkersFewerByTheDetail) {
    EXPECT_EQ(discSegments(false, 1), 48);
    EXPECT_EQ(discSegments(false, 3), 48);
    EXPECT_EQ(discSegments(true, 1), 6);
    EXPECT_EQ(discSegments(true, 2), 8);
    EXPECT_EQ(discSegments(true, 3), 10);
}

// A chip small on the screen keeps its outline within half a pixel of the 48-segment circle.
TEST(ChipDraw, SmallChipsOnTheScreenNeedFewerSegments) {
    const struct {
        float pixels;
        int32_t segments;
    } cases[] = {
        {4, 12},   {14.6f, 12}, {14.8f, 24}, {30, 24}, {58, 24}, {59, 48}, {400, 48},
        {0, 48},   {-3, 48},    {std::nanf(""), 48},   {INFINITY, 48},
    };
    for (const auto& k : cases) EXPECT_EQ(segmentsOnScreen(k.pixels), k.segments) << k.pixels << " pixels";
    for (float r = 0.5f; r < 300; r *= 1.1f) {
        const int32_t n = segmentsOnScreen(r);
        EXPECT_EQ(48 % n, 0) << "the corners are the 48's, so the smaller disc lies inside the larger";
        if (n < 48) {
            EXPECT_LE(r * (1 - std::cos(3.14159265f / n)), 0.5f) << r << " pixels in " << n;
        }
    }
}

TEST(ChipDraw, StackIdsNameSeatOnesAndTheBanksStacks) {
    EXPECT_EQ(stackIdOf(1, kChip1), 11);
    EXPECT_EQ(stackIdOf(1, kChip200), 15);
    EXPECT_EQ(stackIdOf(kBankSeat, kChip1), 21);
    EXPECT_EQ(stackIdOf(kBankSeat, kChip40), 24);
    EXPECT_EQ(stackIdOf(2, kChip4), 0);
    EXPECT_EQ(stackIdOf(1, kChipSpecial), 0);
}

using ChipVisible = chiptest::ChipTable;

// The colour passes draw a stack's piles by their top chips: the top of each height class, and
// every chip that is about to change; departed chips never.
TEST_F(ChipVisible, TheColourPassesKeepEachPilesTopAndTheMovingChips) {
    give(2, kChip1, 70);  // two piles: 0..65 and 66..69
    EXPECT_TRUE(chipVisible(2, kChip1, 69));
    EXPECT_TRUE(chipVisible(2, kChip1, 65));
    EXPECT_FALSE(chipVisible(2, kChip1, 64));
    EXPECT_FALSE(chipVisible(2, kChip1, 68));
    EXPECT_FALSE(chipVisible(2, kChip1, 0));
    // The top lifted: it is kept, and the chip below it now stands for the pile.
    ASSERT_TRUE(handler.queueMoveOf(2, kChip1, kMoveLift));
    EXPECT_TRUE(chipVisible(2, kChip1, 69));
    EXPECT_TRUE(chipVisible(2, kChip1, 68));
    EXPECT_FALSE(chipVisible(2, kChip1, 67));
    // A departed chip is skipped.
    stackOf(2, kChip1).slots[40].state = kChipDeparted;
    EXPECT_FALSE(chipVisible(2, kChip1, 40));
    EXPECT_FALSE(chipVisible(2, kChip1, 70)) << "beyond the stack";
    EXPECT_FALSE(chipVisible(99, kChip1, 0)) << "no such seat";
}

// --- Picking -----------------------------------------------------------------------------------------

TEST(ChipPicking, ThePointerMapsOntoTheTablesGrid) {
    const struct {
        int32_t mx, my, w, h, gx, gy;
        bool ok;
    } cases[] = {
        {400, 300, 800, 600, 32, 23, true},
        {0, 0, 800, 600, 0, 0, true},
        {800, 600, 800, 600, 64, 45, true},
        {640, 360, 1280, 720, 32, 23, true},
        {0, 360, 1280, 720, -11, 23, true},  // a wide window's edge lies beyond the table
        {320, 240, 640, 480, 32, 23, true},
        {100, 100, 0, 0, 0, 0, false},        // a minimised window has no table
        {100, 100, 800, 0, 0, 0, false},
    };
    for (const auto& k : cases) {
        int32_t gx = -99, gy = -99;
        EXPECT_EQ(tableGrid(k.mx, k.my, k.w, k.h, gx, gy), k.ok) << k.mx << "," << k.my << " in " << k.w << "x" << k.h;
        EXPECT_EQ(gx, k.gx) << k.mx << "," << k.my << " in " << k.w << "x" << k.h;
        EXPECT_EQ(gy, k.gy) << k.mx << "," << k.my << " in " << k.w << "x" << k.h;
    }
}

TEST(ChipPicking, EachSeatCentreAndReachByGameAndPlayerCount) {
    const struct {
        const char* what;
        int32_t gx, gy, game, n, seat;
    } cases[] = {
        // The card games, seen from above: their hands lie lower on the screen, the side seats
        // lower still; Zib-Zib, Schwimmen, Rommé and Canasta one higher than the others.
        {"Zib-Zib's seat across", 29, 10, gameid::kZibZib, 4, 3},
        {"Rommé's left seat", 7, 20, gameid::kRomme, 4, 2},
        {"Zib-Zib's own seat", 30, 40, gameid::kZibZib, 4, 1},
        {"Skat's left seat, three lower", 10, 22, gameid::kSkat, 3, 2},
        {"with three players the reach is 75", 10, 30, gameid::kSkat, 3, 2},
        {"with four 60", 7, 32, gameid::kHearts, 4, 0},
        {"with four 60, inside", 14, 27, gameid::kHearts, 4, 2},
        {"with five 55", 12, 26, gameid::kDoppelkopf, 5, 2},
        {"with five 55, outside", 12, 27, gameid::kDoppelkopf, 5, 0},
        {"never the top right corner", 62, 8, gameid::kDoppelkopf, 5, 0},
    };
    for (const auto& k : cases) EXPECT_EQ(seatAtGrid(k.gx, k.gy, k.game, k.n), k.seat) << k.what;
}

// The chip games find a seat where it is drawn: by its name plate and the portrait below it first
// (their places by the seat count), then by its cards and chips (measured on laid tables in
// test_seatpicking.cpp). Here the cloth is bare: no cards, no chips. Each case's game runs, as
// where the table asks, since the seats' label places are the running game's.
TEST(ChipPicking, AChipGamesSeatByItsPlateAndPortrait) {
    const Facts before = facts();
    static bool thirdFolded = false;
    Facts f;
    f.inHand = [](int32_t s) { return thirdFolded && s == 3 ? 0 : 1; };
    setFacts(f);
    const int32_t savedCount = playerCount, savedPlayers = cg.playerCount;
    for (int32_t p = 1; p <= 20; ++p) spieler[p].count = 0;
    for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
    const struct {
        const char* what;
        int32_t gx, gy, game, n, seat;
        bool folded = false;
    } cases[] = {
        {"two players: seat 2's portrait", 35, 15, gameid::kPoker, 2, 2},
        {"seat 1's portrait", 59, 44, gameid::kPoker, 2, 1},
        {"three: the left seat's portrait, at mid height", 13, 23, gameid::kBlackjack, 3, 2},
        {"three: the right seat's", 59, 23, gameid::kSiebzehnUndVier, 3, 3},
        {"four: seat 2", 13, 23, gameid::kPoker, 4, 2},
        {"four: seat 3 across", 35, 15, gameid::kPoker, 4, 3},
        {"four: seat 4", 59, 23, gameid::kBlackjack, 4, 4},
        {"five: seat 2, lower still", 11, 30, gameid::kPoker, 5, 2},
        {"five: seat 3", 18, 15, gameid::kPoker, 5, 3},
        {"five: seat 4", 52, 15, gameid::kPoker, 5, 4},
        {"five: seat 5", 62, 30, gameid::kPoker, 5, 5},
        {"six: seat 2", 11, 30, gameid::kPoker, 6, 2},
        {"six: seat 3", 18, 15, gameid::kPoker, 6, 3},
        {"six: seat 4", 35, 15, gameid::kBlackjack, 6, 4},
        {"six: seat 5", 52, 15, gameid::kPoker, 6, 5},
        {"six: seat 6", 62, 30, gameid::kPoker, 6, 6},
        {"six: the plate's left end", 11, 8, gameid::kPoker, 6, 3},
        {"six: left of it", 10, 8, gameid::kPoker, 6, 0},
        {"six: the portrait's foot", 18, 20, gameid::kPoker, 6, 3},
        {"six: below it", 18, 21, gameid::kPoker, 6, 0},
        // The far cloth above the plates, where the seats' centres on a fixed grid put them.
        {"two players: above seat 2's plate", 34, 5, gameid::kPoker, 2, 0},
        {"six: above seat 3's plate", 21, 6, gameid::kPoker, 6, 0},
        {"six: beside seat 2's plate", 9, 10, gameid::kPoker, 6, 0},
        {"the foot of seat 4's portrait, across the table", 34, 20, gameid::kPoker, 6, 4},
        {"the middle of the table", 34, 25, gameid::kPoker, 6, 0},
        {"a folded seat's portrait", 18, 15, gameid::kPoker, 6, 0, true},
        {"no seats", 59, 44, gameid::kPoker, 0, 0},
    };
    for (const auto& k : cases) {
        const testsupport::RunningGame running(k.game);
        playerCount = cg.playerCount = k.n;
        thirdFolded = k.folded;
        EXPECT_EQ(seatAtGrid(k.gx, k.gy, k.game, k.n), k.seat) << k.what;
    }
    thirdFolded = false;
    playerCount = savedCount, cg.playerCount = savedPlayers;
    setFacts(before);
}

TEST(ChipPicking, TheBestFiveRiseOnlyForAnOpenHoveredSeatAndNothingBlocking) {
    const struct {
        const char* what;
        int32_t hovered;
        bool open;
        float pileHeight, hoveredHeight;
        bool blocked, marked;
        float lift;
    } cases[] = {
        {"a marked card of the open hovered seat", 3, true, 0.7f, 0.7f, false, true, 0.7f},
        {"a board card lifts by the hovered seat's panel", 3, true, 1, 0.4f, false, true, 0.4f},
        {"no seat under the pointer", 0, true, 1, 1, false, true, 0},
        {"the panel not shown", 3, true, 0, 0.5f, false, true, 0},
        {"the hand not open", 3, false, 1, 1, false, true, 0},
        {"the decision dialog, one seat left or the reduced view", 3, true, 1, 1, true, true, 0},
        {"a card outside the best five", 3, true, 1, 1, false, false, 0},
    };
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(panelLiftOf(k.hovered, k.open, k.pileHeight, k.hoveredHeight, k.blocked, k.marked), k.lift)
            << k.what;
}

// --- On the recorder ---------------------------------------------------------------------------------

class ChipRecorder : public chiptest::ChipTable {
protected:
    explicit ChipRecorder(int game = gameid::kPoker) : ChipTable(game) {}
    void SetUp() override {
        ChipTable::SetUp();
        saved_ = drawseam::get();
        drawseam::Services d = saved_;
        d.isChipGame = isChipGame;
        d.text3D = [] { return true; };
        d.draw3DText = [](const std::string& text, float, float) { texts.push_back(text); };
        d.textWidth = [](const std::string& text) { return static_cast<float>(text.size()); };
        drawseam::set(d);
        texts.clear();
        DrawHost h;
        h.textures = [](int32_t& faces, int32_t& markers, int32_t& rims) { faces = 101, markers = 102, rims = 103; };
        h.tutorialHighlights = [](int32_t seat) { return seat == 3; };
        setDrawHost(h);
        setDisplayLists(false);
        cg.playerCount = 3;
        for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
    }
    void TearDown() override {
        setDisplayLists(true);
        setDrawHost(DrawHost());
        drawseam::set(saved_);
        ChipTable::TearDown();
    }

    // The faces drawn, in order: the picture bound and the chip's cell (u of the face's centre).
    static std::vector<std::string> faces(const gl::Recorder& rec) {
        std::vector<std::string> out;
        double texture = 0;
        bool fan = false;
        for (const gl::Call& c : rec.calls) {
            if (c.name == "BindTexture") texture = c.args[1];
            if (c.name == "Begin") fan = c.args[0] == GL_TRIANGLE_FAN;
            if (c.name == "TexCoord2f" && fan) {
                const int cell = texture == 102 ? static_cast<int>(c.args[0] * 3) : static_cast<int>(c.args[0] * 5);
                out.push_back((texture == 102 ? "marker " : "chip ") + std::to_string(cell));
                fan = false;
            }
        }
        return out;
    }

    inline static std::vector<std::string> texts;
    drawseam::Services saved_;
};

TEST_F(ChipRecorder, TheBankThePotThenTheSeatsEachFromTheMarkerDownToTheOnes) {
    give(kBankSeat, kChip40, 1);
    give(kPotSeat, kChip4, 1);
    for (TChipType t = kChip1; t <= kChip200; ++t) give(1, t, 1);
    addChips(1, kChipSpecial, 1, -1, -1);
    stackOf(1, kChipSpecial).slots[0].value = kBigBlindMarker;
    give(2, kChip20, 1);
    gl::Recorder rec;
    drawChips(4);
    const std::vector<std::string> expected = {"chip 3", "chip 1", "marker 1", "chip 4", "chip 3",
                                               "chip 2", "chip 1", "chip 0",  "chip 2"};
    EXPECT_EQ(faces(rec), expected);
}

// Each marker shows its own cell of the markers' picture: the dealer button the first, the big
// blind's the second, the small blind's the third, with chips and with coins alike.
TEST_F(ChipRecorder, EachMarkerShowsTheCellOfItsKind) {
    const struct {
        int32_t seat;
        int16_t kind;
    } markers[] = {{1, kDealerButton}, {2, kBigBlindMarker}, {3, kSmallBlindMarker}};
    for (const auto& m : markers) {
        addChips(m.seat, kChipSpecial, 1, -1, -1);
        stackOf(m.seat, kChipSpecial).slots[0].value = m.kind;
    }
    for (int32_t cents : {0, 1}) {
        cg.gs.poker.currencyMode = cents;
        gl::Recorder rec;
        drawChips(4);
        EXPECT_EQ(faces(rec), (std::vector<std::string>{"marker 0", "marker 1", "marker 2"}))
            << (cents ? "coins" : "chips");
    }
    cg.gs.poker.currencyMode = 0;
}

// A minimised window has no table under the pointer: no seat, no bet spot, and the last seat
// found is forgotten.
TEST_F(ChipRecorder, AMinimisedWindowHasNoSeatAndNoBetSpotUnderThePointer) {
    static int32_t width = 0, height = 0, px = 0, py = 0;
    DrawHost h = drawHost();
    h.pointer = [](int32_t& x, int32_t& y, int32_t& w, int32_t& hh) {
        x = px, y = py, w = width, hh = height;
        return true;
    };
    setDrawHost(h);
    const int32_t savedCount = playerCount;
    cg.playerCount = playerCount = 2;
    width = 640, height = 480;
    // Seat 2's portrait at 640 x 480, and a point of its bet spot wherever its place lies.
    const std::pair<int32_t, int32_t> seatPoint{353, 157};
    std::pair<int32_t, int32_t> spotPoint{-1, -1};
    for (int32_t y = 0; y < height && spotPoint.first < 0; y += 4)
        for (int32_t x = 0; x < width && spotPoint.first < 0; x += 4) {
            int32_t gx = 0, gy = 0;
            if (tableGrid(x, y, width, height, gx, gy) && betSpotAtGrid(gx, gy, gameid::kPoker, 2, width, height) == 2)
                spotPoint = {x, y};
        }
    ASSERT_GE(spotPoint.first, 0);
    std::tie(px, py) = seatPoint;
    ASSERT_EQ(seatUnderMouse(false), 2);
    std::tie(px, py) = spotPoint;
    ASSERT_EQ(betSpotUnderMouse(), 2);
    for (const auto& [w, hh] : {std::pair{0, 0}, std::pair{640, 0}, std::pair{0, 480}}) {
        width = w, height = hh;
        for (const auto& at : {seatPoint, spotPoint}) {
            std::tie(px, py) = at;
            EXPECT_EQ(seatUnderMouse(false), 0) << w << " x " << hh;
            EXPECT_EQ(seatUnderMouse(true), 0) << w << " x " << hh;
            EXPECT_EQ(betSpotUnderMouse(), 0) << w << " x " << hh;
        }
    }
    playerCount = savedCount;
}

class BlackjackRecorder : public ChipRecorder {
protected:
    BlackjackRecorder() : ChipRecorder(gameid::kBlackjack) {}
};

TEST_F(BlackjackRecorder, TheBetSpotsComeBeforeThePlayers) {
    give(1, kChip200, 1);
    give(9, kChip4, 1);   // seat 1's bet spot
    give(10, kChip20, 1); // seat 2's
    give(kPotSeat, kChip40, 1);
    gl::Recorder rec;
    drawChips(4);
    const std::vector<std::string> expected = {"chip 3", "chip 1", "chip 2", "chip 4"};
    EXPECT_EQ(faces(rec), expected);
}

// Blackjack lays each bet where its seat sits, which changes with the seat count and the window:
// wherever a bet spot lies on the cloth, the pointer over the spot as it is drawn, in every window
// shape, picks that seat; a window without area picks none.
TEST_F(BlackjackRecorder, EachBetSpotIsPickedWhereItIsDrawnInEveryWindow) {
    cg.playerCount = 5;
    cg.gs.blackjack.dealerSeat = 1;
    const float places[6][2] = {{}, {}, {150, -650}, {420, -1050}, {820, -1020}, {1060, -560}};
    for (int32_t s = 2; s <= 5; ++s) {
        chipSeats[blackjack::betSpot(s)].anchorPose = TPose();
        chipSeats[blackjack::betSpot(s)].anchorPose.x = places[s][0];
        chipSeats[blackjack::betSpot(s)].anchorPose.y = places[s][1];
    }
    const uint8_t mode = gameMode;
    gameMode = 1;
    const struct {
        int32_t w, h;
    } windows[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {1920, 1200}};
    for (const auto& win : windows) {
        gl::Recorder rec;
        glu::registerTableDrawing();
        rec.viewport = {0, 0, win.w, win.h};
        rec.projectionStack.back() = gl::perspective(drawseam::fieldOfView() * 3.0 / 4.0, double(win.w) / win.h, 1, 50);
        for (int32_t s = 2; s <= 5; ++s) {
            applyStackTransform(blackjack::betSpot(s));
            double wx = 0, wy = 0, wz = 0;
            ASSERT_TRUE(gl::project(0, 0, 0, rec.modelview(), rec.projection(), rec.viewport, wx, wy, wz));
            int32_t gx = 0, gy = 0;
            ASSERT_TRUE(tableGrid(static_cast<int32_t>(wx), win.h - static_cast<int32_t>(wy), win.w, win.h, gx, gy));
            EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kBlackjack, 5, win.w, win.h), s)
                << "seat " << s << " at " << win.w << "x" << win.h << ", grid " << gx << "," << gy;
            EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kSiebzehnUndVier, 5, win.w, win.h), s);
            EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kBlackjack, 5, 0, 0), 0) << "a window without area";
        }
        camera::setMatrixLoader(nullptr);
    }
    gameMode = mode;
    cg.gs.blackjack.dealerSeat = 0;
}

// A Poker seat's spot is its glow's ring round the seat's place and the piles of chips lying
// there, up to their tops; where two places meet, the later seat wins; a window without area and
// a game without bets have none.
TEST_F(ChipRecorder, APokerSpotIsItsGlowAndItsPilesTheLaterSeatWinning) {
    cg.playerCount = 4;
    envParam.chipScale = 1;
    const float places[5][2] = {{}, {}, {300, -900}, {560, -900}, {900, -700}};
    for (int32_t s = 2; s <= 4; ++s) {
        chipSeats[s].anchorPose = TPose();
        chipSeats[s].anchorPose.x = places[s][0];
        chipSeats[s].anchorPose.y = places[s][1];
    }
    // Seat 4: a tall pile of 1s, whose top stands far above the glow.
    give(4, kChip1, 60);
    gl::Recorder rec;
    glu::registerTableDrawing();
    const int32_t w = 1280, h = 720;
    rec.viewport = {0, 0, w, h};
    rec.projectionStack.back() = gl::perspective(drawseam::fieldOfView() * 3.0 / 4.0, double(w) / h, 1, 50);
    // The grid point where a point of a seat's frame shows (u, v across the cloth, z up).
    auto grid = [&](int32_t seat, float u, float v, float z, int32_t& gx, int32_t& gy) {
        applyStackTransform(seat);
        gl::t().Translatef(u / 502, -v / 502, z / 502);
        double wx = 0, wy = 0, wz = 0;
        gl::project(0, 0, 0, rec.modelview(), rec.projection(), rec.viewport, wx, wy, wz);
        return tableGrid(static_cast<int32_t>(wx), h - static_cast<int32_t>(wy), w, h, gx, gy);
    };
    const TChipStack& pile = chipSeats[4].stacks[kChip1];
    ASSERT_EQ(pile.count, 60);
    const TPose top = tablePoseOf(4, kChip1, pile.slots[59].restPose);
    const struct {
        int32_t seat;
        float u, v, z;
        int32_t found;
        const char* what;
    } cases[] = {
        {2, 0, 0, 0, 2, "the middle of seat 2's glow"},
        {2, -170, 0, 0, 2, "inside seat 2's ring, away from seat 3"},
        {2, 130, 0, 0, 3, "where seat 2's and seat 3's glows meet: the later seat"},
        {3, 0, 0, 0, 3, "the middle of seat 3's glow"},
        {2, 0, 260, 0, 0, "beyond seat 2's ring"},
        {4, top.x - chipSeats[4].anchorPose.x, top.y - chipSeats[4].anchorPose.y, top.z, 4, "the top of seat 4's pile"},
    };
    for (const auto& k : cases) {
        int32_t gx = 0, gy = 0;
        ASSERT_TRUE(grid(k.seat, k.u, k.v, k.z, gx, gy));
        EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kPoker, 4, w, h), k.found) << k.what << " (grid " << gx << "," << gy << ")";
        EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kPoker, 4, 0, 0), 0) << k.what << ", a window without area";
        EXPECT_EQ(betSpotAtGrid(gx, gy, gameid::kSkat, 4, w, h), 0) << k.what << ": only the chip games have bet spots";
    }
    camera::setMatrixLoader(nullptr);
}

TEST_F(ChipRecorder, TheColourPassesDrawOnlyTheChipsChipVisibleKeeps) {
    give(2, kChip1, 70);
    give(1, kChip4, 3);
    ASSERT_TRUE(handler.queueMoveOf(1, kChip4, kMoveLift));
    for (int32_t pass : {0, 3}) {
        gl::Recorder rec;
        drawChips(pass);
        // Seat 1: the lifted top and the pile below it; seat 2: its two piles' tops.
        EXPECT_EQ(faces(rec).size(), 4u) << "pass " << pass;
    }
    gl::Recorder all;
    drawChips(4);
    EXPECT_EQ(faces(all).size(), 73u) << "the reflections draw every chip";
    gl::Recorder shadows;
    drawChips(2);
    EXPECT_TRUE(faces(shadows).empty()) << "chips cast no shadow volumes";
}

TEST_F(ChipRecorder, ThePickingPassNamesSeatOnesAndTheBanksStacks) {
    give(kBankSeat, kChip1, 2);
    give(kBankSeat, kChip200, 1);
    give(1, kChip20, 4);
    give(1, kChip4, 1);
    give(2, kChip40, 3);
    give(kPotSeat, kChip1, 5);
    gl::Recorder rec;
    drawChips(1);
    std::vector<int> names;
    for (const gl::Call& c : rec.all("LoadName"))
        if (c.args[0] != 0) names.push_back(static_cast<int>(c.args[0]));
    EXPECT_EQ(names, (std::vector<int>{25, 21, 13, 12}));
    EXPECT_EQ(rec.count("BindTexture"), 0) << "the picking draws no pictures";
}

// Where the pointer finds seat 1's stack is where the player sees it: the picking pass covers the
// piles as the colour pass draws them, to their top faces and round rims, at rest and with the top
// lifted; a lifted top answers also where it rested, so the pointer at the stack's edge keeps it
// lifted as it rises and a click there acts on it. One chip (the top leaves nothing below it) and
// a pile of five.
TEST_F(ChipRecorder, ThePickingCoversSeatOnesStackAsDrawnAndWhereItsLiftedTopRested) {
    using testsupport::WindowPoint;
    // Every point inside the convex outline, but for half a pixel.
    auto within = [](const testsupport::Outline& o, const std::vector<WindowPoint>& points) {
        double area = 0;
        for (size_t i = 0; i < o.size(); ++i) {
            const WindowPoint &a = o[i], &b = o[(i + 1) % o.size()];
            area += a.x * b.y - b.x * a.y;
        }
        int32_t outside = 0;
        for (const WindowPoint& p : points)
            for (size_t i = 0; i < o.size(); ++i) {
                const WindowPoint &a = o[i], &b = o[(i + 1) % o.size()];
                const double len = std::hypot(b.x - a.x, b.y - a.y);
                if (len <= 0) continue;
                const double side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
                if ((area > 0 ? side : -side) < -0.5) {
                    ++outside;
                    break;
                }
            }
        return outside;
    };
    for (const int32_t chips : {1, 5}) {
        SCOPED_TRACE(std::to_string(chips) + " chips");
        for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
        give(1, kChip20, chips);
        const testsupport::TableProjection table(640, 480);
        auto windowPoints = [&](int32_t pass) {
            std::vector<WindowPoint> out;
            for (const auto& d : table.drawn([pass] { drawChips(pass); })) out.push_back(d.window);
            return out;
        };
        const std::vector<WindowPoint> resting = windowPoints(3);
        ASSERT_FALSE(resting.empty());
        EXPECT_EQ(within(testsupport::hull(windowPoints(1)), resting), 0) << "the resting stack as drawn";

        ASSERT_TRUE(handler.queueMoveOf(1, kChip20, kMoveLift));
        for (int32_t f = 0; f < 400 && handler.move(0).kind != kMoveLifted; ++f) frame();
        ASSERT_EQ(handler.move(0).kind, kMoveLifted);
        const std::vector<WindowPoint> lifted = windowPoints(3);
        const testsupport::Outline picked = testsupport::hull(windowPoints(1));
        EXPECT_EQ(within(picked, lifted), 0) << "the lifted stack as drawn";
        EXPECT_EQ(within(picked, resting), 0) << "where the lifted top rested";
        handler.reset();
    }
}

TEST_F(ChipRecorder, TheLabelsSayTheMoneyAndTheNamesOfTheSeatsShown) {
    give(1, kChip20, 2);
    give(kBankSeat, kChip200, 1);
    give(kPotSeat, kChip4, 3);
    give(3, kChip1, 7);
    give(2, kChip1, 5);  // seat 2's panel is not shown: no label
    gl::Recorder rec;
    drawChips(0);
    const std::vector<std::string> expected = {"Bank: " + moneyText(200, false), moneyText(12, false),
                                               moneyText(40, false), ctlview::seatName(3) + ": " + moneyText(7, false)};
    EXPECT_EQ(texts, expected);
    texts.clear();
    // A seat without money at rest shows none; a dialog over the table hides them all.
    DrawHost h = drawHost();
    h.dialogCoversTable = [] { return true; };
    setDrawHost(h);
    gl::Recorder covered;
    drawChips(0);
    EXPECT_TRUE(texts.empty());
}

// The bank's money says whose it is, in Poker as in Blackjack and 17 und 4 at every seat count, in
// the program's language (its word where a text table is loaded, "Bank" where none is): the table
// draws the word with the amount, once, and never the amount alone. An empty bank shows nothing.
// Costs some 10 ms.
std::string bankWord;
std::string bankFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                         const std::string&) {
    return key == "f_blackjack_bank" ? bankWord : std::string();
}

struct BankLabelCase {
    int game;
    int32_t seats;
    const char* word;  // the fragment's text ("" no text table)
};

void expectBankLabelled(const BankLabelCase& c, std::vector<std::string>& drawn) {
    SCOPED_TRACE(std::to_string(c.game) + " at " + std::to_string(c.seats) + " seats, word '" + c.word + "'");
    testsupport::RunningGame running(c.game);
    cg.playerCount = c.seats;
    bankWord = c.word;
    textseam::setFragmentLookup(bankFragment);
    const std::string word = bankWord.empty() ? "Bank" : bankWord;
    const std::string money = moneyText(chipSum(kBankSeat), false);
    EXPECT_EQ(chipLabel(kBankSeat), "!" + word + ": " + money);
    drawn.clear();
    gl::Recorder rec;
    drawChips(0);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), word + ": " + money), 1) << "drawn: " << ::testing::PrintToString(drawn);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), money), 0) << "the amount alone";
    textseam::setFragmentLookup(nullptr);
}

TEST_F(ChipRecorder, TheBanksLabelSaysBankWithItsMoneyInPokerAndBlackjackAtEverySeatCount) {
    const BankLabelCase cases[] = {
        {gameid::kPoker, 2, "Bank"},   {gameid::kPoker, 6, "Bank"},     {gameid::kPoker, 4, ""},
        {gameid::kPoker, 3, "Banque"}, {gameid::kBlackjack, 3, "Bank"}, {gameid::kBlackjack, 4, "Bank"},
        {gameid::kBlackjack, 5, "Bank"}, {gameid::kBlackjack, 6, "Bank"}, {gameid::kSiebzehnUndVier, 4, ""},
        {gameid::kSiebzehnUndVier, 6, ""},
    };
    give(kBankSeat, kChip200, 2);
    for (const BankLabelCase& c : cases) expectBankLabelled(c, texts);
    resetSeatChips(kBankSeat, true);
    EXPECT_EQ(chipLabel(kBankSeat), "") << "an empty bank";
}

// A slow transfer fades out at the seat and in at the bank; the reduced view leaves out whichever
// of the two is still faint, and draws the rest as before.
TEST_F(ChipRecorder, TheReducedViewLeavesOutTheFaintChips) {
    give(3, kChip20, 2);
    give(1, kChip4, 2);
    handler.queueMove(3, kBankSeat, 20, false, 1, 1);
    handler.step();
    ASSERT_EQ(handler.moveCount(), 1);
    ASSERT_EQ(handler.move(0).kind, kMoveSlow);
    static bool reduced = false;
    DrawHost h = drawHost();
    h.reducedView = [] { return reduced; };
    setDrawHost(h);
    // The alphas of the chips' faces in one colour pass.
    auto alphas = [] {
        gl::Recorder rec;
        drawChips(0);
        std::vector<double> out;
        for (const gl::Call& c : rec.all("Color4f"))
            if (c.args[3] > 0 && c.args[3] < 1) out.push_back(c.args[3]);
        return std::pair(faces(rec).size(), out);
    };
    bool faintSeen = false;
    for (int32_t f = 0; f < 400 && handler.moveCount() > 0; ++f) {
        reduced = false;
        const auto [normalFaces, normalAlphas] = alphas();
        reduced = true;
        const auto [reducedFaces, reducedAlphas] = alphas();
        const auto faint = [](double a) { return a < 0.6; };
        const auto faintNormal = std::count_if(normalAlphas.begin(), normalAlphas.end(), faint);
        faintSeen = faintSeen || faintNormal > 0;
        EXPECT_EQ(std::count_if(reducedAlphas.begin(), reducedAlphas.end(), faint), 0) << "frame " << f;
        // Rim and face each set the chip's colour: two per faint chip.
        EXPECT_EQ(reducedFaces, normalFaces - static_cast<size_t>(faintNormal) / 2) << "frame " << f;
        frame();
    }
    EXPECT_TRUE(faintSeen) << "the transfer fades through faint alphas";
    EXPECT_EQ(handler.moveCount(), 0) << "the transfer arrives";
    reduced = false;
}

}  // namespace
