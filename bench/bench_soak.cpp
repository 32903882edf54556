// The whole program's resident memory under a player's hand, on an X server (the environment's
// display, or an Xvfb of its own) with xdotool:
// - BM_SoakPointerAtHumanTurn starts a Zib-Zib game and keeps it at the human's turn with the
//   pointer moving over the table in small steps, printing the resident memory every 10 s;
// - BM_TwoGameMatchPeak plays a whole two-game match with the mouse, to the program's own end
//   after the high score, and reports the program's peak resident memory (the kernel's count of
//   the ended program, so nothing between two looks is missed).
// Both take the window size as arguments (640 x 480, 1280 x 720). They take minutes, so they run
// only when ZZ_SOAK is set; its value is the soak's length in seconds (600 when it is not a
// number):
//   ZZ_SOAK=600 build/zz_bench --benchmark_filter='Soak|Peak'
// Run from the repository folder, with build/zibzib built beside zz_bench. Every click waits for
// the screen it belongs on, found by its pixels; ZZ_SCREENSHOTS=<folder> keeps the screens met.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& done, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return done();
}

bool run(const std::string& cmd) {
    return std::system(cmd.c_str()) == 0;
}

// Why the soak does not run here; empty when it does.
std::string soakOff() {
    if (!std::getenv("ZZ_SOAK")) return "ZZ_SOAK not set (its value: the soak's seconds)";
    if (!run("command -v xdotool >/dev/null 2>&1 && command -v xwdtopnm >/dev/null 2>&1"))
        return "xdotool or netpbm missing";
    return std::string();
}

int soakSeconds() {
    const int s = std::atoi(std::getenv("ZZ_SOAK"));
    return s > 0 ? s : 600;
}

// The program's window (the screen's top left) as RGB rows. Places and boxes are given as in a
// 640 x 480 window: the dialogs and the table keep their height's scale and stay centred across a
// wider window, so x counts from the middle.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    int x(int x640) const { return width / 2 + (x640 - 320) * height / 480; }
    int y(int y480) const { return y480 * height / 480; }
    const unsigned char* at(int px, int py) const { return &rgb[(static_cast<size_t>(py) * width + px) * 3]; }
    // How many pixels of a box (640 x 480 places) pass the test, counted as in a 640 x 480 window.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        long n = 0;
        for (int py = std::max(0, y(y0)); py < std::min(height, y(y1)); ++py)
            for (int px = std::max(0, x(x0)); px < std::min(width, x(x1)); ++px) n += test(at(px, py));
        return static_cast<int>(n * 480 * 480 / (static_cast<long>(height) * height));
    }
    // Pixels of a box where one channel outweighs both others by 30.
    int dominant(int channel, int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1, [channel](const unsigned char* p) {
            return p[channel] > p[(channel + 1) % 3] + 30 && p[channel] > p[(channel + 2) % 3] + 30;
        });
    }
    int white(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    }
    // The golden yellow of the name plate of the seat whose turn it is.
    int golden(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1,
                     [](const unsigned char* p) { return p[0] > 120 && p[1] > 70 && p[2] < 60 && p[0] > p[2] + 90; });
    }
    // The deep blue of a dialog's panel (a result, a box, the menus), also where the cards under
    // it show through.
    static bool panelBlue(const unsigned char* p) {
        return p[2] > 60 && p[2] > p[0] + 55 && p[2] > p[1] + 55 && p[0] < 80 && p[1] < 80;
    }
    int panel(int x0, int y0, int x1, int y1) const { return count(x0, y0, x1, y1, panelBlue); }
    // The light blue of a dialog's button.
    static bool buttonBlue(const unsigned char* p) {
        return p[1] > 60 && p[2] > 110 && p[2] > p[0] + 50 && p[0] < 150;
    }
    // The first (top, then left) or the last (bottom) button inside a box, in window pixels: a
    // run of button blue 40 to 200 places wide (a title bar runs wider) with a dialog's panel on
    // both sides (a card's back lies on the felt), over at least 8 rows.
    bool button(int x0, int y0, int x1, int y1, bool last, int& bx, int& by) const {
        const int minRun = 40 * height / 480, maxRun = 200 * height / 480, minRows = 8 * height / 480;
        int found = 0, top = -1, left = 0, right = 0;
        for (int py = std::max(0, y(y0)); py < std::min(height, y(y1)); ++py) {
            int runLeft = -1, runRight = -1;
            for (int px = std::max(0, x(x0)), start = -1, blues = 0; px <= std::min(width, x(x1)); ++px) {
                // The caption's letters and the rim belong to the button: it runs to the panel.
                const unsigned char* p = at(std::min(px, width - 1), py);
                const bool inside = px < std::min(width, x(x1)) && !panelBlue(p);
                if (inside && start < 0) start = px, blues = 0;
                blues += inside && buttonBlue(p);
                if (!inside && start >= 0) {
                    const bool framed = start >= 3 && px + 2 < width && panelBlue(at(start - 3, py)) &&
                                        panelBlue(at(px + 2, py));
                    if (px - start >= minRun && px - start <= maxRun && framed && 2 * blues >= px - start) {
                        runLeft = start, runRight = px;
                        break;
                    }
                    start = -1;
                }
            }
            if (runLeft >= 0 && top < 0) top = py, left = runLeft, right = runRight;
            if (runLeft < 0 && top >= 0) {
                if (py - top >= minRows) {
                    bx = (left + right) / 2, by = (top + py) / 2, found = 1;
                    if (!last) return true;
                }
                top = -1;
            }
        }
        return found != 0;
    }
};

// The window size a benchmark runs at, its arguments.
struct Window {
    int w = 640, h = 480;
    std::string text() const { return std::to_string(w) + " x " + std::to_string(h); }
};

// One X server and the program on it, in a home folder of its own.
class Session {
public:
    explicit Session(const Window& window) : window_(window) {
        char tmpl[] = "/tmp/zz-soak-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        home_ = tmpl;
        startDisplay();
        if (display_.empty()) return;
        // Settings of a machine that ran before: no hardware test at the start.
        const std::string settings = home_ + "/config/ZibZibDemo";
        fs::create_directories(settings);
        fs::create_directories(home_ + "/share");
        std::string text = readAll("data/openzk/ozkopt.dco");
        const size_t first = text.find("|first|");
        if (first == std::string::npos) return;
        text.replace(first, 7, "|second|");
        std::ofstream(settings + "/ozkopt.dco", std::ios::binary) << text;
        if (!chooseWindow(settings)) return;
        startProgram();
    }
    ~Session() {
        if (program_ > 0) {
            kill(program_, SIGTERM);
            if (!waitFor([&] { return !running(); }, 30)) {
                kill(program_, SIGKILL);
                waitpid(program_, nullptr, 0);
            }
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        std::error_code ec;
        if (!home_.empty()) fs::remove_all(home_, ec);
    }
    std::string problem() const {
        if (home_.empty()) return "no temporary folder";
        if (display_.empty()) return "no X server";
        if (program_ <= 0) return "the program did not start (is " + window_.text() + " in the options' list?)";
        return std::string();
    }
    bool running() {
        if (program_ <= 0) return false;
        int status = 0;
        rusage usage{};
        if (wait4(program_, &status, WNOHANG, &usage) != program_) return true;
        ended_ = true;
        endedWell_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        peakKb_ = usage.ru_maxrss;
        ending_ = WIFSIGNALED(status)
                      ? "the program died of signal " + std::to_string(WTERMSIG(status))
                      : "the program ended with status " + std::to_string(WEXITSTATUS(status));
        program_ = -1;
        return false;
    }
    // How the program ended, empty while it runs.
    const std::string& ending() const { return ending_; }
    bool endedWell() const { return ended_ && endedWell_; }
    // The ended program's peak resident memory in kB, as the kernel counted it.
    long endedPeakKb() const { return peakKb_; }

    // A field of /proc/<pid>/status in kB (VmRSS, VmHWM), 0 when it cannot be read.
    long statusKb(const std::string& field) const {
        std::ifstream in("/proc/" + std::to_string(program_) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
        return 0;
    }

    bool photograph(Picture& pic, const std::string& keepAs = "") const {
        const std::string ppm = home_ + "/screen.ppm";
        const std::string w = std::to_string(window_.w), h = std::to_string(window_.h);
        if (!run("DISPLAY=" + display_ + " xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | " + "pnmcut 0 0 " +
                 w + " " + h + " | pamdepth 255 > '" + ppm + "' 2>/dev/null"))
            return false;
        if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep && !keepAs.empty()) {
            fs::create_directories(keep);
            run("pnmtopng < '" + ppm + "' > '" + std::string(keep) + "/" + keepAs + "-" + w + "x" + h +
                ".png' 2>/dev/null");
        }
        std::ifstream in(ppm, std::ios::binary);
        std::string magic;
        int max = 0;
        in >> magic >> pic.width >> pic.height >> max;
        in.get();
        if (magic != "P6" || pic.width != window_.w || pic.height != window_.h) return false;
        pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
        in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
        return static_cast<size_t>(in.gcount()) == pic.rgb.size();
    }
    // Window pixels.
    void move(int x, int y) const {
        run("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
            " >/dev/null 2>&1");
    }
    // The hover comes before the press, as a hand's does.
    void click(int x, int y) const {
        move(x - 6, y - 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        move(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run("DISPLAY=" + display_ + " xdotool click 1 >/dev/null 2>&1");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // The game choice's "Zib Zib" (its first button), the main menu's "Neues Spiel", the new game's
    // "Starten" (the standard match: four players, two games), and the dealt hand on the table.
    // Each click waits for the screen it belongs on, so a slow start never sends a click to the
    // screen before.
    std::string startGame() {
        Picture pic;
        int bx = 0, by = 0;
        const auto gameChoice = [&] {
            return photograph(pic, "start-1-game-choice") && pic.white(250, 70, 390, 95) > 150 &&
                   pic.button(131, 100, 503, 200, false, bx, by);
        };
        if (!waitFor(gameChoice, 120)) return "no game choice";
        click(bx, by);  // "Zib Zib"
        // The main menu's row of card pictures.
        const auto mainMenu = [&] {
            return photograph(pic, "start-2-main-menu") && pic.white(160, 110, 480, 150) > 1500;
        };
        if (!waitFor(mainMenu, 30)) return "no main menu";
        click(pic.x(200), pic.y(170));  // "Neues Spiel"
        // The new game's title, without the main menu's pictures.
        const auto newGame = [&] {
            return photograph(pic, "start-3-new-game") && pic.white(250, 112, 390, 132) > 200 &&
                   pic.white(160, 110, 480, 150) < 1000 && pic.white(330, 296, 414, 320) > 40;
        };
        if (!waitFor(newGame, 30)) return "no new game dialog";
        click(pic.x(372), pic.y(308));  // "Starten"
        const auto dealt = [&] {
            return photograph(pic, "start-4-dealt") && 280 * 50 - pic.dominant(1, 180, 420, 460, 470) > 3000;
        };
        if (!waitFor(dealt, 90)) return "the hand was never dealt";
        return std::string();
    }

private:
    Window window_;
    std::string home_, display_, ending_;
    pid_t xvfb_ = -1, program_ = -1;
    bool ended_ = false, endedWell_ = false;
    long peakKb_ = 0;

    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The graphics options with the window size chosen from their list.
    bool chooseWindow(const std::string& settings) const {
        std::string graphics = readAll("data/openzk/ozkgraph.dco");
        // The size list's record: its element, a flag, its caption, its chosen entry (1, the
        // first) and its type, then the entries parted by '<'.
        static const std::regex record(R"(\|6\|1\|(\d+)\|640 x 480\|0\|0\|0\|1\|27\|)");
        std::smatch head;
        if (!std::regex_search(graphics, head, record)) return false;
        const size_t at = static_cast<size_t>(head.position(0)), list = at + static_cast<size_t>(head.length(0));
        const size_t found = graphics.find(window_.text(), list);
        if (found == std::string::npos) return false;
        const long index = 1 + std::count(graphics.begin() + static_cast<long>(list),
                                          graphics.begin() + static_cast<long>(found), '<');
        graphics.replace(at, list - at,
                         "|6|1|" + head[1].str() + "|640 x 480|0|0|0|" + std::to_string(index) + "|27|");
        std::ofstream(settings + "/ozkgraph.dco", std::ios::binary) << graphics;
        return true;
    }

    void startDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        // The server picks a free display itself and writes its number when it is ready.
        int ready[2];
        if (pipe(ready) != 0) return;
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (number.find('\n') == std::string::npos && Clock::now() < end) {
            char c[16];
            const ssize_t n = read(ready[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<size_t>(n));
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
            xvfb_ = -1;
            return;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
    }

    void startProgram() {
        const std::string program = fs::read_symlink("/proc/self/exe").parent_path() / "zibzib";
        program_ = fork();
        if (program_ != 0) return;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/share").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ZZ_BOXES_TO_TERMINAL", "1", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "de_DE.UTF-8", 1);
        const std::string log = home_ + "/program.log";
        if (!freopen(log.c_str(), "w", stdout)) _exit(126);
        dup2(fileno(stdout), 2);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
};

double mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

Window windowOf(const benchmark::State& state) {
    Window w;
    w.w = static_cast<int>(state.range(0));
    w.h = static_cast<int>(state.range(1));
    return w;
}

// The human's turn: the plate of seat 1 (bottom right) in its golden yellow.
bool humansTurn(const Picture& pic) {
    return pic.golden(522, 396, 612, 416) > 1000;
}

// A dialog over the table: its deep blue panel across the middle of the window (a game's result,
// the standings), a box in the middle (the high score's congratulation) or the announcement box
// over the hand.
bool dialogUp(const Picture& pic) {
    return pic.panel(180, 130, 460, 320) > 280 * 190 / 2 || pic.panel(220, 210, 420, 290) > 200 * 80 * 6 / 10 ||
           pic.panel(170, 385, 470, 470) > 300 * 85 * 6 / 10;
}

// The table with nothing over it: the felt's green between the left seat and the hand (clear of
// the round buttons at the left edge) and no dialog.
bool tableUp(const Picture& pic) {
    return pic.dominant(1, 70, 312, 150, 380) > 80 * 68 * 8 / 10 && !dialogUp(pic);
}

// The human's turn with the pointer moving: once the computer seats have played up to the human,
// nothing but the pointer changes, so the resident memory must stay where it is.
void BM_SoakPointerAtHumanTurn(benchmark::State& state) {
    if (const std::string off = soakOff(); !off.empty()) {
        state.SkipWithError(off.c_str());
        return;
    }
    Session session(windowOf(state));
    if (const std::string p = session.problem(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    if (const std::string p = session.startGame(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    // The computer seats play up to the human, who then waits for the pointer's click.
    Picture pic;
    if (!waitFor([&] { return session.photograph(pic) && humansTurn(pic); }, 120)) {
        state.SkipWithError("the human's turn never came");
        return;
    }
    session.photograph(pic, "soak-start");
    const int seconds = soakSeconds();
    long first = 0, lowest = 0, highest = 0, last = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto nextReport = start;
        // Small steps to and fro over the hand, the stock and the discard pile: x sweeps 200..460
        // while y sweeps 240..450 at another pace, so the path crosses every card on the way.
        int step = 0;
        const auto wave = [](int n, int from, int span) {
            const int k = n % (2 * span);
            return from + (k < span ? k : 2 * span - k);
        };
        while (Clock::now() - start < std::chrono::seconds(seconds) && session.running()) {
            if (Clock::now() >= nextReport) {
                const long rss = session.statusKb("VmRSS");
                const long t = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
                if (first == 0) first = lowest = highest = rss;
                lowest = std::min(lowest, rss), highest = std::max(highest, rss), last = rss;
                std::fprintf(stderr, "soak %4ld s  resident %7.1f MB\n", t, mb(rss));
                nextReport += std::chrono::seconds(10);
            }
            ++step;
            session.move(pic.x(wave(step * 3, 200, 260)), pic.y(wave(step * 2, 240, 210)));
            if (step == 40) session.photograph(pic, "soak-moving");
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
    session.photograph(pic, "soak-end");
    if (!session.running()) {
        state.SkipWithError("the program ended during the soak");
        return;
    }
    state.counters["first_MB"] = mb(first);
    state.counters["lowest_MB"] = mb(lowest);
    state.counters["highest_MB"] = mb(highest);
    state.counters["last_MB"] = mb(last);
    state.counters["growth_MB_per_min"] = (mb(last) - mb(first)) * 60.0 / seconds;
    state.counters["peak_MB"] = mb(session.statusKb("VmHWM"));
}
BENCHMARK(BM_SoakPointerAtHumanTurn)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A whole match of the standard two games played with the mouse: at the human's turn every hand
// card, the stock and the bar's button under the discard pile ("Ziehe 2 Karten", or "Rot" when a
// jack asks for a suit); over a dialog (a game's result, the standings, the high score's
// congratulation) its button. Zib-Zib's match ends with the program itself after the high score;
// its peak resident memory over all of it is the kernel's count of the ended program.
void BM_TwoGameMatchPeak(benchmark::State& state) {
    if (const std::string off = soakOff(); !off.empty()) {
        state.SkipWithError(off.c_str());
        return;
    }
    Session session(windowOf(state));
    if (const std::string p = session.problem(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    if (const std::string p = session.startGame(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    Picture pic;
    int turns = 0, dialogs = 0;
    long seenPeak = 0;
    // The match's last screen is a dialog on the middle of the table (its result or the high
    // score's congratulation), the program's end its answer.
    bool lastInTheMiddle = false;
    for (auto _ : state) {
        const auto end = Clock::now() + std::chrono::minutes(40);
        // A click goes out only while the screen it is meant for still shows.
        const auto onTable = [&] { return session.photograph(pic) && tableUp(pic); };
        while (session.running() && Clock::now() < end) {
            seenPeak = std::max(seenPeak, session.statusKb("VmHWM"));
            if (!session.photograph(pic)) continue;
            int bx = 0, by = 0;
            if (dialogUp(pic) && pic.button(100, 100, 540, 478, true, bx, by)) {
                // Seen twice at one place: the dialog stands, its fade-in is over.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                int again_x = 0, again_y = 0;
                if (!session.photograph(pic) || !dialogUp(pic) ||
                    !pic.button(100, 100, 540, 478, true, again_x, again_y) || again_x != bx || again_y != by)
                    continue;
                session.photograph(pic, "match-dialog-" + std::to_string(++dialogs));
                lastInTheMiddle = by < pic.y(380);
                session.click(bx, by);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                continue;
            }
            if (!tableUp(pic) || !humansTurn(pic)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                continue;
            }
            ++turns;
            for (int hx = 200; hx <= 440 && onTable(); hx += 40)
                session.click(pic.x(hx), pic.y(445));
            if (onTable()) session.click(pic.x(262), pic.y(242));  // the stock
            if (onTable()) session.click(pic.x(292), pic.y(378));  // the bar's button
        }
    }
    session.running();
    const double peak = mb(std::max(seenPeak, session.endedPeakKb()));
    std::fprintf(stderr, "match peak %.1f MB, %d turns, %d dialogs, %s\n", peak, turns, dialogs,
                 session.ending().empty() ? "still running" : session.ending().c_str());
    state.counters["turns"] = turns;
    state.counters["dialogs"] = dialogs;
    state.counters["peak_MB"] = peak;
    if (!session.endedWell() || !lastInTheMiddle) {
        const std::string why = "the match did not end" + (session.ending().empty() ? "" : ": " + session.ending());
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_TwoGameMatchPeak)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
