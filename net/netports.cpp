#include "net/netports.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/socket.h"

namespace netports {

bool loopbackForTests() {
    const char* v = std::getenv("ZZ_NET_LOOPBACK");
    return v && *v && std::strcmp(v, "0") != 0;
}

uint16_t bindPort(uint16_t port) {
    if (!loopbackForTests()) return port;
    // A test may name the session port (one it holds itself, to see the host refused).
    const long named = std::strtol(std::getenv("ZZ_NET_LOOPBACK"), nullptr, 10);
    return port == kSessionPort && named >= 1024 && named <= 65535 ? static_cast<uint16_t>(named) : 0;
}

std::string bindAddress() { return loopbackForTests() ? "127.0.0.1" : std::string(); }

namespace {
// The session listeners of this process under the test setting, oldest first.
std::vector<uint16_t>& sessionListeners() {
    static std::vector<uint16_t> ports;
    return ports;
}
// The LAN listeners of this process under the test setting, oldest first: wire port, port handed.
std::vector<std::pair<uint16_t, uint16_t>>& datagramListeners() {
    static std::vector<std::pair<uint16_t, uint16_t>> ports;
    return ports;
}

}  // namespace

void noteSessionListener(uint16_t port, bool open) {
    std::vector<uint16_t>& ports = sessionListeners();
    for (auto it = ports.begin(); it != ports.end();)
        it = *it == port ? ports.erase(it) : it + 1;
    if (open && port != 0 && loopbackForTests()) ports.push_back(port);
}

uint16_t connectPort(uint16_t port) {
    if (port != kSessionPort || !loopbackForTests()) return port;
    if (!sessionListeners().empty()) return sessionListeners().back();
    // A named port is the session's port of every program of the test: a client that reconnects
    // to a substitute host in another program finds it there.
    const uint16_t named = bindPort(kSessionPort);
    return named != 0 ? named : port;
}

void noteDatagramListener(uint16_t wirePort, uint16_t port, bool open) {
    auto& ports = datagramListeners();
    for (auto it = ports.begin(); it != ports.end();)
        it = it->second == port ? ports.erase(it) : it + 1;
    if (open && port != 0 && loopbackForTests()) ports.emplace_back(wirePort, port);
}

uint16_t datagramPort(uint16_t wirePort) {
    if (!loopbackForTests()) return wirePort;
    const auto& ports = datagramListeners();
    for (auto it = ports.rbegin(); it != ports.rend(); ++it)
        if (it->first == wirePort) return it->second;
    return 0;
}

namespace {
InterfaceBroadcasts interfaceBroadcasts = nullptr;
}

void setInterfaceBroadcasts(InterfaceBroadcasts source) { interfaceBroadcasts = source; }

std::vector<std::string> broadcastAddresses() {
    if (loopbackForTests()) return {"127.0.0.1"};
    std::vector<std::string> to = interfaceBroadcasts ? interfaceBroadcasts() : platform::interfaceBroadcastAddresses();
    to.push_back("255.255.255.255");
    std::vector<std::string> once;
    for (const std::string& a : to)
        if (!a.empty() && std::find(once.begin(), once.end(), a) == once.end()) once.push_back(a);
    return once;
}

}  // namespace netports
