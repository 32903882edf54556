// Skat's numbers on hand-worked games: the bid list, game values with every level and factor,
// the overbid test, the doublings, the four scoring systems, Ramsch and the special-game
// triggers with their letters and texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"

namespace {

using testsupport::hand;

// Every fragment shows as its key, so the tests read which pieces a text holds and in what order.
std::string keyOnly(const std::string& key, const std::string& s1, const std::string&, const std::string&,
                    const std::string&) {
    return "<" + key + (s1.empty() ? "" : ":" + s1) + ">";
}

// A finished game of seat 1 as declarer.
struct Played {
    int32_t type;
    const char* dealt;  // the declarer's dealt hand (its matadors)
    int32_t bid;
    uint8_t hand = 0, level = 0;
    int32_t points = 61;  // the declarer's card points, skat included
    bool defendersTookTrick = true;
    bool declarerTookTrick = true;
};

class SkatScoring : public ::testing::Test {
protected:
    testsupport::RunningGame game{gameid::kSkat};
    testsupport::RecordingMsgBox boxes;
    int32_t counters[4] = {};

    void SetUp() override {
        textseam::setFragmentLookup(keyOnly);
        cg.gs.skat = TSkatState();
        cg.gs.gamesPlayed = 0;
        for (int s = 1; s <= 6; ++s) cg.playerNames[s].set("");
        skat::registerRoles();
        skat_1::resetTexts();
        skat::setStatistics(counters);
        for (int s = 1; s <= 3; ++s) skat_1::handClear(skat_1::seatTricks[s]);
        skat_1::handClear(skat_1::skatCards);
    }
    void TearDown() override {
        textseam::setFragmentLookup(nullptr);
        skat::setStatistics(nullptr);
    }

    TSkatGame& g() { return cg.gs.skat.game; }
    TSkatOptions& options() { return cg.gs.skat.options; }

    // Splits the 32 cards: the declarer's tricks worth `points`, the defenders' the rest.
    static void splitPoints(int32_t points, bool defendersTookTrick, bool declarerTookTrick) {
        std::vector<TCardCode> valued, blank;
        for (int r = 1; r <= 8; ++r)
            for (int s = 1; s <= 4; ++s)
                (skat_1::cardPoints[r] > 0 ? valued : blank).push_back(skat_1::makeCard(r, s));
        std::vector<bool> take(valued.size(), false);
        // A subset of the valued cards that sums to the points (depth first, at most 20 cards).
        std::function<bool(size_t, int32_t)> find = [&](size_t i, int32_t left) {
            if (left == 0) return true;
            if (i == valued.size() || left < 0) return false;
            take[i] = true;
            if (find(i + 1, left - skat_1::cardPoints[valued[i].rank])) return true;
            take[i] = false;
            return find(i + 1, left);
        };
        ASSERT_TRUE(find(0, points)) << points;
        THand declarer, defenders;
        for (size_t i = 0; i < valued.size(); ++i) skat_1::handaddk(take[i] ? declarer : defenders, valued[i]);
        for (TCardCode c : blank) skat_1::handaddk(defendersTookTrick ? defenders : declarer, c);
        skat_1::declarerTricks = declarer;
        skat_1::defenderTricks = defenders;
        skat_1::seatTricks[1] = declarerTookTrick ? declarer : THand();
        skat_1::seatTricks[2] = defenders;
        skat_1::seatTricks[3] = THand();
    }

    void play(const Played& p) {
        TSkatGame& game = g();
        game.gameType = p.type;
        cg.gs.skat.contract.contractType = p.type;
        cg.gs.skat.contract.declarer = game.declarer = 1;
        game.highestBid[1] = p.bid;
        game.finalBid = p.bid;
        game.hand = p.hand;
        game.level = p.level;
        skat_1::dealtHands[1] = hand(p.dealt);
        skat_1::dealtSkat = THand();
        splitPoints(p.points, p.defendersTookTrick, p.declarerTookTrick);
    }

    TGameResult score() {
        TGameResult r;
        skat::scoreGame(r);
        return r;
    }
};

TEST_F(SkatScoring, TheBidListRisesWithoutRepeatsAndIsTheSameWithEitherGrandBase) {
    skat_1::buildBidValues(24);
    const TSkatGame with24 = g();
    EXPECT_EQ(skat_1::baseValue[11], 24);
    skat_1::buildBidValues(20);
    EXPECT_EQ(skat_1::baseValue[11], 20);
    ASSERT_EQ(g().bidCount, with24.bidCount);
    for (int i = 1; i <= g().bidCount; ++i) EXPECT_EQ(g().bidValues[i], with24.bidValues[i]) << i;
    for (int i = 2; i <= g().bidCount; ++i) EXPECT_LT(g().bidValues[i - 1], g().bidValues[i]) << i;
    const int32_t first[] = {18, 20, 22, 23, 24, 27, 30, 33, 35, 36, 40, 44, 45, 46, 48, 50, 54, 55, 59, 60};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g().bidValues[i + 1], first[i]);
    EXPECT_EQ(g().bidValues[g().bidCount], 216);
    EXPECT_LE(g().bidCount, 80);
    EXPECT_EQ(g().bidIndex, 0);
}

TEST_F(SkatScoring, GameValuesOfHandWorkedGames) {
    struct Case {
        const char* what;
        Played p;
        uint8_t spitze, rum, spitzeFailed, earlyEnd;
        int32_t declarerScore;
        int32_t levelAfter;
    } cases[] = {
        {"Grand Hand with 2 won", {11, "K4 P4 K8", 18, 1, 0, 61}, 0, 0, 0, 0, 96, 0},
        {"Grand Hand with 2 lost", {11, "K4 P4 K8", 18, 1, 0, 59}, 0, 0, 0, 0, -192, 0},
        {"Kreuz without 3 won schneider", {1, "C4 K8", 18, 0, 0, 95}, 0, 0, 0, 0, 60, 1},
        {"schneider against the declarer", {1, "K4", 18, 0, 0, 25}, 0, 0, 0, 0, -72, 1},
        {"Null", {10, "K1", 23, 0, 0, 0}, 0, 0, 0, 0, 23, 0},
        {"Null Hand", {10, "K1", 23, 1, 0, 0}, 0, 0, 0, 0, 35, 0},
        {"Null ouvert", {10, "K1", 23, 0, 5, 0}, 0, 0, 0, 0, 46, 5},
        {"Null ouvert Hand won", {10, "K1", 23, 1, 5, 0}, 0, 0, 0, 0, 59, 5},
        {"Null ouvert Hand lost", {10, "K1", 23, 1, 5, 5}, 0, 0, 0, 1, -118, 5},
        {"Spitze", {1, "K4", 18, 0, 0, 61}, 1, 0, 0, 0, 36, 0},
        {"Spitze and Rum", {1, "K4", 18, 0, 0, 61}, 1, 1, 0, 0, 48, 0},
        {"Spitze failed", {1, "K4", 18, 0, 0, 95}, 1, 0, 1, 0, -72, 0},
        {"schneider announced, lost under 90", {1, "K4", 18, 1, 2, 80}, 0, 0, 0, 0, -120, 2},
        {"schwarz announced, a defender's trick", {11, "K4", 18, 1, 4, 100}, 0, 0, 0, 0, -336, 4},
        {"ouvert won", {11, "K4", 18, 1, 5, 120, false}, 0, 0, 0, 0, 192, 5},
        {"schneider announced, schwarz reached", {1, "K4", 18, 1, 2, 120, false}, 0, 0, 0, 0, 72, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gs.skat = TSkatState();
        play(c.p);
        g().spitze = c.spitze;
        g().rum = c.rum;
        g().spitzeFailed = c.spitzeFailed;
        cg.gs.skat.earlyEnd = c.earlyEnd;
        const TGameResult r = score();
        EXPECT_EQ(r.points[1], c.declarerScore);
        EXPECT_EQ(r.points[2], 0);
        EXPECT_EQ(r.winner, 1);
        EXPECT_EQ(g().level, c.levelAfter);
        EXPECT_EQ(g().gameValue, c.declarerScore);
        EXPECT_EQ(g().won, c.declarerScore > 0);
    }
}

TEST_F(SkatScoring, GrandCountsTwentyWithTheOptionUntilTheTextsAreReset) {
    play({11, "K4 P4 K8", 18, 1, 0, 61});
    options().grand20 = 1;
    EXPECT_EQ(score().points[1], 80);
    EXPECT_EQ(skat_1::baseValue[11], 20);
    skat_1::resetTexts();
    EXPECT_EQ(skat_1::baseValue[11], 24);
    // Every scoring sets the Grand base anew from the option.
    skat_1::baseValue[11] = 20;
    options().grand20 = 0;
    play({11, "K4 P4 K8", 18, 1, 0, 61});
    EXPECT_EQ(score().points[1], 96);
}

TEST_F(SkatScoring, AnOverbidGameIsWorthTheNextMultipleOfItsBaseAndLost) {
    play({4, "K4 C8", 24, 0, 0, 70});  // Karo with 1: 18
    const TGameResult r = score();
    EXPECT_EQ(r.points[1], -54);
    EXPECT_EQ(g().gameType, 0);
    EXPECT_EQ(g().keptType, 4);
    EXPECT_NE(r.text2.find("<f_skat_hatüberreizt>"), std::string::npos);
    EXPECT_EQ(r.text.rfind("<f_skat_überreizt>: <f_skat_gereizt> 27", 0), 0u) << r.text;
}

// The faults of the scoring rules as first written, each with the case that showed it.
TEST_F(SkatScoring, MendedScoringFaults) {
    struct Case {
        const char* what;
        Played p;
        int32_t declarerScore;
        int32_t levelAfter;
    } cases[] = {
        // A Hand game won schwarz unannounced: with 1, game 2, Hand 3, schneider 4, schwarz 5.
        {"schwarz unannounced in a Hand game", {11, "K4 C8", 18, 1, 0, 120, false}, 120, 3},
        // The declarer took no trick: schwarz against it, not only schneider.
        {"the declarer took no trick", {1, "K4", 18, 0, 0, 0, true, false}, -96, 3},
        // Schwarz reached makes the bid: 4 x 12 = 48.
        {"schwarz reached reaches the bid", {1, "K4", 48, 0, 0, 120, false}, 48, 3},
        // Announced schneider counts once: Hand 3, schneider announced 5, 60 under the bid of 66.
        {"announced schneider counts once in the overbid test", {1, "K4", 66, 1, 2, 95}, -144, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gs.skat = TSkatState();
        play(c.p);
        const TGameResult r = score();
        EXPECT_EQ(r.points[1], c.declarerScore);
        EXPECT_EQ(g().level, c.levelAfter);
    }
}

TEST_F(SkatScoring, TheOverbidValueIsTheSmallestMultipleAtAnyHeight) {
    struct Case {
        int32_t kept, bid, value;
    } cases[] = {
        {4, 24, 27}, {4, 27, 27}, {4, 200, 207},  // above 18 x 9
        {11, 217, 240}, {10, 24, 46}, {1, 1, 12},
        {0, 30, 30},  // a type without a base value keeps the bid
        {100, 30, 30},
    };
    for (const Case& c : cases) {
        g().keptType = c.kept;
        EXPECT_EQ(skat_1::overbidValue(c.bid), c.value) << c.kept << " " << c.bid;
    }
}

TEST_F(SkatScoring, PassedInAndNoGame) {
    play({100, "K4", 0, 0, 0, 0});
    g().declarer = 3;
    TGameResult r = score();
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(r.points[s], 0);
    EXPECT_EQ(r.winner, 1);
    EXPECT_EQ(r.text, "<f_skat_eingepasst>.");

    cg.gs.skat = TSkatState();
    play({0, "K4", 30, 0, 0, 80});
    cg.gs.skat.contract.contractType = 14;
    r = score();
    EXPECT_EQ(r.points[1], -60);
}

TEST_F(SkatScoring, DoublingsComeInOrderBockKontraLevelsLost) {
    struct Case {
        const char* what;
        int32_t points;
        uint8_t bockRamsch, kontraRe;
        const char* special;
        int32_t kontraLevel;
        int32_t declarerScore;
    } cases[] = {
        {"Bock won", 61, 1, 0, "B", 0, 48},
        {"Bock needs the option", 61, 0, 0, "B", 0, 24},
        {"Kontra lost", 59, 0, 1, "", 1, -96},
        {"Kontra and Re lost", 59, 0, 1, "", 2, -192},
        {"Hirsch won", 61, 0, 1, "", 4, 384},
        {"Kontra needs the option", 59, 0, 0, "", 1, -48},
        {"Bock and Kontra won", 61, 1, 1, "B", 1, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gs.skat = TSkatState();
        play({1, "K4", 18, 0, 0, c.points});
        options().bockRamsch = c.bockRamsch;
        options().kontraRe = c.kontraRe;
        cg.gs.skat.specialGame.set(c.special);
        g().kontraLevel = c.kontraLevel;
        EXPECT_EQ(score().points[1], c.declarerScore);
        EXPECT_EQ(g().bock, c.bockRamsch && *c.special ? 1 : 0);
    }
    // An overbid game takes only the lost doubling.
    cg.gs.skat = TSkatState();
    play({4, "K4 C8", 24, 0, 0, 70});
    options().bockRamsch = 1;
    options().kontraRe = 1;
    cg.gs.skat.specialGame.set("B");
    g().kontraLevel = 2;
    EXPECT_EQ(score().points[1], -54);
}

TEST_F(SkatScoring, TheFourScoringSystems) {
    struct Case {
        int32_t system;
        int32_t points;  // declarer's card points: 61 won (24), 59 lost (-48)
        int32_t seat1, seat2, seat3;
    } cases[] = {
        {1, 61, 24, 0, 0},   {1, 59, -48, 0, 0},  {2, 61, 74, 0, 0},   {2, 59, -98, 40, 40},
        {3, 61, 0, -24, -24}, {3, 59, -48, 0, 0}, {4, 61, 24, 0, 0},   {4, 59, 0, 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + " " + std::to_string(c.points));
        cg.gs.skat = TSkatState();
        play({1, "K4", 18, 0, 0, c.points});
        options().scoringSystem = c.system;
        const TGameResult r = score();
        EXPECT_EQ(r.points[1], c.seat1);
        EXPECT_EQ(r.points[2], c.seat2);
        EXPECT_EQ(r.points[3], c.seat3);
    }
    // A lost Null in the tournament scoring.
    cg.gs.skat = TSkatState();
    play({10, "K1", 23, 0, 0, 0});
    cg.gs.skat.earlyEnd = 1;
    options().scoringSystem = 2;
    const TGameResult r = score();
    EXPECT_EQ(r.points[1], -96);
    EXPECT_EQ(r.points[2], 40);
    EXPECT_EQ(r.points[3], 40);
}

TEST_F(SkatScoring, TheStatisticsCountSuitGrandAndNullGamesApart) {
    play({1, "K4", 18, 0, 0, 61});
    score();
    play({11, "K4", 18, 0, 0, 59});
    score();
    play({10, "K1", 23, 0, 0, 0});
    score();
    cg.gs.skat.earlyEnd = 1;
    play({10, "K1", 23, 0, 0, 0});
    score();
    cg.gs.skat.earlyEnd = 0;
    play({4, "K4 C8", 24, 0, 0, 70});  // overbid
    score();
    play({100, "K4", 0, 0, 0, 0});  // passed in
    score();
    EXPECT_EQ(counters[skat::kSuitGrandWon], 1);
    EXPECT_EQ(counters[skat::kSuitGrandLost], 1);
    EXPECT_EQ(counters[skat::kNullWon], 1);
    EXPECT_EQ(counters[skat::kNullLost], 1);
}

TEST_F(SkatScoring, TheCalculationLineNamesEveryStepInOrder) {
    play({11, "K4 P4 K8", 18, 1, 0, 59});
    options().bockRamsch = 1;
    options().kontraRe = 1;
    cg.gs.skat.specialGame.set("B");
    g().kontraLevel = 2;
    const TGameResult r = score();
    EXPECT_EQ(r.points[1], 96 * 2 * 2 * 2 * -2);
    const char* order[] = {"<f_dialog_verliertmit>59", "<f_skat_augen>", "\r\r<f_skat_mit> 2", "<f_skat_spiel> 3",
                           "<f_skat_hand> 4", "<f_skat_mal> Grand <f_skat_ergibt> 96", "<f_skat_bbock> 192",
                           "- <f_skat_kontra> 384", "- <f_skat_re> 768", "<f_skat_verloren> -1536."};
    size_t at = 0;
    for (const char* piece : order) {
        const size_t found = r.text2.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " in " << r.text2;
        at = found;
    }
    EXPECT_EQ(r.text.rfind("<f_skat_bock>: <f_skat_mit> 2", 0), 0u) << r.text;
}

// --- Ramsch ---------------------------------------------------------------------------------

struct RamschCase {
    const char* what;
    const char* tricks[3];
    const char* skat;
    int32_t lastTrickWinner;
    int32_t pushed = 0;
    int32_t failedJungfrau = 0;
    int32_t announced = 0;  // a seat that announced Jungfrau
    uint8_t skatToMostPoints = 0, durchmarsch = 0;
    int32_t winner = 0, value = 0;
};

TEST_F(SkatScoring, RamschLosersAndTheirValue) {
    const char* tie[3] = {"K8 P8 H8 H6 K5 K3", "C8 K7 P7 P6 H5 K4", "H7 C7 K6 C6 P5 C5 P4 H4 C4 K1"};
    const char* oneEmpty[3] = {"K8 P8 H8 C8 K7 P7 K1", "", "H7 C7 K6 P6 H6 C6 K5 P5 H5 C5 K4 P4 H4 C4 P1"};
    const char* skatWorth11[3] = {"P8 H8 H6 K5 K3 K2", "C8 K7 P7 P6 H5 K4", "H7 C7 K6 C6 P5 C5 P4 H4 C4 K1"};
    const char* allTricks[3] = {"", "K8 P8 H8 C8 K7 P7 H7 C7 K6 P6 H6 C6 K5 P5 H5 C5 K4 P4 H4 C4 K1 P1 H1 C1 K2 P2 H2 C2 K3 P3", ""};
    const char* allPointsNotTricks[3] = {"K1 P1 H1", "K8 P8 H8 C8 K7 P7 H7 C7 K6 P6 H6 C6 K5 P5 H5 C5 K4 P4 H4 C4 C1 K2 H2 C2", "P2 P3 H3"};
    const RamschCase cases[] = {
        {"a tie goes to the lower seat", {tie[0], tie[1], tie[2]}, "K2 P2", 3, 0, 0, 0, 0, 0, 1, -40},
        {"pushed twice, a seat without a trick", {oneEmpty[0], oneEmpty[1], oneEmpty[2]}, "K2 P2", 1, 2, 0, 0, 0, 0, 1, -512},
        {"Jungfrau announced and kept", {oneEmpty[0], oneEmpty[1], oneEmpty[2]}, "K2 P2", 1, 0, 0, 2, 0, 0, 1, -256},
        {"Jungfrau failed", {tie[0], tie[1], tie[2]}, "K2 P2", 3, 0, 3, 0, 0, 0, 3, -240},
        {"Jungfrau failed, pushed once", {tie[0], tie[1], tie[2]}, "K2 P2", 3, 1, 3, 0, 0, 0, 3, -480},
        {"the skat to the last trick", {skatWorth11[0], skatWorth11[1], skatWorth11[2]}, "K8 P2", 1, 0, 0, 0, 0, 0, 1, -40},
        {"the skat to the most points", {skatWorth11[0], skatWorth11[1], skatWorth11[2]}, "K8 P2", 1, 0, 0, 0, 1, 0, 2, -51},
        {"Durchmarsch", {allTricks[0], allTricks[1], allTricks[2]}, "H3 C3", 2, 0, 0, 0, 0, 1, 2, 120},
        // 120 points are no Durchmarsch when the others took (blank) tricks.
        {"all points, not all tricks", {allPointsNotTricks[0], allPointsNotTricks[1], allPointsNotTricks[2]}, "K3 C3", 2, 0, 0, 0, 0, 1, 2, -120},
    };
    for (const RamschCase& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gs.skat = TSkatState();
        TSkatGame& game = g();
        game.ramsch = 1;
        game.schieberamsch = c.pushed > 0;
        game.gameType = cg.gs.skat.contract.contractType = 12;
        game.pushedCount = c.pushed;
        game.failedJungfrauSeat = c.failedJungfrau;
        if (c.announced) game.jungfrauAnnounced[c.announced] = 1;
        options().skatToMostPoints = c.skatToMostPoints;
        options().durchmarsch = c.durchmarsch;
        options().scoringSystem = 2;   // scoring systems do not apply to a Ramsch
        options().kontraRe = 1;
        game.kontraLevel = 2;
        for (int s = 1; s <= 3; ++s) skat_1::seatTricks[s] = hand(c.tricks[s - 1]);
        skat_1::skatCards = hand(c.skat);
        cg.gs.skat.contract.lastTrickWinner = c.lastTrickWinner;
        int32_t total = skat_1::trickPoints(skat_1::skatCards);
        for (int s = 1; s <= 3; ++s) total += skat_1::trickPoints(skat_1::seatTricks[s]);
        ASSERT_EQ(total, 120);
        const TGameResult r = score();
        EXPECT_EQ(r.winner, c.winner);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(r.points[s], s == c.winner ? c.value : 0) << s;
    }
}

TEST_F(SkatScoring, RamschPointsTakeTheSkatToTheLastTrickUnlessItGoesToTheMostPoints) {
    skat_1::seatTricks[1] = hand("K8");
    skat_1::seatTricks[2] = hand("K7");
    skat_1::skatCards = hand("P8 P1");
    cg.gs.skat.contract.lastTrickWinner = 2;
    EXPECT_EQ(skat::ramschPoints(1), 11);
    EXPECT_EQ(skat::ramschPoints(2), 21);
    options().skatToMostPoints = 1;
    EXPECT_EQ(skat::ramschPoints(2), 10);
    EXPECT_EQ(skat::ramschPoints(0), 0);
}

// --- Special games ------------------------------------------------------------------------------

class SkatTriggers : public SkatScoring {
protected:
    void setUpGame(int32_t trigger) {
        switch (trigger) {
        case skat_1::kTriggerPassedIn: play({100, "K4", 0, 0, 0, 0}); break;
        case skat_1::kTriggerKontraLost:
            play({1, "K4", 18, 0, 0, 59});
            options().kontraRe = 1;
            g().kontraLevel = 1;
            break;
        case skat_1::kTriggerGrandHandWon: play({11, "K4 C8", 18, 1, 0, 61}); break;
        case skat_1::kTriggerGrandHandLost: play({11, "K4 C8", 18, 1, 0, 59}); break;
        case skat_1::kTriggerSixtyAll: play({1, "K4", 18, 0, 0, 60}); break;
        case skat_1::kTriggerOver100: play({11, "K4 P4 H4 C4", 18, 1, 0, 61}); break;
        case skat_1::kTriggerDeclarerSchneider: play({1, "K4", 18, 0, 0, 30}); break;
        case skat_1::kTriggerMatchEnd:
            play({1, "K4", 18, 0, 0, 61});
            options().gamesLimit = 36;
            cg.gs.gamesPlayed = 36 - skat_1::specialGamesPerTrigger();
            break;
        }
    }
};

TEST_F(SkatTriggers, EachTriggerAddsOneThreeSixOrNineLettersWithItsText) {
    const char* keys[9] = {"", "f_skat_spieleingepasst", "f_skat_kontra", "f_skat_grandhandwin", "f_skat_grandhandlose",
                           "f_skat_unentschieden", "f_skat_spielüber", "f_skat_spielerschneider", "f_skat_spielabschluss"};
    const int32_t letters[6] = {0, 0, 1, 3, 6, 9};
    for (int32_t trigger = 1; trigger <= 8; ++trigger) {
        for (int32_t rounds = 2; rounds <= 5; ++rounds) {
            SCOPED_TRACE("trigger " + std::to_string(trigger) + ", rounds " + std::to_string(rounds));
            cg.gs.skat = TSkatState();
            cg.gs.gamesPlayed = 0;
            options().bockRamsch = 1;
            options().bockRounds = rounds;
            options().ramschRounds = 1;
            options().triggers[trigger] = 1;
            setUpGame(trigger);
            const TGameResult r = score();
            EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), std::string(static_cast<size_t>(letters[rounds]), 'B'));
            EXPECT_NE(r.text2.find("\r\r<" + std::string(keys[trigger])), std::string::npos) << r.text2;
            EXPECT_NE(r.text2.find(rounds == 2 ? "<f_skat_neuesbockspiel>. " : "<f_skat_neuebockspiele>. "),
                      std::string::npos);
            // Without the trigger's option nothing is added.
            cg.gs.skat.pendingSpecialGames.set("");
            options().triggers[trigger] = 0;
            setUpGame(trigger);
            score();
            EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), "");
        }
    }
}

TEST_F(SkatTriggers, BockLettersComeBeforeRamschLettersAndTheRamschTextFollows) {
    options().bockRamsch = 1;
    options().bockRounds = 3;
    options().ramschRounds = 2;
    options().triggers[skat_1::kTriggerPassedIn] = 1;
    setUpGame(skat_1::kTriggerPassedIn);
    const TGameResult r = score();
    EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), "BBBR");
    EXPECT_LT(r.text2.find("<f_skat_neuebockspiele>"), r.text2.find("<f_skat_neuesramschspiel>"));
    // The next triggers append behind the letters that wait.
    setUpGame(skat_1::kTriggerPassedIn);
    score();
    EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), "BBBRBBBR");
}

TEST_F(SkatTriggers, CardPointTriggersFireOnlyForPlayedSuitAndGrandGames) {
    struct Case {
        const char* what;
        Played p;
        int32_t trigger;
        bool fires;
    } cases[] = {
        {"60:60 in a suit game", {1, "K4", 18, 0, 0, 60}, skat_1::kTriggerSixtyAll, true},
        {"60:60 in an overbid game", {4, "K4 C8", 24, 0, 0, 60}, skat_1::kTriggerSixtyAll, true},
        {"60:60 in Null", {10, "K1", 23, 0, 0, 60}, skat_1::kTriggerSixtyAll, false},
        {"passed in", {100, "K1", 0, 0, 0, 60}, skat_1::kTriggerSixtyAll, false},
        {"schneider in Grand", {11, "K4", 18, 0, 0, 30}, skat_1::kTriggerDeclarerSchneider, true},
        {"schneider in Null", {10, "K4", 23, 0, 0, 30}, skat_1::kTriggerDeclarerSchneider, false},
        {"passed in schneider", {100, "K4", 0, 0, 0, 0}, skat_1::kTriggerDeclarerSchneider, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cg.gs.skat = TSkatState();
        options().bockRamsch = 1;
        options().bockRounds = 2;
        options().triggers[c.trigger] = 1;
        play(c.p);
        score();
        EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), c.fires ? "B" : "");
    }
}

// A session whose agreed rules answer one value for every option.
class AgreedSession : public netseam::Session {
public:
    explicit AgreedSession(int32_t value) : value_(value) {}
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    int32_t agreedRule(int32_t) const override { return value_; }

private:
    int32_t value_;
};

TEST_F(SkatTriggers, InASessionTheAgreedRuleMustNameTheTriggersCode) {
    EXPECT_TRUE(skat_1::netRuleAllows(6, 3));  // outside a session
    struct Case {
        int32_t agreed;
        const char* letters;
    } cases[] = {{3, "B"}, {0, ""}, {-1, ""}};
    for (const Case& c : cases) {
        AgreedSession session(c.agreed);
        netseam::Session* before = netseam::setSession(&session);
        cg.gs.skat = TSkatState();
        options().bockRamsch = 1;
        options().bockRounds = 2;
        options().triggers[skat_1::kTriggerKontraLost] = 1;
        setUpGame(skat_1::kTriggerKontraLost);
        score();
        netseam::setSession(before);
        EXPECT_EQ(cg.gs.skat.pendingSpecialGames.str(), c.letters) << c.agreed;
    }
}

}  // namespace
