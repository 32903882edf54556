#include "core/moves/glu_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "core/base/appseam.h"
#include "core/base/chipseam.h"
#include "core/base/ctlview.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/msgbox.h"
#include "core/base/soundseam.h"
#include "core/moves/glu_moves.h"
#include "core/moves/glu_paths.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "platform/clock.h"

namespace glu {

uint32_t frameTicks = 0;
uint32_t previousTicks = 0;
float frameFactor = 0;

namespace {

// The frame rate below which a frame is taken as not measured: nothing advances in it.
constexpr float kMinFrameRate = 0.1f;

float measuredFps() {
    float fps = appseam::framesPerSecond();
    return fps > kMinFrameRate ? fps : 0.0f;
}

bool isChipGame(int32_t game) {
    return game == gameid::kPoker || game == gameid::kBlackjack;
}

int32_t lastSeatPile(int32_t game) {
    int32_t last = playerCount + ((game == gameid::kHearts || game == gameid::kWar) ? 6 : 0);
    return std::min(last, static_cast<int32_t>(kPileCount));
}

int32_t lastTablePile(int32_t game) {
    int32_t last = game == gameid::kWar ? playerCount + 14 : 10 + pileCount;
    return std::min(last, static_cast<int32_t>(kPileCount));
}

// The list of cards in flight, in the order of the step's walk: pile id, then slot. A slot
// above the pile's count is kept too: a card still flying above a count that an earlier arrival
// lowered must land.
std::set<std::pair<int32_t, int32_t>> flying;

// Steps the listed cards of one record of pile id, from its first slot up. A step may land a card
// and start others: each next slot is looked up again, so a card that starts to fly further on
// in the walk is stepped in this frame, as one that starts before it is not.
void stepRecordCards(TSpieler& record, int32_t id) {
    for (auto it = flying.lower_bound({id, 1}); it != flying.end() && it->first == id;) {
        const int32_t slot = it->second;
        TCard& card = record.k[slot];
        if (card.flight.active) stepCardFlights(card);
        it = flying.upper_bound({id, slot});
    }
}

// Takes the slots of pile id out of the list where neither its record nor its display copy flies.
void dropLanded(int32_t id) {
    for (auto it = flying.lower_bound({id, 1}); it != flying.end() && it->first == id;) {
        const int32_t slot = it->second;
        if (spieler[id].k[slot].flight.active || spielerView[id].k[slot].flight.active)
            ++it;
        else
            it = flying.erase(it);
    }
}

// The move type of a flying card's queue entry; 0 when the entry is missing.
int32_t queuedMoveType(const TCardFlight& f) {
    if (f.queuePos < 1 || f.queuePos > moveQueueCount) return 0;
    return moveQueue[f.queuePos].moveType;
}

void recordLanding(const TCardFlight& f) {
    TDoneMove done;
    done.fromPile = std::abs(f.fromPile);
    done.toPile = std::abs(f.toPile);
    done.fromIndex = f.fromIndex;
    done.toIndex = f.toIndex;
    done.moveType = static_cast<uint8_t>(queuedMoveType(f));
    appendDoneMove(done);
}

void stepFlourish(TCard& card) {
    TCardFlight& f = card.flight;
    const float c = f.progress;
    // Every frame the card stands off its resting place; the drawer adds these offsets.
    const TSpieler* pile = pileRecord(f.fromPile);
    int32_t count = pile ? pile->count : 0;
    FlourishOffset o = flourishAt(c, f.wobbleAmount, f.fromIndex, count, gameid::running() == gameid::kWar);
    f.flightX = o.x;
    f.flightY = o.y;
    f.flightZ = o.z;
    f.flightLift1 = 0;
    f.flightLift2 = 0;
    f.flightAngleA = 0;
    f.flightAngleB = 0;
    f.flightAngleC = 0;
    f.flightBend = 0;
    f.flightTaper = 0;
    f.progress = std::min(f.progress + frameFactor * f.speed, 1.0f);
    if (f.progress >= 1.0f) {
        if (f.fromIndex <= 3) soundseam::playEffect(soundseam::kEffectLayDown, pileTrick, pickedSlot);
        f.active = 0;
        recordLanding(f);
        if (f.queuePos >= 1 && f.queuePos <= moveQueueCount)
            finishMove(f.queuePos);
        else
            errlog::line("glu: a shuffled card landed without its queue entry");
    }
}

void stepPath(TCard& card, const TCard& flying) {
    TCardFlight& f = card.flight;
    const float c = f.progress;
    const int32_t game = gameid::running();

    TCard E, T;
    if (f.kind == 6) {
        int32_t id = std::abs(f.fromPile);
        if (id >= 1 && id <= kPileCount && f.fromIndex >= 1 && f.fromIndex <= kMaxCards) {
            E = spieler[id].k[f.fromIndex];
            T = spielerView[id].k[f.fromIndex];
        }
    } else {
        cardPoseFor(f.fromPile, f.fromIndex, 0, E);
        if (f.toPile == f.fromPile && f.toPile != pileStock)
            cardPoseFor(-f.toPile, f.toIndex, 1, T);
        else
            cardPoseFor(f.toPile, f.toIndex, 1, T);
    }

    PathInput in;
    in.moveType = queuedMoveType(f);
    in.pathCode = f.pathCode;
    in.wobble = f.wobbleAmount;
    in.game = game;
    in.fromPile = f.fromPile;
    in.fromIndex = f.fromIndex;
    in.toPile = f.toPile;
    in.toIndex = f.toIndex;
    in.phase = ctlview::phase();
    in.stepCounter = ctlview::stepCounter();
    in.subState = ctlview::subState();
    in.akspieler = ctlview::akspieler();
    in.playerCount = playerCount;
    in.pile16Count = spieler[16].count;
    in.seat1Count = spieler[1].count;
    in.fromSeatCode = f.fromPile >= 1 && f.fromPile <= kPileCount ? seatCode(f.fromPile) : 0;
    in.passAcross = game == gameid::kHearts && gameentry::running().isPassAcross();
    in.from = E.pose;
    in.to = T.pose;
    PathPoint pt = pathAt(c, in);
    f.flightX = pt.x;
    f.flightY = pt.y;
    f.flightZ = pt.z;
    f.flightAngleA = pt.a;
    f.flightAngleB = pt.b;
    f.flightAngleC = pt.c;
    f.flightLift1 = pt.lift1;
    f.flightLift2 = pt.lift2;
    f.flightCrosswise = pt.crosswise;
    f.flightBend = pt.bend;
    f.flightTaper = pt.taper;

    // Timing.
    if (f.startDelay > 0) {
        float speed = f.speed;
        int32_t seat, slot;
        if (game == gameid::kRomme && meldseam::layOffFlight(seat, slot) && seat >= 1 && seat <= kPileCount &&
            slot >= 1 && slot <= kMaxCards)
            speed = spieler[seat].k[slot].flight.speed;
        f.startDelay -= frameFactor * speed;
    } else {
        f.started = 1;
        f.progress = std::min(f.progress + frameFactor * f.speed, 1.0f);
    }
    if (f.progress > 0.99999f && f.endHold > 0) {
        f.endHold = std::max(f.endHold - frameFactor * f.speed, 0.0f);
        f.progress = 0.99998f;
    }

    // Landing.
    if (f.progress > 0.99999f && !f.doneFlag) {
        f.doneFlag = 1;
        recordLanding(f);
        f.progress = 1;
        f.active = 0;
        arrive(card, flying);
    }
}

void stepLift(TCard& card) {
    TCardFlight& f = card.flight;
    const float c = f.progress;
    const int32_t game = gameid::running();
    const int32_t pile = f.fromPile;
    const float fps = measuredFps();

    float h = 40;
    if (game == gameid::kSchnapsen && pile == 1 && f.fromIndex != pickedObject) h = 26;
    // Seat 1's held hand is drawn at a scale of its own, and a card rises out of it by as much.
    if (pile == 1) h *= heldHandScale();
    const bool tablePile = pile >= 11 && pile <= 13;
    const bool alongZ = tablePile || (ctlview::mayDraw() && ctlview::drawPile() == pile);

    float offset = 0;
    if (f.liftState == 0) {
        offset = h * c;
        if (fps > 0) f.progress = std::min(f.progress + 8 / fps, 1.0f);
        if (f.progress >= 1) {
            f.liftState = 2;
            // Several raised cards bob together.
            if (ctlview::multiSelect()) {
                if (TSpieler* p = pileRecord(pile)) {
                    for (const TCard& other : p->k) {
                        if (&other != &card && other.flight.active && other.flight.kind == 1 &&
                            other.flight.liftState == 2) {
                            f.bobPhase = other.flight.bobPhase;
                            break;
                        }
                    }
                }
            }
        }
    } else if (f.liftState == 2) {
        if (fps > 0) f.bobPhase += 5 / fps;
        f.flightAngleC = -1.2f * std::sin(f.bobPhase) * (tablePile ? 2.4f : 1.0f);
        offset = h;
    } else if (f.liftState == 1) {
        offset = c > 0 ? h * c : 0;
        float step = fps > 0 ? 1 / fps : 0;
        float a = f.flightAngleA;
        a = a > 0 ? std::max(a - step, 0.0f) : std::min(a + step, 0.0f);
        f.flightAngleA = c < 0.2f ? 0.0f : a * c;
        f.flightBend = 0;
        if (f.flightTaper < 0)
            f.flightTaper = std::min(f.flightTaper + step, 0.0f);
        else
            f.flightTaper = 0;
        if (fps > 0) f.progress = std::max(f.progress - 8 / fps, 0.0f);
        if (c <= 0) {
            offset = 0;
            f.active = 0;
        }
    }
    if (f.progress < 0.00001f) {
        f.progress = 0;
        if (f.liftState == 1) {
            offset = 0;
            f.active = 0;
        }
    }
    if (alongZ)
        f.flightZ = offset;
    else
        f.flightY = -offset;
}

}  // namespace

void stepAnimation() {
    uint32_t now = platform::ticks();
    frameTicks = now - previousTicks;
    previousTicks = now;
    const float fps = measuredFps();
    frameFactor = fps > 0 ? 1.0f / fps / 10.0f : 0.0f;
    const int32_t game = gameid::running();

    if (isChipGame(game)) {
        chipseam::animate();
    } else if (fps > 0) {
        float angle = ctlview::tableRotation() + 30 / fps;
        if (angle > 360) angle = 0;
        ctlview::setTableRotation(angle);
    }

    // The meld table's lay-off runs at the speed of its last flying card.
    int32_t seat, slot;
    if (meldseam::layOffFlight(seat, slot) && seat >= 1 && seat <= kPileCount && slot >= 1 &&
        slot <= kMaxCards)
        meldseam::advanceLayOff(frameFactor * spieler[seat].k[slot].flight.speed);

    if (!(appseam::holdByte() && gameentry::running().holdsSeats())) {
        for (int32_t id = 1; id <= lastSeatPile(game); ++id) {
            stepPilePose(id);
            stepRecordCards(spieler[id], id);
            stepRecordCards(spielerView[id], id);
            dropLanded(id);
        }
    }
    for (int32_t id = 11; id <= lastTablePile(game); ++id) {
        stepPilePose(id);
        stepRecordCards(spieler[id], id);
        dropLanded(id);
    }
}

void landFlights() {
    // Each pass takes the oldest entry out of the queue, so the walk ends; the cap only guards
    // against arrivals that would queue moves without end.
    for (int32_t pass = 0; moveQueueCount > 0 && pass < 100 * kMoveQueueSize; ++pass) {
        const TCardMove e = moveQueue[1];
        TSpieler* pile = pileRecord(e.fromPile);
        TCard* card = pile && e.fromIndex >= 1 && e.fromIndex <= kMaxCards ? &pile->k[e.fromIndex] : nullptr;
        if (card && card->flight.active && card->flight.queuePos == 1) {
            const TCardFlight& f = card->flight;
            landCard(*card);
            const TCardMove& first = moveQueue[1];
            const bool stillFirst = moveQueueCount > 0 && f.active && f.queuePos == 1 &&
                                    first.fromPile == e.fromPile && first.fromIndex == e.fromIndex &&
                                    first.toPile == e.toPile && first.toIndex == e.toIndex &&
                                    first.moveType == e.moveType;
            if (!stillFirst) continue;
        }
        // An entry whose card does not fly, or a flight that cannot land, is dropped.
        errlog::line("glu.landFlights: the queue's first move did not land");
        finishMove(1);
    }
    for (int32_t id = 1; id <= kPileCount; ++id)
        dropLanded(id);
}

void addFlight(int32_t pile, int32_t index) {
    const int32_t id = std::abs(pile);
    if (id >= 1 && id <= kPileCount && index >= 1 && index <= kMaxCards) flying.insert({id, index});
}

bool inFlightList(int32_t pile, int32_t index) {
    return flying.count({std::abs(pile), index}) > 0;
}

void stepPilePose(int32_t id) {
    if (id < 1 || id > kPileCount) return;
    TSpieler& p = spieler[id];
    if (p.animActive && p.animProgress < 0.99999f) {
        p.animProgress = std::min(p.animProgress + frameFactor * p.animSpeed, 1.0f);
        float w = p.animProgress;
        auto mix = [w](float base, float target) { return base * (1 - w) + target * w; };
        p.pose.x = mix(p.basePose.x, p.animTarget.x);
        p.pose.y = mix(p.basePose.y, p.animTarget.y);
        p.pose.z = mix(p.basePose.z, p.animTarget.z);
        p.pose.a = mix(p.basePose.a, p.animTarget.a);
        p.pose.b = mix(p.basePose.b, p.animTarget.b);
        p.pose.c = mix(p.basePose.c, p.animTarget.c);
    } else {
        if (p.animActive) {
            p.animActive = 0;
            p.basePose = p.pose;
        }
        p.pose = p.basePose;
    }
    spielerView[id].basePose = p.basePose;
    spielerView[id].pose = p.pose;
}

void stepCardFlights(TCard& card) {
    if (!card.flight.active) return;
    const TCard flying = card;
    switch (card.flight.kind) {
        case 5:
            stepFlourish(card);
            break;
        case 2:
        case 3:
        case 6:
            stepPath(card, flying);
            break;
        case 1:
            stepLift(card);
            break;
        default:
            break;
    }
}

void landCard(TCard& card) {
    TCardFlight& f = card.flight;
    f.startDelay = 0;
    f.endHold = 0;
    f.started = 1;
    f.progress = 1;
    stepCardFlights(card);
}

void cardPoseFor(int32_t pile, int32_t index, int32_t, TCard& out) {
    out = TCard();
    const TSpieler* record = pileRecord(pile);
    if (!record || index < 1 || index > kMaxCards) return;
    out = record->k[index];
    if (std::abs(pile) == pileTrick && meldseam::showsRows()) {
        int32_t row = out.hi, slot = out.meldSlot;
        meldseam::slotPose(row, slot, index, out);
        if (row < 1 || slot < 1)
            out.rank = 0;
        else
            out.setCode(meldseam::slotCard(row, slot));
    }
}

void ozk_getplayerpos(int32_t id, int32_t index, TPose& out) {
    if (id < -kPileCount || id > kPileCount || id == 0) {
        msgbox::raiseErrorText("ozk_getplayerpos:illegal playerid");
        out = TPose();
        return;
    }
    if (std::abs(id) == pileTrick && meldseam::showsRows()) {
        int32_t row = index >= 1 && index <= kMaxCards ? spieler[pileTrick].k[index].hi : 0;
        out = meldseam::rowPose(row);
        return;
    }
    const TSpieler& real = spieler[std::abs(id)];
    const TSpieler& addressed = id < 0 ? spielerView[-id] : real;
    out = real.animActive ? addressed.pose : addressed.basePose;
}

}  // namespace glu
