// Hearts chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 passes by
// raising three cards of its hand and pressing the pass button, and plays by clicking a lit card;
// the other seats are computer players, and the main step runs four rounds (left, right, across,
// no passing) to the standings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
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
#include "shell/saveload.h"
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

    // Hearts chosen on the start screen and started from its rules dialog with the standard rules,
    // at twenty frames a second (the 50 ms frames of playFrame) with the display settings'
    // fastest cards and shortest pauses, as a player in a hurry chooses them.
    void startFromTheStartScreen() {
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 20;
        app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        app->setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        rng::setSeed(9);
        ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kHearts));
    }

    // Frames with seat 1 answered by script until `done` holds; false when the cap came first.
    template <typename Done>
    bool playUntil(Done done, int32_t cap = 20000) {
        if (done()) return true;
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        for (int32_t frame = 0; frame < cap; ++frame) {
            playFrame(50);
            if (done()) return true;
            answerSeat1();
            if (HasFatalFailure()) return false;
        }
        return done();
    }

    // Where the game stands, for a message.
    std::string state() {
        return "mode " + std::to_string(gameMode) + ", seat " + std::to_string(cg.gs.akspieler) + ", turn " +
               std::to_string(turnState) + ", input " + std::to_string(cg.gs.bl.inputState) + ", decision " +
               std::to_string(cg.gs.bl.pendingDecision) + ", sub-state " + std::to_string(cg.gs.subState) +
               ", raised " + std::to_string(raisedCount()) + ", flights " + std::to_string(glu::moveQueueCount) +
               ", awaited " + std::to_string(cg.gs.bl.awaitArrival) + ", dialog " + std::to_string(app->currentDialog) + ", round " + std::to_string(cg.gs.gamesPlayed) + ", tricks " + std::to_string(cg.gs.hearts.tricksPlayed) + ", results " + std::to_string(resultBoxes.size()) + ", limit " + std::to_string(cg.gs.hearts.roundsLimit);
    }

    // Seat 1 may act now: its decision open, nothing in flight.
    static bool seat1Decides(int32_t decision) {
        return gameMode == 1 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               glu::moveQueueCount == 0 && cg.gs.bl.pendingDecision == decision;
    }

    // What the table and the round hold, to compare a loaded game with the saved one.
    static std::vector<int32_t> table() {
        std::vector<int32_t> t;
        for (int32_t p = 1; p <= kPileCount; ++p) {
            t.push_back(-p);
            for (int32_t i = 1; i <= spieler[p].count; ++i)
                t.push_back(spieler[p].k[i].rank * 10 + spieler[p].k[i].suit);
        }
        const THeartsState& h = cg.gs.hearts;
        for (const THand* list : {&h.trick, &h.history, &h.legal})
            for (int32_t i = 1; i <= list->anz; ++i)
                t.push_back(list->k[i].rank * 1000 + list->k[i].suit * 100 + list->k[i].id);
        for (int32_t v : std::initializer_list<int32_t>{cg.gs.phase, cg.gs.subState, cg.gs.akspieler,
                                                        cg.gs.bl.pendingDecision, cg.gs.gamesPlayed, h.passDirection,
                                                        h.heartsBroken, h.cardPosition, h.tricksPlayed})
            t.push_back(v);
        return t;
    }

    // The corner bar's save under a typed name; the game runs on.
    void saveAs(const std::string& name) {
        const catalog::FileElements& f = catalog::speichern;
        cg.setGameMode(2);
        saveload::showspeichern(*app, false);
        ASSERT_TRUE(shown(catalog::di_speichern));
        app->setCaption(catalog::di_speichern, f.nameEdit, name, 0);
        saveload::slrefresh(*app);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_speichern, f.ok);
        ASSERT_EQ(boxes->count(), 1u) << "the confirmation";
        ASSERT_FALSE(shown(catalog::di_speichern));
        ASSERT_EQ(gameMode, 1);
    }

    // The match is left for the start screen; Hearts is chosen again and the save loaded from
    // "Spiel laden" of the new-game menu.
    void leaveAndLoad(const std::string& name) {
        menus::endGame(*app);
        ASSERT_EQ(gameMode, 0);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        glu::clearMoves();
        if (!shown(catalog::di_start)) app->showDialog(catalog::di_start);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kHearts]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        constexpr int32_t kLoadEntry = 7;  // "Spiel laden"
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, kLoadEntry));
        boxes->clear();
        loadFromTheLoadScreen(name);
        if (HasFatalFailure()) return;
        ASSERT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts()[0] : "");
        ASSERT_EQ(cg.gameType, gameid::kHearts);
    }

    std::vector<int32_t> passesSeen;
    int32_t plays = 0, firstCards = 0;
};

TEST_F(HeartsShellTest, FourRoundsChosenOnTheStartScreenArePlayedThroughTheTableToTheStandings) {
    startFromTheStartScreen();
    if (HasFatalFailure()) return;

    // The Hearts rules, shown with the standard rules.
    const catalog::HeartsRules& r = catalog::heartsRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "10 Runden");
    EXPECT_EQ(app->getCaptionText(rules(), 2), "Starten");
    EXPECT_EQ(app->isChecked(rules(), r.shootTheMoon), 0);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.hearts.roundsLimit, 10);
    // The rounds list offers no four: the match is cut to four rounds, one of each pass.
    cg.gs.hearts.roundsLimit = 4;

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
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

// A round saved through the save dialog while seat 1 chooses its pass and again in the middle of
// a trick, the match left, the save loaded from the new-game menu: the same table and round, the
// loaded table uncovered, and the game plays on to the standings.
TEST_F(HeartsShellTest, ARoundSavedWhilePassingAndMidTrickIsLoadedFromTheMenuAndPlaysOn) {
    startFromTheStartScreen();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    cg.gs.hearts.roundsLimit = 1;

    struct Point {
        const char* name;
        bool (*reached)();
    } points[] = {
        {"Passen", [] { return seat1Decides(hearts::kDecisionPassLeft); }},
        {"Stich", [] { return seat1Decides(hearts::kDecisionPlay) && cg.gs.hearts.trick.anz >= 1; }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(playUntil(p.reached)) << state();
        saveAs(p.name);
        if (HasFatalFailure()) return;
        const std::vector<int32_t> saved = table();
        leaveAndLoad(p.name);
        if (HasFatalFailure()) return;
        EXPECT_EQ(table(), saved) << "the same table and round";
        EXPECT_TRUE(p.reached()) << "seat 1's decision is open again";
        for (int32_t d : {catalog::di_start, catalog::di_hauptmenue, catalog::di_neuesspiel, catalog::di_laden})
            ASSERT_FALSE(shown(d)) << "nothing covers the loaded table: " << d;
    }

    ASSERT_TRUE(playUntil([] { return gameMode == 0 && cg.gs.gamesPlayed >= 1; }))
        << "the loaded round never ended; sub-state " << int(cg.gs.subState) << ", step " << cg.gs.stepCounter;
    Unit1::unregisterFrameworkServices();
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t total = 0;
    for (int32_t s = 1; s <= 4; ++s)
        total += cg.gs.seatTotals[s];
    EXPECT_TRUE(total == 26 || total == 78) << total;
}

}  // namespace
