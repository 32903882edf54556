// LAN discovery between machines on a network of the test's own: the driver lan_node makes a user
// and network namespace with a bridge and one namespace per machine on it (only its loopback and a
// veth with a private /24 address and its default route), so broadcasts, pings and the probe walk
// never reach the machine's own network. Where the system refuses user namespaces these tests
// skip and say why; they never fall back to the machine's network.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace {

struct NodeRun {
    int code = -1;
    std::vector<std::string> lines;
    // The lines of one node without its position.
    std::vector<std::string> of(int node) const {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(node) + " ";
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
    std::vector<std::string> found(int node) const {
        std::vector<std::string> out;
        for (const auto& l : of(node))
            if (l.rfind("found ", 0) == 0) out.push_back(l.substr(6));
        return out;
    }
    // How long the node's search took (-1: it did not say).
    long took(int node) const {
        for (const auto& l : of(node))
            if (l.rfind("took ", 0) == 0) return std::stol(l.substr(5));
        return -1;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
};

std::string nodeProgram();

// A program started by a node of lan_node: a shell script in the test's folder.
std::string script(const std::filesystem::path& dir, const std::string& name, const std::string& body) {
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << body << "\n";
    return file.string();
}

std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream f(file);
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

std::string nodeProgram() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "lan_node";
    self[n] = 0;
    return (std::filesystem::path(self).parent_path() / "lan_node").string();
}

NodeRun runNodes(const std::string& roles) {
    NodeRun r;
    FILE* p = popen((nodeProgram() + " " + roles + " 2>&1").c_str(), "r");
    if (!p) return r;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::string l = line;
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        r.lines.push_back(l);
    }
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

#define RUN_NODES(run, roles)                                                       \
    const NodeRun run = runNodes(roles);                                                \
    if (run.code == 77) GTEST_SKIP() << (run.lines.empty() ? "" : run.lines[0]);   \
    ASSERT_EQ(run.code, 0) << run.all()

// The scan ends at half its 3000 ms once an answer came (the host answers at once: well before
// the time-out), and takes all of it when none comes. A searcher without a default route (node
// 3), for which the system sends 255.255.255.255 nowhere, finds the host all the same by its
// network's own broadcast address.
TEST(LanNamespaces, ABroadcastFindsTheHostInTheOtherNamespace) {
    RUN_NODES(run, "host scan scan-noroute");
    const std::vector<std::string> found = run.found(2);
    ASSERT_EQ(found.size(), 1u) << run.all();
    EXPECT_EQ(found[0].rfind("10.77.0.11 Zib Zib: Runde 1 (1/2", 0), 0u) << found[0];
    EXPECT_GE(run.took(2), 1500) << run.all();
    EXPECT_LT(run.took(2), 3000) << run.all();
    const std::vector<std::string> lines = run.of(3);
    ASSERT_NE(std::find(lines.begin(), lines.end(), "default route none"), lines.end()) << run.all();
    const std::vector<std::string> foundWithoutRoute = run.found(3);
    ASSERT_EQ(foundWithoutRoute.size(), 1u) << run.all();
    EXPECT_EQ(foundWithoutRoute[0].rfind("10.77.0.11 Zib Zib: Runde 1 (1/2", 0), 0u) << foundWithoutRoute[0];
}

TEST(LanNamespaces, AHostWhoseGameRunsStaysSilentAndTheScanTakesItsWholeTime) {
    RUN_NODES(run, "host-running scan");
    EXPECT_TRUE(run.found(2).empty()) << run.all();
    EXPECT_GE(run.took(2), 3000) << run.all();
}

TEST(LanNamespaces, TheSameGameFromTwoHostsGivesTwoLines) {
    RUN_NODES(run, "host:Abend host:Abend scan");
    std::vector<std::string> found = run.found(3);
    ASSERT_EQ(found.size(), 2u) << run.all();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found[0].rfind("10.77.0.11 Zib Zib: Abend (", 0), 0u) << found[0];
    EXPECT_EQ(found[1].rfind("10.77.0.12 Zib Zib: Abend (", 0), 0u) << found[1];
    EXPECT_EQ(found[0].substr(11), found[1].substr(11)) << "one description";
}

// A host that sends its game twice in a row is listed once; of the 71 games it names, 64 are.
TEST(LanNamespaces, AnAnswerRepeatedInARowGivesOneLineAndTheListStopsAt64) {
    RUN_NODES(run, "chatty scan");
    const std::vector<std::string> found = run.found(2);
    ASSERT_EQ(found.size(), 64u) << run.all();
    EXPECT_EQ(found[0].rfind("10.77.0.11 Zib Zib: Doppelt (", 0), 0u) << found[0];
    EXPECT_EQ(found[1].rfind("10.77.0.11 Zib Zib: Spiel 1 (", 0), 0u) << found[1];
    EXPECT_EQ(found[63].rfind("10.77.0.11 Zib Zib: Spiel 63 (", 0), 0u) << found[63];
}

// Each line of the list names the game its host plays, with that game's option texts: found by
// the broadcast (a host answers only a searcher of its own game) and by the probe, which asks
// every host whatever the searcher plays.
TEST(LanNamespaces, EachFoundGameIsNamedAsTheGameItsHostPlays) {
    struct Case {
        const char* roles;
        int searcher;
        const char* line;
    };
    const Case cases[] = {
        {"host/5:Abend scan/5", 2, "10.77.0.11 Doppelkopf: Abend (1/4"},
        {"host/2:Abend scan/2", 2, "10.77.0.11 Schwimmen: Abend (1/2"},
        {"probe-ping@11 host@12/6:Abend", 1, "10.77.0.12 Schafkopf: Abend (1/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roles);
        RUN_NODES(run, c.roles);
        const std::vector<std::string> found = run.found(c.searcher);
        ASSERT_EQ(found.size(), 1u) << run.all();
        EXPECT_EQ(found[0].rfind(c.line, 0), 0u) << found[0];
    }
}

TEST(LanNamespaces, AMachinesOnlyLinksAreItsLoopbackAndItsVeth) {
    RUN_NODES(run, "links");
    EXPECT_EQ(run.of(1), (std::vector<std::string>{"link lo", "link n1"}));
}

// The walk over the 64 neighbours of 10.77.0.11: pinged first where ICMP is granted (the host at
// .12 is the second-to-last neighbour), else each probed over TCP (the host at .43 comes first).
// The join dialog's probe search waits 6000 ms: past a find at the first host, the probes of the
// empty addresses after it (1000 ms each) go on until that wait has passed.
TEST(LanNamespaces, TheProbeWalkFindsAHostAmongTheOwnAddressesNeighbours) {
    struct Case {
        const char* roles;
        const char* ping;
        const char* host;
        long tookFrom;
    };
    const Case cases[] = {
        {"probe-ping@11 host@12", "ping granted", "10.77.0.12 Zib Zib: Runde 2 (", 0},
        {"probe@11 host@43", "ping refused", "10.77.0.43 Zib Zib: Runde 2 (", 6000},
    };
    for (const Case& c : cases) {
        RUN_NODES(run, c.roles);
        const std::vector<std::string> lines = run.of(1);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "own 10.77.0.11"), lines.end()) << run.all();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.ping), lines.end()) << run.all();
        const std::vector<std::string> found = run.found(1);
        ASSERT_EQ(found.size(), 1u) << run.all();
        EXPECT_EQ(found[0].rfind(c.host, 0), 0u) << found[0];
        EXPECT_GE(run.took(1), c.tookFrom) << run.all();
    }
}

TEST(LanNamespaces, APingWaitsFiftyOrAHundredMillisecondsByTheListingsParity) {
    RUN_NODES(run, "pingwait:12 host");
    EXPECT_EQ(run.of(1), (std::vector<std::string>{"ping granted", "peer answers", "nobody 1 silent after 50",
                                                   "nobody 2 silent after 100"}))
        << run.all();
}

// net_peer as a player on the local network: the guest searches with an empty address (the UDP
// broadcast, or the probe of the neighbours where the listener failed), finds the host in the other
// namespace, joins the first game found and plays the match with it to the same totals.
TEST(LanNamespaces, APeerSearchesFindsTheHostJoinsAndPlaysTheMatch) {
    struct Case {
        const char* how;
        const char* flag;
        int hostAt;  // the probe walks the neighbours farthest first: .43 comes first from .11
    };
    const Case cases[] = {{"udp", "", 12}, {"probe", " --probe", 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::TempDir dir;
        const std::string peer = (std::filesystem::path(nodeProgram()).parent_path() / "net_peer").string();
        const std::string host = script(dir.path(), "host.sh",
                                        "exec " + peer + " --host --lan --port-file " + (dir / "port") +
                                            " --out " + (dir / "host.txt") +
                                            " --name Hans --games 1 --max-seconds 150");
        const std::string guest = script(dir.path(), "guest.sh",
                                         "exec " + peer + " --search" + c.flag + " --out " +
                                             (dir / "guest.txt") + " --name Anna --games 1 --max-seconds 150");
        RUN_NODES(run, "sh@11:" + guest + " sh@" + std::to_string(c.hostAt) + ":" + host);
        const std::vector<std::string> h = fileLines(dir / "host.txt"), g = fileLines(dir / "guest.txt");
        ASSERT_FALSE(g.empty()) << run.all();
        const std::string found = "found 10.77.0." + std::to_string(c.hostAt) + " Zib Zib: Netzrunde (";
        EXPECT_EQ(g[0].rfind(found, 0), 0u) << g[0];
        for (const auto* t : {&h, &g}) EXPECT_NE(std::find(t->begin(), t->end(), "done"), t->end()) << run.all();
        auto totals = [](const std::vector<std::string>& t) {
            for (const auto& l : t)
                if (l.rfind("totals", 0) == 0) return l;
            return std::string();
        };
        EXPECT_FALSE(totals(h).empty());
        EXPECT_EQ(totals(h), totals(g));
    }
}

}  // namespace
