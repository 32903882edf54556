#include "core/moves/glu_moves.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/base/soundseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/cardai.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_flight.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"

namespace glu {

Arr1<TCardMove, 200> moveQueue = {};
int32_t moveQueueCount = 0;
TDoneMoves doneMoves = {};

namespace {

bool validSlot(int32_t index) {
    return index >= 1 && index <= kMaxCards;
}

int32_t clampCount(int32_t count) {
    return std::min(std::max(count, 0), static_cast<int32_t>(kMaxCards));
}

// Counts never leave 0..200, whatever the arrivals add up to.
void addCount(TSpieler& record, int32_t delta) {
    record.count = clampCount(record.count + delta);
}

void emptySlot(TCard& card) {
    card.rank = 0;
    card.suit = 0;
    card.slot = 0;
}

bool isTrickGame(int32_t game) {
    return game == gameid::kSkat || game == gameid::kDoppelkopf || game == gameid::kSchafkopf ||
           game == gameid::kJass || game == gameid::kHearts;
}

std::string pileText(int32_t pile, int32_t index) {
    return std::to_string(pile) + "." + std::to_string(index);
}

// A refused move: the message of the fault and one line in the error log.
bool refuseMove(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, const char* why) {
    if (fromIndex <= 0) {
        msgbox::messageBox("Fehler 0: movecard from zero index at spi" + pileText(fromPile, fromIndex) +
                           ":spi" + pileText(toPile, toIndex));
    } else if (fromIndex > kMaxCards || !pileRecord(fromPile)) {
        msgbox::raiseErrorText("Fehler: Bereichsüberschreitung bei glu.movecard:" +
                               pileText(fromPile, fromIndex));
    } else {
        msgbox::raiseErrorText("Fehler: Bereichsüberschreitung bei glu.movecard:" +
                               pileText(toPile, toIndex));
    }
    errlog::line(std::string("glu.movecard refused (") + why + "): " + pileText(fromPile, fromIndex) +
                 " -> " + pileText(toPile, toIndex));
    return false;
}

// The flight speed of a new move.
float flightSpeed(int32_t fromPile, int32_t toPile) {
    float speed = envParam.animationSteps > 0 ? static_cast<float>(envParam.animationSteps) : 15.0f;
    int32_t game = gameid::running();
    if (game == gameid::kCanasta && (fromPile == 1 || fromPile == 11 || fromPile == 13) && toPile == -1 &&
        ctlview::phase() != 1 && ctlview::stepCounter() == 1)
        speed *= 0.7f;
    const gameentry::Roles& roles = gameentry::running();
    if (roles.isFastForward()) speed *= roles.fastForwardFactor();
    // The side piles lie far back: their cards travel a little slower.
    if (toPile >= 7 && toPile <= 10) speed *= 0.8f;
    return speed;
}

bool randomHalf() {
    return rng::random() < 0.5;
}

// The path code, wobble and the few per-move timings chosen by move type.
void chooseFlightPath(TCardFlight& f, uint8_t moveType, uint8_t arcFlag, int32_t countRule, int32_t fromPile,
                      int32_t toPile) {
    int32_t game = gameid::running();
    switch (moveType) {
        case 8:
            f.pathCode = 8224;
            f.speed = 1;
            break;
        case 7:
            if (countRule == 0) {
                f.pathCode = 8224;
                if (randomHalf()) f.pathCode += 128;
                if (randomHalf()) f.pathCode += 1;
                f.wobbleAmount = static_cast<float>(rng::random());
            } else {
                f.pathCode = game == gameid::kSchnapsen && toPile == 11 ? 74049 : 74016;
                f.wobbleAmount = 0.5f;
            }
            break;
        case 16:
            f.pathCode = 74305;
            break;
        case 14:
        case 5:
            f.pathCode = 8224;
            break;
        case 15:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            f.pathCode = 0;
            break;
        case 4:
            f.pathCode = toPile == 11 ? 78641 : 12849;
            if (countRule == 0) {
                if (randomHalf()) f.pathCode += 128;
                if (randomHalf()) f.pathCode += 1;
                f.wobbleAmount = static_cast<float>(rng::random());
            } else {
                f.wobbleAmount = 0.5f;
            }
            break;
        case 3:
            if (game == gameid::kBlackjack)
                f.pathCode = 8225;
            else if (game == gameid::kSchwimmen && fromPile == 16 && ctlview::phase() == 4 &&
                     ctlview::stepCounter() == 4)
                f.pathCode = toPile == -1 ? 0 : 4656;
            else if (toPile == -1)
                f.pathCode = 3336;
            else
                f.pathCode = 1024;
            if (countRule != 0) f.countRule = countRule;
            if (game != gameid::kWar) {
                if (countRule != 0) {
                    f.wobbleAmount = 0.8f;
                } else {
                    // Two draws whose results are not used keep the sequence of seeded deals.
                    rng::random();
                    rng::random();
                    f.wobbleAmount = 1.0f;
                }
            }
            break;
        default: {
            int32_t pc = playerCount;
            if (arcFlag == 0) {
                f.pathCode = 0;
            } else if (game == gameid::kHearts &&
                       ((toPile >= 8 && toPile <= pc + 6) || (toPile >= 15 && toPile <= pc + 14))) {
                f.pathCode = 8224;
            } else if (toPile == 11) {
                if (fromPile == 1)
                    f.pathCode = 353;
                else if (game == gameid::kSkat && fromPile == 2)
                    f.pathCode = 34953;
                else
                    f.pathCode = 35977;
                if (game == gameid::kDoppelkopf && ctlview::phase() == 7 &&
                    ctlview::doppelkopfStockShift() > 0) {
                    for (TPose* p : {&spieler[pileStock].basePose, &spieler[pileStock].pose}) {
                        p->x = 400;
                        p->c = 120;
                    }
                }
            } else {
                f.pathCode = fromPile == 1 ? 5232 : 0;
            }
            if (arcFlag == 1 && toPile != 11) f.wobbleAmount = static_cast<float>(rng::random());
            if (game == gameid::kSchwimmen && ctlview::phase() == 4 && ctlview::stepCounter() == 4 &&
                arcFlag == 1 && toPile != 11) {
                f.startDelay = 0.05f;
                f.wobbleAmount = 0;
                if (fromPile != 1) f.arrivalMode = 1;
            }
            break;
        }
    }
}

// Zib-Zib marks a hand slot whose card may follow the discard at the turn's start.
void markHandSlot(int32_t slot, TCardCode card) {
    if (gameid::running() != gameid::kZibZib) return;
    bool fits = glu::cardMatches(card, ctlview::referenceCard(), false);
    appseam::showHudElement(hudElement(slot), fits);
}

bool moveTypeStillFlying(uint8_t moveType) {
    for (int32_t q = 1; q <= moveQueueCount; ++q)
        if (moveQueue[q].moveType == moveType) return true;
    return false;
}

// The record a pile id addresses for an arrival; every caller has checked the id.
TSpieler& record(int32_t pile) {
    return *pileRecord(pile);
}

// A card that lands on a slot whose own card is still on its way out (cards going under a pile
// whose cards fly aside first) would take that card's place and code before it has left: the
// leaving card would carry the newcomer's code away, one card twice on the table and one gone.
// Where both land in one frame the walk's order decides, so the leaving card lands first.
void landLeavingCard(int32_t pile, int32_t slot) {
    if (!validSlot(slot)) return;
    TCard& leaving = record(pile).k[slot];
    const TCardFlight& f = leaving.flight;
    if (!f.active || (f.kind != 2 && f.kind != 3) || f.queuePos < 1 || f.queuePos > moveQueueCount) return;
    const TCardMove& m = moveQueue[f.queuePos];
    if (m.fromPile != pile || m.fromIndex != slot || (m.toPile == pile && m.toIndex == slot)) return;
    landCard(leaving);
}

}  // namespace

void clearMoves() {
    moveQueueCount = 0;
    doneMoves.count = 0;
}

void appendDoneMove(const TDoneMove& move) {
    if (doneMoves.count >= kMaxCards) {
        errlog::line("glu: the list of completed moves is full; a landing was not recorded");
        return;
    }
    doneMoves.count += 1;
    doneMoves.entries[doneMoves.count] = move;
}

bool popNewestDoneMove(TDoneMove& out) {
    if (doneMoves.count < 1) return false;
    out = doneMoves.entries[std::min(doneMoves.count, static_cast<int32_t>(kMaxCards))];
    doneMoves.count -= 1;
    return true;
}

// --- glu.movecard -------------------------------------------------------------------------------

bool movecard(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, uint8_t arcFlag,
              uint8_t kind, uint8_t moveType, float startDelay, int32_t countRule, float endHold) {
    // Every check comes first, so a refused move changes nothing.
    if (fromIndex <= 0) return refuseMove(fromPile, fromIndex, toPile, toIndex, "source slot");
    if (fromIndex > kMaxCards || !pileRecord(fromPile))
        return refuseMove(fromPile, fromIndex, toPile, toIndex, "source");
    if (!pileRecord(toPile) || !validSlot(toIndex))
        return refuseMove(fromPile, fromIndex, toPile, toIndex, "target");
    if (moveQueueCount >= kMoveQueueSize)
        return refuseMove(fromPile, fromIndex, toPile, toIndex, "queue full");

    int32_t game = gameid::running();
    // Blackjack and War lay out the target slot first.
    if (game == gameid::kBlackjack || game == gameid::kWar) {
        bool faceUp = gameentry::running().isCardFaceUp(std::abs(toPile), toIndex);
        cardpositions::stackPoses(toPile, toIndex, 1, kind, faceUp ? 3 : 2);
    }
    // A card going into the stock lies face down on top of it.
    if (toPile == pileStock && !(moveType == 1 && fromPile == pileStock)) {
        TCard& slot = spieler[pileStock].k[toIndex];
        slot.flight.liftState = 3;
        slot.flight.flightZ = 0;
        slot.pose.a = 180;
        slot.pose.c = 0;
        slot.pose.crosswise = 0;
        slot.pose.taper = 0;
        slot.pose.bend = 0;
        slot.pose.z = cardpositions::spacing(toIndex);
    }
    turnState = 2;

    TSpieler& source = record(fromPile);
    TCard card = source.k[fromIndex];

    // Pile 14 keeps a copy of the last card put on the discard pile.
    if (toPile == pileTrick) {
        spieler[pileLastDiscard].count = 1;
        spieler[pileLastDiscard].k[1].rank = card.rank;
        spieler[pileLastDiscard].k[1].suit = card.suit;
    }

    moveQueueCount += 1;
    TCardMove& entry = moveQueue[moveQueueCount];
    entry.moveType = moveType;
    entry.fromPile = fromPile;
    entry.fromIndex = fromIndex;
    entry.toPile = toPile;
    entry.toIndex = toIndex;

    // Taking one of the top two cards of a table pile sounds.
    if ((fromPile == 11 || fromPile == 12 || fromPile == 13) && toPile != fromPile && toPile != -fromPile &&
        (fromIndex == source.count || fromIndex == source.count - 1))
        soundseam::playEffect(soundseam::kEffectDraw, fromPile, fromIndex);

    TCardFlight& f = card.flight;
    bool wasFlying = f.active != 0;
    f.kind = kind;
    f.liftState = 3;
    f.toPile = toPile;
    f.toIndex = toIndex;
    f.speed = flightSpeed(fromPile, toPile);
    f.progress = 0;
    f.doneFlag = 0;
    f.started = 0;
    f.countRule = countRule == -1 ? -1 : 0;
    f.arrivalMode = 0;
    f.startDelay = startDelay;
    f.endHold = endHold;
    chooseFlightPath(f, moveType, arcFlag, countRule, fromPile, toPile);

    // A card taken out of a flight starts from where it is drawn.
    if (wasFlying) {
        card.pose.x += f.flightX;
        card.pose.y += f.flightY;
        card.pose.z += f.flightZ;
    }
    f.active = 1;
    f.fromPile = fromPile;
    f.fromIndex = fromIndex;
    f.queuePos = moveQueueCount;
    source.k[fromIndex] = card;
    addFlight(fromPile, fromIndex);
    return true;
}

// --- glu.finishMove ----------------------------------------------------------------------------

void finishMove(int32_t queuePos) {
    if (queuePos < 1 || queuePos > moveQueueCount) {
        errlog::line("glu.finishMove: no queue entry " + std::to_string(queuePos));
        return;
    }
    const TCardMove e = moveQueue[queuePos];
    int32_t game = gameid::running();

    bool sound = e.toPile > 6 && e.toPile != e.fromPile;
    if (game == gameid::kSchwimmen &&
        (((e.fromPile == 15 || e.toPile == 15) && e.toIndex != 1 && e.toIndex != 4 && e.toIndex != 5) ||
         e.toPile == 16))
        sound = false;
    if (game == gameid::kBlackjack &&
        (e.fromPile == 13 || e.toPile == 13 || (e.toPile == 11 && e.toIndex != 1 && e.toIndex != 3)))
        sound = false;
    if (sound) soundseam::playEffect(soundseam::kEffectLayDown, e.toPile, e.toIndex);

    TSpieler* source = pileRecord(e.fromPile);
    TCard* card = source && validSlot(e.fromIndex) ? &source->k[e.fromIndex] : nullptr;
    ctlview::setLastMove(card ? card->code() : TCardCode(), e.toPile, e.toIndex, e.fromPile, e.fromIndex);
    if (card) {
        card->flight.active = 0;
        card->flight.pathCode = 0;
        card->flight.arrivalMode = 0;
    }

    moveQueueCount -= 1;
    for (int32_t q = queuePos; q <= moveQueueCount; ++q) {
        moveQueue[q] = moveQueue[q + 1];
        TSpieler* p = pileRecord(moveQueue[q].fromPile);
        if (p && validSlot(moveQueue[q].fromIndex)) p->k[moveQueue[q].fromIndex].flight.queuePos = q;
    }
}

// --- Arrivals ----------------------------------------------------------------------------------

void arrive(TCard& card, const TCard& flying) {
    int32_t queuePos = card.flight.queuePos;
    if (queuePos < 1 || queuePos > moveQueueCount) {
        errlog::line("glu: a card landed without its queue entry " + std::to_string(queuePos));
        card.flight.active = 0;
        return;
    }
    const TCardMove e = moveQueue[queuePos];
    const int32_t game = gameid::running();
    const int32_t fp = e.fromPile, fi = e.fromIndex, tp = e.toPile, ti = e.toIndex;
    TSpieler& source = record(fp);
    TCard& sourceCard = source.k[fi];
    const TCardCode flyingCode = flying.code();

    int32_t action = e.moveType;
    const bool knownAction = action == 1 || action == 2 || action == 3 || action == 4 || action == 5 ||
                             action == 7 || action == 8 || (action >= 14 && action <= 21);
    if (!knownAction && game == gameid::kOldMaid && tp < 0) action = 3;

    finishMove(queuePos);

    switch (action) {
        case 1: {
            // A move from the trick pile onto itself re-lays it through its display copy.
            int32_t target = (fp == pileTrick && tp == pileTrick) ? -pileTrick : tp;
            if (target < 0) {
                int32_t id = -target;
                TCard& real = spieler[id].k[ti];
                const TCard& shown = spielerView[id].k[ti];
                real.setCode(shown.code());
                copyDisplayBlock(real, shown);
                if (game == gameid::kRomme && !ctlview::ginRummy() && std::abs(fp) == id) {
                    int8_t rank, suit;
                    int32_t index;
                    ctlview::markedCard(rank, suit, index);
                    int32_t step = ctlview::stepCounter();
                    if (index == fi && (rank != 0 || suit != 0) && step != 1 && step != 2)
                        ctlview::setMarkedCard(rank, suit, ti);
                }
                if (flying.flight.countRule == -1) {
                    int32_t s = std::abs(fp);
                    spieler[s].count = clampCount(spielerView[s].count);
                }
                if (id == 1) markHandSlot(ti, real.code());
            } else {
                copyDisplayBlock(sourceCard, record(tp).k[ti]);
            }
            break;
        }
        case 2:
        case 7: {
            TSpieler& target = record(tp);
            addCount(target, 1);
            bool layOffDone = false;
            if (ctlview::meldsDirty() && meldseam::isLayingOff() && !moveTypeStillFlying(2) &&
                tp == pileTrick) {
                meldseam::applyLayOff();
                layOffDone = true;
            }
            if (layOffDone || meldseam::isLayingOff()) {
                // The slot of a joker that has not flown home yet is its until it leaves.
                if (!meldseam::holdsBack(ti)) target.k[ti].setCode(source.hand.k[fi]);
            } else {
                target.k[ti].setCode(game == gameid::kJass ? ctlview::jassCardValue() : flyingCode);
                bool keep = game == gameid::kJass || (meldseam::holdsBack(ti) && source.count >= fi);
                if (!keep) sourceCard.rank = 0;
            }
            int32_t s = std::abs(fp);
            if (game == gameid::kRomme && ctlview::ginRummy() && s >= 1 && s <= playerCount &&
                tp == pileTrick && spielerView[s].count == 0) {
                if (moveQueueCount == 0) source.count = 0;
            } else if (fp == pileStock || game == gameid::kWar) {
                addCount(source, -1);
            } else if (flying.flight.countRule != -1) {
                source.count = clampCount(spielerView[s].count);
            }
            int8_t rank, suit;
            int32_t index;
            ctlview::markedCard(rank, suit, index);
            if (rank == flying.rank && suit == flying.suit && index == fi) ctlview::setMarkedCard(0, 0, 0);
            break;
        }
        case 3: {
            int32_t id = std::abs(tp);
            TSpieler& target = spieler[id];
            const TCard& shown = spielerView[id].k[ti];
            TCardCode code = flying.rank != 0 ? flyingCode : shown.code();
            target.k[ti].setCode(code);
            copyDisplayBlock(target.k[ti], shown);
            TCardCode waiting;
            if (meldseam::waitingCard(waiting))
                sourceCard.setCode(waiting);
            else
                emptySlot(sourceCard);
            addCount(source, -1);
            int32_t s = std::abs(fp);
            if ((s >= 7 && s <= 11) || (s >= 15 && s <= playerCount + 14))
                addCount(target, 1);
            else
                target.count = clampCount(spielerView[id].count);
            if (tp == -1) markHandSlot(ti, code);
            if (s == pileTrick && ctlview::meldsDirty() &&
                (game == gameid::kCanasta || (game == gameid::kRomme && ctlview::ginRummy())))
                meldseam::removeCard(flying.hi, flying.meldSlot);
            break;
        }
        case 4:
        case 5: {
            TSpieler& target = record(tp);
            addCount(target, 1);
            target.k[ti].rank = flying.rank;
            target.k[ti].suit = flying.suit;
            addCount(source, -1);
            emptySlot(sourceCard);
            // The last card left on pile 13 follows onto the discard pile.
            if (spieler[pileTrick].animValue == 0 && spieler[pileDiscard13].count == 1)
                movecard(13, 1, 12, 1, 1, 3, 5, 0, 0, 0);
            break;
        }
        case 8: {
            TCard& slot = record(tp).k[ti];
            slot.rank = flying.rank;
            slot.suit = flying.suit;
            break;
        }
        case 14:
        case 15:
        case 16: {
            landLeavingCard(tp, ti);
            TSpieler& target = record(tp);
            target.k[ti].setCode(flyingCode);
            addCount(source, -1);
            addCount(target, 1);
            break;
        }
        case 18:
        case 19:
        case 20:
        case 21: {
            const TCardPose& shown = spielerView[std::abs(tp)].k[ti].pose;
            TCardPose& pose = sourceCard.pose;
            if (action != 18) {
                pose.x = shown.x;
                pose.y = shown.y;
                pose.z = action == 19 ? shown.z - 120 : shown.z;
            }
            pose.a = shown.a;
            pose.b = shown.b;
            pose.c = shown.c;
            break;
        }
        default:
            break;
    }

    // Blackjack's computer player counts the cards it has seen.
    if (game == gameid::kBlackjack) {
        int32_t m = e.moveType;
        bool touchesShoe = std::abs(fp) == pileStock || std::abs(tp) == pileStock;
        if (((m == 3 || (m >= 16 && m <= 19)) && touchesShoe) || (m >= 17 && m <= 19)) {
            int32_t sourceCode = -1;
            if (ctlview::phase() == 1)
                sourceCode = 0;
            else if (std::abs(fp) == pileStock)
                sourceCode = 1;
            else if (m == 16)
                sourceCode = 2;
            else if (m == 18 || m == 19)
                sourceCode = 3;
            else if (m == 17)
                sourceCode = 4;
            const gameentry::Roles& roles = gameentry::running();
            roles.onCardMoved(sourceCode, roles.isCardFaceUp(std::abs(tp), ti), flyingCode, ti);
        }
    }
    if (std::abs(fp) != std::abs(tp)) {
        if (ICardAI* ai = cardai::getCardAIByType(game))
            ai->karte_bewegt(std::abs(fp), std::abs(tp), flyingCode);
    }
    pickedObject = 0;
}

// --- glu.gethand -------------------------------------------------------------------------------

bool gethand(int32_t player, int32_t count, int32_t start, float delay, int32_t fromPile, int32_t fromIndex) {
    pickedSlot = 0;
    prevPickedSlot = 0;
    TSpieler* source = pileRecord(fromPile);
    if (player < 1 || player > kPileCount || !source || count > kMaxCards) {
        msgbox::raiseErrorText("Fehler: Bereichsüberschreitung bei glu.gethand:" +
                               pileText(player, fromPile));
        errlog::line("glu.gethand refused: seat " + std::to_string(player) + " from pile " +
                     std::to_string(fromPile));
        return false;
    }
    if (fromIndex == 0) fromIndex = source->count;
    const int32_t game = gameid::running();
    const bool blackjack = game == gameid::kBlackjack;
    const bool war = game == gameid::kWar;
    TSpieler& hand = spieler[player];
    TSpieler& shown = spielerView[player];
    const int32_t held = clampCount(hand.count);

    // Where the dealt cards go: sorted into seat 1's hand, behind the hand in Blackjack and War,
    // in front of it for the other seats. Blackjack lays each card after the last one, seat 1's
    // too: sorting his hand would move his cards onto the new card's place, losing one of them.
    const bool sorted = player == 1 && !blackjack;
    const bool behind = !sorted && (blackjack || war);

    // The working hands: the seat's cards numbered player x 50 + position, and the dealt cards.
    static TSpieler working;
    static TSpieler dealt;
    working.count = 0;
    dealt.count = 0;
    bool allQueued = true;

    if (count >= 1) {
        int32_t lowest = fromIndex - count + 1;
        if (fromPile == pileStock && !war && lowest >= 1 && fromIndex <= kMaxCards)
            gtool::sortPileCards(*source, lowest, count, 1, 0);
        for (int32_t v = 1; v <= count; ++v) {
            int32_t s = fromIndex - (v - 1);
            TCard c = validSlot(s) ? source->k[s] : TCard();
            // Numbered apart from the seat's own cards, so that two equal cards are never confused.
            c.cardId = 10000 + v;
            gtool::addCardToPile(dealt, c, false);
        }
        auto addHand = [&] {
            for (int32_t i = 1; i <= held; ++i) {
                TCard c = hand.k[i];
                c.cardId = player * 50 + i;
                gtool::addCardToPile(working, c, false);
            }
        };
        auto addDealt = [&] {
            for (int32_t v = 1; v <= dealt.count; ++v)
                gtool::addCardToPile(working, dealt.k[v], false);
        };
        if (sorted || behind) {
            addHand();
            addDealt();
        } else {
            addDealt();
            addHand();
        }
        if (sorted) {
            if (game == gameid::kHearts)
                gtool::sortPileCards0(working, 1, 0, 1);
            else
                gtool::sortPileCards(working, 1, 0, 1, 0);
        }
        // The display copy shows the hand as it will be once every card has landed.
        for (int32_t j = 1; j <= working.count; ++j)
            shown.k[j].setCode(working.k[j].code());

        for (int32_t v = start + 1; v <= start + count; ++v) {
            int32_t s = fromIndex - (v - start - 1);
            int32_t e =
                v - start <= dealt.count ? gtool::findCardInPile(dealt.k[v - start], working) : v - start;
            if (blackjack) {
                e = held + (v - start);
                if (validSlot(e)) emptySlot(hand.k[e]);
                if (ctlview::blackjackDealing()) {
                    const gameentry::Roles& roles = gameentry::running();
                    bool slow = e == 2 && (roles.isCardFaceUp(player, 2) != roles.isCardFaceUp(player, 1) ||
                                           (ctlview::blackjackFlag() && player == 1));
                    delay += slow ? 0.25f : 0.05f;
                }
            }
            uint8_t moveType = (fromPile <= playerCount && e <= playerCount) ? 0 : 3;
            if (!movecard(fromPile, s, -player, e, 1, 2, moveType, delay, count - (v - start) + 1, 0))
                allQueued = false;
        }

        shown.count = clampCount(held + count);
        if (player != 15 && !blackjack) layoutSeat(shown, 0, shown.count);
        for (int32_t i = 1; i <= held; ++i) {
            TCard probe = hand.k[i];
            probe.cardId = player * 50 + i;
            int32_t place = gtool::findCardInPile(probe, working);
            movecard(player, i, -player, place, 0, 2, 1, delay, 0, 0);
        }
    } else {
        shown.count = held;
        if (player != 15 && !blackjack) layoutSeat(shown, 0, held);
        for (int32_t i = 1; i <= held; ++i)
            movecard(player, i, -player, i, 0, 2, 1, delay, 0, 0);
    }

    // A card drawn from another seat's hand: that seat's hand closes up behind it.
    if (fromPile >= 1 && fromPile < 11 && fromIndex > 0 && count == 1) {
        TSpieler& from = spieler[fromPile];
        TSpieler& fromShown = spielerView[fromPile];
        int32_t n = clampCount(from.count);
        skat::rebuildHandList(fromPile);
        skat_1::handRemoveAt(from.hand, fromIndex);
        for (int32_t j = 1; j <= from.hand.anz; ++j)
            fromShown.k[j].setCode(from.hand.k[j]);
        fromShown.count = from.hand.anz;
        layoutSeat(fromShown, 0, fromShown.count);
        if (allQueued) ctlview::awaitArrivalFrom(fromPile, fromIndex);
        for (int32_t j = 1; j <= n; ++j) {
            if (j == fromIndex) continue;
            movecard(fromPile, j, -fromPile, j < fromIndex ? j : j - 1, 0, 2, 1, delay, 0, 0);
        }
    }
    return allQueued;
}

// --- glu.playCard ------------------------------------------------------------------------------

int32_t playCard(int32_t player, int32_t handIndex, int32_t toPile, int32_t toIndex) {
    const int32_t game = gameid::running();
    if (player < 1) player = 1;
    if (player > kPileCount) {
        refuseMove(player, handIndex, toPile, toIndex, "seat");
        return 0;
    }
    TSpieler& hand = spieler[player];
    const int32_t held = clampCount(hand.count);

    // An opponent's hidden card leaves from a random place of the fanned hand.
    if (isTrickGame(game) && toIndex == 0 && toPile == pileTrick && player != 1 && !isHandOpen(player) &&
        held >= 1) {
        int32_t d = static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(held))) + 1;
        if (d != handIndex && handIndex >= 1 && handIndex <= held) {
            skat::rebuildHandList(player);
            std::swap(hand.hand.k[d], hand.hand.k[handIndex]);
            skat::writeHandList(player);
        }
        handIndex = d;
    }

    int32_t target = toPile == -1 ? pileTrick : toPile;
    TSpieler* targetRecord = pileRecord(target);
    if (targetRecord && toIndex == 0) toIndex = targetRecord->count + 1;

    // The played card's landing place on the trick.
    if (targetRecord && validSlot(toIndex)) {
        TCard& slot = targetRecord->k[toIndex];
        if (game == gameid::kSchwimmen && (target == pileTrick || toPile == 16)) {
            if (toPile != -1) trickLandingPose(player, player, slot);
            slot.pose.z = trickSlotBase();
        } else if (isTrickGame(game) && target == pileTrick) {
            trickLandingPose(player, player, slot);
            if (game == gameid::kJass) slot.pose.z = ctlview::jassTrickHeight() - 97;
            if (game == gameid::kHearts) slot.pose.z = ctlview::heartsTrickHeight() - 97;
        }
    }

    if (!movecard(player, handIndex, target, toIndex, 1, player == pileStock ? 3 : 2, 2, 0, 0, 0)) return 0;

    TSpieler& shown = spielerView[player];
    shown.count = std::max(held - 1, 0);
    layoutSeat(shown, 0, shown.count);

    if (game == gameid::kJass) {
        // Jass re-sorts the rest of the hand and every card goes to its sorted place.
        THand rest;
        for (int32_t j = 1; j <= held; ++j)
            if (j != handIndex) skat_1::handaddk(rest, hand.k[j].code());
        gtool::sortHandB(rest, 1, 0, 1);
        for (int32_t j = 1; j <= rest.anz; ++j)
            shown.k[j].setCode(rest.k[j]);
        for (int32_t j = 1; j <= held; ++j) {
            if (j == handIndex) continue;
            int32_t place = skat_1::handFind(rest, hand.k[j].code());
            if (place >= 1) movecard(player, j, -player, place, 0, 2, 1, 0, 0, 0);
        }
    } else {
        for (int32_t j = 1; j <= held; ++j) {
            if (j == handIndex) continue;
            int32_t place = j < handIndex ? j : j - 1;
            shown.k[place].setCode(hand.k[j].code());
            movecard(player, j, -player, place, 0, 2, 1, 0, 0, 0);
        }
    }
    return handIndex;
}

}  // namespace glu
