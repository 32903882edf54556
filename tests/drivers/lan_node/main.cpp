// lan_node: LAN discovery between machines of a network of its own, for the tests. It makes a user
// and network namespace (as `unshare -rn` does) holding only a bridge, and one namespace per role
// below it, each joined to the bridge by a veth pair, with 10.77.0.<n>/24 (broadcast 10.77.0.255)
// and its default route on the veth: a node's only links are its loopback and its veth, so nothing it sends
// leaves.
//
//   lan_node ROLE[@n][/g][:arg] ...  (n: the node's last address byte, 10 + its position by default;
//                                     g: the game id the node plays, the product game's 0 by default)
//
// Roles: host[:NAME] (hosts its game, named NAME or "Runde <position>"), host-running
// (hosts, its game running), chatty (a host that answers every query with one game twice in a row
// and then with 70 others), scan (the UDP search), scan-noroute (the same on a node without a
// default route: it says "default route none" when it has none), probe / probe-ping (the probe search; with
// ping: ICMP granted to the node's group), pingwait:n (pings node n on the real clock, then an address nobody
// has on a fake one), links, sh:FILE (runs the shell script FILE in the node's namespace: whole programs,
// such as net_peer or the program itself, on a network of their own; the node ends with the script). Every
// node prints lines "<position> <text>". Exit code 0, 1 when a searcher or a script failed, 77 when the
// system refuses user namespaces (the first line says why). SIGTERM ends every node. LAN_NODE_SECONDS in the
// environment replaces the 200 s after which the whole run is cut off.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "net/NetworkServicesX.h"
#include "net/Ping.h"
#include "net/lansearch.h"
#include "net/netports.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "net/udpnet.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

struct Node {
    std::string role, arg;
    int last = 0;
    int game = gameid::kZibZib;
    pid_t pid = 0;
    int control = -1, status = -1;  // parent -> node, node -> parent
    bool hosts() const { return role == "host" || role == "host-running" || role == "chatty"; }
};

volatile sig_atomic_t stopRequested = 0;
void onStop(int) { stopRequested = 1; }

int position = 0;
void say(const std::string& line) {
    std::printf("%d %s\n", position, line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void leave(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

bool run(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

char readByte(int fd) {
    char c = 0;
    while (read(fd, &c, 1) < 0 && errno == EINTR) {
    }
    return c;
}

void writeByte(int fd, char c) {
    while (write(fd, &c, 1) < 0 && errno == EINTR) {
    }
}

std::string address(int last) { return "10.77.0." + std::to_string(last); }

// The program's pieces a node needs: its game, the session with its protocol, its rules and its
// LAN listener; frames that raise the sockets' events on the real clock.
void prepare(int game) {
    cg.gameType = static_cast<uint8_t>(game);
    cg.gs.baseGameType = static_cast<uint8_t>(game);
    netz::createSession();
    netgame::installRules();
    udpnet::install();
    udpnet::setFrameRunner([] {
        platform::pollSockets();
        usleep(2000);
        return true;
    });
}

int hostRole(const Node& n, int status) {
    TNetz& s = *netz::session();
    s.ownPlayerName = "Wirt " + std::to_string(position);
    s.gameName = n.arg.empty() ? "Runde " + std::to_string(position) : n.arg;
    if (!s.createHost(1, false)) {
        say("no host");
        return 1;
    }
    if (n.role == "host-running") s.sessionPhase = 2;
    say("hosting " + address(n.last));
    writeByte(status, 'r');
    signal(SIGTERM, onStop);
    while (!stopRequested) {
        platform::pollSockets();
        usleep(2000);
    }
    return 0;
}

// A rules string of the product game for two players, seat 2 open, under a game name.
std::string rulesOf(const std::string& name) { return std::string("13000011300400500500500500500500") + name; }

// Answers every query on the host's port by hand: "Doppelt" twice, then "Spiel 1" .. "Spiel 70".
int chattyRole(const Node& n) {
    platform::UdpSocket socket;
    std::vector<std::string> answers(2, rulesOf("Doppelt"));
    for (int i = 1; i <= 70; ++i) answers.push_back(rulesOf("Spiel " + std::to_string(i)));
    socket.setReadEvent([&] {
        std::vector<uint8_t> query;
        std::string from;
        uint16_t port = 0;
        if (!socket.receive(query, from, port) || query.empty() || query[0] != 5) return;
        for (const std::string& a : answers) {
            std::vector<uint8_t> d{static_cast<uint8_t>(a.size())};
            d.insert(d.end(), a.begin(), a.end());
            socket.sendTo(from, netports::kLanSearchPort, d.data(), d.size());
        }
    });
    if (!socket.open("", netports::kLanHostPort, true)) {
        say("no listener");
        return 1;
    }
    say("answering " + address(n.last));
    writeByte(n.status, 'r');
    signal(SIGTERM, onStop);
    while (!stopRequested) {
        platform::pollSockets();
        usleep(2000);
    }
    return 0;
}

void printFound(const std::vector<std::string>& descriptions, const std::vector<std::string>& addresses) {
    for (size_t i = 0; i < descriptions.size() && i < addresses.size(); ++i)
        say("found " + addresses[i] + " " + descriptions[i]);
}

// A route to destination 0.0.0.0 in the kernel's table.
bool hasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the column names
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string device, destination;
        if (fields >> device >> destination && destination == "00000000") return true;
    }
    return false;
}

int searchRole(const Node& n) {
    std::vector<std::string> descriptions, addresses;
    const uint32_t start = platform::ticks();
    if (n.role == "scan-noroute") say(std::string("default route ") + (hasDefaultRoute() ? "yes" : "none"));
    if (n.role == "scan" || n.role == "scan-noroute") {
        udpnet::scanLan(descriptions, addresses, std::string(), netgame::kUdpSearchMs);
    } else {
        std::string own;
        NetworkServicesX::getLocalAddress(own);
        say("own " + own);
        say(std::string("ping ") + (Ping::available() ? "granted" : "refused"));
        udpnet::netSearchByProbe = 1;
        netgame::searchLan(*netz::session(), descriptions, addresses);
    }
    printFound(descriptions, addresses);
    say("took " + std::to_string(platform::ticks() - start));
    return 0;
}

int pingRole(const Node& n) {
    say(std::string("ping ") + (Ping::available() ? "granted" : "refused"));
    say(std::string("peer ") + (Ping::ping(address(std::atoi(n.arg.c_str()))) ? "answers" : "silent"));
    // Nobody has .250: the wait is all there is, measured on a fake clock.
    platform::FakeClock fake(1000);
    platform::setClock(&fake);
    for (int counter : {1, 2}) {
        NetworkServicesX::lanScanCounter = counter;
        const uint32_t start = fake.ticks();
        const bool answered = Ping::ping(address(250));
        say("nobody " + std::to_string(counter) + " " + (answered ? "answers" : "silent") + " after " +
            std::to_string(fake.ticks() - start));
    }
    platform::setClock(nullptr);
    return 0;
}

int linksRole() {
    FILE* p = popen("ip -o link show", "r");
    if (!p) return 1;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        // "1: lo: <...": the name after the first ": ", without an "@peer".
        std::string l = line;
        const size_t a = l.find(": ");
        const size_t b = a == std::string::npos ? a : l.find(": ", a + 2);
        if (b == std::string::npos) continue;
        std::string name = l.substr(a + 2, b - a - 2);
        const size_t at = name.find('@');
        if (at != std::string::npos) name.resize(at);
        say("link " + name);
    }
    pclose(p);
    return 0;
}

// A node: its own network namespace, configured once the parent has moved its veth in.
[[noreturn]] void nodeMain(Node& n, int index) {
    position = index;
    signal(SIGTERM, SIG_DFL);
    signal(SIGALRM, SIG_DFL);
    alarm(n.role == "sh" ? 0 : 180);
    if (unshare(CLONE_NEWNET) != 0) {
        say(std::string("no network namespace: ") + std::strerror(errno));
        leave(1);
    }
    writeByte(n.status, 'n');
    if (readByte(n.control) != 'g') leave(1);
    const std::string veth = "n" + std::to_string(index);
    const bool configured = run({"ip", "link", "set", "lo", "up"}) &&
                            run({"ip", "addr", "add", address(n.last) + "/24", "brd", "+", "dev", veth}) &&
                            run({"ip", "link", "set", veth, "up"}) &&
                            (n.role == "scan-noroute" || run({"ip", "route", "add", "default", "dev", veth}));
    if (!configured) {
        say("configuring " + veth + " failed");
        leave(1);
    }
    if (n.role == "probe-ping" || n.role == "pingwait") writeFile("/proc/sys/net/ipv4/ping_group_range", "0 0");
    if (n.role == "sh") {
        // The script starts with the others; it ends its node.
        writeByte(n.status, 'r');
        if (readByte(n.control) != 's') leave(1);
        say("running " + n.arg + " at " + address(n.last));
        std::fflush(stdout);
        execl("/bin/sh", "sh", n.arg.c_str(), static_cast<char*>(nullptr));
        say("cannot run " + n.arg);
        leave(1);
    }
    prepare(n.game);
    if (n.role == "chatty") leave(chattyRole(n));
    if (n.hosts()) leave(hostRole(n, n.status));
    writeByte(n.status, 'r');
    if (readByte(n.control) != 's') leave(1);
    int code = 1;
    if (n.role == "scan" || n.role == "scan-noroute" || n.role == "probe" || n.role == "probe-ping")
        code = searchRole(n);
    else if (n.role == "pingwait")
        code = pingRole(n);
    else if (n.role == "links")
        code = linksRole();
    else
        say("unknown role " + n.role);
    leave(code);
}

}  // namespace

std::vector<Node>* allNodes = nullptr;

// The run is ended: every node goes with it (the scripts' programs get the signal themselves).
void onTerminate(int) {
    if (allNodes)
        for (const Node& n : *allNodes)
            if (n.pid > 0) kill(n.pid, SIGTERM);
}
// The run took too long: the nodes go, and so does the run.
void onAlarm(int) {
    onTerminate(SIGALRM);
    _exit(1);
}

int main(int argc, char** argv) {
    std::vector<Node> nodes;
    allNodes = &nodes;
    for (int i = 1; i < argc; ++i) {
        Node n;
        std::string spec = argv[i];
        const size_t colon = spec.find(':');
        if (colon != std::string::npos) {
            n.arg = spec.substr(colon + 1);
            spec.resize(colon);
        }
        const size_t slash = spec.find('/');
        if (slash != std::string::npos) {
            n.game = std::atoi(spec.c_str() + slash + 1);
            spec.resize(slash);
        }
        if (n.game < 0 || n.game >= gameid::kGameCount) {
            std::fprintf(stderr, "lan_node: no game %d\n", n.game);
            return 2;
        }
        const size_t at = spec.find('@');
        n.last = 10 + static_cast<int>(nodes.size()) + 1;
        if (at != std::string::npos) {
            n.last = std::atoi(spec.c_str() + at + 1);
            spec.resize(at);
        }
        n.role = spec;
        nodes.push_back(n);
    }
    if (nodes.empty()) {
        std::fprintf(stderr, "usage: lan_node ROLE[@n][/g][:arg] ...\n");
        return 2;
    }
    const char* seconds = std::getenv("LAN_NODE_SECONDS");
    alarm(seconds && std::atoi(seconds) > 0 ? static_cast<unsigned>(std::atoi(seconds)) : 200);
    signal(SIGTERM, onTerminate);
    signal(SIGALRM, onAlarm);
    // The user and network namespace of the bridge.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        std::printf("SKIP user namespaces are refused here: %s\n", std::strerror(errno));
        leave(77);
    }
    if (!writeFile("/proc/self/setgroups", "deny") ||
        !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        std::printf("SKIP the user namespace takes no id map: %s\n", std::strerror(errno));
        leave(77);
    }
    if (!run({"ip", "link", "add", "br0", "type", "bridge"}) || !run({"ip", "link", "set", "br0", "up"})) {
        std::printf("SKIP no bridge in the namespace (is iproute2's ip there?)\n");
        leave(77);
    }
    std::fflush(stdout);
    // One namespace per node, its veth moved in once it exists.
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = nodes[i];
        int control[2], status[2];
        if (pipe(control) != 0 || pipe(status) != 0) leave(1);
        n.pid = fork();
        if (n.pid < 0) leave(1);
        if (n.pid == 0) {
            close(control[1]);
            close(status[0]);
            n.control = control[0];
            n.status = status[1];
            nodeMain(n, static_cast<int>(i) + 1);
        }
        close(control[0]);
        close(status[1]);
        n.control = control[1];
        n.status = status[0];
        if (readByte(n.status) != 'n') leave(1);
        const std::string index = std::to_string(i + 1);
        const bool joined = run({"ip", "link", "add", "s" + index, "type", "veth", "peer", "name", "n" + index}) &&
                            run({"ip", "link", "set", "s" + index, "master", "br0"}) &&
                            run({"ip", "link", "set", "s" + index, "up"}) &&
                            run({"ip", "link", "set", "n" + index, "netns", std::to_string(n.pid)});
        if (!joined) {
            std::printf("0 joining node %s failed\n", index.c_str());
            leave(1);
        }
        writeByte(n.control, 'g');
    }
    // The hosts first; then the others start together.
    for (Node& n : nodes)
        if (readByte(n.status) != 'r') leave(1);
    for (Node& n : nodes)
        if (!n.hosts()) writeByte(n.control, 's');
    // Each node is reported as it ends, whichever it is: a script that runs until it is stopped
    // (an X server) must not hold back the line of a program that ended after it was started.
    int code = 0;
    size_t left = 0;
    for (const Node& n : nodes)
        if (!n.hosts()) ++left;
    while (left > 0) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Node& n : nodes) {
            if (n.hosts() || n.pid != ended) continue;
            --left;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) code = 1;
            if (n.role == "sh")
                std::printf("%d exit %d\n", static_cast<int>(&n - nodes.data()) + 1,
                            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            std::fflush(stdout);
        }
    }
    for (Node& n : nodes) {
        if (!n.hosts()) continue;
        kill(n.pid, SIGTERM);
        int status = 0;
        waitpid(n.pid, &status, 0);
    }
    leave(code);
}
