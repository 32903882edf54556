// The session's care between the records: the start countdown, keep-alive and silent clients,
// holds while a lost host is replaced, the substitute host, the turn timer and the status texts.
#include <string>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "net/netz.h"
#include "platform/clock.h"

namespace {

nethooks::Hooks& H() { return nethooks::hooks(); }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 8; }

bool relayedSession(const TNetz& s) { return H().isRelayed && H().isRelayed(const_cast<TNetz&>(s)); }

// Milliseconds from a tick to now, modulo 2^32, as a signed span (a tick in the future is < 0).
int32_t since(uint32_t tick) { return static_cast<int32_t>(platform::ticks() - tick); }

// Duration and first stage of each time-per-turn choice 2..7.
struct TurnTime {
    int32_t ms, firstStage;
};
constexpr TurnTime kTurnTimes[8] = {{0, 0}, {0, 0}, {5000, 1}, {10000, 0}, {15000, 0}, {20000, 0}, {30000, -1}, {60000, -1}};

// The announcements: within a stage the first rule whose limit the time left is at most wins.
struct Announcement {
    int32_t stage, leftAtMost, result, nextStage;
};
constexpr Announcement kAnnouncements[] = {
    {0, 20000, 20, 1}, {1, 10000, 10, 2}, {1, 17000, 17, 1}, {-1, 57000, 57, 0}, {-1, 60000, 60, -1}, {2, 5000, 5, 3},
    {3, 3000, 3, 4},   {4, 2000, 2, 5},   {5, 1000, 1, 6},   {6, 100, 0, 7},     {7, -100, 100, 8},
};

}  // namespace

// --- The session step -------------------------------------------------------------------------------

void TNetz::poll(uint32_t frame) {
    // 0. A host that never answers the join (a full machine, a game that reads no joiner, a
    //    connection that never gets through) would leave the player at "Connecting to .." for good.
    if (joinWaiting && isClient && sessionPhase == 1 && since(joinWaitStart) >= kJoinAnswerMs) {
        log("no answer to the join within " + std::to_string(kJoinAnswerMs) + " ms");
        leaving = 1;
        closeClient();
        error(104);
    }
    // 1. The countdown, every fifth frame before the game.
    if (sessionPhase == 1 && frame % 5 == 0) {
        if (isActingHost() && countdownRunning && H().isPlayerCountChoice &&
            !H().isPlayerCountChoice(*this, countSeatedPlayers()) && H().activateAbort)
            H().activateAbort(*this);
        int32_t seconds = -1;
        if (countdownRunning) {
            const int32_t passed = since(countdownStart);
            seconds = (countdownDuration - passed + 1000) / 1000;
            if (isActingHost()) {
                if (passed >= countdownDuration + 500) {
                    for (int32_t s = 1; s <= 8; ++s)
                        if (seats[s].state == nssClient) seats[s].lastTraffic = platform::ticks();
                    countdownRunning = 0;
                    if (H().startNetworkGame) H().startNetworkGame(*this);
                }
            } else if (passed >= countdownDuration + 3500) {
                countdownRunning = 0;
            }
            if (seconds < 0) seconds = 0;
        }
        if (H().showCountdown) H().showCountdown(*this, seconds);
    }
    // 2. The session screen shows the seats again.
    if (sessionPhase == 1 && frame % 20 == 0) event(2);
    // 3. The turn timer's announcement.
    if (timerRunning && timerFromOption && !sessionEnded && ::gameMode != 0)
        event(26, std::to_string(turnTimerWarning(true)));
    // 4. Received turn timers.
    connectedClients = 0;
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssClient) ++connectedClients;
    event(25);
    event(27);
    // 5. The chat lines age with the time.
    fadeChatLines(0);
    // 6. The hold ends when its time is over, early once everyone is back.
    if (isOnHold()) {
        int32_t duration = holdDuration;
        if (holdKind == 1 && allSeatsReturned()) {
            const int32_t cap = sessionPhase == 1 ? 1000 : 2000;
            if (duration > cap) duration = cap;
        }
        if (since(holdStart) >= duration) onHold = static_cast<uint8_t>(endHold(holdKind));
    }
    // 7. The status line.
    if (isOnHold()) {
        const std::string left = std::to_string(holdDuration - since(holdStart));
        setStatusLine((holdKind == 1 ? "Warten.. " : "Verbinden.. ") + left + ")");
    } else {
        setStatusLine("x");
    }
    // 8. Silence: a client shows it is alive; the host drops a client silent in the game.
    if (sessionPhase >= 1) {
        if (isClient && validSeat(ownSeat) && since(seats[ownSeat].lastTraffic) >= 5000) sendRefresh();
        if (isHost && sessionPhase == 2) {
            for (int32_t s = 1; s <= 8; ++s)
                if (seats[s].state == nssClient && seats[s].socket && since(seats[s].lastTraffic) >= 30000) {
                    log("seat " + std::to_string(s) + " silent for 30 s");
                    seats[s].socket->drop();
                }
        }
    }
}

bool TNetz::startCountdown(int32_t kind, int32_t ms) {
    if (countdownRunning) return false;
    countdownRunning = 1;
    countdownKind = kind;
    countdownStart = platform::ticks();
    countdownDuration = ms;
    return true;
}

// --- Holds and the substitute host -------------------------------------------------------------------

bool TNetz::beginHold(int32_t kind, int32_t ms) {
    clearQueue(holdCache);
    if (onHold) return false;
    // The own moves so far may be lost with the host; those made from now on wait in the hold.
    MoveLog& moves = currentMoves();
    moves.ownBeforeHold = moves.own.size();
    onHold = 1;
    holdKind = kind;
    holdStart = platform::ticks();
    holdDuration = ms;
    for (int32_t s = 1; s <= 8; ++s) seats[s].roundEnded = -1;
    return true;
}

int32_t TNetz::endHold(int32_t kind) {
    if (kind == 2) {
        isClient = 0;
        int32_t target = 0;
        for (int32_t s = 1; s <= 8 && target == 0; ++s)
            if (seats[s].state == nssClient && seats[s].substituteMark) target = s;
        // Without a substitute there is nobody to reconnect to (not this machine).
        if (target == 0) {
            onHold = 0;
            error(6);
            return 0;
        }
        const std::string address = seats[target].address;
        onHold = 0;
        clientSocket.reset();
        if (createClient(netports::kSessionPort, address, true)) {
            seats[target].state = nssHost;
            seats[target].substituteMark = 0;
            chooseSubstituteHost();
            // The new host's moves of the game come again first: those taken here are skipped.
            resendNext_ = {};
            if (sessionPhase == 2) resendNext_[target] = 1;
        } else {
            error(6);
        }
        return 0;
    }
    if (kind == 1) {
        onHold = 0;
        bool opened = false;
        for (int32_t s = 1; s <= seatCount && s <= 8; ++s) {
            if (seats[s].state != nssDisconnect) continue;
            if (sessionPhase == 2) {
                sendSeatLeft(s);
                if (H().onSeatLeft) H().onSeatLeft(*this, s);
            } else if (sessionPhase == 1) {
                // Before the game a lost seat is free again, as when its player leaves: a lost
                // seat would take no join, and the player reconnecting would sit elsewhere.
                seats[s].state = nssOpen;
                opened = true;
            }
            chooseSubstituteHost();
        }
        if (opened) sendGameInfo();
        // Each player back gets the own moves of the game before anything made during the hold.
        for (int32_t s = 1; s <= 8; ++s) {
            if (owesMoves_[s] && seats[s].state == nssClient && sessionPhase == 2) resendOwnMoves(s);
            owesMoves_[s] = 0;
        }
        flushQueue(holdCache);
    }
    return 0;
}

bool TNetz::allSeatsReturned() const {
    if (holdKindNow() != 1) return false;
    if (sessionPhase != 2) return true;
    // Each seat once: local numbers past the player count would name the same seats again.
    const int32_t last = ::playerCount >= 1 && ::playerCount < seatCount ? ::playerCount : seatCount;
    int32_t lost = 0;
    for (int32_t l = 1; l <= last && l <= 8; ++l)
        if (isSeatLost(l, false, false)) ++lost;
    return lost == 1;
}

std::string TNetz::substituteSeat(bool asNumber) const {
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssClient && seats[s].substituteMark) return asNumber ? std::to_string(s) : seats[s].address;
    return asNumber ? "0" : std::string();
}

bool TNetz::chooseSubstituteHost() {
    const int32_t marked = std::stoi(substituteSeat(true));
    if (validSeat(marked) && seats[marked].state == nssClient) return false;
    if (validSeat(marked)) seats[marked].substituteMark = 0;
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s)
        if (seats[s].state == nssClient && !seats[s].substituteMark) {
            seats[s].substituteMark = 1;
            return true;
        }
    return false;
}

void TNetz::markClientsLost() {
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssClient) {
            seats[s].state = nssDisconnect;
            seats[s].substituteMark = 0;
        }
}

void TNetz::handOverToSubstitute() {
    // 1. In the game the host's seat is lost.
    if (sessionPhase == 2) {
        const int32_t hostSeat = firstConnectedSeat();
        if (H().onSeatLeft && validSeat(hostSeat)) H().onSeatLeft(*this, hostSeat);
    }
    // 2. The next mark.
    chooseSubstituteHost();
    // 3. The mark's holder hosts and waits for the others.
    if (validSeat(ownSeat) && seats[ownSeat].substituteMark) {
        isClient = 0;
        resendNext_ = {};
        owesMoves_ = {};
        seats[ownSeat].substituteMark = 0;
        for (int32_t s = 1; s <= 8; ++s) seats[s].roundEnded = -1;
        markClientsLost();
        // The old host's seat is lost too; it no longer hosts.
        for (int32_t s = 1; s <= 8; ++s)
            if (s != ownSeat && seats[s].state == nssHost) seats[s].state = nssDisconnect;
        clientSocket.reset();
        const bool hosting = createHost(ownSeat, true);
        if (hosting && sessionPhase == 1 && H().showSessionScreen) H().showSessionScreen(*this);
        beginHold(1, 12000);
        clearQueue(holdCache);
        return;
    }
    // 4. The others wait, then reconnect to it.
    beginHold(2, 3000);
}

// --- Turn timer ----------------------------------------------------------------------------------------

void TNetz::startTurnTimer(int32_t ms) {
    if (ms == -1) ms = 0;
    const bool pokerInHand = H().pokerSeatOneInHand && H().pokerSeatOneInHand(*this);
    if (sessionEnded && (cg.gs.akspieler == 1 || pokerInHand)) return;
    const int32_t choice = H().timePerTurnChoice ? H().timePerTurnChoice(*this) : 0;
    if (choice < 2 || choice > 7 || timerRunning) return;
    timerRunning = 1;
    timerStart = platform::ticks();
    timerFromOption = 0;
    if (ms != 0) {
        timerDuration = ms;
    } else {
        timerFromOption = 1;
        timerDuration = kTurnTimes[choice].ms;
    }
    timerStage = kTurnTimes[choice].firstStage;
    if (H().ginRummyStretch && H().ginRummyStretch(*this)) timerDuration = numeric::round32(timerDuration * 1.5);
    if (ms == 0 && cg.gs.phase != 5) sendTurnTimer(toNetworkSeat(cg.gs.akspieler), timerDuration / 100);
}

int32_t TNetz::turnTimerWarning(bool running) {
    if (!timerRunning || sessionEnded) return -1;
    if (timerStage == 8) return 100;
    const int32_t left = static_cast<int32_t>(timerStart + static_cast<uint32_t>(timerDuration) - platform::ticks());
    if (running) {
        for (const Announcement& a : kAnnouncements)
            if (a.stage == timerStage && left <= a.leftAtMost) {
                timerStage = a.nextStage;
                return a.result;
            }
    }
    if (timerStage > 0) {
        const int32_t seconds = left / 1000;
        return seconds <= 10 ? seconds : -1;
    }
    return -1;
}

float TNetz::turnTimeFraction() const {
    if (!timerRunning || timerDuration <= 0) return 0.0f;
    const bool pokerInHand = H().pokerSeatOneInHand && H().pokerSeatOneInHand(const_cast<TNetz&>(*this));
    if (sessionEnded && (cg.gs.akspieler == 1 || pokerInHand)) return 0.0f;
    const int32_t left = static_cast<int32_t>(timerStart + static_cast<uint32_t>(timerDuration) - platform::ticks());
    const float f = static_cast<float>(left) / static_cast<float>(timerDuration);
    return f < 0.0f ? 0.0f : f;
}

// --- Status texts ---------------------------------------------------------------------------------------

void TNetz::buildStatusText() {
    if (!relayedSession(*this)) {
        statusText = isHost ? "CHECKER:\rcachecount: 0\r" : "CHECKER:\rNO-Error\r..\r";
        return;
    }
    std::string t = "[" + textseam::getFragment(isHost ? "f_host" : "f_client");
    if (validSeat(ownSeat) && seats[ownSeat].substituteMark) t += "(E)";
    t += " ." + std::to_string(ownSeat) + "] syncs:" + std::to_string(allAgree) + "\r\r";
    static const char* const kWords[6] = {"computer", "client", "host", "", "disconnect", ""};
    for (int32_t s = 1; s <= 8; ++s) {
        const uint8_t st = seats[s].state;
        t += "." + std::to_string(s) + "(" + std::to_string(toLocalSeat(s)) + ") " + (st < 6 ? kWords[st] : "");
        if (seats[s].substituteMark) t += " (E)";
        t += "\r";
    }
    t += isActingHost() ? "CHEF!" : "nochef.";
    statusText = t;
}

// --- Seats as the games ask --------------------------------------------------------------------------

bool TNetz::isSeatLost(int32_t localSeat, bool notFirst, bool silent) const {
    if (!isHost && !isClient && !endedByFailure) return false;
    const int32_t seat = toNetworkSeat(localSeat);
    if (localSeat > 8 || seat > 8) return true;
    if (!validSeat(seat)) return false;
    bool lost = seats[seat].state == nssDisconnect && (!notFirst || localSeat != 1);
    if (lost && silent) lost = since(seats[seat].lastTraffic) > 5000;
    return lost;
}

bool TNetz::isSeatConnected(int32_t localSeat) const {
    const int32_t seat = toNetworkSeat(localSeat);
    return validSeat(seat) && (seats[seat].state == nssClient || seats[seat].state == nssHost);
}

int32_t TNetz::seatLevel(int32_t localSeat) const {
    const int32_t seat = toNetworkSeat(localSeat);
    return validSeat(seat) ? seats[seat].level : 0;
}

int32_t TNetz::firstConnectedSeat() const {
    if (relayedSession(*this)) {
        for (int32_t s = 1; s <= 7; ++s)
            if (seats[s].state == nssClient) return s;
        return 8;
    }
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssHost) return s;
    return 0;
}

bool TNetz::allSeatsReady() const {
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s)
        if ((seats[s].state == nssClient || seats[s].state == nssHost) && !seats[s].ready) return false;
    return true;
}

int32_t TNetz::countOpenSeats() const {
    int32_t n = 0;
    for (int32_t s = 1; s <= 8; ++s)
        if (seats[s].state == nssOpen) ++n;
    return n;
}

void TNetz::openAllSeats() {
    for (int32_t s = 1; s <= 8; ++s) {
        seats[s].state = nssOpen;
        seats[s].chatLineCount = 0;
    }
    seatCount = 8;
}

int32_t TNetz::countSeatedPlayers() const {
    int32_t n = 0;
    for (int32_t s = 1; s <= seatCount && s <= 8; ++s)
        if (seats[s].state == nssComputer || seats[s].state == nssClient || seats[s].state == nssHost) ++n;
    return n;
}
