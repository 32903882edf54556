// The whole program's resident memory under a player's hand, on an X server (the environment's
// display, or an Xvfb of its own) with xdotool:
// - BM_SoakPointerAtHumanTurn starts a Zib-Zib game and keeps it at the human's turn with the
//   pointer moving over the table in small steps, printing the resident memory every 10 s;
// - BM_TwoGameMatchPeak plays a whole two-game match with the mouse and reports the program's
//   peak resident memory.
// They take minutes, so they run only when ZZ_SOAK is set; its value is the soak's length in
// seconds (600 when it is not a number):
//   ZZ_SOAK=600 build/zz_bench --benchmark_filter='Soak|Peak'
// Run from the repository folder, with build/zibzib built beside zz_bench.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The screen's top left 640 x 480 (the program's window) as RGB rows.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Pixels of a box where one channel outweighs both others by 30.
    int dominant(int channel, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = at(x, y);
                n += p[channel] > p[(channel + 1) % 3] + 30 && p[channel] > p[(channel + 2) % 3] + 30;
            }
        return n;
    }
    int white(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = at(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    }
};

// One X server and the program on it, in a home folder of its own.
class Session {
public:
    Session() {
        char tmpl[] = "/tmp/zz-soak-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        home_ = tmpl;
        startDisplay();
        if (display_.empty()) return;
        // Settings of a machine that ran before: no hardware test at the start.
        const std::string settings = home_ + "/config/ZibZibDemo";
        fs::create_directories(settings);
        fs::create_directories(home_ + "/share");
        std::ifstream in("data/openzk/ozkopt.dco", std::ios::binary);
        std::stringstream options;
        options << in.rdbuf();
        std::string text = options.str();
        const size_t first = text.find("|first|");
        if (first == std::string::npos) return;
        text.replace(first, 7, "|second|");
        std::ofstream(settings + "/ozkopt.dco", std::ios::binary) << text;
        startProgram();
    }
    ~Session() {
        if (program_ > 0) {
            kill(program_, SIGTERM);
            if (!waitFor([&] { return waitpid(program_, nullptr, WNOHANG) == program_; }, 30)) {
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
        if (program_ <= 0) return "the program did not start";
        return std::string();
    }
    bool running() {
        if (program_ <= 0) return false;
        int status = 0;
        if (waitpid(program_, &status, WNOHANG) != program_) return true;
        ending_ = WIFSIGNALED(status)
                      ? "the program died of signal " + std::to_string(WTERMSIG(status))
                      : "the program ended with status " + std::to_string(WEXITSTATUS(status));
        program_ = -1;
        return false;
    }
    // How the program ended, empty while it runs.
    const std::string& ending() const { return ending_; }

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
        if (!run("DISPLAY=" + display_ + " xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | " +
                 "pnmcut 0 0 640 480 | pamdepth 255 > '" + ppm + "' 2>/dev/null"))
            return false;
        if (const char* keep = std::getenv("ZZ_SCREENSHOTS"); keep && *keep && !keepAs.empty()) {
            fs::create_directories(keep);
            run("pnmtopng < '" + ppm + "' > '" + std::string(keep) + "/" + keepAs + ".png' 2>/dev/null");
        }
        std::ifstream in(ppm, std::ios::binary);
        std::string magic;
        int max = 0;
        in >> magic >> pic.width >> pic.height >> max;
        in.get();
        if (magic != "P6" || pic.width != 640 || pic.height != 480) return false;
        pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
        in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
        return static_cast<size_t>(in.gcount()) == pic.rgb.size();
    }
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

    // The game choice's "Zib Zib", the main menu's "Neues Spiel", the new game's "Starten" (the
    // standard match: four players, two games), and the dealt hand on the table. Each click waits
    // for the screen it belongs on, so a slow start never sends a click to the screen before.
    std::string startGame() {
        Picture pic;
        const auto gameChoice = [&] {
            return photograph(pic, "start-1-game-choice") && pic.white(250, 70, 390, 95) > 150;
        };
        if (!waitFor(gameChoice, 120)) return "no game choice";
        click(196, 161);  // "Zib Zib"
        // The main menu's row of card pictures.
        const auto mainMenu = [&] {
            return photograph(pic, "start-2-main-menu") && pic.white(160, 110, 480, 150) > 1500;
        };
        if (!waitFor(mainMenu, 30)) return "no main menu";
        click(200, 170);  // "Neues Spiel"
        // The new game's title, without the main menu's pictures.
        const auto newGame = [&] {
            return photograph(pic, "start-3-new-game") && pic.white(250, 112, 390, 132) > 200 &&
                   pic.white(160, 110, 480, 150) < 1000 && pic.white(330, 296, 414, 320) > 40;
        };
        if (!waitFor(newGame, 30)) return "no new game dialog";
        click(372, 308);  // "Starten"
        const auto dealt = [&] {
            return photograph(pic, "start-4-dealt") && 280 * 50 - pic.dominant(1, 180, 420, 460, 470) > 3000;
        };
        if (!waitFor(dealt, 90)) return "the hand was never dealt";
        return std::string();
    }

private:
    std::string home_, display_, ending_;
    pid_t xvfb_ = -1, program_ = -1;

    void startDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        for (int n = 71; n < 99 && display_.empty(); ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string name = ":" + std::to_string(n);
            xvfb_ = fork();
            if (xvfb_ == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); }, 15)) {
                display_ = name;
            } else {
                kill(xvfb_, SIGTERM);
                waitpid(xvfb_, nullptr, 0);
                xvfb_ = -1;
            }
        }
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

// The human's turn with the pointer moving: once the computer seats have played up to the human,
// nothing but the pointer changes, so the resident memory must stay where it is.
void BM_SoakPointerAtHumanTurn(benchmark::State& state) {
    if (const std::string off = soakOff(); !off.empty()) {
        state.SkipWithError(off.c_str());
        return;
    }
    Session session;
    if (const std::string p = session.problem(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    if (const std::string p = session.startGame(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    // The computer seats play up to the human, who then waits for the pointer's click.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    Picture pic;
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
            session.move(wave(step * 3, 200, 260), wave(step * 2, 240, 210));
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
BENCHMARK(BM_SoakPointerAtHumanTurn)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A whole match of the standard two games played with the mouse: every hand card, the stock, the
// bar's button under the discard pile ("Ziehe 2 Karten", or "Rot" when a jack asks for a suit),
// and "Weiter" under a game's result or the high score's congratulation, until the program is back at the
// game choice. The program's peak resident memory over all of it.
void BM_TwoGameMatchPeak(benchmark::State& state) {
    if (const std::string off = soakOff(); !off.empty()) {
        state.SkipWithError(off.c_str());
        return;
    }
    Session session;
    if (const std::string p = session.problem(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    if (const std::string p = session.startGame(); !p.empty()) {
        state.SkipWithError(p.c_str());
        return;
    }
    Picture pic;
    bool ended = false;
    int turns = 0;
    for (auto _ : state) {
        // Back at the game choice: its title over the panel's top rows (a card in flight over a
        // name plate is white too, never blue). Its "Ende" sits where a result's "Weiter" does.
        const auto over = [&] {
            return session.photograph(pic) && pic.white(250, 70, 390, 95) > 150 &&
                   pic.dominant(2, 140, 60, 500, 68) > 2000;
        };
        // Every click first looks whether the match still runs.
        const auto press = [&](int x, int y) {
            if ((ended = ended || over())) return;
            session.click(x, y);
        };
        for (int turn = 1; turn <= 600 && !ended && session.running(); ++turn, ++turns) {
            for (int hx = 200; hx <= 440; hx += 40)
                press(hx, 445);
            press(262, 242);  // the stock
            press(292, 378);  // the bar's button
            press(303, 337);  // "Weiter" under a game's result
            press(302, 268);  // "Weiter" under the high score's congratulation
            // The last box gives way to the game choice after a fade.
            ended = ended || waitFor(over, 3);
        }
    }
    session.photograph(pic, "match-end");
    state.counters["turns"] = turns;
    state.counters["peak_MB"] = mb(session.statusKb("VmHWM"));
    if (!ended) {
        const std::string why =
            "the match did not end" + (session.ending().empty() ? "" : ": " + session.ending());
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_TwoGameMatchPeak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
