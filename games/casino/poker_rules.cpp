// The rules of a poker hand: seat walks, what a seat may do, what its answer changes, and when a
// betting round is over.
#include <algorithm>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerchips_words.h"

namespace poker {

namespace {

int32_t (*chipCounter)(int32_t) = nullptr;
bool (*hiddenCards)() = nullptr;

bool allInHandAllIn() {
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seat(s).inHand == 1 && !seat(s).allIn) return false;
    return true;
}

bool acceptable(int32_t s, bool skipFolded, bool strict) {
    if (!strict && cg.gs.phase != 4) return true;
    const TBetSeat& b = seat(s);
    if (b.inHand == 0) return false;
    if (!skipFolded) return true;
    if (b.inHand == 2) return false;
    return !b.allIn || allInHandAllIn();
}

int32_t walk(int32_t step, int32_t count, bool skipFolded, bool strict) {
    const int32_t n = seatCount();
    int32_t s = cg.gs.akspieler;
    for (int32_t c = 0; c < count; ++c) {
        int32_t t = s;
        bool found = false;
        // At most n tries: with no acceptable seat the walk stays where it is.
        for (int32_t k = 0; k < n && !found; ++k) {
            t += step;
            if (t > n) t = 1;
            if (t < 1) t = n;
            found = acceptable(t, skipFolded, strict);
        }
        if (!found) return s < 1 || s > n ? 1 : s;
        s = t;
    }
    return s;
}

}  // namespace

TPokerState& state() {
    return cg.gs.poker;
}

TBetSeat& seat(int32_t s) {
    return cg.gs.poker.seats[s >= 0 && s <= 6 ? s : 0];
}

int32_t seatCount() {
    return std::clamp(cg.playerCount, 1, 6);
}

void setChipCounter(int32_t (*chipSum)(int32_t)) {
    chipCounter = chipSum;
}

int32_t seatChips(int32_t s) {
    return chipCounter ? chipCounter(s) : 0;
}

void setHiddenCardsSwitch(bool (*hidden)()) {
    hiddenCards = hidden;
}

// --- Seat walks and queries ----------------------------------------------------------------------

int32_t nextSeat(int32_t count, bool skipFolded, bool strict) {
    return walk(state().direction >= 0 ? 1 : -1, count, skipFolded, strict);
}

int32_t previousSeat(int32_t count, bool skipFolded, bool strict) {
    return walk(state().direction >= 0 ? -1 : 1, count, skipFolded, strict);
}

void advanceSeat() {
    cg.gs.akspieler = nextSeat(1, false, false);
}

void retreatSeat() {
    cg.gs.akspieler = previousSeat(1, false, false);
}

bool isSeatInHand(int32_t s) {
    if (gameid::running() != gameid::kPoker) return true;
    return s >= 1 && s <= seatCount() && seat(s).inHand == 1;
}

int32_t seatsInHand() {
    int32_t k = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seat(s).inHand == 1) ++k;
    return k;
}

bool seatInGame(int32_t s) {
    return s >= 1 && s <= seatCount() && seat(s).inHand != 0;
}

int32_t seatsInGame() {
    int32_t k = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seatInGame(s)) ++k;
    return k;
}

int32_t othersWhoRaised(int32_t s) {
    int32_t k = 0;
    for (int32_t t = 1; t <= seatCount(); ++t)
        if (t != s && seat(t).inHand == 1 && seat(t).raises > 0) ++k;
    return k;
}

bool allOthersAllIn(int32_t s) {
    for (int32_t t = 1; t <= seatCount(); ++t)
        if (t != s && seat(t).inHand == 1 && !seat(t).allIn) return false;
    return true;
}

int32_t dealerSeat() {
    return state().dealerSeat;
}

int32_t startingStack() {
    return state().startingStack;
}

bool bettingClosed(bool strictCheck) {
    const TPokerState& p = state();
    if (!strictCheck) {
        int32_t canBet = 0;
        for (int32_t s = 1; s <= seatCount(); ++s)
            if (seat(s).inHand == 1 && !seat(s).allIn) ++canBet;
        return canBet < 2;
    }
    for (int32_t s = 1; s <= seatCount(); ++s) {
        const TBetSeat& b = seat(s);
        if (b.inHand != 1 || b.allIn) continue;
        if (b.stake != p.currentBet || b.action == kBlindPosted || b.action == kNotActed) return false;
    }
    return true;
}

bool isBettingRoundComplete() {
    if (bettingClosed(true)) return true;
    const TPokerState& p = state();
    if (p.roundOpen != 1) return true;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        const TBetSeat& b = seat(s);
        if (b.inHand != 1 || b.allIn) continue;
        if (b.stake != p.currentBet || b.action == kBlindPosted || b.action == kNotActed) return false;
    }
    return true;
}

bool isHandOpen(int32_t s) {
    if (hiddenCards && hiddenCards()) return false;
    return s != 1 && seatsInHand() >= 2 && isSeatInHand(s) && cg.gs.stepCounter > 8;
}

// --- A hand's course ----------------------------------------------------------------------------

void prepareGame(bool newMatch) {
    TPokerState& p = state();
    const int32_t n = seatCount();
    if (newMatch) p.tension = 100;
    p.direction = 1;
    if (newMatch) {
        cg.gs.startPlayer = p.dealerChoice == 1 ? 2 + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(std::max(1, n - 1))))
                                                : std::clamp(p.dealerChoice - 1, 1, n);
        cg.gs.akspieler = cg.gs.startPlayer;
    }
    for (int32_t s = 1; s <= n; ++s) {
        TBetSeat& b = seat(s);
        if (newMatch) {
            b.inHand = 1;
            b.eliminatedAtHand = 0;
            b.place = 0;
        }
        if (b.inHand == 0) continue;
        b.action = kNotActed;
        b.inHand = 1;
        b.speech.set("");
        b.winner = 0;
        b.won = 0;
        b.smallBlindMark = 0;
        b.bigBlindMark = 0;
        b.cardsValue = 0;
        b.winChance = 0;
        b.eliminatedAtHand = newMatch ? 0 : b.eliminatedAtHand;
    }
    if (!newMatch) markEliminatedSeats(false);
}

void clearForNewHand() {
    TPokerState& p = state();
    if (cg.gs.gamesPlayed == 0) {
        cg.gs.phase = 2;
        cg.gs.stepCounter = 0;
    } else {
        cg.gs.phase = 1;
        cg.gs.stepCounter = -1;
    }
    cg.gs.roundCounter = 0;
    p.handRaises = 0;
    p.roundRaises = 0;
    p.anyAllIn = 0;
    p.raiseRemarkMade = 0;
    for (int32_t s = 1; s <= 6; ++s) {
        TBetSeat& b = seat(s);
        b.stake = 0;
        b.allIn = 0;
        b.action = kNotActed;
        b.speech.set("");
        b.winner = 0;
        b.won = 0;
        b.smallBlindMark = 0;
        b.bigBlindMark = 0;
        b.raises = 0;
        b.bestFiveMarks = {};
    }
}

void placeMarkers() {
    TPokerState& p = state();
    p.currentBet = p.bigBlind;
    cg.gs.akspieler = p.smallBlindSeat;
    p.smallBlindSeat = nextSeat(1, false, true);
    cg.gs.akspieler = p.smallBlindSeat;
    p.dealerSeat = previousSeat(1, false, true);
    p.bigBlindSeat = nextSeat(1, false, true);
    cg.gs.akspieler = p.bigBlindSeat;
    p.seatAfterBigBlind = nextSeat(1, false, true);
}

std::vector<Transfer> postBlinds() {
    TPokerState& p = state();
    p.pot = 0;
    std::vector<Transfer> moves;
    const int32_t big = p.bigBlind, small = p.bigBlind / 2;
    if (p.bigBlindSeat >= 1 && p.bigBlindSeat <= seatCount()) {
        seat(p.bigBlindSeat).stake = big;
        p.pot += big;
        moves.push_back({p.bigBlindSeat, kPotSeat, big});
    }
    if (p.smallBlindSeat >= 1 && p.smallBlindSeat <= seatCount()) {
        seat(p.smallBlindSeat).stake = small;
        p.pot += small;
        moves.push_back({p.smallBlindSeat, kPotSeat, small});
    }
    cg.gs.stepCounter = 0;
    return moves;
}

void openPreflop() {
    TPokerState& p = state();
    p.street = 1;
    p.roundOpen = 1;
    p.betMade = 1;  // the big blind counts as the bet
    p.roundRaises = 0;
    p.betStep = p.smallBet;
    p.raiseLimit = kNoLimit;
    p.minRaise = p.bigBlind;
    cg.gs.roundCounter = 1;
    cg.gs.stepCounter = 0;
}

void prepareBlindSeats() {
    TPokerState& p = state();
    for (int32_t s = 1; s <= 6; ++s) {
        TBetSeat& b = seat(s);
        if (s != p.smallBlindSeat && s != p.bigBlindSeat) b.stake = 0;
        b.allIn = 0;
        b.action = kNotActed;
        b.speech.set("");
        b.winner = 0;
        b.won = 0;
        b.smallBlindMark = 0;
        b.bigBlindMark = 0;
        b.raises = 0;
    }
    // Posting the big blind may have taken a short seat's last chip.
    if (p.bigBlindSeat >= 1 && p.bigBlindSeat <= seatCount() && seatChips(p.bigBlindSeat) <= 0) {
        seat(p.bigBlindSeat).allIn = 1;
        p.anyAllIn = 1;
    }
    for (const int32_t s : {p.smallBlindSeat, p.bigBlindSeat}) {
        if (s < 1 || s > seatCount()) continue;
        if (s == p.smallBlindSeat) seat(s).smallBlindMark = 1;
        if (s == p.bigBlindSeat) seat(s).bigBlindMark = 1;
        seat(s).action = kBlindPosted;
    }
    cg.gs.subState = 4;
}

void dealStreet(int32_t street) {
    TPokerState& p = state();
    p.street = static_cast<uint8_t>(street);
    p.roundOpen = 0;
}

void openBettingRound(int32_t street) {
    TPokerState& p = state();
    p.street = static_cast<uint8_t>(street);
    p.roundOpen = 1;
    p.betMade = 0;
    p.roundRaises = 0;
    cg.gs.akspieler = p.dealerSeat;
    p.betStep = street == 3 ? p.smallBet : p.bigBet;
    p.minRaise = p.betStep;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seat(s).inHand == 1 && !seat(s).allIn) seat(s).action = kNotActed;
    cg.gs.subState = 4;
}

bool turnUpHands() {
    const bool shown = seatsInHand() >= 2;
    for (int32_t s = 2; s <= seatCount(); ++s)
        if (seat(s).inHand == 1) seat(s).action = kCardsTurnedUp;
    cg.gs.stepCounter = 9;
    return shown;
}

void advanceHandStep() {
    int32_t& step = cg.gs.stepCounter;
    if (step >= 9) return;
    if (step != 0) cg.gs.roundCounter = 0;
    ++step;
    if ((step == 3 || step == 5 || step == 7) && bettingClosed(false)) ++step;
    if (seatsInHand() <= 1) step = 9;
}

HandStepResult advanceHand() {
    HandStepResult r;
    advanceHandStep();
    const int32_t step = cg.gs.stepCounter;
    switch (step) {
        case 1:
            if (cg.gs.roundCounter == 0)
                openPreflop();
            else
                prepareBlindSeats();
            break;
        case 2:
        case 4:
        case 6:
            dealStreet(step);
            r.step = HandStep::dealBoard;
            r.boardCards = step == 2 ? 3 : 1;
            break;
        case 3:
        case 5:
        case 7:
            openBettingRound(step);
            break;
        case 8:
            turnUpHands();
            r.step = HandStep::turnUp;
            break;
        default:
            r.step = step == 9 ? HandStep::showdown : HandStep::after;
            break;
    }
    return r;
}

bool startTurn() {
    TPokerState& p = state();
    cg.gs.subState = 3;
    cg.gs.bl.pendingDecision = 0;
    cg.gs.akspieler = nextSeat(1, true, false);
    if (p.splitLimit)
        p.raiseLimit = p.betStep;
    else if (p.potLimit)
        p.raiseLimit = p.pot;
    else
        p.raiseLimit = kNoLimit;
    p.proposedRaise = p.minRaise;
    TBetSeat& b = seat(cg.gs.akspieler);
    const int32_t chips = seatChips(cg.gs.akspieler);
    b.reach = chips + b.stake;
    b.mayCall = p.currentBet <= b.reach || p.currentBet == b.stake;
    b.mayRaise = p.currentBet + p.minRaise <= b.reach;
    b.mayAllIn = !b.allIn && static_cast<int64_t>(chips) <= static_cast<int64_t>(p.raiseLimit) + p.currentBet - b.stake;
    if (p.splitLimit && (p.roundRaises >= 4 || (p.street == 1 && p.roundRaises >= 3))) {
        b.mayRaise = 0;
        if (chips > p.raiseLimit) b.mayAllIn = 0;
    }
    if (seatsInHand() >= 2) return true;
    cg.gs.bl.res_ii = kCall;
    return false;
}

std::string said(const char* key, const char* german) {
    const std::string text = textseam::getFragment(key);
    return text.empty() ? std::string(german) : text;
}

namespace {

void goAllIn(TBetSeat& b, int32_t s) {
    TPokerState& p = state();
    b.action = kWentAllIn;
    b.allIn = 1;
    p.anyAllIn = 1;
    pokerchips::setSeatSpeech(s, "All In");
}

}  // namespace

AnswerResult applyAnswer(int32_t code, int32_t raiseAmount) {
    AnswerResult r;
    if (code != kFold && code != kCheck && code != kCall && code != kRaise && code != kAllIn) return r;
    r.valid = true;
    TPokerState& p = state();
    const int32_t s = cg.gs.akspieler;
    TBetSeat& b = seat(s);
    ++cg.gs.roundCounter;
    if (code == kFold) {
        b.action = kFolded;
        b.inHand = 2;
        pokerchips::setSeatSpeech(s, said("f_poker_passe", "Ich passe"));
        r.observation = -2;
    } else if (code == kCheck) {
        b.action = kChecked;
        pokerchips::setSeatSpeech(s, said("f_poker_halte", "Ich halte"));
        r.observation = -2;
    } else {
        const int32_t chips = seatChips(s);
        b.lastRaise = raiseAmount;
        const int32_t toCall = p.currentBet - b.stake;
        // A raise of nothing is a call; a raise the seat cannot pay in full is its all in: it
        // never moves more than the seat holds.
        if (code == kRaise && raiseAmount < 1) code = kCall;
        if (code == kRaise && static_cast<int64_t>(toCall) + raiseAmount >= chips) code = kAllIn;
        if (code == kCall && toCall > chips) code = kAllIn;
        int32_t amount = 0;
        if (code == kRaise) {
            b.action = p.betMade ? kRaised : kBet;
            p.betMade = 1;
            p.proposedRaise = raiseAmount;
            if (raiseAmount < p.minRaise)
                r.message = "ACHTUNG! Regelverstoss Raise(" + std::to_string(raiseAmount) + ") unter Minimum(" +
                            std::to_string(p.minRaise) + ")";
            p.minRaise = raiseAmount;
            p.currentBet += raiseAmount;
            amount = toCall + raiseAmount;
            pokerchips::setSeatSpeech(s, said("f_poker_erhoehe", "Ich erhöhe"));
            ++p.handRaises;
            ++p.roundRaises;
            ++b.raises;
            r.observation = std::min(100, amount / std::max(1, p.bigBlind));
        } else if (code == kAllIn) {
            amount = chips;
            p.proposedRaise = chips;
            p.currentBet = std::max(p.currentBet, b.stake + chips);
            goAllIn(b, s);
            r.observation = 100;
        } else {
            amount = toCall;
            if (amount == chips) {
                goAllIn(b, s);
                r.observation = 100;
            } else {
                b.action = kCalled;
                pokerchips::setSeatSpeech(s, said("f_poker_mitgehen", "Ich gehe mit"));
                r.observation = -1;
            }
        }
        r.amount = amount;
        p.pot += amount;
        b.stake += amount;
        p.minRaise = std::max(p.minRaise, b.stake - p.currentBet);
    }
    cg.gs.subState = isBettingRoundComplete() ? 8 : 4;
    return r;
}

void refreshSeatLabels() {
    const TPokerState& p = state();
    const int32_t alone = seatsInHand() == 1 ? [] {
        for (int32_t s = 1; s <= seatCount(); ++s)
            if (seat(s).inHand == 1) return s;
        return 0;
    }() : 0;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        TBetSeat& b = seat(s);
        if (b.action == kBlindPosted && seatChips(s) <= 0) b.action = kWentAllIn;
        std::string text;
        if (s == alone) {
            b.action = kWinnerShown;
            // The program's own word, in its language: the poker terms option names actions only.
            text = said("f_poker_gewinnt", "Gewinnt");
        } else {
            switch (b.action) {
                case kCalled: text = pokerchips::betActionText(6); break;
                case kWentAllIn: text = pokerchips::betActionText(9); break;
                case kChecked: text = pokerchips::betActionText(7); break;
                case kRaised:
                    text = pokerchips::betActionText(5) + " " + pokerchips::moneyText(b.lastRaise, false);
                    break;
                case kBet:
                    text = pokerchips::betActionText(10) + " " + pokerchips::moneyText(b.lastRaise, false);
                    break;
                case kFolded:
                    if (!b.speech.empty() && b.speech.str() != "leer") text = pokerchips::betActionText(8);
                    break;
                case kAtShowdown:
                    if (s == 1 || isHandOpen(s)) {
                        pokerchips::TPokerHandValue value;
                        pokerchips::evaluateHand(seatCards(s), false, value);
                        text = pokerchips::handName(value, p.handNameMode, isGermanText());
                    }
                    if (!b.winner && seatChips(s) < p.bigBlind)
                        text += (text.empty() ? "" : " ") + textseam::getFragment("f_ausgeschieden");
                    break;
                default: break;
            }
        }
        if (text != b.label.str()) b.previousLabel = b.label;
        b.label.set(text);
    }
}

std::vector<std::string> checkStakes() {
    const TPokerState& p = state();
    std::vector<std::string> lines;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        if (!seatInGame(s)) continue;
        const int64_t d = static_cast<int64_t>(p.currentBet) - seat(s).stake;
        if (d < 0 || d > 10000)
            lines.push_back("ACHTUNG! Inkonsistenz Spieler" + std::to_string(s) +
                            ": poteinsatz-setsum = " + std::to_string(d));
    }
    if (p.minRaise < 1)
        lines.push_back("ACHTUNG! Inkonsistenz Spieler" + std::to_string(cg.gs.akspieler) +
                        ":  rminimum = " + std::to_string(p.minRaise));
    return lines;
}

}  // namespace poker
