#include "shell/swapchoice.h"

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "core/table/glu_picking.h"
#include "framework/ozkframework.h"
#include "games/drawdiscard/schwimmen.h"
#include "shell/catalog/panels.h"

namespace swapchoice {

namespace {

constexpr int32_t kEffectSelect = 15;
constexpr int32_t kRaise = 0, kLower = 1;

struct Half {
    int32_t pile = 0, index = 0;
    TCardCode code;
};
Half chosen;
// The table card of a completed pair, taken when the game asks for it.
bool takePending = false;
TCardCode pendingCard;

bool sameFace(const TCardCode& a, const TCardCode& b) {
    return a.rank == b.rank && a.suit == b.suit;
}

TCard* cardAt(int32_t pile, int32_t index) {
    TSpieler* record = pileRecord(pile);
    if (!record || index < 1 || index > record->count) return nullptr;
    return &record->k[index];
}

bool ourTurn() {
    return gameid::running() == gameid::kSchwimmen && gameMode == 1 && cg.gs.akspieler == cg.viewerSeat();
}

bool choosing() {
    return ourTurn() && cg.gs.bl.pendingDecision == schwimmen::kDecisionTurn && cg.gs.bl.mayPlayCard != 0;
}

void lower(const Half& h) {
    TCard* card = cardAt(h.pile, h.index);
    if (card && sameFace(card->code(), h.code) && card->flight.active && card->flight.kind == 1)
        glu::startCardLift(card->flight, kLower, h.pile, h.index);
}

void drop() {
    lower(chosen);
    chosen = {};
}

// The first half: the card stays raised (the hover raised it already, mostly) and sounds.
void choose(int32_t pile, int32_t index) {
    TCard* card = cardAt(pile, index);
    if (!card) return;
    chosen = {pile, index, card->code()};
    if (!card->flight.active) glu::startCardLift(card->flight, kRaise, pile, index);
    soundseam::playEffect(kEffectSelect, pile, index);
}

// Both halves known: the hand card is laid now, the table card is taken when the game asks.
void complete(TOZKFramework& app, int32_t handIndex, const TCardCode& tableCard) {
    drop();
    if (app.isDialog(catalog::di_buttonpanel)) app.hideDialog(catalog::di_buttonpanel);
    takePending = true;
    pendingCard = tableCard;
    movesink::submitMove(movesink::mkPlayCard, 0, handIndex);
    turnState = 2;
}

}  // namespace

bool click(TOZKFramework& app, int32_t handIndex, int32_t pile, int32_t slot) {
    if (!choosing() || turnState != 1) return false;
    const int32_t seat = cg.viewerSeat();
    int32_t clickedPile = 0, clickedIndex = 0;
    if (pile == pileTrick && cardAt(pileTrick, slot))
        clickedPile = pileTrick, clickedIndex = slot;
    else if (handIndex != 0 && cardAt(seat, handIndex))
        clickedPile = seat, clickedIndex = handIndex;
    else
        return pile == pileTrick;  // beside the cards: nothing to draw from the table at this turn
    step();
    if (chosen.pile == clickedPile && chosen.index == clickedIndex) {
        drop();
        return true;
    }
    if (chosen.pile == 0 || chosen.pile == clickedPile) {
        drop();
        choose(clickedPile, clickedIndex);
        return true;
    }
    const Half table = clickedPile == pileTrick ? Half{pileTrick, clickedIndex, cardAt(pileTrick, clickedIndex)->code()}
                                                : chosen;
    const int32_t handCard = clickedPile == pileTrick ? chosen.index : clickedIndex;
    complete(app, handCard, table.code);
    return true;
}

void step() {
    if (chosen.pile != 0) {
        const TCard* card = cardAt(chosen.pile, chosen.index);
        if (!choosing() || !card || !sameFace(card->code(), chosen.code)) drop();
    }
    if (!takePending) return;
    const int32_t decision = cg.gs.bl.pendingDecision;
    if (!ourTurn() || (decision != schwimmen::kDecisionTurn && decision != schwimmen::kDecisionTakeCard)) {
        takePending = false;
        return;
    }
    if (decision != schwimmen::kDecisionTakeCard || turnState != 1 || cg.gs.bl.mayDraw == 0) return;
    takePending = false;
    const TSpieler* table = pileRecord(pileTrick);
    for (int32_t i = 1; table && i <= table->count; ++i)
        if (sameFace(table->k[i].code(), pendingCard)) {
            movesink::submitMove(movesink::mkDraw, pileTrick, i);
            return;
        }
}

bool isChosen(int32_t pile, int32_t index) {
    return chosen.pile != 0 && chosen.pile == pile && chosen.index == index;
}

}  // namespace swapchoice
