// Poker chosen, set up and played through the shell as a player does, once per limit: its button
// of the start screen's Poker row, "Erweitertes Spiel", "Einzelspiel", its rules dialog with the
// smallest stacks and the fastest rising blinds, "Starten"; seat 1 answers through the
// decision bar (and its raise buttons where the limit has them), the other seats are the computer
// player. In the middle of the match the game is saved, left, loaded and saved again: the two
// saves hold the same bytes apart from when they were made. The loaded match plays on to its end
// with the money kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bar_answer.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/saveareas.h"
#include "core/base/chipseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/draw/drawseam.h"
#include "core/table/gameentry.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_table.h"
#include "platform/files.h"
#include "pointer_click.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/gameselect.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/rules_poker.h"
#include "shell/catalog/screens.h"
#include "shell/dispatcher.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/saveload.h"
#include "shell/tableclicks.h"
#include "shell/tabledrawing.h"
#include "support/saved_ticks.h"

namespace {

struct Variant {
    int32_t button;  // after the row's first button
    const char* name;
    const char* code;  // the save's extension
    uint8_t potLimit, splitLimit;
};

class PokerShellTest : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<Variant> {
protected:
    // Poker with its computer player and the chip table, as the program's start makes them.
    void beforeBuild() override {
        poker::registerRoles();
        pokerchips::install();
        poker::setPanelLabels(&catalog::di_pokerpanel, &catalog::pokerPotLabel, &catalog::pokerStakeLabel);
    }
    void TearDown() override {
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
        saveareas::unregisterAll();
        cg.gs.poker = TPokerState();
    }

    int32_t rules() const { return catalog::dia_regeln[gameid::kPoker]; }

    static int32_t owed() { return cg.gs.poker.currentBet - poker::seat(1).stake; }
    static int32_t money() {
        int32_t sum = pokerchips::chipSum(poker::kPotSeat);
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            sum += pokerchips::chipSum(s);
        return sum;
    }

    // Seat 1 plays a short, loud game: in its first two hands it raises once a round (one step up
    // with the bar's raise button first, where the limit has one), folds to more than two big
    // blinds and to any bet after the flop; from its third hand on it goes all in, so the match
    // comes to its end in few hands.
    void answerSeat1() {
        if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2 ||
            !cg.gs.bl.choicesShown)
            return;
        const TPokerState& p = cg.gs.poker;
        if (cg.gs.gamesPlayed >= 2 && press(poker::kAllIn)) return;
        if (cg.gs.gamesPlayed < 2 && p.street >= 3 && owed() > 0 && press(poker::kFold)) return;
        if (cg.gs.gamesPlayed < 2 && poker::seat(1).mayRaise && p.roundRaises == 0) {
            const int32_t up = tablepanels::barBetButtons[1];
            if (!p.splitLimit && app->isElementEnabled(tablepanels::di_ingamedialog, up)) {
                tableclicks::actionBar(*app, up);
                ++raiseSteps;
            }
            if (press(poker::kRaise)) return;
        }
        if (owed() > 2 * p.bigBlind && press(poker::kFold)) return;
        if (press(poker::kCheck) || press(poker::kCall) || press(poker::kAllIn) || press(poker::kFold)) return;
        ADD_FAILURE() << "no answer of seat 1 can be pressed";
    }

    // Frames with seat 1 answered until `done` holds; false when the cap came first.
    template <typename Done>
    bool playUntil(Done done, int32_t cap = 4000) {
        if (done()) return true;
        rec.keepCalls = false;  // what the frames draw is not looked at: only the GL state is kept
        for (int32_t frame = 0; frame < cap; ++frame) {
            playFrame(50);
            if (done()) return true;
            answerSeat1();
            if (HasFailure()) return false;
        }
        return done();
    }

    std::string state() const {
        return "mode " + std::to_string(gameMode) + ", phase " + std::to_string(cg.gs.phase) + ", hand " +
               std::to_string(cg.gs.gamesPlayed) + ", seat " + std::to_string(cg.gs.akspieler) + ", sub-state " +
               std::to_string(cg.gs.subState) + ", step " + std::to_string(cg.gs.stepCounter) + ", money " +
               std::to_string(money()) + " (" + std::to_string(pokerchips::chipSum(1)) + ", " +
               std::to_string(pokerchips::chipSum(2)) + ", " + std::to_string(pokerchips::chipSum(3)) + ")";
    }

    // The corner bar's save under a typed name; the game runs on. Answers the saved bytes.
    files::Bytes saveAs(const std::string& name) {
        const catalog::FileElements& f = catalog::speichern;
        cg.setGameMode(2);
        saveload::showspeichern(*app, false);
        EXPECT_TRUE(shown(catalog::di_speichern));
        app->setCaption(catalog::di_speichern, f.nameEdit, name, 0);
        saveload::slrefresh(*app);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_speichern, f.ok);
        EXPECT_EQ(boxes->count(), 1u) << "the confirmation";
        EXPECT_EQ(gameMode, 1);
        files::Bytes bytes;
        EXPECT_TRUE(files::readFile(tableview::getSaveFolder() + "/" + name + "." + GetParam().code, bytes)) << name;
        return bytes;
    }

    // The match is left for the start screen; the same Poker button is chosen again and the save
    // loaded from "Spiel laden" of the new-game menu.
    void leaveAndLoad(const std::string& name, int32_t button) {
        menus::endGame(*app);
        ASSERT_EQ(gameMode, 0);
        for (int32_t p = 1; p <= kPileCount; ++p)
            spieler[p] = TSpieler();
        glu::clearMoves();
        if (!shown(catalog::di_start)) app->showDialog(catalog::di_start);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, button));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        constexpr int32_t kLoadEntry = 7;  // "Spiel laden"
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, kLoadEntry));
        ASSERT_TRUE(shown(catalog::di_laden));
        const catalog::FileElements& f = catalog::laden;
        TOZKElement* list = app->element(catalog::di_laden, f.list);
        int32_t row = 0;
        for (int32_t i = 1; i <= list->Stringscount && row == 0; ++i)
            if (app->getListEntry(catalog::di_laden, f.list, i) == name) row = i;
        ASSERT_NE(row, 0) << name << " is listed";
        list->pointer = static_cast<int16_t>(5 + (row - 1) * list->rowHeight);
        app->activateElement(catalog::di_laden, f.list);
        saveload::onSaveLoad(*app, catalog::di_laden, f.list);
        boxes->clear();
        saveload::onSaveLoad(*app, catalog::di_laden, f.ok);
        ASSERT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts()[0] : "");
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.gameType, gameid::kPoker);
    }

    int32_t raiseSteps = 0;
};

TEST_P(PokerShellTest, AMatchChosenOnTheStartScreenIsSavedLoadedAndPlayedToItsEnd) {
    const Variant& v = GetParam();
    Unit1::registerFrameworkServices(*app);
    app->framesPerSecond = 20;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
    rng::setSeed(5);

    // The start screen's Poker row: the limit's button makes Poker the game under its name.
    ASSERT_NE(catalog::startGameButtons[gameid::kPoker], 0);
    const int32_t button = catalog::startGameButtons[gameid::kPoker] + v.button;
    EXPECT_EQ(caption(catalog::di_start, button), v.name);

    // "Erweitertes Spiel", "Einzelspiel": Poker's rules. Three seats, the smallest stack, the
    // highest blinds, raised every seven hands.
    ASSERT_NO_FATAL_FAILURE(openRulesFromTheStartScreen(gameid::kPoker, v.button));
    EXPECT_EQ(gameNames[gameid::kPoker].str(), v.name);
    const catalog::PokerRules& r = catalog::pokerRules;
    choose(rules(), rulesdialogs::tabs[gameid::kPoker].playerCountList, 2);
    choose(rules(), r.startingStack, 1);
    choose(rules(), r.blinds, 3);
    choose(rules(), r.blindInterval, 2);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);
    ASSERT_EQ(cg.playerCount, 3);
    const TPokerState& p = cg.gs.poker;
    EXPECT_EQ(p.startingStack, 100);
    EXPECT_EQ(p.bigBlindSetting, 10);
    EXPECT_EQ(p.blindInterval, 7);
    EXPECT_EQ(p.potLimit, v.potLimit);
    EXPECT_EQ(p.splitLimit, v.splitLimit);
    ASSERT_TRUE(gameentry::has(gameid::kPoker, &gameentry::Roles::aiStep)) << "the computer seats play";

    // Into the second hand, to seat 1's turn: saved, left, loaded, saved again.
    ASSERT_TRUE(playUntil([] {
        return cg.gs.gamesPlayed >= 1 && cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 &&
               cg.gs.bl.inputState == 2 && cg.gs.bl.choicesShown && glu::moveQueueCount == 0;
    })) << state();
    EXPECT_EQ(money(), 300) << state();
    const int32_t handsBefore = cg.gs.gamesPlayed;
    const files::Bytes saved = saveAs("Mitte");
    leaveAndLoad("Mitte", button);
    if (HasFatalFailure()) return;
    EXPECT_EQ(cg.gs.gamesPlayed, handsBefore);
    EXPECT_EQ(p.potLimit, v.potLimit);
    EXPECT_EQ(p.splitLimit, v.splitLimit);
    EXPECT_EQ(money(), 300);
    const files::Bytes again = saveAs("Wieder");
    ASSERT_EQ(again.size(), saved.size());
    const size_t firstDiff = testsupport::firstDifferenceBeyondTicks(saved, again);
    EXPECT_EQ(firstDiff, saved.size()) << "first difference at " << firstDiff;

    // The loaded match plays on to its end: back on the start screen, every chip still on a seat.
    ASSERT_TRUE(playUntil([] { return gameMode == 0; })) << state();
    Unit1::unregisterFrameworkServices();
    EXPECT_TRUE(shown(catalog::di_start));
    EXPECT_GT(cg.gs.gamesPlayed, handsBefore);
    EXPECT_EQ(money(), 300);
    EXPECT_EQ(pokerchips::chipSum(poker::kPotSeat), 0);
    EXPECT_GT(pressed[poker::kAllIn], 0);
    EXPECT_GT(pressed[poker::kRaise], 0);
    if (!v.splitLimit) {
        EXPECT_GT(raiseSteps, 0);
    }
    EXPECT_FALSE(resultBoxes.empty());
    for (const std::string& text : boxes->texts())
        EXPECT_EQ(text.find("ACHTUNG"), std::string::npos) << text;
}

// A hand played with the pointer alone: seat 1's answers are clicks on the decision bar's buttons
// (a raise first, stepped up with the bar's arrow where the limit has one), taken by the framework
// from the window's events in its frame like every other click.
TEST_P(PokerShellTest, AHandIsPlayedWithThePointerAlone) {
    const Variant& v = GetParam();
    Unit1::registerFrameworkServices(*app);
    // The decision bar's buttons go to the table's clicks, as the program wires them.
    dispatcher::commands().actionBar = [](TOZKApplication& a, int32_t, int32_t e) { tableclicks::actionBar(a, e); };
    app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
    app->framesPerSecond = 20;
    choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
    choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
    rng::setSeed(9);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kPoker] + v.button));
    menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
    ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
    choose(rules(), rulesdialogs::tabs[gameid::kPoker].playerCountList, 2);
    choose(rules(), catalog::pokerRules.startingStack, 1);
    ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
    ASSERT_EQ(gameMode, 1);

    const int32_t bar = tablepanels::di_ingamedialog;
    auto frame = [&] {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    };
    auto click = [&](int32_t d, int32_t e) { pointerclick::click(*app, ws, d, e, frame); };
    auto asked = [] {
        return cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.choicesShown && glu::moveQueueCount == 0;
    };
    auto button = [&](int32_t value) { return baranswer::buttonFor(*app, value); };
    int32_t clicks = 0, raised = 0, steps = 0;
    for (int32_t f = 0; f < 6000 && cg.gs.gamesPlayed == 0 && !HasFailure(); ++f) {
        if (!asked()) {
            frame();
            continue;
        }
        const int32_t proposed = cg.gs.poker.proposedRaise;
        if (raised == 0 && poker::seat(1).mayRaise && !v.splitLimit &&
            app->isElementEnabled(bar, tablepanels::barBetButtons[1])) {
            click(bar, tablepanels::barBetButtons[1]);
            EXPECT_GT(cg.gs.poker.proposedRaise, proposed) << "the arrow raises the proposed raise";
            ++steps;
        }
        int32_t e = 0;
        if (raised == 0 && (e = button(poker::kRaise)) != 0) ++raised;
        if (e == 0) e = button(poker::kCheck);
        if (e == 0) e = button(poker::kCall);
        if (e == 0) e = button(poker::kFold);
        ASSERT_NE(e, 0) << "no answer of seat 1 can be clicked";
        click(bar, e);
        // The bar stays until the table takes the answer in its next steps.
        for (int32_t w = 0; w < 100 && asked(); ++w) frame();
        // A hand asks seat 1 a few times a street: many more clicks mean they are not taken.
        ASSERT_LT(++clicks, 40) << "the clicks are not taken; " << state();
    }
    app->eventHandler = nullptr;
    dispatcher::commands().actionBar = nullptr;
    Unit1::unregisterFrameworkServices();
    EXPECT_EQ(cg.gs.gamesPlayed, 1) << "the hand came to its end; " << state();
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(raised, 1) << "seat 1 raised once";
    if (!v.splitLimit) {
        EXPECT_EQ(steps, 1);
    }
    EXPECT_EQ(money(), 300) << state();
}

// No Limit Poker, where the chips under the pointer answer as in every limit.
class PokerPointer : public PokerShellTest {
protected:
    // A three-seat match at the smallest start stack, chosen through the menus as a player does,
    // the table stepping fast with short bubbles.
    void startThreeSeats(uint32_t seed) {
        app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
        app->framesPerSecond = 20;
        choose(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        choose(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        rng::setSeed(seed);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[gameid::kPoker]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        choose(rules(), rulesdialogs::tabs[gameid::kPoker].playerCountList, 2);
        choose(rules(), catalog::pokerRules.startingStack, 1);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules(), 2));
        ASSERT_EQ(gameMode, 1);
    }
};

// What a pointer-driven test wires for itself, put back however it ends: the table's drawing, the
// application's events, the table's and the bar's clicks, the framework's services.
struct Wired {
    TOZKApplication& app;
    decltype(TOZKApplication::eventHandler) events;
    // The table drawn as the program draws it: its camera, plates and texts.
    explicit Wired(TOZKApplication& a) : app(a), events(a.eventHandler) { tabledrawing::registerServices(a); }
    ~Wired() {
        tabledrawing::unregisterServices();
        app.eventHandler = events;
        dispatcher::commands().actionBar = nullptr;
        dispatcher::commands().tableClick = nullptr;
        Unit1::unregisterFrameworkServices();
    }
};

// Seat 1's own chips under the pointer, as a person points and clicks: on his turn the pointer
// travels over the chips in front of him; the stack it comes to lifts (the table's picking names
// it by its stack id), the one it leaves sinks, and one click on the lifted stack is one chip
// action of seat 1 with that stack's chip number. The table asks him again and the hand goes on.
TEST_F(PokerPointer, SeatOnesStacksLiftUnderThePointerAndAClickIsOneChipAction) {
    const Wired wired(*app);
    Unit1::registerFrameworkServices(*app);
    dispatcher::commands().actionBar = [](TOZKApplication& a, int32_t, int32_t e) { tableclicks::actionBar(a, e); };
    // A click on the table asks afresh what lies under the pointer, then acts on it.
    dispatcher::commands().tableClick = [](TOZKApplication& a) {
        mainstep::pickForClick(a);
        tableclicks::tableClick(a);
    };
    startThreeSeats(9);
    if (HasFatalFailure()) return;

    // Every move the table submits, counted on its way to the controller.
    struct Counting : movesink::Sink {
        movesink::Sink* next = nullptr;
        std::vector<movesink::Move> chipActions;
        void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t reserved, bool noSend,
                        bool keep) override {
            if (kind == movesink::mkChipAction) {
                movesink::Move m;
                m.kind = kind, m.a = a, m.b = b;
                chipActions.push_back(m);
            }
            if (next) next->submitMove(kind, a, b, cards, reserved, noSend, keep);
        }
    } counting;
    counting.next = movesink::setSink(&counting);
    struct Restore {
        movesink::Sink* previous;
        ~Restore() { movesink::setSink(previous); }
    } restore{counting.next};

    auto frame = [&] {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    };
    // Seat 1 is asked (a lifted stack keeps the chips busy, so the chips' rest is asked only
    // before the pointer comes).
    auto asked = [] {
        return cg.gs.phase == 4 && cg.gs.akspieler == 1 && turnState == 1 && cg.gs.bl.inputState == 2 &&
               cg.gs.bl.choicesShown && glu::moveQueueCount == 0;
    };
    for (int32_t f = 0; f < 6000 && !(asked() && chipseam::isIdle()); ++f) frame();
    ASSERT_TRUE(asked()) << "seat 1 is never asked; " << state();

    pokerchips::tAnimationHandler* chips = pokerchips::animator();
    ASSERT_NE(chips, nullptr);
    // The stack top of seat 1 that stands lifted (or lifts), 0 none.
    auto liftedStack = [&] {
        for (int32_t m = 0; m < chips->moveCount(); ++m) {
            const pokerchips::TChipMove& mv = chips->move(m);
            if (mv.fromSeat == 1 && (mv.kind == pokerchips::kMoveLift || mv.kind == pokerchips::kMoveLifted))
                return pokerchips::chipTypeToNumber(mv.fromType) + 10;
        }
        return 0;
    };
    // Some top of seat 1 rises or sinks.
    auto seatOneMoving = [&] {
        for (int32_t m = 0; m < chips->moveCount(); ++m)
            if (chips->move(m).fromSeat == 1 && (chips->move(m).kind == pokerchips::kMoveLift ||
                                                 chips->move(m).kind == pokerchips::kMoveLifted ||
                                                 chips->move(m).kind == pokerchips::kMoveLower))
                return true;
        return false;
    };
    // The pointer travels in steps of at most 12 pixels, one motion a frame, as a hand moves it.
    auto moveTo = [&](int32_t x, int32_t y, const std::function<bool()>& stop) {
        for (int32_t guard = 0; guard < 400 && (app->pointerX != x || app->pointerY != y); ++guard) {
            const int32_t nx = app->pointerX + std::clamp(x - app->pointerX, -12, 12);
            const int32_t ny = app->pointerY + std::clamp(y - app->pointerY, -12, 12);
            ws.pushMouse(platform::EventType::MouseMove, nx, ny);
            frame();
            // A frame looks under the pointer before it takes the pointer's motion: what lies
            // under the new place is known one frame on.
            if (stop) frame();
            if (stop && stop()) return true;
        }
        return false;
    };
    // Across the lower part of the table, row by row, until a stack of seat 1 is under the pointer.
    const int32_t w = app->clientWidth, h = app->clientHeight;
    ASSERT_GT(w, 0);
    auto overStack = [&] { return chips->hovered() >= 11 && chips->hovered() <= 15; };
    bool found = false;
    for (int32_t row = 0; row <= 16 && !found && asked(); ++row) {
        const int32_t y = h * 55 / 100 + row * h * 40 / 100 / 16;
        moveTo(w / 8, y, nullptr);
        // The stacks passed on the way back sink first: the pointer meets a stack where it rests,
        // not a top still on its way down through a point above it.
        for (int32_t f = 0; f < 200 && seatOneMoving(); ++f) frame();
        found = moveTo(w * 7 / 8, y, overStack);
    }
    ASSERT_TRUE(found) << "no stack of seat 1 came under the pointer; " << state();
    ASSERT_TRUE(asked()) << "seat 1's turn went by while the pointer travelled";
    const int32_t stack = chips->hovered();
    // Resting on it, the stack's top rises; nothing has been clicked.
    for (int32_t f = 0; f < 200 && liftedStack() != stack; ++f) frame();
    EXPECT_EQ(liftedStack(), stack) << "the stack under the pointer lifts";
    EXPECT_TRUE(counting.chipActions.empty());
    // At the program's own rate the table looks under the resting pointer again every other frame:
    // the risen top keeps it, lifted, however near the stack's edge the pointer came to it.
    app->framesPerSecond = 60;
    for (int32_t f = 0; f < 40; ++f) {
        frame();
        ASSERT_EQ(liftedStack(), stack) << "frame " << f << " at " << app->pointerX << "," << app->pointerY;
    }
    app->framesPerSecond = 20;
    EXPECT_EQ(liftedStack(), stack);

    // One click where the pointer rests.
    const int32_t x = app->pointerX, y = app->pointerY;
    ws.pushMouse(platform::EventType::MouseDown, x, y);
    frame();
    ws.pushMouse(platform::EventType::MouseUp, x, y);
    frame();
    ASSERT_EQ(counting.chipActions.size(), 1u) << "one click, one chip action at " << x << "," << y << " of " << w << "x" << h << " on stack " << stack << " element " << int(app->elementUnderPointer) << " hovered " << chips->hovered() << " lifted " << liftedStack() << " asked " << asked();
    EXPECT_EQ(counting.chipActions[0].a, 1) << "seat 1's chips";
    EXPECT_EQ(counting.chipActions[0].b, stack - 10) << "the lifted stack's chip number";

    // A chip action is no answer to Poker's decision: it asks seat 1 again, and a few frames
    // more bring no second action.
    for (int32_t f = 0; f < 400 && !asked(); ++f) frame();
    EXPECT_TRUE(asked()) << "seat 1 is asked again; " << state();
    for (int32_t f = 0; f < 10; ++f) frame();
    EXPECT_EQ(counting.chipActions.size(), 1u);

    // The pointer leaves the chips: the stack sinks.
    moveTo(w / 2, h / 8, nullptr);
    for (int32_t f = 0; f < 200 && liftedStack() != 0; ++f) frame();
    EXPECT_EQ(liftedStack(), 0) << "the left stack sinks";
    EXPECT_EQ(money(), 300) << state();
}

// At a showdown the pointer resting on a seat's place lifts that seat's best five: the card
// drawing lifts its hole cards and the board cards of its hand, not the other board cards nor the
// other seats' cards (the pictures of the lift are the chip screen test's). The pointer comes to seat 2's place before the hands are dealt
// (window motion events, as a hand moves it) and rests there; seat 1 calls every bet, so each hand
// it stays in goes to a showdown.
TEST_F(PokerPointer, AtTheShowdownThePointerOnASeatLiftsItsBestFive) {
    const Wired wired(*app);
    Unit1::registerFrameworkServices(*app);
    startThreeSeats(11);
    if (HasFatalFailure()) return;
    ASSERT_EQ(cg.playerCount, 3);

    auto frame = [&] {
        rec.clear();
        clock.advance(50);
        app->runFrame(0);
    };
    // Seat 2's portrait, at the table's left side: the window point the table's grid reads as its
    // middle.
    const int32_t w = app->clientWidth, h = app->clientHeight;
    int32_t px = -1, py = -1;
    for (int32_t y = 0; y < h && px < 0; y += 2)
        for (int32_t x = 0; x < w && px < 0; x += 2) {
            int32_t gx = 0, gy = 0;
            if (pokerchips::tableGrid(x, y, w, h, gx, gy) && gx == 13 && gy == 23) px = x, py = y;
        }
    ASSERT_GE(px, 0);
    pointerclick::travel(*app, ws, px, py, [&] { frame(); }, 12);

    // Seat 1 checks or calls whatever is bet.
    auto answer = [&] {
        if (cg.gs.akspieler != 1 || turnState != 1 || cg.gs.bl.inputState != 2 || !cg.gs.bl.choicesShown) return;
        if (press(poker::kCheck) || press(poker::kCall) || press(poker::kAllIn)) return;
    };
    const auto& marks = cg.gs.poker.seats[2].bestFiveMarks;
    auto showdown = [&] {
        if (cg.gs.stepCounter <= 8 || !poker::isSeatInHand(2) || poker::seatsInHand() < 2) return false;
        if (glu::moveQueueCount != 0 || spieler[12].count < 5) return false;
        int32_t marked = 0;
        for (int32_t i = 1; i <= 7; ++i) marked += marks[i] != 0;
        return marked == 5 && drawseam::panelLift(2, marks[1] ? 1 : 2) > 0.9f;
    };
    for (int32_t f = 0; f < 20000 && !showdown() && gameMode == 1 && cg.gs.gamesPlayed < 12; ++f) {
        frame();
        answer();
    }
    ASSERT_TRUE(showdown()) << "no showdown with seat 2 in the hand and its best five lifted; " << state();
    EXPECT_EQ(pokerchips::seatUnderMouse(true), 2);

    // What the card drawing asks: exactly the best five of seat 2 rise.
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(drawseam::panelLift(2, i) > 0.9f, marks[i] != 0) << "seat 2's hole card " << i;
        EXPECT_EQ(drawseam::panelLift(3, i), 0) << "seat 3's hole card " << i;
        EXPECT_EQ(drawseam::panelLift(1, i), 0) << "seat 1's hole card " << i;
    }
    for (int32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(drawseam::panelLift(12, i) > 0.9f, marks[i + 2] != 0) << "board card " << i;
}

INSTANTIATE_TEST_SUITE_P(Limits, PokerShellTest,
                         ::testing::Values(Variant{0, "No Limit Poker", "nlp", 0, 0},
                                           Variant{1, "Pot Limit Poker", "plp", 1, 0},
                                           Variant{2, "Split Limit Poker", "slp", 0, 1}),
                         [](const ::testing::TestParamInfo<Variant>& i) {
                             return std::string(i.param.code);
                         });

}  // namespace
