// Skat's rule files and hand evaluator: the record format and its bad inputs, one read per deal,
// the evaluation record's order, the bid limit's edges, the Null losers and fixed deals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/programs.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"
#include "support/tempdir.h"

namespace {

using testsupport::card;
using testsupport::hand;

class SkatEval : public ::testing::Test {
protected:
    testsupport::RunningGame game{gameid::kSkat};
    testsupport::RecordingMsgBox boxes;
    testsupport::TempDir dir;
    std::vector<std::string> logLines;

    void SetUp() override {
        cg.gs.skat = TSkatState();
        for (int s = 1; s <= 3; ++s) cg.gs.seatSettings[s] = {};
        skat::registerRoles();
        skat_1::resetTexts();
        errlog::setSink([this](const std::string& line) { logLines.push_back(line); });
        skat_1::setRuleFileBase(dir.path());
        ASSERT_TRUE(files::makeDirs(dir / "data/oldsk"));
    }
    void TearDown() override {
        skat_1::setRuleFileBase("");
        errlog::setSink(nullptr);
        skat_1::clearRuleCaches();
    }

    void writeRules(const std::string& name, const std::string& text) {
        ASSERT_TRUE(files::writeTextAtomic(dir / ("data/oldsk/" + name), text));
    }

    // The three hands and the skat on the table, as the deal leaves them.
    static void deal(const char* seat1, const char* seat2, const char* seat3, const char* skatCards) {
        const char* lists[4] = {seat1, seat2, seat3, skatCards};
        const int32_t piles[4] = {1, 2, 3, pileStock};
        for (int i = 0; i < 4; ++i) {
            const THand h = hand(lists[i]);
            TSpieler& p = spieler[piles[i]];
            p.count = h.anz;
            for (int j = 1; j <= h.anz; ++j) {
                p.k[j] = TCard();
                p.k[j].setCode(h.k[j]);
            }
            std::fill(std::begin(p.hand.gameBytes1), std::end(p.hand.gameBytes1), 0);
        }
    }
    static skat_1::Evaluation of(int32_t seat) { return skat_1::readEvaluation(spieler[seat].hand); }
};

TEST_F(SkatEval, RuleRecordsAndTheirBadInputs) {
    struct Case {
        const char* what;
        const char* text;
        const char* hand;
        int32_t trumpSuit;
        int32_t sum;
        size_t logLines;
    } cases[] = {
        {"text before the data mark, hashes too", "Notes #1(8,0)50# and # more\n|data|\n#1(8,0)3#\n", "K8 P8", 0, 6, 0},
        {"a type-2 record is skipped", "|data|#2(8,0)5##1(7,0)1#", "K8 K7", 0, 1, 0},
        {"suit 0 counts per card of the rank", "|data|#1(4,0)10#", "K4 P4 K8", 0, 20, 0},
        {"an exact card", "|data|#1(8,2)4#", "K8 P8", 0, 4, 0},
        {"the trump suit's card", "|data|#1(8,5)7#", "K8", 1, 7, 0},
        {"another trump suit", "|data|#1(8,5)7#", "K8", 2, 0, 0},
        {"no trump suit", "|data|#1(8,5)7#", "K8", 0, 0, 0},
        {"negative points", "|data|#1(8,1)-5# #1(7,1)2#", "K8 K7", 0, -3, 0},
        {"the extremes", "|data|#1(8,1)-128##1(7,1)127#", "K8 K7", 0, -1, 0},
        {"blanks inside and text between", "|data| a # 1 ( 8 , 1 ) 5 # b #1(7,1)1# end", "K8 K7", 0, 6, 0},
        {"a record that is no number", "|data|#1(x,1)5##1(8,1)4#", "K8", 0, 4, 1},
        {"points above 127", "|data|#1(8,1)200##1(8,1)4#", "K8", 0, 4, 1},
        {"points below -128", "|data|#1(8,1)-129##1(8,1)4#", "K8", 0, 4, 1},
        {"rank and suit outside", "|data|#1(9,1)5##1(8,6)5##1(0,1)5##1(8,1)1#", "K8", 0, 1, 3},
        {"no data mark", "#1(8,1)5#", "K8", 0, 0, 1},
        {"a record without its end", "|data|#1(7,1)2##1(8,1)5", "K8 K7", 0, 2, 1},
        {"a huge number", "|data|#1(8,1)99999999999#", "K8", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRules("karten.txt", c.text);
        skat_1::clearRuleCaches();
        logLines.clear();
        EXPECT_EQ(skat_1::readRuleFile("karten.txt", hand(c.hand), c.trumpSuit, 2), c.sum);
        EXPECT_EQ(logLines.size(), c.logLines);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SkatEval, OnlyTwentyRecordsAreKept) {
    std::string text = "|data|";
    for (int i = 0; i < 21; ++i) text += "#1(8,0)1#";
    writeRules("karten.txt", text);
    EXPECT_EQ(skat_1::readRuleFile("karten.txt", hand("K8"), 0, 2), 20);
}

TEST_F(SkatEval, AMissingFileGivesOneMessageAndTheEvaluationRuns) {
    deal("K4 P4 H4 C4 K8 P8 H8 K7 P7 H7", "K6 K5 P6 P5 H6 H5 C6 C5 K3 P3", "K2 K1 P2 P1 H3 H2 H1 C8 C7 C3", "C2 C1");
    skat_1::prepareEvaluation();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("\"buben.txt\""), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(logLines.size(), 3u);  // each file once
    // Without values the hand still has its card points and Jacks.
    EXPECT_EQ(of(1).cardPoints, 71);
    EXPECT_EQ(of(1).jackValue, 71);
    EXPECT_EQ(of(1).gameType, 11);
    // The next deal tells it again, once.
    skat_1::prepareEvaluation();
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(SkatEval, EachFileIsReadOncePerDeal) {
    writeRules("buben.txt", "|data|#1(4,1)20#");
    writeRules("karten.txt", "|data|#1(8,0)8#");
    writeRules("kartenf.txt", "|data|#1(8,5)7#");
    deal("K4 P4 H4 C4 K8 P8 H8 K7 P7 H7", "K6 K5 P6 P5 H6 H5 C6 C5 K3 P3", "K2 K1 P2 P1 H3 H2 H1 C8 C7 C3", "C2 C1");
    const int32_t before[4] = {0, skat_1::ruleFileReads(1), skat_1::ruleFileReads(2), skat_1::ruleFileReads(3)};
    skat_1::prepareEvaluation();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(skat_1::ruleFileReads(slot), before[slot] + 1) << slot;
    skat_1::prepareEvaluation();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(skat_1::ruleFileReads(slot), before[slot] + 2) << slot;
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SkatEval, TheEvaluationLiesInTheHandRecordInItsOrder) {
    skat_1::Evaluation e;
    e.gameType = 11;
    e.jackValue = 0x0102;
    for (int s = 1; s <= 4; ++s) e.suitValue[s] = static_cast<int16_t>(-s);
    e.grandValue = 5;
    e.strength = 141;
    e.cardPoints = 77;
    e.multiplier = 6;
    e.gameValue = 144;
    e.bidLimit = 144;
    e.nullLevel = 2;
    e.handWorthy = 1;
    e.schneider = 2;
    e.schwarz = 3;
    e.ouvert = 4;
    e.firstNullLoser = card("K8");
    e.secondNullLoser = card("P7");
    e.nullLoserCount = 2;
    THand h;
    skat_1::writeEvaluation(h, e);
    const uint8_t* b = h.gameBytes1;
    const struct {
        int at;
        int value;
    } fields[] = {{0, 11}, {2, 0x02}, {3, 0x01}, {4, 0xFF},   {10, 0xFC}, {12, 5}, {14, 141}, {16, 77},
                  {18, 6},  {20, 144}, {22, 144}, {24, 2},    {26, 1},    {27, 2}, {28, 3},   {29, 4},
                  {30, 8},  {31, 1},   {34, 7},   {35, 2},    {38, 2},    {40, 0}};
    for (const auto& f : fields) EXPECT_EQ(b[f.at], f.value) << "byte " << f.at;
    const skat_1::Evaluation back = skat_1::readEvaluation(h);
    EXPECT_EQ(back.strength, 141);
    EXPECT_EQ(back.suitValue[4], -4);
    EXPECT_EQ(back.secondNullLoser, card("P7"));
    EXPECT_EQ(skat_1::seatGameType(h), 11);
    skat_1::setSeatGameType(h, 100);
    EXPECT_EQ(skat_1::readEvaluation(h).gameType, 100);
    EXPECT_EQ(skat_1::readEvaluation(h).jackValue, 0x0102);
    // Rebuilding the seat's list from its cards keeps the evaluation.
    spieler[2].hand = h;
    spieler[2].count = 0;
    skat::rebuildHandList(2);
    EXPECT_EQ(skat_1::readEvaluation(spieler[2].hand).strength, 141);
}

// A deal worked by hand with small rule files: every Jack 10, every Ace 4, the trump Ace 4.
TEST_F(SkatEval, AFixedDealGivesTheStoredFieldsInOrder) {
    writeRules("buben.txt", "|data|#1(4,0)10#");
    writeRules("karten.txt", "|data|#1(8,0)4#");
    writeRules("kartenf.txt", "|data|#1(8,5)4#");
    deal("K4 P4 H4 C4 K8 K7 K6 K5 P8 H8", "K3 K2 P7 P6 P5 P3 H7 H6 H5 H3", "K1 P2 P1 H2 H1 C8 C7 C6 C5 C3", "C2 C1");
    skat_1::prepareEvaluation();
    const skat_1::Evaluation e = of(1);
    // B = 40 / 2, K = 3 Aces x 4, 58 card points: 6 x 20 + 2 x 12 + 58.
    EXPECT_EQ(e.jackValue, 202);
    EXPECT_EQ(e.cardPoints, 58);
    // Kreuz: 3 x 5 + 4 - 6; Pik and Herz: 3 x 2 + 4 - 6 - 3 - 5 - 10; Karo: 3 x 1 - 6 - 3 - 5 - 10.
    EXPECT_EQ(e.suitValue[1], 13);
    EXPECT_EQ(e.suitValue[2], -14);
    EXPECT_EQ(e.suitValue[3], -14);
    EXPECT_EQ(e.suitValue[4], -21);
    // Grand: round(0.66 x 20 + 0.22 x 12) + 6 for three Aces.
    EXPECT_EQ(e.grandValue, 22);
    EXPECT_EQ(e.gameType, 11);
    EXPECT_EQ(e.strength, 174);  // round(0.6 x 202 + 2.4 x 22)
    // Every suit stands: Hand, schneider, schwarz, ouvert; with 4, game 5, + 3 + 2 + 1.
    EXPECT_EQ(e.handWorthy, 1);
    EXPECT_EQ(e.schneider, 1);
    EXPECT_EQ(e.schwarz, 1);
    EXPECT_EQ(e.ouvert, 1);
    EXPECT_EQ(e.multiplier, 11);
    EXPECT_EQ(e.gameValue, 264);
    EXPECT_EQ(e.bidLimit, 264);
    EXPECT_EQ(e.nullLevel, 0);
    EXPECT_EQ(e.nullLoserCount, 0);  // too strong to be tried for Null
    EXPECT_TRUE(isNoCard(e.firstNullLoser));
}

TEST_F(SkatEval, TheBidLimitAtItsEdges) {
    struct Case {
        int32_t strength, value, limit;
    } cases[] = {{102, 50, 0}, {103, 50, 19}, {117, 50, 19}, {118, 50, 50}, {118, 100, 100}, {150, 100, 100},
                 {118, 10, 10}, {103, 10, 10}, {-20, 24, 0}};
    for (const Case& c : cases) EXPECT_EQ(skat_1::bidLimit(c.strength, c.value), c.limit) << c.strength << " " << c.value;
}

TEST_F(SkatEval, NullLosersFromTheLowestCardUp) {
    struct Case {
        const char* hand;
        const char* a;
        const char* b;
        int32_t losers;
        const char* first;
        const char* second;
    } cases[] = {
        {"K1 K8", "K2", "", 0, "", ""},          // the 7 stays under; the Ace follows alone
        {"K8", "K1", "", 1, "K8", ""},           // a single Ace under a single 7 must take it
        {"K8 P8 H8", "K1 P1 H1", "", 3, "K8", "P8"},
        {"K1 K3", "K2", "K5", 0, "", ""},
        {"K7 K4", "K5", "", 0, "", ""},          // the 10 and the Jack stay under the Queen
        {"K4", "K7", "", 1, "K4", ""},           // the Jack lies above the 10
        {"K1 K2 P1", "K8 P8", "H1", 0, "", ""},
    };
    cg.gs.skat.contract.contractType = 3;
    skat_1::setCardOrder(3);
    for (const Case& c : cases) {
        TCardCode first, second;
        EXPECT_EQ(skat_1::nullLosers(hand(c.hand), hand(c.a), hand(c.b), second, first), c.losers) << c.hand;
        EXPECT_EQ(isNoCard(first) ? "" : testsupport::name(first), c.first) << c.hand;
        EXPECT_EQ(isNoCard(second) ? "" : testsupport::name(second), c.second) << c.hand;
    }
    // The comparison borrows Null's order and gives the contract back.
    EXPECT_EQ(cg.gs.skat.contract.contractType, 3);
    EXPECT_EQ(skat_1::cardStrength[kRankAce], 8);
}

// Fixed deals evaluated with the program's own rule files.
class SkatEvalDeals : public SkatEval {
protected:
    void SetUp() override {
        SkatEval::SetUp();
        skat_1::setRuleFileBase(testsupport::sourceDir());
    }
};

TEST_F(SkatEvalDeals, AStrongGrandHandBidsHighAndJunkPasses) {
    deal("K4 P4 H4 C4 K8 P8 H8 K7 P7 H7", "K6 K5 P6 P5 H6 H5 C6 C5 K3 P3", "K2 K1 P2 P1 H3 H2 H1 C8 C7 C3", "C2 C1");
    cg.gs.skat.contract.contractType = 2;
    skat_1::prepareEvaluation();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(logLines.size(), 0u);  // the generated files hold no bad record
    const skat_1::Evaluation strong = of(1);
    EXPECT_EQ(strong.gameType, 11);
    EXPECT_GT(strong.strength, 140);
    EXPECT_EQ(strong.cardPoints, 71);
    EXPECT_TRUE(strong.handWorthy);
    EXPECT_GT(strong.bidLimit, 18);
    EXPECT_LE(strong.bidLimit, strong.gameValue);
    EXPECT_EQ(strong.gameValue, strong.multiplier * 24);
    const skat_1::Evaluation junk = of(2);
    EXPECT_EQ(junk.bidLimit, 0);
    EXPECT_LT(junk.strength, 103);
    EXPECT_GE(junk.nullLoserCount, 3);  // Queens and Kings lose in Null
    EXPECT_NE(junk.gameType, 10);
    // The hands of the deal are kept for the overbid test; the evaluation leaves the contract.
    EXPECT_EQ(testsupport::names(skat_1::dealtHands[1]), "K4 P4 H4 C4 K8 P8 H8 K7 P7 H7");
    EXPECT_EQ(testsupport::names(skat_1::dealtSkat), "C2 C1");
    EXPECT_EQ(cg.gs.skat.contract.contractType, 2);
}

TEST_F(SkatEvalDeals, NullHandsAndTheirLevels) {
    struct Case {
        const char* what;
        const char* seat1;
        const char* seat2;
        const char* seat3;
        const char* skat;
        int32_t limit, nullLevel, losers;
        bool isNull = true;
    } cases[] = {
        {"nothing above a 9: Null ouvert Hand", "K1 K2 K3 P1 P2 P3 H1 H2 H3 C1", "K4 P4 H4 C4 K8 P8 H8 C8 K7 P7",
         "H7 C7 K6 P6 H6 C6 K5 P5 H5 C5", "C2 C3", 59, 2, 0},
        {"a lone Jack: neither Hand nor ouvert", "K1 K2 K3 P1 P2 P3 H1 H2 H3 C4", "K4 P4 H4 C8 K8 P8 H8 C7 K7 P7",
         "H7 C3 K6 P6 H6 C6 K5 P5 H5 C5", "C1 C2", 23, 0, 1},
        {"two losers: Null, neither Hand nor ouvert", "K1 K8 P1 P8 H1 H2 H3 C1 C2 C3", "K4 P4 H4 C4 K7 P7 H7 C7 H8 C8",
         "K2 K3 K5 K6 P2 P3 P5 P6 H5 H6", "C5 C6", 23, 0, 2},
        {"three losers: no Null", "K1 K8 P1 P8 H1 H8 H2 C1 C2 C3", "K4 P4 H4 C4 K7 P7 H7 C7 H3 C8",
         "K2 K3 K5 K6 P2 P3 P5 P6 H5 H6", "C5 C6", 0, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal(c.seat1, c.seat2, c.seat3, c.skat);
        skat_1::prepareEvaluation();
        const skat_1::Evaluation e = of(1);
        EXPECT_LT(e.strength, 110);
        EXPECT_EQ(e.gameType == 10, c.isNull);
        if (c.isNull) {
            EXPECT_EQ(e.bidLimit, c.limit);
        }
        EXPECT_EQ(e.nullLevel, c.nullLevel);
        EXPECT_EQ(e.nullLoserCount, c.losers);
    }
}

TEST_F(SkatEvalDeals, TheSeatsCharacterScalesItsStrength) {
    deal("K4 P4 H4 C4 K8 P8 H8 K7 P7 H7", "K6 K5 P6 P5 H6 H5 C6 C5 K3 P3", "K2 K1 P2 P1 H3 H2 H1 C8 C7 C3", "C2 C1");
    skat_1::prepareEvaluation();
    const int32_t plain = of(1).strength;
    cg.gs.seatSettings[1][3] = 150;  // "reizen": twice as bold
    skat_1::prepareEvaluation();
    EXPECT_EQ(of(1).strength, 2 * plain);
    // With Bock/Ramsch and Ramsch when nobody bids, "reizenr" counts instead.
    cg.gs.skat.options.bockRamsch = cg.gs.skat.options.ramschWhenNobodyBids = 1;
    cg.gs.seatSettings[1][4] = 0;
    skat_1::prepareEvaluation();
    EXPECT_EQ(of(1).strength, plain);
}

}  // namespace
