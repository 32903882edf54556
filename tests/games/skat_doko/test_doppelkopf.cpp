// Doppelkopf's rules, parties, scoring and texts on hand-worked cases, and whole games played
// through the real controller by the headless driver with every seat answered by the test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/save/saveareas.h"
#include "controller/save/saverecord.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

using testsupport::card;
namespace dk = doppelkopf;

// How the test answers a seat's open decision; empty: the default answers below.
std::function<bool()> dokoAnswerer;

// The default answers: "Gesund", the first button, no announcement, the first legal card, no
// poverty taken.
void defaultAnswer() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    const TDoppelkopfState& d = gs.doppelkopf;
    switch (gs.bl.pendingDecision) {
        case dk::kDecisionHealthy:
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerHealthy);
            return;
        case dk::kDecisionPlay:
        case dk::kDecisionPoverty:
            if (gs.bl.pendingDecision == dk::kDecisionPoverty && spieler[pileStock].count == 3) {
                cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerDone);
                return;
            }
            cg.submitMove(movesink::mkPlayCard, seat, d.playable.k[1].id);
            return;
        case dk::kDecisionAnnounce:
        case dk::kDecisionTakePoverty:
            cg.submitMove(movesink::mkAnswer, 0, 0);
            return;
        default:
            cg.submitMove(movesink::mkAnswer, 0, gs.bl.choiceValues[1]);
            return;
    }
}

// The computer player's seam, taken by the test for every seat.
void scriptedStep() {
    if (dokoAnswerer && dokoAnswerer()) return;
    defaultAnswer();
}

class DoppelkopfTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kDoppelkopf, nullptr);
        dokoAnswerer = nullptr;
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    TDoppelkopfState& st() { return cg.gs.doppelkopf; }

    // A new match with our standard rules and the options given; every seat is a computer seat
    // the test answers.
    void start(std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 4;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kDoppelkopf, o));
        gameentry::Roles r = gameentry::registered(gameid::kDoppelkopf);
        r.aiStep = scriptedStep;
        gameentry::registerGame(gameid::kDoppelkopf, r);
    }

    driver::GameOutcome play() {
        driver::GameOutcome g = d.playGame();
        EXPECT_TRUE(g.finished) << g.message;
        EXPECT_FALSE(g.failed) << g.message;
        return g;
    }

    // Sets the game type and rebuilds the trumps, as a chosen solo does.
    void gameType(int32_t t) {
        st().gameType = t;
        dk::buildTrumpList();
    }

    // Deals the four hands by hand once the deal is over (before the first reservation is asked).
    void dealHands(const std::vector<std::string>& hands) {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000, &why)) << why;
        for (int32_t s = 1; s <= 4; ++s) {
            const THand h = testsupport::hand(hands[static_cast<size_t>(s - 1)]);
            ASSERT_EQ(h.anz, spieler[s].count);
            for (int32_t i = 1; i <= h.anz; ++i)
                spieler[s].k[i].setCode(h.k[i]);
            spielerView[s] = spieler[s];
        }
    }

    // Every card on the table, the trick piles and the hands: the whole pack, once.
    static int32_t cardsOnTable() {
        int32_t n = 0;
        for (int32_t p : {1, 2, 3, 4, 7, 8, 9, 10, int32_t(pileStock), int32_t(pileTrick)})
            n += spieler[p].count;
        return n;
    }

    driver::Driver d;
};

// A deal with every reservation in it: seat 1 holds no trump (it may throw in, or declare a
// poverty), seat 2 both club queens (a marriage), seat 3 two trumps (a poverty), seat 4 both Aces
// of Karo (a Schwein).
const std::vector<std::string> kReservationDeal = {
    "K8 K8 K7 K7 K6 K6 K3 K3 P8 P8 P7 P7",
    "K5 K5 H7 H7 P5 P5 H5 H5 C5 C5 K4 K4",
    "P6 P6 P3 P3 H8 H8 H6 H6 H3 H3 C3 C3",
    "P4 P4 H4 H4 C4 C4 C8 C8 C7 C7 C6 C6",
};

// --- Pack and points --------------------------------------------------------------------------------

TEST_F(DoppelkopfTest, ThePackHoldsTwoOfEachCardAndTwoHundredFortyPoints) {
    for (int32_t withoutNines : {0, 1}) {
        start({{"withoutNines", std::to_string(withoutNines)}});
        st().options.withoutNines = static_cast<uint8_t>(withoutNines);
        dk::makeDeck();
        const int32_t n = spieler[pileStock].count;
        EXPECT_EQ(n, withoutNines ? 40 : 48);
        std::map<std::pair<int, int>, int> copies;
        int32_t points = 0;
        for (int32_t i = 1; i <= n; ++i) {
            const TCardCode c = spieler[pileStock].k[i].code();
            copies[{c.rank, c.suit}] += 1;
            points += dk::cardPoints(c);
            EXPECT_GE(c.rank, withoutNines ? kRankJack : kRank9);
        }
        EXPECT_EQ(points, 240);
        for (const auto& [c, k] : copies)
            EXPECT_EQ(k, 2);
    }
}

// --- Trumps and their order -------------------------------------------------------------------------

TEST_F(DoppelkopfTest, TheTrumpOrderOfEachGameType) {
    start();
    struct Case {
        int32_t type;
        const char* trumps;  // highest first
    } cases[] = {
        {0, "H7 K5 P5 H5 C5 K4 P4 H4 C4 C8 C7 C6 C3"},
        {1, "H7 K5 P5 H5 C5 K4 P4 H4 C4 K8 K7 K6 K3"},
        {2, "H7 K5 P5 H5 C5 K4 P4 H4 C4 P8 P7 P6 P3"},
        {3, "H7 K5 P5 H5 C5 K4 P4 H4 C4 H8 H6 H3"},
        {4, "H7 K5 P5 H5 C5 K4 P4 H4 C4 C8 C7 C6 C3"},
        {5, "K4 P4 H4 C4"},
        {6, "K5 P5 H5 C5"},
        {7, ""},
        {8, "K5 P5 H5 C5 K4 P4 H4 C4"},
    };
    for (const Case& c : cases) {
        gameType(c.type);
        EXPECT_EQ(testsupport::names(st().trumps), c.trumps) << c.type;
        const THand t = testsupport::hand(c.trumps);
        for (int32_t i = 2; i <= t.anz; ++i)
            EXPECT_GT(cardPriority[t.k[i - 1].suit][t.k[i - 1].rank], cardPriority[t.k[i].suit][t.k[i].rank])
                << c.type << " " << i;
        // Every trump above every plain card.
        const int32_t lowestTrump = t.anz ? cardPriority[t.k[t.anz].suit][t.k[t.anz].rank] : 100;
        for (int32_t s = 1; s <= 4; ++s)
            for (int32_t r = kRank9; r <= kRankAce; ++r)
                if (!dk::isTrump(skat_1::makeCard(r, s))) {
                    EXPECT_LT(cardPriority[s][r], lowestTrump) << c.type;
                }
    }
    // The normal game's values as counted down from 25.
    gameType(0);
    EXPECT_EQ(cardPriority[kHerz][kRank10], 24);
    EXPECT_EQ(cardPriority[kKaro][kRank9], 12);
    EXPECT_EQ(cardPriority[kKreuz][kRankAce], 11);
    EXPECT_EQ(cardPriority[kHerz][kRankAce], 3);
    EXPECT_EQ(cardPriority[kHerz][kRank9], 1);
    // "Schwein": the Ace of Karo above the Dulle; in Fleischlos it joins the list.
    st().schweinAnnounced = 1;
    gameType(0);
    EXPECT_EQ(cardPriority[kKaro][kRankAce], 100);
    gameType(7);
    EXPECT_EQ(testsupport::names(st().trumps), "C8");
}

TEST_F(DoppelkopfTest, FollowingAndTheTrickWinner) {
    start();
    gameType(0);
    struct Case {
        const char* cardName;
        const char* led;
        bool follows;
    } follow[] = {
        {"K7", "K4", false},  // a Kreuz Jack led is a trump lead: the Kreuz 10 does not follow
        {"C3", "K4", true},   //
        {"K7", "K8", true},   //
        {"K5", "K8", false},  // the club queen is a trump
        {"H7", "H8", false},  // the Dulle is no Herz
        {"H6", "H8", true},
    };
    for (const Case& c : follow)
        EXPECT_EQ(dk::follows(card(c.cardName), card(c.led)), c.follows) << c.cardName << " on " << c.led;
    EXPECT_TRUE(dk::follows(card("K7"), TCardCode()));

    // Tricks: the ids are the seats; the first card leads.
    struct Trick {
        const char* cards;
        bool secondDulle;
        bool schwein;
        int32_t winner;
    } tricks[] = {
        {"H7#2 K5#3 H7#4 C3#1", false, false, 2},  // two Dulles: the first wins
        {"H7#2 K5#3 H7#4 C3#1", true, false, 4},   // the second wins with the option
        {"K8#1 K8#2 K7#3 K3#4", false, false, 1},  // equal cards keep the earlier
        {"K8#3 P8#4 C3#1 K7#2", false, false, 1},  // a small trump takes a plain trick
        {"C8#4 H7#1 C8#2 K5#3", false, true, 4},   // Schwein: the first Ace of Karo beats the Dulle
    };
    for (const Trick& t : tricks) {
        st().options.secondDulleHigher = t.secondDulle;
        st().schweinAnnounced = t.schwein;
        gameType(0);
        EXPECT_EQ(dk::trickWinner(testsupport::hand(t.cards)), t.winner) << t.cards;
    }
    // Fleischlos: the highest card of the led suit.
    st().schweinAnnounced = 0;
    gameType(7);
    EXPECT_EQ(dk::trickWinner(testsupport::hand("H3#1 H5#2 K8#3 H8#4")), 4);
    st().options.secondDulleHigher = 1;
    gameType(0);
    EXPECT_TRUE(::equalCard(dk::winningCard(testsupport::hand("H7#2 H7#3")), card("H7")));
}

// --- Parties and announcements ------------------------------------------------------------------

TEST_F(DoppelkopfTest, APartyAskedOutsideItsRangeAnswersUnknownAfterItsMessage) {
    start();
    const size_t before = d.boxes.size();
    EXPECT_EQ(dk::parteievt(5, 0), dk::kUnknown);
    EXPECT_EQ(dk::parteievt(1, 7), dk::kUnknown);
    EXPECT_EQ(dk::parteievt(0, -1), dk::kUnknown);
    ASSERT_EQ(d.boxes.size(), before + 3);
    EXPECT_EQ(d.boxes[before].text, "ACHTUNG! doppelkopf.parteievt: Bereichsfehler spinr,viewnr: 5,0");
    EXPECT_EQ(dk::partyOf(9, 0), dk::kUnknown);
    EXPECT_EQ(dk::partyOf(1, 5), dk::kUnknown);
}

TEST_F(DoppelkopfTest, TwoKnownReSeatsMakeTheOthersKontraInEveryRow) {
    start();
    gameType(0);
    st().marriageSeat = 0;
    dk::partyEvent(0, 0);
    dk::setParty(1, dk::kRe);
    for (int32_t v = 0; v <= 4; ++v)
        EXPECT_EQ(dk::partyOf(2, v), dk::kUnknown);
    dk::setParty(3, dk::kRe);
    for (int32_t v = 0; v <= 4; ++v) {
        EXPECT_EQ(dk::partyOf(2, v), dk::kKontra) << v;
        EXPECT_EQ(dk::partyOf(4, v), dk::kKontra) << v;
        EXPECT_EQ(dk::parteievt(4, v), dk::kKontra);
    }
    // In a solo every row knows the parties from the start.
    st().soloist = 2;
    gameType(dk::kJackSolo);
    dk::partyEvent(0, 0);
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t s = 1; s <= 4; ++s)
            EXPECT_EQ(dk::partyOf(s, v), s == 2 ? dk::kRe : dk::kKontra);
}

TEST_F(DoppelkopfTest, NextLevelsAndDeadlines) {
    start();
    gameType(0);
    dk::partyEvent(0, 0);
    // Seat 2 is Re and announced "Re"; "Keine 90" is off: its next level is "Keine 60".
    st().options.announcements[2] = 0;
    dk::setParty(2, dk::kRe);
    st().reLevel = 1;
    EXPECT_EQ(dk::nextLevel(false), 3);
    EXPECT_EQ(dk::announcementName(false, 3), "Keine 60");
    st().options.announcements[2] = 1;
    EXPECT_EQ(dk::nextLevel(false), 2);
    st().reLevel = 5;
    EXPECT_EQ(dk::nextLevel(false), 0);
    st().reLevel = 0;

    struct Case {
        int32_t cards;
        bool withoutNines;
        int32_t reLevel;
        int32_t clarifiedWith;  // the partner's cards at the clarification, 0 none
        bool may;
    } cases[] = {
        {12, false, 0, 0, true},   // "Re" before the second card
        {11, false, 0, 0, true},   //
        {10, false, 0, 0, false},  //
        {10, false, 1, 0, true},   // "Keine 90" before the third
        {9, false, 1, 0, false},   //
        {9, true, 0, 0, true},     // without nines "Re" while 9 cards are held
        {8, true, 0, 0, false},    //
        {9, false, 0, 10, true},   // clarified after trick 2: two tricks later
        {8, false, 0, 10, false},
    };
    for (const Case& c : cases) {
        st().options.withoutNines = c.withoutNines;
        st().reLevel = c.reLevel;
        st().marriageClarified = c.clarifiedWith != 0;
        st().partnerCards = c.clarifiedWith;
        spieler[2].count = c.cards;
        for (int32_t i = 1; i <= c.cards; ++i)
            spieler[2].k[i].setCode(card("P3"));
        EXPECT_EQ(dk::mayAnnounce(2), c.may) << c.cards << " " << c.withoutNines << " " << c.reLevel;
    }
    // Never while a marriage is pending.
    st().marriageClarified = 0;
    st().options.withoutNines = 0;
    st().reLevel = 0;
    spieler[2].count = 12;
    st().marriageSeat = 3;
    st().marriagePartner = 0;
    EXPECT_FALSE(dk::mayAnnounce(2));
}

// The bar offers the seat's next announcement in the player's language (the fragments stand here as
// their keys); "Re" and "Kontra" name the parties in either language.
TEST_F(DoppelkopfTest, TheBarOffersTheNextAnnouncementInThePlayersLanguage) {
    start();
    gameType(0);
    dk::partyEvent(0, 0);
    dk::setParty(2, dk::kRe);
    dk::setParty(3, dk::kKontra);
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { return "[" + key + "]"; });
    const gameentry::Roles& roles = gameentry::registered(gameid::kDoppelkopf);
    struct Case {
        int32_t seat, level;
        const char* caption;
    } cases[] = {{2, 0, "!Re"},
                 {3, 0, "!Kontra"},
                 {2, 1, "![f_doko_keine90]"},
                 {2, 2, "![f_doko_keine60]"},
                 {2, 3, "![f_doko_keine30]"},
                 {2, 4, "![f_doko_schwarz]"}};
    for (const Case& c : cases) {
        cg.gs.akspieler = c.seat;
        st().reLevel = c.level;
        EXPECT_EQ(roles.decisionText(decisionfacts::kDokoAnnouncementName, 0), c.caption) << c.level;
    }
    textseam::setFragmentLookup(nullptr);
    // What the seat says stays the game's word.
    st().reLevel = 2;
    EXPECT_EQ(dk::announcementText(2, false), "Keine 90");
}

// --- Scoring --------------------------------------------------------------------------------------------

class DoppelkopfScoring : public DoppelkopfTest {
protected:
    // Seats 1 and 3 Re, 2 and 4 Kontra; each seat's trick pile holds the given cards.
    const TGameResult& score(const std::vector<std::string>& piles, int32_t reLevel, int32_t kontraLevel) {
        start({{"foxCaught", "0"}, {"doppelkopfTrick", "0"}, {"karlchenMueller", "0"}});
        gameType(0);
        dk::partyEvent(0, 0);
        dk::setParty(1, dk::kRe);
        dk::setParty(3, dk::kRe);
        for (int32_t s = 1; s <= 4; ++s) {
            const THand h = testsupport::hand(piles[static_cast<size_t>(s - 1)]);
            spieler[s + 6].count = h.anz;
            for (int32_t i = 1; i <= h.anz; ++i)
                spieler[s + 6].k[i].setCode(h.k[i]);
            spieler[s].count = 0;
        }
        st().reLevel = reLevel;
        st().kontraLevel = kontraLevel;
        const size_t before = d.results.size();
        dk::endGame();
        EXPECT_EQ(d.results.size(), before + 1);
        return d.results.back();
    }
    // Cards worth the points: Aces (11), 10s (10), Kings (4), Queens (3), Jacks (2).
    static std::string worth(int32_t points) {
        std::string s;
        const std::pair<const char*, int32_t> cards[] = {{"K8 ", 11}, {"K7 ", 10}, {"K6 ", 4}, {"K5 ", 3}, {"K4 ", 2}};
        for (const auto& [c, v] : cards)
            while (points >= v && (points - v == 0 || points - v >= 2)) {
                s += c;
                points -= v;
            }
        return s;
    }
};

TEST_F(DoppelkopfScoring, TargetsWinnersAndTheGameValue) {
    struct Case {
        int32_t re, kontra;      // the sides' points
        int32_t reLevel, kontraLevel;
        const char* line;        // the points line
        int32_t reSeatPoints;    // seat 1's points
    } cases[] = {
        {121, 119, 0, 0, "Gewonnen 1", 1},
        {120, 120, 0, 0, "Gewonnen 1 - Gegen die Alten 2", -2},
        {120, 120, 1, 0, "Gewonnen 1 - Gegen die Alten 2 - Re gesagt 4", -4},  // Re needs 121
        {140, 100, 2, 0, "Gewonnen 1 - Gegen die Alten 2 - Re gesagt 4 - Keine 90 gesagt 5", -5},
        {121, 119, 0, 1, "Gewonnen 1 - Kontra gesagt 3", 3},  // Kontra needs 121: Re needs 120
        {150, 90, 2, 2, "Unentschieden 0", 0},                // both fail their targets
        {181, 59, 0, 0, "Gewonnen 1 - Keine 60 gespielt 3", 3},
    };
    for (const Case& c : cases) {
        const TGameResult& r = score({worth(c.re), worth(c.kontra), "", ""}, c.reLevel, c.kontraLevel);
        EXPECT_EQ(r.text, c.line) << c.re << ":" << c.kontra;
        EXPECT_EQ(r.points[1], c.reSeatPoints) << c.line;
        EXPECT_EQ(r.points[2], c.reSeatPoints == 0 ? 0 : -c.reSeatPoints) << c.line;
    }
}

TEST_F(DoppelkopfScoring, SchwarzNeedsEveryTrickNotEveryPoint) {
    // Kontra took one trick of nines: no points, yet Re did not play "Schwarz".
    const TGameResult& r = score({worth(120), "", worth(120), "K3 P3 H3 C3"}, 0, 0);
    EXPECT_EQ(r.text.find("Schwarz"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Keine 30 gespielt"), std::string::npos) << r.text;
    // Without a trick the side is schwarz.
    const TGameResult& s = score({worth(120), "", worth(120), ""}, 0, 0);
    EXPECT_NE(s.text.find("Schwarz gespielt"), std::string::npos) << s.text;
    // "Schwarz" announced is not reached by a side whose opponents took a trick of nines.
    const TGameResult& t = score({worth(120), "", worth(120), "K3 P3 H3 C3"}, 5, 0);
    EXPECT_EQ(t.points[1], t.points[3]);
    EXPECT_LT(t.points[1], 0) << t.text;
}

TEST_F(DoppelkopfScoring, ASoloCountsThreeTimesForTheSoloist) {
    start({{"foxCaught", "0"}, {"doppelkopfTrick", "0"}, {"karlchenMueller", "0"}});
    st().soloist = 2;
    gameType(dk::kQueenSolo);
    dk::partyEvent(0, 0);
    for (int32_t s = 1; s <= 4; ++s) {
        spieler[s + 6].count = 0;
        spieler[s].count = 0;
    }
    const std::string won = worth(130), lost = worth(110);
    const THand a = testsupport::hand(won), b = testsupport::hand(lost);
    spieler[8].count = a.anz;
    for (int32_t i = 1; i <= a.anz; ++i)
        spieler[8].k[i].setCode(a.k[i]);
    spieler[7].count = b.anz;
    for (int32_t i = 1; i <= b.anz; ++i)
        spieler[7].k[i].setCode(b.k[i]);
    dk::endGame();
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.points[2], 3);
    EXPECT_EQ(r.points[1], -1);
    EXPECT_EQ(r.points[3], -1);
    EXPECT_EQ(r.points[4], -1);
    EXPECT_NE(r.text.find("solo gewonnen 1"), std::string::npos) << r.text;
}

TEST_F(DoppelkopfTest, TrickEventsMarkTheWinnerAndSayWhatHappened) {
    start({{"foxLastTrick", "1"}, {"karlchenCaught", "1"}, {"dulleCaught", "1"}});
    struct Case {
        const char* trick;     // ids: the seats
        int32_t cardsLeft;     // in every hand after the trick (0: the last trick)
        const char* text;
        int32_t doppelkopf, fox;
        bool karlchen, lastFox, karlchenCaught, dulleCaught;
    } cases[] = {
        {"K8#1 K7#2 K8#3 K7#4", 5, "Doppelkopf", 1, 0, false, false, false, false},           // 42 points
        {"C8#2 H7#3 K3#4 P3#1", 5, "Ein Fuchs wurde gefangen", 0, 2, false, false, false, false},  // 2 is Kontra
        {"K4#1 P3#2 H3#3 C3#4", 0, "Karlchen Müller", 0, 0, true, false, false, false},
        {"C8#1 P3#2 H3#3 C3#4", 0, "Letzter Stich mit dem Fuchs gemacht", 0, 0, false, true, false, false},
        {"K5#1 K4#2 H3#3 C3#4", 0, "Karlchen wurde gefangen", 0, 0, false, false, true, false},
        {"H7#2 H7#3 H3#4 C3#1", 5, "Eine Dulle wurde gefangen", 0, 0, false, false, false, true},  // the second Dulle wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trick);
        gameType(0);
        st().marriageSeat = 0;
        dk::partyEvent(0, 0);
        dk::setParty(1, dk::kRe);
        dk::setParty(3, dk::kRe);
        for (int32_t s = 0; s <= 4; ++s)
            st().seats[s] = TDokoSeat();
        for (int32_t s = 1; s <= 4; ++s)
            spieler[s].count = c.cardsLeft;
        st().trick = testsupport::hand(c.trick);
        st().trickNumber = 5;
        const int32_t winner = dk::trickWinner(st().trick);
        EXPECT_EQ(dk::trickEvents(winner), c.text);
        const TDokoSeat& w = st().seats[winner];
        EXPECT_EQ(w.doppelkopfCount, c.doppelkopf);
        EXPECT_EQ(w.foxVictim1, c.fox);
        EXPECT_EQ(w.karlchen != 0, c.karlchen);
        EXPECT_EQ(w.lastTrickFox != 0, c.lastFox);
        EXPECT_EQ(w.karlchenCaught != 0, c.karlchenCaught);
        EXPECT_EQ(w.dulleCaught != 0, c.dulleCaught);
    }
    // A fox of the winner's own partner is no catch.
    gameType(0);
    for (int32_t s = 0; s <= 4; ++s)
        st().seats[s] = TDokoSeat();
    st().trick = testsupport::hand("C8#3 P3#4 H7#1 K3#2");
    EXPECT_EQ(dk::trickWinner(st().trick), 1);
    EXPECT_EQ(dk::trickEvents(1), "");
    EXPECT_EQ(st().seats[1].foxVictim1, 0);
}

TEST_F(DoppelkopfScoring, NobodyWinsAndTheSideWithMoreMarksTakesTheExtraPoints) {
    start({{"foxCaught", "1"}, {"doppelkopfTrick", "1"}, {"karlchenMueller", "1"}});
    gameType(0);
    dk::partyEvent(0, 0);
    dk::setParty(1, dk::kRe);
    dk::setParty(3, dk::kRe);
    const std::string re = worth(150), kontra = worth(90);
    for (int32_t s = 1; s <= 4; ++s) {
        const THand h = testsupport::hand(s == 1 ? re : s == 2 ? kontra : "");
        spieler[s + 6].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i)
            spieler[s + 6].k[i].setCode(h.k[i]);
        spieler[s].count = 0;
        st().seats[s] = TDokoSeat();
    }
    // Re announced "Keine 90" and made 150; Kontra announced "Kontra" and made 90: both fail.
    st().reLevel = 2;
    st().kontraLevel = 1;
    // Kontra's seats made the marks: a Doppelkopf each, seat 4 also a fox of seat 1's.
    st().seats[2].doppelkopfCount = 1;
    st().seats[4].doppelkopfCount = 1;
    st().seats[4].foxVictim1 = 1;
    dk::endGame();
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.text, "Unentschieden 0 - Doppelkopf 1 - Fuchs 2 - Doppelkopf 3");
    EXPECT_EQ(r.points[2], 3);
    EXPECT_EQ(r.points[4], 3);
    EXPECT_EQ(r.points[1], 0);
    EXPECT_EQ(r.points[3], 0);
    EXPECT_EQ(r.winner, 0);
    EXPECT_NE(r.text2.find("Keiner gewinnt das Spiel"), std::string::npos);
}

TEST_F(DoppelkopfScoring, ExtraPointsCountForWinnersAndAgainstLosers) {
    start({{"foxCaught", "1"}, {"doppelkopfTrick", "1"}, {"karlchenMueller", "1"}});
    gameType(0);
    dk::partyEvent(0, 0);
    dk::setParty(1, dk::kRe);
    dk::setParty(3, dk::kRe);
    for (int32_t s = 1; s <= 4; ++s) {
        const THand h = testsupport::hand(s == 1 ? worth(130) : s == 2 ? worth(110) : "");
        spieler[s + 6].count = h.anz;
        for (int32_t i = 1; i <= h.anz; ++i)
            spieler[s + 6].k[i].setCode(h.k[i]);
        spieler[s].count = 0;
        st().seats[s] = TDokoSeat();
    }
    st().reLevel = st().kontraLevel = 0;
    st().seats[1].karlchen = 1;
    st().seats[2].doppelkopfCount = 2;
    dk::endGame();
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.text, "Gewonnen 1 - Karlchen 2 - Doppelkopf 2x (-) 0");
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(r.points[s], 0);
}

TEST_F(DoppelkopfTest, MatchEndsAndItsTexts) {
    start({{"roundsLimit", "12"}, {"pointsLimit", "0"}});
    cg.gs.gamesPlayed = 11;
    EXPECT_FALSE(dk::isMatchOver(nullptr));
    cg.gs.gamesPlayed = 12;
    EXPECT_TRUE(dk::isMatchOver(nullptr));
    st().options.roundsLimit = 99999;
    st().options.pointsLimit = 20;
    cg.gs.seatTotals[3] = 19;
    EXPECT_FALSE(dk::isMatchOver(nullptr));
    cg.gs.seatTotals[3] = 20;
    EXPECT_TRUE(dk::isMatchOver(nullptr));
    // The match caption names its fragments.
    d.fragments.clear();
    dk::matchProgressText(nullptr);
    EXPECT_EQ(d.fragments.back(), "f_dialog_spiellistepunkte");
    st().options.roundsLimit = 12;
    dk::matchProgressText(nullptr);
    EXPECT_EQ(d.fragments.back(), "f_dialog_spiellisterunden1");

    // Mandatory solos: in a block of 4, after one game, three games remain for the seats that owe.
    st().options.mandatorySolo = 1;
    st().options.mandatoryInterval = 4;
    cg.gs.startPlayer = 1;
    for (int32_t s = 1; s <= 4; ++s)
        cg.playerNames[s].set("Spieler " + std::to_string(s));
    cg.gs.gamesPlayed = 1;
    for (int32_t s = 1; s <= 4; ++s)
        st().seats[s].soloPlayed = s == 2;
    EXPECT_EQ(dk::mandatorySoloText(nullptr), "Pflichtsolo in den nächsten 3 Spielen: Spieler 3, Spieler 4, \n\rSpieler 1");
    cg.gs.gamesPlayed = 3;
    for (int32_t s = 1; s <= 4; ++s)
        st().seats[s].soloPlayed = s != 4;
    EXPECT_EQ(dk::mandatorySoloText(nullptr), "Pflichtsolo im nächsten Spiel: Spieler 4");
    st().seats[4].soloPlayed = 1;
    EXPECT_EQ(dk::mandatorySoloText(nullptr), "");
    st().options.mandatorySolo = 0;
    EXPECT_EQ(dk::mandatorySoloText(nullptr), "");
}

TEST_F(DoppelkopfTest, AHighscoreNeedsPointsAndGoesToTheTableOfTheMatchLength) {
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.path());
    ASSERT_TRUE(files::makeDirs(tableview::getAppDataFolder()));
    start();
    struct Case {
        int32_t games, total, table, place;
    } cases[] = {{12, 0, 1, 0}, {12, 7, 1, 1}, {13, 5, 2, 1}, {26, 9, 3, 1}, {12, 3, 1, 2}};
    for (auto& t : cg.highscores[gameid::kDoppelkopf])
        for (auto& e : t)
            e = THighscoreEntry();
    for (const Case& c : cases) {
        cg.gs.gamesPlayed = c.games;
        cg.gs.seatTotals[1] = c.total;
        const std::string line = dk::highscoreText();
        EXPECT_EQ(line.empty(), c.place == 0) << c.games << " " << c.total;
        if (c.place != 0) {
            EXPECT_EQ(line, "Du hast den " + std::to_string(c.place) + ". Platz in der Highscoreliste erreicht.");
            EXPECT_EQ(cg.highscores[gameid::kDoppelkopf][c.table][c.place].score, c.total);
        }
    }
}

// --- Texts ----------------------------------------------------------------------------------------------

TEST(DoppelkopfTexts, PercentTextTruncates) {
    struct Case {
        int64_t value, total;
        int32_t decimals;
        const char* text;
    } cases[] = {
        {1, 3, 2, "33.33%"}, {2, 3, 2, "66.66%"}, {1, 0, 2, "0.00%"}, {1, 2, 1, "50.0%"},
        {1, 8, 3, "12.500%"}, {3, 3, 2, "100.00%"}, {1, 300, 2, "0.33%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doppelkopf::percentText(c.value, c.total, c.decimals), c.text) << c.value << "/" << c.total;
}

TEST(DoppelkopfTexts, SoloNamesInBothCardDesigns) {
    const int32_t deck = envParam.deck;
    struct Case {
        int32_t deck, type;
        const char* name;
    } cases[] = {
        {1, 1, "Kreuzsolo"},  {1, 4, "Karosolo"},          {1, 5, "Bubensolo"},    {1, 6, "Damensolo"},
        {1, 7, "Fleischloses Solo"}, {1, 8, "Buben-Damensolo"}, {2, 1, "Eichelsolo"}, {2, 2, "Grünsolo"},
        {2, 3, "Rotsolo"},    {2, 4, "Schellensolo"},      {2, 5, "Untersolo"},    {2, 6, "Obersolo"},
        {2, 8, "Unter-Obersolo"},
    };
    for (const Case& c : cases) {
        envParam.deck = c.deck;
        EXPECT_EQ(doppelkopf::soloName(c.type), c.name) << c.deck << " " << c.type;
    }
    envParam.deck = 1;
    EXPECT_EQ(doppelkopf::soloWord(8, true), "Bu.-Damen");
    EXPECT_EQ(doppelkopf::soloWord(5, false), "Buben");
    envParam.deck = deck;
}

TEST(DoppelkopfTexts, GamesChoices) {
    EXPECT_EQ(doppelkopf::parseGamesChoice("12 Spiele"), 12);
    EXPECT_EQ(doppelkopf::parseGamesChoice("1 Spiel"), 1);
    EXPECT_EQ(doppelkopf::parseGamesChoice("Keine Grenze"), 99999);
    EXPECT_EQ(doppelkopf::parseGamesChoice(""), 99999);
}

// --- Options --------------------------------------------------------------------------------------------

TEST_F(DoppelkopfTest, AnEmptyMandatorySoloIntervalBecomesFour) {
    start();
    dk::DialogValues v = dk::dialogValuesOf();
    v.mandatorySolo = true;
    v.intervalText = "";
    dk::readOptionsFrom(v, false);
    EXPECT_EQ(st().options.mandatoryInterval, 4);
    // A mandatory solo seat is found without a division by zero, even with a zero interval.
    st().options.mandatoryInterval = 0;
    cg.gs.gamesPlayed = 3;
    EXPECT_NO_FATAL_FAILURE(dk::mandatorySoloSeat(0));
    EXPECT_EQ(dk::mandatorySoloText(nullptr).empty(), false);
    // No solo type allowed: no mandatory solo.
    v.fleshlessSolo = v.jackSolo = v.queenSolo = v.suitSolo = v.jackQueenSolo = false;
    v.intervalText = "6";
    dk::readOptionsFrom(v, false);
    EXPECT_EQ(st().options.mandatorySolo, 0);
}

// --- Whole games ----------------------------------------------------------------------------------------

TEST_F(DoppelkopfTest, AllHealthyGamePlaysTwelveTricksAndScoresAllPoints) {
    start();
    std::vector<int32_t> asked;
    dokoAnswerer = [&asked] {
        if (cg.gs.bl.pendingDecision == dk::kDecisionHealthy) asked.push_back(cg.gs.akspieler);
        return false;
    };
    const driver::GameOutcome g = play();
    ASSERT_TRUE(g.finished);
    int32_t points = 0, cards = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        cards += spieler[s + 6].count;
        for (int32_t i = 1; i <= spieler[s + 6].count; ++i)
            points += dk::cardPoints(spieler[s + 6].k[i].code());
        EXPECT_EQ(spieler[s].count, 0);
    }
    EXPECT_EQ(cards, 48);
    EXPECT_EQ(points, 240);
    // Each seat was asked once, from the seat after the start player on.
    ASSERT_EQ(asked.size(), 4u);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(asked[static_cast<size_t>(i)], dk::seatAfter(cg.gs.startPlayer, i + 1));
    int32_t sum = 0;
    for (int32_t s = 1; s <= 4; ++s)
        sum += g.result.points[s];
    EXPECT_EQ(sum, 0) << g.result.text;
}

// The corner bar's last-trick panel shows pile 17: after every trick its four cards in the order
// played, where they lay on the table, and the seats that played them.
TEST_F(DoppelkopfTest, EveryTakenTrickIsKeptAsTheLastTrickWithItsSeats) {
    start();
    EXPECT_EQ(spieler[17].count, 0);
    for (int32_t trick = 1; trick <= 3; ++trick) {
        SCOPED_TRACE(trick);
        std::string why;
        ASSERT_TRUE(d.runUntil([this] { return st().trick.anz == 4; }, 3000, &why)) << why;
        const THand played = st().trick;
        TCardPose where[5];
        for (int32_t p = 1; p <= 4; ++p)
            where[p] = spieler[pileTrick].k[p].pose;
        const int32_t number = st().trickNumber;
        ASSERT_TRUE(d.runUntil([&] { return st().trickNumber == number + 1; }, 3000, &why)) << why;
        ASSERT_EQ(spieler[17].count, 8);
        for (int32_t p = 1; p <= 4; ++p) {
            EXPECT_EQ(testsupport::name(spieler[17].k[p].code()), testsupport::name(played.k[p])) << p;
            EXPECT_EQ(spieler[17].k[p].suit + 0, played.k[p].suit + 0);
            EXPECT_EQ(spieler[17].k[p].pose.x, where[p].x) << p;
            EXPECT_EQ(spieler[17].k[p].pose.y, where[p].y) << p;
            EXPECT_EQ(spieler[17].k[p + 4].rank, 0) << p;
            EXPECT_EQ(spieler[17].k[p + 4].suit, played.k[p].id) << p;
        }
    }
    // A new game starts without a last trick.
    play();
    dk::startGame(false);
    EXPECT_EQ(spieler[17].count, 0);
}

TEST_F(DoppelkopfTest, AGameWithoutNinesDealsTenCards) {
    start({{"withoutNines", "1"}});
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000));
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(spieler[s].count, 10);
    play();
}

// The position of a card the seat holds but may not play now, 0 when it may play every card.
int32_t unplayableCard(int32_t seat) {
    for (int32_t i = 1; i <= spieler[seat].count; ++i)
        if (!dk::isPlayable(spieler[seat].k[i].code())) return i;
    return 0;
}

TEST_F(DoppelkopfTest, ACardOutsideThePlayableListIsRefused) {
    start();
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [] {
            return cg.gs.phase == 4 && cg.gs.bl.inputState == 2 && cg.gs.bl.pendingDecision == dk::kDecisionPlay &&
                   unplayableCard(cg.gs.akspieler) != 0;
        },
        5000, &why))
        << why;
    dokoAnswerer = [] { return true; };  // every seat waits
    const int32_t seat = cg.gs.akspieler, held = spieler[seat].count, trick = st().trick.anz;
    cg.submitMove(movesink::mkPlayCard, seat, unplayableCard(seat));
    for (int i = 0; i < 20; ++i)
        d.frame();
    EXPECT_EQ(spieler[seat].count, held);
    EXPECT_EQ(st().trick.anz, trick);
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    EXPECT_EQ(cg.gs.akspieler, seat);
    // An answer to no announcement the seat may make is refused alike.
    if (!dk::mayAnnounce(seat)) {
        cg.submitMove(movesink::mkAnswer, 0, 0);
        for (int i = 0; i < 20; ++i)
            d.frame();
        EXPECT_EQ(st().reLevel + st().kontraLevel, 0);
        EXPECT_EQ(cg.gs.bl.inputState, 2);
    }
    // A playable card is taken.
    cg.submitMove(movesink::mkPlayCard, seat, st().playable.k[1].id);
    ASSERT_TRUE(d.runUntil([&] { return st().trick.anz == trick + 1; }, 200));
}

TEST_F(DoppelkopfTest, TwoLustsolosTheFirstAfterTheStartPlayerPlays) {
    start({}, 11);
    int32_t wanted = 0;
    dokoAnswerer = [&wanted] {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pending = cg.gs.bl.pendingDecision;
        const int32_t start = cg.gs.startPlayer;
        const bool soloSeat = seat == dk::seatAfter(start, 2) || seat == dk::seatAfter(start, 3);
        if (pending == dk::kDecisionHealthy && soloSeat) {
            cg.submitMove(movesink::mkAnswer, 0, 84);
            return true;
        }
        if (pending == dk::kDecisionReservation) {
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerLust);
            return true;
        }
        if (pending == dk::kDecisionSolo) {
            wanted = seat;
            cg.submitMove(movesink::mkAnswer, 0, dk::kJackSolo);
            return true;
        }
        return false;
    };
    const driver::GameOutcome g = play();
    EXPECT_EQ(wanted, dk::seatAfter(cg.gs.startPlayer, 2));
    EXPECT_EQ(st().soloist, wanted);
    EXPECT_EQ(st().gameType, dk::kJackSolo);
    EXPECT_EQ(g.result.points[wanted], -3 * g.result.points[dk::seatAfter(wanted, 1)]);
}

TEST_F(DoppelkopfTest, APovertyRefusedByAllEndsWithoutTricks) {
    start({}, 3);
    int32_t poor = 0;
    dokoAnswerer = [&poor] {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pending = cg.gs.bl.pendingDecision;
        if (pending == dk::kDecisionHealthy && poor == 0) {
            poor = seat;
            cg.submitMove(movesink::mkAnswer, 0, 84);
            return true;
        }
        if (pending == dk::kDecisionReservation) {
            // The poverty is declared whatever the hand holds: the test gives the seat its trumps.
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerPoverty);
            return true;
        }
        return false;
    };
    // Seat's reservation buttons only offer "Armut" with at most three trumps: make it so.
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 3; }, 3000));
    const int32_t seat = dk::seatAfter(cg.gs.startPlayer, 1);
    // Give the seat the other seats' plain cards for its trumps until it holds three.
    for (int32_t i = 1; i <= spieler[seat].count; ++i) {
        skat::rebuildHandList(seat);
        if (dk::countTrumps(spieler[seat].hand) <= 3) break;
        if (!dk::isTrump(spieler[seat].k[i].code())) continue;
        for (int32_t o = 1; o <= 4; ++o) {
            if (o == seat) continue;
            bool swapped = false;
            for (int32_t j = 1; j <= spieler[o].count; ++j)
                if (!dk::isTrump(spieler[o].k[j].code())) {
                    const TCardCode a = spieler[seat].k[i].code(), b = spieler[o].k[j].code();
                    spieler[seat].k[i].setCode(b);
                    spieler[o].k[j].setCode(a);
                    swapped = true;
                    break;
                }
            if (swapped) break;
        }
    }
    const driver::GameOutcome g = play();
    EXPECT_EQ(poor, seat);
    EXPECT_EQ(st().povertySeat, seat);
    EXPECT_EQ(st().faceUpSeat, seat);
    EXPECT_EQ(g.result.text, "Nicht mitgenommen 0");
    EXPECT_NE(g.result.text2.find("mitgenommen. Es wird neu gegeben."), std::string::npos);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(g.result.points[s], 0);
}

TEST_F(DoppelkopfTest, AForcedMandatorySoloIsPlayedAndMarkedVorgefuehrt) {
    start({{"mandatorySolo", "1"}, {"mandatoryInterval", "4"}});
    std::vector<int32_t> askedReservation;
    dokoAnswerer = [&askedReservation] {
        if (cg.gs.bl.pendingDecision == dk::kDecisionReservation) askedReservation.push_back(cg.gs.akspieler);
        return false;
    };
    const driver::GameOutcome g = play();
    // Four solos owed in a block of four games: the first seat after the start player is due.
    const int32_t due = dk::seatAfter(cg.gs.startPlayer, 1);
    ASSERT_EQ(askedReservation, std::vector<int32_t>{due});
    EXPECT_EQ(st().soloist, due);
    EXPECT_TRUE(st().forced);
    EXPECT_TRUE(st().seats[due].soloPlayed);
    EXPECT_TRUE(dk::isSolo());
    EXPECT_NE(g.result.text.find("(vorgeführt)"), std::string::npos) << g.result.text;
    // A forced solo keeps nothing of the start player: the next game moves it on.
    const int32_t before = cg.gs.startPlayer;
    d.nextGame();
    EXPECT_EQ(cg.gs.startPlayer, dk::seatAfter(before, 1));
}

TEST_F(DoppelkopfTest, ThrowingInBeatsPovertyAndMarriage) {
    start();
    dealHands(kReservationDeal);
    const std::map<int32_t, int32_t> reservation = {{1, dk::kAnswerThrowIn}, {2, dk::kAnswerMarriage},
                                                    {3, dk::kAnswerPoverty}};
    dokoAnswerer = [&reservation] {
        const int32_t seat = cg.gs.akspieler;
        const auto it = reservation.find(seat);
        if (it == reservation.end()) return false;
        if (cg.gs.bl.pendingDecision == dk::kDecisionHealthy) {
            cg.submitMove(movesink::mkAnswer, 0, 84);
            return true;
        }
        if (cg.gs.bl.pendingDecision == dk::kDecisionReservation) {
            cg.submitMove(movesink::mkAnswer, 0, it->second);
            return true;
        }
        return false;
    };
    const driver::GameOutcome g = play();
    EXPECT_EQ(st().faceUpSeat, 1);
    EXPECT_EQ(st().povertySeat, 0);
    EXPECT_EQ(st().marriageSeat, 0);
    EXPECT_TRUE(st().seats[2].hochzeit);
    EXPECT_TRUE(st().seats[3].armut);
    EXPECT_EQ(g.result.text, "Geschmissen 0");
    EXPECT_EQ(g.result.text2.substr(0, 4), "Spie");  // "Spieler 1 hat geschmissen. ..."
    EXPECT_NE(g.result.text2.find("hat geschmissen. Es wird neu gegeben."), std::string::npos);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(spieler[s + 6].count, 0);
    // The thrown-in hand lies open, for every seat but the local one.
    EXPECT_FALSE(dk::isHandOpen(1));
}

TEST_F(DoppelkopfTest, APovertyTakenWithACardTakenBack) {
    start();
    dealHands(kReservationDeal);
    int32_t drawsBack = 0, taker = 0;
    dokoAnswerer = [&drawsBack, &taker] {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pending = cg.gs.bl.pendingDecision;
        if (seat == 3 && pending == dk::kDecisionHealthy) {
            cg.submitMove(movesink::mkAnswer, 0, 84);
            return true;
        }
        if (seat == 3 && pending == dk::kDecisionReservation) {
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerPoverty);
            return true;
        }
        // Three cards laid: the first time one comes back with a click on the stock.
        if (pending == dk::kDecisionPoverty && spieler[pileStock].count == 3 && drawsBack == 0) {
            ++drawsBack;
            cg.submitMove(movesink::mkDraw, pileStock, 3);
            return true;
        }
        if (pending == dk::kDecisionTakePoverty && seat == 4) {
            taker = seat;
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerTake);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 7 && cg.gs.stepCounter == -1; }, 3000));
    // While the poverty seat holds trumps and nobody took it, it gives its trumps.
    ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.pendingDecision == dk::kDecisionPoverty; }, 500));
    EXPECT_EQ(testsupport::names(st().playable), "C3 C3");
    EXPECT_TRUE(dk::isCardPlayable(card("C3")));
    EXPECT_FALSE(dk::isCardPlayable(card("P6")));
    const driver::GameOutcome g = play();
    EXPECT_EQ(drawsBack, 1);
    EXPECT_EQ(taker, 4);
    EXPECT_EQ(st().povertySeat, 3);
    EXPECT_EQ(st().povertyTaker, 4);
    EXPECT_EQ(dk::partyOf(3, 0), dk::kRe);
    EXPECT_EQ(dk::partyOf(4, 0), dk::kRe);
    EXPECT_EQ(dk::partyOf(1, 0), dk::kKontra);
    EXPECT_EQ(dk::partyOf(2, 0), dk::kKontra);
    EXPECT_EQ(cardsOnTable(), 48);
    EXPECT_EQ(spieler[pileStock].count, 0);
    EXPECT_EQ(g.result.points[3], g.result.points[4]);
    EXPECT_EQ(g.result.points[1], -g.result.points[3]);
}

TEST_F(DoppelkopfTest, AMarriageFindsItsPartnerInTheFirstForeignTrick) {
    start();
    dealHands(kReservationDeal);
    dokoAnswerer = [] {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pending = cg.gs.bl.pendingDecision;
        if (seat == 2 && pending == dk::kDecisionHealthy) {
            cg.submitMove(movesink::mkAnswer, 0, 84);
            return true;
        }
        if (seat == 2 && pending == dk::kDecisionReservation) {
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerMarriage);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4; }, 3000));
    EXPECT_EQ(st().marriageSeat, 2);
    EXPECT_TRUE(dk::marriagePending());
    EXPECT_EQ(dk::partyOf(2, 0), dk::kRe);
    // Nobody announces while the marriage is pending.
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_FALSE(dk::mayAnnounce(s)) << s;
    const driver::GameOutcome g = play();
    ASSERT_TRUE(g.finished);
    if (st().gameType == dk::kKaroSolo) {
        // Seat 2 took the first three tricks: it played alone.
        EXPECT_EQ(st().soloist, 2);
    } else {
        ASSERT_NE(st().marriagePartner, 0);
        EXPECT_NE(st().marriagePartner, 2);
        EXPECT_TRUE(st().marriageClarified);
        EXPECT_EQ(dk::partyOf(st().marriagePartner, 0), dk::kRe);
        EXPECT_TRUE(st().seats[2].bride);
        EXPECT_TRUE(st().seats[st().marriagePartner].bride);
    }
}

TEST_F(DoppelkopfTest, TheMarriageSeatWinningTheThirdTrickPlaysAlone) {
    start();
    gameType(0);
    st().marriageSeat = 2;
    st().marriagePartner = 0;
    dk::partyEvent(0, 0);
    for (int32_t s = 1; s <= 4; ++s)
        spieler[s].count = 5;
    st().trick = testsupport::hand("K5#2 C3#3 C4#4 P4#1");
    st().trickNumber = 2;
    EXPECT_EQ(dk::trickEvents(2), "");
    EXPECT_TRUE(dk::marriagePending());
    st().trickNumber = 3;
    dk::trickEvents(2);
    EXPECT_EQ(st().gameType, dk::kKaroSolo);
    EXPECT_EQ(st().soloist, 2);
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t s = 1; s <= 4; ++s)
            EXPECT_EQ(dk::partyOf(s, v), s == 2 ? dk::kRe : dk::kKontra);
    // A silent marriage: the second club queen played turns the game into a Karo solo too.
    start();
    gameType(0);
    dk::partyEvent(0, 0);
    st().trick = testsupport::hand("K5#3");
    dk::onCardPlayed(3);
    EXPECT_EQ(dk::partyOf(3, 0), dk::kRe);
    EXPECT_EQ(st().gameType, dk::kNormal);
    dk::onCardPlayed(3);
    EXPECT_EQ(st().gameType, dk::kKaroSolo);
    EXPECT_EQ(st().soloist, 3);
}

TEST_F(DoppelkopfTest, AnnouncementsBeforeAndDuringPlay) {
    start({}, 9);
    int32_t before = 0, during = 0;
    dokoAnswerer = [&before, &during] {
        const int32_t seat = cg.gs.akspieler;
        const int32_t pending = cg.gs.bl.pendingDecision;
        if (pending == dk::kDecisionAnnounce && before == 0) {
            before = seat;
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerAnnounce);
            return true;
        }
        if (pending == dk::kDecisionPlay && before != 0 && during == 0 && dk::mayAnnounce(seat) &&
            dk::isKontraParty(seat) != dk::isKontraParty(before)) {
            during = seat;
            cg.submitMove(movesink::mkAnswer, 0, 0);
            return true;
        }
        return false;
    };
    const driver::GameOutcome g = play();
    ASSERT_NE(before, 0);
    ASSERT_NE(during, 0);
    EXPECT_GE(st().reLevel, 1);
    EXPECT_GE(st().kontraLevel, 1);
    EXPECT_NE(g.result.text.find("Re gesagt"), std::string::npos) << g.result.text;
    EXPECT_NE(g.result.text.find("Kontra gesagt"), std::string::npos) << g.result.text;
}

// The announcement stands over the plate of the seat that made it, written, and the badge beside
// the plate shows the party alone: the two never look alike. A seat that said "Keine Ansage" gets
// no line, nor a party the table does not know (its own view or a computer player's guess is no
// fact for the table).
TEST_F(DoppelkopfTest, AnAnnouncementIsMarkedByItsSeatAndKeineAnsageByNone) {
    start({}, 9);
    int32_t announcer = 0;
    std::vector<int32_t> silent;
    dokoAnswerer = [&] {
        const int32_t seat = cg.gs.akspieler;
        if (cg.gs.bl.pendingDecision != dk::kDecisionAnnounce) return false;
        if (announcer == 0) {
            announcer = seat;
            cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerAnnounce);
        } else {
            if (seat != announcer) silent.push_back(seat);
            cg.submitMove(movesink::mkAnswer, 0, 0);
        }
        return true;
    };
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.doppelkopf.trick.anz >= 1; }, 5000, &why)) << why;
    ASSERT_NE(announcer, 0);
    ASSERT_FALSE(silent.empty());
    const bool kontra = dk::isKontraParty(announcer);
    EXPECT_EQ(dk::plateCaption(announcer), kontra ? "Kontra" : "Re");
    EXPECT_EQ(gameentry::running().plateCaption(announcer), dk::plateCaption(announcer)) << "the table asks the game";
    // Saying it made the party known: the badge shows the party, not the announcement.
    const int32_t partyMark = static_cast<int32_t>(shellseam::kMarkDokoParty) + (kontra ? dk::kKontra : dk::kRe);
    EXPECT_EQ(dk::seatMark(announcer), partyMark);
    for (const int32_t s : silent) {
        SCOPED_TRACE("seat " + std::to_string(s) + " said Keine Ansage");
        EXPECT_EQ(dk::plateCaption(s), "");
        const int32_t known = dk::partyOf(s, 0);
        const int32_t expected = known == dk::kRe || known == dk::kKontra ? known : dk::kUnknown;
        EXPECT_EQ(dk::seatMark(s), shellseam::kMarkDokoParty + expected);
    }
    // A raise replaces the seat's line: "Keine 90" is said by the same party.
    st().seats[announcer].announced = 2;
    EXPECT_EQ(dk::plateCaption(announcer), "Keine 90");
    EXPECT_EQ(dk::seatMark(announcer), partyMark);
    st().seats[announcer].announced = 1;
    // The mark of the announcing seat comes back with a saved game.
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(cg.gs, gameid::kDoppelkopf, block, &error)) << error;
    TGameState back;
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kDoppelkopf, back, &error)) << error;
    EXPECT_EQ(back.doppelkopf.seats[announcer].announced, 1);
}

TEST_F(DoppelkopfTest, SchweinBeforeTheGameAndBeforeTheLead) {
    for (int32_t mode : {2, 3}) {
        SCOPED_TRACE(mode);
        start({{"schweinMode", std::to_string(mode)}});
        dealHands(kReservationDeal);
        int32_t said = 0;
        dokoAnswerer = [&said] {
            const int32_t pending = cg.gs.bl.pendingDecision;
            if (said == 0 && cg.gs.akspieler == 4 && dk::canAnnounceSchwein() &&
                (pending == dk::kDecisionHealthy || pending == dk::kDecisionPlay)) {
                said = pending;
                cg.submitMove(movesink::mkAnswer, 0, dk::kAnswerSchwein);
                return true;
            }
            return false;
        };
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.doppelkopf.schweinAnnounced != 0; }, 5000, &why)) << why;
        EXPECT_EQ(said, mode == 2 ? dk::kDecisionHealthy : dk::kDecisionPlay);
        EXPECT_EQ(st().schweinSeat, 4);
        EXPECT_EQ(cardPriority[kKaro][kRankAce], 100);
        // The fox caught no longer counts once a Schwein was said.
        EXPECT_FALSE(dk::foxCatchScores());
        if (mode == 3) {
            // "Schwein" is said as the first Ace of Karo is played.
            ASSERT_TRUE(d.runUntil([] { return cg.gs.doppelkopf.trick.anz >= 1 && cg.gs.stepCounter != 3; }, 500));
            bool fox = false;
            for (int32_t i = 1; i <= st().trick.anz; ++i)
                fox = fox || (st().trick.k[i].id == 4 && st().trick.k[i].rank == kRankAce && st().trick.k[i].suit == kKaro);
            EXPECT_TRUE(fox);
        }
        play();
        EXPECT_EQ(cardsOnTable(), 48);
    }
}

// --- Save area ----------------------------------------------------------------------------------------

TEST_F(DoppelkopfTest, TheAreaComesBackAsItWasWritten) {
    start();
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && cg.gs.doppelkopf.trick.anz == 2; }, 5000));
    std::vector<uint8_t> block(saverecord::kStateBytes, 0);
    std::string error;
    ASSERT_TRUE(saveareas::encodeAreas(cg.gs, gameid::kDoppelkopf, block, &error)) << error;
    const TDoppelkopfState before = cg.gs.doppelkopf;
    TGameState back;
    ASSERT_TRUE(saveareas::decodeAreas(block, gameid::kDoppelkopf, back, &error)) << error;
    std::vector<uint8_t> again(saverecord::kStateBytes, 0);
    ASSERT_TRUE(saveareas::encodeAreas(back, gameid::kDoppelkopf, again, &error)) << error;
    EXPECT_EQ(block, again);
    EXPECT_EQ(back.doppelkopf.trick.anz, 2);
    EXPECT_EQ(testsupport::names(back.doppelkopf.trumps), testsupport::names(before.trumps));
    // A seat outside the table refuses the whole area.
    TGameState bad = cg.gs;
    bad.doppelkopf.soloist = 7;
    std::vector<uint8_t> badBlock(saverecord::kStateBytes, 0);
    ASSERT_TRUE(saveareas::encodeAreas(bad, gameid::kDoppelkopf, badBlock, &error));
    EXPECT_FALSE(saveareas::decodeAreas(badBlock, gameid::kDoppelkopf, back, &error));
    EXPECT_NE(error.find("soloist"), std::string::npos) << error;
}

}  // namespace
