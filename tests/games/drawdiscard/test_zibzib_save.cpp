// A Zib-Zib game saved by an earlier build still loads to the same game and plays on. (The round
// trip of a Zib-Zib match is a row of tests/games/test_save_round_trips.cpp.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/zibzib_save.h"
#include "platform/files.h"
#include "support/programs.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

using testsupport::clearTicks;

// The committed record of an earlier build: "offset: bytes" lines, every other byte zero.
files::Bytes earlierSave() {
    files::Bytes record(saverecord::kRecordBytes, 0);
    std::ifstream in(testsupport::sourceDir() + "/tests/games/drawdiscard/zibzib_saved_game.hex");
    EXPECT_TRUE(in.good()) << "the fixture is missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        size_t at = 0;
        char colon = 0;
        fields >> at >> colon;
        unsigned byte = 0;
        while (fields >> std::hex >> byte) {
            EXPECT_LT(at, record.size());
            if (at < record.size()) record[at++] = static_cast<uint8_t>(byte);
        }
    }
    return record;
}

class ZibZibSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 41;
        o.players = 4;
        o.levels = {2, 1, 3, 2};
        o.options = {{"callDuty", "1"}, {"deckSwitches", "111111"}, {"roundsLimit", "2"}};
        return o;
    }

    files::Bytes record(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + ".zib", d));
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_F(ZibZibSaveTest, AGameSavedByAnEarlierBuildLoadsToTheSameGame) {
    const files::Bytes earlier = earlierSave();
    ASSERT_EQ(earlier.size(), saverecord::kRecordBytes);

    // The record decodes to the game it held, and encodes back to the same bytes.
    zibzib::registerSaveArea();
    saverecord::Head head;
    auto gs = std::make_unique<TGameState>();
    uint8_t chips[saverecord::kChipBytes];
    std::string error;
    ASSERT_TRUE(saverecord::decode(earlier, saverecord::Layout::current, head, *gs, chips, &error)) << error;
    EXPECT_EQ(head.gameType, gameid::kZibZib);
    EXPECT_EQ(head.playerCount, 5);
    EXPECT_EQ(gs->gamesPlayed, 1);
    EXPECT_EQ(gs->phase, 4);
    EXPECT_EQ(gs->akspieler, 3);
    const int32_t totals[] = {0, -41, -33, -22, -18};
    const char* names[] = {"Spieler 1", "Tanja", "Robbie", "Lara", "Kitty"};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(gs->seatTotals[s], totals[s - 1]) << s;
        EXPECT_EQ(gs->zibzib.seatNames[s].str(), names[s - 1]) << s;
    }
    const TZibZibOptions& o = gs->zibzib.options;
    EXPECT_EQ(o.wishedSuit, 2);
    EXPECT_EQ(o.direction, 1);
    EXPECT_EQ(o.startCards, 6);
    EXPECT_EQ(o.roundsLimit, 3);
    EXPECT_EQ(o.callDuty, 1);
    EXPECT_EQ(gs->zibzib.deckSwitches.str(), "111111");
    std::vector<uint8_t> again;
    ASSERT_TRUE(saverecord::encode(head, *gs, chips, again, &error)) << error;
    size_t firstDiff = again.size();
    for (size_t i = 0; i < again.size() && firstDiff == again.size(); ++i)
        if (again[i] != earlier[i]) firstDiff = i;
    EXPECT_EQ(firstDiff, again.size()) << "first difference at " << firstDiff;

    // Loaded into a running table it saves as it was and plays the match to its end (the info
    // panel's companion file comes from a save of the fresh table).
    driver::Driver d;
    d.recording = false;
    driver::Options opts = options();
    opts.players = 5;
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, opts));
    ASSERT_FALSE(cg.saveGame("earlier", "earlier", true));
    ASSERT_TRUE(files::writeFileAtomic(tableview::getSaveFolder() + "/earlier.zib", earlier));
    ASSERT_TRUE(cg.loadGame("earlier"));
    cg.restoreTable();
    ASSERT_FALSE(cg.saveGame("resaved", "resaved", true));
    files::Bytes resaved = record("resaved");
    files::Bytes expected = earlier;
    clearTicks(resaved);
    clearTicks(expected);
    EXPECT_TRUE(resaved == expected);
    const std::vector<driver::GameOutcome> rest = d.playMatch();
    ASSERT_EQ(rest.size(), 2u) << "the second and third game of the match";
    for (const driver::GameOutcome& g : rest)
        EXPECT_TRUE(g.finished && !g.failed) << g.message;
}

}  // namespace
