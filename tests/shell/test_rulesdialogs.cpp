// The product game's rules dialog, built headless: its element numbers, the colour-card form,
// the rank lists, and the options Zib-Zib reads from it.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/table/tableview_portraits.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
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
    gameoptions::change(gameid::kZibZib, rulesdialogs::zz.dealer, -1);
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

// A network game's options go into the network copy of the dialog, which has the same elements:
// reading that copy gives the options back (the limits are not written).
struct NetworkHost : netseam::Session {
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool isActingHost() const override { return true; }
};

TEST_F(RulesDialogTest, NetworkOptionsAreWrittenIntoTheNetworkCopy) {
    // The copy, as the catalogue makes it: the same build, a second dialog.
    const rulesdialogs::ZibZibElements single = rulesdialogs::zz;
    const int32_t copy = rulesdialogs::buildZibZibRules(*app);
    rulesdialogs::makeDoviSettings(*app);
    rulesdialogs::fillRankChoiceLists(*app);
    rulesdialogs::zz.dialog = dialog;
    app->shellDialogs.dia_regeln0 = dialog;
    app->shellDialogs.di_zzRegeln = copy;
    ASSERT_EQ(single.deckBoxes[6], rulesdialogs::zz.deckBoxes[6]);

    TZibZibOptions& o = cg.gs.zibzib.options;
    zibzib::defaultOptions();
    o.functionRank[2] = 0;  // skip unbound: the list's last entry
    o.functionRank[3] = kRankAce;
    o.functionRank[5] = kRank9;
    o.dealer = 4;
    o.deckSets = 2;
    o.startCards = 6;
    o.positiveScoring = 1;
    o.jackOnJack = 1;
    o.stackDrawTwo = 1;
    o.stackSkip = 0;
    o.sortByRank = 1;
    o.reshuffleStock = 0;
    o.callDuty = 1;
    cg.gs.zibzib.deckSwitches.set("101011");
    cg.playerCount = 5;
    ::playerCount = 5;

    // Outside a network game nothing is written.
    const int32_t copyDealer = app->getTopIndex(copy, single.dealer);
    const int32_t singleDealer = top(single.dealer);
    zibzib::writeOptions();
    EXPECT_EQ(app->getTopIndex(copy, single.dealer), copyDealer);

    NetworkHost host;
    netseam::Session* before = netseam::setSession(&host);
    zibzib::writeOptions();
    netseam::setSession(before);
    const int32_t count = rulesdialogs::tabs[gameid::kZibZib].playerCountList;
    struct Case {
        int32_t element, entry;
    } cases[] = {
        {single.functionLists[1], zibzib::rankToCombo(kRank10)},
        {single.functionLists[2], 9},
        {single.functionLists[3], kRankAce},
        {single.functionLists[5], kRank9},
        {single.dealer, 4},
        {single.decks, 2},
        {count, 4},
        {single.startCards, 4},
        {single.scoring, 1},
        {single.stackDrawTwo, 2},
        {single.stackSkip, 1},
        {single.sortOrder, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app->getTopIndex(copy, c.element), c.entry) << "element " << c.element;
    EXPECT_EQ(app->isChecked(copy, single.jackOnJack), 1);
    EXPECT_EQ(app->isChecked(copy, single.reshuffle), 0);
    EXPECT_EQ(app->isChecked(copy, single.callDuty), 1);
    std::string boxes;
    for (int32_t i = 1; i <= 6; ++i)
        boxes += app->isChecked(copy, single.deckBoxes[i]) ? '1' : '0';
    EXPECT_EQ(boxes, "101011");
    // The single-player dialog is left as it was.
    EXPECT_EQ(top(single.dealer), singleDealer);

    // A switch string shorter than six leaves the copy's deck boxes as they stand.
    cg.gs.zibzib.deckSwitches.set("11");
    netseam::setSession(&host);
    zibzib::writeOptions();
    netseam::setSession(before);
    EXPECT_EQ(app->isChecked(copy, single.deckBoxes[1]), 1);
    EXPECT_EQ(app->isChecked(copy, single.deckBoxes[2]), 0);
}

// The lobby panel plays the standard rules with the player count of its own list; without that
// list the count read from the dialog stays.
TEST_F(RulesDialogTest, TheLobbyPanelTakesItsOwnPlayerCount) {
    choose(rulesdialogs::tabs[gameid::kZibZib].playerCountList, 2);  // three players
    choose(rulesdialogs::zz.startCards, 1);
    cg.lobbyPanel = 1;
    zibzib::readOptions();
    EXPECT_EQ(cg.playerCount, 3);
    EXPECT_EQ(cg.gs.zibzib.options.startCards, 5);  // the standard rules
    zibzib::setLobbyPlayerCount([] { return 6; });
    zibzib::readOptions();
    EXPECT_EQ(cg.playerCount, 6);
    zibzib::setLobbyPlayerCount(nullptr);
    cg.lobbyPanel = 0;
    zibzib::readOptions();
    EXPECT_EQ(cg.playerCount, 3);
    EXPECT_EQ(cg.gs.zibzib.options.startCards, 3);
}

// The seat-picture lists: each entry names its portrait as that seat would be called, the seats
// beyond the player count are hidden, and a new match takes the chosen pictures.
TEST_F(RulesDialogTest, SeatPictureListsNameTheirPortraitsAndGiveTheSeatsPictures) {
    Arr1<int32_t, 6> chosen;
    for (int32_t s = 1; s <= 6; ++s)
        chosen[s] = 10;
    chosen[2] = 4;
    chosen[3] = 4;
    // Seat 4's list: portrait 4 is taken twice before it, portrait 5 not at all.
    const Arr1<std::string, 10> names = zibzib::seatPictureNames(chosen, 4);
    std::string want;
    tableview::defaultPlayerName(4, 2, want);
    EXPECT_EQ(names[4], want);
    tableview::defaultPlayerName(5, 0, want);
    EXPECT_EQ(names[5], want);
    tableview::defaultPlayerName(10, 0, want);
    EXPECT_EQ(names[10], want);
    // However many seats before it are random, a random seat is called so: never by a name that
    // belongs to no portrait it shows.
    for (int32_t s = 1; s <= 6; ++s)
        chosen[s] = 10;
    for (int32_t seat = 2; seat <= 6; ++seat)
        EXPECT_EQ(zibzib::seatPictureNames(chosen, seat)[10], want) << "seat " << seat;
    chosen[2] = 4;
    chosen[3] = 4;

    // Without the lists every seat is random.
    rulesdialogs::zz.seatPictureLists = {};
    // The catalogue appends the lists at the end of its build.
    app->setCurrentDialog(dialog);
    for (int32_t s = 1; s <= 6; ++s) {
        rulesdialogs::zz.seatPictureLists[s] =
            app->createElement(ekHorList, 35 + 50 * s, 415, "HorList2", 130, 20, 0.02f, 1.0f);
        for (int32_t p = 1; p <= 10; ++p)
            app->_addstring(rulesdialogs::zz.seatPictureLists[s], "?", 0);
        choose(rulesdialogs::zz.seatPictureLists[s], chosen[s]);
    }
    const int32_t count = rulesdialogs::tabs[gameid::kZibZib].playerCountList;
    choose(count, 3);  // four players
    cg.gameType = gameid::kZibZib;
    gameMode = 0;
    gameoptions::change(gameid::kZibZib, count, 1);
    const auto& lists = rulesdialogs::zz.seatPictureLists;
    EXPECT_EQ(app->element(dialog, lists[4])->visible, 1);
    EXPECT_EQ(app->element(dialog, lists[5])->visible, 0);
    EXPECT_EQ(app->isElementEnabled(dialog, lists[6]), 0);
    // A hidden seat takes its name and arrows with it.
    for (int32_t part = 1; part <= 3; ++part) {
        EXPECT_EQ(app->element(dialog, lists[4] + part)->visible, 1) << "part " << part << " of seat 4";
        EXPECT_EQ(app->element(dialog, lists[5] + part)->visible, 0) << "part " << part << " of seat 5";
        EXPECT_EQ(app->element(dialog, lists[6] + part)->visible, 0) << "part " << part << " of seat 6";
    }
    EXPECT_EQ(app->element(dialog, lists[3])->Stringscount, 10);
    tableview::defaultPlayerName(4, 1, want);
    choose(lists[3], 4);
    EXPECT_EQ(app->getSelectedText(dialog, lists[3]), want);
    EXPECT_EQ(top(lists[2]), 4);

    // A new match: seats 2 and 3 get the chosen portrait, the others a portrait of their own.
    driver::Options opts;
    opts.seed = 5;
    opts.players = 4;
    driver::registerKnownGames();
    std::string why;
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, opts, &why)) << why;
    EXPECT_EQ(cg.avatars[2], 4);
    EXPECT_EQ(cg.avatars[3], 4);
    EXPECT_NE(cg.avatars[4], 4);
}

}  // namespace
