// A stream for tests: the bytes a read gets come in the pieces the test chooses, and a write
// takes only as much as the test lets it (none: the buffer is full).
#pragma once
#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "platform/socket.h"

namespace platform {

class FakeStream : public TcpStream {
public:
    // Bytes the peer sent, arriving as one piece (a read never takes past the end of a piece).
    void arrive(const std::vector<uint8_t>& piece) {
        if (!piece.empty()) incoming.push_back(piece);
    }
    size_t waiting() const {
        size_t n = 0;
        for (const auto& p : incoming) n += p.size();
        return n;
    }

    IoResult read(uint8_t* buffer, size_t max) override {
        IoResult r;
        ++reads;
        if (!open) {
            r.error = kSocketNotConnected;
            return r;
        }
        if (incoming.empty()) {
            r.status = peerClosed ? IoStatus::closed : IoStatus::wouldBlock;
            return r;
        }
        auto& front = incoming.front();
        const size_t n = std::min(max, front.size());
        std::copy(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n));
        if (front.empty()) incoming.pop_front();
        r.status = IoStatus::done;
        r.count = n;
        return r;
    }

    IoResult write(const uint8_t* data, size_t size) override {
        IoResult r;
        ++writes;
        if (!open) {
            r.error = kSocketNotConnected;
            return r;
        }
        if (failWith != 0) {
            r.error = failWith;
            return r;
        }
        // The next scripted room, else the standing room.
        size_t room = room_;
        const bool scripted = !script.empty();
        if (scripted) {
            room = script.front();
            script.pop_front();
        }
        if (room == 0 || size == 0) {
            r.status = size == 0 ? IoStatus::done : IoStatus::wouldBlock;
            return r;
        }
        const size_t n = std::min(room, size);
        written.insert(written.end(), data, data + n);
        if (!scripted && room_ != kUnlimited) room_ -= n;
        r.status = IoStatus::done;
        r.count = n;
        return r;
    }

    std::string localAddress() const override { return local; }
    std::string remoteAddress() const override { return remote; }
    void drop() override {
        open = false;
        dropped = true;
    }
    bool isOpen() const override { return open; }

    // The room left in the send buffer (kUnlimited: never full).
    static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();
    void setRoom(size_t room) { room_ = room; }

    std::deque<std::vector<uint8_t>> incoming;
    std::vector<uint8_t> written;
    // Room of the next writes, one entry per write, before the standing room applies again.
    std::deque<size_t> script;
    int32_t failWith = 0;  // a write fails with this error number
    bool peerClosed = false;
    bool open = true;
    bool dropped = false;
    int reads = 0, writes = 0;
    std::string local = "127.0.0.1", remote = "127.0.0.1";

private:
    size_t room_ = kUnlimited;
};

}  // namespace platform
