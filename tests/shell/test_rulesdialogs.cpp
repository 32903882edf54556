// The product game's rules dialog, built headless: its element numbers, the colour-card form,
// the rank lists, and the options Zib-Zib reads from it.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "shell/rulesdialogs.h"

namespace {

class RulesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &d.framework();
        dialog = rulesdialogs::buildZibZibRules(*app);
        rulesdialogs::makeDoviSettings(*app);
        rulesdialogs::fillRankChoiceLists(*app);
        rulesdialogs::installZibZib(*app);
        zibzib::registerRoles();
    }
    void TearDown() override { rulesdialogs::reset(); }

    int32_t top(int32_t e) { return app->getTopIndex(dialog, e); }
    void choose(int32_t e, int32_t entry) { app->setTopIndex(dialog, e, entry); }
    int16_t page(int32_t e) { return app->element(dialog, e)->page; }

    driver::Driver d;
    TOZKFramework* app = nullptr;
    int32_t dialog = 0;
};

TEST_F(RulesDialogTest, ElementNumbersAreTheCataloguesOwn) {
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    struct Case {
        int32_t element, number;
    } cases[] = {
        {z.dealer, 5},
        {z.decks, 10},
        {z.startCards, 15},
        {z.scoring, 20},
        {z.roundsBox, 24},
        {z.rounds, 25},
        {z.pointsBox, 29},
        {z.points, 30},
        {z.functionLists[1], 35},
        {z.functionLists[2], 38},
        {z.functionLists[4], 41},
        {z.functionLists[5], 44},
        {z.functionLists[3], 47},
        {z.stackDrawTwo, 50},
        {z.stackSkip, 55},
        {z.jackOnJack, 59},
        {z.sortOrder, 61},
        {z.reshuffle, 65},
        {z.callDuty, 66},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.element, c.number);
    EXPECT_EQ(app->shellDialogs.dia_regeln0, dialog);
    // The tab element follows the options, the sort frame follows maketabcon's own elements.
    const rulesdialogs::TabElements& tab = rulesdialogs::tabs[gameid::kZibZib];
    EXPECT_EQ(tab.tabControl, 67);
    EXPECT_EQ(tab.roundsList, 25);
    EXPECT_EQ(tab.pointsLabel, 29);
    EXPECT_GT(z.sortFrame, tab.tabPlayers);
    EXPECT_EQ(z.deckBoxes[1], z.sortFrame + 1);
    // Pages: the match length on page 1, the rules on page 2, the sort list (not its text) on 3.
    EXPECT_EQ(page(z.rounds), 1);
    EXPECT_EQ(page(z.dealer), 2);
    EXPECT_EQ(page(z.sortOrder), 3);
    EXPECT_EQ(page(z.sortOrder + 3), 0);
    EXPECT_EQ(page(tab.playerCountList), 1);
}

TEST_F(RulesDialogTest, ColourCardFormPresetsRanksAndAddsDeckBoxes) {
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    const int32_t standard[6] = {0, kRank10, kRankKing, kRankJack, kRankQueen, kRankAce};
    for (int32_t f = 1; f <= 5; ++f) {
        EXPECT_EQ(top(z.functionLists[f]), standard[f]);
        EXPECT_EQ(page(z.functionLists[f]), 3);
        EXPECT_EQ(page(z.functionLists[f] - 1), 3);
        // Eight rank words and the unbound entry.
        EXPECT_EQ(app->element(dialog, z.functionLists[f])->Stringscount, 9);
    }
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(page(z.deckBoxes[i]), 2);
        EXPECT_EQ(app->element(dialog, z.deckBoxes[i])->kind, ekCheckBox);
    }
    EXPECT_EQ(app->getCaption(dialog, z.deckBoxes[1], 0), "Karte \"Farbe wählen\"");
    EXPECT_EQ(app->getCaption(dialog, z.deckBoxes[6], 0), "Karte \"Twist\"");
    EXPECT_EQ(app->element(dialog, z.deckBoxes[6])->y, app->element(dialog, z.deckBoxes[5])->y + 68);
}

TEST_F(RulesDialogTest, ZibZibReadsItsOptionsFromTheDialog) {
    const rulesdialogs::ZibZibElements& z = rulesdialogs::zz;
    choose(z.dealer, 3);
    choose(z.decks, 2);
    choose(rulesdialogs::tabs[gameid::kZibZib].playerCountList, 4);
    choose(z.startCards, 5);
    choose(z.scoring, 1);
    choose(z.rounds, 16);  // "Keine Grenze"
    choose(z.points, 15);  // "Keine Grenze"
    choose(z.stackDrawTwo, 1);
    choose(z.stackSkip, 2);
    choose(z.functionLists[2], 9);  // skip unbound
    app->setChecked(dialog, z.callDuty, 1);
    app->setChecked(dialog, z.deckBoxes[1], 1);
    app->setChecked(dialog, z.deckBoxes[6], 1);
    zibzib::readOptions();
    const TZibZibOptions& o = cg.gs.zibzib.options;
    EXPECT_EQ(o.dealer, 3);
    EXPECT_EQ(o.deckSets, 2);
    EXPECT_EQ(cg.playerCount, 5);
    EXPECT_EQ(o.startCards, 7);
    EXPECT_EQ(o.positiveScoring, 1);
    EXPECT_EQ(o.roundsLimit, 99999);
    EXPECT_EQ(o.pointsLimit, 0);
    EXPECT_EQ(o.stackDrawTwo, 0);
    EXPECT_EQ(o.stackSkip, 1);
    EXPECT_EQ(o.functionRank[1], kRank10);
    EXPECT_EQ(o.functionRank[2], 0);
    EXPECT_EQ(o.callDuty, 1);
    EXPECT_EQ(cg.gs.zibzib.deckSwitches.str(), "100001");
    // A limit text with its number.
    choose(z.rounds, 12);
    zibzib::readOptions();
    EXPECT_EQ(o.roundsLimit, 30);
}

// "Spieler 6" (entry 7) can be chosen with six players; a seat beyond the count moves back.
TEST_F(RulesDialogTest, DealerEntryStaysWithinThePlayerCount) {
    struct Case {
        int32_t entry, players;
        bool up;
        int32_t want;
    } cases[] = {
        {7, 6, false, 7}, {7, 6, true, 7}, {7, 4, true, 5}, {6, 4, false, 1},
        {9, 6, true, 1},  {0, 3, true, 1}, {3, 2, true, 3}, {4, 2, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zibzib::dealerEntryAfterChange(c.entry, c.players, c.up), c.want)
            << c.entry << " with " << c.players;
    const int32_t count = rulesdialogs::tabs[gameid::kZibZib].playerCountList;
    choose(count, 5);
    choose(rulesdialogs::zz.dealer, 7);
    zibzib::optionsDialog(rulesdialogs::zz.dealer, -1);
    EXPECT_EQ(top(rulesdialogs::zz.dealer), 7);
    EXPECT_EQ(cg.gs.zibzib.options.dealer, 7);
}

TEST_F(RulesDialogTest, BoundRanksStayDistinct) {
    Arr1<int32_t, 5> e;
    const int32_t standard[5] = {7, 6, 4, 5, 8};
    for (int32_t i = 1; i <= 5; ++i)
        e[i] = standard[i - 1];
    e[1] = 6;  // draw two moved down onto the skip's rank
    EXPECT_EQ(zibzib::functionEntryAfterChange(e, 0, false), 7);
    e[1] = 7;
    e[2] = 5;  // skip moved up onto the reverse's rank, then the wish's
    EXPECT_EQ(zibzib::functionEntryAfterChange(e, 1, true), 3);
    e[2] = 8;  // down onto the Ace: on to the unbound entry
    EXPECT_EQ(zibzib::functionEntryAfterChange(e, 1, false), 9);
    e[2] = 9;
    e[4] = 9;  // two unbound lists may share entry 9
    EXPECT_EQ(zibzib::functionEntryAfterChange(e, 3, true), 9);
}

}  // namespace
