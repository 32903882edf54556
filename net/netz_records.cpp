// The session's record writers besides the join handshake, its errors, the chat lines over the
// seats, the received turn timers and the game-input queue as the controller takes it.
#include <algorithm>
#include <string>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "net/netz.h"
#include "platform/clock.h"

namespace {

nethooks::Hooks& H() { return nethooks::hooks(); }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 8; }

bool relayedSession(TNetz& s) { return H().isRelayed && H().isRelayed(s); }

// Host to every client, a client to its host.
uint8_t toEveryone(const TNetz& s) { return s.isHost ? ndAll : ndHost; }

}  // namespace

// --- Writers --------------------------------------------------------------------------------------------

bool TNetz::sendGameStart(int32_t countdownMs) {
    TNetzRecord r;
    initRecord(r);
    r.kind = STATUSPUSH;
    r.sub = k_GAMESTART;
    r.destination = ndAll;
    r.number1 = countdownMs;
    if (countdownMs == 0) sessionPhase = 2;
    return sendRecord(r, nullptr);
}

bool TNetz::sendSeatLeft(int32_t networkSeat) {
    TNetzRecord r;
    initRecord(r);
    r.kind = STATUSPUSH;
    r.sub = k_DISCONECT;
    r.destination = ndAll;
    r.number1 = networkSeat;
    return sendRecord(r, nullptr);
}

bool TNetz::sendKick(int32_t networkSeat) {
    if (!validSeat(networkSeat)) return false;
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_KICK;
    r.side = nsHost;
    r.destination = ndSeat;
    r.number1 = networkSeat;
    return sendRecord(r, seats[networkSeat].socket);
}

bool TNetz::sendBlockMsg() {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_BLOCKMSG;
    r.destination = toEveryone(*this);
    r.text.set("BLOCKMSG");
    return sendRecord(r, nullptr);
}

bool TNetz::sendPile(int32_t pile) {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_STAPEL;
    r.destination = ndAllButOrigin;
    r.number1 = pile;
    r.text.set(netgame::encodePile(pile));
    return sendRecord(r, nullptr);
}

bool TNetz::sendState(uint8_t goOn) {
    if (isOnHold()) return false;
    TNetzRecord r;
    initRecord(r);
    r.kind = SYNCHRONIZE;
    r.sub = k_STATE;
    r.destination = toEveryone(*this);
    r.set(8, 0);
    for (int32_t s = 1; s <= 8; ++s) r.set(8 + s, 9);
    if (validSeat(ownSeat)) {
        r.set(8 + ownSeat, ownRoundEnded);
        r.set(17 + ownSeat, goOn);
    }
    r.number1 = ownSeat;
    r.text.set(ownChecksum);
    return sendRecord(r, nullptr);
}

void TNetz::sendGameInput(int32_t kind, int32_t a, int32_t b) {
    TNetzRecord r;
    initRecord(r);
    r.kind = CGINPUT;
    // 1. The move as the controller took it.
    r.sub = static_cast<uint8_t>(netgame::mapMoveKindToWire(kind, kind));
    r.number1 = a;
    r.number2 = b;
    // 2. A played card (or Schwimmen's draw from the table) is named so that the receiver finds it
    //    whatever order its own card records are in: by its place among the seat's cards sorted
    //    as the receiver sorts them, in the games that look cards up by face by rank and suit.
    const int32_t game = cg.gameType;
    const bool draw = kind == 3 && game == gameid::kSchwimmen && a == 12;
    const int32_t pile = draw ? 12 : cg.gs.akspieler;
    if ((kind == 0 || draw) && pile >= 1 && pile <= kPileCount && b >= 1 && b <= spieler[pile].count) {
        skat::rebuildHandList(pile);
        THand sorted = spieler[pile].hand;
        gtool::sortHand(sorted, 1, 0, 1);
        const TCardCode card = spieler[pile].hand.k[b];
        r.number2 = skat_1::handFind(sorted, card);
        if (game == gameid::kRomme || game == gameid::kZibZib || game == gameid::kSchwimmen) {
            r.number1 = card.rank;
            r.number2 = card.suit;
        }
        if (draw) r.set(17, 12);
    }
    // 3. The host's own move goes to every client, a client's to the host.
    r.destination = isHost ? ndAllButOrigin : ndHost;
    r.side = isHost ? nsHost : nsClient;
    // 4. A card list travels with the move that carries one.
    if (netgame::mapMoveKindFromWire(r.sub, -1) == 1) r.text.set(netgame::encodeCardList(cg.gs.bl.selhand));
    // 5. Kept, should the host die before it passes the move on.
    const int32_t mover = toNetworkSeat(cg.gs.akspieler);
    noteMoveTaken(mover);
    MoveLog& moves = currentMoves();
    if (mover == ownSeat && moves.own.size() < kMaxLoggedMoves) moves.own.push_back(r);
    if (!sendRecord(r, nullptr)) log("CGINPUT not sent: " + recordDebugText(r));
}

bool TNetz::sendTurnTimer(int32_t networkSeat, int32_t tenths) {
    TNetzRecord r;
    initRecord(r);
    r.kind = INFOPUSH;
    r.sub = k_TL;
    r.destination = toEveryone(*this);
    r.set(8, static_cast<uint8_t>(networkSeat));
    r.number1 = tenths;
    return sendRecord(r, nullptr);
}

bool TNetz::sendRefresh() {
    TNetzRecord r;
    initRecord(r);
    r.kind = REFRESH;
    r.sub = 1;
    r.side = nsRefresh;
    r.destination = ndHost;
    r.text.set("REFRESHMSG");
    // A relay learns the pace this table plays at (the servers of port digits 3 and 7 do not ask).
    const int32_t digit = H().serverPortDigit ? H().serverPortDigit(*this) : 0;
    if (relayedSession(*this) && digit != 3 && digit != 7) {
        r.set(11, static_cast<uint8_t>(envParam.speed));
        r.set(12, static_cast<uint8_t>(envParam.displayTime));
        r.set(13, static_cast<uint8_t>(envParam.dealMode));
        r.set(14, static_cast<uint8_t>(cg.gs.poker.speed));
    }
    const bool ok = sendRecord(r, nullptr);
    // Even a failed send counts: the silence check must not send again at every step.
    if (validSeat(ownSeat)) seats[ownSeat].lastTraffic = platform::ticks();
    return ok;
}

void TNetz::sendChat(const std::string& text) {
    if (!text.empty() && text[0] == '/') {
        if (text == "/1") {
            if (isHost && serverSocket) {
                netports::noteSessionListener(serverSocket->port(), false);
                serverSocket->close();
            }
            if (isClient && clientSocket && clientSocket->stream()) clientSocket->stream()->drop();
        }
        return;
    }
    TNetzRecord r;
    initRecord(r);
    r.kind = CHATMSG;
    r.sub = static_cast<uint8_t>(sessionPhase);
    r.destination = toEveryone(*this);
    r.tag.set(ownPlayerName.substr(0, TNetzRecord::kTagChars));
    if (sessionPhase == 2) r.set(8, static_cast<uint8_t>(ownSeat));
    r.text.set(text);
    sendRecord(r, nullptr);
    // A client sees its own line when the host relays it back.
    if (!isHost) return;
    if (sessionPhase <= 1) {
        if (H().addLobbyChatLine) H().addLobbyChatLine(*this, netgame::shownText(ownPlayerName + ": " + text));
    } else {
        addChatLine(text, ownSeat);
    }
}

void TNetz::openChatInput() {
    if (H().openChatInput) H().openChatInput(*this);
}

void TNetz::closeChatInput() {
    if (H().closeChatInput) H().closeChatInput(*this);
}

void TNetz::sendChatInput() {
    if (H().sendChatInput) H().sendChatInput(*this);
}

bool TNetz::isActingHost() const {
    if (isHost) return true;
    if (!isClient || !(H().isRelayed && H().isRelayed(const_cast<TNetz&>(*this)))) return false;
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssClient || s == ownSeat) return s == ownSeat;
    return false;
}

// --- Errors ---------------------------------------------------------------------------------------------

void TNetz::showError(int32_t code) {
    const std::string title = textseam::getFragment(cg.internetGame ? "f_internetspiel" : "f_netzwerkspiel");
    auto box = [&](const char* key) { msgbox::messageBox(textseam::getFragment(key), title); };
    auto lan = [&](const char* key) {
        if (H().showLanError) H().showLanError(*this, textseam::getFragment(key));
    };
    const bool relayed = relayedSession(*this);
    switch (code) {
        case 1: box(relayed ? "f_1s" : "f_1"); break;
        case 2:
            if (relayed) {
                box("f_2s");
                if (H().leaveLobby) H().leaveLobby(*this, 2);
            } else if (H().isLobbyActive && H().isLobbyActive(*this)) {
                box("f_2");
            } else {
                lan("f_2");
            }
            break;
        case 3: box("f_3"); break;
        case 4:
            if (relayed) {
                box("f_4h");
                if (H().leaveLobby) H().leaveLobby(*this, 2);
            } else {
                lan("f_4");
            }
            break;
        case 5: box("f_5"); break;
        case 104: lan("f_104"); break;
        case 6: box("f_6"); break;
        case 7: box("f_7"); break;
        case 10: box("f_8"); break;
        case 11: {
            std::string caption, choice;
            if (H().roomFixedOption && H().roomFixedOption(*this, &caption, &choice))
                msgbox::messageBox(textseam::getFragment("f_9", "`" + caption + ": " + choice + "\xB4"), title);
            else
                box("f_99");
            break;
        }
        case 101: lan("f_101"); break;
        case 102: lan("f_102"); break;
        case 103: lan("f_103"); break;
        default: break;
    }
}

// --- Chat lines ------------------------------------------------------------------------------------------

void TNetz::addChatLine(const std::string& text, int32_t networkSeat) {
    if (!validSeat(networkSeat)) return;
    if (chatBubbleStates[networkSeat] != 1 && chatBubbleStates[networkSeat] != 2) chatBubbleStates[networkSeat] = 0;
    TNetzSeat& seat = seats[networkSeat];
    for (int32_t j = 6; j >= 2; --j) {
        seat.chatLines[j] = seat.chatLines[j - 1];
        seat.chatLifetimes[j] = seat.chatLifetimes[j - 1];
    }
    seat.chatLines[1] = netgame::shownText(text).substr(0, 64);
    seat.chatLifetimes[1] = 100;
    if (seat.chatLineCount < 5) ++seat.chatLineCount;
}

void TNetz::chatLinesText(int32_t networkSeat, std::string& text) const {
    text.clear();
    if (!validSeat(networkSeat)) return;
    const TNetzSeat& seat = seats[networkSeat];
    for (int32_t j = 1; j <= seat.chatLineCount && j <= 5; ++j) {
        if (j > 1) text += "\r\x05\r";
        text += seat.chatLines[j];
    }
}

void TNetz::fadeChatLines(int32_t amount) {
    int32_t d = numeric::round32(amount * 1.5);
    int32_t floor = 30;
    if (cg.gameType == 3 || cg.gameType == 14) {
        d = numeric::round32(d / 2.0);
        floor = 40;
    }
    const uint32_t now = platform::ticks();
    const uint32_t passed = now - chatFadeTick;
    const int32_t secs = numeric::round32(passed / 1000.0);
    if (passed >= 1000) chatFadeTick = now;
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s) {
        TNetzSeat& seat = seats[s];
        int32_t j = 1;
        while (j <= seat.chatLineCount && j <= 5) {
            int32_t& life = seat.chatLifetimes[j];
            if (life - secs >= floor)
                life -= secs;
            else if (life > floor)
                life = floor;
            life -= d;
            if (d > 0 && life < 0) {
                // The line goes and the older ones move up; the step goes on with the next slot,
                // so the line moved into this one ages at the next fade.
                for (int32_t k = j; k <= 5; ++k) {
                    seat.chatLines[k] = seat.chatLines[k + 1];
                    seat.chatLifetimes[k] = seat.chatLifetimes[k + 1];
                }
                seat.chatLines[6].clear();
                seat.chatLifetimes[6] = 0;
                --seat.chatLineCount;
            }
            ++j;
        }
    }
}

// --- Received turn timers --------------------------------------------------------------------------------

void TNetz::queueTimer(int32_t localSeat, int32_t tenths) {
    if (queuedTimerCount >= 10) return;
    ++queuedTimerCount;
    queuedTimerSeats[queuedTimerCount] = localSeat;
    queuedTimerTenths[queuedTimerCount] = tenths;
}

bool TNetz::popTimer(int32_t& localSeat, int32_t& tenths) {
    if (queuedTimerCount <= 0) return false;
    localSeat = queuedTimerSeats[1];
    tenths = queuedTimerTenths[1];
    for (int32_t i = 1; i < queuedTimerCount; ++i) {
        queuedTimerSeats[i] = queuedTimerSeats[i + 1];
        queuedTimerTenths[i] = queuedTimerTenths[i + 1];
    }
    --queuedTimerCount;
    return true;
}

// --- The game-input queue --------------------------------------------------------------------------------

bool TNetz::popGameInput(netseam::GameInput& out) {
    TNetzRecord r;
    int32_t sender = 0;
    platform::TcpStreamPtr from;
    for (;;) {
        if (gameInput.count <= 0) return false;
        const TNetzRecordQueue::Entry front = gameInput.entries[1];
        sender = front.seat;
        dequeueRecord(gameInput, r, &from);
        // A move sent again after the host was lost that this table took meanwhile (it waited
        // here when the repeat came) is one it has; the first it lacks ends the repeats.
        if (front.resentIndex > 0) {
            if (isTakenRepeat(front)) {
                log("repeated move " + std::to_string(front.resentIndex) + " of seat " +
                    std::to_string(front.resentBy) + " taken already");
                continue;
            }
            if (validSeat(front.resentBy)) resendNext_[front.resentBy] = 0;
        }
        // The controller takes a move as the one of the seat whose turn it is: on the host it
        // counts only from that seat's connection, and only then goes on to the other clients
        // (not back to the sender, who may have come back on another connection meanwhile).
        if (!isHost || !from) break;
        if (sender != 0 && sender == toNetworkSeat(cg.gs.akspieler)) {
            if (r.destination == ndHost) {
                r.destination = ndAllButOrigin;
                sendRecord(r, seats[sender].socket ? seats[sender].socket : from);
            }
            break;
        }
        refuse(from, "a move out of the sender's turn",
               "seat " + std::to_string(sender) + ", turn of seat " + std::to_string(toNetworkSeat(cg.gs.akspieler)));
    }
    noteMoveTaken(isHost && from ? sender : toNetworkSeat(cg.gs.akspieler));
    out.wireKind = r.sub;
    out.seat = r.at(17);
    out.index = r.number1;
    out.value = r.number2;
    out.cardList = r.text.str();
    return true;
}

// --- Moves across a lost host ----------------------------------------------------------------------------

TNetz::MoveLog& TNetz::currentMoves() {
    // A move names no game: the moves of one game are those made while it was the current one.
    if (moveLog.game != cg.gs.gamesPlayed) {
        moveLog = MoveLog();
        moveLog.game = cg.gs.gamesPlayed;
    }
    return moveLog;
}

void TNetz::noteMoveTaken(int32_t networkSeat) {
    MoveLog& moves = currentMoves();
    if (validSeat(networkSeat)) ++moves.taken[networkSeat];
}

void TNetz::resendOwnMoves(int32_t toSeat) {
    const MoveLog& moves = currentMoves();
    // The moves made during the hold wait in its cache and follow these.
    const size_t count = std::min(moves.ownBeforeHold, moves.own.size());
    if (isHost && (!validSeat(toSeat) || !seats[toSeat].socket)) return;
    for (size_t i = 0; i < count; ++i) {
        TNetzRecord r = moves.own[i];
        r.side = isHost ? nsHost : nsClient;
        r.destination = isHost ? ndSeat : ndHost;
        sendRecord(r, isHost ? seats[toSeat].socket : nullptr);
    }
    log("own moves sent again: " + std::to_string(count) +
        (isHost ? " to seat " + std::to_string(toSeat) : ""));
}

bool TNetz::tagResentMove(TNetzRecordQueue::Entry& entry, const platform::TcpStreamPtr& connection) {
    // Whose moves come again on this connection: on the host a seat that rejoined, on a client
    // the host it rejoined.
    int32_t by = 0;
    if (isHost) {
        const int32_t seat = joinedSeat(connection);
        if (validSeat(seat) && resendNext_[seat] > 0) by = seat;
    } else {
        for (int32_t s = 1; s <= 8 && by == 0; ++s)
            if (resendNext_[s] > 0) by = s;
    }
    if (by == 0) return false;
    entry.resentBy = by;
    entry.resentIndex = resendNext_[by]++;
    return isTakenRepeat(entry);
}

bool TNetz::isTakenRepeat(const TNetzRecordQueue::Entry& entry) {
    return entry.resentIndex > 0 && validSeat(entry.resentBy) &&
           entry.resentIndex <= currentMoves().taken[entry.resentBy];
}
