#include "net/netports.h"

#include <cstdlib>
#include <cstring>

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

}  // namespace netports
