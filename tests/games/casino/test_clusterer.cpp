// The poker case base: the 16- and 20-byte records and the file, the distance and the nearest
// case, recording, keeping and pruning by mode, and the faults of a base without a file, of bad
// files, of saving and of pruning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "core/base/rng.h"
#include "games/casino/clusterer.h"
#include "platform/files.h"
#include "support/tempdir.h"

namespace {

using clusterer::TClusterCase;
using clusterer::tClusterer;
using clusterer::TPokerSituation;
using testsupport::TempDir;

TPokerSituation situation(uint8_t chance, int16_t pot, uint8_t street) {
    TPokerSituation s;
    s.chance = chance;
    s.chanceInHand = chance;
    s.chanceAll = chance;
    s.potBB = pot;
    s.stakeBB = 2;
    s.toCallBB = 1;
    s.streetCode = street;
    s.confidence = 200;
    s.gain = 3;
    s.relativeGain = -1;
    return s;
}

TClusterCase aCase(const TPokerSituation& s, int16_t seat, int16_t action) {
    TClusterCase c;
    c.situation = s;
    c.seat = seat;
    c.action = action;
    return c;
}

struct ErrorLines {
    std::vector<std::string> lines;
    ErrorLines() {
        errlog::setSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~ErrorLines() { errlog::setSink(nullptr); }
};

TEST(CaseBase, RecordsHaveTheirFixedLayout) {
    TPokerSituation s;
    s.chance = 1, s.chanceInHand = 2, s.chanceAll = 3, s.pad = 99;
    s.potBB = 0x0405, s.stakeBB = -2, s.toCallBB = 0x0708;
    s.streetCode = 13, s.confidence = 255, s.gain = -300, s.relativeGain = 0x1112;
    TClusterCase c = aCase(s, 0x0206, -1);
    std::vector<uint8_t> out;
    bytes::Writer w(out);
    clusterer::encode(w, c);
    const std::vector<uint8_t> expected = {1, 2, 3, 0, 5, 4, 0xFE, 0xFF, 8, 7, 13, 255,
                                           0xD4, 0xFE, 0x12, 0x11, 6, 0, 0xFF, 0xFF};
    EXPECT_EQ(out, expected) << "the pad byte and the seat's high byte are written as zero";
    bytes::Reader r(out);
    TClusterCase back;
    clusterer::decode(r, back);
    EXPECT_EQ(back.situation.potBB, 0x0405);
    EXPECT_EQ(back.situation.gain, -300);
    EXPECT_EQ(back.seat, 6);
    EXPECT_EQ(back.action, -1);
}

TEST(CaseBase, DistanceOfIdenticalAndFarRecords) {
    tClusterer base("", false);
    const TPokerSituation s = situation(120, 10, 13);
    EXPECT_EQ(base.distance(s, aCase(s, 2, -2), 2), -1000);
    // Only the chance differs by 255: 3 x (2^2 + 1) + 2 = 17 for K.
    TPokerSituation far = s;
    far.chance = 0;
    TPokerSituation near = s;
    near.chance = 255;
    const double k = 3 * clusterer::distanceTerm(255, 0, 255) + 2;
    EXPECT_EQ(base.distance(far, aCase(near, 2, -2), 2), static_cast<int32_t>(1000 * k * 3 - 15000) - 1000);
    // The money figures are clamped before they are compared.
    TPokerSituation rich = s, richer = s;
    rich.potBB = 200, richer.potBB = 30000;
    rich.gain = -200, richer.gain = -32000;
    EXPECT_EQ(base.distance(rich, aCase(richer, 2, -2), 2), -1000);
}

TEST(CaseBase, LevelsBlurTheDistance) {
    tClusterer base("", false);
    const TPokerSituation s = situation(120, 10, 13);
    const TClusterCase c = aCase(s, 2, -2);
    rng::setSeed(5);
    int32_t lowest = 1 << 30, highest = -(1 << 30);
    double sum = 0;
    const int32_t n = 20000;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t d = base.distance(s, c, 1);
        lowest = std::min(lowest, d), highest = std::max(highest, d);
        sum += d;
    }
    EXPECT_EQ(lowest, -1000) << "sometimes no draw adds anything";
    EXPECT_LE(highest, -1000 + 15 + 40 + 100 + 140 + 300 + 800);
    // Six independent draws add 240.15 on average.
    EXPECT_NEAR(sum / n, -1000 + 240.15, 8);
    lowest = 1 << 30, highest = -(1 << 30);
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t d = base.distance(s, c, 3);
        lowest = std::min(lowest, d), highest = std::max(highest, d);
    }
    EXPECT_GE(lowest, -1400);
    EXPECT_LE(highest, -800);
    EXPECT_LT(lowest, -1350);
    EXPECT_GT(highest, -850);
}

TEST(CaseBase, NearestCaseWeighsByTheAction) {
    tClusterer base("", false);
    const TPokerSituation s = situation(120, 10, 13);
    struct Row {
        const char* what;
        std::vector<int16_t> codes;  // all at the same situation
        int16_t answer;
    } rows[] = {
        {"a stored call (-3000) beats a stored fold (-1000)", {-2, -1}, -1},
        {"a raise (-2000) beats a fold", {-2, 5}, 5},
        {"the first among equals", {7, 5}, 7},
        {"a call beats a raise", {7, -1, 5}, -1},
    };
    for (const Row& r : rows) {
        tClusterer b("", false);
        for (int16_t code : r.codes)
            b.addCase(aCase(s, 2, code));
        EXPECT_EQ(b.findNearest(s, 2, 2), r.answer) << r.what;
    }
    // The nearer case wins when both are folds.
    base.addCase(aCase(situation(10, 10, 13), 2, -2));
    base.addCase(aCase(situation(118, 10, 13), 2, 9));
    EXPECT_EQ(base.findNearest(s, 2, 2), 9);
}

TEST(CaseBase, ABaseWithoutAFileGivesNoAdvice) {
    // Its slot 0 would otherwise answer 0, which reads as a raise.
    TempDir dir;
    tClusterer fresh(dir / "brain.txt", true);
    EXPECT_EQ(fresh.caseCount, 0);
    EXPECT_EQ(fresh.findNearest(situation(100, 5, 3), 2, 2), clusterer::kNoAdvice);
    tClusterer unloaded("", false);
    EXPECT_EQ(unloaded.findNearest(situation(100, 5, 3), 2, 2), clusterer::kNoAdvice);
}

TEST(CaseBase, AFileRoundTripsByteForByteAndKeepsItsSlotZero) {
    TempDir dir;
    const std::string path = dir / "brain.txt";
    {
        tClusterer base(path, true);
        base.addCase(aCase(situation(10, 3, 3), 2, 7));
        base.addCase(aCase(situation(200, 30, 16), 5, -1));
        base.clear();  // slot 0 keeps its case, the count is 0
        base.addCase(aCase(situation(50, 3, 4), 3, 12));
    }
    files::Bytes first;
    ASSERT_TRUE(files::readFile(path, first));
    ASSERT_EQ(first.size(), 200024u);
    EXPECT_EQ(first[200020], 1);
    EXPECT_EQ(first[20 + 18], 0xFF) << "slot 1 still holds the old call";
    {
        tClusterer base(path, true);
        EXPECT_EQ(base.caseCount, 1);
        EXPECT_EQ(base.cases[1].action, -1);
        base.caseCount = 1;
        base.changed = true;
    }
    files::Bytes second;
    ASSERT_TRUE(files::readFile(path, second));
    EXPECT_EQ(first, second);
    // A loaded file's slot 0 answers as stored once its count is 0.
    std::vector<uint8_t> zero = first;
    zero[200020] = 0;
    ASSERT_TRUE(files::writeFileAtomic(path, zero));
    tClusterer base(path, true);
    EXPECT_EQ(base.findNearest(situation(0, 0, 0), 2, 2), 12);
}

TEST(CaseBase, BadFilesLoadAsEmptyAndStayUntouched) {
    TempDir dir;
    const std::string path = dir / "brain.txt";
    std::vector<uint8_t> good(200024, 0);
    good[18] = 5;  // slot 0 raises 5
    good[200020] = 1;
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"long", [&] { auto b = good; b.push_back(0); return b; }()},
        {"a count above 10,001", [&] { auto b = good; b[200020] = 0x12, b[200021] = 0x27; return b; }()},
        {"a negative count", [&] { auto b = good; b[200023] = 0x80; return b; }()},
        {"empty", {}},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(files::writeFileAtomic(path, r.bytes));
        ErrorLines log;
        {
            tClusterer base(path, true);
            EXPECT_EQ(base.caseCount, 0) << r.what;
            EXPECT_EQ(base.findNearest(situation(1, 1, 3), 2, 2), clusterer::kNoAdvice) << r.what;
            EXPECT_EQ(log.lines.size(), 1u) << r.what;
        }
        files::Bytes after;
        ASSERT_TRUE(files::readFile(path, after));
        EXPECT_EQ(after, r.bytes) << r.what << ": an unchanged base does not overwrite the file";
    }
    // The exact limit 10,001 is a full base.
    auto full = good;
    full[200020] = 0x11, full[200021] = 0x27;
    ASSERT_TRUE(files::writeFileAtomic(path, full));
    tClusterer base(path, true);
    EXPECT_EQ(base.caseCount, 10001);
}

TEST(CaseBase, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir / "brain.txt";
    {
        tClusterer base(path, false);
        base.addCase(aCase(situation(10, 3, 3), 2, 7));
    }
    files::Bytes before;
    ASSERT_TRUE(files::readFile(path, before));
    ErrorLines log;
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "rename"; });
    {
        tClusterer base(path, true);
        base.addCase(aCase(situation(20, 3, 3), 2, 9));
        EXPECT_FALSE(base.saveToFile(path));
        EXPECT_EQ(log.lines.size(), 1u);
    }  // the destructor tries once more, logs and does not throw
    files::setFaultHook(nullptr);
    files::Bytes after;
    ASSERT_TRUE(files::readFile(path, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(files::listDir(dir.path()).size(), 1u) << "no temporary file is left";
}

TEST(CaseBase, RecordingAndKeepingByMode) {
    // Observations of seats 1, 2 and 3; seats 1 and 3 win a share.
    struct Row {
        int32_t mode;
        std::vector<int32_t> kept;  // the seats of the cases kept, in order
    } rows[] = {
        {1, {3, 1, 1}},  // every winner's actions: seat 3's at its merge, then seat 1's two
        {2, {1, 1}},     // all of seat 1's, at the final call
        {3, {1, 1}},     // seat 1's, because seat 1 won
        {4, {}},         // pruning keeps nothing
    };
    for (const Row& r : rows) {
        tClusterer base("", false);
        base.active = 1;
        base.mode = r.mode;
        for (int16_t seat : {1, 2, 1, 3})
            base.addObservation(aCase(situation(50, 2, 3), seat, -1));
        EXPECT_EQ(base.observations.size(), r.mode == 1 ? 4u : 2u) << "only seat 1's unless mode 1";
        base.mergeObservations(3, false);
        base.mergeObservations(1, false);
        base.mergeObservations(0, true);
        std::vector<int32_t> seats;
        for (int32_t i = 0; i < base.caseCount; ++i)
            seats.push_back(base.cases[i].seat);
        EXPECT_EQ(seats, r.kept) << "mode " << r.mode;
        EXPECT_TRUE(base.observations.empty());
    }
    // Inactive: nothing is recorded and nothing kept.
    tClusterer off("", false);
    off.mode = 1;
    off.addObservation(aCase(situation(50, 2, 3), 1, -1));
    EXPECT_TRUE(off.observations.empty());
}

TEST(CaseBase, TheHundredAndTenThousandGuards) {
    tClusterer base("", false);
    base.active = 1;
    base.mode = 1;
    for (int32_t i = 0; i < 130; ++i)
        base.addObservation(aCase(situation(static_cast<uint8_t>(i), 2, 3), 2, static_cast<int16_t>(i % 90)));
    ASSERT_EQ(base.observations.size(), 100u) << "a hand keeps its first 100 actions";
    EXPECT_EQ(base.observations.back().situation.chance, 99);
    // 9,900 stored + 100 buffered would reach 10,000: nothing is kept and the buffer stays.
    base.caseCount = 9900;
    base.mergeObservations(2, true);
    EXPECT_EQ(base.caseCount, 9900);
    EXPECT_EQ(base.observations.size(), 100u);
    base.caseCount = 9899;
    base.mergeObservations(2, true);
    EXPECT_EQ(base.caseCount, 9999);
    EXPECT_TRUE(base.observations.empty());
}

TEST(CaseBase, PruningForgetsTheLosersCasesAndFollowsTheMovedOnes) {
    // Cases 0..5 at distinct chances; the losing seat 4 was advised by cases 1 and 3, seat 2 by
    // case 5 (the last one, which moves into a deleted slot).
    tClusterer base("", false);
    const int16_t codes[] = {3, 4, -2, 6, 7, 8};
    for (int32_t i = 0; i < 6; ++i)
        base.addCase(aCase(situation(static_cast<uint8_t>(40 * i), 2, 3), 2, codes[i]));
    base.active = 1;
    base.mode = clusterer::kPruneLosers;
    base.markUsed(0, 4);  // slot 0 is never recorded
    base.markUsed(2, 4);  // nor a fold
    base.markUsed(1, 4);
    base.markUsed(5, 2);
    base.markUsed(3, 4);
    ASSERT_EQ(base.used.size(), 3u);
    base.forgetSeatCases(4);
    // Case 1 deleted: case 5 moves to slot 1 (seat 2's pair follows it). Case 3 deleted: case 4
    // moves to slot 3.
    ASSERT_EQ(base.caseCount, 4);
    const int16_t left[] = {3, 8, -2, 7};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(base.cases[i].action, left[i]) << i;
    ASSERT_EQ(base.used.size(), 1u);
    EXPECT_EQ(base.used[0].index, 1);
    EXPECT_EQ(base.used[0].seat, 2);
    // Seat 2 losing now deletes the case that advised it, not the one that moved into its old slot.
    base.forgetSeatCases(2);
    ASSERT_EQ(base.caseCount, 3);
    const int16_t after[] = {3, 7, -2};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(base.cases[i].action, after[i]) << i;
    EXPECT_TRUE(base.used.empty());
}

TEST(CaseBase, FindNearestMarksForPruningOnlyWhilePruning) {
    tClusterer base("", false);
    base.addCase(aCase(situation(0, 2, 3), 2, 5));
    base.addCase(aCase(situation(200, 2, 3), 2, 6));
    EXPECT_EQ(base.findNearest(situation(200, 2, 3), 2, 4), 6);
    EXPECT_TRUE(base.used.empty());
    base.active = 1;
    base.mode = clusterer::kPruneLosers;
    for (int32_t i = 0; i < 60; ++i)
        base.findNearest(situation(200, 2, 3), 2, 4);
    EXPECT_EQ(base.used.size(), 51u) << "at most 51 pairs";
    base.clearHand();
    EXPECT_TRUE(base.used.empty());
}

TEST(CaseBase, ThePanelsLearnCyclesEveryMode) {
    tClusterer base("", false);
    std::vector<int32_t> modes;
    for (int32_t i = 0; i < 6; ++i) {
        base.learn();
        modes.push_back(base.mode);
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(base.active, 1);
    EXPECT_EQ(base.stateText(), "learn.mensch.all.in:0.brain:0");
    base.stop();
    EXPECT_EQ(base.mode, 0);
    EXPECT_EQ(base.active, 0);
}

}  // namespace
