// The real program under an X server: the loading screen, the single instance, SIGTERM as the
// window's close, and the files written at the end.
//
// Uses the display of the environment, or starts its own Xvfb when there is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/tempdir.h"

#include "program_driver.h"

namespace {

using namespace programtest;

TEST(Program, LoadingScreenSingleInstanceAndSigtermAsClose) {
    Display display;
    ASSERT_FALSE(display.name().empty()) << "no X server";
    testsupport::TempDir home;
    std::string settings;
    ASSERT_TRUE(seedSettings(home, settings));
    const auto seeded = fs::last_write_time(settings + "/ozkopt.dco");

    const std::string shot = home / "loading.ppm";
    Program program(display.name(), home.path(), shot, home / "first.log");
    ASSERT_TRUE(waitFor([&] { return files::exists(shot) || !program.running(); }, 90))
        << "no loading screen";
    ASSERT_TRUE(program.running());
    // Let it reach the init event and run frames.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(program.running());

    // A second start ends at once, and the first keeps running.
    Program second(display.name(), home.path(), home / "second.ppm", home / "second.log");
    ASSERT_TRUE(second.waitExit(60));
    EXPECT_EQ(second.code(), 0);
    EXPECT_FALSE(files::exists(home / "second.ppm")) << "the second start drew nothing";
    EXPECT_TRUE(program.running());

    // SIGTERM: the close of the window.
    program.terminate();
    ASSERT_TRUE(program.waitExit(60));
    std::string log;
    files::readText(home / "first.log", log);
    EXPECT_EQ(program.code(), 0) << log;
    // The shutdown ran (the dialog-state index is written by it) and the option files were saved.
    EXPECT_TRUE(files::exists(settings + "/indexes.txt"));
    EXPECT_GT(fs::last_write_time(settings + "/ozkopt.dco"), seeded);
    EXPECT_TRUE(files::exists(settings + "/ozkgraph.dco"));
    std::string saved;
    files::readText(settings + "/ozkopt.dco", saved);
    EXPECT_NE(saved.find("|second|"), std::string::npos);

    // The loading screen at its last progress step (100 of 100, when the display settings have
    // loaded the table's environment): the bar fills the frame, and the title's golden letters
    // are in the middle of the window.
    Picture pic;
    ASSERT_TRUE(readPpm(shot, pic));
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 480);
    EXPECT_GT(pic.golden(165, 441, 215, 452), 100) << "the bar's start";
    EXPECT_GT(pic.golden(260, 441, 460, 452), 100) << "the bar's end";
    EXPECT_GT(pic.golden(150, 180, 490, 290), 3000) << "the title picture";
    EXPECT_EQ(pic.golden(0, 0, 640, 120), 0) << "the backdrop alone above the title";
}

}  // namespace

namespace {

using namespace programtest;

// The program reads "hs.dat" at its start and writes it back at its end: a missing file is
// made, and a player's score in an existing one comes back unchanged (read before it is saved).
TEST(Program, HighscoresAreReadAtTheStartAndWrittenBackAtTheEnd) {
    Display display;
    ASSERT_FALSE(display.name().empty()) << "no X server";
    testsupport::TempDir home;
    std::string settings;
    ASSERT_TRUE(seedSettings(home, settings));
    const std::string scores = settings + "/hs.dat";
    auto runOnce = [&](const std::string& name) {
        const std::string shot = home / (name + ".ppm");
        Program program(display.name(), home.path(), shot, home / (name + ".log"));
        ASSERT_TRUE(waitFor([&] { return files::exists(shot) || !program.running(); }, 90)) << name;
        // The start reads the tables, making a missing file at once; a loaded machine may take a
        // while to get there after the loading screen.
        EXPECT_TRUE(waitFor([&] { return files::exists(scores) || !program.running(); }, 90)) << name;
        ASSERT_TRUE(program.running()) << name;
        EXPECT_TRUE(files::exists(scores)) << name;
        program.terminate();
        ASSERT_TRUE(program.waitExit(60)) << name;
        EXPECT_EQ(program.code(), 0) << name;
    };
    runOnce("first");
    files::Bytes made;
    ASSERT_TRUE(files::readFile(scores, made)) << "the tables are written at the end";
    ASSERT_GT(made.size(), 1000u);
    // The first entry's score (after its place byte and three bytes of padding) becomes 12345.
    const uint8_t score[4] = {0x39, 0x30, 0, 0};
    std::copy(score, score + 4, made.begin() + 4);
    ASSERT_TRUE(files::writeFileAtomic(scores, made));
    runOnce("second");
    files::Bytes kept;
    ASSERT_TRUE(files::readFile(scores, kept));
    EXPECT_TRUE(kept == made) << "the player's score survives a run";
}

}  // namespace

namespace {

using namespace programtest;

// A whole short Zib-Zib game played with the mouse, as a user plays it: main menu, "Erweitertes
// Spiel", "Einzelspiel", four players and one game in the rules dialog, "Starten"; then, turn
// after turn, every hand card clicked, the stock, and the action bar's button, until the game's
// end shows the standings. A game takes minutes on the checked build, so it runs when ZZ_PLAY_GAME is
// set: ZZ_PLAY_GAME=1 ZZ_SCREENSHOTS=<folder> ctest -R AShortGame.
TEST(Program, AShortGameIsPlayedWithTheMouseToItsEnd) {
    if (const std::string off = mouseTestsOff(); !off.empty()) GTEST_SKIP() << off;
    MouseSession session;
    ASSERT_EQ(session.problem(), "");
    const std::string& x = session.x();
    const testsupport::TempDir& home = session.home;
    const std::string shot = home / "loading.ppm";
    Program program(x, home.path(), shot, home / "game.log");
    ASSERT_TRUE(waitFor([&] { return files::exists(shot) || !program.running(); }, 90))
        << "no loading screen";
    Picture pic;
    // The main menu: its tiles' white card pictures.
    ASSERT_TRUE(waitFor(
        [&] {
            return photograph(x, home.path(), "1-main-menu", pic) && white(pic, 160, 110, 480, 150) > 500;
        },
        90))
        << "no main menu";

    click(x, 310, 175);  // "Erweitertes Spiel"
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(photograph(x, home.path(), "2-new-game-menu", pic));
    click(x, 314, 134);  // "Einzelspiel"
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(photograph(x, home.path(), "3-rules-dialog", pic));
    chooseASingleGame(x);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(photograph(x, home.path(), "4-four-players", pic));
    click(x, 390, 358);  // "Starten"

    // The deal: the table is green where nothing lies (no panel over it) and the hand is dealt.
    ASSERT_TRUE(waitFor(
        [&] { return photograph(x, home.path(), "5-dealt", pic) && onCloth(pic, 180, 420, 460, 470) > 3000; },
        60))
        << "the hand was never dealt";
    EXPECT_GT(dominant(pic, 1, 20, 20, 200, 80), 3000) << "the table is covered";

    // Turns: the hand's cards from left to right, the stock, the bar's button (which also stands
    // where the game's result box at the bottom has its "Weiter"); the end of the one-game match
    // shows the standings in a box over the middle of the table.
    auto over = [&] { return dominant(pic, 2, 420, 270, 520, 300) > 1500; };
    bool ended = false;
    for (int turn = 1; turn <= 80 && !ended && program.running(); ++turn) {
        for (int hx = 200; hx <= 480; hx += 40)
            click(x, hx, 445);
        click(x, 262, 242);  // the stock
        click(x, 340, 456);  // "Weiter"
        ended = photograph(x, home.path(), "6-turn", pic) && over();
        if (turn == 1) photograph(x, home.path(), "6-first-turn", pic);
    }
    ASSERT_TRUE(program.running());
    photograph(x, home.path(), "7-winner", pic);
    EXPECT_TRUE(ended) << "the game never ended";
    click(x, 624, 148);  // the corner bar's score list: the match's ranking
    std::this_thread::sleep_for(std::chrono::seconds(1));
    photograph(x, home.path(), "8-score-list", pic);
    program.terminate();
    ASSERT_TRUE(program.waitExit(60));
    EXPECT_EQ(program.code(), 0);
}

}  // namespace
