// The Schnapsen computer player's search on fixed positions: nodes per second of a whole search,
// the wall time of one slice at 60 frames per second (p50 and p99 over the slices of a search),
// the frames from the start of a search to the answer at each level, the allocations while the
// search runs, the builder's size and the resident memory before and after a full search; the
// program's first decision (CPU time of each step) and a whole match's peak resident memory, each
// with the tree written whole when it is made (as the program did) beside the tree written as the
// search goes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "platform/clock.h"

namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

// Every allocation of the benchmark program is counted; a search must add none. The replaced
// operators pair malloc with free, which the compiler cannot see across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using schnapsenki::tBaumBuilder;

// The resident memory of the process in MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// "K8 P5": the suit letter (Kreuz, Pik, Herz, Karo as C) and the rank code.
void setPile(int32_t pile, const std::string& names) {
    spieler[pile].count = 0;
    for (size_t i = 0; i + 1 < names.size(); i += 3) {
        const char* suits = "KPHC";
        TCardCode c;
        c.suit = static_cast<int8_t>(std::string(suits).find(names[i]) + 1);
        c.rank = static_cast<int8_t>(names[i + 1] - '0');
        const int32_t n = ++spieler[pile].count;
        spieler[pile].k[n] = TCard();
        spieler[pile].k[n].setCode(c);
    }
    spielerView[pile] = spieler[pile];
}

struct Position {
    const char* name;
    bool variant66, closed;
    const char *hand1, *hand2, *stock, *trump, *trick;
    int32_t hoverCard;  // the human's hovered card: a preview root
};

const Position kPositions[] = {
    {"opening", false, false, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4", "", 0},
    {"after closing", false, true, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6 K4", "", "", 0},
    {"Sechsundsechzig opening", true, false, "H8 C5 P4 K6 P6 H3", "K8 H6 H5 C4 P8 C3", "P5 C7 C8 H4 H7 K7 K5 P7 C6 K3 P3",
     "K4", "", 0},
    {"closed endgame", false, true, "H8 C5 P4 K6", "K8 H6 H5 C4", "", "", "", 0},
    {"preview root", false, false, "H8 C5 P4 K6 P6", "K8 H6 H5 C4 P8", "P5 C7 C8 H4 H7 K7 K5 P7 C6", "K4", "", 1},
};

// A driver's table with the position laid out, the search seat's level and the frame rate.
class Table {
public:
    explicit Table(const Position& p, int32_t level) {
        driver::registerKnownGames();
        driver::Options o;
        o.seed = 1;
        o.players = 2;
        d.startMatch(gameid::kSchnapsen, o);
        for (int32_t s = 1; s <= 2; ++s)
            cg.seats[s].kind = kSeatLocalHuman;
        schnapsenki::setDisplay(schnapsenki::Display());
        schnapsenki::setBuilder(builder());
        // The real clock: the benchmark measures time.
        platform::setClock(nullptr);
        appseam::Framework fw;
        fw.framesPerSecond = [] { return 60.0f; };
        appseam::setFramework(fw);
        setPile(1, p.hand1);
        setPile(2, p.hand2);
        setPile(pileStock, p.stock);
        setPile(schnapsen::pileTrump, p.trump);
        setPile(pileTrick, p.trick);
        setPile(7, "");
        setPile(8, "");
        TSchnapsenState& s = cg.gs.schnapsen;
        s.variant66 = p.variant66 ? 1 : 0;
        s.trumpSuit = kKreuz;
        s.stockClosed = p.closed ? 1 : 0;
        s.closedByPlayer = p.closed && std::string(p.stock).size() > 0 ? 1 : 0;
        s.closer = s.closedByPlayer ? 2 : 0;
        s.closingAllowed = 1;
        s.hoverSeat = p.hoverCard ? 1 : 0;
        s.hoverCard = p.hoverCard;
        cg.gs.akspieler = p.hoverCard ? 1 : 2;
        cg.gs.seatSettings[2][0] = level;
        cg.gs.bl.pendingDecision = 103;
    }
    ~Table() {
        schnapsenki::setBuilder(nullptr);
        driver::unregisterGames();
    }
    static tBaumBuilder* builder() {
        static std::unique_ptr<tBaumBuilder> b = std::make_unique<tBaumBuilder>();
        return b.get();
    }
    driver::Driver d;
};

using Clock = std::chrono::steady_clock;

// A whole search to its end, without a time budget: nodes per second, the allocations inside
// the slices.
void BM_SchnapsenSearch(benchmark::State& state) {
    const Position& p = kPositions[state.range(0)];
    state.SetLabel(p.name);
    Table t(p, 3);
    tBaumBuilder& b = *Table::builder();
    int64_t nodes = 0, allocated = 0;
    double seconds = 0;
    for (auto _ : state) {
        cg.gs.schnapsen.hoverSeat = p.hoverCard ? 1 : 0;
        cg.gs.schnapsen.hoverCard = p.hoverCard;
        schnapsenki::startSearch(p.variant66 ? 8 : 10);
        b.budgetMs = 1 << 30;
        const int64_t before = allocations.load();
        const auto start = Clock::now();
        while (b.state == 1 || b.state == 2)
            schnapsenki::buildSlice();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocated += allocations.load() - before;
        nodes += b.processed;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) / std::max(seconds, 1e-9));
    state.counters["nodes/search"] =
        benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(state.iterations()));
    state.counters["allocs/search"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["builder MB"] = benchmark::Counter(static_cast<double>(sizeof(tBaumBuilder)) / (1024.0 * 1024.0));
    state.counters["builder bytes"] = benchmark::Counter(static_cast<double>(sizeof(tBaumBuilder)));
    state.counters["RSS MB"] = benchmark::Counter(residentMb());
}
BENCHMARK(BM_SchnapsenSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The wall time of each slice of a search at 60 frames per second: p50 and p99 in ms.
void BM_SchnapsenSlice(benchmark::State& state) {
    const Position& p = kPositions[state.range(0)];
    state.SetLabel(p.name);
    Table t(p, 3);
    tBaumBuilder& b = *Table::builder();
    std::vector<double> ms;
    for (auto _ : state) {
        cg.gs.schnapsen.hoverSeat = p.hoverCard ? 1 : 0;
        cg.gs.schnapsen.hoverCard = p.hoverCard;
        schnapsenki::startSearch(p.variant66 ? 8 : 10);
        b.budgetMs = 1 << 30;
        while (b.state == 1 || b.state == 2) {
            const auto start = Clock::now();
            schnapsenki::buildSlice();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["p50 ms"] = benchmark::Counter(at(0.5));
    state.counters["p99 ms"] = benchmark::Counter(at(0.99));
    state.counters["max ms"] = benchmark::Counter(ms.empty() ? 0.0 : ms.back());
}
BENCHMARK(BM_SchnapsenSlice)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Frames (aiStep calls, one a frame) from the start of a search to the computer's answer, at
// each level, on the opening.
void BM_SchnapsenFramesToAnswer(benchmark::State& state) {
    const int32_t level = static_cast<int32_t>(state.range(0));
    Table t(kPositions[0], level);
    int64_t frames = 0;
    for (auto _ : state) {
        schnapsenki::resetSearch();
        cg.gs.bl.inputState = 2;
        cg.gs.bl.mayPlayCard = 1;
        int32_t n = 0;
        while (cg.gs.bl.inputState == 2 && n < 100000) {
            schnapsenki::aiStep();
            ++n;
        }
        frames += n;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SchnapsenFramesToAnswer)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// --- The first decision and a match's peak, tree written whole beside tree written as needed -----

// The thread's CPU time in ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in MB.
double statusMb(const char* key) {
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::string(key).size();
        while (std::fgets(line, sizeof line, f))
            if (std::string(line).compare(0, n, key) == 0) kb = std::atof(line + n);
        std::fclose(f);
    }
    return kb / 1024.0;
}

// The program before: making the tree wrote every node slot at once, 200,001 nodes of 488 bytes
// (93.1 MB resident). Called after the step that made the tree, it writes the slots the search has
// not used yet, leaving the root and its children alone, and as many bytes more as the nodes were
// larger then, held until the tree goes.
constexpr size_t kOldNodeBytes = 488;
std::unique_ptr<char[]> oldNodesRest;
void writeWholeTree(tBaumBuilder& b) {
    for (int32_t s = std::max(b.nodeCount, 0); s < schnapsenki::kMaxNodes; ++s)
        b.nodes[s] = schnapsenki::TBaumNode();
    const size_t rest = (kOldNodeBytes - sizeof(schnapsenki::TBaumNode)) * static_cast<size_t>(schnapsenki::kMaxNodes);
    oldNodesRest.reset(new char[rest]);
    std::memset(oldNodesRest.get(), 0, rest);
    benchmark::DoNotOptimize(oldNodesRest.get());
}

// The resident MB of the tree (with what the larger nodes of before held).
double residentTreeMb() {
    const size_t rest = oldNodesRest ? (kOldNodeBytes - sizeof(schnapsenki::TBaumNode)) * schnapsenki::kMaxNodes : 0;
    return static_cast<double>(schnapsenki::builder()->nodes.residentBytes() + rest) / 1048576.0;
}

// The computer's first decision of a program at level 3 on the opening, 60 frames a second, the
// real clock: the CPU time of every step (one aiStep a frame) from the first to the answer.
// Arg 0: the tree written whole by the first step (the program before); 1: as the search writes.
void BM_SchnapsenFirstDecision(benchmark::State& state) {
    const bool whole = state.range(0) == 0;
    state.SetLabel(whole ? "tree written whole at the first step" : "tree written as the search goes");
    Table t(kPositions[0], 3);
    double first = 0, longest = 0, total = 0, treeMb = 0;
    int64_t steps = 0, nodes = 0;
    for (auto _ : state) {
        schnapsenki::setBuilder(nullptr);
        schnapsenki::useOwnBuilder();
        schnapsenki::releaseOwnBuilder();
        cg.gs.bl.inputState = 2;
        cg.gs.bl.mayPlayCard = 1;
        int32_t n = 0;
        while (cg.gs.bl.inputState == 2 && n < 100000) {
            const bool made = schnapsenki::builder() == nullptr;
            const double start = cpuMs();
            schnapsenki::aiStep();
            if (made && whole && schnapsenki::builder()) writeWholeTree(*schnapsenki::builder());
            const double ms = cpuMs() - start;
            if (n == 0) first += ms;
            longest = std::max(longest, ms);
            total += ms;
            if (schnapsenki::isSearchDone()) {
                treeMb = std::max(treeMb, residentTreeMb());
                nodes += schnapsenki::builder()->nodeCount;
            }
            ++n;
        }
        steps += n;
        schnapsenki::releaseOwnBuilder();
        oldNodesRest.reset();
    }
    schnapsenki::setBuilder(Table::builder());
    const double it = static_cast<double>(state.iterations());
    state.counters["first step ms"] = benchmark::Counter(first / it);
    state.counters["longest step ms"] = benchmark::Counter(longest);
    state.counters["decision ms"] = benchmark::Counter(total / it);
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps) / it);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes) / it);
    state.counters["tree MB"] = benchmark::Counter(treeMb);
}
BENCHMARK(BM_SchnapsenFirstDecision)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// The search's clock in a match runs with the real one: each node charges the real time since the
// node before it (a gap between slices is no search time), so budgets end searches as in the
// program on this machine.
Clock::time_point lastNode;
double chargedMs = 0;
void chargeRealTime() {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - lastNode).count();
    lastNode = now;
    if (ms < 2.0) chargedMs += ms;
    while (chargedMs >= 1.0) {
        platform::sleepMs(1);
        chargedMs -= 1.0;
    }
}

bool wholeTree = false;
double treePeakMb = 0, stepPeakMs = 0;
void measuredAiStep() {
    const bool made = schnapsenki::builder() == nullptr;
    const double start = cpuMs();
    schnapsenki::aiStep();
    if (made && wholeTree && schnapsenki::builder()) writeWholeTree(*schnapsenki::builder());
    stepPeakMs = std::max(stepPeakMs, cpuMs() - start);
    if (schnapsenki::isSearchDone())
        treePeakMb = std::max(treePeakMb, residentTreeMb());
    // The match is over: the tree went, and with it what the larger nodes held.
    if (!schnapsenki::builder()) oldNodesRest.reset();
}

// A whole Schnapsen match (one Bummerl), computer on both seats at level 3, the search on the
// real time of this machine: the process's peak resident memory over the match (the kernel's
// high-water mark, reset at the start), the tree's largest share, the longest step, and whether
// the match's end gave the tree back. Arg 0: the tree written whole when made; 1: as needed.
void BM_SchnapsenMatchPeak(benchmark::State& state) {
    wholeTree = state.range(0) == 0;
    state.SetLabel(wholeTree ? "tree written whole when made" : "tree written as the search goes");
    double peak = 0, start = 0;
    int32_t deals = 0;
    bool givenBack = true;
    for (auto _ : state) {
        driver::registerKnownGames();
        driver::Driver d;
        driver::Options o;
        o.seed = 31;
        o.players = 2;
        o.levels = {3, 3};
        o.options = {{"bummerl", "1"}};
        d.startMatch(gameid::kSchnapsen, o);
        gameentry::Roles roles = gameentry::registered(gameid::kSchnapsen);
        roles.aiStep = measuredAiStep;
        gameentry::registerGame(gameid::kSchnapsen, roles);
        schnapsenki::Display display;
        display.nodeProcessed = chargeRealTime;
        schnapsenki::setDisplay(display);
        treePeakMb = stepPeakMs = 0;
        oldNodesRest.reset();
        start = statusMb("VmRSS:");
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);  // the high-water mark starts again from here
            std::fclose(f);
        }
        deals = static_cast<int32_t>(d.playMatch().size());
        peak = statusMb("VmHWM:");
        oldNodesRest.reset();
        givenBack = givenBack && schnapsenki::builder() == nullptr;
        schnapsenki::setDisplay(schnapsenki::Display());
        driver::unregisterGames();
    }
    state.counters["RSS at start MB"] = benchmark::Counter(start);
    state.counters["peak MB"] = benchmark::Counter(peak);
    state.counters["peak over start MB"] = benchmark::Counter(peak - start);
    state.counters["tree peak MB"] = benchmark::Counter(treePeakMb);
    state.counters["longest step ms"] = benchmark::Counter(stepPeakMs);
    state.counters["deals"] = benchmark::Counter(deals);
    state.counters["tree given back"] = benchmark::Counter(givenBack ? 1 : 0);
}
BENCHMARK(BM_SchnapsenMatchPeak)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
