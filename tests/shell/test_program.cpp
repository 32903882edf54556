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

namespace {

namespace fs = std::filesystem;

std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : fs::current_path().string();
}

// The program beside the test programs' folder.
std::string programPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "zibzib";
}

bool waitFor(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// A display for the test: the environment's, or an Xvfb of our own.
class Display {
public:
    Display() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            name_ = d;
            return;
        }
        for (int n = 71; n < 99; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (fs::exists(lock) || fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            pid_ = fork();
            if (pid_ == 0) {
                const std::string display = ":" + std::to_string(n);
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); }, 15)) {
                name_ = ":" + std::to_string(n);
                return;
            }
            stop();
        }
    }
    ~Display() { stop(); }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
};

class Program {
public:
    Program(const std::string& display, const std::string& home, const std::string& shot,
            const std::string& log) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(sourceDir().c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
        setenv("ZZ_BOXES_TO_TERMINAL", "1", 1);
        setenv("ZZ_LOADING_SHOT", shot.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window system's libraries keep memory to the end; the program's own leaks are
        // checked by the tests on the fake window system.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        FILE* out = freopen(log.c_str(), "w", stdout);
        (void)out;
        dup2(fileno(stdout), 2);
        const std::string path = programPath();
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~Program() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() {
        if (exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !exited_;
    }
    bool waitExit(int seconds) {
        return waitFor([&] { return !running(); }, seconds);
    }
    void terminate() { kill(pid_, SIGTERM); }
    int code() const { return code_; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Pixels of the golden yellow of the bar's fill and the title's letters inside a box.
    int golden(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = at(x, y);
                n += p[0] > 180 && p[1] > 120 && p[2] < 140 && p[0] > p[2] + 80;
            }
        return n;
    }
};

bool readPpm(const std::string& path, Picture& pic) {
    files::Bytes d;
    if (!files::readFile(path, d)) return false;
    const std::string text(d.begin(), d.end());
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(text.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || w <= 0 || h <= 0)
        return false;
    const size_t start = static_cast<size_t>(used) + 1;
    if (d.size() < start + static_cast<size_t>(w) * h * 3) return false;
    pic.width = w, pic.height = h;
    pic.rgb.assign(d.begin() + start, d.begin() + start + static_cast<size_t>(w) * h * 3);
    return true;
}

// A settings folder of a machine that ran before: its options say "second", so no hardware test
// runs.
bool seedSettings(const testsupport::TempDir& home, std::string& settings) {
    settings = home / "config/ZibZibDemo";
    files::makeDirs(settings);
    std::string options;
    if (!files::readText(sourceDir() + "/data/openzk/ozkopt.dco", options)) return false;
    const size_t first = options.find("|first|");
    if (first == std::string::npos) return false;
    options.replace(first, 7, "|second|");
    return files::writeTextAtomic(settings + "/ozkopt.dco", options);
}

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
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ASSERT_TRUE(program.running()) << name;
        // The start reads the tables, making a missing file at once.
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

// The screen of the display, the program's window at its top left, as a picture; with
// ZZ_SCREENSHOTS set it is kept there as name.png too, to be looked at.
bool photograph(const std::string& display, const std::string& folder, const std::string& name,
                Picture& pic) {
    const std::string ppm = folder + "/" + name + ".ppm";
    const std::string cmd = "DISPLAY=" + display +
                            " xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | " +
                            "pnmcut 0 0 640 480 | pamdepth 255 > '" + ppm + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0 || !readPpm(ppm, pic)) return false;
    if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep) {
        files::makeDirs(keep);
        const std::string png =
            "pnmtopng < '" + ppm + "' > '" + std::string(keep) + "/" + name + ".png' 2>/dev/null";
        if (std::system(png.c_str()) != 0) return false;
    }
    return true;
}

void click(const std::string& display, int x, int y) {
    const std::string move = "DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " +
                             std::to_string(y) + " >/dev/null 2>&1";
    const std::string press = "DISPLAY=" + display + " xdotool click 1 >/dev/null 2>&1";
    // The hover comes before the press, as a hand's does: the table picks what lies under the pointer.
    if (std::system(move.c_str()) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (std::system(press.c_str()) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Pixels of a box where one channel outweighs both others by 30.
int dominant(const Picture& pic, int channel, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = pic.at(x, y);
            const int c = p[channel];
            n += c > p[(channel + 1) % 3] + 30 && c > p[(channel + 2) % 3] + 30;
        }
    return n;
}

// Nearly white pixels of a box: card faces.
int white(const Picture& pic, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = pic.at(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}

// Pixels of a box that are not table green: whatever lies on the cloth.
int onCloth(const Picture& pic, int x0, int y0, int x1, int y1) {
    return (x1 - x0) * (y1 - y0) - dominant(pic, 1, x0, y0, x1, y1);
}

bool hasXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1 && command -v xwdtopnm >/dev/null 2>&1") == 0;
}

// A whole short Zib-Zib game played with the mouse, as a user plays it: main menu, "Erweitertes
// Spiel", "Einzelspiel", four players and one game in the rules dialog, "Starten"; then, turn
// after turn, every hand card clicked, the stock, and the action bar's button, until the game's
// end shows its winner. A game takes minutes on the checked build, so it runs when ZZ_PLAY_GAME is
// set: ZZ_PLAY_GAME=1 ZZ_SCREENSHOTS=<folder> ctest -R AShortGame.
TEST(Program, AShortGameIsPlayedWithTheMouseToItsEnd) {
    if (!std::getenv("ZZ_PLAY_GAME")) GTEST_SKIP() << "ZZ_PLAY_GAME not set";
    if (!hasXdotool()) GTEST_SKIP() << "xdotool or netpbm missing";
    Display display;
    ASSERT_FALSE(display.name().empty()) << "no X server";
    const std::string& x = display.name();
    testsupport::TempDir home;
    std::string settings;
    ASSERT_TRUE(seedSettings(home, settings));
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
    // A first start offers the standard rules with "4 Spieler" and "Spielrunden" at "2 Spiele":
    // one step to the left makes it a single game.
    click(x, 289, 283);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(photograph(x, home.path(), "4-four-players", pic));
    click(x, 390, 358);  // "Starten"

    // The deal: the table is green where nothing lies (no panel over it) and the hand is dealt.
    ASSERT_TRUE(waitFor(
        [&] { return photograph(x, home.path(), "5-dealt", pic) && onCloth(pic, 180, 420, 460, 470) > 3000; },
        60))
        << "the hand was never dealt";
    EXPECT_GT(dominant(pic, 1, 20, 20, 200, 80), 3000) << "the table is covered";

    // Turns: the hand's cards from left to right, the stock, the bar's button; the end of the game
    // shows its winner in a box over the middle of the table.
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
    click(x, 303, 270);  // "OK"
    click(x, 624, 148);  // the corner bar's score list
    std::this_thread::sleep_for(std::chrono::seconds(1));
    photograph(x, home.path(), "8-score-list", pic);
    program.terminate();
    ASSERT_TRUE(program.waitExit(60));
    EXPECT_EQ(program.code(), 0);
}

}  // namespace
