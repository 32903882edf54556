// Skat's card rules on hand-worked cases: the deck, the trick rule and winner in every game
// type, follow suit, the computer player's comparisons, matadors and the game level, the hand
// queries and the seats.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace {

using testsupport::card;
using testsupport::hand;
using testsupport::names;

class SkatCards : public ::testing::Test {
protected:
    testsupport::RunningGame game{gameid::kSkat};
    testsupport::RecordingMsgBox boxes;

    void SetUp() override {
        cg.gs.skat = TSkatState();
        cg.gs.akspieler = 0;
        skat::registerRoles();
        skat_1::resetTexts();
        skat_1::handClear(skat_1::currentTrick);
    }
    static void contract(int32_t type) {
        cg.gs.skat.contract.contractType = type;
        skat_1::setCardOrder(type);
    }
};

TEST_F(SkatCards, TheDeckHoldsEachOfThe32CardsOnceAndItsOrderFollowsTheSeed) {
    rng::setSeed(7);
    skat::makeDeck();
    ASSERT_EQ(spieler[pileStock].count, 32);
    std::set<int> seen;
    for (int i = 1; i <= 32; ++i) {
        const TCardCode c = spieler[pileStock].k[i].code();
        EXPECT_TRUE(c.rank >= 1 && c.rank <= 8 && c.suit >= 1 && c.suit <= 4) << testsupport::name(c);
        seen.insert(c.rank * 10 + c.suit);
    }
    EXPECT_EQ(seen.size(), 32u);
    const std::string first = testsupport::pileNames(pileStock);
    rng::setSeed(7);
    skat::makeDeck();
    EXPECT_EQ(testsupport::pileNames(pileStock), first);
    rng::setSeed(8);
    skat::makeDeck();
    EXPECT_NE(testsupport::pileNames(pileStock), first);
    // The entry table's deck role deals through the same routine.
    EXPECT_EQ(gameentry::of(gameid::kSkat).makeDeck, &skat::makeDeck);
}

TEST_F(SkatCards, RegisteringFillsTheCardPointsSoADeckCounts120) {
    skat_1::cardPoints = {};
    skat::registerRoles();
    THand deck;
    for (int r = 1; r <= 8; ++r)
        for (int s = 1; s <= 4; ++s) skat_1::handaddk(deck, skat_1::makeCard(r, s));
    EXPECT_EQ(skat_1::handPoints(deck), 120);
}

TEST_F(SkatCards, SkatOrdersJacksOnTopThenKreuzToKaro) {
    skat::setSkatCardOrder();
    EXPECT_EQ(cardPriority[kKreuz][kRankJack], 1004);
    EXPECT_EQ(cardPriority[kKaro][kRankJack], 1001);
    EXPECT_EQ(cardPriority[kKreuz][kRankAce], 408);
    EXPECT_EQ(cardPriority[kPik][kRank7], 301);
    EXPECT_EQ(cardPriority[kKaro][kRank7], 101);
}

TEST_F(SkatCards, TheTrumpTestOfEveryTrickGameAsksSkatsContract) {
    struct Case {
        int32_t contract;
        const char* card;
        bool trump;
    } cases[] = {
        {3, "H1", true}, {3, "K4", true}, {3, "K8", false}, {11, "C4", true}, {11, "H8", false},
        {12, "P4", true}, {10, "K4", false}, {0, "K4", false}, {100, "H1", false},
    };
    for (const Case& c : cases) {
        contract(c.contract);
        EXPECT_EQ(skat_1::isTrump(card(c.card)), c.trump) << c.contract << " " << c.card;
    }
}

TEST_F(SkatCards, TheTrickRuleInEveryGameType) {
    struct Case {
        int32_t contract;
        const char* card;
        const char* best;
        bool beats;
    } cases[] = {
        // Herz game.
        {3, "H4", "K7", true},   // a Jack takes a plain 10
        {3, "K4", "P4", true},   // Kreuz Jack over Pik Jack
        {3, "P4", "K4", false},
        {3, "H8", "H7", true},   // trump Ace over trump 10
        {3, "H7", "H8", false},
        {3, "P8", "K1", false},  // a plain Ace of another suit
        {3, "H1", "K8", true},   // the trump 7 over a plain Ace
        {3, "H8", "C4", false},  // a Jack stands over every other trump
        {3, "C4", "H8", true},
        {3, "K7", "K6", true},   // the 10 over the King
        // Grand: only the Jacks are trumps.
        {11, "C4", "K8", true},
        {11, "H8", "K1", false},
        {11, "K8", "K7", true},
        {11, "C4", "K4", false},
        // Null: the 10 between 9 and Jack, the Jacks plain cards of their suits.
        {10, "K7", "K4", false},
        {10, "K7", "K3", true},
        {10, "K4", "K7", true},
        {10, "K4", "P4", false},
        {10, "K1", "K2", false},
        // Ramsch: the Jacks are trumps in their order.
        {12, "K4", "P4", true},
        {12, "C4", "K8", true},
        {12, "K8", "K7", true},
    };
    for (const Case& c : cases) {
        contract(c.contract);
        EXPECT_EQ(skat_1::cardBeats(card(c.card), card(c.best)), c.beats)
            << "game " << c.contract << ": " << c.card << " on " << c.best;
    }
}

TEST_F(SkatCards, TheTrickGoesToTheBestCardFromTheLeader) {
    struct Case {
        int32_t contract;
        const char* bySeat;  // seats 1, 2, 3
        int32_t leader;
        int32_t winner;
    } cases[] = {
        {3, "K8 K7 H1", 1, 3},   // trumped
        {3, "K8 P1 P8", 2, 3},   // Pik led by seat 2, seat 3's Ace; seat 1 plays off
        {11, "C4 K4 P4", 1, 2},  // Kreuz Jack
        {11, "K7 K8 P8", 3, 3},  // Pik Ace led, Kreuz cards cannot follow
        {10, "K7 K4 K3", 1, 2},  // Null: the Jack above the 10
        {10, "K1 P8 H8", 1, 1},  // nobody follows: the 7 takes it
        {12, "C4 K8 P4", 2, 3},
    };
    for (const Case& c : cases) {
        contract(c.contract);
        EXPECT_EQ(skat_1::trickWinner(hand(c.bySeat), c.leader), c.winner) << c.contract << " " << c.bySeat;
    }
}

TEST_F(SkatCards, FollowSuitKeepsTrumpsOrTheLedPlainSuit) {
    struct Case {
        int32_t contract;
        const char* led;  // empty: nothing led
        const char* hand;
        const char* legal;
    } cases[] = {
        {3, "H1", "K4 H8 K8 P1", "K4 H8"},  // a Jack follows a trump lead
        {3, "K1", "K4 K8 P1", "K8"},        // the Kreuz Jack is no Kreuz card
        {3, "K1", "K4 P1", "K4 P1"},        // void: anything
        {10, "K1", "K4 K8 P1", "K4 K8"},    // Null: the Jack belongs to its suit
        {11, "P7", "P4 H4 P8", "P8"},
        {3, "", "K4 P1", "K4 P1"},
    };
    for (const Case& c : cases) {
        contract(c.contract);
        skat_1::handClear(skat_1::currentTrick);
        if (*c.led) skat_1::handaddk(skat_1::currentTrick, card(c.led));
        THand legal;
        skat_1::legalCards(hand(c.hand), legal);
        EXPECT_EQ(names(legal), c.legal) << c.contract << " led " << c.led;
    }
}

TEST_F(SkatCards, TheComputerComparisonsInvertTheJacksInRamschOnlyForWinsu) {
    struct Case {
        int32_t contract;
        const char* a;
        const char* b;
        bool winsu, winsu2;
    } cases[] = {
        {12, "K4", "P4", false, true},
        {12, "P4", "K4", true, false},
        {11, "K4", "P4", true, true},
        {3, "H1", "K8", true, true},   // trump against plain
        {3, "H8", "C4", false, false}, // a trump against a Jack
        {3, "C4", "H8", true, true},
        {3, "H8", "H7", true, true},
        {3, "K8", "P1", false, false}, // another suit
        {3, "K1", "H1", false, false}, // against a trump
        {10, "K1", "K8", true, true},  // Null: lower is better
        {10, "K7", "K4", true, true},  // the 10 stays under the Jack
        {12, "K1", "K8", true, true},  // Ramsch: lower is better
    };
    for (const Case& c : cases) {
        contract(c.contract);
        EXPECT_EQ(skat_1::winsu(card(c.a), card(c.b)), c.winsu) << c.contract << " " << c.a << " " << c.b;
        EXPECT_EQ(skat_1::winsu2(card(c.a), card(c.b)), c.winsu2) << c.contract << " " << c.a << " " << c.b;
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SkatCards, WinnersAndLosersOfAHandAgainstACard) {
    contract(3);
    THand out;
    skat_1::winhand(hand("H8 K1 C4 H1"), card("H7"), out);
    EXPECT_EQ(names(out), "H8 C4");
    skat_1::loosehand(hand("H8 K1 C4 H1"), card("H7"), out);
    EXPECT_EQ(names(out), "K1 H1");
    skat_1::loosehandBeatenBy(card("H7"), hand("H8 K1 C4 H1"), out);
    EXPECT_EQ(names(out), "K1 H1");
}

TEST_F(SkatCards, ACardThatIsNoSkatCardShowsItsErrorAndTheComparisonStillAnswers) {
    contract(3);
    const TCardCode noRank = skat_1::makeCard(0, 1);
    const TCardCode farOut = skat_1::makeCard(40, 9);
    EXPECT_FALSE(skat_1::winsu(noRank, card("K1")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.shown()[0].error);
    EXPECT_EQ(boxes.shown()[0].text, "ConstructError, Caller: winsu.uk1\n\rValues t: 0 f: 1");
    skat_1::winsu2(card("K1"), farOut);
    EXPECT_EQ(boxes.shown().back().text, "ConstructError, Caller: winsu2.uk2\n\rValues t: 40 f: 9");
    THand out;
    skat_1::winhand(hand("K1 K8"), farOut, out);
    EXPECT_EQ(boxes.shown()[2].text.rfind("ConstructError, Caller: winhand.kar", 0), 0u);
    boxes.clear();
    skat_1::loosehand(hand("K1"), noRank, out);
    EXPECT_EQ(boxes.shown()[0].text.rfind("ConstructError, Caller: loosehand.kar", 0), 0u);
    // Strength lookups of such a card never index the table.
    EXPECT_EQ(skat_1::countByStrength(hand("K1 K8"), 40, true), 0);
}

TEST_F(SkatCards, MatadorsCountFromTheKreuzJackDown) {
    struct Case {
        int32_t type;
        const char* hand;
        bool with;
        int32_t count;
    } cases[] = {
        {3, "K4 P4 C4 H8", true, 2},
        {2, "P5 K8 H1", false, 7},  // no Jack, no Pik Ace, 10, King; the Queen stops it
        {1, "K4 P4 H4 C4 K8 K7 K6", true, 7},
        {11, "K4 P4 H4 C4 K8 K7 K6", true, 4},  // Grand counts the Jacks only
        {1, "P4", false, 1},
        {1, "K4 P4 H4 C4 K8 K7 K6 K5 K3 K2 K1", true, 11},
        {4, "H4 C4 H8", false, 2},
    };
    for (const Case& c : cases) {
        bool with = !c.with;
        EXPECT_EQ(skat_1::matadors(hand(c.hand), with, c.type), c.count) << c.hand;
        EXPECT_EQ(with, c.with) << c.hand;
    }
}

TEST_F(SkatCards, TheGameLevelAddsGameHandAndTheAnnouncement) {
    struct Case {
        int32_t type;
        uint8_t hand, level;
        int32_t expected;
    } cases[] = {
        {11, 0, 0, 3},  // with 2, game 3
        {11, 1, 0, 4},
        {11, 1, 2, 6},  // schneider announced
        {11, 1, 4, 8},  // schwarz announced
        {11, 1, 5, 9},  // ouvert
        {11, 0, 1, 4},  // schneider reached
        {11, 0, 3, 5},  // schwarz reached: schneider and schwarz
    };
    for (const Case& c : cases) {
        cg.gs.skat.game.gameType = c.type;
        cg.gs.skat.game.hand = c.hand;
        cg.gs.skat.game.level = c.level;
        EXPECT_EQ(skat_1::gameLevel(hand("K4 P4 K8")), c.expected) << int(c.hand) << " " << int(c.level);
    }
}

TEST_F(SkatCards, HandQueries) {
    contract(3);
    EXPECT_EQ(testsupport::name(skat_1::lowestRankCard(hand("K8 P2 H2 C4"))), "P2");
    EXPECT_EQ(testsupport::name(skat_1::mostPointsCard(hand("K7 P8 H8 C4"))), "P8");
    EXPECT_EQ(testsupport::name(skat_1::strongestCard(hand("K8 H1 C4 P4"))), "P4");
    EXPECT_EQ(testsupport::name(skat_1::weakestCard(hand("H1 K8 C4"))), "K8");
    // The winner of least strength; a Jack's strength is its rank code.
    EXPECT_EQ(testsupport::name(skat_1::answerCard(hand("H1 H8 C4"), card("H7"))), "C4");
    EXPECT_EQ(testsupport::name(skat_1::answerCard(hand("H1 H8 K8"), card("H7"))), "H8");
    EXPECT_EQ(testsupport::name(skat_1::answerCard(hand("H1 H2"), card("C4"))), "H1");     // none wins: the weakest
    EXPECT_EQ(skat_1::countByStrength(hand("K1 K5 K7 K8"), kRankQueen, true), 1);
    EXPECT_EQ(skat_1::countByStrength(hand("K1 K5 K7 K8"), kRankQueen, false), 2);
    EXPECT_EQ(skat_1::trickPoints(hand("K8 K7 K4 K1")), 23);
    contract(10);
    EXPECT_TRUE(skat_1::isNullOrRamsch());
    EXPECT_EQ(testsupport::name(skat_1::weakestCard(hand("K1 K8 K7"))), "K8");  // Null: the highest card
    // Pushing the skat in a Ramsch, a Jack goes first, the Kreuz Jack before the others.
    contract(12);
    cg.gs.skat.game.ramsch = cg.gs.skat.game.schieberamsch = 1;
    EXPECT_EQ(testsupport::name(skat_1::weakestCard(hand("K8 H4 P4 K1"))), "P4");
}

TEST_F(SkatCards, UnseenCardsAndWhatTheOpponentsHold) {
    contract(1);
    cg.gs.skat.contract.declarer = 2;
    skat_1::skatCards = hand("H1 H2");
    THand out;
    skat_1::unseenCards(2, hand("K8"), hand("P8"), out);  // the declarer laid the skat
    EXPECT_EQ(names(out), "K8 P8");
    skat_1::unseenCards(1, hand("K8"), hand("P8"), out);
    EXPECT_EQ(names(out), "K8 P8 H1 H2");
    cg.gs.skat.game.hand = 1;
    skat_1::unseenCards(2, hand("K8"), hand("P8"), out);
    EXPECT_EQ(names(out), "K8 P8 H1 H2");
    cg.gs.skat.game.rum = 1;
    skat_1::unseenCards(1, hand("K8"), hand("P8"), out);
    EXPECT_EQ(names(out), "K8 P8");

    spieler[1].hand = hand("K1");
    spieler[2].hand = hand("K2");
    spieler[3].hand = hand("K3");
    EXPECT_TRUE(skat_1::opponentsHold(2, card("K3")));
    EXPECT_FALSE(skat_1::opponentsHold(2, card("K2")));
    EXPECT_TRUE(skat_1::opponentsHold(1, card("K2")));
    EXPECT_FALSE(skat_1::opponentsHold(1, card("K3")));  // a defender's partner is no opponent
}

TEST_F(SkatCards, SeatsGoRoundThreeAndTheDealerIsHinterhand) {
    const int32_t next[4][2] = {{1, 2}, {2, 3}, {3, 1}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skat::nextSeat(next[i][0]), next[i][1]);
        EXPECT_EQ(skat::prevSeat(next[i][1]), next[i][0]);
    }
    cg.gs.akspieler = 3;
    EXPECT_EQ(skat::nextSeat(-1), 1);
    EXPECT_EQ(skat::prevSeat(-1), 2);
    cg.gs.skat.dealer = 2;
    EXPECT_EQ(skat_1::dealerSeat(), 2);
    EXPECT_EQ(skat_1::forehandSeat(), 3);
    EXPECT_EQ(skat_1::middlehandSeat(), 1);
}

}  // namespace
