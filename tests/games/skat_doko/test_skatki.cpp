// Skat's computer player on small hand-made positions: every decision row, the Kontra
// thresholds with the "kont" character, the discard order, the sampling of unseen cards, the
// lead and the follow, Null and Ramsch.
#include <gtest/gtest.h>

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
    cg.buildBlender(skat::kDecisionDiscard);
    cg.gs.bl.lastMoveKind = 99;
    skatki::decide();
    ASSERT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    EXPECT_GE(cg.gs.bl.res_ii, 1);
    EXPECT_LE(cg.gs.bl.res_ii, 12);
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

}  // namespace
