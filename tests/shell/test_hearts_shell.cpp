// Hearts chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Spiel Starten"; seat 1 passes by
// raising three cards of its hand and pressing the pass button, and plays by clicking a lit card;
// the other seats are computer players, and the main step runs four rounds (left, right, across,
// no passing) to the standings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_picking.h"
#include "games/tricks/hearts.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_hearts.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class HeartsShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { hearts::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kHearts]; }

    int32_t raisedCount() const {
        int32_t n = 0;
        for (int32_t i = 1; i <= spieler[1].count; ++i) {
            const TCardFlight& f = spieler[1].k[i].flight;
            n += f.active && f.kind == 1 && f.liftState != 1;
        }
        return n;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        const int32_t pending = bl.pendingDecision;
        if (pending >= hearts::kDecisionPassLeft && pending <= hearts::kDecisionPassAcross) {
            const int32_t bar = tablepanels::di_ingamedialog;
            const std::vector<int32_t> set = tablepanels::barButtons(1);
            ASSERT_FALSE(set.empty());
            if (raisedCount() < 3) {
                // The button waits for three cards; a click on a hand card raises it.
                EXPECT_FALSE(app->isElementEnabled(bar, set[0])) << "the pass waits for three cards";
                ASSERT_TRUE(cg.multiSelect) << "seat 1 chooses its cards by raising them";
                glu::pickedPile = 0;
                glu::pickedObject = raisedCount() * 4 + 1;  // cards 1, 5 and 9
                tableclicks::tableClick(*app);
                return;
            }
            ASSERT_TRUE(app->isElementEnabled(bar, set[0]));
            passesSeen.push_back(pending);
            tableclicks::actionBar(*app, set[0]);
            return;
        }
        if (pending == hearts::kDecisionPlay || pending == hearts::kDecisionFirstCard) {
            ASSERT_GE(cg.gs.hearts.legal.anz, 1);
            if (pending == hearts::kDecisionFirstCard) ++firstCards;
            glu::pickedPile = 0;
            glu::pickedObject = cg.gs.hearts.legal.k[1].id;
            tableclicks::tableClick(*app);
            ++plays;
        }
    }

    std::vector<int32_t> passesSeen;
    int32_t plays = 0, firstCards = 0;
};

TEST_F(HeartsShellTest, FourRoundsChosenOnTheStartScreenArePlayedThroughTheTableToTheStandings) {
    Unit1::registerFrameworkServices(*app);
    // Twenty frames a second, as the 50 ms frames below, and the display settings' fastest cards
    // and shortest pauses, as a player in a hurry chooses them: four rounds stay quick under the
    // sanitizer.
    app->framesPerSecond = 20;
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(9);

    // The start screen offers the games; Hearts's button opens the main menu for it.
    ASSERT_EQ(catalog::productGame, 18);
    ASSERT_TRUE(shown(catalog::di_start));
    const int32_t button = catalog::startGameButtons[gameid::kHearts];
    ASSERT_NE(button, 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button));
    EXPECT_EQ(cg.gameType, gameid::kHearts);
    ASSERT_TRUE(shown(catalog::di_hauptmenue));

    // "Erweitertes Spiel", "Einzelspiel": the Hearts rules, shown with the standard rules.
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(shown(rules()));
    const catalog::HeartsRules& r = catalog::heartsRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "10 Runden");
    EXPECT_EQ(app->getCaptionText(rules(), 2), "Spiel Starten");
    EXPECT_EQ(app->isChecked(rules(), r.shootTheMoon), 0);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.hearts.roundsLimit, 10);
    // The rounds list offers no four: the match is cut to four rounds, one of each pass.
    cg.gs.hearts.roundsLimit = 4;

    for (int32_t frame = 0; frame < 200000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 4); ++frame) {
        playFrame(50);
        answerSeat1();
        if (HasFatalFailure()) break;
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler << ", sub-state "
                           << int(cg.gs.subState) << ", step " << cg.gs.stepCounter << ", round "
                           << cg.gs.gamesPlayed;
    EXPECT_EQ(cg.gs.gamesPlayed, 4);
    EXPECT_EQ(passesSeen, (std::vector<int32_t>{114, 115, 116})) << "left, right, across, then no pass";
    EXPECT_EQ(plays, 4 * 13);
    EXPECT_EQ(firstCards, 4) << "seat 1's first card of each round";
    EXPECT_FALSE(cg.multiSelect);

    // Each round's result names its scores, then the standings; the match's end returns to the
    // start screen. Every round hands out 26 points, or 78 when someone shot the moon.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find("Abrechnung") != std::string::npos) ++results;
    EXPECT_EQ(results, 4);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t total = 0;
    for (int32_t s = 1; s <= 4; ++s)
        total += cg.gs.seatTotals[s];
    EXPECT_EQ(total % 26, 0);
    EXPECT_GE(total, 4 * 26);
}

}  // namespace
