// Skat's flow: the start of a game, the state machine the controller steps (deal, bidding, skat
// and discard, declaration, Kontra, the Ramsch variants, the tricks) and the end of a game.
//
// Phases: 0 set-up, 1 deal, 6 bidding, 7 declaration, 8 Kontra round, 9 Ramsch, 4 play.
// A decision is opened with TCG.showBlender; its answer is read only while that decision is the
// one open (subState 3), and only when it is one of the decision's own answers: anything else is
// ignored and the decision stays open.
#include <algorithm>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/results/gameresult.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "games/drawdiscard/seats.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/skat_doko/skat_save.h"

namespace skat {

namespace {

using skat_1::kGrand;
using skat_1::kNoGame;
using skat_1::kNoGameAnswer;
using skat_1::kNull;
using skat_1::kPassedIn;
using skat_1::kRamsch;

constexpr int32_t kSkatPacketPile = 15;

TSkatState& st() { return cg.gs.skat; }

bool network() { return netseam::isNetworkGame(); }

std::string frag(const char* key) { return textseam::getFragment(key); }

void say(int32_t seat, const std::string& text, int32_t code) { sound::say(text, seat, code, false); }

int32_t held(int32_t pile) {
    return pile >= 1 && pile <= kPileCount ? std::clamp(spieler[pile].count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 3; }

// --- Decisions ------------------------------------------------------------------------------------

void open(int32_t decision) { cg.showBlender(decision); }

// The open decision's answer has been taken: nothing more to read until the next one opens.
void consume() {
    cg.gs.bl.pendingDecision = 0;
    cg.gs.subState = 0;
    cg.gs.bl.lastMoveKind = 0;
}

// The move taken is not one the open decision takes: it is offered again.
void reopen() {
    TGameState& gs = cg.gs;
    gs.subState = 3;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// An answer arrived for the decision that is open now.
bool answered(int32_t decision) {
    const TGameState& gs = cg.gs;
    return gs.subState == 3 && gs.bl.pendingDecision == decision;
}

// The answer is one of the open decision's buttons.
bool isOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (bl.lastMoveKind != movesink::mkAnswer) return false;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

int32_t answer() { return cg.gs.bl.res_ii; }

// --- Cards ------------------------------------------------------------------------------------------

// The card at a hand position of a seat (no card outside the hand).
TCardCode cardAt(int32_t seat, int32_t position) {
    rebuildHandList(seat);
    const THand& h = spieler[seat].hand;
    return position >= 1 && position <= h.anz ? h.k[position] : TCardCode();
}

// A hand card of seat flies onto a pile; the game waits for it. It leaves as a played card does,
// so the hand shows one card fewer at once and counts one fewer when it lands.
void handCardTo(int32_t seat, int32_t position, int32_t pile) {
    const int32_t played = glu::playCard(seat, position, pile, held(pile) + 1);
    if (played > 0) ctlview::awaitArrivalFrom(seat, played);
}

// The top card of pile 11 (the skat) into the seat's hand.
void skatCardBack(int32_t seat) {
    glu::amove(pileStock, held(pileStock), seat, 1, 1, glu::amtMove);
}

void rebuildSeatHands() {
    for (int32_t seat = 1; seat <= 3; ++seat) rebuildHandList(seat);
    rebuildHandList(pileStock);
}

void setSeatGameType(int32_t seat, int32_t type) {
    if (!validSeat(seat)) return;
    rebuildHandList(seat);
    skat_1::setSeatGameType(spieler[seat].hand, type);
}

// --- Bidding --------------------------------------------------------------------------------------

// The bid index moves to the first listed value above the current bid.
void advanceBidIndex() {
    TSkatGame& g = st().game;
    if (g.bidIndex < 1) g.bidIndex = 1;
    while (g.bidIndex <= g.bidCount && g.bidValues[std::clamp(g.bidIndex, 1, 100)] <= g.currentBid) ++g.bidIndex;
}

void declarerChosen() {
    TGameState& gs = cg.gs;
    TSkatState& s = st();
    s.game.spitze = 0;
    s.game.spitzeFailed = 0;
    rebuildHandList(gs.akspieler);
    s.contract.contractType = skat_1::seatGameType(spieler[gs.akspieler].hand);
    s.contract.declarer = gs.akspieler;
    s.game.declarer = gs.akspieler;
    gs.phase = 7;
    gs.stepCounter = 0;
    gs.progressCounter = 0;
    open(s.options.rum ? kDecisionHandOrSkatRum : kDecisionHandOrSkat);
}

// Seats 1..3 start a Ramsch: the skat stays, the type is 12 for everybody.
void prepareRamsch(bool pushed) {
    TSkatState& s = st();
    s.game.ramsch = 1;
    s.game.schieberamsch = pushed ? 1 : 0;
    s.contract.contractType = kRamsch;
    s.game.gameType = kRamsch;
    s.game.pushedCount = 0;
    skat_1::setCardOrder(kRamsch);
    skat_1::prepareEvaluation();
    s.game.biddingDealer = s.dealer;
    s.game.listener = nextSeat(s.dealer);
    s.game.speaker = nextSeat(nextSeat(s.dealer));
}

void bidding(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const int32_t seat = gs.akspieler;
    const int32_t decision = gs.bl.pendingDecision;

    // The answer is announced.
    if (gs.subState == 3) {
        if (decision != kDecisionBid && decision != kDecisionHold) return;
        const int32_t a = answer();
        const bool offered = isOffered(a) && ((decision == kDecisionBid && a != kAnswerHold) ||
                                              (decision == kDecisionHold && a != kAnswerBid));
        if (!offered || (a == kAnswerBid && (g.bidIndex < 1 || g.bidIndex > g.bidCount))) return reopen();
        consume();
        gs.gameValues[1] = a;
        gs.gameValues[2] = decision;
        if (a == kAnswerBid) {
            g.currentBid = g.bidValues[g.bidIndex];
            if (validSeat(seat)) g.highestBid[seat] = g.currentBid;
            const bool alone = gs.stepCounter == 2;
            say(seat, std::to_string(g.currentBid), alone || g.currentBid > 46 ? 19 : 14);
            if (alone) declarerChosen();
            return;
        }
        if (a == kAnswerHold) {
            if (validSeat(seat)) g.highestBid[seat] = g.currentBid;
            say(seat, std::to_string(g.currentBid), 15);
            return;
        }
        const int32_t code = decision == kDecisionHold ? 17 : (g.currentBid < 18 ? 18 : 16);
        say(seat, frag("f_skat_passe"), code);
        return;
    }

    // The announced answer moves the bidding on.
    const int32_t a = gs.gameValues[1];
    gs.gameValues[1] = 0;
    if (a == kAnswerPass) {
        const int32_t passer = seat;
        if (gs.stepCounter == 0) {
            gs.stepCounter = 1;
            const int32_t other = passer == g.speaker ? g.listener : g.speaker;
            g.speaker = g.biddingDealer;
            // The remaining seat: neither the one who passed nor the new speaker.
            g.listener = other == g.speaker ? (passer == g.listener ? g.speaker : g.listener) : other;
            for (int32_t x = 1; x <= 3; ++x)
                if (x != passer && x != g.speaker) g.listener = x;
            advanceBidIndex();
        } else if (gs.stepCounter == 1) {
            if (g.currentBid < 2) {
                gs.stepCounter = 2;
                g.speaker = passer == g.speaker ? g.listener : g.speaker;
                g.listener = 0;
            } else {
                gs.akspieler = passer == g.speaker ? g.listener : g.speaker;
                declarerChosen();
                return;
            }
        } else {
            if (s.options.bockRamsch && s.options.ramschWhenNobodyBids) {
                prepareRamsch(false);
                gs.akspieler = s.dealer;
                gs.stepCounter = 7;
                gs.phase = 9;
                return;
            }
            for (int32_t x = 1; x <= 3; ++x) setSeatGameType(x, kPassedIn);
            s.contract.contractType = kPassedIn;
            g.gameType = kPassedIn;
            gs.phase = 7;
            gs.stepCounter = 4;
            return;
        }
    }
    if (gs.phase != 6) return;
    netseam::fadeChatLines(1);
    if (a == kAnswerBid) {
        g.speakerFlag = 0;
        gs.akspieler = g.listener;
        open(kDecisionHold);
    } else {
        g.speakerFlag = 1;
        advanceBidIndex();
        gs.akspieler = g.speaker;
        open(kDecisionBid);
    }
}

// --- Deal ---------------------------------------------------------------------------------------------

void startBidding(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    g.ramsch = 0;
    g.schieberamsch = 0;
    skat_1::prepareEvaluation();
    gs.phase = 6;
    backupHands(true);
    gs.roundCounter = 2;
    gs.stepCounter = 0;
    g.bidIndex = 0;
    g.biddingDealer = s.dealer;
    g.listener = nextSeat(s.dealer);
    g.speaker = nextSeat(nextSeat(s.dealer));
    g.currentBid = 1;
    g.speakerFlag = 1;
    gs.akspieler = g.speaker;
    advanceBidIndex();
    netseam::fadeChatLines(1);
    open(kDecisionBid);
}

void deal(TGameState& gs) {
    TSkatState& s = st();
    const bool backwards = gs.dealDirection == 2;
    if (gs.stepCounter == 0 && gs.dealMode == 1 && !network()) {
        // Every seat's ten cards are named by their slots: the stock's count falls only as they land.
        const int32_t stock = held(pileStock);
        for (int32_t i = 1; i <= 3; ++i) {
            int32_t seat = s.dealer;
            for (int32_t k = 0; k < i; ++k) seat = backwards ? prevSeat(seat) : nextSeat(seat);
            glu::gethand(seat, 10, 0, 0.3f * static_cast<float>(i - 1), pileStock, stock - 10 * (i - 1));
        }
        ctlview::awaitArrivalFrom(pileStock, stock - 29);
        gs.stepCounter = 12;
        return;
    }
    if (gs.stepCounter == 0) gs.stepCounter = 1;
    const int32_t step = gs.stepCounter;
    if (step <= 10) {
        const int32_t n = step <= 3 ? 3 : step == 4 ? 2 : step <= 7 ? 4 : 3;
        gs.stepCounter += 1;
        if (step == 4) {
            glu::amove(pileStock, held(pileStock), kSkatPacketPile, 2, 2, glu::amtMove);
            return;
        }
        gs.akspieler = backwards ? prevSeat(-1) : nextSeat(-1);
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, n, glu::amtMove);
        return;
    }
    if (step == 11) {
        gs.stepCounter = 12;
        if (held(kSkatPacketPile) > 0)
            glu::amove(kSkatPacketPile, held(kSkatPacketPile), pileStock, held(pileStock) + held(kSkatPacketPile),
                       held(kSkatPacketPile), glu::amtMove);
        return;
    }
    // The deal is over.
    if (s.specialGame.str() == "R") {
        prepareRamsch(true);
        gs.akspieler = s.dealer;
        gs.stepCounter = 0;
        gs.gameValues[3] = 0;
        gs.phase = 9;
        return;
    }
    startBidding(gs);
}

// --- Declaration -----------------------------------------------------------------------------------

// The skat lies in pile 11 as the declarer leaves it: the game is chosen next.
void discardDone() {
    TGameState& gs = cg.gs;
    rebuildSeatHands();
    skat_1::skatCards = spieler[pileStock].hand;
    backupHands(false);
    open(kDecisionGame);
    (void)gs;
}

// The discard: a card taken back, a card laid, or the next decision.
void discarding(TGameState& gs, int32_t nextStep) {
    const int32_t seat = gs.akspieler;
    const bool open53 = gs.subState == 3 && gs.bl.pendingDecision == kDecisionDiscardDone;
    const bool open54 = gs.subState == 3 && gs.bl.pendingDecision == kDecisionDiscard;
    if (open53 || open54) {
        const uint8_t kind = gs.bl.lastMoveKind;
        if (kind == movesink::mkDraw) {
            if (held(pileStock) < 1 || !gs.bl.mayDraw) return reopen();
            consume();
            skatCardBack(seat);
            netseam::setGameUnitCounter(netseam::gameUnitCounter() + 1);
            return;
        }
        if (kind == movesink::mkPlayCard && open54) {
            const int32_t position = answer();
            if (!validSeat(seat) || position < 1 || position > held(seat) || held(pileStock) >= 2) return reopen();
            if (!isCardPlayable(cardAt(seat, position))) return reopen();
            consume();
            handCardTo(seat, position, pileStock);
            return;
        }
        if (open53 && isOffered(kAnswerDone)) {
            consume();
            if (nextStep == 2) {
                gs.stepCounter = 6;
                return discardDone();
            }
            gs.stepCounter = nextStep;
            return;
        }
        return reopen();
    }
    rebuildHandList(seat);
    skat_1::setCardOrder(skat_1::seatGameType(spieler[seat].hand));
    open(held(pileStock) >= 2 ? kDecisionDiscardDone : kDecisionDiscard);
}

void startPlay(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const int32_t declarer = s.contract.declarer;
    if (declarer != 1 && g.level == 5 && validSeat(declarer)) {
        TPose target;
        glu::getBubblePose(declarer, target);
        glu::animatePilePose(target, spieler[declarer], 200);
    }
    rebuildSeatHands();
    skat_1::skatCards = spieler[pileStock].hand;
    backupHands(false);
    skat_1::setCardOrder(s.contract.contractType);
    skat_1::setSortKeys(s.contract.contractType);
    rebuildHandList(1);
    skat_1::handSortForDisplay(spieler[1].hand, s.contract.contractType);
    writeHandList(1);
    if (validSeat(declarer) && !g.ramsch) say(declarer, gameNameText(), 4);
    gs.phase = 4;
    gs.subState = 4;
    gs.stepCounter = 0;
    s.trickLeader = s.dealer;
    s.contract.trickStartMarker = 2;
    skat_1::handClear(skat_1::trickBySeat);
    skat_1::trickBySeat.anz = 3;
    for (int32_t i = 1; i <= 3; ++i) skat_1::trickBySeat.k[i] = TCardCode();
    skat_1::handClear(skat_1::currentTrick);
    skat_1::handClear(skat_1::declarerTricks);
    skat_1::handClear(skat_1::defenderTricks);
    skat_1::handClear(skat_1::playedCards);
    for (int32_t seat = 1; seat <= 3; ++seat) skat_1::handClear(skat_1::seatTricks[seat]);
    gs.akspieler = nextSeat(s.dealer);
    s.contract.lastTrickWinner = gs.akspieler;
    updateStatusPanel();
    // A Ramsch has nobody to double against.
    if (s.options.kontraRe && s.options.kontraAfterDeclaration && !g.ramsch) {
        gs.phase = 8;
        gs.stepCounter = 0;
    }
}

void declaration(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const int32_t seat = gs.akspieler;

    // Answers read by the open decision.
    if (answered(kDecisionGame)) {
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        gs.roundCounter = 4;
        const int32_t type = a == kNoGameAnswer ? kNoGame : a;
        s.contract.contractType = type;
        g.gameType = type;
        setSeatGameType(seat, type);
        if (type == kNoGame) {
            gs.stepCounter = 4;
        } else {
            skat_1::setCardOrder(type);
            gs.stepCounter = g.hand || type == kNull ? 3 : 10;
        }
        return;
    }
    if (answered(kDecisionAnnounce) || answered(kDecisionNullAnnounce)) {
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        g.level = a == 2 ? 2 : a == 3 ? 4 : a == 4 ? 5 : 0;
        gs.stepCounter = 10;
        return;
    }
    if (answered(kDecisionSpitze)) {
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        g.spitze = a == kAnswerSpitze ? 1 : 0;
        gs.stepCounter = 11;
        return;
    }

    switch (gs.stepCounter) {
    case 0: {
        if (!answered(kDecisionHandOrSkat) && !answered(kDecisionHandOrSkatRum)) return;
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        gs.roundCounter = 3;
        g.finalBid = g.currentBid;
        if (a == kAnswerRum) {
            g.rum = 1;
            g.hand = 0;
            TSpieler& trick = spieler[pileTrick];
            const bool side = envparam::isSideView();
            trick.basePose.x += side ? -140.0f : -120.0f;
            trick.basePose.a += side ? 290.0f : 120.0f;
            trick.pose = trick.basePose;
            glu::amove(pileStock, held(pileStock), pileTrick, 1, held(pileStock), glu::amtMove);
            gs.gameValues[4] = 0;
            gs.stepCounter = 5;
            return;
        }
        if (a == kAnswerTakeSkat) {
            g.hand = 0;
            say(seat, frag("f_skat_nimmtskatauf"), 0);
            glu::amove(pileStock, held(pileStock), seat, 1, held(pileStock), glu::amtMove);
            gs.stepCounter = 1;
            return;
        }
        g.hand = 1;
        gs.stepCounter = 2;
        return;
    }
    case 1:
        return discarding(gs, 2);
    case 2:
        gs.stepCounter = 6;
        return discardDone();
    case 3:
        open(s.contract.contractType == kNull ? kDecisionNullAnnounce : kDecisionAnnounce);
        return;
    case 5: {
        // Rum: the skat lies open while the seats look, then the declarer takes it.
        gs.gameValues[4] += 1;
        if (gs.gameValues[4] == 1) {
            say(seat, frag("f_skat_rumsag"), 1);
            return;
        }
        if (gs.gameValues[4] <= 4) return;
        const int32_t shown = held(pileTrick);
        if (shown > 0 && glu::gethand(seat, shown, 0, 0, pileTrick, shown)) ctlview::awaitArrivalFrom(pileTrick, 1);
        gs.stepCounter = 1;
        return;
    }
    case 10: {
        const int32_t type = s.contract.contractType;
        if (!s.options.spitze || type == kNull || type == kRamsch) {
            g.spitze = 0;
            gs.stepCounter = 11;
            return;
        }
        open(kDecisionSpitze);
        return;
    }
    case 11:
        return startPlay(gs);
    case 4:
        if (!network()) cg.setGameMode(2);
        return endGame();
    default:
        return;
    }
}

// --- Kontra round ----------------------------------------------------------------------------------

bool kontraAnswered() {
    return answered(kDecisionKontra) || answered(kDecisionRe) || answered(kDecisionSup) || answered(kDecisionHirsch);
}

void kontraRound(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const TSkatOptions& o = s.options;
    switch (gs.stepCounter) {
    case 0:
        s.kontraRound = 0;
        gs.akspieler = s.contract.declarer;
        s.kontraAnswerSeat = nextSeat(s.contract.declarer);
        gs.stepCounter = 2;
        return;
    case 1: {
        // Only an answer to the round's own question counts.
        if (!kontraAnswered()) {
            gs.stepCounter = 2;
            return;
        }
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        const int32_t seat = gs.akspieler;
        if (a == kAnswerNoKontra) {
            if (g.kontraLevel == 1 || g.kontraLevel == 3 || g.kontraLevel == 4 || s.kontraRound) {
                gs.stepCounter = 10;
                return;
            }
            s.kontraRound = 1;
            s.kontraAnswerSeat = nextSeat(seat);
            gs.stepCounter = 2;
            return;
        }
        g.kontraLevel = std::clamp(a, 1, 4);
        if (seat != 1) npcReaction(3, seat, g.kontraLevel);
        say(seat, skat_1::kontraNames[g.kontraLevel], 1);
        gs.stepCounter = 2;
        return;
    }
    case 2: {
        static const int32_t kNextLevel[4] = {kDecisionKontra, kDecisionRe, kDecisionSup, kDecisionHirsch};
        const int32_t decision =
            g.kontraLevel >= 0 && g.kontraLevel < highestKontraLevel(o) ? kNextLevel[g.kontraLevel] : 0;
        if (decision == 0) {
            gs.stepCounter = 10;
            return;
        }
        gs.akspieler = g.kontraLevel % 2 == 1 ? s.contract.declarer : s.kontraAnswerSeat;
        gs.stepCounter = 1;
        open(decision);
        return;
    }
    default:
        gs.phase = 4;
        gs.subState = 4;
        gs.stepCounter = 0;
        gs.akspieler = o.kontraAfterDeclaration ? nextSeat(s.dealer) : s.trickLeader;
        return;
    }
}

// --- Ramsch ----------------------------------------------------------------------------------------------

void ramsch(TGameState& gs) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const TSkatOptions& o = s.options;
    const int32_t seat = gs.akspieler;
    switch (gs.stepCounter) {
    case 0:
        if (o.grandHand) {
            gs.stepCounter = 1;
            open(kDecisionGrandHandInstead);
        } else {
            gs.stepCounter = 2;
        }
        return;
    case 1: {
        if (!answered(kDecisionGrandHandInstead)) return;
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        if (a == kAnswerHealthy) {
            say(seat, frag("f_skat_gesund"), textseam::isEnglish() ? 0 : 13);
            gs.gameValues[3] += 1;
            gs.akspieler = nextSeat(seat);
            gs.stepCounter = gs.gameValues[3] >= 3 ? 2 : 0;
            if (gs.gameValues[3] >= 3) gs.gameValues[3] = 0;
            return;
        }
        // Grand Hand instead of the Ramsch, at the bid a Grand Hand needs: the base times three.
        g.ramsch = 0;
        g.schieberamsch = 0;
        setSeatGameType(seat, kGrand);
        s.contract.contractType = kGrand;
        g.gameType = kGrand;
        g.hand = 1;
        s.contract.declarer = seat;
        g.declarer = seat;
        skat_1::setCardOrder(kGrand);
        g.currentBid = 0;
        gs.phase = 7;
        gs.stepCounter = 3;
        gs.roundCounter = 4;
        const int32_t bid = 3 * (o.grand20 ? 20 : 24);
        g.highestBid[seat] = bid;
        g.finalBid = bid;
        return;
    }
    case 2:
        gs.stepCounter = 3;
        open(kDecisionPush);
        return;
    case 3: {
        if (!answered(kDecisionPush)) return;
        const int32_t a = answer();
        if (!isOffered(a)) return reopen();
        consume();
        if (a == kAnswerTakeSkat) {
            say(seat, frag("f_skat_nimmtskatauf"), 0);
            glu::amove(pileStock, held(pileStock), seat, 1, held(pileStock), glu::amtMove);
            gs.stepCounter = 4;
            return;
        }
        g.pushedCount += 1;
        say(seat, frag("f_skat_schiebt"), textseam::isEnglish() ? 0 : 12);
        gs.stepCounter = 5;
        return;
    }
    case 4:
        return discarding(gs, 5);
    case 5:
        if (o.jungfrau && !answered(kDecisionJungfrau)) {
            if (gs.subState == 3) return;
            open(kDecisionJungfrau);
            return;
        }
        if (answered(kDecisionJungfrau)) {
            const int32_t a = answer();
            if (!isOffered(a)) return reopen();
            consume();
            if (a == kAnswerJungfrau) {
                say(seat, frag("f_skat_jungfrau"), 1);
                g.jungfrauAnnounced[seat] = 1;
            }
        }
        gs.stepCounter = 6;
        return;
    case 6:
        gs.gameValues[3] += 1;
        gs.akspieler = nextSeat(seat);
        gs.stepCounter = gs.gameValues[3] >= 3 ? 7 : 2;
        return;
    case 7:
        g.hand = 0;
        g.level = 0;
        s.contract.declarer = 1;
        g.declarer = 1;
        setSeatGameType(1, kRamsch);
        s.contract.contractType = kRamsch;
        g.gameType = kRamsch;
        gs.akspieler = nextSeat(s.dealer);
        gs.stepCounter = 11;
        gs.phase = 7;
        gs.roundCounter = 4;
        return;
    default:
        return;
    }
}

// --- Play --------------------------------------------------------------------------------------------

void trickComplete(TGameState& gs) {
    TSkatState& s = st();
    const int32_t winner = skat_1::trickWinner(skat_1::trickBySeat, s.trickLeader);
    gs.akspieler = winner;
    s.trickLeader = winner;
    const int32_t points = skat_1::trickPoints(skat_1::currentTrick);
    if (rng::randomInt(2) == 0) {
        const int32_t declarer = s.contract.declarer;
        int32_t loser = declarer;
        if (winner == declarer)
            loser = rng::randomInt(2) == 0 ? nextSeat(declarer) : prevSeat(declarer);
        npcReaction(2, winner == declarer || s.game.ramsch ? loser : declarer, points);
    } else {
        npcReaction(1, winner, points);
    }
    THand& side = !s.game.ramsch && winner == s.contract.declarer ? skat_1::declarerTricks : skat_1::defenderTricks;
    skat_1::handAddAll(side, skat_1::currentTrick);
    skat_1::handAddAll(skat_1::seatTricks[winner], skat_1::currentTrick);
    skat_1::handAddAll(skat_1::playedCards, skat_1::currentTrick);
    s.contract.trickStartMarker = 2;
    s.contract.lastTrickWinner = winner;
    gs.subState = 4;
    gs.stepCounter = 0;
    skat_1::lastTrick = skat_1::trickBySeat;
    skat_1::handClear(skat_1::currentTrick);
    for (int32_t i = 1; i <= 3; ++i) skat_1::trickBySeat.k[i] = TCardCode();
    skat_1::trickBySeat.anz = 3;
    // The trick goes to the winner's pile.
    const int32_t n = held(pileTrick);
    const int32_t target = winner + 6;
    bool queued = false;
    for (int32_t j = 0; j < n; ++j)
        queued |= glu::movecard(pileTrick, n - j, target, held(target) + n - j, 1, 2, 2, 0, 0, 0);
    if (queued) ctlview::awaitArrivalFrom(pileTrick, 1);
    if (s.options.kontraRe && !s.options.kontraAfterDeclaration && !s.game.ramsch &&
        skat_1::playedCards.anz == 3) {
        gs.phase = 8;
        gs.stepCounter = 0;
    }
}

void cardChosen(TGameState& gs) {
    TSkatState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = answer();
    const TCardCode card = cardAt(seat, position);
    if (gs.bl.lastMoveKind != movesink::mkPlayCard || card.rank == 0) return reopen();
    THand legal;
    skat_1::legalCards(spieler[seat].hand, legal);
    if (!skat_1::handContains(legal, card)) return reopen();
    consume();
    const int32_t played = glu::playCard(seat, position, pileTrick, 0);
    if (played > 0) ctlview::awaitArrivalFrom(seat, played);
    s.contract.trickStartMarker -= 1;
    skat_1::handaddk(skat_1::currentTrick, card);
    skat_1::trickBySeat.anz = 3;
    skat_1::trickBySeat.k[seat] = card;
    if (skat_1::currentTrick.anz == 1) s.trickLeader = seat;
    if (skat_1::currentTrick.anz < 3) {
        gs.akspieler = nextSeat(seat);
        gs.subState = 4;
    } else {
        gs.subState = 7;
    }
}

void play(TGameState& gs) {
    TSkatState& s = st();
    switch (gs.subState) {
    case 4: {
        updateStatusPanel();
        const int32_t seat = gs.akspieler;
        if (skat_1::playedCards.anz > 0 && skat_1::currentTrick.anz == 0 && checkEarlyEnd(seat) != 0) {
            if (!network()) cg.setGameMode(2);
            return endGame();
        }
        if (held(seat) < 1) {
            s.earlyEnd = 0;
            if (!network()) cg.setGameMode(2);
            return endGame();
        }
        netseam::fadeChatLines(1);
        open(kDecisionPlay);
        if (seat == 1) {
            const int32_t shown = spieler[1].hand.anz;
            rebuildHandList(1);
            if (shown != held(1)) refreshHandMarks();
            refreshHandMarks();
        }
        return;
    }
    case 3:
    case 1:
        if (!answered(kDecisionPlay)) return;
        return cardChosen(gs);
    case 7:
        gs.subState = 6;
        cg.holdTrick();
        say(0, frag("f_trick_warten"), 0);
        return;
    case 6:
        return trickComplete(gs);
    default:
        return;
    }
}

}  // namespace

// --- Start ----------------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TSkatState& s = st();
    TSkatGame& g = s.game;

    // 1. The last game's type is kept apart; the table is emptied.
    g.keptType = g.gameType;
    g.gameType = 0;

    // 2. The next special game.
    const std::string pending = s.pendingSpecialGames.str();
    if (!pending.empty()) {
        s.specialGame.set(pending.substr(0, 1));
        s.pendingSpecialGames.set(pending.substr(1));
    } else {
        s.specialGame.set("");
    }

    // 3. Three seats, the options of a new match, the deck.
    cg.playerCount = 3;
    ::playerCount = 3;
    if (newMatch && !network()) readOptions();
    checkOptions();
    cg.resetForNewGame();
    for (int32_t pile = 1; pile <= kPileCount; ++pile) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
        skat_1::handClear(spieler[pile].hand);
    }
    netseam::fadeChatLines(20);
    setSkatCardOrder();
    skat_1::resetTexts();
    buildBidValues();
    netgame::endRoundSync(newMatch, 0);

    // 4. The dealer.
    if (newMatch) {
        s.pendingSpecialGames.set("");
        s.specialGame.set("");
        skat_1::buildBidValues(s.options.grand20 ? 20 : 24);
        int32_t dealer = s.options.firstDealer;
        if (dealer < 1 || dealer > 3)
            dealer = std::clamp(numeric::round32(rng::random() * 3.0 + 0.5), 1, 3);
        if (network()) dealer = netgame::toLocalSeat(dealer);
        s.dealer = std::clamp(dealer, 1, 3);
        if (!network()) seats::assignRandomPortraits(3);
    } else {
        s.dealer = nextSeat(s.dealer);
    }
    seats::copySeatNames(3);

    // 5. Nothing taken, announced or doubled yet.
    for (int32_t seat = 1; seat <= 3; ++seat) {
        g.noTrickYet[seat] = 1;
        g.jungfrauAnnounced[seat] = 0;
        g.highestBid[seat] = 0;
        skat_1::handClear(skat_1::seatTricks[seat]);
    }
    g.pushedCount = 0;
    g.failedJungfrauSeat = 0;
    g.kontraLevel = 0;
    g.spitzeFailed = 0;
    g.spitze = 0;
    g.level = 0;
    g.hand = 0;
    g.rum = 0;
    g.ramsch = 0;
    g.schieberamsch = 0;
    g.bock = 0;
    g.finalBid = 0;
    g.declarer = 0;
    s.contract = TSkatContract();
    s.earlyEnd = 0;
    s.kontraRound = 0;
    s.kontraAnswerSeat = 0;
    skat_1::handClear(skat_1::currentTrick);
    skat_1::handClear(skat_1::lastTrick);
    skat_1::handClear(skat_1::trickBySeat);
    skat_1::setCardOrder(0);
    gs.bl.pendingDecision = 0;
    gs.phase = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
    gs.gameValues = {};
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
    case 0:
        gs.phase = 1;
        gs.akspieler = gs.tutorialActive ? 3 : st().dealer;
        gs.stepCounter = 0;
        gs.roundCounter = 0;
        skat_1::handClear(skat_1::playedCards);
        netseam::setGameUnitCounter(0);
        break;
    case 1:
        deal(gs);
        break;
    case 6:
        bidding(gs);
        break;
    case 7:
        declaration(gs);
        break;
    case 8:
        kontraRound(gs);
        break;
    case 9:
        ramsch(gs);
        break;
    case 4:
        play(gs);
        break;
    default:
        break;
    }
    if (gameMode != 0) updateSeatIcons();
}

void endGame() {
    TSkatState& s = st();
    if (!s.game.ramsch) skat_1::handAddAll(skat_1::declarerTricks, skat_1::skatCards);
    TGameResult result;
    result.skip = 0;
    result.winner = s.contract.declarer;
    result.points[7] = skat_1::trickPoints(skat_1::declarerTricks);
    scoreGame(result);
    cg.gs.phase = 5;
    cg.showGameResult(result, false);
}

int32_t checkEarlyEnd(int32_t seat) {
    TSkatState& s = st();
    TSkatGame& g = s.game;
    const int32_t declarer = s.contract.declarer;
    const int32_t type = s.contract.contractType;
    // 1. Spitze: the trump 7 went in the last trick, which the declarer did not win or the game goes on.
    if (g.spitze && type >= 1 && type <= 4) {
        const TCardCode seven = skat_1::makeCard(1, type);
        bool inTrick = false;
        for (int32_t i = 1; i <= 3; ++i)
            if (equalCard(skat_1::lastTrick.k[i], seven)) inTrick = true;
        if (inTrick && (held(1) > 0 || seat != declarer)) g.spitzeFailed = 1;
    }
    // 2. The trick's winner has taken a trick now.
    if (validSeat(seat)) {
        g.noTrickYet[seat] = 0;
        if (g.jungfrauAnnounced[seat] && g.ramsch) g.failedJungfrauSeat = seat;
    }
    s.contract.lastTrickWinner = seat;
    // 3. Why the game ends.
    int32_t code = 0;
    if (held(seat) < 1)
        code = 1;
    else if (!g.ramsch && type != kNull && (g.level == 4 || g.level == 5) && seat != declarer)
        code = 2;
    else if (!g.ramsch && type == kNull && seat == declarer)
        code = 3;
    else if (g.ramsch && validSeat(seat) && g.jungfrauAnnounced[seat])
        code = 4;
    else if (g.spitzeFailed)
        code = 5;
    if (code > 1) s.earlyEnd = 1;
    return code;
}

void backupHands(bool clearBids) {
    for (int32_t seat = 1; seat <= 3; ++seat) {
        rebuildHandList(seat);
        spieler[seat + 3].hand = spieler[seat].hand;
        if (clearBids) st().game.highestBid[seat] = 0;
    }
}

void restoreTable(bool) {
    TSkatState& s = st();
    cg.reloadTable();
    cg.playerCount = 3;
    ::playerCount = 3;
    for (int32_t pile = 1; pile <= kPileCount; ++pile) rebuildHandList(pile);
    applyLoadedLists();
    skat_1::resetTexts();
    setSkatCardOrder();
    skat_1::setCardOrder(s.contract.contractType);
    skat_1::setSortKeys(s.contract.contractType);
    seats::copyPosesToDisplay();
    seats::showStatusElements();
    updateStatusPanel();
    updateSeatIcons();
    refreshHandMarks();
    // Each card of the running trick lies before the seat that played it.
    TSpieler& trick = spieler[pileTrick];
    for (int32_t i = 1; i <= held(pileTrick); ++i) {
        int32_t owner = 0;
        for (int32_t seat = 1; seat <= 3; ++seat)
            if (equalCard(skat_1::trickBySeat.k[seat], trick.k[i].code())) owner = seat;
        if (owner == 0) continue;
        glu::trickLandingPose(owner, owner, trick.k[i]);
        trick.k[i].pose.z = 0.5f * static_cast<float>(i) - 97.5f;
        spielerView[pileTrick].k[i].pose = trick.k[i].pose;
    }
}

}  // namespace skat
