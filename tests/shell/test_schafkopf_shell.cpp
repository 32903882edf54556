// Schafkopf chosen, set up and played through the shell as a player does: its button on the
// start screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 plays its
// cards by clicks on the table and answers through the decision bar, seats 2 to 4 are the
// computer player, and the main step runs a match of two games to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_picking.h"
#include "games/tricks/schafkopf.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_doko.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/tableclicks.h"

namespace {

namespace sk = schafkopf;

class SchafkopfShellTest : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override { sk::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kSchafkopf]; }
    bool pressFirst() { return cg.gs.bl.choiceCount >= 1 && press(cg.gs.bl.choiceValues[1]); }

    // A click on the first card of seat 1's hand that the game lets it play.
    bool clickPlayableCard() {
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (sk::isCardPlayable(spieler[1].k[i].code())) {
                glu::pickedPile = 0;
                glu::pickedObject = i;
                tableclicks::tableClick(*app);
                ++clicks;
                return true;
            }
        return false;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        switch (bl.pendingDecision) {
            case sk::kDecisionPlay:
                clickPlayableCard();
                return;
            case sk::kDecisionKontra:
            case sk::kDecisionRe:
                press(-1);
                return;
            default:
                pressFirst();
                return;
        }
    }

    int32_t clicks = 0;
};

TEST_F(SchafkopfShellTest, AMatchOfTwoGamesChosenOnTheStartScreenIsPlayedAgainstTheComputer) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    // The fixture reads the texts after the catalogue, so the suit names are empty: the suit
    // buttons must be there all the same.
    app->framesPerSecond = 20;
    rng::setSeed(1);

    // "Erweitertes Spiel", "Einzelspiel": the rules dialog; two games keep the match short.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kSchafkopf));
    const catalog::SchafkopfRulesElements& r = catalog::schafkopfRules;
    const int32_t two = entryOf(rules(), r.games, "2 Spiele");
    ASSERT_NE(two, 0);
    choose(rules(), r.games, two);
    app->setCaption(rules(), rulesdialogs::tabs[gameid::kSchafkopf].nameEdit, "Ada", 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.schafkopf.options.gamesLimit, 2);
    EXPECT_EQ(cg.playerNames[1].str(), "Ada");

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 40000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 2); ++frame) {
        playFrame(50);
        answerSeat1();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 2);
    EXPECT_GT(pressed[sk::kAnswerBid], 0) << "seat 1 bid through the bar";
    EXPECT_GT(clicks, 0) << "seat 1 played its cards by clicks on the table";
    EXPECT_TRUE(shown(catalog::di_start));
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (const std::string& name : {std::string("Ada"), cg.playerNames[2].str()})
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
}

}  // namespace
