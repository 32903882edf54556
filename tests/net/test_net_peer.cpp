// Two net_peer processes on 127.0.0.1: a host with a computer seat and a guest that joins it.
// Each transcript tells what the machine saw; the test waits for the processes with a cap.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/gameid.h"
#include "support/tempdir.h"
#include "tests/net/lobby_standin.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string peerPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "net_peer").string();
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back("ZZ_NET_LOOPBACK=1");
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all = args;
    all.insert(all.begin(), peerPath());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// The process's exit code, or -1 when it has not ended within the cap (it is then killed).
int waitFor(pid_t pid, std::chrono::seconds cap) {
    const auto end = std::chrono::steady_clock::now() + cap;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream f(file);
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

bool has(const std::vector<std::string>& t, const std::string& line) {
    return std::find(t.begin(), t.end(), line) != t.end();
}

struct Match {
    std::vector<std::string> host, guest;
    int hostCode = -1, guestCode = -1;
};

// A host and a guest under way, each sending a chat line at an early turn.
struct Pair {
    fs::path dir;
    pid_t host = -1, guest = -1;
    int32_t seconds = 0;
};

// Starts a host and, once it listens, a guest (extra: the same further arguments for both).
Pair start(const fs::path& dir, int32_t games, int32_t seconds, const std::vector<std::string>& extra = {}) {
    Pair p;
    p.dir = dir;
    p.seconds = seconds;
    const std::string port = (dir / "port").string();
    auto with = [&](std::vector<std::string> a) {
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    p.host = spawn(with({"--host", "--port-file", port, "--out", (dir / "host.txt").string(), "--name", "Hans",
                         "--games", std::to_string(games), "--chat-at", "3", "--chat", "Hallo von Hans",
                         "--max-seconds", std::to_string(seconds)}));
    if (p.host < 0) return p;
    // The host's port, once it listens.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(port) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string number;
    std::ifstream(port) >> number;
    if (!number.empty())
        p.guest = spawn(with({"--join", "127.0.0.1:" + number, "--out", (dir / "guest.txt").string(), "--name", "Anna",
                              "--games", std::to_string(games), "--chat-at", "4", "--chat", "Hallo von Anna",
                              "--max-seconds", std::to_string(seconds)}));
    return p;
}

// Waits for both processes (each with a cap) and reads their transcripts.
Match finish(const Pair& p) {
    Match m;
    const auto cap = std::chrono::seconds(p.seconds + 60);
    if (p.host >= 0) m.hostCode = waitFor(p.host, cap);
    if (p.guest >= 0) m.guestCode = waitFor(p.guest, cap);
    m.host = lines(p.dir / "host.txt");
    m.guest = lines(p.dir / "guest.txt");
    return m;
}

Match play(const fs::path& dir, int32_t games, int32_t seconds, const std::vector<std::string>& extra = {}) {
    return finish(start(dir, games, seconds, extra));
}

// The whole match: the guest is seated, counts down, starts on the host's stock; both tables
// begin each game from the same state, each one's chat line reaches the other over its seat, no
// table finds the other's state different, and both end the match with the same totals.
TEST(NetPeer, HostAndGuestPlayAZibZibMatchToItsEnd) {
    testsupport::TempDir dir;
    const Match m = play(dir.path(), 2, 240);
    EXPECT_EQ(m.hostCode, 0);
    EXPECT_EQ(m.guestCode, 0);
    ASSERT_TRUE(has(m.host, "done"));
    ASSERT_TRUE(has(m.guest, "done"));
    for (const char* line : {"event 1 ", "event 5 3000", "event 4 ", "event 11"}) EXPECT_TRUE(has(m.guest, line)) << line;
    auto first = [](const std::vector<std::string>& t, const std::string& prefix) {
        for (const auto& l : t)
            if (l.rfind(prefix, 0) == 0) return l;
        return std::string();
    };
    EXPECT_EQ(first(m.host, "checksum 0 "), "checksum 0 0_0_000");
    EXPECT_EQ(first(m.guest, "checksum 0 "), "checksum 0 0_0_000");
    EXPECT_FALSE(first(m.host, "checksum 1 ").empty());
    EXPECT_EQ(first(m.host, "checksum 1 "), first(m.guest, "checksum 1 "));
    EXPECT_EQ(first(m.host, "result 2 "), first(m.guest, "result 2 "));
    EXPECT_FALSE(first(m.host, "totals").empty());
    EXPECT_EQ(first(m.host, "totals"), first(m.guest, "totals"));
    EXPECT_TRUE(has(m.host, "chat 2 Hallo von Anna"));
    EXPECT_TRUE(has(m.guest, "chat 1 Hallo von Hans"));
    for (const auto* t : {&m.host, &m.guest})
        for (const char* line : {"message 29", "message 30"}) EXPECT_FALSE(has(*t, line)) << line;
}

// Every other networked game: one game to its result, then the next game's start, the same on
// both tables. The pairs play at once, each on its own port.
TEST(NetPeer, OtherNetworkedGamesPlayTheirFirstGameAlike) {
    struct Case {
        int32_t game, players;
        int32_t limit;  // option 3's number: a match long enough for a second game
    };
    const Case cases[] = {{gameid::kZibZib, 3, 2},   {gameid::kSkat, 3, 3},       {gameid::kSchwimmen, 4, 2},
                          {gameid::kRomme, 3, 1000}, {gameid::kCanasta, 2, 2},    {gameid::kDoppelkopf, 4, 3},
                          {gameid::kSchafkopf, 4, 3}, {gameid::kGinRummy, 2, 2}};
    std::vector<testsupport::TempDir> dirs(std::size(cases));
    std::vector<Pair> pairs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        pairs.push_back(start(dirs[i].path(), c.limit, 150,
                              {"--game", std::to_string(c.game), "--players", std::to_string(c.players), "--results",
                               "1"}));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.game);
        const Match m = finish(pairs[i]);
        EXPECT_EQ(m.hostCode, 0);
        EXPECT_EQ(m.guestCode, 0);
        auto first = [](const std::vector<std::string>& t, const std::string& prefix) {
            for (const auto& l : t)
                if (l.rfind(prefix, 0) == 0) return l;
            return std::string();
        };
        EXPECT_FALSE(first(m.host, "result 1 ").empty());
        EXPECT_EQ(first(m.host, "result 1 "), first(m.guest, "result 1 "));
        EXPECT_FALSE(first(m.host, "started ").empty()) << "the second game starts";
        EXPECT_EQ(first(m.host, "started "), first(m.guest, "started "));
        for (const auto* t : {&m.host, &m.guest})
            for (const char* line : {"message 29", "message 30"}) EXPECT_FALSE(has(*t, line)) << line;
    }
}

// Three players of an internet game through the stand-in relay: the one who opened the game sits
// in seat 1 and does the host's work, the others join its game number; every table begins the
// game from the same state and ends it with the same result, and the relay's keep-alive imposes
// the speeds it may (a speed of 5, a deal of one card at a time) and no others.
TEST(NetPeer, ThreePlayersPlayAZibZibGameThroughARelay) {
    lobbytest::StandIn relay(
        "list GET_STATE answer 5 OK\n"
        "list GET_STATE2 answer 12 Willkommen\n"
        "relay start refresh 2 3 1 1 1 0\n"
        "relay start refresh 5 9 2 7 1 1\n");
    ASSERT_NE(relay.port(), 0);
    testsupport::TempDir dir;
    const std::string server = "127.0.0.1:" + std::to_string(relay.port());
    auto peer = [&](const std::string& name, int32_t game) {
        std::vector<std::string> a = {"--relay", server, "--out", (fs::path(dir.path()) / (name + ".txt")).string(), "--name", name,
                                      "--players", "3", "--games", "1", "--max-seconds", "100"};
        if (game != 0) a.insert(a.end(), {"--relay-game", std::to_string(game)});
        return spawn(a);
    };
    auto seated = [&](const std::string& line) {
        return testsupport::waitFor([&] { return has(relay.requests(), line); }, std::chrono::seconds(60));
    };
    std::vector<pid_t> peers = {peer("Anna", 0)};
    EXPECT_TRUE(seated("JOIN 1 1 Anna"));
    peers.push_back(peer("Bert", 1));
    EXPECT_TRUE(seated("JOIN 1 2 Bert"));
    peers.push_back(peer("Carl", 1));
    EXPECT_TRUE(seated("JOIN 1 3 Carl"));
    std::vector<int> codes;
    for (pid_t p : peers) codes.push_back(waitFor(p, std::chrono::seconds(160)));
    const std::vector<std::string> anna = lines(fs::path(dir.path()) / "Anna.txt"), bert = lines(fs::path(dir.path()) / "Bert.txt"),
                                   carl = lines(fs::path(dir.path()) / "Carl.txt");
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(has(relay.requests(), "START 1"));
    EXPECT_TRUE(has(anna, "playing seat 1 acting host"));
    EXPECT_TRUE(has(bert, "playing seat 2"));
    EXPECT_TRUE(has(carl, "playing seat 3"));
    // The acting host deals: the others start on its word and lay out its stock.
    EXPECT_FALSE(has(anna, "event 4 "));
    for (const auto* t : {&bert, &carl})
        for (const char* line : {"event 1 ", "event 5 3000", "event 4 ", "event 11"}) EXPECT_TRUE(has(*t, line)) << line;
    auto first = [](const std::vector<std::string>& t, const std::string& prefix) {
        for (const auto& l : t)
            if (l.rfind(prefix, 0) == 0) return l;
        return std::string();
    };
    for (const char* prefix : {"checksum 0 ", "result 1 ", "totals"}) {
        EXPECT_FALSE(first(anna, prefix).empty()) << prefix;
        EXPECT_EQ(first(anna, prefix), first(bert, prefix)) << prefix;
        EXPECT_EQ(first(anna, prefix), first(carl, prefix)) << prefix;
    }
    for (const auto* t : {&anna, &bert, &carl}) {
        // speeds <speed> <display time> <dealing> <poker pace> <flight steps> <short> <long>: the
        // display time and the delays are each table's own until the relay imposes them.
        std::vector<std::string> speeds;
        std::istringstream words(first(*t, "speeds "));
        for (std::string w; words >> w;) speeds.push_back(w);
        ASSERT_EQ(speeds.size(), 8u);
        EXPECT_EQ(speeds[1], "5");
        EXPECT_NE(speeds[2], "9");
        EXPECT_EQ(speeds[3], "2");
        EXPECT_NE(speeds[4], "7");
        EXPECT_EQ(speeds[5], "28");
        EXPECT_EQ(std::count_if(t->begin(), t->end(), [](const std::string& l) { return l.rfind("speeds ", 0) == 0; }), 1)
            << "the keep-alive without its flag imposes nothing";
        for (const char* line : {"message 29", "message 30", "done"}) EXPECT_EQ(has(*t, line), line == std::string("done")) << line;
    }
}

}  // namespace
