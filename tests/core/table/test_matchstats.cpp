// The statistics panel and the Poker match tally.
#include <gtest/gtest.h>

#include <string>

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/table/matchstats.h"
#include "core/table/resultsummary.h"
#include "tests/support/recording_msgbox.h"
#include "tests/support/running_game.h"

namespace {

std::string fragment(const std::string& key, const std::string& s1, const std::string& s2, const std::string&,
                     const std::string&) {
    if (key == "f_dialog_spiele") return "Spiele";
    if (key == "f_dialog_spielerhat") return "Spieler " + s1 + " hat " + s2 + " Punkte.";
    return "";
}

std::string shown;
void keepText(const std::string& text) {
    shown = text;
}

class Stats : public ::testing::Test {
protected:
    void SetUp() override {
        textseam::setFragmentLookup(&fragment);
        matchstats::setPanel({&keepText, nullptr});
        shown = "unchanged";
        playerCount = 2;
        ctlview::Binding b;
        b.gamesPlayed = &games;
        ctlview::bind(b);
    }
    void TearDown() override {
        textseam::setFragmentLookup(nullptr);
        matchstats::setPanel({});
        matchstats::reset();
        matchstats::statsEnabled = 0;
        matchstats::statsMatches = 0;
        matchstats::statsGameOffset = 0;
        playerCount = 0;
        ctlview::unbind();
    }
    int32_t games = 7;
};

TEST_F(Stats, GamesAndMatchesOutsideSchnapsen) {
    testsupport::RunningGame game(gameid::kBlackjack);
    matchstats::statsGameOffset = 30;
    matchstats::statsMatches = 2;
    matchstats::text();
    EXPECT_EQ(shown, "Spiele: 37\rMatches: 2");
}

TEST_F(Stats, SchnapsenCountsPerSeatOnlyWhileThePanelIsOn) {
    testsupport::RunningGame game(gameid::kSchnapsen);
    matchstats::add(1, 1, 3);
    matchstats::add(2, 1, 7);
    matchstats::add(2, 2, 1);
    matchstats::text();
    EXPECT_EQ(shown, "unchanged");
    matchstats::statsEnabled = 1;
    matchstats::text();
    EXPECT_EQ(shown,
              "Spieler 1 hat 3 Punkte. Zugemacht: 0 mal.\rSpieler 2 hat 7 Punkte. Zugemacht: 1 mal.\r");
    matchstats::reset();
    EXPECT_EQ(matchstats::statsTable[1][2], 0);
}

TEST_F(Stats, AddOutsideTheTableIsRefused) {
    testsupport::RecordingMsgBox boxes;
    matchstats::add(11, 1, 5);
    matchstats::add(1, -1, 5);
    EXPECT_EQ(boxes.count(), 2u);
}

int32_t slotsStarted = 0;
void startProfiler(int32_t slots) {
    slotsStarted = slots;
}
bool seatsOneAndThree(int32_t seat) {
    return seat == 1 || seat == 3;
}

TEST(MatchTally, ResetCountsOneMatchAndOneRoundAndSetsTheFactors) {
    playerCount = 3;
    resultsummary::setProfilerStart(&startProfiler);
    TMatchTally t;
    t.points[1] = 99;
    t.reserved = 5;
    resultsummary::reset(t);
    EXPECT_EQ(slotsStarted, 10);
    EXPECT_EQ(t.reserved, 5);
    EXPECT_EQ(t.playersAtStart, 3);
    resultsummary::addPoints(t, 2, 40);
    EXPECT_EQ(resultsummary::summaryText(t),
              "1 Matches, 1 Runden\n\rSpieler 1: 0 Punkte\n\rSpieler 2: 40 Punkte\n\rSpieler 3: 0 Punkte");
    // Rank codes: 9 is the 2, 1 the 7, 7 the 10, 8 the Ace.
    EXPECT_FLOAT_EQ(resultsummary::rankFactor(t, 5, 9), 0.62f);
    EXPECT_FLOAT_EQ(resultsummary::rankFactor(t, 6, 1), 0.93f);
    EXPECT_FLOAT_EQ(resultsummary::rankFactor(t, 7, 7), 1.21f);
    EXPECT_FLOAT_EQ(resultsummary::rankFactor(t, 7, 8), 1.49f);
    EXPECT_FLOAT_EQ(resultsummary::rankFactor(t, 5, 4), 1.18f);  // Jack

    for (int i = 2; i <= 19; ++i)
        resultsummary::countMatch(t);
    EXPECT_FALSE(resultsummary::isMatchOver(t));
    resultsummary::countMatch(t);
    EXPECT_TRUE(resultsummary::isMatchOver(t));

    testsupport::RecordingMsgBox boxes;
    resultsummary::showSummary(t);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Spielergebnis");
    resultsummary::setProfilerStart(nullptr);
    playerCount = 0;
}

TEST(MatchTally, HoleCardsOfSeatsInTheHandWithTwoCards) {
    playerCount = 3;
    for (int s = 1; s <= 3; ++s)
        spieler[s] = TSpieler();
    spieler[1].count = 2;
    spieler[1].k[1].rank = 8;
    spieler[1].k[2].rank = 8;
    spieler[2].count = 2;  // not in the hand
    spieler[2].k[1].rank = 3;
    spieler[3].count = 1;  // one card only
    spieler[3].k[1].rank = 5;
    TMatchTally t;
    resultsummary::tallyHoleCards(t, 2, &seatsOneAndThree);
    EXPECT_EQ(resultsummary::rankCount(t, 2, 8), 2);
    EXPECT_EQ(resultsummary::rankCount(t, 2, 3), 0);
    EXPECT_EQ(resultsummary::rankCount(t, 2, 5), 0);
    resultsummary::tallyHoleCards(t, 2, nullptr);  // without Poker nobody is in a hand
    EXPECT_EQ(resultsummary::rankCount(t, 2, 8), 2);
    for (int s = 1; s <= 3; ++s)
        spieler[s] = TSpieler();
    playerCount = 0;
}

}  // namespace
