// The action bar follows the decision it asks: the player answers one decision at the bar, the
// game opens the next, and the bar then shows that decision's buttons and no other. A button of the
// decision before that stayed on screen (fading out over the new bar) would take no click: the
// framework takes clicks only on elements that are shown, so the player would press a button that
// does nothing. Each case answers decision A by a click, lays out decision B as the game's turn
// does, steps the frames' fades, and then checks what is drawn and what a click there does.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/tableclicks.h"

namespace {

class BarFollowsDecision : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override { cardgames::registerAll(); }
    void TearDown() override {
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    // One frame's fades, `ms` after the frame before.
    void frame(uint32_t ms) {
        clock.advance(ms);
        app->updateFades();
    }

    // Element e of the bar as the framework draws it: shown, or still fading out.
    bool drawn(int32_t e) {
        const TOZKElement& el = app->diags.dialogs[tablepanels::di_ingamedialog].elements[e];
        return el.visible || TOZKApplication::isFadeVisible(el.fade);
    }

    // The window pixel in the middle of element e of the bar.
    std::pair<int32_t, int32_t> middleOf(int32_t e) {
        const TOZKDialog& dl = app->diags.dialogs[tablepanels::di_ingamedialog];
        const TOZKElement& el = dl.elements[e];
        const double x = (dl.x + el.x + el.width / 2.0) * app->clientWidth / 807.0;
        const double y = (dl.top + el.y + el.height / 2.0) * app->clientHeight / 607.0;
        return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    }

    // A click as the pointer makes it: over and down, where the framework finds what it presses;
    // a press on a bar button goes to the bar's handler as the shell's dispatcher sends it.
    void clickAt(std::pair<int32_t, int32_t> p) {
        std::vector<int32_t> pressed;
        app->pressCallback = [&pressed](int32_t d, int32_t e) {
            if (d == tablepanels::di_ingamedialog) pressed.push_back(e);
        };
        app->routeMouse(p.first, p.second, 1, 1, 0, 0);
        app->routeMouse(p.first, p.second, 2, 1, 0, 0);
        app->routeMouse(-100, -100, 1, 1, 0, 0);
        app->pressCallback = nullptr;
        for (int32_t e : pressed)
            tableclicks::actionBar(*app, e);
    }

    // The bar's answer elements whose caption the player reads now.
    std::set<int32_t> drawnAnswers() {
        std::set<int32_t> out;
        for (int32_t e = tablepanels::firstAnswerElement(); e <= tablepanels::lastAnswerElement(); ++e)
            if (drawn(e)) out.insert(e);
        return out;
    }
};

struct DecisionStep {
    int32_t kind;              // the decision the game builds
    int32_t pendingFirst = 0;  // what the turn sets open before it builds (Zib-Zib's plain turn: 1)
};

struct FollowCase {
    const char* name;
    int32_t game;
    DecisionStep a, b;
    int32_t answerA;  // the answer the player gives A
    std::vector<int32_t> answersB;  // B's answers, in the bar's order
};

TEST_F(BarFollowsDecision, TheBarShowsOnlyTheOpenDecisionsButtonsAndEachOneIsTaken) {
    const std::vector<FollowCase> cases = {
        // The plain turn after "Weiter": a card or the stock, no answer.
        {"Zib-Zib, a plain turn after Weiter", gameid::kZibZib, {37}, {0, 1}, 37, {}},
        // The discard after "Fertig" of the lay-out: a card, no answer.
        {"Romme, the discard after the lay-out", gameid::kRomme, {79}, {80}, 0, {}},
        // The suit wish after "Weiter": four buttons where one stood.
        {"Zib-Zib, a suit wish after Weiter", gameid::kZibZib, {37}, {33, 1}, 37, {1, 2, 3, 4}},
        // The lay-out's two buttons after a lone "Weiter".
        {"Romme, the lay-out after Weiter", gameid::kRomme, {37}, {79}, 37, {79, 0}},
    };
    // The program's start as far as the table's clicks go: the dialogs spread to the window, the
    // shell's commands joined to the framework's events.
    app->fitDialogsToAspect(1, -1, 0);
    Unit1::registerFrameworkServices(*app);
    gameMode = 1;
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        cg.gameType = static_cast<uint8_t>(c.game);
        cg.gs.baseGameType = static_cast<uint8_t>(c.game);
        cg.playerCount = playerCount = 2;
        cg.seats[1].kind = kSeatLocalHuman;
        cg.seats[2].kind = kSeatComputer;
        // Seat 1 holds three cards over a table card and a stock.
        cg.gs.akspieler = 1;
        for (int32_t i = 1; i <= 3; ++i)
            spieler[1].k[i].setCode(skat_1::makeCard(kRank7 + i, 1));
        spieler[1].count = 3;
        spieler[pileTrick].k[1].setCode(skat_1::makeCard(kRankKing, 2));
        spieler[pileTrick].count = 1;
        spieler[pileStock].k[1].setCode(skat_1::makeCard(kRankAce, 3));
        spieler[pileStock].count = 1;
        const int32_t bar = tablepanels::di_ingamedialog;

        // A, on screen as long as a player looks at it; answered by a click on its button.
        if (c.a.pendingFirst) cg.gs.bl.pendingDecision = c.a.pendingFirst;
        cg.showBlender(c.a.kind);
        frame(50);
        frame(400);
        int32_t buttonA = 0;
        const std::vector<int32_t> setA = tablepanels::barButtons(cg.gs.bl.choiceCount);
        for (size_t k = 0; k < setA.size(); ++k)
            if (cg.gs.bl.choiceValues[static_cast<int32_t>(k) + 1] == c.answerA) buttonA = setA[k];
        ASSERT_NE(buttonA, 0) << "A offers no button for " << c.answerA;
        ASSERT_TRUE(drawn(buttonA));
        const std::pair<int32_t, int32_t> placeA = middleOf(buttonA);
        clickAt(placeA);
        ASSERT_EQ(cg.gs.bl.inputState, 0) << "the click on A's button was not taken";
        ASSERT_EQ(cg.gs.bl.res_ii, c.answerA);
        frame(50);

        // B, as the game's next step opens it, a frame later.
        if (c.b.pendingFirst) cg.gs.bl.pendingDecision = c.b.pendingFirst;
        cg.showBlender(c.b.kind);
        frame(50);
        ASSERT_TRUE(app->diags.dialogs[bar].shown);
        const std::vector<int32_t> setB =
            c.answersB.empty() ? std::vector<int32_t>() : tablepanels::barButtons(cg.gs.bl.choiceCount);
        const std::set<int32_t> expected(setB.begin(), setB.end());
        EXPECT_EQ(drawnAnswers(), expected) << "the bar shows other buttons than the open decision's";
        for (int32_t e : drawnAnswers())
            EXPECT_TRUE(app->diags.dialogs[bar].elements[e].visible)
                << "button " << e << " (\"" << app->getCaptionText(bar, e) << "\") is drawn but takes no click";

        if (c.answersB.empty()) {
            // Where A's button stood a click answers nothing.
            cg.gs.bl.inputState = 2;
            clickAt(placeA);
            EXPECT_EQ(cg.gs.bl.inputState, 2) << "a click where A's button stood was taken as an answer";
            continue;
        }
        // Each of B's buttons: a click on one the decision enables gives its answer; one it
        // leaves disabled (the lay-out without a meld raised) takes nothing.
        ASSERT_EQ(static_cast<size_t>(cg.gs.bl.choiceCount), c.answersB.size());
        int32_t enabled = 0;
        for (size_t k = 0; k < setB.size(); ++k) {
            const bool on = app->diags.dialogs[bar].elements[setB[k]].enabled;
            enabled += on;
            cg.gs.bl.inputState = 2;
            cg.gs.bl.res_ii = -1;
            app->openDialog(bar);
            clickAt(middleOf(setB[k]));
            EXPECT_EQ(cg.gs.bl.inputState, on ? 0 : 2) << "button " << k + 1 << (on ? " was not taken" : " was taken");
            if (on) EXPECT_EQ(cg.gs.bl.res_ii, c.answersB[k]) << "button " << k + 1;
        }
        EXPECT_GT(enabled, 0) << "B offers no answer a click can give";
    }
}

}  // namespace
