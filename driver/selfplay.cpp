#include "driver/selfplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "driver/driver.h"
#include "driver/games.h"

namespace driver {

namespace {

const char* const kUsage =
    "usage: selfplay --game ID --games N --seed S --levels L1,L2,... [--players P] [--frames-max F] "
    "[--matches] [--option KEY=VALUE ...]";

struct Args {
    int32_t game = -1;
    int32_t games = 0;
    uint32_t seed = 0;
    bool seedGiven = false;
    std::vector<int32_t> levels;
    int32_t players = 0;
    int32_t framesMax = 0;  // 0: the game's own cap
    bool matches = false;
    std::map<std::string, std::string> options;  // the game's own options, handed to its plug
};

// A whole decimal number within [lo, hi].
bool number(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::atoll(text.c_str());
    return out >= lo && out <= hi;
}

bool bad(std::string& why, const std::string& text) {
    why = text;
    return false;
}

bool parse(const std::vector<std::string>& args, Args& a, std::string& why) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& key = args[i];
        if (key == "--matches") {
            a.matches = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            why = key + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        long long v = 0;
        if (key == "--game") {
            if (!number(value, 0, 17, v)) return bad(why, "--game takes a game id 0..17");
            a.game = static_cast<int32_t>(v);
        } else if (key == "--games") {
            if (!number(value, 1, 1000000, v)) return bad(why, "--games takes a count of 1 or more");
            a.games = static_cast<int32_t>(v);
        } else if (key == "--seed") {
            if (!number(value, 0, 4294967295LL, v)) return bad(why, "--seed takes a number 0..4294967295");
            a.seed = static_cast<uint32_t>(v);
            a.seedGiven = true;
        } else if (key == "--players") {
            if (!number(value, 1, 20, v)) return bad(why, "--players takes a count of seats");
            a.players = static_cast<int32_t>(v);
        } else if (key == "--frames-max") {
            if (!number(value, 1, 100000000, v)) return bad(why, "--frames-max takes a count of frames");
            a.framesMax = static_cast<int32_t>(v);
        } else if (key == "--option") {
            const size_t eq = value.find('=');
            if (eq == std::string::npos || eq == 0) return bad(why, "--option takes KEY=VALUE");
            a.options[value.substr(0, eq)] = value.substr(eq + 1);
        } else if (key == "--levels") {
            a.levels.clear();  // the last --levels counts, as with every other option
            size_t start = 0;
            while (start <= value.size()) {
                size_t comma = value.find(',', start);
                std::string item =
                    value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!number(item, 1, 3, v)) return bad(why, "--levels takes levels 1..3 separated by commas");
                a.levels.push_back(static_cast<int32_t>(v));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            why = "unknown argument " + key;
            return false;
        }
    }
    if (a.game < 0 || a.games < 1 || !a.seedGiven || a.levels.empty()) {
        why = "--game, --games, --seed and --levels are needed";
        return false;
    }
    if (a.players == 0) a.players = static_cast<int32_t>(a.levels.size());
    if (a.players != static_cast<int32_t>(a.levels.size())) {
        why = "--levels names " + std::to_string(a.levels.size()) + " seats, --players " +
              std::to_string(a.players);
        return false;
    }
    return true;
}

template <typename T>
std::string joined(const std::vector<T>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i)
        s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}

}  // namespace

int runSelfplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Args a;
    std::string why;
    if (!parse(args, a, why)) {
        err << "selfplay: " << why << "\n" << kUsage << "\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    Driver d;
    d.recording = false;
    Options o;
    o.seed = a.seed;
    o.players = a.players;
    o.levels = a.levels;
    o.framesMax = a.framesMax;
    o.options = a.options;

    int32_t played = 0, finished = 0, hangs = 0;
    std::vector<int32_t> wins(static_cast<size_t>(a.players), 0);
    // Each seat's points over every game: the result that measures the levels in the games whose
    // result names no winner (Schafkopf's teams, the chip games' money against the bank).
    std::vector<int64_t> pointTotals(static_cast<size_t>(a.players), 0);
    bool anyBad = false;
    // Every game gets its line in the one form scripts read; a game that hung has no winner (0)
    // and no points, and why it hung or failed goes to the error stream.
    auto report = [&](const GameOutcome& g) {
        ++played;
        if (g.hung) {
            ++hangs;
            anyBad = true;
            err << "selfplay: game " << played << " hung: " << g.message << "\n";
        } else if (g.failed) {
            anyBad = true;
            err << "selfplay: game " << played << " failed: " << g.message << "\n";
        } else {
            ++finished;
        }
        std::vector<int32_t> points;
        for (int32_t s = 1; s <= a.players && s <= 7; ++s) {
            points.push_back(g.finished ? g.result.points[s] : 0);
            pointTotals[static_cast<size_t>(s - 1)] += points.back();
        }
        const int32_t w = g.finished ? g.result.winner : 0;
        if (!g.hung && !g.failed && w >= 1 && w <= a.players) wins[static_cast<size_t>(w - 1)] += 1;
        out << "game " << played << " winner " << w << " points " << joined(points) << " frames " << g.frames
            << "\n";
    };

    for (int32_t n = 1; n <= a.games; ++n) {
        // Every game (or match) starts afresh; the clock goes on, so each deal is another.
        if (n == 1) {
            if (!d.startMatch(a.game, o, &why)) {
                err << "selfplay: " << why << "\n";
                return 2;
            }
        } else {
            o.seed = d.clock().ticks();
            d.startMatch(a.game, o, &why);
        }
        if (a.matches) {
            for (const GameOutcome& g : d.playMatch())
                report(g);
        } else {
            report(d.playGame());
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.2f", seconds);
    out << "summary games=" << played << " finished=" << finished << " hangs=" << hangs
        << " wins=" << joined(wins) << " seconds=" << secondsText << " points=" << joined(pointTotals) << "\n";
    return anyBad ? 1 : 0;
}

}  // namespace driver
