// Game start by id, the per-frame step and its gate, the computer seat's AI delay, arrivals,
// card-AI objects, the table reset and the decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "controller/netgame.h"
#include "controller/sound/speech.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/base/soundseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardai.h"
#include "core/table/decisionfacts.h"
#include "core/table/tableview_labels.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "support/cardtext.h"
#include "support/fake_game.h"
#include "tests/controller/controller_fixture.h"

using testsupport::card;

namespace {

int stepsRun = 0;
int aiRuns = 0;
int startsNew = 0, startsResumed = 0;

void countingStep(TGameState&, int32_t) {
    ++stepsRun;
}
void countingAi() {
    ++aiRuns;
}
void countingStart(bool newMatch) {
    (newMatch ? startsNew : startsResumed) += 1;
}

gameentry::Roles countingGame() {
    gameentry::Roles r;
    r.step = countingStep;
    r.aiStep = countingAi;
    r.startGame = countingStart;
    return r;
}

class Step : public ctltest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        stepsRun = aiRuns = startsNew = startsResumed = 0;
    }
    // A running game with nothing pending.
    void running(int32_t game) {
        gameentry::registerGame(game, countingGame());
        cg.gameType = static_cast<uint8_t>(game);
        cg.playerCount = 3;
        cg.seats[1].kind = kSeatLocalHuman;
        cg.seats[2].kind = cg.seats[3].kind = kSeatComputer;
        gameMode = 1;
    }
    // A running game whose seat 3, a remote player, is to play from three cards.
    void remoteSeatThreeToPlay(int32_t game, const char* a, const char* b, const char* c) {
        running(game);
        cg.seats[3].kind = kSeatRemoteHuman;
        cg.gs.akspieler = 3;
        spieler[3].count = 3;
        spieler[3].k[1].setCode(card(a));
        spieler[3].k[2].setCode(card(b));
        spieler[3].k[3].setCode(card(c));
        cg.gs.bl.inputState = 2;
        cg.gs.bl.mayPlayCard = 1;
    }
};

// --- Start by id ------------------------------------------------------------------------------

TEST_F(Step, StartByIdRunsVariantsAsTheirBaseGame) {
    struct Case {
        int32_t id, runs;
        const char* code;
    };
    const Case cases[] = {{10, 7, "66_"}, {11, 9, "174"}, {14, 3, "gin"}, {2, 2, "swi"}, {16, 16, "gof"}};
    for (const Case& c : cases) {
        central::createController();
        gameentry::registerGame(c.runs, countingGame());
        startsNew = 0;
        playerCount = 4;
        cg.startGameById(c.id, false, false);
        EXPECT_EQ(cg.gameType, c.runs) << c.id;
        EXPECT_EQ(cg.gs.baseGameType, c.runs) << c.id;
        EXPECT_EQ(gameCodes[c.runs].str(), c.code) << c.id;
        EXPECT_EQ(startsNew, 1) << c.id;
        EXPECT_EQ(cg.playerCount, 4);
        EXPECT_EQ(cg.seats[1].kind, kSeatLocalHuman);
        for (int s = 2; s <= 8; ++s)
            EXPECT_EQ(cg.seats[s].kind, kSeatComputer) << s;
    }
    EXPECT_EQ(cg.gs.schnapsen.variant66, 0);  // a fresh record; set only by a start of 10
    central::createController();
    cg.startGameById(10, false, false);
    EXPECT_EQ(cg.gs.schnapsen.variant66, 1);
    cg.startGameById(11, false, false);
    EXPECT_EQ(cg.gs.blackjack.seventeenAndFour, 1);
    cg.startGameById(14, false, false);
    EXPECT_EQ(cg.gs.romme.variantGinRummy, 1);
    // A later start of the base game keeps the variant's names (nothing undoes the copy).
    cg.startGameById(7, false, false);
    EXPECT_EQ(gameCodes[7].str(), "66_");
}

TEST_F(Step, ANewMatchResetsTheTotalsAndAResumedOneKeepsThem) {
    struct Case {
        int32_t game, fresh;
    };
    for (const Case& c : {Case{gameid::kZibZib, 0}, Case{gameid::kPoker, 150}, Case{gameid::kSchnapsen, 7}}) {
        central::createController();
        cg.gs.schnapsen.pointsPerBummerl = 7;
        gameentry::registerGame(c.game, countingGame());
        playerCount = 3;
        cg.startGameById(c.game, false, false);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(cg.gs.seatTotals[s], c.fresh) << c.game;
        cg.gs.seatTotals[2] = 33;
        cg.gs.gamesPlayed = 4;
        cg.startGameById(c.game, true, false);
        EXPECT_EQ(cg.gs.seatTotals[2], 33);
        EXPECT_EQ(cg.gs.gamesPlayed, 4);
        cg.startGameById(c.game, false, false);
        EXPECT_EQ(cg.gs.seatTotals[2], c.fresh);
        EXPECT_EQ(cg.gs.gamesPlayed, 0);
    }
    EXPECT_EQ(startsResumed, 3);
}

TEST_F(Step, AStartClearsWhatWasPendingButTheBubbleOfSlotZero) {
    running(gameid::kWar);
    TBlender& bl = cg.gs.bl;
    bl.inputState = 2;
    bl.anyBubble = 3;
    bl.awaitArrival = 3;
    bl.bubbleState[0] = 3;
    bl.bubbleState[5] = 3;
    // Seat 5's bubble on the table, and the last game's announcement.
    const int32_t d = tablepanels::di_ipanel, e = tablepanels::hudPlateText[5];
    bl.bubbles[5] = {clock.ticks(), 100000, static_cast<int16_t>(d), static_cast<int16_t>(e)};
    app->setElementVisible(d, e, 1);
    tableview::globalBubble.state = tableview::kBubbleShown;
    tableview::globalBubble.kind = tableview::kBubbleAnnouncement;
    tableview::globalBubble.text = "Aussetzen!";
    cg.gs.phase = 4;
    // The game was left while the player was asked to pick.
    turnState = 1;
    cg.startGameById(gameid::kWar, false, false);
    EXPECT_EQ(turnState, 0) << "the new game asks the player before he may pick";
    EXPECT_EQ(bl.inputState, 0);
    EXPECT_EQ(bl.anyBubble, 0);
    EXPECT_EQ(bl.awaitArrival, 0);
    EXPECT_EQ(bl.bubbleState[0], 3);
    EXPECT_EQ(bl.bubbleState[5], 0);
    EXPECT_EQ(hud(e).visible, 0) << "a closed slot's bubble leaves the table";
    EXPECT_EQ(tableview::bubbleText(), "");
    EXPECT_EQ(tableview::globalBubble.state, tableview::kBubbleIdle);
    EXPECT_EQ(cg.gs.phase, 0);
    // Canasta's start is left to its caller when asked.
    gameentry::registerGame(gameid::kCanasta, countingGame());
    startsNew = 0;
    cg.startGameById(gameid::kCanasta, false, true);
    EXPECT_EQ(startsNew, 0);
}

// --- The step's gate --------------------------------------------------------------------------

struct Voices : soundseam::Voices {
    int32_t busySeat = -1;
    bool playing = false;
    int32_t speechStep(int32_t seat) override { return seat == busySeat ? 3 : 0; }
    bool speechPlaying() override { return playing; }
    void clearReactions() override {}
};

struct Chips : chipseam::ChipAnimation {
    bool idle = true;
    void animate() override {}
    bool isIdle() override { return idle; }
};

bool frameworkBusy = false;
bool tutorialAllows = true;

TEST_F(Step, TheGamesStepRunsOnlyWhenNothingIsPending) {
    Voices voices;
    Chips chips;
    soundseam::setVoices(&voices);
    chipseam::setChipAnimation(&chips);
    shellseam::Services shell;
    shell.frameworkBusy = [] { return frameworkBusy; };
    shell.tutorialCheckStep = [] { return tutorialAllows; };
    shellseam::setServices(shell);

    struct Case {
        const char* pending;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a decision waits", [] { cg.gs.bl.inputState = 2; }},
        {"an arrival is awaited", [] { cg.gs.bl.awaitArrival = 3; }},
        {"a bubble is open", [this] {
             cg.gs.bl.bubbleState[4] = 3;
             cg.gs.bl.bubbles[4].startTick = clock.ticks();
             cg.gs.bl.bubbles[4].duration = 5000;
         }},
        {"the match is over", [] { gameMode = 2; }},
        {"the framework is busy", [] { frameworkBusy = true; }},
        {"speech plays", [&voices] { voices.playing = true; }},
        {"chips move", [&chips] { chips.idle = false; }},
        {"the tutorial holds", [] { tutorialAllows = false; }},
    };
    for (const Case& c : cases) {
        running(gameid::kWar);
        cg.gs.bl = TBlender();
        frameworkBusy = false;
        tutorialAllows = true;
        voices.playing = false;
        chips.idle = true;
        c.set();
        stepsRun = 0;
        cg.step();
        EXPECT_EQ(stepsRun, std::string(c.pending) == "nothing" ? 1 : 0) << c.pending;
    }
    // A game id the controller does not run never steps.
    running(gameid::kWar);
    cg.gs.bl = TBlender();
    cg.gameType = gameid::kGinRummy;
    stepsRun = 0;
    cg.step();
    EXPECT_EQ(stepsRun, 0);

    soundseam::setVoices(nullptr);
    chipseam::setChipAnimation(nullptr);
}

int32_t pauseTick = 0;

TEST_F(Step, DoppelkopfAndSchafkopfPauseHalfASecondInTheFirstGame) {
    for (int32_t game : {gameid::kDoppelkopf, gameid::kSchafkopf}) {
        running(game);
        gameentry::Roles r = countingGame();
        r.decisionFact = [](int32_t fact, int32_t) { return fact == decisionfacts::kPauseTick ? pauseTick : 0; };
        gameentry::registerGame(game, r);
        cg.gs.gamesPlayed = 0;
        pauseTick = static_cast<int32_t>(clock.ticks());
        clock.advance(500);
        stepsRun = 0;
        cg.step();
        EXPECT_EQ(stepsRun, 0) << game;
        clock.advance(1);
        cg.step();
        EXPECT_EQ(stepsRun, 1) << game;
        // After the first game the pause no longer holds.
        pauseTick = static_cast<int32_t>(clock.ticks());
        cg.gs.gamesPlayed = 1;
        cg.step();
        EXPECT_EQ(stepsRun, 2) << game;
    }
}

TEST_F(Step, AComputerSeatMovesNoEarlierThanTheAIDelayAfterTheLastGameStep) {
    running(gameid::kWar);
    envParam.shortDelay = 900;
    cg.gs.akspieler = 2;
    cg.step();  // the game step runs and opens a decision for seat 2
    const uint32_t lastStep = cg.gs.lastStepTick;
    cg.gs.bl.inputState = 2;
    uint32_t movedAt = 0;
    for (int frame = 0; frame < 100 && !movedAt; ++frame) {
        clock.advance(16);
        cg.step();
        if (aiRuns > 0) movedAt = clock.ticks();
    }
    ASSERT_NE(movedAt, 0u);
    EXPECT_GE(movedAt - lastStep, 900u);
    EXPECT_LT(movedAt - lastStep, 900u + 2 * 16);

    // The human's seat and paused computer seats are not played.
    aiRuns = 0;
    cg.gs.akspieler = 1;
    clock.advance(5000);
    cg.step();
    cg.step();
    EXPECT_EQ(aiRuns, 0);
    cg.gs.akspieler = 3;
    cg.gs.bl.aiPaused = 1;
    cg.step();
    EXPECT_EQ(aiRuns, 0);
    cg.gs.bl.aiPaused = 0;
    cg.step();
    EXPECT_EQ(aiRuns, 1);
}

TEST_F(Step, BubblesCloseAfterTheirTimeUnlessTheirSeatStillSpeaks) {
    Voices voices;
    soundseam::setVoices(&voices);
    running(gameid::kWar);
    const int32_t d = tablepanels::di_ipanel;
    const int32_t e = tablepanels::hudPlateText[2];
    app->setElementVisible(d, e, 1);
    TBlender& bl = cg.gs.bl;
    bl.bubbleState[2] = 3;
    bl.bubbles[2] = {clock.ticks(), 1000, static_cast<int16_t>(d), static_cast<int16_t>(e)};
    bl.bubbleState[6] = 1;  // another state of the bubble animation
    clock.advance(1000);
    cg.step();
    EXPECT_EQ(bl.bubbleState[2], 3);
    EXPECT_EQ(bl.anyBubble, 1);  // the highest slot that is not closed
    voices.busySeat = 2;
    clock.advance(1);
    cg.step();
    EXPECT_EQ(bl.bubbleState[2], 3);
    voices.busySeat = -1;
    cg.step();
    EXPECT_EQ(bl.bubbleState[2], 0);
    EXPECT_EQ(hud(e).visible, 0);
    bl.bubbleState[6] = 0;
    cg.step();
    EXPECT_EQ(bl.anyBubble, 0);
    soundseam::setVoices(nullptr);
}

// The announcement of a special card: it pops in, shows for the long delay and fades, with the
// display time "Normal" (waits 45 ms, shows 1425 ms, fades in 65 ms), each change seen by a step.
TEST_F(Step, TheTablesAnnouncementPopsInShowsAndGoesByItself) {
    running(gameid::kWar);
    const TEnvParam saved = envParam;
    envParam.shortDelay = 420;
    envParam.longDelay = 1425;
    tableview::playEmotion("Aussetzen!", 32);
    const struct {
        uint32_t advance;
        const char* text;
        int32_t state;
    } moments[] = {
        {20, "", tableview::kBubbleWaiting},
        {30, "Aussetzen!", tableview::kBubbleShown},
        {1400, "Aussetzen!", tableview::kBubbleShown},
        {30, "Aussetzen!", tableview::kBubbleFading},
        {70, "", tableview::kBubbleIdle},
        {5000, "", tableview::kBubbleIdle},
    };
    uint32_t t = 0;
    for (const auto& m : moments) {
        clock.advance(m.advance);
        t += m.advance;
        cg.step();
        EXPECT_EQ(tableview::bubbleText(), m.text) << "after " << t << " ms";
        EXPECT_EQ(tableview::globalBubble.state, m.state) << "after " << t << " ms";
    }
    tableview::globalBubble = {};
    envParam = saved;
}

// --- Arrivals -----------------------------------------------------------------------------------

TEST_F(Step, TheAwaitedArrivalClosesTheSlotsItLeftEmpty) {
    TSpieler& p = spieler[3];
    const char* const faces[] = {"K5", "K1", "K2", "P7"};
    for (int i = 1; i <= 4; ++i)
        p.k[i].setCode(card(faces[i - 1]));
    p.k[2].rank = 0;
    p.k[3].rank = 0;
    p.count = 4;
    cg.gs.bl.awaitArrival = 3;
    cg.gs.bl.arrivalPile = 3;
    cg.gs.bl.arrivalIndex = 2;

    cg.cardArrived(3, 1);  // another pair changes nothing
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(cg.gs.bl.awaitArrival, 3);

    cg.cardArrived(3, 2);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.k[1].code(), card("K5#1"));
    EXPECT_EQ(p.k[2].rank, kRank10);
    EXPECT_EQ(cg.gs.bl.awaitArrival, 0);
    EXPECT_EQ(cg.gs.bl.arrivalPile, 0);
    EXPECT_EQ(cg.gs.bl.arrivalIndex, 0);
}

// --- Card-AI objects ----------------------------------------------------------------------------

struct Log {
    int32_t seatsAtCreation = 0;
    int plays = 0;
    int cleanUps = 0;
};
Log aiLog;

class ListeningAI : public TAbstractCardAIImpl {
public:
    ListeningAI() : TAbstractCardAIImpl("Test KI", gameid::kGoFish) { aiLog.seatsAtCreation = playerCount; }
    void cleanUp() override { ++aiLog.cleanUps; }
    void play() override { ++aiLog.plays; }
};

TEST_F(Step, GoFishComputerSeatsArePlayedByTheCardAIObjectOrTheRandomMove) {
    aiLog = Log();
    running(gameid::kGoFish);
    gameentry::Roles r = countingGame();
    r.aiStep = nullptr;
    r.createCardAI = []() -> ICardAI* { return new ListeningAI(); };
    gameentry::registerGame(gameid::kGoFish, r);
    playerCount = 3;
    // Without an object the random move plays: a draw from the stock.
    spieler[pileStock].count = 2;
    spieler[pileStock].k[1].setCode(card("K1"));
    spieler[pileStock].k[2].setCode(card("K2"));
    cg.gs.akspieler = 2;
    cg.gs.bl.inputState = 2;
    cg.gs.bl.mayDraw = 1;
    cg.gs.bl.drawPile = pileStock;
    cg.step();
    EXPECT_EQ(aiRuns, 0);
    EXPECT_EQ(cg.gs.bl.inputState, 0);
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkDraw);

    cg.createCardAIs();
    EXPECT_EQ(cardailist::count(), 1);
    EXPECT_EQ(aiLog.seatsAtCreation, 6);
    EXPECT_EQ(playerCount, 3);
    cg.gs.bl.inputState = 2;
    cg.step();
    EXPECT_EQ(aiLog.plays, 1);
    EXPECT_EQ(aiRuns, 0);
    cg.releaseCardAIs();
    EXPECT_EQ(aiLog.cleanUps, 1);
    EXPECT_EQ(cardailist::count(), 0);
    // Games without card-AI objects make none.
    cg.gameType = gameid::kZibZib;
    cg.createCardAIs();
    EXPECT_EQ(cardailist::count(), 0);
}

// --- Table reset --------------------------------------------------------------------------------

TEST_F(Step, ANewGameStopsEveryFlightAndEmptiesTheirQueue) {
    running(gameid::kWar);
    playerCount = 3;
    spieler[pileStock].count = 1;
    spieler[pileStock].k[1].setCode(card("K1"));
    ASSERT_TRUE(glu::movecard(pileStock, 1, 2, 1, 1, 2, 2, 0, 0, 0));
    cg.gs.bl.mayDraw = 1;
    cg.gs.bl.pendingDecision = 37;
    envParam.cardSize = 1;
    // The game before left its turn arrow at seats 2 and 5 (seat 5 is not at this table).
    for (int32_t seat : {2, 5}) {
        hud(tablepanels::hudSeatIcons[seat]).value = 7;
        hud(tablepanels::hudSeatIcons[seat]).visible = 1;
    }
    cg.resetForNewGame();
    EXPECT_EQ(glu::moveQueueCount, 0);
    EXPECT_EQ(spieler[pileStock].k[1].flight.active, 0);
    EXPECT_EQ(cg.gs.bl.mayDraw, 0);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 0);
    EXPECT_FLOAT_EQ(cg.gs.cardScale, 0.8f);
    EXPECT_FLOAT_EQ(envParam.chipScale, 0.46f * 1.8f);
    EXPECT_EQ(cg.gs.seatSettings[1][0], 3);
    EXPECT_EQ(cg.gs.seatSettings[2][0], 2);  // no options dialog: the normal strength
    EXPECT_EQ(cg.gs.seatTexts[1].value, 4);
    for (int32_t seat = 1; seat <= 6; ++seat) {
        EXPECT_EQ(hud(tablepanels::hudSeatIcons[seat]).value, 0) << "seat " << seat << "'s marker keeps no picture";
        EXPECT_EQ(hud(tablepanels::hudSeatIcons[seat]).visible, 0) << "seat " << seat;
    }
    // The derived timing of the display settings.
    EXPECT_EQ(envParam.speed, 3);
    EXPECT_GT(envParam.shortDelay, 0);
}

// --- Decks and the offline round sync -------------------------------------------------------------

TEST_F(Step, TheFiftyTwoCardDeck) {
    THand64 deck;
    central::deck52(deck);
    ASSERT_EQ(deck.count, 52);
    EXPECT_EQ(deck.k[1], skat_1::makeCard(kRank2, 1));
    EXPECT_EQ(deck.k[6], skat_1::makeCard(kRank7, 1));
    EXPECT_EQ(deck.k[13], skat_1::makeCard(kRankAce, 1));
    EXPECT_EQ(deck.k[52], skat_1::makeCard(kRankAce, 4));

    rng::setSeed(5);
    cg.newDeck52();
    const TSpieler& stock = spieler[pileStock];
    ASSERT_EQ(stock.count, 52);
    std::set<uint32_t> faces;
    bool inDeckOrder = true;
    for (int i = 1; i <= 52; ++i) {
        faces.insert(stock.k[i].code().raw() & 0xFFFF);
        inDeckOrder = inDeckOrder && equalCard(stock.k[i].code(), deck.k[i]);
    }
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_FALSE(inDeckOrder);
}

int decksMade = 0;

TEST_F(Step, OutsideASessionTheRoundSyncDealsAtOnce) {
    decksMade = 0;  // counted afresh when the test runs again in the same process
    gameentry::Roles r;
    r.makeDeck = [] { ++decksMade; };
    gameentry::registerGame(gameid::kSchwimmen, r);
    cg.gameType = gameid::kSchwimmen;
    netgame::endRoundSync(true, 0);
    EXPECT_EQ(decksMade, 1);
    // A game without a deck of its own gets the shuffled 52 cards.
    cg.gameType = gameid::kWar;
    netgame::endRoundSync(true, 0);
    EXPECT_EQ(spieler[pileStock].count, 52);
    // Games 0..6 deal only through their own hook.
    spieler[pileStock].count = 0;
    cg.gameType = gameid::kRomme;
    netgame::endRoundSync(true, 0);
    EXPECT_EQ(spieler[pileStock].count, 0);

    const int32_t wire[][2] = {{0, 7}, {1, 0}, {3, 2}, {7, 6}, {8, -9}, {-1, -9}};
    for (const auto& w : wire)
        EXPECT_EQ(netgame::mapMoveKindFromWire(w[0], -9), w[1]) << w[0];
    cg.playerCount = 4;
    EXPECT_TRUE(netgame::isSeatInPlay(4));
    EXPECT_FALSE(netgame::isSeatInPlay(5));
    EXPECT_EQ(netgame::toLocalSeat(3), 3);
    EXPECT_EQ(netgame::toNetworkSeat(2), 2);
}

// --- With the driver: a whole game frame by frame ---------------------------------------------------

TEST(StepWithDriver, TheArrivalOfACardReleasesTheGameOnTheNextFrame) {
    driver::registerGame(fakegame::plug());
    fakegame::counters = fakegame::Counters();
    driver::Driver d;
    driver::Options o;
    o.levels = {2, 2, 2};
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    d.frame();  // the game deals seat 1's cards; they all land within the frame
    EXPECT_EQ(fakegame::counters.steps, 1);
    EXPECT_EQ(cg.gs.bl.awaitArrival, 3);
    EXPECT_EQ(glu::moveQueueCount, 0);
    EXPECT_EQ(spieler[1].count, 5);
    d.frame();  // the arrival is reported first, so the game goes on in this frame
    EXPECT_EQ(fakegame::counters.steps, 2);
    EXPECT_EQ(spieler[2].count, 5);
    driver::unregisterGames();
}

TEST(StepWithDriver, ComputerSeatsWaitTheAIDelayAndTheHumanHisScript) {
    driver::registerGame(fakegame::plug());
    fakegame::counters = fakegame::Counters();
    driver::Driver d;
    driver::Options o;
    o.players = 2;
    o.humanSeat1 = true;
    o.aiDelayMs = 900;
    o.framesMax = 400;
    ASSERT_TRUE(d.startMatch(fakegame::kId, o));
    std::string why;
    // Seat 1 is the human: without a script its decision stays open.
    ASSERT_TRUE(d.runUntil([] { return cg.gs.akspieler == 1 && cg.gs.bl.inputState == 2; }, 50, &why)) << why;
    for (int i = 0; i < 100; ++i)
        d.frame();
    EXPECT_EQ(cg.gs.akspieler, 1);
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    // A scripted draw is taken; then seat 2 moves once the AI delay has passed.
    d.script({movesink::mkDraw, pileStock, spieler[pileStock].count});
    ASSERT_TRUE(d.runUntil([] { return cg.gs.akspieler == 2 && cg.gs.bl.inputState == 2; }, 50, &why)) << why;
    EXPECT_EQ(spieler[1].count, 6);
    const uint32_t opened = d.clock().ticks();
    ASSERT_TRUE(d.runUntil([] { return fakegame::counters.aiMoves > 0; }, 200, &why)) << why;
    EXPECT_GE(d.clock().ticks() - opened, 900u);
    driver::GameOutcome g = d.playGame();
    EXPECT_TRUE(g.hung);
    EXPECT_NE(g.message.find("seat 1 waits for a scripted move"), std::string::npos) << g.message;
    driver::unregisterGames();
}

}  // namespace

namespace {

// A client's session holding moves of the other machines.
class Client : public netseam::Session {
public:
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool hasGameInput() const override { return !inputs.empty(); }
    bool popGameInput(netseam::GameInput& out) override {
        if (inputs.empty()) return false;
        out = inputs.front();
        inputs.erase(inputs.begin());
        return true;
    }
    bool decodeCardList(const std::string& text, THand& out) override {
        if (text == "faulty") return false;  // the session showed it as no card list
        out = text == "list" ? listed : testsupport::hand(text);
        return true;
    }
    void sendGameInput(int32_t kind, int32_t, int32_t) override { sent.push_back(kind); }
    void refuseGameInput(const std::string& why) override { refused.push_back(why); }
    bool isOnHold() const override { return hold; }
    bool hold = false;
    std::vector<netseam::GameInput> inputs;
    std::vector<int32_t> sent;
    std::vector<std::string> refused;
    THand listed;  // the card list a text "list" stands for
};

TEST_F(Step, MovesOfTheOtherMachinesAreSubmittedForTheirSeats) {
    Client client;
    netseam::setSession(&client);
    running(gameid::kZibZib);
    cg.seats[3].kind = kSeatRemoteHuman;
    cg.gs.akspieler = 3;
    spieler[3].count = 3;
    spieler[3].k[1].setCode(card("K5"));
    spieler[3].k[2].setCode(card("H7"));
    spieler[3].k[3].setCode(card("P1"));
    cg.gs.bl.inputState = 2;
    cg.gs.bl.mayPlayCard = 1;
    // A played card travels as rank and suit; the controller finds it in the seat's hand.
    client.inputs.push_back({1, 0, kRank10, kHerz, ""});
    cg.step();
    EXPECT_EQ(cg.gs.bl.inputState, 0);
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
    EXPECT_EQ(cg.gs.bl.res_ii, 2);
    // A card list is kept, not sent back, and the decision still waits.
    cg.gs.bl.inputState = 2;
    client.inputs.push_back({2, 0, 0, 0, "K4 C8"});
    cg.step();
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    EXPECT_EQ(testsupport::names(cg.gs.bl.selhand), "K4 C8");
    // An answer is taken as it came; nothing of it goes back out.
    client.inputs.push_back({3, 0, 0, 37, ""});
    cg.step();
    EXPECT_EQ(cg.gs.bl.inputState, 0);
    EXPECT_EQ(cg.gs.bl.res_ii, 37);
    EXPECT_TRUE(client.sent.empty());
    EXPECT_EQ(aiRuns, 0);  // a remote seat is not played here
    netseam::setSession(nullptr);
}

// --- A completed trick held for reading ----------------------------------------------------------

TEST_F(Step, ACompletedTrickHoldsTheGameForTheSpeedsTimeAndAtTheSlowestUntilTheClick) {
    const int32_t d = speech::hudDialog, line = speech::bubbleElements[1];
    ASSERT_GT(d, 0);
    ASSERT_GT(line, 0);
    for (int32_t speed = 1; speed <= 6; ++speed) {
        SCOPED_TRACE(speed);
        running(gameid::kSkat);
        cg.gs.bl = TBlender();
        ASSERT_TRUE(envparam::applyTiming(envParam, speed, 3, gameid::kSkat, false, 0));
        stepsRun = 0;
        cg.holdTrick();
        ASSERT_TRUE(cg.isTrickHeld());
        if (speed == 1) {
            // Time alone never lets the game on; the player's line says what it waits for.
            for (int i = 0; i < 3; ++i) {
                clock.advance(60000);
                cg.step();
            }
            EXPECT_EQ(stepsRun, 0);
            EXPECT_TRUE(cg.isTrickHeldForClick());
            EXPECT_EQ(app->getCaptionText(d, line), "[f_trick_weiter]");
            EXPECT_TRUE(app->isElementVisible(d, line));
            cg.releaseTrick();
            EXPECT_FALSE(app->element(d, line)->visible);
        } else {
            const int32_t hold = envParam.trickHold;
            ASSERT_GT(hold, 0);
            clock.advance(static_cast<uint32_t>(hold - 1));
            cg.step();
            EXPECT_EQ(stepsRun, 0) << "a trick held " << hold << " ms ran after " << hold - 1;
            EXPECT_FALSE(cg.isTrickHeldForClick());
            clock.advance(1);
        }
        cg.step();
        EXPECT_EQ(stepsRun, 1);
        EXPECT_FALSE(cg.isTrickHeld());
    }
}

TEST_F(Step, NoTrickWaitsForAClickWhereNobodyClicks) {
    struct Case {
        const char* where;
        std::function<void()> set, unset;
        int32_t hold;  // 0: not held
    };
    Client client;
    const Case cases[] = {
        {"a player at the table", [] {}, [] {}, envparam::kHoldUntilClick},
        {"a network game", [&client] { netseam::setSession(&client); }, [] { netseam::setSession(nullptr); }, 2500},
        {"the developer's automatic play", [this] { app->appopt.keepRunningInactive = 1; },
         [this] { app->appopt.keepRunningInactive = 0; }, 2500},
        {"a tutorial", [] { cg.gs.tutorialActive = 1; }, [] { cg.gs.tutorialActive = 0; }, 0},
        {"fast play", [] { envparam::applyTiming(envParam, 1, 3, gameid::kSkat, true, 0); }, [] {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        running(gameid::kHearts);
        cg.gs.bl = TBlender();
        ASSERT_TRUE(envparam::applyTiming(envParam, 1, 3, gameid::kHearts, false, 0));
        c.set();
        cg.holdTrick();
        EXPECT_EQ(cg.isTrickHeld(), c.hold != 0);
        EXPECT_EQ(cg.trickHoldMs, c.hold);
        cg.releaseTrick();
        c.unset();
    }
}

// In the games that name a played card by its place among the seat's cards sorted by the game's
// card order, the receiver plays the card at that sorted place, whatever order the seat's
// records lie in on its table; Canasta's chosen cards, named by their places in the sender's
// records, take the places of the same faces here. Before, the place was taken as it came: the
// receiving table played another card and waited for ever for a move the sender had made.
TEST_F(Step, AReceivedCardIsTheSameCardWhateverOrderTheSeatsRecordsLieIn) {
    const auto priorities = ::cardPriority;
    ::cardPriority[kKreuz][5] = 1;  // sorted rising: K5, P1, H7
    ::cardPriority[kPik][1] = 2;
    ::cardPriority[kHerz][7] = 3;
    struct Case {
        int32_t game;
        int32_t sortedPlace, recordPlace;
    };
    for (const Case& c : {Case{gameid::kSkat, 3, 1}, Case{gameid::kDoppelkopf, 1, 2}, Case{gameid::kSchafkopf, 2, 3},
                          Case{gameid::kCanasta, 3, 1}}) {
        SCOPED_TRACE(c.game);
        Client client;
        netseam::setSession(&client);
        remoteSeatThreeToPlay(c.game, "H7", "K5", "P1");
        client.inputs.push_back({1, 3, 0, c.sortedPlace, ""});
        cg.step();
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkPlayCard);
        EXPECT_EQ(cg.gs.bl.res_ii, c.recordPlace);
        netseam::setSession(nullptr);
    }
    // Canasta's card list: K5 sat at place 1 and P1 at place 3 on the sending table.
    Client client;
    netseam::setSession(&client);
    running(gameid::kCanasta);
    cg.seats[3].kind = kSeatRemoteHuman;
    cg.gs.akspieler = 3;
    cg.gs.bl.inputState = 2;
    THand sent = testsupport::hand("K5 P1");
    sent.k[1].id = 1;
    sent.k[2].id = 3;
    client.inputs.push_back({2, 0, 0, 0, "list"});
    client.listed = sent;
    cg.step();
    ASSERT_EQ(cg.gs.bl.selhand.anz, 2);
    EXPECT_EQ(cg.gs.bl.selhand.k[1].id, 2);
    EXPECT_EQ(cg.gs.bl.selhand.k[2].id, 3);
    netseam::setSession(nullptr);
    ::cardPriority = priorities;
}

// A card named by rank and suit that the mover's cards here do not hold (the tables have come
// apart): the session is told and no move is taken. Before, place 0 went in as the move, and the
// receiving table stood at a range-error box while the sender played on.
TEST_F(Step, AReceivedCardTheMoverDoesNotHoldIsRefusedAndPlaysNothing) {
    struct Case {
        int32_t game;
        netseam::GameInput in;
    };
    for (const Case& c : {Case{gameid::kZibZib, {1, 0, kRank10, kKreuz, ""}},
                          Case{gameid::kRomme, {1, 0, kRank10, kKreuz, ""}},
                          Case{gameid::kSchwimmen, {4, 3, kRank10, kKreuz, ""}}}) {
        SCOPED_TRACE(c.game);
        Client client;
        netseam::setSession(&client);
        remoteSeatThreeToPlay(c.game, "K5", "H7", "P1");
        cg.gs.bl.mayDraw = 1;
        cg.gs.bl.lastMoveKind = movesink::mkAnswer;
        client.inputs.push_back(c.in);
        cg.step();
        EXPECT_EQ(cg.gs.bl.inputState, 2);
        EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
        EXPECT_EQ(client.refused.size(), 1u);
        EXPECT_TRUE(client.sent.empty());
        netseam::setSession(nullptr);
    }
}

TEST_F(Step, AMoveReceivedDuringAHoldWaitsUntilTheHoldEnds) {
    Client client;
    netseam::setSession(&client);
    running(gameid::kZibZib);
    cg.seats[3].kind = kSeatRemoteHuman;
    cg.gs.akspieler = 3;
    cg.gs.bl.inputState = 2;
    cg.gs.bl.res_ii = 1;
    client.hold = true;
    client.inputs.push_back({3, 0, 0, 37, ""});
    for (int i = 0; i < 3; ++i) cg.step();
    EXPECT_EQ(client.inputs.size(), 1u) << "nothing is taken while the session waits for lost seats";
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    client.hold = false;
    cg.step();
    EXPECT_TRUE(client.inputs.empty());
    EXPECT_EQ(cg.gs.bl.res_ii, 37);
    netseam::setSession(nullptr);
}

TEST_F(Step, AReceivedTextThatIsNoCardListSubmitsNoMove) {
    Client client;
    netseam::setSession(&client);
    running(gameid::kZibZib);
    cg.gs.akspieler = 3;
    cg.gs.bl.inputState = 2;
    cg.gs.bl.selhand = testsupport::hand("H5");
    cg.gs.bl.lastMoveKind = movesink::mkAnswer;
    cg.gs.bl.res_ii = 1;
    client.inputs.push_back({2, 0, 5, 6, "faulty"});
    cg.step();
    EXPECT_TRUE(client.inputs.empty()) << "the faulty move is taken from the queue";
    EXPECT_EQ(testsupport::names(cg.gs.bl.selhand), "H5");
    EXPECT_EQ(cg.gs.bl.lastMoveKind, movesink::mkAnswer);
    EXPECT_EQ(cg.gs.bl.res_ii, 1);
    netseam::setSession(nullptr);
}

TEST_F(Step, ANewRoundNamesThePokerVariantAndTheMatchLimitFollowsTheOptions) {
    running(gameid::kPoker);
    cg.gs.poker.potLimit = 1;
    cg.reloadTable();
    EXPECT_EQ(gameCodes[gameid::kPoker].str(), "plp");
    EXPECT_EQ(gameNames[gameid::kPoker].str(), "Pot Limit Poker");
    cg.gs.poker.splitLimit = 1;
    cg.reloadTable();
    EXPECT_EQ(gameFileNames[gameid::kPoker].str(), "slpoker");

    int32_t rounds = 10, points = 500;
    cg.applyMatchLimitChoice(rounds, points, gameid::kZibZib, 7);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(rounds, 10);
    // Other games read their options dialog's check box; without a dialog the limits stay.
    points = 500;
    cg.applyMatchLimitChoice(rounds, points, gameid::kHearts, 7);
    EXPECT_EQ(points, 500);
    shellseam::Services s;
    s.limitCheckBox = [](int32_t, int32_t element) { return element == 7 ? 1 : 0; };
    shellseam::setServices(s);
    cg.applyMatchLimitChoice(rounds, points, gameid::kHearts, 7);
    EXPECT_EQ(points, 0);
    cg.applyMatchLimitChoice(rounds, points, gameid::kHearts, 8);
    EXPECT_EQ(rounds, 99999);
}

}  // namespace
