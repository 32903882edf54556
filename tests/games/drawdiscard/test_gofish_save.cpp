// A Go Fish match saved while a seat asks: loading the save and saving again gives the same bytes,
// the computer players' memory file included, apart from the ticks a load moves to its own clock;
// after a reseed the loaded match goes on with the same questions to the same end. A memory file
// of another size refuses the load and changes nothing; a missing one leaves an empty memory.
// (A save whose values the game could not have written: tests/games/test_save_refusals.cpp.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/rng.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/gofish_save.h"
#include "games/drawdiscard/gofishki.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

class GoFishSaveTest : public ::testing::Test {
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
        o.seed = 31;
        o.players = 3;
        o.levels = {2, 1, 2};
        o.options = {{"roundsLimit", "2"}};
        return o;
    }

    std::string path(const std::string& name, const std::string& ext) {
        return tableview::getSaveFolder() + "/" + name + "." + ext;
    }

    files::Bytes read(const std::string& name, const std::string& ext) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(path(name, ext), d)) << name << "." << ext;
        return d;
    }

    static TGoFishAI* ai() { return dynamic_cast<TGoFishAI*>(cardai::getCardAIByType(gameid::kGoFish)); }

    // Every question of the rest of the match (asker, asked seat, rank), and the match's end.
    static std::string playOn(driver::Driver& d) {
        std::string questions;
        int32_t lastStep = -1;
        for (int32_t frame = 0; frame < 60000; ++frame) {
            const TGoFishState& g = cg.gs.gofish;
            if (cg.gs.phase == 4 && cg.gs.subState == 8 && cg.gs.stepCounter == 10 && lastStep != 10)
                questions += std::to_string(g.asker) + ">" + std::to_string(g.askedSeat) + ":" +
                             std::to_string(g.askedRank) + " ";
            lastStep = cg.gs.phase == 4 ? cg.gs.stepCounter : -1;
            if (cg.gs.phase == 5) {
                if (d.matchOver()) break;
                d.nextGame();
                continue;
            }
            d.frame();
        }
        EXPECT_TRUE(d.matchOver());
        for (int32_t s = 1; s <= 3; ++s)
            questions += "|" + std::to_string(cg.gs.seatTotals[s]);
        return questions;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

bool fishAsking() {
    return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0 && cg.gs.phase == 4 &&
           cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 118;
}

TEST_F(GoFishSaveTest, SaveLoadSaveKeepsTheBytesTheMemoryAndTheQuestions) {
    uint32_t clockAtSave = 0;
    files::Bytes saved, memory;
    std::string endA;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kGoFish, options()));
        // A few turns in, so the computer players have seen cards change hands.
        d.runUntil([] { return false; }, 300);
        ASSERT_TRUE(d.runUntil(fishAsking, 20000)) << "no question after a few turns";
        ASSERT_NE(ai(), nullptr);
        bool known = false;
        for (int32_t s = 1; s <= 7; ++s)
            for (int32_t r = 1; r <= 13; ++r)
                known = known || ai()->memory[s][r] != 0;
        ASSERT_TRUE(known) << "the memory holds something worth saving";
        ASSERT_FALSE(cg.saveGame("point", "point", true));
        saved = read("point", "gof");
        memory = read("point", "xgof");
        ASSERT_EQ(memory.size(), 364u);
        EXPECT_EQ(memory, gofishki::encodeMemory(ai()->memory));
        clockAtSave = d.clock().ticks();
        rng::setSeed(777);
        endA = playOn(d);
        EXPECT_NE(endA.find('>'), std::string::npos) << "questions were put after the save";
    }
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kGoFish, options()));
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("point"));
        cg.restoreTable();
        EXPECT_EQ(gofishki::encodeMemory(ai()->memory), memory);
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        files::Bytes again = read("again", "gof");
        ASSERT_EQ(again.size(), saved.size());
        const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
        EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
        EXPECT_EQ(read("again", "xgof"), memory);
        rng::setSeed(777);
        EXPECT_EQ(playOn(d), endA);
    }
}

TEST_F(GoFishSaveTest, AMemoryFileOfAnotherSizeRefusesTheLoadAMissingOneIsEmpty) {
    driver::Driver d;
    d.recording = false;
    ASSERT_TRUE(d.startMatch(gameid::kGoFish, options()));
    d.runUntil([] { return false; }, 300);
    ASSERT_TRUE(d.runUntil(fishAsking, 20000));
    ASSERT_FALSE(cg.saveGame("point", "point", true));
    const files::Bytes memory = read("point", "xgof");
    const int32_t totalsBefore = cg.gs.seatTotals[1];

    // Somebody else's memory in the object, so a change shows.
    ai()->memory[4][4] = 99;
    const files::Bytes held = gofishki::encodeMemory(ai()->memory);
    for (size_t size : {size_t(363), size_t(365), size_t(0)}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(files::writeFileAtomic(path("point", "xgof"), files::Bytes(size, 0x11)));
        const uint8_t phase = cg.gs.phase;
        EXPECT_FALSE(cg.loadGame("point"));
        EXPECT_EQ(gofishki::encodeMemory(ai()->memory), held);
        EXPECT_EQ(cg.gs.phase, phase);
        EXPECT_EQ(cg.gs.seatTotals[1], totalsBefore);
    }
    // No memory file: the load goes ahead, the computer players knowing nothing.
    ASSERT_TRUE(files::removeFile(path("point", "xgof")));
    EXPECT_TRUE(cg.loadGame("point"));
    EXPECT_EQ(gofishki::encodeMemory(ai()->memory), files::Bytes(364, 0));
    // And the whole file again brings back what was saved.
    ASSERT_TRUE(files::writeFileAtomic(path("point", "xgof"), memory));
    EXPECT_TRUE(cg.loadGame("point"));
    EXPECT_EQ(gofishki::encodeMemory(ai()->memory), memory);
}

}  // namespace
