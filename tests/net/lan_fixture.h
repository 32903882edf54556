// LAN discovery tests on 127.0.0.1: the session fixture's fake clock and hooks, every listener on a
// port the system hands out (ZZ_NET_LOOPBACK), the product game running, fragments read as their
// keys, and the search's frames run by the test: each frame takes a moment of real time, raises the
// sockets' events, calls the test's frame hook and moves the fake clock on by kFrameMs.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "net/NetworkServicesX.h"
#include "net/netports.h"
#include "net/netrules.h"
#include "net/udpnet.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace nettest {

inline std::string keyFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                               const std::string&) {
    return "<" + key + ">";
}

// A UDP socket that plays a host (wire port 1234) or a searcher (1235) by hand.
struct RawUdp {
    platform::UdpSocket socket;
    uint16_t wire = 0;
    struct Datagram {
        std::vector<uint8_t> bytes;
        std::string from;
    };
    std::vector<Datagram> got;
    std::function<void(const Datagram&)> onDatagram;

    bool open(uint16_t wirePort, const std::string& address = "127.0.0.1") {
        wire = wirePort;
        socket.setReadEvent([this] {
            Datagram d;
            uint16_t port = 0;
            if (!socket.receive(d.bytes, d.from, port)) return;
            got.push_back(d);
            if (onDatagram) onDatagram(d);
        });
        if (!socket.open(address, 0, false)) return false;
        netports::noteDatagramListener(wirePort, socket.port(), true);
        return true;
    }
    ~RawUdp() { netports::noteDatagramListener(wire, socket.port(), false); }
    // A datagram to the other side's listener: length byte and text.
    bool send(const std::string& text, const std::string& to = "127.0.0.1") {
        std::vector<uint8_t> d{static_cast<uint8_t>(text.size())};
        d.insert(d.end(), text.begin(), text.end());
        return sendBytes(d, to);
    }
    bool sendBytes(const std::vector<uint8_t>& d, const std::string& to = "127.0.0.1") {
        const uint16_t other = wire == netports::kLanHostPort ? netports::kLanSearchPort : netports::kLanHostPort;
        return socket.sendTo(to, netports::datagramPort(other), d.data(), d.size());
    }
};

// A datagram's text after its length byte.
inline std::string datagramText(const std::vector<uint8_t>& d) {
    return d.empty() ? std::string() : std::string(d.begin() + 1, d.end());
}

class LanTest : public SessionTest {
protected:
    static constexpr uint32_t kFrameMs = 10;

    void SetUp() override {
        SessionTest::SetUp();
        env.set("ZZ_NET_LOOPBACK", "1");
        textseam::setFragmentLookup(keyFragment);
        savedType = cg.gameType;
        savedBase = cg.gs.baseGameType;
        cg.gameType = gameid::kZibZib;
        cg.gs.baseGameType = gameid::kZibZib;
        udpnet::install();
        udpnet::netSearchByProbe = 0;
        udpnet::lanSearchRunning = 0;
        NetworkServicesX::lanScanCounter = 0;
        udpnet::setFrameRunner([this] {
            ++frames;
            // A frame of the program takes real time too, in which the system moves the bytes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::pollSockets();
            if (onFrame) onFrame();
            clock.advance(kFrameMs);
            return true;
        });
    }
    void TearDown() override {
        udpnet::setFrameRunner(nullptr);
        udpnet::stopUDP();
        udpnet::impl() = udpnet::TMyUDPImpl();
        udpnet::netSearchByProbe = 0;
        udpnet::lanSearchRunning = 0;
        cg.gameType = savedType;
        cg.gs.baseGameType = savedBase;
        textseam::setFragmentLookup(nullptr);
        SessionTest::TearDown();
    }

    // A rules string of the product game for two players: seat 1 the host's, seat 2 open or (full)
    // taken by a client, the other six closed.
    static std::string rules(const std::string& name, bool full = false) {
        return std::string("13000011") + "300" + (full ? "200" : "400") + "500500500500500500" + name;
    }

    testsupport::ScopedEnv env;
    std::function<void()> onFrame;
    int32_t frames = 0;
    uint8_t savedType = 0;
    uint8_t savedBase = 0;
};

}  // namespace nettest
