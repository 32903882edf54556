// The chip layout: no two piles of a seat overlap, high stacks start a new pile, rest poses
// stack and scatter repeatably, and the seat's turn carries the whole arrangement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/draw/drawseam.h"
#include "games/casino/pokerchips_draw.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using chiptest::ChipTable;

struct Pile {
    float u, v, r;
    std::string name;
};

// Every pile a seat may show: each chip stack in each of its piles up to the highest stack a seat
// can hold, where chipPose puts its lowest chip unscattered, with the radius of its chips.
std::vector<Pile> pilesOf(int32_t mode, bool bankOrPot, bool blackjack, bool cents, float scale, bool markers) {
    std::vector<Pile> all;
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        ChipPlace base;
        base.type = t;
        base.blackjack = blackjack;
        base.cents = cents;
        base.scatter = false;
        base.scale = scale;
        const bool bank = mode == kPoseBankStack || mode == kPoseCornerStack;
        base.seat = bank ? kBankSeat : bankOrPot ? kPotSeat : 3;
        base.corner = mode == kPoseCornerStack;
        const TPose b = chipPose(mode, base);
        const int32_t height = bankOrPot ? 33 : 66;
        const int32_t piles = bank ? (kStackSlots + height - 1) / height : kSeatPiles;
        for (int32_t c = 0; c < piles; ++c) {
            ChipPlace p = base;
            p.heightClass = c;
            p.slot = c * height;
            const TPose r = chipPose(kPoseChip, p);
            all.push_back({b.x + r.x, b.y + r.y, chipRadius(t, cents, blackjack, scale),
                             std::to_string(chipValue(t)) + "/" + std::to_string(c)});
        }
    }
    if (markers) {
        ChipPlace m;
        m.type = kChipSpecial;
        m.blackjack = blackjack;
        m.seat = 3;
        const TPose b = chipPose(mode, m);
        all.push_back({b.x, b.y, chipRadius(kChipSpecial, cents, blackjack, scale), "markers"});
    }
    return all;
}

// At the largest chip scale (large cards) and in both money displays, no two piles of one seat,
// of the pot or of the bank overlap, however high a stack grows. Poker's bank in a narrow window's
// corner and in a wide window's band is a heap instead: a lane's further piles stand close behind
// its first, where their tops show (ChipPlaces holds where it stands). The two piles of the 40 coins may touch: their rims meet
// within half a unit (a coin is over 80 across).
TEST(ChipLayout, NoTwoPilesOfASeatOverlap) {
    const float largest = 0.46f * (1.0f + 1.0f);
    struct Row {
        const char* what;
        int32_t mode;
        bool bankOrPot, blackjack;
    } rows[] = {{"a poker seat", kPoseSeatStack, false, false},
                {"the pot", kPoseSeatStack, true, false},
                {"the bank", kPoseBankStack, true, false},
                {"Blackjack's bank", kPoseBankStack, true, true}};
    for (const Row& row : rows)
        for (bool cents : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.what << (cents ? " in cents" : ""));
            const std::vector<Pile> piles = pilesOf(row.mode, row.bankOrPot, row.blackjack, cents, largest, false);
            for (size_t i = 0; i < piles.size(); ++i)
                for (size_t j = i + 1; j < piles.size(); ++j) {
                    const float d = std::hypot(piles[i].u - piles[j].u, piles[i].v - piles[j].v);
                    EXPECT_GE(d, piles[i].r + piles[j].r - 0.5f) << piles[i].name << " and " << piles[j].name;
                }
        }
}

// The piles of the higher height classes this program adds keep clear of the marker stack too.
TEST(ChipLayout, TheAddedPilesKeepClearOfTheMarkers) {
    const float largest = 0.92f;
    const std::vector<Pile> piles = pilesOf(kPoseSeatStack, false, false, false, largest, true);
    const Pile& markers = piles.back();
    for (const Pile& p : piles) {
        if (p.name == "markers") continue;
        const int32_t pile = std::atoi(p.name.substr(p.name.find('/') + 1).c_str());
        if (pile >= 3 || p.name == "20/2" || p.name == "40/2" || p.name == "200/1" || p.name == "200/2") {
            EXPECT_GE(std::hypot(p.u - markers.u, p.v - markers.v), p.r + markers.r) << p.name;
        }
    }
}

// However many chips a stack holds, no pile stands higher than a pile's share (66 chips at a seat,
// 33 in the pot and in a wide window's bank, 66 in a narrow window's bank, as this fixture's 4:3
// window has it): the chips beyond stand as further piles beside it, and the colour passes keep the
// top chip of every pile.
TEST_F(ChipTable, NoPileStandsHigherThanItsShare) {
    drawseam::Services flat = drawseam::get(), saved = flat;
    flat.quality = [] { return 1; };
    drawseam::set(flat);
    const float h = 0.92f * 0.015f * 502;
    // Each pile stands this far from every other of its stack: a seat's beside each other, the
    // narrow window's bank's in a heap, each close behind the one before.
    struct Row {
        int32_t seat, chips, share;
        float apart;
    } rows[] = {{1, 319, 66, 60}, {3, 300, 66, 60}, {kBankSeat, 319, 66, 35}, {kPotSeat, 150, 33, 60}, {kBankSeat, 117, 66, 35}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "seat " << r.seat << " with " << r.chips);
        resetSeatChips(r.seat, true);
        give(r.seat, kChip1, r.chips);
        const TChipStack& st = stackOf(r.seat, kChip1);
        ASSERT_EQ(st.count, r.chips);
        int32_t kept = 0;
        for (int32_t i = 0; i < st.count; ++i) {
            EXPECT_LT(st.slots[i].restPose.z, (r.share - 0.5f) * h) << "chip " << i;
            kept += chipVisible(r.seat, kChip1, i);
        }
        EXPECT_EQ(kept, (r.chips + r.share - 1) / r.share) << "one top chip a pile";
        // Each pile has a place of its own.
        for (int32_t a = 0; a < st.count; a += r.share)
            for (int32_t b = a + r.share; b < st.count; b += r.share)
                EXPECT_GT(std::hypot(st.slots[a].restPose.x - st.slots[b].restPose.x,
                                     st.slots[a].restPose.y - st.slots[b].restPose.y),
                          r.apart)
                    << "the piles from " << a << " and " << b;
    }
    drawseam::set(saved);
}

TEST_F(ChipTable, SeventyChipsAtASeatStartASecondPileAfter66) {
    drawseam::Services quiet = drawseam::get(), saved = quiet;
    quiet.quality = [] { return 1; };  // no scatter: the pile's own place shows
    drawseam::set(quiet);
    give(1, kChip1, 70);
    const TChipStack& st = stackOf(1, kChip1);
    const float h = 0.92f * 0.015f * 502;
    EXPECT_NEAR(st.slots[65].restPose.z, 65 * h, 1e-3);
    EXPECT_NEAR(st.slots[66].restPose.z, 0, 1e-3) << "the second pile starts on the table";
    EXPECT_NEAR(st.slots[69].restPose.z, 3 * h, 1e-3);
    EXPECT_EQ(st.slots[65].restPose.x, 0);
    EXPECT_EQ(st.slots[66].restPose.x, -95) << "beside the first";
    EXPECT_EQ(st.slots[66].restPose.y, -24);
    EXPECT_EQ(st.slots[5].shade, 0.95f) << "the lowest quality shades every chip alike";
    drawseam::set(saved);
}

TEST_F(ChipTable, RestPosesScatterRepeatablyAndTurnWithTheSeat) {
    give(2, kChip4, 10);
    const TChipStack& st = stackOf(2, kChip4);
    const TPose once = st.slots[7].restPose;
    relayoutAllStacks();
    EXPECT_EQ(st.slots[7].restPose.x, once.x) << "the same place every time";
    EXPECT_EQ(st.slots[7].restPose.c, once.c);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_LE(std::fabs(st.slots[i].restPose.c), 14.0f) << i;
        EXPECT_GE(st.slots[i].shade, 0.8f);
        EXPECT_LE(st.slots[i].shade, 1.0f);
    }
    // Seat 3 sits at 90 degrees: its arrangement is turned by 270. Its chips stand in front of its
    // portrait, which hangs right of and below its hand on the screen.
    spieler[3].basePose.b = 90;
    spieler[3].basePose.x = 400;
    spieler[3].basePose.z = -700;
    resetSeatChips(3, true);
    EXPECT_EQ(chipSeats[3].anchorPose.x, 400 + 150);
    EXPECT_EQ(chipSeats[3].anchorPose.y, -700 + 200);
    EXPECT_EQ(chipSeats[3].anchorPose.c, 270);
    // In its usual rows the 1s stand in the back row between the 20s and the 40s (-90 across,
    // unturned), close behind them: their feet apart on the cloth, nearer than a row's depth of 90,
    // so a far seat's back row keeps off its portrait's chin. (Where the rows still stand on the
    // face, as this seat's do, its stacks take free cloth beside it.)
    ChipPlace usual;
    usual.seat = 3;
    usual.turn = chipSeats[3].anchorPose.c;
    usual.scale = envParam.chipScale;
    auto usualBase = [&](TChipType type) {
        usual.type = type;
        return chipPose(kPoseSeatStack, usual);
    };
    const TPose b = usualBase(kChip1);
    EXPECT_NEAR(b.y, 90, 1e-3);
    const float r = chipRadius(kChip1, false, false, envParam.chipScale);
    for (const TChipType front : {kChip20, kChip40}) {
        const TPose f = usualBase(front);
        const float apart = std::hypot(b.x - f.x, b.y - f.y);
        EXPECT_GE(apart, r + chipRadius(front, false, false, envParam.chipScale)) << "the 1s' and the front row's feet";
        EXPECT_LT(apart, std::hypot(90.0f, 45.0f)) << "the back row close behind the front row";
    }
    EXPECT_EQ(chipSeats[1].anchorPose.c, 0) << "seat 1 is not turned";
    spieler[3].basePose = TPose();
}

TEST_F(ChipTable, CoinsStackThinnerByTheirOwnMeasure) {
    cg.gs.poker.currencyMode = 1;
    drawseam::Services flat = drawseam::get(), saved = flat;
    flat.quality = [] { return 1; };
    drawseam::set(flat);
    const float h = 0.92f * 0.0123f * 502;
    const float factors[5] = {0.759f, 0.877f, 0.973f, 1.082f, 1.0f};
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        give(2, t, 5);
        EXPECT_NEAR(stackOf(2, t).slots[4].restPose.z, 4 * h * factors[t], 1e-3) << int(t);
    }
    drawseam::set(saved);
}

TEST(ChipLayout, InterpolatePoseGoesAlongTheDelta) {
    TPose from, delta, out;
    from.x = 1, from.y = 2, from.z = 3, from.a = 4, from.b = 5, from.c = 6;
    delta.x = 10, delta.y = -20, delta.z = 30, delta.a = 0, delta.b = 100, delta.c = -6;
    pokerchips::interpolatePose(from, delta, out, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 6);
    EXPECT_FLOAT_EQ(out.y, -8);
    EXPECT_FLOAT_EQ(out.z, 18);
    EXPECT_FLOAT_EQ(out.a, 4);
    EXPECT_FLOAT_EQ(out.b, 55);
    EXPECT_FLOAT_EQ(out.c, 3);
}

// Blackjack's bank stands left of the shoe it is anchored to: right of the shoe it left the window.
TEST(ChipLayout, BankStacksStandInARow) {
    ChipPlace p;
    p.scatter = false;
    p.seat = kBankSeat;
    struct Row {
        TChipType type;
        bool blackjack, cents;
        float u, v;
    } rows[] = {{kChip1, false, false, -15, 225},  {kChip200, false, false, 5, -135}, {kChip200, false, true, 5, -150},
                {kChip40, true, false, -412, 0},    {kChipSpecial, false, false, 125, -190},
                {kChipSpecial, true, false, 125, 210}};
    for (const Row& r : rows) {
        p.type = r.type;
        p.blackjack = r.blackjack;
        p.cents = r.cents;
        const TPose b = chipPose(kPoseBankStack, p);
        EXPECT_FLOAT_EQ(b.x, r.u) << int(r.type);
        EXPECT_FLOAT_EQ(b.y, r.v) << int(r.type);
    }
}

}  // namespace
