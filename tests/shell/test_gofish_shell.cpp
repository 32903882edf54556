// Go Fish chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 asks by raising a
// card of its hand and choosing a seat on the decision bar, hands cards over, says "go fish" and
// draws from the stock by a click on it, the other seats are computer players, and the main step
// runs the match to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/gofish.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class GoFishShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { gofish::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kGoFish]; }
    // Seat 1's answer through the decision bar: the enabled button that gives `value` (any
    // value: the first enabled one); its value, 0 when there was none.
    int32_t press(int32_t value) {
        const int32_t bar = tablepanels::di_ingamedialog;
        const std::vector<int32_t> set = tablepanels::barButtons(cg.gs.bl.choiceCount);
        for (int32_t slot = 1; slot <= cg.gs.bl.choiceCount && slot <= static_cast<int32_t>(set.size()); ++slot) {
            const int32_t v = cg.gs.bl.choiceValues[slot];
            if ((value == 0 || v == value) && app->isElementEnabled(bar, set[slot - 1])) {
                tableclicks::actionBar(*app, set[slot - 1]);
                return v;
            }
        }
        return 0;
    }

    bool anyRaised() const {
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (spieler[1].k[i].flight.active && spieler[1].k[i].flight.kind == 1 && spieler[1].k[i].flight.liftState != 1)
                return true;
        return false;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        switch (bl.pendingDecision) {
            case gofish::kDecisionAsk:
                if (!anyRaised()) {
                    // A card of the hand rises by a click on it.
                    ASSERT_TRUE(cg.multiSelect) << "seat 1 chooses its card by raising it";
                    glu::pickedPile = 0;
                    glu::pickedObject = 1 + (raises % spieler[1].count);
                    tableclicks::tableClick(*app);
                    ++raises;
                    return;
                }
                if (int32_t seat = press(0)) {
                    askedSeats.push_back(seat);
                    ++asks;
                }
                return;
            case gofish::kDecisionRefuse:
                if (press(gofish::kDecisionRefuse)) ++fished;
                return;
            case gofish::kDecisionGive:
            case gofish::kDecisionGiveMany:
                if (press(gofish::kDecisionGive)) ++handedOver;
                return;
            case gofish::kDecisionDraw:
            case gofish::kDecisionDrawNothing:
                if (bl.mayDraw && spieler[pileStock].count > 0) {
                    // The stock's top card, by a click on it.
                    glu::pickedPile = pileStock;
                    glu::pickedSlot = spieler[pileStock].count;
                    glu::pickedObject = 0;
                    tableclicks::tableClick(*app);
                    ++draws;
                } else if (press(0)) {
                    ++draws;
                }
                return;
            default:
                return;
        }
    }

    int32_t raises = 0, asks = 0, fished = 0, handedOver = 0, draws = 0;
    std::vector<int32_t> askedSeats;
};

TEST_F(GoFishShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second, as on a slow machine, and the player's display options: the fastest
    // cards and the shortest bubbles, so that the whole match plays in few frames while every frame
    // still runs the whole program.
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(4);

    // "Erweitertes Spiel", "Einzelspiel": the Go Fish rules, shown with the standard rules.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kGoFish));
    const catalog::GoFishRules& r = catalog::goFishRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "10 Runden");
    EXPECT_EQ(app->getSelectedText(rules(), r.startCards), "7 Karten");
    EXPECT_EQ(app->getSelectedText(rules(), r.emptyHand), "Nicht nachziehen");
    // The rules page shows the game's options, but not the pool choice, which it does not play.
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), rulesdialogs::tabs[gameid::kGoFish].tabRules));
    EXPECT_TRUE(app->element(rules(), r.pairs)->visible);
    EXPECT_FALSE(app->element(rules(), r.drawPool)->visible) << "the pool choice is not offered";
    // Two seats, one game.
    choose(rules(), rulesdialogs::tabs[gameid::kGoFish].playerCountList, 1);
    const int32_t one = entryOf(rules(), r.limits.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(rules(), r.limits.rounds, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.gofish.options.roundsLimit, 1);
    EXPECT_EQ(cg.gs.gofish.options.startCards, 7);

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 80000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        answerSeat1();
        if (HasFatalFailure()) break;
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler << ", sub-state "
                           << cg.gs.subState << ", step " << cg.gs.stepCounter;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(raises, 0);
    EXPECT_GT(asks, 0);
    EXPECT_GT(handedOver, 0);
    EXPECT_GT(fished, 0);
    EXPECT_GT(draws, 0);
    for (int32_t seat : askedSeats)
        EXPECT_EQ(seat, 2);
    EXPECT_FALSE(cg.multiSelect) << "hand clicks play again once Go Fish no longer asks";

    // The game's result names its scores, then the standings; the match's end returns to the
    // start screen. Every one of the thirteen ranks made one book.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find("Abrechnung") != std::string::npos) ++results;
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t books = 0;
    for (int32_t s = 1; s <= 2; ++s)
        books += cg.gs.seatTotals[s];
    EXPECT_EQ(books, 13);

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
