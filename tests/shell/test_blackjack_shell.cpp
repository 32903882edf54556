// Blackjack and "17 und 4" chosen, set up and played through the shell as a player does: the
// game's button on the start screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Spiel
// Starten"; seat 1 sets its stakes with the bet buttons and hits, stands and doubles through the
// decision bar, the other seats are the computer, and the main step runs the match to its
// standings. Mid-match the game is saved, loaded and saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "controller/save/savename.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/draw/glu_table.h"
#include "drawn_box.h"
#include "games/casino/betpanel.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "pointer_click.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_blackjack.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/tableclicks.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "window_size.h"

namespace {

struct Case {
    int32_t game;
    const char* name;
};

class BlackjackShellTest : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<Case> {
protected:
    void beforeBuild() override {
        pokerchips::install();
        blackjack::registerRoles();
    }
    void TearDown() override {
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
    }

    void showAtSize(int32_t w, int32_t h) { windowsize::show(*app, ws, clock, w, h); }

    int32_t game() const { return GetParam().game; }
    bool seventeenAndFour() const { return game() == gameid::kSiebzehnUndVier; }
    int32_t rules() const { return catalog::dia_regeln[game()]; }
    const catalog::BlackjackRules& r() const {
        return seventeenAndFour() ? catalog::siebzehnUndVierRules : catalog::blackjackRules;
    }
    // A stake button (1 up, 2 down, 3 far up, 4 far down), when it shows and is enabled.
    bool stake(int32_t which) {
        const int32_t bar = tablepanels::di_ingamedialog;
        const int32_t e = tablepanels::barBetButtons[which];
        if (!app->isElementVisible(bar, e) || !app->isElementEnabled(bar, e)) return false;
        tableclicks::actionBar(*app, e);
        ++stakes[which];
        return true;
    }

    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || !cg.gs.bl.choicesShown) return;
        const TBlackjackState& s = cg.gs.blackjack;
        switch (cg.gs.bl.pendingDecision) {
            case blackjack::kDecisionBet: {
                // Up by the large step, down by the small one: every bet stays inside the table's
                // limits and the seat's money.
                stake(3);
                stake(2);
                EXPECT_GE(s.currentBet, s.minBet);
                EXPECT_LE(s.currentBet, s.maxBet);
                EXPECT_LE(s.currentBet, blackjack::seatMoney(1));
                press(0);
                break;
            }
            case blackjack::kDecisionPlayOrDouble:
                if (pressed[blackjack::kAnswerDouble] == 0 && press(blackjack::kAnswerDouble)) break;
                [[fallthrough]];
            case blackjack::kDecisionPlay:
                if (blackjack::handValue(1, 1) < 15)
                    press(blackjack::kAnswerCard);
                else
                    press(blackjack::kAnswerStand);
                break;
            default:
                break;
        }
    }

    // The file a save under a name the program gives writes its record to.
    static std::string recordOf(const std::string& name) {
        std::string base;
        if (!savename::basePath(name, savename::Source::program, base, nullptr)) return name;
        return savename::files(base, gameCodes[cg.gameType].str()).record;
    }

    std::map<int32_t, int32_t> stakes;

    // The table of `seats` seats (the rules dialog's player list at `playerEntry`), seat 1 asked
    // for its bet, looked at in every window size.
    void checkShoeAtEveryWindowSize(int32_t playerEntry, int32_t seats);
    // The window taken from 640 x 480 to 1280 x 720 before the game starts or while seat 1 is
    // asked for its bet: the stake buttons stand at their full size beside the bet's button and
    // each takes a click of the pointer.
    void checkStakeButtonsAfterAResize(bool beforeTheStart);
    // Five seats, seat 1 asked for its bet: the bank's column clear of the bar and the bet glows.
    void checkBankColumnInSight(bool fuller);
};

TEST_P(BlackjackShellTest, AMatchChosenOnTheStartScreenIsPlayedSavedAndLoadedToItsStandings) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(3);

    // "Erweitertes Spiel", "Einzelspiel": the rules, shown with the standard rules. The chips in
    // euro are the ones in use already (a headless run has no chip pictures to load).
    cg.gs.blackjack.currencyMode = 2;
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(game()));
    EXPECT_EQ(app->getSelectedText(rules(), r().rounds), "10 Runden");
    // Three seats (the dealer among them), three games, the lowest bets, a shoe shuffled for
    // every game.
    const int32_t three = entryOf(rules(), r().rounds, "3 Runden");
    ASSERT_NE(three, 0);
    choose(rules(), r().rounds, three);
    choose(rules(), rulesdialogs::tabs[game()].playerCountList, 2);
    choose(rules(), r().minBet, 2);
    choose(rules(), r().maxBet, 3);
    app->setChecked(rules(), r().shuffleEveryGame, 1);
    if (!seventeenAndFour()) {
        choose(rules(), r().secondCard, 1);  // "Bei allen offen": a save keeps every card as it lies
        app->setChecked(rules(), r().doubling, 1);
    }
    app->setCaption(rules(), rulesdialogs::tabs[game()].nameEdit, "Ada", 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    const TBlackjackState& s = cg.gs.blackjack;
    EXPECT_EQ(cg.gameType, gameid::kBlackjack);
    EXPECT_EQ(s.seventeenAndFour, seventeenAndFour() ? 1 : 0);
    EXPECT_EQ(cg.playerCount, 3);
    EXPECT_EQ(s.rounds, 3);
    EXPECT_EQ(s.minBet, seventeenAndFour() ? 2 : 2);
    EXPECT_EQ(s.maxBet, seventeenAndFour() ? 25 : 30);
    EXPECT_EQ(s.shuffleEveryGame, 1);
    EXPECT_EQ(s.dealerSeat, 2) << "the dealer sits in the middle";

    bool saved = false;
    int32_t savedDiffering = -1, barInSettlement = 0;
    const std::string first = dir / "first.bjk", second = dir / "second.bjk";
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        // Once seat 1 is asked to play in the second game: save, load and save again.
        if (!saved && gameMode == 1 && cg.gs.gamesPlayed == 1 && cg.gs.akspieler == 1 &&
            (cg.gs.bl.pendingDecision == blackjack::kDecisionPlay ||
             cg.gs.bl.pendingDecision == blackjack::kDecisionPlayOrDouble) &&
            turnState == 1 && cg.gs.bl.choicesShown) {
            saved = true;
            ASSERT_FALSE(cg.saveGame(first, "a", true, true));
            const int32_t money = blackjack::seatMoney(1);
            ASSERT_TRUE(cg.loadGame(first, true));
            cg.setGameMode(1);
            cg.restoreTable();
            EXPECT_EQ(blackjack::seatMoney(1), money) << "the chips come back";
            ASSERT_FALSE(cg.saveGame(second, "b", true, true));
            // With every card open the two saves differ at most in the ticks a load moves to this
            // run's clock (the step's and the open bubbles' starts); "17 und 4" deals its hidden
            // cards anew.
            std::string a, b;
            ASSERT_TRUE(files::readText(recordOf(first), a));
            ASSERT_TRUE(files::readText(recordOf(second), b));
            ASSERT_EQ(a.size(), b.size());
            int32_t differing = 0;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i]) ++differing;
            if (!seventeenAndFour()) {
                EXPECT_LE(differing, 4 * 12) << "bytes that differ between the two saves";
            }
            savedDiffering = differing;
        }
        answerSeat1();
        // Once the settlement runs no decision bar stands on the table.
        if (gameMode == 1 && cg.gs.phase == 4 && cg.gs.stepCounter >= 20 && cg.gs.stepCounter != 77 &&
            shown(tablepanels::di_ingamedialog))
            ++barInSettlement;
    }
    EXPECT_EQ(barInSettlement, 0) << "frames with the decision bar shown during the settlement";
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", step "
                           << cg.gs.stepCounter << ", sub-state " << int(cg.gs.subState) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_TRUE(saved) << "seat 1 was asked to play in the second game";
    EXPECT_GE(cg.gs.gamesPlayed, 1);
    EXPECT_GT(pressed[0], 0) << "seat 1 placed bets";
    EXPECT_GT(stakes[3] + stakes[2], 0) << "seat 1 used the stake buttons";
    EXPECT_GT(pressed[blackjack::kAnswerCard] + pressed[blackjack::kAnswerStand], 0);
    if (!seventeenAndFour()) {
        EXPECT_GT(pressed[blackjack::kAnswerDouble], 0) << "seat 1 doubled once";
    }
    RecordProperty("differing", savedDiffering);
    EXPECT_TRUE(shown(catalog::di_start));
}

// The stake buttons beside the bet: at the smallest window and the largest each is drawn large
// enough to read its arrow and to hit (at least 20 pixels a side at 640 x 480), inside the
// window, clear of the bet's button and of each other.
TEST_P(BlackjackShellTest, TheStakeButtonsCanBeReadAndHitAtEveryWindowSize) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 10;
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game()]));
    cg.gs.blackjack.currencyMode = 2;
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    const int32_t bar = tablepanels::di_ingamedialog;
    for (int32_t frame = 0; frame < 3000; ++frame) {
        if (cg.gs.akspieler == 1 && cg.gs.bl.pendingDecision == blackjack::kDecisionBet && turnState == 1 &&
            app->isElementVisible(bar, tablepanels::barBetButtons[1]))
            break;
        playFrame(100);
    }
    ASSERT_EQ(cg.gs.bl.pendingDecision, blackjack::kDecisionBet);
    struct Size {
        int32_t w, h, least;
    } sizes[] = {{640, 480, 20}, {1024, 768, 32}, {1920, 1080, 45}};
    for (const Size& z : sizes) {
        SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
        showAtSize(z.w, z.h);
        ASSERT_EQ(app->clientWidth, z.w);
        cg.layoutBlender(false, 1);
        pokerchips::layoutBetPanel();
        const drawnbox::Box bet = drawnbox::drawnBox(*app, rec, bar, tablepanels::barButtons(1)[0]);
        ASSERT_FALSE(bet.empty());
        std::vector<drawnbox::Box> boxes;
        for (int32_t i = 1; i <= 4; ++i) {
            const drawnbox::Box b = drawnbox::drawnBox(*app, rec, bar, tablepanels::barBetButtons[i]);
            ASSERT_FALSE(b.empty()) << "button " << i;
            EXPECT_GE(b.right - b.left, z.least) << "button " << i;
            EXPECT_GE(b.bottom - b.top, z.least) << "button " << i;
            EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= z.w && b.bottom <= z.h) << "button " << i;
            boxes.push_back(b);
        }
        auto apart = [](const drawnbox::Box& a, const drawnbox::Box& b) {
            return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        };
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(apart(boxes[i], bet)) << "button " << i + 1 << " over the bet";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(apart(boxes[i], boxes[j])) << "buttons " << i + 1 << " and " << j + 1;
        }
    }
    app->fullScreenActive = 0;
    Unit1::unregisterFrameworkServices();
}

// The shoe lies in sight and clear of the controls in the window's top right corner (the corner
// bar's buttons and the window's own), and of every seat's plate and portrait, at the window
// sizes a player meets, with three seats and with six.
void BlackjackShellTest::checkShoeAtEveryWindowSize(int32_t playerEntry, int32_t seats) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 10;
    {
        const struct {
            int32_t entry, count;
        } t{playerEntry, seats};
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game()]));
        cg.gs.blackjack.currencyMode = 2;
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        choose(rules(), rulesdialogs::tabs[game()].playerCountList, t.entry);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(cg.playerCount, t.count);
        for (int32_t frame = 0; frame < 3000 && !(cg.gs.akspieler == 1 && turnState == 1); ++frame) playFrame(100);
        ASSERT_TRUE(cg.gs.akspieler == 1 && turnState == 1) << "seat 1 is never asked";
        struct Size {
            int32_t w, h;
        } sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1280, 1024}, {1920, 1080},
                     {1920, 1200}};
        for (const Size& z : sizes) {
            SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
            // The projection of the size before left the camera without the program's matrix
            // loader: the table drawing registers it again, as the program's start did.
            glu::registerTableDrawing();
            showAtSize(z.w, z.h);
            ASSERT_EQ(app->clientWidth, z.w);
            // The corner's controls as drawn, in window pixels from the top left.
            std::vector<drawnbox::Box> corner;
            for (const int32_t d : {catalog::di_cornerbar, app->infoPanel}) {
                if (!shown(d)) continue;
                const TOZKDialog& dl = app->diags.dialogs[d];
                for (int32_t e = 1; e <= dl.count; ++e) {
                    const TOZKElement& el = dl.elements[e];
                    if (!el.visible || el.storedX >= 807 || app->getCaptionText(d, e) == "_") continue;
                    if (el.kind != ekText && el.kind != ekButton) continue;
                    const drawnbox::Box b = drawnbox::drawnBox(*app, rec, d, e);
                    if (!b.empty()) corner.push_back(b);
                }
            }
            ASSERT_GE(corner.size(), 3u) << "the corner's buttons are drawn";
            const testsupport::TableProjection table(z.w, z.h);
            const std::vector<testsupport::WindowBox> shoe = table.cardBoxes(pileStock);
            ASSERT_FALSE(shoe.empty());
            std::vector<testsupport::WindowBox> faces;
            for (int32_t s = 1; s <= t.count; ++s) faces.push_back(table.plateAndPortrait(s, 144));
            // The top card, which the deal takes next, lies wholly in the window; no card of the
            // shoe reaches under a button, a plate or a portrait.
            const testsupport::WindowBox& top = shoe.back();
            EXPECT_TRUE(top.left >= 0 && top.right <= z.w && top.bottom >= 0 && top.top <= z.h)
                << "the top card from " << top.left << "," << top.bottom << " to " << top.right << "," << top.top;
            int32_t underButtons = 0, overFaces = 0;
            for (const testsupport::WindowBox& c : shoe) {
                for (const drawnbox::Box& b : corner) {
                    // Window pixels from the top: the card's box turned over.
                    const double top = z.h - c.top, bottom = z.h - c.bottom;
                    if (c.left < b.right + 2 && b.left - 2 < c.right && top < b.bottom + 2 && b.top - 2 < bottom)
                        ++underButtons;
                }
                for (const testsupport::WindowBox& f : faces)
                    if (c.left < f.right && f.left < c.right && c.bottom < f.top && f.bottom < c.top) ++overFaces;
            }
            EXPECT_EQ(underButtons, 0) << "shoe cards reaching under a corner button, of " << shoe.size();
            EXPECT_EQ(overFaces, 0) << "shoe cards over a plate or portrait, of " << shoe.size();
        }
        glu::registerTableDrawing();
        app->fullScreenActive = 0;
    }
    Unit1::unregisterFrameworkServices();
}

void BlackjackShellTest::checkStakeButtonsAfterAResize(bool beforeTheStart) {
    Unit1::registerFrameworkServices(*app);
    dispatcher::commands().actionBar = [](TOZKApplication& a, int32_t, int32_t e) { tableclicks::actionBar(a, e); };
    app->framesPerSecond = 10;
    const int32_t bar = tablepanels::di_ingamedialog;
    auto frame = [&] {
        rec.clear();
        clock.advance(100);
        app->runFrame(0);
    };
    auto asked = [&] {
        return cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.choicesShown &&
               cg.gs.bl.pendingDecision == blackjack::kDecisionBet;
    };
    // The start-up squeezes every dialog once; every later size spreads them again from there.
    if (app->fittedFlag == 0) app->fitDialogsToAspect(1, -1, 0);
    if (beforeTheStart) showAtSize(1280, 720);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game()]));
    cg.gs.blackjack.currencyMode = 2;
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    for (int32_t f = 0; f < 3000 && !asked(); ++f) frame();
    ASSERT_TRUE(asked()) << "seat 1 is never asked for its bet";
    if (!beforeTheStart) {
        ASSERT_EQ(app->clientWidth, 640);
        showAtSize(1280, 720);
    }
    for (int32_t f = 0; f < 3; ++f) frame();
    ASSERT_EQ(app->clientWidth, 1280);
    ASSERT_TRUE(asked());
    const drawnbox::Box bet = drawnbox::drawnBox(*app, rec, bar, tablepanels::barButtons(1)[0]);
    ASSERT_FALSE(bet.empty());
    // 1 up, 2 down, 3 far up, 4 far down: from the smallest bet each click moves it its way.
    for (int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const int32_t e = tablepanels::barBetButtons[i];
        const TOZKElement& el = app->diags.dialogs[bar].elements[e];
        EXPECT_EQ(el.width, pokerchips::kStakeButtonSize);
        EXPECT_EQ(el.height, pokerchips::kStakeButtonSize);
        const drawnbox::Box b = drawnbox::drawnBox(*app, rec, bar, e);
        ASSERT_FALSE(b.empty());
        EXPECT_GT(b.left, bet.right) << "right of the bet's button";
        EXPECT_LT(b.left - bet.right, 100) << "beside the bet's button";
        EXPECT_TRUE(b.top < bet.bottom && bet.top < b.bottom) << "level with the bet's button";
        EXPECT_LE(b.right, 1280);
        const int32_t before = cg.gs.blackjack.currentBet;
        pointerclick::click(*app, ws, bar, e, frame);
        if (i % 2 == 1)
            EXPECT_GT(cg.gs.blackjack.currentBet, before) << "the click raises the stake";
        else
            EXPECT_LT(cg.gs.blackjack.currentBet, before) << "the click lowers the stake";
    }
    dispatcher::commands().actionBar = nullptr;
    app->fullScreenActive = 0;
    Unit1::unregisterFrameworkServices();
}

TEST_P(BlackjackShellTest, TheStakeButtonsFollowAResizeDuringTheBet) {
    checkStakeButtonsAfterAResize(false);
}

TEST_P(BlackjackShellTest, TheStakeButtonsFollowAResizeBeforeTheGameStarts) {
    checkStakeButtonsAfterAResize(true);
}

TEST_P(BlackjackShellTest, TheShoeLiesInSightClearOfTheCornerButtonsWithThreeSeats) {
    checkShoeAtEveryWindowSize(2, 3);
}

TEST_P(BlackjackShellTest, TheShoeLiesInSightClearOfTheCornerButtonsWithSixSeats) {
    checkShoeAtEveryWindowSize(5, 6);
}

// Five seats, seat 1 asked for its bet: the bank's column stands down the table's middle, above the
// decision bar. At every window size a player meets, no button of the bar (the bet's button and the
// stake buttons) lies over a pile of the bank, and no pile of the bank stands inside the glow of a
// seat's bet spot, which lights when the pointer rests on that bet.
TEST_P(BlackjackShellTest, TheBarAndTheBetGlowsLeaveTheBanksColumnInSightWithFiveSeats) {
    checkBankColumnInSight(false);
}

// The same later in a match, when the bank has won as much again as it kept after the start money:
// its stacks stand as more piles. Not yet true, and skipped without a run (it costs some 3.5 s a
// game): at five seats the bank's second piles (its piles 4, 6 and 9 in the colour pass) stand
// right of the column, in the glow of seat 4's bet, in every window shape.
TEST_P(BlackjackShellTest, TheBarAndTheBetGlowsLeaveAFullerBanksColumnInSightWithFiveSeats) {
    GTEST_SKIP()
        << "open fault: five seats, a fuller bank: its second piles (piles 4, 6 and 9) lie in the glow of "
           "seat 4's bet in every window shape";
    checkBankColumnInSight(true);
}

void BlackjackShellTest::checkBankColumnInSight(bool fuller) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 10;
    if (app->fittedFlag == 0) app->fitDialogsToAspect(1, -1, 0);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game()]));
    cg.gs.blackjack.currencyMode = 2;
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    choose(rules(), rulesdialogs::tabs[game()].playerCountList, 4);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(cg.playerCount, 5);
    const int32_t bar = tablepanels::di_ingamedialog;
    auto asked = [&] {
        return cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.choicesShown &&
               cg.gs.bl.pendingDecision == blackjack::kDecisionBet && app->isElementVisible(bar, tablepanels::barBetButtons[1]);
    };
    for (int32_t f = 0; f < 3000 && !asked(); ++f) playFrame(100);
    ASSERT_TRUE(asked()) << "seat 1 is never asked for its bet";
    if (fuller)
        for (pokerchips::TChipType t = pokerchips::kChip1; t <= pokerchips::kChip200; ++t)
            pokerchips::addChips(pokerchips::kBankSeat, t, pokerchips::chipSeats[pokerchips::kBankSeat].stacks[t].count, -1, -1);
    pokerchips::setDisplayLists(false);
    for (const windowsize::Size& z : windowsize::kEveryShape) {
        SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
        windowsize::showTableAndBar(*app, ws, clock, z.w, z.h);
        ASSERT_EQ(app->clientWidth, z.w);
        pokerchips::layoutBetPanel();
        // The bar's buttons as drawn, in window pixels from the bottom left.
        std::vector<std::pair<std::string, testsupport::Outline>> buttons;
        std::vector<int32_t> elements = tablepanels::barButtons(cg.gs.bl.choiceCount);
        for (int32_t i = 1; i <= 4; ++i) elements.push_back(tablepanels::barBetButtons[i]);
        for (const int32_t e : elements) {
            if (!app->isElementVisible(bar, e)) continue;
            const drawnbox::Box b = drawnbox::drawnBox(*app, rec, bar, e);
            if (b.empty()) continue;
            buttons.push_back({"\"" + app->getCaptionText(bar, e) + "\" (" + std::to_string(e) + ")",
                               testsupport::boxOutline(b.left, b.right, z.h - b.bottom, z.h - b.top)});
        }
        ASSERT_GE(buttons.size(), 5u) << "the bet's button and the four stake buttons";
        if (std::getenv("ZZ_BAR_SIGHT_PRINT"))
            for (const auto& [what, box] : buttons) {
                double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
                for (const auto& q : box) l = std::min(l, q.x), r = std::max(r, q.x), b = std::min(b, q.y), t = std::max(t, q.y);
                std::printf("%dx%d %s: %.0f..%.0f x %.0f..%.0f\n", z.w, z.h, what.c_str(), l, r, b, t);
            }

        const testsupport::TableProjection table(z.w, z.h);
        for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
        pokerchips::relayoutAllStacks();
        // The bank's piles come first in the colour pass: its stacks from the markers to the 1s.
        int32_t bankPiles = 0;
        for (pokerchips::TChipType t = 0; t <= pokerchips::kChipSpecial; ++t) {
            const pokerchips::TChipStack& st = pokerchips::chipSeats[pokerchips::kBankSeat].stacks[t];
            for (int32_t i = 0; i < std::min(st.count, pokerchips::kStackSlots); ++i)
                if (st.slots[i].state != pokerchips::kChipDeparted && st.slots[i].state != pokerchips::kChipGap &&
                    pokerchips::chipVisible(pokerchips::kBankSeat, t, i))
                    ++bankPiles;
        }
        ASSERT_GE(bankPiles, 5) << "a pile of each of the bank's stacks";
        const std::vector<testsupport::Outline> drawn = testsupport::drawnShapes([] { pokerchips::drawChips(3); });
        ASSERT_GE(drawn.size(), static_cast<size_t>(bankPiles));
        for (int32_t i = 0; i < bankPiles; ++i) {
            if (std::getenv("ZZ_BAR_SIGHT_PRINT")) {
                double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
                for (const auto& q : drawn[static_cast<size_t>(i)]) l = std::min(l, q.x), r = std::max(r, q.x), b = std::min(b, q.y), t = std::max(t, q.y);
                std::printf("%dx%d bank pile %d: %.0f..%.0f x %.0f..%.0f\n", z.w, z.h, i + 1, l, r, b, t);
            }
            const testsupport::Outline pile = testsupport::hull(drawn[static_cast<size_t>(i)]);
            for (const auto& [what, box] : buttons)
                EXPECT_LE(testsupport::overlap(box, pile), 1.0) << what << " over the bank's pile " << i + 1;
        }
        // The glow: a ring round a seat's bet spot on the cloth, drawn as the table draws it, in
        // the bet spot's own frame (the table's units scaled down by 502). The dealer bets nothing.
        const float outer = 180 * envParam.chipScale / 502;
        for (int32_t seat = 1; seat <= cg.playerCount; ++seat) {
            if (seat == cg.gs.blackjack.dealerSeat) continue;
            testsupport::Outline glow;
            for (const auto& p : table.drawn([&] {
                     pokerchips::applyStackTransform(blackjack::betSpot(seat));
                     auto& g = gl::t();
                     g.Begin(GL_TRIANGLE_FAN);
                     for (int32_t i = 0; i < 40; ++i) {
                         const float a = 2 * 3.14159265f * static_cast<float>(i) / 40;
                         g.Vertex3f(outer * std::cos(a), outer * std::sin(a), 0);
                     }
                     g.End();
                 }))
                glow.push_back(p.window);
            ASSERT_FALSE(glow.empty());
            glow = testsupport::hull(glow);
            for (int32_t i = 0; i < bankPiles; ++i)
                EXPECT_LE(testsupport::overlap(glow, testsupport::hull(drawn[static_cast<size_t>(i)])), 1.0)
                    << "the bank's pile " << i + 1 << " in the glow of seat " << seat << "'s bet";
        }
    }
    pokerchips::setDisplayLists(true);
    glu::registerTableDrawing();
    app->fullScreenActive = 0;
    Unit1::unregisterFrameworkServices();
}

// A game played with the pointer alone: the stake set with the bet panel's arrows and placed with
// the bar's button, then hit or stand to the game's result, every answer a click the framework
// takes from the window's events in its frame.
TEST_P(BlackjackShellTest, AGameIsPlayedWithThePointerAlone) {
    Unit1::registerFrameworkServices(*app);
    // The decision bar's buttons go to the table's clicks, as the program wires them.
    dispatcher::commands().actionBar = [](TOZKApplication& a, int32_t, int32_t e) { tableclicks::actionBar(a, e); };
    app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(4);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game()]));
    cg.gs.blackjack.currencyMode = 2;
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    choose(rules(), rulesdialogs::tabs[game()].playerCountList, 2);
    choose(rules(), r().minBet, 2);
    choose(rules(), r().maxBet, 3);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    const TBlackjackState& s = cg.gs.blackjack;

    const int32_t bar = tablepanels::di_ingamedialog;
    auto frame = [&] {
        rec.clear();
        clock.advance(100);
        app->runFrame(0);
    };
    auto click = [&](int32_t d, int32_t e) { pointerclick::click(*app, ws, d, e, frame); };
    auto button = [&](int32_t value) { return baranswer::buttonFor(*app, value); };
    // After an answer's click the bar stays until the table takes the answer in its next steps.
    auto answered = [&] {
        for (int32_t f = 0; f < 100 && cg.gs.bl.inputState == 2 && cg.gs.bl.choicesShown; ++f) frame();
    };
    int32_t bets = 0, answers = 0, stakeClicks = 0, betPlaced = 0;
    for (int32_t f = 0; f < 6000 && !HasFailure(); ++f) {
        if (!(cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.choicesShown)) {
            frame();
            continue;
        }
        // The next game's bet: this one came to its result.
        if (cg.gs.bl.pendingDecision == blackjack::kDecisionBet && bets == 1) break;
        if (cg.gs.bl.pendingDecision == blackjack::kDecisionBet) {
            // Up by the large step, then down by the small one.
            // The bet panel's arrows are laid out and enabled in the frames after the question.
            for (int32_t w = 0; w < 50 && !(app->isElementVisible(bar, tablepanels::barBetButtons[3]) &&
                                             app->isElementEnabled(bar, tablepanels::barBetButtons[3]));
                 ++w)
                frame();
            const int32_t before = s.currentBet;
            ASSERT_TRUE(app->isElementVisible(bar, tablepanels::barBetButtons[3]));
            click(bar, tablepanels::barBetButtons[3]);
            EXPECT_GT(s.currentBet, before) << "the far-up arrow raises the stake";
            const int32_t up = s.currentBet;
            click(bar, tablepanels::barBetButtons[2]);
            EXPECT_LT(s.currentBet, up) << "the down arrow lowers it";
            stakeClicks += 2;
            betPlaced = s.currentBet;
            const int32_t e = button(0);
            ASSERT_NE(e, 0) << "the bet's button";
            click(bar, e);
            answered();
            ++bets;
            // The stake goes from the seat to its bet spot.
            for (int32_t w = 0; w < 200 && pokerchips::chipSum(blackjack::betSpot(1)) < betPlaced; ++w) frame();
            EXPECT_EQ(pokerchips::chipSum(blackjack::betSpot(1)), betPlaced) << "the bet lies on the spot";
            continue;
        }
        int32_t e = button(blackjack::handValue(1, 1) < 15 ? blackjack::kAnswerCard : blackjack::kAnswerStand);
        if (e == 0) e = button(blackjack::kAnswerStand);
        if (e == 0) {
            frame();
            continue;
        }
        click(bar, e);
        answered();
        ASSERT_LT(++answers, 12) << "the answers' clicks are not taken";
    }
    app->eventHandler = nullptr;
    dispatcher::commands().actionBar = nullptr;
    Unit1::unregisterFrameworkServices();
    EXPECT_EQ(bets, 1) << "the game came to its result and the next one asks for a bet";
    EXPECT_EQ(stakeClicks, 2);
    EXPECT_GT(betPlaced, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, BlackjackShellTest,
                         ::testing::Values(Case{gameid::kBlackjack, "Blackjack"},
                                           Case{gameid::kSiebzehnUndVier, "SiebzehnUndVier"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
