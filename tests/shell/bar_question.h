// A game chosen on the start screen and started with its standard rules (or another table size),
// played by the computer seats until the decision bar asks seat 1 something while it holds its
// cards: the shell tests that look at the bar beside the player's hand start from there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bar_answer.h"
#include "card_games.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/tableclicks.h"
#include "window_size.h"

namespace barquestion {

inline bool blackjackLike(int32_t game) {
    return game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}

class GameAtTheBar : public scorelisttest::ScoreListTest {
protected:
    // The game the test plays.
    virtual int32_t game() const = 0;

    void beforeBuild() override {
        if (blackjackLike(game())) {
            pokerchips::install();
            blackjack::registerRoles();
        }
        if (game() == gameid::kPoker) {
            poker::registerRoles();
            pokerchips::install();
            poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
        }
        cardgames::registerAll();
    }
    // The most seats the game's rules offer (0: the game seats a fixed number).
    int32_t largestTable() {
        const int32_t list = rulesdialogs::tabs[game()].playerCountList;
        if (list == 0) return 0;
        // The list's entries name the human's opponents' count from one up (Blackjack's with the
        // dealer): its last entry seats one more.
        return app->element(catalog::dia_regeln[game()], list)->Stringscount + 1;
    }

    // The table drawn at the card size the display options offer as `size` (1..3); the size the
    // options held before the first change is put back when the test ends.
    void useCardSize(int32_t size) {
        if (cardSizeBefore_ == 0) cardSizeBefore_ = app->getTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize);
        app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, size);
        display::setksize(*app);
    }

    void TearDown() override {
        if (cardSizeBefore_ > 0) {
            app->setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSize, cardSizeBefore_);
            display::setksize(*app);
        }
        app->fullScreenActive = 0;
        Unit1::unregisterFrameworkServices();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
        if (blackjackLike(game()) || game() == gameid::kPoker) pokerchips::uninstall();
    }

    // Blackjack's seat 1 asked to hit, stand or double (not for its bet, while it holds no card).
    static bool blackjackPlays() {
        return cg.gs.bl.choicesShown && (cg.gs.bl.pendingDecision == blackjack::kDecisionPlay ||
                                         cg.gs.bl.pendingDecision == blackjack::kDecisionPlayOrDouble);
    }

    // A question to seat 1 on the bar, its cards in its hand and at rest.
    bool barAtSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || spieler[1].count < 1) return false;
        if (glu::moveQueueCount != 0 || !shown(tablepanels::di_ingamedialog)) return false;
        return !barElements().empty();
    }

    // The question the test waits for: Blackjack's about the hand, Canasta's once seat 1 drew.
    bool wanted() {
        if (!barAtSeat1()) return false;
        if (blackjackLike(game())) return blackjackPlays();
        return game() != gameid::kCanasta || cg.gs.bl.choicesShown;
    }

    // Seat 1's turn where the bar asks nothing (the games whose first turns have no question):
    // a click on its first playable card, else on the stock.
    void playOrDraw() {
        if (cg.gs.bl.mayPlayCard) {
            for (int32_t p = 1; p <= spieler[1].count; ++p) {
                if (!glu::mayPlayCard(spieler[1].k[p].code())) continue;
                glu::pickedPile = 0;
                glu::pickedObject = p;
                tableclicks::tableClick(*app);
                return;
            }
        }
        if (cg.gs.bl.mayDraw && spieler[pileStock].count > 0) {
            glu::pickedPile = pileStock;
            glu::pickedSlot = spieler[pileStock].count;
            glu::pickedObject = 0;
            tableclicks::tableClick(*app);
        }
    }

    // The bar's buttons and info line a player sees.
    std::vector<int32_t> barElements() {
        std::vector<int32_t> out;
        const int32_t d = tablepanels::di_ingamedialog;
        const TOZKDialog& dl = app->diags.dialogs[d];
        for (int32_t e = 1; e <= dl.count; ++e) {
            const TOZKElement& el = dl.elements[e];
            if (!el.visible || app->getCaptionText(d, e).empty() || app->getCaptionText(d, e) == "_") continue;
            if (el.kind != ekText && el.kind != ekButton && el.kind != ekLabel) continue;
            out.push_back(e);
        }
        return out;
    }

    void useWindow(int32_t w, int32_t h) { windowsize::show(*app, ws, clock, w, h); }

    // The game chosen on the start screen and started from its rules dialog, `players` seats
    // chosen there (0: the rules' standard), with fast cards and short bubbles; with `seat1Deals`
    // seat 1 deals the match's first game.
    void startGame(int32_t players, bool seat1Deals) {
        ASSERT_NO_FATAL_FAILURE(startFromTheStartScreen(game(), players > 0 ? players - 1 : -1));
        if (players > 0) {
            ASSERT_EQ(cg.playerCount, players);
        }
        // The deal has not begun: seat 1 takes it.
        if (seat1Deals) cg.gs.blackjack.dealerSeat = 1;
    }

    // The computer seats play until the bar asks seat 1 (in Canasta after seat 1 drew from the
    // stock, when the bar offers to lay out or to take back; where seat 1's turns ask nothing, it
    // plays its first playable card or draws until one does; in Blackjack it bets the standing
    // stake and is asked to play its hand); two seconds more for the buttons' fade-in.
    void playToTheQuestion() {
        const int32_t g = game();
        rec.keepCalls = false;  // the frames up to the question are not looked at: only the GL state is kept
        for (int32_t f = 0; f < 6000 && !wanted(); ++f) {
            if (blackjackLike(g) && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.choicesShown &&
                cg.gs.bl.pendingDecision == blackjack::kDecisionBet) {
                baranswer::press(*app, 0);  // the standing stake
            } else if (g == gameid::kCanasta && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.mayDraw &&
                       glu::moveQueueCount == 0) {
                glu::pickedPile = pileStock;
                glu::pickedSlot = spieler[pileStock].count;
                glu::pickedObject = 0;
                tableclicks::tableClick(*app);
            } else if (g != gameid::kCanasta && cg.gs.akspieler == 1 && turnState == 1 &&
                       cg.gs.bl.inputState == 2 && glu::moveQueueCount == 0 && barElements().empty()) {
                playOrDraw();
            }
            playFrame(50);
        }
        ASSERT_TRUE(wanted()) << "the bar never asked seat 1";
        for (int32_t f = 0; f < 40; ++f)
            playFrame(50);
        ASSERT_TRUE(wanted());
        // The calls stay unkept: the checks measure by the window points they ask for, and every
        // call of the frames drawn at each window size would be kept, moved and never read.
    }

private:
    int32_t cardSizeBefore_ = 0;
};

}  // namespace barquestion
