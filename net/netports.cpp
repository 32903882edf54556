#include "net/netports.h"

#include <cstdlib>
#include <cstring>

namespace netports {

bool loopbackForTests() {
    const char* v = std::getenv("ZZ_NET_LOOPBACK");
    return v && *v && std::strcmp(v, "0") != 0;
}

uint16_t bindPort(uint16_t port) { return loopbackForTests() ? 0 : port; }

std::string bindAddress() { return loopbackForTests() ? "127.0.0.1" : std::string(); }

}  // namespace netports
