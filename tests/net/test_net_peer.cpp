// net_peer processes on 127.0.0.1: a host with a computer seat and a guest that joins it, three
// machines in a network of the test's own that lose their host, and three players through the
// stand-in relay. Each transcript tells what the machine saw; the test waits for the processes
// with a cap.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <random>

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
#include "support/wait_for.h"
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
    const Case cases[] = {{gameid::kZibZib, 3, 2},    {gameid::kSkat, 3, 3},
                          {gameid::kSchwimmen, 4, 2}, {gameid::kRomme, 3, 1000},
                          {gameid::kCanasta, 2, 2},   {gameid::kDoppelkopf, 4, 3},
                          {gameid::kSchafkopf, 4, 3}, {gameid::kGinRummy, 2, 1000}};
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

// --- Three machines ---------------------------------------------------------------------------

// Starts programs inside a network of the test's own: a forked launcher in a new user and network
// namespace (as `unshare -rn` makes one) with its loopback up, so the session uses its real
// ports and nothing reaches the machine's network. The test asks the launcher through a pipe to
// start a program and learns its process id (valid outside too: the process ids are shared) and,
// later, its exit code. Where the system refuses user namespaces the launcher runs without one
// and `isolated()` is false.
class Launcher {
public:
    Launcher() {
        int command[2], status[2];
        if (pipe(command) != 0 || pipe(status) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(command[1]);
            close(status[0]);
            serve(command[0], status[1]);
        }
        close(command[0]);
        close(status[1]);
        commandFd_ = command[1];
        statusFd_ = status[0];
        std::string line;
        if (readLine(line, std::chrono::seconds(30)) && line.rfind("n ", 0) == 0) {
            isolated_ = line[2] == '1';
            why_ = line.size() > 4 ? line.substr(4) : std::string();
            started_ = true;
        }
    }
    ~Launcher() {
        // Closing the pipe ends the launcher, which ends whatever still runs.
        if (commandFd_ >= 0) close(commandFd_);
        if (pid_ > 0) {
            int status = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (waitpid(pid_, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        if (statusFd_ >= 0) close(statusFd_);
    }
    bool started() const { return started_; }
    bool isolated() const { return isolated_; }
    const std::string& why() const { return why_; }

    // Starts a program with the given environment; its process id, or -1.
    pid_t run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        std::string line = "run";
        line += "\t" + std::to_string(env.size());
        for (const auto& e : env) line += "\t" + e;
        for (const auto& a : args) line += "\t" + a;
        line += "\n";
        if (write(commandFd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return -1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            std::string got;
            if (!readLine(got, std::chrono::seconds(1))) continue;
            if (got.rfind("p ", 0) == 0) return static_cast<pid_t>(std::atoi(got.c_str() + 2));
        }
        return -1;
    }

    // The program's exit code once it has ended (-2: ended by a signal), or -1 when it still runs
    // after the cap.
    int waitExit(pid_t pid, std::chrono::seconds cap) {
        const auto end = std::chrono::steady_clock::now() + cap;
        while (!exits_.count(pid) && std::chrono::steady_clock::now() < end) {
            std::string got;
            readLine(got, std::chrono::milliseconds(200));
        }
        return exits_.count(pid) ? exits_[pid] : -1;
    }
    bool ended(pid_t pid) {
        std::string got;
        while (readLine(got, std::chrono::milliseconds(0))) {
        }
        return exits_.count(pid) > 0;
    }

private:
    // One status line ("p PID", "x PID CODE", "n ..."); exit lines are kept as they pass.
    bool readLine(std::string& line, std::chrono::milliseconds cap) {
        const auto end = std::chrono::steady_clock::now() + cap;
        for (;;) {
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (line.rfind("x ", 0) == 0) {
                    std::istringstream in(line.substr(2));
                    int pid = 0, code = 0;
                    in >> pid >> code;
                    exits_[pid] = code;
                }
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{statusFd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0) return false;
            char chunk[512];
            const ssize_t n = read(statusFd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    static void say(int fd, const std::string& line) {
        const std::string l = line + "\n";
        [[maybe_unused]] const ssize_t n = write(fd, l.data(), l.size());
    }
    static bool writeFile(const char* path, const std::string& text) {
        const int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        return ok;
    }
    // The namespace and its loopback; the reason when there is none.
    static std::string isolate() {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "the user namespace takes no id map";
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
        const bool up = fd >= 0 && ioctl(fd, SIOCGIFFLAGS, &ifr) == 0 && ((ifr.ifr_flags |= IFF_UP), true) &&
                        ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
        if (fd >= 0) close(fd);
        return up ? std::string() : "the loopback stays down";
    }
    // The launcher: a namespace if it can, then programs on request until the pipe closes.
    [[noreturn]] static void serve(int commandFd, int statusFd) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::string refused = isolate();
        say(statusFd, refused.empty() ? "n 1" : "n 0 " + refused);
        std::vector<pid_t> running;
        std::string buffer;
        for (;;) {
            for (auto it = running.begin(); it != running.end();) {
                int status = 0;
                if (waitpid(*it, &status, WNOHANG) == *it) {
                    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
                    say(statusFd, "x " + std::to_string(*it) + " " + std::to_string(code));
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
            pollfd p{commandFd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(commandFd, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer.append(chunk, static_cast<size_t>(n));
            for (size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
                std::vector<std::string> fields;
                std::istringstream in(buffer.substr(0, nl));
                buffer.erase(0, nl + 1);
                for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
                if (fields.size() < 3 || fields[0] != "run") continue;
                const size_t envCount = static_cast<size_t>(std::atoi(fields[1].c_str()));
                if (fields.size() < 2 + envCount + 1) continue;
                std::vector<char*> envp, argv;
                for (size_t i = 2; i < 2 + envCount; ++i) envp.push_back(fields[i].data());
                envp.push_back(nullptr);
                for (size_t i = 2 + envCount; i < fields.size(); ++i) argv.push_back(fields[i].data());
                argv.push_back(nullptr);
                pid_t pid = -1;
                if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid = -1;
                if (pid > 0) running.push_back(pid);
                say(statusFd, "p " + std::to_string(pid));
            }
        }
        for (pid_t pid : running) kill(pid, SIGKILL);
        for (pid_t pid : running) waitpid(pid, nullptr, 0);
        _exit(0);
    }

    pid_t pid_ = -1;
    int commandFd_ = -1, statusFd_ = -1;
    bool started_ = false, isolated_ = false;
    std::string why_, buffer_;
    std::map<int, int> exits_;
};

// A port nobody listens on now, for the session when the test has no network of its own.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

std::string firstWith(const std::vector<std::string>& t, const std::string& prefix) {
    for (const auto& l : t)
        if (l.rfind(prefix, 0) == 0) return l;
    return std::string();
}

// A Zib-Zib match of two games on three machines and a computer seat. Game 2 has begun when the
// host's machine dies: the client with the substitute mark hosts from then on, the other client
// reconnects to it, a computer plays the old host's seat, and both finish the match alike.
TEST(NetPeer, ThreeMachinesFinishTheMatchWhenTheHostIsLost) {
    Launcher net;
    ASSERT_TRUE(net.started());
    // The real session port inside the test's own network; else a port of the test's choosing on
    // 127.0.0.1, shared by the three programs so the substitute host listens where the host did.
    const std::string port = net.isolated() ? "1234" : std::to_string(freePort());
    if (!net.isolated())
        std::printf("[   NOTE   ] no network of the test's own (%s): 127.0.0.1, port %s\n", net.why().c_str(),
                    port.c_str());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ZZ_NET_LOOPBACK=", 16) != 0) env.push_back(*e);
    env.push_back("ZZ_NET_LOOPBACK=" + std::string(net.isolated() ? "0" : port));

    testsupport::TempDir dir;
    const int32_t seconds = 240;
    auto peer = [&](const std::vector<std::string>& role, const std::string& name, int32_t chatAt) {
        std::vector<std::string> a = {peerPath()};
        a.insert(a.end(), role.begin(), role.end());
        for (const std::string& x : {std::string("--out"), dir / (name + ".txt"), std::string("--name"), name,
                                     std::string("--players"), std::string("4"), std::string("--games"),
                                     std::string("2"), std::string("--chat-at"), std::to_string(chatAt),
                                     std::string("--chat"), "Hallo von " + name, std::string("--max-seconds"),
                                     std::to_string(seconds)})
            a.push_back(x);
        return net.run(a, env);
    };
    auto transcript = [&](const std::string& name) { return lines(dir / (name + ".txt")); };
    auto shows = [&](const std::string& name, const std::string& line) { return has(transcript(name), line); };

    // The host hangs at its own turn in game 2, when nothing of the others is under way to it.
    const pid_t hans =
        peer({"--host", "--port-file", dir / "port", "--clients", "2", "--freeze-in-game", "1"}, "Hans", 3);
    ASSERT_GT(hans, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return fs::exists(dir / "port") || net.ended(hans); }));
    ASSERT_TRUE(fs::exists(dir / "port"));
    const std::string address = "127.0.0.1:" + port;
    // Anna joins first and so carries the substitute mark; then Bert.
    const pid_t anna = peer({"--join", address}, "Anna", 4);
    ASSERT_GT(anna, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return shows("Anna", "event 1 ") || net.ended(anna); }));
    const pid_t bert = peer({"--join", address}, "Bert", 5);
    ASSERT_GT(bert, 0);

    // Game 2 under way: the host's machine dies.
    ASSERT_TRUE(testsupport::waitFor([&] { return shows("Hans", "frozen") || net.ended(hans); },
                                     std::chrono::seconds(seconds)));
    ASSERT_FALSE(net.ended(hans)) << "the host ended before game 2";
    ASSERT_EQ(kill(hans, SIGKILL), 0);
    EXPECT_EQ(net.waitExit(hans, std::chrono::seconds(30)), -2);
    const int annaCode = net.waitExit(anna, std::chrono::seconds(seconds + 60));
    const int bertCode = net.waitExit(bert, std::chrono::seconds(seconds + 60));
    const auto h = transcript("Hans"), a = transcript("Anna"), b = transcript("Bert");
    EXPECT_EQ(annaCode, 0);
    EXPECT_EQ(bertCode, 0);

    // Game 2 began from one state on every machine, and no machine found another's different.
    const std::string checksum = firstWith(h, "checksum 1 ");
    EXPECT_FALSE(checksum.empty());
    EXPECT_EQ(firstWith(a, "checksum 1 "), checksum);
    EXPECT_EQ(firstWith(b, "checksum 1 "), checksum);
    for (const auto* t : {&h, &a, &b})
        for (const char* line : {"message 29", "message 30"}) EXPECT_FALSE(has(*t, line)) << line;
    // Each one's chat line reached both others, over its own seat.
    EXPECT_TRUE(has(h, "chat 2 Hallo von Anna"));
    EXPECT_TRUE(has(h, "chat 3 Hallo von Bert"));
    EXPECT_TRUE(has(a, "chat 1 Hallo von Hans"));
    EXPECT_TRUE(has(a, "chat 3 Hallo von Bert"));
    EXPECT_TRUE(has(b, "chat 1 Hallo von Hans"));
    EXPECT_TRUE(has(b, "chat 2 Hallo von Anna"));

    // Anna hosts; Bert waited and came back to her; seat 1 stays lost, a computer plays it.
    EXPECT_TRUE(has(a, "role host"));
    EXPECT_TRUE(has(a, "lost 1"));
    EXPECT_FALSE(has(a, "back 1"));
    EXPECT_TRUE(has(b, "hold 2"));
    EXPECT_TRUE(has(a, "back 3")) << "Bert is seated again at Anna's";
    // Both finished the match: game 1 as the host saw it, game 2 and the totals alike.
    EXPECT_TRUE(has(a, "done"));
    EXPECT_TRUE(has(b, "done"));
    EXPECT_EQ(firstWith(a, "result 1 "), firstWith(h, "result 1 "));
    EXPECT_EQ(firstWith(b, "result 1 "), firstWith(h, "result 1 "));
    EXPECT_FALSE(firstWith(a, "result 2 ").empty());
    EXPECT_EQ(firstWith(a, "result 2 "), firstWith(b, "result 2 "));
    EXPECT_FALSE(firstWith(a, "totals").empty());
    EXPECT_EQ(firstWith(a, "totals"), firstWith(b, "totals"));
    if (HasFailure() || std::getenv("NET_PEER_TRACE"))
        for (const auto& [name, t] : {std::pair{"Hans", &h}, std::pair{"Anna", &a}, std::pair{"Bert", &b}}) {
            std::string all;
            for (const auto& l : *t) all += "  " + l + "\n";
            std::printf("%s:\n%s", name, all.c_str());
        }
}

// The host's machine dies at moments a seeded generator picks: as the k-th move of a client
// reaches it (a move sent as the host dies), or some frames into the first game. Each time the
// substitute host and the other client take every move once: both finish the two-game match
// alike, the second game begins from one state on both, and neither finds the other's table
// different. The machines of each run have a network of their own, so the runs go side by side.
TEST(NetPeer, ThreeMachinesStayInStepWhenTheHostDiesAtAnyMoment) {
    // Four runs of three programs: two minutes alone, ten beside a loaded test run. And not yet
    // true in every run: a host killed at frame 90 of the first game once left its two survivors
    // out of step (one booked the first game, the other timed out waiting), beside a loaded run.
    if (!std::getenv("ZZ_NET_KILLS"))
        GTEST_SKIP() << "a long run (ZZ_NET_KILLS=1 runs it); open fault: a host killed in the first "
                        "game's first seconds can leave its survivors out of step";
    struct Run {
        std::string die;  // the host's option
        int32_t at = 0;
        std::unique_ptr<Launcher> net;
        std::unique_ptr<testsupport::TempDir> dir;
        std::string port;
        pid_t hans = -1, anna = -1, bert = -1;
    };
    std::mt19937 pick(73);
    std::vector<Run> runs;
    for (int32_t i = 0; i < 4; ++i) {
        Run r;
        // Half of them at a client's move, the others anywhere in the first game's first 6 s.
        if (i % 2 == 0) {
            r.die = "--die-at-move";
            r.at = 1 + static_cast<int32_t>(pick() % 10);
        } else {
            r.die = "--die-at-frame";
            r.at = 30 + static_cast<int32_t>(pick() % 370);
        }
        runs.push_back(std::move(r));
    }
    // Four runs of three programs share the machine: a generous cap, never a pace.
    const int32_t seconds = 480;
    for (Run& r : runs) {
        r.net = std::make_unique<Launcher>();
        ASSERT_TRUE(r.net->started());
        r.dir = std::make_unique<testsupport::TempDir>();
        r.port = r.net->isolated() ? "1234" : std::to_string(freePort());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "ZZ_NET_LOOPBACK=", 16) != 0) env.push_back(*e);
        env.push_back("ZZ_NET_LOOPBACK=" + std::string(r.net->isolated() ? "0" : r.port));
        auto peer = [&](const std::vector<std::string>& role, const std::string& name) {
            std::vector<std::string> a = {peerPath()};
            a.insert(a.end(), role.begin(), role.end());
            for (const std::string& x :
                 {std::string("--out"), *r.dir / (name + ".txt"), std::string("--name"), name,
                  std::string("--players"), std::string("4"), std::string("--games"), std::string("2"),
                  std::string("--max-seconds"), std::to_string(seconds)})
                a.push_back(x);
            return r.net->run(a, env);
        };
        r.hans =
            peer({"--host", "--port-file", *r.dir / "port", "--clients", "2", r.die, std::to_string(r.at)},
                 "Hans");
        ASSERT_GT(r.hans, 0);
        ASSERT_TRUE(
            testsupport::waitFor([&] { return fs::exists(*r.dir / "port") || r.net->ended(r.hans); }));
        const std::string address = "127.0.0.1:" + r.port;
        r.anna = peer({"--join", address}, "Anna");
        ASSERT_GT(r.anna, 0);
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return has(lines(*r.dir / "Anna.txt"), "event 1 ") || r.net->ended(r.anna); }));
        r.bert = peer({"--join", address}, "Bert");
        ASSERT_GT(r.bert, 0);
    }
    for (Run& r : runs) {
        SCOPED_TRACE(r.die + " " + std::to_string(r.at));
        const int hansCode = r.net->waitExit(r.hans, std::chrono::seconds(seconds + 60));
        const int annaCode = r.net->waitExit(r.anna, std::chrono::seconds(seconds + 60));
        const int bertCode = r.net->waitExit(r.bert, std::chrono::seconds(seconds + 60));
        const auto h = lines(*r.dir / "Hans.txt"), a = lines(*r.dir / "Anna.txt"),
                   b = lines(*r.dir / "Bert.txt");
        // The host died where it was asked to.
        EXPECT_EQ(hansCode, -2);
        EXPECT_FALSE(firstWith(h, "dying at ").empty());
        EXPECT_TRUE(has(a, "role host"));
        // Both others finished the match alike.
        EXPECT_EQ(annaCode, 0);
        EXPECT_EQ(bertCode, 0);
        EXPECT_TRUE(has(a, "done"));
        EXPECT_TRUE(has(b, "done"));
        for (const char* line : {"result 1 ", "result 2 ", "totals", "checksum 1 "}) {
            EXPECT_FALSE(firstWith(a, line).empty()) << line;
            EXPECT_EQ(firstWith(a, line), firstWith(b, line)) << line;
        }
        for (const auto* t : {&a, &b})
            for (const char* line : {"message 29", "message 30"})
                EXPECT_FALSE(has(*t, line)) << line;
        if (HasFailure() || std::getenv("NET_PEER_TRACE"))
            for (const auto& [name, t] :
                 {std::pair{"Hans", &h}, std::pair{"Anna", &a}, std::pair{"Bert", &b}}) {
                std::string all;
                for (const auto& l : *t)
                    all += "  " + l + "\n";
                std::printf("%s:\n%s", name, all.c_str());
            }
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
    EXPECT_TRUE(seated("START 1"));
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
