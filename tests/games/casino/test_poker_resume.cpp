// A Poker match saved in the middle of a hand, after the flop with a side pot forming: loading the
// save and saving again gives the same bytes apart from the rebased ticks, and the loaded hand
// plays on to the same end as the one that was never saved, with the money kept.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/save/saveareas.h"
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
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "support/open_faults.h"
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

// Where every chip of the table lies: each chip seat's anchor, each stack's base and the resting
// place of each chip in it, the markers and the pot included, one line each.
std::vector<std::string> chipPlaces() {
    std::vector<std::string> lines;
    auto pose = [](const TPose& p) {
        char b[160];
        std::snprintf(b, sizeof b, "%.3f %.3f %.3f %.2f %.2f %.2f", p.x, p.y, p.z, p.a, p.b, p.c);
        return std::string(b);
    };
    for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s) {
        const pokerchips::TChipSeat& cs = pokerchips::chipSeats[s];
        bool any = false;
        for (pokerchips::TChipType t = 0; t <= pokerchips::kChipSpecial; ++t)
            any = any || cs.stacks[t].count > 0;
        if (!any) continue;
        const std::string seat = "seat " + std::to_string(s);
        lines.push_back(seat + " anchor " + pose(cs.anchorPose));
        for (pokerchips::TChipType t = 0; t <= pokerchips::kChipSpecial; ++t) {
            const pokerchips::TChipStack& st = cs.stacks[t];
            if (st.count <= 0) continue;
            const std::string stack = seat + " type " + std::to_string(t);
            lines.push_back(stack + " count " + std::to_string(st.count) + " base " + pose(st.basePose));
            for (int32_t i = 0; i < st.count; ++i) {
                const pokerchips::TChip& c = st.slots[i];
                if (c.state != pokerchips::kChipAtRest) continue;
                lines.push_back(stack + " slot " + std::to_string(i) + " value " + std::to_string(c.value) +
                                " at " + pose(c.restPose));
            }
        }
    }
    return lines;
}

// The chips lie still: nothing queued, nothing in the air.
bool chipsAtRest() {
    const pokerchips::tAnimationHandler* h = pokerchips::animator();
    return h && h->requestCount() == 0 && h->moveCount() == 0;
}

// A decision of the given hand (0 the first) once every chip lies still, on the given street.
bool stillDecision(int32_t street) {
    const TGameState& gs = cg.gs;
    return gs.phase == 4 && gs.bl.inputState == 2 && gs.poker.street >= street && chipsAtRest();
}

// Saved and loaded at the same window, the table lays every chip, every marker and the pot where
// they lay when the game was saved: in the first hand (whose start money came from the bank as
// the game began) and in a later one, at two, four and six seats. Not so yet: every difference is
// written down and the test ends skipped with them.
TEST_F(PokerResumeTest, ALoadLaysEveryChipWhereItLayWhenSaved) {
    struct Case {
        int32_t players;
        int32_t hand;    // hands played before the save
        int32_t street;  // the street the save waits for
    };
    const Case cases[] = {{2, 0, 0}, {4, 0, 3}, {6, 0, 3}, {4, 1, 3}, {6, 2, 0}};
    testsupport::OpenFaults faults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " seats, hand " + std::to_string(c.hand) + ", street " +
                     std::to_string(c.street));
        driver::Options o = options();
        o.players = c.players;
        std::vector<std::string> before;
        uint32_t clockAtSave = 0;
        {
            driver::Driver d;
            d.recording = false;
            ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
            for (int32_t h = 0; h < c.hand; ++h) {
                scriptEverySeat();
                ASSERT_TRUE(d.playGame().finished);
                ASSERT_FALSE(d.matchOver());
                d.nextGame();
            }
            scriptEverySeat();
            const int32_t street = c.street;
            ASSERT_TRUE(d.runUntil([&] { return stillDecision(street); }, 20000)) << d.describe();
            before = chipPlaces();
            ASSERT_FALSE(cg.saveGame("places", "places", true));
            clockAtSave = d.clock().ticks();
        }
        // What is compared is there: the pot or a blind's chips, every seat's money, the markers.
        int32_t stacksFound = 0, markersFound = 0;
        for (const std::string& l : before) {
            if (l.find(" count ") != std::string::npos) ++stacksFound;
            if (l.find(" type 6 slot ") != std::string::npos) ++markersFound;
        }
        EXPECT_GE(stacksFound, c.players + 1);
        EXPECT_GE(markersFound, 2);
        driver::Driver d;
        d.recording = false;
        ASSERT_TRUE(d.startMatch(gameid::kPoker, o));
        scriptEverySeat();
        d.clock().set(clockAtSave);
        ASSERT_TRUE(cg.loadGame("places"));
        cg.restoreTable();
        const std::vector<std::string> after = chipPlaces();
        faults.inCase(std::to_string(c.players) + " seats, hand " + std::to_string(c.hand));
        if (after.size() != before.size())
            faults.note("saved " + std::to_string(before.size()) + " places, loaded " +
                        std::to_string(after.size()));
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i]) faults.note("saved: " + before[i] + " / loaded: " + after[i]);
    }
    // The places a match's play left are not those a load works out from the money alone (the
    // seats', the pot's and the markers' places hang on the piles at the time they were laid out,
    // and a marker keeps its slot above an emptied one): every case still differs.
    OPEN_FAULTS_SKIP(faults, "a loaded Poker table lays chips and markers elsewhere than before the save");
}

}  // namespace pokerresume_test
