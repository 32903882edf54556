// Skat chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog with the standard rules, "Starten";
// seat 1 bids, takes the skat, discards and plays by clicks on its cards and answers on the bar,
// the other seats are computer players, and the main step runs the match to its score list.
// The rules dialogs read and write the options, and the ISkO box marks the standard rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_picking.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/cardtextures.h"
#include "shell/catalog/rules_skat.h"
#include "shell/catalog/screens.h"
#include "shell/display.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/skatrules.h"
#include "shell/tableclicks.h"
#include "support/programs.h"

namespace {

class SkatShellTest : public scorelisttest::ScoreListTest {
protected:
    void beforeBuild() override {
        skat::registerRoles();
        skat_1::setRuleFileBase(testsupport::sourceDir());
    }
    void TearDown() override {
        skatrules::uninstall();
        skat_1::setRuleFileBase("");
        scorelisttest::ScoreListTest::TearDown();
    }

    int32_t rules() const { return catalog::dia_regeln[gameid::kSkat]; }

    // A click on seat 1's first hand card that may go now.
    bool clickPlayable() {
        skat::rebuildHandList(1);
        for (int32_t i = 1; i <= spieler[1].count; ++i) {
            if (!skat::isCardPlayable(spieler[1].k[i].code())) continue;
            glu::pickedPile = 0;
            glu::pickedObject = i;
            tableclicks::tableClick(*app);
            return true;
        }
        return false;
    }

    void answerSeat1() {
        const TBlender& bl = cg.gs.bl;
        if (gameMode != 1 || cg.gs.akspieler != 1 || bl.inputState != 2) return;
        const int32_t next = gameentry::of(gameid::kSkat).decisionFact(decisionfacts::kSkatNextBid, 0);
        switch (bl.pendingDecision) {
            case skat::kDecisionBid:
                if (press(next <= 18 ? skat::kAnswerBid : skat::kAnswerPass)) ++bars;
                return;
            case skat::kDecisionHold:
                if (press(skat::kAnswerPass)) ++bars;
                return;
            case skat::kDecisionHandOrSkat:
                if (press(skat::kAnswerTakeSkat)) ++bars;
                return;
            case skat::kDecisionDiscard:
                if (turnState == 1 && clickPlayable()) ++discards;
                return;
            case skat::kDecisionDiscardDone:
                if (press(skat::kAnswerDone)) ++bars;
                return;
            case skat::kDecisionGame:
                if (press(skat_1::kGrand)) ++declared;
                return;
            case skat::kDecisionAnnounce:
            case skat::kDecisionNullAnnounce:
                press(1);
                return;
            case skat::kDecisionPlay:
                if (turnState == 1 && clickPlayable()) ++plays;
                return;
            default:
                for (int32_t v : {int32_t(skat::kAnswerNoKontra), int32_t(skat::kAnswerNoSpitze), int32_t(skat::kAnswerHealthy), 45, 0})
                    if (press(v)) return;
                return;
        }
    }

    int32_t bars = 0, discards = 0, declared = 0, plays = 0;
};

TEST_F(SkatShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsScoreList) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    rng::setSeed(6);

    // "Erweitertes Spiel", "Einzelspiel": the Skat rules with the standard rules marked.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kSkat));
    const catalog::SkatRulesElements& s = catalog::skatRules;
    EXPECT_TRUE(app->isChecked(rules(), s.isko));
    EXPECT_TRUE(app->isChecked(rules(), s.roundsBoxes[2]));
    EXPECT_TRUE(app->isChecked(rules(), s.dealerBoxes[4]));
    // A match of one game of its own length, seat 1 deals first.
    app->setChecked(rules(), s.roundsBoxes[2], 0);
    app->setChecked(rules(), s.roundsBoxes[4], 1);
    app->setCaption(rules(), s.gamesEdit, "1", 0);
    app->setChecked(rules(), s.dealerBoxes[4], 0);
    app->setChecked(rules(), s.dealerBoxes[1], 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    EXPECT_EQ(cg.gs.skat.options.gamesLimit, 1);
    EXPECT_EQ(cg.gs.skat.dealer, 1);

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        answerSeat1();
        if (HasFatalFailure()) break;
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler << ", sub-state "
                           << int(cg.gs.subState) << ", step " << cg.gs.stepCounter;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(bars, 0);
    EXPECT_GT(plays, 0);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (!b.text.empty()) ++results;
    EXPECT_GE(results, 1);
}

TEST_F(SkatShellTest, TheRulesDialogsReadAndWriteTheOptions) {
    const catalog::SkatRulesElements& s = catalog::skatRules;
    skatrules::install(*app);
    TSkatOptions o;
    o.scoringSystem = 2;
    o.ownGamesLimit = 1;
    o.gamesLimit = 17;
    o.firstDealer = 3;
    o.spitze = 1;
    o.kontraRe = 1;
    o.kontraAndRe = 1;
    o.kontraAfterDeclaration = 0;
    o.bockRamsch = 1;
    o.bockRounds = 4;
    o.ramschRounds = 2;
    o.triggers[5] = 1;
    o.jungfrau = 1;
    o.skatToMostPoints = 1;
    o.money = 1;
    o.moneyPerPoint = 3;
    skatrules::write(*app, o);
    const TSkatOptions back = skatrules::valuesOf(*app);
    EXPECT_EQ(back.scoringSystem, 2);
    EXPECT_EQ(back.gamesLimit, 17);
    EXPECT_EQ(back.firstDealer, 3);
    EXPECT_TRUE(back.spitze);
    EXPECT_TRUE(back.kontraAndRe);
    EXPECT_FALSE(back.kontraAfterDeclaration);
    EXPECT_TRUE(app->isChecked(catalog::di_kontra, catalog::kontraRules.timingBoxes[2]));
    EXPECT_EQ(back.bockRounds, 4);
    EXPECT_EQ(back.ramschRounds, 2);
    EXPECT_TRUE(back.triggers[5]);
    EXPECT_FALSE(back.triggers[4]);
    EXPECT_TRUE(back.jungfrau);
    EXPECT_TRUE(back.skatToMostPoints);
    EXPECT_EQ(back.moneyPerPoint, 3);
    EXPECT_FALSE(app->isChecked(rules(), s.isko));
    EXPECT_TRUE(enabled(rules(), s.gamesEdit));

    // 250 typed reads 200, and the field shows it.
    app->setCaption(rules(), s.gamesEdit, "250", 0);
    EXPECT_EQ(skatrules::valuesOf(*app).gamesLimit, 200);
    EXPECT_EQ(app->getCaptionText(rules(), s.gamesEdit), "200");
    // An empty field counts as no games.
    app->setCaption(rules(), s.gamesEdit, "", 0);
    EXPECT_EQ(skatrules::valuesOf(*app).gamesLimit, 0);

    // "12 Runden" without the own limit is 36, and writing it back checks that box.
    o.ownGamesLimit = 0;
    o.gamesLimit = 36;
    skatrules::write(*app, o);
    EXPECT_TRUE(app->isChecked(rules(), s.roundsBoxes[2]));
    EXPECT_FALSE(enabled(rules(), s.gamesEdit));
    EXPECT_EQ(skatrules::valuesOf(*app).gamesLimit, 36);

    // The ISkO box brings the standard rules back and marks them.
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), s.isko));
    const TSkatOptions standard = skatrules::valuesOf(*app);
    EXPECT_TRUE(skat::isStandardRules(standard));
    EXPECT_TRUE(app->isChecked(rules(), s.isko));
    EXPECT_EQ(standard.gamesLimit, 36);  // the length stays
    EXPECT_EQ(standard.firstDealer, 3);
    // A switch on takes the mark away.
    app->setChecked(rules(), s.withRum, 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), s.withRum));
    EXPECT_FALSE(app->isChecked(rules(), s.isko));
}

// In play the status panel and the declarer's seat icon show the game: a suit game its suit's
// picture, Null, Grand and Ramsch pictures of their own; nothing during the bidding.
TEST_F(SkatShellTest, TheGameIconShowsEveryGameTypeInPlay) {
    const int32_t d = tablepanels::di_ipanel;
    skat::Pictures pictures;
    pictures.null = 9101;
    pictures.grand = 9102;
    pictures.ramsch = 9103;
    skat::setPictures(pictures);
    for (int32_t i = 1; i <= 4; ++i) tablepanels::hudPictures.suits[i] = 9000 + i;
    struct Case {
        int32_t type, picture, element;
    };
    const Case cases[] = {{3, 9003, 3}, {skat_1::kNull, 9101, 1}, {skat_1::kGrand, 9102, 1}, {skat_1::kRamsch, 9103, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("game type " + std::to_string(c.type));
        cg.gameType = gameid::kSkat;
        cg.gs.skat.contract.contractType = c.type;
        cg.gs.skat.contract.declarer = 2;
        cg.gs.skat.game.ramsch = c.type == skat_1::kRamsch;
        cg.gs.phase = 6;
        skat::updateStatusPanel();
        for (int32_t i = 1; i <= 4; ++i) EXPECT_FALSE(panelui::isVisible(d, tablepanels::hudBackPictures[i]));
        cg.gs.phase = 4;
        skat::updateStatusPanel();
        const int32_t shownIcon = tablepanels::hudBackPictures[c.element];
        EXPECT_TRUE(panelui::isVisible(d, shownIcon));
        EXPECT_EQ(app->element(d, shownIcon)->value, c.picture);
        for (int32_t i = 1; i <= 4; ++i) {
            if (i != c.element) {
                EXPECT_FALSE(panelui::isVisible(d, tablepanels::hudBackPictures[i]));
            }
        }
        skat::updateSeatIcons();
        // The Ramsch has no declarer to mark.
        const TOZKElement* icon = app->element(d, tablepanels::hudSeatIcons[2]);
        EXPECT_EQ(icon->value, c.type == skat_1::kRamsch ? 0 : c.picture);
    }
    // After a Null the suit pictures are back in their places.
    cg.gs.skat.contract.contractType = 1;
    cg.gs.skat.game.ramsch = 0;
    skat::updateStatusPanel();
    EXPECT_EQ(app->element(d, tablepanels::hudBackPictures[1])->value, 9001);
    skat::setPictures(skat::Pictures());
}

// The general page frames the match length once: one "Spieldauer" title, on every visit.
TEST_F(SkatShellTest, TheGeneralPageShowsOneMatchLengthFrame) {
    const int32_t d = rules();
    const int32_t tab = rulesdialogs::tabs[gameid::kSkat].tabControl;
    ASSERT_NE(tab, 0);
    for (int32_t page : {1, 2, 1}) {
        app->selectTabPage(d, tab, page);
        int32_t titles = 0;
        for (int32_t e = 1; e <= app->diags.dialogs[d].count; ++e) {
            const TOZKElement* el = app->element(d, e);
            if (el->kind == ekFrame && el->visible && app->getCaptionText(d, e) == "Spieldauer") ++titles;
        }
        EXPECT_EQ(titles, page == 1 ? 1 : 0) << "page " << page;
    }
}

// "Einzelspiel" lets Skat refresh its dialog before it shows: a mark or a field left stale by a
// change the dialog never heard of is right again.
TEST_F(SkatShellTest, TheSingleGameDialogIsRefreshedBeforeItShows) {
    const catalog::SkatRulesElements& s = catalog::skatRules;
    skatrules::install(*app);
    TSkatOptions o;
    o.ownGamesLimit = 1;
    o.gamesLimit = 9;
    skatrules::write(*app, o);
    ASSERT_TRUE(skat::isStandardRules(skatrules::valuesOf(*app)));
    app->setChecked(rules(), s.isko, 0);
    app->setElementEnabled(rules(), s.gamesEdit, 0);
    cg.gs.baseGameType = gameid::kSkat;
    Unit1::CallEinzelspielDialog(*app);
    EXPECT_TRUE(shown(rules()));
    EXPECT_TRUE(app->isChecked(rules(), s.isko));
    EXPECT_TRUE(enabled(rules(), s.gamesEdit));
}

// A new card design during play: the declarer's seat icon shows the new design's suit picture.
TEST_F(SkatShellTest, TheDeclarersIconFollowsTheCardDesign) {
    const int32_t d = tablepanels::di_ipanel;
    cg.gameType = gameid::kSkat;
    const uint8_t mode = gameMode;
    gameMode = 1;
    cg.gs.phase = 4;
    cg.gs.skat.game.ramsch = 0;
    cg.gs.skat.contract.declarer = 2;
    cg.gs.skat.contract.contractType = 3;
    app->element(d, tablepanels::hudSeatIcons[2])->value = 1;
    for (int32_t deck : {2, 1}) {
        envParam.deck = deck;
        cardtextures::kbladen(*app);
        EXPECT_NE(tablepanels::hudPictures.suits[3], 0);
        EXPECT_EQ(app->element(d, tablepanels::hudSeatIcons[2])->value, tablepanels::hudPictures.suits[3]) << deck;
    }
    gameMode = mode;
}

// The deal, one or all at once, as the player sees it: no card shows its face on its way, neither
// a card of the skat nor one of a hand (the white of a hidden face included).
TEST_F(SkatShellTest, NoCardShowsItsFaceOnItsWayInTheDeal) {
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 60;
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kSkat]));
    for (int32_t dealing : {1, 2}) {
        SCOPED_TRACE(dealing == 1 ? "one by one" : "all at once");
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
        int32_t seen = 0, intoSkat = 0, backs = 0;
        for (int32_t frame = 0; frame < 20000 && cg.gs.phase <= 1; ++frame) {
            playFrame(16);
            std::set<int32_t> drawn;
            for (const gl::Call& c : rec.calls)
                if (c.name == "BindTexture") drawn.insert(static_cast<int32_t>(c.args[1]));
            for (int32_t pile : {int32_t(pileStock), 15})
                for (int32_t i = 1; i <= spieler[pile].count; ++i) {
                    const TCard& c = spieler[pile].k[i];
                    if (!c.flight.active) continue;
                    ++seen;
                    if (c.flight.toPile == 15 || c.flight.toPile == -15) ++intoSkat;
                    EXPECT_EQ(drawn.count(face(c)), 0u) << "frame " << frame << ": card " << int(c.suit) << "/"
                                                        << int(c.rank) << " from pile " << pile << " to "
                                                        << c.flight.toPile << " shows its face";
                }
            EXPECT_EQ(drawn.count(glu::cardBlankTexture), 0u) << "frame " << frame << " shows a white face";
            if (drawn.count(glu::cardBackTexture) != 0) ++backs;
            if (HasFailure()) break;
        }
        EXPECT_EQ(cg.gs.phase, 6);
        EXPECT_GE(seen, 32);
        EXPECT_GT(backs, 0);
        if (dealing == 1) {
            EXPECT_GT(intoSkat, 0);
        }
        if (HasFailure()) break;
        menus::endGame(*app);
    }
    Unit1::unregisterFrameworkServices();
}

}  // namespace
