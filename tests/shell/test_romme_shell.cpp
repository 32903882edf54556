// Rommé and Gin Rummy chosen, set up and played through the shell as a player does: the game's
// button on the start screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten";
// seat 1 draws by a click on the stock, raises cards by clicks and lays them out through the
// decision bar, and discards one raised card with "Fertig" or by a click on a hand card; the other
// seat is a computer player, and the main step runs the match to its standings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/rommeki.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class RommeShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { romme::registerRoles(); }

    // The enabled bar button that gives `value`, 0 when there is none.
    int32_t button(int32_t value) { return baranswer::buttonFor(*app, value); }
    void clickPile(int32_t pile) {
        glu::pickedPile = pile;
        glu::pickedSlot = spieler[pile].count;
        glu::pickedObject = 0;
        tableclicks::tableClick(*app);
    }
    void clickHandCard(int32_t index) {
        glu::pickedPile = 0;
        glu::pickedObject = index;
        tableclicks::tableClick(*app);
    }

    // Raises the cards of the first new meld the search finds in seat 1's hand; false when none.
    bool raiseAMeld() {
        rommeki::searchMelds(romme::recordList(spieler[1]), 3);
        for (int32_t p = 1; p <= rommeki::Zugbuffer.count; ++p) {
            const rommeki::TMovePlan& plan = rommeki::Zugbuffer.plans[p];
            if (plan.count < 1 || plan.moves[1].kind != 0) continue;
            const THand cards = plan.moves[1].cards;
            for (int32_t j = 1; j <= cards.anz; ++j)
                clickHandCard(cards.k[j].id);
            // The bar's text above the buttons follows the raised cards at once.
            auto bare = [](std::string t) { return !t.empty() && t[0] == '!' ? t.substr(1) : t; };
            const std::string hint = bare(cg.gs.bl.choiceTexts[0].str());
            if (!hint.empty())
                hintsFollowed = hintsFollowed &&
                                bare(app->getCaptionText(tablepanels::di_ingamedialog, tablepanels::barInfoLabel)) == hint;
            if (button(romme::kDecisionLayOut) != 0) return true;
            for (int32_t j = 1; j <= cards.anz; ++j)
                clickHandCard(cards.k[j].id);
            return false;
        }
        return false;
    }

    // The first card seat 1 may discard.
    int32_t discardable() {
        for (int32_t i = 1; i <= spieler[1].count; ++i) {
            TCardCode c = spieler[1].k[i].code();
            if (romme::isCardPlayable(c)) return i;
        }
        return 1;
    }

    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2) return;
        switch (cg.gs.bl.pendingDecision) {
            case 77:
                press(78);
                ++draws;
                return;
            case 78:
                clickPile(pileStock);
                ++draws;
                return;
            case romme::kDecisionLayOut:
            case romme::kDecisionKnockLayOut:
                if (raiseAMeld() && press(romme::kDecisionLayOut)) {
                    ++layOuts;
                    return;
                }
                if (cg.gs.bl.pendingDecision == romme::kDecisionKnockLayOut) {
                    if (!press(0)) press(83);
                    return;
                }
                // One card raised and "Fertig": it is discarded.
                clickHandCard(discardable());
                if (press(0)) ++discards;
                return;
            case 71:
                if (press(71)) return;
                clickHandCard(discardable());
                ++discards;
                return;
            case 70:  // Gin Rummy before a knock is possible: the turn ends with a discard
            case 80:
                clickHandCard(discardable());
                ++discards;
                return;
            default:
                return;
        }
    }

    // The match at ten frames a second, as on a slow machine: each flight takes a few frames and
    // the computer seats' delays pass in as few, while every frame still runs the whole program.
    void playMatch() {
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        for (int32_t frame = 0; frame < maxFrames && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
            playFrame(100);
            answerSeat1();
            ++frames;
        }
    }

    void startFromTheStartScreen(int32_t game) {
        Unit1::registerFrameworkServices(*app);
        app->framesPerSecond = 10;
        rng::setSeed(5);
        ASSERT_TRUE(shown(catalog::di_start));
        const int32_t b = catalog::startGameButtons[game];
        ASSERT_NE(b, 0);
        // The player's display options: the fastest cards and the shortest bubbles, so that a
        // whole match plays in few frames.
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
        choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, b));
        ASSERT_TRUE(shown(catalog::di_hauptmenue));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    }

    int32_t draws = 0, layOuts = 0, discards = 0, frames = 0;
    bool hintsFollowed = true;
    int32_t maxFrames = getenv("ZZ_ROMME_FRAMES") ? atoi(getenv("ZZ_ROMME_FRAMES")) : 100000;
};

TEST_F(RommeShellTest, ARommeMatchChosenOnTheStartScreenIsPlayedToItsStandings) {
    startFromTheStartScreen(gameid::kRomme);
    const catalog::RommeRules& r = catalog::rommeRules;
    const int32_t d = catalog::dia_regeln[gameid::kRomme];
    ASSERT_TRUE(shown(d));
    choose(d, rulesdialogs::tabs[gameid::kRomme].playerCountList, 1);
    const int32_t one = entryOf(d, r.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(d, r.rounds, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, d, 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.gameType, gameid::kRomme);
    ASSERT_EQ(cg.gs.romme.variantGinRummy, 0);
    ASSERT_EQ(cg.playerCount, 2);

    playMatch();
    RecordProperty("frames", frames);
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", step "
                           << cg.gs.stepCounter << ", decision " << cg.gs.bl.pendingDecision << ", seat "
                           << cg.gs.akspieler << ", awaited " << cg.gs.bl.arrivalPile << "." << cg.gs.bl.arrivalIndex
                           << " (" << int(cg.gs.bl.awaitArrival) << "), stock " << spieler[pileStock].count
                           << ", turns " << cg.gs.roundCounter << ", draws " << draws;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(draws, 0);
    EXPECT_GT(discards, 0);
    EXPECT_GT(layOuts, 0);
    EXPECT_TRUE(hintsFollowed);
    EXPECT_TRUE(shown(catalog::di_start));
    EXPECT_FALSE(resultBoxes.empty());
}

TEST_F(RommeShellTest, AGinRummyMatchChosenOnTheStartScreenIsPlayedToItsStandings) {
    startFromTheStartScreen(gameid::kGinRummy);
    const catalog::GinRummyRules& r = catalog::ginRummyRules;
    const int32_t d = catalog::dia_regeln[gameid::kGinRummy];
    ASSERT_TRUE(shown(d));
    const int32_t one = entryOf(d, r.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(d, r.rounds, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, d, 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.gameType, gameid::kRomme);
    ASSERT_EQ(cg.gs.romme.variantGinRummy, 1);
    ASSERT_EQ(cg.playerCount, 2);

    playMatch();
    RecordProperty("frames", frames);
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", step "
                           << cg.gs.stepCounter << ", decision " << cg.gs.bl.pendingDecision << ", seat "
                           << cg.gs.akspieler << ", input " << int(cg.gs.bl.inputState) << ", awaited "
                           << cg.gs.bl.arrivalPile << "." << cg.gs.bl.arrivalIndex << " ("
                           << int(cg.gs.bl.awaitArrival) << "), flights " << glu::moveQueueCount << ", draws "
                           << draws;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(draws, 0);
    EXPECT_GT(discards, 0);
    EXPECT_TRUE(shown(catalog::di_start));
    EXPECT_FALSE(resultBoxes.empty());
}

// The knock is offered by the bar exactly when the drawn hand, its best melds laid and one card
// discarded, keeps the knock limit's loose points: the hand of the player's knock decision is
// replaced in place (its cards keep their places on the table) and the bar is asked again.
TEST_F(RommeShellTest, GinRummysKnockIsOfferedWhenTheDrawnHandKeepsTheLimit) {
    startFromTheStartScreen(gameid::kGinRummy);
    const int32_t d = catalog::dia_regeln[gameid::kGinRummy];
    ASSERT_TRUE(shown(d));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, d, 2));
    ASSERT_EQ(cg.gs.romme.variantGinRummy, 1);
    rec.keepCalls = false;
    // The cards of a pile from slot `first` on get these faces (suits: K Kreuz, P Pik, H Herz,
    // C Karo); each keeps its place and identity on the table.
    auto recode = [](int32_t pile, int32_t first, const std::string& names) {
        static const char* const faces[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
        static const int8_t ranks[] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                                       kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
        int32_t slot = first;
        for (size_t at = 0, next; at < names.size(); at = next + 1, ++slot) {
            next = names.find(' ', at);
            if (next == std::string::npos) next = names.size();
            const std::string n = names.substr(at, next - at);
            TCardCode code = spieler[pile].k[slot].code();
            code.suit = static_cast<int8_t>(std::string("KPHC").find(n[0]) + 1);
            for (int f = 0; f < 13; ++f)
                if (n.substr(1) == faces[f]) code.rank = ranks[f];
            spieler[pile].k[slot].setCode(code);
        }
        return slot - first;
    };
    auto seat1Decides = [&](int32_t decision) {
        return gameMode == 1 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.pendingDecision == decision && cg.gs.romme.upcardTurns >= 2;
    };
    auto playUntil = [&](int32_t decision, bool answer) {
        for (int32_t frame = 0; frame < 3000 && !seat1Decides(decision); ++frame) {
            playFrame(100);
            if (answer && !seat1Decides(decision)) answerSeat1();
        }
        return seat1Decides(decision);
    };
    // The player's own draw from the stock brings his hand to 10 loose points: the knock stands
    // offered when the decision after the draw comes.
    ASSERT_TRUE(playUntil(78, true)) << "the player's draw never came; decision " << cg.gs.bl.pendingDecision;
    ASSERT_EQ(spieler[1].count, 10);
    ASSERT_GT(spieler[pileStock].count, 0);
    ASSERT_EQ(recode(1, 1, "H2 H3 H4 H5 P5 P6 P7 P8 K2 C8"), 10);
    recode(pileStock, spieler[pileStock].count, "HK");
    clickPile(pileStock);
    ASSERT_TRUE(playUntil(71, false)) << "the knock decision never came; decision " << cg.gs.bl.pendingDecision;
    ASSERT_EQ(spieler[1].count, 11);
    EXPECT_NE(button(71), 0) << "2 + 8 loose after the drawn king goes";

    // The same decision asked again for other hands.
    struct Case {
        const char* hand;
        bool knock;
    };
    const Case cases[] = {
        {"H2 H3 H4 P5 P6 P7 K8 K9 K10 CK C2", true},  // the king goes, 2 loose
        {"H2 H3 H4 P5 P6 P7 K8 K9 K10 C9 C2", true},  // the 9 goes, 2 loose
        {"H2 H3 H4 H5 P5 P6 P7 P8 K2 C8 HK", true},   // the king goes: 2 + 8 = 10 loose
        {"H2 H3 H4 H5 P5 P6 P7 P8 K2 C9 HK", false},  // the king goes: 2 + 9 = 11 loose
        {"HA H2 H3 H4 P5 P6 P7 K8 K9 K10 CK", true},  // gin after the discard
        {"H2 H3 H4 P5 P6 P7 KQ CQ HK PJ C2", false},  // 32 loose after a king
        {"H2 H3 H4 H5 P5 P6 P7 P8 KA C9 HK", false},  // an Ace counts 11: the Ace goes, 19 loose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        ASSERT_EQ(recode(1, 1, c.hand), 11);
        romme::hudText();
        EXPECT_EQ(button(71) != 0, c.knock) << "limit " << cg.gs.romme.knockLimit << ", loose "
                                            << romme::deadwoodPoints(cg.gs.romme.deadwood, false) << " of "
                                            << cg.gs.romme.deadwood.anz << " cards";
    }
    Unit1::unregisterFrameworkServices();
}

}  // namespace
