// Hearts's rules on hand-worked cases, and its flow played through the real controller by the
// headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/hearts.h"
#include "games/tricks/hearts_cards.h"
#include "support/scoped_env.h"
#include "support/table_projection.h"
#include "support/tempdir.h"

namespace {

using heartscards::card;
using heartscards::faces;
using heartscards::list;
using heartscards::setPile;

THeartsState& st() {
    return cg.gs.hearts;
}

// --- Cards --------------------------------------------------------------------------------------

TEST(HeartsRules, CardOrdersWeighClubsSpadesHeartsDiamondsAndTheSecondRunsBackwards) {
    struct Case {
        const char* card;
        int32_t main, second;
    } cases[] = {
        {"C2", 9 + 120, 120 - 9 + 25},  {"CA", 21 + 120, 120 - 21 + 25}, {"S10", 17 + 60, 60 - 17 + 25},
        {"SQ", 19 + 60, 60 - 19 + 25}, {"H7", 14 + 30, 30 - 14 + 25},   {"HJ", 18 + 30, 30 - 18 + 25},
        {"D6", 13 + 90, 90 - 13 + 25}, {"DK", 20 + 90, 90 - 20 + 25},
    };
    hearts::setCardOrder();
    for (const Case& c : cases) {
        const TCardCode k = card(c.card);
        EXPECT_EQ(hearts::mainOrder(k), c.main) << c.card;
        EXPECT_EQ(hearts::secondOrder(k), c.second) << c.card;
        EXPECT_EQ(cardPriority[k.suit][k.rank], c.main) << c.card;
        EXPECT_EQ(cardPriority0[k.suit][k.rank], c.second) << c.card;
    }
    // Every rank of a suit lies above the one below it and below every card of a heavier suit.
    EXPECT_LT(hearts::mainOrder(card("HA")), hearts::mainOrder(card("S2")));
    EXPECT_LT(hearts::mainOrder(card("SA")), hearts::mainOrder(card("D2")));
    EXPECT_LT(hearts::mainOrder(card("DA")), hearts::mainOrder(card("C2")));
    EXPECT_EQ(hearts::rankValue(kRankJoker), 22);
}

TEST(HeartsRules, PenaltiesAreOnePerHeartAndThirteenForTheQueenOfPikTwentySixInAll) {
    THand64 deck;
    central::deck52(deck);
    int32_t total = 0, counted = 0;
    for (int32_t i = 1; i <= deck.count; ++i) {
        const int32_t p = hearts::penaltyPoints(deck.k[i]);
        total += p;
        counted += p > 0;
    }
    EXPECT_EQ(total, 26);
    EXPECT_EQ(counted, 14);
    EXPECT_EQ(hearts::penaltyPoints(card("SQ")), 13);
    EXPECT_EQ(hearts::penaltyPoints(card("HA")), 1);
    EXPECT_EQ(hearts::penaltyPoints(card("SK")), 0);
    EXPECT_EQ(hearts::penaltyPoints(card("CQ")), 0);
}

// --- Passing ------------------------------------------------------------------------------------

TEST(HeartsRules, ThePassDirectionFollowsTheRoundAndNamesTheTargetSeats) {
    struct Case {
        int32_t round, direction;
        std::array<int32_t, 4> targets;  // of seats 1..4
    } cases[] = {
        {0, -1, {2, 3, 4, 1}}, {1, 1, {4, 1, 2, 3}}, {2, 2, {3, 4, 1, 2}},
        {3, 0, {1, 2, 3, 4}},  {4, -1, {2, 3, 4, 1}}, {7, 0, {1, 2, 3, 4}}, {10, 2, {3, 4, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hearts::passDirectionOf(c.round), c.direction) << c.round;
        for (int32_t s = 1; s <= 4; ++s)
            EXPECT_EQ(hearts::passTarget(s, c.direction), c.targets[static_cast<size_t>(s - 1)])
                << "round " << c.round << " seat " << s;
        cg.gs.gamesPlayed = c.round;
        EXPECT_EQ(hearts::isPassLeft(), c.direction == -1);
        EXPECT_EQ(hearts::isPassRight(), c.direction == 1);
        EXPECT_EQ(hearts::isPassAcross(), c.direction == 2);
        EXPECT_EQ(hearts::isNoPass(), c.direction == 0);
    }
    cg.gs.gamesPlayed = 0;
}

TEST(HeartsRules, APassIsThreeDifferentCardsOfTheSeatsOwnHand) {
    const THand hand = list("C2 C5 SQ H4 DA");
    auto pass = [](std::initializer_list<std::pair<const char*, int>> cards) {
        THand p;
        for (auto [face, at] : cards) {
            TCardCode c = card(face);
            c.id = static_cast<int16_t>(at);
            skat_1::handaddk(p, c);
        }
        return p;
    };
    EXPECT_TRUE(hearts::isValidPass(pass({{"C2", 1}, {"SQ", 3}, {"DA", 5}}), hand));
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"SQ", 3}}), hand)) << "two cards";
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"SQ", 3}, {"DA", 5}, {"H4", 4}}), hand)) << "four";
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"C2", 1}, {"DA", 5}}), hand)) << "one card twice";
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"SQ", 3}, {"DA", 6}}), hand)) << "beyond the hand";
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"SQ", 3}, {"DA", 0}}), hand)) << "position 0";
    EXPECT_FALSE(hearts::isValidPass(pass({{"C2", 1}, {"SA", 3}, {"DA", 5}}), hand)) << "a card not held there";
}

// --- The legal cards ----------------------------------------------------------------------------

TEST(HeartsRules, LegalCardsForTheLeadTheFirstTrickAndUnbrokenHearts) {
    struct Case {
        const char* name;
        const char* hand;
        const char* lead;  // "" when the seat leads
        bool broken;
        const char* legal;
    } cases[] = {
        {"the first lead is the two of clubs", "C2 C5 SQ H4 H9 DA D3 S2 S5 C9 CK HA D10", "", false, "C2"},
        {"hearts not broken are no lead", "C5 SQ H4 H9 DA", "", false, "C5 SQ DA"},
        {"broken hearts may be led", "C5 SQ H4 H9 DA", "", true, "C5 SQ H4 H9 DA"},
        {"only hearts left may be led", "H4 H9 HA", "", false, "H4 H9 HA"},
        {"the led suit must be followed", "C5 SQ H4 C9 DA", "C10", false, "C5 C9"},
        {"without the suit any card", "C5 SQ H4 C9", "D10", true, "C5 SQ H4 C9"},
        {"the first trick without the suit and no penalty card",
         "SQ H4 H9 HA H2 H3 H5 H6 H7 H8 H10 HJ DA", "C7", false, "DA"},
        {"the first trick with nothing but penalty cards", "SQ H4 H9 HA H2 H3 H5 H6 H7 H8 H10 HJ HQ", "C7",
         false, "SQ H4 H9 HA H2 H3 H5 H6 H7 H8 H10 HJ HQ"},
    };
    for (const Case& c : cases) {
        const THand hand = list(c.hand);
        const bool leading = std::string(c.lead).empty();
        const THand legal = hearts::legalCards(hand, leading, leading ? TCardCode() : card(c.lead), c.broken);
        EXPECT_EQ(faces(legal), c.legal) << c.name;
        for (int32_t i = 1; i <= legal.anz; ++i)
            EXPECT_TRUE(equalCard(hand.k[legal.k[i].id], legal.k[i])) << c.name << ": ids are hand positions";
    }
    // In the first trick without the led suit the clean cards stay, hearts and the Queen go.
    const THand first = list("C5 SQ H4 H9 DA D3 S2 S5 C9 CK HA D10 S3");
    EXPECT_EQ(faces(hearts::legalCards(first, false, card("D7"), false)), "DA D3 D10");
    const THand noDiamond = list("C5 SQ H4 H9 DA D3 S2 S5 C9 CK HA D10 S3");
    EXPECT_EQ(faces(hearts::legalCards(noDiamond, false, card("S7"), false)), "S2 S5 S3") << "the Queen stays out";
    const THand noSuit = list("C5 SQ H4 H9 C2 C3 CA S5 C9 CK HA C10 S3");
    EXPECT_EQ(faces(hearts::legalCards(noSuit, false, card("D7"), false)), "C5 C2 C3 CA S5 C9 CK C10 S3");
}

TEST(HeartsRules, FollowRuleAndTheCardThatTakesTheTrick) {
    const THand hand = list("C5 SQ H4");
    EXPECT_TRUE(hearts::followRule(hand, card("SQ"), TCardCode()));
    EXPECT_TRUE(hearts::followRule(hand, card("C5"), card("CA")));
    EXPECT_FALSE(hearts::followRule(hand, card("SQ"), card("CA")));
    EXPECT_TRUE(hearts::followRule(hand, card("H4"), card("DA")));

    struct Case {
        const char* trick;
        int32_t best;
    } cases[] = {
        {"C5 C9 CA C2", 3}, {"C5 DA HA SA", 1}, {"H2 H10 HJ H9", 3}, {"S3 SQ C10 SK", 4}, {"D7", 1}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hearts::bestTrickCard(list(c.trick)), c.best) << c.trick;
}

// --- Scoring ------------------------------------------------------------------------------------

hearts::SeatCards split(const std::array<const char*, 4>& seats) {
    hearts::SeatCards cards;
    for (int32_t s = 1; s <= 4; ++s)
        cards[static_cast<size_t>(s)] = list(seats[static_cast<size_t>(s - 1)]);
    return cards;
}

std::string allCards() {
    THand64 deck;
    central::deck52(deck);
    std::string s;
    for (int32_t i = 1; i <= deck.count; ++i)
        s += (i > 1 ? " " : "") + heartscards::face(deck.k[i]);
    return s;
}

TEST(HeartsRules, MoonAndSunWithAndWithoutTheOptionAndTheRoundPoints) {
    const std::string all = allCards();
    const std::string penalties = "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK HA";
    struct Case {
        const char* name;
        std::array<const char*, 4> seats;
        bool option;
        int32_t sun, moon;
        std::array<int32_t, 4> points;
        int32_t winner;
    } cases[] = {
        {"an ordinary round", {"SQ H2", "H3 H4 H5 C2", "H6 H7 H8 H9 H10 HJ", "HQ HK HA D2"}, false, 0, 0,
         {14, 3, 6, 3}, 2},
        {"the moon", {"C2", penalties.c_str(), "D3", ""}, false, 0, 2, {26, 0, 26, 26}, 2},
        {"the moon counts with the sun option when nobody takes all", {"C2", penalties.c_str(), "D3", ""}, true, 0,
         2, {26, 0, 26, 26}, 2},
        {"every card without the option is a moon", {"", "", all.c_str(), ""}, false, 0, 3, {26, 26, 0, 26}, 3},
        {"every card with the option is the sun", {"", "", all.c_str(), ""}, true, 3, 0, {52, 52, 0, 52}, 3},
        {"equal points: the first of them wins", {"H2", "H3", "SQ", "H4"}, false, 0, 0, {1, 1, 13, 1}, 1},
    };
    for (const Case& c : cases) {
        const hearts::SeatCards cards = split(c.seats);
        const int32_t sun = hearts::sunShooterOf(cards, c.option);
        const int32_t moon = hearts::moonShooterOf(cards, sun);
        EXPECT_EQ(sun, c.sun) << c.name;
        EXPECT_EQ(moon, c.moon) << c.name;
        std::array<int32_t, 5> points{};
        for (int32_t s = 1; s <= 4; ++s) {
            points[static_cast<size_t>(s)] = hearts::roundPointsOf(cards, s, sun, moon);
            EXPECT_EQ(points[static_cast<size_t>(s)], c.points[static_cast<size_t>(s - 1)]) << c.name << " seat " << s;
        }
        EXPECT_EQ(hearts::roundWinner(points), c.winner) << c.name;
    }
}

// --- Through the controller ---------------------------------------------------------------------

class HeartsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_CONFIG_HOME", home.path());
    }
    void TearDown() override {
        gameoptions::setReader(gameid::kHearts, nullptr);
        driver::unregisterGames();
    }

    void start(std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 4;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kHearts, o));
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        settle();
    }

    // Frames until a decision is open or the round is over.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 5000, &why)) << why;
    }

    // The seat passes the cards at these hand positions.
    void pass(std::initializer_list<int32_t> positions) {
        const int32_t seat = cg.gs.akspieler;
        THand p;
        for (int32_t at : positions) {
            TCardCode c = at >= 1 && at <= spieler[seat].count ? spieler[seat].k[at].code() : TCardCode{1, 1, 0};
            c.id = static_cast<int16_t>(at);
            skat_1::handaddk(p, c);
        }
        cg.submitMove(movesink::mkCardList, 0, 0, &p);
        cg.submitMove(movesink::mkAnswer, 0, hearts::kAnswerPass);
        settle();
    }

    void playAt(int32_t position) {
        cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, position);
        settle();
    }

    // Every seat passes its first three cards; then the first legal card until the round ends.
    void playRound() {
        while (cg.gs.phase == 4 && cg.gs.bl.pendingDecision >= 114 && cg.gs.bl.pendingDecision <= 116)
            pass({1, 2, 3});
        while (cg.gs.phase == 4) {
            ASSERT_GE(st().legal.anz, 1);
            playAt(st().legal.k[1].id);
        }
    }

    static int32_t holderOf(const char* face) {
        const TCardCode c = card(face);
        for (int32_t s = 1; s <= 4; ++s)
            for (int32_t i = 1; i <= spieler[s].count; ++i)
                if (equalCard(spieler[s].k[i].code(), c)) return s;
        return 0;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
    driver::Driver d;
};

TEST_F(HeartsFlowTest, ThePassMovesThreeCardsToTheTargetAndTheTwoOfClubsLeads) {
    start();
    ASSERT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(cg.playerCount, 4);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(spieler[s].count, 13);
    // Round 0 passes to the left: each seat's first three cards end in the next seat's hand.
    std::array<THand, 5> passed;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t seat = cg.gs.akspieler;
        EXPECT_EQ(seat, k + 1);
        EXPECT_EQ(cg.gs.bl.pendingDecision, seat == 1 ? 114 : 116);
        for (int32_t i = 1; i <= 3; ++i)
            skat_1::handaddk(passed[static_cast<size_t>(seat)], spieler[seat].k[i].code());
        pass({1, 2, 3});
    }
    ASSERT_EQ(cg.gs.bl.pendingDecision == 117 || cg.gs.bl.pendingDecision == 118, true);
    for (int32_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(spieler[s].count, 13) << s;
        EXPECT_EQ(spieler[s + 6].count, 0) << "the tray is empty again";
        const int32_t target = s % 4 + 1;
        for (int32_t i = 1; i <= 3; ++i) {
            bool there = false;
            for (int32_t j = 1; j <= spieler[target].count; ++j)
                there = there || equalCard(spieler[target].k[j].code(), passed[static_cast<size_t>(s)].k[i]);
            EXPECT_TRUE(there) << "seat " << s << "'s card reached seat " << target;
        }
    }
    EXPECT_EQ(cg.gs.akspieler, holderOf("C2"));
    EXPECT_EQ(faces(st().legal), "C2");
}

TEST_F(HeartsFlowTest, ABadPassOrAnIllegalCardIsRefusedAndTheSameDecisionAskedAgain) {
    start();
    const int32_t seat = cg.gs.akspieler;
    struct Case {
        const char* name;
        std::vector<int32_t> positions;
    } cases[] = {{"two cards", {1, 2}}, {"one card twice", {1, 1, 2}}, {"beyond the hand", {1, 2, 14}},
                 {"four cards", {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        THand p;
        for (int32_t at : c.positions) {
            TCardCode k = at <= spieler[seat].count ? spieler[seat].k[at].code() : TCardCode{1, 1, 0};
            k.id = static_cast<int16_t>(at);
            skat_1::handaddk(p, k);
        }
        cg.submitMove(movesink::mkCardList, 0, 0, &p);
        cg.submitMove(movesink::mkAnswer, 0, hearts::kAnswerPass);
        settle();
        EXPECT_EQ(cg.gs.akspieler, seat) << c.name;
        EXPECT_EQ(spieler[seat].count, 13) << c.name;
        EXPECT_EQ(cg.gs.bl.inputState, 2) << c.name;
        EXPECT_EQ(cg.gs.bl.pendingDecision, 114) << c.name;
    }
    // A card play while the pass is open is no pass either.
    playAt(1);
    EXPECT_EQ(spieler[seat].count, 13);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 114);

    for (int32_t k = 0; k < 4; ++k)
        pass({1, 2, 3});
    const int32_t leader = cg.gs.akspieler;
    int32_t illegal = 0;
    for (int32_t i = 1; i <= spieler[leader].count && illegal == 0; ++i)
        if (!hearts::isTwoOfClubs(spieler[leader].k[i].code())) illegal = i;
    for (int32_t position : {illegal, 0, 14, -3}) {
        playAt(position);
        EXPECT_EQ(cg.gs.akspieler, leader) << position;
        EXPECT_EQ(spieler[leader].count, 13) << position;
        EXPECT_EQ(spieler[pileTrick].count, 0) << position;
    }
    playAt(st().legal.k[1].id);
    EXPECT_EQ(spieler[leader].count, 12);
    EXPECT_EQ(faces(st().trick), "C2");
}

TEST_F(HeartsFlowTest, FourRoundsPassLeftRightAcrossThenNotAtAllAndScoreTwentySixEach) {
    start({{"roundsLimit", "4"}});
    const int32_t directions[] = {-1, 1, 2, 0};
    for (int32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            d.nextGame();
            for (int32_t s = 1; s <= 4; ++s)
                cg.seats[s].kind = kSeatLocalHuman;
            settle();
        }
        EXPECT_EQ(cg.gs.gamesPlayed, round);
        EXPECT_EQ(st().passDirection, directions[round]);
        if (directions[round] == 0) {
            EXPECT_EQ(cg.gs.akspieler, holderOf("C2")) << "no passing: the two of clubs leads at once";
            EXPECT_EQ(faces(st().legal), "C2");
        } else {
            const int32_t expected[] = {114, 115, 116};
            EXPECT_EQ(cg.gs.bl.pendingDecision, expected[round]);
        }
        const size_t before = d.results.size();
        playRound();
        ASSERT_EQ(d.results.size(), before + 1);
        const TGameResult& r = d.results.back();
        int32_t sum = 0;
        for (int32_t s = 1; s <= 4; ++s)
            sum += r.points[s];
        const bool shot = st().moonShooter != 0;
        EXPECT_EQ(sum, shot ? 78 : 26);
        EXPECT_EQ(st().tricksPlayed, 13);
        // The hands lie open, holding the penalty cards each seat took: 14 in all.
        int32_t shown = 0;
        for (int32_t s = 1; s <= 4; ++s) {
            shown += spieler[s].count;
            EXPECT_TRUE(hearts::isHandOpen(s));
        }
        EXPECT_EQ(shown, 14);
    }
    EXPECT_TRUE(d.matchOver());
    EXPECT_TRUE(hearts::isMatchOver(nullptr));
}

TEST_F(HeartsFlowTest, MatchEndAndItsCaptionByEachLimit) {
    start();
    struct Case {
        int32_t rounds, points, played, highest;
        bool over;
        const char* caption;
    } cases[] = {
        {10, 99999, 9, 80, false, "f_dialog_spiellisterunden1"},
        {10, 99999, 10, 80, true, "f_dialog_spiellisterunden1"},
        {99999, 100, 30, 99, false, "f_dialog_spiellistepunkte"},
        {99999, 100, 30, 100, true, "f_dialog_spiellistepunkte"},
        {99999, 0, 30, 500, false, "f_dialog_spielegespielt"},
        {99999, 99999, 1, 500, false, "f_dialog_spielgespielt"},
    };
    for (const Case& c : cases) {
        st().roundsLimit = c.rounds;
        st().pointsLimit = c.points;
        cg.gs.gamesPlayed = c.played;
        for (int32_t s = 1; s <= 4; ++s)
            cg.gs.seatTotals[s] = s == 3 ? c.highest : 0;
        EXPECT_EQ(hearts::isMatchOver(nullptr), c.over) << c.rounds << "/" << c.points;
        d.fragments.clear();
        hearts::matchProgressText(nullptr);
        bool asked = false;
        for (const std::string& f : d.fragments)
            asked = asked || f == c.caption;
        EXPECT_TRUE(asked) << c.caption;
    }
}

TEST_F(HeartsFlowTest, TheResultTextNamesEverySeatsPoints) {
    start();
    TGameResult r;
    r.winner = 2;
    r.points[1] = 13;
    r.points[2] = 0;
    r.points[3] = 7;
    r.points[4] = 6;
    const std::string text = hearts::resultText(r);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_NE(text.find(resultsheet::seatName(s) + ": "), std::string::npos) << s;
    EXPECT_NE(text.find("\r\r"), std::string::npos);
    r.skip = 1;
    EXPECT_EQ(hearts::resultText(r), "");
}

TEST_F(HeartsFlowTest, TheHighscoreTakesTotalsFromZeroUpTheLowerTheBetter) {
    start();
    auto& table = cg.highscores[gameid::kHearts][1];
    for (int32_t p = 1; p <= 10; ++p) {
        table[p] = THighscoreEntry();
        table[p].place = static_cast<uint8_t>(p);
        table[p].score = p <= 3 ? 20 * p : 0;  // 20, 40, 60, then empty places
        table[p].empty = p <= 3 ? 0 : 1;
    }
    struct Case {
        int32_t total, place;
    } cases[] = {{0, 1}, {25, 3}, {500, 6}, {-1, 0}};
    for (const Case& c : cases) {
        cg.gs.seatWinPoints[1] = c.total;
        d.fragments.clear();
        const std::string line = hearts::highscoreText();
        bool told = false;
        for (const std::string& f : d.fragments)
            told = told || f == "f_dialog_hs_habenplatz";
        EXPECT_EQ(told, c.place != 0) << c.total;
        if (c.place == 0) {
            EXPECT_EQ(line, "") << c.total;
            continue;
        }
        EXPECT_EQ(table[c.place].score, c.total) << c.total;
        EXPECT_EQ(table[c.place].empty, 0) << c.total;
    }
    // 0 came first, then 25 between 20 and 40, then 500 into the first empty place.
    EXPECT_EQ(table[1].score, 0);
    EXPECT_EQ(table[2].score, 20);
    EXPECT_EQ(table[3].score, 25);
    EXPECT_EQ(table[4].score, 40);
    EXPECT_EQ(table[5].score, 60);
}

TEST_F(HeartsFlowTest, TheQueenOfPikBreaksNoHeartsAndAnyHeartDoesWithItsSounds) {
    start({}, 11);
    for (int32_t k = 0; k < 4; ++k)
        pass({1, 2, 3});
    // A hand-made first trick: seat 1 leads the two of clubs, seat 2 has no club.
    setPile(1, "C2 C3 C4 C5 C6 C7 C8 C9 C10 CJ CQ CK CA");
    setPile(2, "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK");
    setPile(3, "D2 D3 D4 D5 D6 D7 D8 D9 D10 DJ DQ DK DA");
    setPile(4, "S2 S3 S4 S5 S6 S7 S8 S9 S10 SJ SK SA HA");
    cg.gs.akspieler = 1;
    cg.gs.subState = 4;
    cg.gs.bl.inputState = 0;
    settle();
    EXPECT_EQ(faces(st().legal), "C2");
    playAt(1);
    EXPECT_EQ(faces(st().legal), "SQ H2 H3 H4 H5 H6 H7 H8 H9 H10 HJ HQ HK") << "nothing else is left";
    d.sounds.clear();
    playAt(1);  // the Queen of Pik
    EXPECT_EQ(st().heartsBroken, 0);
    ASSERT_FALSE(d.sounds.empty());
    bool queenSound = false;
    for (const driver::Sound& s : d.sounds)
        queenSound = queenSound || s.effect == 32;
    EXPECT_TRUE(queenSound);
    playAt(1);  // seat 3: a diamond
    EXPECT_EQ(faces(st().legal), "S2 S3 S4 S5 S6 S7 S8 S9 S10 SJ SK SA") << "the heart stays out of the first trick";
    playAt(1);
    EXPECT_EQ(cg.gs.akspieler, 1) << "the two of clubs is the only club: it takes the trick";
    EXPECT_EQ(spieler[7].count, 4);
    EXPECT_EQ(faces(st().legal), "C3 C4 C5 C6 C7 C8 C9 C10 CJ CQ CK CA") << "hearts are not broken";
    playAt(1);
    d.sounds.clear();
    playAt(1);  // seat 2 plays a heart while hearts are unbroken
    EXPECT_EQ(st().heartsBroken, 1);
    bool heartSound = false;
    for (const driver::Sound& s : d.sounds)
        heartSound = heartSound || s.effect == 2;
    EXPECT_TRUE(heartSound);
}

TEST_F(HeartsFlowTest, AtTheRoundsEndEachSeatsPenaltyCardsFlyIntoARowBeforeItATenthOfASecondApart) {
    start({}, 7);
    for (int32_t k = 0; k < 4; ++k)
        pass({1, 2, 3});
    // The first legal card until the last trick is taken, up to the step that lays the rows.
    std::string why;
    for (;;) {
        ASSERT_TRUE(d.runUntil(
            [] { return cg.gs.bl.inputState == 2 || (cg.gs.stepCounter == 99 && cg.gs.subState == 8); }, 5000, &why))
            << why;
        if (cg.gs.stepCounter == 99) break;
        ASSERT_GE(st().legal.anz, 1);
        cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, st().legal.k[1].id);
    }
    ASSERT_EQ(glu::moveQueueCount, 0);
    // What each seat took: its row is its hearts from the two up, then the Queen of Pik.
    std::array<std::string, 5> rows;
    std::array<int32_t, 5> won{};
    int32_t penaltyCards = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        ASSERT_EQ(spieler[s].count, 0);
        won[s] = spieler[s + 6].count;
        THand hearts, queen;
        for (int32_t i = 1; i <= won[s]; ++i) {
            const TCardCode c = spieler[s + 6].k[i].code();
            if (hearts::isQueenOfSpades(c)) skat_1::handaddk(queen, c);
            if (c.suit == kHerz) skat_1::handaddk(hearts, c);
        }
        std::sort(&hearts.k[1], &hearts.k[1] + hearts.anz,
                  [](TCardCode a, TCardCode b) { return hearts::rankValue(a.rank) < hearts::rankValue(b.rank); });
        rows[s] = faces(hearts) + (queen.anz ? (hearts.anz ? " SQ" : "SQ") : "");
        penaltyCards += hearts.anz + queen.anz;
    }
    ASSERT_EQ(penaltyCards, 14);

    // The step that ends the round queues the rows: seat after seat, card after card, 0.1 s apart,
    // each from the seat's won pile into its empty hand.
    cg.step();
    ASSERT_EQ(glu::moveQueueCount, penaltyCards);
    std::array<std::string, 5> flown;
    for (int32_t q = 1; q <= glu::moveQueueCount; ++q) {
        const TCardMove& m = glu::moveQueue[q];
        const int32_t seat = m.fromPile - 6;
        ASSERT_TRUE(seat >= 1 && seat <= 4) << m.fromPile;
        EXPECT_EQ(m.toPile, -seat);
        const TCard& c = spieler[m.fromPile].k[m.fromIndex];
        EXPECT_NEAR(c.flight.startDelay, 0.1f * static_cast<float>(q - 1), 1e-4) << q;
        flown[seat] += (flown[seat].empty() ? "" : " ") + heartscards::face(c.code());
    }
    EXPECT_EQ(cg.gs.bl.awaitArrival, 3) << "the round's end waits for the last card";
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 5; }, 5000, &why)) << why;

    // The rows lie open in the hands; the won piles keep the rest, closed.
    int32_t points = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(flown[s], rows[s]);
        THand hand;
        for (int32_t i = 1; i <= spieler[s].count; ++i)
            skat_1::handaddk(hand, spieler[s].k[i].code());
        EXPECT_EQ(faces(hand), rows[s]);
        EXPECT_EQ(spieler[s].count + spieler[s + 6].count, won[s]);
        for (int32_t i = 1; i <= spieler[s + 6].count; ++i)
            EXPECT_EQ(hearts::penaltyPoints(spieler[s + 6].k[i].code()), 0);
        EXPECT_TRUE(hearts::isHandOpen(s));
        EXPECT_FALSE(hearts::isHandOpen(s + 6));
        points += d.results.back().points[s];
    }
    EXPECT_TRUE(points == 26 || points == 78) << points;
}

// The rows at the round's end as a player sees them, in the smallest window and a wide one: every
// row of the computer seats inside the window, the player's as high as its hand is held; no card
// over a name plate or portrait, and no row over another seat's. Two deals: a long row beside a
// seat, and rows at all three computer seats. The rows are measured after the table was laid out
// again for the window, as a resize does.
TEST_F(HeartsFlowTest, TheRowsAtTheRoundsEndLieInSightClearOfThePlatesPortraitsAndEachOther) {
    struct Window {
        int32_t w, h;
    };
    auto text = [](const testsupport::WindowBox& b) {
        return std::to_string(static_cast<int>(b.left)) + ".." + std::to_string(static_cast<int>(b.right)) + " x " +
               std::to_string(static_cast<int>(b.bottom)) + ".." + std::to_string(static_cast<int>(b.top));
    };
    auto overlap = [](const testsupport::WindowBox& a, const testsupport::WindowBox& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    struct Deal {
        uint32_t seed;
        int32_t longest;       // cards in the longest row of seats 2..4
        int32_t seatsWithRows;  // among seats 2..4
    };
    for (const Deal deal : {Deal{7, 9, 2}, Deal{2, 5, 3}}) {
        SCOPED_TRACE("seed " + std::to_string(deal.seed));
        start({}, deal.seed);
        for (int32_t k = 0; k < 4; ++k)
            pass({1, 2, 3});
        std::string why;
        while (cg.gs.phase == 4) {
            ASSERT_GE(st().legal.anz, 1);
            cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, st().legal.k[1].id);
            settle();
        }
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 5 && glu::moveQueueCount == 0; }, 5000, &why)) << why;
        int32_t longest = 0, seatsWithRows = 0;
        for (int32_t s = 2; s <= 4; ++s) {
            longest = std::max(longest, spieler[s].count);
            seatsWithRows += spieler[s].count > 0;
        }
        ASSERT_EQ(longest, deal.longest);
        ASSERT_EQ(seatsWithRows, deal.seatsWithRows);

        for (const Window win : {Window{640, 480}, Window{1280, 720}}) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
            const testsupport::TableProjection table(win.w, win.h);
            std::array<std::vector<testsupport::WindowBox>, 5> rows;
            for (int32_t s = 1; s <= 4; ++s) {
                rows[s] = table.cardBoxes(s);
                EXPECT_EQ(static_cast<int32_t>(rows[s].size()), spieler[s].count) << "seat " << s;
            }
            for (int32_t s = 1; s <= 4; ++s)
                for (size_t k = 0; k < rows[s].size(); ++k) {
                    const testsupport::WindowBox& c = rows[s][k];
                    const std::string card =
                        "seat " + std::to_string(s) + " card " + std::to_string(k + 1) + " " + text(c);
                    EXPECT_TRUE(c.left >= 0 && c.right <= win.w && c.top <= win.h) << card << " leaves the window";
                    if (s == 1)
                        EXPECT_GE(c.top + c.bottom, 0) << card << ": less than half of it in the window";
                    else
                        EXPECT_GE(c.bottom, 0) << card << " leaves the window";
                    for (int32_t f = 2; f <= 4; ++f) {
                        const testsupport::WindowBox face = table.plateAndPortrait(f, 144);
                        EXPECT_FALSE(overlap(c, face))
                            << card << " lies over seat " << f << "'s plate and portrait " << text(face);
                    }
                    for (int32_t o = s + 1; o <= 4; ++o)
                        for (const testsupport::WindowBox& other : rows[o])
                            EXPECT_FALSE(overlap(c, other)) << card << " lies over seat " << o << "'s row at " << text(other);
                }
        }
    }
}

}  // namespace

namespace {

// Computer seats of one level play seeded matches: every card they play was among their legal
// cards when their turn opened, and every round hands out 26 points (78 after a moon, 156 after
// a sun).
TEST(HeartsSelfPlay, EveryLevelPlaysOnlyLegalCardsAndEachRoundHandsOutItsPoints) {
    driver::registerKnownGames();
    for (int32_t level = 1; level <= 3; ++level)
        for (const char* sun : {"0", "1"}) {
            SCOPED_TRACE(std::to_string(level) + " sun " + sun);
            driver::Driver d;
            d.recording = false;
            driver::Options o;
            o.seed = static_cast<uint32_t>(100 + level);
            o.players = 4;
            o.levels = std::vector<int32_t>(4, level);
            o.options = {{"roundsLimit", "4"}, {"sunOption", sun}};
            ASSERT_TRUE(d.startMatch(gameid::kHearts, o));
            THand legal;
            int32_t legalSeat = 0, played = 0, illegal = 0;
            for (int32_t round = 0; round < 4; ++round) {
                if (round > 0) d.nextGame();
                int32_t seen = 0;
                ASSERT_TRUE(d.runUntil(
                    [&] {
                        const THeartsState& h = st();
                        if (cg.gs.phase == 4 && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == 117) {
                            legal = h.legal;
                            legalSeat = cg.gs.akspieler;
                        }
                        if (cg.gs.phase == 4 && h.history.anz > seen) {
                            seen = h.history.anz;
                            const TCardCode c = h.history.k[h.history.anz];
                            bool found = c.id == legalSeat;
                            bool inList = false;
                            for (int32_t i = 1; i <= legal.anz; ++i)
                                inList = inList || equalCard(legal.k[i], c);
                            illegal += !(found && inList);
                            ++played;
                        }
                        return cg.gs.phase == 5;
                    },
                    20000));
            }
            EXPECT_EQ(illegal, 0);
            EXPECT_EQ(played, 4 * 52);
            EXPECT_TRUE(d.matchOver());
            int32_t total = 0;
            for (int32_t s = 1; s <= 4; ++s)
                total += cg.gs.seatTotals[s];
            EXPECT_EQ(total % 26, 0);
            EXPECT_GE(total, 4 * 26);
        }
    driver::unregisterGames();
}

}  // namespace
