// Schwimmen chosen, set up and played through the shell as a player does: its button on the start
// screen, "Erweitertes Spiel", "Einzelspiel", its rules dialog, "Starten"; seat 1 answers through
// the table clicks and the decision bar, the other seats are computer players, and the main step
// runs the match to its standings, its score list and "hs.dat".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "controller/results/highscores.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_picking.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/gameoptions.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/rules_schwimmen.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/tableclicks.h"

namespace {

class SchwimmenShellTest : public scorelisttest::ScoreListTest {
protected:
    // Two games in the program: the catalogue offers them on the start screen.
    void beforeBuild() override { schwimmen::registerRoles(); }

    int32_t rules() const { return catalog::dia_regeln[gameid::kSchwimmen]; }
    // Seat 1's click on its hand card, or on a card of the table (pile 12).
    void clickHand(int32_t index) {
        glu::pickedPile = 0;
        glu::pickedObject = index;
        tableclicks::tableClick(*app);
        ++handClicks;
    }
    void clickTable(int32_t slot) {
        glu::pickedObject = 0;
        glu::pickedPile = 12;
        glu::pickedSlot = slot;
        tableclicks::tableClick(*app);
        ++tableClicks;
    }

    // The value of seat 1's hand with hand card `out` (0: none) given up and table card `in`
    // (0: none) taken.
    static int32_t valueWith(int32_t out, int32_t in) {
        THand h;
        auto add = [&](const TCard& c) {
            ++h.anz;
            h.k[h.anz].rank = c.rank;
            h.k[h.anz].suit = c.suit;
        };
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            if (i != out) add(spieler[1].k[i]);
        if (in != 0) add(spieler[12].k[in]);
        return schwimmen::listValue(h);
    }

    // Seat 1 plays as a careful player would, by every means the table offers: the best exchange
    // by a click on its card and then on the table's, now and then all three, otherwise a knock
    // on a good hand or a pass.
    void answerSeat1() {
        // Taking the table card of a chosen pair is the table's own step: the player waits for the
        // bar of his next decision.
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || !cg.gs.bl.choicesShown) return;
        const int32_t turn = turns++;
        const int32_t now = valueWith(0, 0);
        switch (cg.gs.bl.pendingDecision) {
            case schwimmen::kDecisionDealer:
                press(now >= 250 ? schwimmen::kAnswerKeep : schwimmen::kAnswerNewCards);
                break;
            case schwimmen::kDecisionTurn: {
                int32_t best = now, out = 0, in = 0;
                for (int32_t i = 1; i <= spieler[1].count; ++i)
                    for (int32_t j = 1; j <= spieler[12].count; ++j)
                        if (valueWith(i, j) > best) best = valueWith(i, j), out = i, in = j;
                if (now >= 260 && press(schwimmen::kAnswerKnock)) break;
                if (out != 0) {
                    // The pair in either order; the game takes the table card by itself.
                    if (turn % 2 == 0) {
                        clickHand(out);
                        clickTable(in);
                    } else {
                        clickTable(in);
                        clickHand(out);
                    }
                    break;
                }
                if (turn % 3 == 0 && press(schwimmen::kAnswerAll)) break;
                press(schwimmen::kAnswerPass);
                break;
            }
            default:
                break;
        }
    }

    int32_t handClicks = 0, tableClicks = 0, turns = 0;
};

TEST_F(SchwimmenShellTest, AMatchChosenOnTheStartScreenIsPlayedThroughTheTableToItsStandings) {
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    // Ten frames a second, as on a slow machine, and the player's display options: the fastest
    // cards and the shortest bubbles, so that the whole match plays in few frames while every frame
    // still runs the whole program.
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(2);

    // The start screen offers both games; Schwimmen's button opens the main menu for it.
    const int32_t button = catalog::startGameButtons[gameid::kSchwimmen];
    ASSERT_NE(catalog::startGameButtons[gameid::kZibZib], 0);
    EXPECT_EQ(caption(catalog::di_start, button), "Schwimmen");
    EXPECT_TRUE(app->element(catalog::di_start, button)->visible);
    EXPECT_TRUE(enabled(catalog::di_start, 2)) << "Ende";

    // "Erweitertes Spiel", "Einzelspiel": the Schwimmen rules, shown with the standard rules.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kSchwimmen));
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    EXPECT_EQ(app->getSelectedText(rules(), r.rounds), "10 Spiele");
    EXPECT_TRUE(app->isChecked(rules(), r.threeOfAKind));
    // Four seats, two games, seat 1 the dealer of the first.
    choose(rules(), rulesdialogs::tabs[gameid::kSchwimmen].playerCountList, 3);
    choose(rules(), r.rounds, entryOf(rules(), r.rounds, "2 Spiele"));
    choose(rules(), r.dealer, 2);
    // The player's name, typed into the dialog's name field: seat 1 plays under it.
    app->setCaption(rules(), rulesdialogs::tabs[gameid::kSchwimmen].nameEdit, "Ada", 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 4);
    EXPECT_EQ(cg.gs.schwimmen.roundsLimit, 2);
    EXPECT_EQ(cg.gs.schwimmen.dealer, 2);
    EXPECT_EQ(cg.playerNames[1].str(), "Ada");

    rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
    for (int32_t frame = 0; frame < 60000 && !(gameMode == 0 && cg.gs.gamesPlayed >= 2); ++frame) {
        playFrame(100);
        answerSeat1();
    }
    Unit1::unregisterFrameworkServices();
    ASSERT_EQ(gameMode, 0) << "the match never ended; phase " << int(cg.gs.phase) << ", decision "
                           << cg.gs.bl.pendingDecision << ", seat " << cg.gs.akspieler;
    EXPECT_EQ(cg.gs.gamesPlayed, 2);
    EXPECT_GT(handClicks, 0);
    EXPECT_GT(tableClicks, 0);
    EXPECT_GT(pressed[schwimmen::kAnswerPass] + pressed[schwimmen::kAnswerKnock], 0);

    // Each game's result, then the standings; the match's end returns to the start screen.
    int32_t results = 0;
    for (const scorelisttest::ResultBox& b : resultBoxes)
        if (b.text.find(" Augen.") != std::string::npos) ++results;
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(app->isQuitRequested()) << "only Zib-Zib's match end closes the window";
    EXPECT_TRUE(shown(catalog::di_start));

    // The score list holds every seat with its match points.
    const std::vector<std::string> c = cells(Unit1::di_spielliste, catalog::spielliste.list);
    for (int32_t s = 1; s <= 4; ++s) {
        const std::string name = s == 1 ? "Ada" : cg.playerNames[s].str();
        EXPECT_TRUE(std::any_of(c.begin(), c.end(),
                                [&](const std::string& cell) { return cell.find(name) != std::string::npos; }))
            << name;
    }

    // Seat 1 won a place: "hs.dat", read anew, names it in Schwimmen's short-match table.
    const bool entered = std::any_of(resultBoxes.begin(), resultBoxes.end(), [](const scorelisttest::ResultBox& b) {
        return b.text == "Du hast den 1. Platz in der Highscoreliste erreicht.";
    });
    EXPECT_TRUE(entered) << "seat 1's points " << cg.gs.seatTotals[1] << ", seat 2's " << cg.gs.seatTotals[2];
    cg.highscores = {};
    ASSERT_TRUE(highscores::loadHighscores(cg));
    bool found = false;
    for (int32_t place = 1; place <= 20; ++place)
        found = found || cg.highscores[gameid::kSchwimmen][1][place].name.str() == "Ada";
    EXPECT_TRUE(found);
}

}  // namespace


namespace {

// The "Schwierigkeit" a rules dialog shows is the strength of the game's computer seats; seat 1
// plays as the strongest whatever it says.
TEST_F(SchwimmenShellTest, TheChosenDifficultyIsTheComputerSeatsStrength) {
    struct Case {
        int32_t game, entry, strength;
    } cases[] = {
        {gameid::kSchwimmen, 1, 1}, {gameid::kSchwimmen, 3, 3}, {gameid::kSchwimmen, 2, 2},
        {gameid::kZibZib, 3, 3},    {gameid::kZibZib, 1, 1},    {gameid::kSchwimmen, 0, 2},  // none chosen
    };
    ASSERT_TRUE(highscores::loadHighscores(cg));
    Unit1::registerFrameworkServices(*app);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "game " << c.game << ", entry " << c.entry);
        gameMode = 0;
        app->showDialog(catalog::di_start);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[c.game]));
        ASSERT_EQ(cg.gameType, c.game);
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        const int32_t d = catalog::dia_regeln[c.game];
        ASSERT_TRUE(shown(d));
        choose(d, rulesdialogs::tabs[c.game].playerCountList, 3);
        choose(d, rulesdialogs::tabs[c.game].difficultyList, c.entry);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, d, 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.playerCount, 4);
        EXPECT_EQ(cg.gs.seatSettings[1][0], 3);
        for (int32_t s = 2; s <= 4; ++s)
            EXPECT_EQ(cg.gs.seatSettings[s][0], c.strength) << "seat " << s;
    }
    Unit1::unregisterFrameworkServices();
}

// The rules dialog's change handler keeps "Kartengeber" within the player count; an entry below
// the list becomes "Zufall", and "Spieler 6" stays with six players.
TEST_F(SchwimmenShellTest, TheDealerStaysWithinThePlayerCount) {
    const catalog::SchwimmenRules& r = catalog::schwimmenRules;
    const int32_t countList = rulesdialogs::tabs[gameid::kSchwimmen].playerCountList;
    struct Case {
        int32_t players, entry, changed, direction, after;
    } cases[] = {
        {6, 7, r.dealer, 1, 7},     // "Spieler 6" with six players
        {4, 7, r.dealer, 1, 5},     // stepping up past the table: back to "Spieler 4"
        {4, 7, r.dealer, 0, 1},     // stepping down past the list's end: "Zufall"
        {3, 6, countList, 0, 1},    // fewer players: the dealer's seat is gone
        {4, 0, r.dealer, 0, 1},     // below the list
        {6, 2, 0, 0, 2},            // the whole dialog refreshed: a seat at the table stays
        {2, 5, 0, 0, 1},            // the whole dialog refreshed: two players, "Spieler 4" is gone
        {5, 4, r.dealer, 1, 4},     // a seat at the table stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << " players, entry " << c.entry);
        choose(rules(), countList, c.players - 1);
        choose(rules(), r.dealer, c.entry);
        gameoptions::change(gameid::kSchwimmen, c.changed, c.direction);
        EXPECT_EQ(app->element(rules(), r.dealer)->TopIndex, c.after);
    }
}

// An exchange is chosen as a pair, in either order: the first card clicked stays raised, a second
// click on it takes it back, another card of the same kind replaces it, and nothing on the table
// moves until a card of the other kind completes the pair; then exactly those two cards change
// places and the turn passes.
TEST_F(SchwimmenShellTest, AnExchangeIsChosenAsAPairAndNothingMovesBeforeItIsComplete) {
    struct Click {
        bool table;
        int32_t index;
    };
    struct Case {
        const char* what;
        std::vector<Click> clicks;
        int32_t out, in;  // the hand card given and the table card taken, by their places before
    } cases[] = {
        {"hand card, then table card", {{false, 1}, {true, 2}}, 1, 2},
        {"table card, then hand card", {{true, 3}, {false, 2}}, 2, 3},
        {"a second click takes the choice back", {{false, 1}, {false, 1}, {true, 1}, {false, 3}}, 3, 1},
        {"another hand card replaces the first", {{false, 1}, {false, 2}, {true, 3}}, 2, 3},
        {"another table card replaces the first", {{true, 1}, {true, 2}, {false, 1}}, 1, 2},
    };
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 10;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(7);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kSchwimmen]));
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    choose(rules(), rulesdialogs::tabs[gameid::kSchwimmen].playerCountList, 2);
    choose(rules(), catalog::schwimmenRules.rounds, entryOf(rules(), catalog::schwimmenRules.rounds, "Keine Grenze"));
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    rec.keepCalls = false;

    auto codes = [](int32_t pile) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= spieler[pile].count; ++i)
            out.push_back(std::to_string(spieler[pile].k[i].rank) + "/" + std::to_string(spieler[pile].k[i].suit));
        return out;
    };
    auto has = [&](int32_t pile, const std::string& card) {
        const std::vector<std::string> c = codes(pile);
        return std::find(c.begin(), c.end(), card) != c.end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 1's turn, every card at rest: the dealer's choice is kept whenever it is seat 1's.
        bool ready = false;
        for (int32_t frame = 0; frame < 20000 && !ready; ++frame) {
            playFrame(100);
            if (cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.pendingDecision == schwimmen::kDecisionDealer)
                press(schwimmen::kAnswerKeep);
            ready = gameMode == 1 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.choicesShown &&
                    cg.gs.bl.pendingDecision == schwimmen::kDecisionTurn;
        }
        ASSERT_TRUE(ready) << "seat 1's turn never came";
        const std::vector<std::string> hand = codes(1), table = codes(12);
        ASSERT_EQ(hand.size(), 3u);
        ASSERT_EQ(table.size(), 3u);
        for (size_t k = 0; k + 1 < c.clicks.size(); ++k) {
            const Click& click = c.clicks[k];
            click.table ? clickTable(click.index) : clickHand(click.index);
            for (int32_t f = 0; f < 3; ++f) playFrame(100);
            EXPECT_EQ(codes(1), hand) << "after click " << k + 1;
            EXPECT_EQ(codes(12), table) << "after click " << k + 1;
            EXPECT_EQ(cg.gs.bl.pendingDecision, schwimmen::kDecisionTurn);
            EXPECT_EQ(cg.gs.akspieler, 1);
            // The card clicked is raised while it is the choice, and sinks when taken back.
            const int32_t pile = click.table ? 12 : 1;
            const bool again = k > 0 && c.clicks[k - 1].table == click.table && c.clicks[k - 1].index == click.index;
            EXPECT_EQ(spieler[pile].k[click.index].flight.active != 0, !again) << "after click " << k + 1;
            if (k > 0 && !again && c.clicks[k - 1].table == click.table) {
                const Click& before = c.clicks[k - 1];
                EXPECT_EQ(spieler[before.table ? 12 : 1].k[before.index].flight.active, 0) << "the first choice sinks";
            }
        }
        const Click& last = c.clicks.back();
        last.table ? clickTable(last.index) : clickHand(last.index);
        // Seat 1's hand changes only by its own exchange; it is looked at as soon as it is done.
        const std::string given = hand[static_cast<size_t>(c.out - 1)], taken = table[static_cast<size_t>(c.in - 1)];
        for (int32_t frame = 0; frame < 2000 && !(has(1, taken) && spieler[1].count == 3); ++frame) playFrame(100);
        EXPECT_TRUE(has(1, taken)) << taken;
        EXPECT_FALSE(has(1, given)) << given;
        EXPECT_EQ(spieler[1].count, 3);
        EXPECT_TRUE(has(12, given)) << given;
        EXPECT_NE(cg.gs.akspieler, 1) << "the turn passes";
    }
    Unit1::unregisterFrameworkServices();
}

}  // namespace
