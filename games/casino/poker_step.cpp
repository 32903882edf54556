// The poker table's step machine: the starting stacks, the markers and blinds, the deal, a hand's
// streets and turns, the showdown and the payout; a game's start and the table after a load. The
// rules themselves (poker_rules.cpp, poker_showdown.cpp) change the state and answer the money to
// move; here every transfer goes to the chip animation, and the controller runs the next step
// only once the chips have landed.
#include <algorithm>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/resultsummary.h"
#include "core/table/tableview_labels.h"
#include "framework/ozkrecords.h"
#include "games/casino/betpanel.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerchips_words.h"
#include "games/drawdiscard/seats.h"

namespace poker {

namespace {

std::string traceText;
// The shell's "Pot:" and "Einsatz:" labels (their dialog and elements), where it built them.
const int32_t* panelDialog = nullptr;
const int32_t* potLabel = nullptr;
const int32_t* stakeLabel = nullptr;

constexpr int32_t kStock = 11;
constexpr int32_t kBoard = 12;
constexpr int32_t kMuck = kMuckPile;
constexpr int32_t kDecision = 98;

// Blinds, bets and winnings go largest chips first; the starting stacks small chips first.
constexpr uint8_t kLargestFirst = 1;
constexpr uint8_t kSmallFirst = 0;

void queue(int32_t from, int32_t to, int32_t amount, uint8_t mode) {
    if (pokerchips::tAnimationHandler* h = pokerchips::animator()) h->queueMove(from, to, amount, false, mode, 1);
}

void say(const std::string& text) {
    msgbox::messageBox(text);
}

int32_t held(int32_t pile) {
    return pile >= 1 && pile <= kPileCount ? spieler[pile].count : 0;
}

// The chip seats of the players, the bank and the pot: where a marker may lie.
bool markerSeat(int32_t s) {
    return (s >= 1 && s <= seatCount()) || s == kBank || s == kPotSeat;
}

// The markers move to the seats placeMarkers chose; only those that change seat fly. A seat's
// markers leave from the top of its marker stack, so the requests of one seat are queued bottom
// to top: the last queued is converted first and takes the top chip.
void moveMarkers() {
    const TPokerState& p = state();
    const int32_t target[3] = {p.dealerSeat, p.bigBlindSeat, p.smallBlindSeat};
    for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s) {
        if (!markerSeat(s)) continue;
        const pokerchips::TChipStack& st = pokerchips::stackOf(s, pokerchips::kChipSpecial);
        for (int32_t i = 0; i < st.count; ++i) {
            const pokerchips::TChip& c = st.slots[i];
            if (c.state != pokerchips::kChipAtRest || c.value < 0 || c.value > 2) continue;
            const int32_t to = target[c.value];
            if (to < 1 || to > seatCount() || to == s) continue;
            if (pokerchips::tAnimationHandler* h = pokerchips::animator())
                h->queueMove(s, to, pokerchips::kSpecialAmount, true, 4, 1);
        }
    }
}

// Phase 2: the starting money from the bank, one seat a step (all at once with deal-at-once).
void startingStacks(TGameState& gs) {
    const int32_t n = seatCount();
    while (gs.stepCounter < n) {
        if (gs.dealDirection == 2)
            retreatSeat();
        else
            advanceSeat();
        gs.stepCounter += 1;
        queue(kBank, gs.akspieler, startingStack(), kSmallFirst);
        if (gs.dealMode != 1) break;
    }
    if (gs.stepCounter >= n) {
        gs.phase = 1;
        gs.stepCounter = -1;
    }
}

// Phase 1 from step 0: two hole cards to the next seat in deal order that is in the game.
void dealHoleCards(TGameState& gs) {
    const int32_t n = seatCount();
    // Dealt cards leave the stock only when they land: the seats of one step take the cards below
    // those given before them.
    const int32_t stock = held(kStock);
    int32_t given = 0;
    float delay = 0;
    int32_t lastFrom = 0;
    while (gs.stepCounter < n) {
        if (gs.dealDirection == 2)
            retreatSeat();
        else
            advanceSeat();
        gs.stepCounter += 1;
        const int32_t s = gs.akspieler;
        if (seatInGame(s) && stock - given >= 2) {
            if (glu::gethand(s, 2, 0, delay, kStock, stock - given)) lastFrom = stock - given - 1;
            given += 2;
            delay += 0.25f;
        }
        if (gs.dealMode != 1) break;
    }
    if (lastFrom > 0) ctlview::awaitArrivalFrom(kStock, lastFrom);
    if (gs.stepCounter >= n) {
        gs.phase = 4;
        gs.stepCounter = 0;
        gs.roundCounter = 0;
        gs.subState = 8;
        gs.decisionSnapshot = static_cast<const TDecisionSnapshot&>(gs.bl);
    }
}

// The human's raise may draw one remark from a strong computer seat.
void reactToRaise(int32_t amount) {
    const TPokerState& p = state();
    const int32_t bb = std::max(1, p.bigBlind);
    for (int32_t s = 2; s <= seatCount(); ++s) {
        if (seat(s).inHand != 1) continue;
        bool qualifies = amount >= 2 * bb && rng::random() < 0.1;
        if (!qualifies && amount >= 5 * bb) qualifies = rng::random() < 0.2;
        if (!qualifies && amount >= 10 * bb) qualifies = rng::random() < 0.3;
        if (!qualifies) continue;
        const double c = seat(s).winChance / 2.55;
        const bool strong = (c >= 60 && p.street > 1) || c >= 68;
        if (!strong || cg.gs.seatSettings[s][0] != 3) continue;
        const int32_t bonus = c >= 90 ? 10 : c >= 84 ? 5 : c >= 76 ? 0 : c >= 68 ? -4 : -8;
        if (remarkOnRaise(s, std::min(100, 85 + bonus))) return;
    }
}

// A folded seat's cards fly face down onto the muck, top card first, so a seat out of the hand
// holds none. The step waits for the last one: the board is never dealt, nor the deck renewed,
// with a folded card in the air.
void muckHand(int32_t s) {
    const int32_t k = held(s);
    const int32_t base = held(kMuck);
    int32_t last = 0;
    for (int32_t j = 1; j <= k && base + j <= kMaxCards; ++j)
        if (glu::movecard(s, k - j + 1, kMuck, base + j, 0, 2, 14, 0.3f * static_cast<float>(j - 1), 0, 0))
            last = k - j + 1;
    if (last > 0) ctlview::awaitArrivalFrom(s, last);
}

// Sub-state 3: the seat's answer moves its money.
void applyTurn(TGameState& gs) {
    const int32_t s = gs.akspieler;
    const AnswerResult r = applyAnswer(gs.bl.res_ii, gs.bl.res_i);
    if (!r.valid) {
        // An answer the decision does not know: asked again.
        cg.showBlender(kDecision);
        return;
    }
    if (!r.message.empty()) say(r.message);
    if (r.amount > 0) queue(s, kPotSeat, r.amount, kLargestFirst);
    const int32_t code = gs.bl.res_ii;
    if (code == kFold) muckHand(s);
    if (code == kCall || code == kRaise || code == kAllIn)
        for (const std::string& line : checkStakes())
            say(line);
    if (s == 1 && code == kRaise && seat(1).action != kWentAllIn) reactToRaise(r.amount);
}

// Sub-state 4: the next seat's turn. A computer seat with no computer player registered answers
// by itself (check, else call), so the table never waits on a player that does not exist.
void openTurn(TGameState& gs) {
    if (!startTurn()) return;  // alone in the hand: it calls by itself (res_ii is set)
    const int32_t s = gs.akspieler;
    const bool computer = s >= 1 && s <= 20 && cg.seats[s].kind == kSeatComputer;
    if (computer && !gameentry::has(gameid::kPoker, &gameentry::Roles::aiStep)) {
        gs.bl.res_i = 0;
        gs.bl.res_ii = static_cast<int16_t>(state().currentBet > seat(s).stake ? kCall : kCheck);
        return;
    }
    cg.showBlender(kDecision);
}

// Step 13: the winners are paid from the pot. A pot that holds less than the winners' shares
// (chips lost to a fault) pays what it holds, in seat order, and says what is missing: asking it
// to make change again would never end.
bool payWinners() {
    int32_t owed = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seat(s).inHand == 1 && seat(s).winner) owed += std::max(0, seat(s).won);
    const int32_t inPot = pokerchips::chipSum(kPotSeat);
    if (owed > inPot) {
        say("ACHTUNG! Fehler: Pot reicht nicht aus, es fehlen " + std::to_string(owed - inPot));
        int32_t left = inPot;
        for (int32_t s = 1; s <= seatCount(); ++s) {
            TBetSeat& b = seat(s);
            if (b.inHand != 1 || !b.winner) continue;
            b.won = std::clamp(b.won, 0, left);
            left -= b.won;
        }
    }
    if (!pokerchips::potCanPayWinners()) {
        if (pokerchips::tAnimationHandler* h = pokerchips::animator()) h->makeChangeInPot();
        return false;
    }
    updateTension();
    // The last queued request is converted first: seat 1's payout is queued last so the pot pays
    // in seat order, as potCanPayWinners counted it.
    for (int32_t s = seatCount(); s >= 1; --s)
        if (seat(s).inHand == 1 && seat(s).winner && seat(s).won > 0) queue(kPotSeat, s, seat(s).won, kLargestFirst);
    return true;
}

// Sub-state 8 and the end of the hand.
void advance(TGameState& gs) {
    const HandStepResult r = advanceHand();
    const int32_t step = gs.stepCounter;
    // The hole-card statistics at the pre-flop and each betting round.
    if ((step == 0 && gs.roundCounter == 1) || step == 3 || step == 5 || step == 7)
        resultsummary::tallyHoleCards(matchTally(), step == 0 ? 1 : (step + 1) / 2, isSeatInHand);
    switch (r.step) {
        case HandStep::dealBoard: {
            const int32_t stock = held(kStock);
            if (stock >= r.boardCards)
                glu::amove(kStock, stock, kBoard, held(kBoard) + 1, r.boardCards, glu::amtMove);
            break;
        }
        case HandStep::turnUp:
            if (seatsInHand() >= 2)
                for (int32_t s = 2; s <= seatCount(); ++s) {
                    if (seat(s).inHand != 1) continue;
                    TPose target;
                    glu::openHandPose(s, target);
                    glu::animatePilePose(target, spieler[s], 200);
                }
            break;
        case HandStep::showdown:
            // Every card lies where it belongs before the hands are compared.
            if (glu::moveQueueCount != 0) break;
            if (seatsInHand() >= 2)
                for (int32_t s = 1; s <= seatCount(); ++s)
                    if (seat(s).inHand == 1) seat(s).action = kAtShowdown;
            dividePot(true);
            state().commentMade = commentOnResult() ? 1 : 0;
            gs.stepCounter = 10;
            break;
        case HandStep::after:
            if (step == 10 || step == 11) {
                if (!state().commentMade && seatsInHand() >= 2) pokerchips::setSeatSpeech(1, "leer");
                gs.stepCounter += 1;
            } else if (step == 12) {
                gs.stepCounter = 13;
            } else if (step == 13) {
                potText();
                if (payWinners()) {
                    gs.stepCounter = 99;
                    gs.subState = 6;
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace

// --- The trace -----------------------------------------------------------------------------------

void appendTrace(const std::string& text) {
    traceText += text;
}

const std::string& trace() {
    return traceText;
}

void clearTrace() {
    traceText.clear();
}

void setPanelLabels(const int32_t* dialog, const int32_t* pot, const int32_t* stake) {
    panelDialog = dialog;
    potLabel = pot;
    stakeLabel = stake;
}

// --- The step ------------------------------------------------------------------------------------

void step(TGameState& gs, int32_t) {
    appendTrace("abc[" + std::to_string(gs.stepCounter) + "]");
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 0:
            clearForNewHand();
            break;
        case 2:
            startingStacks(gs);
            break;
        case 1:
            if (gs.stepCounter == -1) {
                // The match's start money has landed: the side seats' piles, laid out with the
                // match before it came, find their cloth for the stacks they now hold.
                if (gs.gamesPlayed == 0) pokerchips::relayoutSideSeats();
                placeMarkers();
                moveMarkers();
                gs.stepCounter = -2;
            } else if (gs.stepCounter == -2) {
                for (const Transfer& t : postBlinds())
                    queue(t.from, t.to, t.amount, kLargestFirst);
                gs.stepCounter = 0;
            } else {
                dealHoleCards(gs);
            }
            break;
        case 4: {
            pokerchips::dropMarkerPlaceholders();
            if (seat(gs.akspieler).stake < 0)
                say("ACHTUNG! Fehler: Negative SetSum.a bei Spieler " + std::to_string(gs.akspieler));
            pokerchips::tAnimationHandler* h = pokerchips::animator();
            if (h && h->needsChange()) {
                // The last 100 characters are enough to see where the table stood.
                if (traceText.size() > 100) traceText.erase(0, traceText.size() - 100);
                appendTrace(",low");
                h->redistribute();
                break;
            }
            if (traceText.size() > 100) traceText.erase(0, traceText.size() - 100);
            appendTrace(",no");
            switch (gs.subState) {
                case 8:
                    advance(gs);
                    // The blinds are posted: a table that must make change for them says so.
                    if (gs.stepCounter == 1 && gs.subState == 4 && h && h->needsChange())
                        say("ACHTUNG! LowCheck-Fehler bei Ante setzen.");
                    break;
                case 4:
                    openTurn(gs);
                    break;
                case 3:
                    applyTurn(gs);
                    break;
                case 6:
                    if (gs.stepCounter == 99) {
                        gs.stepCounter = 100;
                        cg.showGameResult(handResult(), false);
                    }
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    refreshHud();
}

// --- Start, restore, load ------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    if (pokerchips::tAnimationHandler* h = pokerchips::animator()) h->reset();
    appendTrace("pknewgame" + std::to_string(seatsInGame()));
    gs.bl.pendingDecision = 0;
    gs.bl.res_ii = 0;
    if (newMatch) {
        state().tension = 100;
        readOptions();
    }
    cg.resetForNewGame();
    setCardOrder();
    // A fresh deck of 52 on the stock, shuffled; the board starts empty.
    for (const int32_t pile : {kBoard, kMuck}) {
        spieler[pile].count = 0;
        spielerView[pile].count = 0;
    }
    cg.newDeck52();
    if (newMatch) {
        pokerchips::resetSeatChips(kBank, false);
        pokerchips::resetSeatChips(kPotSeat, true);
        for (int32_t s = 1; s <= pokerchips::kChipSeats; ++s)
            if (s != kBank && s != kPotSeat) pokerchips::resetSeatChips(s, true);
    }
    prepareGame(newMatch);
    // The computer seats' faces and names, as at every card table: drawn once a match, after the
    // deck and the dealer, and on the plates every hand.
    if (newMatch) seats::assignRandomPortraits(seatCount());
    seats::copySeatNames(seatCount());
    if (!newMatch) appendTrace("pokraus" + std::to_string(seatsInGame()));
    gs.phase = 0;
    gs.stepCounter = 0;
    gs.subState = 0;
    refreshHud();
}

void afterLoadGame() {
    ::playerCount = cg.playerCount;
    glu::layoutTable(0);
    pokerchips::relayoutAllStacks();
}

void restoreTable(bool) {
    if (pokerchips::tAnimationHandler* h = pokerchips::animator()) h->reset();
    cg.reloadTable();
    afterLoadGame();
    if (panelDialog) panelui::setDialogShown(*panelDialog, false);
    setCardOrder();
    refreshHud();
}

// --- The table texts and the bet buttons ---------------------------------------------------------

std::string potLabelText() {
    return "Pot: " + pokerchips::moneyText(state().pot, false);
}

std::string stakeLabelText() {
    return "Einsatz: " + pokerchips::moneyText(state().currentBet, false);
}

std::string seatStatusText(int32_t s) {
    const TBetSeat& b = seat(s);
    return speechShows(s) ? b.speech.str() : b.label.str();
}

bool speechShows(int32_t s) {
    const TBetSeat& b = seat(s);
    return !b.speech.empty() && b.speech.str() != "leer" && b.speechAge < 1;
}

void refreshHud() {
    if (panelDialog && potLabel && stakeLabel) {
        panelui::setCaption(*panelDialog, *potLabel, potLabelText());
        panelui::setCaption(*panelDialog, *stakeLabel, stakeLabelText());
    }
    refreshSeatLabels();
    // Each seat's status line under its name plate: its fresh speech as a bubble, else its label.
    const int32_t d = speech::hudDialog;
    if (d <= 0) return;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        const int32_t e = speech::bubbleElements[s];
        if (e <= 0) continue;
        const std::string text = seatStatusText(s);
        panelui::setCaption(d, e, text);
        panelui::setVisible(d, e, !text.empty());
        tableview::setSpeaking(speechShows(s), s);
    }
}

void updateBetButtons() {
    const TPokerState& p = state();
    const int32_t d = tablepanels::di_ingamedialog;
    // The split limit bets fixed steps: nothing to choose.
    const bool shown = !p.splitLimit;
    for (int32_t i = 1; i <= 4; ++i) {
        panelui::setVisible(d, tablepanels::barBetButtons[i], shown);
        panelui::setEnabled(d, tablepanels::barBetButtons[i], false);
    }
    if (!shown) return;
    // They stand in the bar's row beside the raise button, whose offer they change.
    pokerchips::placeRaiseButtons(tablepanels::barButtons(4));
    const int32_t s = cg.gs.akspieler;
    const TBetSeat& b = seat(s);
    const int64_t reach = seatChips(s);
    const bool up = b.mayRaise && static_cast<int64_t>(p.currentBet) + p.proposedRaise - b.stake < reach &&
                    p.proposedRaise < p.raiseLimit;
    const bool down = p.minRaise < p.proposedRaise;
    // Buttons 1 and 3 raise the offer, 2 and 4 lower it.
    panelui::setEnabled(d, tablepanels::barBetButtons[1], up);
    panelui::setEnabled(d, tablepanels::barBetButtons[3], up);
    panelui::setEnabled(d, tablepanels::barBetButtons[2], down);
    panelui::setEnabled(d, tablepanels::barBetButtons[4], down);
}

}  // namespace poker
