// Old Maid chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 takes a card of
// its neighbour's hand by a click on the table and lays down its pairs through the decision bar,
// the other seats are computer players, and the main step runs the match to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "controller/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/oldmaid.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class OldMaidShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { oldmaid::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kOldMaid]; }
    int32_t entryOf(int32_t d, int32_t e, const std::string& text) {
        for (int32_t n = 1; n <= app->element(d, e)->Stringscount; ++n)
            if (app->getListEntry(d, e, n) == text) return n;
        return 0;
    }

    // Seat 1's answer through the decision bar: the button that gives `value`, when it is enabled.
    bool press(int32_t value) {
        if (!baranswer::press(*app, value)) return false;
        ++pairsLaid;
        return true;
    }

    // Seat 1 takes a card of its neighbour's hand by a click on it, or lays down its pair.
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2) return;
        if (cg.gs.bl.pendingDecision == oldmaid::kDecisionPair) {
            if (cg.gs.bl.choicesShown) press(oldmaid::kAnswerPair);
            return;
        }
        if (cg.gs.bl.pendingDecision != oldmaid::kDecisionDraw) return;
        const int32_t neighbour = oldmaid::previousSeatWithCards();
        if (neighbour == 0) return;
        glu::pickedPile = neighbour;
        glu::pickedObject = 1 + (clicks % spieler[neighbour].count);
        tableclicks::tableClick(*app);
        ++clicks;
    }

    int32_t clicks = 0, pairsLaid = 0;
};

TEST_F(OldMaidShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second, as on a slow machine, and the player's display options: the fastest
    // cards and the shortest bubbles, so that the whole match plays in few frames while every frame
    // still runs the whole program.
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(4);  // a deal in which the player draws from his neighbour

    // The start screen offers the games; Old Maid's button opens the main menu for it.
    ASSERT_EQ(catalog::productGame, 18);
    ASSERT_TRUE(shown(catalog::di_start));
    const int32_t button = catalog::startGameButtons[gameid::kOldMaid];
    ASSERT_NE(button, 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button));
    EXPECT_EQ(cg.gameType, gameid::kOldMaid);
    ASSERT_TRUE(shown(catalog::di_hauptmenue));

    // "Erweitertes Spiel", "Einzelspiel": the Old Maid rules, shown with the standard rules.
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(shown(rules()));
    const catalog::OldMaidRules& r = catalog::oldMaidRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "10 Runden");
    EXPECT_EQ(app->getSelectedText(rules(), r.oldMaidCard), "Pik Dame");
    EXPECT_EQ(app->getSelectedText(rules(), r.drawFrom), "Rechtem Spieler");
    // Two seats, one game.
    choose(rules(), rulesdialogs::tabs[gameid::kOldMaid].playerCountList, 1);
    const int32_t one = entryOf(rules(), r.limits.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(rules(), r.limits.rounds, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.oldmaid.roundsLimit, 1);
    EXPECT_EQ(cg.gs.oldmaid.drawFromAny, 0);
    EXPECT_EQ(cg.gs.oldmaid.deckSize, 49);

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        answerSeat1();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(clicks, 0);
    EXPECT_GT(pairsLaid, 0);

    // Each game's result names its loser, then the standings; the match's end returns to the
    // start screen.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find(" verliert das Spiel.") != std::string::npos) ++results;
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t lost = 0;
    for (int32_t s = 1; s <= 2; ++s)
        lost -= cg.gs.seatTotals[s];
    EXPECT_EQ(lost, 1) << "the game's loser";

    // The score list holds every seat.
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (int32_t s = 1; s <= 2; ++s) {
        const std::string name = cg.playerNames[s].str();
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
    }
}

}  // namespace
