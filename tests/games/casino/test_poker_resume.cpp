// A Poker match saved in the middle of a hand, after the flop with a side pot forming: loading the
// save and saving again gives the same bytes apart from the rebased ticks, and the loaded hand
// plays on to the same end as the one that was never saved, with the money kept.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "support/saved_ticks.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"

namespace pokerresume_test {

int32_t owed(int32_t s) {
    return cg.gs.poker.currentBet - poker::seat(s).stake;
}

// Seat 3 raises a big blind once a round; from the second hand seat 2 goes all in at once; seat 1
// folds to more than four big blinds; the others call or check. Once seat 2 is all in the others bet on after the flop: a side pot.
void scriptedStep() {
    const int32_t s = cg.gs.akspieler;
    const TPokerState& p = cg.gs.poker;
    int32_t code = owed(s) > 0 ? poker::kCall : poker::kCheck, amount = 0;
    if (s == 1 && owed(s) > 4 * p.bigBlind) code = poker::kFold;
    if (s == 2 && cg.gs.gamesPlayed >= 1) code = poker::kAllIn;
    if (s == 3 && poker::seat(3).mayRaise && p.roundRaises == 0) code = poker::kRaise, amount = p.bigBlind;
    cg.submitMove(movesink::mkAnswer, amount, code);
}

void scriptEverySeat() {
    gameentry::Roles r = gameentry::registered(gameid::kPoker);
    r.aiStep = scriptedStep;
    gameentry::registerGame(gameid::kPoker, r);
}

// A decision after the flop while an all-in seat has put in less than another seat in the hand.
bool sidePotAfterTheFlop() {
    const TGameState& gs = cg.gs;
    if (gs.phase != 4 || gs.bl.inputState != 2 || gs.poker.street < 3) return false;
    int32_t shortAllIn = 1 << 30, deepest = 0;
    for (int32_t s = 1; s <= cg.playerCount; ++s) {
        const TBetSeat& b = poker::seat(s);
        if (b.inHand != 1) continue;
        if (b.allIn) shortAllIn = std::min(shortAllIn, b.stake);
        deepest = std::max(deepest, b.stake);
    }
    return deepest > shortAllIn;
}

std::string savedRecord(const std::string& name) {
    // The extension follows the variant ("nlp" without a limit).
    files::Bytes d;
    EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + "." + gameCodes[gameid::kPoker].str(), d))
        << name;
    return std::string(d.begin(), d.end());
}

// Where a hand stands at a frame, as far as a save there has to carry the chips through.
enum class Moment { toThePot, showdown, payout, none };

// A transfer still queued or a chip in the air towards the given seat (0: any seat).
bool chipsOwedTo(int32_t seat) {
    const pokerchips::tAnimationHandler* h = pokerchips::animator();
    if (!h) return false;
    for (int32_t i = 0; i < h->requestCount(); ++i)
        if (seat == 0 || h->request(i).to == seat) return true;
    for (int32_t i = 0; i < h->moveCount(); ++i) {
        const pokerchips::TChipMove& m = h->move(i);
        if (m.kind != pokerchips::kMoveTransfer && m.kind != pokerchips::kMoveMarker && m.kind != pokerchips::kMoveSlow)
            continue;
        if (seat == 0 || m.toSeat == seat) return true;
    }
    return false;
}

Moment momentNow() {
    const TGameState& gs = cg.gs;
    if (gs.phase == 4 && gs.subState == 6 && chipsOwedTo(0)) return Moment::payout;
    if (gs.phase == 4 && gs.subState == 8 && gs.stepCounter >= 8 && gs.stepCounter <= 13) return Moment::showdown;
    if (chipsOwedTo(poker::kPotSeat)) return Moment::toThePot;
    return Moment::none;
}

// How the hand ended: the winner, each seat's points, pot level and money.
std::string handEnd(const driver::GameOutcome& g) {
    std::string s = std::to_string(g.result.winner) + ":";
    for (int32_t seat = 1; seat <= 4; ++seat)
        s += std::to_string(g.result.points[seat]) + "/" + std::to_string(poker::seat(seat).potLevel) + "/" +
             std::to_string(pokerchips::chipSum(seat)) + ",";
    return s;
}

class PokerResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        env.set("XDG_DATA_HOME", home.path());
        ASSERT_TRUE(files::makeDirs(tableview::getSaveFolder()));
    }
    void TearDown() override {
        driver::unregisterGames();
        saveareas::unregisterAll();
    }

    static driver::Options options() {
        driver::Options o;
        o.seed = 7;
        o.players = 4;
        o.options = {{"stack", "1"}};
        return o;
    }

    // The rest of the hand and the next: each hand's winner and points, and the money at the end.
    static std::string playOn(driver::Driver& d) {
        std::string s;
        for (int32_t hand = 0; hand < 2; ++hand) {
            if (hand > 0) {
                if (d.matchOver()) break;
                d.nextGame();
                scriptEverySeat();
            }
            const driver::GameOutcome g = d.playGame();
            EXPECT_TRUE(g.finished) << g.message;
            EXPECT_FALSE(g.failed) << g.message;
            s += std::to_string(g.result.winner) + ":";
            for (int32_t seat = 1; seat <= 4; ++seat)
                s += std::to_string(g.result.points[seat]) + "/" + std::to_string(poker::seat(seat).potLevel) + ",";
            int32_t money = 0;
            for (int32_t seat = 1; seat <= 4; ++seat)
                money += pokerchips::chipSum(seat);
            EXPECT_EQ(money, 400);
            EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0);
            s += " ";
        }
        return s;
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv env;
};

TEST_F(PokerResumeTest, AHandSavedAfterTheFlopWithASidePotPlaysOnAlikeAfterALoad) {
    std::string saved, endA;
    uint32_t clockAtSave = 0;
    int32_t gamesBefore = 0;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, options()));
        bool found = false;
        for (int32_t hand = 0; hand < 8 && !found; ++hand) {
            if (hand > 0) d.nextGame();
            scriptEverySeat();
            found = d.runUntil([] { return sidePotAfterTheFlop() || cg.gs.phase == 5; }, 20000) && cg.gs.phase != 5;
            if (!found) {
                ASSERT_FALSE(d.matchOver());
                gamesBefore = hand + 1;
            }
        }
        ASSERT_TRUE(found) << "no hand came to a side pot after the flop";
        ASSERT_FALSE(cg.saveGame("point", "point", true));
        saved = savedRecord("point");
        clockAtSave = d.clock().ticks();
        rng::setSeed(4242);
        endA = playOn(d);
    }
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, options()));
        scriptEverySeat();
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("point"));
        cg.restoreTable();
        EXPECT_EQ(cg.gs.gamesPlayed, gamesBefore);
        EXPECT_TRUE(sidePotAfterTheFlop());
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        const std::string again = savedRecord("again");
        ASSERT_EQ(again.size(), saved.size());
        const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(files::Bytes(saved.begin(), saved.end()),
                                                                         files::Bytes(again.begin(), again.end()));
        EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;
        rng::setSeed(4242);
        EXPECT_EQ(playOn(d), endA);
    }
    EXPECT_NE(endA.find("/2"), std::string::npos) << "a side pot was won: " << endA;
}

// A save may come at any frame: with chips on their way to the pot, while the cards are turned at
// the showdown, while the pot pays out. Each save loads and saves again to the same bytes but the
// ticks, and ends the hand as the hand ended without it, with every unit of money on the table;
// the game that saved plays on alike too.
TEST_F(PokerResumeTest, ASaveAtAnyFrameOfAHandComesBackToTheSameHand) {
    // 1. The first hand with a side pot, played through unsaved: how it ends and where it stood at
    // each frame.
    int32_t hand = -1;
    std::string endUnsaved;
    std::vector<Moment> moments;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, options()));
        for (int32_t h = 0; h < 8 && hand < 0; ++h) {
            if (h > 0) d.nextGame();
            scriptEverySeat();
            bool sidePot = false;
            moments.clear();
            ASSERT_TRUE(d.runUntil(
                [&] {
                    sidePot = sidePot || sidePotAfterTheFlop();
                    moments.push_back(momentNow());
                    return cg.gs.phase == 5;
                },
                20000));
            const driver::GameOutcome g = d.playGame();
            ASSERT_TRUE(g.finished && !g.failed) << g.message;
            if (sidePot) {
                hand = h;
                endUnsaved = handEnd(g);
            }
            ASSERT_FALSE(d.matchOver());
        }
    }
    ASSERT_GE(hand, 0) << "no hand came to a side pot";

    // 2. The hand comes to each moment a save must carry through.
    for (Moment m : {Moment::toThePot, Moment::showdown, Moment::payout})
        ASSERT_NE(std::count(moments.begin(), moments.end(), m), 0) << "no frame at moment " << static_cast<int>(m);

    // 3. Every frame of the hand until its result shows: saved, played on; loaded, played on.
    for (int32_t frame = 0; frame + 1 < static_cast<int32_t>(moments.size()); ++frame) {
        SCOPED_TRACE("saved at frame " + std::to_string(frame));
        uint32_t clockAtSave = 0;
        std::string saved;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kPoker, options()));
            for (int32_t h = 0; h < hand; ++h) {
                scriptEverySeat();
                ASSERT_TRUE(d.playGame().finished);
                d.nextGame();
            }
            scriptEverySeat();
            int32_t n = 0;
            ASSERT_TRUE(d.runUntil([&] { return n++ == frame; }, frame + 1));
            ASSERT_FALSE(cg.saveGame("point", "point", true));
            saved = savedRecord("point");
            clockAtSave = d.clock().ticks();
            const driver::GameOutcome g = d.playGame();
            ASSERT_TRUE(g.finished && !g.failed) << g.message;
            EXPECT_EQ(handEnd(g), endUnsaved) << "the game that saved";
        }
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, options()));
        scriptEverySeat();
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("point"));
        cg.restoreTable();
        ASSERT_FALSE(cg.saveGame("again", "again", true));
        const std::string again = savedRecord("again");
        ASSERT_EQ(again.size(), saved.size());
        EXPECT_EQ(testsupport::firstDifferenceBeyondTicks(files::Bytes(saved.begin(), saved.end()),
                                                          files::Bytes(again.begin(), again.end())),
                  saved.size());
        const driver::GameOutcome g = d.playGame();
        ASSERT_TRUE(g.finished && !g.failed) << g.message;
        EXPECT_EQ(handEnd(g), endUnsaved) << "the loaded game";
        int32_t money = 0;
        for (int32_t seat = 1; seat <= 4; ++seat)
            money += pokerchips::chipSum(seat);
        EXPECT_EQ(money, 400);
        EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0);
    }
}

// Seat 2 folds at its first turn; the others check or call.
void seatTwoFolds() {
    const int32_t s = cg.gs.akspieler;
    const int32_t code = s == 2 ? poker::kFold : owed(s) > 0 ? poker::kCall : poker::kCheck;
    cg.submitMove(movesink::mkAnswer, 0, code);
}

// The cards of a pile, bottom first, as codes.
std::vector<uint32_t> pileCodes(int32_t pile) {
    std::vector<uint32_t> codes;
    for (int32_t i = 1; i <= spieler[pile].count && i <= kMaxCards; ++i) codes.push_back(spieler[pile].k[i].code().raw());
    return codes;
}

int32_t cardsOnTheTable(int32_t seats) {
    int32_t n = spieler[pileStock].count + spieler[pileTrick].count + spieler[poker::kMuckPile].count;
    for (int32_t s = 1; s <= seats; ++s) n += spieler[s].count;
    return n;
}

// A folded seat holds no cards: they lie face down on the muck, whether they land as the hand
// goes on or a save comes at the frame of the fold (the save lands them, the load lays them
// there); the next hand's deck takes them back. Costs about 1 s.
TEST_F(PokerResumeTest, AFoldedHandLiesFaceDownOnTheMuckAlsoWhenSavedInItsFlight) {
    driver::Options o = options();
    o.players = 3;
    auto fold = [] {
        gameentry::Roles r = gameentry::registered(gameid::kPoker);
        r.aiStep = seatTwoFolds;
        gameentry::registerGame(gameid::kPoker, r);
    };
    // The frame of the fold: its cards are queued to fly (the driver may land them within it).
    auto flying = [] { return poker::seat(2).inHand == 2; };
    auto landed = [] { return poker::seat(2).inHand == 2 && glu::moveQueueCount == 0; };
    // 1. The hand played on: the cards land on the muck.
    std::vector<uint32_t> held;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        fold();
        ASSERT_TRUE(d.runUntil([] { return cg.gs.bl.pendingDecision == 98 && cg.gs.akspieler == 2; }, 20000));
        held = pileCodes(2);
        ASSERT_EQ(held.size(), 2u);
        ASSERT_TRUE(d.runUntil(flying, 20000)) << "seat 2 never folded";
        ASSERT_TRUE(d.runUntil(landed, 20000));
        EXPECT_EQ(spieler[2].count, 0);
        std::vector<uint32_t> mucked = pileCodes(poker::kMuckPile);
        std::reverse(mucked.begin(), mucked.end());
        EXPECT_EQ(mucked, held) << "the top card goes first";
        for (int32_t i = 1; i <= spieler[poker::kMuckPile].count; ++i)
            EXPECT_EQ(spieler[poker::kMuckPile].k[i].pose.a, 180) << "face down, card " << i;
        EXPECT_EQ(cardsOnTheTable(3), 52);
        const driver::GameOutcome g = d.playGame();
        ASSERT_TRUE(g.finished && !g.failed) << g.message;
        d.nextGame();
        EXPECT_EQ(spieler[poker::kMuckPile].count, 0) << "the new deck took the muck back";
        EXPECT_EQ(cardsOnTheTable(3), 52);
    }
    // 2. Saved while they fly, loaded: the same cards on the muck, none in seat 2's hand.
    uint32_t clockAtSave = 0;
    {
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        fold();
        ASSERT_TRUE(d.runUntil(flying, 20000));
        ASSERT_FALSE(cg.saveGame("fold", "fold", true));
        clockAtSave = d.clock().ticks();
    }
    driver::Driver d;
    d.recording = false;
    ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
    fold();
    d.clock().set(clockAtSave);
    ASSERT_TRUE(cg.loadGame("fold"));
    cg.restoreTable();
    EXPECT_EQ(spieler[2].count, 0);
    std::vector<uint32_t> mucked = pileCodes(poker::kMuckPile);
    std::reverse(mucked.begin(), mucked.end());
    EXPECT_EQ(mucked, held);
    for (int32_t i = 1; i <= spieler[poker::kMuckPile].count; ++i)
        EXPECT_EQ(spieler[poker::kMuckPile].k[i].pose.a, 180) << "face down after the load, card " << i;
    EXPECT_EQ(cardsOnTheTable(3), 52);
    const driver::GameOutcome g = d.playGame();
    ASSERT_TRUE(g.finished && !g.failed) << g.message;
    EXPECT_EQ(spieler[2].count, 0);
}

}  // namespace pokerresume_test
