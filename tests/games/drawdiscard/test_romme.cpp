// Rommé's and Gin Rummy's rules on hand-worked cases: card points and orders, run distances, the
// meld test in its order, the joker's value, the sort of a meld, the discard rules, Gin Rummy's
// knock test and bonuses, the deck and the options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/results/resultsheet.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/romme_cards.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "support/recording_msgbox.h"

namespace {

using rommetest::layRow;
using rommetest::putCards;
using rommetest::rc;
using rommetest::rl;
using rommetest::rn;

class RommeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        meldtable::install();
        romme::registerRoles();
        cg.gameType = gameid::kRomme;
        ::playerCount = 4;
        cg.playerCount = 4;
        cg.gs.akspieler = 1;
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        romme::defaultOptions(false);
        opt().minFirstMeld = 0;
        romme::buildCardOrders();
    }
    void TearDown() override {
        meldtable::uninstall();
        meldtable::setRummyRules(meldtable::RummyRules());
        gameentry::unregisterAll();
        saveareas::unregisterAll();
        resultsheet::setFacts(resultsheet::Facts());
        gameoptions::setReader(gameid::kRomme, nullptr);
        gameoptions::setReader(gameid::kGinRummy, nullptr);
    }
    static TRommeOptions& opt() { return cg.gs.romme.options; }
    static void playGin() {
        cg.gs.romme.variantGinRummy = 1;
        romme::defaultOptions(true);
        romme::buildCardOrders();
    }

    testsupport::RecordingMsgBox boxes;
};

TEST_F(RommeRulesTest, CardPointsAndTheThreeOrders) {
    struct Case {
        const char* card;
        bool gin, byRank;
        int32_t points, priority0, priority, ordinal;
    };
    // (4 - s) x 13 + f by suit; (4 - s) + 4 (f - 1) by rank; the ordinal 5 x (f + 8) + s.
    const Case cases[] = {
        {"K2", false, false, 2, 40, 40, 46},   {"C9", false, false, 9, 8, 8, 84},
        {"P10", false, false, 10, 35, 35, 87}, {"HJ", false, true, 10, 23, 37, 93},
        {"HQ", false, false, 10, 24, 24, 98},  {"KK", false, true, 10, 51, 47, 101},
        {"CA", false, true, 11, 13, 48, 109},  {"KX", false, false, 20, 53, 53, 111},
        {"HA", true, false, 11, 12, 12, 108},  {"HA", true, true, 11, 12, -3, 108},
        {"K2", true, true, 2, 40, 3, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.gin ? " gin" : "") + (c.byRank ? " by rank" : ""));
        cg.gs.romme.variantGinRummy = c.gin ? 1 : 0;
        opt().sortByRank = c.byRank ? 1 : 0;
        romme::buildCardOrders();
        const TCardCode k = rc(c.card);
        EXPECT_EQ(romme::cardPoints(k), c.points);
        EXPECT_EQ(cardPriority0[k.suit][k.rank], c.priority0);
        EXPECT_EQ(cardPriority[k.suit][k.rank], c.priority);
        EXPECT_EQ(romme::cardOrdinal[k.suit][k.rank], c.ordinal);
    }
}

TEST_F(RommeRulesTest, TheRankOrderIsCyclic) {
    EXPECT_EQ(romme::rankAbove(kRankKing), kRankAce);
    EXPECT_EQ(romme::rankAbove(kRankAce), kRank2);
    EXPECT_EQ(romme::rankAbove(kRank6), kRank7);
    EXPECT_EQ(romme::rankBelow(kRank2), kRankAce);
    EXPECT_EQ(romme::rankBelow(kRank7), kRank6);
    EXPECT_TRUE(romme::isRankAbove(kRank10, kRankJack));
    EXPECT_FALSE(romme::isRankAbove(kRankJack, kRank10));
    EXPECT_EQ(romme::rankAbove(kRankJoker), 0);
    EXPECT_EQ(romme::rankBelow(0), 0);
}

TEST_F(RommeRulesTest, RunDistances) {
    struct Case {
        const char *a, *b;
        bool atStart, corner, gin;
        int32_t d;
    };
    const Case cases[] = {
        {"H5", "H6", false, false, false, 1},   {"HK", "HA", false, false, false, 1},
        {"HA", "H2", false, false, false, -12}, {"HA", "H2", true, false, false, 1},
        {"HA", "H2", false, true, false, 1},    {"HA", "H3", true, false, false, 2},
        {"HK", "H2", false, false, false, -11}, {"HK", "H2", false, true, false, 2},
        {"HQ", "HA", false, false, false, 2},   {"HA", "H2", false, false, true, 2},
        {"HA", "H2", true, false, true, 1},     {"HK", "HA", false, false, true, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "->" + c.b);
        cg.gs.romme.variantGinRummy = c.gin ? 1 : 0;
        opt().aroundCorner = c.corner ? 1 : 0;
        romme::buildCardOrders();
        EXPECT_EQ(romme::getdif(rc(c.a), rc(c.b), c.atStart), c.d);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// The orders hold ranks 1..14 only: a rank 15 is refused like any other invalid card.
TEST_F(RommeRulesTest, AnInvalidCardHasNoRunDistance) {
    TCardCode beyond = rc("H5");
    beyond.rank = 15;
    const TCardCode cases[][2] = {{beyond, rc("H6")}, {rc("H5"), beyond}, {TCardCode(), rc("H6")}};
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(romme::getdif(c[0], c[1], false), 0);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.shown()[0].error);
        EXPECT_EQ(boxes.shown()[0].text, "error: no valid cards at romme.getdif");
    }
}

// A list too long for any meld is said to be a fault and is read only within its own count.
TEST_F(RommeRulesTest, AnOverlongListIsNoRun) {
    THand list;
    for (int32_t i = 0; i < 100; ++i)
        skat_1::handaddk(list, rc(i == 99 ? "KX" : "H5"));
    EXPECT_FALSE(romme::isRunSequence(list));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "getdif.outofrange error");
    boxes.clear();
    EXPECT_TRUE(romme::isRunSequence(rl("H5 H6 KX")));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(RommeRulesTest, TheMeldTestInItsOrder) {
    struct Case {
        const char* list;
        bool gin, corner, duplicates, opened, layOffOnly;
        int32_t minFirst;
        bool valid;
    };
    const Case cases[] = {
        // Runs: an Ace opens below the 2; a wrap only around the corner; Gin Rummy's Ace is low.
        {"HA H2 H3", false, false, false, true, false, 0, true},
        {"H2 H3 HA", false, false, false, true, false, 0, false},
        {"HK HA H2", false, false, false, true, false, 0, false},
        {"HK HA H2", false, true, false, true, false, 0, true},
        {"HQ HK HA", false, false, false, true, false, 0, true},
        {"HQ HK HA", true, false, false, false, false, 0, false},
        {"HA H2 H3", true, false, false, false, false, 0, true},
        {"H5 H7 H6", false, false, false, true, false, 0, false},
        // Jokers: one bridges a gap or stands at an end; two never; nothing below a 2.
        {"H5 KX H7", false, false, false, true, false, 0, true},
        {"H5 KX H6", false, false, false, true, false, 0, true},
        {"H5 H6 KX", false, false, false, true, false, 0, true},
        {"HK HA KX", false, false, false, true, false, 0, false},
        {"KX H2 H3", false, false, false, true, false, 0, false},
        {"H5 KX PX H8", false, false, false, true, false, 0, false},
        {"H5 H6", false, false, false, true, false, 0, false},
        // Sets: four suits at most, no card twice without double suits.
        {"H5 P5 K5 C5", false, false, false, true, false, 0, true},
        {"H5 P5 K5 C5 H5", false, false, false, true, false, 0, false},
        {"H5 P5 K5 C5 H5", false, false, true, true, false, 0, true},
        {"H5 H5 P5", false, false, false, true, false, 0, false},
        {"H5 H5 P5", false, false, true, true, false, 0, true},
        {"H5 H5 H6", false, false, true, true, false, 0, false},
        // The opening rule: 30 points do not open at 35, but the same cards pass once opened.
        {"H10 HJ HQ", false, false, false, false, false, 35, false},
        {"H10 HJ HQ", false, false, false, true, false, 35, true},
        {"H10 HJ HQ HK", false, false, false, false, false, 35, true},
        // The joker between two cards counts as the card it bridges, not as its own 20.
        {"H5 KX H7", false, false, false, false, false, 30, false},
        {"H5 KX H7", false, true, false, false, false, 30, false},
        {"H10 HJ HQ HK", false, false, false, false, true, 0, false},
        {"H10 HJ HQ HK", false, false, false, true, true, 0, true},
        // Gin Rummy has no opening rule at all.
        {"H2 H3 H4", true, false, false, false, true, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.gin ? " gin" : "") + (c.corner ? " corner" : "") +
                     (c.duplicates ? " dup" : "") + (c.opened ? " opened" : "") + (c.layOffOnly ? " lay-off" : ""));
        SetUp();
        cg.gs.romme.variantGinRummy = c.gin ? 1 : 0;
        opt().aroundCorner = c.corner ? 1 : 0;
        opt().duplicateSuits = c.duplicates ? 1 : 0;
        opt().minFirstMeld = c.minFirst;
        romme::buildCardOrders();
        if (c.opened) layRow(1, "P7 K7 C7");
        EXPECT_EQ(romme::isset(rl(c.list), 0, c.layOffOnly, false), c.valid);
    }
}

TEST_F(RommeRulesTest, TheJokerIsValuedWhereItIsWorthMost) {
    struct Case {
        const char* list;
        bool raw, noSwap;
        int32_t points;
    };
    const Case cases[] = {
        {"H5 H6 KX", false, false, 18},  // the joker is the 7
        {"KX H6 H7", false, false, 21},  // as the 5 it is worth less than as the 8 at the end
        {"KX H6 H7", false, true, 18},   // without the swap it stays the 5
        {"HK HQ KX", false, false, 31},  // a falling run: the Ace above beats the Jack below
        {"HK HQ KX", false, true, 30},
        {"H5 KX H7 H8", false, false, 26},  // a gap takes the card it bridges
        // Three different ranks with the joker between them make a run even without a pair
        // that shows the direction: the joker is the 6 (it once kept its 20 and the meld 32).
        {"H5 KX H7", false, false, 18},
        {"H7 P7 KX", false, false, 21},  // in a set the joker takes the rank
        {"H7 P7 KX", true, false, 34},   // raw: 20 for the joker
        {"HA H2 H3", false, false, 6},
        {"HA H2 H3", true, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(romme::meldPoints(rl(c.list), c.raw, c.noSwap), c.points);
    }
    playGin();
    EXPECT_EQ(romme::meldPoints(rl("HA H2 H3"), false, false), 6);
    EXPECT_EQ(romme::meldPoints(rl("HA H2 H3"), true, false), 16);
}

TEST_F(RommeRulesTest, SortMeldStartsAWrappedRunAfterItsGap) {
    struct Case {
        const char *list, *sorted;
        bool corner;
    };
    const Case cases[] = {
        {"HA H2 HK", "H2 HK HA", false},
        {"HA H2 HK", "HK HA H2", true},
        {"H3 HQ H2 HA HK", "HQ HK HA H2 H3", true},
        {"H7 H5 H6", "H5 H6 H7", true},
        {"H7 KX H5", "H5 H7 KX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        opt().aroundCorner = c.corner ? 1 : 0;
        THand l = rl(c.list);
        romme::sortMeld(l);
        EXPECT_EQ(rn(l), c.sorted);
    }
}

TEST_F(RommeRulesTest, TheCardTakenFromTheDiscardPileStays) {
    struct Case {
        const char* hand;
        const char* card;
        int32_t pending;
        bool playable;
    };
    const Case cases[] = {
        {"H9#7 P5#3 K2#4", "H9#7", 0, false},
        {"H9#7 P5#3 K2#4", "P5#3", 0, true},
        {"H9#7 H9#60 K2#4", "H9#60", 0, true},  // the copy of the other deck may go
        {"H9#7 H9#60 K2#4", "H9#7", 0, false},
        // The taken card was laid off and the other deck's copy is the seat's last card: it may go,
        // or the seat could never end its turn.
        {"H9#60", "H9#60", 0, true},
        {"H9#7", "H9#7", 0, false},
        {"H9#7 P5#3 K2#4", "H9#7", romme::kDecisionLayOut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " " + c.card);
        putCards(1, c.hand);
        cg.gs.romme.forbiddenDiscard = rc("H9#7");
        cg.gs.bl.pendingDecision = c.pending;
        EXPECT_EQ(romme::isCardPlayable(rc(c.card)), c.playable);
        EXPECT_EQ(gameentry::running().canMoveCard(rc(c.card), TCardCode(), false), c.playable);
    }
    cg.gs.romme.forbiddenDiscard = TCardCode();
    EXPECT_TRUE(romme::isCardPlayable(rc("H9#7")));
}

TEST_F(RommeRulesTest, GinRummyDiscardsOnlyWithinTheKnockLimit) {
    playGin();
    TRommeState& s = cg.gs.romme;
    // Three runs, the 9 of Karo and the 2 of Karo: without the 9 two points stay loose.
    putCards(1, "H2 H3 H4 P5 P6 P7 K8 K9 K10 C9 C2");
    struct Case {
        bool knocked, laidOut;
        int32_t limit;
        const char* card;
        bool allowed;
    };
    const Case cases[] = {
        {false, false, 0, "H2", true},   {true, true, 0, "H2", true},    {true, false, 10, "C9", true},
        {true, false, 2, "C9", true},    {true, false, 1, "C9", false},  {true, false, 10, "H2", false},
        {true, false, 10, "C2", true},   {true, false, 8, "C2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " limit " + std::to_string(c.limit));
        romme::clearDeadwoodCache();
        s.knocked = c.knocked;
        s.knockLayoutDone = c.laidOut;
        s.knockLimit = c.limit;
        EXPECT_EQ(romme::ginMayDiscard(rc(c.card)), c.allowed);
        EXPECT_EQ(romme::isCardPlayable(rc(c.card)), c.allowed);
    }
    // The value is kept per hand position until the cache is cleared.
    romme::clearDeadwoodCache();
    s.knocked = 1, s.knockLayoutDone = 0, s.knockLimit = 10;
    EXPECT_TRUE(romme::ginMayDiscard(rc("C9")));
    EXPECT_EQ(s.deadwoodCache[10], 2);
    EXPECT_EQ(s.cacheHandCount, 11);
    s.knockLimit = 1;
    EXPECT_FALSE(romme::ginMayDiscard(rc("C9")));
}

TEST_F(RommeRulesTest, DeadwoodAndHandPoints) {
    EXPECT_EQ(romme::deadwoodPoints(rl("H2 PK C9"), false), 11);  // the highest card is discarded
    EXPECT_EQ(romme::deadwoodPoints(rl("H2 PK C9"), true), 21);
    cg.gs.romme.knockLayoutDone = 1;
    EXPECT_EQ(romme::deadwoodPoints(rl("H2 PK C9"), false), 21);
    putCards(2, "HA H2 KX");
    EXPECT_EQ(romme::seatHandPoints(spieler[2], true), 33);
    layRow(1, "H5 H6 H7");
    layRow(1, "P9 K9 C9");
    EXPECT_EQ(romme::seatMeldPoints(1), 45);
    EXPECT_EQ(romme::seatMeldPoints(2), 0);
}

TEST_F(RommeRulesTest, LayingOffOnOthers) {
    struct Case {
        bool gin, others, atKnocker, onGin, layOffTurn, knockerOut;
        bool may;
    };
    const Case cases[] = {
        {false, true, false, false, false, false, true}, {false, false, true, true, false, false, false},
        {true, false, true, false, false, false, true},  {true, false, false, true, true, false, false},
        {true, false, false, true, true, true, true},    {true, false, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        cg.gs.romme.variantGinRummy = c.gin;
        opt().layOffOnOthers = c.others;
        opt().layOffAtKnocker = c.atKnocker;
        opt().layOffOnGin = c.onGin;
        cg.gs.romme.layOffTurn = c.layOffTurn;
        cg.gs.romme.knocker = 2;
        putCards(2, c.knockerOut ? "" : "H5");
        EXPECT_EQ(romme::mayLayOffOnOthers(), c.may);
    }
}

TEST_F(RommeRulesTest, GinRummysFourBonusKinds) {
    playGin();
    cg.gs.seatTotals[1] = 120;
    cg.gs.seatTotals[2] = 0;
    cg.gs.gamesPlayed = 3;
    for (int32_t n = 1; n <= 3; ++n) {
        cg.setScoreCell(n == 2 ? "0" : "60", n, 1);
        cg.setScoreCell("0", n, 2);
    }
    struct Case {
        int32_t pointsLimit, seat, kind, bonus;
    };
    const Case cases[] = {
        {100, 1, 0, 120}, {100, 1, 1, 50}, {100, 2, 1, 0},  {100, 1, 2, 100}, {100, 2, 2, 0},
        {200, 1, 2, 0},   {0, 1, 2, 100},  {0, 2, 2, 0},    {99999, 1, 2, 100}, {100, 1, 3, 100},
        {100, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " kind " + std::to_string(c.kind) + " limit " +
                     std::to_string(c.pointsLimit));
        opt().pointsLimit = c.pointsLimit;
        EXPECT_EQ(romme::ginBonus(c.seat, c.kind), c.bonus);
        EXPECT_EQ(resultsheet::facts().ginBonus(c.seat, c.kind), c.bonus);
    }
    EXPECT_EQ(romme::ginBonusText(1), "");
    cg.gs.matchOver = 1;
    EXPECT_EQ(romme::ginBonusText(0), " " + textseam::getFragment("f_ginrummy_inclbonus"));
    EXPECT_TRUE(resultsheet::facts().rommePositiveScoring);
}

TEST_F(RommeRulesTest, DeckSizes) {
    struct Case {
        bool gin;
        int32_t decks, cards, jokers;
    };
    const Case cases[] = {{false, 1, 55, 3}, {false, 2, 110, 6}, {false, 3, 165, 9}, {true, 1, 52, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.decks) + (c.gin ? " gin" : ""));
        cg.gs.romme.variantGinRummy = c.gin;
        opt().decks = c.decks;
        spieler[pileStock] = TSpieler();
        layRow(1, "H5 H6 H7");
        romme::makeDeck();
        const TSpieler& stock = spieler[pileStock];
        ASSERT_EQ(stock.count, c.cards);
        int32_t jokers = 0;
        for (int32_t i = 1; i <= stock.count; ++i) {
            const TCardCode k = stock.k[i].code();
            if (k.rank == kRankJoker) {
                ++jokers;
                EXPECT_NE(k.suit, kKaro);
            }
            for (int32_t j = 1; j < i; ++j)
                EXPECT_NE(stock.k[j].code().id, k.id);  // every card its own identity
        }
        EXPECT_EQ(jokers, c.jokers);
        EXPECT_EQ(k12.ownRowCount, 0);  // the meld table starts empty
    }
}

TEST_F(RommeRulesTest, LimitTextsNeedTheirBlank) {
    struct Case {
        const char* text;
        int32_t n;
    };
    const Case cases[] = {{"30 Runden", 30}, {"200 Runden", 200}, {"1 Runde", 1},   {"Keine Grenze", 99999},
                          {"12", 99999},     {"", 99999},         {"5x Punkte", 99999}, {"2500 Punkte", 2500}};
    for (const Case& c : cases)
        EXPECT_EQ(romme::parseLeadingNumber(c.text), c.n) << c.text;
}

TEST_F(RommeRulesTest, RommesDialogIsRead) {
    romme::DialogValues v;
    v.playerCount = 2;  // three players
    v.firstDealer = 3;
    v.nextDealer = 6;
    v.decks = 2;
    v.scoring = 2;
    v.roundsText = "200 Runden";
    v.pointsText = "Keine Grenze";
    v.jokerText = "25 Punkte";
    v.firstMeldText = "40 Punkte";
    v.aroundCorner = true;
    v.layOffOnOthers = true;
    v.sortOrder = 2;
    romme::readRommeFrom(v);
    const TRommeOptions& o = opt();
    EXPECT_EQ(::playerCount, 3);
    EXPECT_EQ(cg.playerCount, 3);
    EXPECT_EQ(o.firstDealer, 3);
    EXPECT_EQ(o.nextDealer, 6);
    EXPECT_EQ(o.decks, 2);
    EXPECT_EQ(o.positiveScoring, 0);
    EXPECT_EQ(o.roundsLimit, 200);
    EXPECT_EQ(o.pointsLimit, 0);
    EXPECT_EQ(o.jokerValue, 25);
    EXPECT_EQ(o.minFirstMeld, 40);
    EXPECT_EQ(o.aroundCorner, 1);
    EXPECT_EQ(o.duplicateSuits, 0);
    EXPECT_EQ(o.layOffOnOthers, 1);
    EXPECT_EQ(o.sortByRank, 1);
    EXPECT_EQ(o.cardsPerHand, 13);
}

TEST_F(RommeRulesTest, GinRummysDialogIsRead) {
    playGin();
    romme::DialogValues v;
    v.playerCount = 4;
    v.roundsText = "100 Runden";
    v.pointsText = "60 Punkte";
    v.sortOrder = 1;
    v.oklahoma = true;
    v.layOffOnGin = true;
    romme::readGinRummyFrom(v);
    const TRommeOptions& o = opt();
    EXPECT_EQ(::playerCount, 2);
    EXPECT_TRUE(o.firstDealer == 1 || o.firstDealer == 2);
    EXPECT_EQ(o.nextDealer, 5);
    EXPECT_EQ(o.roundsLimit, 100);
    EXPECT_EQ(o.pointsLimit, 0);  // the points limit counts only in network play
    EXPECT_EQ(o.decks, 1);
    EXPECT_EQ(o.jokerValue, 0);
    EXPECT_EQ(o.minFirstMeld, 0);
    EXPECT_EQ(o.layOffOnOthers, 1);
    EXPECT_EQ(o.cardsPerHand, 10);
    EXPECT_EQ(o.oklahoma, 1);
    EXPECT_EQ(o.layOffAtKnocker, 0);
    EXPECT_EQ(o.layOffOnGin, 1);
}

// A stored dialog state is read as it stands; the reader brings it back within the rules.
TEST_F(RommeRulesTest, StoredOptionsAreBroughtWithinTheRules) {
    struct Case {
        int32_t players, decks, firstDealer;
        int32_t wantDecks, wantDealer;
    };
    const Case cases[] = {
        {6, 1, 7, 2, 7}, {5, 1, 2, 2, 2}, {4, 1, 1, 2, 1}, {3, 1, 5, 1, 1}, {3, 1, 4, 1, 4}, {2, 3, 4, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        static romme::DialogValues stored;
        stored = romme::DialogValues();
        stored.playerCount = c.players - 1;
        stored.decks = c.decks;
        stored.firstDealer = c.firstDealer;
        stored.roundsText = "10 Runden";
        gameoptions::setReader(gameid::kRomme, [] { romme::readRommeFrom(stored); });
        gameoptions::setReader(gameid::kGinRummy, nullptr);
        romme::readOptions();
        EXPECT_EQ(opt().decks, c.wantDecks);
        EXPECT_EQ(opt().firstDealer, c.wantDealer);
    }
}

TEST_F(RommeRulesTest, TheDialogsChangeRules) {
    // "1 Satz" from four players on becomes "2 Sätze"; the first dealer stays within the seats.
    EXPECT_EQ(romme::decksAfterChange(1, 4), 2);
    EXPECT_EQ(romme::decksAfterChange(1, 3), 1);
    EXPECT_EQ(romme::decksAfterChange(3, 6), 3);
    EXPECT_EQ(zibzib::dealerEntryAfterChange(7, 6, true), 7);
    EXPECT_EQ(zibzib::dealerEntryAfterChange(7, 3, true), 4);
    EXPECT_EQ(zibzib::dealerEntryAfterChange(5, 3, false), 1);
    EXPECT_EQ(zibzib::dealerEntryAfterChange(0, 3, false), 1);
}

TEST_F(RommeRulesTest, SortingByRankResortsTheHand) {
    static int32_t written = 0;
    static bool writtenGin = true;
    romme::setSortListWriter([](bool gin, int32_t entry) { written = entry, writtenGin = gin; });
    putCards(1, "H5 K5 HA P2");
    romme::setSortByRank(true);
    EXPECT_EQ(rn(romme::recordList(spieler[1])), "P2 H5 K5 HA");
    EXPECT_EQ(written, 2);
    EXPECT_FALSE(writtenGin);
    romme::setSortByRank(false);
    EXPECT_EQ(rn(romme::recordList(spieler[1])), "H5 HA P2 K5");
    EXPECT_EQ(written, 1);
    written = 0;
    romme::setSortByRank(false);  // unchanged: nothing happens
    EXPECT_EQ(written, 0);
    romme::setSortListWriter(nullptr);
}

// Game 3 (and Gin Rummy, which runs as 3) answers every role its rules, its flow and its computer
// player fill.
TEST_F(RommeRulesTest, TheRolesOfGame3) {
    using gameentry::Roles;
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::isCardPlayable));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::canMoveCard));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::isMeld));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::optionsDialog));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::makeDeck));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::isFadeActive));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::startGame));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::step));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::restoreTable));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::highscoreText));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::isMatchOver));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::matchProgressText));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::resultText));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::aiStep));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::observeMove));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::forcedMove));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::isHandOpen));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::decisionFact));
    EXPECT_TRUE(gameentry::has(gameid::kRomme, &Roles::decisionAction));
    opt().decks = 1;
    gameentry::of(gameid::kRomme).makeDeck();
    EXPECT_EQ(spieler[pileStock].count, 55);
}

// A points limit ends the match once the leading seat reaches it, counted the way the game books
// its points: penalties in Rommé's standard scoring, points won in Rommé scored by melds and in Gin
// Rummy (a network game may set a points limit for it).
TEST_F(RommeRulesTest, APointsLimitEndsTheMatchWhenTheLeaderReachesIt) {
    struct Case {
        bool gin;
        int32_t positive;
        int32_t total2;  // seat 2's total; seat 1 has 0
        bool over;
    } cases[] = {
        {false, 0, -120, true},  {false, 0, -80, false}, {false, 0, 120, false}, {false, 1, 120, true},
        {false, 1, -120, false}, {true, 0, 120, true},   {true, 0, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gin ? "Gin Rummy" : "Rommé") + (c.positive ? " by melds" : "") +
                     ", seat 2 at " + std::to_string(c.total2));
        if (c.gin) playGin();
        ::playerCount = 2;
        cg.playerCount = 2;
        opt().positiveScoring = c.positive;
        opt().roundsLimit = 99999;
        opt().pointsLimit = 100;
        cg.gs.gamesPlayed = 4;
        cg.gs.seatTotals[1] = 0;
        cg.gs.seatTotals[2] = c.total2;
        EXPECT_EQ(romme::isMatchOver(nullptr), c.over);
        cg.gs.romme.variantGinRummy = 0;
    }
}

TEST_F(RommeRulesTest, TheFadeRule) {
    envParam.fadeMode = 2;
    opt().layOffOnOthers = 0;
    EXPECT_TRUE(gameentry::running().isFadeActive(12));
    opt().layOffOnOthers = 1;
    EXPECT_FALSE(gameentry::running().isFadeActive(12));
    cg.gs.stepCounter = 6;
    EXPECT_TRUE(gameentry::running().isFadeActive(1));
    EXPECT_FALSE(gameentry::running().isFadeActive(12));
    playGin();
    opt().layOffAtKnocker = 1;
    cg.gs.romme.knocked = 1;
    EXPECT_TRUE(gameentry::running().isFadeActive(12));
    cg.gs.romme.knockLayoutDone = 1;
    EXPECT_FALSE(gameentry::running().isFadeActive(12));
    envParam.fadeMode = 0;
}

}  // namespace
