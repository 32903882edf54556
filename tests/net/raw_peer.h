// Scripted peers for session tests: raw record sockets on 127.0.0.1 that write and read whole
// records and nothing else, so a test says exactly what the other side of a session sends.
#pragma once
#include <functional>
#include <vector>

#include "net/lobbycs.h"
#include "net/netrecord.h"
#include "platform/socket.h"
#include "support/wait_for.h"

namespace nettest {

// Raises the sockets' events until the condition holds (capped by the test patience).
inline bool pollSocketsUntil(const std::function<bool()>& done) {
    return testsupport::waitFor([&] {
        platform::pollSockets();
        return done();
    });
}

// The records one connection brought so far.
struct RecordInbox {
    lobbycs::Assembly assembly;
    std::vector<TNetzRecord> records;
    void pump(platform::TcpStream* stream) {
        if (!stream) return;
        TNetzRecord r;
        while (lobbycs::readRecord(assembly, *stream, r) >= 1) records.push_back(r);
    }
    // The first record of that kind (and sub-kind, unless -1) that came, or nullptr.
    const TNetzRecord* find(uint8_t kind, int sub = -1) const {
        for (const auto& r : records)
            if (r.kind == kind && (sub < 0 || r.sub == sub)) return &r;
        return nullptr;
    }
    size_t count(uint8_t kind, int sub = -1) const {
        size_t n = 0;
        for (const auto& r : records)
            if (r.kind == kind && (sub < 0 || r.sub == sub)) ++n;
        return n;
    }
};

// A client that joins a session host by hand.
struct RawClient {
    platform::TcpClient socket;
    RecordInbox inbox;
    bool connect(uint16_t port) {
        return socket.open("127.0.0.1", port) && pollSocketsUntil([&] { return socket.isConnected(); });
    }
    bool send(const TNetzRecord& r) { return socket.stream() && lobbycs::sendRecord(r, *socket.stream()); }
    void pump() { inbox.pump(socket.stream().get()); }
    // Polls until a record of the kind has come.
    bool waitFor(uint8_t kind, int sub = -1, size_t count = 1) {
        return pollSocketsUntil([&] {
            pump();
            return inbox.count(kind, sub) >= count;
        });
    }
};

// A host by hand: one listening socket, the connections in the order they came.
struct RawHost {
    platform::TcpServer server;
    std::vector<platform::TcpStreamPtr> connections;
    std::vector<RecordInbox> inboxes;
    bool open() {
        platform::TcpServer::Events ev;
        ev.clientConnected = [this](const platform::TcpStreamPtr& c) {
            connections.push_back(c);
            inboxes.emplace_back();
        };
        server.setEvents(std::move(ev));
        return server.open("127.0.0.1", 0);
    }
    void pump() {
        for (size_t i = 0; i < connections.size(); ++i) inboxes[i].pump(connections[i].get());
    }
    bool waitFor(size_t connection, uint8_t kind, int sub = -1) {
        return pollSocketsUntil([&] {
            pump();
            return connection < inboxes.size() && inboxes[connection].count(kind, sub) >= 1;
        });
    }
    bool send(size_t connection, const TNetzRecord& r) {
        return connection < connections.size() && lobbycs::sendRecord(r, *connections[connection]);
    }
};

}  // namespace nettest
