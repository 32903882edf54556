#include "net/udpnet.h"

#include <exception>
#include <memory>

#include "controller/central.h"
#include "framework/ozkframework.h"
#include "net/lansearch.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace udpnet {

uint8_t netSearchByProbe = 0;
uint8_t lanSearchRunning = 0;

namespace {

struct Listener {
    platform::UdpSocket socket;
    uint16_t wirePort = 0;
    bool active = false;
};
std::unique_ptr<Listener> listener;

TMyUDPImpl theImpl;
std::function<bool()> frameRunner;

// The datagram's L characters, or false when it does not count.
bool datagramText(const uint8_t* data, size_t size, std::string& text) {
    if (size < 1) return false;
    const size_t length = data[0];
    if (length != 5 && length <= 20) return false;
    // A datagram cut short is no message at all: the characters that are missing were never sent.
    if (size < 1 + length) return false;
    text.assign(reinterpret_cast<const char*>(data) + 1, length);
    return true;
}

// The read event: one datagram per event; a failure while taking it is the exception event's.
void readDatagram() {
    if (!listener) return;
    std::vector<uint8_t> data;
    std::string from;
    uint16_t fromPort = 0;
    if (!listener->socket.receive(data, from, fromPort)) return;
    try {
        theImpl.onUDPRead(data.data(), data.size(), from);
    } catch (const std::exception& e) {
        theImpl.onUDPException(UdpException{false, 0, e.what()});
    }
}

void socketFailed(int32_t error) {
    theImpl.onUDPException(UdpException{true, error, "socket error " + std::to_string(error)});
}

bool sessionActive() {
    const TNetz* s = netz::session();
    return s && s->isNetworkGame();
}

}  // namespace

TMyUDPImpl& impl() { return theImpl; }

void TMyUDPImpl::onUDPRead(const uint8_t* data, size_t size, const std::string& fromAddress) {
    std::string text;
    if (!datagramText(data, size, text)) return;
    std::string ownId;
    netgame::getGameId(ownId);
    if (text != ownId) {
        // An answer, taken only while a scan listens for one.
        if (!descriptions || !addresses || descriptions->size() >= kMaxGames) return;
        // A host answers only the query that named its own game: the searcher's.
        const std::string line = netgame::describeRules(text, cg.gs.baseGameType);
        // A text that is no rules string (another game's query among them) names no game.
        if (line.empty()) return;
        if (!addresses->empty() && addresses->back() == fromAddress && descriptions->back() == line) return;
        descriptions->push_back(line);
        addresses->push_back(fromAddress);
        return;
    }
    // A query: answered only while the own session gathers its players.
    TNetz* s = host ? host : netz::session();
    if (!s || !s->isNetworkGame() || !s->isActingHost()) return;
    if (s->sessionPhase != 0 && s->sessionPhase != 1) return;
    if (!listener || !listener->active) return;
    std::string rules = netgame::buildRulesString(*s);
    if (rules.size() > 255) rules.resize(255);
    std::vector<uint8_t> answer;
    answer.push_back(static_cast<uint8_t>(rules.size()));
    answer.insert(answer.end(), rules.begin(), rules.end());
    const uint16_t port = netports::datagramPort(netgame::getUDPPort(true));
    if (port == 0) return;
    std::string why;
    if (!listener->socket.sendTo(fromAddress, port, answer.data(), answer.size(), &why)) s->log("UDP answer: " + why);
}

void TMyUDPImpl::onUDPException(const UdpException& exception) {
    // A socket error says something about one datagram's way (Linux reports a refused one so);
    // anything else says the listener cannot be relied on.
    if (!exception.socketError) netSearchByProbe = 1;
}

// --- The listener -----------------------------------------------------------------------------------

bool startUDP(bool activate, uint16_t hostPort, std::string* error) {
    if (listener) {
        if (error) *error = "a UDP listener exists";
        return false;
    }
    auto made = std::make_unique<Listener>();
    made->wirePort = hostPort;
    made->socket.setReadEvent(readDatagram);
    made->socket.setErrorEvent(socketFailed);
    if (activate) {
        if (!made->socket.open(netports::bindAddress(), netports::bindPort(hostPort), true, error)) return false;
        made->active = true;
        netports::noteDatagramListener(hostPort, made->socket.port(), true);
    }
    listener = std::move(made);
    return true;
}

void stopUDP() {
    if (!listener) return;
    if (listener->active) netports::noteDatagramListener(listener->wirePort, listener->socket.port(), false);
    listener.reset();
}

bool listenerActive() { return listener && listener->active; }
uint16_t listenerWirePort() { return listener ? listener->wirePort : 0; }

void sendQuery(const std::string& host) {
    if (!listener || !listener->active || listener->socket.port() == 0 || netSearchByProbe) return;
    std::string id;
    netgame::getGameId(id);
    std::vector<uint8_t> query;
    query.push_back(5);
    query.insert(query.end(), id.begin(), id.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(id.size(), 5)));
    const uint16_t port = netports::datagramPort(netgame::getUDPPort(true));
    if (port == 0) return;
    // A broadcast goes to each interface's network; the last address, for when none of them took
    // it, goes only then (each host hears one query, so it answers once).
    const std::vector<std::string> to = host.empty() ? netports::broadcastAddresses() : std::vector<std::string>{host};
    std::string firstFailure;
    bool sent = false;
    for (size_t i = 0; i < to.size(); ++i) {
        if (sent && i + 1 == to.size()) break;
        std::string why;
        if (listener->socket.sendTo(to[i], port, query.data(), query.size(), &why))
            sent = true;
        else if (firstFailure.empty())
            firstFailure = to[i] + ": " + why;
    }
    if (!sent) theImpl.onUDPException(UdpException{true, platform::kSocketOther, firstFailure});
}

bool scanLan(std::vector<std::string>& descriptions, std::vector<std::string>& addresses, const std::string& host,
             int32_t timeoutMs) {
    if (sessionActive()) return true;
    lanSearchRunning = 1;
    // 1. The searcher's listener; both lists become the listener's results.
    std::string why;
    const bool ours = startUDP(true, netports::kLanSearchPort, &why);
    descriptions.clear();
    addresses.clear();
    theImpl.descriptions = &descriptions;
    theImpl.addresses = &addresses;
    // 4. The listener goes however the scan ends.
    struct End {
        bool ours;
        ~End() {
            theImpl.descriptions = nullptr;
            theImpl.addresses = nullptr;
            if (ours) stopUDP();
            lanSearchRunning = 0;
        }
    } end{ours};
    // 2. The query.
    sendQuery(host);
    // 3. Frames until the time-out, or half of it once a game answered.
    const uint32_t start = platform::ticks();
    const uint32_t timeout = static_cast<uint32_t>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (!runFrames(5)) break;
        const uint32_t passed = platform::ticks() - start;
        if (passed >= timeout) break;
        if (passed >= timeout - timeout / 2 && !descriptions.empty()) break;
        if (!lanSearchRunning) break;
    }
    return true;
}

// --- Frames -----------------------------------------------------------------------------------------

void setFrameRunner(std::function<bool()> runFrame) { frameRunner = std::move(runFrame); }

bool runFrame() {
    if (frameRunner) return frameRunner();
    if (TOZKFramework* app = ozk::instance()) return app->runFrame(1) && !app->isQuitRequested();
    platform::pollSockets();
    return true;
}

bool runFrames(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (!runFrame()) return false;
    return true;
}

// --- The session's listener ---------------------------------------------------------------------------

void install() {
    nethooks::Hooks& h = nethooks::hooks();
    h.startUdpListener = [](TNetz& s, std::string* error) {
        if (!startUDP(true, netports::kLanHostPort, error)) return false;
        theImpl.host = &s;
        return true;
    };
    h.stopUdpListener = [](TNetz& s, std::string*) {
        if (theImpl.host == &s) {
            stopUDP();
            theImpl.host = nullptr;
        }
        return true;
    };
}

}  // namespace udpnet
