// LAN discovery by UDP: a searching player sends one query datagram (to a named host, or as a
// broadcast) and every host of the same game that is still gathering its players answers with its
// rules string. A host listens on UDP 1234, a searcher on 1235; each datagram goes to the other
// side's port. A datagram is one length byte L and L characters.
//
// Usage: install() gives the session its LAN listener (TNetz.createHost starts it, the game's
// start and closeHost stop it); the join dialog's search calls scanLan. There is one listener per
// program: a host never searches, since a search runs only outside a session.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TNetz;

namespace udpnet {

// Set once the listener reported a failure that is not a socket error: the LAN search then asks
// the neighbourhood over TCP instead (see netgame::searchLan).
extern uint8_t netSearchByProbe;
// Set while a LAN search runs; clearing it (the join dialog closed) ends the search at its next step.
extern uint8_t lanSearchRunning;

// What the listener's exception event is told: a socket error (its number), or any other failure.
struct UdpException {
    bool socketError = false;
    int32_t code = 0;
    std::string text;
};

// The listener's events.
class TMyUDPImpl {
public:
    // One received datagram and its sender. Only L = 5 (a query) or L > 20 (an answer) counts, and
    // only when the datagram holds all L characters. A query is answered by the acting host of a
    // session still gathering its players; an answer becomes a line of the registered lists.
    void onUDPRead(const uint8_t* data, size_t size, const std::string& fromAddress);
    // Any failure but a socket error sets netSearchByProbe.
    void onUDPException(const UdpException& exception);

    // The lists a running scan fills (nullptr: no scan).
    std::vector<std::string>* descriptions = nullptr;
    std::vector<std::string>* addresses = nullptr;
    // The session that hosts with the listener (nullptr: the program's session).
    TNetz* host = nullptr;
};
// The listener's event object.
TMyUDPImpl& impl();

// At most this many games are listed.
inline constexpr size_t kMaxGames = 64;

// Makes the listener for a wire port (1234 hosting, 1235 searching) and, when activate, binds it.
// False when a listener exists or the port cannot be taken (the reason in error).
bool startUDP(bool activate, uint16_t hostPort, std::string* error = nullptr);
// Frees the listener (nothing when there is none).
void stopUDP();
// The listener exists, is bound, and on which wire port.
bool listenerActive();
uint16_t listenerWirePort();
// The query (length byte 5 and the game id) to the host, or as a broadcast when host is empty
// (to each interface's network, netports::broadcastAddresses); only when the listener is bound and
// no UDP error was reported. A query that went out nowhere is a socket error.
void sendQuery(const std::string& host);
// The UDP search, only while no session runs: listens on the searcher's port, sends the query and
// runs frames until the time-out, or until half of it once an answer came, or until
// lanSearchRunning is cleared. The lists are emptied first and hold the games found. Always true.
bool scanLan(std::vector<std::string>& descriptions, std::vector<std::string>& addresses, const std::string& host,
             int32_t timeoutMs);

// One frame of the program while a LAN search waits (false: the program is ending). Unset: the
// framework's frame, or without one only the sockets' events.
void setFrameRunner(std::function<bool()> runFrame);
bool runFrame();
// Runs five frames; false when one of them said the program is ending.
bool runFrames(int32_t count = 5);

// Gives the session its LAN listener (the hooks startUdpListener and stopUdpListener).
void install();

}  // namespace udpnet
