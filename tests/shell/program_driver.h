// The real program under an X server, driven as a user drives it: a display (the environment's
// or an Xvfb of our own), the program started on a home folder of the test's, pictures of the
// screen and clicks of the mouse.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/tempdir.h"

namespace programtest {

namespace fs = std::filesystem;

inline std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : fs::current_path().string();
}

// The program beside the test programs' folder.
inline std::string programPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "zibzib";
}

inline bool waitFor(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A display for the test: the environment's, or an Xvfb of our own (always, with `own`: a test that
// moves the pointer must not share it with the other tests' windows).
class Display {
public:
    explicit Display(bool own = false, const std::string& screen = "1280x1024x24") {
        const char* d = std::getenv("DISPLAY");
        if (d && *d && !own) {
            name_ = d;
            return;
        }
        // The server picks a free display itself and writes its number when it is ready: two tests
        // (or two checkouts) starting servers at once never end up on the same one.
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pid_ > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) <= 0) continue;
            char c[16];
            const ssize_t n = read(ready[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<size_t>(n));
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos) {
            stop();
            return;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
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
    // The program speaks the language of the locale `lang` (German unless a test asks for another)
    // when its key file chooses none; `args` is its command line after its name.
    Program(const std::string& display, const std::string& home, const std::string& shot,
            const std::string& log, const std::string& lang = "de_DE.UTF-8",
            const std::vector<std::string>& args = {}) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(sourceDir().c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
        setenv("ZZ_BOXES_TO_TERMINAL", "1", 1);
        setenv("ZZ_LOADING_SHOT", shot.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang.c_str(), 1);
        // The window system's libraries keep memory to the end; the program's own leaks are
        // checked by the tests on the fake window system.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        FILE* out = freopen(log.c_str(), "w", stdout);
        (void)out;
        dup2(fileno(stdout), 2);
        std::string path = programPath();
        std::vector<char*> argv{path.data()};
        std::vector<std::string> words = args;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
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

inline bool readPpm(const std::string& path, Picture& pic) {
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
inline bool seedSettings(const testsupport::TempDir& home, std::string& settings) {
    settings = home / "config/ZibZibDemo";
    files::makeDirs(settings);
    std::string options;
    if (!files::readText(sourceDir() + "/data/openzk/ozkopt.dco", options)) return false;
    const size_t first = options.find("|first|");
    if (first == std::string::npos) return false;
    options.replace(first, 7, "|second|");
    return files::writeTextAtomic(settings + "/ozkopt.dco", options);
}
// A folder a picture goes into, made when missing (ZZ_SCREENSHOTS may name one that is not there
// yet); one that cannot be made is said on the error stream, once per folder, instead of every
// picture failing without a word.
inline bool pictureFolder(const std::string& folder) {
    std::string why;
    if (files::makeDirs(folder, &why)) return true;
    static std::vector<std::string> said;
    if (std::find(said.begin(), said.end(), folder) == said.end()) {
        said.push_back(folder);
        std::fprintf(stderr, "no pictures: %s\n", why.c_str());
    }
    return false;
}

// The screen of the display, the program's window (width x height) at its top left, as a picture;
// with ZZ_SCREENSHOTS set it is kept there as name.png too, to be looked at.
inline bool photograph(const std::string& display, const std::string& folder, const std::string& name,
                       Picture& pic, int width = 640, int height = 480) {
    if (!pictureFolder(folder)) return false;
    const std::string ppm = folder + "/" + name + ".ppm";
    const std::string cmd = "DISPLAY=" + display +
                            " xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | " +
                            "pnmcut 0 0 " + std::to_string(width) + " " + std::to_string(height) +
                            " | pamdepth 255 > '" + ppm + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0 || !readPpm(ppm, pic)) return false;
    if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep) {
        if (!pictureFolder(keep)) return false;
        const std::string png =
            "pnmtopng < '" + ppm + "' > '" + std::string(keep) + "/" + name + ".png' 2>/dev/null";
        if (std::system(png.c_str()) != 0) return false;
    }
    return true;
}

// The program's window (the only one its display shows) at a size; waits until the window has it.
inline bool resize(const std::string& display, int w, int h) {
    const std::string size = std::to_string(w) + " " + std::to_string(h);
    const std::string cmd = "DISPLAY=" + display + " xdotool search --onlyvisible --name 'Zib Zib' windowsize " +
                            size + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    const std::string check = "DISPLAY=" + display +
                              " xdotool search --onlyvisible --name 'Zib Zib' getwindowgeometry --shell 2>/dev/null"
                              " | grep -q '^WIDTH=" + std::to_string(w) + "$' && DISPLAY=" + display +
                              " xdotool search --onlyvisible --name 'Zib Zib' getwindowgeometry --shell 2>/dev/null"
                              " | grep -q '^HEIGHT=" + std::to_string(h) + "$'";
    return waitFor([&] { return std::system(check.c_str()) == 0; }, 30);
}

// Whether the picture's right part beyond the 640 x 480 corner is drawn (a window grown to its
// new size has drawn a frame there).
inline bool drawnBeyond(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 660; x < p.width; x += 4) {
            const uint8_t* c = p.at(x, y);
            n += c[0] + c[1] + c[2] > 60;
        }
    return n > 200;
}

inline void click(const std::string& display, int x, int y) {
    const std::string move = "DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " +
                             std::to_string(y) + " >/dev/null 2>&1";
    const std::string press = "DISPLAY=" + display + " xdotool click 1 >/dev/null 2>&1";
    // The hover comes before the press, as a hand's does: the table picks what lies under the pointer.
    if (std::system(move.c_str()) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (std::system(press.c_str()) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// In the rules dialog of a first start: the standard rules offer "4 Spieler" and "Spielrunden" at
// "2 Spiele"; one step to the left makes the match a single game.
inline void chooseASingleGame(const std::string& display) {
    click(display, 289, 283);
}

// Pixels of a box where one channel outweighs both others by 30.
inline int dominant(const Picture& pic, int channel, int x0, int y0, int x1, int y1) {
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
inline int white(const Picture& pic, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = pic.at(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}

// Pixels of a box that are not table green: whatever lies on the cloth.
inline int onCloth(const Picture& pic, int x0, int y0, int x1, int y1) {
    return (x1 - x0) * (y1 - y0) - dominant(pic, 1, x0, y0, x1, y1);
}

// Pixels of a box that differ between two pictures by more than a shade.
inline int changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return n;
}

// Pixels of a box in the light blue of an enabled button's face.
inline int buttonFace(const Picture& pic, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = pic.at(x, y);
            n += p[0] > 60 && p[0] < 170 && p[2] > 150 && p[2] > p[0] + 40;
        }
    return n;
}

// What the screen shows, told by the buttons in their places. The narrow menu panel's top button
// ("Einzelspiel") and bottom one ("Zurück"); a file dialog has its list where that top button is.
inline bool newGameMenu(const Picture& p) {
    return buttonFace(p, 245, 125, 385, 143) > 800 && buttonFace(p, 245, 319, 385, 337) > 800;
}
inline bool fileDialog(const Picture& p) {
    return buttonFace(p, 245, 125, 385, 143) < 100 && buttonFace(p, 245, 319, 385, 337) > 800;
}
// The rules dialog's "Starten".
inline bool rulesDialog(const Picture& p) { return buttonFace(p, 352, 350, 430, 367) > 400; }

inline bool hasXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1 && command -v xwdtopnm >/dev/null 2>&1") == 0;
}

// Where the start screen shows its first game button (Zib-Zib's): at the left of three columns
// once the program holds more than ten games, else alone in the middle. {0, 0} while the start
// screen is not shown.
struct ScreenPoint {
    int x = 0, y = 0;
};
inline ScreenPoint firstGameButton(const Picture& pic) {
    // The top edge of the left button of the three columns, which no other layout covers; the
    // rows move up as more games join the choice, so the edge is looked for from the top down.
    for (int top = 118; top <= 152; ++top)
        if (buttonFace(pic, 150, top, 230, top + 6) >= 432) return {196, top + 9};
    if (buttonFace(pic, 250, 160, 405, 181) > 800) return {335, 170};
    return {};
}

// The program of several games opens on the start screen, whose first game button (Zib-Zib's)
// opens Zib-Zib's main menu. Waits for the main menu (its tiles' white card
// pictures), pressing that button whenever the start screen shows; the last picture is kept as
// `name`.
inline bool reachZibZibMainMenu(const std::string& display, const std::string& folder, const std::string& name,
                                Picture& pic, int seconds) {
    return waitFor(
        [&] {
            if (!photograph(display, folder, name, pic)) return false;
            if (white(pic, 160, 110, 480, 150) > 500) return true;
            if (const ScreenPoint b = firstGameButton(pic); b.x != 0) {
                click(display, b.x, b.y);
                // A press taken leaves the start screen; a press lost while it faded in leaves it
                // standing, and the next look presses again.
                waitFor([&] { return photograph(display, folder, name, pic) && firstGameButton(pic).x == 0; }, 10);
            }
            return false;
        },
        seconds);
}

// Why the mouse-driven tests do not run here (they take minutes on the checked build, so they run
// when ZZ_PLAY_GAME is set); empty when they do.
inline std::string mouseTestsOff() {
    if (!std::getenv("ZZ_PLAY_GAME")) return "ZZ_PLAY_GAME not set";
    if (!hasXdotool()) return "xdotool or netpbm missing";
    return std::string();
}

// What a mouse-driven test plays on: a display, and a home folder whose settings come from a
// machine that ran before.
struct MouseSession {
    Display display{true};
    testsupport::TempDir home;
    std::string settings;
    bool seeded = seedSettings(home, settings);
    const std::string& x() const { return display.name(); }
    // What keeps the session from starting the program; empty when nothing does.
    std::string problem() const { return x().empty() ? "no X server" : seeded ? "" : "no settings"; }
};

}  // namespace programtest
