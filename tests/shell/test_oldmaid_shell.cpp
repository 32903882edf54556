// Old Maid chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 takes a card of
// its neighbour's hand by a click on the table and lays down its pairs through the decision bar,
// the other seats are computer players, and the main step runs the match to its standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/oldmaid.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"
#include "support/outlines.h"
#include "support/table_projection.h"
#include "window_size.h"

namespace {

class OldMaidShellTest : public scorelisttest::ScoreListTest {
protected:
    // More than one game in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { oldmaid::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kOldMaid]; }

    // Seat 1 takes a card of its neighbour's hand by a click on it, or lays down its pair.
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2) return;
        if (cg.gs.bl.pendingDecision == oldmaid::kDecisionPair) {
            if (cg.gs.bl.choicesShown) press(oldmaid::kAnswerPair);
            return;
        }
        if (cg.gs.bl.pendingDecision != oldmaid::kDecisionDraw) return;
        const int32_t neighbour = oldmaid::previousSeatWithCards();
        if (neighbour == 0) return;
        glu::pickedPile = neighbour;
        glu::pickedObject = 1 + (clicks % spieler[neighbour].count);
        tableclicks::tableClick(*app);
        ++clicks;
    }

    int32_t clicks = 0;
    sound::Host previousSound;
    bool soundInstalled = false;

    void TearDown() override {
        if (soundInstalled) sound::setHost(previousSound);
        scorelisttest::ScoreListTest::TearDown();
    }

    // The start screen's Old Maid, its rules dialog with `seats` seats, one game and the rule
    // "Karte ziehen von" at `drawFrom` (1 "Rechtem Spieler", 2 "Beliebigem Spieler"), "Starten".
    void startFromTheRules(int32_t seats, int32_t drawFrom) {
        Unit1::registerFrameworkServices(*app);
        // What the seats say shows in their status lines, as in the program.
        previousSound = sound::host();
        soundInstalled = true;
        speech::install();
        app->framesPerSecond = 10;
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kOldMaid]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        ASSERT_TRUE(shown(rules()));
        choose(rules(), rulesdialogs::tabs[gameid::kOldMaid].playerCountList, seats - 1);
        choose(rules(), catalog::oldMaidRules.drawFrom, drawFrom);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.playerCount, seats);
        ASSERT_EQ(cg.gs.oldmaid.drawFromAny, drawFrom == 2 ? 1 : 0);
    }

    // Frames, seat 1 laying down its pairs, until seat 1 is asked to draw and the table is still.
    bool playToTheDraw() {
        for (int32_t frame = 0; frame < 3000 && gameMode != 0; ++frame) {
            playFrame(100);
            if (gameMode == 1 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
                cg.gs.bl.pendingDecision == oldmaid::kDecisionPair && cg.gs.bl.choicesShown)
                press(oldmaid::kAnswerPair);
            if (askedToDraw() && glu::moveQueueCount == 0) return true;
        }
        return false;
    }
    // The draw shows as decision 121 when any seat may be drawn from.
    bool askedToDraw() const {
        return gameMode == 1 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               (cg.gs.bl.pendingDecision == oldmaid::kDecisionDraw || cg.gs.bl.pendingDecision == 121);
    }

    // A click as the player makes it on a card of the seat's hand where the table shows it: a
    // point of one of its cards that no other seat's card covers, the top card tried first; the
    // card under it is the one the table's pick names there (the seat's lowest card at that
    // point). Answers the card clicked (0: none found).
    int32_t clickACardOf(int32_t seat) {
        const int32_t w = app->clientWidth, h = app->clientHeight;
        int32_t card = 0;
        testsupport::WindowPoint at{0, 0};
        {
            const testsupport::TableProjection table(w, h);
            std::vector<testsupport::Outline> others;
            for (int32_t s = 1; s <= cg.playerCount; ++s)
                if (s != seat)
                    for (const auto& c : table.cardPoints(s))
                        others.push_back(testsupport::hull(c));
            std::vector<testsupport::Outline> own;
            for (const auto& c : table.cardPoints(seat))
                own.push_back(testsupport::hull(c));
            EXPECT_EQ(static_cast<int32_t>(own.size()), spieler[seat].count) << "seat " << seat << "'s cards drawn";
            for (size_t k = own.size(); k >= 1 && card == 0; --k) {
                double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
                for (const testsupport::WindowPoint& p : own[k - 1])
                    l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
                for (int32_t i = 1; i < 8 && card == 0; ++i)
                    for (int32_t j = 1; j < 8 && card == 0; ++j) {
                        const testsupport::WindowPoint p{l + (r - l) * i / 8, b + (t - b) * j / 8};
                        if (!insideOf(own[k - 1], p) || p.x < 1 || p.x > w - 1 || p.y < 1 || p.y > h - 1) continue;
                        if (std::any_of(others.begin(), others.end(),
                                        [&](const testsupport::Outline& o) { return insideOf(o, p); }))
                            continue;
                        at = p;
                        for (size_t m = 1; m <= own.size() && card == 0; ++m)
                            if (insideOf(own[m - 1], p)) card = static_cast<int32_t>(m);
                    }
            }
        }
        EXPECT_NE(card, 0) << "some card of seat " << seat << " shows clear of the other seats' cards";
        if (card == 0) return 0;
        app->mouseX = static_cast<int32_t>(at.x);
        app->mouseY = h - static_cast<int32_t>(at.y);
        glu::pickedPile = seat;
        glu::pickedObject = card;
        tableclicks::tableClick(*app);
        return card;
    }

    // The point lies inside the convex outline, whichever way round it runs.
    static bool insideOf(const testsupport::Outline& o, const testsupport::WindowPoint& p) {
        if (o.size() < 3) return false;
        int32_t sign = 0;
        for (size_t k = 0; k < o.size(); ++k) {
            const testsupport::WindowPoint& a = o[k];
            const testsupport::WindowPoint& b = o[(k + 1) % o.size()];
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int32_t side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (side == 0) continue;
            if (sign == 0) sign = side;
            if (side != sign) return false;
        }
        return true;
    }

    std::string statusLineOf(int32_t seat) {
        return app->getCaptionText(speech::hudDialog, speech::bubbleElements[seat]);
    }

    // Where the card is now: in seat 1's hand or pairs, or still in the seat's hand.
    static bool holds(int32_t pile, const TCard& card) {
        for (int32_t i = 1; i <= spieler[pile].count; ++i)
            if (spieler[pile].k[i].rank == card.rank && spieler[pile].k[i].suit == card.suit) return true;
        return false;
    }

    // Seat 1 clicks a card of `refused` (nothing is taken, its status line names whom to draw
    // from, the question stays), then a card of `allowed`, which comes into its hand.
    void drawByClicks(int32_t allowed, int32_t refused) {
        const int32_t before = spieler[allowed].count;
        ASSERT_GT(before, 0);
        const int32_t refusedBefore = spieler[refused].count;
        ASSERT_GT(refusedBefore, 0);
        const int32_t own = spieler[1].count;
        ASSERT_NE(clickACardOf(refused), 0) << "the click finds a card of seat " << refused;
        // What the player's status line says while the question is asked again.
        std::string said;
        for (int32_t f = 0; f < 20 && (said.empty() || !askedToDraw()); ++f) {
            playFrame(100);
            if (said.empty()) said = statusLineOf(1);
        }
        ASSERT_TRUE(askedToDraw()) << "the question stays open";
        EXPECT_EQ(spieler[refused].count, refusedBefore) << "nothing is taken from seat " << refused;
        EXPECT_EQ(spieler[1].count, own);
        if (cg.gs.oldmaid.drawFromAny)
            EXPECT_NE(said.find("Hand eines Mitspielers"), std::string::npos) << said;
        else
            EXPECT_NE(said.find(resultsheet::seatName(allowed)), std::string::npos) << said;

        const int32_t picked = clickACardOf(allowed);
        ASSERT_GE(picked, 1) << "the click finds a card of seat " << allowed;
        ASSERT_LE(picked, before);
        const TCard card = spieler[allowed].k[picked];
        for (int32_t f = 0; f < 200 && (spieler[allowed].count == before || glu::moveQueueCount != 0); ++f)
            playFrame(100);
        EXPECT_EQ(spieler[allowed].count, before - 1) << "one card leaves seat " << allowed;
        EXPECT_FALSE(holds(allowed, card));
        EXPECT_TRUE(holds(1, card) || holds(15, card) || holds(pileTrick, card))
            << "the card clicked comes to the player";
    }
};

TEST_F(OldMaidShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second, as on a slow machine, and the player's display options: the fastest
    // cards and the shortest bubbles, so that the whole match plays in few frames while every frame
    // still runs the whole program.
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(4);  // a deal in which the player draws from his neighbour

    // "Erweitertes Spiel", "Einzelspiel": the Old Maid rules, shown with the standard rules.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kOldMaid));
    const catalog::OldMaidRules& r = catalog::oldMaidRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.limits.rounds), "10 Runden");
    EXPECT_EQ(app->getSelectedText(rules(), r.oldMaidCard), "Pik Dame");
    EXPECT_EQ(app->getSelectedText(rules(), r.drawFrom), "Rechtem Spieler");
    // Two seats, one game.
    choose(rules(), rulesdialogs::tabs[gameid::kOldMaid].playerCountList, 1);
    const int32_t one = entryOf(rules(), r.limits.rounds, "1 Runde");
    ASSERT_NE(one, 0);
    choose(rules(), r.limits.rounds, one);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 2);
    EXPECT_EQ(cg.gs.oldmaid.roundsLimit, 1);
    EXPECT_EQ(cg.gs.oldmaid.drawFromAny, 0);
    EXPECT_EQ(cg.gs.oldmaid.deckSize, 49);

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 1); ++frame) {
        playFrame(100);
        answerSeat1();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_GT(clicks, 0);
    EXPECT_GT(pressed[oldmaid::kAnswerPair], 0);

    // Each game's result names its loser, then the standings; the match's end returns to the
    // start screen.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find(" verliert das Spiel.") != std::string::npos) ++results;
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(shown(catalog::di_start));
    int32_t lost = 0;
    for (int32_t s = 1; s <= 2; ++s)
        lost -= cg.gs.seatTotals[s];
    EXPECT_EQ(lost, 1) << "the game's loser";

    // The score list holds every seat.
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (int32_t s = 1; s <= 2; ++s) {
        const std::string name = cg.playerNames[s].str();
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
    }
}

// A click on a card of the hand the rule "Karte ziehen von" allows draws that card; a click on any
// other hand draws nothing and the player's status line says whose hand to draw from. Three seats,
// so that a hand that is not the neighbour's is there to click; once more after a load.
struct DrawCase {
    const char* what;
    int32_t drawFrom;  // the rules dialog's entry: 1 "Rechtem Spieler", 2 "Beliebigem Spieler"
    bool reload;
};

class OldMaidDraw : public OldMaidShellTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OldMaidDraw, AClickDrawsFromTheHandTheRuleAllowsAndNamesItForAnyOther) {
    const DrawCase& c = GetParam();
    rng::setSeed(7);
    ASSERT_NO_FATAL_FAILURE(startFromTheRules(3, c.drawFrom));
    ASSERT_TRUE(playToTheDraw()) << "seat 1 is asked to draw";
    if (c.reload) {
        ASSERT_FALSE(cg.saveGame("zug", "zug", true));
        const int32_t hand = spieler[1].count;
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
        ASSERT_TRUE(cg.loadGame("zug"));
        ASSERT_EQ(spieler[1].count, hand);
        ASSERT_TRUE(playToTheDraw()) << "seat 1 is asked to draw after the load";
    }
    // The table as the program draws it in its smallest window, where the clicks land.
    windowsize::showTableAndBar(*app, ws, clock, 640, 480);
    ASSERT_TRUE(askedToDraw());
    const int32_t neighbour = oldmaid::previousSeatWithCards();
    ASSERT_NE(neighbour, 0);
    int32_t other = 0;  // a seat with cards that is not the neighbour
    for (int32_t s = 2; s <= 3; ++s)
        if (s != neighbour && spieler[s].count > 0) other = s;
    ASSERT_NE(other, 0);
    if (c.drawFrom == 1)
        drawByClicks(neighbour, other);  // any other seat is refused
    else
        drawByClicks(other, 1);  // another seat than the neighbour may be drawn from; not the own hand
    Unit1::unregisterFrameworkServices();
}

INSTANTIATE_TEST_SUITE_P(Rules, OldMaidDraw,
                         ::testing::Values(DrawCase{"FromTheNeighbour", 1, false}, DrawCase{"FromAnyPlayer", 2, false},
                                           DrawCase{"FromTheNeighbourAfterALoad", 1, true}),
                         [](const ::testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.what); });

}  // namespace
