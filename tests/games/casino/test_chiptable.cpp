// The chip seats: conversions, free chips, the stack limit, the bank's starting chips, height
// classes, the pot's payment, packing and restoring, pre-flop chances.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/save/saveseam.h"
#include "tests/games/casino/chip_fixture.h"

namespace {

using namespace pokerchips;
using chiptest::ChipTable;

TEST(ChipTypes, ValuesNumbersAndNeighbours) {
    struct Row {
        TChipType type;
        int32_t value, number;
        TChipType lower, higher;
    } rows[] = {
        {kChip1, 1, 1, kChipNone, kChip4},      {kChip4, 4, 2, kChip1, kChip20},
        {kChip20, 20, 3, kChip4, kChip40},      {kChip40, 40, 4, kChip20, kChip200},
        {kChip200, 200, 5, kChip40, kChipNone}, {kChipNone, 0, 0, kChipNone, kChip1},
        {kChipSpecial, 0, 10, kChipNone, kChipNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.type));
        EXPECT_EQ(chipValue(r.type), r.value);
        EXPECT_EQ(chipTypeToNumber(r.type), r.number);
        EXPECT_EQ(chipNumberToType(r.number), r.type);
        EXPECT_EQ(lowerChipType(r.type), r.lower);
        if (r.type != kChipSpecial) {
            EXPECT_EQ(higherChipType(r.type), r.higher);
        }
        if (r.value > 0) {
            EXPECT_EQ(chipTypeOfValue(r.value), r.type);
        }
    }
    EXPECT_EQ(chipTypeOfValue(-111), kChipSpecial);
    for (int32_t odd : {0, 2, 5, 100, -1, 201}) EXPECT_EQ(chipTypeOfValue(odd), kChipNone) << odd;
    for (int32_t odd : {-1, 0, 6, 9, 11, 255}) EXPECT_EQ(chipNumberToType(odd), kChipNone) << odd;
    EXPECT_EQ(chipTypeToNumber(7), 0);
}

TEST_F(ChipTable, FreeChipsCountRequestsAndGoNegative) {
    give(2, kChip20, 1);
    give(2, kChip4, 3);
    EXPECT_EQ(freeChips(2, kChip20), 1);
    EXPECT_EQ(freeChips(2, kChipNone), 32);
    handler.queueMove(2, kPotSeat, 20, true, 4, 1);
    EXPECT_EQ(freeChips(2, kChip20), 0) << "its only 20 is asked for";
    handler.queueMove(2, kPotSeat, 20, true, 4, 1);
    EXPECT_EQ(freeChips(2, kChip20), -1);
    EXPECT_EQ(freeChips(2, kChipNone), 32 - 40);
    EXPECT_TRUE(hasHigherFreeChips(2, kChip1)) << "the 4s";
    EXPECT_FALSE(hasHigherFreeChips(2, kChip4));
    EXPECT_EQ(chipSum(2), 32) << "the money is the chips, asked for or not";
}

TEST_F(ChipTable, AStackNeverPassesItsLimitThroughAddChips) {
    give(3, kChip1, 318);
    give(3, kChip1, 2);
    EXPECT_EQ(stackOf(3, kChip1).count, 318) << "not two at once";
    give(3, kChip1, 1);
    EXPECT_EQ(stackOf(3, kChip1).count, 319);
    give(3, kChip1, 1);
    EXPECT_EQ(stackOf(3, kChip1).count, 319) << "never more than 319";
    // An explicit slot above the top raises the count and leaves gaps below the new chip.
    give(4, kChip4, 2);
    addChips(4, kChip4, 1, 1, 5);
    const TChipStack& st = stackOf(4, kChip4);
    ASSERT_EQ(st.count, 6);
    for (int32_t i : {2, 3, 4}) EXPECT_EQ(st.slots[i].state, kChipGap) << i;
    EXPECT_EQ(st.slots[5].state, kChipAtRest);
    EXPECT_EQ(st.slots[5].look, 1);
    EXPECT_EQ(st.slots[5].value, 4);
    EXPECT_EQ(st.slots[5].seat, 4);
    addChips(4, kChip4, 1, -1, kStackLimit + 1);
    EXPECT_EQ(st.count, 6) << "a slot above 320 is refused";
}

TEST_F(ChipTable, TheBanksStartingChipsByGameSeatsAndStack) {
    struct Row {
        int game, stack, seats;
        int32_t counts[5];
        int32_t markers;
    } rows[] = {
        // S 100, n 2: c 5; 5 x 10 + 7, 5 x 10 + 6, 10 / 2 + 14, 10 / 3 + 10, 5 / 2 + 3.
        {gameid::kPoker, 100, 2, {57, 56, 19, 13, 5}, 3},
        {gameid::kPoker, 100, 3, {72, 71, 21, 15, 5}, 3},
        {gameid::kPoker, 100, 4, {87, 86, 24, 16, 5}, 3},
        {gameid::kPoker, 100, 5, {102, 101, 26, 18, 5}, 3},
        {gameid::kPoker, 100, 6, {117, 116, 29, 20, 5}, 3},
        {gameid::kPoker, 200, 2, {64, 57, 39, 9, 6}, 3},
        {gameid::kPoker, 200, 3, {76, 69, 51, 11, 6}, 3},
        {gameid::kPoker, 200, 4, {88, 81, 63, 13, 6}, 3},
        {gameid::kPoker, 200, 5, {100, 93, 75, 15, 6}, 3},
        {gameid::kPoker, 200, 6, {112, 105, 87, 17, 6}, 3},
        {gameid::kPoker, 400, 2, {190, 175, 134, 62, 19}, 3},
        {gameid::kPoker, 400, 3, {242, 227, 186, 88, 19}, 3},
        {gameid::kPoker, 400, 4, {294, 279, 238, 114, 19}, 3},
        // 346 and 331 pass the limit: those stacks stay empty (the bank makes chips on demand).
        {gameid::kPoker, 400, 5, {0, 0, 290, 140, 19}, 3},
        {gameid::kPoker, 400, 6, {0, 0, 0, 166, 19}, 3},
        {gameid::kPoker, 800, 2, {0, 0, 0, 124, 38}, 3},
        {gameid::kPoker, 800, 3, {0, 0, 0, 176, 38}, 3},
        {gameid::kPoker, 800, 4, {0, 0, 0, 228, 38}, 3},
        {gameid::kPoker, 800, 5, {0, 0, 0, 280, 38}, 3},
        {gameid::kPoker, 800, 6, {0, 0, 0, 0, 38}, 3},
        // Any other stack: c := S / 50. S 300, n 5: 2 x 5 x 8 + 3, round(7) x 9 + 14, 9 x 5 + 32, 30 + 14, 3 + 3;
        // round(1.4 n) for n 2..6 is 3, 4, 6, 7, 8.
        {gameid::kPoker, 300, 2, {35, 41, 50, 26, 6}, 3},
        {gameid::kPoker, 300, 3, {51, 50, 59, 32, 6}, 3},
        {gameid::kPoker, 300, 4, {67, 68, 68, 38, 6}, 3},
        {gameid::kPoker, 300, 5, {83, 77, 77, 44, 6}, 3},
        {gameid::kPoker, 300, 6, {99, 86, 86, 50, 6}, 3},
        {gameid::kPoker, 1000, 2, {91, 83, 78, 54, 13}, 3},
        {gameid::kPoker, 1000, 3, {135, 106, 101, 74, 13}, 3},
        {gameid::kPoker, 1000, 4, {179, 152, 124, 94, 13}, 3},
        {gameid::kPoker, 1000, 5, {223, 175, 147, 114, 13}, 3},
        {gameid::kPoker, 1000, 6, {267, 198, 170, 134, 13}, 3},
        {gameid::kPoker, 150, 4, {43, 50, 56, 26, 4}, 3},
        {gameid::kBlackjack, 0, 2, {95, 61, 77, 56, 43}, 0},
        {gameid::kBlackjack, 0, 3, {109, 68, 83, 62, 48}, 0},
        {gameid::kBlackjack, 0, 4, {123, 75, 89, 68, 53}, 0},
        {gameid::kBlackjack, 0, 5, {137, 82, 95, 74, 58}, 0},
        {gameid::kBlackjack, 0, 6, {151, 89, 101, 80, 63}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "game " << r.game << " stack " << r.stack << " seats " << r.seats);
        testsupport::RunningGame g(r.game);
        cg.playerCount = r.seats;
        chiptest::startingStack = r.stack;
        resetSeatChips(kBankSeat, false);
        for (TChipType t = kChip1; t <= kChip200; ++t) EXPECT_EQ(stackOf(kBankSeat, t).count, r.counts[t]) << int(t);
        EXPECT_EQ(stackOf(kBankSeat, kChipSpecial).count, r.markers);
        for (int32_t i = 0; i < stackOf(kBankSeat, kChip1).count; ++i) {
            const int32_t look = stackOf(kBankSeat, kChip1).slots[i].look;
            ASSERT_TRUE(look == 0 || look == 1) << "every bank chip gets a look";
        }
    }
}

TEST_F(ChipTable, TheBankHoldsThePokerMarkersInTheirOrder) {
    resetSeatChips(kBankSeat, false);
    const TChipStack& m = stackOf(kBankSeat, kChipSpecial);
    ASSERT_EQ(m.count, 3);
    EXPECT_EQ(m.slots[0].value, kDealerButton);
    EXPECT_EQ(m.slots[1].value, kSmallBlindMarker);
    EXPECT_EQ(m.slots[2].value, kBigBlindMarker);
    EXPECT_EQ(m.slots[0].shade, 1.0f);
    EXPECT_EQ(chipSum(kBankSeat) > 0, true);
    resetSeatChips(kBankSeat, true);
    EXPECT_EQ(chipSum(kBankSeat), 0) << "keep empties without filling";
    EXPECT_EQ(chipSeats[kBankSeat].kind, 0);
    EXPECT_EQ(chipSeats[kPotSeat].kind, 2);
    EXPECT_EQ(chipSeats[3].kind, 1);
}

TEST_F(ChipTable, HeightClassesOfTheBankThePotAndTheSeats) {
    struct Row {
        int32_t seat, height, heightClass;
    } rows[] = {{kBankSeat, 0, 0},  {kBankSeat, 32, 0}, {kBankSeat, 33, 1}, {kBankSeat, 65, 1}, {kBankSeat, 66, 2},
                {kPotSeat, 33, 1},  {kPotSeat, 200, 2}, {1, 65, 0},          {1, 66, 1},          {2, 131, 1},
                {2, 132, 2},        {12, 140, 2}};
    for (const Row& r : rows)
        EXPECT_EQ(stackHeightClass(r.seat, kChip4, r.height), r.heightClass) << r.seat << " at " << r.height;
    give(2, kChip4, 70);
    EXPECT_EQ(stackHeightClass(2, kChip4, -1), 1) << "-1: the top chip";
}

TEST_F(ChipTable, ThePotPaysItsWinnersGreedily) {
    struct Row {
        int32_t pot[5];
        int32_t won2, won3;
        bool pays;
    } rows[] = {
        {{0, 0, 0, 1, 1}, 240, 0, true},
        {{0, 0, 0, 1, 1}, 120, 0, false},  // the 200 is too big, one 40 too small
        {{0, 3, 0, 0, 1}, 200, 12, true},
        {{0, 3, 0, 0, 1}, 200, 13, false},
        {{4, 0, 2, 0, 0}, 22, 22, true},
        {{4, 0, 2, 0, 0}, 22, 23, false},
        {{0, 0, 0, 0, 0}, 0, 0, true},
    };
    for (const Row& r : rows) {
        resetSeatChips(kPotSeat, true);
        for (TChipType t = kChip1; t <= kChip200; ++t) give(kPotSeat, t, r.pot[t]);
        chiptest::seats[2].winner = r.won2 > 0, chiptest::seats[2].won = r.won2;
        chiptest::seats[3].winner = r.won3 > 0, chiptest::seats[3].won = r.won3;
        EXPECT_EQ(potCanPayWinners(), r.pays) << r.won2 << " and " << r.won3;
    }
    // A folded winner's amount is not the pot's to pay.
    chiptest::seats[3].inHand = 2;
    EXPECT_TRUE(potCanPayWinners());
}

// The packed rows as values.
int32_t packed(const uint8_t (&b)[kPackedBytes], int32_t seat, int32_t index) {
    const int32_t at = (seat - 1) * 16 + index * 2;
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

TEST_F(ChipTable, PackingCountsAChipInFlightWhereItLands) {
    give(2, kChip20, 3);
    give(2, kChip1, 2);
    handler.queueMove(2, kPotSeat, 20, true, 4, 1);
    ASSERT_FALSE(handler.step());
    ASSERT_EQ(handler.moveCount(), 1);
    uint8_t b[kPackedBytes];
    packChipCounts(b);
    EXPECT_EQ(packed(b, 2, kChip20), 2) << "the chip in the air is not seat 2's any more";
    EXPECT_EQ(packed(b, 2, kChip1), 2);
    EXPECT_EQ(packed(b, kPotSeat, kChip20), 1) << "it is counted in the pot";
    // A lifted stack top is still its stack's.
    handler.setHover(11, false);
    give(1, kChip4, 2);
    handler.setHover(12, false);
    packChipCounts(b);
    EXPECT_EQ(packed(b, 1, kChip4), 2);
}

TEST_F(ChipTable, PackAndRestoreRoundTripByteForByte) {
    resetSeatChips(kBankSeat, false);
    give(1, kChip1, 12);
    give(2, kChip200, 3);
    give(kPotSeat, kChip40, 7);
    // Markers: seat 3 the big blind's and the dealer's.
    addChips(3, kChipSpecial, 2, -1, -1);
    stackOf(3, kChipSpecial).slots[0].value = kBigBlindMarker;
    stackOf(3, kChipSpecial).slots[1].value = kDealerButton;
    give(16, kChip4, 9);
    uint8_t first[kPackedBytes];
    packChipCounts(first);
    EXPECT_EQ(first[2 * 16 + 14], kBigBlindMarker) << "seat 3's first marker in the low byte";
    EXPECT_EQ(first[2 * 16 + 15], kDealerButton);
    EXPECT_EQ(first[6 * 16 + 14], kDealerButton) << "the bank's markers in their order";
    EXPECT_EQ(first[6 * 16 + 15], kSmallBlindMarker);
    for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
    restoreChipCounts(first);
    uint8_t again[kPackedBytes];
    packChipCounts(again);
    EXPECT_EQ(std::memcmp(first, again, kPackedBytes), 0);
    EXPECT_EQ(chipSum(1), 12);
    EXPECT_EQ(chipSum(2), 600);
    EXPECT_EQ(chipSum(16), 36);
}

// A count past the 319 of addChips comes back whole; one outside 0..336 cannot be ours and the
// load is refused before it is taken.
TEST_F(ChipTable, RestoredCountsComeBackExactlyAndBadOnesAreRefused) {
    uint8_t b[kPackedBytes] = {};
    auto set = [&](int32_t seat, int32_t index, int32_t v) {
        const int32_t at = (seat - 1) * 16 + index * 2;
        b[at] = static_cast<uint8_t>(v & 0xff);
        b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
    };
    set(kBankSeat, kChip1, 336);
    set(kBankSeat, kChip4, 330);
    set(2, kChip20, 1);
    std::string why;
    EXPECT_TRUE(checkChipCounts(b, &why)) << why;
    restoreChipCounts(b);
    EXPECT_EQ(stackOf(kBankSeat, kChip1).count, 336);
    EXPECT_EQ(stackOf(kBankSeat, kChip4).count, 330);
    EXPECT_EQ(chipSum(2), 20);

    pokerchips::install();
    for (int32_t bad : {-1, 337, 32767, -32768}) {
        set(4, kChip40, bad);
        EXPECT_FALSE(checkChipCounts(b, &why)) << bad;
        EXPECT_NE(why.find("chip seat 4"), std::string::npos) << why;
        EXPECT_FALSE(saveseam::checkChipCounts(b, &why)) << "the save seam asks the chip table";
        restoreChipCounts(b);
        EXPECT_EQ(chipSum(2), 20) << "a bad row changes nothing";
    }
    pokerchips::uninstall();
    EXPECT_TRUE(saveseam::checkChipCounts(b, &why)) << "without the chip table nothing is checked";
}

TEST_F(ChipTable, PreflopChancesReadTheirCell) {
    // A match an earlier test started leaves the computer player's table filled: the cells are
    // read from an empty table here, and the table goes back as it was.
    uint8_t kept[kPreflopBytes];
    std::memcpy(kept, preflopTable, sizeof kept);
    std::memset(preflopTable, 0, sizeof preflopTable);
    TCardCode ace, king;
    ace.rank = kRankAce, ace.suit = 1;
    king.rank = kRankKing, king.suit = 1;
    EXPECT_EQ(preflopChance(ace, king, 3), 0.0f) << "an empty table";
    // Ace 13, King 12, suited, 3 seats.
    preflopTable[156 * 13 + 12 * 12 + 6 + 3] = 255;
    EXPECT_EQ(preflopChance(ace, king, 3), 1.0f);
    king.suit = 2;
    EXPECT_EQ(preflopChance(ace, king, 3), 0.0f) << "offsuit is another cell";
    EXPECT_EQ(preflopChance(ace, king, 6), 0.0f);
    EXPECT_EQ(preflopChance(ace, king, -1), 0.0f);
    TCardCode joker;
    joker.rank = kRankJoker;
    EXPECT_EQ(preflopChance(joker, ace, 0), 0.0f);
    preflopTable[156 * 13 + 12 * 12 + 6 + 3] = 0;
    // The computer player asks with its seat count, up to six seats.
    preflopTable[preflopIndex(13, 12, 0, 6)] = 51;
    EXPECT_EQ(preflopChance(ace, king, 6), 0.2f) << "six seats read their cell";
    EXPECT_EQ(preflopChance(king, ace, 7), 0.0f);
    preflopTable[preflopIndex(13, 12, 0, 6)] = 0;
    struct Row {
        int8_t rank;
        int32_t index;
    } rows[] = {{kRank2, 1}, {kRank6, 5}, {kRank7, 6}, {kRank8, 7}, {kRank9, 8},
                {kRank10, 9}, {kRankJack, 10}, {kRankQueen, 11}, {kRankKing, 12}, {kRankAce, 13}};
    for (const Row& r : rows) EXPECT_EQ(preflopRankIndex(r.rank), r.index) << int(r.rank);
    std::memcpy(preflopTable, kept, sizeof kept);
}

TEST_F(ChipTable, ASeatsSpeechIsCutAndFresh) {
    chiptest::seats[2].age = 0.5f;
    setSeatSpeech(2, std::string(200, 'x'));
    EXPECT_EQ(chiptest::seats[2].speech.size(), 150u);
    EXPECT_EQ(chiptest::seats[2].age, 0.0f);
}

}  // namespace
