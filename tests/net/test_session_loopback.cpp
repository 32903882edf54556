// A host and three clients in one process over real sockets on 127.0.0.1: joining, routing by
// destination, records split over many reads and several in one, clients leaving, a refused
// first connection and a host that goes away. Every wait polls the sockets until its condition
// holds, with a generous cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "net/netports.h"
#include "platform/socket.h"
#include "session_fixture.h"
#include "support/scoped_env.h"
#include "support/wait_for.h"

namespace {

using Ints = std::vector<int32_t>;

bool pollUntil(const std::function<bool()>& done) {
    return testsupport::waitFor([&] {
        platform::pollSockets();
        return done();
    });
}

class Loopback : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The host seats every joiner in the next open seat (the protocol's part in a real session).
        onRecord = [this](TNetz& s, const TNetzRecord& r, const platform::TcpStreamPtr& c) {
            if (&s != &host || r.kind != JOINREQ || r.text.str().empty()) return;
            for (int32_t seat = 2; seat <= 8; ++seat)
                if (host.seats[seat].state == nssOpen) {
                    host.seats[seat].state = nssClient;
                    host.seats[seat].socket = c;
                    host.seats[seat].name = r.text.str();
                    seatOf[r.text.str()] = seat;
                    return;
                }
        };
    }

    // The host in seat 1 and three clients that joined it.
    void gather() {
        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        ASSERT_NE(host.serverSocket->port(), 0);
        EXPECT_EQ(host.sessionPhase, 1);
        EXPECT_EQ(host.seats[1].state, nssHost);
        EXPECT_EQ(host.seats[1].name, "Hans");
        const char* names[3] = {"Anna", "Bernd", "Carla"};
        for (int i = 0; i < 3; ++i) {
            clients[i].ownPlayerName = names[i];
            ASSERT_TRUE(clients[i].createClient(host.serverSocket->port(), "127.0.0.1", false));
            EXPECT_EQ(clients[i].sessionPhase, 1);
            EXPECT_TRUE(clients[i].isNetworkGame());
        }
        ASSERT_TRUE(pollUntil([&] { return seatOf.size() == 3; }));
        for (auto& c : clients) EXPECT_EQ(c.connected, 1);
        EXPECT_EQ(std::count(seen[&host].calls.begin(), seen[&host].calls.end(), "sendUniInfo"), 3);
    }
    TNetz& clientIn(int32_t seat) {
        for (auto& c : clients)
            if (seatOf[c.ownPlayerName] == seat) return c;
        return clients[0];
    }
    // The first numbers of the records a session was given.
    Ints numbers(TNetz& s) {
        Ints out;
        for (const auto& r : seen[&s].records) out.push_back(r.number1);
        return out;
    }

    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    TNetz host;
    TNetz clients[3];
    std::map<std::string, int32_t> seatOf;
};

TEST_F(Loopback, TheHostRoutesEachDestinationToItsClients) {
    gather();
    auto send = [&](uint8_t dest, int32_t number, int32_t originSeat) {
        EXPECT_TRUE(host.sendRecord(record(CHATMSG, dest, number), originSeat ? host.seats[originSeat].socket : nullptr));
    };
    send(ndAll, 10, 0);
    send(ndAllButOrigin, 11, 3);
    send(ndAllButOrigin, 12, 0);
    send(ndSeat, 13, 4);
    send(ndReply, 14, 2);
    send(ndAll, 99, 0);  // the last: once everyone has it, everything sent before has arrived
    ASSERT_TRUE(pollUntil([&] {
        for (auto& c : clients)
            if (numbers(c).empty() || numbers(c).back() != 99) return false;
        return true;
    }));
    EXPECT_EQ(numbers(clientIn(2)), (Ints{10, 11, 12, 14, 99}));
    EXPECT_EQ(numbers(clientIn(3)), (Ints{10, 12, 99}));
    EXPECT_EQ(numbers(clientIn(4)), (Ints{10, 11, 12, 13, 99}));
    // A client writes to its one connection, whatever the destination says.
    TNetz& bernd = clientIn(3);
    bernd.ownSeat = 3;
    clock.advance(500);
    for (uint8_t dest : {ndAll, ndSeat, ndHost}) EXPECT_TRUE(bernd.sendRecord(record(CGINPUT, dest, 20 + dest), nullptr));
    ASSERT_TRUE(pollUntil([&] { return numbers(host).size() >= 3 + 3; }));
    const Ints got = numbers(host);
    EXPECT_EQ(Ints(got.end() - 3, got.end()), (Ints{20, 22, 24}));
    EXPECT_EQ(seen[&host].origins.back(), host.seats[3].socket);
    EXPECT_EQ(bernd.seats[3].lastTraffic, platform::ticks()) << "a client renews its own seat's tick at every send";
}

TEST_F(Loopback, ARecordSentByteByByteArrivesWholeAndSeveralAtOnceInOnePass) {
    gather();
    platform::TcpClient raw;
    ASSERT_TRUE(raw.open("127.0.0.1", host.serverSocket->port()));
    ASSERT_TRUE(pollUntil([&] { return raw.isConnected(); }));
    const size_t before = seen[&host].records.size();
    const std::vector<uint8_t> one = netrecord::encode(record(JOINREQ, ndHost, 77, ""));
    for (uint8_t b : one) {
        ASSERT_EQ(raw.stream()->write(&b, 1).count, 1u);
        platform::pollSockets();
    }
    ASSERT_TRUE(pollUntil([&] { return seen[&host].records.size() == before + 1; }));
    EXPECT_EQ(seen[&host].records.back().number1, 77);
    EXPECT_GT(seen[&host].logs.size(), 10u) << "its parts came in many read events";

    // Three records written at once are all handled in the pass that finds the first.
    std::vector<uint8_t> three;
    for (int32_t n : {1, 2, 3}) {
        const std::vector<uint8_t> w = netrecord::encode(record(CHATMSG, ndHost, n));
        three.insert(three.end(), w.begin(), w.end());
    }
    ASSERT_EQ(raw.stream()->write(three.data(), three.size()).count, three.size());
    size_t after = before + 1;
    ASSERT_TRUE(testsupport::waitFor([&] {
        platform::pollSockets();
        after = seen[&host].records.size();
        return after > before + 1;
    }));
    EXPECT_EQ(after, before + 4);
    EXPECT_EQ(numbers(host).back(), 3);
}

TEST_F(Loopback, ClientsLeavingFreeTheirSeatsBeforeTheGame) {
    gather();
    TNetz& carla = clientIn(4);
    carla.leaving = 1;
    carla.closeClient();
    EXPECT_EQ(carla.sessionPhase, 0);
    EXPECT_FALSE(carla.isNetworkGame());
    EXPECT_EQ(seen[&carla].events, Ints{3});
    ASSERT_TRUE(pollUntil([&] { return host.seats[4].state == nssOpen; }));
    EXPECT_TRUE(host.seats[4].name.empty());
    EXPECT_EQ(seen[&host].events, Ints{2});
    EXPECT_EQ(seen[&host].calls.back(), "sendGameInfo");
}

TEST_F(Loopback, ClientsLosingTheHostHandOverToTheSubstitute) {
    gather();
    host.closeHost();
    EXPECT_EQ(host.sessionPhase, 0);
    EXPECT_FALSE(host.isNetworkGame());
    EXPECT_EQ(seen[&host].events, Ints{3});
    ASSERT_TRUE(pollUntil([&] {
        for (auto& c : clients)
            if (seen[&c].calls.empty() || seen[&c].calls.back() != "handOverToSubstitute") return false;
        return true;
    }));
}

TEST_F(Loopback, ARefusedFirstConnectionShows101AndEndsTheSession) {
    // A port nobody listens on: one the system just handed out and took back.
    uint16_t port = 0;
    {
        platform::TcpServer probe;
        ASSERT_TRUE(probe.open("127.0.0.1", 0));
        port = probe.port();
    }
    TNetz lone;
    ASSERT_TRUE(lone.createClient(port, "127.0.0.1", false));
    EXPECT_EQ(lone.sessionPhase, 1);
    ASSERT_TRUE(pollUntil([&] { return !seen[&lone].events.empty(); }));
    EXPECT_EQ(seen[&lone].errors, (Ints{101, 101}));
    EXPECT_EQ(seen[&lone].events, (Ints{3, 3, 14}));
    EXPECT_EQ(lone.sessionPhase, 0);
    EXPECT_FALSE(lone.isNetworkGame());
}

TEST_F(Loopback, APortAnotherProgramHoldsLeavesTheSessionAsItWas) {
    platform::TcpServer other;
    ASSERT_TRUE(other.open("127.0.0.1", 0));
    testsupport::ScopedEnv taken("ZZ_NET_LOOPBACK", std::to_string(other.port()));
    TNetz s;
    s.sessionPhase = 0;
    EXPECT_FALSE(s.createHost(1, false));
    EXPECT_FALSE(s.isNetworkGame());
    EXPECT_EQ(s.sessionPhase, 0);
    EXPECT_EQ(s.ownSeat, 0);
    EXPECT_FALSE(s.serverSocket);
}

TEST_F(Loopback, HostingTwiceIsRefusedAndAClientCannotConnectTwice) {
    gather();
    const uint16_t port = host.serverSocket->port();
    EXPECT_FALSE(host.createHost(1, false));
    EXPECT_EQ(host.serverSocket->port(), port);
    clients[0].sessionPhase = 2;
    EXPECT_FALSE(clients[0].createClient(port, "127.0.0.1", true));
    EXPECT_EQ(clients[0].sessionPhase, 2) << "keepCache keeps the phase";
    EXPECT_FALSE(clients[0].createClient(port, "127.0.0.1", false));
    EXPECT_EQ(clients[0].sessionPhase, 1);
}

}  // namespace
