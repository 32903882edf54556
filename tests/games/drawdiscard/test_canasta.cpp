// Canasta's rules on hand-worked cases: card points and meld values, the meld test's gates, laying
// out, the first-meld minimum, taking the discard pile, going out, sides, the card order, the deal
// and the deck, and the options as the dialog gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cards/gtool.h"
#include "tests/games/drawdiscard/canasta_table.h"

namespace {

using canastatest::CanastaTable;
using testsupport::card;
using testsupport::hand;

class CanastaRules : public CanastaTable {};

TEST_F(CanastaRules, CardPointsByClass) {
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"K14", 50}, {"P14", 50}, {"K9", 20}, {"C9", 20}, {"H8", 20}, {"K2", 10}, {"K3", 10}, {"K4", 10},
        {"K5", 10},  {"K6", 10},  {"K7", 10}, {"K1", 5},  {"H10", 5}, {"K11", 5}, {"K12", 5}, {"K13", 5},
    };
    for (const auto& [name, points] : cases)
        EXPECT_EQ(canasta::cardPoints(card(name)), points) << name;
    EXPECT_EQ(canasta::cardPoints(TCardCode()), 0);
    TCardCode odd;
    odd.rank = 15;
    odd.suit = 1;
    EXPECT_EQ(canasta::cardPoints(odd), 0);
    cg.gs.can.jokerValue = 30;
    EXPECT_EQ(canasta::cardPoints(card("K14")), 30);
}

TEST_F(CanastaRules, MeldValueInItsFourModes) {
    struct Case {
        const char* cards;
        bool wildCanastas;
        int32_t full, points, redThrees, bonus, listPoints;
    };
    const std::vector<Case> cases = {
        {"K6 P6 H6", false, 30, 30, 0, 0, 30},
        {"K6 P6 H6 C6 K6 P6 H6", false, 570, 70, 0, 500, 70},
        {"K6 P6 H6 C6 K9 P9 K14", false, 430, 130, 0, 300, 130},
        {"K14 P14 K9 P9 H9 C9 K9", true, 1200, 200, 0, 1000, 200},
        // Red threes: each one below four cards, a row of four or more once.
        {"H10", false, 100, 0, 100, 0, 0},
        {"H10 C10 H10", false, 300, 0, 300, 0, 0},
        {"H10 C10 H10 C10", false, 800, 0, 800, 0, 0},
        {"H10 C10 H10 C10 H10", false, 800, 0, 800, 0, 0},
    };
    for (const Case& c : cases) {
        cg.gs.can.wildCanastas = c.wildCanastas ? 1 : 0;
        const THand h = hand(c.cards);
        EXPECT_EQ(canasta::meldValue(h, 0), c.full) << c.cards;
        EXPECT_EQ(canasta::meldValue(h, 1), c.points) << c.cards;
        EXPECT_EQ(canasta::meldValue(h, 2), c.redThrees) << c.cards;
        EXPECT_EQ(canasta::meldValue(h, 3), c.bonus) << c.cards;
        EXPECT_EQ(canasta::listPoints(h), c.listPoints) << c.cards;
    }
}

TEST_F(CanastaRules, TheMeldTestsGates) {
    struct Case {
        const char* cards;
        bool wildCanastas;
        bool meld, canasta;
        int32_t rank;
    };
    const std::vector<Case> cases = {
        // Naturals must outnumber the wild cards, at most three wild cards.
        {"K6 P6 K9", false, true, false, kRankKing},
        {"K9 K6 P6", false, true, false, kRankKing},
        {"K6 P6 H6 K9 P9 H9", false, false, false, 0},
        {"K6 P6 H6 C6 K9 P9 K14", false, true, true, kRankKing},
        {"K6 P6 H6 C6 K6 K9 P9 H9 K14", false, false, false, 0},
        {"K6 K9", false, false, false, 0},
        {"K6 K9 P9", false, false, false, 0},
        {"K6 P5 K9", false, false, false, 0},
        {"K6 P6", false, false, false, 0},
        // Threes: never with wild cards; black threes three or more; red threes alone.
        {"K10 P10 K14", false, false, false, 0},
        {"K10 P10 K10", false, true, false, kRank3},
        {"K10 P10", false, false, false, 0},
        {"K10 P10 H10", false, false, false, 0},
        {"H10", false, true, false, kRank3},
        {"H10 C10", false, true, false, kRank3},
        {"H10 K6 C10", false, false, false, 0},
        // Wild cards alone only with wild canastas, then from three on.
        {"K9 P9", false, false, false, 0},
        {"K9 P9", true, false, false, 0},
        {"K9 P9 K14", false, false, false, 0},
        {"K9 P9 K14", true, true, false, kRankJoker},
        {"K14 P14 K9 P9 H9 C9 K9", true, true, true, kRankJoker},
        // A seven with three twos keeps the naturals' majority rule, wild canastas or not.
        {"K1 K9 P9 H9", true, false, false, 0},
        {"K6 P6 H6 K9 P9 H9 K14", true, false, false, 0},
        {"K6 P6 H6 C6 K9 P9 K14", true, true, true, kRankKing},
    };
    for (const Case& c : cases) {
        cg.gs.can.wildCanastas = c.wildCanastas ? 1 : 0;
        const THand h = hand(c.cards);
        EXPECT_EQ(canasta::ismeldung(h), c.meld) << c.cards << (c.wildCanastas ? " (wild canastas)" : "");
        EXPECT_EQ(canasta::isCanasta(h), c.canasta) << c.cards;
        EXPECT_EQ(canasta::meldRank(h), c.rank) << c.cards;
    }
}

TEST_F(CanastaRules, LayingOutANewMeld) {
    struct Case {
        const char* name;
        const char* hand;
        const char* selection;
        const char* ownRow;      // a row of seat 1 ("" none)
        const char* partnerRow;  // a row of seat 3, seat 1's partner in team play
        const char* otherRow;    // a row of seat 2
        bool layable;
    };
    const char* canastaRow = "K8 P8 H8 C8 K8 P8 H8";
    const std::vector<Case> cases = {
        {"leaves two cards", "K6 P6 H6 K1 P1", "K6 P6 H6", "", "", "", true},
        {"leaves one card without a canasta", "K6 P6 H6 K1", "K6 P6 H6", "", "", "", false},
        {"leaves one card with a canasta", "K6 P6 H6 K1", "K6 P6 H6", canastaRow, "", "", true},
        {"leaves one card with the partner's canasta", "K6 P6 H6 K1", "K6 P6 H6", "", canastaRow, "", true},
        {"the whole hand", "K6 P6 H6", "K6 P6 H6", canastaRow, "", "", false},
        {"no meld", "K6 P6 H5 K1 P1", "K6 P6 H5", "", "", "", false},
        {"black threes leaving one card", "K10 P10 K10 K1", "K10 P10 K10", canastaRow, "", "", true},
        {"black threes leaving two cards", "K10 P10 K10 K1 P1", "K10 P10 K10", canastaRow, "", "", false},
        {"a rank the side has melded", "K6 P6 H6 K1 P1", "K6 P6 H6", "C6 K6 P6", "", "", false},
        {"a rank the partner has melded", "K6 P6 H6 K1 P1", "K6 P6 H6", "", "C6 K6 P6", "", false},
        {"a rank an opponent has melded", "K6 P6 H6 K1 P1", "K6 P6 H6", "", "", "C6 K6 P6", true},
        {"threes beside a row of threes", "K10 P10 K10 K1", "K10 P10 K10", "H10 C10", canastaRow, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        teams(true);
        setPile(1, c.hand);
        if (*c.ownRow) meld(1, c.ownRow);
        if (*c.partnerRow) meld(3, c.partnerRow);
        if (*c.otherRow) meld(2, c.otherRow);
        EXPECT_EQ(canasta::canLayOut(hand(c.selection), 0), c.layable);
        EXPECT_EQ(canasta::canLayOut(hand(c.selection), 1), c.layable);
    }
}

TEST_F(CanastaRules, FirstMeldMinimumAtTheThresholds) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-10, 15}, {-1, 15}, {0, 50}, {1499, 50}, {1500, 90}, {2999, 90}, {3000, 120}, {99999, 120}};
    for (const auto& [total, minimum] : cases) {
        EXPECT_EQ(canasta::firstMeldMinimumFor(total), minimum) << total;
        cg.gs.seatTotals[1] = total;
        cg.gs.can.firstMeldMade[1] = 0;
        canasta::setFirstMeldMinimum();
        EXPECT_EQ(cg.gs.can.firstMeldMinimum, minimum) << total;
    }
    // A side that has melded needs nothing, its partner neither.
    teams(true);
    cg.gs.can.firstMeldMade[canasta::sideOf(3)] = 1;
    cg.gs.akspieler = 1;
    canasta::setFirstMeldMinimum();
    EXPECT_EQ(cg.gs.can.firstMeldMinimum, 0);
    EXPECT_FALSE(canasta::needsFirstMeld(3));
    EXPECT_TRUE(canasta::needsFirstMeld(2));
}

TEST_F(CanastaRules, TakingTheDiscardPile) {
    struct Case {
        const char* name;
        const char* pile;
        const char* hand;
        bool firstMeldMade;
        bool alwaysFrozen;
        int32_t bestWithTopCard, bestHandPoints, minimum;
        bool allowed;
        uint8_t frozen;
        int32_t mode;
    };
    const std::vector<Case> cases = {
        {"ordinary take with a pair", "K1 P6", "K6 H6 K1 P1", true, false, -1, 0, 0, true, 0, 3},
        {"ordinary, no use for the top card", "K1 P6", "K5 H12 K1 P1", true, false, -1, 0, 0, false, 0, 0},
        {"a joker in the pile freezes it", "K14 P6", "K6 H6 K1 P1", true, false, -1, 0, 0, false, 1, 0},
        {"frozen, with a natural pair", "K14 P6", "K6 H6 K1 P1", true, false, 30, 0, 0, true, 1, 1},
        {"frozen, pair below the first meld", "K14 P6", "K6 H6 K1 P1", false, false, 30, 0, 50, false, 1, 0},
        {"always frozen", "K1 P6", "K6 H6 K1 P1", true, true, -1, 0, 0, false, 1, 0},
        {"a two on top", "K1 P9", "K9 H9 K1 P1", true, false, 40, 0, 0, false, 1, 0},
        {"a black three on top", "K1 P10", "K10 C10 K1 P1", true, false, -1, 0, 0, false, 0, 0},
        {"first meld in reach", "K1 P6", "K6 H6 K1 P1", false, false, -1, 60, 50, true, 0, 2},
        {"first meld out of reach", "K1 P6", "K6 H6 K1 P1", false, false, -1, 40, 50, false, 0, 0},
        {"an empty pile", "", "K6 H6 K1 P1", true, false, -1, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCanastaState& s = cg.gs.can;
        setPile(pileDiscard13, c.pile);
        setPile(1, c.hand);
        s.firstMeldMade[1] = c.firstMeldMade ? 1 : 0;
        s.alwaysFrozen = c.alwaysFrozen ? 1 : 0;
        s.bestWithTopCard = c.bestWithTopCard;
        s.bestHandPoints = c.bestHandPoints;
        s.firstMeldMinimum = c.minimum;
        s.pileTaken = 1;
        s.topCardTaken = TCardCode();
        EXPECT_EQ(canasta::mayTakeDiscardPile(), c.allowed);
        EXPECT_EQ(s.pileFrozen, c.frozen);
        EXPECT_EQ(s.takeMode, c.mode);
        EXPECT_EQ(s.pileTaken, 0);
        EXPECT_EQ(s.topCardTaken.raw(), c.allowed ? canasta::topDiscardCard().raw() : 0u);
    }
}

TEST_F(CanastaRules, UsingTheTopCardCountsWhatIsLeft) {
    struct Case {
        const char* name;
        const char* hand;
        const char* ownRow;
        bool sideCanasta;
        const char* top;
        int32_t others;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"pair, two left", "K6 P6 K1 P1", "", false, "H6", 0, true},
        {"pair, one left without a canasta", "K6 P6 K1", "", false, "H6", 0, false},
        {"pair, one left with a canasta", "K6 P6 K1", "", true, "H6", 0, true},
        {"pair, the pile's cards left too", "K6 P6 K1", "", false, "H6", 1, true},
        {"pair, nothing left", "K6 P6", "", true, "H6", 0, false},
        {"one natural and a wild card", "K6 K9 K1 P1", "", false, "H6", 0, true},
        {"one natural, no wild card", "K6 K1 P1", "", false, "H6", 0, false},
        {"onto a row, with a card to discard", "K1", "K6 P6 H6", false, "H6", 1, true},
        {"onto a row, the last card", "K1", "K6 P6 H6", false, "H6", 0, false},
        {"onto a row that becomes a canasta", "K1", "K6 P6 H6 C6 K6 P6", false, "H6", 0, true},
        {"onto a row of another rank", "K1 P1", "K5 P5 H5", false, "H6", 3, false},
        {"no top card", "K6 P6 K1 P1", "", false, "", 0, false},
        {"no pile", "K6 P6 K1 P1", "", false, "H6", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        setPile(1, c.hand);
        if (*c.ownRow) meld(1, c.ownRow);
        if (c.sideCanasta) meld(1, "K8 P8 H8 C8 K8 P8 H8");
        const TCardCode top = *c.top ? card(c.top) : TCardCode();
        EXPECT_EQ(canasta::canUseTopCard(1, top, c.others), c.usable);
    }
}

TEST_F(CanastaRules, GoingOutBonus) {
    TCanastaState& s = cg.gs.can;
    struct Case {
        const char* name;
        bool teams;
        int32_t wentOut;
        bool concealed;
        int32_t seat, kind, bonus;
    };
    const std::vector<Case> cases = {
        {"the seat that went out", false, 2, false, 2, 4, 100},
        {"concealed", false, 2, true, 2, 4, 200},
        {"asked with another kind", false, 2, false, 2, 3, 0},
        {"another seat", false, 2, false, 4, 4, 0},
        {"nobody went out", false, 0, false, 2, 4, 0},
        {"the partner", true, 2, false, 4, 4, 100},
        {"an opponent in team play", true, 2, false, 3, 4, 0},
    };
    for (const Case& c : cases) {
        teams(c.teams);
        s.wentOut = c.wentOut;
        s.wentOutConcealed = c.concealed ? 1 : 0;
        EXPECT_EQ(canasta::goingOutBonus(c.seat, c.kind), c.bonus) << c.name;
    }
}

TEST_F(CanastaRules, SidesOfFourAndSix) {
    struct Case {
        int32_t players;
        bool teams;
        std::vector<int32_t> sides;
    };
    const std::vector<Case> cases = {
        {4, true, {1, 2, 1, 2}},
        {6, true, {1, 2, 3, 1, 2, 3}},
        {4, false, {1, 2, 3, 4}},
        {3, true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        setPlayers(c.players);
        teams(c.teams);
        for (int32_t seat = 1; seat <= c.players; ++seat) {
            EXPECT_EQ(canasta::sideOf(seat), c.sides[seat - 1]) << c.players << " seat " << seat;
            for (int32_t other = 1; other <= c.players; ++other)
                EXPECT_EQ(canasta::sameTeam(seat, other), c.sides[seat - 1] == c.sides[other - 1])
                    << c.players << ": " << seat << " and " << other;
        }
    }
    // Outside Canasta every seat is its own side.
    setPlayers(4);
    teams(true);
    testsupport::RunningGame rummy(gameid::kRomme);
    EXPECT_FALSE(canasta::sameTeam(1, 3));
}

TEST_F(CanastaRules, TheMeldTableSeesTheSides) {
    setPlayers(4);
    teams(true);
    const int32_t own = meld(1, "K6 P6 H6");
    const int32_t partner = meld(3, "K5 P5 H5");
    const int32_t other = meld(2, "K4 P4 H4");
    THand rows;
    k12.getTeamRows(1, rows);
    ASSERT_EQ(rows.anz, 2);
    EXPECT_EQ(rows.k[1].id, own);
    EXPECT_EQ(rows.k[2].id, partner);
    k12.getTeamRows(4, rows);
    ASSERT_EQ(rows.anz, 1);
    EXPECT_EQ(rows.k[1].id, other);
    // The partner's melds lie on the own side of the table.
    EXPECT_LE(partner, Tk12Container::kOwnRows);
    EXPECT_GT(other, Tk12Container::kOwnRows);
}

TEST_F(CanastaRules, CardOrderRunsFromTheTwoToTheJoker) {
    canasta::setCardOrder();
    // two, three .. six, seven, eight, nine, ten, jack, queen, king, ace, joker
    const std::vector<int32_t> ranks = {kRank2, kRank3,   kRank4,     kRank5,    kRank6,   kRank7,  kRank8,
                                        kRank9, kRank10,  kRankJack,  kRankQueen, kRankKing, kRankAce, kRankJoker};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (size_t i = 1; i < ranks.size(); ++i)
            EXPECT_LT(cardPriority[suit][ranks[i - 1]], cardPriority[suit][ranks[i]]) << suit << " " << i;
    EXPECT_EQ(cardPriority[1][kRank2], 46);
    EXPECT_EQ(cardPriority[4][kRankAce], 109);
    EXPECT_EQ(cardPriority[2][kRankJoker], 112);
    EXPECT_EQ(cardPriority[3][kRank10], 88);
}

TEST_F(CanastaRules, CardsPerHand) {
    struct Case {
        int32_t players, decks, dealCount;
        bool tutorial;
        int32_t cards;
    };
    const std::vector<Case> cases = {
        {4, 2, 9, false, 9},  {2, 2, 16, false, 16}, {4, 2, 0, true, 13}, {2, 2, 0, false, 15},
        {3, 2, 0, false, 13}, {4, 2, 0, false, 11},  {6, 2, 0, false, 11}, {4, 3, 0, false, 13},
        {5, 3, 0, false, 13},
    };
    for (const Case& c : cases) {
        setPlayers(c.players);
        cg.gs.can.deckSets = c.decks;
        cg.gs.can.dealCount = c.dealCount;
        cg.gs.tutorialActive = c.tutorial ? 1 : 0;
        EXPECT_EQ(canasta::cardsPerHand(), c.cards) << c.players << " players, " << c.decks << " decks";
    }
}

TEST_F(CanastaRules, DecksOf54CardsAndAnEmptyMeldTable) {
    for (int32_t decks = 1; decks <= 3; ++decks) {
        meld(1, "K6 P6 H6");
        cg.gs.can.deckSets = decks;
        canasta::makeDeck();
        EXPECT_EQ(k12.ownRowCount, 0);
        const TSpieler& stock = spieler[pileStock];
        ASSERT_EQ(stock.count, 54 * decks);
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank = 1; rank <= 14; ++rank) {
                int32_t n = 0;
                for (int32_t i = 1; i <= stock.count; ++i)
                    if (stock.k[i].rank == rank && stock.k[i].suit == suit) ++n;
                const bool noJoker = rank == kRankJoker && (suit == kHerz || suit == kKaro);
                EXPECT_EQ(n, noJoker ? 0 : decks) << decks << " decks: rank " << rank << " suit " << suit;
            }
    }
}

// --- Options --------------------------------------------------------------------------------------

canasta::DialogValues standardDialog() {
    canasta::DialogValues v;
    v.playerCount = 3;
    v.firstDealer = 1;
    v.nextDealer = 5;
    v.decks = 2;
    v.roundsBox = false;
    v.roundsText = "10 Runden";
    v.pointsText = "5000 Punkte";
    v.jokerValue = "50";
    v.goingOutBonus = "100";
    v.concealedBonus = "200";
    v.redThreeBonus = "100";
    v.fourRedThreesBonus = "800";
    v.mixedCanasta = "300";
    v.naturalCanasta = "500";
    v.wildCanasta = "1000";
    return v;
}

TEST_F(CanastaRules, OptionsFromTheDialog) {
    canasta::DialogValues v = standardDialog();
    v.teams = true;
    v.wildCanastas = true;
    v.alwaysFrozen = true;
    v.negativeWithoutCanasta = true;
    v.redThreesPositive = true;
    v.startCards = 4;
    v.drawCards = 2;
    v.jokerValue = "30";
    v.wildCanasta = "2000";
    canasta::readOptionsFrom(v);
    const TCanastaState& s = cg.gs.can;
    EXPECT_EQ(cg.playerCount, 4);
    EXPECT_EQ(s.firstDealer, 1);
    EXPECT_EQ(s.nextDealer, 5);
    EXPECT_EQ(s.deckSets, 2);
    EXPECT_EQ(s.roundsLimit, 99999);
    EXPECT_EQ(s.pointsLimit, 5000);
    EXPECT_EQ(s.teamPlay, 1);
    EXPECT_EQ(s.wildCanastas, 1);
    EXPECT_EQ(s.alwaysFrozen, 1);
    EXPECT_EQ(s.negativeWithoutCanasta, 1);
    EXPECT_EQ(s.redThreesPositive, 1);
    EXPECT_EQ(s.dealCount, 10);
    EXPECT_EQ(s.cardsPerHand, 10);
    EXPECT_EQ(s.drawCount, 2);
    EXPECT_EQ(s.jokerValue, 30);
    EXPECT_EQ(s.wildCanastaBonus, 2000);
    EXPECT_EQ(s.goingOutBonus, 100);
    EXPECT_EQ(s.concealedBonus, 200);
    EXPECT_EQ(s.redThreeBonus, 100);
    EXPECT_EQ(s.fourRedThreesBonus, 800);
    EXPECT_EQ(s.mixedCanastaBonus, 300);
    EXPECT_EQ(s.naturalCanastaBonus, 500);
}

TEST_F(CanastaRules, TheBonusEditsAreNumbersOfDigits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // The edits hold bare numbers: a text of digits is its number, anything else the edit's
    // start value (never "no limit").
    const std::vector<Case> cases = {{"50", 50}, {"75", 75}, {"0", 0}, {"1000", 1000}, {"", 100},
                                     {"abc", 100}, {"10 Punkte", 100}, {"-5", 100}, {"1e3", 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(canasta::bonusFromText(c.text, 100), c.value) << c.text;
        canasta::DialogValues v = standardDialog();
        v.goingOutBonus = c.text;
        canasta::readOptionsFrom(v);
        EXPECT_EQ(cg.gs.can.goingOutBonus, c.value) << c.text;
    }
    canasta::DialogValues v = standardDialog();
    v.jokerValue = v.mixedCanasta = v.naturalCanasta = v.wildCanasta = v.redThreeBonus = v.fourRedThreesBonus =
        v.concealedBonus = "x";
    canasta::readOptionsFrom(v);
    const TCanastaState& s = cg.gs.can;
    EXPECT_EQ(std::vector<int32_t>({s.jokerValue, s.concealedBonus, s.redThreeBonus, s.fourRedThreesBonus,
                                    s.mixedCanastaBonus, s.naturalCanastaBonus, s.wildCanastaBonus}),
              std::vector<int32_t>({50, 200, 100, 800, 300, 500, 1000}));
}

TEST_F(CanastaRules, AStoredDialogKeepsTheDeckTeamAndDealerRules) {
    struct Case {
        int32_t players, decks;
        bool teams;
        int32_t firstDealer;
        int32_t wantDecks;
        uint8_t wantTeams;
        int32_t wantDealer;
    };
    const std::vector<Case> cases = {
        {2, 1, false, 3, 2, 0, 3}, {3, 3, true, 4, 2, 0, 4}, {3, 1, false, 5, 2, 0, 1},
        {4, 1, true, 5, 2, 1, 5},  {4, 3, true, 6, 3, 1, 1}, {5, 3, true, 7, 3, 0, 1},
        {6, 1, true, 7, 2, 1, 7},  {6, 2, false, 8, 2, 0, 1}, {4, 2, true, 0, 2, 1, 1},
    };
    for (const Case& c : cases) {
        canasta::DialogValues v = standardDialog();
        v.playerCount = c.players - 1;
        v.decks = c.decks;
        v.teams = c.teams;
        v.firstDealer = c.firstDealer;
        canasta::readOptionsFrom(v);
        EXPECT_EQ(cg.gs.can.deckSets, c.wantDecks) << c.players << " players";
        EXPECT_EQ(cg.gs.can.teamPlay, c.wantTeams) << c.players << " players";
        EXPECT_EQ(cg.gs.can.firstDealer, c.wantDealer) << c.players << " players";
    }
}

TEST_F(CanastaRules, OneMatchLimitStaysInForce) {
    struct Case {
        bool roundsBox;
        const char* rounds;
        const char* points;
        int32_t wantRounds, wantPoints;
    };
    const std::vector<Case> cases = {
        {true, "10 Runden", "5000 Punkte", 10, 0},
        {false, "10 Runden", "5000 Punkte", 99999, 5000},
        {false, "1 Runde", "Keine Grenze", 99999, 0},
        {true, "Keine Grenze", "1000 Punkte", 99999, 0},
    };
    for (const Case& c : cases) {
        canasta::DialogValues v = standardDialog();
        v.roundsBox = c.roundsBox;
        v.roundsText = c.rounds;
        v.pointsText = c.points;
        canasta::readOptionsFrom(v);
        EXPECT_EQ(cg.gs.can.roundsLimit, c.wantRounds) << c.rounds << " / " << c.points;
        EXPECT_EQ(cg.gs.can.pointsLimit, c.wantPoints) << c.rounds << " / " << c.points;
    }
}

TEST_F(CanastaRules, TheHandlersAnswers) {
    // First dealer: a seat beyond the count moves in the change's direction; "Spieler 6" (entry 7)
    // stays reachable with six players; anything outside the list is "Zufall".
    struct Dealer {
        int32_t entry, players;
        bool up;
        int32_t want;
    };
    const std::vector<Dealer> dealers = {{7, 6, true, 7}, {7, 6, false, 7}, {0, 4, true, 1}, {8, 6, true, 1},
                                         {6, 4, true, 5}, {3, 4, true, 3}, {-2, 4, false, 1}};
    for (const Dealer& d : dealers)
        EXPECT_EQ(canasta::firstDealerAfterChange(d.entry, d.players, d.up), d.want)
            << d.entry << " with " << d.players;
    for (int32_t players = 2; players <= 6; ++players) {
        for (int32_t entry = 1; entry <= 3; ++entry)
            EXPECT_EQ(canasta::deckEntryFor(entry, players), players < 4 ? 2 : (entry == 3 ? 3 : 2));
        EXPECT_EQ(canasta::teamsPossible(players), players == 4 || players == 6);
    }
}

}  // namespace
