// Doppelkopf's computer player on hand-worked positions (the model, the chance engine, the hand
// reading, the decisions) and whole matches through the real controller at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/skat_1.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "support/cardtext.h"

namespace {

namespace dk = doppelkopf;
namespace ki = doppelkopfki;

class DoppelkopfKiTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kDoppelkopf, nullptr);
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    TDoppelkopfState& st() { return cg.gs.doppelkopf; }

    void start(std::vector<int32_t> levels = {3, 3, 3, 3}, std::map<std::string, std::string> options = {},
               uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 4;
        o.levels = std::move(levels);
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, o));
    }

    // A position of the play: the seats' hands as given (any sizes), no cards won, an empty
    // trick, the viewer to move.
    void position(const std::vector<std::string>& hands, int32_t viewer, int32_t gameType = 0) {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000, &why)) << why;
        for (int32_t s = 1; s <= 4; ++s) {
            const THand h = testsupport::hand(hands[static_cast<size_t>(s - 1)]);
            spieler[s].count = h.anz;
            for (int32_t i = 1; i <= h.anz; ++i)
                spieler[s].k[i].setCode(h.k[i]);
        }
        for (int32_t p = 7; p <= 10; ++p)
            spieler[p].count = 0;
        st().gameType = gameType;
        dk::buildTrumpList();
        st().trick = THand();
        for (int32_t s = 1; s <= 4; ++s)
            st().knowledge[s] = TDokoKnowledge();
        cg.gs.akspieler = viewer;
        dk::refreshPlayable();
    }

    driver::Driver d;
};

// Seat 1 looks; seat 2 holds two cards, seats 3 and 4 three each; three Pik cards are unseen.
const std::vector<std::string> kSmall = {"K6", "P6 H6", "P8 P7 H8", "K8 K7 K3"};

TEST_F(DoppelkopfKiTest, TheEngineMultipliesTheChancesThatEveryMatchLiesElsewhere) {
    start();
    position(kSmall, 1);
    ki::buildCardModel(1);
    // Three matching unknown cards, two places of seat 2 among eight unknown places.
    EXPECT_NEAR(ki::chanceLacksClass(2, kPik), (6.0 / 8) * (5.0 / 7) * (4.0 / 6), 1e-9);
    EXPECT_NEAR(ki::chanceHoldsClass(2, kPik), 1 - (6.0 / 8) * (5.0 / 7) * (4.0 / 6), 1e-9);
    // A seat known to be void answers for certain, and its places do not count for the others.
    st().knowledge[4].voids[kPik] = 1;
    ki::buildCardModel(1);
    EXPECT_EQ(ki::chanceHoldsClass(4, kPik), 0.0);
    EXPECT_EQ(ki::chanceLacksClass(4, kPik), 1.0);
    // Three cards for seat 2's two places and seat 3's three.
    EXPECT_NEAR(ki::chanceLacksClass(2, kPik), (3.0 / 5) * (2.0 / 4) * (1.0 / 3), 1e-9);
}

// Void marks out of step with the hands make seat 2 the lone holder of three Kreuz cards while it
// holds two, so seat 3's Pik question finds fewer unknown places elsewhere than none; every chance
// stays a chance.
TEST_F(DoppelkopfKiTest, KnowledgeOutOfStepWithTheHandsStillGivesAChance) {
    start();
    position(kSmall, 1);
    st().knowledge[3].voids[kKreuz] = 1;
    st().knowledge[4].voids[kKreuz] = 1;
    st().knowledge[4].voids[kPik] = 1;
    ki::buildCardModel(1);
    for (int32_t seat : {2, 3, 4})
        for (int32_t cls : {1, 2, 3, 4, 6}) {
            const double holds = ki::chanceHoldsClass(seat, cls), lacks = ki::chanceLacksClass(seat, cls);
            EXPECT_TRUE(std::isfinite(holds) && holds >= 0 && holds <= 1) << seat << "/" << cls << ": " << holds;
            EXPECT_TRUE(std::isfinite(lacks) && lacks >= 0 && lacks <= 1) << seat << "/" << cls << ": " << lacks;
        }
}

TEST_F(DoppelkopfKiTest, AClassOnlyOneSeatCanHoldBecomesItsKnownCards) {
    start();
    position(kSmall, 1);
    st().knowledge[2].voids[kKreuz] = 1;
    st().knowledge[3].voids[kKreuz] = 1;
    ki::buildCardModel(1);
    EXPECT_EQ(testsupport::names(ki::knowledgeOf(4).known), "K8 K7 K3");
    EXPECT_EQ(ki::chanceHoldsClass(4, kKreuz), 1.0);
    EXPECT_EQ(testsupport::names(ki::knowledgeOf(4).maybe), "P6 H6 P8 P7 H8");
    // The known cards are no longer unknown to anybody.
    EXPECT_EQ(testsupport::names(ki::unknownCards()), "P6 H6 P8 P7 H8");
}

TEST_F(DoppelkopfKiTest, APublicReSeatHoldsItsClubQueenUntilItPlaysIt) {
    start();
    position({"K6", "P6 H6", "K5 P7 H8", "K8 K7 K3"}, 1);
    for (int32_t v = 0; v <= 4; ++v)
        st().parties[v][3] = st().parties[v][7] = dk::kRe;
    ki::buildCardModel(1);
    EXPECT_EQ(testsupport::names(ki::knowledgeOf(3).known), "K5");
    spieler[3].k[1].setCode(skat_1::makeCard(kRank9, kPik));
    ki::buildCardModel(1);
    EXPECT_EQ(ki::knowledgeOf(3).known.anz, 0);
}

TEST_F(DoppelkopfKiTest, TheSchweinSeatHoldsItsDiamondAces) {
    start();
    position({"K6", "C8 C8", "K5 P7 H8", "K8 K7 K3"}, 1);
    st().schweinAnnounced = 1;
    st().schweinSeat = 2;
    ki::buildCardModel(1);
    EXPECT_EQ(testsupport::names(ki::knowledgeOf(2).known), "C8 C8");
}

TEST_F(DoppelkopfKiTest, ASoloShiftsTrumpAnswersOnlyInsideTheOpenRange) {
    start();
    // Kreuz solo of seat 2: the unseen trumps are seat 4's three Kreuz cards.
    position(kSmall, 1, dk::kKreuzSolo);
    st().soloist = 2;
    ki::buildCardModel(1);
    const double lacks2 = (6.0 / 8) * (5.0 / 7) * (4.0 / 6), lacks3 = (5.0 / 8) * (4.0 / 7) * (3.0 / 6);
    EXPECT_NEAR(ki::chanceHoldsClass(2, 6), 1 - lacks2 + 0.1, 1e-9);  // the soloist
    EXPECT_NEAR(ki::chanceHoldsClass(3, 6), 1 - lacks3 - 0.1, 1e-9);
    // Certain answers stay.
    st().knowledge[4].voids[6] = 0;
    st().knowledge[3].voids[6] = 1;
    ki::buildCardModel(1);
    EXPECT_EQ(ki::chanceHoldsClass(3, 6), 0.0);
}

TEST_F(DoppelkopfKiTest, ASeatOutsideTheTableAnswersNothingSoNoRuffIsLedForIt) {
    start();
    position({"P8 H8 K8", "P6 H6 C3", "P7 H7 K7", "K3 H3 C4"}, 1);
    ki::buildCardModel(1);
    ki::Query q;
    q.kind = 1;
    q.cls = kPik;
    EXPECT_EQ(ki::queryChance(0, q, 0), 0.0);
    EXPECT_EQ(ki::queryChance(5, q, 1), 0.0);
    ASSERT_EQ(ki::model().guessedPartner, 0);
    EXPECT_EQ(ki::partnerRuffLead(), 0);
}

TEST_F(DoppelkopfKiTest, ASingleTrumpListCountsItsTopTrumpWhole) {
    start();
    position({"H7", "P6", "P7", "K3"}, 1);
    st().trumps = testsupport::hand("H7");
    // Nothing ranks above the one trump: 2 / 1 / 1.5 of the whole, less the 3 without a Schwein.
    EXPECT_EQ(ki::trumpStrength(testsupport::hand("H7")), 100);
    st().trumps = testsupport::hand("K4 P4");
    EXPECT_EQ(ki::trumpStrength(testsupport::hand("P4")), roundf(((2 - 1.0) / 2 / 1.5) * 100) - 3);
}

TEST_F(DoppelkopfKiTest, TheNormalGameCountsKaroAsVoidAndItsOtherParts) {
    start();
    // Seat 3 does not lead the first trick (seat after the start player does).
    const int32_t seat = dk::seatAfter(cg.gs.startPlayer, 2);
    std::vector<std::string> hands(4, "K3 K3 K6 K6 P3 P3 P6 P6 H3 H3 H6 H6");
    hands[static_cast<size_t>(seat - 1)] = "K5 K5 H7 H7 P5 P5 K4 K4 C8 C8 P8 K8";
    position(hands, seat);
    ki::evaluateHand(seat);
    const TDokoSeat& r = st().seats[seat];
    EXPECT_EQ(r.aiQueenTenPoints, 4 * 2 + 5 * 2);
    // Herz and Karo hold no plain card.
    EXPECT_EQ(r.aiVoidPoints, 10);
    // Pik and Kreuz: the lone Ace of each.
    EXPECT_EQ(r.aiDoubletonPoints, 2);
    // Ten trumps: -12 + 4 x 6 + 3 x 2 + 2 x 2 = 22, halved.
    EXPECT_EQ(r.aiTrumpPoints, 11);
    // Nobody else holds a trump: every Ace stands, the two plain ones and the two of Karo.
    EXPECT_EQ(r.aiAcePoints, 20);
    EXPECT_GE(r.aiHandValue, 40);
}

TEST_F(DoppelkopfKiTest, TheEvidenceWeightComparesStrictly) {
    struct Case {
        double x;
        int32_t weight;
    } cases[] = {{0.99, 120}, {0.975, 100}, {0.951, 100}, {0.9, 72}, {0.80001, 52}, {0.6, 3}, {0.53, 1}, {0.525, 0}, {0.2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ki::evidenceWeight(c.x), c.weight) << c.x;
}

TEST_F(DoppelkopfKiTest, APovertyIsTakenByItsHandValueAndLevel) {
    struct Case {
        int32_t level, value;
        int32_t answer;
    } cases[] = {{2, 18, dk::kAnswerTake}, {3, 18, 0}, {3, 21, dk::kAnswerTake}, {1, 14, dk::kAnswerTake}, {1, 13, 0}};
    for (const Case& c : cases) {
        start({c.level, c.level, c.level, c.level});
        position(kSmall, 2);
        cg.gs.seatSettings[2][0] = c.level;
        st().seats[2].aiHandValue = c.value;
        st().seats[2].aiEvaluated = 1;
        for (int32_t s = 1; s <= 4; ++s)
            st().seats[s].aiEvaluated = 1;
        cg.showBlender(dk::kDecisionTakePoverty);
        cg.gs.bl.res_ii = -1;
        ki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
        EXPECT_EQ(cg.gs.bl.res_ii, c.answer) << c.level << " " << c.value;
    }
}

TEST_F(DoppelkopfKiTest, BothClubQueensWithoutASoloSayVorbehaltThenHochzeit) {
    start({3, 3, 3, 3});
    position({"K6", "K5 K5 H8", "P8 P7 H8", "K8 K7 K3"}, 2);
    for (int32_t s = 1; s <= 4; ++s)
        st().seats[s].aiEvaluated = 1;
    st().seats[2].aiHandValue = 30;
    cg.showBlender(dk::kDecisionHealthy);
    ASSERT_EQ(cg.gs.bl.choiceValues[2], dk::kDecisionReservation);
    ki::aiStep();
    EXPECT_EQ(cg.gs.bl.res_ii, dk::kDecisionReservation);
    cg.showBlender(dk::kDecisionReservation);
    ki::aiStep();
    EXPECT_EQ(cg.gs.bl.res_ii, dk::kAnswerMarriage);
}

// Every reservation decision with the texts it writes into the explanation log.
TEST_F(DoppelkopfKiTest, ReservationDecisionsAndTheirLogTexts) {
    struct Case {
        const char* what;
        int32_t decision;
        int32_t handValue, chosen, forced;
        bool owesSolo;
        const char* text;
        const char* reason;
        int32_t answer;  // 0: the panel's first answer
    } cases[] = {
        {"healthy", dk::kDecisionHealthy, 30, 0, 0, false, "", "weil er keinen Vorbehalt hat", dk::kAnswerHealthy},
        {"a poor hand", dk::kDecisionHealthy, 5, 0, 0, false, "", "weil es zulässig ist und die karten schlecht sind",
         dk::kDecisionReservation},
        {"a solo in mind", dk::kDecisionHealthy, 50, dk::kQueenSolo, 0, false, "",
         "weil er ein Solo (Damensolo) melden möchte", dk::kDecisionReservation},
        {"a voluntary solo", dk::kDecisionSolo, 50, dk::kQueenSolo, 0, false, "", "weil er das Lustsolo spielen will",
         dk::kQueenSolo},
        {"the mandatory solo it likes", dk::kDecisionSolo, 50, dk::kQueenSolo, dk::kJackSolo, true, "",
         "weil er das Pflichtsolo spielen will", dk::kQueenSolo},
        {"the mandatory solo it must", dk::kDecisionSolo, 20, 0, dk::kJackSolo, true,
         "Nimmt zwangsweise das Solo Bubensolo", "welches er am besten bewertet", dk::kJackSolo},
        {"no solo at all", dk::kDecisionSolo, 20, 0, 0, true, "", "ZUFÄLLIG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({3, 3, 3, 3});
        position({"K6", "P6 H6 C3", "P8 P7 H8", "K8 K7 K3"}, 2);
        for (int32_t s = 1; s <= 4; ++s)
            st().seats[s].aiEvaluated = 1;
        TDokoSeat& r = st().seats[2];
        r.aiHandValue = c.handValue;
        r.aiChosenSolo = c.chosen;
        r.aiForcedSolo = c.forced;
        r.pflichtsolo = c.owesSolo ? 1 : 0;
        r.soloPlayed = 0;
        cg.showBlender(c.decision);
        const int32_t first = cg.gs.bl.choiceValues[1];
        const int32_t before = cg.aiLog.last;
        ki::aiStep();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
        EXPECT_EQ(cg.gs.bl.res_ii, c.answer == 0 ? first : c.answer);
        ASSERT_NE(cg.aiLog.last, before);
        EXPECT_EQ(cg.aiLog.texts[cg.aiLog.last].str(), c.text);
        EXPECT_EQ(cg.aiLog.reasons[cg.aiLog.last].str(), c.reason);
    }
}

// What the player did when it said "Schwein": the seat, the answer it gave and the diamond aces
// still in its hand at that moment.
struct SchweinMoment {
    int32_t seat = 0, kind = 0, answer = 0, acesHeld = 0;
};
std::vector<SchweinMoment> schweinMoments;

int32_t diamondAcesOf(int32_t seat) {
    int32_t n = 0;
    for (int32_t i = 1; i <= spieler[seat].count; ++i)
        n += ki::isDiamondAce(spieler[seat].k[i].code()) ? 1 : 0;
    return n;
}

void watchedAiStep() {
    const int32_t before = cg.aiLog.last, seat = cg.gs.akspieler;
    ki::aiStep();
    if (cg.aiLog.last != before && cg.aiLog.texts[cg.aiLog.last].str() == "sagt Schwein")
        schweinMoments.push_back({seat, cg.gs.bl.lastMoveKind, cg.gs.bl.res_ii, diamondAcesOf(seat)});
}

// A seat dealt both diamond aces under "Schwein before the lead" says it when it first picks one
// of them; the ace then goes to the trick on the game's own step.
TEST_F(DoppelkopfKiTest, SchweinIsSaidBeforeTheDiamondAceIsPlayed) {
    start({3, 3, 3, 3},
          {{"schweinMode", "3"}, {"suitSolo", "0"}, {"jackSolo", "0"}, {"queenSolo", "0"}, {"fleshlessSolo", "0"},
           {"poverty", "0"}, {"throwIn", "0"}},
          21);
    gameentry::Roles roles = gameentry::registered(gameid::kDoppelkopf);
    roles.aiStep = watchedAiStep;
    gameentry::registerGame(gameid::kDoppelkopf, roles);
    schweinMoments.clear();
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000, &why)) << why;
    // Seat 2 gets both diamond aces by swapping them in from the other hands.
    for (int32_t s = 1; s <= 4; ++s) {
        if (s == 2) continue;
        for (int32_t i = 1; i <= spieler[s].count; ++i) {
            if (!ki::isDiamondAce(spieler[s].k[i].code())) continue;
            for (int32_t j = 1; j <= spieler[2].count; ++j) {
                const TCardCode mine = spieler[2].k[j].code(), theirs = spieler[s].k[i].code();
                if (ki::isDiamondAce(mine) || ki::isClubQueen(mine)) continue;
                spieler[2].k[j].setCode(theirs);
                spieler[s].k[i].setCode(mine);
                break;
            }
        }
    }
    ASSERT_EQ(diamondAcesOf(2), 2);
    ASSERT_TRUE(d.runUntil([&] { return diamondAcesOf(2) < 2 || cg.gs.phase == 5; }, 20000, &why)) << why;
    ASSERT_EQ(schweinMoments.size(), 1u) << "the ace left the hand without a Schwein";
    const SchweinMoment& m = schweinMoments[0];
    EXPECT_EQ(m.seat, 2);
    EXPECT_EQ(m.kind, movesink::mkAnswer);
    EXPECT_EQ(m.answer, dk::kAnswerSchwein);
    EXPECT_EQ(m.acesHeld, 2) << "Schwein comes before the ace";
    EXPECT_EQ(st().schweinSeat, 2);
    // The ace went to the trick.
    bool inTrick = false;
    for (int32_t i = 1; i <= spieler[pileTrick].count; ++i)
        if (ki::isDiamondAce(spieler[pileTrick].k[i].code())) inTrick = true;
    EXPECT_TRUE(inTrick);
}

// Whole matches of the real player: every decision answered, no fault reported, no hang.
TEST_F(DoppelkopfKiTest, MatchesAtEveryLevelAndRuleSetFinishWithoutAFault) {
    const std::vector<std::map<std::string, std::string>> rules = {
        {},
        {{"withoutNines", "1"}},
        {{"schweinMode", "3"}, {"foxCaught", "1"}, {"secondDulleHigher", "1"}},
        {{"mandatorySolo", "1"}, {"jackSolo", "1"}, {"queenSolo", "1"}, {"suitSolo", "1"}, {"fleshlessSolo", "1"}},
        {{"poverty", "1"}, {"throwIn", "1"}, {"schweinMode", "2"}},
    };
    uint32_t seed = 11;
    for (const auto& r : rules)
        for (int32_t level = 1; level <= 3; ++level) {
            start({level, level, level, level}, r, ++seed);
            for (int32_t g = 0; g < 3; ++g) {
                const driver::GameOutcome o = d.playGame();
                ASSERT_TRUE(o.finished) << o.message << " level " << level;
                ASSERT_FALSE(o.failed) << o.message << " level " << level;
            }
        }
}

TEST_F(DoppelkopfKiTest, LevelThreeRepeatsExactly) {
    std::vector<std::string> runs;
    for (int32_t k = 0; k < 2; ++k) {
        start({3, 3, 3, 3}, {}, 77);
        std::string line;
        for (int32_t g = 0; g < 2; ++g) {
            const driver::GameOutcome o = d.playGame();
            ASSERT_TRUE(o.finished) << o.message;
            for (int32_t s = 1; s <= 4; ++s)
                line += std::to_string(o.result.points[s]) + ",";
            line += std::to_string(o.frames) + ";";
        }
        runs.push_back(line);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Every seat's hand is weighed before the reservations, whoever is to move: each with the noise of
// its own level (level 1 -2..1, level 2 -1..0, level 3 none), read from that seat and not from the
// seat to move. A self-play table of mixed levels, weighed many times from seat 1's turn.
TEST_F(DoppelkopfKiTest, EachSeatsHandIsWeighedWithTheNoiseOfItsOwnLevel) {
    const std::vector<int32_t> levels = {1, 3, 1, 2};
    start(levels, {}, 31);
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000, &why)) << why;
    struct Seen {
        int32_t lo = 1000, hi = -1000;
    } seen[5];
    for (int32_t i = 0; i < 200; ++i) {
        for (int32_t s = 1; s <= 4; ++s) {
            cg.gs.akspieler = 1;
            doppelkopfki::evaluateHand(s);
            ASSERT_EQ(cg.gs.akspieler, 1);
            const int32_t noise = st().seats[s].aiHandValue - doppelkopfki::normalHandValue(s);
            seen[s].lo = std::min(seen[s].lo, noise);
            seen[s].hi = std::max(seen[s].hi, noise);
        }
    }
    const struct { int32_t lo, hi; } byLevel[4] = {{0, 0}, {-2, 1}, {-1, 0}, {0, 0}};
    for (int32_t s = 1; s <= 4; ++s) {
        const int32_t level = levels[static_cast<size_t>(s - 1)];
        SCOPED_TRACE("seat " + std::to_string(s) + " at level " + std::to_string(level));
        EXPECT_EQ(seen[s].lo, byLevel[level].lo);
        EXPECT_EQ(seen[s].hi, byLevel[level].hi);
    }
}

}  // namespace
