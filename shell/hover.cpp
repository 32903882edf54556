#include "shell/hover.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/base/soundseam.h"
#include "core/cards/skat.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/ozkframework.h"
#include "platform/clock.h"
#include "shell/Unit1.h"
#include "shell/catalog/network.h"
#include "shell/swapchoice.h"
#include "shell/tableclicks.h"

namespace hover {

int32_t lastPickedObject = 0;

namespace {

constexpr int32_t kEffectMeld = 13, kEffectSelect = 15;
constexpr int32_t kRaise = 0, kLower = 1;

std::function<void(uint32_t)> previousActivation;

TCard* cardAt(int32_t pile, int32_t index) {
    TSpieler* record = pileRecord(pile);
    if (!record || index < 1 || index > record->count) return nullptr;
    return &record->k[index];
}

void lift(int32_t pile, int32_t index, int32_t mode) {
    if (TCard* card = cardAt(pile, index)) glu::startCardLift(card->flight, mode, pile, index);
}

bool isRaised(int32_t pile, int32_t index) {
    const TCard* card = cardAt(pile, index);
    return card && card->flight.active;
}

bool isDrawTarget(int32_t pile) {
    const TBlender& bl = cg.gs.bl;
    return pile == bl.drawPile || pile == bl.drawPile2;
}

bool isHoverPile(int32_t pile) {
    return (pile == pileStock || pile == pileDiscard13) && isDrawTarget(pile);
}

int32_t pileSize(int32_t pile) {
    const TSpieler* record = pileRecord(pile);
    return record ? record->count : 0;
}

// The player may not act: nothing stays raised in the viewer's hand.
void lowerViewerHand() {
    const int32_t seat = cg.viewerSeat();
    TSpieler* hand = pileRecord(seat);
    if (!hand) return;
    for (int32_t i = 1; i <= hand->count; ++i) {
        TCardFlight& f = hand->k[i].flight;
        if (f.active && f.kind == 1 && !swapchoice::isChosen(seat, i)) glu::startCardLift(f, kLower, seat, i);
    }
}

// The stock or the third pile: its top card stands for the whole pile.
void hoverDrawPiles() {
    const int32_t now = glu::pickedPile, before = glu::prevPickedPile;
    if (now == before) return;
    const int32_t count = pileSize(now);
    if (isHoverPile(now) && glu::pickedSlot >= 1 && glu::pickedSlot <= kMaxCards && count >= 1 &&
        count <= kMaxCards) {
        // A failure to sound or lift must not keep the old pile from sinking.
        try {
            if (!pileRecord(now)->k[glu::pickedSlot].flight.active)
                soundseam::playEffect(kEffectSelect, now, count);
            glu::startCardLift(pileRecord(now)->k[count].flight, kRaise, now, 0);
        } catch (...) {
        }
    }
    const int32_t oldCount = pileSize(before);
    if (isHoverPile(before) && oldCount >= 1 && oldCount <= kMaxCards)
        glu::startCardLift(pileRecord(before)->k[oldCount].flight, kLower, before, 0);
}

int32_t meldRowOf(int32_t index) {
    const TCard* card = cardAt(pileTrick, index);
    return card ? card->hi : 0;
}

// The positions of pile 12 that lie in a meld row, in the row's order.
std::vector<int32_t> meldRow(int32_t row) {
    std::vector<std::pair<int32_t, int32_t>> slots;
    const TSpieler* pile = pileRecord(pileTrick);
    for (int32_t i = 1; pile && i <= pile->count; ++i)
        if (pile->k[i].hi == row) slots.emplace_back(pile->k[i].meldSlot, i);
    std::stable_sort(slots.begin(), slots.end());
    std::vector<int32_t> out;
    for (const auto& s : slots)
        out.push_back(s.second);
    return out;
}

// A whole meld rises as one group, and only when the pointer moves on to another meld.
void hoverMelds() {
    const int32_t now = glu::pickedSlot, before = glu::prevPickedSlot;
    const int32_t a = meldRowOf(now), b = meldRowOf(before);
    if (!(glu::pickedPile == pileTrick || glu::pickedPile == 0) || now == before || a == b) return;
    if (b != 0)
        for (int32_t i : meldRow(b))
            if (isRaised(pileTrick, i)) lift(pileTrick, i, kLower);
    if (a != 0) {
        bool first = true;
        for (int32_t i : meldRow(a)) {
            if (first) soundseam::playEffect(kEffectMeld, pileTrick, i);
            first = false;
            lift(pileTrick, i, kRaise);
        }
    }
}

void hoverTrickPile() {
    const int32_t now = glu::pickedSlot, before = glu::prevPickedSlot;
    if (now == before) return;
    if (now != 0 && !isRaised(pileTrick, now) && cardAt(pileTrick, now))
        soundseam::playEffect(kEffectMeld, pileTrick, now);
    if (before != 0 && !swapchoice::isChosen(pileTrick, before)) lift(pileTrick, before, kLower);
    if (now != 0 && !swapchoice::isChosen(pileTrick, now)) lift(pileTrick, now, kRaise);
}

// The hand whose card under the pointer rises: the viewer's; where the player draws from the
// others' hands, the hand picked when he may draw from it (0: none rises).
int32_t hoveredHand(bool fromHands) {
    if (!fromHands) return cg.viewerSeat();
    const int32_t picked = glu::pickedPile;
    return gameentry::running().mayDrawFromHand(picked) ? picked : 0;
}

void hoverHand() {
    // Where the player draws from the others' hands, the same place in another hand is another card.
    static int32_t lastHand = 0;
    const bool fromHands = gameentry::running().drawsFromHands();
    const int32_t seat = hoveredHand(fromHands);
    if (cg.multiSelect || (glu::pickedObject == lastPickedObject && (!fromHands || seat == lastHand))) return;
    if (lastPickedObject != 0 && !fromHands) {
        // A card chosen for Schwimmen's exchange stays raised while the pointer moves on.
        const int32_t lastPile = glu::prevPickedPile != 0 ? glu::prevPickedPile : seat;
        if (!swapchoice::isChosen(lastPile, lastPickedObject)) lift(lastPile, lastPickedObject, kLower);
    }
    if (lastPickedObject != 0 && fromHands && lastHand != 0) lift(lastHand, lastPickedObject, kLower);
    lastHand = fromHands ? seat : 0;
    const TCard* card = seat != 0 ? cardAt(seat, glu::pickedObject) : nullptr;
    if (card && glu::mayPlayCard(card->code())) {
        if (!swapchoice::isChosen(seat, glu::pickedObject)) lift(seat, glu::pickedObject, kRaise);
        if (gameid::running() == gameid::kSchnapsen) gameentry::running().raiseMarriagePartner(1);
        soundseam::playEffect(kEffectSelect, seat, glu::pickedObject);
    }
}

}  // namespace

void checkupdownmoves() {
    if (turnState != 1) {
        glu::pickedObject = 0;
        lastPickedObject = 0;
        lowerViewerHand();
        return;
    }
    hoverDrawPiles();
    if (cg.gs.bl.drawPile == pileTrick || gameid::running() == gameid::kHearts) {
        if (cg.gs.akspieler == 1) gameentry::running().decisionAction(decisionfacts::kTakeSelection, 0);
        if (cg.gs.meldsDirty)
            hoverMelds();
        else
            hoverTrickPile();
    }
    hoverHand();
    lastPickedObject = glu::pickedObject;
}

void mouseover(int32_t dialog, int32_t element) {
    if (dialog == 0 || dialog != tablepanels::di_ingamedialog) return;
    const int32_t slot = tableclicks::actionBarSlot(element);
    if (slot < 1 || slot > 8) return;
    gameentry::running().previewAnswer(slot, cg.gs.bl.choiceValues[slot]);
}

void mouseout(int32_t dialog, int32_t element) {
    (void)dialog, (void)element;
}

void setPreviousActivationHook(std::function<void(uint32_t)> hook) {
    previousActivation = std::move(hook);
}

void specialKey13(TOZKFramework& app, int32_t dialog, int32_t element) {
    (void)dialog, (void)element;
    const int32_t current = app.currentDialog;
    int32_t list = 0;
    if (current != 0 && current == Unit1::di_internetspiel)
        list = catalog::internetspiel.list;
    else if (current != 0 && current == catalog::di_netzspiele)
        list = catalog::netzspiele.list;
    if (list == 0 || !previousActivation || !Unit1::formRoles().dispatcher) return;
    previousActivation(platform::ticks());
    Unit1::formRoles().dispatcher(current, list);
}

void ktausch(const TCardCode& cardA, const TCardCode& cardB) {
    const int32_t seats = std::clamp(playerCount, 0, 10);
    for (int32_t s = 1; s <= seats; ++s)
        skat::rebuildHandList(s);
    int32_t seatA = 0, posA = 0, seatB = 0, posB = 0;
    for (int32_t s = 1; s <= seats; ++s) {
        const THand& h = pileRecord(s)->hand;
        for (int32_t i = 1; i <= h.anz && i <= THand::kCapacity; ++i) {
            const TCardCode& c = h.k[i];
            if (c.rank == cardA.rank && c.suit == cardA.suit) seatA = s, posA = i;
            if (c.rank == cardB.rank && c.suit == cardB.suit) seatB = s, posB = i;
        }
    }
    if (seatA == 0 || seatB == 0) return;
    pileRecord(seatA)->hand.k[posA] = cardB;
    pileRecord(seatB)->hand.k[posB] = cardA;
    for (int32_t s = 1; s <= seats; ++s)
        skat::writeHandList(s);
}

}  // namespace hover
