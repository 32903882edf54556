#include "core/table/glu_picking.h"

#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/moves/glu_flight.h"
#include "core/table/gameentry.h"

namespace glu {

int32_t pickedObject = 0;
int32_t lastPick = 0;
int32_t forcedPick = 0;
int32_t pickedPile = 0;
int32_t pickedSlot = 0;
int32_t prevPickedPile = 0;
int32_t prevPickedSlot = 0;
uint8_t pickingActive = 0;

namespace {

bool validSlot(int32_t index) {
    return index >= 1 && index <= kMaxCards;
}

}  // namespace

void startCardLift(TCardFlight& flight, int32_t mode, int32_t pile, int32_t index) {
    // A lowered King or Queen of Schnapsen takes its marriage partner along.
    if (gameid::running() == gameid::kSchnapsen && index == pickedSlot && mode == 1)
        gameentry::running().raiseMarriagePartner(2);
    if (index == 0) {
        const TSpieler* record = pileRecord(pile);
        index = record ? record->count : 0;
    }
    if (mode == 1 && !flight.active) return;

    flight.toPile = flight.fromPile = pile;
    flight.toIndex = flight.fromIndex = index;
    flight.active = 1;
    addFlight(pile, index);
    flight.kind = 1;
    flight.speed = 3;
    if (mode == 0) {
        flight.progress = 0;
        flight.flightX = flight.flightY = flight.flightZ = 0;
        flight.flightLift1 = flight.flightLift2 = 0;
        flight.flightAngleA = flight.flightAngleB = flight.flightAngleC = 0;
        flight.flightCrosswise = 0;
        flight.flightBend = 0;
        flight.bobPhase = 0;
        flight.flightTaper = 0;
        flight.countRule = 0;
    }
    flight.liftState = static_cast<uint8_t>(mode);
}

void copyCardPose(const TCardPose& source, TCardPose& target) {
    target = source;
}

void swapCardPose(int32_t pile, int32_t i, int32_t j) {
    TSpieler* record = pileRecord(pile);
    if (!record || !validSlot(i) || !validSlot(j)) return;
    TCardPose held;
    copyCardPose(record->k[i].pose, held);
    copyCardPose(record->k[j].pose, record->k[i].pose);
    copyCardPose(held, record->k[j].pose);
}

void shiftCardPose(int32_t pile, int32_t from, int32_t to) {
    if (pile == 1 || !pileRecord(pile) || !validSlot(from) || !validSlot(to)) return;
    if (from < to) {
        for (int32_t k = from; k <= to - 1; ++k)
            swapCardPose(pile, k, k + 1);
    } else {
        for (int32_t k = from; k >= to + 1; --k)
            swapCardPose(pile, k, k - 1);
    }
}

bool isMeldCardInFront(int32_t a, int32_t b) {
    const int32_t game = gameid::running();
    if (game != gameid::kRomme && game != gameid::kCanasta) return true;
    const TSpieler& melds = spieler[pileTrick];
    if (a <= 0 || b <= 0 || a > melds.count || b > melds.count) return true;
    const TCard& ca = melds.k[a];
    const TCard& cb = melds.k[b];
    TCard pa, pb;
    meldseam::slotPose(ca.hi, ca.meldSlot, a, pa);
    meldseam::slotPose(cb.hi, cb.meldSlot, b, pb);
    return pa.pose.z >= pb.pose.z;
}

int32_t sortedInsertPosition(const TSpieler& record, const TCardCode& card, bool) {
    int32_t n = record.count < 0 ? 0 : (record.count > kMaxCards ? kMaxCards : record.count);
    for (int32_t k = n; k >= 1; --k)
        if (record.k[k].rank < card.rank) return k + 1;
    return 1;
}

}  // namespace glu
