// Schafkopf's card rules, party views and evaluation on hand-worked cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "support/cardtext.h"
#include "support/running_game.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace {

using testsupport::hand;
using testsupport::names;

std::string germanSuit(int32_t, int32_t code) {
    static const char* const kNames[5] = {"", "Eichel", "Grün", "Herz", "Schellen"};
    return code >= 1 && code <= 4 ? kNames[code] : std::string();
}

TSchafkopfGame sgGame(int32_t type, int32_t suit = 0, bool tout = false) {
    TSchafkopfGame g;
    g.type = static_cast<uint8_t>(type);
    g.suit = static_cast<uint8_t>(suit);
    g.tout = tout ? 1 : 0;
    return g;
}

void sgSetPile(int32_t pile, const std::string& cards) {
    const THand h = hand(cards);
    spieler[pile].count = 0;
    for (int32_t i = 1; i <= h.anz; ++i) {
        spieler[pile].k[i] = TCard();
        spieler[pile].k[i].setCode(h.k[i]);
        spieler[pile].k[i].cardId = i;
    }
    spieler[pile].count = h.anz;
}

class SchafkopfRules : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
        schafkopf::registerRoles();
        gtool::setSuitNameSource(germanSuit);
        for (int32_t s = 1; s <= 4; ++s)
            cg.playerNames[s].set(std::string(1, static_cast<char>('A' + s - 1)) + "nn");
    }
    void TearDown() override {
        gtool::setSuitNameSource(nullptr);
        skat_1::handClear(skat_1::currentTrick);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
    }
    TSchafkopfState& st() { return cg.gs.schafkopf; }
    void inForce(const TSchafkopfGame& g) {
        st().game = g;
        schafkopf::buildTrumpOrder();
    }
    testsupport::RunningGame running{gameid::kSchafkopf};
};

// --- Trump and card orders ----------------------------------------------------------------------

TEST_F(SchafkopfRules, EachTypeHasItsTrumpsInOrder) {
    struct Case {
        int32_t type, suit;
        const char* trumps;
    };
    const std::vector<Case> cases = {
        {0, 0, "K5 P5 H5 C5 K4 P4 H4 C4 H8 H7 H6 H3 H2 H1"},
        {1, 0, "K5 P5 H5 C5 K4 P4 H4 C4"},
        {2, 2, "K5 P5 H5 C5 K4 P4 H4 C4 P8 P7 P6 P3 P2 P1"},
        {3, 0, "K4 P4 H4 C4"},
        {4, 0, "K5 P5 H5 C5"},
        {5, 3, "K4 P4 H4 C4 H8 H7 H6 H5 H3 H2 H1"},
        {6, 1, "K5 P5 H5 C5 K8 K7 K6 K4 K3 K2 K1"},
        {7, 0, ""},
        {8, 4, "K5 P5 H5 C5 K4 P4 H4 C4 H8 H7 H6 H3 H2 H1"},
        {9, 0, "K5 P5 H5 C5 K4 P4 H4 C4 H8 H7 H6 H3 H2 H1"},
    };
    for (const Case& c : cases) {
        inForce(sgGame(c.type, c.suit));
        EXPECT_EQ(names(st().trumpList), c.trumps) << "type " << c.type;
        // Every card has its own value, 32 down to 1, trumps on top.
        std::vector<bool> seen(33, false);
        for (int32_t s = 1; s <= 4; ++s)
            for (int32_t r = 1; r <= 8; ++r) {
                const int32_t v = cardPriority[s][r];
                ASSERT_TRUE(v >= 1 && v <= 32 && !seen[v]) << "type " << c.type;
                seen[v] = true;
            }
        const THand& t = st().trumpList;
        for (int32_t i = 1; i <= t.anz; ++i)
            EXPECT_EQ(cardPriority[t.k[i].suit][t.k[i].rank], 33 - i);
        for (int32_t s = 1; s <= 4; ++s)
            for (int32_t r = 1; r <= 8; ++r)
                EXPECT_EQ(schafkopf::isTrump(skat_1::makeCard(r, s)), skat_1::handContains(t, skat_1::makeCard(r, s)));
    }
}

TEST_F(SchafkopfRules, SideSuitsKeepTheirOrder) {
    auto order = [&](const char* cards) {
        // The cards of one suit from the highest down, by cardPriority.
        THand h = hand(cards);
        gtool::sortHand(h, 1, 0, 0);
        return names(h);
    };
    inForce(sgGame(schafkopf::kWenz));
    EXPECT_EQ(order("K1 K2 K3 K5 K6 K7 K8"), "K8 K7 K6 K5 K3 K2 K1");  // the Ober between King and 9
    inForce(sgGame(schafkopf::kGeier));
    EXPECT_EQ(order("P1 P2 P3 P4 P6 P7 P8"), "P8 P7 P6 P4 P3 P2 P1");  // the Unter between Ober and 9
    inForce(sgGame(schafkopf::kBettel));
    EXPECT_EQ(order("H1 H2 H3 H4 H5 H6 H7 H8"), "H8 H6 H5 H4 H7 H3 H2 H1");  // the 10 below the Unter
    // Before any game the hands sort as in a Sauspiel.
    inForce(sgGame(schafkopf::kNone));
    EXPECT_EQ(order("H8 K5 C4 H1 K8"), "K5 C4 H8 H1 K8");
}

// --- Tricks and the follow rule -----------------------------------------------------------------

TEST_F(SchafkopfRules, TheTrickGoesToTheBestCardCountedFromTheLeader) {
    struct Case {
        int32_t type, suit;
        const char* trick;  // each card's id is the seat that played it
        int32_t winner;
    };
    const std::vector<Case> cases = {
        {8, 1, "P8#2 P3#3 H1#4 P7#1", 4},    // the Herz 7 trumps the Ace
        {8, 1, "P8#2 P3#3 P7#4 K8#1", 2},    // another suit never wins
        {8, 1, "H8#3 K4#4 K5#1 H7#2", 1},    // the Eichel Ober above the Eichel Unter
        {3, 0, "K5#1 K6#2 C4#3 K8#4", 3},    // Wenz: only the Unter trump
        {7, 0, "H6#4 H7#1 H5#2 H1#3", 4},    // Bettel: the King above the Ober and the 10
        {2, 4, "K8#1 C1#2 K7#3 K6#4", 2},    // Schellen-Solo: the 7 of Schellen trumps
        // The seat stored with a card does not decide: the leader and the place do.
        {8, 1, "P8#3 H1#1 P7#1 P6#1", 4},
    };
    for (const Case& c : cases) {
        inForce(sgGame(c.type, c.suit));
        const THand trick = hand(c.trick);
        EXPECT_EQ(schafkopf::trickWinner(trick), c.winner) << c.trick;
    }
}

TEST_F(SchafkopfRules, TrumpsFollowTrumpsAndSuitsTheirSuit) {
    struct Case {
        int32_t type;
        const char* card;
        const char* led;
        bool follows;
    };
    const std::vector<Case> cases = {
        {8, "K5", "H8", true},   // an Ober follows a led Herz
        {8, "H7", "K4", true},   // a Herz follows a led Unter
        {8, "K5", "K8", false},  // the Eichel Ober is no Eichel
        {8, "K1", "K8", true},
        {7, "H5", "H1", true},   // Bettel: the Herz Ober is a Herz
        {7, "K5", "H1", false},
        {3, "K5", "K8", true},   // Wenz: the Ober is an Eichel
        {3, "K4", "K8", false},
        {8, "P1", "", true},     // nothing led: anything
    };
    for (const Case& c : cases) {
        inForce(sgGame(c.type, 1));
        const TCardCode led = std::string(c.led).empty() ? TCardCode() : testsupport::card(c.led);
        EXPECT_EQ(schafkopf::mayFollow(testsupport::card(c.card), led), c.follows) << c.card << " on " << c.led;
    }
}

TEST_F(SchafkopfRules, TheCalledAceBindsItsHolder) {
    struct Case {
        const char* hand;
        const char* trick;  // led so far, "" when the seat leads
        const char* legal;
    };
    // Sauspiel on the Eichel Ace; the seat is seat 2.
    const std::vector<Case> cases = {
        // Leading with the Ace and two more of Eichel: those two stay home.
        {"K8 K7 K1 H5 P3 C2 C1 H1", "", "H5 H1 K8 P3 C2 C1"},
        // The Ace and three more: anything may be led.
        {"K8 K7 K3 K1 H5 P3 C2 H1", "", "H5 H1 K8 K7 K3 K1 P3 C2"},
        // Eichel led: the Ace must go, whatever else of Eichel the seat holds.
        {"K8 K7 K1 H5 P3 C2 C1 H1", "K3#1", "K8"},
        // No Eichel: any card, the Ace of another suit too.
        {"P8 H5 P3 C2 C1 H1 C8 P7", "K3#1", "H5 H1 P8 P7 P3 C8 C2 C1"},
        // A trump led: only trumps.
        {"K8 K7 K1 H5 P3 C2 C1 H1", "H3#1", "H5 H1"},
    };
    for (const Case& c : cases) {
        inForce(sgGame(schafkopf::kSauspiel, 1));
        cg.gs.phase = 4;
        cg.gs.akspieler = 2;
        sgSetPile(2, c.hand);
        skat_1::currentTrick = hand(c.trick);
        st().trickPosition = skat_1::currentTrick.anz + 1;
        THand legal;
        schafkopf::buildLegalCards(legal);
        EXPECT_EQ(names(legal), c.legal) << c.hand << " / " << c.trick;
        for (int32_t i = 1; i <= legal.anz; ++i)
            EXPECT_TRUE(schafkopf::isCardPlayable(legal.k[i]));
    }
}

// --- Names, ranks, points, deck -----------------------------------------------------------------

TEST_F(SchafkopfRules, GamesAreNamedAndRanked) {
    struct Case {
        int32_t type, suit;
        bool tout;
        const char* name;
        int32_t rank;
    };
    const std::vector<Case> cases = {
        {1, 0, false, "Sie", 13},
        {2, 2, false, "Grün-Solo", 7},
        {2, 2, true, "Grün-Solo-Tout", 12},
        {3, 0, false, "Wenz", 6},
        {3, 0, true, "Wenz-Tout", 11},
        {4, 0, true, "Geier-Tout", 10},
        {5, 3, false, "Herz-Wenz", 4},
        {5, 3, true, "Herz-Wenz-Tout", 9},
        {6, 4, false, "Schellen-Geier", 3},
        {6, 4, true, "Schellen-Geier-Tout", 8},
        {7, 0, false, "Bettel", 2},
        {8, 1, false, "Sauspiel-Eichel", 1},
        {9, 0, false, "Ramsch", 0},
        {0, 1, false, "Eichel-Fehler", 0},
        {12, 2, false, "Grün-Fehler", 0},
    };
    for (const Case& c : cases) {
        const TSchafkopfGame g = sgGame(c.type, c.suit, c.tout);
        EXPECT_EQ(schafkopf::gameTypeText(g), c.name);
        EXPECT_EQ(schafkopf::gameRank(g), c.rank) << c.name;
    }
    EXPECT_EQ(schafkopf::typeName(5, false), "Farbwenz");
    EXPECT_EQ(schafkopf::typeName(6, true), "Geier");
    EXPECT_EQ(schafkopf::typeName(11, true), "Fehler");
    EXPECT_EQ(schafkopf::suitName(0), "");
    EXPECT_EQ(schafkopf::suitName(5), "");
    EXPECT_EQ(schafkopf::suitName(-3), "");
}

TEST_F(SchafkopfRules, CardsCountTheirPointsAndTheDeckHoldsThirtyTwo) {
    EXPECT_EQ(schafkopf::listPoints(hand("K4 K5 K6 K7 K8 K1 K2 K3")), 30);
    schafkopf::makeDeck();
    ASSERT_EQ(spieler[pileStock].count, 32);
    THand all;
    for (int32_t i = 1; i <= 32; ++i) {
        const TCardCode c = spieler[pileStock].k[i].code();
        EXPECT_FALSE(skat_1::handContains(all, c));
        skat_1::handaddk(all, c);
    }
    EXPECT_EQ(schafkopf::listPoints(all), 120);
    EXPECT_EQ(schafkopf::highestCardValue(THand()), 0);
}

TEST_F(SchafkopfRules, NoHigherGameIsPossibleOnlyAboveEveryOfferedGame) {
    TSchafkopfSettings& o = st().options;
    o = TSchafkopfSettings();
    o.tout = 1;
    st().announced = sgGame(schafkopf::kFarbsolo, 1, true);  // 12
    EXPECT_TRUE(schafkopf::noHigherGamePossible());           // Sie is off
    o.sie = 1;
    EXPECT_TRUE(schafkopf::noHigherGamePossible());  // nobody holds Sie
    sgSetPile(3, "K5 P5 H5 C5 K4 P4 H4 C4");
    EXPECT_FALSE(schafkopf::noHigherGamePossible());
    st().announced = sgGame(schafkopf::kWenz);  // 6: a Farbsolo is higher
    o.sie = 0;
    spieler[3].count = 0;
    EXPECT_FALSE(schafkopf::noHigherGamePossible());
    o.tout = 0;
    st().announced = sgGame(schafkopf::kFarbsolo, 1);  // 7, the highest without Tout and Sie
    EXPECT_TRUE(schafkopf::noHigherGamePossible());
}

// --- Parties ------------------------------------------------------------------------------------

TEST_F(SchafkopfRules, PartiesBecomeKnownAsTheCalledAceAndKontraShow) {
    schafkopf::updatePartyViews(0, 0);  // as at the bidding, before a game is in force
    inForce(sgGame(schafkopf::kSauspiel, 1));
    st().declarer = st().announcer = 2;
    sgSetPile(3, "K8 K1");
    schafkopf::initParties();
    EXPECT_EQ(schafkopf::partyOf(2, 0), schafkopf::kRe);
    EXPECT_EQ(schafkopf::partyOf(3, 0), schafkopf::kUnknown);
    EXPECT_EQ(schafkopf::partyOf(3, 3), schafkopf::kRe);      // the holder knows itself
    EXPECT_EQ(schafkopf::partyOf(1, 1), schafkopf::kKontra);
    EXPECT_TRUE(schafkopf::anyPartyUnknown());
    EXPECT_FALSE(schafkopf::isSingleGame());
    EXPECT_EQ(schafkopf::partyDebugText(1), "(K),R, , ");
    // The partner plays the called Ace: both Re seats known, tidying makes the others Kontra.
    skat_1::trickBySeat = hand("C1 C1 K8 C1");
    skat_1::trickBySeat.anz = 4;
    schafkopf::updatePartyViews(2, 3);
    for (int32_t v = 0; v <= 4; ++v) {
        EXPECT_EQ(schafkopf::partyOf(3, v), schafkopf::kRe);
        EXPECT_EQ(schafkopf::partyOf(1, v), schafkopf::kKontra) << v;
        EXPECT_EQ(schafkopf::partyOf(4, v), schafkopf::kKontra) << v;
    }
    EXPECT_FALSE(schafkopf::anyPartyUnknown());
}

TEST_F(SchafkopfRules, AnOwnAceSoloShowsWhenTheAceIsPlayed) {
    schafkopf::updatePartyViews(0, 0);
    inForce(sgGame(schafkopf::kSauspiel, 1));
    st().declarer = st().announcer = 2;
    sgSetPile(2, "K8 K1");
    schafkopf::initParties();
    EXPECT_EQ(schafkopf::parteievt(3, 3), schafkopf::kKontra);
    EXPECT_EQ(schafkopf::partyOf(4, 3), schafkopf::kUnknown);
    skat_1::trickBySeat = hand("C1 K8 C1 C1");
    skat_1::trickBySeat.anz = 4;
    schafkopf::updatePartyViews(2, 2);
    EXPECT_EQ(st().ownAceRevealed, 1);
    EXPECT_TRUE(schafkopf::isSingleGame());
    EXPECT_EQ(st().singleSeat, 2);
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t s : {1, 3, 4})
            EXPECT_EQ(schafkopf::partyOf(s, v), schafkopf::kKontra);
}

TEST_F(SchafkopfRules, TwoKontraSeatsMakeTheOthersRe) {
    schafkopf::updatePartyViews(0, 0);
    inForce(sgGame(schafkopf::kSauspiel, 1));
    st().declarer = st().announcer = 1;
    sgSetPile(4, "K8");
    schafkopf::initParties();
    schafkopf::updatePartyViews(4, 2);
    EXPECT_EQ(schafkopf::partyOf(2, 4), schafkopf::kKontra);
    EXPECT_EQ(schafkopf::partyOf(3, 0), schafkopf::kUnknown);
    schafkopf::updatePartyViews(4, 3);
    EXPECT_EQ(schafkopf::partyOf(4, 0), schafkopf::kRe);
    EXPECT_EQ(schafkopf::partyOf(4, 2), schafkopf::kRe);
}

TEST_F(SchafkopfRules, ARamschHasEverySeatAlone) {
    schafkopf::updatePartyViews(0, 0);
    inForce(sgGame(schafkopf::kRamsch));
    schafkopf::initParties();
    for (int32_t v = 0; v <= 4; ++v)
        for (int32_t s = 1; s <= 4; ++s)
            EXPECT_EQ(schafkopf::partyOf(s, v), schafkopf::kAlone);
    EXPECT_EQ(schafkopf::partyDebugText(2), "f,(f),f,f");
}


// Fragments as their keys, the values they would take in parentheses.
std::string sgKeyAndValues(const std::string& key, const std::string& s1, const std::string& s2, const std::string&,
                           const std::string&) {
    if (s1.empty()) return key;
    return key + "(" + s1 + "," + s2 + ")";
}

// --- Evaluation ---------------------------------------------------------------------------------

// The cards of the 32-card deck that none of the given lists holds.
std::string sgRest(const std::vector<std::string>& used) {
    THand all;
    for (const std::string& u : used)
        skat_1::handAddAll(all, hand(u));
    std::string rest;
    for (int32_t s = 1; s <= 4; ++s)
        for (int32_t r = 1; r <= 8; ++r) {
            const TCardCode c = skat_1::makeCard(r, s);
            if (!skat_1::handContains(all, c)) rest += (rest.empty() ? "" : " ") + testsupport::name(c);
        }
    return rest;
}

TEST_F(SchafkopfRules, EveryGameIsScoredWithItsSentenceAndTitle) {
    struct Case {
        int32_t type, suit;
        bool tout;
        int32_t declarer;
        const char* parties;                // the table's view, seat 1 first: R, K or f (alone)
        std::vector<std::string> piles;     // won cards of seats 1..4; "*" takes the rest
        int32_t doubling;
        bool laufendeOption;
        int32_t laufende, soloValue;
        const char* title;
        const char* sentence;
        std::vector<int32_t> points;
    };
    const std::vector<Case> cases = {
        {8, 1, false, 1, "RKRK", {"K8 P8 H8 C8", "*", "K7 K6 K5", ""}, 0, false, 0, 2,
         "Sauspiel-Eichel (gewonnen) 1", "Ann und Cnn gewinnen mit 61 Augen.", {1, -1, 1, -1}},
        {8, 1, false, 1, "RKRK", {"K8 P8 H8 C8", "*", "K7 K6 K4", ""}, 0, false, 0, 2,
         "Sauspiel-Eichel (verloren) 1", "Bnn und Dnn gewinnen mit 60 Augen.", {-1, 1, -1, 1}},
        {8, 1, false, 1, "RKRK", {"K8 P8 H8 C8 K7 P7 H7 C7", "*", "K6 K5", ""}, 0, false, 0, 2,
         "Sauspiel-Eichel (gewonnen) 1 - Schneider 2", "Ann und Cnn gewinnen mit 91 Augen.", {2, -2, 2, -2}},
        {8, 1, false, 1, "RKRK", {"K8 P8 H8 C8 K7 P7 H7 C7", "*", "K6 K4", ""}, 0, false, 0, 2,
         "Sauspiel-Eichel (gewonnen) 1", "Ann und Cnn gewinnen mit 90 Augen.", {1, -1, 1, -1}},
        {8, 1, false, 1, "RKRK", {"*", "", "", ""}, 0, true, 3, 2,
         "Sauspiel-Eichel (gewonnen) 1 - Schwarz 3 - Laufende 6", "Ann und Cnn gewinnen mit 120 Augen.",
         {6, -6, 6, -6}},
        {2, 2, true, 1, "RKKK", {"*", "", "", ""}, 2, false, 0, 2,
         "Grün-Solo-Tout (gewonnen) 2 - Tout 4 - Kontra 8 - Re 16", "Ann gewinnt mit 120 Augen.",
         {48, -16, -16, -16}},
        {2, 2, false, 1, "RKKK", {"K8 P8 H8 C8 K7 P7", "*", "", ""}, 0, true, 2, 2,
         "Grün-Solo (gewonnen) 2 - Laufende 4", "Ann gewinnt mit 64 Augen.", {12, -4, -4, -4}},
        {1, 0, false, 1, "RKKK", {"K8 P8 H8 C8 K7 P7", "*", "", ""}, 0, false, 8, 2,
         "Sie (gewonnen) 2 - Sie (x4) 8", "Ann gewinnt mit 64 Augen.", {24, -8, -8, -8}},
        {1, 0, false, 1, "RKKK", {"K8 P8 H8 C8 K7 P7", "*", "", ""}, 0, true, 8, 2,
         "Sie (gewonnen) 2 - Laufende 10 - Sie (x4) 40", "Ann gewinnt mit 64 Augen.", {120, -40, -40, -40}},
        {3, 0, false, 4, "KKKR", {"*", "", "", "K8 P8 H8 C8 K6 K4"}, 1, true, 2, 2,
         "Wenz (verloren) 2 - Kontra 4", "Dnn verliert mit 50 Augen.", {4, 4, 4, -12}},
        {3, 0, false, 4, "KKKR", {"*", "", "", "K8 P8 H8 C8 K7 P7"}, 0, false, 0, 4,
         "Wenz (gewonnen) 4", "Dnn gewinnt mit 64 Augen.", {-4, -4, -4, 12}},
        {6, 3, false, 4, "KKKR", {"*", "", "", "K8 P8 H8 C8 K7 P7"}, 0, false, 0, 5,
         "Herz-Geier (gewonnen) 5", "Dnn gewinnt mit 64 Augen.", {-5, -5, -5, 15}},
        {7, 0, false, 2, "KRKK", {"*", "", "", ""}, 0, false, 0, 4,
         "Bettel 3", "Bnn gewinnt den Bettel.", {-3, 9, -3, -3}},
        {7, 0, false, 2, "KRKK", {"*", "K1 K2 K3 K4", "", ""}, 1, false, 0, 2,
         "Bettel 3 - Kontra 6", "Bnn verliert den Bettel.", {6, -18, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> used;
        for (const std::string& p : c.piles)
            if (p != "*") used.push_back(p);
        for (int32_t seat = 1; seat <= 4; ++seat) {
            const std::string& p = c.piles[static_cast<size_t>(seat - 1)];
            sgSetPile(seat + 6, p == "*" ? sgRest(used) : p);
            const char letter = c.parties[seat - 1];
            st().views[0].known[seat] = letter == 'R' ? schafkopf::kRe : letter == 'K' ? schafkopf::kKontra : schafkopf::kAlone;
            st().seats[seat].laufende = seat == c.declarer ? c.laufende : 0;
        }
        inForce(sgGame(c.type, c.suit, c.tout));
        st().declarer = st().singleSeat = c.declarer;
        st().ownAceRevealed = 0;
        st().doubling = c.doubling;
        st().options.laufende = c.laufendeOption ? 1 : 0;
        st().options.soloValue = c.soloValue;
        const TGameResult r = schafkopf::evaluateGame();
        EXPECT_EQ(r.text, c.title);
        EXPECT_EQ(r.text2, std::string(c.sentence) + "\r\r" + c.title);
        EXPECT_EQ(r.winner, 0);
        EXPECT_EQ(r.skip, 0);
        for (int32_t seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(r.points[seat], c.points[static_cast<size_t>(seat - 1)]) << "seat " << seat;
    }
}

TEST_F(SchafkopfRules, TheRamschLoserHasMostPointsThenTricksThenTrumps) {
    struct Case {
        std::vector<std::string> piles;
        const char* title;
        const char* sentence;
        std::vector<int32_t> points;
    };
    const std::string rest1 = "H7 K6 P6 H5 K1 K2 K3 P1";
    const std::vector<Case> cases = {
        // Equal points and tricks: the more trumps lose.
        {{rest1, "K8 P8 K7 K5", "H8 C8 P7 P5", "*"}, "Ramsch 35", "Cnn verliert beim Ramsch mit 35 Augen.",
         {2, 2, -6, 2}},
        // Equal points: the more tricks lose before the trumps count.
        {{"H7 K6 P6 H5", "K8 P8 K7 K5 K1 K2 K3 P1", "H8 C8 P7 P5", "*"}, "Ramsch 35",
         "Bnn verliert beim Ramsch mit 35 Augen.", {2, -6, 2, 2}},
    };
    inForce(sgGame(schafkopf::kRamsch));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        std::vector<std::string> used;
        for (const std::string& p : c.piles)
            if (p != "*") used.push_back(p);
        for (int32_t seat = 1; seat <= 4; ++seat) {
            const std::string& p = c.piles[static_cast<size_t>(seat - 1)];
            sgSetPile(seat + 6, p == "*" ? sgRest(used) : p);
        }
        const TGameResult r = schafkopf::evaluateGame();
        EXPECT_EQ(r.text, c.title);
        EXPECT_EQ(r.text2, std::string(c.sentence) + "\r\r" + c.title);
        for (int32_t seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(r.points[seat], c.points[static_cast<size_t>(seat - 1)]) << "seat " << seat;
    }
}

// The match statistics count each outcome once: no game or a Ramsch, a Tout won or lost, any
// other game won or lost by the declarer's side.
TEST_F(SchafkopfRules, EveryOutcomeRaisesItsMatchStatistic) {
    struct Case {
        const char* what;
        TSchafkopfGame game;
        const char* parties;
        std::vector<std::string> piles;  // seats 1..4 (1..4 hands, 7..10 won cards); "*" the rest
        bool inHands;                    // nobody played: the cards are still held
        int32_t counter;
    };
    const std::vector<Case> cases = {
        {"no game", sgGame(schafkopf::kNone), "RKKK", {"K8 P8 H8 C8 K7 P7 H7 C7", "K6 P6 H6 C6 K5 P5 H5 C5",
                                                       "K4 P4 H4 C4 K3 P3 H3 C3", "*"}, true, 1},
        {"Ramsch", sgGame(schafkopf::kRamsch), "ffff", {"K8 P8 K7 K5", "H8 C8 P7 P5", "*", ""}, false, 1},
        {"Tout won", sgGame(2, 2, true), "RKKK", {"*", "", "", ""}, false, 2},
        {"Tout lost", sgGame(2, 2, true), "RKKK", {"*", "K1 K2 K3 K4", "", ""}, false, 3},
        {"Sauspiel won", sgGame(8, 1), "RKRK", {"K8 P8 H8 C8", "*", "K7 K6 K5", ""}, false, 4},
        {"Sauspiel lost", sgGame(8, 1), "RKRK", {"K8 P8 H8 C8", "*", "K7 K6 K4", ""}, false, 5},
        {"Bettel won", sgGame(schafkopf::kBettel), "KRKK", {"*", "", "", ""}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p].count = 0;
        std::vector<std::string> used;
        for (const std::string& p : c.piles)
            if (p != "*") used.push_back(p);
        for (int32_t seat = 1; seat <= 4; ++seat) {
            const std::string& p = c.piles[static_cast<size_t>(seat - 1)];
            sgSetPile(c.inHands ? seat : seat + 6, p == "*" ? sgRest(used) : p);
            const char letter = c.parties[seat - 1];
            st().views[0].known[seat] = letter == 'R'   ? schafkopf::kRe
                                        : letter == 'K' ? schafkopf::kKontra
                                                        : schafkopf::kAlone;
        }
        inForce(c.game);
        st().declarer = st().singleSeat = c.game.type == 7 ? 2 : 1;
        st().statistics = {};
        schafkopf::evaluateGame();
        for (int32_t k = 1; k <= 5; ++k)
            EXPECT_EQ(st().statistics[k], k == c.counter ? 1 : 0) << "counter " << k;
    }
}

// --- Match --------------------------------------------------------------------------------------

TEST_F(SchafkopfRules, OptionsLimitsCaptionsAndTheMoneyRate) {
    textseam::setFragmentLookup(sgKeyAndValues);
    schafkopf::DialogValues v;
    v.gamesText = "Keine Grenze";
    v.pointsText = "Keine Grenze";
    v.moneyPosition = 4;
    v.soloValue = 3;
    schafkopf::readOptionsFrom(v);
    const TSchafkopfSettings& o = st().options;
    EXPECT_EQ(o.gamesLimit, 99999);
    EXPECT_EQ(o.pointsLimit, 0);
    EXPECT_EQ(o.soloValue, 5);
    EXPECT_EQ(schafkopf::centRate(), 5);
    ASSERT_NE(resultsheet::facts().schafkopfCentRate, nullptr);
    EXPECT_EQ(resultsheet::facts().schafkopfCentRate(), 5);
    // No limits: the games played, and the match never ends by itself.
    cg.gs.gamesPlayed = 1;
    EXPECT_EQ(schafkopf::matchProgressText(nullptr), "1f_dialog_spielgespielt");
    cg.gs.gamesPlayed = 500;
    cg.gs.seatTotals[2] = 900;
    EXPECT_FALSE(schafkopf::isMatchOver(nullptr));
    EXPECT_EQ(schafkopf::matchProgressText(nullptr), "500f_dialog_spielegespielt");
    struct Case {
        const char* text;
        int32_t number;
    };
    for (const Case& c : std::vector<Case>{{"12 Spiele", 12}, {"1000 Punkte", 1000}, {"Keine Grenze", 99999},
                                           {"Spiele 12", 99999}, {"12", 99999}, {"", 99999}, {" 3", 99999}})
        EXPECT_EQ(schafkopf::leadingNumber(c.text), c.number) << c.text;
    // A games limit: reached at that many games.
    v.gamesText = "3 Spiele";
    schafkopf::readOptionsFrom(v);
    cg.gs.gamesPlayed = 2;
    EXPECT_FALSE(schafkopf::isMatchOver(nullptr));
    cg.gs.gamesPlayed = 3;
    EXPECT_TRUE(schafkopf::isMatchOver(nullptr));
    // The count names the game the list speaks of: the third, whose result is on the screen.
    const auto phase = cg.gs.phase;
    cg.gs.phase = 5;
    EXPECT_EQ(schafkopf::matchProgressText(nullptr), "f_dialog_spiellisterunden1(3,3)");
    cg.gs.phase = phase;
    // A points limit alone: the highest total against it; reached by any seat.
    v.gamesText = "Keine Grenze";
    v.pointsText = "30 Punkte";
    schafkopf::readOptionsFrom(v);
    cg.gs.seatTotals[2] = 29;
    cg.gs.seatTotals[3] = -40;
    EXPECT_EQ(schafkopf::matchProgressText(nullptr), "f_dialog_spiellistepunkte(29,30)");
    EXPECT_FALSE(schafkopf::isMatchOver(nullptr));
    cg.gs.seatTotals[4] = 30;
    EXPECT_TRUE(schafkopf::isMatchOver(nullptr));
    textseam::setFragmentLookup(nullptr);
}

TEST_F(SchafkopfRules, TheHighscoreTableFollowsTheMatchLength) {
    testsupport::TempDir settings;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", settings.path());
    struct Case {
        int32_t games, total, table;
        bool entered;
    };
    for (const Case& c : std::vector<Case>{{11, 400, 1, true}, {12, 400, 2, true}, {25, 400, 2, true},
                                           {26, 400, 3, true}, {30, 0, 3, false}, {30, -5, 3, false}}) {
        SCOPED_TRACE(c.games);
        for (int32_t t = 1; t <= 3; ++t)
            for (int32_t p = 1; p <= 20; ++p)
                cg.highscores[gameid::kSchafkopf][t][p] = THighscoreEntry();
        cg.gs.gamesPlayed = c.games;
        cg.gs.seatTotals[1] = c.total;
        const std::string text = schafkopf::highscoreText();
        if (!c.entered) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text, "Du hast den 1. Platz in der Highscoreliste erreicht.");
        EXPECT_EQ(cg.highscores[gameid::kSchafkopf][c.table][1].score, c.total);
    }
}

}  // namespace
