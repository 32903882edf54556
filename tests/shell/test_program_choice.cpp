// The real program's way from game to game, played as a person plays it on an X server of the
// test's own, with the pointer and clicks alone: from the game choice into a game, out through the
// menu's "Ende" and the question it asks, back at the game choice, into the next game; six games
// in one run of the program. One game is left as the automatic save and comes back through
// "Fortsetzen"; one is left by "Abbrechen" first, which keeps it; one match is played to its end,
// which goes back to the game choice by itself; the game choice's "Ende" ends the program. Every
// screen is told by what it draws. ZZ_SCREENSHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "program_driver.h"

// A namespace of its own: compiled in one batch with the other program tests.
namespace programchoice {
namespace {

using namespace programtest;

// --- What the 640 x 480 window shows, told by its pixels -------------------------------------------

struct FoundButton {
    int x = 0, y = 0, width = 0;
};

// The buttons of a box by their light-blue faces: a face's top rows are runs of at least `minRun`
// face pixels on consecutive rows; each button is told by its middle, the top of its face and its
// width.
std::vector<FoundButton> buttonsIn(const Picture& p, int x0, int y0, int x1, int y1, int minRun = 50) {
    struct Run {
        int x0, x1, top, bottom;
    };
    std::vector<Run> found;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1;) {
            if (buttonFace(p, x, y, x + 1, y + 1) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < x1 && buttonFace(p, x, y, x + 1, y + 1) != 0)
                ++x;
            if (x - start < minRun) continue;
            auto joined = std::find_if(found.begin(), found.end(), [&](const Run& r) {
                return r.bottom >= y - 2 && start < r.x1 && x > r.x0;
            });
            if (joined == found.end()) {
                found.push_back({start, x, y, y});
            } else {
                joined->x0 = std::min(joined->x0, start);
                joined->x1 = std::max(joined->x1, x);
                joined->bottom = y;
            }
        }
    }
    std::vector<FoundButton> out;
    for (const Run& r : found)
        if (r.bottom - r.top >= 4) out.push_back({(r.x0 + r.x1) / 2, r.top, r.x1 - r.x0});
    std::sort(out.begin(), out.end(), [](const FoundButton& a, const FoundButton& b) { return a.x < b.x; });
    return out;
}

bool near(const FoundButton& b, int x, int y) {
    return std::abs(b.x - x) <= 12 && std::abs(b.y - y) <= 12;
}

// The game choice: a button for every game in three columns (the three Poker limits in a row of
// their own) and "Ende" below them.
bool gameChoice(const Picture& p) {
    const std::vector<FoundButton> b = buttonsIn(p, 130, 110, 510, 345);
    const long games = std::count_if(b.begin(), b.end(), [](const FoundButton& f) { return f.width >= 95; });
    const bool end = std::any_of(b.begin(), b.end(), [](const FoundButton& f) { return near(f, 313, 330); });
    return games >= 21 && end;
}
// A game's main menu (over the menu scene or over the halted table): its six tiles' card pictures.
bool mainMenu(const Picture& p) {
    return white(p, 160, 110, 480, 150) > 1500 && !gameChoice(p);
}
// Its "Fortsetzen" tile is bright, not greyed.
bool continueOffered(const Picture& p) {
    return white(p, 390, 115, 460, 150) > 400;
}
// The quick start: "Zurück" and "Starten" side by side, nothing of the game choice above them.
bool quickStart(const Picture& p) {
    const std::vector<FoundButton> b = buttonsIn(p, 130, 110, 510, 345);
    const bool back = std::any_of(b.begin(), b.end(), [](const FoundButton& f) { return near(f, 248, 300); });
    const bool start = std::any_of(b.begin(), b.end(), [](const FoundButton& f) { return near(f, 374, 300); });
    return back && start && b.size() <= 4;
}
// A game's table in front: the cloth along the top and around the middle, no menu or box over it.
// A menu or box is a blue panel over the middle; the cards there vary from game to game and turn
// to turn, so the cloth they leave is only asked to show.
bool table(const Picture& p) {
    return dominant(p, 1, 140, 95, 500, 345) > 25000 && dominant(p, 2, 140, 95, 500, 345) < 30000 &&
           dominant(p, 1, 0, 0, 600, 60) > 20000;
}
// The answers of a box over the table, left to right: buttons of a box's size in one row between
// `y0` and `y1`.
std::vector<FoundButton> boxAnswers(const Picture& p, int y0 = 200, int y1 = 420) {
    std::vector<FoundButton> b = buttonsIn(p, 90, y0, 550, y1);
    b.erase(std::remove_if(b.begin(), b.end(), [](const FoundButton& f) { return f.width < 70 || f.width > 110; }),
            b.end());
    for (const FoundButton& f : b)
        if (std::abs(f.y - b[0].y) > 4) return {};
    return b;
}
// The question before leaving a game: three answers, "Ja", "Nein" and "Abbrechen", in the box's
// row above the place of a game's decision bar (Schwimmen's bar also has three answers of that
// size, and stays drawn under the menu).
std::vector<FoundButton> questionAnswers(const Picture& p) {
    return boxAnswers(p, 200, 345);
}
bool leaveQuestion(const Picture& p) {
    return !table(p) && questionAnswers(p).size() == 3;
}
// A box of one answer ("Weiter").
bool oneAnswerBox(const Picture& p) {
    return !table(p) && boxAnswers(p).size() == 1;
}

// Hearts asks for the three cards to pass: its prompt's white letters above the hand. It comes
// once the deal is done, which a still picture alone does not tell (the other seats' cards can
// take longer than a moment under load).
bool heartsAsksToPass(const Picture& p) {
    return white(p, 296, 290, 454, 312) > 150;
}

// --- The person at the mouse ---------------------------------------------------------------------

class Person {
public:
    Person(const std::string& display, const std::string& folder) : x_(display), folder_(folder) {}

    Picture pic;

    bool look(const std::string& name) { return photograph(x_, folder_, name, pic); }
    // Until the screen shows what `shows` looks for (the last picture kept as `name`).
    bool until(const std::string& name, bool (*shows)(const Picture&), int seconds = 120) {
        return waitFor([&] { return look(name) && shows(pic); }, seconds);
    }
    // Presses (px, py) while the screen shows `before`, until it shows `after`: a press lost while a
    // dialog faded in leaves `before` standing and is made again; a press taken is never repeated
    // on the next screen.
    bool press(const std::string& name, int px, int py, bool (*before)(const Picture&),
               bool (*after)(const Picture&), int seconds = 120) {
        return waitFor(
            [&] {
                if (!look(name)) return false;
                if (after(pic)) return true;
                if (!before(pic)) return false;
                click(x_, px, py);
                waitFor([&] { return look(name) && (after(pic) || !before(pic)); }, 10);
                return after(pic);
            },
            seconds);
    }
    void clickAt(int px, int py) { click(x_, px, py); }
    // The table waiting for the player: `asks` shows, and two pictures a moment apart show the
    // same hand.
    bool tableAsks(const std::string& name, bool (*asks)(const Picture&), Picture& out) {
        return waitFor(
            [&] {
                if (!look(name) || !table(pic) || !asks(pic)) return false;
                const Picture earlier = pic;
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                if (!look(name) || !table(pic) || !asks(pic)) return false;
                out = pic;
                return changed(earlier, out, 140, 380, 480, 480) < 50;
            },
            90);
    }

private:
    std::string x_, folder_;
};

// Where things are in the 640 x 480 window.
struct Point {
    int x, y;
};
constexpr Point kMenuButton{624, 14};  // the corner bar's menu button over a running game
constexpr Point kNewGame{200, 170}, kExtendedGame{310, 170}, kContinue{420, 180}, kEnd{420, 290};  // main menu
constexpr Point kStart{373, 308};        // the quick start's "Starten"
constexpr Point kSingleGame{314, 134};   // the new-game menu's "Einzelspiel"
constexpr Point kRulesStart{391, 358};   // the rules dialog's "Starten"
constexpr Point kChoiceEnd{313, 337};    // the game choice's "Ende"
constexpr int kHand[4] = {140, 380, 480, 480};

enum class Answer { yes, no, cancel };

TEST(ProgramChoice, SixGamesAreLeftForTheGameChoiceThroughTheMenuAndByAMatchsEnd) {
    ASSERT_TRUE(hasXdotool()) << "xdotool or netpbm missing (tools/setup-deps installs them)";
    MouseSession session;
    ASSERT_EQ(session.problem(), "");
    const testsupport::TempDir& home = session.home;
    const std::string saves = home / "share/ZibZibDemo/saves";
    Program program(session.x(), home.path(), home / "loading.ppm", home / "program.log");
    Person person(session.x(), home.path());
    int step = 0;
    auto name = [&](const std::string& what) { return std::to_string(++step) + "-" + what; };

    ASSERT_TRUE(person.until(name("game-choice"), gameChoice, 240)) << "the program never showed the game choice";

    // Into a game: its button on the game choice, its main menu, the quick start's "Starten", the
    // table.
    auto chooseGame = [&](const std::string& game, Point button) {
        ASSERT_TRUE(person.press(name(game + "-main-menu"), button.x, button.y, gameChoice, mainMenu)) << game;
    };
    auto quickStartGame = [&](const std::string& game) {
        ASSERT_TRUE(person.press(name(game + "-quick-start"), kNewGame.x, kNewGame.y, mainMenu, quickStart)) << game;
        ASSERT_TRUE(person.press(name(game + "-table"), kStart.x, kStart.y, quickStart, table)) << game;
    };
    // Out of a running game: the corner bar's menu button, "Ende", the question's answer.
    auto leaveGame = [&](const std::string& game, Answer answer) {
        ASSERT_TRUE(person.press(name(game + "-menu"), kMenuButton.x, kMenuButton.y, table, mainMenu)) << game;
        ASSERT_TRUE(person.press(name(game + "-question"), kEnd.x, kEnd.y, mainMenu, leaveQuestion)) << game;
        const std::vector<FoundButton> answers = questionAnswers(person.pic);
        ASSERT_EQ(answers.size(), 3u) << game;
        const FoundButton& chosen = answers[answer == Answer::yes ? 0 : answer == Answer::no ? 1 : 2];
        bool (*after)(const Picture&) = answer == Answer::cancel ? mainMenu : gameChoice;
        ASSERT_TRUE(person.press(name(game + "-answered"), chosen.x, chosen.y + 6, leaveQuestion, after)) << game;
    };

    // 1. Zib-Zib, left without saving.
    ASSERT_NO_FATAL_FAILURE(chooseGame("zibzib", {196, 136}));
    ASSERT_NO_FATAL_FAILURE(quickStartGame("zibzib"));
    ASSERT_NO_FATAL_FAILURE(leaveGame("zibzib", Answer::no));

    // 2. Hearts, left as the automatic save; the hand at rest is what "Fortsetzen" must bring back.
    ASSERT_NO_FATAL_FAILURE(chooseGame("hearts", {196, 250}));
    EXPECT_FALSE(continueOffered(person.pic)) << "no automatic save of Hearts yet";
    ASSERT_NO_FATAL_FAILURE(quickStartGame("hearts"));
    Picture heartsLeft;
    ASSERT_TRUE(person.tableAsks(name("hearts-at-rest"), heartsAsksToPass, heartsLeft));
    ASSERT_NO_FATAL_FAILURE(leaveGame("hearts", Answer::yes));
    EXPECT_TRUE(files::exists(saves + "/autosave.hts")) << "saved as the automatic save";

    // 3. Schwimmen: "Abbrechen" keeps the game behind the menu, "Fortsetzen" goes on with it; then
    // it is left unsaved.
    ASSERT_NO_FATAL_FAILURE(chooseGame("schwimmen", {432, 136}));
    ASSERT_NO_FATAL_FAILURE(quickStartGame("schwimmen"));
    ASSERT_NO_FATAL_FAILURE(leaveGame("schwimmen", Answer::cancel));
    ASSERT_TRUE(person.press(name("schwimmen-goes-on"), kContinue.x, kContinue.y, mainMenu, table));
    ASSERT_NO_FATAL_FAILURE(leaveGame("schwimmen", Answer::no));
    EXPECT_FALSE(files::exists(saves + "/autosave.swi")) << "left unsaved";

    // 4. Hearts again: "Fortsetzen" brings the saved game back, the same hand on the table.
    ASSERT_NO_FATAL_FAILURE(chooseGame("hearts-again", {196, 250}));
    EXPECT_TRUE(continueOffered(person.pic)) << "Hearts' automatic save is offered";
    ASSERT_TRUE(person.press(name("hearts-continued"), kContinue.x, kContinue.y, mainMenu, table));
    Picture heartsBack;
    ASSERT_TRUE(person.tableAsks(name("hearts-back"), heartsAsksToPass, heartsBack));
    const int handArea = (kHand[2] - kHand[0]) * (kHand[3] - kHand[1]);
    EXPECT_GT(onCloth(heartsBack, kHand[0], kHand[1], kHand[2], kHand[3]), handArea / 4) << "a hand is there";
    EXPECT_LT(changed(heartsLeft, heartsBack, kHand[0], kHand[1], kHand[2], kHand[3]), handArea / 30)
        << "the hand that was saved";
    ASSERT_NO_FATAL_FAILURE(leaveGame("hearts-again", Answer::no));

    // 5. and 6. Skat and No Limit Poker, each left unsaved.
    ASSERT_NO_FATAL_FAILURE(chooseGame("skat", {314, 136}));
    ASSERT_NO_FATAL_FAILURE(quickStartGame("skat"));
    ASSERT_NO_FATAL_FAILURE(leaveGame("skat", Answer::no));
    ASSERT_NO_FATAL_FAILURE(chooseGame("poker", {196, 308}));
    ASSERT_NO_FATAL_FAILURE(quickStartGame("poker"));
    ASSERT_NO_FATAL_FAILURE(leaveGame("poker", Answer::no));

    // 7. Black Jack, a match of one round for one player, chosen in its rules dialog, played to its
    // end: the stake, no further card, the result's "Weiter" (and the congratulation's when the
    // round enters the highscores), and the match's end goes back to the game choice.
    ASSERT_NO_FATAL_FAILURE(chooseGame("blackjack", {432, 193}));
    ASSERT_TRUE(person.press(name("blackjack-new-game"), kExtendedGame.x, kExtendedGame.y, mainMenu, newGameMenu));
    ASSERT_TRUE(person.press(name("blackjack-rules"), kSingleGame.x, kSingleGame.y, newGameMenu, rulesDialog));
    for (int i = 0; i < 3; ++i)
        person.clickAt(246, 217);  // "Spielerzahl" down to "1 Spieler"
    for (int i = 0; i < 5; ++i)
        person.clickAt(290, 283);  // "Rundenzahl" down to "1 Runde"
    ASSERT_TRUE(person.press(name("blackjack-table"), kRulesStart.x, kRulesStart.y, rulesDialog, table));
    int answered = 0;
    const bool matchEnded = waitFor(
        [&] {
            if (!person.look(name("blackjack-round"))) return false;
            if (gameChoice(person.pic)) return true;
            if (oneAnswerBox(person.pic)) {
                const FoundButton b = boxAnswers(person.pic)[0];
                person.clickAt(b.x, b.y + 6);
                ++answered;
            } else if (table(person.pic)) {
                // The bar's rightmost answer: the stake first, then "Keine Karte".
                const std::vector<FoundButton> bar = buttonsIn(person.pic, 20, 370, 610, 400, 40);
                if (!bar.empty()) person.clickAt(bar.back().x, bar.back().y + 6);
            }
            return false;
        },
        300);
    ASSERT_TRUE(matchEnded) << "the match never came back to the game choice";
    EXPECT_GE(answered, 1) << "the result was shown";
    EXPECT_TRUE(program.running());

    // The game choice's "Ende" ends the program, and it ends well.
    person.clickAt(kChoiceEnd.x, kChoiceEnd.y);
    ASSERT_TRUE(program.waitExit(120)) << "the game choice's Ende did not end the program";
    std::string log;
    files::readText(home / "program.log", log);
    EXPECT_EQ(program.code(), 0) << log;
}

}  // namespace
}  // namespace programchoice
