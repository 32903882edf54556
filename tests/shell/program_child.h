// The real program run in a child of the test process (the same code as the program), on an X
// server of the test's own, telling after each frame step what the test needs to know in a line of
// key=value fields; the test reads the newest line, moves the pointer in small steps the program
// sees, clicks and takes pictures of the screen, as a person does.
//
// The child writes a line only when it differs from the one before. Every line starts with the
// fields the pointer moves wait for: mode (0 menu, 1 game, 2 halted), ptr (the pointer as the
// program knows it) and pickat (where the table last looked under it).
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "framework/ozkapp.h"
#include "platform/window.h"
#include "program_driver.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "shell/mainstep.h"

namespace programtest {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// --- The child ------------------------------------------------------------------------------------

// An element's rectangle in window pixels, as the pointer routing maps the window onto the dialogs.
inline std::string elementRect(TOZKApplication& app, int32_t d, int32_t e) {
    if (!app.isElement(d, e)) return "";
    const TOZKDialog& dl = app.diags.dialogs[d];
    const TOZKElement& el = dl.elements[e];
    const double sx = app.clientWidth / 807.0, sy = app.clientHeight / 607.0;
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(std::lround((dl.x + el.x) * sx)),
                  static_cast<int>(std::lround((dl.top + el.y) * sy)),
                  static_cast<int>(std::lround((dl.x + el.x + el.width) * sx)),
                  static_cast<int>(std::lround((dl.top + el.y + el.height) * sy)));
    return text;
}

inline bool shownDialog(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.diags.dialogs[d].shown;
}

// The element of dialog d with that caption, or 0.
inline int32_t captioned(TOZKApplication& app, int32_t d, const std::string& caption) {
    if (!app.isDialog(d)) return 0;
    for (int32_t e = 1; e <= app.diags.dialogs[d].count; ++e)
        if (app.getCaptionText(d, e) == caption) return e;
    return 0;
}

// The fields every line starts with.
inline std::string pointerFields(TOZKApplication& app) {
    std::ostringstream o;
    o << "mode=" << int(gameMode) << " ptr=" << app.mouseX << "," << app.mouseY << " pickat=" << cg.mousePosKey;
    return o.str();
}

// Runs the program (as its entry does) in this child process and never returns; `line` gives the
// table's line after each frame step (written when it changed). Before the line is asked for the
// first time after the dialogs stand, the player's display options are set to the fastest cards
// and the shortest bubbles, so that the computer seats' turns pass quickly.
[[noreturn]] inline void runProgramChild(const std::string& display, const std::string& home, const std::string& trace,
                                         const std::string& log,
                                         std::function<std::string(TOZKApplication&)> line) {
    if (chdir(sourceDir().c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    setenv("ZZ_BOXES_TO_TERMINAL", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The program speaks German, as the captions the tests look for are.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    if (!std::freopen(log.c_str(), "w", stdout)) _exit(126);
    dup2(fileno(stdout), 2);
    static FILE* out = std::fopen(trace.c_str(), "w");
    if (!out) _exit(126);
    static std::function<std::string(TOZKApplication&)> lineOf;
    lineOf = std::move(line);
    static std::string last;
    mainstep::hooks().observe = [](TOZKApplication& app) {
        static bool chosen = false;
        if (!chosen && catalog::di_anzeige != 0 && app.isElement(catalog::di_anzeige, catalog::anzeige.cardSpeed)) {
            app.setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);   // "Blitzschnell"
            app.setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);  // "Minimal"
            chosen = true;
        }
        const std::string l = lineOf(app);
        if (l == last) return;
        last = l;
        std::fprintf(out, "%s\n", l.c_str());
        std::fflush(out);
    };
    platform::installTerminationHandler();
    exceptions::install();
    const int code = entry::run({}, platform::sdlWindowSystem());
    std::fflush(out);
    _exit(code);
}

// --- The test -------------------------------------------------------------------------------------

// One line of the child's trace: key=value fields.
struct TraceFields {
    std::map<std::string, std::string> fields;
    int get(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? 0 : std::atoi(it->second.c_str());
    }
    bool has(const std::string& key) const { return fields.count(key) != 0; }
    std::string text(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    }
    std::vector<int> numbers(const std::string& key) const {
        std::vector<int> v;
        auto it = fields.find(key);
        if (it == fields.end()) return v;
        std::stringstream s(it->second);
        std::string n;
        while (std::getline(s, n, ','))
            v.push_back(std::atoi(n.c_str()));
        return v;
    }
    Rect rect(const std::string& key) const { return toRect(numbers(key)); }
    static Rect toRect(const std::vector<int>& v) {
        Rect r;
        if (v.size() == 4) r = {v[0], v[1], v[2], v[3]};
        return r;
    }
    std::vector<std::string> list(const std::string& key) const {
        std::vector<std::string> items;
        std::stringstream s(text(key));
        std::string item;
        while (std::getline(s, item, ';'))
            if (!item.empty()) items.push_back(item);
        return items;
    }
};

// The child and its trace as the test sees them. `Fields` reads a line (TraceFields or a type
// derived from it); the child's line is given by `start`.
template <typename Fields = TraceFields>
class ChildProgram {
public:
    ChildProgram(const std::string& display, std::string trace) : display_(display), trace_(std::move(trace)) {}
    ~ChildProgram() { stop(); }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Starts the child on the home folder; false when it could not be made.
    bool start(const std::string& home, const std::string& log, std::function<std::string(TOZKApplication&)> line) {
        child_ = fork();
        if (child_ == 0) runProgramChild(display_, home, trace_, log, std::move(line));
        return child_ > 0;
    }
    // Asks the child to end as the window's close does, and waits for it (killed after a minute).
    void stop() {
        if (child_ <= 0) return;
        kill(child_, SIGTERM);
        if (!waitFor([&] { return waitpid(child_, nullptr, WNOHANG) == child_; }, 60)) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        child_ = -1;
    }
    bool running() { return child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0; }

    Fields table;
    std::string newestLine;
    int lines = 0;

    // The newest line of the trace, when there is one since the last look.
    bool refresh() {
        std::ifstream in(trace_);
        if (!in) return false;
        in.seekg(read_);
        std::string line, newest;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written
            newest = line;
            read_ = in.tellg();
            ++lines;
        }
        if (newest.empty()) return false;
        newestLine = newest;
        table.fields.clear();
        std::stringstream s(newest);
        std::string field;
        while (s >> field)
            if (const size_t eq = field.find('='); eq != std::string::npos)
                table.fields[field.substr(0, eq)] = field.substr(eq + 1);
        return true;
    }
    // Waits, reading the trace, until the condition holds (at most `seconds`, and not past the
    // child's end).
    bool until(const std::function<bool()>& done, int seconds) {
        return waitFor(
                   [&] {
                       refresh();
                       return done() || !running();
                   },
                   seconds) &&
               done();
    }

    bool xdotool(const std::string& args) {
        const std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    // The pointer as the program knows it.
    std::pair<int, int> pointer() const {
        const std::vector<int> p = table.numbers("ptr");
        return p.size() == 2 ? std::make_pair(p[0], p[1]) : std::make_pair(0, 0);
    }
    // The pointer travels to (x, y) in steps of at most 40 pixels, each a motion of the window's
    // pointer that the program has seen before the next one; false when the program missed one.
    bool moveTo(int x, int y) {
        refresh();
        auto [px, py] = pointer();
        for (int guard = 0; guard < 200 && (px != x || py != y); ++guard) {
            const int dx = std::clamp(x - px, -40, 40), dy = std::clamp(y - py, -40, 40);
            if (!xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy))) return false;
            const int tx = px + dx, ty = py + dy;
            if (!until([&] { return pointer() == std::make_pair(tx, ty); }, 30)) return false;
            std::tie(px, py) = pointer();
        }
        // The table's hit test has looked under the pointer where it is now.
        const int key = x / 2 + (y / 2) * 64;
        if (table.get("mode") != 0) until([&] { return table.get("pickat") == key; }, 10);
        return true;
    }
    bool clickAt(const Rect& r) { return moveTo(r.cx(), r.cy()) && xdotool("click 1"); }

private:
    std::string display_, trace_;
    pid_t child_ = -1;
    std::streamoff read_ = 0;
};

}  // namespace programtest
