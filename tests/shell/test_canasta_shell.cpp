// Canasta chosen, set up and played through the shell as a player does, alone with two seats and
// in teams of four: its button on the start screen, "Erweitertes Spiel", "Einzelspiel", its rules
// dialog, "Starten"; seat 1 draws by a click on the stock, raises cards by clicks on its hand and
// lays them out with the decision bar, lays a card off by a click on a meld, takes its lays back,
// discards by a click on a hand card, and once discards a single raised card with "Fertig"; the
// other seats are computer players, and the main step runs the match to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/canasta.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"
#include "support/cardtext.h"

namespace {

class CanastaShellTest : public scorelisttest::ScoreListTest {
protected:
    // The main form makes the meld table; the game registers its roles.
    void beforeBuild() override {
        meldtable::install();
        canasta::registerRoles();
    }
    void TearDown() override {
        meldtable::uninstall();
        scorelisttest::ScoreListTest::TearDown();
    }

    int32_t rules() const { return catalog::dia_regeln[gameid::kCanasta]; }
    // Seat 1's answer through the decision bar: the enabled button that gives `value`.
    static bool raised(int32_t i) {
        const TCardFlight& f = spieler[1].k[i].flight;
        return f.active && f.kind == 1 && f.liftState != 1;
    }

    // A click on a card of seat 1's hand (it rises or sinks while seat 1 melds, else it is played).
    void clickHand(int32_t position) {
        glu::pickedPile = 0;
        glu::pickedSlot = 0;
        glu::pickedObject = position;
        tableclicks::tableClick(*app);
    }

    // A click on a table pile's card (the stock's top, a meld card).
    void clickPile(int32_t pile, int32_t slot) {
        glu::pickedPile = pile;
        glu::pickedSlot = slot;
        glu::pickedObject = 0;
        tableclicks::tableClick(*app);
    }

    // Hand positions of a meld seat 1 may lay out now and that reaches what its side still needs.
    static std::vector<int32_t> meldToLay() {
        const int32_t n = spieler[1].count;
        for (int32_t rank = 1; rank <= 13; ++rank) {
            if (rank == kRank2 || rank == kRank3) continue;
            THand sel;
            for (int32_t i = 1; i <= n; ++i)
                if (spieler[1].k[i].rank == rank) {
                    TCardCode c = spieler[1].k[i].code();
                    c.id = static_cast<int16_t>(i);
                    skat_1::handaddk(sel, c);
                }
            if (sel.anz < 3) continue;
            sel.anz = 3;  // a fourth card is left to lay off
            const int32_t need = cg.gs.can.firstMeldMinimum - cg.gs.can.laidPoints;
            // Wild cards join while points are missing, fewer than the naturals and three at most.
            const int32_t naturals = sel.anz;
            for (int32_t i = 1, wild = 0; i <= n && canasta::listPoints(sel) < need && wild < std::min(naturals - 1, 3); ++i)
                if (canasta::isWildCard(spieler[1].k[i].code())) {
                    ++wild;
                    TCardCode c = spieler[1].k[i].code();
                    c.id = static_cast<int16_t>(i);
                    skat_1::handaddk(sel, c);
                }
            if (canasta::listPoints(sel) < need || !canasta::canLayOut(sel, 1)) continue;
            std::vector<int32_t> at;
            for (int32_t i = 1; i <= sel.anz; ++i)
                at.push_back(sel.k[i].id);
            return at;
        }
        return {};
    }

    // A natural card of seat 1 that lays off onto a meld of its side, with that meld's first slot.
    static bool cardToLayOff(int32_t& position, int32_t& slot) {
        if (spieler[1].count <= 3) return false;
        THand rows;
        k12.getTeamRows(1, rows);
        for (int32_t r = 1; r <= rows.anz; ++r) {
            const int32_t row = rows.k[r].id;
            THand cards;
            k12.getRowCards(row, cards);
            const int32_t rank = canasta::meldRank(cards);
            if (rank == 0 || rank == kRank3 || rank == kRankJoker) continue;
            for (int32_t i = 1; i <= spieler[1].count; ++i) {
                TCardCode c = spieler[1].k[i].code();
                if (c.rank != rank) continue;
                c.id = static_cast<int16_t>(i);
                THand one;
                skat_1::handaddk(one, c);
                if (!k12.canLayOff(one, row)) continue;
                position = i;
                slot = k12.rows[row].k[1].id;
                return true;
            }
        }
        return false;
    }

    void lowerAll() {
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (raised(i)) clickHand(i);
    }

    void meld() {
        // A lay-off first: the card rises, the meld is clicked.
        int32_t position = 0, slot = 0;
        if (layOffs < 3 && cardToLayOff(position, slot)) {
            lowerAll();
            clickHand(position);
            ASSERT_TRUE(raised(position));
            clickPile(pileTrick, slot);
            ++layOffs;
            return;
        }
        const std::vector<int32_t> at = meldToLay();
        if (!at.empty()) {
            lowerAll();
            for (int32_t p : at) {
                clickHand(p);
                ++raises;
            }
            ASSERT_TRUE(press(canasta::kAnswerLayOut)) << "the lay-out button follows the raised cards";
            ++layOuts;
            laidThisTurn = true;
            return;
        }
        // Once, the turn's lays are taken back (they come again at the next meld decision).
        if (laidThisTurn && takeBacks == 0 && cg.gs.can.hcount > 0 && press(canasta::kAnswerTakeBack)) {
            ++takeBacks;
            return;
        }
        // Once, a single raised card ends the melding and is discarded at once.
        if (singleDiscards == 0 && spieler[1].count >= 3) {
            lowerAll();
            clickHand(spieler[1].count);
            if (press(canasta::kAnswerDone)) {
                ++singleDiscards;
                return;
            }
        }
        lowerAll();
        if (press(canasta::kAnswerDone)) return;
        // With no "Fertig" (the last card and no canasta) the turn's lays go back.
        ASSERT_TRUE(press(canasta::kAnswerTakeBack)) << "seat 1 can always end its melding";
    }

    // Seat 1's first hand is made to meld at once: four kings, three aces and four loose cards.
    // Once it has done everything a player does, the stock is cut short so the hand soon ends.
    void arrangeSeat1() {
        static const char* const cards[11] = {"K6", "P6", "H6", "C6", "K8", "P8", "H8", "K1", "P2", "H3", "C4"};
        for (int32_t i = 1; i <= 11 && i <= spieler[1].count; ++i) {
            spieler[1].k[i].setCode(testsupport::card(cards[i - 1]));
            spielerView[1].k[i].setCode(spieler[1].k[i].code());
        }
        arranged = true;
    }

    void cutStock() {
        if (stockCut || singleDiscards == 0) return;
        spieler[pileStock].count = std::min(spieler[pileStock].count, 1);
        spielerView[pileStock].count = spieler[pileStock].count;
        stockCut = true;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || bl.inputState != 2) return;
        switch (bl.pendingDecision) {
            case canasta::kDecisionDraw:
                if (!arranged) arrangeSeat1();
                cutStock();
                laidThisTurn = false;
                clickPile(pileStock, spieler[pileStock].count);
                ++draws;
                return;
            case canasta::kDecisionMeld:
                ASSERT_TRUE(cg.multiSelect) << "seat 1 raises the cards it lays";
                return meld();
            case canasta::kDecisionDiscard:
                ASSERT_FALSE(cg.multiSelect) << "a click on a hand card discards it";
                clickHand(1);
                ++discards;
                return;
            default:
                return;
        }
    }

    void playMatch(int32_t playersEntry, bool teams) {
        Unit1::registerFrameworkServices(*app);
        // Ten frames a second, as the 100 ms frames below, and the display settings' fastest
        // cards and shortest bubbles, as a player in a hurry chooses them: each flight and each
        // computer seat's pause passes in a few frames while every frame runs the whole program.
        app->framesPerSecond = 10;
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
        choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
        rng::setSeed(9);

        // "Erweitertes Spiel", "Einzelspiel": the rules; the seats, one game, teams or not.
        ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kCanasta));
        const catalog::CanastaRules& r = catalog::canastaRules;
        choose(rules(), rulesdialogs::tabs[gameid::kCanasta].playerCountList, playersEntry);
        app->setChecked(rules(), r.roundsBox, 1);
        app->setChecked(rules(), r.pointsBox, 0);
        const int32_t one = entryOf(rules(), r.rounds, "1 Runde");
        ASSERT_NE(one, 0);
        choose(rules(), r.rounds, one);
        app->setChecked(rules(), r.teams, teams ? 1 : 0);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.playerCount, playersEntry + 1);
        EXPECT_EQ(cg.gs.can.teamPlay, teams ? 1 : 0);
        EXPECT_EQ(cg.gs.can.roundsLimit, 1);

        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
            playFrame(100);
            answerSeat1();
            ++frames;
            if (HasFatalFailure()) break;
        }
        RecordProperty("frames", frames);
        Unit1::unregisterFrameworkServices();
        ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                               << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler << ", step "
                               << cg.gs.stepCounter;
        EXPECT_EQ(cg.gs.gamesPlayed, 1);
        EXPECT_GT(draws, 0);
        EXPECT_GT(raises, 0);
        EXPECT_GT(layOuts, 0);
        EXPECT_GT(layOffs, 0);
        EXPECT_EQ(takeBacks, 1);
        EXPECT_GT(discards, 0);
        EXPECT_EQ(singleDiscards, 1);
        EXPECT_FALSE(cg.multiSelect) << "hand clicks play again once the hand is over";
        // The hand's result, then the standings; the match's end returns to the start screen.
        EXPECT_FALSE(resultBoxes.empty());
        EXPECT_TRUE(shown(catalog::di_start));
        const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
        for (int32_t s = 1; s <= cg.playerCount; ++s) {
            const std::string name = cg.playerNames[s].str();
            EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                    [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
                << name;
        }
    }

    int32_t frames = 0;
    int32_t draws = 0, raises = 0, layOuts = 0, layOffs = 0, takeBacks = 0, discards = 0, singleDiscards = 0;
    bool laidThisTurn = false, arranged = false, stockCut = false;
};

TEST_F(CanastaShellTest, AloneWithTwoSeatsFromTheStartScreenToTheStandings) {
    playMatch(1, false);
}

TEST_F(CanastaShellTest, InTeamsOfFourFromTheStartScreenToTheStandings) {
    playMatch(3, true);
}

}  // namespace
