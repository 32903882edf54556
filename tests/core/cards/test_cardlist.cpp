// The card-list library, family by family. Cards are named by their codes (see cardtext.h).
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

using namespace skat_1;
using testsupport::card;
using testsupport::hand;
using testsupport::names;

namespace {

const std::string kFull = "ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung";

std::string rangeText(const std::string& op) { return "ACHTUNG! " + op + ": Fehler bei Bereichsüberprüfung"; }

class CardList : public ::testing::Test {
protected:
    testsupport::RecordingMsgBox boxes;
};

// --- Adding ---------------------------------------------------------------------------------

TEST_F(CardList, FullListsRefuseTheNextCardAndKeepTheirEntries) {
    THand h;
    for (int i = 0; i < 200; ++i) handaddk(h, makeCard(1 + i % 8, 1 + i % 4));
    THand before = h;
    handaddk(h, card("K14"));
    EXPECT_EQ(h.anz, 200);
    for (int i = 1; i <= 200; ++i) EXPECT_EQ(h.k[i], before.k[i]);

    THand64 h64;
    for (int i = 0; i < 64; ++i) handAddHand64(h64, makeCard(1 + i % 8, 1 + i % 4));
    handAddHand64(h64, card("K14"));
    EXPECT_EQ(h64.count, 64);
    EXPECT_NE(h64.k[64].rank, 14);

    THand25 h25;
    for (int i = 0; i < 25; ++i) handAddHand25(h25, makeCard(1 + i % 8, 1 + i % 4));
    handAddHand25b(h25, card("K14"));
    EXPECT_EQ(h25.count, 25);
    EXPECT_NE(h25.k[25].rank, 14);

    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{kFull, kFull, kFull}));
}

TEST_F(CardList, InsertAtEveryAllowedPlaceAndRefusedOutside) {
    struct Case {
        int pos;
        std::string result;
        bool refused;
    };
    const Case cases[] = {
        {1, "C8 K1 P2 H3", false}, {2, "K1 C8 P2 H3", false}, {4, "K1 P2 H3 C8", false},
        {0, "K1 P2 H3", true},     {5, "K1 P2 H3", true},     {-3, "K1 P2 H3", true},
    };
    for (const auto& c : cases) {
        boxes.clear();
        THand h = hand("K1 P2 H3");
        handInsertAt(h, card("C8"), c.pos);
        EXPECT_EQ(names(h), c.result) << "pos " << c.pos;
        EXPECT_EQ(boxes.count(), c.refused ? 1u : 0u) << "pos " << c.pos;
        if (c.refused) {
            EXPECT_EQ(boxes.texts()[0], rangeText("handInsertAt"));
        }
    }
}

TEST_F(CardList, AddAllAcceptsTheSameListTwice) {
    THand h = hand("K1 P2");
    handAddAll(h, h);
    EXPECT_EQ(names(h), "K1 P2 K1 P2");
    THand64 a;
    handAddHand64(a, card("H5"));
    handAddAll64Checked(a, a);
    handAddAll64(a, a);
    EXPECT_EQ(a.count, 4);
    handSet(h, card("C7"));
    EXPECT_EQ(names(h), "C7");
}

// --- Removing -------------------------------------------------------------------------------

TEST_F(CardList, RemovalsByPositionCardRankAndList) {
    struct Case {
        const char* what;
        std::string start;
        std::function<void(THand&)> op;
        std::string result;
    };
    const Case cases[] = {
        {"remove at 2", "K1 K2 K3", [](THand& h) { EXPECT_EQ(handRemoveAt(h, 2), card("K2")); }, "K1 K3"},
        {"remove first equal", "K1#1 K2 K1#3", [](THand& h) { handRemove(h, card("K1#3")); }, "K2 K1"},
        {"remove missing", "K1 K2", [](THand& h) { handRemove(h, card("C1")); }, "K1 K2"},
        {"two equal neighbours", "P3 H5 H5 K1 H5", [](THand& h) { handRemoveAll(h, card("H5")); }, "P3 K1"},
        {"drop rank", "K1 P1 H2 C1", [](THand& h) { handDropRank(h, 1); }, "H2"},
        {"diff", "K1 K1 P2 H3", [](THand& h) { handDiff(h, hand("K1 H3")); }, "P2"},
        {"remove all of", "K1 K1 P2 H3", [](THand& h) { handRemoveAllOf(h, hand("K1 H3")); }, "K1 P2"},
        {"diff with itself", "K1 P2", [](THand& h) { handDiff(h, h); }, ""},
    };
    for (const auto& c : cases) {
        THand h = hand(c.start);
        c.op(h);
        EXPECT_EQ(names(h), c.result) << c.what;
    }
    // handRemove takes the first equal entry, not the same card.
    THand h = hand("K1#1 K2 K1#3");
    handRemove(h, card("K1#3"));
    EXPECT_EQ(names(h, true), "K2#0 K1#3");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(CardList, RemovalAtAPositionOutsideTheListChangesNothing) {
    for (int pos : {0, -1, 4, 201}) {
        boxes.clear();
        THand h = hand("K1 K2 K3");
        TCardCode got = handRemoveAt(h, pos);
        EXPECT_TRUE(isNoCard(got));
        EXPECT_EQ(names(h), "K1 K2 K3");
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{rangeText("handRemoveAt")}) << pos;
    }
    THand64 h64;
    handAddHand64(h64, card("K1"));
    boxes.clear();
    EXPECT_TRUE(isNoCard(handRemoveAt64(h64, 2)));
    EXPECT_EQ(h64.count, 1);
    THand25 h25;
    handAddHand25(h25, card("K1"));
    TCard16 c = handRemoveAt25(h25, 0);
    EXPECT_EQ(c.rank, 0);
    EXPECT_EQ(h25.count, 1);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{rangeText("handRemoveAt64"), rangeText("handRemoveAt25")}));
}

TEST_F(CardList, SuitFiltersFollowTheRunningGamesTrumps) {
    testsupport::RunningGame game(gameid::kSkat);
    static int32_t contract = 1;  // Kreuz: Jacks and Kreuz are trumps
    testsupport::setSkatContract([] { return contract; });
    const std::string start = "K1 P4 P1 P8 H4 H7 C2 K4";
    struct Case {
        const char* what;
        std::function<void(THand&)> op;
        std::string result;
    };
    const Case cases[] = {
        {"drop Pik non-trumps", [](THand& h) { handDropSuit(h, 2); }, "K1 P4 H4 H7 C2 K4"},
        {"drop trumps", [](THand& h) { handDropSuit(h, 6); }, "P1 P8 H7 C2"},
        {"keep Pik non-trumps", [](THand& h) { handKeepSuit(h, 2); }, "P1 P8"},
        {"keep trumps", [](THand& h) { handKeepSuit(h, 6); }, "K1 P4 H4 K4"},
        {"keep Kreuz: all trumps", [](THand& h) { handKeepSuit(h, 1); }, ""},
    };
    for (const auto& c : cases) {
        THand h = hand(start);
        c.op(h);
        EXPECT_EQ(names(h), c.result) << c.what;
    }
    THand empty;
    handKeepSuit(empty, 6);
    EXPECT_EQ(empty.anz, 0);
}

TEST_F(CardList, KeepSuitLeavesSchnapsenHandsAlone) {
    testsupport::RunningGame game(gameid::kSchnapsen);
    THand h = hand("K1 P4 H8");
    handKeepSuit(h, 6);
    EXPECT_EQ(names(h), "K1 P4 H8");
    THand64 h64;
    handToHand64(h, h64);
    handKeepSuit64(h64, 2);
    EXPECT_EQ(h64.count, 3);
}

TEST_F(CardList, TrumpTestByGame) {
    // Grand: Jacks only; suit contract: Jacks and the suit; Poker, Hearts: none;
    // Doppelkopf and Schafkopf: their own test.
    static int32_t contract = 0;
    struct Case {
        int game;
        int32_t contract;
        const char* card;
        bool trump;
    };
    const Case cases[] = {
        {gameid::kSkat, 11, "P4", true},     {gameid::kSkat, 11, "P8", false},
        {gameid::kSkat, 12, "C4", true},     {gameid::kSkat, 3, "H1", true},
        {gameid::kSkat, 3, "K4", true},      {gameid::kSkat, 3, "K8", false},
        {gameid::kSkat, 10, "K4", false},    {gameid::kSkat, 0, "K4", false},
        {gameid::kZibZib, 2, "P1", true},    {gameid::kPoker, 11, "K4", false},
        {gameid::kHearts, 1, "K4", false},   {gameid::kDoppelkopf, 11, "C8", true},
        {gameid::kDoppelkopf, 11, "K4", false}, {gameid::kSchafkopf, 11, "C8", true},
    };
    for (const auto& c : cases) {
        testsupport::RunningGame game(c.game);
        contract = c.contract;
        testsupport::setSkatContract([] { return contract; });
        // Our stand-in rule for the two games with their own test: only Karo cards.
        testsupport::setGameTrumpTest(gameid::kDoppelkopf, [](const TCardCode& x) { return x.suit == kKaro; });
        testsupport::setGameTrumpTest(gameid::kSchafkopf, [](const TCardCode& x) { return x.suit == kKaro; });
        EXPECT_EQ(isTrump(card(c.card)), c.trump) << "game " << c.game << " contract " << c.contract << " "
                                                  << c.card;
        EXPECT_EQ(isTrumpInGame(card(c.card)), c.trump);
    }
    // Without a registered test Doppelkopf knows no trumps.
    testsupport::RunningGame dk(gameid::kDoppelkopf);
    EXPECT_FALSE(isTrump(card("C8")));
}

// --- Random draws ---------------------------------------------------------------------------

TEST_F(CardList, DrawRandomFromEmptyAndAtGeneratorZero) {
    THand empty;
    rng::setSeed(42);
    TCardCode none = handDrawRandom(empty);
    EXPECT_EQ(none.rank, 0);
    EXPECT_EQ(none.suit, 0);
    EXPECT_EQ(empty.anz, 0);
    EXPECT_EQ(rng::seed(), 42u) << "an empty list draws no number";

    // The seed whose next value is exactly 0: position 0.5 would round to 0.
    THand h = hand("K1 P2 H3");
    rng::setSeed(649090867u);
    EXPECT_EQ(handDrawRandom(h), card("K1"));
    EXPECT_EQ(names(h), "P2 H3");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(CardList, DrawRandomAtTheTopOfTheGeneratorTakesTheLastCard) {
    // r just below 1: r * (4 - 0.1) + 0.5 = 4.4 rounds to 4.
    THand h = hand("K1 P2 H3 C4");
    rng::setSeed(1298181734u);  // its next seed is 0xFFFFFFFF
    EXPECT_EQ(handDrawRandom(h), card("C4"));
    EXPECT_EQ(rng::seed(), 0xFFFFFFFFu);
}

TEST_F(CardList, ShuffleIsASeededPermutation) {
    THand deck;
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r) handaddk(deck, makeCard(r, s));
    handNumber(deck);
    THand a = deck, b = deck;
    rng::setSeed(1234);
    handShuffle(a);
    rng::setSeed(1234);
    handShuffle(b);
    EXPECT_EQ(names(a, true), names(b, true));
    EXPECT_NE(names(a, true), names(deck, true));
    std::set<uint32_t> seen;
    for (int i = 1; i <= a.anz; ++i) seen.insert(a.k[i].raw());
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(a.anz, 52);
}

// --- Finding and counting -------------------------------------------------------------------

TEST_F(CardList, FindPrefersTheSameCardThenTheLastEqualOne) {
    THand h = hand("H5#1 K2#2 H5#3 P1#4");
    struct Case {
        const char* what;
        int got;
        int want;
    };
    const Case cases[] = {
        {"id 0 finds the last equal", handFind(h, card("H5")), 3},
        {"id of the first equal", handFind(h, card("H5#1")), 1},
        {"id matching none", handFind(h, card("H5#9")), 3},
        {"missing", handFind(h, card("C5")), 0},
        {"with id: other's id wins", handFindWithId(h, card("H5#3"), card("K1#1")), 1},
        {"with id: no match falls back", handFindWithId(h, card("H5#1"), card("K1#7")), 1},
        {"rank: last", handFindRank(h, 5), 3},
        {"rank: none", handFindRank(h, 8), 0},
        {"find card: last equal", handFindCard(h, card("H5#1")), 3},
        {"contains", handContains(h, card("P1")), 1},
        {"contains exact, wrong id", handContainsExact(h, card("P1#3")), 0},
        {"contains exact", handContainsExact(h, card("P1#4")), 1},
        {"contains rank", handContainsRank(h, 2), 1},
        {"count card", handCountCard(h, card("H5")), 2},
        {"count card b", handCountCardB(h, card("K2")), 1},
        {"count rank", handCountRank(h, 5), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    THand64 h64;
    handToHand64(h, h64);
    EXPECT_EQ(handFind64(h64, card("H5")), 3);
    EXPECT_EQ(handFind64(h64, card("H5#1")), 1);
    EXPECT_TRUE(handContains64(h64, card("K2")));
    EXPECT_TRUE(handContainsRank64(h64, 1));
    EXPECT_EQ(handCountRank64(h64, 5), 2);
    EXPECT_EQ(handCountRank64b(h64, 2), 1);
}

TEST_F(CardList, SuitCountsByGame) {
    static int32_t contract = 3;  // Herz
    const THand h = hand("H1 H4 K4 K1 C8 H8");
    struct Case {
        int game;
        int suit;
        int count;
        int noTrump;
    };
    const Case cases[] = {
        // Skat Herz: trumps H1 H4 K4 H8; handCountSuit counts every Herz card.
        {gameid::kSkat, 3, 3, 0},
        {gameid::kSkat, 6, 4, 4},
        {gameid::kSkat, 1, 2, 1},
        // Doppelkopf with its own test (Karo and Jacks here): non-trumps of the suit.
        {gameid::kDoppelkopf, 3, 2, 2},
        {gameid::kDoppelkopf, 6, 3, 3},
    };
    for (const auto& c : cases) {
        testsupport::RunningGame game(c.game);
        testsupport::setSkatContract([] { return contract; });
        testsupport::setGameTrumpTest(gameid::kDoppelkopf,
                                    [](const TCardCode& x) { return x.suit == kKaro || x.rank == kRankJack; });
        EXPECT_EQ(handCountSuit(h, c.suit), c.count) << "game " << c.game << " suit " << c.suit;
        EXPECT_EQ(handCountSuitNoTrump(h, c.suit), c.noTrump) << "game " << c.game << " suit " << c.suit;
    }
    {
        testsupport::RunningGame poker(gameid::kPoker);
        THand64 h64;
        handToHand64(h, h64);
        EXPECT_EQ(handCountSuit64(h64, 3), 3);
        EXPECT_EQ(handCountSuit64b(h64, 6), 0);
    }
    {
        testsupport::RunningGame skat(gameid::kSkat);
        testsupport::setSkatContract([] { return contract; });
        THand64 h64;
        handToHand64(h, h64);
        EXPECT_EQ(handCountSuit64(h64, 3), 0);
        EXPECT_EQ(handCountSuit64(h64, 1), 1);
    }
}

TEST_F(CardList, PointsComeFromTheSkatTable) {
    THand h = hand("K8 P7 H4 C1");
    EXPECT_EQ(handPoints(h), 0);
    cardPoints[kRankAce] = 11;
    cardPoints[kRank10] = 10;
    cardPoints[kRankJack] = 2;
    EXPECT_EQ(handPoints(h), 23);
    cardPoints = {};
}

// --- Selecting ------------------------------------------------------------------------------

TEST_F(CardList, SelectionsIntoASecondList) {
    testsupport::RunningGame game(gameid::kSkat);
    testsupport::setSkatContract([]() -> int32_t { return 11; });
    const THand start = hand("K1 P4 H1 C5 K1 H4");
    struct Case {
        const char* what;
        std::function<void(THand&, THand&)> op;
        std::string hand;
        std::string out;
    };
    const Case cases[] = {
        {"cards of rank", [](THand& h, THand& o) { handCardsOfRank(h, 1, o); }, "K1 P4 H1 C5 K1 H4", "K1 H1 K1"},
        {"move rank", [](THand& h, THand& o) { handMoveRank(h, 1, o); }, "P4 C5 H4", "K1 H1 K1"},
        {"of suit", [](THand& h, THand& o) { handOfSuit(h, 3, o); }, "K1 P4 H1 C5 K1 H4", "H1"},
        {"select suit 1", [](THand& h, THand& o) { handSelectBy(h, 0, "1", true, o); }, "K1 P4 H1 C5 K1 H4",
         "K1 K1"},
        {"without suit 1", [](THand& h, THand& o) { handSelectBy(h, 0, "1", false, o); }, "K1 P4 H1 C5 K1 H4",
         "P4 H1 C5 H4"},
        {"select trumps", [](THand& h, THand& o) { handSelectBy(h, 2, "", true, o); }, "K1 P4 H1 C5 K1 H4",
         "P4 H4"},
        {"other mode", [](THand& h, THand& o) { handSelectBy(h, 1, "1", true, o); }, "K1 P4 H1 C5 K1 H4", ""},
        {"bad number", [](THand& h, THand& o) { handSelectBy(h, 0, "x", true, o); }, "K1 P4 H1 C5 K1 H4", ""},
        {"in place", [](THand& h, THand&) { handCardsOfRank(h, 1, h); }, "K1 H1 K1", ""},
    };
    for (const auto& c : cases) {
        THand h = start;
        THand out = hand("C8 C8 C8");
        c.op(h, out);
        EXPECT_EQ(names(h), c.hand) << c.what;
        if (std::string(c.what) != "in place") {
            EXPECT_EQ(names(out), c.out) << c.what;
        }
    }
}

// --- Conversions ----------------------------------------------------------------------------

TEST_F(CardList, ConversionsCarryTagAndOrder) {
    THand h = hand("K1#5 P2#6 H14#7");
    h.tag = 9;
    THand64 h64;
    handToHand64(h, h64);
    EXPECT_EQ(h64.count, 3);
    EXPECT_EQ(h64.tag, 9);
    EXPECT_EQ(h64.k[3], card("H14#7"));

    THand back;
    copyHand64ToHand(h64, back);
    EXPECT_EQ(names(back, true), "K1#5 P2#6 H14#7");
    EXPECT_EQ(back.tag, 9);

    THand25 h25;
    handToHand25(h, h25);
    EXPECT_EQ(h25.count, 3);
    EXPECT_EQ(h25.tag, 9);
    EXPECT_EQ(h25.k[2].rank, 2);
    EXPECT_EQ(h25.k[2].suit, 2);

    THand from25;
    hand25ToHand(h25, from25);
    EXPECT_EQ(names(from25, true), "K1#1 P2#2 H14#3");
    EXPECT_EQ(from25.tag, 9);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(CardList, ConversionsFromLongerListsCopyTheFirstEntries) {
    THand big;
    for (int i = 1; i <= 70; ++i) handaddk(big, makeCard(1 + i % 8, 1 + i % 4));
    handNumber(big);
    THand64 h64;
    handToHand64(big, h64);
    EXPECT_EQ(h64.count, 64);
    EXPECT_EQ(h64.k[64], big.k[64]);
    THand25 h25;
    handToHand25(big, h25);
    EXPECT_EQ(h25.count, 25);
    EXPECT_EQ(h25.k[25].rank, big.k[25].rank);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{rangeText("handToHand64"), rangeText("handToHand25")}));
}

TEST_F(CardList, ClearsKeepOrZeroTheMarkers) {
    THand h = hand("K1 P2 H3");
    h.markers[0] = 5;
    h.markerRows[2][1] = 7;
    {
        testsupport::RunningGame canasta(gameid::kCanasta);
        THand c = h;
        handClear(c);
        EXPECT_EQ(c.anz, 0);
        EXPECT_EQ(c.markers[0], 5);
        EXPECT_EQ(c.markerRows[2][1], 7);
    }
    THand z = h;
    handClear(z);
    EXPECT_EQ(z.markers[0], 0);
    EXPECT_EQ(z.markerRows[2][1], 0);

    THand f = h;
    handClearFirst10(f);
    EXPECT_EQ(f.anz, 0);
    EXPECT_EQ(f.k[1].rank, 0);
    EXPECT_EQ(f.markers[0], 5);
    THand64 h64;
    handAddHand64(h64, card("K1"));
    handClear64(h64);
    EXPECT_EQ(h64.count, 0);
    EXPECT_EQ(h64.k[1], card("K1"));
}

// --- Numbering ------------------------------------------------------------------------------

TEST_F(CardList, XassignMatchesEachSourceCardOnce) {
    THand src = hand("K1 H5 K1 P2");
    THand dst = hand("K1 P2 K1 C8#4");
    xassignfromto(src, dst);
    // The first K1 takes the last equal source card (3), which is then marked used (rank 99).
    EXPECT_EQ(names(dst, true), "K1#3 P2#4 K1#1 C8#4");
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"ACHTUNG! xassignfromto: hdst.k nicht in hsrc.k enthalten"});
    EXPECT_EQ(names(src), "K1 H5 K1 P2") << "the source is not touched";
}

// --- Display sort ---------------------------------------------------------------------------

TEST_F(CardList, SkatDisplaySortOrders) {
    struct Case {
        int kind;
        std::string cards;
        std::string sorted;
    };
    const Case cases[] = {
        // Grand: the four Jacks in Kreuz, Pik, Herz, Karo order, then the suits in code order,
        // each Ace, 10, King, Queen, 9, 8, 7.
        {11, "C4 H1 K8 P4 H7 K4 C8 H4 P5 K3", "K4 P4 H4 C4 K8 K3 P5 H7 H1 C8"},
        // Herz game: the Jacks, then the trump suit, then the others.
        {3, "C4 H1 K8 P4 H7 K4 C8 H4 P5 K3", "K4 P4 H4 C4 H7 H1 K8 K3 P5 C8"},
        // Null: suits in code order, each Ace, King, Queen, Jack, 10, 9, 8, 7.
        {10, "K4 K7 K8 K6 K5 K3 K2 K1 H7 H4", "K8 K6 K5 K4 K7 K3 K2 K1 H4 H7"},
    };
    for (const auto& c : cases) {
        THand h = hand(c.cards);
        handSortForDisplay(h, c.kind);
        EXPECT_EQ(names(h), c.sorted) << "kind " << c.kind;
    }
    // The Null sort restores the normal keys.
    EXPECT_EQ(displaySortKeys[kRankJack], 9.0f);
    EXPECT_EQ(displaySortKeys[kRank10], 7.0f);
    setSortKeys(10);
    EXPECT_EQ(displaySortKeys[kRank10], 3.5f);
    EXPECT_EQ(displaySortKeys[kRankJack], 4.0f);
    setSortKeys(0);
    int32_t a = 1, b = 2;
    swapInts(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

}  // namespace
