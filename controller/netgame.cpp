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

int32_t toLocalSeat(int32_t networkSeat) {
    return netseam::session() ? netseam::session()->toLocalSeat(networkSeat) : networkSeat;
}

int32_t toNetworkSeat(int32_t localSeat) {
    return netseam::session() ? netseam::session()->toNetworkSeat(localSeat) : localSeat;
}

}  // namespace netgame
