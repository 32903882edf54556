// Whether a computer answers an ICMP echo, before the LAN search asks it over TCP. Linux grants
// the unprivileged ICMP socket only to the groups of net.ipv4.ping_group_range, by default to
// none: available() then says so, and the search asks every computer over TCP directly.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Ping {

// The system grants an ICMP socket.
bool available();
// How long an echo is waited for: 50 ms after an odd number of neighbourhood listings
// (NetworkServicesX::lanScanCounter), 100 ms after an even one.
uint32_t echoWaitMs();
// One echo without data to the host; true when its reply came within the wait. False at once when
// no ICMP socket is granted or the host does not resolve. The wait is measured on the program's
// clock and holds the caller (no frames run).
bool ping(const std::string& host);
// The four bytes of the host's IPv4 address; false when it does not resolve.
bool resolveHost(const std::string& host, std::array<uint8_t, 4>& address);

}  // namespace Ping
