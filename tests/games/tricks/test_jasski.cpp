// The Jass computer player on hand-worked tables: the trump choice with and without the push
// (the partner's real hand), the feeding and taking rules of the card choice, the test whether a
// seat can still take the trick, the search over the rest of the trick with Stöck, the
// match-winning card with its Weis and Stöck potentials, and every branch of aiStep.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/hearts_cards.h"
#include "games/tricks/jass.h"
#include "games/tricks/jasski.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace jass_ai_test {

using heartscards::card;
using heartscards::faces;
using heartscards::list;
using heartscards::setPile;

TJassState& st() {
    return cg.gs.jass;
}

std::vector<std::string> logged;
void recordLog(const std::string& text) {
    logged.push_back(text);
}

bool anyLogHas(const std::string& part) {
    for (const std::string& l : logged)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class JassAITest : public ::testing::Test {
public:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_CONFIG_HOME", home.path());
        saved = appseam::currentFramework();
        appseam::Framework f = saved;
        f.logMessage = recordLog;
        appseam::setFramework(f);
        logged.clear();
    }
    void TearDown() override {
        appseam::setFramework(saved);
        gameoptions::setReader(gameid::kJass, nullptr);
        driver::unregisterGames();
    }

    // A match of human seats, stopped at the trump choice.
    void start(std::map<std::string, std::string> options = {}) {
        driver::Options o;
        o.seed = 9;
        o.players = 4;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kJass, o));
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settle();
    }

    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 5000, &why)) << why;
    }

    // A position in the middle of a trick: the mode, the hands of seats 1..4, the trick so far
    // (from leader in play order) and the seat to play, whose legal cards are made.
    static void position(int32_t mode, const std::vector<std::string>& hands, int32_t leader, const std::string& trick,
                         int32_t seat) {
        for (int32_t s = 1; s <= 4; ++s)
            setPile(s, hands[static_cast<size_t>(s - 1)]);
        TJassState& j = st();
        j.trumpMode = mode;
        j.trickNumber = 3;
        jass::setTrickOrder();
        j.trick = list(trick);
        int32_t s = leader;
        for (int32_t i = 1; i <= j.trick.anz; ++i, s = jass::toNextSeat(s))
            j.trick.k[i].id = static_cast<int16_t>(s);
        cg.gs.phase = 4;
        cg.gs.akspieler = seat;
        j.legal = jass::legalCards(jass::handOf(seat), j.trick);
    }

    static std::string faceAt(int32_t seat, int32_t position) {
        if (position < 1 || position > spieler[seat].count) return "none";
        return heartscards::face(spieler[seat].k[position].code());
    }

    // Calls aiStep until it submits a move (the decision closes); answers the calls it took.
    static int32_t stepUntilMove(int32_t cap = 20000) {
        for (int32_t calls = 1; calls <= cap; ++calls) {
            jasski::aiStep();
            if (cg.gs.bl.inputState != 2) return calls;
        }
        return 0;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
    appseam::Framework saved;
    driver::Driver d;
};

TEST_F(JassAITest, TheTrumpChoiceTakesTheLongestSuitItsNineOrJackAndPushesToAStrongerPartner) {
    start();
    struct Case {
        const char* name;
        const char* own;      // seat 2
        const char* partner;  // seat 4
        bool mayPush;
        int32_t choice;
    } cases[] = {
        {"the longest suit", "C6 C7 C8 C10 S6 S7 H6 D6 D7", "H7 H8 D8 D9 D10 S8 S9 S10 C9", false, 1},
        {"the first of equal suits", "C6 C7 C8 S6 S7 S8 H6 D6 D7", "H7 H8 D8 D9 D10 S9 S10 SJ C9", false, 1},
        {"a nine of an equally long suit", "C6 C7 C8 S6 S7 S9 H6 D6 D7", "H7 H8 D8 D9 D10 S8 S10 SJ C9", false, 2},
        {"the partner holds more: push", "C6 C7 C8 S6 S7 S9 H6 D6 D7", "H7 H8 H9 HJ HQ HK S8 S10 C9", true, -1},
        {"the partner holds as many: no push", "C6 C7 C8 C9 S6 S7 H6 D6 D7", "H7 H8 H9 HJ S8 S9 S10 SJ C10", true, 1},
    };
    for (const Case& c : cases) {
        setPile(2, c.own);
        setPile(4, c.partner);
        EXPECT_EQ(jasski::chooseTrump(2, c.mayPush), c.choice) << c.name;
    }
    EXPECT_TRUE(anyLogHas("Spieler "));
    EXPECT_TRUE(anyLogHas(" entscheidet sich zu schieben."));
}

TEST_F(JassAITest, AiStepAnswersTheTrumpChoiceAfterAFewCallsNeverWithANoTrumpMode) {
    start({{"weisOn", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    // A hand weaker than the partner's: the push is offered and taken.
    std::vector<std::string> hands = {"", "", "", ""};
    hands[static_cast<size_t>(chooser - 1)] = "C6 C7 C8 S6 S7 S9 H6 D6 D7";
    hands[static_cast<size_t>(jass::partnerOf(chooser) - 1)] = "H7 H8 H9 HJ HQ HK S8 S10 C9";
    for (int32_t s = 1; s <= 4; ++s)
        if (!hands[static_cast<size_t>(s - 1)].empty()) setPile(s, hands[static_cast<size_t>(s - 1)]);
    int32_t total = 0;
    const int32_t calls = stepUntilMove();
    ASSERT_GT(calls, 0);
    total += calls;
    EXPECT_EQ(cg.gs.bl.res_ii, jass::kPush);
    settle();
    ASSERT_EQ(cg.gs.akspieler, jass::partnerOf(chooser));
    // The partner is offered no push: it answers its own suit.
    const int32_t again = stepUntilMove();
    ASSERT_GT(again, 0);
    total += again;
    EXPECT_EQ(cg.gs.bl.res_ii, 3);
    EXPECT_GT(total, 2) << "the choice waits a random number of calls";
}

TEST_F(JassAITest, AfterThePushThePartnerAnswersItsOwnSuit) {
    start({{"weisOn", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    cg.submitMove(movesink::mkAnswer, 0, jass::kPush);
    settle();
    const int32_t partner = cg.gs.akspieler;
    ASSERT_EQ(partner, jass::partnerOf(chooser));
    // chooseTrump without the push never pushes; the answer is its suit.
    setPile(partner, "D6 D7 D8 D9 S6 S7 H6 H7 C6");
    ASSERT_GT(stepUntilMove(), 0);
    EXPECT_EQ(cg.gs.bl.res_ii, 4);
}

TEST_F(JassAITest, AiStepAnnouncesTheHighestWeisOffered) {
    start();
    const int32_t chooser = cg.gs.akspieler;
    setPile(chooser, "CJ SJ HJ DJ C6 C7 C8 H9 D10");
    cg.submitMove(movesink::mkAnswer, 0, 1);
    settle();
    ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionWeis);
    ASSERT_EQ(stepUntilMove(1), 1) << "a Weis is answered at once";
    EXPECT_EQ(cg.gs.bl.res_ii, 200);
    settle();
    EXPECT_EQ(st().seats[chooser].announcedWeis, 200);
}

TEST_F(JassAITest, RuleCardsFeedThePartnerTakeTheLastCardsTrickOrThrowTheCheapest) {
    start();
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<std::string> hands;
        int32_t leader;
        const char* trick;
        int32_t seat;
        const char* card;
    } cases[] = {
        // Seat 4 plays last after its partner seat 2's Ace: the fattest card, not a trump.
        {"feeding as the last seat", 1, {"", "", "", "H10 HK C6 CJ S7"}, 3, "H6 HA H7", 4, "H10"},
        // Void in the led suit, the partner wins: the fattest non-trump of another suit.
        {"feeding with another suit", 1, {"", "", "", "D10 DA C6 S7"}, 3, "H6 HA H7", 4, "DA"},
        // Only trumps are playable: a trump is fed.
        {"feeding with a trump when nothing else", 1, {"", "", "", "C6 C10"}, 3, "H6 HA H7", 4, "C10"},
        // The opponents lead the trick with points and seat 4 is last: the winning card, the higher
        // of two winners.
        {"taking as the last seat", 1, {"", "", "", "HK HA H8 C6"}, 3, "H10 H6 H7", 4, "HA"},
        // Seat 1 leads the trick with its Ace, the opponent seat 4 can't take it: the cheapest.
        {"throwing the cheapest", 1, {"", "", "", "S8 SK S10 C6"}, 1, "SA", 4, "S8"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> hands = c.hands;
        // The seats not named hold cards nobody needs.
        const char* filler[] = {"D6 D7", "D8 D9", "S6 S9", "S6 S9"};
        for (int32_t s = 0; s < 4; ++s)
            if (hands[static_cast<size_t>(s)].empty()) hands[static_cast<size_t>(s)] = filler[s];
        position(c.mode, hands, c.leader, c.trick, c.seat);
        EXPECT_EQ(faceAt(c.seat, jasski::chooseCard()), c.card) << c.name;
    }
}

TEST_F(JassAITest, CanTakeTrickAndTheHelpers) {
    start();
    // Seat 1 leads S10, seat 4 (to play) holds the Ace; the next seat 3 holds a trump, seat 2 none.
    position(1, {"D6 D7", "H6 H7", "C6 H8", "SA S6 H9"}, 1, "S10", 4);
    EXPECT_TRUE(jasski::canTakeTrick(4));
    EXPECT_TRUE(jasski::canTakeTrick(3)) << "its trump would take the trick";
    EXPECT_FALSE(jasski::canTakeTrick(2)) << "it must follow with hearts or ... it has no spade and no trump";
    EXPECT_FALSE(jasski::partnerWinsTrick());
    EXPECT_EQ(jasski::trickPointsNow(), 10);
    EXPECT_EQ(jasski::countSuit(4, kPik), 2);
    EXPECT_EQ(faceAt(4, jasski::pickWinningCard()), "SA");
    EXPECT_EQ(faceAt(4, jasski::spieleWertlosePassendeKarte()), "S6");
    EXPECT_TRUE(jasski::isOwnTeam(2));
    EXPECT_FALSE(jasski::isOwnTeam(3));
    EXPECT_EQ(jasski::partnerSeat(4), 2);
    EXPECT_EQ(jasski::partnerSeat(7), 1);
    EXPECT_TRUE(anyLogHas(" kann seinen Partnerspieler nicht bestimmen!"));
    // With three cards in the trick a seat that is not the current one can no longer take it.
    position(1, {"D6 D7", "H6 H7", "CJ H8", "SA S6 H9"}, 3, "S10 S7 S8", 4);
    EXPECT_FALSE(jasski::canTakeTrick(3));
    EXPECT_TRUE(jasski::trickHasThree());
}

TEST_F(JassAITest, TheRandomLegalWalkFindsTheOnlyLegalCard) {
    start();
    position(1, {"D6 D7", "H6 H7", "C6 H8", "H9 S6 D8 SA C7"}, 1, "S10", 4);
    cg.gs.bl.mayPlayCard = 1;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rng::setSeed(seed);
        const std::string f = faceAt(4, jasski::randomLegalCard());
        EXPECT_TRUE(f == "S6" || f == "SA" || f == "C7") << f;
    }
}

TEST_F(JassAITest, TheSearchCountsTheTrickForTheOwnTeamWithStoeck) {
    start({{"stoeckOn", "1"}});
    // Herz is trump. Seat 1 led the S10; seat 4 tries each card; seat 3 (the opponent's partner
    // ... of seat 1) and seat 2 (seat 4's partner) follow with their real hands.
    position(3, {"", "HQ SA", "SK D6", "S6 SJ"}, 1, "S10", 4);
    THand trick = st().trick;
    TCardCode c = card("S6");
    c.id = 4;
    skat_1::handaddk(trick, c);
    int32_t recursions = 0;
    // After S6: seat 3 plays SK (its only spade), seat 2 picks SA (takes 10 + 4 + 11) or trumps with
    // the Queen (10 + 4 + 3): the maximum for seat 4's team is SA's 25.
    EXPECT_EQ(jasski::searchTrick(trick, 4, 4, recursions), 25);
    EXPECT_EQ(trick.anz, 2) << "the trick comes back as it was";
    EXPECT_GT(recursions, 1);
    // With Stöck pending (state 1) the partner's trump Queen adds 20: 17 + 20 beats 25.
    st().seats[2].stoeck[3] = 1;
    recursions = 0;
    EXPECT_EQ(jasski::searchTrick(trick, 4, 4, recursions), 37);
    st().seats[2].stoeck[3] = 0;
}

// Team 1 to play in a trick of Herz trumps: the trump Queen led by seat 3 (or seat 1), the six
// of seat 2 (or 4); the seat to play must play its King (7 points in the trick once the last seat
// throws its six rather than its Ace).
void winningPosition(int32_t seat) {
    if (seat == 1)
        JassAITest::position(3, {"HK D8", "H6", "HQ", "SA S6"}, 3, "HQ H6", 1);
    else
        JassAITest::position(3, {"HQ", "SA S6", "HK D8", "H6"}, 1, "HQ H6", 3);
    for (int32_t s = 0; s <= 4; ++s)
        st().seats[s] = TJassSeat();
}

TEST_F(JassAITest, TheWinningCardNeedsTheTargetWithWeisAndStoeckPotentials) {
    start({{"targetPoints", "500"}});
    struct Case {
        const char* name;
        int32_t total, weis, stoeck;
        bool found;
    } cases[] = {
        {"far from the target", 300, 0, 0, false},   {"the trick reaches it", 493, 0, 0, true},
        {"with the team's Weis", 450, 50, 0, true},  {"with the partner's Stöck", 475, 0, 20, true},
        {"the Weis not enough", 400, 50, 0, false},  {"just short", 492, 0, 0, false},
    };
    for (const Case& c : cases) {
        winningPosition(1);
        cg.gs.seatTotals[1] = cg.gs.seatTotals[3] = c.total;
        cg.gs.seatTotals[2] = cg.gs.seatTotals[4] = 0;
        st().trickNumber = c.weis > 0 ? 0 : 3;
        st().seats[3].announcedWeis = c.weis;
        st().seats[2].announcedWeis = c.weis > 0 ? 20 : 0;
        if (c.stoeck) {
            st().seats[3].stoeck[3] = 2;
            st().seats[3].pendingStoeck = 20;
        }
        const int32_t p = jasski::findWinningCard(false);
        EXPECT_EQ(p != 0, c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(faceAt(1, p), "HK") << c.name;
        }
        EXPECT_EQ(st().trick.anz, 2) << "the trick is restored";
    }
    EXPECT_TRUE(anyLogHas("HAT EINE KARTE GEFUNDEN MIT DER ER DIE PARTIE GEWINNEN KANN"));
    EXPECT_TRUE(anyLogHas("- Potent. Stöckpunkte: 20"));
}

TEST_F(JassAITest, SeatThreeSearchesAtEveryLevelOthersOnlyAtTheThird) {
    start({{"targetPoints", "500"}});
    struct Case {
        int32_t seat, level;
        bool searches;
    } cases[] = {{1, 1, false}, {1, 2, false}, {1, 3, true}, {3, 1, true}, {3, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " at level " + std::to_string(c.level));
        winningPosition(c.seat);
        cg.gs.seatTotals[1] = cg.gs.seatTotals[3] = 495;
        cg.gs.seatSettings[c.seat][0] = c.level;
        TBlender& bl = cg.gs.bl;
        bl.choicesShown = 0;
        bl.choiceCount = 0;
        bl.pendingDecision = jass::kDecisionPlay;
        bl.mayPlayCard = 1;
        bl.inputState = 2;
        logged.clear();
        jasski::aiStep();
        EXPECT_EQ(anyLogHas("Spieler " + std::to_string(c.seat) + " HAT EINE KARTE GEFUNDEN"), c.searches);
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        EXPECT_EQ(faceAt(c.seat, cg.gs.bl.res_ii), "HK");
    }
}

TEST_F(JassAITest, ALevelOneMatchPlaysAtRandomSometimesButNeverSeatThree) {
    driver::Options o;
    o.seed = 77;
    o.players = 4;
    o.levels = {1, 1, 1, 1};
    o.options = {{"targetPoints", "500"}};
    ASSERT_TRUE(d.startMatch(gameid::kJass, o));
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 5; }, 40000, &why)) << why;
    EXPECT_TRUE(anyLogHas("ist Anfänger und spielt zufällig eine passende Karte die "));
    for (const std::string& l : logged)
        EXPECT_EQ(l.rfind("Spieler 3 ist Anfänger", 0), std::string::npos) << "seat 3 never plays at random";
}

}  // namespace jass_ai_test
