#include "controller/netgame.h"

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/table/gameentry.h"

namespace netgame {

void endRoundSync(bool ready, int32_t phase) {
    if (netseam::isNetworkGame()) {
        netseam::session()->endRoundSync(ready, phase);
        return;
    }
    makeDeckForGame();
}

void makeDeckForGame() {
    const int32_t game = cg.gameType;
    if (game >= gameid::kZibZib && game <= gameid::kSchafkopf) {
        gameentry::of(game).makeDeck();
        return;
    }
    cg.newDeck52();
}

int32_t mapMoveKindFromWire(int32_t wireKind, int32_t fallback) {
    if (wireKind == 0) return 7;
    if (wireKind >= 1 && wireKind <= 7) return wireKind - 1;
    return fallback;
}

int32_t mapMoveKindToWire(int32_t kind, int32_t fallback) {
    if (kind == 7) return 0;
    if (kind >= 0 && kind <= 6) return kind + 1;
    return fallback;
}

bool isSeatInPlay(int32_t seat) {
    if (seat < 1 || seat > cg.playerCount) return false;
    return !netseam::isNetworkGame() || !netseam::session()->isSeatLost(seat, false, false);
}

bool isSeatLostInGame(int32_t seat) {
    if (!netseam::isNetworkGame() || !netseam::session()->isSeatLost(seat, false, false)) return false;
    return cg.gs.progressCounter > 1 || cg.gs.gamesPlayed > 0;
}

bool hasRemoteHumans() {
    // Seat 1 is this machine's own, connected as long as the session runs.
    for (int32_t s = 2; s <= cg.playerCount; ++s)
        if (isSeatInPlay(s) && !isSeatLostInGame(s) && netseam::isNetworkGame() &&
            netseam::session()->isSeatConnected(s))
            return true;
    return false;
}

int32_t countActiveSeats(bool skipLost) {
    const bool session = netseam::isNetworkGame();
    int32_t n = 0;
    for (int32_t s = 1; s <= cg.playerCount; ++s) {
        if (!isSeatInPlay(s)) continue;
        if (skipLost && session && netseam::session()->isSeatLost(s, false, false)) continue;
        ++n;
    }
    return n;
}

void fadeChatLines(int32_t amount) {
    netseam::fadeChatLines(amount);
}

int32_t toLocalSeat(int32_t networkSeat) {
    return netseam::session() ? netseam::session()->toLocalSeat(networkSeat) : networkSeat;
}

int32_t toNetworkSeat(int32_t localSeat) {
    return netseam::session() ? netseam::session()->toNetworkSeat(localSeat) : localSeat;
}

}  // namespace netgame
