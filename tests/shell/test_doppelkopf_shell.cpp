// Doppelkopf chosen, set up and played through the shell as a player does: its button on the
// start screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 plays
// its cards by clicks on the table and answers through the decision bar, seats 2 to 4 are the
// computer player, and the main step runs the match to its standings and its score list.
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
#include "games/skat_doko/doppelkopf.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_doko.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/shellqueries.h"
#include "shell/tableclicks.h"

namespace {

namespace dk = doppelkopf;

class DoppelkopfShellTest : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override { dk::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kDoppelkopf]; }
    bool pressFirst() { return cg.gs.bl.choiceCount >= 1 && press(cg.gs.bl.choiceValues[1]); }

    // A click on the first card of seat 1's hand that the game lets it play.
    bool clickPlayableCard() {
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (dk::isPlayable(spieler[1].k[i].code())) {
                glu::pickedPile = 0;
                glu::pickedObject = i;
                tableclicks::tableClick(*app);
                ++clicks;
                return true;
            }
        return false;
    }

    void answerSeat1() {
        // A completed trick waiting for the player's click at the slowest speed.
        if (cg.isTrickHeldForClick()) {
            tableclicks::tableClick(*app);
            ++trickClicks;
            return;
        }
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        switch (bl.pendingDecision) {
            case dk::kDecisionPlay:
                clickPlayableCard();
                return;
            case dk::kDecisionPoverty:
                if (!bl.mayPlayCard || !clickPlayableCard()) pressFirst();
                return;
            case dk::kDecisionHealthy:
                press(dk::kAnswerHealthy);
                return;
            case dk::kDecisionAnnounce:
            case dk::kDecisionTakePoverty:
                press(0);
                return;
            default:
                pressFirst();
                return;
        }
    }

    // The corner bar's last-trick button, once a trick is taken: shown, and it opens and closes
    // the panel.
    void lookAtTheLastTrick() {
        const int32_t button = 3;
        if (lastTrickLooked || gameMode != 1 || cg.gs.phase != 4 || spieler[17].count != 8) return;
        lastTrickKept = true;
        if (!app->isElementVisible(catalog::di_cornerbar, button)) return;
        lastTrickLooked = true;
        // The program's wiring of the panel, which this fixture does not install.
        tableclicks::Hooks& h = tableclicks::hooks();
        h.setLastTrickVisible = [this](bool v) { Unit1::setLastTrickVisible(*app, v); };
        h.lastTrickShown = [this] { return shown(catalog::di_letzterstich); };
        tableclicks::cornerBar(*app, button);
        lastTrickOpened = shown(catalog::di_letzterstich);
        tableclicks::cornerBar(*app, button);
        lastTrickClosed = !shown(catalog::di_letzterstich);
    }

    int32_t clicks = 0, trickClicks = 0;
    bool lastTrickKept = false, lastTrickLooked = false, lastTrickOpened = false, lastTrickClosed = false;
};

TEST_F(DoppelkopfShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 20;
    rng::setSeed(1);

    // "Erweitertes Spiel", "Einzelspiel": the rules dialog; one game keeps the match short.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kDoppelkopf));
    const catalog::DoppelkopfRulesElements& r = catalog::dokoRules;
    const int32_t one = entryOf(rules(), r.games, "1 Spiel");
    ASSERT_NE(one, 0);
    choose(rules(), r.games, one);
    app->setCaption(rules(), rulesdialogs::tabs[gameid::kDoppelkopf].nameEdit, "Ada", 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.doppelkopf.options.roundsLimit, 1);
    EXPECT_EQ(cg.playerNames[1].str(), "Ada");

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 40000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(50);
        answerSeat1();
        lookAtTheLastTrick();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(pressed[dk::kAnswerHealthy], 0) << "seat 1 said \"Gesund\" through the bar";
    EXPECT_GT(clicks, 0) << "seat 1 played its cards by clicks on the table";
    EXPECT_TRUE(lastTrickKept) << "no trick was kept for the last-trick panel";
    EXPECT_TRUE(lastTrickLooked) << "the corner bar never showed the last-trick button";
    EXPECT_TRUE(lastTrickOpened) << "the last-trick button did not open the panel";
    EXPECT_TRUE(lastTrickClosed) << "the last-trick button did not close the panel";
    EXPECT_TRUE(shown(catalog::di_start));
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (const std::string& name : {std::string("Ada"), cg.playerNames[2].str()})
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
}

}  // namespace
