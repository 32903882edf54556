// One click on a card that may be played plays that card, whatever the player did before: the
// pointer comes from the window's pointer events, and the button's own position decides what the
// click acts on. The events go through the framework and the dispatcher as in the program; the
// table's hit test answers from a hand laid out along the bottom of the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/gameid.h"
#include "core/draw/glu_pick.h"
#include "core/moves/glu_moves.h"
#include "framework/ozkevents.h"
#include "input_fixture.h"
#include "platform/clock.h"
#include "shell/dispatcher.h"
#include "shell/mainstep.h"
#include "shell/wiring.h"

namespace {

using platform::EventType;

// Hand card i lies from x = 100 i to 100 i + 80 in the bottom 100 pixels of the 640 x 480 window.
constexpr int32_t kHandTop = 380;
int32_t cardX(int32_t i) {
    return 100 * i + 40;
}
constexpr int32_t kCardY = 430;

class ClickTest : public inputtest::InputTest {
protected:
    platform::FakeClock clock{1000};
    platform::Clock* previousClock = nullptr;

    void SetUp() override {
        InputTest::SetUp();
        previousClock = platform::setClock(&clock);
        dispatcher::reset();
        mainstep::reset();
        wiring::registerCommands();
        app->eventHandler = [this](int32_t x, int32_t y) { dispatcher::FormMouseWheelDown(*app, x, y); };
        // The program's form offers keyboard navigation.
        app->navigationOption = 1;
        cg.gameType = gameid::kZibZib;
        cg.gs.akspieler = 1;
        deal(1, 5);
        // The hits are scripted on the recording table, which only GL's own selection mode asks.
        glu::setSelection(glu::Selection::gl);
        rec.selectionHits = [](double x, double y) -> std::vector<std::vector<GLuint>> {
            const int32_t top = 480 - static_cast<int32_t>(y), i = static_cast<int32_t>(x) / 100;
            if (top < kHandTop || i < 1 || i > 5 || static_cast<int32_t>(x) % 100 >= 80) return {};
            return {{static_cast<GLuint>(100 + i)}};
        };
    }
    void TearDown() override {
        glu::setSelection(glu::Selection::cpu);
        app->eventHandler = nullptr;
        dispatcher::reset();
        mainstep::reset();
        glu::clearMoves();
        platform::setClock(previousClock);
        InputTest::TearDown();
    }

    // One frame of the program: the shell's step picks at the pointer the last frame's hover test
    // took and raises the card under it; then the input, then the hover test.
    void frame() { app->runFrame(0); }
    // The pointer travels to (x, y) in small steps, as a hand moves a mouse; the events wait for
    // the next frame.
    void moveTo(int32_t x, int32_t y) {
        const int32_t x0 = app->pointerX, y0 = app->pointerY;
        for (int32_t s = 1; s <= 4; ++s)
            ws.pushMouse(EventType::MouseMove, x0 + (x - x0) * s / 4, y0 + (y - y0) * s / 4);
    }
    // The pointer rests on card i until the card has risen (a few frames at most).
    void restOn(int32_t i) {
        moveTo(cardX(i), kCardY);
        for (int32_t f = 0; f < 10 && !(glu::pickedObject == i && raised(1, i)); ++f)
            frame();
    }
    void press(int32_t x, int32_t y) {
        ws.pushMouse(EventType::MouseDown, x, y);
        ws.pushMouse(EventType::MouseUp, x, y);
    }
    std::vector<int32_t> played() {
        std::vector<int32_t> cards;
        for (const movesink::Move& m : moves())
            if (m.kind == 0) cards.push_back(m.b);
        return cards;
    }
};

TEST_F(ClickTest, OneClickOnAPlayableCardPlaysThatCardInEveryStateAPlayerClicksFrom) {
    struct Case {
        const char* state;
        std::function<void()> before;  // brings the table into the state, the pointer on card 1
        int32_t framesBetween;         // frames between the pointer's arrival and the press
    };
    const std::vector<Case> cases = {
        {"the pointer came to rest on the card and the card rose", [] {}, 2},
        {"the pointer arrived and pressed within one frame", [] {}, 0},
        {"a box closed (a game started or loaded, a result read)",
         [this] {
             app->showDialog(Unit1::di_spielliste);
             app->closeDialog(Unit1::di_spielliste);
         },
         1},
        {"the main menu went away (the game resumed)",
         [this] {
             app->showDialog(catalog::di_hauptmenue);
             app->hideDialog(catalog::di_hauptmenue);
         },
         1},
        {"a box closed under a pointer that then stood still at a low frame rate",
         [this] {
             app->framesPerSecond = 30;
             moveTo(cardX(3), kCardY);
             frame();
             app->showDialog(app->messageDialog);
             frame();
             app->closeDialog(app->messageDialog);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        movesink::recorder().moves.clear();
        glu::pickedObject = 0;
        hover::lastPickedObject = 0;
        turnState = 1;
        for (int32_t i = 1; i <= 5; ++i)
            spieler[1].k[i].flight = TCardFlight();
        app->framesPerSecond = 60;
        app->keyboardMode = 0;
        restOn(1);
        ASSERT_EQ(glu::pickedObject, 1);
        c.before();
        moveTo(cardX(3), kCardY);
        for (int32_t f = 0; f < c.framesBetween; ++f)
            frame();
        press(cardX(3), kCardY);
        frame();
        frame();
        EXPECT_EQ(played(), std::vector<int32_t>{3});
    }
}

// A pointer that jumps (a warp, a tablet, a remote desktop) and clicks at once: the click plays the
// card where the button went down, not the one risen under the pointer before, and a click beside
// the hand plays nothing.
TEST_F(ClickTest, TheButtonsOwnPositionDecidesTheClick) {
    struct Jump {
        int32_t x, y;
        std::vector<int32_t> played;
    };
    const std::vector<Jump> jumps = {{cardX(4), kCardY, {4}}, {cardX(2), kCardY, {2}}, {320, 200, {}}};
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.x);
        movesink::recorder().moves.clear();
        turnState = 1;
        restOn(1);
        ASSERT_EQ(glu::pickedObject, 1);
        ws.pushMouse(EventType::MouseMove, j.x, j.y);
        press(j.x, j.y);
        frame();
        EXPECT_EQ(played(), j.played);
    }
}

}  // namespace
