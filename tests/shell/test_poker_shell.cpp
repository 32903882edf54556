// Poker chosen, set up and played through the shell as a player does, once per limit: its button
// of the start screen's Poker row, "Erweitertes Spiel", "Einzelspiel", its rules dialog with the
// smallest stacks and the fastest rising blinds, "Spiel Starten"; seat 1 answers through the
// decision bar (and its raise buttons where the limit has them), the other seats are the computer
// player. In the middle of the match the game is saved, left, loaded and saved again: the two
// saves hold the same bytes apart from when they were made. The loaded match plays on to its end
// with the money kept.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "controller/saveareas.h"
#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/gameentry.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "pointer_click.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_poker.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/saveload.h"
#include "shell/tableclicks.h"
#include "support/saved_ticks.h"

namespace {

struct Variant {
    int32_t button;  // after the row's first button
    const char* name;
    const char* code;  // the save's extension
    uint8_t potLimit, splitLimit;
};

class PokerShellTest : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<Variant> {
protected:
    // Poker with its computer player and the chip table, as the program's start makes them.
    void beforeBuild() override {
        poker::registerRoles();
        pokerchips::install();
        poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
    }
    void TearDown() override {
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
        saveareas::unregisterAll();
        cg.gs.poker = TPokerState();
    }

    int32_t rules() const { return catalog::dia_regeln[gameid::kPoker]; }

    static int32_t owed() { return cg.gs.poker.currentBet - poker::seat(1).stake; }
    static int32_t money() {
        int32_t sum = pokerchips::chipSum(poker::kPotSeat);
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            sum += pokerchips::chipSum(s);
        return sum;
    }

    // Seat 1's answer through the decision bar: the enabled button that gives `value`.
    bool press(int32_t value) {
        const int32_t bar = tablepanels::di_ingamedialog;
        const std::vector<int32_t> set = tablepanels::barButtons(cg.gs.bl.choiceCount);
        for (int32_t slot = 1; slot <= cg.gs.bl.choiceCount && slot <= static_cast<int32_t>(set.size()); ++slot)
            if (cg.gs.bl.choiceValues[slot] == value && app->isElementEnabled(bar, set[slot - 1])) {
                tableclicks::actionBar(*app, set[slot - 1]);
                ++pressed[value];
                return true;
            }
        return false;
    }

    // Seat 1 plays a short, loud game: in its first two hands it raises once a round (one step up
    // with the bar's raise button first, where the limit has one), folds to more than two big
    // blinds and to any bet after the flop; from its third hand on it goes all in, so the match
    // comes to its end in few hands.
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2 ||
            !cg.gs.bl.choicesShown)
            return;
        const TPokerState& p = cg.gs.poker;
        if (cg.gs.gamesPlayed >= 2 && press(poker::kAllIn)) return;
        if (cg.gs.gamesPlayed < 2 && p.street >= 3 && owed() > 0 && press(poker::kFold)) return;
        if (cg.gs.gamesPlayed < 2 && poker::seat(1).mayRaise && p.roundRaises == 0) {
            const int32_t up = tablepanels::barBetButtons[1];
            if (!p.splitLimit && app->isElementEnabled(tablepanels::di_ingamedialog, up)) {
                tableclicks::actionBar(*app, up);
                ++raiseSteps;
            }
            if (press(poker::kRaise)) return;
        }
        if (owed() > 2 * p.bigBlind && press(poker::kFold)) return;
        if (press(poker::kCheck) || press(poker::kCall) || press(poker::kAllIn) || press(poker::kFold)) return;
        ADD_FAILURE() << "no answer of seat 1 can be pressed";
    }

    // Frames with seat 1 answered until `done` holds; false when the cap came first.
    template <typename Done>
    bool playUntil(Done done, int32_t cap = 4000) {
        if (done()) return true;
        for (int32_t frame = 0; frame < cap; ++frame) {
            playFrame(50);
            if (done()) return true;
            answerSeat1();
            if (HasFailure()) return false;
        }
        return done();
    }

    std::string state() const {
        return "mode " + std::to_string(gameMode) + ", phase " + std::to_string(cg.gs.phase) + ", hand " +
               std::to_string(cg.gs.gamesPlayed) + ", seat " + std::to_string(cg.gs.akspieler) + ", sub-state " +
               std::to_string(cg.gs.subState) + ", step " + std::to_string(cg.gs.stepCounter) + ", money " +
               std::to_string(money()) + " (" + std::to_string(pokerchips::chipSum(1)) + ", " +
               std::to_string(pokerchips::chipSum(2)) + ", " + std::to_string(pokerchips::chipSum(3)) + ")";
    }

    // The corner bar's save under a typed name; the game runs on. Answers the saved bytes.
    files::Bytes saveAs(const std::string& name) {
        const catalog::FileElements& f = catalog::speichern;
        cg.setGameMode(2);
        saveload::showspeichern(*app, false);
        EXPECT_TRUE(shown(catalog::di_speichern));
        app->setCaption(catalog::di_speichern, f.nameEdit, name, 0);
        saveload::slrefresh(*app);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_speichern, f.ok);
        EXPECT_EQ(boxes->count(), 1u) << "the confirmation";
        EXPECT_EQ(gameMode, 1);
        files::Bytes bytes;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + "." + GetParam().code, bytes)) << name;
        return bytes;
    }

    // The match is left for the start screen; the same Poker button is chosen again and the save
    // loaded from "Spiel laden" of the new-game menu.
    void leaveAndLoad(const std::string& name, int32_t button) {
        menus::endGame(*app);
        ASSERT_EQ(gameMode, 0);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        glu::clearMoves();
        if (!shown(catalog::di_start)) app->showDialog(catalog::di_start);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        constexpr int32_t kLoadEntry = 7;  // "Spiel laden"
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, kLoadEntry));
        ASSERT_TRUE(shown(catalog::di_laden));
        const catalog::FileElements& f = catalog::laden;
        TOZKElement* list = app->element(catalog::di_laden, f.list);
        int32_t row = 0;
        for (int32_t i = 1; i <= list->Stringscount && row == 0; ++i)
            if (app->getListEntry(catalog::di_laden, f.list, i) == name) row = i;
        ASSERT_NE(row, 0) << name << " is listed";
        list->pointer = static_cast<int16_t>(5 + (row - 1) * list->rowHeight);
        app->activateElement(catalog::di_laden, f.list);
        saveload::onSaveLoad(*app, catalog::di_laden, f.list);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_laden, f.ok);
        ASSERT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts()[0] : "");
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.gameType, gameid::kPoker);
    }

    std::map<int32_t, int32_t> pressed;
    int32_t raiseSteps = 0;
};

TEST_P(PokerShellTest, AMatchChosenOnTheStartScreenIsSavedLoadedAndPlayedToItsEnd) {
    const Variant& v = GetParam();
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 20;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(5);

    // The start screen's Poker row: the limit's button makes Poker the game under its name.
    ASSERT_EQ(catalog::productGame, 18);
    ASSERT_TRUE(shown(catalog::di_start));
    ASSERT_NE(catalog::startGameButtons[gameid::kPoker], 0);
    const int32_t button = catalog::startGameButtons[gameid::kPoker] + v.button;
    EXPECT_EQ(caption(catalog::di_start, button), v.name);
    EXPECT_TRUE(enabled(catalog::di_start, button));
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button));
    ASSERT_EQ(cg.gameType, gameid::kPoker);
    EXPECT_EQ(gameNames[gameid::kPoker].str(), v.name);
    ASSERT_TRUE(shown(catalog::di_hauptmenue));

    // "Erweitertes Spiel", "Einzelspiel": Poker's rules. Three seats, the smallest stack, the
    // highest blinds, raised every seven hands.
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(shown(rules()));
    const catalog::PokerRules& r = catalog::pokerRules;
    choose(rules(), rulesdialogs::tabs[gameid::kPoker].playerCountList, 2);
    choose(rules(), r.startingStack, 1);
    choose(rules(), r.blinds, 3);
    choose(rules(), r.blindInterval, 2);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 3);
    const TPokerState& p = cg.gs.poker;
    EXPECT_EQ(p.startingStack, 100);
    EXPECT_EQ(p.bigBlindSetting, 10);
    EXPECT_EQ(p.blindInterval, 7);
    EXPECT_EQ(p.potLimit, v.potLimit);
    EXPECT_EQ(p.splitLimit, v.splitLimit);
    ASSERT_TRUE(gameentry::has(gameid::kPoker, &gameentry::Roles::aiStep)) << "the computer seats play";

    // Into the second hand, to seat 1's turn: saved, left, loaded, saved again.
    ASSERT_TRUE(playUntil([] {
        return cg.gs.gamesPlayed >= 1 && cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 &&
               cg.gs.bl.inputState == 2 && cg.gs.bl.choicesShown && glu::moveQueueCount == 0;
    })) << state();
    EXPECT_EQ(money(), 300) << state();
    const int32_t handsBefore = cg.gs.gamesPlayed;
    const files::Bytes saved = saveAs("Mitte");
    leaveAndLoad("Mitte", button);
    if (HasFatalFailure()) return;
    EXPECT_EQ(cg.gs.gamesPlayed, handsBefore);
    EXPECT_EQ(p.potLimit, v.potLimit);
    EXPECT_EQ(p.splitLimit, v.splitLimit);
    EXPECT_EQ(money(), 300);
    const files::Bytes again = saveAs("Wieder");
    ASSERT_EQ(again.size(), saved.size());
    const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
    EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;

    // The loaded match plays on to its end: back on the start screen, every chip still on a seat.
    ASSERT_TRUE(playUntil([] { return gameMode == 0; })) << state();
    Unit1::unregisterFrameworkServices();
    EXPECT_TRUE(shown(catalog::di_start));
    EXPECT_GT(cg.gs.gamesPlayed, handsBefore);
    EXPECT_EQ(money(), 300);
    EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0);
    EXPECT_GT(pressed[poker::kAllIn], 0);
    EXPECT_GT(pressed[poker::kRaise], 0);
    if (!v.splitLimit) {
        EXPECT_GT(raiseSteps, 0);
    }
    EXPECT_FALSE(resultBoxes.empty());
    for (const std::string& text : boxes->texts())
        EXPECT_EQ(text.find("ACHTUNG"), std::string::npos) << text;
}

// A hand played with the pointer alone: seat 1's answers are clicks on the decision bar's buttons
// (a raise first, stepped up with the bar's arrow where the limit has one), taken by the framework
// from the window's events in its frame like every other click.
TEST_P(PokerShellTest, AHandIsPlayedWithThePointerAlone) {
    const Variant& v = GetParam();
    Unit1::registerFrameworkServices(*app);
    // The decision bar's buttons go to the table's clicks, as the program wires them.
    dispatcher::commands().actionBar = [](TOZKApplication& a, int32_t, int32_t e) { tableclicks::actionBar(a, e); };
    app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
    app->framesPerSecond = 20;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(9);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kPoker] + v.button));
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    choose(rules(), rulesdialogs::tabs[gameid::kPoker].playerCountList, 2);
    choose(rules(), catalog::pokerRules.startingStack, 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);

    const int32_t bar = tablepanels::di_ingamedialog;
    auto frame = [&] {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    };
    auto click = [&](int32_t d, int32_t e) { pointerclick::click(*app, ws, d, e, frame); };
    auto asked = [] {
        return cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.choicesShown && glu::moveQueueCount == 0;
    };
    auto button = [&](int32_t value) {
        const std::vector<int32_t> set = tablepanels::barButtons(cg.gs.bl.choiceCount);
        for (int32_t slot = 1; slot <= cg.gs.bl.choiceCount && slot <= static_cast<int32_t>(set.size()); ++slot)
            if (cg.gs.bl.choiceValues[slot] == value && app->isElementEnabled(bar, set[slot - 1])) return set[slot - 1];
        return 0;
    };
    int32_t clicks = 0, raised = 0, steps = 0;
    for (int32_t f = 0; f < 6000 && cg.gs.gamesPlayed == 0 && !HasFailure(); ++f) {
        if (!asked()) {
            frame();
            continue;
        }
        const int32_t proposed = cg.gs.poker.proposedRaise;
        if (raised == 0 && poker::seat(1).mayRaise && !v.splitLimit &&
            app->isElementEnabled(bar, tablepanels::barBetButtons[1])) {
            click(bar, tablepanels::barBetButtons[1]);
            EXPECT_GT(cg.gs.poker.proposedRaise, proposed) << "the arrow raises the proposed raise";
            ++steps;
        }
        int32_t e = 0;
        if (raised == 0 && (e = button(poker::kRaise)) != 0) ++raised;
        if (e == 0) e = button(poker::kCheck);
        if (e == 0) e = button(poker::kCall);
        if (e == 0) e = button(poker::kFold);
        ASSERT_NE(e, 0) << "no answer of seat 1 can be clicked";
        click(bar, e);
        // The bar stays until the table takes the answer in its next steps.
        for (int32_t w = 0; w < 100 && asked(); ++w) frame();
        // A hand asks seat 1 a few times a street: many more clicks mean they are not taken.
        ASSERT_LT(++clicks, 40) << "the clicks are not taken; " << state();
    }
    app->eventHandler = nullptr;
    dispatcher::commands().actionBar = nullptr;
    Unit1::unregisterFrameworkServices();
    EXPECT_EQ(cg.gs.gamesPlayed, 1) << "the hand came to its end; " << state();
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(raised, 1) << "seat 1 raised once";
    if (!v.splitLimit) {
        EXPECT_EQ(steps, 1);
    }
    EXPECT_EQ(money(), 300) << state();
}

INSTANTIATE_TEST_SUITE_P(Limits, PokerShellTest,
                         ::testing::Values(Variant{0, "No Limit Poker", "nlp", 0, 0},
                                           Variant{1, "Pot Limit Poker", "plp", 1, 0},
                                           Variant{2, "Split Limit Poker", "slp", 0, 1}),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                             return std::string(i.param.code);
                         });

}  // namespace
