// Schafkopf's computer player on small hand-worked tables: what it knows of the cards, its
// chances, the party evidence and guesses, the bidding evaluation and the card choice.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace {

namespace sk = schafkopf;
namespace ki = schafkopfki;
using testsupport::hand;
using testsupport::names;

void kiSetPile(int32_t pile, const std::string& cards) {
    const THand h = hand(cards);
    spieler[pile].count = 0;
    for (int32_t i = 1; i <= h.anz; ++i) {
        spieler[pile].k[i] = TCard();
        spieler[pile].k[i].setCode(h.k[i]);
        spieler[pile].k[i].cardId = i;
    }
    spieler[pile].count = h.anz;
}

class SchafkopfKi : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
        sk::registerRoles();
        for (int32_t s = 1; s <= 4; ++s) {
            cg.seats[s].kind = kSeatComputer;
            cg.gs.seatSettings[s][0] = 3;
        }
        cg.gs.startPlayer = 1;
        cg.gs.phase = 4;
        gameMode = 1;
        skat_1::handClear(skat_1::currentTrick);
    }
    void TearDown() override {
        gameMode = 0;
        skat_1::handClear(skat_1::currentTrick);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
    }
    TSchafkopfState& st() { return cg.gs.schafkopf; }

    void deal(const std::vector<std::string>& hands) {
        for (int32_t s = 1; s <= 4; ++s)
            kiSetPile(s, hands[static_cast<size_t>(s - 1)]);
    }
    // The game in force, its declarer, and the parties as play begins.
    void play(int32_t type, int32_t suit, int32_t declarer) {
        TSchafkopfGame g;
        g.type = static_cast<uint8_t>(type);
        g.suit = static_cast<uint8_t>(suit);
        st().announced = g;
        st().game = TSchafkopfGame();
        sk::buildTrumpOrder();
        sk::updatePartyViews(0, 0);
        st().announcer = declarer;
        st().game = g;
        st().declarer = st().singleSeat = declarer;
        sk::buildTrumpOrder();
        sk::initParties();
    }
    // The running trick: its cards in play order from seat `first` on.
    void trick(const std::string& cards, int32_t first) {
        THand t = hand(cards);
        for (int32_t i = 1; i <= t.anz; ++i)
            t.k[i].id = static_cast<int16_t>(sk::seatAfter(first, i - 1));
        skat_1::currentTrick = t;
        st().trickPosition = t.anz + 1;
    }
    // The seat's turn: its legal cards built as the flow does.
    void turn(int32_t seat) {
        cg.gs.akspieler = seat;
        THand legal;
        sk::buildLegalCards(legal);
    }
    int32_t position(int32_t seat, const std::string& card) {
        for (int32_t i = 1; i <= spieler[seat].count; ++i)
            if (equalCard(spieler[seat].k[i].code(), testsupport::card(card))) return i;
        return 0;
    }

    testsupport::RunningGame running{gameid::kSchafkopf};
};

// --- Knowledge ------------------------------------------------------------------------------------

TEST_F(SchafkopfKi, ACardOffTheLedClassMarksOnlyTheSeatsAfterTheLeader) {
    deal({"K5 P5", "P1 P2", "C1 C2", "H6 P3"});
    play(sk::kSauspiel, 1, 1);
    st().knowledge[3].known = hand("H2");
    // Seat 2 led the Eichel 7, seat 3 trumped with the Herz 8; seat 4 sloughs a Grün card.
    trick("K1 H2", 2);
    cg.gs.akspieler = 4;
    ki::observeMove(movesink::mkPlayCard, 4, position(4, "P3"));
    for (int32_t cls : {1, 2, 3, 4, 6}) {
        EXPECT_EQ(st().knowledge[2].voids[cls], 0) << "the leader, class " << cls;
        EXPECT_EQ(st().knowledge[3].voids[cls], cls == 1 ? 1 : 0) << "class " << cls;
        // The card being submitted is not in the trick yet: seat 4 is judged by the next card.
        EXPECT_EQ(st().knowledge[4].voids[cls], 0) << "class " << cls;
    }
    // A trick card leaves its seat's known list.
    EXPECT_EQ(st().knowledge[3].known.anz, 0);
}

TEST_F(SchafkopfKi, TheModelGivesALoneHolderItsSuitAndTheSoloistTheTopTrump) {
    deal({"K5 P5 H5 C5 K4 P4 H4 C4 H8 H7", "P8 P7 P6 H3 H2", "H6 K8 K7", "H1 C8 C7 C6"});
    play(sk::kFarbsolo, kHerz, 2);
    st().knowledge[3].voids[2] = 1;
    st().knowledge[4].voids[2] = 1;
    cg.gs.akspieler = 1;
    ki::buildCardModel(1);
    const ki::Model& m = ki::model();
    EXPECT_TRUE(m.single);
    // Nobody else can hold Grün; four trumps are out and the soloist is taken to hold the best.
    EXPECT_EQ(names(m.seats[2].known), "P8 P7 P6 H6");
    EXPECT_EQ(names(m.unknown), "H3 H2 K8 K7 H1 C8 C7 C6");
    EXPECT_EQ(names(m.seats[2].maybe), "H3 H2 K8 K7 H1 C8 C7 C6");
    EXPECT_EQ(names(m.seats[3].maybe), "H3 H2 H6 K8 K7 H1 C8 C7 C6");
    // The viewer knows its hand and lacks every plain suit.
    EXPECT_EQ(m.seats[1].known.anz, 10);
    for (int32_t cls : {1, 2, 4})
        EXPECT_EQ(m.seats[1].voids[cls], 1) << cls;
    EXPECT_EQ(m.seats[1].voids[6], 0);
}

TEST_F(SchafkopfKi, PartnersAreKnownFromTheViewAndGuessedFromItsGuesses) {
    deal({"K5 P5 K1", "K8 P1 P2", "C1 C2 C3", "H6 P3 P4"});
    play(sk::kSauspiel, 1, 1);
    // Seat 2 holds the called Ace: it knows the declarer is its partner; the declarer guesses.
    st().views[1].guess[3] = sk::kRe;
    trick("K1", 1);
    ki::buildCardModel(2);
    EXPECT_EQ(ki::model().knownPartner, 1);
    EXPECT_EQ(ki::model().guessedPartner, 1);
    EXPECT_EQ(ki::model().lastSeat, 4);
    EXPECT_FALSE(ki::model().ownPartyPublic);
    ki::buildCardModel(1);
    EXPECT_EQ(ki::model().knownPartner, 0);
    EXPECT_EQ(ki::model().guessedPartner, 3);
    EXPECT_TRUE(ki::model().ownPartyPublic);
    // The Eichel Ober in the legal list of the seat whose turn it is.
    skat_1::handClear(skat_1::currentTrick);
    st().trickPosition = 1;
    turn(1);
    ki::buildCardModel(1);
    EXPECT_TRUE(ki::model().holdsTopOber);
}

// --- Chances -----------------------------------------------------------------------------------------

TEST_F(SchafkopfKi, ChancesFollowTheUnknownCardsAndWhatIsKnown) {
    // Three Schellen out: two cards unknown at seat 2, six elsewhere.
    deal({"K5 P5", "C8 C7", "C6 K1 K2", "K3 P1 P2"});
    play(sk::kSauspiel, 1, 1);
    cg.gs.akspieler = 1;
    ki::buildCardModel(1);
    const double lacksAll = 6.0 / 8 * 5.0 / 7 * 4.0 / 6;
    EXPECT_NEAR(ki::chanceLacksCard(2, 4), lacksAll, 1e-12);
    EXPECT_NEAR(ki::chanceHoldsCard(2, 4), 1 - lacksAll, 1e-12);
    // A void seat holds none and lacks all.
    st().knowledge[3].voids[4] = 1;
    ki::buildCardModel(1);
    EXPECT_EQ(ki::chanceHoldsCard(3, 4), 0.0);
    EXPECT_EQ(ki::chanceLacksCard(3, 4), 1.0);
    // With both others void, seat 2 is known to hold the Schellen: the level decides whether
    // a known card overrides the count (a seat without unknown cards lacks every unknown card).
    deal({"K5 P5", "C8 C7", "H1 K1 K2", "K3 P1 P2"});
    st().knowledge[4].voids[4] = 1;
    struct Case {
        int32_t level;
        double holds, lacks;
    };
    for (const Case& c : std::vector<Case>{{3, 1.0, 0.0}, {2, 1.0, 0.0}, {1, 1.0, 1.0}}) {
        cg.gs.seatSettings[1][0] = c.level;
        ki::buildCardModel(1);
        EXPECT_EQ(names(ki::model().seats[2].known), "C8 C7") << c.level;
        EXPECT_EQ(ki::chanceHoldsCard(2, 4), c.holds) << c.level;
        EXPECT_EQ(ki::chanceLacksCard(2, 4), c.lacks) << c.level;
    }
}

TEST_F(SchafkopfKi, QueriesOfHigherLowerPointsAndTheChainedClass) {
    // Sauspiel order; seat 1 views. Unseen: seat 2 "C8 C3", seat 3 "C7 H1", seat 4 "K8 P1".
    deal({"K5 C6", "C8 C3", "C7 H1", "K8 P1"});
    play(sk::kSauspiel, 2, 1);
    cg.gs.akspieler = 1;
    ki::buildCardModel(1);
    const TCardCode king = testsupport::card("C6");
    // Above the Schellen King: the Ace and the 10 (two of six unknown cards, two at seat 2).
    EXPECT_NEAR(ki::chanceHigherCard(2, king), 1 - (4.0 / 6) * (3.0 / 5), 1e-12);
    // Below it only the 9.
    EXPECT_NEAR(ki::chanceLowerCard(2, king), 1 - 4.0 / 6, 1e-12);
    // Worth fewer points than the King in a Schellen trick: the 9; of any card off the suit: 9, 7, 7.
    EXPECT_NEAR(ki::chanceFewerPoints(2, king, 4), 1 - 4.0 / 6, 1e-12);
    EXPECT_NEAR(ki::chanceFewerPoints(2, king, 6), 1 - (4.0 / 6) * (3.0 / 5) * (2.0 / 4), 1e-12);
    // A ruff: void in Schellen (three of them unknown) and a trump (one, the Herz 7).
    const double lacksSchellen = (4.0 / 6) * (3.0 / 5) * (2.0 / 4);
    EXPECT_NEAR(ki::chanceHoldsAndLacks(2, 4, 6), (1 - 4.0 / 6) * lacksSchellen, 1e-12);
    // A seat outside the table is never answered.
    testsupport::RecordingMsgBox box;
    EXPECT_EQ(ki::chanceHoldsCard(0, 4), 0.0);
    EXPECT_EQ(box.count(), 1u);
}

TEST_F(SchafkopfKi, KnowledgeOutOfStepWithTheHandsGivesAChanceNotADivisionByZero) {
    deal({"K5 P5", "C8 C7", "C6 K1 K2", ""});
    play(sk::kSauspiel, 1, 1);
    // Seat 3 is said to hold more cards than it has: fewer unknown cards elsewhere than none.
    st().knowledge[3].known = hand("H1 H2 H3 H6");
    cg.gs.akspieler = 1;
    ki::buildCardModel(1);
    const double lacks = ki::chanceLacksCard(2, 4), holds = ki::chanceHoldsCard(2, 4);
    EXPECT_TRUE(std::isfinite(lacks) && lacks >= 0 && lacks <= 1) << lacks;
    EXPECT_TRUE(std::isfinite(holds) && holds >= 0 && holds <= 1) << holds;
}

// --- Party inference -----------------------------------------------------------------------------------

TEST_F(SchafkopfKi, EvidenceStepsByCertaintyWithStrictBounds) {
    struct Case {
        double x;
        int32_t weight;
    };
    const std::vector<Case> cases = {{1.0, 120}, {0.9751, 120}, {0.975, 100}, {0.9, 72},  {0.8, 45}, {0.7001, 26},
                                     {0.7, 20},  {0.6, 3},      {0.55, 1},    {0.5251, 1}, {0.525, 0}, {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ki::evidenceWeight(c.x), c.weight) << c.x;
}

TEST_F(SchafkopfKi, PointsOnTheDeclarersTrickAreEvidenceAndALowCardIsNone) {
    // Seat 2 holds the called Eichel Ace; seat 1's top Ober takes the trick led by seat 3.
    deal({"P5 K6 K7", "K8 H8 H1 P6", "C1 C2 C3", "C5 C6 C7"});
    play(sk::kSauspiel, 1, 1);
    trick("C4 C8 K5", 3);
    cg.gs.akspieler = 2;
    // A low trump gives nothing away.
    ki::inferParties(2, testsupport::card("H1"));
    for (int32_t v = 0; v <= 4; ++v)
        EXPECT_EQ(st().views[v].matrix[2][1], 0) << v;
    // The Herz Ace on it: seat 2 surely had a cheaper trump (its own view), the others believe it.
    ki::inferParties(2, testsupport::card("H8"));
    EXPECT_EQ(st().views[0].matrix[2][1], 120);
    for (int32_t v = 1; v <= 4; ++v)
        EXPECT_GT(st().views[v].matrix[2][1], 0) << v;
    EXPECT_EQ(st().views[1].guess[2], sk::kRe);
    EXPECT_EQ(st().views[3].guess[2], sk::kRe);
    EXPECT_EQ(st().views[3].guess[4], sk::kKontra);
    // Nothing the table knows changes.
    EXPECT_EQ(st().views[0].known[2], sk::kUnknown);
}

TEST_F(SchafkopfKi, GuessesNeedFortyThenAnySignAndKeepTheSidesToTheirSize) {
    struct Case {
        int32_t gave21, gave31;  // evidence in seat 1's view that 2 and 3 gave it points
        int32_t guessBefore2;
        int32_t guess2, guess3;
    };
    const std::vector<Case> cases = {
        {12, 0, sk::kUnknown, sk::kRe, sk::kKontra},          // 42 > 40
        {11, 0, sk::kUnknown, sk::kUnknown, sk::kUnknown},    // round(38.5) = 38
        {1, 0, sk::kRe, sk::kRe, sk::kKontra},                // a guess stands on any positive sum
        {-1, 0, sk::kRe, sk::kKontra, sk::kUnknown},          // and turns on any negative one
        {20, 30, sk::kUnknown, sk::kKontra, sk::kRe},         // one seat beside the declarer: the stronger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gave21 * 100 + c.gave31);
        deal({"P5 K6 K7", "K8 H8 H1 P6", "C1 C2 C3", "C5 C6 C7"});
        play(sk::kSauspiel, 1, 1);
        st().views[1].matrix[2][1] = c.gave21;
        st().views[1].matrix[3][1] = c.gave31;
        st().views[1].guess[2] = c.guessBefore2;
        trick("C4", 3);
        cg.gs.akspieler = 4;
        ki::inferParties(4, testsupport::card("C5"));
        EXPECT_EQ(st().views[1].guess[2], c.guess2);
        EXPECT_EQ(st().views[1].guess[3], c.guess3);
    }
}

TEST_F(SchafkopfKi, SeatsTheTableKnowsNeverCountAgainstTheirSide) {
    deal({"P5 K6 K7", "K8 H8 H1 P6", "C1 C2 C3", "C5 C6 C7"});
    play(sk::kSauspiel, 1, 1);
    sk::updatePartyViews(4, 3);  // seat 3 said Kontra
    for (int32_t v = 1; v <= 4; ++v) {
        st().views[v].matrix[3][1] = 50;
        st().views[v].matrix[1][3] = 30;
    }
    trick("C4", 3);
    cg.gs.akspieler = 4;
    ki::inferParties(4, testsupport::card("C5"));
    for (int32_t v = 1; v <= 4; ++v) {
        EXPECT_EQ(st().views[v].matrix[3][1], 0) << v;
        EXPECT_EQ(st().views[v].matrix[1][3], 0) << v;
    }
}

// --- Bidding -----------------------------------------------------------------------------------------

TEST_F(SchafkopfKi, TheBiddingWishesTheBestGameWithItsReAndKontraLevels) {
    struct Case {
        const char* hand;  // seat 2's
        bool bettel;
        int32_t type, suit, tout;
        int32_t reLevel;
    };
    const std::vector<Case> cases = {
        // Every Ober and Unter: a Sie (trumps 160, sides 100), played Tout.
        {"K5 P5 H5 C5 K4 P4 H4 C4", false, sk::kSie, 0, 1, 3},
        // Three Ober, two Unter, the Herz Ace, a lone Eichel 7 and the Schellen Ace: a Sauspiel on
        // the Eichel Ace (92 and 112) beats the Eichel solo (77 and 100).
        {"K5 P5 H5 K4 P4 H8 K1 C8", false, sk::kSauspiel, 1, 0, 3},
        // Nothing but sevens and eights: a safe Bettel when it is allowed, else nothing.
        {"K1 P1 H1 C1 K2 P2 H2 C2", true, sk::kBettel, 0, 0, 0},
        {"K1 P1 H1 C1 K2 P2 H2 C2", false, sk::kNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        const THand mine = hand(c.hand);
        // The rest of the deck goes round the other seats.
        std::vector<std::string> rest(4);
        int32_t n = 0;
        for (int32_t rank = 1; rank <= 8; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit) {
                const TCardCode card = skat_1::makeCard(rank, suit);
                if (skat_1::handFind(mine, card) != 0) continue;
                static const size_t kOthers[3] = {0, 2, 3};
                rest[kOthers[n++ % 3]] += testsupport::name(card) + " ";
            }
        rest[1] = c.hand;
        deal(rest);
        st().options = TSchafkopfSettings();
        st().options.tout = 1;
        st().options.sie = 1;
        st().options.bettel = c.bettel ? 1 : 0;
        st().game = TSchafkopfGame();
        sk::buildTrumpOrder();
        cg.gs.phase = 3;
        cg.gs.akspieler = 2;
        const std::string seatOne = testsupport::pileNames(1);
        ki::evaluateBidding(2);
        const TSchafkopfSeat& r = st().seats[2];
        EXPECT_EQ(r.wished.type, c.type);
        EXPECT_EQ(r.wished.suit, c.suit);
        EXPECT_EQ(r.wished.tout, c.tout);
        if (c.type != sk::kNone && c.type != sk::kBettel) {
            EXPECT_EQ(r.reLevels[c.type][c.suit], c.reLevel);
        }
        // The bidding goes on with no game in force and seat 1's hand as it was.
        EXPECT_EQ(st().game.type, sk::kNone);
        EXPECT_EQ(testsupport::pileNames(1), seatOne);
        EXPECT_EQ(st().trumpList.anz, 14);
    }
}

TEST_F(SchafkopfKi, KontraLevelsStepWithTheMarginsAndThePassThresholds) {
    struct Case {
        int32_t type, trump, side, level;
    };
    // Thresholds 56, 56, 130; a Sauspiel needs 1.15 of them, a solo 0.95.
    const std::vector<Case> cases = {
        {sk::kSauspiel, 92, 81, 4}, {sk::kSauspiel, 70, 70, 2}, {sk::kSauspiel, 50, 50, 1},
        {sk::kSauspiel, 40, 40, 0}, {sk::kWenz, 62, 62, 3}, {sk::kWenz, 60, 60, 2},     {sk::kWenz, 70, 70, 4},
        {sk::kBettel, 100, 100, 0}, {sk::kRamsch, 100, 100, 0},
    };
    deal({"K1", "K2", "K3", "K4"});
    st().options = TSchafkopfSettings();
    cg.gs.phase = 3;
    cg.gs.akspieler = 2;
    ki::evaluateBidding(2);  // sets the thresholds of the pass
    for (const Case& c : cases)
        EXPECT_EQ(ki::kontraLevel(c.type, 0, c.trump, c.side), c.level) << c.type << " " << c.trump;
}

TEST_F(SchafkopfKi, ARamschAheadLowersTheThresholdsForTheLateSeats) {
    struct Case {
        bool ramsch;
        int32_t seat;  // the dealer is seat 1
        int32_t trump, side, total;
    };
    const std::vector<Case> cases = {
        {false, 2, 56, 56, 130}, {false, 1, 56, 56, 130}, {true, 2, 56, 56, 128},
        {true, 4, 55, 55, 127},  {true, 1, 54, 54, 126},
    };
    for (const Case& c : cases) {
        deal({"K1", "K2", "K3", "K4"});
        st().options = TSchafkopfSettings();
        st().options.ramsch = c.ramsch ? 1 : 0;
        st().bidCount = 0;
        cg.gs.phase = 3;
        cg.gs.akspieler = c.seat;
        ki::evaluateBidding(c.seat);
        EXPECT_EQ(ki::thresholds().trump, c.trump) << c.seat;
        EXPECT_EQ(ki::thresholds().side, c.side) << c.seat;
        EXPECT_EQ(ki::thresholds().total, c.total) << c.seat;
    }
}

TEST_F(SchafkopfKi, HandScoresOfTrumpsSidesAndBettel) {
    deal({"K5 P5 H5 K4 P4 H8 K1 C8", "K2", "K3", "P1"});
    TSchafkopfGame g;
    g.type = sk::kSauspiel;
    g.suit = 1;
    st().game = g;
    sk::buildTrumpOrder();
    cg.gs.akspieler = 1;
    const THand h = hand("K5 P5 H5 K4 P4 H8 K1 C8");
    // (12 - 20/13) / 21 = 0.498 -> 50, six trumps: x 1.6.
    EXPECT_EQ(ki::trumpScore(h), 80);
    // Eichel called: one card without the 10 0.95, Grün missing 1.0, the lone Schellen Ace 1.0.
    EXPECT_EQ(ki::sideScore(h, 1, false), 98);
    EXPECT_EQ(ki::sideScore(h, 1, true), 67);
    EXPECT_EQ(ki::sideScore(h, 0, false), 73);
    st().game.type = sk::kBettel;
    sk::buildTrumpOrder();
    EXPECT_EQ(ki::bettelSafety(hand("K1 P1 H1 C1 K2 P2 H2 C2"), 1), 100);
}

// --- Card choice -----------------------------------------------------------------------------------------

TEST_F(SchafkopfKi, OnItsPartnersSureTrickTheLastSeatAddsTheMostPoints) {
    // Seat 4 holds the called Eichel Ace: the declarer is its known partner, and its Grün Ace wins.
    deal({"P6 P7", "H1 H2", "C2 C3", "K8 C7 C1"});
    play(sk::kSauspiel, 1, 1);
    trick("P8 P1 P2", 1);
    turn(4);
    ki::buildCardModel(4);
    EXPECT_EQ(ki::model().knownPartner, 1);
    const TCardCode chosen = ki::chooseCard();
    for (const ki::Candidate& c : ki::candidates())
        EXPECT_EQ(c.chance, 1.0) << testsupport::name(c.card);
    EXPECT_EQ(testsupport::name(chosen), "K8");
}

TEST_F(SchafkopfKi, ABettelOpponentLastLetsTheBettelPlayerKeepTheTrick) {
    deal({"P1 P2", "K8 K3 K7", "C1 C2", "C3 C4"});
    play(sk::kBettel, 0, 1);
    // Seat 3 led the Eichel 7, seat 4 the 8, the declarer the King: seat 2 comes last.
    trick("K1 K2 K6", 3);
    turn(2);
    ki::buildCardModel(2);
    const TCardCode chosen = ki::chooseCard();
    EXPECT_NE(testsupport::name(chosen), "K8");
    EXPECT_EQ(testsupport::name(chosen), "K7");  // the highest card that stays under
}

TEST_F(SchafkopfKi, ABeginnerLeadingWithoutASafeAcePlaysAnyLegalCard) {
    deal({"K5 P4 C1 C2 P1 P3", "K8 H1 H2", "C7 C6 K1", "H8 P8 C8"});
    play(sk::kSauspiel, 1, 1);
    std::set<std::string> beginner, pro;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (int32_t level : {1, 3}) {
            cg.gs.seatSettings[1][0] = level;
            rng::setSeed(seed);
            turn(1);
            ki::buildCardModel(1);
            const std::string c = testsupport::name(ki::chooseCard());
            EXPECT_NE(skat_1::handFind(st().legalCards, testsupport::card(c)), 0) << c;
            (level == 1 ? beginner : pro).insert(c);
        }
    }
    EXPECT_GT(beginner.size(), 1u);
    EXPECT_EQ(pro.size(), 1u);
}

TEST_F(SchafkopfKi, ALeaderWithoutAGuessedPartnerAsksNoChanceOfANonSeat) {
    // Early in a Sauspiel seat 3 knows nothing of the others: its ruff lead has nobody to serve.
    deal({"K5 P5 K6", "K8 H8 H1", "C1 C2 P1 P2 H3", "C5 C6 C7"});
    play(sk::kSauspiel, 1, 1);
    testsupport::RecordingMsgBox box;
    turn(3);
    ki::buildCardModel(3);
    EXPECT_EQ(ki::model().guessedPartner, 0);
    EXPECT_EQ(ki::partnerRuffLead(), 0);
    const TCardCode c = ki::chooseCard();
    EXPECT_NE(skat_1::handFind(st().legalCards, c), 0);
    EXPECT_EQ(box.count(), 0u) << box.texts().front();
}

TEST_F(SchafkopfKi, TheSingleSeatDrawsTrumpsWithTheLowestOfItsTopRun) {
    // A Wenz: the soloist holds the two top Unter and two plain Aces; two Unter are out.
    deal({"K4 P4 K8 P8 C1", "H4 K1 K2", "C4 P1 P2", "H1 H2 H3"});
    play(sk::kWenz, 0, 1);
    turn(1);
    ki::buildCardModel(1);
    // The Aces are safe only when no trump can come over them: two Unter are out.
    EXPECT_EQ(testsupport::name(ki::chooseCard()), "P4");
}

}  // namespace
