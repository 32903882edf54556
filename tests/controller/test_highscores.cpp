#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "controller/results/highscores.h"
#include "controller/shellseam.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "platform/files.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"
#include "tests/controller/controller_fixture.h"

namespace {

class Highscores : public ctltest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        env.set("XDG_CONFIG_HOME", dir.path());
        files::makeDirs(tableview::getAppDataFolder());
    }
    static std::vector<int32_t> scores(int32_t game, int32_t table) {
        std::vector<int32_t> out;
        for (int p = 1; p <= 10; ++p)
            out.push_back(cg.highscores[game][table][p].score);
        return out;
    }
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
};

TEST(DefaultHighscore, FollowsTheRangeWithItsUnevenness) {
    EXPECT_EQ((std::vector<int32_t>{405, 365, 325, 285, 260, 210, 185, 130, 90, 65}), [] {
        std::vector<int32_t> v;
        for (int k = 1; k <= 10; ++k)
            v.push_back(central::defaultHighscore(0, 1, k));
        return v;
    }());
    struct Case {
        int32_t game, table, place, score;
    } cases[] = {
        {4, 1, 1, 6020},                   // Canasta: 6000 + 17, to tens
        {2, 1, 1, 21},                     // Schwimmen: odd places one up
        {2, 1, 2, 18},    {5, 1, 1, 20},   // Doppelkopf table 1: 102 / 5
        {5, 2, 1, 34},                     // table 2: 102 / 3
        {5, 3, 1, 102},   {13, 1, 1, 43},  // Hearts climbs: low scores win
        {13, 1, 10, 103}, {0, 7, 1, 405},  // any other table takes the first column
    };
    for (const Case& c : cases)
        EXPECT_EQ(central::defaultHighscore(c.game, c.table, c.place), c.score)
            << c.game << "/" << c.table << "/" << c.place;
}

TEST_F(Highscores, AFreshInstallationWritesAnEmptyFile) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    files::Bytes data;
    ASSERT_TRUE(files::readFile(highscores::filePath(), data));
    EXPECT_EQ(data.size(), 127680u);
    EXPECT_EQ(std::count(data.begin(), data.end(), 0), 127680);
}

TEST_F(Highscores, TheFileHoldsEveryPlaceAtItsOffset) {
    highscores::resetTable(cg, 17, 3);
    cg.highscores[17][3][4].name.set("Ann");
    ASSERT_TRUE(highscores::saveHighscores(cg));
    files::Bytes data;
    ASSERT_TRUE(files::readFile(highscores::filePath(), data));
    const size_t at = ((17 * 3 + 2) * 20 + 3) * 112;
    EXPECT_EQ(data[at], 4);
    EXPECT_EQ(data[at + 4], central::defaultHighscore(17, 3, 4));
    EXPECT_EQ(data[at + 8], 3);
    EXPECT_EQ(std::string(data.begin() + at + 9, data.begin() + at + 12), "Ann");
    EXPECT_EQ(data[at + 109], 0);
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    EXPECT_EQ(cg.highscores[17][3][4].name.str(), "Ann");
    EXPECT_EQ(cg.highscores[17][3][12].empty, 1);
}

TEST_F(Highscores, ABadFileIsRefusedAndTheTablesStay) {
    highscores::resetTable(cg, 0, 1);
    ASSERT_TRUE(highscores::saveHighscores(cg));
    files::Bytes good;
    ASSERT_TRUE(files::readFile(highscores::filePath(), good));
    struct Case {
        const char* what;
        size_t offset;  // of the byte changed; SIZE_MAX: the file cut short
        uint8_t value;
    } cases[] = {
        {"a name longer than 100", 112 * 5 + 8, 101},
        {"a name length of 255", 112 * 700 + 8, 255},
        {"an empty flag of 2", 112 * 3 + 109, 2},
        {"a place above 20", 112 * 9, 21},
        {"a short file", SIZE_MAX, 0},
    };
    for (const Case& c : cases) {
        files::Bytes bad = good;
        if (c.offset == SIZE_MAX)
            bad.resize(bad.size() - 112);
        else
            bad[c.offset] = c.value;
        ASSERT_TRUE(files::writeFileAtomic(highscores::filePath(), bad));
        highscores::resetTable(cg, 0, 2);
        const auto before = cg.highscores;
        logLines.clear();
        EXPECT_FALSE(highscores::loadHighscores(cg)) << c.what;
        EXPECT_EQ(std::memcmp(&before, &cg.highscores, sizeof before), 0) << c.what;
        EXPECT_EQ(logLines.size(), 1u) << c.what;
    }
}

// A damaged file is not lost to the fresh one the run writes at its end: it is kept aside, the log
// names it, and the player is told once.
TEST_F(Highscores, ADamagedFileIsKeptAsideAndThePlayerToldOnce) {
    testsupport::RecordingMsgBox boxes;
    ASSERT_TRUE(highscores::saveHighscores(cg));
    files::Bytes bad;
    ASSERT_TRUE(files::readFile(highscores::filePath(), bad));
    bad[112 * 9] = 21;  // a place above 20
    ASSERT_TRUE(files::writeFileAtomic(highscores::filePath(), bad));
    logLines.clear();
    EXPECT_FALSE(highscores::loadHighscores(cg));
    files::Bytes kept;
    ASSERT_TRUE(files::readFile(highscores::filePath() + ".damaged", kept)) << "kept aside";
    EXPECT_EQ(kept, bad);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("hs.dat.damaged"), std::string::npos) << logLines[0];
    EXPECT_TRUE(highscores::saveHighscores(cg)) << "the run's end writes a fresh file";
    ASSERT_TRUE(files::readFile(highscores::filePath() + ".damaged", kept));
    EXPECT_EQ(kept, bad) << "and the damaged one stays";
    EXPECT_TRUE(highscores::tellIfDamaged());
    EXPECT_FALSE(highscores::tellIfDamaged()) << "told once";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, textseam::getFragment("f_highscore_beschaedigt"));
    EXPECT_EQ(boxes.shown()[0].caption, textseam::getFragment("f_highscore_beschaedigt_titel"))
        << "a title of its own, not the program's file name";
    // A good file tells nothing.
    EXPECT_TRUE(highscores::loadHighscores(cg));
    EXPECT_FALSE(highscores::tellIfDamaged());
}

TEST_F(Highscores, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(highscores::saveHighscores(cg));
    highscores::resetTable(cg, 0, 1);
    files::setFaultHook([](const std::string& stage, const std::string&) { return stage == "rename"; });
    EXPECT_FALSE(highscores::saveHighscores(cg));
    files::setFaultHook(nullptr);
    files::Bytes data;
    ASSERT_TRUE(files::readFile(highscores::filePath(), data));
    EXPECT_EQ(std::count(data.begin(), data.end(), 0), 127680);
    EXPECT_EQ(logLines.size(), 1u);
}

// Tables that never met the player's file must not replace it: until this run has read it, a save
// keeps the file as it is.
TEST_F(Highscores, AFileThisRunHasNotReadIsNeverReplaced) {
    highscores::resetTable(cg, 0, 1);
    ASSERT_TRUE(highscores::loadHighscores(cg));
    const files::Bytes players = highscores::encode(cg.highscores);
    // Another folder holding the player's file, not read in this run.
    testsupport::TempDir other;
    env.set("XDG_CONFIG_HOME", other.path());
    files::makeDirs(tableview::getAppDataFolder());
    ASSERT_TRUE(files::writeFileAtomic(highscores::filePath(), players));
    highscores::resetTable(cg, 0, 2);
    cg.highscores[0][1][1].score = 1;
    EXPECT_FALSE(highscores::saveHighscores(cg));
    files::Bytes kept;
    ASSERT_TRUE(files::readFile(highscores::filePath(), kept));
    EXPECT_EQ(kept, players);
    // Once read, the tables are the file's and the next save writes.
    ASSERT_TRUE(highscores::loadHighscores(cg));
    cg.highscores[0][1][1].score = 1;
    EXPECT_TRUE(highscores::saveHighscores(cg));
    ASSERT_TRUE(files::readFile(highscores::filePath(), kept));
    EXPECT_NE(kept, players);
}

TEST_F(Highscores, AMatchEntersAtTheFirstPlaceItReaches) {
    highscores::resetTable(cg, 0, 1);  // 405 365 325 285 260 210 185 130 90 65
    struct Case {
        int32_t score;
        int32_t place;
    } cases[] = {{0, 0}, {-5, 0}, {64, 0}, {65, 10}, {300, 4}, {1000, 1}};
    for (const Case& c : cases) {
        highscores::resetTable(cg, 0, 1);
        EXPECT_EQ(highscores::enterScore(cg, 0, 1, c.score), c.place) << c.score;
        if (c.place == 0) continue;
        EXPECT_EQ(cg.highscores[0][1][c.place].score, c.score);
        EXPECT_EQ(cg.highscores[0][1][c.place].place, c.place);
        if (c.place < 10) {
            EXPECT_EQ(cg.highscores[0][1][10].place, 10);
        }
    }
    highscores::resetTable(cg, 0, 1);
    highscores::enterScore(cg, 0, 1, 300);
    EXPECT_EQ(scores(0, 1), (std::vector<int32_t>{405, 365, 325, 300, 285, 260, 210, 185, 130, 90}));
    // Low scores win in Hearts: a tie with place 2 takes place 2.
    highscores::resetTable(cg, 13, 1);
    const int32_t second = cg.highscores[13][1][2].score;
    EXPECT_EQ(highscores::enterScore(cg, 13, 1, second, true), 2);
}

TEST_F(Highscores, TheHighscoreLineComesFromTheGameAndSurvivesARestart) {
    testsupport::RunningGame running(gameid::kWar);
    cg.gameType = gameid::kWar;
    gameentry::Roles r;
    r.highscoreText = [] {
        const int32_t place = highscores::enterScore(cg, gameid::kWar, 1, cg.gs.seatWinPoints[1]);
        return place ? highscores::enteredText(place) : std::string();
    };
    gameentry::registerGame(gameid::kWar, r);
    ASSERT_TRUE(highscores::loadHighscores(cg));
    highscores::resetTable(cg, gameid::kWar, 1);
    cg.gs.seatWinPoints[1] = 24;
    std::string text = "old";
    highscores::highscoreLine(text);
    EXPECT_EQ(text, "[f_dialog_hs_habenplatz][f_2nd][f_dialog_hs_platz]");
    cg.gs.seatWinPoints[1] = 0;
    highscores::highscoreLine(text);
    EXPECT_EQ(text, "");
    // A new start reads the entry back.
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    EXPECT_EQ(cg.highscores[gameid::kWar][1][2].score, 24);
    EXPECT_EQ(cg.highscores[gameid::kWar][1][3].score, central::defaultHighscore(gameid::kWar, 1, 2));
}

TEST_F(Highscores, ResetAsksForTheRunningGameAndTouchesOnlyItsTables) {
    cg.gameType = gameid::kPoker;
    cg.gs.poker.potLimit = 1;
    static int refreshed;
    refreshed = 0;
    shellseam::Services s;
    s.refreshHighscoreView = [] { ++refreshed; };
    shellseam::setServices(s);
    boxes->script({msgbox::kNo});
    highscores::resetHighscores(cg, true);
    EXPECT_EQ(cg.highscores[gameid::kPoker][2][1].place, 0);
    boxes->script({msgbox::kYes});
    highscores::resetHighscores(cg, true);
    EXPECT_EQ(cg.highscores[gameid::kPoker][2][1].place, 1);
    EXPECT_EQ(cg.highscores[gameid::kPoker][2][11].empty, 1);
    EXPECT_EQ(cg.highscores[gameid::kPoker][2][11].name.str(), "[f_highscore_leer]");
    EXPECT_EQ(cg.highscores[gameid::kPoker][1][1].place, 0);
    EXPECT_EQ(cg.highscores[gameid::kPoker][3][1].place, 0);
    EXPECT_EQ(cg.highscores[gameid::kZibZib][1][1].place, 0);
    EXPECT_EQ(boxes->count(), 3u);  // no, yes, done
    EXPECT_EQ(refreshed, 1);
    // Gin Rummy runs as Rommé with its own tables.
    cg.gameType = gameid::kRomme;
    cg.gs.romme.variantGinRummy = 1;
    boxes->script({msgbox::kYes});
    highscores::resetHighscores(cg, true);
    EXPECT_EQ(cg.highscores[gameid::kGinRummy][1][1].score,
              central::defaultHighscore(gameid::kGinRummy, 1, 1));
    EXPECT_EQ(cg.highscores[gameid::kRomme][1][1].place, 0);
    boxes->clear();
    // All tables, without a question.
    highscores::resetHighscores(cg, false);
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(cg.highscores[gameid::kZibZib][1][1].score, 405);
    EXPECT_EQ(cg.highscores[18][3][1].place, 1);
}

TEST(PlaceText, NamesThePlace) {
    textseam::setFragmentLookup(ctltest::bracketed);
    EXPECT_EQ(cg.placeText(1), "[f_1st]");
    EXPECT_EQ(cg.placeText(3), "[f_3rd]");
    EXPECT_EQ(cg.placeText(4), "4[f_xth]");
    EXPECT_EQ(cg.placeText(10), "10[f_xth]");
    textseam::setFragmentLookup(nullptr);
}

}  // namespace
