#include "core/moves/randommove.h"

#include <initializer_list>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"

namespace gtool {

namespace {

using namespace gameid;

// The picked card of the table is forgotten and raised hand cards go down before a forced draw.
void dropPick() {
    glu::prevPickedPile = glu::pickedPile;
    glu::prevPickedSlot = glu::pickedSlot;
    glu::pickedPile = 0;
    glu::pickedSlot = 0;
    appseam::lowerRaisedCards();
}

int32_t heldCards(int32_t seat) {
    if (seat < 1 || seat > kPileCount) return 0;
    int32_t n = spieler[seat].count;
    return n < 0 ? 0 : (n > kMaxCards ? kMaxCards : n);
}

// Old Maid: the seat whose hand the current seat draws from.
int32_t oldMaidSource() {
    const int32_t ak = ctlview::akspieler();
    const int32_t P = playerCount;
    if (!ctlview::oldMaidDrawFromAny()) return gameentry::running().previousSeatWithCards();
    if (P < 2) return 0;
    int32_t s = static_cast<int32_t>((rng::randomInt(static_cast<uint32_t>(P - 1)) + ak) % P) + 1;
    for (int32_t tried = 0; tried < P; ++tried) {
        if (s != ak && heldCards(s) > 0) return s;
        s = s % P + 1;
    }
    return 0;
}

// A playable card of the seat: in trial order, each position u taken with probability
// u / count / 2 (always when forced); the first playable one when no draw won.
int32_t choosePlayableCard(int32_t seat, bool forced, bool backwards) {
    const int32_t n = heldCards(seat);
    int32_t first = 0;
    for (int32_t k = 0; k < n; ++k) {
        int32_t u = backwards ? n - k : k + 1;
        bool taken = forced || rng::random() < static_cast<double>(u) / n / 2;
        bool playable = glu::mayPlayCard(spieler[seat].k[u].code());
        if (playable && first == 0) first = u;
        if (taken && playable) return u;
    }
    return first;
}

bool isOneOf(int32_t v, std::initializer_list<int32_t> values) {
    for (int32_t x : values)
        if (v == x) return true;
    return false;
}

// An answer to the open decision.
void answer(bool forced) {
    const int32_t n = ctlview::choiceCount();
    if (n < 1) return;
    const int32_t game = gameid::running();
    if (!forced) {
        int32_t i = static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n))) + 1;
        movesink::submitMove(movesink::mkAnswer, 0, ctlview::choiceValue(i));
        return;
    }
    const int32_t pending = ctlview::pendingDecision();
    if (game == kRomme && ctlview::ginRummy() && pending == '}') {
        gameentry::running().forcedMove();
        return;
    }
    if (game == kCanasta && pending == 'R') {
        if (n == 3) {
            THand none;
            movesink::submitMove(movesink::mkCardList, 0, 0, &none);
            movesink::submitMove(movesink::mkAnswer, 0, ctlview::choiceValue(3), nullptr, 0, false, true);
        } else if (n == 2 && ctlview::selhandCount() >= 1) {
            movesink::submitMove(movesink::mkAnswer, 0, ctlview::choiceValue(2));
        } else {
            gameentry::running().forcedMove();
        }
        return;
    }
    if ((game == kSkat && isOneOf(pending, {'2', '7', '8', '9', '<', 'B', 'C'})) ||
        (game == kDoppelkopf && pending == 'B')) {
        movesink::submitMove(movesink::mkAnswer, 0, ctlview::choiceValue(1));
        return;
    }
    movesink::submitMove(movesink::mkAnswer, game == kSchafkopf ? n : 0, ctlview::choiceValue(n));
}

}  // namespace

bool isChipDecision(int32_t kind) {
    return kind == 'b' || kind == 'j';
}

void randomMove(bool forced) {
    const int32_t game = gameid::running();
    if (forced && game == kSkat && ctlview::mayDraw()) dropPick();

    // Hearts: the passing of three cards.
    if (game == kHearts && ctlview::mayPlayCard() && ctlview::multiSelect()) {
        int32_t seat = ctlview::akspieler();
        if (seat < 1 || seat > kPileCount) return;
        skat::rebuildHandList(seat);
        const THand& hand = spieler[seat].hand;
        THand pass;
        for (int32_t i = 1; i <= 3 && i <= hand.anz; ++i) {
            TCardCode c = hand.k[i];
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(pass, c);
        }
        movesink::submitMove(movesink::mkCardList, 0, 0, &pass);
        movesink::submitMove(movesink::mkAnswer, 0, 116, nullptr, 0, false, true);
        return;
    }

    bool cardMove = ctlview::pendingDecision() == 0 || ctlview::choiceCount() <= 0;
    if (!cardMove && !isOneOf(game, {kOldMaid, kSkat, kRomme, kCanasta})) cardMove = rng::random() <= 0.5;
    if (!cardMove && (game == kDoppelkopf || game == kSchafkopf) && ctlview::mayPlayCard()) cardMove = true;
    if (!cardMove) {
        answer(forced);
        return;
    }

    int32_t seat = game == kOldMaid ? oldMaidSource() : ctlview::akspieler();
    if (ctlview::mayPlayCard()) {
        int32_t position = choosePlayableCard(seat, forced, game == kDoppelkopf || game == kSchafkopf);
        if (position > 0) {
            movesink::submitMove(movesink::mkPlayCard, seat, position);
            return;
        }
    }
    if (!ctlview::mayDraw()) return;
    int32_t pile = ctlview::drawPile();
    if (game == kCanasta && netseam::isNetworkGame()) {
        if (pile == -12 || pile == -14) pile = pileStock;
        dropPick();
    }
    int32_t n = pile >= 1 && pile <= kPileCount ? heldCards(pile) : 0;
    if (n < 1) {
        // Nothing to draw: the open decision's answer, when it offers one.
        answer(forced);
        return;
    }
    int32_t position = static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n))) + 1;
    movesink::submitMove(movesink::mkDraw, pile, position);
}

}  // namespace gtool
