// Rommé's and Gin Rummy's rules dialogs in the built shell: the standard rules on a first start,
// the options read from the dialogs, and the Rommé dialog's change handler.
#include <gtest/gtest.h>

#include <string>

#include "core/cards/gtool.h"
#include "games/drawdiscard/romme.h"
#include "games/gameoptions.h"
#include "menu_fixture.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/rommerules.h"

namespace {

using menutest::ShellTest;

class RommeDialogTest : public ShellTest {
protected:
    const catalog::RommeRules& r = catalog::rommeRules;
    const catalog::GinRummyRules& g = catalog::ginRummyRules;
    int32_t countList() const { return rulesdialogs::tabs[gameid::kRomme].playerCountList; }
    int32_t entry(int32_t e) { return app->getTopIndex(r.dialog, e); }
};

TEST_F(RommeDialogTest, AFirstStartShowsTheStandardRules) {
    ASSERT_TRUE(app->isDialog(r.dialog));
    ASSERT_TRUE(app->isDialog(g.dialog));
    cg.gs.romme.variantGinRummy = 0;
    romme::readOptions();
    const TRommeOptions o = cg.gs.romme.options;
    romme::defaultOptions(false);
    const TRommeOptions standard = cg.gs.romme.options;
    EXPECT_EQ(o.firstDealer, standard.firstDealer);
    EXPECT_EQ(o.nextDealer, standard.nextDealer);
    EXPECT_EQ(o.decks, standard.decks);
    EXPECT_EQ(o.positiveScoring, standard.positiveScoring);
    EXPECT_EQ(o.roundsLimit, standard.roundsLimit);
    EXPECT_EQ(o.jokerValue, standard.jokerValue);
    EXPECT_EQ(o.minFirstMeld, standard.minFirstMeld);
    EXPECT_EQ(o.layOffOnOthers, standard.layOffOnOthers);
    EXPECT_EQ(cg.playerCount, 4);
    cg.gs.romme.variantGinRummy = 1;
    romme::readOptions();
    EXPECT_EQ(cg.gs.romme.options.roundsLimit, 10);
    EXPECT_EQ(cg.gs.romme.options.layOffAtKnocker, 1);
    EXPECT_EQ(cg.playerCount, 2);
}

TEST_F(RommeDialogTest, TheGamesReadTheirDialogs) {
    choose(r.dialog, countList(), 2);
    choose(r.dialog, r.firstDealer, 3);
    choose(r.dialog, r.nextDealer, 7);
    choose(r.dialog, r.decks, 3);
    choose(r.dialog, r.scoring, 2);
    choose(r.dialog, r.rounds, 15);     // "200 Runden"
    choose(r.dialog, r.points, 15);     // "Keine Grenze"
    choose(r.dialog, r.jokerValue, 4);  // "40 Punkte"
    choose(r.dialog, r.firstMeld, 6);   // "40 Punkte"
    choose(r.dialog, r.sortOrder, 2);
    app->setChecked(r.dialog, r.aroundTheCorner, 1);
    app->setChecked(r.dialog, r.doubleSuits, 1);
    app->setChecked(r.dialog, r.layOffForeign, 0);
    cg.gs.romme.variantGinRummy = 0;
    romme::readOptions();
    const TRommeOptions& o = cg.gs.romme.options;
    EXPECT_EQ(cg.playerCount, 3);
    EXPECT_EQ(o.firstDealer, 3);
    EXPECT_EQ(o.nextDealer, 7);
    EXPECT_EQ(o.decks, 3);
    EXPECT_EQ(o.positiveScoring, 0);
    EXPECT_EQ(o.roundsLimit, 200);
    EXPECT_EQ(o.pointsLimit, 0);
    EXPECT_EQ(o.jokerValue, 40);
    EXPECT_EQ(o.minFirstMeld, 40);
    EXPECT_EQ(o.sortByRank, 1);
    EXPECT_EQ(o.aroundCorner, 1);
    EXPECT_EQ(o.duplicateSuits, 1);
    EXPECT_EQ(o.layOffOnOthers, 0);

    choose(g.dialog, g.rounds, 15);  // "100 Runden"
    choose(g.dialog, g.sortOrder, 2);
    app->setChecked(g.dialog, g.oklahoma, 1);
    app->setChecked(g.dialog, g.layOffOnKnock, 0);
    app->setChecked(g.dialog, g.layOffOnGin, 1);
    cg.gs.romme.variantGinRummy = 1;
    romme::readOptions();
    EXPECT_EQ(o.roundsLimit, 100);
    EXPECT_EQ(o.sortByRank, 1);
    EXPECT_EQ(o.oklahoma, 1);
    EXPECT_EQ(o.layOffAtKnocker, 0);
    EXPECT_EQ(o.layOffOnGin, 1);
    EXPECT_EQ(o.decks, 1);
}

TEST_F(RommeDialogTest, TheHandlerKeepsDealerAndDecksWithinTheTable) {
    struct Case {
        int32_t players, dealer, decks;
        int32_t changed;  // 1 the player count, 2 the dealer, 3 the decks, 0 all
        int32_t direction;
        int32_t wantDealer, wantDecks;
    };
    const Case cases[] = {
        {6, 7, 1, 2, 1, 7, 1},  // "Spieler 6" stays with six players
        {3, 7, 1, 2, 1, 4, 1},  {3, 6, 1, 2, 0, 1, 1},  {4, 2, 1, 3, 0, 2, 2},
        {5, 1, 1, 1, 0, 1, 2},  {2, 5, 3, 0, 1, 3, 3},  {3, 2, 1, 3, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, dealer " + std::to_string(c.dealer));
        choose(r.dialog, countList(), c.players - 1);
        choose(r.dialog, r.firstDealer, c.dealer);
        choose(r.dialog, r.decks, c.decks);
        const int32_t element = c.changed == 1 ? countList() : c.changed == 2 ? r.firstDealer
                                                             : c.changed == 3 ? r.decks : 0;
        gameoptions::change(gameid::kRomme, element, c.direction);
        EXPECT_EQ(entry(r.firstDealer), c.wantDealer);
        EXPECT_EQ(entry(r.decks), c.wantDecks);
    }
}

TEST_F(RommeDialogTest, TheSortChoiceSortsTheHandAtOnce) {
    cg.gs.romme.variantGinRummy = 0;
    cg.gs.romme.options.sortByRank = 0;
    choose(r.dialog, r.sortOrder, 2);
    // Another game halted behind the menu keeps its order.
    const auto zibZibOrder = cardPriority;
    gameoptions::change(gameid::kRomme, r.sortOrder, 0);
    EXPECT_EQ(cg.gs.romme.options.sortByRank, 0);
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            EXPECT_EQ(cardPriority[suit][rank], zibZibOrder[suit][rank]);
    cg.gameType = gameid::kRomme;
    gameoptions::change(gameid::kRomme, r.sortOrder, 0);
    EXPECT_EQ(cg.gs.romme.options.sortByRank, 1);
    // Sorted elsewhere (the in-game sort menu), the dialog follows.
    romme::setSortByRank(false);
    EXPECT_EQ(entry(r.sortOrder), 1);
    cg.gs.romme.variantGinRummy = 1;
    romme::setSortByRank(true);
    EXPECT_EQ(app->getTopIndex(g.dialog, g.sortOrder), 2);
    choose(g.dialog, g.sortOrder, 1);
    gameoptions::change(gameid::kGinRummy, g.sortOrder, 0);
    EXPECT_EQ(cg.gs.romme.options.sortByRank, 0);
    cg.gameType = gameid::kZibZib;
}

TEST_F(RommeDialogTest, TheStandardRulesComeBackFromTheResetPreset) {
    choose(r.dialog, r.firstDealer, 5);
    choose(r.dialog, r.jokerValue, 4);
    app->setChecked(r.dialog, r.aroundTheCorner, 1);
    choose(r.dialog, countList(), 5);
    rommerules::writeStandard(*app, r.dialog);
    EXPECT_EQ(entry(r.firstDealer), 1);
    EXPECT_EQ(app->getSelectedText(r.dialog, r.jokerValue), "20 Punkte");
    EXPECT_EQ(app->getSelectedText(r.dialog, r.rounds), "10 Runden");
    EXPECT_EQ(app->isChecked(r.dialog, r.aroundTheCorner), 0);
    EXPECT_EQ(entry(countList()), 5);  // the player count is no rule
}

}  // namespace
