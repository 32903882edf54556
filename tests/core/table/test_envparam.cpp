// The table settings: derived timing, scales and "param.txt".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/table/envparam.h"
#include "platform/files.h"
#include "platform/glrecorder.h"

namespace {

namespace fs = std::filesystem;

TEST(Timing, FlightSpeedForEverySpeedSetting) {
    // Base 4, 9, 16, 22, 30, 50, times 1.1 and 1.5, each rounded halves to even
    // (30: 33 x 1.5 = 49.5 -> 50; 50: 55 x 1.5 = 82.5 -> 82).
    const int32_t normal[7] = {0, 6, 15, 27, 36, 50, 82};
    // Fast play starts speed 1 from 2, 5 from 50 and 6 from 10,000,000.
    const int32_t fast[7] = {0, 3, 15, 27, 36, 82, 16500000};
    for (int speed = 1; speed <= 6; ++speed) {
        envparam::Timing t;
        ASSERT_TRUE(envparam::deriveTiming(speed, 3, gameid::kZibZib, false, t));
        EXPECT_EQ(t.animationSteps, normal[speed]) << "speed " << speed;
        ASSERT_TRUE(envparam::deriveTiming(speed, 3, gameid::kZibZib, true, t));
        EXPECT_EQ(t.animationSteps, fast[speed]) << "fast speed " << speed;
        EXPECT_EQ(t.shortDelay, 0);
        EXPECT_EQ(t.longDelay, 0);
    }
}

TEST(Timing, ACompletedTrickStaysLongerTheSlowerTheSpeedAndUntilAClickAtTheSlowest) {
    const int32_t hold[7] = {0, envparam::kHoldUntilClick, 2500, 1500, 1000, 600, 250};
    for (int speed = 1; speed <= 6; ++speed) {
        TEnvParam p;
        // Neither the display time nor the game changes it.
        for (int32_t game : {gameid::kSkat, gameid::kJass})
            for (int dt : {1, 6}) {
                ASSERT_TRUE(envparam::applyTiming(p, speed, dt, game, false, 0));
                EXPECT_EQ(p.trickHold, hold[speed]) << "speed " << speed << " game " << game << " display " << dt;
            }
        EXPECT_EQ(envparam::trickHoldForSpeed(speed), hold[speed]);
        // Fast play has nobody at the table: nothing is held.
        ASSERT_TRUE(envparam::applyTiming(p, speed, 3, gameid::kSkat, true, 0));
        EXPECT_EQ(p.trickHold, 0) << "fast speed " << speed;
    }
    EXPECT_EQ(envparam::trickHoldForSpeed(0), 0);
    EXPECT_EQ(envparam::trickHoldForSpeed(7), 0);
    // A relay server's minimum speed shortens the hold with the speed.
    TEnvParam p;
    ASSERT_TRUE(envparam::applyTiming(p, 1, 3, gameid::kSkat, false, 4));
    EXPECT_EQ(p.trickHold, 1000);
}

TEST(Timing, DelaysForEveryDisplayTimeAndGame) {
    struct Row {
        int32_t game;
        int32_t shortDelay[6];
        int32_t longDelay[6];
    };
    // Display time 1..6 (1 the longest). Every product rounded halves to even: Schwimmen 712.5
    // and 37.5, Poker 130.5 and 2224.5, Blackjack 2137.5 and 112.5.
    const Row rows[] = {
        {gameid::kZibZib, {900, 600, 420, 180, 90, 20}, {4200, 2550, 1425, 930, 600, 75}},
        {gameid::kSchwimmen, {900, 600, 420, 180, 90, 20}, {2100, 1275, 712, 465, 300, 38}},
        {gameid::kPoker, {1305, 870, 609, 431, 130, 29}, {6090, 3698, 2067, 2224, 870, 108}},
        {gameid::kBlackjack, {1350, 900, 630, 270, 135, 30}, {6300, 3825, 2138, 1395, 900, 112}},
        {gameid::kJass, {1350, 900, 630, 270, 135, 30}, {8400, 5100, 2850, 1860, 1200, 150}},
        {gameid::kGoFish, {1350, 900, 630, 270, 135, 30}, {8400, 5100, 2850, 1860, 1200, 150}},
        {gameid::kCanasta, {900, 600, 420, 180, 90, 20}, {4200, 2550, 1425, 930, 600, 75}},
    };
    for (const Row& r : rows)
        for (int dt = 1; dt <= 6; ++dt) {
            envparam::Timing t;
            ASSERT_TRUE(envparam::deriveTiming(6, dt, r.game, false, t));
            EXPECT_EQ(t.shortDelay, r.shortDelay[dt - 1]) << "game " << r.game << " display time " << dt;
            EXPECT_EQ(t.longDelay, r.longDelay[dt - 1]) << "game " << r.game << " display time " << dt;
            EXPECT_EQ(t.animationSteps, 82);
        }
}

TEST(Timing, OutOfRangeSettingsAreRefusedAndChangeNothing) {
    errlog::setSink([](const std::string&) {});
    TEnvParam p;
    ASSERT_TRUE(envparam::applyTiming(p, 3, 3, gameid::kZibZib, false, 0));
    EXPECT_EQ(p.animationSteps, 27);
    EXPECT_EQ(p.shortDelay, 420);
    EXPECT_EQ(p.longDelay, 1425);
    const TEnvParam before = p;
    const int32_t bad[][2] = {{0, 3}, {7, 3}, {3, 0}, {3, 7}, {-1, -1}};
    for (const auto& b : bad) {
        EXPECT_FALSE(envparam::applyTiming(p, b[0], b[1], gameid::kZibZib, false, 0));
        EXPECT_EQ(p.speed, before.speed);
        EXPECT_EQ(p.displayTime, before.displayTime);
        EXPECT_EQ(p.animationSteps, before.animationSteps);
        EXPECT_EQ(p.shortDelay, before.shortDelay);
        EXPECT_EQ(p.longDelay, before.longDelay);
    }
    errlog::setSink(nullptr);
}

TEST(Timing, ARelayServersMinimumRaisesSpeedAndDisplayTime) {
    TEnvParam p;
    ASSERT_TRUE(envparam::applyTiming(p, 2, 1, gameid::kZibZib, false, 4));
    EXPECT_EQ(p.speed, 4);
    EXPECT_EQ(p.displayTime, 4);
    EXPECT_EQ(p.animationSteps, 36);
    EXPECT_EQ(p.shortDelay, 180);
    // A minimum above the fastest setting asks for the fastest.
    ASSERT_TRUE(envparam::applyTiming(p, 2, 1, gameid::kZibZib, false, 9));
    EXPECT_EQ(p.speed, 6);
    EXPECT_EQ(p.displayTime, 6);
    // Values already above the minimum stay.
    ASSERT_TRUE(envparam::applyTiming(p, 5, 6, gameid::kZibZib, false, 2));
    EXPECT_EQ(p.speed, 5);
    EXPECT_EQ(p.displayTime, 6);
}

TEST(Scales, CardAndChipScale) {
    EXPECT_FLOAT_EQ(envparam::cardScaleFor(1), 0.7f);
    EXPECT_FLOAT_EQ(envparam::cardScaleFor(2), 0.85f);
    EXPECT_FLOAT_EQ(envparam::cardScaleFor(3), 1.0f);
    EXPECT_FLOAT_EQ(envparam::cardScaleFor(0), 1.0f);
    TEnvParam p;
    envparam::setChipScale(p, 0.8f);
    EXPECT_FLOAT_EQ(p.chipScale, 0.46f * 1.8f);
    EXPECT_EQ(envparam::environmentFolder(1, 3), "\\1\\env3");
}

TEST(ParamText, KeysInTheirOrderWithTwoCharacterValues) {
    TEnvParam p;
    const std::string text =
        "rund=12\r\nreflection=40\r\ntbreite=99\r\nthoehe=05\r\nkbreite=7\r\nbbreite=11\r\nbhoehe=12\r\n"
        "blight=13\r\nwbreite=14\r\nwhoehe=15\r\nwlight=16\r\ngray=33\r\ntransparenz=80\r\nref_weg=-5\r\n";
    EXPECT_EQ(envparam::readParamText(p, text), 14);
    EXPECT_EQ(p.rund, 12);
    EXPECT_EQ(p.reflection, 40);
    EXPECT_EQ(p.tbreite, 99);
    EXPECT_EQ(p.thoehe, 5);
    EXPECT_EQ(p.kbreite, 7);  // "7\r": a one-digit value at a line end
    EXPECT_EQ(p.bbreite, 11);
    EXPECT_EQ(p.bhoehe, 12);
    EXPECT_EQ(p.blight, 13);
    EXPECT_EQ(p.wbreite, 14);
    EXPECT_EQ(p.whoehe, 15);
    EXPECT_EQ(p.wlight, 16);
    EXPECT_EQ(p.gray, 33);
    EXPECT_EQ(p.transparenz, 80);
    EXPECT_EQ(p.ref_weg, -5);
}

TEST(ParamText, BadOrMissingValuesKeepThePreviousOnes) {
    struct Case {
        const char* what;
        std::string text;
        int32_t rund, reflection, gray;
        int read;
    };
    const Case cases[] = {
        {"empty", "", 1, 2, 3, 0},
        {"not a number", "rund=ab reflection=x9 gray=44", 1, 2, 44, 1},
        {"value cut by the end", "rund=", 1, 2, 3, 0},
        {"one digit at the end", "gray=8", 1, 2, 8, 1},
        // The search goes on after each value: a key that stands before the previous one is
        // not seen (gray before rund).
        {"out of order", "gray=50 rund=20", 20, 2, 3, 1},
        {"only blanks", "rund=  reflection=\r\n", 1, 2, 3, 0},
    };
    for (const auto& c : cases) {
        TEnvParam p;
        p.rund = 1;
        p.reflection = 2;
        p.gray = 3;
        EXPECT_EQ(envparam::readParamText(p, c.text), c.read) << c.what;
        EXPECT_EQ(p.rund, c.rund) << c.what;
        EXPECT_EQ(p.reflection, c.reflection) << c.what;
        EXPECT_EQ(p.gray, c.gray) << c.what;
    }
}

// A data folder and a settings folder in a temporary place, with the current folder moved there.
class ParamFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zzparamXXXXXX";
        root_ = mkdtemp(tmpl);
        old_ = fs::current_path();
        fs::current_path(root_);
        const char* config = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = config != nullptr;
        if (config) oldConfig_ = config;
        setenv("XDG_CONFIG_HOME", (root_ + "/cfg").c_str(), 1);
        fs::create_directories(root_ + "/cfg/ZibZibDemo");
        errlog::setSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        fs::current_path(old_);
        if (hadConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        errlog::setSink(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root_, oldConfig_;
    fs::path old_;
    bool hadConfig_ = false;
    std::vector<std::string> logged_;
};

TEST_F(ParamFile, ReadsTheTablesFileAndKeepsACopy) {
    fs::create_directories(root_ + "/data/bilder/1/env3");
    ASSERT_TRUE(files::writeTextAtomic(root_ + "/data/bilder/1/env3/param.txt", "rund=4\ngray=25\n"));
    TEnvParam p;
    p.tableFolder = envparam::environmentFolder(1, 3);
    gl::Recorder rec;
    ASSERT_TRUE(envparam::loadParamFile(p));
    EXPECT_EQ(p.rund, 4);
    EXPECT_EQ(p.gray, 25);
    EXPECT_EQ(p.paramLoaded, 1);
    // The table is cleared to the environment's grey.
    ASSERT_NE(rec.last("ClearColor"), nullptr);
    EXPECT_EQ(rec.last("ClearColor")->args, (std::vector<double>{25 / 99.0f, 25 / 99.0f, 25 / 99.0f, 0}));
    std::string copy;
    ASSERT_TRUE(files::readText(root_ + "/cfg/ZibZibDemo/param.txt", copy));
    EXPECT_EQ(copy, "rund=4\ngray=25\n");
}

TEST_F(ParamFile, AMissingFileChangesNothing) {
    TEnvParam p;
    p.tableFolder = envparam::environmentFolder(1, 5);
    p.gray = 17;
    gl::Recorder rec;
    EXPECT_FALSE(envparam::loadParamFile(p));
    EXPECT_EQ(rec.count("ClearColor"), 0);
    EXPECT_EQ(p.gray, 17);
    EXPECT_EQ(p.paramLoaded, 0);
    EXPECT_EQ(logged_.size(), 1u);
}

// A damaged file (emptied, overwritten, cut) leaves every value it lacks as the table had it, and
// one line of the error log names the file; a whole file logs nothing.
TEST_F(ParamFile, AFileThatLacksValuesKeepsTheTablesAndIsLogged) {
    fs::create_directories(root_ + "/data/bilder/1/env4");
    const std::string path = root_ + "/data/bilder/1/env4/param.txt";
    const std::string whole =
        "rund=1\nreflection=0\ntbreite=50\nthoehe=40\nkbreite=30\nbbreite=20\nbhoehe=10\nblight=7\n"
        "wbreite=60\nwhoehe=70\nwlight=5\ngray=25\ntransparenz=3\nref_weg=0\n";
    struct Case {
        const char* what;
        std::string text;
        int32_t gray;
        size_t lines;
    };
    const Case cases[] = {
        {"whole", whole, 25, 0},
        {"empty", "", 17, 1},
        {"random bytes", std::string("\x93\x01q=\xff\n\x7f gray\x10", 13), 17, 1},
        {"cut after gray", whole.substr(0, whole.find("transparenz")), 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(files::writeTextAtomic(path, c.text));
        TEnvParam p;
        p.tableFolder = envparam::environmentFolder(1, 4);
        p.gray = 17;
        logged_.clear();
        gl::Recorder rec;
        EXPECT_TRUE(envparam::loadParamFile(p));
        EXPECT_EQ(p.gray, c.gray);
        ASSERT_EQ(logged_.size(), c.lines);
        if (c.lines == 1)
            EXPECT_NE(logged_[0].find("bilder/1/env4/param.txt"), std::string::npos) << logged_[0];
    }
}

}  // namespace
