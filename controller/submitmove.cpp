// Move submission: every move of the running game, whoever makes it, enters here.
#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"

using namespace gameid;

namespace {

// The games whose computer players hear every taken move.
bool hasObserver(int32_t game) {
    return game == kSchwimmen || game == kRomme || game == kCanasta || game == kDoppelkopf ||
           game == kSchafkopf;
}

}  // namespace

void TCG::submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t, bool noSend,
                     bool keepTurnTimer) {
    const int32_t game = gameType;
    const int32_t pending = gs.bl.pendingDecision;
    const bool network = netseam::isNetworkGame();
    netseam::Session* session = netseam::session();

    // 1. A move ends the running turn timer, except inside a longer turn (melding in Canasta and
    //    Rommé while the timer runs).
    if (!keepTurnTimer && network) {
        const bool longTurn =
            session->turnTimerRunning() &&
            ((game == kCanasta && pending == 82) || (game == kRomme && (pending == 79 || pending == 125)));
        if (!longTurn) session->setTurnTimerRunning(false);
    }

    // 2. A card list is kept for the answer that uses it.
    if (kind == movesink::mkCardList && cards) {
        const THand list = *cards;
        gs.bl.selhand.k = list.k;
        gs.bl.selhand.anz = list.anz;
    }

    // 3. and 4. Taken only when its kind is allowed now.
    const bool taken = (kind == movesink::mkPlayCard && gs.bl.mayPlayCard) ||
                       (kind == movesink::mkDraw && gs.bl.mayDraw) || kind == movesink::mkAnswer ||
                       kind == movesink::mkLocalAnswer || kind == movesink::mkChipAction;
    if (taken) {
        gs.bl.inputState = 0;
        gs.bl.res_i = static_cast<int16_t>(a);
        gs.bl.res_ii = static_cast<int16_t>(b);
        gs.bl.lastMoveKind = kind;
        panelui::hideDialog(tablepanels::di_ingamedialog);
        if (hasObserver(game)) gameentry::of(game).observeMove(kind, a, b);
    }

    // 5. Forwarding, whether taken or not: a card list reaches the other machines before the
    //    answer that uses it.
    if (network && !noSend && kind != movesink::mkLocalAnswer) {
        const int32_t seat = gs.akspieler;
        const uint8_t seatKind =
            seat >= 1 && seat <= 20 ? seats[seat].kind : static_cast<uint8_t>(kSeatLocalHuman);
        const bool host = session->isActingHost();
        const bool send = seat == 1 || (host && seatKind == kSeatComputer) ||
                          (host && seatKind == kSeatRemoteHuman && session->isSeatLost(seat, false, true) &&
                           !session->isOnHold());
        if (send) session->sendGameInput(kind, a, b);
    }

    // 6. The name plates' status wait starts over.
    tableview::statusWaitStart = 0;
}
