// The session's protocol: seats, the join handshake, the record writers and the dispatcher of
// received records. The transport (netz.cpp) hands every whole record to handleRecord through the
// hook table, which installProtocol fills.
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "platform/clock.h"

namespace {

nethooks::Hooks& H() { return nethooks::hooks(); }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 8; }

std::string gameId() {
    std::string id;
    netgame::getGameId(id);
    return id;
}

// The game a _SPIELINFO or _UNIINFO names in its byte +16.
constexpr int kGameByte = kGameTypeByte;
uint8_t ownGameByte() {
    const int32_t base = cg.gs.baseGameType;
    return base >= 0 && base < gameid::kGameCount ? static_cast<uint8_t>(base + 1) : 0;
}

}  // namespace

// --- Queues -------------------------------------------------------------------------------------------

void TNetz::dequeueRecord(TNetzRecordQueue& queue, TNetzRecord& record, platform::TcpStreamPtr* connection) const {
    if (queue.count <= 0) {
        initRecord(record);
        if (connection) connection->reset();
        return;
    }
    record = queue.entries[1].record;
    if (connection) *connection = queue.entries[1].connection;
    for (int32_t i = 1; i < queue.count; ++i) queue.entries[i] = queue.entries[i + 1];
    queue.entries[queue.count].connection.reset();
    --queue.count;
}

void TNetz::flushQueue(TNetzRecordQueue& queue) {
    // Emptied first: a send that lands in the same queue again (still on hold) keeps its place
    // instead of overflowing it.
    std::vector<TNetzRecordQueue::Entry> held;
    for (int32_t i = 1; i <= queue.count; ++i) held.push_back(queue.entries[i]);
    for (int32_t i = 1; i <= queue.count; ++i) queue.entries[i].connection.reset();
    queue.count = 0;
    for (const auto& e : held) sendRecord(e.record, isHost ? e.connection : nullptr);
}

// --- Seats --------------------------------------------------------------------------------------------

int32_t TNetz::assignSeat(int32_t wanted, bool rejoin) {
    if (validSeat(wanted) &&
        (seats[wanted].state == nssOpen || (rejoin && seats[wanted].state == nssDisconnect))) {
        seats[wanted].state = nssClient;
        return wanted;
    }
    if (rejoin) return 0;
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s)
        if (seats[s].state == nssOpen) {
            seats[s].state = nssClient;
            return s;
        }
    return 0;
}

bool TNetz::isPrivateArea() const {
    return H().isPrivateArea && H().isPrivateArea(const_cast<TNetz&>(*this));
}

std::string TNetz::stripNameTag(const std::string& name) const {
    if (!isPrivateArea()) return name;
    const size_t open = name.find('<');
    if (open == std::string::npos) return name;
    const size_t close = name.find('>');
    if (close != std::string::npos && close == open + 11) return name.substr(0, open) + name.substr(open + 12);
    const size_t colon = name.find(':', open + 1);
    if (colon != std::string::npos) return name.substr(0, open) + name.substr(colon);
    return name;
}

// --- Record writers -----------------------------------------------------------------------------------

std::string TNetz::joinResultText(int32_t result, int32_t seat) {
    switch (result) {
        case 1: return "Teilnahme erfolgreich, Spielernr.:" + std::to_string(seat);
        case 2: return "Teilnahme nicht möglich. Kein Spielerplatz frei.";
        case 3: return "Teilnahme nicht möglich. Spiel läuft schon.";
        case 4: return "Verbindung verloren.";
        default: return std::string();
    }
}

bool TNetz::sendJoinRequest(int32_t wantedSeat, bool rejoin) {
    TNetzRecord r;
    initRecord(r);
    r.kind = JOINREQ;
    r.destination = ndHost;
    r.set(8, static_cast<uint8_t>(wantedSeat));
    r.set(11, textseam::isEnglish() ? 2 : 1);
    r.set(17, rejoin ? 1 : 0);
    if (H().isRelayed && H().isRelayed(*this)) {
        r.number1 = relayedGameNumber;
        r.number2 = roomNumber;
    }
    r.text.set(ownPlayerName);
    r.tag.set(gameId());
    return sendRecord(r, nullptr);
}

bool TNetz::sendUniInfo(const platform::TcpStreamPtr& connection) {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_UNIINFO;
    r.side = nsHost;
    r.destination = ndReply;
    r.set(8, static_cast<uint8_t>(sessionPhase));
    // The searcher's probe lists the game under its own name; older searchers read no byte here.
    r.set(kGameByte, ownGameByte());
    int32_t open = 0;
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssOpen) ++open;
    r.number1 = open;
    if (H().rulesString) r.text.set(H().rulesString(*this));
    r.tag.set(validSeat(ownSeat) ? seats[ownSeat].name : std::string());
    return sendRecord(r, connection);
}

bool TNetz::sendGameInfo() {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_SPIELINFO;
    r.side = nsHost;
    r.destination = ndAll;
    r.set(9, static_cast<uint8_t>(ownSeat));
    r.set(kGameByte, ownGameByte());
    if (H().rulesString) r.text.set(H().rulesString(*this));
    std::string special;
    if (H().specialRulesText && H().specialRulesText(*this, &special)) r.tag.set(special);
    return sendRecord(r, nullptr);
}

bool TNetz::sendPlayerInfo(bool relayAll, int32_t toSeat) {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_PLAYERINFO;
    if (!relayAll) {
        // The own seat is described as this machine knows itself.
        if (validSeat(ownSeat)) {
            seats[ownSeat].state = isHost ? nssHost : nssClient;
            if (isHost) seats[ownSeat].substituteMark = 0;
            seats[ownSeat].name = stripNameTag(ownPlayerName).substr(0, 20);
        }
        initRecord(r);  // the tag carries the name just set
        r.kind = INFOPUSH;
        r.sub = k_PLAYERINFO;
        r.side = isHost ? nsHost : nsClient;
        r.destination = isHost ? ndAll : ndHost;
        std::string address;
        if (isHost && serverSocket) address = serverSocket->localAddress();
        if (!isHost && clientSocket) address = clientSocket->localAddress();
        r.tag.set(address);
        r.text.set(ownPlayerName);
        r.set(17, ownReady);
        r.set(8, static_cast<uint8_t>(ownSeat));
        r.set(9, static_cast<uint8_t>(cg.figures[1]));
        r.set(10, static_cast<uint8_t>(cg.avatars[1]));
        return sendRecord(r, nullptr);
    }
    if (!isHost || !validSeat(toSeat)) return false;
    bool ok = true;
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s) {
        if (s == toSeat || (seats[s].state != nssClient && seats[s].state != nssHost)) continue;
        r.side = nsHost;
        r.destination = ndSeat;
        r.set(8, static_cast<uint8_t>(s));
        r.set(17, seats[s].ready);
        r.text.set(seats[s].name);
        r.tag.set(seats[s].address);
        const int32_t local = toLocalSeat(s);
        const bool known = local >= 0 && local <= 6;
        r.set(9, static_cast<uint8_t>(known ? cg.figures[local] : 0));
        r.set(10, static_cast<uint8_t>(known ? cg.avatars[local] : 0));
        if (!sendRecord(r, seats[toSeat].socket)) ok = false;
    }
    return ok;
}

// --- The join handshake -------------------------------------------------------------------------------

void TNetz::answerJoinRequest(const TNetzRecord& request, const platform::TcpStreamPtr& connection) {
    const bool rejoin = request.at(17) != 0;
    int32_t seat = 0;
    int32_t result = 2;
    if (sessionPhase == 2 && !isOnHold()) {
        // A running game takes a player back only while it waits for the lost ones.
        result = 3;
    } else {
        seat = assignSeat(request.at(8), rejoin);
        result = seat != 0 ? 1 : rejoin ? 4 : 2;
    }
    TNetzRecord answer;
    initRecord(answer);
    answer.kind = JOINRESP;
    answer.side = nsHost;
    answer.destination = ndSeat;
    answer.sub = static_cast<uint8_t>(result);
    answer.set(8, static_cast<uint8_t>(result == 1 ? seat : 0));
    answer.text.set(joinResultText(result, seat));
    if (result == 1) answer.tag.set(gameId());
    sendRecord(answer, connection);
    if (result != 1) return;

    TNetzSeat& joined = seats[seat];
    joined.name = netgame::shownText(stripNameTag(request.text.str())).substr(0, 20);
    joined.state = nssClient;
    joined.socket = connection;
    joined.lastTraffic = platform::ticks();
    bool marked = false;
    for (int32_t s = 1; s <= 8; ++s)
        if (s != seat && seats[s].state == nssClient && seats[s].substituteMark) marked = true;
    joined.substituteMark = marked ? 0 : 1;
    // A player back in the running game sends his moves of it again, and gets this table's own
    // when the hold ends: each side takes those it lacks.
    if (rejoin && sessionPhase == 2) {
        resendNext_[seat] = 1;
        owesMoves_[seat] = 1;
    }
    sendGameInfo();
    sendPlayerInfo(true, seat);
    if (sessionPhase == 2 && H().refreshScoreSheet) H().refreshScoreSheet(*this);
}

void TNetz::takeJoinResponse(const TNetzRecord& response) {
    joinWaiting = 0;
    const int32_t result = response.sub;
    const bool ours = response.tag.str() == gameId() || cg.internetGame;
    const int32_t seat = response.at(8);
    if (result == 1 && ours && validSeat(seat)) {
        ownSeat = seat;
        seats[ownSeat].name = stripNameTag(ownPlayerName).substr(0, 20);
        event(1);
        // Back in the running game: the own moves once more (the new host takes those it lacks),
        // then what waited in the hold.
        if (sessionPhase == 2) resendOwnMoves(0);
        flushQueue(holdCache);
        return;
    }
    // A seat number the table has no room for is as wrong as another game's answer.
    switch (result) {
        case 4: error(5); break;
        case 3: error(4); break;
        case 2: error(2); break;
        default: error(3); break;
    }
    closeClient();
}

// --- The dispatcher -----------------------------------------------------------------------------------

void TNetz::handleRecord(const TNetzRecord& received, const platform::TcpStreamPtr& connection) {
    TNetzRecord record = received;
    // 0. Only from the connection that may send it.
    if (isHost && !hostAccepts(record, connection)) return;
    if (isClient && !isHost && !clientAccepts(connection)) return;
    // 1. The host relays what a client addressed to all through it; a move once the controller
    //    has taken it as its sender's (popGameInput), so that a move sent out of turn reaches
    //    no table.
    if (isHost && record.destination == ndHost &&
        (record.kind == CHATMSG || record.kind == INFOPUSH || record.kind == SYNCHRONIZE)) {
        const bool butOrigin = record.kind == CGINPUT || record.kind == SYNCHRONIZE ||
                               (record.kind == INFOPUSH && record.sub == k_TL);
        record.destination = butOrigin ? ndAllButOrigin : ndAll;
        sendRecord(record, connection);
    }
    // 2. What every peer acts on (answers to one connection aside).
    if (record.destination != ndReply) takeCommonRecord(record, connection);
    // 3. A host seats a joining player.
    if (isHost && record.kind == JOINREQ) {
        answerJoinRequest(record, connection);
        return;
    }
    // 4. What only a client acts on.
    if (isClient) takeHostRecord(record);
}

void TNetz::takeCommonRecord(const TNetzRecord& record, const platform::TcpStreamPtr& connection) {
    // A seat number from the wire indexes nothing before it is checked.
    auto seatFromWire = [&](int32_t seat, const char* what) {
        if (validSeat(seat)) return true;
        log(std::string(what) + ": seat " + std::to_string(seat) + " ignored");
        return false;
    };
    switch (record.kind) {
        case REFRESH: {
            const int32_t digit = H().serverPortDigit ? H().serverPortDigit(*this) : 0;
            if (H().isRelayed && H().isRelayed(*this) && digit != 3 && digit != 7 && record.at(17) != 0 &&
                H().applyServerSpeeds)
                H().applyServerSpeeds(*this, record);
            break;
        }
        case CGINPUT: {
            fadeChatLines(10);
            // A move sent again after the host was lost that this table has taken already.
            TNetzRecordQueue::Entry resent;
            if (tagResentMove(resent, connection)) {
                log("repeated move " + std::to_string(resent.resentIndex) + " of seat " +
                    std::to_string(resent.resentBy) + " dropped");
                break;
            }
            // The seat it came from as it is now: a player who loses his connection right after
            // his move still made it.
            if (!enqueueRecord(gameInput, record, connection, isHost ? joinedSeat(connection) : 0)) {
                dropFlood(connection);
                break;
            }
            gameInput.entries[gameInput.count].resentBy = resent.resentBy;
            gameInput.entries[gameInput.count].resentIndex = resent.resentIndex;
            break;
        }
        case CHATMSG:
            if (record.sub <= 1) {
                if (H().addLobbyChatLine)
                    H().addLobbyChatLine(*this, netgame::shownText(record.tag.str() + ": " + record.text.str()));
            } else if (seatFromWire(record.at(8), "CHATMSG")) {
                addChatLine(record.text.str(), record.at(8));
            }
            break;
        case SYNCHRONIZE:
            if (record.sub != k_STATE) break;
            if (!seatFromWire(record.number1, "_STATE")) break;
            if (H().applyStateRecord) H().applyStateRecord(*this, record);
            break;
        case INFOPUSH:
            switch (record.sub) {
                case k_BLOCKMSG:
                    if (H().showMessage) H().showMessage(*this, 29);
                    break;
                case k_CHECKSUM:
                    if (seatFromWire(record.at(8), "_CHECKSUM")) seats[record.at(8)].checksumCopy = record.text.str().substr(0, 32);
                    break;
                case k_KICK:
                    if (!seatFromWire(record.number1, "_KICK") || record.number1 != ownSeat) break;
                    if (record.text.str() == "You have been kicked from the server.") {
                        if (H().onKicked) H().onKicked(*this, record.text.str(), record.at(17));
                    } else {
                        if (H().showSessionEnd) H().showSessionEnd(*this, netgame::shownText(record.text.str()), record.at(17));
                        error(7);
                    }
                    break;
                case k_TL: {
                    const int32_t local = toLocalSeat(record.at(8));
                    if (!seatFromWire(record.at(8), "_TL") || local < 1 || local > ::playerCount) break;
                    queueTimer(local, record.number1);
                    event(27);
                    break;
                }
                case k_PLAYERINFO:
                    takePlayerInfo(record);
                    break;
                case k_STAPEL:
                    event(11, record.text.str());
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void TNetz::takePlayerInfo(const TNetzRecord& record) {
    const int32_t seat = record.at(8);
    if (!validSeat(seat)) {
        log("_PLAYERINFO: seat " + std::to_string(seat) + " ignored");
        return;
    }
    seats[seat].name = netgame::shownText(stripNameTag(record.text.str())).substr(0, 20);
    seats[seat].ready = record.at(17);
    seats[seat].address = netgame::shownText(record.tag.str()).substr(0, 20);
    const int32_t local = toLocalSeat(seat);
    const bool knownLocal = local >= 1 && local <= 6;
    auto updatePlayers = [&] {
        int32_t players = 0;
        if (H().sessionPlayerCount && H().sessionPlayerCount(*this, &players)) {
            cg.playerCount = players;
            ::playerCount = players;
        }
    };
    // Figures and portraits outside their ranges keep the old ones.
    const int32_t portrait = record.at(10), figure = record.at(9);
    if (portrait != 0) {
        updatePlayers();
        if (knownLocal && portrait <= 9) cg.avatars[local] = portrait;
    }
    if (figure != 0) {
        updatePlayers();
        if (knownLocal && figure <= 7) cg.figures[local] = figure;
    }
    if (sessionPhase == 2 && H().refreshScoreSheet) H().refreshScoreSheet(*this);
    event(2);
}

void TNetz::takeHostRecord(const TNetzRecord& record) {
    if (record.kind == STATUSPUSH && record.sub == k_DISCONECT) {
        if (!validSeat(record.number1)) {
            log("_DISCONECT: seat " + std::to_string(record.number1) + " ignored");
            return;
        }
        if (H().onSeatLeft) H().onSeatLeft(*this, record.number1);
        if (H().chooseSubstituteHost) H().chooseSubstituteHost(*this);
    } else if (record.kind == STATUSPUSH && record.sub == k_GAMESTART) {
        if (record.number1 == 0) {
            event(4);
            sessionPhase = 2;
        } else {
            event(5, std::to_string(record.number1));
        }
    } else if (record.kind == INFOPUSH && record.sub == k_SPIELINFO) {
        // A relay seats whoever asks for a game's number and answers the join itself, so its
        // answer cannot tell another game's table; the host's rules can. Taken, they would leave
        // both tables dealing their own game and waiting for each other for ever.
        const uint8_t named = record.at(kGameByte);
        if (named != 0 && ownGameByte() != 0 && named != ownGameByte()) {
            log("_SPIELINFO: the host plays game type " + std::to_string(named - 1) + ", not " +
                std::to_string(ownGameByte() - 1));
            error(3);
            closeClient();
            return;
        }
        if (H().parseRules) H().parseRules(*this, record.text.str(), record.at(9));
        if (H().applySpecialRules) H().applySpecialRules(*this, record.tag.str());
        if (H().isRelayed && H().isRelayed(*this) && record.at(8) == 7) {
            if (isActingHost()) sendGameInfo();
            sendPlayerInfo(false, 0);
        }
    } else if (record.kind == JOINRESP) {
        takeJoinResponse(record);
    }
}

namespace netz {

void installProtocol() {
    nethooks::Hooks& h = nethooks::hooks();
    h.handleRecord = [](TNetz& s, const TNetzRecord& r, const platform::TcpStreamPtr& c) { s.handleRecord(r, c); };
    h.sendJoinRequest = [](TNetz& s, int32_t seat, bool rejoin) { return s.sendJoinRequest(seat, rejoin); };
    h.sendUniInfo = [](TNetz& s, const platform::TcpStreamPtr& c) { return s.sendUniInfo(c); };
    h.sendGameInfo = [](TNetz& s) { return s.sendGameInfo(); };
    h.sendSeatLeft = [](TNetz& s, int32_t seat) { return s.sendSeatLeft(seat); };
    h.showError = [](TNetz& s, int32_t code) { s.showError(code); };
    h.chooseSubstituteHost = [](TNetz& s) { return s.chooseSubstituteHost(); };
    h.handOverToSubstitute = [](TNetz& s) { s.handOverToSubstitute(); };
    h.markClientsLost = [](TNetz& s) { s.markClientsLost(); };
    // Gin Rummy's turns are longer: a Gin Rummy hand runs as Rommé with its flag.
    h.ginRummyStretch = [](TNetz&) {
        return cg.gameType == gameid::kRomme && cg.gs.romme.variantGinRummy != 0;
    };
}

}  // namespace netz
