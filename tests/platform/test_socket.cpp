// The sockets on 127.0.0.1: listening again on a port just left, connecting, reading and writing
// without blocking, a full send buffer, disconnects and refusals as events, sockets closed inside
// their own events, UDP datagrams, and names. Every wait polls until its condition holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "support/wait_for.h"

namespace {

using platform::IoStatus;
using platform::TcpStreamPtr;

bool pollUntil(const std::function<bool()>& done) {
    return testsupport::waitFor([&] {
        platform::pollSockets();
        return done();
    });
}

// A listener on a port the system picks, recording its events.
struct Server {
    platform::TcpServer socket;
    std::vector<TcpStreamPtr> joined, left;
    std::vector<int32_t> errors;
    std::vector<uint8_t> received;
    Server() {
        platform::TcpServer::Events ev;
        ev.clientConnected = [this](const TcpStreamPtr& c) { joined.push_back(c); };
        ev.clientDisconnected = [this](const TcpStreamPtr& c) { left.push_back(c); };
        ev.clientError = [this](const TcpStreamPtr&, int32_t e) { errors.push_back(e); };
        ev.clientRead = [this](const TcpStreamPtr& c) {
            uint8_t buf[100];
            const platform::IoResult r = c->read(buf, sizeof buf);
            if (r.status == IoStatus::done) received.insert(received.end(), buf, buf + r.count);
        };
        socket.setEvents(ev);
        EXPECT_TRUE(socket.open("127.0.0.1", 0));
    }
};

// A client recording its events.
struct Client {
    platform::TcpClient socket;
    int connects = 0, disconnects = 0, reads = 0;
    std::vector<int32_t> errors;
    std::function<void()> onRead;
    Client() {
        platform::TcpClient::Events ev;
        ev.connected = [this] { ++connects; };
        ev.disconnected = [this] { ++disconnects; };
        ev.error = [this](int32_t e) { errors.push_back(e); };
        ev.read = [this] {
            ++reads;
            if (onRead) onRead();
        };
        socket.setEvents(ev);
    }
};

TEST(Sockets, ConnectWriteReadAndDisconnectAsEvents) {
    Server server;
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", server.socket.port()));
    EXPECT_FALSE(client.socket.isConnected());
    ASSERT_TRUE(pollUntil([&] { return client.connects == 1 && server.joined.size() == 1; }));
    EXPECT_EQ(client.socket.localAddress(), "127.0.0.1");
    EXPECT_EQ(server.joined[0]->remoteAddress(), "127.0.0.1");
    const std::string text = "Grüß Gott";
    const platform::IoResult w =
        client.socket.stream()->write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ASSERT_EQ(w.status, IoStatus::done);
    EXPECT_EQ(w.count, text.size());
    ASSERT_TRUE(pollUntil([&] { return server.received.size() == text.size(); }));
    EXPECT_EQ(std::string(server.received.begin(), server.received.end()), text);
    // Nothing waiting: a read says so and does not block.
    uint8_t b;
    EXPECT_EQ(server.joined[0]->read(&b, 1).status, IoStatus::wouldBlock);
    // The client leaves: the server hears it once.
    client.socket.close();
    ASSERT_TRUE(pollUntil([&] { return server.left.size() == 1; }));
    EXPECT_EQ(server.left[0], server.joined[0]);
    EXPECT_TRUE(server.socket.connections().empty());
    EXPECT_TRUE(server.errors.empty());
}

TEST(Sockets, ADroppedConnectionIsADisconnectOnBothSides) {
    Server server;
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", server.socket.port()));
    ASSERT_TRUE(pollUntil([&] { return client.connects == 1 && server.joined.size() == 1; }));
    server.joined[0]->drop();
    EXPECT_FALSE(server.joined[0]->isOpen());
    ASSERT_TRUE(pollUntil([&] { return client.disconnects == 1 && server.left.size() == 1; }));
    EXPECT_FALSE(client.socket.isOpen());
    // Writing into a closed connection fails without a signal that would end the program.
    uint8_t b = 1;
    EXPECT_EQ(server.joined[0]->write(&b, 1).status, IoStatus::failed);
}

TEST(Sockets, WritingToAPeerThatLeftFailsWithoutASignal) {
    Server server;
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", server.socket.port()));
    ASSERT_TRUE(pollUntil([&] { return client.connects == 1 && server.joined.size() == 1; }));
    TcpStreamPtr kept = server.joined[0];
    client.socket.close();
    std::vector<uint8_t> block(4096, 7);
    // The first write may still be taken; a later one meets the peer's reset.
    ASSERT_TRUE(testsupport::waitFor([&] { return kept->write(block.data(), block.size()).status == IoStatus::failed; }));
}

TEST(Sockets, AFullSendBufferSaysWouldBlock) {
    Server server;
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", server.socket.port()));
    ASSERT_TRUE(pollUntil([&] { return client.connects == 1 && server.joined.size() == 1; }));
    // The server never reads this connection (its events are not polled below).
    std::vector<uint8_t> block(1 << 16, 1);
    size_t total = 0;
    platform::IoResult r;
    for (int i = 0; i < 4096; ++i) {
        r = client.socket.stream()->write(block.data(), block.size());
        if (r.status != IoStatus::done) break;
        total += r.count;
    }
    EXPECT_EQ(r.status, IoStatus::wouldBlock) << total << " bytes went out";
}

TEST(Sockets, ARefusedConnectionIsAnErrorEventWithItsNumber) {
    uint16_t port = 0;
    {
        Server gone;
        port = gone.socket.port();
    }
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", port));
    ASSERT_TRUE(pollUntil([&] { return !client.errors.empty(); }));
    EXPECT_EQ(client.errors, std::vector<int32_t>{platform::kSocketRefused});
    EXPECT_EQ(client.connects, 0);
    EXPECT_FALSE(client.socket.isOpen());
}

TEST(Sockets, AListenerTakesThePortALostOneJustLeft) {
    auto first = std::make_unique<Server>();
    const uint16_t port = first->socket.port();
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", port));
    ASSERT_TRUE(pollUntil([&] { return first->joined.size() == 1; }));
    // The listener closes first, so its side of the connection lingers on the port.
    first.reset();
    platform::TcpServer second;
    std::string why;
    EXPECT_TRUE(second.open("127.0.0.1", port, &why)) << why;
    EXPECT_EQ(second.port(), port);
}

TEST(Sockets, ASocketMayBeFreedInsideItsOwnEvent) {
    Server server;
    auto client = std::make_unique<platform::TcpClient>();
    bool connected = false, freed = false;
    platform::TcpClient::Events ev;
    ev.connected = [&] { connected = true; };
    ev.read = [&] {
        uint8_t b[8];
        client->stream()->read(b, sizeof b);
        client.reset();
        freed = true;
    };
    client->setEvents(ev);
    ASSERT_TRUE(client->open("127.0.0.1", server.socket.port()));
    ASSERT_TRUE(pollUntil([&] { return connected && server.joined.size() == 1; }));
    uint8_t b[3] = {1, 2, 3};
    server.joined[0]->write(b, 3);
    ASSERT_TRUE(pollUntil([&] { return freed; }));
    ASSERT_TRUE(pollUntil([&] { return server.left.size() == 1; }));
}

TEST(Sockets, BytesThatRemainAfterAReadEventRaiseItAgainInTheSamePass) {
    Server server;
    Client client;
    ASSERT_TRUE(client.socket.open("127.0.0.1", server.socket.port()));
    ASSERT_TRUE(pollUntil([&] { return client.connects == 1 && server.joined.size() == 1; }));
    std::vector<uint8_t> got;
    client.onRead = [&] {
        uint8_t b[10];
        const platform::IoResult r = client.socket.stream()->read(b, sizeof b);
        if (r.status == IoStatus::done) got.insert(got.end(), b, b + r.count);
    };
    std::vector<uint8_t> hundred(100, 5);
    ASSERT_EQ(server.joined[0]->write(hundred.data(), hundred.size()).count, 100u);
    ASSERT_TRUE(pollUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got.size(), 100u) << "ten reads of ten bytes in the pass that found them";
    // A handler that reads nothing is raised a bounded number of times.
    client.onRead = nullptr;
    client.reads = 0;
    server.joined[0]->write(hundred.data(), 1);
    ASSERT_TRUE(pollUntil([&] { return client.reads > 0; }));
    EXPECT_EQ(client.reads, platform::kReadEventsPerPass);
}

TEST(Sockets, UdpDatagramsArriveAsReadEvents) {
    platform::UdpSocket a, b;
    ASSERT_TRUE(a.open("127.0.0.1", 0, true));
    ASSERT_TRUE(b.open("127.0.0.1", 0, false));
    std::vector<std::vector<uint8_t>> got;
    std::string from;
    uint16_t fromPort = 0;
    b.setReadEvent([&] {
        std::vector<uint8_t> d;
        if (b.receive(d, from, fromPort)) got.push_back(d);
    });
    const uint8_t hello[5] = {'h', 'a', 'l', 'l', 0xF6};
    ASSERT_TRUE(a.sendTo("127.0.0.1", b.port(), hello, 5));
    ASSERT_TRUE(a.sendTo("127.0.0.1", b.port(), hello, 2));
    ASSERT_TRUE(pollUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], std::vector<uint8_t>(hello, hello + 5));
    EXPECT_EQ(got[1].size(), 2u);
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_EQ(fromPort, a.port());
    std::vector<uint8_t> none;
    EXPECT_FALSE(b.receive(none, from, fromPort));
}

// Linux keeps a datagram's refusal (ICMP port unreachable) from a socket without a fixed peer
// unless asked: the UDP socket asks, and raises it as its error event, once.
TEST(Sockets, ARefusedDatagramComesBackAsTheUdpSocketsErrorEvent) {
    uint16_t closed = 0;
    {
        platform::UdpSocket gone;
        ASSERT_TRUE(gone.open("127.0.0.1", 0, false));
        closed = gone.port();
    }
    platform::UdpSocket a;
    ASSERT_TRUE(a.open("127.0.0.1", 0, true));
    std::vector<int32_t> errors;
    int reads = 0;
    a.setErrorEvent([&](int32_t e) { errors.push_back(e); });
    a.setReadEvent([&] {
        std::vector<uint8_t> d;
        std::string from;
        uint16_t port = 0;
        if (a.receive(d, from, port)) ++reads;
    });
    const uint8_t hello[2] = {'h', 'i'};
    ASSERT_TRUE(a.sendTo("127.0.0.1", closed, hello, 2));
    ASSERT_TRUE(pollUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<int32_t>{platform::kSocketRefused});
    // The socket still works, and the refusal is not raised again.
    ASSERT_TRUE(a.sendTo("127.0.0.1", a.port(), hello, 2));
    ASSERT_TRUE(pollUntil([&] { return reads == 1; }));
    EXPECT_EQ(errors.size(), 1u);
}

TEST(Sockets, Names) {
    std::string address;
    EXPECT_TRUE(platform::resolveHost("127.0.0.1", address));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_TRUE(platform::resolveHost("localhost", address));
    EXPECT_EQ(address.rfind("127.", 0), 0u);
    for (const char* bad : {"", "zwei Wörter", "a/b", "x\n"}) EXPECT_FALSE(platform::resolveHost(bad, address)) << bad;
    EXPECT_FALSE(platform::ownAddress().empty());
    const std::vector<std::string> all = platform::resolveHostAll("localhost");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].rfind("127.", 0), 0u);
    EXPECT_EQ(platform::resolveHostAll("10.1.2.3"), std::vector<std::string>{"10.1.2.3"});
    EXPECT_TRUE(platform::resolveHostAll("zwei Wörter").empty());
    EXPECT_EQ(platform::reverseName("127.0.0.1"), "localhost");
    EXPECT_EQ(platform::reverseName("kein Rechner"), "");
    EXPECT_FALSE(platform::localHostName().empty());
    for (const std::string& a : platform::interfaceAddresses()) EXPECT_NE(a.rfind("127.", 0), 0u) << a;
    EXPECT_EQ(platform::socketError(ECONNREFUSED), 10061);
    EXPECT_EQ(platform::socketError(ECONNABORTED), 10053);
}

}  // namespace
