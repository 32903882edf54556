// Schnapsen and Sechsundsechzig chosen, set up and played through the shell as a player does:
// the game's button on the start screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog,
// "Starten"; seat 1 plays its cards by clicks on the table, the computer answers with its
// search, and the main step runs a one-Bummerl match to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "platform/clock.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_schnapsen.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

schnapsenki::tBaumBuilder* shellBuilder() {
    static std::unique_ptr<schnapsenki::tBaumBuilder> b = std::make_unique<schnapsenki::tBaumBuilder>();
    return b.get();
}

// The fake clock stands still inside a frame: every 20 processed nodes cost a millisecond, so the
// computer's budget ends its searches as time would.
int32_t nodesThisMs = 0;
void chargeNode() {
    if (++nodesThisMs < 20) return;
    nodesThisMs = 0;
    platform::sleepMs(1);
}

class SchnapsenShellTest : public scorelisttest::ScoreListTest,
                           public ::testing::WithParamInterface<int32_t> {
protected:
    void beforeBuild() override {
        schnapsen::registerRoles();
        schnapsenki::setBuilder(shellBuilder());
    }
    void TearDown() override {
        schnapsenki::setDisplay(schnapsenki::Display());
        schnapsenki::setBuilder(nullptr);
        scorelisttest::ScoreListTest::TearDown();
    }

    int32_t rules() const { return catalog::dia_regeln[GetParam()]; }
    // Seat 1 plays its first playable card by a click on it.
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2) return;
        if (!cg.gs.bl.mayPlayCard) return;
        for (int32_t p = 1; p <= spieler[1].count; ++p) {
            if (!glu::mayPlayCard(spieler[1].k[p].code())) continue;
            glu::pickedPile = 0;
            glu::pickedObject = p;
            tableclicks::tableClick(*app);
            ++clicks;
            return;
        }
    }

    int32_t clicks = 0;
};

TEST_P(SchnapsenShellTest, AOneBummerlMatchIsPlayedThroughTheTableToItsStandings) {
    const int32_t game = GetParam();
    Unit1::registerFrameworkServices(*app);
    // Five frames a second, as the 200 ms a frame below make it, and the player's fastest cards and
    // shortest bubbles: a match plays in a few hundred frames, each the whole program's, and the
    // search still runs in slices (its per-frame share follows the frame rate).
    app->framesPerSecond = 5;
    rng::setSeed(3);
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    schnapsenki::Display display = schnapsenki::Display();
    display.nodeProcessed = chargeNode;
    schnapsenki::setDisplay(display);

    // "Erweitertes Spiel", "Einzelspiel": the rules, shown with the standard rules; one Bummerl.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(game));
    const catalog::SchnapsenRules& r =
        game == gameid::kSchnapsen ? catalog::schnapsenRules : catalog::sechsundsechzigRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.bummerl), "3 Bummerl");
    EXPECT_EQ(app->getSelectedText(rules(), r.pointsPerBummerl), "7 Punkte");
    EXPECT_EQ(app->isChecked(rules(), r.closing), 1);
    EXPECT_EQ(app->isChecked(rules(), r.trumpExchange), 1);
    const int32_t one = entryOf(rules(), r.bummerl, "1 Bummerl");
    ASSERT_NE(one, 0);
    choose(rules(), r.bummerl, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.schnapsen.variant66, game == gameid::kSechsundsechzig ? 1 : 0);
    EXPECT_EQ(cg.gs.schnapsen.bummerlLimit, 1);
    EXPECT_EQ(cg.gs.schnapsen.pointsPerBummerl, 7);

    int32_t maxGames = 0;
    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(200);
        answerSeat1();
        maxGames = std::max(maxGames, cg.gs.gamesPlayed);
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_GT(clicks, 0);
    // Every game's result gives its points; the winner of the match holds one Bummerl.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find(" erhält ") != std::string::npos) ++results;
    EXPECT_EQ(results, cg.gs.gamesPlayed);
    EXPECT_GE(cg.gs.gamesPlayed, 3);  // seven points take three games at least
    EXPECT_EQ(std::max(cg.gs.schnapsen.bummerl[1], cg.gs.schnapsen.bummerl[2]), 1);
    EXPECT_TRUE(shown(catalog::di_start));
    for (const std::string& t : boxes->texts()) {
        EXPECT_EQ(t.find("ACHTUNG"), std::string::npos) << t;
        EXPECT_EQ(t.find("precalc"), std::string::npos) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SchnapsenShellTest,
                         ::testing::Values(gameid::kSchnapsen, gameid::kSechsundsechzig),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == gameid::kSchnapsen ? std::string("Schnapsen")
                                                                     : std::string("Sechsundsechzig");
                         });

}  // namespace
