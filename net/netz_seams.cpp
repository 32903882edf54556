// What the table's drawing asks of the running session: the seats' network marks on the name
// plates and status lines, and the chat lines over the seats. The program's one session answers
// while it exists; before and after, the answers are those of a table without a session.
#include "controller/netgame.h"
#include "core/draw/drawseam.h"
#include "core/table/tableview_labels.h"
#include "net/netz.h"

namespace {

TNetz* S() {
    return netz::session();
}

// The network seat of a local seat (0 when it has none).
const TNetzSeat* seatOf(int32_t localSeat) {
    if (!S()) return nullptr;
    const int32_t n = S()->toNetworkSeat(localSeat);
    return n >= 1 && n <= 8 ? &S()->seats[n] : nullptr;
}

bool isNetworkGame() {
    return S() && S()->isNetworkGame();
}
int32_t seatState(int32_t seat) {
    const TNetzSeat* s = seatOf(seat);
    return s ? s->state : 0;
}
bool mayActAsSeatOne() {
    return S() && S()->isHost;
}
bool turnTimerOn() {
    return S() && S()->turnTimerRunning();
}
float turnTimeFraction() {
    return S() ? S()->turnTimeFraction() : 0.0f;
}
bool gameEnded() {
    return S() && S()->sessionEnded;
}
int32_t seatValue(int32_t seat) {
    const TNetzSeat* s = seatOf(seat);
    return s ? s->roundEnded : 0;
}
bool isSeatLost(int32_t seat) {
    return S() && S()->isSeatLost(seat, false, false);
}

std::string chatText(int32_t networkSeat) {
    std::string text;
    if (S()) S()->chatLinesText(networkSeat, text);
    return text;
}

}  // namespace

namespace netz {

void registerSeams() {
    tableview::NetStatus n = tableview::netStatus();
    n.isNetworkGame = isNetworkGame;
    n.seatState = seatState;
    n.mayActAsSeatOne = mayActAsSeatOne;
    n.turnTimerOn = turnTimerOn;
    n.turnTimeFraction = turnTimeFraction;
    n.gameEnded = gameEnded;
    n.isSeatInPlay = netgame::isSeatInPlay;
    n.isSeatLostInGame = netgame::isSeatLostInGame;
    n.seatValue = seatValue;
    n.isSeatLost = isSeatLost;
    tableview::setNetStatus(n);
    drawseam::Services d = drawseam::get();
    d.chatText = chatText;
    drawseam::set(d);
}

void unregisterSeams() {
    tableview::NetStatus n = tableview::netStatus();
    n.isNetworkGame = nullptr;
    n.seatState = nullptr;
    n.mayActAsSeatOne = nullptr;
    n.turnTimerOn = nullptr;
    n.turnTimeFraction = nullptr;
    n.gameEnded = nullptr;
    n.isSeatInPlay = nullptr;
    n.isSeatLostInGame = nullptr;
    n.seatValue = nullptr;
    n.isSeatLost = nullptr;
    tableview::setNetStatus(n);
    drawseam::Services d = drawseam::get();
    d.chatText = nullptr;
    drawseam::set(d);
}

}  // namespace netz
