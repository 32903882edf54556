// The computers a LAN search asks over TCP when the UDP search cannot be used: the network
// neighbourhood's servers (Linux has no such service, so none), their addresses, and the 64
// addresses around the own one in its /24 network; the own address and the names of addresses.
//
// Usage: the search builds its host list with enumNetworkServers, addContextNeighbours,
// resolveNamesToAddresses and addSubnetNeighbours, in that order (netgame::searchLan).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace NetworkServicesX {

// Counts the neighbourhood listings; its parity picks the ping's and the probe's waits.
extern int32_t lanScanCounter;

// The servers of the whole network neighbourhood. Linux has none to list: adds nothing. Always false.
bool enumNetworkServers(std::vector<std::string>& list);
// The computers of the own network context that are not listed yet: none on Linux. False only when
// the listing failed.
bool addContextNeighbours(std::vector<std::string>& list);
// Every entry that does not begin with a digit (a leading "\\" left out) becomes its address when
// it resolves; then every entry equal to the own address goes.
void resolveNamesToAddresses(std::vector<std::string>& list);
// Counts one listing; then the 32 addresses above and the 32 below the own a.b.c.d, the farthest
// first, alternating above and below, each wrapped into 1..255, unless listed already.
void addSubnetNeighbours(std::vector<std::string>& list);
// The same addresses for a given own address (empty for one that is not a dotted IPv4 address).
std::vector<std::string> subnetNeighbours(const std::string& ownAddress);

// The own address: of the addresses the host name resolves to, the last one that belongs to an
// interface of this machine that is up; when none does (a name that resolves to loopback), the
// first such interface's address; empty when there is none.
void getLocalAddress(std::string& text);
// The name an address resolves back to ("" when none).
void getHostNameOf(const std::string& address, std::string& name);
// The last IPv4 address of a name, dotted ("" when it does not resolve).
void lookupAddress(const std::string& name, std::string& address);

}  // namespace NetworkServicesX
