// The LAN search as the join dialog runs it, and its TCP side: when the UDP listener has failed
// (udpnet::netSearchByProbe), the computers around the own address are pinged and each one that
// answers is asked over TCP for the session's _UNIINFO; otherwise one UDP broadcast (udpnet.h).
// Every game found becomes a line of the LAN list with the host's address beside it.
//
// Usage: the join dialog's "Verbinden" calls joinOrSearch with its address field; the LAN list's
// "!Teilnehmen" puts pickedAddressField into that field. Every wait runs frames (udpnet::runFrame).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/lobbycs.h"
#include "net/netrules.h"
#include "platform/socket.h"

class TNetz;

namespace netgame {

// The UDP port of the own side, or with remote of the other side: a host (the listener on 1234)
// writes to 1235, a searcher to 1234.
uint16_t getUDPPort(bool remote);

// One TCP probe of a host: it connects, collects one whole record and accepts it only as the
// _UNIINFO of a session still gathering its players (phase 1).
class tSimpleConnector {
public:
    tSimpleConnector() = default;
    ~tSimpleConnector();
    tSimpleConnector(const tSimpleConnector&) = delete;
    tSimpleConnector& operator=(const tSimpleConnector&) = delete;

    // Connects to the host's port and runs frames until an answer was judged, the connection
    // closed or the wait passed; description := the game's one-line description (describeRules,
    // as a UDP answer's), or "" for no answer (a record still unfinished at the wait's end is
    // none). The socket is closed after.
    void probe(const std::string& host, uint16_t port, std::string& description, int32_t waitMs);

    std::unique_ptr<platform::TcpClient> clientSocket;
    bool gotAnswer = false;
    bool closed = false;
    std::string answer;
    // The answering game's rules, with the host's seat name from the record's tag.
    tUniRegelStruktur rules;

private:
    void onRead();
    lobbycs::Assembly assembly_;
};

// Walks the hosts in order while udpnet::lanSearchRunning stays set: stops once 3 x waitMs have
// passed, and once a game was found after the eighth host or when waitMs has passed. Skips empty
// entries, the own address and, where the system grants ICMP, the hosts that do not answer a ping.
// A name is probed with waitMs, an address with 1000 ms after an odd number of neighbourhood
// listings and 3000 ms after an even one. The lists are emptied first. False when a failure
// stopped the walk.
bool probeLanHosts(std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                   const std::vector<std::string>& hosts, int32_t waitMs);

// The hosts the probe walks: the neighbourhood's servers and context, their addresses and the 64
// neighbours of the own address, each without its leading "/" and "\" characters.
std::vector<std::string> neighbourHosts();
// Removes every leading "/" and "\" of each entry.
void stripHostMarks(std::vector<std::string>& hosts);

// The waits of the join dialog's search.
inline constexpr int32_t kUdpSearchMs = 3000;
inline constexpr int32_t kProbeSearchMs = 6000;

// The join dialog's search: the probe of neighbourHosts for 6000 ms when netSearchByProbe is set,
// else the UDP scan for 3000 ms. The address list is emptied first. True with the games found;
// false after showing the session's error 103.
bool searchLan(TNetz& session, std::vector<std::string>& descriptions, std::vector<std::string>& addresses);

// What "Verbinden" did.
enum class JoinOutcome { connecting, connectFailed, found, nothingFound };
// "Verbinden": an address picked from the LAN list carries a leading blank, which is dropped and
// the field cleared; the own seat number is cleared; an address connects as client (a failure
// shows error 101), an empty one searches (searchLan). In a relayed internet game the text is the
// relay's number of the game, kept in the session, and the connection goes to the lobby's server.
JoinOutcome joinOrSearch(TNetz& session, std::string& addressField, std::vector<std::string>& descriptions,
                         std::vector<std::string>& addresses);
// The join dialog's field for the LAN list's row (1-based): " " + its address; "" for a row that
// has none.
std::string pickedAddressField(const std::vector<std::string>& addresses, int32_t row);

}  // namespace netgame
