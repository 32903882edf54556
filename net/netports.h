// The session's ports: TCP 1234 on the host, UDP 1234 for the host's LAN listener and 1235 for a
// searching player. Tests that run several sessions in one process set ZZ_NET_LOOPBACK=1: every
// socket is then bound to 127.0.0.1 on a port the system hands out (read back from the socket),
// so parallel test runs never meet on a fixed port. A value of 1024..65535 is the host's port
// instead (a test that holds that port itself, or several programs that share it). A connection to the session port then goes to the
// newest session listener still open in the process: a client that reconnects to a substitute host
// names port 1234 as on the wire, and finds the port that host was handed. The LAN listeners are
// found the same way by the port their datagrams name on the wire.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace netports {

inline constexpr uint16_t kSessionPort = 1234;
inline constexpr uint16_t kLanHostPort = 1234;
inline constexpr uint16_t kLanSearchPort = 1235;

// ZZ_NET_LOOPBACK is set (read at each call).
bool loopbackForTests();
// The port a listener binds for one of the ports above: 0 under the test setting.
uint16_t bindPort(uint16_t port);
// The address a listener binds: every interface, or 127.0.0.1 under the test setting.
std::string bindAddress();

// A session listener opened (or closed) on the port it was handed; kept only under the test setting.
void noteSessionListener(uint16_t port, bool open);
// The port a connection to one of the ports above goes to: the port itself, or under the test
// setting for the session port the newest session listener still open, else the named port, else
// the port itself.
uint16_t connectPort(uint16_t port);

// The same for the LAN listeners: one opened (or closed) for its wire port (kLanHostPort or
// kLanSearchPort) on the port it was handed, and the port a datagram to a wire port goes to: the
// wire port, or under the test setting the newest such listener still open, else 0 (nobody to
// send to: the wire port there belongs to whatever program of the machine holds it).
void noteDatagramListener(uint16_t wirePort, uint16_t port, bool open);
uint16_t datagramPort(uint16_t wirePort);
// Where a search's query goes: each up interface's own broadcast address, once each, and last
// 255.255.255.255 for when none of them took it (the system sends that one only along a default
// route: a machine without one reaches its networks by their own addresses alone); under the test
// setting 127.0.0.1 alone. The test's network is this machine's loopback, and a broadcast there
// reaches every program of the machine that listens on the port, not only the test's own
// listeners.
std::vector<std::string> broadcastAddresses();
// Tests: where the interfaces' broadcast addresses come from (nullptr: the system's).
using InterfaceBroadcasts = std::vector<std::string> (*)();
void setInterfaceBroadcasts(InterfaceBroadcasts source);

}  // namespace netports
