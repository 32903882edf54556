// Skat's computer player on small hand-made positions: every decision row, the Kontra
// thresholds with the "kont" character, the discard order, the sampling of unseen cards, the
// lead and the follow, Null and Ramsch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skatki.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace {

using testsupport::card;

class SkatAI : public ::testing::Test {
protected:
    testsupport::RunningGame game{gameid::kSkat};
    testsupport::RecordingMsgBox boxes;

    void SetUp() override {
        cg.gameType = gameid::kSkat;
        cg.gs.skat = TSkatState();
        skat::registerRoles();
        skat_1::resetTexts();
        skat_1::fillCardPoints();
        for (int32_t s = 1; s <= 3; ++s) {
            for (int32_t f = 0; f <= 9; ++f) cg.gs.seatSettings[s][f] = 0;
            skat_1::handClear(skat_1::seatTricks[s]);
        }
        for (THand* h : {&skat_1::currentTrick, &skat_1::declarerTricks, &skat_1::defenderTricks, &skat_1::skatCards,
                         &skat_1::playedCards})
            skat_1::handClear(*h);
        skat_1::trickBySeat.anz = 3;
        for (int32_t i = 1; i <= 3; ++i) skat_1::trickBySeat.k[i] = TCardCode();
        cg.gs.skat.game.bidValues = {};
        skat_1::buildBidValues(24);
        skat::buildBidValues();
        for (int32_t p = 1; p <= 3; ++p) {
            setPile(p, "");
            evaluate(p, [](skat_1::Evaluation&) {});
            for (auto& m : spieler[p].hand.markers) m = 0;
        }
        setPile(pileStock, "");
    }

    static void setPile(int32_t pile, const std::string& names) {
        const THand h = testsupport::hand(names);
        for (int32_t i = 1; i <= h.anz; ++i) {
            spieler[pile].k[i] = TCard();
            spieler[pile].k[i].setCode(h.k[i]);
        }
        spieler[pile].count = h.anz;
        skat_1::handClear(spieler[pile].hand);
        skat::rebuildHandList(pile);
    }

    // The contract of the running game and its declarer.
    void contract(int32_t type, int32_t declarer) {
        cg.gs.skat.contract.contractType = type;
        cg.gs.skat.contract.declarer = declarer;
        cg.gs.skat.game.gameType = type;
        cg.gs.skat.game.ramsch = type == skat_1::kRamsch;
        skat_1::setCardOrder(type);
    }

    // The seat's evaluation: everything zero but what set gives.
    static void evaluate(int32_t seat, const std::function<void(skat_1::Evaluation&)>& set) {
        skat::rebuildHandList(seat);
        skat_1::Evaluation e;
        set(e);
        skat_1::writeEvaluation(spieler[seat].hand, e);
    }

    // The seat answers the decision: the value it submitted.
    int32_t decide(int32_t seat, int32_t decision) {
        cg.gs.akspieler = seat;
        cg.buildBlender(decision);
        cg.gs.bl.inputState = 2;
        cg.gs.bl.lastMoveKind = 99;
        cg.gs.bl.res_ii = -99;
        skatki::decide();
        return cg.gs.bl.lastMoveKind == 99 ? -99 : cg.gs.bl.res_ii;
    }
};

// --- Decision rows ---------------------------------------------------------------------------------

struct RowCase {
    const char* name;
    int32_t decision;
    std::function<void(skat_1::Evaluation&)> evaluation;
    std::function<void(TSkatState&)> state;
    int32_t answer;
};

TEST_F(SkatAI, EveryDecisionRowAnswersByItsRule) {
    auto none = [](TSkatState&) {};
    auto offer = [](int32_t value) {
        return [value](TSkatState& s) {
            s.game.currentBid = value - 1;
            s.game.bidIndex = 1;
            while (s.game.bidValues[s.game.bidIndex] < value) ++s.game.bidIndex;
        };
    };
    auto current = [](int32_t value) { return [value](TSkatState& s) { s.game.currentBid = value; }; };
    auto limit = [](int32_t p) { return [p](skat_1::Evaluation& e) { e.bidLimit = static_cast<int16_t>(p); }; };
    auto ramsch = [](TSkatState& s) {
        s.game.ramsch = 1;
        s.game.schieberamsch = 1;
    };
    const std::vector<RowCase> cases = {
        {"bid 18 with limit 19", 48, limit(19), offer(18), 41},
        {"pass at 20 with limit 19", 48, limit(19), offer(20), 43},
        {"hold 18 with limit 19", 49, limit(19), current(18), 42},
        {"pass a hold of 20 with limit 19", 49, limit(19), current(20), 43},
        {"Grand Hand instead of Ramsch", 66,
         [](skat_1::Evaluation& e) { e.handWorthy = 1, e.gameType = 11, e.strength = 150; }, none, 84},
        {"healthy with a weaker Grand", 66,
         [](skat_1::Evaluation& e) { e.handWorthy = 1, e.gameType = 11, e.strength = 120; }, none, 66},
        {"the game is the best game", 55, [](skat_1::Evaluation& e) { e.gameType = 2; }, none, 2},
        {"Null is chosen by value", 55, [](skat_1::Evaluation& e) { e.gameType = 10; }, none, 10},
        {"no Spitze", 59, [](skat_1::Evaluation&) {}, none, 62},
        {"ouvert", 56, [](skat_1::Evaluation& e) { e.ouvert = 1, e.schwarz = 1, e.schneider = 1; }, none, 4},
        {"schwarz", 56, [](skat_1::Evaluation& e) { e.schwarz = 1, e.schneider = 1; }, none, 3},
        {"schneider", 56, [](skat_1::Evaluation& e) { e.schneider = 1; }, none, 2},
        {"nothing announced", 56, [](skat_1::Evaluation&) {}, none, 1},
        {"Null ouvert", 57, [](skat_1::Evaluation& e) { e.nullLevel = 2, e.ouvert = 1; }, none, 4},
        {"plain Null though the hand could go ouvert in a suit", 57,
         [](skat_1::Evaluation& e) { e.nullLevel = 1, e.ouvert = 1; }, none, 1},
        {"Jungfrau with a Null hand", 68, [](skat_1::Evaluation& e) { e.gameType = 10, e.nullLevel = 1; }, none, 68},
        {"no Jungfrau otherwise", 68, [](skat_1::Evaluation& e) { e.gameType = 1; }, none, 0},
        {"the discard is done", 53, [](skat_1::Evaluation&) {}, none, 53},
        {"Hand when Hand-worthy", 50, [](skat_1::Evaluation& e) { e.gameType = 11, e.handWorthy = 1; }, none, 45},
        {"the skat otherwise", 50, [](skat_1::Evaluation& e) { e.gameType = 1; }, none, 51},
        {"Rum for a strong hand", 60, [](skat_1::Evaluation& e) { e.gameType = 1, e.strength = 130; }, none, 46},
        // Its bid counted the Hand: showing the skat round would overbid it.
        {"Hand rather than Rum for a Hand-worthy hand", 60,
         [](skat_1::Evaluation& e) { e.gameType = 1, e.strength = 130, e.handWorthy = 1; }, none, 45},
        {"Null Hand but not at limit 46", 50,
         [](skat_1::Evaluation& e) { e.gameType = 10, e.nullLevel = 1, e.bidLimit = 46; }, none, 51},
        {"push a weak Ramsch hand", 67, [](skat_1::Evaluation& e) { e.gameType = 1, e.strength = 80; }, ramsch, 45},
        {"take the skat with a strong one", 67, [](skat_1::Evaluation& e) { e.gameType = 1, e.strength = 100; },
         ramsch, 51},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setPile(2, "K1 K2");
        evaluate(2, c.evaluation);
        c.state(cg.gs.skat);
        EXPECT_EQ(decide(2, c.decision), c.answer);
    }
}

// --- Kontra -----------------------------------------------------------------------------------------

struct KontraCase {
    const char* name;
    int32_t seat;  // 1 the declarer
    int32_t level, kont, declarerStrength;
    uint8_t hand;
    bool says;
};

TEST_F(SkatAI, KontraThresholdsScaleWithKont) {
    const std::vector<KontraCase> cases = {
        {"a defender doubles a declarer below 95", 2, 0, 50, 94, 0, true},
        {"not at 95", 2, 0, 50, 95, 0, false},
        {"kont 0 is the same as 50", 2, 0, 0, 94, 0, true},
        {"after Re Sup only below 75", 2, 2, 50, 74, 0, true},
        {"not at 75", 2, 2, 50, 75, 0, false},
        {"a Hand game raises it by 10", 2, 0, 50, 104, 1, true},
        {"a bold defender (70) doubles below 114", 2, 0, 70, 113, 0, true},
        {"a cautious one (30) only below 76", 2, 0, 30, 76, 0, false},
        {"the declarer says Re above 115", 1, 1, 50, 116, 0, true},
        {"not at 115", 1, 1, 50, 115, 0, false},
        {"with Hand above 126", 1, 1, 50, 126, 1, false},
        {"a cautious declarer (30) needs above 138", 1, 1, 30, 138, 0, false},
        {"Hirsch above 135", 1, 3, 50, 136, 0, true},
    };
    for (const KontraCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        contract(1, 1);
        setPile(1, "K4");
        setPile(2, "K1");
        setPile(3, "K2");
        evaluate(1, [&](skat_1::Evaluation& e) { e.strength = static_cast<int16_t>(c.declarerStrength); });
        cg.gs.skat.game.kontraLevel = c.level;
        cg.gs.skat.game.hand = c.hand;
        cg.gs.seatSettings[c.seat][7] = c.kont;
        EXPECT_EQ(skatki::sayKontra(c.seat), c.says);
    }
}

TEST_F(SkatAI, NoKontraInNullOrRamsch) {
    for (int32_t type : {10, 12}) {
        contract(type, 1);
        evaluate(1, [](skat_1::Evaluation& e) { e.strength = 0; });
        EXPECT_FALSE(skatki::sayKontra(2));
    }
}

// --- Discard ------------------------------------------------------------------------------------------

TEST_F(SkatAI, TheDiscardEmptiesShortSuitsAndKeepsABlankTenLast) {
    contract(1, 1);
    setPile(1, "K4 P4 H4 K8 K7 K6 K5 K1 P3 P5 H7 C2");
    evaluate(1, [](skat_1::Evaluation& e) { e.gameType = 1; });
    TCardCode first, second;
    skatki::discardChoice(1, first, second);
    EXPECT_EQ(testsupport::name(first), "C2");
    EXPECT_EQ(testsupport::name(second), "H7");
}

// A discard whose choices lie in no hand (an evaluation that names cards the seat lost) still
// lays a card: the game would wait for it forever.
TEST_F(SkatAI, ADiscardOfCardsNotInHandStillLaysTheWeakestCard) {
    contract(10, 1);
    setPile(1, "K4 P4 H4 K8 K7 K6 K5 K1 P3 P5 H7 C2");
    evaluate(1, [](skat_1::Evaluation& e) {
        e.gameType = 10;
        e.nullLoserCount = 2;
        e.firstNullLoser = skat_1::makeCard(1, 3);
        e.secondNullLoser = skat_1::makeCard(2, 3);
    });
    cg.gs.akspieler = 1;
    // The discard shows no buttons of its own: those of the question before it (none, a lone
    // one, several) still stand and must not be pressed instead.
    for (const int32_t buttonsBefore : {0, 1, 3}) {
        SCOPED_TRACE(buttonsBefore);
        cg.gs.bl.choiceCount = buttonsBefore;
        for (int32_t i = 1; i <= 8; ++i) cg.gs.bl.choiceValues[i] = static_cast<int16_t>(i <= buttonsBefore ? skat::kAnswerTakeSkat : 0);
        cg.buildBlender(skat::kDecisionDiscard);
        cg.gs.bl.lastMoveKind = 99;
        skatki::decide();
        ASSERT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        EXPECT_GE(cg.gs.bl.res_ii, 1);
        EXPECT_LE(cg.gs.bl.res_ii, 12);
    }
}

// --- Sampling ----------------------------------------------------------------------------------------

TEST_F(SkatAI, AKnownVoidSendsTheSuitToTheOtherSample) {
    contract(11, 1);
    setPile(1, "K4 K8 K7 K6 K5 P8 P7 P6 P5 P1");
    setPile(2, "H1 H2 H3 H5 H6 C1 C2 C3 C5 C6");
    setPile(3, "P4 H4 C4 K1 K2 K3 P2 P3 H8 H7");
    setPile(pileStock, "C8 C7");
    cg.gs.skat.game.hand = 1;
    spieler[3].hand.markers[2] = 1;  // seat 3 showed no Herz
    for (int32_t round = 0; round < 20; ++round) {
        THand u, v;
        skatki::sampleHands(1, u, v);
        EXPECT_EQ(u.anz, 10);
        EXPECT_EQ(v.anz, 10);
        for (int32_t i = 1; i <= v.anz; ++i)
            EXPECT_FALSE(v.k[i].suit == 3 && v.k[i].rank != kRankJack) << testsupport::names(v);
    }
}

// Voids the seat reads for itself count like the ones everybody saw, other seats' readings do not;
// a suit both opponents lack lies in the skat and in neither sample.
TEST_F(SkatAI, VoidsSendTheSuitWhereItCanBe) {
    struct Case {
        const char* name;
        bool public2, public3, private2, othersPrivate3;
        bool herzIn2, herzIn3;  // whether a sample may ever hold a plain Herz
    };
    const Case cases[] = {
        {"both opponents showed no Herz", true, true, false, false, false, false},
        {"seat 1 alone read that seat 2 has no Herz", false, false, true, false, false, true},
        {"seat 2's reading of seat 3 is not seat 1's", false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        contract(11, 1);
        setPile(1, "K4 K8 K7 K6 K5 P8 P7 P6 P5 P1");
        setPile(2, "H1 H2 H3 H5 H6 C1 C2 C3 C5 C6");
        setPile(3, "P4 H4 C4 K1 K2 K3 P2 P3 H8 H7");
        setPile(pileStock, "C8 C7");
        cg.gs.skat.game.hand = 1;
        spieler[2].hand.markers[2] = c.public2;
        spieler[3].hand.markers[2] = c.public3;
        spieler[2].hand.markerRows[2][0] = c.private2;       // seat 1's reading
        spieler[3].hand.markerRows[2][1] = c.othersPrivate3;  // seat 2's reading
        bool seen2 = false, seen3 = false;
        for (int32_t round = 0; round < 40; ++round) {
            THand u, v;
            skatki::sampleHands(1, u, v);
            for (int32_t i = 1; i <= u.anz; ++i) seen2 = seen2 || (u.k[i].suit == 3 && u.k[i].rank != kRankJack);
            for (int32_t i = 1; i <= v.anz; ++i) seen3 = seen3 || (v.k[i].suit == 3 && v.k[i].rank != kRankJack);
            if (!c.public2 || !c.public3) {
                EXPECT_EQ(u.anz, 10);
                EXPECT_EQ(v.anz, 10);
            }
        }
        EXPECT_EQ(seen2, c.herzIn2);
        EXPECT_EQ(seen3, c.herzIn3);
    }
}

// A defender gives the declarer's sample the trumps its bid suggests before the rest is shared
// out: after 18 with five trumps unseen, two (5 / 2.5), then one of the pair the other three make.
TEST_F(SkatAI, ADefenderGivesTheDeclarerTheTrumpsItsBidSuggests) {
    contract(1, 2);  // Kreuz, seat 2 declares
    cg.gs.skat.game.finalBid = 18;
    setPile(1, "P8 P7 H8 H7");
    setPile(2, "K8 K7 K6 H1");
    setPile(3, "K5 C4 P1 C1");
    int32_t fewest = 99;
    for (int32_t round = 0; round < 60; ++round) {
        THand u, v;
        skatki::sampleHands(1, u, v);
        ASSERT_EQ(u.anz, 4);
        ASSERT_EQ(v.anz, 4);
        int32_t trumps = 0;
        for (int32_t i = 1; i <= u.anz; ++i) trumps += skat_1::isTrump(u.k[i]) ? 1 : 0;
        fewest = std::min(fewest, trumps);
    }
    // Shared out alone, the declarer's sample often holds two.
    EXPECT_GE(fewest, 3);
}

// What a follow tells the other seats: the best card of the suit they thought possible for it
// makes them think it had no other; a lower one while a better one is out tells nothing.
TEST_F(SkatAI, FollowingWithTheBestCardOthersThoughtPossibleMarksAPrivateVoid) {
    struct Case {
        const char* name;
        const char* hand2;  // seat 2 must follow Herz with its one Herz card
        const char* hand3;
        bool readBy1, readBy3;
    };
    const Case cases[] = {
        {"the Ace", "H8 K1", "H7 K3", true, true},
        {"the King while the Ace and the 10 are out", "H6 K1", "H7 H8", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        contract(1, 1);
        cg.gs.skat.trickLeader = 1;
        skat_1::handaddk(skat_1::currentTrick, testsupport::card("H1"));
        skat_1::trickBySeat.k[1] = testsupport::card("H1");
        setPile(1, "P1 P2");
        setPile(2, c.hand2);
        setPile(3, c.hand3);
        skatki::spielta(2, 1);
        EXPECT_EQ(spieler[2].hand.markers[2], 0) << "it followed";
        EXPECT_EQ(spieler[2].hand.markerRows[2][0] != 0, c.readBy1);
        EXPECT_EQ(spieler[2].hand.markerRows[2][2] != 0, c.readBy3);
    }
}

TEST_F(SkatAI, AnOuvertDeclarersHandIsSampledAsItIs) {
    contract(11, 2);
    setPile(1, "K4 K8 K7 K6 K5 P8 P7 P6 P5 P1");
    setPile(2, "H1 H2 H3 H5 H6 C1 C2 C3 C5 C6");
    setPile(3, "P4 H4 C4 K1 K2 K3 P2 P3 H8 H7");
    cg.gs.skat.game.level = 5;
    THand u, v;
    skatki::sampleHands(1, u, v);
    EXPECT_EQ(testsupport::names(u), testsupport::names(spieler[2].hand));
}

// --- Card play ----------------------------------------------------------------------------------------

TEST_F(SkatAI, TheDeclarerLeadsTheTrumpThatBeatsEveryTrumpLeft) {
    contract(11, 1);
    setPile(1, "K4 K8 H1");
    setPile(2, "P4 K1 H2");
    setPile(3, "H4 K2 H3");
    cg.gs.seatSettings[1][5] = 100;  // the real hands
    EXPECT_EQ(testsupport::name(skatki::spielta(1, 2)), "K4");
}

// Holding a run of Jacks that wins alike (the Jacks between them in hand or played), the
// declarer leads the run's lowest.
TEST_F(SkatAI, TheDeclarerLeadsTheLowestJackOfAWinningRun) {
    struct Case {
        const char *hand, *hand2, *hand3, *played, *expected;
    };
    const Case cases[] = {
        {"K4 P4 H1", "H4 K1 H2", "C4 K2 H3", "", "P4"},
        {"K4 H4 H1", "C4 K1 H2", "K2 H3 H5", "P4", "H4"},
        // The Pik Jack is still out: the Herz Jack does not win alike.
        {"K4 H4 H1", "P4 K1 H2", "C4 K2 H3", "", "K4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        SetUp();
        contract(11, 1);
        setPile(1, c.hand);
        setPile(2, c.hand2);
        setPile(3, c.hand3);
        const THand played = testsupport::hand(c.played);
        for (int32_t i = 1; i <= played.anz; ++i) skat_1::handaddk(skat_1::playedCards, played.k[i]);
        cg.gs.seatSettings[1][5] = 100;  // the real hands
        EXPECT_EQ(testsupport::name(skatki::spielta(1, 2)), c.expected);
    }
}

struct FollowCase {
    const char* name;
    int32_t type, declarer, leader;
    const char* trick;  // the cards already in the trick, in order
    const char* hand;   // the seat's hand (seat 3 plays third, seat 2 second)
    int32_t seat;
    const char* expected;
};

TEST_F(SkatAI, FollowsOnSmallPositions) {
    const std::vector<FollowCase> cases = {
        {"third hand takes a full trick with its Ace", 1, 1, 1, "H7 H2", "H8 H1", 3, "H8"},
        {"the partner wins: the defender gives it points", 1, 1, 1, "H1 H8", "H7 H2", 3, "H7"},
        {"Ramsch: stay under the Queen", 12, 1, 1, "H5 H2", "H1 H8", 3, "H1"},
        {"Null: second hand ducks with its lowest card", 10, 1, 1, "H6", "H1 H2 H8", 2, "H1"},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        contract(c.type, c.declarer);
        cg.gs.skat.trickLeader = c.leader;
        const THand t = testsupport::hand(c.trick);
        for (int32_t i = 1; i <= t.anz; ++i) {
            skat_1::handaddk(skat_1::currentTrick, t.k[i]);
            int32_t s = c.leader;
            for (int32_t k = 1; k < i; ++k) s = skat::nextSeat(s);
            skat_1::trickBySeat.k[s] = t.k[i];
        }
        setPile(c.seat, c.hand);
        const int32_t other = c.seat == 3 ? 2 : 3;
        setPile(1, c.seat == 2 ? "K1 K2 K3" : "K1");
        setPile(other, "P1 P2 P3");
        cg.gs.seatSettings[c.seat][5] = 100;
        EXPECT_EQ(testsupport::name(skatki::spielta(c.seat, 2 - t.anz)), c.expected);
        EXPECT_TRUE(boxes.texts().empty());
    }
}

// Third hand with two winners keeps its Ace back while the declarer still holds that suit's 10
// or King, and takes the trick with the other winner.
TEST_F(SkatAI, AnAceThatCanWaitStaysBackForTheTenOrKing) {
    struct Case {
        const char *declarerHand, *expected;
    };
    const Case cases[] = {{"H7 K1", "H3"}, {"H6 K1", "H3"}, {"K1 K2", "H8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declarerHand);
        SetUp();
        contract(1, 1);
        cg.gs.skat.trickLeader = 1;
        for (const char* n : {"H2", "H1"}) skat_1::handaddk(skat_1::currentTrick, testsupport::card(n));
        skat_1::trickBySeat.k[1] = testsupport::card("H2");
        skat_1::trickBySeat.k[2] = testsupport::card("H1");
        setPile(1, c.declarerHand);
        setPile(2, "P1 P2");
        setPile(3, "H8 H3");
        cg.gs.seatSettings[3][5] = 100;
        EXPECT_EQ(testsupport::name(skatki::spielta(3, 0)), c.expected);
    }
}


// --- Positions the play rules decide -------------------------------------------------------------

// A position in the play: the contract, the leader and the cards it and the next seat put in the
// trick, every seat's hand, what the two sides took so far and the announcement level. The seat to
// play sees the real hands unless it guesses (samples the unseen cards).
struct Spot {
    const char* name;
    int32_t type, declarer, leader;
    const char* trick;
    const char *hand1, *hand2, *hand3;
    const char* expected;
    const char* declarerTricks = "";
    const char* defenderTricks = "";
    uint8_t level = 0;
    bool guess = false;
};

class SkatPlay : public SkatAI {
protected:
    // The card the seat to play chooses, with `more` changing the position before it chooses.
    std::string play(const Spot& c, const std::function<void()>& more = [] {}) {
        SetUp();
        contract(c.type, c.declarer);
        cg.gs.skat.game.level = c.level;
        cg.gs.skat.trickLeader = c.leader;
        const char* hands[] = {c.hand1, c.hand2, c.hand3};
        for (int32_t seat = 1; seat <= 3; ++seat) {
            setPile(seat, hands[seat - 1]);
            skat_1::dealtHands[seat] = spieler[seat].hand;
        }
        const THand t = testsupport::hand(c.trick);
        int32_t seat = c.leader;
        for (int32_t i = 1; i <= t.anz; ++i, seat = skat::nextSeat(seat)) {
            skat_1::handaddk(skat_1::currentTrick, t.k[i]);
            skat_1::trickBySeat.k[seat] = t.k[i];
            skat_1::handaddk(skat_1::dealtHands[seat], t.k[i]);
        }
        for (auto [list, names] : {std::pair{&skat_1::declarerTricks, c.declarerTricks},
                                   std::pair{&skat_1::defenderTricks, c.defenderTricks}}) {
            const THand taken = testsupport::hand(names);
            for (int32_t i = 1; i <= taken.anz; ++i) {
                skat_1::handaddk(*list, taken.k[i]);
                skat_1::handaddk(skat_1::playedCards, taken.k[i]);
            }
        }
        if (!c.guess) cg.gs.seatSettings[seat][5] = 100;
        more();
        const std::string chosen = testsupport::name(skatki::spielta(seat, 2 - t.anz));
        EXPECT_TRUE(boxes.texts().empty());
        return chosen;
    }
};

// Following in suit and Grand games (11 Grand, 1 Kreuz); seat 1 declares in every position.
TEST_F(SkatPlay, EachFollowRuleDecidesItsCard) {
    const std::vector<Spot> cases = {
        // Whether the partner holds the trick: read from the dealt hand when the seat guesses.
        {"guessing, the partner's Ace is known from its dealt hand: the 10 goes on it", 11, 1, 1, "H1 H8", "K4 P4",
         "P1 P2", "H7 H2 C1", "H7", "", "", 0, true},
        // A cheap trick is left while a worthless card can go, reckoning second hand's trick with
        // the lowest card the next seat may play.
        {"a worthless trick is not ruffed", 11, 1, 1, "P2", "K4 P3", "C4 H1", "P1 H3", "H1"},
        {"it is when the next seat must put a 10 on it", 11, 1, 1, "P2", "K4 P3", "C4 H1", "P7 H3", "C4"},
        {"or when the card to spare is worth a King", 11, 1, 1, "P2", "K4 P3", "C4 H6", "P1 H3", "C4"},
        // Nobody holding the trick for the seat's side.
        {"the declarer can take nothing kept back: the trick is taken", 11, 1, 1, "P2", "P3 P5", "C4 H1", "P1 H3",
         "C4"},
        {"a Queen kept back and a winner for each loser: taken", 11, 1, 1, "P2", "K4 P3", "C4 H5", "P1 H3", "C4"},
        // The declarer.
        {"the declarer does not ruff a worthless trick", 11, 1, 2, "H1 H2", "K4 P1", "P2 P3", "P5 P6", "P1"},
        {"it does once schneider is announced", 11, 1, 2, "H1 H2", "K4 P1", "P2 P3", "P5 P6", "K4", "", "", 2},
        {"and once the defenders hold 45, to take a King", 11, 1, 2, "H6 H2", "K4 P1", "P2 P3", "P5 P6", "K4", "",
         "K8 K7 P8 P7 H5"},
        {"not a 9 when it plays third", 11, 1, 2, "H3 H2", "K4 P1", "P2 P3", "P5 P6", "P1", "", "K8 K7 P8 P7 H5"},
        {"any card when it plays second", 11, 1, 3, "H1", "K4 P1", "P2 P3", "P5 P6", "K4", "", "K8 K7 P8 P7 H5"},
        // The other side must not pass 59 with this trick.
        {"the declarer would reach 59 at most: a worthless card goes", 11, 1, 1, "H5 H1", "K4 P3", "P2 P5", "C4 P1",
         "P1", "K8 K7 P8 P7 H6 K6 P6 H4"},
        {"it would reach 60: the defender takes the trick", 11, 1, 1, "H5 H1", "K4 P3", "P2 P5", "C4 P1", "C4",
         "K8 K7 P8 P7 H6 K6 P6 K5"},
        // The winner to play.
        {"third hand ruffs with its lowest trump", 1, 1, 1, "H1 H2", "K2 P1", "P2 P3", "K8 K1 K3", "K1"},
        {"with the higher one when the trump between lies with the partner", 1, 1, 1, "H1 H2", "P1 P4", "K2 P3",
         "K8 K1 K3", "K3"},
        {"second hand ruffs low when the declarer must follow", 1, 1, 2, "H1", "H5 C4", "P2 P3", "K8 K1", "K1"},
        {"and with its most points when the declarer can overruff", 1, 1, 2, "H1", "C4 P1", "P2 P3", "K8 K1", "K8"},
        // Points for the partner's trick.
        {"the trump Ace the declarer could still take goes to the partner", 1, 1, 1, "H1 K4", "C4 P2", "P5 P6",
         "K8 K2 P1", "K8"},
        {"one it cannot take stays, a low card goes", 1, 1, 1, "H1 K4", "P2 P3", "P5 P6", "K8 K2 P1", "P1"},
        // The card to spare.
        {"the card that beats fewest of the declarer's goes, the King before the 9", 11, 1, 1, "C8 C1", "H1 H2 K4",
         "P1 P3", "P6 H3", "P6"},
        {"the lower rank on a tie", 11, 1, 1, "C8 C1", "K4 H8 P8", "P1 P3", "P6 H3", "H3"},
        {"a King guarded once stays guarded while the declarer holds the Ace", 11, 1, 1, "C8 C1", "H8 P1 K4",
         "P3 P5", "H6 H1 P2", "P2"},
        {"it is not minded without the Ace or the 10 over it", 11, 1, 1, "C8 C1", "H2 P1 K4", "P3 P5", "H6 H1 P2",
         "H1"},
    };
    for (const Spot& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t round = 0; round < (c.guess ? 20 : 1); ++round) EXPECT_EQ(play(c), c.expected);
    }
}

TEST_F(SkatPlay, EachLeadRuleDecidesItsCard) {
    const std::vector<Spot> cases = {
        {"a suit nobody else holds is led, trumps out or not", 11, 1, 1, "", "P8 H1", "C4 H2", "H3 H5", "P8"},
        {"no Jack is led when no trump is out", 11, 1, 1, "", "K4 H1 H2", "P1 P2 H3", "P3 C1 H5", "H1"},
        {"one is led to draw a trump it beats", 11, 1, 1, "", "K4 H1 H2", "C4 P4 P2", "P3 C1 H5", "K4"},
        // Null (10) and Ramsch (12): the defenders lead where the declarer (in Ramsch seat 1) must go
        // over both their cards.
        {"Null: the declarer must go over the partner's lowest", 10, 1, 2, "", "H3 P5", "P2 H1", "H7 P3", "P2"},
        {"Ramsch: the same against seat 1", 12, 1, 2, "", "H3 P5", "P2 H1", "H7 P3", "P2"},
        // The declarer leads under an opponent's lowest card of the suit.
        {"Null: the declarer's last safe lead", 10, 1, 1, "", "H3 P3", "H5 P5 C1", "H6 P6 C2", "P3"},
        {"one whose neighbour it holds, the 10 above the 9", 10, 1, 1, "", "H3 H7 P3", "H5 P5 C1", "H6 P6 C2", "H3"},
        {"a lone 8 before that", 10, 1, 1, "", "H3 H7 P2", "H5 P5 C1", "H6 P6 C2", "P2"},
    };
    for (const Spot& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c), c.expected);
    }
}

// With no lead that catches the declarer, a defender leads its lowest card of a suit the declarer
// may still have to follow; the lowest card of all when the declarer showed no Karo.
TEST_F(SkatPlay, ANullDefenderLeadsIntoASuitTheDeclarerMayHold) {
    const Spot c = {"", 10, 1, 2, "", "P2 H5", "P8 C3", "P1 C8", ""};
    EXPECT_EQ(play(c), "C3");
    EXPECT_EQ(play(c, [] { spieler[1].hand.markers[3] = 1; }), "P8");
}

// A reading of a follower's play is a guess. Where both other seats look void in a suit, its cards
// lie in the skat only as far as the skat is unseen: the declarer that laid it, or a defender
// finding more cards than the skat holds, still deals every card to a hand, and no lead is left
// without a sample to choose from.
TEST_F(SkatPlay, APrivateReadingSendsNoMoreCardsToTheSkatThanItHolds) {
    struct Case {
        const char* name;
        int32_t seat;
        const char *skat, *hand1, *hand2, *hand3;
    };
    const Case cases[] = {
        {"the declarer laid the skat", 1, "P6 H5", "H7", "H8", "P3"},
        {"the defender's skat holds two of the three", 2, "P6 P5", "K1 K2", "H7 H8", "P3 P2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        contract(11, 1);
        setPile(1, c.hand1);
        setPile(2, c.hand2);
        setPile(3, c.hand3);
        setPile(pileStock, c.skat);
        skat_1::handClear(skat_1::skatCards);
        skat_1::handAddAll(skat_1::skatCards, testsupport::hand(c.skat));
        const int32_t u = skat::nextSeat(c.seat), v = skat::prevSeat(c.seat);
        // Everybody saw the one other seat without Pik; the seat alone read the same of the other.
        const int32_t shown = c.seat == 1 ? 2 : 1;
        spieler[shown].hand.markers[1] = 1;
        spieler[3].hand.markerRows[1][c.seat - 1] = 1;
        for (int32_t round = 0; round < 20; ++round) {
            THand hu, hv;
            skatki::sampleHands(c.seat, hu, hv);
            EXPECT_EQ(hu.anz, spieler[u].hand.anz);
            EXPECT_EQ(hv.anz, spieler[v].hand.anz);
        }
        skatki::spielta(c.seat, 2);
        EXPECT_TRUE(boxes.texts().empty()) << boxes.texts().front();
    }
}


// Void flags everybody saw that the hands contradict (both other seats shown without Herz, yet
// holding it) leave nothing to guess from: the lead says so and is chosen from the real hands.
TEST_F(SkatAI, ALeadWithNothingLeftToGuessFromSaysSoAndUsesTheRealHands) {
    contract(11, 1);
    setPile(1, "H1 P8");
    setPile(2, "H8");
    setPile(3, "H7");
    spieler[2].hand.markers[2] = 1;
    spieler[3].hand.markers[2] = 1;
    EXPECT_EQ(testsupport::name(skatki::spielta(1, 2)), "P8");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("UBEKANZ1/2=0"), std::string::npos);
}

}  // namespace
