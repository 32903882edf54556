// Doppelkopf's computer player choosing a card on hand-worked tables: the candidate records of a
// following seat (win chance, party signs, the extra points, the keeping value), their scoring,
// the lead pickers and the lead rule tree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "doko_position.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "support/cardtext.h"

namespace {

namespace dk = doppelkopf;
namespace ki = doppelkopfki;

class DokoChoiceTest : public testsupport::DokoPositionTest {};

TEST_F(DokoChoiceTest, TheLastCardOntoAPartnersTrickIsSureForTheKnownPartnerAndLikelyForAGuessedOne) {
    struct Case {
        const char* what;
        bool known;
        double win;
    } cases[] = {{"known partner", true, 1.0}, {"guessed partner", false, 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 2 (Re) wins the Pik trick; seat 4 (Re) plays last.
        table({"K6 K6", "K5 H6", "H3 H3", "P8 P3 K5"}, "P6 P7 P3", 1);
        if (c.known)
            know(4, 2, dk::kRe);
        else
            guess(4, 2, dk::kRe);
        analyse();
        EXPECT_DOUBLE_EQ(candidate("P3").win, c.win);
        // The Ace takes the trick itself.
        EXPECT_DOUBLE_EQ(candidate("P8").win, 1.0);
    }
}

TEST_F(DokoChoiceTest, AMarriageSeatWaitingForItsPartnerCountsEveryTrickWon) {
    table({"K6 K6", "H6 H6", "H3 H3", "P8 P3 K5"}, "P6 P7 P3", 1);
    st().marriageSeat = 4;
    analyse();
    EXPECT_DOUBLE_EQ(candidate("P3").win, 1.0);
    EXPECT_DOUBLE_EQ(candidate("P8").win, 1.0);
}

TEST_F(DokoChoiceTest, BeginnersAndNormalPlayersEstimateInsideTheirNoise) {
    // Seat 3 follows seat 2's Pik King; seat 4 may still hold Pik.
    table({"K6 K6 H6", "H6 H3", "P8 P3 K7", "P7 P8 H3"}, "P6", 2);
    analyse();
    const double exact = candidate("P8").win;
    struct Case {
        int32_t level;
        double span;
    } cases[] = {{1, 0.11}, {2, 0.06}};
    for (const Case& c : cases) {
        level(3, c.level);
        double low = 2, high = -1;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            rng::setSeed(seed);
            analyse();
            const double p = candidate("P8").win;
            low = std::min(low, p);
            high = std::max(high, p);
        }
        EXPECT_GE(low, std::max(0.0, exact - c.span) - 1e-9) << c.level;
        EXPECT_LE(high, std::min(1.0, exact + c.span) + 1e-9) << c.level;
        EXPECT_GT(high - low, 0.0) << c.level;
    }
    level(3, 3);
    analyse();
    EXPECT_DOUBLE_EQ(candidate("P8").win, exact);
}

TEST_F(DokoChoiceTest, AFatCardToTheSurePartnerShowsRe) {
    struct Case {
        const char* what;
        const char* hand4;
        const char* trick;
        const char* card;
        int32_t mark;
    } cases[] = {
        // Seat 2 has played its club queen (public Re) and wins; seat 4 is Re too.
        {"a 10 beside a cheap card", "P7 P3 K5", "P6 K5 P3", "P7", kRank10},
        {"an Ace beside a cheap card", "P8 P3 K5", "P6 K5 P3", "P8", kRankAce},
        {"only fat cards of the suit, but three of them", "P8 P7 P7 K5", "P6 K5 P3", "P8", kRankAce},
        {"only two fat cards", "P8 P7 K5", "P6 K5 P3", "P8", 0},
        {"the opponent wins", "P8 P3 K5", "P6 P6 H5", "P8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table({"K6 K6", "H6 H6", "H5 H3", c.hand4}, c.trick, 1);
        // Seat 2 is publicly Re by its club queen.
        st().seats[2].clubQueensPlayed = 1;
        for (int32_t v = 0; v <= 4; ++v)
            know(v, 2, dk::kRe);
        analyse();
        const ki::Candidate& cand = candidate(c.card);
        EXPECT_EQ(cand.showMark, c.mark);
        EXPECT_EQ(cand.reason.find("Hier, du mich auch!") != std::string::npos, c.mark != 0);
    }
}

TEST_F(DokoChoiceTest, AClubQueenShowsReUnlessTheSeatHidesAMarriage) {
    struct Case {
        const char* what;
        const char* hand3;
        int32_t level;
        int32_t mark;
    } cases[] = {
        {"no Re in sight", "K5 P3 P3", 3, 2},
        {"both club queens kept secret", "K5 K5 P3", 3, 0},
        {"a beginner does not hide them", "K5 K5 P3", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 3 has no Herz to follow with: every card is legal.
        table({"P6 K6 K6", "H6 H6", c.hand3, "P8 P3 H3"}, "H8 H6", 1);
        level(3, c.level);
        analyse();
        EXPECT_EQ(candidate("K5").showMark, c.mark);
    }
}

TEST_F(DokoChoiceTest, TheFoxScoreFollowsWhoTakesTheTrickThatHoldsIt) {
    // Seat 1 leads Pik, seat 2 (Kontra) drops its fox, seat 3 plays; seat 4 decides.
    table({"K6 K6", "H6 H6", "K7 K7", "K3 C4 H3"}, "P6 C8 P3", 1);
    st().options.foxCaught = 1;
    analyse();
    // The Karo Jack takes the fox; the Kreuz 9 leaves it to seat 2.
    EXPECT_EQ(candidate("C4").foxScore, 100);
    EXPECT_EQ(candidate("K3").foxScore, -100);
    // Not in a solo.
    table({"K6 K6", "H6 H6", "K7 K7", "K3 C4 H3"}, "P6 C8 P3", 1, dk::kQueenSolo);
    st().options.foxCaught = 1;
    st().soloist = 1;
    analyse();
    for (const ki::Candidate& c : ki::candidates())
        EXPECT_EQ(c.foxScore + c.doppelkopfScore + c.specialScore, 0) << testsupport::name(c.card);
}

TEST_F(DokoChoiceTest, ATrickOfFortyPointsScoresForTheSideThatTakesIt) {
    // Pik Ace, Ace, 10 lie in the trick (32 points); seat 4 has no Pik.
    table({"K6 K6", "H6 H6", "H3 H3", "H7 C3 K7"}, "P8 P8 P7", 1);
    st().options.doppelkopfTrick = 1;
    analyse();
    EXPECT_EQ(candidate("H7").doppelkopfScore, 100);  // 42 points taken
    EXPECT_EQ(candidate("C3").doppelkopfScore, 0);    // taken, but 32 points
    EXPECT_EQ(candidate("K7").doppelkopfScore, -100); // 42 points left to seat 1
}

TEST_F(DokoChoiceTest, KarlchenAndTheDulleScoreTheirSpecialPoints) {
    struct Case {
        const char* what;
        const char* hand4;
        const char* unseenTrumps;  // seat 3's hand
        const char* card;
        int32_t special;
        bool dulleRisk;
    } cases[] = {
        {"the club jack leaves with two cards", "K4 C3", "K5 H3", "K4", 70, false},
        {"the club jack with nothing above it unseen", "K4 C3", "C6 H3", "K4", 0, false},
        {"the top trump keeps for the club jack", "H7 C3", "K4 H3", "H7", -80, false},
        {"one unseen above, two cards", "K5 C3", "H7 K4", "K5", -30, false},
        {"a Dulle with another unseen", "H7 C3", "H7 H3", "H7", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seats 2 and 3 have played; seat 4 lacks Pik.
        table({"P6 K6", "P3 H6", c.unseenTrumps, c.hand4}, "P6 P3", 2);
        st().options.karlchenCaught = 1;
        st().options.dulleCaught = 1;
        analyse();
        EXPECT_EQ(candidate(c.card).specialScore, c.special);
        EXPECT_EQ(candidate(c.card).dulleRisk, c.dulleRisk);
    }
    // The last case's Dulle at risk is worth less kept: 0.8 V - 3 before the Dulle's own 40 and 20
    // (not shown yet), and as a trump taking a plain-suit trick (V - 3) x 1.3.
    const double top = 120 + ki::priority(testsupport::card("H7")) / 100.0;
    EXPECT_NEAR(candidate("H7").keep, (0.8 * top - 3 + 60 - 3) * 1.3, 1e-9);
}

TEST_F(DokoChoiceTest, TheKeepingValueCountsTheUnseenTrumpsAboveTheCard) {
    // The Pik trick is seat 1's (Kontra, an opponent of Kontra seat 4 as far as it knows); seat 4
    // lacks Pik. The only unseen trumps are seat 3's Karo King and 10.
    table({"K6 K6", "H6 H6", "C6 C7", "C3 H5 K3"}, "P8 P3 H3", 1);
    level(4, 2);
    analyse();
    // A trump that takes a plain-suit trick costs (V - 3) x 1.3.
    const double queen = 120 + ki::priority(testsupport::card("H5")) / 100.0;
    EXPECT_NEAR(candidate("H5").keep, (queen - 3) * 1.3, 1e-9);
    // Karo 9: two unseen trumps above it.
    const double nine = 60 + ki::priority(testsupport::card("C3")) / 100.0;
    EXPECT_NEAR(candidate("C3").keep, (nine - 3) * 1.3, 1e-9);
    // A plain card costs nothing.
    EXPECT_DOUBLE_EQ(candidate("K3").keep, 0);
}

TEST_F(DokoChoiceTest, ScoringTermsAndTheEarlierOfEqualScores) {
    // Seat 4 follows in trick 1 (twelve cards): the legal list's first two cards get records.
    table({"P6 K6 K6", "P3 H6 H6", "H3 H3 K3", "P8 P7 K3 K3 K6 K6 H3 H3 H6 H6 K7 K7"}, "P6 P3 H3", 1);
    ki::buildCardModel(0);
    struct Case {
        const char* what;
        double win, points, keep, lower;
        int32_t fox, showMark;
        int32_t score;  // x 100
    } cases[] = {
        {"won, no gamble below 0.4 o", 1, 20, 0, 0, 0, 0, 24500},
        {"the open gap below 0.5 o takes 90", 1, 20, 0, 2.25, 0, 0, 24500},
        {"from 0.5 o on 50", 1, 20, 0, 2.5, 0, 0, 22500},
        {"just above o loses", 1, 20, 0, 5.5, 0, 0, 19000},
        {"lost trick, the card's value once", 0, 20, 10, 0, 0, 0, -21000},
        {"won trick, the card's value twice", 1, 20, 10, 0, 0, 0, 22500},
        {"a big fox figure counts twenty-fold", 0.5, 0, 0, 0, 60, 0, 120000},
        {"a club queen shown on the last card", 0.5, 0, 0, 0, 0, 2, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ki::candidates().clear();
        ki::Candidate cand;
        cand.card = ki::model().legal.k[1];
        cand.win = c.win;
        cand.points = c.points;
        cand.keep = c.keep;
        cand.lower = c.lower;
        cand.foxScore = c.fox;
        cand.showMark = c.showMark;
        ki::candidates().push_back(cand);
        EXPECT_EQ(ki::scoreCandidates(), 1);
        const std::string& label = ki::debugLabel(4);
        EXPECT_EQ(label.substr(label.rfind(',') + 1), std::to_string(c.score)) << label;
    }
    // Equal scores: the earlier card; a later one must be strictly better.
    ki::candidates().clear();
    ki::Candidate a;
    a.card = ki::model().legal.k[1];
    a.win = 1;
    a.points = 10;
    ki::Candidate b = a;
    b.card = ki::model().legal.k[2];
    ki::candidates() = {a, b};
    EXPECT_EQ(ki::scoreCandidates(), 1);
    ki::candidates()[1].points = 10.01;
    EXPECT_EQ(ki::scoreCandidates(), 2);
}

TEST_F(DokoChoiceTest, AFoxRiskIsALowTrumpOrAFatCardOnAPlainTrickWhileTheFoxIsOut) {
    struct Case {
        const char* what;
        const char* hand2;
        const char* card;
        bool schwein;
        bool risk;
    } cases[] = {
        {"a trump below the fox", "C6 K8 K3 C4 H3", "C6", false, true},
        {"a fat card of another suit", "C6 K8 K3 C4 H3", "K8", false, true},
        {"a plain 9", "C6 K8 K3 C4 H3", "K3", false, false},
        {"a trump above the fox", "C6 K8 K3 C4 H3", "C4", false, false},
        {"after a Schwein", "C6 K8 K3 C4 H3", "C6", true, false},
        {"the last card in hand", "C6", "C6", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seat 1 led Pik; seat 2 has none; seat 3 holds a fox, and few Pik are left.
        table({"K6 K6", c.hand2, "C8 P3 H6", "P7 H6 H6"}, "P6", 1);
        st().options.foxCaught = 1;
        st().schweinAnnounced = c.schwein ? 1 : 0;
        ki::buildCardModel(0);
        EXPECT_EQ(ki::foxRisk(testsupport::card(c.card)), c.risk);
    }
}

// The pro looks again when its card may let the fox slip away: seat 2 (no Pik) would ruff low
// with its Karo King while seat 3 may still drop the fox; the second look takes the Karo Jack.
TEST_F(DokoChoiceTest, TheProLooksAgainAtACardThatRisksTheFox) {
    table({"K6 K6 K7", "C6 C4 K3 H6", "C8 P3 H6", "P7 H6 H3"}, "P6", 1);
    st().options.foxCaught = 1;
    ki::buildCardModel(0);
    const TCardCode chosen = ki::chooseCard();
    ASSERT_TRUE(ki::foxRisk(testsupport::card("C6")));
    ASSERT_FALSE(ki::foxRisk(testsupport::card("C4")));
    // The records were adjusted only because the first choice was at risk.
    EXPECT_EQ(candidate("C6").specialScore, -25);
    EXPECT_EQ(candidate("C4").specialScore, 30);
    EXPECT_EQ(testsupport::name(chosen), "C4");
}

// The developer readout asks, for the current seat's view, whether a seat lacks or holds a suit
// class; a seat or class the table has not gets no answer.
TEST_F(DokoChoiceTest, TheReadoutAnswersForTheCurrentSeatsView) {
    table({"K6 K6", "K7 H3", "H3 H3", "P3 P3"}, "", 1);
    st().knowledge[2].voids[kPik] = 1;
    struct Case {
        int32_t seat, cls;
        bool holds;
        bool answered;
        double chance;
    } cases[] = {
        {2, kPik, true, true, 0.0},  {2, kPik, false, true, 1.0}, {1, kKreuz, true, true, 1.0},
        {3, 5, true, false, 0.0},    {0, kPik, true, false, 0.0}, {5, kPik, false, false, 0.0},
    };
    for (const Case& c : cases) {
        double chance = -1;
        EXPECT_EQ(ki::cardChance(c.seat, c.cls, c.holds, chance), c.answered) << c.seat << "/" << c.cls;
        if (c.answered) {
            EXPECT_DOUBLE_EQ(chance, c.chance) << c.seat << "/" << c.cls;
        }
    }
}

TEST_F(DokoChoiceTest, TheLeadPickers) {
    // Seat 1 leads; the others hold the rest.
    table({"K8 P6 C3 H5 K4 P3", "K7 P8 P7 C8 H7 K5", "K3 P4 C4 H4 K6 H3", "C5 C6 C7 P5 H6 H8"}, "", 1);
    ki::buildCardModel(0);
    ASSERT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(legalName(ki::cheapestCard(true)), "P3");   // Pik 9: no points, no trump
    // Without avoiding trumps, the first pointless card of the sorted list.
    const int32_t cheap = ki::cheapestCard(false);
    EXPECT_EQ(dk::cardPoints(ki::model().legal.k[cheap]), 0);
    for (int32_t i = 1; i < cheap; ++i)
        EXPECT_GT(dk::cardPoints(ki::model().legal.k[i]), 0);
    EXPECT_EQ(legalName(ki::highestCard()), "H5");
    EXPECT_EQ(legalName(ki::kingFirstLead()), "P6");
    // No card of the hand outranks every unseen card.
    EXPECT_EQ(ki::countTopCards(), 0);
    // Not a solo: no trump estimate, nothing beats a trump of its own.
    EXPECT_EQ(ki::opponentTrumpEstimate(), 0);
    EXPECT_FALSE(ki::trumpBeatsMine());
    // lowestEquivalent: the last legal card with as many unseen cards above it.
    const TCardCode queen = testsupport::card("H5");
    const int32_t pos = ki::lowestEquivalent(queen);
    EXPECT_EQ(ki::higherUnseen(ki::model().legal.k[pos]), ki::higherUnseen(queen));
    for (int32_t i = pos + 1; i <= ki::model().legal.anz; ++i)
        EXPECT_NE(ki::higherUnseen(ki::model().legal.k[i]), ki::higherUnseen(queen));
}

TEST_F(DokoChoiceTest, TheOpponentTrumpEstimateCountsTheVoidSeats) {
    // A Kreuz solo of seat 1: the unseen trumps are the Kreuz cards, Queens, Jacks and Herz 10.
    struct Case {
        int32_t voidSeats;
        int32_t estimate;
    } cases[] = {{0, 3}, {1, 4}, {2, 6}, {3, 0}};
    for (const Case& c : cases) {
        // Six unseen trumps: Kreuz King and 9, three Queens and the Herz Jack.
        table({"K8 K7 P6", "K6 K3 H6", "H5 C5 H3", "P5 H4 P3"}, "", 1, dk::kKreuzSolo);
        st().soloist = 1;
        for (int32_t s = 2; s < 2 + c.voidSeats; ++s)
            st().knowledge[s].voids[6] = 1;
        ki::buildCardModel(0);
        EXPECT_EQ(ki::opponentTrumpEstimate(), c.estimate) << c.voidSeats;
    }
}

TEST_F(DokoChoiceTest, ABeginnerLeadsItsDefaultCardByTheParityOfGamesPlayed) {
    struct Case {
        int32_t games;
        const char* card;
    } cases[] = {{1, "first"}, {2, "last"}, {7, "first"}};
    for (const Case& c : cases) {
        table({"K3 P3 H3", "K8 P8 H8", "K7 P7 H8", "K6 P6 H6"}, "", 1);
        level(1, 1);
        cg.gs.gamesPlayed = c.games;
        ki::buildCardModel(0);
        const TCardCode chosen = ki::chooseCard();
        const THand& legal = ki::model().legal;
        const TCardCode expected = std::string(c.card) == "first" ? legal.k[1] : legal.k[legal.anz];
        EXPECT_EQ(testsupport::name(chosen), testsupport::name(expected)) << c.games;
    }
}

TEST_F(DokoChoiceTest, ATrumpLeadIsNeverAStandCard) {
    // Seat 1 holds the top trumps and a Kreuz Ace; the others hold no trump and Kreuz below it.
    table({"H7 H7 K5 K8", "K3 K3 P3 H3", "K6 K6 P6 H6", "K7 K7 P8 H8"}, "", 1);
    ki::buildCardModel(0);
    const TCardCode chosen = ki::chooseCard();
    EXPECT_EQ(ki::choiceTrace().rfind("_Wkt: ", 0), 0u) << ki::choiceTrace();
    EXPECT_FALSE(dk::isTrump(chosen)) << testsupport::name(chosen);
}

}  // namespace
