// Two real programs on a local network of their own, driven as two people drive them: lan_node
// makes the network (user and network namespaces, one veth each), and each program runs in its
// own namespace under an Xvfb of its own. One hosts through the menus, the other searches with an
// empty address, finds it, joins and is ready; the host starts; both let the computer play their
// own seat (the developer switch typed at the main menu) through a one-game match; a chat line
// typed on the guest shows as a bubble on the host. After the match both are back at the game
// choice, and its "Ende" ends each program cleanly.
//
// Opt-in like the other mouse-driven games (ZZ_PLAY_GAME): it takes minutes on the checked build.
// It skips where the system refuses user namespaces. ZZ_SCREENSHOTS keeps its pictures and the
// programs' output.
// ZZ_LAN_WINDOW=<width>x<height> takes the pictures in windows of that size: the programs are driven
// at 640 x 480, each picture's window is resized for the picture and back for the next click, and
// from the table until the chat bubble has shown both windows keep the size.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "program_driver.h"

extern char** environ;

// A named namespace: the test programs are built in unity batches, where helpers of the same
// name in other files' anonymous namespaces would meet.
namespace lanprogram {

using namespace programtest;

// A display number nobody holds: no lock file and no socket.
int freeDisplay(int other) {
    std::mt19937 pick(static_cast<unsigned>(getpid()) * 7919u + static_cast<unsigned>(other));
    for (int tries = 0; tries < 200; ++tries) {
        const int n = 300 + static_cast<int>(pick() % 600);
        if (n == other) continue;
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            continue;
        return n;
    }
    return 0;
}

std::string script(const fs::path& dir, const std::string& name, const std::string& body) {
    const fs::path file = dir / name;
    std::ofstream(file) << body << "\n";
    return file.string();
}

// One player's machine: its display, home folder and program script.
struct Machine {
    int display = 0;
    testsupport::TempDir home;
    std::string settings;
    bool seeded = seedSettings(home, settings);
    bool piped = ::mkfifo((home.path() + "/x-ready").c_str(), 0600) == 0;
    std::string x() const { return ":" + std::to_string(display); }
    // The server writes its number to this pipe once it listens; the program's script waits on it.
    std::string readyPipe() const { return home.path() + "/x-ready"; }
    std::string xvfbScript(const fs::path& dir, const std::string& name) const {
        return script(dir, name,
                      "exec Xvfb " + x() + " -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 3>'" + readyPipe() + "'");
    }
    std::string programScript(const fs::path& dir, const std::string& name) const {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        return script(dir, name,
                      // The program starts once its display listens (the server starts beside it and
                      // says so on the pipe); a display that never listens within the generous cap
                      // ends the run with a reason instead of a program without a screen.
                      "timeout 300 head -n 1 '" + readyPipe() + "' > /dev/null\n"
                      "[ -S " + socket + " ] || { echo 'display " + x() + " never listened' >&2; exit 1; }\n"
                      "cd '" + sourceDir() + "'\n"
                      "export DISPLAY=" + x() + " XDG_CONFIG_HOME='" + home.path() + "/config' XDG_DATA_HOME='" +
                          home.path() + "/share'\n"
                      "export ZZ_BOXES_TO_TERMINAL=1 SDL_AUDIODRIVER=dummy LANG=de_DE.UTF-8 "
                      "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2\n"
                      "unset LC_ALL LC_MESSAGES\n"
                      "exec '" + programPath() + "' > '" + home.path() + "/log' 2>&1");
    }
};

// lan_node in a process group of its own, its lines in a file; everything it started goes with it.
class Network {
public:
    Network(const std::vector<std::string>& roles, const fs::path& out) : out_(out) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        env.push_back("LAN_NODE_SECONDS=1500");
        std::vector<char*> envp, argv;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> all = roles;
        all.insert(all.begin(), (fs::read_symlink("/proc/self/exe").parent_path() / "lan_node").string());
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, all[0].c_str(), &files, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
    }
    ~Network() { stop(); }
    // The nodes end (SIGTERM to each), then the run; whatever still stands is killed.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        if (!waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 30)) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        kill(-pid_, SIGKILL);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
    }
    int code() const { return code_; }
    std::string text() const {
        std::string s;
        files::readText(out_.string(), s);
        return s;
    }

private:
    pid_t pid_ = -1;
    int code_ = -1;
    fs::path out_;
};

// The size ZZ_LAN_WINDOW names; 0 x 0 when it names none.
std::pair<int, int> pictureWindow() {
    int w = 0, h = 0;
    if (const char* e = std::getenv("ZZ_LAN_WINDOW"); !e || std::sscanf(e, "%dx%d", &w, &h) != 2 || w < 320 || h < 240)
        return {0, 0};
    return {w, h};
}

void type(const std::string& display, const std::string& text) {
    const std::string cmd = "DISPLAY=" + display + " xdotool type --delay 120 '" + text + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
}
void key(const std::string& display, const std::string& name) {
    const std::string cmd = "DISPLAY=" + display + " xdotool key " + name + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
}

// What the screens show, told by their buttons in their places (the window at 640 x 480).
bool newGameMenu(const Picture& p) {  // "Spiel laden" under the network rows
    return programtest::newGameMenu(p) && buttonFace(p, 245, 224, 385, 238) > 500;
}
bool networkMenu(const Picture& p) {
    return programtest::newGameMenu(p) && buttonFace(p, 245, 224, 385, 238) < 100;
}
bool sessionScreen(const Picture& p) { return buttonFace(p, 172, 359, 258, 373) > 300; }  // "Abbruch"
bool hostDialog(const Picture& p) { return buttonFace(p, 322, 286, 425, 300) > 500 && !sessionScreen(p); }
bool joinDialog(const Picture& p) {  // "Verbinden"
    return buttonFace(p, 342, 203, 428, 216) > 200 && !sessionScreen(p) && buttonFace(p, 242, 299, 360, 313) < 100;
}
bool lanList(const Picture& p) {  // "!Teilnehmen" and "!Einleiten", no start screen above them
    return buttonFace(p, 242, 299, 360, 313) > 500 && buttonFace(p, 374, 299, 486, 313) > 500 &&
           buttonFace(p, 245, 125, 385, 143) < 100;
}
bool startButton(const Picture& p) { return sessionScreen(p) && buttonFace(p, 68, 359, 152, 373) > 300; }
bool table(const Picture& p) { return !sessionScreen(p) && dominant(p, 1, 60, 280, 140, 340) > 4000; }  // the cloth
// The game choice of the program of several games: its three columns of game buttons.
bool gameChoice(const Picture& p) {
    return firstGameButton(p).x == 196;
}
// The table with no menu over it (the menus the game was reached through fade out after its start).
bool clearTable(const Picture& p) { return table(p) && buttonFace(p, 140, 125, 490, 143) < 100; }

TEST(ProgramLan, TwoProgramsFindEachOtherOnTheLocalNetworkAndPlayAMatch) {
    const std::string off = mouseTestsOff();
    if (!off.empty()) GTEST_SKIP() << off;
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const auto began = std::chrono::steady_clock::now();
    testsupport::TempDir dir;
    const char* keep = std::getenv("ZZ_SCREENSHOTS");
    const std::string shots = keep && *keep ? keep : dir.path();
    Machine host, guest;
    ASSERT_TRUE(host.seeded && guest.seeded);
    ASSERT_TRUE(host.piped && guest.piped) << "the displays' ready pipes";
    host.display = freeDisplay(0);
    guest.display = freeDisplay(host.display);
    ASSERT_TRUE(host.display > 0 && guest.display > 0);
    Network net({"sh@21:" + host.xvfbScript(dir.path(), "xh.sh"), "sh@22:" + guest.xvfbScript(dir.path(), "xg.sh"),
                 "sh@11:" + host.programScript(dir.path(), "host.sh"),
                 "sh@12:" + guest.programScript(dir.path(), "guest.sh")},
                fs::path(dir.path()) / "nodes.txt");
    // Where the system refuses the namespaces, lan_node says so and ends at once.
    waitFor([&] { return !net.running() || net.text().find("running") != std::string::npos; }, 60);
    if (!net.running() && net.code() == 77) GTEST_SKIP() << net.text();
    ASSERT_TRUE(net.running()) << net.text();

    Picture a, b;
    // The window size the pictures are taken at once the table shows (640 x 480 without ZZ_LAN_WINDOW).
    const auto [wideW, wideH] = pictureWindow();
    int shotW = 640, shotH = 480;
    auto look = [&](const Machine& m, const std::string& name, Picture& pic) {
        return photograph(m.x(), shots, name, pic, shotW, shotH);
    };
    // With ZZ_LAN_WINDOW: the machine's window at that size for a picture (name-wide), then back at
    // 640 x 480 until it shows `what` again for the next click.
    auto widePicture = [&](const Machine& m, const std::string& name, bool (*what)(const Picture&)) {
        if (wideW == 0) return;
        Picture pic;
        ASSERT_TRUE(resize(m.x(), wideW, wideH));
        EXPECT_TRUE(waitFor([&] { return photograph(m.x(), shots, name + "-wide", pic, wideW, wideH) && drawnBeyond(pic); }, 60));
        ASSERT_TRUE(resize(m.x(), 640, 480));
        ASSERT_TRUE(waitFor([&] { return photograph(m.x(), shots, name, pic) && what(pic); }, 60));
    };
    // Waits for what the machine's screen shows, photographing it under the name.
    auto until = [&](const Machine& m, const std::string& name, bool (*what)(const Picture&), int seconds = 120) {
        Picture& pic = &m == &host ? a : b;
        return waitFor([&] { return look(m, name, pic) && what(pic); }, seconds);
    };

    // Both reach the product game's main menu and switch the computer on for their own seat.
    for (Machine* m : {&host, &guest}) {
        Picture& pic = m == &host ? a : b;
        ASSERT_TRUE(reachZibZibMainMenu(m->x(), shots, "lan-0-menu", pic, 240)) << net.text();
        type(m->x(), "MIRKA");
        // " Erweitertes Spiel", then "Netzwerkspiel". A press while the main menu still comes in
        // after the game choice is lost (on a loaded machine it came in for seconds): pressed again
        // until the new-game menu shows.
        ASSERT_TRUE(waitFor(
            [&] {
                click(m->x(), 310, 175);
                return until(*m, "lan-1-new-game", newGameMenu, 10);
            },
            120));
        click(m->x(), 314, 166);
        ASSERT_TRUE(until(*m, "lan-2-network-menu", networkMenu));
    }
    // The host: "Einleiten", "OK": its session screen.
    click(host.x(), 314, 134);
    ASSERT_TRUE(until(host, "lan-3-host-dialog", hostDialog));
    click(host.x(), 372, 293);
    ASSERT_TRUE(until(host, "lan-4-host-session", sessionScreen));
    // The guest: "Teilnehmen", "Verbinden" with the field empty: the search finds the host.
    click(guest.x(), 314, 166);
    ASSERT_TRUE(until(guest, "lan-5-join-dialog", joinDialog));
    click(guest.x(), 383, 209);
    ASSERT_TRUE(until(guest, "lan-6-lan-list", lanList, 60));
    widePicture(guest, "lan-6-lan-list", lanList);
    // "!Teilnehmen" on the chosen row: the guest sits at the host's table, ready.
    click(guest.x(), 300, 306);
    ASSERT_TRUE(until(guest, "lan-7-guest-session", sessionScreen, 60));
    // The host makes it a game of two, one game long, and is ready: its start button shows.
    click(host.x(), 393, 98);
    click(host.x(), 393, 98);
    for (int i = 0; i < 8; ++i) click(host.x(), 393, 141);
    // No points limit: the match is the one game.
    for (int i = 0; i < 8; ++i) click(host.x(), 545, 162);
    click(host.x(), 71, 309);
    ASSERT_TRUE(until(host, "lan-8-both-ready", startButton, 60));
    look(guest, "lan-8-both-ready-guest", b);
    widePicture(host, "lan-8-both-ready", startButton);
    widePicture(guest, "lan-8-both-ready-guest", sessionScreen);
    click(host.x(), 110, 366);
    // The countdown, then the table on both.
    ASSERT_TRUE(until(host, "lan-9-host-table", table, 60));
    ASSERT_TRUE(until(guest, "lan-9-guest-table", table, 60));

    // A chat line typed on the guest: a bubble over the guest's seat on the host's table.
    Picture before;
    ASSERT_TRUE(until(host, "lan-10-before-chat", clearTable, 120));
    before = a;
    // No more clicks from here: both windows take the pictures' size (the table scales with it).
    if (wideW != 0) {
        for (const Machine* m : {&host, &guest}) ASSERT_TRUE(resize(m->x(), wideW, wideH));
        shotW = wideW, shotH = wideH;
        ASSERT_TRUE(waitFor([&] { return look(host, "lan-10-before-chat", before) && drawnBeyond(before); }, 60));
        ASSERT_TRUE(waitFor([&] { return look(guest, "lan-10-before-chat-guest", b) && drawnBeyond(b); }, 60));
        // The host's table once it stands still (the first frames at the new size may still move);
        // the computer's play may keep it moving, and then the last look is compared.
        waitFor([&] {
            Picture now;
            const bool same = look(host, "lan-10-before-chat", now) && changed(now, before, 0, 0, shotW, shotH) < 50;
            before = now;
            return same;
        }, 20);
    }
    key(guest.x(), "H");
    type(guest.x(), "allo Hans");
    key(guest.x(), "Return");
    // Where the guest's bubble shows over the host's table (the table scales with the window).
    const int bx0 = 300 * shotW / 640, bx1 = 400 * shotW / 640, by0 = 50 * shotH / 480, by1 = 80 * shotH / 480;
    EXPECT_TRUE(waitFor([&] { return look(host, "lan-11-bubble", a) && changed(a, before, bx0, by0, bx1, by1) > 150 * shotW / 640; }, 30));
    look(guest, "lan-11-bubble-guest", b);

    // The match to its result: the computer plays both own seats, and at the match's end each
    // program goes back to the game choice, as a program of several games does. Then each is
    // ended as a player ends it, with "Ende" there, and must end cleanly.
    // The choice's buttons are looked for at 640 x 480, where "Ende" is clicked.
    if (wideW != 0) {
        for (const Machine* m : {&host, &guest})
            ASSERT_TRUE(resize(m->x(), 640, 480));
        shotW = 640, shotH = 480;
    }
    const auto tableShown = std::chrono::steady_clock::now();
    for (const Machine* m : {&host, &guest}) {
        const std::string who = m == &host ? "host" : "guest";
        EXPECT_TRUE(until(*m, "lan-12-" + who + "-game-choice", gameChoice, 1200))
            << who << " never came back to the game choice";
        std::printf("the %s came back to the game choice %lld s after the table showed\n", who.c_str(),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::steady_clock::now() - tableShown)
                                               .count()));
    }
    for (const Machine* m : {&host, &guest})
        click(m->x(), 313, 337);  // "Ende"
    const bool bothEnded = waitFor(
        [&] {
            const std::string t = net.text();
            return t.find("3 exit") != std::string::npos && t.find("4 exit") != std::string::npos;
        },
        120);
    const std::string lines = net.text();
    // The programs' own output goes with the pictures: what each said is what a stall is read from.
    if (keep && *keep)
        for (const Machine* m : {&host, &guest}) {
            std::error_code ignored;
            fs::copy_file(m->home.path() + "/log", shots + "/lan-" + (m == &host ? "host" : "guest") + ".log",
                          fs::copy_options::overwrite_existing, ignored);
        }
    EXPECT_TRUE(bothEnded) << lines;
    EXPECT_NE(lines.find("3 exit 0"), std::string::npos) << lines;
    EXPECT_NE(lines.find("4 exit 0"), std::string::npos) << lines;
    net.stop();
    std::printf("the two-program LAN match took %lld s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::steady_clock::now() - began)
                                           .count()));
}

}  // namespace lanprogram
