// Blackjack's table on stacked shoes, played through the real controller by the headless driver:
// every bet, card and payout goes through the chip animation and the card flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/textseam.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_labels.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/blackjack.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_table.h"
#include "games/gameoptions.h"
#include "platform/gl.h"
#include "support/table_projection.h"

namespace {

class BlackjackTableTest : public ::testing::Test {
protected:
    void SetUp() override { driver::registerKnownGames(); }
    void TearDown() override {
        gameoptions::setReader(gameid::kBlackjack, nullptr);
        driver::unregisterGames();
    }

    // Three seats of level 2 (the dealer is seat 2), the standard rules and the given options.
    void start(int32_t game, std::map<std::string, std::string> options = {}) {
        driver::Options o;
        o.seed = 9;
        o.players = 3;
        o.levels = {2, 2, 2};
        o.options = std::move(options);
        ASSERT_TRUE(d.startMatch(game, o));
    }
    // The top of the shoe from its top card down: what the deal and the draws take first.
    static void stackShoe(const std::vector<int8_t>& ranks) {
        TSpieler& shoe = spieler[pileStock];
        for (size_t i = 0; i < ranks.size() && static_cast<int32_t>(i) < shoe.count; ++i)
            shoe.k[shoe.count - static_cast<int32_t>(i)].rank = ranks[i];
    }
    // Plays the game to its end, noting how many cards each seat held at most.
    void playToTheEnd() {
        std::string why;
        const bool done = d.runUntil(
            [&] {
                for (int32_t s = 1; s <= 3; ++s)
                    most[s] = std::max(most[s], spieler[s].count);
                return cg.gs.phase == 5 || gameMode != 1;
            },
            20000, &why);
        ASSERT_TRUE(done) << why;
    }

    driver::Driver d;
    std::map<int32_t, int32_t> most;

    // No fault was reported while the game ran.
    void expectNoFault() {
        EXPECT_TRUE(d.errors.empty()) << d.errors.front();
        for (const driver::Box& b : d.boxes) ADD_FAILURE() << b.text;
    }
};

// Every player holds 7 and 7 against the dealer's 7 and draws a King: both bust, and the dealer
// takes their bets without drawing a card of his own.
TEST_F(BlackjackTableTest, WhenEveryPlayerBustsTheDealerDrawsNothingAndTakesTheBets) {
    start(gameid::kBlackjack, {{"minBet", "2"}, {"maxBet", "2"}});
    ASSERT_EQ(cg.gs.blackjack.dealerSeat, 2);
    stackShoe({kRank7, kRank7, kRank7, kRank7, kRank7, kRank7, kRankKing, kRankKing, kRankKing, kRankKing});
    playToTheEnd();
    EXPECT_EQ(most[2], 2) << "the dealer drew no card";
    EXPECT_EQ(most[1], 3);
    EXPECT_EQ(most[3], 3);
    ASSERT_FALSE(d.results.empty());
    const TGameResult& r = d.results.back();
    const int32_t lost1 = r.points[1], lost3 = r.points[3];
    EXPECT_LT(lost1, 0);
    EXPECT_LT(lost3, 0);
    EXPECT_EQ(r.points[2], -(lost1 + lost3)) << "the dealer takes what the players lose";
    EXPECT_EQ(blackjack::seatMoney(1), 200 + lost1) << "the lost bet left seat 1's chips";
    expectNoFault();
}

// A natural against the dealer's 20: the player wins 3 x (bet div 2) and deals the next game.
TEST_F(BlackjackTableTest, ANaturalPaysThreeHalvesAndTakesTheDeal) {
    start(gameid::kBlackjack, {{"minBet", "3"}, {"maxBet", "1"}});  // minimum 4, maximum 10
    // Seat 3 Ace and King, seat 1 King and 9 (stands), the dealer King and King.
    stackShoe({kRankAce, kRankKing, kRankKing, kRankKing, kRank9, kRankKing});
    playToTheEnd();
    const TGameState& gs = cg.gs;
    const int32_t bet3 = gs.poker.seats[3].stake;
    ASSERT_GT(bet3, 0);
    ASSERT_FALSE(d.results.empty());
    EXPECT_EQ(d.results.back().points[3], 3 * (bet3 / 2));
    EXPECT_EQ(gs.blackjack.nextDealer, 3);
    d.nextGame();
    EXPECT_EQ(gs.blackjack.dealerSeat, 3) << "the natural's seat deals";
    expectNoFault();
}

// The first dealer never got start money: the bank was his. When a natural takes the deal from
// him he joins the players with the start money the others got, and is not sent home broke.
TEST_F(BlackjackTableTest, TheDealerWhoGivesUpTheDealPlaysOnWithTheStartMoney) {
    start(gameid::kBlackjack, {{"minBet", "3"}, {"maxBet", "1"}});
    stackShoe({kRankAce, kRankKing, kRankKing, kRankKing, kRank9, kRankKing});
    playToTheEnd();
    ASSERT_EQ(cg.gs.blackjack.nextDealer, 3);
    EXPECT_EQ(blackjack::seatMoney(2), 0) << "the dealer played with the bank's money";
    d.nextGame();
    ASSERT_EQ(cg.gs.blackjack.dealerSeat, 3);
    EXPECT_NE(cg.gs.poker.seats[2].inHand, 0) << "the old dealer lost nothing, so he stays";
    std::string why;
    EXPECT_TRUE(d.runUntil([] { return blackjack::seatMoney(2) == 200 && cg.gs.phase == 10; }, 20000, &why)) << why;
    // He bets and plays as any seat does.
    most.clear();
    int32_t bet2 = 0;
    EXPECT_TRUE(d.runUntil(
        [&] {
            bet2 = std::max<int32_t>(bet2, cg.gs.poker.seats[2].stake);
            most[2] = std::max(most[2], spieler[2].count);
            return cg.gs.phase == 5 || gameMode != 1;
        },
        20000, &why))
        << why;
    EXPECT_GT(bet2, 0);
    EXPECT_GE(most[2], 2);
    expectNoFault();
}

// "17 und 4": the dealer gets one card at the deal and takes the tie.
TEST_F(BlackjackTableTest, SeventeenAndFourDealsTheDealerOneCardAndTheDealerTakesTies) {
    start(gameid::kSiebzehnUndVier);
    // Seat 3: 10 and 10; seat 1: 10 and 10; the dealer: 10 (one card), then he draws a 10.
    stackShoe({kRank10, kRank10, kRank10, kRank10, kRank10, kRank10, kRank10, kRank10});
    int32_t dealtToDealer = 0;
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [&] {
            if (cg.gs.phase == 4 && dealtToDealer == 0) dealtToDealer = spieler[2].count;
            return cg.gs.phase == 5 || gameMode != 1;
        },
        20000, &why))
        << why;
    EXPECT_EQ(dealtToDealer, 1);
    ASSERT_FALSE(d.results.empty());
    EXPECT_LT(d.results.back().points[1], 0) << "20 against the dealer's 20 loses";
    EXPECT_LT(d.results.back().points[3], 0);
    expectNoFault();
}

// A seat that holds more than 19,999 units breaks the bank: the match is over and the bank's
// chips are gone; the dealer's own chips never count.
TEST_F(BlackjackTableTest, ASeatPastNineteenThousandNineHundredNinetyNineBreaksTheBank) {
    start(gameid::kBlackjack);
    // The start money is paid out before the bets.
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 10 && blackjack::seatMoney(3) == 200; }, 20000, &why))
        << why;
    const TGameResult none;
    EXPECT_FALSE(blackjack::isMatchOver(&none));
    pokerchips::addChips(2, pokerchips::kChip200, 100, -1, -1);  // the dealer's
    EXPECT_FALSE(blackjack::isMatchOver(&none)) << "the dealer's chips break nothing";
    pokerchips::addChips(3, pokerchips::kChip200, 99, -1, -1);
    EXPECT_EQ(blackjack::seatMoney(3), 200 + 19800);
    EXPECT_TRUE(blackjack::isMatchOver(&none));
    EXPECT_TRUE(blackjack::isBankBroken());
    for (pokerchips::TChipType t = pokerchips::kChip1; t <= pokerchips::kChip200; ++t)
        EXPECT_EQ(pokerchips::stackOf(blackjack::kBankSeat, t).count, 0) << int(t);
}

// --- The table as the player sees it ----------------------------------------------------------

// Every seat count at every window size the program offers: each seat's cards lie in the window,
// nearer their own seat's portrait (or seat 1's plate) than any other's, and over no portrait or
// plate; the shoe is in sight. The table is laid out as a new window size lays it out.
TEST_F(BlackjackTableTest, EverySeatsCardsLieInSightBesideItsOwnPortrait) {
    struct Window {
        int32_t w, h;
    };
    const Window windows[] = {{640, 480},  {720, 540},  {720, 576},  {800, 600},  {900, 675},  {960, 600},
                              {1024, 576}, {1024, 600}, {1024, 768}, {1024, 800}, {1152, 720}, {1152, 864},
                              {1200, 900}, {1280, 720}, {1280, 768}, {1280, 800}, {1280, 960}, {1280, 1024},
                              {1366, 768}, {1440, 900}, {1440, 1080}, {1600, 900}, {1600, 1000}, {1680, 1050},
                              {1600, 1200}, {1920, 1080}, {1920, 1200}};
    for (int32_t n = 3; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " seats");
        driver::Options o;
        o.seed = 9;
        o.players = n;
        o.levels = std::vector<int32_t>(static_cast<size_t>(n), 2);
        ASSERT_TRUE(d.startMatch(gameid::kBlackjack, o));
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [n] {
                if (cg.gs.phase != 4 || glu::moveQueueCount != 0) return false;
                for (int32_t s = 1; s <= n; ++s)
                    if (spieler[s].count < 2) return false;
                return true;
            },
            20000, &why))
            << why;
        for (const Window win : windows) {
            SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
            const testsupport::TableProjection table(win.w, win.h);
            std::vector<testsupport::WindowBox> faces(static_cast<size_t>(n + 1));
            for (int32_t s = 1; s <= n; ++s)
                faces[static_cast<size_t>(s)] = table.plateAndPortrait(s, 144);
            auto inWindow = [&](const testsupport::WindowPoint& p) {
                return p.x >= 0 && p.x <= win.w && p.y >= 0 && p.y <= win.h;
            };
            const std::vector<testsupport::WindowPoint> shoe = table.pilePoints(pileStock);
            ASSERT_FALSE(shoe.empty());
            int32_t shoeInSight = 0;
            for (const testsupport::WindowPoint& p : shoe)
                shoeInSight += inWindow(p) ? 1 : 0;
            EXPECT_GT(shoeInSight, 0) << "the shoe is out of sight";
            for (int32_t s = 1; s <= n; ++s) {
                SCOPED_TRACE("seat " + std::to_string(s) + (s == cg.gs.blackjack.dealerSeat ? " (dealer)" : ""));
                const std::vector<testsupport::WindowPoint> drawn = table.pilePoints(s);
                ASSERT_FALSE(drawn.empty());
                int32_t outside = 0, overFace = 0;
                double cx = 0, cy = 0;
                for (const testsupport::WindowPoint& p : drawn) {
                    outside += inWindow(p) ? 0 : 1;
                    for (int32_t f = 1; f <= n; ++f)
                        if (faces[static_cast<size_t>(f)].contains(p)) ++overFace;
                    cx += p.x;
                    cy += p.y;
                }
                cx /= static_cast<double>(drawn.size());
                cy /= static_cast<double>(drawn.size());
                EXPECT_EQ(outside, 0) << "of " << drawn.size() << " points outside the window";
                EXPECT_EQ(overFace, 0) << "of " << drawn.size() << " points over a plate or portrait";
                auto distance = [&](int32_t f) {
                    const testsupport::WindowBox& b = faces[static_cast<size_t>(f)];
                    return std::hypot(cx - (b.left + b.right) / 2, cy - (b.bottom + b.top) / 2);
                };
                int32_t nearest = 1;
                for (int32_t f = 2; f <= n; ++f)
                    if (distance(f) < distance(nearest)) nearest = f;
                EXPECT_EQ(nearest, s) << "the cards' middle at " << cx << ", " << cy;
            }
        }
    }
}

// A window of another shape lays the table out anew: the shoe keeps clear of the buttons at the
// window's right edge, which a window narrower than 4:3 brings nearer, and the bank's and the
// seats' chips follow to their new places.
TEST_F(BlackjackTableTest, AfterAViewChangeTheChipsStandAtTheirPlayersNewPlaces) {
    start(gameid::kBlackjack);
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 10; }, 20000, &why)) << why;
    const testsupport::TableProjection wide(1280, 720);
    gameentry::running().relayoutChipSeats();
    const float wideShoe = spieler[pileStock].basePose.x;
    {
        const testsupport::TableProjection narrow(1280, 1024);
        gameentry::running().relayoutChipSeats();
        const TSpieler& shoe = spieler[pileStock];
        EXPECT_LT(shoe.basePose.x, wideShoe - 20) << "the narrower window's buttons push the shoe to the left";
        // The bank's row ends left of the shoe, whose left edge moved with the window's buttons.
        EXPECT_LT(pokerchips::chipSeats[blackjack::kBankSeat].anchorPose.x, shoe.basePose.x - 100);
        // Each seat's money and bet lie beside its cards rather than on them.
        for (int32_t s = 1; s <= 3; ++s) {
            float x = 0, z = 0;
            blackjack::seatCardsMiddle(s, x, z);
            for (const int32_t chips : {s, blackjack::betSpot(s)}) {
                const TPose& at = pokerchips::chipSeats[chips].tablePose;
                EXPECT_GT(std::hypot(at.x - x, at.y - z), 200) << "chip seat " << chips;
                EXPECT_EQ(pokerchips::chipSeats[chips].anchorPose.x, at.x) << "chip seat " << chips;
            }
        }
    }
    expectNoFault();
}

// A window changed while the cards fly is not laid out under them; once the deal has landed the
// table and the chips take the new window's places, without waiting for another change.
TEST_F(BlackjackTableTest, AViewChangeDuringTheDealLaysTheTableOutOnceTheCardsLand) {
    start(gameid::kBlackjack);
    std::string why;
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 10; }, 20000, &why)) << why;
    const testsupport::TableProjection wide(1280, 720);
    gameentry::running().relayoutChipSeats();
    // The player's money stands nearer the window's left edge the narrower the window.
    const TPose& own = pokerchips::chipSeats[1].anchorPose;
    const float wideOwn = own.x;
    const testsupport::TableProjection narrow(1280, 1024);
    ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 1; }, 20000, &why)) << why;
    gameentry::running().relayoutChipSeats();
    EXPECT_EQ(own.x, wideOwn) << "laid out under the flying cards";
    ASSERT_TRUE(d.runUntil([&] { return own.x != wideOwn; }, 20000, &why))
        << "the chips kept the old window's places: " << why;
    EXPECT_NE(cg.gs.phase, 1) << "laid out before the deal landed";
    const TPose laid = own, bank = pokerchips::chipSeats[blackjack::kBankSeat].anchorPose;
    gameentry::running().relayoutChipSeats();
    EXPECT_EQ(own.x, laid.x);
    EXPECT_EQ(own.y, laid.y);
    EXPECT_EQ(pokerchips::chipSeats[blackjack::kBankSeat].anchorPose.x, bank.x);
    EXPECT_EQ(pokerchips::chipSeats[blackjack::kBankSeat].anchorPose.y, bank.y);
    expectNoFault();
}

// Through the bets, the deal and the play exactly the seat whose turn it is shows its marker, and
// the frame's marker update keeps it.
TEST_F(BlackjackTableTest, OnlyTheSeatWhoseTurnItIsShowsItsMarker) {
    start(gameid::kBlackjack);
    const speech::Host host = speech::currentHost();
    ASSERT_NE(host.keepsSeatMarker, nullptr);
    int32_t looked = 0, wrong = 0;
    std::set<int32_t> phases;
    std::string why;
    ASSERT_TRUE(d.runUntil(
        [&] {
            if (cg.gs.phase == 10 || cg.gs.phase == 1 || cg.gs.phase == 4) {
                phases.insert(cg.gs.phase);
                ++looked;
                for (int32_t s = 1; s <= 3; ++s) {
                    const bool mine = s == cg.gs.akspieler;
                    if (blackjack::isSeatMarked(s) != mine || host.keepsSeatMarker(s) != mine) ++wrong;
                }
            }
            return cg.gs.phase == 5 || gameMode != 1;
        },
        20000, &why))
        << why;
    EXPECT_EQ(phases.size(), 3u);
    EXPECT_GT(looked, 0);
    EXPECT_EQ(wrong, 0) << "of " << looked << " looks";
    expectNoFault();
}

// A click on one of the player's own chip stacks is a chip action, not an answer: the bet is
// asked again and no money moves, and at his turn it neither stands nor draws for him.
TEST_F(BlackjackTableTest, AClickOnTheOwnChipsAnswersNeitherTheBetNorThePlay) {
    driver::Options o;
    o.seed = 9;
    o.players = 3;
    o.levels = {2, 2, 2};
    o.humanSeat1 = true;
    std::vector<int32_t> asked;  // the decisions seat 1 was shown, one per turn
    int32_t heldWhenClicked = -1, moneyWhenClicked = -1;
    d.onHumanTurn = [&](driver::Driver&) {
        const int32_t decision = cg.gs.bl.pendingDecision;
        asked.push_back(decision);
        const bool again = asked.size() >= 2 && asked[asked.size() - 2] == decision;
        if (!again) {
            // The first time each decision opens: the pointer clicks seat 1's stack of 20s.
            heldWhenClicked = spieler[1].count;
            moneyWhenClicked = pokerchips::chipSum(1);
            cg.submitMove(movesink::mkChipAction, 1, 3);
            return true;
        }
        EXPECT_EQ(spieler[1].count, heldWhenClicked) << "the click drew no card";
        EXPECT_EQ(pokerchips::chipSum(1), moneyWhenClicked) << "the click moved no money";
        const int32_t answer = decision == blackjack::kDecisionBet ? cg.gs.bl.choiceValues[1] : blackjack::kAnswerStand;
        cg.submitMove(movesink::mkAnswer, 0, answer);
        return true;
    };
    ASSERT_TRUE(d.startMatch(gameid::kBlackjack, o));
    playToTheEnd();
    // Each decision came twice in a row: once clicked on the chips, once answered.
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(asked[0], blackjack::kDecisionBet);
    EXPECT_EQ(asked[1], blackjack::kDecisionBet);
    for (size_t i = 0; i + 1 < asked.size(); i += 2) EXPECT_EQ(asked[i], asked[i + 1]) << i;
    expectNoFault();
}

// Seat 1 played by the player: each hand's line by its plate shows its total while it plays and,
// once settled, how it ended (bust, won, lost, push; a natural as "Black Jack"), the dealer's
// named as his; a hand past 21 is bust at once and the player is not asked again.
TEST_F(BlackjackTableTest, EachHandsPlateShowsItsTotalAndHowItEndedAndABustIsNotAskedAgain) {
    enum End { bust, won, lost, push };
    const auto line = [&](const std::string& total, End end) {
        static const char* const keys[] = {"f_blackjack_bust", "f_blackjack_won", "f_blackjack_lost", "f_blackjack_push"};
        const std::string word = textseam::getFragment(keys[end]);
        EXPECT_FALSE(word.empty()) << keys[end];
        return (total == "BJ" ? textseam::getFragment("f_blackjack_blackjack") : total) + " \xB7 " + word;
    };
    struct Case {
        const char* name;
        int32_t game;
        // From the shoe's top: seat 3, seat 1, the dealer (seat 2), seat 3, seat 1, the dealer (in
        // "17 und 4" he gets one card), then the dealer's draws: seat 3 plays first; each of seat 1's
        // hits takes a Jack.
        std::vector<int8_t> shoe;
        int32_t hits;  // seat 1 asks for a card this often, then stands
        const char* total1;
        End end1;
        const char* total3;
        End end3;
        const char* dealerTotal;
    } cases[] = {
        {"seat 1 busts", gameid::kBlackjack, {kRank10, kRank10, kRank10, kRank9, kRank4, kRank8}, 9,
         "24", bust, "19", won, "18"},
        {"a natural and a win", gameid::kBlackjack, {kRankAce, kRank10, kRank10, kRankKing, kRank9, kRank7}, 0,
         "19", won, "BJ", won, "17"},
        {"a push and a loss", gameid::kBlackjack, {kRank10, kRank10, kRank10, kRank7, kRankQueen, kRankKing}, 0,
         "20", push, "17", lost, "20"},
        {"17 und 4: the dealer takes the ties", gameid::kSiebzehnUndVier,
         {kRank10, kRank10, kRank10, kRank9, kRank9, kRank9}, 0, "19", lost, "19", lost, "19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver::Options o;
        o.seed = 9;
        o.players = 3;
        o.levels = {2, 2, 2};
        o.humanSeat1 = true;
        o.options = {{"minBet", "2"}, {"maxBet", "2"}, {"secondCard", "1"}};
        int32_t hits = 0, askedPastTwentyOne = 0;
        std::string playing;
        d.onHumanTurn = [&](driver::Driver&) {
            if (cg.gs.bl.pendingDecision == blackjack::kDecisionBet) {
                cg.submitMove(movesink::mkAnswer, 0, cg.gs.bl.choiceValues[1]);
                return true;
            }
            if (blackjack::handValue(1, 1) > 21) ++askedPastTwentyOne;
            playing = blackjack::plateLine(1);
            const bool hit = hits < c.hits;
            hits += hit ? 1 : 0;
            // The card the hit takes.
            if (hit) stackShoe({kRankJack});
            cg.submitMove(movesink::mkAnswer, 0, hit ? blackjack::kAnswerCard : blackjack::kAnswerStand);
            return true;
        };
        ASSERT_TRUE(d.startMatch(c.game, o));
        // The driver reads no text files: each fragment reads as its key.
        textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&,
                                       const std::string&, const std::string&) { return key; });
        ASSERT_EQ(cg.gs.blackjack.dealerSeat, 2);
        stackShoe(c.shoe);
        playToTheEnd();
        EXPECT_EQ(askedPastTwentyOne, 0) << "the player was asked for a card or a stand with his hand past 21";
        EXPECT_FALSE(playing.empty()) << "seat 1's total while it plays";
        EXPECT_EQ(blackjack::plateLine(1), line(c.total1, c.end1));
        EXPECT_EQ(blackjack::plateLine(3), line(c.total3, c.end3));
        EXPECT_EQ(blackjack::plateLine(2), textseam::getFragment("f_blackjack_dealer") + ": " + c.dealerTotal);
        expectNoFault();
    }
    textseam::setFragmentLookup(nullptr);
}

// A player's hand goes under the shoe with its first card lowest, in "17 und 4" as in Blackjack.
TEST_F(BlackjackTableTest, SeventeenAndFourPutsAPlayersHandUnderTheShoeTheWayRoundItWasDealt) {
    struct Case {
        int32_t game;
        bool firstLowest;
    } cases[] = {{gameid::kSiebzehnUndVier, true}, {gameid::kBlackjack, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        start(c.game, {{"decks", "1"}});
        // Seat 3 (neither seat 1 nor the dealer) gets 10 and 9 and stands.
        stackShoe({kRank10, kRank10, kRank10, kRank9, kRank10});
        TCardCode first, second;
        std::string why;
        ASSERT_TRUE(d.runUntil(
            [&] {
                if (cg.gs.phase == 4 && spieler[3].count >= 2) {
                    first = spieler[3].k[1].code();
                    second = spieler[3].k[2].code();
                }
                return cg.gs.phase == 5 || gameMode != 1;
            },
            20000, &why))
            << why;
        ASSERT_TRUE(d.runUntil([] { return glu::moveQueueCount == 0 && cg.gs.bl.awaitArrival == 0; }, 20000, &why))
            << why;
        int32_t atFirst = 0, atSecond = 0;
        const TSpieler& shoe = spieler[pileStock];
        for (int32_t i = 1; i <= shoe.count; ++i) {
            if (shoe.k[i].code() == first) atFirst = i;
            if (shoe.k[i].code() == second) atSecond = i;
        }
        ASSERT_NE(atFirst, 0);
        ASSERT_NE(atSecond, 0);
        EXPECT_EQ(atFirst < atSecond, c.firstLowest) << "first card at " << atFirst << ", second at " << atSecond;
        expectNoFault();
    }
}

// Every other seat's money label ("!name: money", shown while the pointer is over the seat) stands
// at its seat facing the camera and reads the right way round: left to right, upright, its face
// toward the viewer and its line square to the sight line, inside the window, with 3 to 6 seats
// at the window sizes a player meets.
TEST_F(BlackjackTableTest, EverySeatsMoneyLabelFacesTheViewerAndReadsTheRightWayRound) {
    const drawseam::Services saved = drawseam::get();
    drawseam::Services ds = saved;
    ds.text3D = [] { return true; };
    ds.draw3DText = [](const std::string&, float, float) {};
    ds.textWidth = [](const std::string& t) { return 0.6f * static_cast<float>(t.size()); };
    ds.setFont = [](int32_t) {};
    ds.bindDefaultTexture = [] {};
    // The label's box, its corners in the order top left, top right, bottom right, bottom left.
    ds.drawDialogBackground = [](float w, float h, float) {
        auto& g = gl::t();
        g.Vertex3f(0, 0, 0);
        g.Vertex3f(w / 497, 0, 0);
        g.Vertex3f(w / 497, -h / 497, 0);
        g.Vertex3f(0, -h / 497, 0);
    };
    drawseam::set(ds);
    using Vec = std::array<double, 3>;
    auto sub = [](const Vec& a, const Vec& b) { return Vec{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto dot = [](const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    for (int32_t n = 3; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " seats");
        driver::Options o;
        o.seed = 9;
        o.players = n;
        o.levels = std::vector<int32_t>(static_cast<size_t>(n), 2);
        ASSERT_TRUE(d.startMatch(gameid::kBlackjack, o));
        std::string why;
        ASSERT_TRUE(d.runUntil([] { return cg.gs.phase == 4 && glu::moveQueueCount == 0; }, 20000, &why)) << why;
        for (const auto& [w, h] : {std::pair{640, 480}, {1280, 720}, {1920, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const testsupport::TableProjection table(w, h);
            for (int32_t s = 2; s <= n; ++s) {
                SCOPED_TRACE("seat " + std::to_string(s));
                const auto corners = table.drawn([s] { pokerchips::drawSeatLabel(s, "!Ada: 200 €", 1); });
                ASSERT_EQ(corners.size(), 4u);
                const Vec along = sub(corners[1].eye, corners[0].eye), up = sub(corners[0].eye, corners[3].eye);
                Vec middle{};
                for (const auto& p : corners)
                    for (int k = 0; k < 3; ++k) middle[k] += p.eye[k] / 4;
                const double slant = std::asin(dot(along, middle) / std::sqrt(dot(along, along) * dot(middle, middle)));
                EXPECT_LT(std::abs(slant) * 180 / 3.14159265, 3.0) << "degrees off square to the sight line";
                const Vec face = cross(along, up);
                EXPECT_GT(-dot(face, middle), 0) << "the label shows its back";
                EXPECT_GT(corners[1].window.x, corners[0].window.x) << "the text runs right to left";
                EXPECT_GT(corners[0].window.y, corners[3].window.y) << "the text stands on its head";
                for (const auto& p : corners)
                    EXPECT_TRUE(p.window.x >= 0 && p.window.x <= w && p.window.y >= 0 && p.window.y <= h)
                        << "a corner out of the window at " << p.window.x << ", " << p.window.y;
            }
        }
    }
    drawseam::set(saved);
    expectNoFault();
}

}  // namespace
