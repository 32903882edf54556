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
    // The seat's hand as given and the rest of the deck dealt round the other seats.
    void dealAround(int32_t seat, const std::string& cards) {
        const THand mine = hand(cards);
        std::vector<std::string> hands(4);
        int32_t n = 0;
        for (int32_t rank = 1; rank <= 8; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit) {
                const TCardCode card = skat_1::makeCard(rank, suit);
                if (skat_1::handFind(mine, card) != 0) continue;
                int32_t other = 1 + n++ % 3;
                if (other >= seat) ++other;
                hands[static_cast<size_t>(other - 1)] += testsupport::name(card) + " ";
            }
        hands[static_cast<size_t>(seat - 1)] = cards;
        deal(hands);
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

// The query kinds in a Sauspiel: 1 a class, 4 only its King, 10 and Ace, 5 one rank of the card
// order, 6 any card; the class 0 and the higher switch (before the lower) by rank or by points.
TEST_F(SchafkopfKi, EveryQueryKindMatchesItsCards) {
    play(sk::kSauspiel, 1, 1);
    const TCardCode king = testsupport::card("K6");
    struct Case {
        const char* what;
        int32_t kind, cls;
        bool higher, lower, byPoints;
        const char* matching;  // of "K8 K7 K6 K3 K5 H8 H7 H6 H1 C5 P2"
    };
    const std::vector<Case> cases = {
        {"Eichel", 1, 1, false, false, false, "K8 K7 K6 K3"},
        {"trumps", 1, 6, false, false, false, "K5 H8 H7 H6 H1 C5"},
        {"any class", 1, 0, false, false, false, "K8 K7 K6 K3 K5 H8 H7 H6 H1 C5 P2"},
        {"Eichel King, 10 and Ace", 4, 1, false, false, false, "K8 K7 K6"},
        {"trump King, 10 and Ace", 4, 6, false, false, false, "H8 H7 H6"},
        {"any card", 6, 1, false, false, false, "K8 K7 K6 K3 K5 H8 H7 H6 H1 C5 P2"},
        {"Eichel above the King", 1, 1, true, false, false, "K8 K7"},
        {"Eichel below the King", 1, 1, false, true, false, "K3"},
        {"the higher switch first", 1, 1, true, true, false, "K8 K7"},
        {"any card worth more than the King", 6, 0, true, false, true, "K8 K7 H8 H7"},
        {"any card worth less than the King", 6, 0, false, true, true, "K3 K5 H1 C5 P2"},
    };
    const THand cards = hand("K8 K7 K6 K3 K5 H8 H7 H6 H1 C5 P2");
    for (const Case& c : cases) {
        ki::Query q;
        q.kind = c.kind;
        q.cls = c.cls;
        q.higher = c.higher;
        q.lower = c.lower;
        q.byPoints = c.byPoints;
        q.reference = king;
        THand matching;
        for (int32_t i = 1; i <= cards.anz; ++i)
            if (ki::matchesQuery(cards.k[i], q)) skat_1::handaddk(matching, cards.k[i]);
        EXPECT_EQ(names(matching), c.matching) << c.what;
    }
    // Kind 5 matches one rank of the card order, whatever the class asked.
    ki::Query exact;
    exact.kind = 5;
    exact.cls = 1;
    exact.value = cardPriority[3][kRankQueen];
    THand matching;
    for (int32_t i = 1; i <= cards.anz; ++i)
        if (ki::matchesQuery(cards.k[i], exact)) skat_1::handaddk(matching, cards.k[i]);
    EXPECT_EQ(names(matching), "");
    exact.value = cardPriority[4][kRankQueen];
    matching = THand();
    for (int32_t i = 1; i <= cards.anz; ++i)
        if (ki::matchesQuery(cards.k[i], exact)) skat_1::handaddk(matching, cards.k[i]);
    EXPECT_EQ(names(matching), "C5");
}

TEST_F(SchafkopfKi, OneCardAndItsClassAreAskedWithTheChainedLack) {
    // Seat 1 views; unseen: seat 2 "C5 K3", seat 3 "C8 C7 K2", seat 4 "H1 P1 P2".
    deal({"K5 K6", "C5 K3", "C8 C7 K2", "H1 P1 P2"});
    play(sk::kSauspiel, 1, 1);
    cg.gs.akspieler = 1;
    ki::buildCardModel(1);
    // The Schellen Ober lies in one of eight unknown places; two of them are seat 2's.
    ki::Query q;
    q.kind = 5;
    q.value = cardPriority[4][kRankQueen];
    q.higher = true;  // means nothing to kind 5, and nothing to the chained class either
    q.reference = testsupport::card("H1");
    EXPECT_NEAR(ki::queryChance(2, q, 1), 2.0 / 8, 1e-12);
    // ... while lacking Eichel: the Eichel 9 and 8 both elsewhere, 6/8 x 5/7.
    q.chained = 1;
    EXPECT_NEAR(ki::queryChance(2, q, 1), 2.0 / 8 * (6.0 / 8 * 5.0 / 7), 1e-12);
    // Kind 4: the Schellen Ace or 10 (two of them); seat 3 holds three of the unknown places.
    ki::Query fat;
    fat.kind = 4;
    fat.cls = 4;
    EXPECT_NEAR(ki::queryChance(3, fat, 0), 5.0 / 8 * 4.0 / 7, 1e-12);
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

// Whom a fat card is given to: the expected taker of the trick from the playing seat's eyes. Seat 2
// plays an Eichel 10 or the Herz Ace holding a cheaper card of the same class, so its own view
// (view 0) counts the evidence whole: 120 for the seat it expects to take the trick.
TEST_F(SchafkopfKi, TheExpectedTakerGetsTheEvidenceWhateverTheCardsBefore) {
    struct Case {
        const char* what;
        std::vector<std::string> hands;
        const char* trick;
        int32_t first;
        const char* card;
        int32_t voidSeat;     // known void in Eichel and known to hold the trump of its hand
        const char* known;    // that trump
        int32_t eichelSeat;   // known to hold the Eichel card of its hand (0: none)
        int32_t taker;        // 0: the seat itself, no evidence
    };
    const std::vector<Case> cases = {
        {"one before, a trump nobody beats", {"C1 C2", "H8 H1 P1", "C3 C4", "P3 P4"}, "K5", 1, "H8", 0, "", 0, 1},
        {"one before, the next seat ruffs", {"C1 C2", "K7 K2 K8", "H2 C4", "P3 P4"}, "K1", 1, "K7", 3, "H2", 0, 3},
        {"one before, the last seat ruffs", {"C1 C2", "K7 K2 K8", "K3 C4", "H3 P4"}, "K1", 1, "K7", 4, "H3", 3, 4},
        {"two before, the next seat ruffs", {"C1 C2", "K7 K2 K8", "H2 C4", "P3 P4"}, "K1 K6", 4, "K7", 3, "H2", 0, 3},
        {"two before, nobody comes over", {"C1 C2", "K7 K2 K8", "K3 C4", "P3 P4"}, "K1 K6", 4, "K7", 0, "", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal(c.hands);
        play(sk::kSauspiel, 4, 1);  // Schellen called: nobody's party shows from Eichel or trumps
        ki::clearKnowledge();
        if (c.voidSeat) {
            st().knowledge[c.voidSeat].voids[1] = 1;
            st().knowledge[c.voidSeat].known = hand(c.known);
        }
        if (c.eichelSeat) st().knowledge[c.eichelSeat].known = hand("K3");
        trick(c.trick, c.first);
        cg.gs.akspieler = 2;
        ki::inferParties(2, testsupport::card(c.card));
        for (int32_t e = 1; e <= 4; ++e)
            EXPECT_EQ(st().views[0].matrix[2][e], e == c.taker ? 120 : 0) << "seat " << e;
    }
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

// Seat 1's view has room for two Kontra seats: three qualify in seat order, and the third, with
// more evidence, takes the place of the first guessed whose counter is higher (-70 against -140);
// tidying then puts the displaced seat on seat 1's side.
TEST_F(SchafkopfKi, TheOtherSideHoldsTwoAndAStrongerGuessTakesThePlaceOfTheFirst) {
    deal({"P5 K6 K7", "K8 H8 H1 P6", "C1 C2 C3", "C5 C6 C7"});
    play(sk::kSauspiel, 1, 1);
    st().views[1].matrix[2][1] = -20;
    st().views[1].matrix[3][1] = -30;
    st().views[1].matrix[4][1] = -40;
    trick("C4", 3);
    cg.gs.akspieler = 4;
    ki::inferParties(4, testsupport::card("C5"));  // an Ober: no evidence of its own
    EXPECT_EQ(st().views[1].counters[4], -140);
    EXPECT_EQ(st().views[1].guess[3], sk::kKontra);
    EXPECT_EQ(st().views[1].guess[4], sk::kKontra);
    EXPECT_EQ(st().views[1].guess[2], sk::kRe);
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

// The hand statistics in the order of no game (Ober, Unter and Herz are trumps), worked by hand:
// ace, void, short-suit and trump count scores, the total, trump and side strength, weaknesses.
TEST_F(SchafkopfKi, TheHandStatisticsCountAcesVoidsShortSuitsAndTrumps) {
    struct Case {
        const char* what;
        std::vector<std::string> hands;  // one hand: the rest of the deck goes round the others
        int32_t seat;                    // the dealer is seat 1
        std::vector<int32_t> stats;      // ace, void, short, trump count, total, trump, side, weak
    };
    const std::vector<Case> cases = {
        // Four Ober and two Unter: (-12 + 16 + 6) / 2 = 5. Grün and Herz void (+2 after the
        // dealer), two lone Aces; each Ace is ruffed by a seat with chance 0.10 (five of its suit
        // and eight trumps out): 0.9^3 = 0.729 counts nothing. Five weaknesses: 19 x 0.6.
        {"lone Aces", {"K5 P5 H5 C5 K4 P4 K8 C8"}, 2, {0, 12, 2, 5, 11, 5, 14, 5}},
        // The same hand further from the dealer: no void bonus. 17 x 0.6 = 10.2.
        {"not after the dealer", {"K5 P5 H5 C5 K4 P4 K8 C8"}, 3, {0, 10, 2, 5, 10, 5, 12, 5}},
        // Ace and 10 of Eichel (+2), Ace and 7 of Grün (+1); four Ober: (-12 + 16) / 2 = 2.
        {"two-card suits", {"K8 K7 P8 P1 K5 P5 H5 C5"}, 3, {0, 10, 3, 2, 9, 2, 13, 5}},
        // Nothing of Eichel and no trump among the unseen cards: the Eichel Ace stands (+5).
        // Three Ober count nothing; three suits void (+2). 23 x 0.6 = 13.8.
        {"a safe Ace", {"P8 P7 P6 P3", "K8 K5 P5 H5", "C8 C7 C6 C3", "P2 P1 C2 C1"}, 2, {5, 17, 1, 0, 14, 0, 23, 5}},
        // Three Eichel and one trump out among twelve unseen cards: each seat ruffs with
        // (8/12 x 7/11 x 6/10) x (1 - 8/12) = 0.085, rounded 0.08; 0.92^3 = 0.779 gives 4.
        {"a fairly safe Ace", {"K7 P8 P7 P6", "K8 K5 P5 H5", "K6 C8 C7 C6", "K3 H1 C3 C2"}, 2,
         {4, 17, 1, 0, 13, 0, 22, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hands.size() == 1)
            dealAround(c.seat, c.hands[0]);
        else
            deal(c.hands);
        st().options = TSchafkopfSettings();
        st().game = TSchafkopfGame();
        sk::buildTrumpOrder();
        st().bidCount = 0;
        cg.gs.phase = 3;
        cg.gs.akspieler = c.seat;
        ki::evaluateBidding(c.seat);
        const TSchafkopfSeat& r = st().seats[c.seat];
        for (int32_t k = 1; k <= 8; ++k)
            EXPECT_EQ(r.handStats[k], c.stats[static_cast<size_t>(k - 1)]) << "statistic " << k;
    }
    // The lower levels move the total: level 2 by -1 or 0, level 1 by -2..+1.
    struct Noise {
        int32_t level, low, high;
    };
    for (const Noise& n : {Noise{2, 10, 11}, Noise{1, 9, 12}}) {
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            rng::setSeed(seed);
            dealAround(2, "K5 P5 H5 C5 K4 P4 K8 C8");
            cg.gs.seatSettings[2][0] = n.level;
            cg.gs.akspieler = 2;
            ki::evaluateBidding(2);
            seen.insert(st().seats[2].handStats[5]);
        }
        EXPECT_EQ(*seen.begin(), n.low) << "level " << n.level;
        EXPECT_EQ(*seen.rbegin(), n.high) << "level " << n.level;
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

// The score of one candidate in an ordinary game at level 3, worked by hand: with 40 trick points
// round(10 P 40) - round((1.08 - P) 12.5 x 40), the loss weighted by P, a signal's bonus, and the
// gamble term from the points below the card against D = 40 / 4 = 10, weighted by P.
TEST_F(SchafkopfKi, OrdinaryScoresWeighTheGambleTheLossAndTheSignal) {
    struct Case {
        double p, below, loss;
        int32_t signal;
        int32_t score;
        const char* line;  // the debug line's pieces for the candidate, "" unchecked
    };
    const std::vector<Case> cases = {
        // P = 0.75: 300 - 165 = 135; the gamble term by E against D, times 1.25 or 0.25.
        {0.75, 20.5, 0, 0, 135 - 250, ""},   // E > 2D: -200
        {0.75, 20, 0, 0, 135 - 75, ""},      // E > 1.5D: -60
        {0.75, 15, 0, 0, 135 - 38, "#97#300_win(+)#-165_win(-)#-38 zock"},  // -30 x 1.25 = -37.5
        {0.75, 12, 0, 0, 135 - 12, ""},      // E > D: -10 x 1.25 = -12.5, halves to even
        {0.75, 10, 0, 0, 135, "#135#300_win(+)#-165_win(-)"},
        {0.75, 8, 0, 0, 135, ""},            // not below 0.8D
        {0.75, 7, 0, 0, 135 + 6, ""},        // 25 x 0.25
        {0.75, 5, 0, 0, 135 + 12, ""},       // 50 x 0.25 = 12.5
        {0.75, 3, 0, 0, 135 + 22, ""},       // 90 x 0.25 = 22.5
        // At 0.5 or below no gamble: 200 - 290.
        {0.5, 25, 0, 0, -90, "#-90#200_win(+)#-290_win(-) fig<49%"},
        // The loss of 20 weighs 2, 1.6, 1.3 and 1 by P (E = D: no gamble term).
        {0.75, 10, 20, 0, 135 - 40, "#95#300_win(+)#-165_win(-)#-40_verlust"},
        {0.65, 10, 20, 0, 45 - 32, ""},
        {0.55, 10, 20, 0, -45 - 26, ""},
        {0.5, 10, 20, 0, -90 - 20, ""},
        // A signal adds round(220 P + 120).
        {0.75, 10, 0, 8, 135 + 285, "#420#300_win(+)#-165_win(-)#285 offenbar>1"},
    };
    deal({"K5 P5 K6", "K8 H1 H2", "C1 C2 P1", "H6 P3 P4"});
    play(sk::kSauspiel, 1, 1);
    trick("P2", 1);
    turn(2);
    ki::buildCardModel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + " " + std::to_string(c.below) + " " + std::to_string(c.loss));
        ki::Candidate cand;
        cand.card = testsupport::card("H1");
        cand.chance = c.p;
        cand.points = 40;
        cand.below = c.below;
        cand.loss = c.loss;
        cand.signal = c.signal;
        ki::candidates() = {cand};
        EXPECT_EQ(ki::scoreCandidates(), 1);
        EXPECT_EQ(ki::candidates()[0].score, c.score);
        if (*c.line) {
            EXPECT_EQ(ki::debugLabel(2), std::string("Sp2 ") + c.line + " ");
        }
    }
}

// A Bettel opponent scores round(10000 (1 - P)), the chance that the Bettel player is caught, and
// after a card is led its rank: under a declarer who may still escape it keeps its own card of the
// led suit high (2000 - 100 x rank); otherwise the higher card goes (+ 100 x rank). Ranks in the
// Bettel order: Eichel King 31, 8 26, 7 25; Grün Ace 24.
TEST_F(SchafkopfKi, BettelOpponentsScoreTheEscapeAndTheRankOfTheirCard) {
    struct Case {
        const char* what;
        int32_t declarer;
        const char* trick;  // from the seat `first` on; the viewer is seat 2
        int32_t first;
        const char* card;
        double p;
        int32_t score;
    };
    const std::vector<Case> cases = {
        {"leading", 1, "", 2, "K6", 0.3, 7000},
        {"after the declarer, of the led suit", 1, "K1", 1, "K6", 0.5, 5000 + 2000 - 3100},
        {"a lower card of the led suit", 1, "K1", 1, "K2", 0.5, 5000 + 2000 - 2600},
        {"P at 0.1", 1, "K1", 1, "K2", 0.1, 9000 + 2000 - 2600},
        {"P below 0.1", 1, "K1", 1, "K2", 0.09, 9100 + 2600},
        {"off the led suit", 1, "K1", 1, "P8", 0.5, 5000 + 2400},
        {"an escape almost sure", 1, "K1", 1, "K6", 0.98, 200 + 3100},
        {"second of three, the declarer winning", 1, "K1 K2", 4, "K6", 0.5, 5000 + 2000 - 3100},
        {"second of three, the declarer under", 1, "K2 K1", 4, "K6", 0.5, 5000 + 3100},
        {"second of three, the declarer still to come", 3, "K1 K2", 4, "K6", 0.5, 5000 + 3100},
        {"last", 1, "K1 K2 K3", 3, "K6", 0.0, 10000 + 3100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal({"C1 C2 C3", "K6 K4 P8", "H8 H1 H2", "C4 C5 H3"});
        play(sk::kBettel, 0, c.declarer);
        if (*c.trick)
            trick(c.trick, c.first);
        else
            skat_1::handClear(skat_1::currentTrick);
        turn(2);
        ki::buildCardModel(2);
        ki::Candidate cand;
        cand.card = testsupport::card(c.card);
        cand.chance = c.p;
        ki::candidates() = {cand};
        ki::scoreCandidates();
        EXPECT_EQ(ki::candidates()[0].score, c.score);
    }
    // The Bettel player itself: round(10000 (1 - P)) + 110 per unseen card of the suit below its
    // card + its rank (the Eichel King over the unseen 7 and 8).
    deal({"C1 C2 K1", "K6 K4 P8", "H8 K2 H2", "C4 C5 H3"});
    play(sk::kBettel, 0, 2);
    skat_1::handClear(skat_1::currentTrick);
    turn(2);
    ki::buildCardModel(2);
    ki::Candidate cand;
    cand.card = testsupport::card("K6");
    cand.chance = 0.4;
    ki::candidates() = {cand};
    ki::scoreCandidates();
    EXPECT_EQ(ki::candidates()[0].score, 6000 + 220 + 31);
}

// What a trump costs, by the unseen trumps above it: 120, 80, 60, 40, then 20, 10 and 5 for
// runs of them, 0 from twelve on. Seat 2 (not the called Ace's holder) ruffs the declarer's
// Eichel lead holding one trump and a Schellen card; every other trump is unseen. Level 1 takes
// the ladder as it is; level 3 adds a hundredth of the card's rank (32 for the Eichel Ober down).
TEST_F(SchafkopfKi, ATrumpsLossStepsByTheUnseenTrumpsAboveIt) {
    const std::vector<std::string> trumps = {"K5", "P5", "H5", "C5", "K4", "P4", "H4",
                                             "C4", "H8", "H7", "H6", "H3", "H2", "H1"};
    const int32_t ladder[14] = {120, 80, 60, 40, 20, 20, 10, 10, 10, 5, 5, 5, 0, 0};
    for (size_t t = 0; t < trumps.size(); ++t) {
        std::vector<std::string> others;
        for (size_t k = 0; k < trumps.size(); ++k)
            if (k != t) others.push_back(trumps[k]);
        std::string h1, h3 = "K8", h4;
        for (size_t k = 0; k < others.size(); ++k)
            (k < 4 ? h1 : k < 8 ? h3 : h4) += " " + others[k];
        for (int32_t level : {1, 3}) {
            SCOPED_TRACE(trumps[t] + " at level " + std::to_string(level));
            deal({h1, trumps[t] + " C1", h3, h4});
            cg.gs.seatSettings[2][0] = level;
            play(sk::kSauspiel, 1, 1);
            trick("K1", 1);
            turn(2);
            ki::buildCardModel(2);
            ki::candidateChances();
            ASSERT_EQ(ki::candidates().size(), 2u);
            const ki::Candidate& c = ki::candidates()[0];
            EXPECT_EQ(testsupport::name(c.card), trumps[t]);
            const double expected = ladder[t] + (level == 3 ? 0.01 * (32 - static_cast<int32_t>(t)) : 0);
            EXPECT_NEAR(c.loss, expected, 1e-9);
            EXPECT_EQ(ki::candidates()[1].loss, 0.0) << "a plain card costs nothing";
        }
    }
}

// Level 3 spares a trump that cannot fall to a higher one: on a trump lead, or leading its own
// top trump, it costs nothing when fewer unseen trumps remain than cards still to come, half when
// as many; a trump the own side's sure trick takes costs three times; in a Ramsch the ladder is
// the trump bonus as it is.
TEST_F(SchafkopfKi, ATrumpsLossSparesWhatCannotFallAndTriplesOnTheOwnTrick) {
    struct Case {
        const char* what;
        int32_t type;
        std::vector<std::string> hands;
        const char* trick;
        int32_t first, viewer, level;
        const char* card;
        double loss;
    };
    const std::vector<Case> cases = {
        {"two unseen trumps, two cards to come", sk::kSauspiel, {"C3 C2", "K5 C1", "K8 H2", "H1 P1"}, "P4", 1, 2, 3,
         "K5", 60 + 0.32},
        {"one unseen trump", sk::kSauspiel, {"C3 C2", "K5 C1", "K8 P2", "H1 P1"}, "P4", 1, 2, 3, "K5", 0.32},
        {"no unseen trump", sk::kSauspiel, {"C3 C2", "K5 C1", "K8 P2", "C6 P1"}, "P4", 1, 2, 3, "K5", 0.32},
        {"the same at level 1", sk::kSauspiel, {"C3 C2", "K5 C1", "K8 H2", "H1 P1"}, "P4", 1, 2, 1, "K5", 120},
        {"leading the top trump", sk::kSauspiel, {"C3 H2", "K5 H1 C1", "K8 H3", "C6 P1"}, "", 2, 2, 3, "K5", 0.32},
        {"leading another trump", sk::kSauspiel, {"C3 H2", "K5 H1 C1", "K8 H3", "C6 P1"}, "", 2, 2, 3, "H1",
         60 + 0.19},
        // The partner's Schellen Ober takes the Grün lead for sure (P = 1): four unseen trumps
        // above the Herz Ace, (20 + 0.24) x 3.
        {"the own side's trick", sk::kSauspiel, {"K5 P5", "H5 C4", "K8 H1 H8", "H7 P8"}, "P1 C5 P2", 4, 3, 3, "H8",
         3 * (20 + 0.24)},
        {"a Ramsch", sk::kRamsch, {"K5 P5 H5", "K4 C1", "C5 P4 H4", "C4 H8 H7"}, "K1", 1, 2, 3, "K4", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal(c.hands);
        cg.gs.seatSettings[c.viewer][0] = c.level;
        play(c.type, c.type == sk::kSauspiel ? 1 : 0, c.type == sk::kSauspiel ? 1 : 0);
        if (*c.trick)
            trick(c.trick, c.first);
        else
            skat_1::handClear(skat_1::currentTrick);
        turn(c.viewer);
        ki::buildCardModel(c.viewer);
        ki::candidateChances();
        bool found = false;
        for (const ki::Candidate& cand : ki::candidates())
            if (testsupport::name(cand.card) == c.card) {
                found = true;
                EXPECT_NEAR(cand.loss, c.loss, 1e-9);
            }
        EXPECT_TRUE(found) << c.card << " is not among the candidates";
    }
}

// The called Ace's holder with the top Ober tells its partner, the declarer, by a trump 10 or
// Ace on the partner's trick: only while its own party is not public, only once a game, and only
// when the partner takes the trick.
TEST_F(SchafkopfKi, ThePartnerSignalIsATenOrAceOnThePartnersTrick) {
    const std::vector<std::string> usual = {"C4 P1", "P4 C1", "K5 H8 H7 K8", "P5 C8 C3"};
    struct Case {
        const char* what;
        std::vector<std::string> hands;
        const char* trick;  // from the seat `first` on; the viewer is seat 3
        int32_t first;
        bool ownPartyPublic, signalled;
        const char* signals;  // the candidates' signals in order: Eichel Ober, Herz Ace, Herz 10
    };
    const std::vector<Case> cases = {
        {"the partner's Ober wins, three cards before", usual, "H1 C5 H2", 4, false, false, "0 8 7"},
        {"an opponent's Ober wins", usual, "H1 H2 C5", 4, false, false, "0 0 0"},
        {"the own party public", usual, "H1 C5 H2", 4, true, false, "0 0 0"},
        {"already signalled", usual, "H1 C5 H2", 4, false, true, "0 0 0"},
        // The partner led the Grün Ober: no unknown trump outranks it.
        {"the partner's lead nobody can beat", {"C4 P1", "P4 C1", "K5 H8 H7 K8", "H5 C8 C3"}, "P5 H1", 1, false,
         false, "0 8 7"},
        // The partner led the Herz Ober; seat 4 still to come holds a trump with chance
        // 1 - 4/7 x 3/6 x 2/5 = 0.89 (three unseen trumps, three of the seven unknown places its
        // own): it will follow, and the Ober is taken to stand.
        {"the partner's lead the last seat follows", usual, "H5 H1", 1, false, false, "0 8 7"},
        // With one card against ten elsewhere seat 4 holds a trump with chance 1 - 8/11 = 0.27,
        // and the unseen Grün Ober outranks the partner's: no signal.
        {"the partner's lead that may fall", {"C4 P1 P2 P3 C6", "P4 C1 C2 C7 P6", "K5 H8 H7 K8", "P5"}, "H5 H1", 1,
         false, false, "0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal(c.hands);
        play(sk::kSauspiel, 1, 1);
        if (c.ownPartyPublic) sk::updatePartyViews(5, 3);  // it said Re
        st().views[3].flag = c.signalled ? 1 : 0;
        trick(c.trick, c.first);
        turn(3);
        ki::buildCardModel(3);
        ASSERT_EQ(ki::model().knownPartner, 1);
        ki::candidateChances();
        std::string signals;
        for (const ki::Candidate& cand : ki::candidates()) {
            signals += (signals.empty() ? "" : " ") + std::to_string(cand.signal);
            if (cand.signal) {
                EXPECT_EQ(cand.reason, "Hier, du mich auch!");
            }
        }
        EXPECT_EQ(signals, c.signals);
    }
    // Once the signal is played the seat gives no other this game.
    deal(usual);
    play(sk::kSauspiel, 1, 1);
    trick("H1 C5 H2", 4);
    turn(3);
    ki::buildCardModel(3);
    const TCardCode chosen = ki::chooseCard();
    EXPECT_TRUE(testsupport::name(chosen) == "H8" || testsupport::name(chosen) == "H7") << testsupport::name(chosen);
    EXPECT_EQ(st().views[3].flag, 1);
}

// The three chance tables, one row each, with their reasons; P where the cards make it sure (-1:
// not checked). In the Sauspiel on the Eichel Ace seat 1 declares; the Ace's holder knows it.
TEST_F(SchafkopfKi, EachCandidateCarriesTheChanceOfItsTableAndItsReason) {
    struct Case {
        int32_t type, suit, declarer;
        std::vector<std::string> hands;
        const char* trick;
        int32_t first, viewer;
        int32_t guess4;  // seat 2's guess of seat 4 (0: none)
        const char* card;
        double p;
        const char* reason;
    };
    const int32_t saus = sk::kSauspiel, solo = sk::kFarbsolo, ramsch = sk::kRamsch, bettel = sk::kBettel;
    const std::vector<std::string> a = {"C3 C4", "C1 C2", "K8 H1", "C6 H2"};
    const std::vector<Case> cases = {
        // Ordinary games: the own party takes the trick.
        {saus, 1, 1, a, "P1 C5 P2", 4, 3, 0, "K8", 1, "den nehm ich / meine Partei"},
        {saus, 1, 1, a, "P1 P2 C5", 4, 3, 0, "K8", 0, "den nehm nicht ich, evt. Gegenpartei"},
        {saus, 1, 1, a, "P1 C5 P2", 3, 2, sk::kKontra, "C1", 0.9, "den nehm ich / meine Partei"},
        {saus, 1, 1, a, "P1 C5", 4, 2, 0, "C1", 0, "Winner = Feind, letzter = Feind"},
        {saus, 1, 1, {"C3 C4", "C1 C2", "C6 H2", "K8 K5"}, "P1 P2", 2, 4, 0, "K5", 1, "winner und letzter sind partei"},
        {saus, 1, 1, {"C3 C4", "C1 C2", "K8 K5", "C6 H2"}, "P1 P2", 1, 3, 0, "K5", 1,
         "letzter ist nicht partei, kanner er überbieten?"},
        {saus, 1, 1, {"C3 C4", "C1 C2", "C6 H2", "K8 P7"}, "C5 H1", 2, 4, 0, "K8", 0,
         "nächster ist partei: wkt, letzter freund nimmt"},
        {saus, 1, 1, a, "P1", 1, 2, 0, "C1", 0, "Kein Kumpel!"},
        {saus, 1, 1, {"C3 C4", "K8 C1", "C6 H2", "H1 P2"}, "K5", 1, 2, 0, "C1", 1,
         "wkt, dass letzte beiden gegner nicht überbieten, 1 ist Kumpel"},
        {saus, 1, 1, {"C3 C4", "K5 C1", "K8 H2", "H1 P2"}, "P1", 1, 2, 0, "K5", 1,
         "wkt, dass letzte beiden gegner nicht überbieten ohne Kumpel"},
        {solo, 3, 2, {"C3 C4", "C6 H2", "K5 C1", "H1 P2"}, "P1", 2, 3, 0, "K5", 1, "Nur noch Kumpel: Sicher"},
        {solo, 3, 2, {"C3 C4", "C6 H2", "C1 C2", "H1 P2"}, "K5", 2, 3, 0, "C1", 0,
         "Wkt, dass Kumpel den Solosp. überbietet"},
        // A Ramsch and the Bettel player: the seat itself takes the trick.
        {ramsch, 0, 0, {"C3 C4", "C6 H2", "P8 C1", "H1 K2"}, "P1 P2 P3", 4, 3, 0, "P8", 1, "100 Chance"},
        {ramsch, 0, 0, {"C3 C4", "C6 H2", "C1 C2", "H1 K2"}, "P1 P2 P3", 4, 3, 0, "C1", 0, "0 Chance"},
        {ramsch, 0, 0, {"C3 C4", "C6 H2", "P1 C1", "H1 K2"}, "P8", 2, 3, 0, "P1", 0, "0 Chance"},
        {ramsch, 0, 0, {"C3 C4", "C6 H2", "P1 C1", "H1 K2"}, "", 3, 3, 0, "C1", -1, "wkt dass NIEMAND anderes muss"},
        {bettel, 0, 3, {"C3 C4", "C6 H2", "P3 C1", "H1 K2"}, "P1 P2", 1, 3, 0, "P3", -1,
         "wkt dass letzter NICHT nehmen muss"},
        // The Bettel player's opponents: the chance that it escapes the trick.
        {bettel, 0, 1, {"C3 C4", "C6 H2", "P4", "H1 K2"}, "P1 P3 P2", 4, 3, 0, "P4", 1, "100 Chance"},
        {bettel, 0, 1, {"C3 C4", "C6 H2", "P3", "H1 K2"}, "P1 P4 P2", 4, 3, 0, "P3", 0, "0 Chance"},
        {bettel, 0, 1, {"C3 C4", "C6 H2", "P2", "H1 K2"}, "P1 P3", 1, 3, 0, "P2", 1, "jemand ist schon über bettler"},
        {bettel, 0, 2, {"C3 C4", "C6 H2", "P1", "H1 K2"}, "P3", 2, 3, 0, "P1", -1, "beide können drunter bleiben"},
        {bettel, 0, 1, {"C3 C4", "C6 H2", "P1 C1", "H1 K2"}, "", 3, 3, 0, "C1", -1, "chance, bettler zu zwingen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + " / " + c.trick + " / " + c.card);
        deal(c.hands);
        play(c.type, c.suit, c.declarer);
        if (c.guess4) st().views[2].guess[4] = c.guess4;
        if (*c.trick)
            trick(c.trick, c.first);
        else
            skat_1::handClear(skat_1::currentTrick);
        turn(c.viewer);
        ki::buildCardModel(c.viewer);
        ki::candidateChances();
        const ki::Candidate* found = nullptr;
        for (const ki::Candidate& cand : ki::candidates())
            if (testsupport::name(cand.card) == c.card) found = &cand;
        ASSERT_NE(found, nullptr) << c.card << " is not legal";
        EXPECT_EQ(found->reason, c.reason);
        if (c.p >= 0) {
            EXPECT_NEAR(found->chance, c.p, 1e-12);
        }
    }
}

// The best score wins and the earlier of equal ones; when none rises above -10000 the first
// candidate is played, or the last after an even number of games.
TEST_F(SchafkopfKi, TiesKeepTheEarlierAndNothingScoredFallsBackByTheGamesPlayed) {
    deal({"K5 P5 K6", "K8 H1 H2", "C1 C2 P1", "H6 P3 P4"});
    play(sk::kSauspiel, 1, 1);
    trick("P2", 1);
    turn(2);
    ki::buildCardModel(2);
    ki::Candidate even;
    even.chance = 0.75;
    even.points = 40;
    even.below = 10;
    ki::candidates() = {even, even, even};
    ki::candidates()[0].chance = 0.5;
    EXPECT_EQ(ki::scoreCandidates(), 2);
    // 10 x 0 x 1000 - 1.08 x 12.5 x 1000 = -13500 for each.
    ki::Candidate hopeless;
    hopeless.chance = 0;
    hopeless.points = 1000;
    for (int32_t played : {3, 4}) {
        cg.gs.gamesPlayed = played;
        ki::candidates() = {hopeless, hopeless, hopeless};
        EXPECT_EQ(ki::scoreCandidates(), played % 2 == 0 ? 3 : 1) << played;
    }
}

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

// Leading in a Sauspiel (seat 2 holds the called Eichel Ace, seat 4 leads): a safe Ace first at
// levels 2 and 3; otherwise, with the guessed partner (seat 3) last, level 2 plays its lowest card,
// level 3 a card the partner ruffs, else a King with fewer than two top cards, else its highest;
// without that partner level 3 leads a ruff for it or its cheapest card.
TEST_F(SchafkopfKi, LeadRulesFollowTheLevelAndTheGuessedPartner) {
    struct Case {
        const char* what;
        int32_t level;
        bool partnerLast, partnerVoidInGruen;
        std::vector<std::string> hands;
        const char* card;
        const char* label;
    };
    const std::vector<std::string> noTrumps = {"K1 K2", "K8 K3", "C1 C2", "P8 P1 C3"};
    const std::vector<std::string> low = {"P8 C8", "K8 H1", "H2 K1", "P6 P1 C3"};
    const std::vector<std::string> tens = {"P8 C8", "K8 H1", "H2 K1", "P7 P1 C6"};
    const std::vector<std::string> tops = {"P8 C8", "K8 H1", "H2 K1", "K5 P5 C3"};
    const std::vector<Case> cases = {
        {"a safe Ace, level 2", 2, false, false, noTrumps, "P8", "Wkt0: 1.00"},
        {"a safe Ace, level 3", 3, true, false, noTrumps, "P8", "Wkt0: 1.00"},
        {"level 2, the partner last: the lowest", 2, true, false, low, "C3", "NOMAX(0.00)"},
        {"level 3, the partner last and void: its ruff", 3, true, true, tens, "P7", "NOMAX(0.00)"},
        {"level 3, the partner last: a King", 3, true, false, tens, "C6", "NOMAX(0.00)"},
        {"level 3, the partner last, two tops: the highest", 3, true, false, tops, "K5", "NOMAX(0.00)"},
        {"level 3, no partner last: the cheapest", 3, false, false, low, "P1", "NOMAX(0.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deal(c.hands);
        cg.gs.seatSettings[4][0] = c.level;
        play(sk::kSauspiel, 1, 1);
        ki::clearKnowledge();
        if (c.partnerLast) st().views[4].guess[3] = sk::kKontra;
        if (c.partnerVoidInGruen) st().knowledge[3].voids[2] = 1;
        skat_1::handClear(skat_1::currentTrick);
        turn(4);
        ki::buildCardModel(4);
        EXPECT_EQ(ki::model().guessedPartnerLast, c.partnerLast);
        EXPECT_EQ(testsupport::name(ki::chooseCard()), c.card);
        EXPECT_EQ(ki::debugLabel(4), c.label);
    }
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
