// Doppelkopf's flow: the deal, the reservation round, the resolution of the reservations (solos,
// throw-in, poverty with its exchange, marriage), the announcements before the first trick and
// the tricks, up to the scoring; the table hooks and the status panel.
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "controller/netgame.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/seats.h"
#include "platform/clock.h"

namespace doppelkopf {

namespace {

constexpr int32_t kSeats = 4;
constexpr int32_t kSecondPass = 2 * kSeats;  // the first step of the reservations' second pass

// The sub-steps of the poverty exchange (phase 7, step -1) in the trick-number field.
enum : int32_t {
    kPovertyLay = 1,      // the giving seat lays a card, takes one back or confirms
    kPovertyMove = 2,
    kPovertyAsk = 3,      // the next seat is asked whether it takes the poverty
    kPovertyAnswer = 4,
    kPovertyReturned = 7,  // the taker's three cards are on their way back
};

float (*lastTrickFadeSource)() = nullptr;
void (*lastTrickRestart)() = nullptr;
constexpr int32_t kLastTrickPile = 17;

TDoppelkopfState& st() {
    return cg.gs.doppelkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= kSeats;
}

bool network() {
    return netseam::isNetworkGame();
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

// A fixed text of the game, spoken with the seat's own voice file.
void say(int32_t seat, const std::string& text) {
    sound::say(text, seat, speech::kOwnVoice, false);
}

// A text made of names and events: shown in the seat's bubble only.
void show(int32_t seat, const std::string& text) {
    sound::say(text, seat, speech::kBubbleOnly, false);
}

// The open decision is offered again: the move taken was not one it takes.
void reopenDecision() {
    TGameState& gs = cg.gs;
    gs.subState = 3;
    gs.bl.inputState = 2;
    cg.layoutBlender(false, 0);
}

// The answer is one of the open decision's buttons.
bool isOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    if (!bl.choicesShown) return false;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

bool answered() {
    return cg.gs.bl.lastMoveKind == movesink::mkAnswer;
}

// Seat 1's cards in the card order, the display copy alike.
void sortSeatOne() {
    TSpieler& hand = spieler[1];
    const int32_t n = held(1);
    if (n >= 2) gtool::sortPileCards(hand, 1, n, 0, 0);
    for (int32_t i = 1; i <= n; ++i)
        spielerView[1].k[i].setCode(hand.k[i].code());
    skat::rebuildHandList(1);
}

// The seat that leads the first trick.
int32_t leadSeat() {
    const TDoppelkopfState& d = st();
    const TGameState& gs = cg.gs;
    if (isSolo() && validSeat(d.soloist)) {
        if (d.seats[d.soloist].pflichtsolo || d.options.soloLeader == 1) return d.soloist;
        if (d.options.soloLeader == 3) return seatAfter(d.soloist, 1);
    }
    return seatAfter(gs.startPlayer, 1);
}

// --- The deal --------------------------------------------------------------------------------------

void deal(TGameState& gs) {
    const int32_t quarter = st().options.withoutNines ? 10 : 12;
    if (gs.dealMode == 1 && !network()) {
        if (gs.stepCounter == 0) {
            const int32_t stock = held(pileStock);
            for (int32_t i = 1; i <= kSeats; ++i) {
                const int32_t seat = gs.dealDirection == 2 ? seatBefore(gs.startPlayer, i) : seatAfter(gs.startPlayer, i);
                glu::gethand(seat, quarter, 0, 0.25f * static_cast<float>(i), pileStock,
                             stock - quarter * (i - 1));
            }
            ctlview::awaitArrivalFrom(pileStock, stock - quarter * kSeats + 1);
            gs.stepCounter = 99;
            return;
        }
    } else {
        // Rounds of three cards, or 3, 4 and 3 without nines.
        static const int32_t withNines[4] = {3, 3, 3, 3};
        static const int32_t without[3] = {3, 4, 3};
        const int32_t rounds = st().options.withoutNines ? 3 : 4;
        const int32_t moves = rounds * kSeats;
        if (gs.stepCounter < moves) {
            const int32_t round = gs.stepCounter / kSeats;
            const int32_t n = st().options.withoutNines ? without[round] : withNines[round];
            gs.akspieler = gs.dealDirection == 2 ? seatBefore(-1, 1) : seatAfter(-1, 1);
            gs.stepCounter += 1;
            glu::amove(pileStock, held(pileStock), gs.akspieler, held(gs.akspieler) + 1, n, glu::amtMove);
            return;
        }
    }
    gs.akspieler = gs.startPlayer;
    gs.phase = 3;
    gs.stepCounter = 0;
}

// --- The reservation round ---------------------------------------------------------------------------

// Asks the seat of the second pass's walk position k, or ends the round when nobody is left.
void askNextReservation(TGameState& gs, int32_t k) {
    TDoppelkopfState& d = st();
    const bool mandatory = d.options.mandatorySolo != 0;
    for (; k < 2 * kSeats; ++k) {
        if (!mandatory && k >= kSeats) break;
        const int32_t seat = seatAfter(gs.startPlayer, k % kSeats + 1);
        const TDokoSeat& s = d.seats[seat];
        if (!s.reservation) continue;
        // With mandatory solos the seats that still owe theirs are asked first.
        if (mandatory && (k < kSeats) == (s.soloPlayed != 0)) continue;
        d.marriageSeat = 0;
        d.marriagePartner = 0;
        gs.akspieler = seat;
        gs.stepCounter = kSecondPass + 2 * k + 1;
        cg.showBlender(kDecisionReservation);
        return;
    }
    gs.phase = 7;
    gs.stepCounter = 0;
}

void reservationAnswer(TGameState& gs) {
    TDoppelkopfState& d = st();
    const int32_t seat = gs.akspieler;
    const int32_t answer = gs.bl.res_ii;
    // A solo is no answer while the options allow no solo type: its choice would offer nothing.
    const bool soloRefused = (answer == kAnswerMandatory || answer == kAnswerLust) && noSpecialOptions();
    if (!answered() || !validSeat(seat) || !isOffered(answer) || soloRefused) return reopenDecision();
    TDokoSeat& s = d.seats[seat];
    const int32_t k = (gs.stepCounter - kSecondPass - 1) / 2;
    const bool mandatory = d.options.mandatorySolo != 0;
    bool ends = false;
    switch (answer) {
        case kAnswerPass:
            say(seat, "Passe");
            s.reservation = 0;
            break;
        case kAnswerMarriage:
            s.hochzeit = 1;
            d.reservationRank = std::max(d.reservationRank, 1);
            break;
        case kAnswerPoverty:
            s.armut = 1;
            d.reservationRank = std::max(d.reservationRank, 2);
            break;
        case kAnswerThrowIn:
            s.schmeissen = 1;
            d.reservationRank = std::max(d.reservationRank, 3);
            break;
        case kAnswerLust:
            s.lustsolo = 1;
            if (d.reservationRank < 4) say(seat, mandatory ? "Lustsolo" : "Solo");
            d.reservationRank = std::max(d.reservationRank, 4);
            ends = !mandatory;
            break;
        case kAnswerMandatory:
            s.pflichtsolo = 1;
            say(seat, d.forced ? "Wird vorgeführt" : "Pflichtsolo");
            d.reservationRank = 5;
            ends = true;
            break;
        default:
            return reopenDecision();
    }
    if (ends) {
        gs.phase = 7;
        gs.stepCounter = 0;
        return;
    }
    askNextReservation(gs, k + 1);
}

void reservations(TGameState& gs) {
    TDoppelkopfState& d = st();
    // Every seat's hand is read once per game, before it is first asked.
    doppelkopfki::evaluateReservations();
    if (gs.stepCounter == 0) {
        partyEvent(1, 0);
        // A seat due for its mandatory solo alone has a reservation, and is asked for it.
        const int32_t due = mandatorySoloSeat(0);
        if (due != 0) {
            for (int32_t s = 1; s <= kSeats; ++s)
                d.seats[s].reservation = s == due ? 1 : 0;
            d.forced = 1;
            for (int32_t k = 0; k < kSeats; ++k)
                if (seatAfter(gs.startPlayer, k + 1) == due) {
                    gs.akspieler = due;
                    gs.stepCounter = kSecondPass + 2 * k + 1;
                    cg.showBlender(kDecisionReservation);
                    return;
                }
        }
    }
    if (gs.stepCounter >= kSecondPass) {
        if (gs.stepCounter == kSecondPass) return askNextReservation(gs, 0);
        if ((gs.stepCounter - kSecondPass) % 2 == 1) return reservationAnswer(gs);
        return askNextReservation(gs, (gs.stepCounter - kSecondPass) / 2);
    }
    if (gs.stepCounter % 2 == 0) {
        // The next seat says "Gesund" or "Vorbehalt".
        gs.akspieler = seatAfter(-1, 1);
        d.seats[gs.akspieler].reservation = 0;
        cg.showBlender(kDecisionHealthy);
        gs.stepCounter += 1;
        return;
    }
    const int32_t seat = gs.akspieler;
    const int32_t answer = gs.bl.res_ii;
    if (!answered() || !validSeat(seat) || !isOffered(answer)) return reopenDecision();
    if (answer == kAnswerSchwein) {
        if (!canAnnounceSchwein()) return reopenDecision();
        announceSchwein();
        cg.showBlender(kDecisionHealthy);
        return;
    }
    if (answer == kAnswerHealthy) {
        say(seat, "Gesund");
    } else {
        say(seat, "Vorbehalt");
        d.seats[seat].reservation = 1;
    }
    gs.stepCounter += 1;
}

// --- The resolution ----------------------------------------------------------------------------------

void turnFaceUp(int32_t seat) {
    st().faceUpSeat = seat;
    if (seat != 1) glu::layoutTable(0);
}

void resolve(TGameState& gs) {
    TDoppelkopfState& d = st();
    auto first = [&](uint8_t TDokoSeat::*flag) {
        for (int32_t i = 1; i <= kSeats; ++i) {
            const int32_t s = seatAfter(gs.startPlayer, i);
            if (d.seats[s].*flag) return s;
        }
        return 0;
    };
    if (int32_t s = first(&TDokoSeat::pflichtsolo); s != 0 || (s = first(&TDokoSeat::lustsolo)) != 0) {
        d.soloist = s;
        d.gameType = d.seats[s].pflichtsolo ? kPendingMandatory : kPendingLust;
        gs.akspieler = s;
        gs.stepCounter = 2;
        cg.showBlender(kDecisionSolo);
        return;
    }
    if (int32_t s = first(&TDokoSeat::schmeissen); s != 0) {
        say(s, "Schmeiße");
        turnFaceUp(s);
        gs.akspieler = s;
        gs.phase = 4;
        gs.stepCounter = 1;
        return;
    }
    if (int32_t s = first(&TDokoSeat::armut); s != 0) {
        say(s, "Armut");
        d.povertySeat = s;
        d.povertyTaker = -1;
        d.stockShift = s;
        gs.akspieler = s;
        gs.stepCounter = -1;
        d.trickNumber = kPovertyLay;
        return;
    }
    if (int32_t s = first(&TDokoSeat::hochzeit); s != 0) {
        d.soloist = s;
        d.marriageSeat = s;
        partyEvent(5, s);
        say(s, "Hochzeit mit 1. fremden Stich");
    }
    gs.stepCounter = 3;
}

void chooseSolo(TGameState& gs) {
    TDoppelkopfState& d = st();
    const int32_t type = gs.bl.res_ii;
    if (!answered() || gs.akspieler != d.soloist || type < 1 || type > 8 || !isOffered(type) ||
        decisionFact(50, type) == 0)
        return reopenDecision();
    d.gameType = type;
    rebuildTrumps();
    sortSeatOne();
    partyEvent(1, 0);
    if (d.options.soloLeader == 1 && !d.forced) d.keepStartPlayer = 1;
    say(d.soloist, soloName(type));
    if (type == kFleischlos && d.schweinAnnounced) cancelSchwein();
    gs.stepCounter = 3;
}

void startPlay(TGameState& gs) {
    TDoppelkopfState& d = st();
    if (isSolo() && validSeat(d.soloist)) d.seats[d.soloist].soloPlayed = 1;
    gs.akspieler = leadSeat();
    d.trickNumber = 1;
    d.trickPosition = 1;
    d.trick = THand();
    d.stockShift = 0;
    rebuildTrumps();
    if (mayAnnounce(gs.akspieler)) {
        gs.phase = 8;
        gs.stepCounter = 0;
    } else {
        gs.phase = 4;
        gs.stepCounter = 1;
    }
}

// --- The poverty exchange ------------------------------------------------------------------------------

// The seat that lays cards onto the stock: the poverty seat, then the taker.
int32_t giver() {
    const TDoppelkopfState& d = st();
    return d.povertyTaker >= 1 ? d.povertyTaker : d.povertySeat;
}

void povertyMove(TGameState& gs) {
    TDoppelkopfState& d = st();
    const int32_t seat = giver();
    const int32_t stock = held(pileStock);
    const uint8_t kind = gs.bl.lastMoveKind;
    if (kind == movesink::mkPlayCard) {
        const int32_t pos = gs.bl.res_ii;
        if (stock >= 3 || pos < 1 || pos > held(seat) || !isPlayable(spieler[seat].k[pos].code()))
            return reopenDecision();
        if (glu::playCard(seat, pos, pileStock, stock + 1) > 0) ctlview::awaitArrivalFrom(seat, pos);
        d.trickNumber = kPovertyLay;
        return;
    }
    if (kind == movesink::mkDraw) {
        if (stock < 1) return reopenDecision();
        glu::amove(pileStock, stock, seat, held(seat) + 1, 1, glu::amtMove);
        d.trickNumber = kPovertyLay;
        return;
    }
    if (kind != movesink::mkAnswer || gs.bl.res_ii != kAnswerDone || stock != 3) return reopenDecision();
    if (d.povertyTaker < 1) {
        gs.akspieler = seatAfter(d.povertySeat, 1);
        d.trickNumber = kPovertyAsk;
        return;
    }
    // The taker gives three cards back.
    bool trump = false;
    for (int32_t i = 1; i <= 3; ++i)
        trump = trump || isTrump(spieler[pileStock].k[i].code());
    say(seat, trump ? "Mit Trumpf zurück" : "Ohne Trumpf zurück");
    glu::amove(pileStock, 3, d.povertySeat, held(d.povertySeat) + 1, 3, glu::amtMove);
    d.gameType = kNormal;
    d.trickNumber = kPovertyReturned;
}

void povertyExchange(TGameState& gs) {
    TDoppelkopfState& d = st();
    switch (d.trickNumber) {
        case kPovertyLay:
            gs.akspieler = giver();
            refreshPlayable();
            cg.showBlender(kDecisionPoverty);
            d.trickNumber = kPovertyMove;
            return;
        case kPovertyMove:
            return povertyMove(gs);
        case kPovertyAsk:
            if (gs.akspieler == d.povertySeat) {
                // Nobody took it: the hand is shown and the game is over without tricks.
                turnFaceUp(d.povertySeat);
                gs.phase = 4;
                gs.stepCounter = 1;
                return;
            }
            cg.showBlender(kDecisionTakePoverty);
            d.trickNumber = kPovertyAnswer;
            return;
        case kPovertyAnswer: {
            const int32_t answer = gs.bl.res_ii;
            if (!answered() || !isOffered(answer)) return reopenDecision();
            if (answer == kAnswerTake) {
                d.povertyTaker = gs.akspieler;
                partyEvent(11, 0);
                glu::amove(pileStock, held(pileStock), gs.akspieler, held(gs.akspieler) + 1, 3, glu::amtMove);
                d.trickNumber = kPovertyLay;
                return;
            }
            gs.akspieler = seatAfter(-1, 1);
            d.trickNumber = kPovertyAsk;
            return;
        }
        case kPovertyReturned:
            if (d.povertySeat == 1) sortSeatOne();
            gs.stepCounter = 3;
            return;
        default:
            d.trickNumber = kPovertyLay;
            return;
    }
}

void resolution(TGameState& gs) {
    switch (gs.stepCounter) {
        case 0:
            return resolve(gs);
        case -1:
            return povertyExchange(gs);
        case 2:
            return chooseSolo(gs);
        case 3:
            return startPlay(gs);
        default:
            return;
    }
}

// --- Announcements before the first trick ---------------------------------------------------------------

void announcements(TGameState& gs) {
    const int32_t stepNo = gs.stepCounter;
    if (stepNo % 2 == 0) {
        const int32_t seat = seatAfter(leadSeat(), stepNo / 2);
        if (stepNo / 2 >= kSeats || !mayAnnounce(seat)) {
            gs.akspieler = leadSeat();
            gs.phase = 4;
            gs.stepCounter = 1;
            return;
        }
        gs.akspieler = seat;
        cg.showBlender(kDecisionAnnounce);
        gs.stepCounter = stepNo + 1;
        return;
    }
    const int32_t seat = gs.akspieler;
    const int32_t answer = gs.bl.res_ii;
    if (!answered() || !isOffered(answer)) return reopenDecision();
    if (answer == kAnswerAnnounce && mayAnnounce(seat)) {
        announce(seat);
        say(seat, announcementText(seat, false));
        if (isSolo()) npcReaction(2, seat, announcementLevel(isKontraParty(seat)));
        gs.stepCounter = stepNo - 1;
        return;
    }
    gs.stepCounter = stepNo + 1;
}

// --- Play ---------------------------------------------------------------------------------------------------

// The seat's hand position of the card, 0 when it holds none.
int32_t positionOf(int32_t seat, const TCardCode& c) {
    for (int32_t i = 1; i <= held(seat); ++i)
        if (equalCard(spieler[seat].k[i].code(), c)) return i;
    return 0;
}

void playCardAt(TGameState& gs, int32_t seat, int32_t pos) {
    st().trickPosition = std::clamp<int32_t>(st().trick.anz + 1, 1, 4);
    glu::amove(seat, pos, pileTrick, held(pileTrick) + 1, 1, glu::amtPlay);
    gs.stepCounter = 3;
}

void takePlay(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    const uint8_t kind = gs.bl.lastMoveKind;
    const int32_t value = gs.bl.res_ii;
    if (!validSeat(seat)) return reopenDecision();
    if (kind == movesink::mkPlayCard) {
        if (value < 1 || value > held(seat) || !isPlayable(spieler[seat].k[value].code())) return reopenDecision();
        return playCardAt(gs, seat, value);
    }
    if (kind != movesink::mkAnswer || !gs.bl.choicesShown) return reopenDecision();
    if (value == kAnswerSchwein) {
        if (!canAnnounceSchwein()) return reopenDecision();
        announceSchwein();
        // The new order sorts the hand again before the Ace of Karo is looked for.
        refreshPlayable();
        const int32_t pos = positionOf(seat, skat_1::makeCard(kRankAce, kKaro));
        if (pos == 0) return reopenDecision();
        return playCardAt(gs, seat, pos);
    }
    if (!mayAnnounce(seat)) return reopenDecision();
    announce(seat);
    say(seat, announcementText(seat, false));
    if (isSolo()) npcReaction(2, seat, announcementLevel(isKontraParty(seat)));
    gs.stepCounter = 1;
}

void cardLanded(TGameState& gs) {
    TDoppelkopfState& d = st();
    const int32_t seat = gs.akspieler;
    const int32_t top = held(pileTrick);
    if (top >= 1 && d.trick.anz < 4) {
        TCardCode c = spieler[pileTrick].k[top].code();
        c.id = static_cast<int16_t>(seat);
        skat_1::handaddk(d.trick, c);
    }
    onCardPlayed(seat);
    gs.akspieler = seatAfter(seat, 1);
    gs.stepCounter = d.trick.anz >= 4 ? 555 : 1;
}

void closeBubbles() {
    TBlender& bl = cg.gs.bl;
    for (int32_t slot = 1; slot <= 10; ++slot) {
        if (bl.bubbleState[slot] == 0) continue;
        bl.bubbleState[slot] = 0;
        const TBubbleSlot& b = bl.bubbles[slot];
        if (b.dialog >= 1 && b.element >= 1) panelui::setVisible(b.dialog, b.element, false);
    }
}

void trickDone(TGameState& gs) {
    TDoppelkopfState& d = st();
    const int32_t winner = trickWinner(d.trick);
    if (!validSeat(winner)) return;
    gs.akspieler = winner;
    const std::string events = trickEvents(winner);
    if (!events.empty()) {
        if (events.find("Hochzeit") != std::string::npos || winner == 1)
            show(winner, events);
        else
            show(seatBefore(winner, 1), "7" + events);
    }
    cg.submitMove(movesink::mkLocalAnswer, 0, winner);
    if (events.empty() || isSolo()) npcReaction(1, winner, handPoints(d.trick));
    partyEvent(8, 0);
    keepLastTrick(d.trick);
    d.lastTrick = d.trick;
    d.trick = THand();
    // The trick flies to the winner's pile, one card after another.
    const int32_t pile = winner + 6, base = held(pile), n = held(pileTrick);
    int32_t last = 0;
    for (int32_t j = n; j >= 1; --j)
        if (glu::movecard(pileTrick, j, pile, base + (n - j) + 1, 1, 2, 15, 0.1f * static_cast<float>(n - j), 0, 0))
            last = j;
    if (last != 0) ctlview::awaitArrivalFrom(pileTrick, last);
    gs.stepCounter = 5;
}

void play(TGameState& gs) {
    TDoppelkopfState& d = st();
    switch (gs.stepCounter) {
        case 1:
            if (cardsInHands() == 0) {
                gs.stepCounter = 99;
                if (!network()) cg.setGameMode(2);
                endGame();
                return;
            }
            refreshPlayable();
            cg.showBlender(kDecisionPlay);
            gs.stepCounter = 2;
            return;
        case 2:
            return takePlay(gs);
        case 3:
            return cardLanded(gs);
        case 555:
            closeBubbles();
            cg.holdTrick();
            gs.stepCounter = 4;
            return;
        case 4:
            return trickDone(gs);
        case 5:
            d.trickNumber += 1;
            d.trickPosition = 1;
            gs.stepCounter = 1;
            return;
        default:
            return;
    }
}

}  // namespace

// --- Start --------------------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TDoppelkopfState& d = st();
    // 1. A new match reads its options.
    if (newMatch) {
        gs.gamesPlayed = 0;
        if (!network()) readOptions();
    }
    // A new game in a session ages the chat lines over the seats.
    if (netseam::isNetworkGame()) netseam::fadeChatLines(20);
    ::playerCount = kSeats;
    cg.playerCount = kSeats;
    // 2. and 3. The table, the trump order of the normal game and the deal's pack.
    cg.resetForNewGame();
    for (int32_t pile = 1; pile <= kPileCount; ++pile)
        if (pile > kSeats) {
            spieler[pile].count = 0;
            spielerView[pile].count = 0;
        }
    d.gameType = kNormal;
    d.schweinAnnounced = 0;
    d.schweinSeat = 0;
    buildTrumpList();
    netgame::endRoundSync(newMatch, 0);
    // 4. Nothing reserved, announced or marked yet.
    d.povertySeat = 0;
    d.faceUpSeat = 0;
    d.povertyTaker = -1;
    d.stockShift = 0;
    d.soloist = 0;
    d.reservationRank = 0;
    d.marriageSeat = 0;
    d.marriagePartner = 0;
    d.marriageClarified = 0;
    d.partnerCards = 0;
    d.reLevel = 0;
    d.kontraLevel = 0;
    d.trickNumber = 0;
    d.trickPosition = 1;
    d.schweinToPlay = 0;
    d.trick = THand();
    d.lastTrick = THand();
    d.playable = THand();
    for (int32_t s = 0; s <= kSeats; ++s) {
        TDokoSeat& seat = d.seats[s];
        const uint8_t played = newMatch ? 0 : seat.soloPlayed;
        seat = TDokoSeat();
        seat.soloPlayed = played;
    }
    partyEvent(0, 0);
    doppelkopfki::clearKnowledge();
    d.forced = 0;
    // 5. and 6. The start player.
    if (newMatch) {
        if (!network()) seats::assignRandomPortraits(kSeats);
        int32_t seat = 1;
        if (d.options.startChoice > 1)
            seat = d.options.startChoice - 1;
        else if (network())
            seat = tableview::agreedDokoSeat();
        else
            seat = static_cast<int32_t>(rng::randomInt(kSeats)) + 1;
        gs.startPlayer = std::clamp(netgame::toLocalSeat(seat), 1, kSeats);
        gs.lastSeat = 1;
    } else if (d.keepStartPlayer) {
        d.keepStartPlayer = 0;
    } else {
        gs.startPlayer = seatAfter(gs.startPlayer, 1);
    }
    gs.akspieler = gs.startPlayer;
    seats::copySeatNames(kSeats);
    // 7. A new block of mandatory solos.
    if (d.options.mandatorySolo) {
        const int32_t interval = d.options.mandatoryInterval > 0 ? d.options.mandatoryInterval : 4;
        if (gs.gamesPlayed % interval == 0)
            for (int32_t s = 1; s <= kSeats; ++s)
                d.seats[s].soloPlayed = 0;
    }
    // 8. The icons of the info panel.
    rebuildTrumps();
    cg.layoutGameIcons(false);
    d.pauseTick = platform::ticks();
    gs.stepCounter = 0;
    gs.subState = 0;
    gs.bl.pendingDecision = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = kSeats;
    seats::copyPosesToDisplay();
    rebuildTrumps();
    glu::layoutTable(0);
    layoutTrickPiles(trickCardStep(), -97.0f);
    seats::showStatusElements();
    updateStatusPanel();
    for (int32_t s = 1; s <= kSeats; ++s)
        skat::rebuildHandList(s);
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    TDoppelkopfState& d = st();
    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.subState = 8;
            gs.stepCounter = 0;
            d.trickNumber = 0;
            d.gameType = kNormal;
            d.soloist = 0;
            d.reservationRank = 0;
            break;
        case 1:
            deal(gs);
            break;
        case 3:
            reservations(gs);
            break;
        case 7:
            resolution(gs);
            break;
        case 8:
            announcements(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    if (gameMode != 0) updateStatusPanel();
}

// --- Reservations allowed, mandatory solos ------------------------------------------------------------------

int32_t maxPovertyTrumps() {
    return 3;
}

bool canDeclarePoverty() {
    const int32_t seat = cg.gs.akspieler;
    if (!st().options.poverty || !validSeat(seat)) return false;
    skat::rebuildHandList(seat);
    return countTrumps(spieler[seat].hand) <= maxPovertyTrumps() && seat != mandatorySoloSeat(0);
}

bool canThrowIn() {
    const TDoppelkopfState& d = st();
    const int32_t seat = cg.gs.akspieler;
    if (!d.options.throwIn || !validSeat(seat)) return false;
    skat::rebuildHandList(seat);
    const THand& hand = spieler[seat].hand;
    const int32_t rank = d.options.withoutNines ? kRankKing : kRank9;
    const bool allowed = countTrumps(hand) == 0 || skat_1::handCountRank(hand, rank) >= 5;
    return allowed && seat != mandatorySoloSeat(0);
}

int32_t countSeatsOwingSolo() {
    int32_t n = 0;
    for (int32_t s = 1; s <= kSeats; ++s)
        if (!st().seats[s].soloPlayed) ++n;
    return n;
}

int32_t mandatorySoloSeat(int32_t lookAhead) {
    const TDoppelkopfState& d = st();
    if (!d.options.mandatorySolo) return 0;
    const int32_t i = d.options.mandatoryInterval > 0 ? d.options.mandatoryInterval : 4;
    const int32_t g = std::max(cg.gs.gamesPlayed, 0);
    if (countSeatsOwingSolo() < i - (g % i) - lookAhead) return 0;
    for (int32_t k = 1; k <= kSeats; ++k) {
        const int32_t s = seatAfter(cg.gs.startPlayer, lookAhead + k);
        if (!d.seats[s].soloPlayed) return s;
    }
    return 0;
}

void refreshPlayable() {
    legalCards(st().playable);
    if (cg.gs.akspieler == 1 && panelui::app()) central::refreshCardButtons();
}

void nextSeat() {
    cg.gs.akspieler = seatAfter(-1, 1);
}

void previousSeat() {
    cg.gs.akspieler = seatBefore(-1, 1);
}

int32_t cardsInHands() {
    if (st().faceUpSeat != 0) return 0;
    int32_t n = 0;
    for (int32_t s = 1; s <= kSeats; ++s)
        n += held(s);
    return n;
}

// --- Table hooks ---------------------------------------------------------------------------------------------

bool isHandOpen(int32_t seat) {
    return seat != 1 && seat == st().faceUpSeat;
}

bool isCardPlayable(const TCardCode& c) {
    const TGameState& gs = cg.gs;
    if (gs.phase == 4 || (gs.phase == 7 && gs.stepCounter == -1 && st().povertySeat != 0)) return isPlayable(c);
    return false;
}

bool canMoveCard(const TCardCode& c, const TCardCode& reference, bool) {
    return cg.gs.phase == 4 && follows(c, reference);
}

float trickCardStep() {
    return 0.3f;
}

float lastTrickPanelFade() {
    if (gameid::running() != gameid::kDoppelkopf || !lastTrickFadeSource) return 0.0f;
    return std::clamp(lastTrickFadeSource(), 0.0f, 1.0f);
}

void setLastTrickPanelFadeSource(float (*source)()) {
    lastTrickFadeSource = source;
}

void setLastTrickPanelRestart(void (*restart)()) {
    lastTrickRestart = restart;
}

void keepLastTrick(const THand& trick) {
    TSpieler& last = spieler[kLastTrickPile];
    const TSpieler& table = spieler[pileTrick];
    last.count = 0;
    // Only a whole trick is taken; anything else leaves no last trick to show.
    if (trick.anz != 4) return;
    for (int32_t p = 1; p <= 4; ++p) {
        // The panel shows the cards as they lay before their seats.
        last.k[p] = TCard();
        if (p <= table.count) last.k[p].pose = table.k[p].pose;
        last.k[p].setCode(trick.k[p]);
        last.k[p].cardId = p;
        last.k[p + 4] = TCard();
        last.k[p + 4].suit = static_cast<int8_t>(trick.k[p].id);
    }
    last.count = 8;
    if (lastTrickRestart) lastTrickRestart();
}

int32_t trickLayoutStep() {
    return st().trickPosition;
}

int32_t seatMark(int32_t s) {
    const TDoppelkopfState& d = st();
    if (!validSeat(s)) return 0;
    if (isSolo() && s == d.soloist) return shellseam::kMarkDokoSolo + d.gameType;
    if (d.seats[s].shownParty != 0) return shellseam::kMarkDokoParty + d.seats[s].shownParty;
    const int32_t known = partyOf(s, 0);
    return shellseam::kMarkDokoParty + (known == kRe || known == kKontra ? known : kUnknown);
}

std::string plateCaption(int32_t s) {
    if (gameid::running() != gameid::kDoppelkopf || gameMode == 0 || cg.gs.phase == 0 || !validSeat(s)) return {};
    const int32_t level = std::clamp(st().seats[s].announced, 0, 5);
    if (level == 0) return {};
    // An announcement is said by its party: the seat's own Re or Kontra, whatever the table knows.
    return announcementName(isKontraParty(s), level);
}

// Every seat's mark stands by its plate all game long, not only while the pointer is over it.
bool keepsSeatMarker(int32_t seat) {
    return gameMode != 0 && cg.gs.phase != 0 && seatMark(seat) != 0;
}

void updateStatusPanel() {
    const int32_t panel = tablepanels::di_ipanel;
    if (!panelui::app()) return;
    // Each seat's marker beside its name plate: the soloist's solo, else its party once the whole
    // table knows it (what the seat announced is written over its plate instead). A guess (the computer player's reading of who
    // said nothing) is no fact to show: those seats keep the unknown mark.
    for (int32_t s = 1; s <= kSeats; ++s) {
        panelui::setValue(panel, tablepanels::hudSeatIcons[s], shellseam::markPicture(seatMark(s)));
    }
    // The announcements stand by the seats that made them: the info panel's corner, where seat
    // 1's trick pile lies over it, shows none.
    const std::vector<int32_t> icons = tablepanels::infoIcons();
    for (const int32_t icon : icons) panelui::setVisible(panel, icon, false);
}

void tutorialSetup(int32_t a, const std::string& note) {
    TDoppelkopfState& d = st();
    auto seatThree = [&](uint8_t TDokoSeat::*flag) {
        for (int32_t s = 1; s <= kSeats; ++s)
            d.seats[s].reservation = 0;
        d.seats[3].hochzeit = d.seats[3].armut = d.seats[3].schmeissen = 0;
        d.seats[3].*flag = 1;
        cg.gs.seatNotes[3].set(note.substr(0, 32));
    };
    switch (a) {
        case 1:
            d.seats[2].shownParty = kRe;
            break;
        case 2:
            d.seats[3].shownParty = d.seats[4].shownParty = kKontra;
            break;
        case 3:
        case 7:
            for (int32_t s = 1; s <= kSeats; ++s)
                d.seats[s].shownParty = 0;
            break;
        case 4:
            seatThree(&TDokoSeat::hochzeit);
            break;
        case 5:
            seatThree(&TDokoSeat::armut);
            break;
        case 6:
            seatThree(&TDokoSeat::schmeissen);
            d.reLevel = d.kontraLevel = 0;
            break;
        default:
            break;
    }
    updateStatusPanel();
}

void tutorialRestore(int32_t position) {
    updateStatusPanel();
    if (position == 33) spieler[pileTrick].count = 4;
    glu::layoutTable(0);
    layoutTrickPiles(0.5f, -37.5f);
}

void layoutTrickPiles(float step, float base) {
    const TDoppelkopfState& d = st();
    // The trick's cards lie before the seats that played them, each a step above the one before.
    const int32_t n = std::min(held(pileTrick), 4);
    const int32_t leader = d.trick.anz >= 1 && validSeat(d.trick.k[1].id) ? d.trick.k[1].id : 1;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t seat = i <= d.trick.anz && validSeat(d.trick.k[i].id) ? d.trick.k[i].id : seatAfter(leader, i - 1);
        TCard& c = spieler[pileTrick].k[i];
        glu::trickLandingPose(seat, i, c);
        c.pose.z = step * static_cast<float>(i) + base;
        copyDisplayBlock(spielerView[pileTrick].k[i], c);
    }
}

void npcReaction(int32_t kind, int32_t seat, int32_t value) {
    if (!validSeat(seat)) return;
    auto mayReact = [](int32_t s) {
        return validSeat(s) && s != 1 && (!network() || cg.seats[s].kind != kSeatRemoteHuman);
    };
    auto react = [](int32_t s, int32_t importance, int32_t from, int32_t to) {
        sound::player().npcReaction(s, 0, from, to, importance);
    };
    if (kind == 2) {
        if (!mayReact(seat)) return;
        const int32_t importance = value <= 1 ? 75 : value == 2 ? 85 : value == 3 ? 90 : 95;
        react(seat, importance, 3, 2);
        return;
    }
    if (kind != 1) return;
    if (rng::random() < 0.5) {
        if (!mayReact(seat)) return;
        if (value >= 36)
            react(seat, 90, 3, 3);
        else if (value >= 33)
            react(seat, 80, 3, 2);
        else if (value >= 30)
            react(seat, 60, 3, 1);
        return;
    }
    for (int32_t n : {1, -1, 2, -2}) {
        const int32_t s = seatAfter(seat, n);
        const int32_t a = partyOf(seat, 0), b = partyOf(s, 0);
        if (a == kUnknown || b == kUnknown || a == b) continue;
        if (mayReact(s) && value >= 30) react(s, 70, -1, -2);
        return;
    }
}

}  // namespace doppelkopf
