// The game entry table and the table hooks that dispatch through it.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/ctlview.h"
#include "core/base/netseam.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "support/cardtext.h"
#include "support/running_game.h"

using testsupport::card;

namespace {

// Records which registered role ran, so a test can tell the game's answer from the default.
std::string ran;

class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        ran.clear();
        for (auto& p : spieler)
            p = TSpieler();
        ctlview::Binding b;
        b.mayPlayCard = &mayPlay;
        ctlview::bind(b);
    }
    void TearDown() override {
        ctlview::unbind();
        gameentry::unregisterAll();
        envParam = TEnvParam();
        glu::renderPass = 0;
    }
    uint8_t mayPlay = 1;
};

// A game that answers every table hook the other way round from the default.
gameentry::Roles contraryGame() {
    gameentry::Roles r;
    r.isHandOpen = [](int32_t seat) { return seat == 2; };
    r.isCardPlayable = [](const TCardCode& c) { return c.suit == kHerz; };
    r.canMoveCard = [](const TCardCode& c, const TCardCode& ref, bool flag) {
        return flag && c.suit == ref.suit;
    };
    r.isPlayPhase = [] { return false; };
    r.drawPileHook = [](TSpieler& rec, int32_t n) { rec.basePose.x = static_cast<float>(n); };
    r.drawTableHook = [] { ran += "table "; };
    r.arrangeHand = [] { ran += "arrange "; };
    r.isFadeActive = [](int32_t pile) { return pile == 1; };
    r.lastTrickPanelFade = [] { return 0.5f; };
    r.discardSuit = [](const TCardCode&) -> int32_t { return kPik; };
    return r;
}

TEST_F(Hooks, EachHookAnswersItsDefaultWithoutAGameAndTheGamesAnswerWithIt) {
    struct Probe {
        const char* hook;
        std::function<std::string()> ask;
        std::string byDefault, byGame;
    };
    auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
    spieler[pileLastDiscard].k[1].setCode(card("C5"));
    envParam.fadeMode = 3;
    const Probe probes[] = {
        {"isHandOpen", [&] { return yes(glu::isHandOpen(2)); }, "no", "yes"},
        {"mayPlayCard", [&] { return yes(glu::mayPlayCard(card("K5"))); }, "yes", "no"},
        {"cardMatches", [&] { return yes(glu::cardMatches(card("K5"), card("H5"), true)); }, "yes", "no"},
        {"allCardsBright", [&] { return yes(glu::allCardsBright()); }, "yes", "no"},
        {"isFadeActive", [&] { return yes(glu::isFadeActive(3)); }, "yes", "no"},
        {"isLastTrickShown", [&] { return yes(glu::isLastTrickShown()); }, "no", "yes"},
        {"activeDiscardSuit", [&] { return std::to_string(glu::activeDiscardSuit()); }, "4", "2"},
        {"drawPileHook",
         [&] {
             TSpieler rec;
             rec.basePose.x = -1;
             glu::drawPileHook(rec, 7);
             return std::to_string(static_cast<int>(rec.basePose.x));
         },
         "-1", "7"},
        {"drawTableHook, arrangeHand",
         [&] {
             ran.clear();
             glu::drawTableHook();
             glu::arrangeHand();
             return ran;
         },
         "", "table arrange "},
    };
    for (int game : {gameid::kZibZib, gameid::kWar, gameid::kOldMaid}) {
        testsupport::RunningGame running(game);
        for (const Probe& p : probes)
            EXPECT_EQ(p.ask(), p.byDefault) << p.hook << " game " << game;
        gameentry::registerGame(game, contraryGame());
        for (const Probe& p : probes)
            EXPECT_EQ(p.ask(), p.byGame) << p.hook << " game " << game;
        // Another game's roles are not the running game's.
        gameentry::unregisterGame(game);
        gameentry::registerGame(gameid::kSkat, contraryGame());
        for (const Probe& p : probes)
            EXPECT_EQ(p.ask(), p.byDefault) << p.hook << " game " << game;
    }
}

TEST_F(Hooks, TheTablesOwnRulesWrapTheGamesAnswers) {
    testsupport::RunningGame running(gameid::kPoker);
    gameentry::Roles r;
    r.isHandOpen = [](int32_t) { return true; };
    r.isCardPlayable = [](const TCardCode&) { return true; };
    r.isPlayPhase = [] { return false; };
    gameentry::registerGame(gameid::kPoker, r);
    // The shadow pass never shows a hand open.
    EXPECT_TRUE(glu::isHandOpen(3));
    glu::renderPass = 2;
    EXPECT_FALSE(glu::isHandOpen(3));
    glu::renderPass = 0;
    EXPECT_FALSE(glu::isHandOpen(0));
    EXPECT_FALSE(glu::isHandOpen(21));
    // While the local seat may not play, no card is playable and every card is bright.
    EXPECT_FALSE(glu::allCardsBright());
    mayPlay = 0;
    EXPECT_FALSE(glu::mayPlayCard(card("K5")));
    EXPECT_FALSE(glu::cardMatches(card("K5"), card("K6"), false));
    EXPECT_TRUE(glu::allCardsBright());
    // Unbound (no controller yet) reads as a zero record: nobody may play.
    ctlview::unbind();
    EXPECT_FALSE(glu::mayPlayCard(card("K5")));
}

TEST_F(Hooks, LastTrickPanelWaitsForTheNetworkRecords) {
    struct Session : netseam::Session {
        bool network = true;
        bool outgoing = true;
        bool isNetworkGame() const override { return network; }
        bool hasOutgoingRecords() const override { return outgoing; }
    } session;
    testsupport::RunningGame running(gameid::kDoppelkopf);
    gameentry::Roles r;
    r.lastTrickPanelFade = [] { return 0.25f; };
    gameentry::registerGame(gameid::kDoppelkopf, r);
    netseam::setSession(&session);
    EXPECT_FALSE(glu::isLastTrickShown());
    session.outgoing = false;
    EXPECT_TRUE(glu::isLastTrickShown());
    session.outgoing = true;
    session.network = false;
    EXPECT_TRUE(glu::isLastTrickShown());
    netseam::setSession(nullptr);
}

TEST_F(Hooks, StackPilesAndTheirDrawnCards) {
    struct Case {
        int game, pile;
        bool stack;
    };
    const Case cases[] = {
        {gameid::kDoppelkopf, 7, true}, {gameid::kSchafkopf, 10, true}, {gameid::kJass, 11, true},
        {gameid::kHearts, 8, true},     {gameid::kHearts, 12, false},   {gameid::kZibZib, 11, true},
        {gameid::kZibZib, 7, false},    {gameid::kPoker, 6, false},
    };
    for (const Case& c : cases) {
        testsupport::RunningGame running(c.game);
        EXPECT_EQ(glu::isStackPile(c.pile), c.stack) << "game " << c.game << " pile " << c.pile;
    }
    TSpieler& stock = spieler[pileStock];
    stock.count = 5;
    stock.k[5].flight.active = 1;  // the top card is in the air: slot 4 is the top resting card
    EXPECT_TRUE(glu::isDrawnStackCard(pileStock, 1));
    EXPECT_FALSE(glu::isDrawnStackCard(pileStock, 2));
    EXPECT_TRUE(glu::isDrawnStackCard(pileStock, 4));
    EXPECT_FALSE(glu::isDrawnStackCard(pileStock, 5));
    EXPECT_FALSE(glu::isDrawnStackCard(pileStock, 6));
    EXPECT_FALSE(glu::isDrawnStackCard(0, 1));
}

TEST_F(Hooks, HudElementsByIndex) {
    for (int i = 1; i <= 55; ++i)
        glu::hudElements[i] = 100 + i;
    EXPECT_EQ(glu::hudElement(0), 101);
    EXPECT_EQ(glu::hudElement(54), 155);
    EXPECT_EQ(glu::hudElement(60), 155);  // beyond the table: the last element
    EXPECT_EQ(glu::hudElement(-1), 0);
    glu::hudElements = {};
}

// --- The table itself --------------------------------------------------------------------------

TEST(GameEntry, RegistrationAndTheVariantIds) {
    gameentry::Roles r;
    r.makeDeck = [] { ran = "deck"; };
    EXPECT_TRUE(gameentry::registerGame(gameid::kZibZib, r));
    EXPECT_TRUE(gameentry::isRegistered(gameid::kZibZib));
    EXPECT_TRUE(gameentry::has(gameid::kZibZib, &gameentry::Roles::makeDeck));
    EXPECT_FALSE(gameentry::has(gameid::kZibZib, &gameentry::Roles::aiStep));
    ran.clear();
    gameentry::of(gameid::kZibZib).makeDeck();
    EXPECT_EQ(ran, "deck");
    gameentry::of(gameid::kZibZib).aiStep();  // the default: nothing happens
    // The variants run as their base games and the table has no entry for them.
    for (int id : std::initializer_list<int>{gameid::kSechsundsechzig, gameid::kSiebzehnUndVier,
                                             gameid::kGinRummy, -1, 18}) {
        EXPECT_FALSE(gameentry::registerGame(id, r)) << id;
        EXPECT_FALSE(gameentry::isRegistered(id));
        ran.clear();
        gameentry::of(id).makeDeck();
        EXPECT_EQ(ran, "") << id;
    }
    gameentry::unregisterAll();
    EXPECT_FALSE(gameentry::isRegistered(gameid::kZibZib));
}

TEST(GameEntry, TheControllersActionRolesRunTheGamesOwnOrNothing) {
    gameentry::Roles r;
    r.startGame = [](bool newMatch) { ran += newMatch ? "start(new) " : "start "; };
    r.restoreTable = [](bool afterLoad) { ran += afterLoad ? "restore(load) " : "restore "; };
    r.optionsDialog = [](int32_t e, int32_t d) {
        ran += "options " + std::to_string(e) + std::to_string(d) + " ";
    };
    r.makeDeck = [] { ran += "deck "; };
    r.aiStep = [] { ran += "ai "; };
    r.observeMove = [](int32_t k, int32_t i, int32_t v) {
        ran += "observe " + std::to_string(k + i + v) + " ";
    };
    auto callAll = [](int id) {
        ran.clear();
        const gameentry::Roles& g = gameentry::of(id);
        g.startGame(true);
        g.restoreTable(true);
        g.optionsDialog(4, 1);
        g.makeDeck();
        g.aiStep();
        g.observeMove(1, 2, 3);
        return ran;
    };
    EXPECT_EQ(callAll(gameid::kCanasta), "");
    gameentry::registerGame(gameid::kCanasta, r);
    EXPECT_EQ(callAll(gameid::kCanasta), "start(new) restore(load) options 41 deck ai observe 6 ");
    EXPECT_EQ(callAll(gameid::kRomme), "");
    gameentry::unregisterAll();
}

TEST(GameEntry, ControllerRoleDefaults) {
    const gameentry::Roles& d = gameentry::of(gameid::kWar);
    EXPECT_EQ(d.highscoreText(), "");
    EXPECT_EQ(d.matchProgressText(nullptr), "");
    EXPECT_FALSE(d.isMatchOver(nullptr));
    EXPECT_FALSE(d.isTrump(card("K4")));
    EXPECT_EQ(d.skatContract(), 0);
    EXPECT_EQ(d.createCardAI(), nullptr);
    EXPECT_EQ(d.decisionFact(1, 2), 0);
    EXPECT_EQ(d.decisionText(1, 2), "");
    EXPECT_FALSE(d.isMeld(THand()));
    EXPECT_FALSE(d.isWildCard(card("K9")));
    // The ones that do nothing must be callable.
    d.startGame(true);
    d.restoreTable(false);
    d.optionsDialog(3, 1);
    d.observeMove(0, 1, 2);
    d.decisionAction(1, 0);
    d.raiseMarriagePartner(1);
}

TEST(GameEntry, CardMoveRoleDefaults) {
    const gameentry::Roles& d = gameentry::of(gameid::kBlackjack);
    EXPECT_TRUE(d.isCardFaceUp(2, 2));
    EXPECT_FALSE(d.isFastForward());
    EXPECT_EQ(d.fastForwardFactor(), 1.0f);
    EXPECT_FALSE(d.holdsSeats());
    EXPECT_EQ(d.seatOffsetFromDealer(3), 0);
    EXPECT_FALSE(d.isPassAcross());
    EXPECT_EQ(d.trickLayoutStep(), 0);
    EXPECT_EQ(d.previousSeatWithCards(), 0);
    d.onCardMoved(1, true, card("K4"), 1);
    d.forcedMove();
}

}  // namespace
