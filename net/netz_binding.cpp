// Which connection may send what. The host knows the connection of every seat it gave: a record
// counts only from the seat it speaks for, the host's own kinds from nobody but the host, and a
// connection that has not joined may only ask to join. Every refusal is written to the error log
// once per connection and reason; nothing a peer sends opens a box or stops the reading of the
// other connections.
#include <string>

#include "core/base/errlog.h"
#include "net/netglue.h"
#include "net/netz.h"

namespace {

// The kind of a record as a refusal names it: a fixed set of words, so a peer that varies the
// bytes cannot fill the log with reasons.
std::string kindName(const TNetzRecord& r) {
    switch (r.kind) {
        case CHATMSG: return "chat line";
        case JOINREQ: return "join request";
        case JOINRESP: return "join answer";
        case CGINPUT: return "move";
        case STATUSPUSH:
            if (r.sub == k_GAMESTART) return "game start";
            if (r.sub == k_DISCONECT) return "seat-left notice";
            return "status record";
        case INFOPUSH:
            switch (r.sub) {
                case k_SPIELINFO: return "game options";
                case k_PLAYERINFO: return "player info";
                case k_STAPEL: return "deck";
                case k_TL: return "turn timer";
                case k_KICK: return "kick";
                case k_UNIINFO: return "session info";
                case k_CHECKSUM: return "checksum";
                case k_BLOCKMSG: return "block message";
                default: return "info record";
            }
        case SYNCHRONIZE: return "round state";
        case REFRESH: return "keep-alive";
        default: return "record of an unknown kind";
    }
}

}  // namespace

int32_t TNetz::joinedSeat(const platform::TcpStreamPtr& connection) const {
    if (!connection) return 0;
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].socket == connection && (seats[s].state == nssClient || seats[s].state == nssDisconnect)) return s;
    return 0;
}

void TNetz::refuse(const platform::TcpStreamPtr& connection, const std::string& why, const std::string& detail) {
    const uint64_t id = connection ? connection->id() : 0;
    log("refused: " + why);
    std::set<std::string>& logged = refusalsLogged_[id];
    if (logged.size() >= kRefusalLinesPerConnection || !logged.insert(why).second) return;
    std::string line = "network: connection " + std::to_string(id);
    const int32_t seat = joinedSeat(connection);
    line += seat != 0 ? " (seat " + std::to_string(seat) + ")" : std::string(" (no seat)");
    line += ": refused " + why;
    if (!detail.empty()) line += ": " + netgame::shownText(detail).substr(0, 120);
    errlog::line(line);
}

void TNetz::dropMalformed(const TNetzRecord& record, const platform::TcpStreamPtr& socket) {
    int32_t& count = malformed_[socket->id()];
    ++count;
    refuse(socket, "a record that is none of the session's", netrecord::recordDebugText(record));
    if (count < kMalformedLimit) return;
    // A stream this far out of step brings nothing more worth reading.
    refuse(socket, "the connection after " + std::to_string(count) + " faulty records");
    socket->drop();
    forget(socket);
}

void TNetz::dropFlood(const platform::TcpStreamPtr& connection) {
    const std::string why = "a move beyond the " + std::to_string(TNetzRecordQueue::kCapacity) + " waiting to be taken";
    // The host's own connection is all a client has; an honest host never gets this far ahead.
    if (!isHost || !connection) {
        refuse(connection, why);
        return;
    }
    // No player sends that many moves between two of the host's steps: the connection is
    // flooding, and what it queued would keep the honest seats' moves out.
    refuse(connection, why);
    refuse(connection, "the connection for flooding the moves");
    dropQueuedFrom(gameInput, connection);
    connection->drop();
    forget(connection);
}

bool TNetz::clientAccepts(const platform::TcpStreamPtr& connection) {
    if (!connection) return true;
    const platform::TcpStreamPtr host = clientSocket ? clientSocket->stream() : nullptr;
    if (host && connection == host) return true;
    refuse(connection, "a record from a connection that is not the host's");
    return false;
}

bool TNetz::hostAccepts(TNetzRecord& record, const platform::TcpStreamPtr& connection) {
    if (!connection) return true;
    const int32_t seat = joinedSeat(connection);
    // A connection that has not joined may only ask to join (and keep itself alive meanwhile).
    if (seat == 0) {
        if (record.kind == JOINREQ || record.kind == REFRESH) return true;
        refuse(connection, "a " + kindName(record) + " from a connection that has not joined");
        return false;
    }
    auto forOwnSeat = [&](int32_t claimed) {
        if (claimed == seat) return true;
        refuse(connection, "a " + kindName(record) + " for another seat than the sender's",
               "seat " + std::to_string(claimed));
        return false;
    };
    switch (record.kind) {
        case REFRESH:
            return true;
        case CGINPUT:
            // Moves name no seat: the controller takes each as the move of the seat whose turn it
            // is, so popGameInput checks the sender against that seat.
            return true;
        case CHATMSG:
            if (record.sub >= 2) return forOwnSeat(record.at(8));
            // A line before the game shows under its tag: the name of the seat it came from.
            record.tag.set(seats[seat].name.substr(0, TNetzRecord::kTagChars));
            return true;
        case SYNCHRONIZE:
            if (record.sub == k_STATE) return forOwnSeat(record.number1);
            break;
        case INFOPUSH:
            switch (record.sub) {
                case k_PLAYERINFO:
                case k_TL:
                case k_CHECKSUM:
                    return forOwnSeat(record.at(8));
                default:
                    break;
            }
            break;
        case JOINREQ:
            refuse(connection, "a join request from a connection that has joined already");
            return false;
        default:
            break;
    }
    refuse(connection, "a " + kindName(record) + ", which only the host sends");
    return false;
}
