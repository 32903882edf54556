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
    // The start runs through the init event to the loading screen's last step, its bar full to the
    // frame's end; the frames follow.
    auto loaded = [&] {
        Picture pic;
        return readPpm(shot, pic) && pic.width == 640 && pic.golden(460, 441, 472, 452) > 20;
    };
    ASSERT_TRUE(waitFor([&] { return loaded() || !program.running(); }, 120)) << "the loading never ended";
    ASSERT_TRUE(program.running());

    // A second start ends at once, and the first keeps running.
    Program second(display.name(), home.path(), home / "second.ppm", home / "second.log");
    ASSERT_TRUE(second.waitExit(60));
    EXPECT_EQ(second.code(), 0);
    EXPECT_FALSE(files::exists(home / "second.ppm")) << "the second start drew nothing";
    EXPECT_TRUE(program.running());
    // The running copy answered from its frames: the second start had nothing to tell.
    std::string secondLog;
    files::readText(home / "second.log", secondLog);
    EXPECT_EQ(secondLog.find("antwortet nicht"), std::string::npos) << secondLog;
    EXPECT_EQ(secondLog.find("does not answer"), std::string::npos) << secondLog;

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

// The pictures of the program tests go into folders that need not exist yet: the test's own and
// the one ZZ_SCREENSHOTS names are made on the first picture. A folder that cannot be made (a
// file stands in its way) fails the picture instead of the test waiting for a screen forever.
TEST(Program, PicturesGoIntoFoldersMadeOnTheFirstPicture) {
    Display display(true, "320x240x24");
    ASSERT_FALSE(display.name().empty()) << "no X server";
    testsupport::TempDir dir;
    const char* was = std::getenv("ZZ_SCREENSHOTS");
    const std::string before = was ? was : "";
    const std::string kept = dir / "kept/for/looking";
    setenv("ZZ_SCREENSHOTS", kept.c_str(), 1);
    Picture pic;
    const bool taken = photograph(display.name(), dir / "own/pictures", "first", pic, 320, 240);
    ASSERT_TRUE(files::writeTextAtomic(dir / "blocker", "a file, not a folder"));
    Picture none;
    const bool blocked = photograph(display.name(), dir / "blocker/pictures", "second", none, 320, 240);
    if (was)
        setenv("ZZ_SCREENSHOTS", before.c_str(), 1);
    else
        unsetenv("ZZ_SCREENSHOTS");
    EXPECT_TRUE(taken);
    EXPECT_EQ(pic.width, 320);
    EXPECT_EQ(pic.height, 240);
    EXPECT_TRUE(fs::is_regular_file(dir / "own/pictures/first.ppm"));
    EXPECT_TRUE(fs::is_regular_file(kept + "/first.png")) << "kept for looking at";
    EXPECT_FALSE(blocked);
}

}  // namespace
