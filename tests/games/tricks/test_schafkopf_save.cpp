// A Schafkopf game saved in the bidding, in the Kontra round and in the middle of a trick: loading
// the save and saving again gives the same bytes apart from the ticks a load moves to its own
// clock, and the loaded table shows the same plates, trick and last trick. A save whose Schafkopf
// values the game could not have written is refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/saveareas.h"
#include "controller/saverecord.h"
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

TEST_F(SchafkopfSave, AValueTheGameCouldNotHaveWrittenRefusesTheSave) {
    schafkopf::registerSaveArea();
    auto gs = std::make_unique<TGameState>();
    TSchafkopfState& s = gs->schafkopf;
    s.options.gamesLimit = 10;
    s.options.soloValue = 2;
    s.options.dealerChoice = 1;
    s.options.moneyPosition = 1;
    s.game.type = schafkopf::kSauspiel;
    s.game.suit = 1;
    s.trickPosition = 2;
    s.currentTrick = testsupport::hand("K8#2");
    s.trumpList = testsupport::hand("K5 P5 H5 C5");
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t i = 1; i <= 4; ++i)
            s.views[v].known[i] = s.views[v].guess[i] = schafkopf::kUnknown;
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(*gs, gameid::kSchafkopf, block, &error)) << error;
    {
        auto back = std::make_unique<TGameState>();
        ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kSchafkopf, *back, &error)) << error;
        EXPECT_EQ(testsupport::names(back->schafkopf.currentTrick, true), "K8#2");
        EXPECT_EQ(back->schafkopf.game.suit, 1);
    }
    struct Case {
        std::function<void(TSchafkopfState&)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {[](TSchafkopfState& b) { b.game.type = 10; }, "game type"},
        {[](TSchafkopfState& b) { b.announced.suit = 5; }, "game suit"},
        {[](TSchafkopfState& b) { b.bidCount = 7; }, "bid count"},
        {[](TSchafkopfState& b) { b.declarer = 5; }, "declarer"},
        {[](TSchafkopfState& b) { b.trumpList.anz = 33; }, "trump list"},
        {[](TSchafkopfState& b) { b.currentTrick = testsupport::hand("K1 K2 K3 K4 K5"); }, "more than four"},
        {[](TSchafkopfState& b) { b.legalCards = testsupport::hand("K9"); }, "bad card in the legal cards"},
        {[](TSchafkopfState& b) { b.views[2].known[3] = 12; }, "known party"},
        {[](TSchafkopfState& b) { b.trickPosition = 0; }, "trick position"},
        {[](TSchafkopfState& b) { b.seats[2].kontraLevels[8][1] = 5; }, "Kontra level"},
        {[](TSchafkopfState& b) { b.knowledge[3].voids[6] = 2; }, "void flag"},
        {[](TSchafkopfState& b) { b.knowledge[1].known = testsupport::hand("K1 K2 K3 K4 K5 K6 K7 K8 P1 P2 P3 P4 P5 P6 P7 P8 H1 H2 H3 H4 H5 H6 H7 H8 C1 C2 C3 C4 C5 C6 C7 C8 K1"); }, "known cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        auto bad = std::make_unique<TGameState>(*gs);
        c.spoil(bad->schafkopf);
        std::vector<uint8_t> badBlock(saverecord::kStateBytes, 0);
        ASSERT_TRUE(saveareas::encodeAreas(*bad, gameid::kSchafkopf, badBlock, &error)) << error;
        auto back = std::make_unique<TGameState>();
        EXPECT_FALSE(saveareas::decodeAreas(badBlock, gameid::kSchafkopf, *back, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
