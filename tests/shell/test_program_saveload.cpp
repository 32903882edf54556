// A saved game under the real program, driven with the mouse and the keyboard as a user drives
// it: a running Zib-Zib game saved under a name, the program quit and started again, the game
// loaded from the list onto the same table and played on, then deleted, and the list follows.
//
// Two starts of the checked build take minutes, so it runs when ZZ_PLAY_GAME is set:
// ZZ_PLAY_GAME=1 ZZ_SCREENSHOTS=<folder> ctest -R ASavedGame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "program_driver.h"

namespace {

using namespace programtest;

// Light pixels of a box: letters on a dark list.
int light(const Picture& pic, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = pic.at(x, y);
            n += p[0] > 150 && p[1] > 150 && p[2] > 150;
        }
    return n;
}

// Keys and typed text reach the program in the order they are sent, before any later click, so
// nothing waits after them.
void key(const std::string& display, const std::string& name) {
    const std::string cmd = "DISPLAY=" + display + " xdotool key " + name + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
}

void type(const std::string& display, const std::string& text) {
    const std::string cmd = "DISPLAY=" + display + " xdotool type --delay 150 '" + text + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
}

// Where things are in the 640 x 480 window.
constexpr int kHand[4] = {180, 395, 460, 480};      // the human's hand
constexpr int kMiddle[4] = {60, 80, 600, 300};      // the other seats, the stock and the discards
constexpr int kFirstRow[4] = {240, 117, 390, 131};  // the first entry of a file list
constexpr int kSaveDialog[4] = {225, 295, 290, 355};  // cloth the save dialog covers
constexpr int kMessage[4] = {100, 230, 210, 300};     // a seat the message box covers, not the dialog
constexpr int kBarButton[2] = {340, 328};             // the decision bar's button ("Weiter", "Aussetzen")

// A message box over the table: its one "OK" in the middle, nothing where a question's "Nein" is,
// and its wide blue face over the seat left of where the file dialogs stand. The decision bar's
// button may show below the box, where a file dialog has its "Zurück".
bool messageBox(const Picture& p) {
    return buttonFace(p, 262, 262, 344, 278) > 600 && buttonFace(p, 360, 262, 438, 277) < 100 &&
           dominant(p, 2, kMessage[0], kMessage[1], kMessage[2], kMessage[3]) > 4000;
}
// A question over the table: "Ja" and "Nein".
bool question(const Picture& p) {
    return buttonFace(p, 228, 262, 305, 277) > 400 && buttonFace(p, 360, 262, 438, 277) > 400;
}

TEST(Program, ASavedGameIsLoadedAfterARestartAndPlaysOn) {
    if (const std::string off = mouseTestsOff(); !off.empty()) GTEST_SKIP() << off;
    MouseSession session;
    ASSERT_EQ(session.problem(), "");
    const std::string& x = session.x();
    const testsupport::TempDir& home = session.home;
    const std::string saves = home / "share/ZibZibDemo/saves";
    Picture pic;
    auto start = [&](const std::string& name) {
        const std::string shot = home / (name + ".ppm");
        auto program = std::make_unique<Program>(x, home.path(), shot, home / (name + ".log"));
        const bool menu = reachZibZibMainMenu(x, home.path(), name + "-main-menu", pic, 120);
        // What the program said tells a start that hangs from one that failed.
        std::string said;
        if (!menu) files::readText(home / (name + ".log"), said);
        EXPECT_TRUE(menu) << "no main menu; the program " << (program->running() ? "runs" : "ended")
                          << ", loading screen " << (files::exists(shot) ? "shown" : "never shown")
                          << ", said:\n"
                          << said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
        return program;
    };
    // "Erweitertes Spiel" in the main menu, until the new-game menu shows: a press lost while the
    // menu still faded in leaves the menu standing (its tiles' white cards), and the next look
    // presses again.
    auto extendedGame = [&](const std::string& name) {
        return waitFor(
            [&] {
                if (!photograph(x, home.path(), name, pic)) return false;
                if (newGameMenu(pic)) return true;
                if (white(pic, 160, 110, 480, 150) > 500) {
                    click(x, 310, 175);
                    waitFor([&] { return photograph(x, home.path(), name, pic) && newGameMenu(pic); }, 10);
                }
                return newGameMenu(pic);
            },
            120);
    };
    // The table at rest: two pictures a few seconds apart show the same hand and middle.
    // Until the screen shows what `shown` looks for, kept as the picture `name`.
    auto until = [&](const std::string& name, bool (*shown)(const Picture&)) {
        return waitFor([&] { return photograph(x, home.path(), name, pic) && shown(pic); }, 120);
    };
    auto atRest = [&](const std::string& name, Picture& out) {
        return waitFor(
            [&] {
                Picture earlier;
                if (!photograph(x, home.path(), name, earlier)) return false;
                std::this_thread::sleep_for(std::chrono::seconds(3));
                if (!photograph(x, home.path(), name, out)) return false;
                return changed(earlier, out, kHand[0], kHand[1], kHand[2], kHand[3]) < 50 &&
                       changed(earlier, out, kMiddle[0], kMiddle[1], kMiddle[2], kMiddle[3]) < 200;
            },
            90);
    };

    // A game of four, as the mouse starts it.
    auto first = start("1");
    ASSERT_TRUE(extendedGame("1-new-game-menu"));
    click(x, 314, 134);  // "Einzelspiel"
    ASSERT_TRUE(until("1-rules-dialog", rulesDialog));
    chooseASingleGame(x);
    click(x, 390, 358);  // "Starten"
    ASSERT_TRUE(waitFor(
        [&] { return photograph(x, home.path(), "1-dealt", pic) && onCloth(pic, 180, 420, 460, 470) > 3000; },
        90))
        << "the hand was never dealt";
    Picture saved;
    ASSERT_TRUE(atRest("2-saved-table", saved)) << "the table never came to rest";

    // Saved under a name through the corner bar's save button.
    click(x, 624, 122);
    ASSERT_TRUE(until("3-save-dialog", fileDialog));
    click(x, 330, 224);  // the name field
    key(x, "End");
    for (int i = 0; i < 8; ++i)
        key(x, "BackSpace");
    type(x, "Partie");
    click(x, 314, 263);  // "OK"
    ASSERT_TRUE(waitFor([&] { return files::exists(saves + "/Partie.zib"); }, 120)) << "never saved";
    EXPECT_TRUE(files::exists(saves + "/Partie._zib"));
    // The confirmation, and once it is answered the dialog leaves the table: the cloth under it
    // shows again.
    ASSERT_TRUE(waitFor(
        [&] {
            return photograph(x, home.path(), "3-saved-message", pic) &&
                   dominant(pic, 2, kMessage[0], kMessage[1], kMessage[2], kMessage[3]) > 4000;
        },
        120))
        << "no confirmation";
    click(x, 303, 270);  // the message's "OK"
    EXPECT_TRUE(waitFor(
        [&] {
            return photograph(x, home.path(), "4-table-after-saving", pic) &&
                   dominant(pic, 1, kSaveDialog[0], kSaveDialog[1], kSaveDialog[2], kSaveDialog[3]) > 3000;
        },
        120))
        << "the save dialog stayed over the table";

    // Quit, and start again.
    first->terminate();
    ASSERT_TRUE(first->waitExit(60));
    EXPECT_EQ(first->code(), 0);
    first.reset();
    auto second = start("5");
    ASSERT_TRUE(second->running());

    // Loaded from the new-game menu's list onto the same table.
    ASSERT_TRUE(extendedGame("5-new-game-menu"));
    click(x, 314, 231);  // "Spiel laden"
    ASSERT_TRUE(until("6-load-list", fileDialog));
    EXPECT_TRUE(waitFor(
        [&] {
            return photograph(x, home.path(), "6-load-list", pic) &&
                   light(pic, kFirstRow[0], kFirstRow[1], kFirstRow[2], kFirstRow[3]) > 20;
        },
        120))
        << "the list shows it";
    click(x, 270, 124);  // its entry
    click(x, 314, 263);  // "OK"
    Picture loaded;
    ASSERT_TRUE(atRest("7-loaded-table", loaded)) << "the loaded table never came to rest";
    const int handArea = (kHand[2] - kHand[0]) * (kHand[3] - kHand[1]);
    EXPECT_LT(changed(saved, loaded, kHand[0], kHand[1], kHand[2], kHand[3]), handArea / 30)
        << "the same hand";
    EXPECT_GT(onCloth(loaded, 180, 420, 460, 470), 3000) << "the hand is there";

    // Played on: the hand's cards, the stock and the bar's button change the table.
    const bool moved = waitFor(
        [&] {
            for (int hx = 200; hx <= 480; hx += 40)
                click(x, hx, 445);
            click(x, 262, 242);  // the stock
            click(x, kBarButton[0], kBarButton[1]);  // "Weiter" after a draw that plays nothing
            return photograph(x, home.path(), "8-played-on", pic) &&
                   changed(loaded, pic, kHand[0], kHand[1], kHand[2], kHand[3]) > handArea / 10;
        },
        120);
    EXPECT_TRUE(moved) << "the loaded game did not play on";
    ASSERT_TRUE(second->running());

    // Deleted from the save dialog's list: the question answered yes, the confirmation, and the
    // list is empty.
    click(x, 624, 122);
    ASSERT_TRUE(until("9-save-dialog", fileDialog));
    click(x, 270, 124);  // the entry into the name field
    click(x, 314, 296);  // "Löschen"
    ASSERT_TRUE(until("9-delete-question", question));
    click(x, 266, 269);  // "Ja"
    ASSERT_TRUE(until("10-deleted-message", messageBox));
    click(x, 303, 270);  // "OK"
    ASSERT_TRUE(until("11-empty-list", fileDialog));
    EXPECT_TRUE(waitFor(
        [&] {
            return photograph(x, home.path(), "11-empty-list", pic) &&
                   light(pic, kFirstRow[0], kFirstRow[1], kFirstRow[2], kFirstRow[3]) < 5;
        },
        120))
        << "the list is empty";
    EXPECT_FALSE(files::exists(saves + "/Partie.zib"));
    EXPECT_FALSE(files::exists(saves + "/Partie._zib"));

    second->terminate();
    ASSERT_TRUE(second->waitExit(60));
    EXPECT_EQ(second->code(), 0);
}

}  // namespace
