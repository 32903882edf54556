#include "net/lansearch.h"

#include <exception>

#include "core/base/gameid.h"
#include "net/NetworkServicesX.h"
#include "net/Ping.h"
#include "net/httpserver.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "net/netz.h"
#include "net/udpnet.h"
#include "platform/clock.h"

namespace netgame {

uint16_t getUDPPort(bool remote) {
    const bool hosting = udpnet::listenerWirePort() == netports::kLanHostPort;
    if (hosting) return remote ? netports::kLanSearchPort : netports::kLanHostPort;
    return remote ? netports::kLanHostPort : netports::kLanSearchPort;
}

// --- One probe ----------------------------------------------------------------------------------------

tSimpleConnector::~tSimpleConnector() {
    if (clientSocket) clientSocket->close();
}

void tSimpleConnector::onRead() {
    if (gotAnswer || closed || !clientSocket || !clientSocket->stream()) return;
    TNetzRecord record;
    const int32_t got = lobbycs::readRecord(assembly_, *clientSocket->stream(), record);
    // Bytes of the record may come in several reads: judge only a whole one.
    if (got != 1 && got != 2) return;
    if (got != 1 || record.kind != INFOPUSH || record.sub != k_UNIINFO || record.at(8) != 1) {
        closed = true;
        return;
    }
    const std::string rulesText = record.text.str();
    // The host tells its game (its base game type + 1) in byte +16; an older one leaves it 0.
    const int32_t game = record.at(kGameTypeByte) - 1;
    tUniRegelStruktur parsed;
    if (!parseRulesText(rulesText, parsed, nullptr, game < gameid::kGameCount ? game : -1)) {
        closed = true;
        return;
    }
    parsed.hostName = shownText(record.tag.str());
    rules = parsed;
    answer = describeRules(rulesText, game);
    if (answer.empty()) {
        closed = true;
        return;
    }
    gotAnswer = true;
}

void tSimpleConnector::probe(const std::string& host, uint16_t port, std::string& description, int32_t waitMs) {
    gotAnswer = false;
    closed = false;
    answer.clear();
    rules = tUniRegelStruktur();
    assembly_ = lobbycs::Assembly();
    clientSocket = std::make_unique<platform::TcpClient>();
    platform::TcpClient::Events ev;
    ev.connected = [] {};
    ev.disconnected = [this] { closed = true; };
    // An error only ends the probe; nothing is reported.
    ev.error = [this](int32_t) { closed = true; };
    ev.read = [this] { onRead(); };
    clientSocket->setEvents(std::move(ev));
    if (!clientSocket->open(host, netports::connectPort(port))) closed = true;
    // A search ended by the user ends its probe too.
    const bool inSearch = udpnet::lanSearchRunning != 0;
    const uint32_t start = platform::ticks();
    const uint32_t wait = static_cast<uint32_t>(waitMs < 0 ? 0 : waitMs);
    while (!gotAnswer && !closed && platform::ticks() - start < wait) {
        if (!udpnet::runFrame()) break;
        if (inSearch && !udpnet::lanSearchRunning) break;
    }
    description = gotAnswer ? answer : std::string();
    clientSocket->close();
}

// --- The walk -------------------------------------------------------------------------------------------

namespace {

bool beginsWithDigit(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// The session's errors go where the session sends its own.
void showSessionError(TNetz& session, int32_t code) {
    if (nethooks::hooks().showError)
        nethooks::hooks().showError(session, code);
    else
        session.showError(code);
}

// A relay's number of a game: 1..9 digits.
bool parseGameNumber(const std::string& text, int32_t& number) {
    if (text.empty() || text.size() > 9) return false;
    int32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    number = n;
    return true;
}

// The connection a typed (or picked) address asks for. In a relayed game the text is the relay's
// number of the game, and the player reaches it through the lobby's server.
bool joinTyped(TNetz& session, const std::string& address) {
    const nethooks::Hooks& h = nethooks::hooks();
    if (!h.isRelayed || !h.isRelayed(session)) return session.createClient(netports::kSessionPort, address, false);
    const THTTPServer* lobby = lobby::client();
    int32_t number = 0;
    if (!lobby || lobby->port <= 0 || lobby->port > 65535 || !parseGameNumber(address, number)) return false;
    session.relayedGameNumber = number;
    return session.createClient(static_cast<uint16_t>(lobby->port), lobby->serverAddress, false);
}

}  // namespace

bool probeLanHosts(std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                   const std::vector<std::string>& hosts, int32_t waitMs) {
    udpnet::lanSearchRunning = 1;
    struct End {
        ~End() { udpnet::lanSearchRunning = 0; }
    } end;
    try {
        // 1. The connector, the start, five frames, the own address.
        tSimpleConnector connector;
        descriptions.clear();
        addresses.clear();
        const uint32_t start = platform::ticks();
        if (!udpnet::runFrames(5)) return true;
        std::string own;
        NetworkServicesX::getLocalAddress(own);
        // Where the system grants no ICMP socket, every host is asked over TCP directly.
        const bool pinging = Ping::available();
        const uint32_t wait = static_cast<uint32_t>(waitMs < 0 ? 0 : waitMs);
        // 2. The hosts in order.
        for (size_t i = 0; i < hosts.size() && udpnet::lanSearchRunning; ++i) {
            const uint32_t passed = platform::ticks() - start;
            if (passed >= 3 * wait) break;
            if (!descriptions.empty() && (i >= 8 || passed >= wait)) break;
            const std::string& host = hosts[i];
            // 3. Nobody to ask.
            if (host.empty() || host == own) continue;
            if (pinging && !Ping::ping(host)) {
                if (!udpnet::runFrames(5)) break;
                continue;
            }
            // 4. The probe: a name with the given wait, an address by the listings' parity.
            const int32_t probeWait = !beginsWithDigit(host)                          ? waitMs
                                      : NetworkServicesX::lanScanCounter % 2 != 0 ? 1000
                                                                                     : 3000;
            std::string description;
            connector.probe(host, netports::kSessionPort, description, probeWait);
            // 5. A game found.
            if (!description.empty() && descriptions.size() < udpnet::kMaxGames) {
                descriptions.push_back(description);
                addresses.push_back(host);
            }
            if (!udpnet::runFrames(5)) break;
        }
        return true;
    } catch (const std::exception&) {
        // 6. A failure ends the walk with what it found so far.
        return false;
    }
}

std::vector<std::string> neighbourHosts() {
    std::vector<std::string> hosts;
    NetworkServicesX::enumNetworkServers(hosts);
    NetworkServicesX::addContextNeighbours(hosts);
    NetworkServicesX::resolveNamesToAddresses(hosts);
    NetworkServicesX::addSubnetNeighbours(hosts);
    stripHostMarks(hosts);
    return hosts;
}

void stripHostMarks(std::vector<std::string>& hosts) {
    for (std::string& h : hosts) {
        size_t lead = 0;
        while (lead < h.size() && (h[lead] == '/' || h[lead] == '\\')) ++lead;
        h.erase(0, lead);
    }
}

// --- The join dialog ------------------------------------------------------------------------------------

bool searchLan(TNetz& session, std::vector<std::string>& descriptions, std::vector<std::string>& addresses) {
    descriptions.clear();
    addresses.clear();
    if (udpnet::netSearchByProbe)
        probeLanHosts(descriptions, addresses, neighbourHosts(), kProbeSearchMs);
    else
        udpnet::scanLan(descriptions, addresses, std::string(), kUdpSearchMs);
    if (descriptions.empty()) {
        showSessionError(session, 103);
        return false;
    }
    return true;
}

JoinOutcome joinOrSearch(TNetz& session, std::string& addressField, std::vector<std::string>& descriptions,
                         std::vector<std::string>& addresses) {
    std::string address = addressField;
    if (!address.empty() && address[0] == ' ') {
        addressField.clear();
        address.erase(0, 1);
    }
    session.ownSeat = 0;
    if (!address.empty()) {
        if (joinTyped(session, address)) {
            session.awaitJoinAnswer();
            return JoinOutcome::connecting;
        }
        showSessionError(session, 101);
        return JoinOutcome::connectFailed;
    }
    return searchLan(session, descriptions, addresses) ? JoinOutcome::found : JoinOutcome::nothingFound;
}

std::string pickedAddressField(const std::vector<std::string>& addresses, int32_t row) {
    if (row < 1 || static_cast<size_t>(row) > addresses.size()) return std::string();
    return " " + addresses[static_cast<size_t>(row) - 1];
}

}  // namespace netgame
