// War chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 turns its
// cards and confirms each war through the decision bar, seat 2 is the computer, and the main step
// runs the match to its standings and its score list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "games/drawdiscard/war.h"
#include "games/gameoptions.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/tableclicks.h"

namespace {

class WarShellTest : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override { war::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kWar]; }
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || !cg.gs.bl.choicesShown) return;
        const int32_t decision = cg.gs.bl.pendingDecision;
        if (decision == war::kDecisionTurn || decision == war::kDecisionConfirm) press(decision);
    }

};

TEST_F(WarShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second, as on a slow machine, and the player's display options: the fastest
    // cards and the shortest bubbles, so that the whole match plays in few frames while every frame
    // still runs the whole program.
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(1);

    // "Erweitertes Spiel", "Einzelspiel": the War rules, shown with the standard rules.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kWar));
    const catalog::WarRules& r = catalog::warRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "3 Runden");
    EXPECT_FALSE(app->isChecked(rules(), r.jokerWar));
    EXPECT_TRUE(app->isChecked(rules(), r.untilOneIsOut));
    // One game, won at three wars, with jokers: the match stays short enough for a busy machine.
    const int32_t one = entryOf(rules(), r.limits.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(rules(), r.limits.rounds, one);
    app->setChecked(rules(), r.threeWars, 1);
    gameoptions::change(gameid::kWar, r.threeWars, 0);
    EXPECT_FALSE(app->isChecked(rules(), r.untilOneIsOut)) << "one goal at a time";
    app->setChecked(rules(), r.jokerWar, 1);
    // The player's name, typed into the dialog's name field: seat 1 plays under it.
    app->setCaption(rules(), rulesdialogs::tabs[gameid::kWar].nameEdit, "Ada", 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.war.roundsLimit, 1);
    EXPECT_EQ(cg.gs.war.warsToWin, 3);
    EXPECT_EQ(cg.gs.war.withJokers, 1);
    EXPECT_EQ(cg.playerNames[1].str(), "Ada");

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        answerSeat1();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(pressed[war::kDecisionTurn], 0);
    EXPECT_GT(pressed[war::kDecisionConfirm], 0) << "seat 1 confirmed the end of a war";

    // Each game's result names the wars, then the standings; the match's end returns to the start
    // screen.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find(" Wars") != std::string::npos) ++results;
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(shown(catalog::di_start));
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (const std::string& name : {std::string("Ada"), cg.playerNames[2].str()})
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
}

}  // namespace
