// Jass chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog (the counting order only with Weis
// or Stöck), "Starten" with a 500-point target; seat 1 chooses the trump on the action bar
// (pointing at a mode first re-sorts its hand), announces its Weis, and plays by clicking a lit
// card; the other seats are computer players, and the main step runs the match to the standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/glu_picking.h"
#include "games/tricks/jass.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_jass.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/hover.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class JassShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { jass::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kJass]; }

    // The bar element that shows the button of this value, 0 when none does.
    int32_t barButtonOf(int32_t value) const {
        const TBlender& bl = cg.gs.bl;
        const std::vector<int32_t> set = tablepanels::barButtons(bl.choiceCount);
        for (int32_t i = 1; i <= bl.choiceCount && i <= static_cast<int32_t>(set.size()); ++i)
            if (bl.choiceValues[i] == value) return set[static_cast<size_t>(i - 1)];
        return 0;
    }

    std::string seatOneHand() const {
        std::string s;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            s += std::to_string(spieler[1].k[i].suit) + "." + std::to_string(spieler[1].k[i].rank) + " ";
        return s;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        const int32_t pending = bl.pendingDecision;
        if (pending == jass::kDecisionTrump) {
            // Pointing at Undenufe shows the hand in that order; the choice is the first suit.
            const int32_t undenufe = barButtonOf(jass::kUndenufe);
            if (undenufe != 0) {
                const std::string before = seatOneHand();
                hover::mouseover(tablepanels::di_ingamedialog, undenufe);
                if (seatOneHand() != before) ++previewsSorted;
            }
            const int32_t first = barButtonOf(1);
            ASSERT_NE(first, 0);
            tableclicks::actionBar(*app, first);
            ++trumpChoices;
            return;
        }
        if (pending == jass::kDecisionWeis || pending == jass::kDecisionWeisMore) {
            tableclicks::actionBar(*app, tablepanels::barButtons(bl.choiceCount)[0]);
            ++weisAnswers;
            return;
        }
        if (pending == jass::kDecisionPlay || pending == jass::kDecisionNoWeis) {
            ASSERT_GE(cg.gs.jass.legal.anz, 1);
            glu::pickedPile = 0;
            glu::pickedObject = cg.gs.jass.legal.k[1].id;
            tableclicks::tableClick(*app);
            ++plays;
        }
    }

    int32_t trumpChoices = 0, weisAnswers = 0, plays = 0, previewsSorted = 0;
};

TEST_F(JassShellTest, AMatchToFiveHundredChosenOnTheStartScreenIsPlayedThroughTheTableToTheStandings) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 20;
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(12);

    // "Erweitertes Spiel", "Einzelspiel": the Jass rules, shown with the standard rules.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kJass));
    const catalog::JassRules& r = catalog::jassRules;
    EXPECT_EQ(app->getCaptionText(rules(), 2), "Starten");
    EXPECT_EQ(app->getSelectedText(rules(), r.points), "1000 Punkte");
    EXPECT_EQ(app->getSelectedText(rules(), r.countingOrder), "Stöck-Weis-Stich");
    EXPECT_EQ(app->isChecked(rules(), r.withMelds), 1);
    EXPECT_EQ(app->isChecked(rules(), r.slalom), 1);

    // The counting order matters only with Weis or Stöck.
    struct Case {
        bool weis, stoeck, enabled;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        app->setChecked(rules(), r.withMelds, c.weis ? 1 : 0);
        app->setChecked(rules(), r.withStoeck, c.stoeck ? 1 : 0);
        rulescommands::onRulesDialog(*app, rules(), r.withStoeck);
        EXPECT_EQ(app->isElementEnabled(rules(), r.countingOrder), c.enabled) << c.weis << c.stoeck;
        EXPECT_EQ(app->isElementEnabled(rules(), r.countingOrder - 1), c.enabled) << c.weis << c.stoeck;
    }

    // A match to 500 points.
    app->setTopIndex(rules(), r.points, 1);
    ASSERT_EQ(app->getSelectedText(rules(), r.points), "500 Punkte");
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.jass.targetPoints, 500);
    EXPECT_EQ(cg.gs.jass.weisOn, 1);
    EXPECT_EQ(cg.gs.jass.roundsLimit, 99999);

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 200000 && gameMode != 0; ++frame) {
        playFrame(50);
        answerSeat1();
        if (HasFatalFailure()) break;
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler << ", sub-state "
                           << int(cg.gs.subState) << ", step " << cg.gs.stepCounter << ", round "
                           << cg.gs.gamesPlayed;
    EXPECT_GE(cg.gs.gamesPlayed, 2);
    EXPECT_TRUE(cg.gs.seatTotals[1] >= 500 || cg.gs.seatTotals[2] >= 500);
    EXPECT_EQ(cg.gs.seatTotals[1], cg.gs.seatTotals[3]);
    EXPECT_EQ(cg.gs.seatTotals[2], cg.gs.seatTotals[4]);
    EXPECT_GT(plays, 0);
    EXPECT_GT(trumpChoices, 0) << "seat 1 chose a trump in some round";
    EXPECT_GT(previewsSorted, 0) << "pointing at Undenufe re-sorts the hand";
    EXPECT_TRUE(shown(catalog::di_start)) << "the match's end returns to the start screen";
    bool won = false;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        won = won || b.text.find("gewinnen die Partie.") != std::string::npos;
    EXPECT_TRUE(won) << "the standings name the winners";
}

// The deal, one by one or a hand at a time, as the player sees it: no card shows its face on its
// way from the stock, neither to a computer's hand nor to the player's (the white of a hidden
// face included).
TEST_F(JassShellTest, NoCardShowsItsFaceOnItsWayInTheDeal) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kJass]));
    for (int32_t dealing : {1, 2}) {
        SCOPED_TRACE(dealing == 1 ? "one by one" : "a hand at a time");
        rng::setSeed(6);
        choose(catalog::di_anzeige, catalog::anzeige.dealing, dealing);
        display::loadenv(*app, false, true);
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(cg.gs.dealMode, dealing == 1 ? 2 : 1);
        // Every face a texture of its own, so the frame's pictures name the cards drawn.
        auto face = [](const TCard& c) { return 5000 + 16 * c.suit + c.rank; };
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank = 1; rank <= 14; ++rank) glu::cardFaceTextures[suit][rank] = 5000 + 16 * suit + rank;
        glu::cardBlankTexture = 4990;
        glu::cardBackTexture = 4991;
        std::set<int32_t> seats;
        int32_t seen = 0, backs = 0;
        for (int32_t frame = 0; frame < 20000 && cg.gs.phase <= 1; ++frame) {
            playFrame(16);
            std::set<int32_t> drawn;
            for (const gl::Call& c : rec.calls)
                if (c.name == "BindTexture") drawn.insert(static_cast<int32_t>(c.args[1]));
            for (int32_t i = 1; i <= spieler[pileStock].count; ++i) {
                const TCard& c = spieler[pileStock].k[i];
                if (!c.flight.active) continue;
                ++seen;
                seats.insert(c.flight.toPile < 0 ? -c.flight.toPile : c.flight.toPile);
                EXPECT_EQ(drawn.count(face(c)), 0u) << "frame " << frame << ": card " << int(c.suit) << "/"
                                                    << int(c.rank) << " to " << c.flight.toPile << " shows its face";
            }
            EXPECT_EQ(drawn.count(glu::cardBlankTexture), 0u) << "frame " << frame << " shows a white face";
            if (drawn.count(glu::cardBackTexture) != 0) ++backs;
            if (HasFailure()) break;
        }
        EXPECT_EQ(cg.gs.phase, 7) << "the deal ends in the trump choice";
        EXPECT_GE(seen, 36);
        EXPECT_EQ(seats, (std::set<int32_t>{1, 2, 3, 4})) << "cards flew to every seat";
        EXPECT_GT(backs, 0);
        if (HasFailure()) break;
        menus::endGame(*app);
    }
    Unit1::unregisterFrameworkServices();
}

// "Austeilen" changed in the options during a match counts from the very next game, whether the
// player leaves the options with "Zurück" or with the corner's menu button: a hand at a time
// deals nine cards in one flight, one by one never more than three.
TEST_F(JassShellTest, TheDealOptionChangedInTheOptionsCountsFromTheNextGame) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    const int32_t d = catalog::di_anzeige, list = catalog::anzeige.dealing;
    auto chooseDealing = [&](int32_t entry) {
        app->setTopIndex(d, list, entry);
        menus::onMenuDialog(*app, d, list);
    };
    // The program's form toggles the main menu on the corner's menu button; here the test's
    // application stands in for the form.
    const auto formToggle = tableclicks::hooks().mainMenuToggle;
    tableclicks::hooks().mainMenuToggle = [this] { Unit1::mainMenuToggle(*app); };
    // The corner's menu button until the main menu shows (it first closes what lies over it).
    auto toMainMenu = [&] {
        for (int32_t presses = 0; presses < 3 && !shown(catalog::di_hauptmenue); ++presses)
            tableclicks::cornerBar(*app, 1);
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
    };
    auto startSingleGame = [&] {
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(gameMode, 1);
    };
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kJass]));
    struct Route {
        const char* name;
        bool back;
    } routes[] = {{"Zurück", true}, {"the corner's menu button", false}};
    for (const Route& route : routes) {
        for (int32_t dealing : {1, 2}) {
            SCOPED_TRACE(std::string(route.name) + (dealing == 1 ? ", one by one" : ", a hand at a time"));
            // A match dealt the other way is running when the player opens the options.
            app->setTopIndex(d, list, 3 - dealing);
            display::loadenv(*app, false, true);
            startSingleGame();
            ASSERT_EQ(cg.gs.dealMode, dealing == 1 ? 1 : 2);
            playFrame(16);
            toMainMenu();
            menus::onMainMenu(*app, catalog::mainMenuTiles[4]);
            ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_optionen, 5));
            ASSERT_TRUE(shown(d));
            chooseDealing(dealing);
            if (route.back) {
                ASSERT_TRUE(menus::onMenuDialog(*app, d, 2));
                ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_optionen, 2));
            } else {
                tableclicks::cornerBar(*app, 1);
            }
            toMainMenu();
            ASSERT_FALSE(shown(d));
            startSingleGame();
            EXPECT_EQ(cg.gs.dealMode, dealing == 1 ? 2 : 1);
            int32_t mostInTheAir = 0;
            for (int32_t frame = 0; frame < 20000 && cg.gs.phase <= 1; ++frame) {
                playFrame(16);
                int32_t flying = 0;
                for (int32_t i = 1; i <= spieler[pileStock].count; ++i)
                    if (spieler[pileStock].k[i].flight.active) ++flying;
                mostInTheAir = std::max(mostInTheAir, flying);
            }
            EXPECT_EQ(cg.gs.phase, 7);
            if (dealing == 1)
                EXPECT_LE(mostInTheAir, 3);
            else
                EXPECT_GE(mostInTheAir, 9);
            menus::endGame(*app);
            if (HasFailure()) break;
        }
    }
    tableclicks::hooks().mainMenuToggle = formToggle;
    Unit1::unregisterFrameworkServices();
}

}  // namespace
