// The random move and the card-AI interface, checked on the moves the move sink records.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/moves/cardai.h"
#include "core/moves/randommove.h"
#include "core/table/glu_picking.h"
#include "support/cardtext.h"
#include "support/running_game.h"
#include "support/table_stage.h"

using testsupport::TableStage;

namespace {

std::vector<movesink::Move>& recorded() {
    return movesink::recorder().moves;
}

// The running game lets only cards of rank 3 (the 9) be played.
void onlyNinesPlayable(int game) {
    testsupport::setRole(game, &gameentry::Roles::isCardPlayable,
                         [](const TCardCode& c) { return c.rank == kRank9; });
}

void offer(TableStage& stage, int pending, std::vector<int16_t> values) {
    stage.ctl.pendingDecision = pending;
    stage.ctl.choiceCount = static_cast<int32_t>(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        stage.ctl.choiceValues[i + 1] = values[i];
}

TEST(RandomMove, AForcedPlayTakesTheFirstPlayableCardInTrialOrder) {
    struct Case {
        int game;
        int position;
    };
    // Doppelkopf and Schafkopf try from the last card backwards.
    const Case cases[] = {{gameid::kZibZib, 2}, {gameid::kDoppelkopf, 4}, {gameid::kSchafkopf, 4}};
    for (const Case& k : cases) {
        TableStage stage(k.game, 4);
        onlyNinesPlayable(k.game);
        TableStage::deal(1, {"K1", "K3", "K4", "H3"});
        gtool::randomMove(true);
        ASSERT_EQ(recorded().size(), 1u) << k.game;
        EXPECT_EQ(recorded()[0].kind, movesink::mkPlayCard);
        EXPECT_EQ(recorded()[0].a, 1);
        EXPECT_EQ(recorded()[0].b, k.position) << k.game;
    }
}

TEST(RandomMove, AnUnforcedPlayTakesPositionUWithChanceUOverTwiceTheCount) {
    TableStage stage(gameid::kZibZib, 4);
    TableStage::deal(1, {"K1", "K2", "K3", "K4"});
    const int trials = 8000;
    int chosen[5] = {};
    rng::setSeed(12345);
    for (int t = 0; t < trials; ++t) {
        recorded().clear();
        gtool::randomMove(false);
        ASSERT_EQ(recorded().size(), 1u);
        ASSERT_EQ(recorded()[0].kind, movesink::mkPlayCard);
        chosen[recorded()[0].b] += 1;
    }
    // Position u wins its own draw with u/8 after the earlier ones lost theirs; when none wins
    // the first playable card (position 1) is played.
    const double none = 7.0 / 8 * 6.0 / 8 * 5.0 / 8 * 4.0 / 8;
    const double expected[5] = {0, 1.0 / 8 + none, 7.0 / 8 * 2 / 8, 7.0 / 8 * 6 / 8 * 3 / 8, none};
    for (int u = 1; u <= 4; ++u)
        EXPECT_NEAR(chosen[u] / double(trials), expected[u], 0.025) << "position " << u;
}

TEST(RandomMove, AnUnforcedPlayNeverChoosesAnUnplayableCard) {
    TableStage stage(gameid::kZibZib, 4);
    onlyNinesPlayable(gameid::kZibZib);
    TableStage::deal(1, {"K1", "K3", "K4", "H3", "P2"});
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        recorded().clear();
        rng::setSeed(seed);
        gtool::randomMove(false);
        ASSERT_EQ(recorded().size(), 1u);
        int b = recorded()[0].b;
        EXPECT_TRUE(b == 2 || b == 4) << b;
    }
}

TEST(RandomMove, DrawsFromTheDecisionsPileWhenNoCardMayBePlayed) {
    TableStage stage(gameid::kZibZib, 4);
    stage.ctl.mayPlayCard = 0;
    stage.ctl.mayDraw = 1;
    stage.ctl.drawPile = 11;
    TableStage::deal(11, {"H1", "H2", "H3", "H4", "H5"});
    for (bool forced : {false, true}) {
        recorded().clear();
        gtool::randomMove(forced);
        ASSERT_EQ(recorded().size(), 1u);
        EXPECT_EQ(recorded()[0].kind, movesink::mkDraw);
        EXPECT_EQ(recorded()[0].a, 11);
        EXPECT_GE(recorded()[0].b, 1);
        EXPECT_LE(recorded()[0].b, 5);
    }
    // A hand without a playable card draws too.
    stage.ctl.mayPlayCard = 1;
    onlyNinesPlayable(gameid::kZibZib);
    TableStage::deal(1, {"K1"});
    recorded().clear();
    gtool::randomMove(true);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].kind, movesink::mkDraw);
}

TEST(RandomMove, AnEmptyDrawPileGivesTheDecisionsAnswerOrNothing) {
    TableStage stage(gameid::kRomme, 4);
    stage.ctl.mayPlayCard = 0;
    stage.ctl.mayDraw = 1;
    stage.ctl.drawPile = 11;
    gtool::randomMove(true);
    EXPECT_TRUE(recorded().empty()) << "no draw from an empty pile, no answer offered";

    // Romme always takes the card road while choices are offered with no decision pending.
    offer(stage, 0, {42, 43});
    gtool::randomMove(true);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].kind, movesink::mkAnswer);
    EXPECT_EQ(recorded()[0].b, 43);
}

TEST(RandomMove, NothingIsSubmittedWhenNothingIsLegal) {
    TableStage stage(gameid::kZibZib, 4);
    stage.ctl.mayPlayCard = 0;
    stage.ctl.mayDraw = 0;
    TableStage::deal(1, {"K1"});
    TableStage::deal(11, {"H1"});
    gtool::randomMove(false);
    gtool::randomMove(true);
    EXPECT_TRUE(recorded().empty());
    // May play, but no card is playable and no draw is allowed.
    stage.ctl.mayPlayCard = 1;
    onlyNinesPlayable(gameid::kZibZib);
    gtool::randomMove(true);
    EXPECT_TRUE(recorded().empty());
}

TEST(RandomMove, DecisionsAreAnsweredFromTheirOfferedValues) {
    struct Case {
        const char* what;
        int game;
        int pending;
        bool forced;
        int a, b;
    };
    const Case cases[] = {
        {"forced: the last answer", gameid::kSkat, 37, true, 0, 7},
        {"forced Skat bidding: the first answer", gameid::kSkat, '2', true, 0, 5},
        {"forced Skat '<': the first answer", gameid::kSkat, '<', true, 0, 5},
        {"forced Doppelkopf 'B': the first answer", gameid::kDoppelkopf, 'B', true, 0, 5},
        {"forced Schafkopf: the answer count and the last answer", gameid::kSchafkopf, 37, true, 3, 7},
        {"forced Old Maid: the last answer", gameid::kOldMaid, 37, true, 0, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TableStage stage(k.game, 4);
        stage.ctl.mayPlayCard = 0;
        offer(stage, k.pending, {5, 6, 7});
        // Games outside Old Maid, Skat, Romme and Canasta first draw whether to try a card; the
        // first draw after seed 20 (0.63) is above one half, so they answer.
        rng::setSeed(20);
        gtool::randomMove(k.forced);
        ASSERT_EQ(recorded().size(), 1u);
        EXPECT_EQ(recorded()[0].kind, movesink::mkAnswer);
        EXPECT_EQ(recorded()[0].a, k.a);
        EXPECT_EQ(recorded()[0].b, k.b);
    }
    // Unforced: one of the offered values.
    TableStage stage(gameid::kSkat, 3);
    stage.ctl.mayPlayCard = 0;
    offer(stage, 37, {5, 6, 7});
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        recorded().clear();
        rng::setSeed(seed);
        gtool::randomMove(false);
        ASSERT_EQ(recorded().size(), 1u);
        EXPECT_TRUE(recorded()[0].b >= 5 && recorded()[0].b <= 7);
    }
}

int forcedMoves = 0;

TEST(RandomMove, CanastaAndGinRummyLetTheirComputerPlayersMakeTheForcedMove) {
    {
        TableStage stage(gameid::kCanasta, 4);
        stage.ctl.mayPlayCard = 0;
        offer(stage, 'R', {1, 2, 3});
        gtool::randomMove(true);
        ASSERT_EQ(recorded().size(), 2u);
        EXPECT_EQ(recorded()[0].kind, movesink::mkCardList);
        EXPECT_EQ(recorded()[0].cards.anz, 0);
        EXPECT_EQ(recorded()[1].kind, movesink::mkAnswer);
        EXPECT_EQ(recorded()[1].b, 3);
        EXPECT_TRUE(recorded()[1].keepTurnTimer);

        recorded().clear();
        offer(stage, 'R', {1, 2});
        stage.ctl.selhandCount = 2;
        gtool::randomMove(true);
        ASSERT_EQ(recorded().size(), 1u);
        EXPECT_EQ(recorded()[0].b, 2);

        recorded().clear();
        stage.ctl.selhandCount = 0;
        forcedMoves = 0;
        testsupport::setRole(gameid::kCanasta, &gameentry::Roles::forcedMove, [] { ++forcedMoves; });
        gtool::randomMove(true);
        EXPECT_TRUE(recorded().empty());
        EXPECT_EQ(forcedMoves, 1);
    }
    {
        TableStage stage(gameid::kRomme, 2);
        stage.ctl.mayPlayCard = 0;
        stage.ctl.ginRummy = 1;
        offer(stage, '}', {0, 83});
        forcedMoves = 0;
        testsupport::setRole(gameid::kRomme, &gameentry::Roles::forcedMove, [] { ++forcedMoves; });
        gtool::randomMove(true);
        EXPECT_EQ(forcedMoves, 1);
        EXPECT_TRUE(recorded().empty());
    }
}

TEST(RandomMove, HeartsPassesTheFirstThreeCards) {
    TableStage stage(gameid::kHearts, 4);
    stage.ctl.multiSelect = 1;
    stage.ctl.akspieler = 3;
    TableStage::deal(3, {"H1", "H2", "P5", "K8", "C7"});
    gtool::randomMove(false);
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_EQ(recorded()[0].kind, movesink::mkCardList);
    EXPECT_EQ(testsupport::names(recorded()[0].cards, true), "H1#1 H2#2 P5#3");
    EXPECT_EQ(recorded()[1].kind, movesink::mkAnswer);
    EXPECT_EQ(recorded()[1].b, 116);
    EXPECT_TRUE(recorded()[1].keepTurnTimer);
}

int lowered = 0;

TEST(RandomMove, AForcedSkatMoveWhileDrawingDropsThePick) {
    TableStage stage(gameid::kSkat, 3);
    appseam::Shell shell;
    shell.lowerRaisedCards = [] { ++lowered; };
    appseam::setShell(shell);
    lowered = 0;
    glu::pickedPile = 12;
    glu::pickedSlot = 2;
    stage.ctl.mayDraw = 1;
    stage.ctl.mayPlayCard = 0;
    TableStage::deal(11, {"H1", "H2"});
    gtool::randomMove(true);
    EXPECT_EQ(glu::prevPickedPile, 12);
    EXPECT_EQ(glu::prevPickedSlot, 2);
    EXPECT_EQ(glu::pickedPile, 0);
    EXPECT_EQ(glu::pickedSlot, 0);
    EXPECT_EQ(lowered, 1);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].kind, movesink::mkDraw);
}

TEST(RandomMove, OldMaidDrawsFromAnotherSeatHoldingCards) {
    TableStage stage(gameid::kOldMaid, 4);
    stage.ctl.akspieler = 2;
    stage.ctl.oldMaidDrawFromAny = 1;
    TableStage::deal(1, {"K1"});
    TableStage::deal(2, {"H1", "H2"});
    TableStage::deal(4, {"P1", "P2", "P3"});
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        recorded().clear();
        rng::setSeed(seed);
        gtool::randomMove(true);
        ASSERT_EQ(recorded().size(), 1u);
        EXPECT_EQ(recorded()[0].kind, movesink::mkPlayCard);
        EXPECT_TRUE(recorded()[0].a == 1 || recorded()[0].a == 4) << recorded()[0].a;
        EXPECT_EQ(recorded()[0].b, 1);
    }
    // Without the flag the game's rule names the seat.
    stage.ctl.oldMaidDrawFromAny = 0;
    testsupport::setRole(gameid::kOldMaid, &gameentry::Roles::previousSeatWithCards,
                         []() -> int32_t { return 4; });
    recorded().clear();
    gtool::randomMove(true);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].a, 4);
}

TEST(RandomMove, ChipDecisionsAreBAndJ) {
    EXPECT_TRUE(gtool::isChipDecision('b'));
    EXPECT_TRUE(gtool::isChipDecision(106));
    EXPECT_FALSE(gtool::isChipDecision('B'));
    EXPECT_FALSE(gtool::isChipDecision(0));
}

// --- The card-AI interface ------------------------------------------------------------------------

class HeartsObject : public TAbstractCardAIImpl {
public:
    HeartsObject() : TAbstractCardAIImpl("Hearts KI", gameid::kHearts) {}
    void cleanUp() override { log("done"); }
};

class ProPlayer : public TAIPlayer {
public:
    using TAIPlayer::TAIPlayer;
    std::string getClassName() const override { return "TProPlayer"; }
};

TEST(CardAI, TheBasePlaysTheRandomMoveAndLogsIt) {
    TableStage stage(gameid::kHearts, 4);
    TableStage::deal(1, {"H1"});
    HeartsObject ai;
    ai.play();
    ASSERT_EQ(TableStage::log.size(), 1u);
    EXPECT_EQ(TableStage::log[0], "Hearts KI: plays random KI");
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].kind, movesink::mkPlayCard);
    EXPECT_TRUE(ai.isType(13));
    EXPECT_FALSE(ai.isType(gameid::kGoFish));
    EXPECT_EQ(ai.getName(), "Hearts KI");
    EXPECT_TRUE(ai.saveState("x"));
    EXPECT_TRUE(ai.loadState("x"));
    ICardAI& asInterface = ai;
    asInterface.cleanUp();
    EXPECT_EQ(TableStage::log[1], "Hearts KI: done");
}

TEST(CardAI, PlayersAnnounceTheirCreationUnderTheirSeatName) {
    TableStage stage(gameid::kHearts, 4);
    auto base = TAIPlayer::create<TAIPlayer>(2);
    auto pro = TAIPlayer::create<ProPlayer>(3);
    EXPECT_EQ(base->getDisplayName(), "Bea(2)");
    ASSERT_EQ(TableStage::log.size(), 2u);
    EXPECT_EQ(TableStage::log[0], "Bea(2): TAIPlayer created");
    EXPECT_EQ(TableStage::log[1], "Cid(3): TProPlayer created");
    pro->log("leads");
    EXPECT_EQ(TableStage::log[2], "Cid(3): leads");
}

TEST(CardAI, WithoutTheShellsListNoGameHasAnObject) {
    cardai::setLookup(nullptr);
    EXPECT_EQ(cardai::getCardAIByType(gameid::kHearts), nullptr);
}

}  // namespace
