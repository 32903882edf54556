#include "net/netz.h"

#include "core/base/msgbox.h"
#include "core/cards/cards.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "platform/clock.h"

namespace {

TNetz* theSession = nullptr;

nethooks::Hooks& H() { return nethooks::hooks(); }

// The own player name as a seat carries it: without its private-area tag, at most 20 characters.
std::string seatName(TNetz& session, const std::string& name) {
    return session.stripNameTag(name).substr(0, 20);
}

bool relayed(TNetz& session) { return H().isRelayed && H().isRelayed(session); }

}  // namespace

// --- Creation ---------------------------------------------------------------------------------------

TNetz::TNetz() { chatFadeTick = platform::ticks(); }

TNetz::~TNetz() {
    // Sockets go without events: nothing of the session may be called from them any more.
    if (isHost && H().stopUdpListener) H().stopUdpListener(*this, nullptr);
    clientSocket.reset();
    if (serverSocket) netports::noteSessionListener(serverSocket->port(), false);
    serverSocket.reset();
}

// --- Roles ------------------------------------------------------------------------------------------

bool TNetz::createHost(int32_t own, bool keepCache, std::string* udpError) {
    // 1. LAN discovery's listener; the host opens even when it fails.
    if (H().startUdpListener) {
        std::string why;
        if (!H().startUdpListener(*this, &why)) {
            log("UDP listener: " + why);
            if (udpError) *udpError = why;
        }
    }
    // 2. The listening socket.
    if (isHost) return false;
    auto server = std::make_unique<platform::TcpServer>();
    platform::TcpServer::Events ev;
    ev.clientConnected = [this](const platform::TcpStreamPtr& c) { onClientConnected(c); };
    ev.clientRead = [this](const platform::TcpStreamPtr& c) { onServerRead(c); };
    ev.clientDisconnected = [this](const platform::TcpStreamPtr& c) { onClientLeft(c); };
    ev.clientError = [this](const platform::TcpStreamPtr& c, int32_t e) { onServerClientError(c, e); };
    server->setEvents(std::move(ev));
    std::string why;
    if (!server->open(netports::bindAddress(), netports::bindPort(netports::kSessionPort), &why)) {
        // A port another program holds leaves the session as it was.
        log("server socket: " + why);
        return false;
    }
    resetSeats();
    isHost = 1;
    isClient = 0;
    keepGameInput(keepCache);
    if (!keepCache) holdCache.count = 0;
    netports::noteSessionListener(server->port(), true);
    serverSocket = std::move(server);
    if (!keepCache) sessionPhase = 1;
    ownSeat = own;
    if (ownSeat >= 1 && ownSeat <= 8) {
        seats[ownSeat].name = seatName(*this, ownPlayerName);
        seats[ownSeat].state = nssHost;
        seats[ownSeat].substituteMark = 0;
    }
    return true;
}

bool TNetz::createClient(uint16_t port, const std::string& host, bool keepCache) {
    if (isClient) {
        if (!keepCache) sessionPhase = 1;
        return false;
    }
    auto client = std::make_unique<platform::TcpClient>();
    platform::TcpClient::Events ev;
    ev.connected = [this] { onConnected(); };
    ev.disconnected = [this] { onDisconnected(); };
    ev.read = [this] { onClientRead(); };
    ev.error = [this](int32_t e) { onClientError(e); };
    client->setEvents(std::move(ev));
    std::string why;
    const uint16_t to = netports::connectPort(port == 0 ? netports::kSessionPort : port);
    if (!client->open(host.empty() ? "localhost" : host, to, &why)) {
        // An address that names no machine: the session stays as it was, not a client without a socket.
        log("client socket: " + why);
        return false;
    }
    resetSeats();
    connected = 0;
    isHost = 0;
    isClient = 1;
    keepGameInput(keepCache);
    if (!keepCache) holdCache.count = 0;
    clientSocket = std::move(client);
    if (!keepCache) sessionPhase = 1;
    return true;
}

void TNetz::closeClient() {
    joinWaiting = 0;
    sessionPhase = 0;
    countdownRunning = 0;
    if (clientSocket) {
        if (auto s = clientSocket->stream()) forget(s);
        clientSocket.reset();
    }
    isClient = 0;
    event(3);
}

void TNetz::awaitJoinAnswer() {
    joinWaiting = 1;
    joinWaitStart = platform::ticks();
}

bool TNetz::abandonJoin() {
    if (!joinWaiting || !isClient) return false;
    log("join abandoned");
    leaving = 1;
    closeClient();
    return true;
}

bool TNetz::closeHost(std::string* udpError) {
    bool ok = true;
    if (H().stopUdpListener) {
        std::string why;
        if (!H().stopUdpListener(*this, &why)) {
            ok = false;
            if (udpError) *udpError = why;
        }
    }
    sessionPhase = 0;
    if (serverSocket) {
        for (const auto& c : serverSocket->connections()) forget(c);
        netports::noteSessionListener(serverSocket->port(), false);
        serverSocket.reset();
    }
    isHost = 0;
    event(3);
    return ok;
}

// --- Records ----------------------------------------------------------------------------------------

std::string TNetz::senderTag() const {
    return netrecord::senderTag(ownSeat, ownSeat >= 1 && ownSeat <= 8 ? seats[ownSeat].name : std::string());
}

void TNetz::initRecord(TNetzRecord& record) const { netrecord::initRecord(record, senderTag()); }

bool TNetz::isOnHold() const {
    return onHold && (isHost || isClient) && !endedByFailure && (holdKind == 1 || holdKind == 2);
}

bool TNetz::write(const TNetzRecord& record, const platform::TcpStreamPtr& socket) {
    if (!socket) return false;
    std::string why;
    if (lobbycs::sendRecord(record, *socket, &why)) return true;
    log(why);
    return false;
}

bool TNetz::sendRecord(const TNetzRecord& record, const platform::TcpStreamPtr& socket) {
    // 1. Only in a session that has not ended by a failure.
    if (!(isHost || isClient) || endedByFailure) return false;
    // 2. An answer to one connection.
    if (record.destination == ndReply && socket) return write(record, socket);
    // 3. On hold only the join handshake goes out.
    if (isOnHold() && record.kind != JOINREQ && record.kind != JOINRESP) {
        // The own records of a hold: one lost is the player's to know.
        if (enqueueRecord(holdCache, record, socket)) return true;
        error(10);
        return false;
    }
    // 4. The host routes.
    if (isHost) {
        if (record.destination == ndAll || record.destination == ndAllButOrigin) {
            // A client whose connection fails does not keep the record from the others.
            bool ok = true;
            for (int32_t s = 1; s <= 8; ++s) {
                const TNetzSeat& seat = seats[s];
                if (seat.state != nssClient || !seat.socket) continue;
                if (record.destination == ndAllButOrigin && socket && seat.socket == socket) continue;
                if (!write(record, seat.socket)) ok = false;
            }
            return ok;
        }
        return socket ? write(record, socket) : false;
    }
    // 5. A client writes to its one connection.
    const bool ok = clientSocket && write(record, clientSocket->stream());
    if (ownSeat >= 1 && ownSeat <= 8) seats[ownSeat].lastTraffic = platform::ticks();
    return ok;
}

int32_t TNetz::seatOfConnection(const platform::TcpStreamPtr& socket) const {
    int32_t seat = ownSeat;
    if (isHost) {
        for (int32_t s = 1; s <= 8; ++s)
            if (seats[s].state == nssClient && seats[s].socket && seats[s].socket == socket) {
                seat = s;
                break;
            }
    }
    return seat >= 1 && seat <= 8 ? seat : 1;
}

int32_t TNetz::readRecord(TNetzRecord& record, const platform::TcpStreamPtr& socket) {
    if (!socket) return 0;
    const int32_t seat = seatOfConnection(socket);
    lobbycs::Assembly& a = assemblies_[socket->id()];
    const int32_t got = lobbycs::readRecord(a, *socket, record);
    if (isHost) seats[seat].lastTraffic = platform::ticks();
    if (got != 2) return got;
    // Other magics: a message of a relay or list server, which is only ever at the other end of
    // the own client connection; from anyone else, or with any other magics, no record at all.
    if (!isHost) {
        switch (record.magic1) {
            case kMagicMessageBox:
                msgbox::messageBox(record.text.str(), record.tag.str());
                return 1;
            case kMagicMessageText:
                msgbox::messageBox(record.text.str() + record.tag.str());
                return 1;
            case kMagicMessageDebug:
                msgbox::messageBox(netrecord::recordDebugText(record));
                return 1;
            default:
                break;
        }
    }
    dropMalformed(record, socket);
    return 0;
}

bool TNetz::enqueueRecord(TNetzRecordQueue& queue, const TNetzRecord& record,
                          const platform::TcpStreamPtr& connection, int32_t seat) {
    if (queue.count >= TNetzRecordQueue::kCapacity) return false;
    ++queue.count;
    queue.entries[queue.count].record = record;
    queue.entries[queue.count].connection = connection;
    queue.entries[queue.count].seat = seat;
    queue.entries[queue.count].resentBy = 0;
    queue.entries[queue.count].resentIndex = 0;
    return true;
}

void TNetz::keepGameInput(bool keep) {
    if (!keep) {
        gameInput.count = 0;
        return;
    }
    // A take-over keeps the moves the lost host passed on and this table has not taken yet:
    // every other table got them too. They are this table's own history now, from no connection.
    for (int32_t i = 1; i <= gameInput.count; ++i) {
        gameInput.entries[i].connection.reset();
        gameInput.entries[i].seat = 0;
    }
}

void TNetz::dropQueuedFrom(TNetzRecordQueue& queue, const platform::TcpStreamPtr& connection) {
    int32_t kept = 0;
    for (int32_t i = 1; i <= queue.count; ++i)
        if (queue.entries[i].connection != connection) queue.entries[++kept] = queue.entries[i];
    for (int32_t i = kept + 1; i <= queue.count; ++i) queue.entries[i] = TNetzRecordQueue::Entry();
    queue.count = kept;
}

// --- Connection events ------------------------------------------------------------------------------

void TNetz::onServerRead(const platform::TcpStreamPtr& connection) {
    TNetzRecord record;
    const int32_t got = readRecord(record, connection);
    if (got == 1) {
        if (H().handleRecord) H().handleRecord(*this, record, connection);
    } else if (got < 0) {
        log("part of a record: " + std::to_string(-got) + " bytes");
    }
}

void TNetz::onClientRead() {
    if (!clientSocket) return;
    const platform::TcpStreamPtr stream = clientSocket->stream();
    TNetzRecord record;
    const int32_t got = readRecord(record, stream);
    if (got == 1) {
        if (H().handleRecord) H().handleRecord(*this, record, stream);
    } else if (got < 0) {
        log("part of a record: " + std::to_string(-got) + " bytes");
    }
}

void TNetz::onClientConnected(const platform::TcpStreamPtr& connection) {
    log("connection " + std::to_string(connection ? connection->id() : 0) + " came");
    // The seat comes with the client's JOINREQ; first it learns the session's state.
    if (H().sendUniInfo) H().sendUniInfo(*this, connection);
}

void TNetz::onClientLeft(const platform::TcpStreamPtr& connection) {
    forget(connection);
    int32_t seat = 0;
    for (int32_t s = 1; s <= 8 && seat == 0; ++s)
        if (seats[s].socket && seats[s].socket == connection) seat = s;
    if (seat != 0) {
        if (sessionPhase == 1) {
            seats[seat].state = nssOpen;
            seats[seat].name.clear();
            if (H().sendGameInfo) H().sendGameInfo(*this);
        } else if (sessionPhase == 2) {
            if (H().sendSeatLeft) H().sendSeatLeft(*this, seat);
            if (H().onSeatLeft) H().onSeatLeft(*this, seat);
            if (H().chooseSubstituteHost) H().chooseSubstituteHost(*this);
        }
    }
    log("connection " + std::to_string(connection ? connection->id() : 0) + " left seat " +
        std::to_string(seat));
    event(2);
}

void TNetz::onServerClientError(const platform::TcpStreamPtr& connection, int32_t code) {
    log("connection " + std::to_string(connection ? connection->id() : 0) +
        " failed: " + std::to_string(code));
    forget(connection);
    if (code != platform::kSocketAborted) event(14);
    for (int32_t s = 1; s <= 8; ++s) {
        if (!seats[s].socket || seats[s].socket != connection) continue;
        if (H().onSeatLeft) H().onSeatLeft(*this, s);
        if (H().sendSeatLeft) H().sendSeatLeft(*this, s);
        break;
    }
}

void TNetz::onConnected() {
    log("connected to the host");
    connected = 1;
    leaving = 0;
    const bool sent = H().sendJoinRequest && H().sendJoinRequest(*this, ownSeat, sessionPhase == 2);
    if (!sent) error(101);
}

void TNetz::onDisconnected() {
    log("the host's connection ended");
    countdownRunning = 0;
    if (clientSocket) {
        if (auto s = clientSocket->stream()) forget(s);
    }
    if (connected == 0) sessionPhase = 0;
    if (!relayed(*this) && (sessionPhase == 1 || sessionPhase == 2)) {
        if (H().handOverToSubstitute) H().handOverToSubstitute(*this);
        return;
    }
    event(3);
    if (!leaving) {
        if (sessionPhase == 0) {
            error(102);
        } else {
            error(1);
            if (H().markClientsLost) H().markClientsLost(*this);
            if (sessionPhase == 2) event(7);
        }
    }
    leaving = 0;
}

void TNetz::onClientError(int32_t code) {
    log("the host's connection failed: " + std::to_string(code));
    // A host once reached whose connection then fails is gone as surely as one that closed it: a
    // machine that dies with bytes unread resets its connections instead of closing them. The
    // substitute takes over as after a close; only a relay has none.
    if (connected && !relayed(*this) && (sessionPhase == 1 || sessionPhase == 2)) {
        onDisconnected();
        return;
    }
    if (sessionPhase == 1) {
        if (relayed(*this)) {
            error(1);
            if (H().markClientsLost) H().markClientsLost(*this);
            event(7);
            if (H().endDirectConnect) H().endDirectConnect(*this);
        } else {
            event(3);
            if (!(H().isLobbyActive && H().isLobbyActive(*this)))
                error(101);
            else if (H().endDirectConnect)
                H().endDirectConnect(*this);
        }
    }
    // In every phase; a refusal shows 101 (a second time when it was shown above).
    if (isClient) closeClient();
    if (code == platform::kSocketRefused) error(101);
    event(14);
}

void TNetz::resetSeats() {
    const uint32_t now = platform::ticks();
    for (int32_t s = 1; s <= 8; ++s) seats[s].lastTraffic = now;
    assemblies_.clear();
    endedByFailure = 0;
    inTransfer = 0;
    ownReady = 1;
}

void TNetz::log(const std::string& text) {
    // Whatever happened on a connection may have changed the seats the info panel lists.
    buildStatusText();
    if (H().log) H().log(*this, text);
}

void TNetz::event(int32_t number, const std::string& text) {
    if (H().onNetEvent) H().onNetEvent(*this, number, text);
}

void TNetz::error(int32_t code) {
    if (H().showError) H().showError(*this, code);
}

void TNetz::forget(const platform::TcpStreamPtr& connection) {
    if (!connection) return;
    assemblies_.erase(connection->id());
    refusalsLogged_.erase(connection->id());
    malformed_.erase(connection->id());
}

// --- What the controller asks -------------------------------------------------------------------------

int32_t TNetz::toLocalSeat(int32_t networkSeat) const {
    if (!isNetworkGameOrEnded()) return networkSeat;
    return netgame::localSeatFor(networkSeat, ownSeat, ::playerCount);
}

int32_t TNetz::toNetworkSeat(int32_t localSeat) const {
    if (!isNetworkGameOrEnded()) return localSeat;
    return netgame::networkSeatFor(localSeat, ownSeat, ::playerCount);
}

bool TNetz::decodeCardList(const std::string& text, THand& out) { return netgame::decodeCardList(text, out); }

void TNetz::resortCurrentHand(bool keepOrder) { netgame::resortCurrentHand(keepOrder); }

// --- The program's one session ----------------------------------------------------------------------

namespace netz {

TNetz* session() { return theSession; }

void createSession() {
    if (theSession) return;
    installProtocol();
    theSession = new TNetz();
    netseam::setSession(theSession);
    registerSeams();
}

void freeSession() {
    if (!theSession) return;
    if (netseam::session() == theSession) netseam::setSession(nullptr);
    unregisterSeams();
    delete theSession;
    theSession = nullptr;
}

}  // namespace netz
