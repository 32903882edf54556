// Poker's options to values and back, the fast-forward, the highscore entry and its text, the
// progress line and the bet action words.
#include <gtest/gtest.h>

#include <string>

#include "controller/results/highscores.h"
#include "core/table/tableview.h"
#include "games/casino/poker.h"
#include "games/casino/poker_table.h"
#include "games/casino/pokerchips_words.h"
#include "games/gameoptions.h"
#include "platform/files.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace pokeroptions_test {

using pokertest::PokerTable;

TEST(PokerOptions, DialogEntriesToValuesAndBack) {
    struct Case {
        const char* name;
        poker::DialogValues v;
        uint8_t split;
        int32_t stack, bigBlind, interval, currency, nameMode, bigBet;
        uint8_t german;
    } cases[] = {
        {"the standard rules", {6, 2, 2, 1, 3, 1, false, false}, 0, 200, 2, 10, 2, 3, 2, 1},
        {"the fourth stack, English abbreviated names", {3, 1, 4, 2, 1, 3, true, true}, 0, 800, 4, 100000, 1, 2, 4, 0},
        {"split limit doubles the big bet", {2, 3, 1, 3, 7, 2, false, false}, 1, 100, 10, 30, 3, 3, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokerTable t(6, {0, 0, 0, 0, 0, 0}, 0);
        TPokerState& p = cg.gs.poker;
        p.splitLimit = c.split;
        poker::readOptionsFrom(c.v);
        EXPECT_EQ(cg.playerCount, c.v.players);
        EXPECT_EQ(p.startingStack, c.stack);
        EXPECT_EQ(p.bigBlindSetting, c.bigBlind);
        EXPECT_EQ(p.bigBlind, c.bigBlind);
        EXPECT_EQ(p.smallBet, c.bigBlind);
        EXPECT_EQ(p.minRaise, c.bigBlind);
        EXPECT_EQ(p.bigBet, c.bigBet);
        EXPECT_EQ(p.blindInterval, c.interval);
        EXPECT_EQ(p.currencyMode, c.currency);
        EXPECT_EQ(p.handNameMode, c.nameMode);
        EXPECT_EQ(p.germanText, c.german);
        EXPECT_EQ(p.dealerChoice, 1);
        const poker::DialogValues back = poker::showOptions();
        EXPECT_EQ(back.players, c.v.players);
        EXPECT_EQ(back.currency, c.v.currency);
        EXPECT_EQ(back.startingStack, c.v.startingStack);
        EXPECT_EQ(back.blinds, c.v.blinds);
        EXPECT_EQ(back.interval, c.v.interval);
        EXPECT_EQ(back.speed, c.v.speed);
        EXPECT_EQ(back.englishTerms, c.v.englishTerms);
        EXPECT_EQ(back.abbreviations, c.v.abbreviations);
    }
    // Values no list holds show the last entries.
    PokerTable t(6, {0, 0, 0, 0, 0, 0}, 0);
    cg.gs.poker.bigBlindSetting = 60;
    cg.gs.poker.blindInterval = 12;
    EXPECT_EQ(poker::showOptions().blinds, 3);
    EXPECT_EQ(poker::showOptions().interval, 7);
    // Without a dialog the standard rules hold.
    gameoptions::setReader(gameid::kPoker, nullptr);
    poker::readOptions();
    EXPECT_EQ(cg.gs.poker.startingStack, 200);
    EXPECT_EQ(cg.gs.poker.blindInterval, 10);
    EXPECT_EQ(cg.playerCount, 6);
}

TEST(PokerOptions, TheTablePlaysOnFasterOnlyWhileSeatOneIsOutOfTheHand) {
    struct Case {
        int32_t speed;
        uint8_t seatOne;
        bool fast;
        float factor;
    } cases[] = {
        {3, 2, true, 2.8f}, {2, 2, true, 1.7f}, {1, 2, true, 1.0f}, {3, 1, false, 2.8f}, {3, 0, true, 2.8f},
    };
    for (const Case& c : cases) {
        PokerTable t(3, {10, 10, 10}, 2);
        cg.gs.poker.speed = c.speed;
        cg.gs.poker.seats[1].inHand = c.seatOne;
        EXPECT_EQ(poker::isFastForward(), c.fast) << c.speed << "/" << int(c.seatOne);
        EXPECT_FLOAT_EQ(poker::fastForwardFactor(), c.factor);
    }
}

TEST(PokerHighscore, TheEntryTextReadsTheCode) {
    struct Case {
        int32_t code;
        const char* text;
    } cases[] = {
        {63488, "1. Platz nach 12 Spielen (Profi)"},
        {42512, "3. Platz nach 12 Spielen (Normal)"},
        {61499, "1. Platz nach 1 Spiel (Anfänger)"},
        {10501, "6. Platz nach 1 Spiel ()"},
        {0, "-"},
        {-5, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(poker::highscoreEntryText(c.code), c.text) << c.code;
}

class PokerHighscoreTable : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("XDG_CONFIG_HOME", dir.path());
        files::makeDirs(tableview::getAppDataFolder());
        cg.highscores = {};
    }
    void TearDown() override { cg.highscores = {}; }
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
};

TEST_F(PokerHighscoreTable, ASixSeatMatchEntersTheTableOfItsLimitAndAFiveSeatMatchNone) {
    struct Case {
        const char* name;
        int32_t seats;
        uint8_t split, potLimit;
        int32_t table;
    } cases[] = {
        {"no limit", 6, 0, 0, 1}, {"pot limit", 6, 0, 1, 2}, {"split limit", 6, 1, 0, 3}, {"five seats", 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cg.highscores = {};
        PokerTable t(c.seats, std::vector<int32_t>(static_cast<size_t>(c.seats), 10), 2);
        cg.gs.poker.splitLimit = c.split;
        cg.gs.poker.potLimit = c.potLimit;
        cg.gs.seatWinPoints[1] = 63488;
        const std::string text = poker::highscoreText();
        for (int32_t table = 1; table <= 3; ++table)
            EXPECT_EQ(cg.highscores[gameid::kPoker][table][1].score, table == c.table ? 63488 : 0) << table;
        if (c.table == 0) {
            EXPECT_TRUE(text.empty());
        }
    }
}

TEST(PokerTexts, TheBetActionWordsInBothLanguages) {
    PokerTable t(3, {10, 10, 10}, 2);
    TPokerState& p = cg.gs.poker;
    cg.gs.akspieler = 1;
    p.currentBet = 4;
    p.seats[1].stake = 2;
    struct Case {
        int32_t action;
        uint8_t betMade;
        int32_t stake;
        const char* german;
        const char* english;
    } cases[] = {
        {0, 1, 2, "Erhöhen ", "Raise "}, {0, 0, 2, "Setzen ", "Bet "},  {1, 1, 2, "Mitgehen ", "Call "},
        {2, 1, 4, "Weiter ", "Check"},   {3, 1, 2, "Passen", "Fold"},    {4, 1, 2, "Alles setzen", "All-In"},
        {5, 1, 2, "Erhöht um", "Raised"}, {6, 1, 2, "Geht mit", "Called"}, {7, 1, 2, "Weiter", "Checked"},
        {8, 1, 2, "Passt", "Folded"},    {9, 1, 2, "Alles gesetzt", "All-In"}, {10, 1, 2, "Setzt", "Bet"},
        {11, 1, 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        p.betMade = c.betMade;
        p.seats[1].stake = c.stake;
        p.germanText = 1;
        EXPECT_EQ(pokerchips::betActionText(c.action), c.german);
        p.germanText = 0;
        EXPECT_EQ(pokerchips::betActionText(c.action), c.english);
    }
}

TEST(PokerTexts, TheProgressLineNamesHandsAndTheHighestTotal) {
    PokerTable t(3, {10, 10, 10}, 2);
    cg.gs.gamesPlayed = 7;
    cg.gs.seatTotals[1] = 140, cg.gs.seatTotals[2] = 180, cg.gs.seatTotals[3] = 130;
    EXPECT_EQ(poker::matchProgressText(nullptr), "7 von  Runden gespielt, 180 von  max. Punkten erreicht");
}

}  // namespace pokeroptions_test
