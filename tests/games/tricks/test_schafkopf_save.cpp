// A Schafkopf game saved in the bidding, in the Kontra round and in the middle of a trick: loading
// the save and saving again gives the same bytes apart from the ticks a load moves to its own
// clock, and the loaded table shows the same plates, trick and last trick. (A save whose values the
// game could not have written: tests/games/test_save_refusals.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

// Seat 2 plays and the others pass; seat 3 says Kontra; the first offered answer otherwise, never
// Tout, no Re, the first legal card.
void savePlayer() {
    const TGameState& gs = cg.gs;
    const TBlender& bl = gs.bl;
    switch (bl.pendingDecision) {
        case schafkopf::kDecisionPlay: {
            const int32_t seat = gs.akspieler;
            const TCardCode c = gs.schafkopf.legalCards.k[1];
            for (int32_t i = 1; i <= spieler[seat].count; ++i)
                if (equalCard(spieler[seat].k[i].code(), c)) return cg.submitMove(movesink::mkPlayCard, seat, i);
            return;
        }
        case schafkopf::kDecisionBid:
            return cg.submitMove(movesink::mkAnswer, 0, gs.akspieler == 2 ? 93 : 37);
        case schafkopf::kDecisionKontra:
            return cg.submitMove(movesink::mkAnswer, 0, gs.akspieler == 3 ? 1 : -1);
        case schafkopf::kDecisionRe:
            return cg.submitMove(movesink::mkAnswer, 0, -1);
        case schafkopf::kDecisionTout:
            return cg.submitMove(movesink::mkAnswer, 0, schafkopf::kAnswerNormal);
        default:
            return cg.submitMove(movesink::mkAnswer, 1, bl.choiceValues[1]);
    }
}

struct Shown {
    std::string plates, trick, lastTrick;
};

Shown whatIsShown() {
    Shown s;
    schafkopf::refreshPlayerPanels();
    for (int32_t i = 1; i <= 4; ++i)
        s.plates += std::to_string(schafkopf::platePicture(i)) + " ";
    s.trick = testsupport::names(skat_1::currentTrick, true) + " | " + testsupport::pileNames(pileTrick);
    s.lastTrick = testsupport::pileNames(17);
    for (int32_t p = 5; p <= 8 && p <= spieler[17].count; ++p)
        s.lastTrick += " " + std::to_string(spieler[17].k[p].suit);
    return s;
}

class SchafkopfSave : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
        schafkopf::Pictures p;
        p.standard = 11;
        p.kontraSide = 12;
        p.sie = 13;
        p.wenz = 14;
        p.geier = 15;
        p.bettel = 16;
        p.wantsToPlay = 17;
        schafkopf::setPictures(p);
        schafkopf::setSeatPlayer(savePlayer);
    }
    void TearDown() override {
        schafkopf::setSeatPlayer(nullptr);
        schafkopf::setPictures(schafkopf::Pictures());
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 19;
        o.options = {{"dealer", "2"}};
        return o;
    }

    std::string path(const std::string& name) { return tableview::getSaveFolder() + "/" + name + ".shk"; }

    files::Bytes read(const std::string& name) {
        files::Bytes d;
        EXPECT_TRUE(files::readFile(path(name), d)) << name;
        return d;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_F(SchafkopfSave, SavesInTheBiddingTheKontraRoundAndPlayLoadAsTheyWere) {
    struct Case {
        const char* name;
        std::function<bool()> at;
    };
    const std::vector<Case> cases = {
        {"bidding",
         [] {
             return cg.gs.phase == 3 && cg.gs.bl.inputState == 2 && cg.gs.akspieler == 3 &&
                    cg.gs.schafkopf.bidCount == 1;
         }},
        {"kontra", [] { return cg.gs.phase == 8 && cg.gs.bl.inputState == 2 && cg.gs.schafkopf.doubling == 1; }},
        {"play",
         [] {
             return cg.gs.phase == 4 && cg.gs.bl.inputState == 2 && cg.gs.roundCounter == 3 &&
                    cg.gs.schafkopf.trickPosition == 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t clockAtSave = 0;
        files::Bytes saved;
        Shown before;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, options()));
            ASSERT_TRUE(d.runUntil(c.at, 20000)) << d.describe();
            ASSERT_FALSE(cg.saveGame(c.name, c.name, true));
            saved = read(c.name);
            before = whatIsShown();
            clockAtSave = d.clock().ticks();
        }
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, options()));
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame(c.name));
        cg.restoreTable();
        const Shown after = whatIsShown();
        EXPECT_EQ(after.plates, before.plates);
        EXPECT_EQ(after.trick, before.trick);
        EXPECT_EQ(after.lastTrick, before.lastTrick);
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        files::Bytes again = read("again");
        ASSERT_EQ(again.size(), saved.size());
        const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
        EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
        // And the loaded game plays on to its result.
        const driver::GameOutcome g = d.playGame();
        EXPECT_TRUE(g.finished) << g.message;
    }
}

TEST_F(SchafkopfSave, AGameOfTheComputerSavedInPlayPlaysOnAsWithoutTheSave) {
    schafkopf::setSeatPlayer(nullptr);
    driver::Options o = options();
    o.levels = {2, 3, 1, 2};
    o.options.emplace("kontra", "1");
    auto inPlay = [] {
        return cg.gs.phase == 4 && cg.gs.bl.inputState == 2 && cg.gs.roundCounter == 4 &&
               cg.gs.schafkopf.trickPosition == 2;
    };
    auto outcome = [](const driver::GameOutcome& g) {
        std::string s = g.result.text + " |";
        for (int32_t i = 1; i <= 4; ++i)
            s += " " + std::to_string(g.result.points[i]);
        return s;
    };
    constexpr uint32_t kSeedAfter = 4242;
    uint32_t clockAtSave = 0;
    std::string straight;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, o));
        ASSERT_TRUE(d.runUntil(inPlay, 20000)) << d.describe();
        ASSERT_FALSE(cg.saveGame("ai", "ai", true));
        clockAtSave = d.clock().ticks();
        rng::setSeed(kSeedAfter);
        const driver::GameOutcome g = d.playGame();
        ASSERT_TRUE(g.finished) << g.message;
        straight = outcome(g);
    }
    driver::Driver d;
    d.recording = false;
    ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, o));
    d.clock().set(clockAtSave);
    ASSERT_TRUE(cg.loadGame("ai"));
    cg.restoreTable();
    rng::setSeed(kSeedAfter);
    const driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished) << g.message;
    EXPECT_EQ(outcome(g), straight);
}

}  // namespace
