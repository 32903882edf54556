#include "net/Ping.h"

#include <cstdio>

#include "net/NetworkServicesX.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace Ping {

namespace {
uint16_t nextSequence = 1;
}

bool available() {
    platform::IcmpEcho echo;
    return echo.open();
}

uint32_t echoWaitMs() { return NetworkServicesX::lanScanCounter % 2 != 0 ? 50 : 100; }

bool resolveHost(const std::string& host, std::array<uint8_t, 4>& address) {
    std::string dotted;
    if (!platform::resolveHost(host, dotted)) return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(dotted.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return false;
    address = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c), static_cast<uint8_t>(d)};
    return true;
}

bool ping(const std::string& host) {
    platform::IcmpEcho echo;
    if (!echo.open()) return false;
    std::array<uint8_t, 4> bytes{};
    if (!resolveHost(host, bytes)) return false;
    const std::string address = std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
                                std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
    const uint16_t sequence = nextSequence++;
    if (!echo.send(address, sequence)) return false;
    const uint32_t wait = echoWaitMs();
    const uint32_t start = platform::ticks();
    for (;;) {
        std::string from;
        uint16_t got = 0;
        while (echo.takeReply(from, got))
            if (from == address && got == sequence) return true;
        if (platform::ticks() - start >= wait) return false;
        platform::sleepMs(1);
    }
}

}  // namespace Ping
