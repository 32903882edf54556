// The toolbox: card order, sorts, pile helpers, shoes, the repeatable deal and card names.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/base/ctlview.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/table/envparam.h"
#include "platform/clock.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"

using testsupport::card;
using testsupport::hand;
using testsupport::names;

namespace {

TCardCode code(int rank, int suit) {
    TCardCode c;
    c.rank = static_cast<int8_t>(rank);
    c.suit = static_cast<int8_t>(suit);
    return c;
}

std::string compareText(const char* op) {
    return std::string("ATTENTION! gtool.") + op + ": range error while comparing card values";
}

// A card order in which every card differs: higher suits rank lower, higher rank codes higher.
class Toolbox : public ::testing::Test {
protected:
    void SetUp() override {
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 14; ++r) {
                cardPriority[s][r] = 500 - 100 * s + r;
                cardPriority0[s][r] = 100 * s - r;  // the opposite order
            }
        for (auto& p : spieler)
            p = TSpieler();
        ctlview::Binding b;
        b.gamesPlayed = &gameNumber;
        ctlview::bind(b);
    }
    void TearDown() override {
        ctlview::unbind();
        platform::setClock(nullptr);
        gtool::setTestDealName(nullptr);
        gtool::setRankNameSource(nullptr);
        gtool::setSuitNameSource(nullptr);
        textseam::setFragmentLookup(nullptr);
        textseam::setLanguageSource(nullptr);
        envParam = TEnvParam();
    }

    // Fills a pile with cards named as in cardtext.h, each card's cardId its slot.
    static void fill(TSpieler& pile, const std::string& cards) {
        THand h = hand(cards);
        pile.count = h.anz;
        for (int i = 1; i <= h.anz; ++i) {
            pile.k[i].setCode(h.k[i]);
            pile.k[i].cardId = i;
        }
    }
    static std::string faces(const TSpieler& pile) {
        THand h;
        h.anz = static_cast<int16_t>(pile.count);
        for (int i = 1; i <= pile.count; ++i) {
            h.k[i] = pile.k[i].code();
            h.k[i].id = 0;
        }
        return names(h);
    }

    int32_t gameNumber = 0;
    testsupport::RecordingMsgBox boxes;
};

// --- Comparisons -------------------------------------------------------------------------------

TEST_F(Toolbox, ComparisonsFollowThePriorityTables) {
    EXPECT_TRUE(gtool::mehrwertn(card("K8"), card("K7")));  // Ace over 10 of one suit
    EXPECT_FALSE(gtool::mehrwertn(card("K7"), card("K8")));
    EXPECT_FALSE(gtool::mehrwertn(card("K7"), card("K7")));  // strictly higher only
    EXPECT_TRUE(gtool::mehrwertn(card("K1"), card("C8")));   // Kreuz over Karo
    EXPECT_TRUE(gtool::mehrwertn0(card("C8"), card("K1")));  // the second table turns it round
    TCard a, b;
    a.setCode(card("P8"));
    b.setCode(card("H8"));
    EXPECT_TRUE(gtool::mehrwert(a, b));
    EXPECT_EQ(gtool::prlwert(card("H4")), 500 - 300 + 4);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Toolbox, CardsOutsideTheTablesAreRefusedWithTheComparisonsMessage) {
    // Each side, each bound: a rank outside 1..14 or a suit outside 1..4 never reads the table.
    const TCardCode good = card("K8");
    const TCardCode bad[] = {code(0, 1), code(15, 1), code(1, 0), code(1, 5), code(-3, 2), code(2, 6)};
    for (TCardCode x : bad) {
        boxes.clear();
        EXPECT_FALSE(gtool::mehrwertn(x, good));
        EXPECT_FALSE(gtool::mehrwertn(good, x));
        EXPECT_FALSE(gtool::mehrwertn0(x, good));
        TCard cx, cg;
        cx.setCode(x);
        cg.setCode(good);
        EXPECT_FALSE(gtool::mehrwert(cg, cx));
        EXPECT_EQ(boxes.texts(),
                  (std::vector<std::string>{compareText("mehrwertn"), compareText("mehrwertn"),
                                            compareText("mehrwertn0"), compareText("mehrwert")}))
            << int(x.rank) << "," << int(x.suit);
    }
    boxes.clear();
    EXPECT_EQ(gtool::prlwert(code(15, 2)), 0);
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{
                  "ACHTUNG! gtool.prlwert: Bereichsfehler beim Lesen des Prioritätswerts von f,t: 2,15"});
}

TEST_F(Toolbox, SmallCardHelpers) {
    EXPECT_TRUE(gtool::isValidCard(code(15, 4)));
    EXPECT_FALSE(gtool::isValidCard(code(16, 4)));
    EXPECT_FALSE(gtool::isValidCard(code(1, 5)));
    TCard16 c16{7, 3};
    TCardCode c = gtool::cardFrom16(c16);
    EXPECT_EQ(c, code(7, 3));
    EXPECT_EQ(c.id, 0);

    TSpieler pile;
    fill(pile, "K8 K6 K5 H2");
    EXPECT_EQ(gtool::insertPosition(pile, card("K7")), 2);  // ranks above the King
    EXPECT_EQ(gtool::insertPosition(pile, card("C1")), 5);  // below every card: count + 1
    EXPECT_EQ(gtool::insertPosition(pile, card("K14")), 1);
}

// --- Sorts -------------------------------------------------------------------------------------

TEST_F(Toolbox, SortsByDirectionAndRange) {
    struct Case {
        const char* what;
        std::string start;
        int first, count;
        uint8_t dir;
        std::string result;
    };
    const Case cases[] = {
        {"whole, highest first", "H2 K8 C5 P1 K2", 0, 0, 0, "K8 K2 P1 H2 C5"},
        {"whole, lowest first", "H2 K8 C5 P1 K2", 0, 0, 1, "C5 H2 P1 K2 K8"},
        {"positions 2..4 only", "H2 K8 C5 P1 K2", 2, 3, 1, "H2 C5 P1 K8 K2"},
        {"a single position", "H2 K8", 2, 1, 1, "H2 K8"},
    };
    for (const auto& c : cases) {
        THand h = hand(c.start);
        gtool::sortHand(h, c.first, c.count, c.dir);
        EXPECT_EQ(names(h), c.result) << c.what;
    }
    // Distinct values: strictly falling with dir 0, strictly rising with dir 1.
    THand h = hand("C3 K6 H8 P2 K1 C8 H4 P7");
    gtool::sortHand(h, 0, 0, 0);
    for (int i = 1; i < h.anz; ++i)
        EXPECT_GT(gtool::prlwert(h.k[i]), gtool::prlwert(h.k[i + 1]));
    gtool::sortHand(h, 0, 0, 1);
    for (int i = 1; i < h.anz; ++i)
        EXPECT_LT(gtool::prlwert(h.k[i]), gtool::prlwert(h.k[i + 1]));

    // Equal cards (two decks) keep their order with dir 0: their ids show it.
    THand twins = hand("H2#1 K8#2 H2#3 K8#4");
    gtool::sortHand(twins, 0, 0, 0);
    EXPECT_EQ(names(twins, true), "K8#2 K8#4 H2#1 H2#3");

    THand b = hand("C3 K6 H8");
    gtool::sortHandB(b, 0, 0, 0);  // by the second table
    EXPECT_EQ(names(b), "C3 H8 K6");
    THand64 h64;
    for (const char* n : {"H2", "K8", "C5"})
        h64.k[++h64.count] = card(n);
    gtool::sortHand64(h64, 0, 0, 1);
    EXPECT_EQ(h64.k[1], card("C5"));
    EXPECT_EQ(h64.k[3], card("K8"));
}

TEST_F(Toolbox, PileSortsMoveFacesAndKeepPosesInTheirSlots) {
    TSpieler pile;
    fill(pile, "H2 K8 C5 P1");
    for (int i = 1; i <= 4; ++i)
        pile.k[i].pose.x = static_cast<float>(10 * i);
    gtool::sortPileCards(pile, 0, 0, 0, 0);
    EXPECT_EQ(faces(pile), "K8 P1 H2 C5");
    EXPECT_EQ(pile.k[1].cardId, 2);  // the Ace's identity went with it
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(pile.k[i].pose.x, 10.0f * i);

    gtool::sortPileCards0(pile, 0, 0, 0);
    EXPECT_EQ(faces(pile), "C5 H2 P1 K8");

    // Force: the last card comes first (a, b, c, d gives d, a, b, c).
    TSpieler forced;
    fill(forced, "K1 K2 K3 K5");
    gtool::sortPileCards(forced, 0, 0, 1, 1);
    EXPECT_EQ(faces(forced), "K5 K1 K2 K3");
    EXPECT_EQ(boxes.count(), 0u);
}

// --- Pile helpers ------------------------------------------------------------------------------

TEST_F(Toolbox, FindAddAndLastDiscard) {
    TSpieler pile;
    fill(pile, "H2 K8 C5");
    EXPECT_EQ(gtool::findCardInPile(pile.k[2], pile), 2);
    TCard other = pile.k[2];
    other.cardId = 9;                                  // same face, another card
    EXPECT_EQ(gtool::findCardInPile(other, pile), 3);  // none: the pile's count

    TCard extra;
    extra.setCode(card("P4"));
    extra.cardId = 7;
    gtool::addCardToPile(pile, extra, true);
    EXPECT_EQ(faces(pile), "P4 H2 K8 C5");
    EXPECT_EQ(pile.k[1].cardId, 7);
    EXPECT_EQ(pile.k[2].cardId, 1);
    gtool::addCardToPile(pile, extra, false);
    EXPECT_EQ(faces(pile), "P4 H2 K8 C5 P4");
    EXPECT_EQ(boxes.count(), 0u);

    // A full pile refuses the card and keeps its count.
    TSpieler full;
    full.count = 200;
    gtool::addCardToPile(full, extra, true);
    EXPECT_EQ(full.count, 200);
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"ACHTUNG! gtool.addCardToPile: Fehler bei Bereichsüberprüfung"});

    spieler[pileLastDiscard].k[1].setCode(card("H5"));
    TCard top;
    gtool::lastDiscard(top);
    EXPECT_EQ(top.code(), card("H5"));
}

TEST_F(Toolbox, AceLowStraightOrder) {
    struct Case {
        std::string start, result;
    };
    const Case cases[] = {
        {"K8 H9 P10 C11 K12", "H9 P10 C11 K12 K8"},        // A 2 3 4 5 -> 2 3 4 5 A
        {"K8 H8 H9 P10 C11 K12", "H9 P10 C11 K12 K8 H8"},  // both Aces move
        {"K8 K6 K5", "K8 K6 K5"},                          // A K Q: unchanged
        {"K8 H9 P10 C11", "K8 H9 P10 C11"},                // no 5
    };
    for (const auto& c : cases) {
        THand h = hand(c.start);
        THand64 h64;
        for (int i = 1; i <= h.anz; ++i)
            h64.k[++h64.count] = h.k[i];
        gtool::moveAceLowToEnd(h64);
        THand back;
        for (int i = 1; i <= h64.count; ++i)
            back.k[++back.anz] = h64.k[i];
        EXPECT_EQ(names(back), c.result) << c.start;
    }
}

TEST_F(Toolbox, ShoesAreWrittenRanksOuterSuitsInnerUpToTheStocksSize) {
    // The deck count is the controller's (the Blackjack shoe).
    int32_t decks = 0;
    ctlview::Binding b = ctlview::binding();
    b.blackjackDecks = &decks;
    ctlview::bind(b);
    TSpieler& stock = spieler[pileStock];
    stock.count = 5;
    decks = 2;
    EXPECT_EQ(gtool::buildShoe(), 104);
    EXPECT_EQ(stock.count, 5);  // the count is the caller's
    EXPECT_EQ(stock.k[1].code(), code(1, 1));
    EXPECT_EQ(stock.k[4].code(), code(1, 4));
    EXPECT_EQ(stock.k[5].code(), code(2, 1));
    EXPECT_EQ(stock.k[52].code(), code(13, 4));
    EXPECT_EQ(stock.k[53].code(), code(1, 1));
    decks = 3;
    EXPECT_EQ(gtool::buildShoeHigh(), 96);
    EXPECT_EQ(stock.k[32].code(), code(8, 4));
    EXPECT_EQ(stock.k[33].code(), code(1, 1));
    // Four decks would need 208 slots: the stock's 200 are filled and no more.
    decks = 4;
    EXPECT_EQ(gtool::buildShoe(), 200);
    decks = 0;
    EXPECT_EQ(gtool::buildShoe(), 0);
}

// --- Shuffling ---------------------------------------------------------------------------------

class Deal : public Toolbox {
protected:
    // A 52-card stock: card j is suit (j - 1) / 13 + 1, rank (j - 1) % 13 + 1.
    void SetUp() override {
        Toolbox::SetUp();
        TSpieler& stock = spieler[pileStock];
        stock.count = 52;
        for (int j = 1; j <= 52; ++j) {
            stock.k[j].rank = static_cast<int8_t>((j - 1) % 13 + 1);
            stock.k[j].suit = static_cast<int8_t>((j - 1) / 13 + 1);
            stock.k[j].cardId = j;
        }
    }
    // The stock's order as the original card numbers.
    static std::vector<int> order(int n = 52) {
        std::vector<int> out;
        const TSpieler& stock = spieler[pileStock];
        for (int i = 1; i <= n; ++i)
            out.push_back((stock.k[i].suit - 1) * 13 + stock.k[i].rank);
        return out;
    }
};

TEST_F(Deal, SeededDealsAreFixedByGameNumberAndSeed) {
    platform::FakeClock clock(0);
    platform::setClock(&clock);
    struct Case {
        int32_t game;
        bool fixedSeed;
        uint32_t clockTicks;
        std::vector<int> first13;
    };
    // Worked out from the exchanges, the generator and the shuffle as written down for the deal.
    const Case cases[] = {
        {0, true, 0, {30, 42, 41, 23, 6, 35, 46, 27, 2, 43, 40, 9, 16}},
        {5, true, 0, {19, 8, 51, 32, 34, 20, 5, 29, 49, 17, 14, 30, 11}},
        {5, false, 123456, {42, 6, 2, 1, 49, 15, 46, 8, 18, 21, 43, 9, 33}},
        {0, false, 1, {30, 46, 48, 19, 4, 26, 38, 25, 34, 37, 23, 43, 6}},
    };
    for (const auto& c : cases) {
        SetUp();
        gameNumber = c.game;
        clock.set(c.clockTicks);
        gtool::seededShuffle(pileStock, c.fixedSeed);
        EXPECT_EQ(order(13), c.first13) << "game " << c.game << " fixed " << c.fixedSeed;
        EXPECT_EQ(spieler[pileStock].count, 52);
        // Every card is still there once.
        std::vector<int> all = order();
        std::sort(all.begin(), all.end());
        for (int j = 1; j <= 52; ++j)
            EXPECT_EQ(all[j - 1], j);
    }
}

TEST_F(Deal, TheSameGameNumberDealsAlikeAndTheClockChangesFreeDeals) {
    platform::FakeClock clock(5000);
    platform::setClock(&clock);
    gameNumber = 11;
    gtool::seededShuffle(pileStock, true);
    std::vector<int> first = order();
    SetUp();
    gameNumber = 11;
    clock.advance(777);  // a fixed-seed deal ignores the clock
    gtool::seededShuffle(pileStock, true);
    EXPECT_EQ(order(), first);

    SetUp();
    gameNumber = 11;
    gtool::seededShuffle(pileStock, false);
    std::vector<int> free1 = order();
    SetUp();
    gameNumber = 11;
    gtool::seededShuffle(pileStock, false);  // the same fake clock: the same deal
    EXPECT_EQ(order(), free1);
    SetUp();
    gameNumber = 11;
    clock.advance(1);
    gtool::seededShuffle(pileStock, false);
    EXPECT_NE(order(), free1);
}

TEST_F(Deal, ATestDealNameBeginningWithXReplacesTheClock) {
    platform::FakeClock clock(999);
    platform::setClock(&clock);
    gtool::setTestDealName([] { return std::string("xavier"); });
    gameNumber = 2;
    gtool::seededShuffle(pileStock, false);
    EXPECT_EQ(order(13), (std::vector<int>{47, 26, 6, 28, 39, 49, 44, 17, 36, 24, 38, 4, 21}));
    // Another name is no test deal: the clock seeds it.
    SetUp();
    gtool::setTestDealName([] { return std::string("Xavier"); });
    gameNumber = 5;
    clock.set(123456);
    gtool::seededShuffle(pileStock, false);
    EXPECT_EQ(order(13), (std::vector<int>{42, 6, 2, 1, 49, 15, 46, 8, 18, 21, 43, 9, 33}));
}

TEST_F(Deal, EmptyAndOneCardPilesAreSafe) {
    spieler[pileStock].count = 0;
    gtool::seededShuffle(pileStock, true);  // no exchanges, no division by the empty count
    EXPECT_EQ(spieler[pileStock].count, 0);
    spieler[pileStock].count = 1;
    gtool::seededShuffle(pileStock, false);
    EXPECT_EQ(order(1), std::vector<int>{1});
    EXPECT_EQ(boxes.count(), 0u);
    gtool::seededShuffle(21, true);
    EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(Deal, FreeShufflesUseTheOneGenerator) {
    rng::setSeed(77);
    gtool::shuffleShoe();
    std::vector<int> a = order();
    SetUp();
    rng::setSeed(77);
    gtool::shufflePile(pileStock);
    EXPECT_EQ(order(), a);
    // cardId stays with its slot; the faces move.
    EXPECT_EQ(spieler[pileStock].k[1].cardId, 1);
}

// --- Names -------------------------------------------------------------------------------------

std::string testRankName(int32_t deck, int32_t rank) {
    static const char* const french[] = {"", "7", "8", "9", "Bube", "Dame", "König", "10", "As"};
    static const char* const english[] = {"", "7", "8", "9", "Jack", "Queen", "King", "10", "Ace"};
    if (rank < 1 || rank > 8) return std::string();
    return deck == 3 ? english[rank] : french[rank];
}

std::string testSuitName(int32_t, int32_t suit) {
    static const char* const suits[] = {"", "Kreuz", "Pik", "Herz", "Karo"};
    return suit >= 1 && suit <= 4 ? suits[suit] : std::string();
}

TEST_F(Toolbox, CardNamesByLanguageAndDeck) {
    // Without the shell's tables every name is empty.
    EXPECT_EQ(gtool::rankName(card("K8")), "");
    EXPECT_EQ(gtool::cardName(card("K8")), " ");

    gtool::setRankNameSource(testRankName);
    gtool::setSuitNameSource(testSuitName);
    envParam.deck = 1;
    EXPECT_EQ(gtool::cardName(card("H6")), "Herz König");
    textseam::setLanguageSource([] { return std::string("en"); });
    textseam::setFragmentLookup(
        [](const std::string& key, const std::string&, const std::string&, const std::string&,
           const std::string&) { return key == "f_of" ? std::string(" of ") : std::string(); });
    envParam.deck = 3;
    EXPECT_EQ(gtool::rankName(card("H6")), "King");
    EXPECT_EQ(gtool::cardName(card("H6")), "King of Herz");

    // Short names: the suit symbol (151 + suit, 155 + suit in design 2), a blank, the first
    // letter of the rank (the 10: two).
    envParam.deck = 1;
    EXPECT_EQ(gtool::cardShortName(card("P7")), std::string("\x99 10"));
    EXPECT_EQ(gtool::cardShortName(card("C4")), std::string("\x9B B"));
    envParam.deck = 2;
    EXPECT_EQ(gtool::cardShortName(card("K8")), std::string("\x9C A"));
    // Labels always read the first deck's names.
    envParam.deck = 3;
    EXPECT_EQ(gtool::cardLabel32(card("H5")), std::string("D\x9A"));
    EXPECT_EQ(gtool::cardLabel(TCard16{8, 1}), std::string("A\x98"));
}

// --- Single instance ---------------------------------------------------------------------------

TEST(InstanceName, UpperCaseWithTheUnderscoreRule) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/zz/zibzib", "ZIBZIB"},
        {"/opt/zz/ZibZib_", "ZIBZIB"},  // a copy with an underscore is the same program
        {"zibzib_.exe", "ZIBZIB.EXE"},
        {"zibzib.exe", "ZIBZIB.EXE"},
        {"/x/other", "OTHER"},
        {"/x/a_b", "A_B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gtool::instanceName(c.path), c.name) << c.path;
}

}  // namespace
