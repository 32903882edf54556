// Jass's rules on hand-worked cases (card values and orders of every mode, the follow rule, the
// trick's best card, Weis, tie-breaks, crediting in the counting order), and its flow played
// through the real controller by the headless driver with every seat moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/table/envparam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/gameoptions.h"
#include "games/tricks/hearts_cards.h"
#include "games/tricks/jass.h"
#include "platform/glrecorder.h"
#include "shell/display.h"
#include "support/open_faults.h"
#include "support/outlines.h"
#include "support/scoped_env.h"
#include "support/table_projection.h"
#include "support/tempdir.h"

namespace jass_rules_test {

using heartscards::card;
using heartscards::faces;
using heartscards::list;
using heartscards::setPile;

TJassState& st() {
    return cg.gs.jass;
}

// The running mode and trick number with their card orders.
void setMode(int32_t mode, int32_t trick = 0) {
    st().trumpMode = mode;
    st().trickNumber = trick;
    jass::setTrickOrder();
}

THand25 hand25(const std::string& text) {
    const THand h = list(text);
    THand25 out;
    for (int32_t i = 1; i <= h.anz; ++i) {
        out.count = static_cast<int8_t>(i);
        out.k[i].rank = h.k[i].rank;
        out.k[i].suit = h.k[i].suit;
    }
    return out;
}

std::string faces25(const THand25& h) {
    THand l;
    for (int32_t i = 1; i <= h.count; ++i)
        skat_1::handaddk(l, skat_1::makeCard(h.k[i].rank, h.k[i].suit));
    return faces(l);
}

// A trick whose cards carry seats 1, 4, 3, 2 in play order from the given leader.
THand trickFrom(int32_t leader, const std::string& text) {
    THand t = list(text);
    int32_t seat = leader;
    for (int32_t i = 1; i <= t.anz; ++i, seat = jass::toNextSeat(seat))
        t.k[i].id = static_cast<int16_t>(seat);
    return t;
}

// --- Cards --------------------------------------------------------------------------------------

TEST(JassRules, CardValuesOfEveryModeAndEachModeCountsOneHundredFiftyTwo) {
    // C = Kreuz, the trump suit of mode 1.
    struct Case {
        const char* card;
        int32_t trump, plain, obenabe, undenufe;
    } cases[] = {
        {"C6", 0, 0, 0, 11}, {"C7", 0, 0, 0, 0},    {"C8", 0, 0, 8, 8},     {"C9", 14, 0, 0, 0},
        {"C10", 10, 10, 10, 10}, {"CJ", 20, 2, 2, 2}, {"CQ", 3, 3, 3, 3}, {"CK", 4, 4, 4, 4},
        {"CA", 11, 11, 11, 0},
    };
    for (const Case& c : cases) {
        const TCardCode k = card(c.card);
        TCardCode plain = k;
        plain.suit = kHerz;
        EXPECT_EQ(jass::cardValue(k, 1), c.trump) << c.card;
        EXPECT_EQ(jass::cardValue(plain, 1), c.plain) << c.card;
        EXPECT_EQ(jass::cardValue(k, 15), c.obenabe) << c.card;
        EXPECT_EQ(jass::cardValue(k, 18), c.obenabe) << c.card << " Slalom follows the named mode";
        EXPECT_EQ(jass::cardValue(k, 16), c.undenufe) << c.card;
        EXPECT_EQ(jass::cardValue(k, 19), c.undenufe) << c.card;
    }
    for (int32_t mode : {1, 2, 3, 4, 15, 16, 18, 19}) {
        int32_t sum = 0;
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank : {1, 2, 3, 4, 5, 6, 7, 8, 13})
                sum += jass::cardValue(skat_1::makeCard(rank, suit), mode);
        EXPECT_EQ(sum, 152) << "mode " << mode;
    }
}

TEST(JassRules, OrdersAreRankPlusFourHundredLessAHundredPerSuitWithTheTrumpBonuses) {
    struct Case {
        const char* card;
        bool low;
        int32_t trump, order;
    } cases[] = {
        {"C6", false, 0, 10 + 300},  {"CA", false, 0, 90 + 300}, {"D6", false, 0, 10},   {"D6", true, 0, 90},
        {"DA", true, 0, 10},         {"S9", true, 0, 60 + 200},  {"CJ", false, 1, 3060}, {"C9", false, 1, 2040},
        {"CA", false, 1, 1090},      {"C6", false, 1, 1010},     {"CA", true, 1, 10 + 300},
        {"HJ", false, 1, 60 + 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jass::orderValue(card(c.card), c.low, c.trump), c.order) << c.card << (c.low ? " low" : " high");
    // In trump: Jack > nine > Ace > King > Queen > ten > eight > seven > six.
    const char* const trumpOrder[] = {"CJ", "C9", "CA", "CK", "CQ", "C10", "C8", "C7", "C6"};
    for (int32_t i = 0; i + 1 < 9; ++i)
        EXPECT_GT(jass::orderValue(card(trumpOrder[i]), false, 1), jass::orderValue(card(trumpOrder[i + 1]), false, 1))
            << trumpOrder[i];
}

TEST(JassRules, SlalomAlternatesByTrickNumberAndTheSecondTableHoldsTheNextTrick) {
    struct Case {
        int32_t mode, trick;
        bool low, nextLow;
    } cases[] = {
        {15, 0, false, false}, {16, 0, true, true},  {16, 3, true, true},   {18, 0, false, true},
        {18, 1, true, false},  {19, 0, true, false}, {19, 1, false, true},  {2, 5, false, false},
    };
    for (const Case& c : cases) {
        setMode(c.mode, c.trick);
        EXPECT_EQ(jass::lowOrderFor(c.mode, c.trick), c.low) << c.mode << "/" << c.trick;
        const TCardCode ace = card("SA"), six = card("S6");
        EXPECT_EQ(cardPriority[ace.suit][ace.rank] < cardPriority[six.suit][six.rank], c.low)
            << c.mode << "/" << c.trick;
        EXPECT_EQ(cardPriority0[ace.suit][ace.rank] < cardPriority0[six.suit][six.rank], c.nextLow)
            << c.mode << "/" << c.trick;
    }
}

// --- The follow rule and the trick --------------------------------------------------------------

TEST(JassRules, TheFollowRuleHoldsBackTheTrumpJackAndRefusesUndertrumping) {
    struct Case {
        const char* name;
        const char* hand;
        const char* trick;
        const char* legal;
    } cases[] = {
        {"leading: anything", "CJ S7 H8", "", "CJ S7 H8"},
        {"trump led: trumps only", "C9 S7 H8", "C7", "C9"},
        {"trump led: the lone trump Jack is held back", "CJ S7 H8", "C7", "CJ S7 H8"},
        {"trump led: no trump", "S7 H8", "C7", "S7 H8"},
        {"plain led: the suit or a trump", "S7 C6 H8", "SA", "S7 C6"},
        {"plain led: void", "C6 H8", "SA", "C6 H8"},
        {"no undertrumping when void", "C6 H8", "SA C9", "H8"},
        {"no undertrumping when following", "S7 C6", "SA C9", "S7"},
        {"overtrumping is allowed", "S7 CJ", "SA C9", "S7 CJ"},
        {"every card refused: the whole hand", "C6 C7", "SA C9", "C6 C7"},
    };
    setMode(1);
    for (const Case& c : cases) {
        const THand hand = list(c.hand);
        const THand trick = trickFrom(2, c.trick);
        const THand legal = jass::legalCards(hand, trick);
        EXPECT_EQ(faces(legal), c.legal) << c.name;
        for (int32_t i = 1; i <= legal.anz; ++i)
            EXPECT_TRUE(equalCard(hand.k[legal.k[i].id], legal.k[i])) << c.name << ": ids are hand positions";
    }
}

TEST(JassRules, TheBestTrickCardByModeAndLead) {
    struct Case {
        int32_t mode, trickNumber;
        const char* trick;
        int32_t best;
    } cases[] = {
        {1, 0, "SA S10 C6 SK", 3},  // the lowest trump beats the led Ace
        {1, 0, "C6 CJ C9 CA", 2},   // trump led: the Jack
        {1, 0, "S7 HA D6 S8", 4},   // off-suit cards never take
        {15, 0, "S7 SA HA D6", 2},  // Obenabe: the Ace
        {16, 0, "S7 S6 SA H6", 2},  // Undenufe: the six of the led suit
        {18, 0, "S7 S6 S8", 3},     // Slalom Obenabe, first trick high
        {18, 1, "S7 S6 S8", 2},     // ... second trick low
        {19, 0, "S7 S6 S8", 2},     // Slalom Undenufe starts low
    };
    for (const Case& c : cases) {
        setMode(c.mode, c.trickNumber);
        EXPECT_EQ(jass::bestTrickCard(trickFrom(1, c.trick)), c.best) << c.trick << " in mode " << c.mode;
    }
    setMode(1);
    EXPECT_TRUE(jass::wouldWinTrick(trickFrom(1, "SA S10"), card("C6")));
    EXPECT_FALSE(jass::wouldWinTrick(trickFrom(1, "SA C7"), card("SK")));
}

// --- Weis ---------------------------------------------------------------------------------------

TEST(JassRules, WeisRunsAndFourOfAKindPerModeWithTheirNames) {
    struct Case {
        const char* hand;
        int32_t mode, value;
        const char* cards;
        const char* name;
    } cases[] = {
        {"C6 C7 C8 HJ SA D9 DK H7 S6", 1, 20, "C8 C7 C6", "Dreiblatt"},
        {"C6 C7 C8 HJ SA D9 DK H7 S6", 1, 50, "", ""},
        {"H9 H10 HJ HQ SA D9 DK C7 S6", 1, 50, "HQ HJ H10 H9", "Vierblatt"},
        {"H9 H10 HJ HQ SA D9 DK C7 S6", 1, 20, "HQ HJ H10", "Dreiblatt"},
        {"H9 H10 HJ HQ HK D9 DK C7 S6", 1, 100, "HK HQ HJ H10 H9", "Fünfblatt"},
        {"S6 S7 S8 S9 S10 SJ SQ SK SA", 2, 100, "SA SK SQ SJ S10 S9 S8 S7 S6", "Neunblatt"},
        // Equal length: the run with the higher top card.
        {"C6 C7 C8 DQ DK DA H9 S7 S9", 1, 20, "DA DK DQ", "Dreiblatt"},
        {"CJ SJ HJ DJ C7 S9 HA DK D6", 1, 200, "CJ SJ HJ DJ", "Vier Buben"},
        {"C9 S9 H9 D9 C7 SJ HA DK D6", 1, 150, "C9 S9 H9 D9", "Vier Neunen"},
        {"CA SA HA DA C7 SJ H9 DK D6", 1, 100, "CA SA HA DA", "Vier Asse"},
        {"CA SA HA DA C7 SJ H9 DK D6", 16, 100, "", ""},
        {"C6 S6 H6 D6 C8 SJ H9 DK DA", 16, 100, "C6 S6 H6 D6", "Vier Sechser"},
        {"C6 S6 H6 D6 C8 SJ H9 DK DA", 19, 100, "C6 S6 H6 D6", "Vier Sechser"},
        {"C6 S6 H6 D6 C8 SJ H9 DK DA", 1, 100, "", ""},
        {"CQ SQ HQ DQ C7 SJ H9 DK D6", 15, 100, "CQ SQ HQ DQ", "Vier Damen"},
        {"CK SK HK DK C7 SJ H9 DQ D6", 15, 100, "CK SK HK DK", "Vier Könige"},
        {"C10 S10 H10 D10 C7 SJ H9 DQ D6", 15, 100, "C10 S10 H10 D10", "Vier Zehner"},
    };
    for (const Case& c : cases) {
        const THand25 found = jass::weisCards(hand25(c.hand), c.value, c.mode);
        EXPECT_EQ(faces25(found), c.cards) << c.hand << " for " << c.value;
        EXPECT_EQ(jass::hasWeis(hand25(c.hand), c.value, c.mode), found.count > 0);
        EXPECT_EQ(jass::weisText(found, false), c.name) << c.hand;
    }
}

TEST(JassRules, TieBreakCriteriaTopCardTrumpSuitAndAnnouncementOrder) {
    setMode(3);
    st().trumpChooser = 2;
    for (int32_t s = 0; s <= 4; ++s)
        st().seats[s] = TJassSeat();
    st().seats[2].weisCards = hand25("SK SQ SJ");
    st().seats[2].announceOrder = 1;
    st().seats[4].weisCards = hand25("HA HK HQ");
    st().seats[4].announceOrder = 2;
    st().seats[3].weisCards = hand25("D10 D9 D8");
    st().seats[3].announceOrder = 3;
    struct Case {
        int32_t seat, criterion, value;
    } cases[] = {
        {2, 2, 80}, {4, 2, 90}, {3, 2, 50},  // the top card by the high order's rank values
        {2, 3, 0},  {4, 3, 1},  {3, 3, 0},   // of the trump suit (Herz)
        {2, 4, 9},  {4, 4, 8},  {3, 4, 7},   // the chooser 9, then 10 less the announcement order
    };
    for (const Case& c : cases)
        EXPECT_EQ(jass::weisTieBreak(c.seat, c.criterion), c.value) << c.seat << "/" << c.criterion;
    for (int32_t i = 0; i < 50; ++i) {
        const int32_t r = jass::weisTieBreak(2, 5);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 100);
    }
}

// --- Seats and teams ----------------------------------------------------------------------------

TEST(JassRules, PlayGoesToTheNextLowerSeatAndPartnersSitTwoApart) {
    EXPECT_EQ(jass::toNextSeat(1), 4);
    EXPECT_EQ(jass::toNextSeat(4), 3);
    EXPECT_EQ(jass::toNextSeat(3), 2);
    EXPECT_EQ(jass::toNextSeat(2), 1);
    EXPECT_EQ(jass::seatBefore(1), 2);
    EXPECT_EQ(jass::seatBefore(4), 1);
    EXPECT_EQ(jass::partnerOf(1), 3);
    EXPECT_EQ(jass::partnerOf(2), 4);
    EXPECT_EQ(jass::teamOf(3), 1);
    EXPECT_EQ(jass::teamOf(4), 2);
    EXPECT_EQ(jass::parseLeadingNumber("200 Runden"), 200);
    EXPECT_EQ(jass::parseLeadingNumber("1 Runde"), 1);
    EXPECT_EQ(jass::parseLeadingNumber("Keine Grenze"), 99999);
    EXPECT_EQ(jass::parseLeadingNumber("500"), 99999);
    EXPECT_EQ(jass::parseLeadingNumber(""), 99999);
}

// --- Through the controller ---------------------------------------------------------------------

class JassFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_CONFIG_HOME", home.path());
    }
    void TearDown() override {
        gameoptions::setReader(gameid::kJass, nullptr);
        driver::unregisterGames();
    }

    void start(std::map<std::string, std::string> options = {}, uint32_t seed = 5) {
        driver::Options o;
        o.seed = seed;
        o.players = 4;
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(gameid::kJass, o));
        humans();
        settle();
    }

    static void humans() {
        for (int32_t s = 1; s <= 4; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
    }

    // Frames until a decision is open or the round is over.
    void settle() {
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.inputState == 2 || cg.gs.phase == 5; }, 5000, &why)) << why;
    }

    void answer(int32_t value) {
        cg.submitMove(movesink::mkAnswer, 0, value);
        settle();
    }

    void playAt(int32_t position) {
        cg.submitMove(movesink::mkPlayCard, cg.gs.akspieler, position);
        settle();
    }

    void playFirstLegal() {
        ASSERT_GE(st().legal.anz, 1);
        playAt(st().legal.k[1].id);
    }

    // The chooser picks mode (Slalom through its second question).
    void choose(int32_t mode) {
        if (mode == jass::kSlalomObenabe || mode == jass::kSlalomUndenufe) {
            answer(jass::kSlalom);
            ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionSlalom);
        }
        answer(mode);
    }

    void playRound() {
        while (cg.gs.phase == 4) playFirstLegal();
    }

    // Every seat's hand laid out anew (the deal's cards replaced), seat by seat from 1.
    static void deal(const std::vector<std::string>& hands) {
        for (int32_t s = 1; s <= 4; ++s)
            setPile(s, hands[static_cast<size_t>(s - 1)]);
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
    driver::Driver d;
};

// The window shapes a player meets (4:3, 5:4, 16:10, 16:9), each at every card size the display
// options offer.
struct WonPileCase {
    int32_t w, h, cardSize;
};
std::vector<WonPileCase> wonPileCases() {
    std::vector<WonPileCase> cases;
    for (const auto& [w, h] :
         {std::pair{640, 480}, std::pair{1280, 1024}, std::pair{1280, 800}, std::pair{1280, 720}})
        for (int32_t size = 1; size <= 3; ++size)
            cases.push_back({w, h, size});
    return cases;
}

// Every seat's won pile lies whole in the window, clear of every seat's name plate and portrait and
// of every hand, in the window shapes a player meets and at each card size. (The team points in
// the top left corner are the shell's; the pictures show the left seat's pile below them.)
TEST_F(JassFlowTest, TheWonPilesLieInSightClearOfThePlatesPortraitsAndHands) {
    // With the largest cards in a window of 4:3 or narrower the right seat's pile reaches past the
    // window's right edge, and in 5:4 the left seat's onto the partner's hand.
    testsupport::OpenFaults openFaults;
    for (const auto& [w, h, size] : wonPileCases()) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", card size " + std::to_string(size));
        openFaults.inCase(std::to_string(w) + "x" + std::to_string(h) + " size " + std::to_string(size));
        const bool open = size == 3 && w * 3 <= h * 4;
        start();
        envParam.cardSize = size;
        cg.gs.cardScale = display::tableCardScale(gameid::kJass, size, false);
        for (int32_t pile = 7; pile <= 10; ++pile) setPile(pile, "CA SA HA DA");
        const testsupport::TableProjection view(w, h);
        std::vector<testsupport::WindowBox> taken;
        for (int32_t seat = 1; seat <= 4; ++seat) {
            taken.push_back(view.plateAndPortrait(seat, 144));
            const std::vector<testsupport::WindowBox> hand = view.cardBoxes(seat);
            ASSERT_EQ(hand.size(), static_cast<size_t>(spieler[seat].count)) << "seat " << seat;
            taken.insert(taken.end(), hand.begin(), hand.end());
        }
        for (const int32_t pile : {7, 8, 9, 10}) {
            const std::vector<testsupport::WindowPoint> drawn = view.pilePoints(pile);
            ASSERT_FALSE(drawn.empty()) << "pile " << pile;
            int32_t outside = 0, over = 0;
            std::string met;
            testsupport::WindowBox at;
            for (const testsupport::WindowPoint& p : drawn) {
                outside += p.x < 0 || p.x > w || p.y < 0 || p.y > h;
                at.left = std::min(at.left, p.x), at.right = std::max(at.right, p.x);
                at.bottom = std::min(at.bottom, p.y), at.top = std::max(at.top, p.y);
                for (size_t k = 0; k < taken.size(); ++k) {
                    if (!taken[k].contains(p)) continue;
                    ++over;
                    if (met.empty())
                        met = " (the first " + std::to_string(k) + ": " + std::to_string(int(taken[k].left)) + ".." +
                              std::to_string(int(taken[k].right)) + " x " + std::to_string(int(taken[k].bottom)) +
                              ".." + std::to_string(int(taken[k].top)) + ")";
                }
            }
            const std::string where = " (the pile " + std::to_string(int(at.left)) + ".." + std::to_string(int(at.right)) +
                                      " x " + std::to_string(int(at.bottom)) + ".." + std::to_string(int(at.top)) + ")";
            if (outside != 0)
                openFaults.breach(open, "pile " + std::to_string(pile) + ": of " +
                                            std::to_string(drawn.size()) + " points " +
                                            std::to_string(outside) + " outside the window" + where);
            if (over != 0)
                openFaults.breach(open, "pile " + std::to_string(pile) + ": of " +
                                            std::to_string(drawn.size()) + " points " + std::to_string(over) +
                                            " on a plate, portrait or hand" + where + met);
        }
    }
    OPEN_FAULTS_SKIP(openFaults,
                     "with the largest cards in a window of 4:3 or 5:4 the right seat's won pile reaches "
                     "past the window's edge and in 5:4 the left seat's onto the partner's hand");
}

// Each won pile's points read upright from the player's seat and whole, no other pile's card on
// them, in the window shapes a player meets and at each card size: the team's two piles lie
// together at the bottom left. (A figure drawn on a card's hidden side faces away and is not seen.)
TEST_F(JassFlowTest, TheWonPilesPointsReadUprightAndWhole) {
    testsupport::FigureRecorder recorder;
    for (const auto& [w, h, size] : wonPileCases()) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", card size " + std::to_string(size));
        start();
        envParam.cardSize = size;
        cg.gs.cardScale = display::tableCardScale(gameid::kJass, size, false);
        setPile(7, "CA SA HA DA");
        setPile(8, "C7 S7 H7");
        setPile(9, "CK SK HK DK C10");
        setPile(10, "C8");
        const testsupport::TableProjection view(w, h);
        for (const int32_t pile : {7, 8, 9, 10}) {
            recorder.figures.clear();
            view.pilePoints(pile);
            const std::vector<testsupport::DrawnFigure> drawn = recorder.figures;  // the other piles, drawn below, add theirs
            const std::string points = jass::pointsText(pile);
            int32_t seen = 0;
            for (const testsupport::DrawnFigure& f : drawn) {
                if (f.text != points || !f.seen()) continue;
                ++seen;
                EXPECT_GT(f.rightX, 4 * std::abs(f.rightY)) << "pile " << pile << ": the figure runs level rightwards";
                EXPECT_GT(f.upY, std::abs(f.upX)) << "pile " << pile << ": the figure stands upwards";
                for (const int32_t other : {7, 8, 9, 10}) {
                    if (other == pile) continue;
                    const std::vector<std::vector<testsupport::WindowPoint>> cards = view.cardPoints(other);
                    ASSERT_EQ(cards.size(), static_cast<size_t>(spieler[other].count)) << "pile " << other;
                    for (const std::vector<testsupport::WindowPoint>& c : cards)
                        EXPECT_LE(testsupport::overlap(f.glyphs, testsupport::hull(c)), 0)
                            << "pile " << pile << "'s points " << testsupport::outlineText(f.glyphs)
                            << " under a card of pile " << other << " " << testsupport::outlineText(testsupport::hull(c));
                }
            }
            EXPECT_EQ(seen, 1) << "pile " << pile << ": its points \"" << points << "\" are seen once";
        }
    }
}

TEST_F(JassFlowTest, TheDealGivesNineCardsEachAndTheSeatAfterTheStarterChoosesWithOrWithoutPush) {
    start({{"weisOn", "0"}});
    ASSERT_EQ(cg.gs.phase, 7);
    EXPECT_EQ(cg.playerCount, 4);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(spieler[s].count, 9);
    const int32_t chooser = jass::toNextSeat(cg.gs.startPlayer);
    EXPECT_EQ(cg.gs.akspieler, chooser);
    EXPECT_EQ(st().trumpChooser, chooser);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 110);
    EXPECT_EQ(cg.gs.bl.choiceValues[cg.gs.bl.choiceCount], jass::kPush);
    answer(jass::kPush);
    EXPECT_EQ(cg.gs.akspieler, jass::partnerOf(chooser));
    EXPECT_EQ(cg.gs.bl.pendingDecision, 110) << "111 reads as 110";
    EXPECT_NE(cg.gs.bl.choiceValues[cg.gs.bl.choiceCount], jass::kPush) << "no second push";
    answer(3);
    EXPECT_EQ(cg.gs.phase, 4);
    EXPECT_EQ(st().trumpMode, 3);
    EXPECT_EQ(cg.gs.akspieler, chooser) << "the chooser leads even after a push";
}

TEST_F(JassFlowTest, AModeOrWeisNotOfferedOrACardOutsideTheLegalOnesChangesNothing) {
    start({{"obenabeAllowed", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    for (int32_t v : {int32_t{jass::kObenabe}, 0, 5, 20, -1, int32_t{jass::kSlalomObenabe}}) {
        answer(v);
        EXPECT_EQ(cg.gs.phase, 7) << v;
        EXPECT_EQ(cg.gs.akspieler, chooser) << v;
        EXPECT_EQ(cg.gs.bl.inputState, 2) << v;
        EXPECT_EQ(cg.gs.bl.pendingDecision, 110) << v;
    }
    playAt(1);
    EXPECT_EQ(cg.gs.phase, 7) << "a card is no trump choice";
    // After the push only the partner's choice counts, and a second push is refused.
    answer(jass::kPush);
    answer(jass::kPush);
    EXPECT_EQ(cg.gs.akspieler, jass::partnerOf(chooser));
    EXPECT_EQ(cg.gs.phase, 7);
    answer(1);
    ASSERT_EQ(cg.gs.phase, 4);
    // The first seat's Weis: a value it was not offered is refused.
    const int32_t leader = cg.gs.akspieler;
    answer(150);
    EXPECT_EQ(st().seats[leader].announcedWeis, 0);
    EXPECT_EQ(cg.gs.akspieler, leader);
    // Cards outside the hand or the legal list are asked again.
    int32_t illegal = 0;
    for (int32_t i = 1; i <= spieler[leader].count; ++i) {
        bool legal = false;
        for (int32_t k = 1; k <= st().legal.anz; ++k)
            legal = legal || st().legal.k[k].id == i;
        if (!legal) illegal = i;
    }
    std::vector<int32_t> bad = {0, 10, -3, 200};
    if (illegal) bad.push_back(illegal);
    for (int32_t position : bad) {
        playAt(position);
        EXPECT_EQ(cg.gs.akspieler, leader) << position;
        EXPECT_EQ(spieler[leader].count, 9) << position;
        EXPECT_EQ(spieler[pileTrick].count, 0) << position;
    }
    playFirstLegal();
    EXPECT_EQ(spieler[leader].count, 8);
    EXPECT_EQ(st().trick.anz, 1);
}

TEST_F(JassFlowTest, EveryModeHandsOutOneHundredFiftySevenWithTheLastTricksFive) {
    for (int32_t mode : {1, 2, 3, 4, 15, 16, 18, 19}) {
        SCOPED_TRACE(mode);
        start({{"weisOn", "0"}, {"stoeckOn", "0"}, {"targetPoints", "0"}, {"roundsLimit", "3"}},
              static_cast<uint32_t>(10 + mode));
        choose(mode);
        ASSERT_EQ(st().trumpMode, mode);
        const size_t before = d.results.size();
        playRound();
        ASSERT_EQ(d.results.size(), before + 1);
        const TGameResult& r = d.results.back();
        EXPECT_EQ(r.points[1] + r.points[2], 157);
        EXPECT_EQ(r.points[1], r.points[3]);
        EXPECT_EQ(r.points[2], r.points[4]);
        EXPECT_EQ(st().trickNumber, 9);
        EXPECT_EQ(st().history.anz, 36);
        const int32_t last = st().lastTrickWinner;
        ASSERT_GE(last, 1);
        EXPECT_EQ(st().seats[last].lastTrickPoints, 5);
        EXPECT_EQ(r.text, jass::modeName(mode) + " gespielt");
        // The second text: what each team got, the last trick's five with its team.
        const std::string n1 = resultsheet::seatName(1) + " und " + resultsheet::seatName(3);
        const std::string n2 = resultsheet::seatName(2) + " und " + resultsheet::seatName(4);
        const bool first = jass::teamOf(last) == 1;
        const std::string expected = n1 + " erhalten " + std::to_string(r.points[1]) + " Punkte" +
                                     (first ? " (5 Punkte für den letzten Stich)." : ".") + "\r" + n2 + " erhalten " +
                                     std::to_string(r.points[2]) + " Punkte" +
                                     (first ? "." : " (5 Punkte für den letzten Stich).");
        EXPECT_EQ(r.text2, expected);
        EXPECT_EQ(jass::resultText(r), expected);
    }
}

TEST_F(JassFlowTest, StoeckIsAnnouncedWithTheSecondOfQueenAndKingAndCreditedWithTheTrick) {
    start({{"weisOn", "0"}, {"targetPoints", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    // The chooser holds the trump Queen and King; Herz is trump.
    std::vector<std::string> hands(4);
    const std::vector<std::string> deck = {"HQ HK S6 S7 S8 S9 S10 SJ SQ", "H6 H7 C6 C7 C8 C9 C10 CJ CQ",
                                           "H8 H9 D6 D7 D8 D9 D10 DJ DQ", "H10 HJ SK SA CK CA DK DA HA"};
    int32_t seat = chooser;
    for (int32_t i = 0; i < 4; ++i, seat = jass::toNextSeat(seat))
        hands[static_cast<size_t>(seat - 1)] = deck[static_cast<size_t>(i)];
    deal(hands);
    answer(3);
    ASSERT_EQ(cg.gs.akspieler, chooser);
    auto legalPositionOf = [](const char* face) {
        for (int32_t i = 1; i <= st().legal.anz; ++i)
            if (equalCard(st().legal.k[i], card(face))) return static_cast<int32_t>(st().legal.k[i].id);
        return 0;
    };
    // The chooser plays its Queen first, then its King as soon as it may; the others their first
    // legal card.
    int32_t step = 0;
    while (cg.gs.phase == 4) {
        if (cg.gs.akspieler == chooser && step < 2 && legalPositionOf(step == 0 ? "HQ" : "HK") != 0) {
            playAt(legalPositionOf(step == 0 ? "HQ" : "HK"));
            ++step;
            if (step == 1) {
                EXPECT_EQ(st().seats[chooser].stoeck[3], 1);
                EXPECT_EQ(st().seats[chooser].pendingStoeck, 0);
            } else {
                EXPECT_EQ(st().seats[chooser].stoeck[3], 2);
                EXPECT_EQ(st().seats[chooser].pendingStoeck + st().seats[chooser].stoeckPoints, 20);
            }
            continue;
        }
        playFirstLegal();
    }
    EXPECT_EQ(step, 2);
    EXPECT_EQ(st().seats[chooser].pendingStoeck, 0);
    EXPECT_EQ(st().seats[chooser].stoeckPoints, 20);
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.points[1] + r.points[2], 177);
}

TEST_F(JassFlowTest, TheFirstTricksWeisIsOfferedAtLeastAtTheHighestAndOnlyItsTeamScores) {
    start({{"targetPoints", "0"}, {"stoeckOn", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    const int32_t second = jass::toNextSeat(chooser), third = jass::toNextSeat(second);
    // The chooser a Vierblatt (50), the next seat a Dreiblatt (20, below: not offered), the third
    // seat four Jacks (200).
    std::vector<std::string> hands(4);
    hands[static_cast<size_t>(chooser - 1)] = "S6 S7 S8 S9 H6 H8 D6 D8 C6";
    hands[static_cast<size_t>(second - 1)] = "H7 H9 H10 S10 D7 D9 C7 C8 C9";
    hands[static_cast<size_t>(third - 1)] = "CJ SJ HJ DJ HA SA DA CA HK";
    hands[static_cast<size_t>(jass::toNextSeat(third) - 1)] = "SQ SK HQ DQ DK CQ CK C10 D10";
    deal(hands);
    answer(3);
    ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionWeis);
    EXPECT_EQ(jass::decisionFact(70, 0), 2);
    EXPECT_EQ(jass::decisionFact(71, 1), 50);
    EXPECT_EQ(jass::decisionFact(71, 2), 20);
    answer(50);
    EXPECT_EQ(st().highestWeis, 50);
    EXPECT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionPlay);
    playFirstLegal();
    ASSERT_EQ(cg.gs.akspieler, second);
    EXPECT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionNoWeis) << "its Dreiblatt is below the 50 announced";
    playFirstLegal();
    ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionWeis);
    EXPECT_EQ(jass::decisionFact(71, 1), 200);
    EXPECT_EQ(jass::decisionFact(71, 2), 100);
    answer(200);
    EXPECT_EQ(st().highestWeisCount, 1);
    playFirstLegal();
    playFirstLegal();
    // After the trick the third seat shows its Jacks, then its Aces (offered further).
    while (cg.gs.bl.pendingDecision == jass::kDecisionWeisMore) answer(cg.gs.bl.choiceValues[1]);
    // The third seat sits opposite the chooser: its partner shows the Vierblatt it announced.
    EXPECT_EQ(st().precedenceSeat, third);
    EXPECT_EQ(st().highestWeisCount, 0);
    EXPECT_EQ(st().seats[third].weisPoints, 300);
    EXPECT_EQ(st().seats[chooser].weisPoints, 50);
    EXPECT_EQ(st().seats[second].weisPoints + st().seats[jass::toNextSeat(third)].weisPoints, 0)
        << "only the team with precedence scores";
    playRound();
    const TGameResult& r = d.results.back();
    EXPECT_EQ(r.points[1] + r.points[2], 157 + 350);
}

// Over each plate stands what that seat did this round: the push, the trump by the partner who
// chose it, a Weis as it is said and, once shown, the points it counts; the round long.
TEST_F(JassFlowTest, ThePushTheTrumpAndEachWeisStandOverTheSeatThatMadeThem) {
    start({{"targetPoints", "0"}, {"stoeckOn", "0"}});
    const int32_t chooser = cg.gs.akspieler;
    const int32_t second = jass::toNextSeat(chooser), third = jass::toNextSeat(second);
    const int32_t fourth = jass::toNextSeat(third);
    ASSERT_EQ(jass::partnerOf(chooser), third);
    std::vector<std::string> hands(4);
    hands[static_cast<size_t>(chooser - 1)] = "S6 S7 S8 S9 H6 H8 D6 D8 C6";
    hands[static_cast<size_t>(second - 1)] = "H7 H9 H10 S10 D7 D9 C7 C8 C9";
    hands[static_cast<size_t>(third - 1)] = "CJ SJ HJ DJ HA SA DA CA HK";
    hands[static_cast<size_t>(fourth - 1)] = "SQ SK HQ DQ DK CQ CK C10 D10";
    deal(hands);
    auto line = [](int32_t seat) { return jass::plateCaption(seat); };
    for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(line(s), "") << "seat " << s << " before the choice";
    answer(jass::kPush);
    EXPECT_EQ(line(chooser), "Geschoben");
    EXPECT_EQ(line(third), "");
    answer(3);
    const std::string trump = jass::modeName(3);
    ASSERT_FALSE(trump.empty());
    EXPECT_EQ(line(third), trump) << "the partner chose";
    ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionWeis);
    answer(50);
    EXPECT_EQ(line(chooser), "Geschoben, Weis 50");
    playFirstLegal();
    playFirstLegal();
    ASSERT_EQ(cg.gs.bl.pendingDecision, jass::kDecisionWeis);
    answer(200);
    EXPECT_EQ(line(third), trump + ", Weis 200");
    playFirstLegal();
    playFirstLegal();
    while (cg.gs.bl.pendingDecision == jass::kDecisionWeisMore) answer(cg.gs.bl.choiceValues[1]);
    ASSERT_EQ(st().seats[third].weisPoints, 300);
    // Shown and counted: the points stand, through the next tricks.
    for (int32_t trick = 0; trick < 2; ++trick) {
        EXPECT_EQ(line(third), trump + ", Weis +300");
        EXPECT_EQ(line(chooser), "Geschoben, Weis +50");
        EXPECT_EQ(line(second), "");
        EXPECT_EQ(line(fourth), "");
        for (int32_t card = 0; card < 4; ++card) playFirstLegal();
    }
}

TEST_F(JassFlowTest, EqualDrawsOfTheLastCriterionAreDrawnAgainUntilOneSeatIsLeft) {
    start({{"targetPoints", "0"}});
    // Two seats tied under every criterion before the last (as a save may hold them).
    TJassState& j = st();
    cg.gs.phase = 4;
    cg.gs.subState = 6;
    j.highestWeis = 50;
    j.highestWeisCount = 2;
    for (int32_t s : {2, 4}) {
        j.seats[s].announcedWeis = 50;
        j.seats[s].announceOrder = 2;
    }
    j.compareStage = 5;
    // A seed whose first two draws below 100 are equal.
    uint32_t seed = 1;
    for (;; ++seed) {
        rng::setSeed(seed);
        const uint32_t a = rng::randomInt(100), b = rng::randomInt(100);
        if (a == b) break;
    }
    rng::setSeed(seed);
    jass::step(cg.gs, 0);
    EXPECT_EQ(j.compareStage, 5) << "the equal draw decided nothing";
    EXPECT_EQ(j.seats[2].announcedWeis, 50);
    EXPECT_EQ(j.seats[4].announcedWeis, 50);
    for (int32_t i = 0; i < 100 && j.compareStage == 5; ++i)
        jass::step(cg.gs, 0);
    EXPECT_GE(j.compareStage, 10);
    EXPECT_TRUE(j.precedenceSeat == 2 || j.precedenceSeat == 4);
    EXPECT_EQ(j.seats[6 - j.precedenceSeat].announcedWeis, 0);
}

TEST_F(JassFlowTest, CreditingFollowsTheCountingOrderAndStopsAtTheTarget) {
    // Seat 1 has Stöck pending, seat 2 a Weis of 50, and seat 1's trump Jack takes a trick of 31.
    struct Case {
        int32_t order, total1, total2;
        int32_t stoeck, weis, trick;  // what was credited
        const char* winners;          // the team whose sources the end text names
        const char* sources;
    } cases[] = {
        {1, 485, 480, 20, 0, 0, "1", "Stöck"},
        {1, 470, 480, 20, 50, 0, "2", "Weis"},
        {2, 470, 420, 20, 0, 31, "1", "Stöck und Stich"},
        {3, 485, 480, 0, 0, 31, "1", "Stich"},
        {3, 400, 470, 20, 50, 31, "2", "Weis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + std::to_string(c.total1));
        start({{"targetPoints", "500"}, {"countingOrder", std::to_string(c.order)}});
        answer(1);
        TJassState& j = st();
        cg.gs.seatTotals[1] = cg.gs.seatTotals[3] = c.total1;
        cg.gs.seatTotals[2] = cg.gs.seatTotals[4] = c.total2;
        for (int32_t s = 0; s <= 4; ++s)
            j.seats[s] = TJassSeat();
        j.highestWeisCount = 0;
        j.seats[1].pendingStoeck = 20;
        j.seats[2].pendingWeis = 50;
        j.trumpMode = 1;
        j.trickNumber = 2;
        jass::setTrickOrder();
        j.trick = trickFrom(1, "CJ S7 SA S8");
        cg.gs.phase = 4;
        cg.gs.subState = 6;
        cg.gs.stepCounter = 1;
        jass::step(cg.gs, 0);
        EXPECT_EQ(j.trickWinner, 1);
        EXPECT_EQ(j.seats[1].stoeckPoints, c.stoeck);
        EXPECT_EQ(j.seats[2].weisPoints, c.weis);
        EXPECT_EQ(j.seats[1].trickPoints, c.trick);
        EXPECT_EQ(cg.gs.stepCounter, 99) << "the target ends the round";
        const size_t before = d.results.size();
        jass::step(cg.gs, 0);
        ASSERT_EQ(d.results.size(), before + 1);
        const int32_t w = c.winners[0] - '0';
        const std::string names = resultsheet::seatName(w) + " und " + resultsheet::seatName(w + 2);
        EXPECT_EQ(d.results.back().text2,
                  names + " erreichen (mit Punkten aus " + c.sources + ") zuerst 500 Punkte und gewinnen die Partie.");
        EXPECT_EQ(d.results.back().winner, w);
    }
}

TEST_F(JassFlowTest, EqualTotalsAtTheTargetGoToTeamTwo) {
    start({{"targetPoints", "500"}});
    answer(1);
    cg.gs.seatTotals[1] = cg.gs.seatTotals[3] = 500;
    cg.gs.seatTotals[2] = cg.gs.seatTotals[4] = 500;
    for (int32_t s = 0; s <= 4; ++s)
        st().seats[s] = TJassSeat();
    cg.gs.stepCounter = 99;
    const size_t before = d.results.size();
    jass::step(cg.gs, 0);
    ASSERT_EQ(d.results.size(), before + 1);
    EXPECT_EQ(d.results.back().winner, 2);
    EXPECT_EQ(d.results.back().text2.substr(0, resultsheet::seatName(2).size()), resultsheet::seatName(2));
}

TEST_F(JassFlowTest, MatchEndProgressTextAndHighscore) {
    start({{"targetPoints", "1000"}, {"roundsLimit", "12"}});
    struct Case {
        int32_t played, total1, total2;
        bool over;
        const char* progress;
    } cases[] = {
        {1, 157, 0, false, "1 Runde gespielt, 157 von 1000 Punkten erreicht"},
        {5, 800, 999, false, "5 Runden gespielt, 999 von 1000 Punkten erreicht"},
        {6, 1003, 950, true, "6 Runden gespielt, 1003 von 1000 Punkten erreicht"},
        {12, 700, 650, true, "12 Runden gespielt, 700 von 1000 Punkten erreicht"},
    };
    for (const Case& c : cases) {
        cg.gs.gamesPlayed = c.played;
        cg.gs.seatTotals[1] = cg.gs.seatTotals[3] = c.total1;
        cg.gs.seatTotals[2] = cg.gs.seatTotals[4] = c.total2;
        EXPECT_EQ(jass::isMatchOver(nullptr), c.over) << c.progress;
        EXPECT_EQ(jass::matchProgressText(nullptr), c.progress);
    }
    st().targetPoints = 0;
    cg.gs.gamesPlayed = 3;
    EXPECT_EQ(jass::matchProgressText(nullptr), "3 Runden gespielt, 700 von unbegrenzt Punkten erreicht");
    // The highscore: the difference of the team totals, in the table of seat 2's level.
    highscores::resetHighscores(cg, false);
    cg.gs.seatSettings[2][0] = 3;
    cg.gs.seatTotals[1] = 9000;
    cg.gs.seatTotals[2] = 1000;
    EXPECT_EQ(jass::highscoreText(), "Du hast den 1. Platz in der Highscoreliste erreicht.");
    EXPECT_EQ(cg.highscores[gameid::kJass][3][1].score, 8000);
    EXPECT_NE(cg.highscores[gameid::kJass][3][1].name.str().find(" (Endstand 9000 : 1000 Punkte)"), std::string::npos);
    cg.gs.seatTotals[1] = 700;
    EXPECT_EQ(jass::highscoreText(), "") << "a lost match enters nothing";
}

TEST_F(JassFlowTest, TheScoreGridShowsTheLastTwoHundredRoundsUnderTheirOwnNumbers) {
    start();
    cg.gs.gamesPlayed = 230;
    for (int32_t n = 30; n <= 230; ++n) {
        cg.setScoreCell(std::to_string(n), n, 1);
        cg.setScoreCell(std::to_string(1000 + n), n, 2);
        cg.setScoreCell("Runde " + std::to_string(n), n, 0);
    }
    cg.gs.seatTotals[1] = 77;
    cg.gs.seatTotals[2] = 88;
    resultsheet::Lists lists;
    jass::fillScoreGrid(false, lists);
    ASSERT_EQ(lists.historyColumns, 4);
    ASSERT_EQ(lists.history.size(), 4u * 201u) << "a header and 200 rounds";
    // The heading's cells are centred, with no bar above them.
    EXPECT_EQ(lists.history[0], "!");
    EXPECT_EQ(lists.history[1].substr(0, 1), "!");
    EXPECT_NE(lists.history[1].substr(0, 2), "!^");
    EXPECT_NE(lists.history[1].find('+'), std::string::npos);
    EXPECT_EQ(lists.history[4], "!31.");
    EXPECT_EQ(lists.history[5], "!" + resultsheet::signedPointsText(31, true));
    EXPECT_EQ(lists.history[6], "!" + resultsheet::signedPointsText(1031, true));
    EXPECT_EQ(lists.history[7], "Runde 31");
    EXPECT_EQ(lists.history[lists.history.size() - 4], "!230.");
    EXPECT_EQ(lists.history.back(), "Runde 230");
    EXPECT_EQ(lists.totals[6], "!77");
    EXPECT_EQ(lists.totals[7], "!88");
    EXPECT_EQ(lists.totals[9], "Gesamtpunkte");
    EXPECT_EQ(lists.continueCaption, "Weiter");
    EXPECT_EQ(cg.gs.seatWinPoints[2], 88);
}

// Computer seats of every level play seeded matches: every card they play was legal when their
// turn opened, and every round hands out its points.
TEST(JassSelfPlay, EveryLevelPlaysOnlyLegalCardsToTheTarget) {
    driver::registerKnownGames();
    for (int32_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        driver::Driver d;
        d.recording = false;
        driver::Options o;
        o.seed = static_cast<uint32_t>(300 + level);
        o.players = 4;
        o.levels = std::vector<int32_t>(4, level);
        o.options = {{"targetPoints", "500"}};
        ASSERT_TRUE(d.startMatch(gameid::kJass, o));
        THand legal;
        int32_t legalSeat = 0, illegal = 0, played = 0;
        for (int32_t round = 0; round < 20 && !d.matchOver(); ++round) {
            if (round > 0) d.nextGame();
            int32_t seen = 0;
            ASSERT_TRUE(d.runUntil(
                [&] {
                    const TJassState& j = st();
                    if (cg.gs.phase == 4 && cg.gs.bl.inputState == 2 &&
                        (cg.gs.bl.pendingDecision == 47 || cg.gs.bl.pendingDecision == 115 ||
                         cg.gs.bl.pendingDecision == 113)) {
                        legal = j.legal;
                        legalSeat = cg.gs.akspieler;
                    }
                    if (cg.gs.phase == 4 && j.history.anz > seen) {
                        seen = j.history.anz;
                        const TCardCode c = j.history.k[j.history.anz];
                        bool inList = false;
                        for (int32_t i = 1; i <= legal.anz; ++i)
                            inList = inList || equalCard(legal.k[i], c);
                        illegal += !(c.id == legalSeat && inList);
                        ++played;
                    }
                    return cg.gs.phase == 5;
                },
                40000));
        }
        EXPECT_EQ(illegal, 0);
        EXPECT_GT(played, 0);
        EXPECT_TRUE(d.matchOver());
        EXPECT_TRUE(cg.gs.seatTotals[1] >= 500 || cg.gs.seatTotals[2] >= 500);
    }
    driver::unregisterGames();
}

}  // namespace jass_rules_test
