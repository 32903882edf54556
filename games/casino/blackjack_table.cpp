// Blackjack and "17 und 4" at the chip table: the options, the start of a game, the step from the
// start money through the bets, the deal, the players' and the dealer's play to the settlement,
// the match's end and its places.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/gameresult.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/cards/gtool.h"
#include "core/draw/drawseam.h"
#include "core/moves/cardpositions.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "games/casino/betpanel.h"
#include "games/casino/blackjack.h"
#include "games/casino/blackjack_save.h"
#include "games/casino/blackjackki.h"
#include "games/casino/poker.h"
#include "games/casino/poker_save.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/seats.h"
#include "games/gameoptions.h"

namespace blackjack {

namespace {

// A new window shape met while the cards flew: the table is laid out at the game's next step.
bool relayoutWaiting = false;

// The sub-states of the play phase.
enum : uint8_t {
    kAfterDouble = 0,
    kAnswered = 3,
    kTurn = 4,
    kSettle = 6,
    kNextSeat = 8,
};
// Steps of the play phase: the players' turns run below kDealerReveal, the dealer shows his hand
// at kDealerReveal, the settlement runs from kSettlement, the game ends at kGameOver and kReturning
// holds the counter while the parked shoe goes back.
constexpr int32_t kDealerReveal = 10, kSettlement = 20, kReturning = 77, kGameOver = 99;
// The applause of a win by the player.
constexpr int32_t kApplause = 17;
// The pile the shoe is parked on while a seat's cards go under it.
constexpr int32_t kParking = 13;

TBlackjackState& st() { return cg.gs.blackjack; }

int32_t seats() { return std::clamp(cg.playerCount, 1, 6); }

bool validSeat(int32_t s) { return s >= 1 && s <= seats(); }

bool variant() { return st().seventeenAndFour != 0; }

std::string frag(const std::string& key) { return textseam::getFragment(key); }

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp<int32_t>(p->count, 0, kMaxCards) : 0;
}

pokerchips::tAnimationHandler* chips() { return pokerchips::animator(); }

void moveChips(int32_t from, int32_t to, int32_t amount, uint8_t mode) {
    if (amount > 0 && chips()) chips()->queueMove(from, to, amount, false, mode, 1);
}

// Blackjack keeps the seats it plays on in its own copy; the shared records are what the table
// drawing and the chip table read.
void copyIn() {
    for (int32_t s = 1; s <= 6; ++s) {
        const TBetSeat& b = cg.gs.poker.seats[s];
        TBlackjackSeatCopy& c = st().seats[s];
        c.inHand = b.inHand;
        c.stake = b.stake;
        c.allIn = b.allIn;
        c.potLevel = b.potLevel;
        c.won = b.won;
        c.reach = b.reach;
        c.place = b.place;
    }
}

void copyOut() {
    for (int32_t s = 1; s <= 6; ++s) {
        TBetSeat& b = cg.gs.poker.seats[s];
        const TBlackjackSeatCopy& c = st().seats[s];
        b.inHand = static_cast<uint8_t>(std::clamp(c.inHand, 0, 2));
        b.stake = c.stake;
        b.allIn = c.allIn;
        b.potLevel = c.potLevel;
        b.won = c.won;
        b.reach = c.reach;
        b.place = c.place;
    }
}

TBlackjackSeatCopy& seat(int32_t s) { return st().seats[std::clamp(s, 1, 6)]; }

// What each seat's hand came to, kept for its plate: once settled, its cards go under the shoe,
// but the player still reads what the hand made and how it ended until the next game's deal.
struct Outcome {
    bool settled = false;
    bool asDealer = false;
    bool natural = false;
    bool bust = false;
    int32_t value = 0;
    int32_t result = 0;  // 1 won, 0 tie, -1 lost (the dealer's stays 0)
};
Outcome outcomes[7];

void noteOutcome(int32_t s, int32_t result) {
    if (!validSeat(s)) return;
    Outcome& o = outcomes[s];
    o.settled = true;
    o.asDealer = s == st().dealerSeat;
    o.value = handValue(s, 1);
    o.natural = hasBlackjack(s);
    o.bust = o.value > 21;
    o.result = result;
}

void forgetOutcomes() {
    for (Outcome& o : outcomes)
        o = Outcome();
}

SeatMoney moneyOfSeats() {
    SeatMoney m = {};
    for (int32_t s = 1; s <= 6; ++s)
        m[s] = seatMoney(s);
    return m;
}

// Speech stays in the bubble and the seat's chip label: the voice categories of the Blackjack
// modes hold other games' lines, so nothing is spoken aloud.
void say(const std::string& text, int32_t s) { sound::say(text, s, speech::kBubbleOnly, false); }

// The next seat from `from` (step +1 or -1), past the seats out of the match; with unfinished
// only also past the seats done with this game, except the dealer.
int32_t seatFrom(int32_t from, int32_t dir, bool unfinished) {
    const int32_t n = seats();
    int32_t s = std::clamp(from, 1, n);
    for (int32_t i = 0; i < n; ++i) {
        s = ((s - 1 + dir) % n + n) % n + 1;
        const int32_t state = seat(s).inHand;
        if (state == 0 && s != st().dealerSeat) continue;
        if (unfinished && state == 2 && s != st().dealerSeat) continue;
        return s;
    }
    return std::clamp(from, 1, n);
}

int32_t direction() { return st().direction == 1 ? -1 : 1; }

int32_t seatsInGame() {
    int32_t j = 0;
    for (int32_t s = 1; s <= seats(); ++s)
        if (seat(s).inHand != 0 || s == st().dealerSeat) ++j;
    return j;
}

bool hasFaceDownCard(int32_t s) {
    for (int32_t i = 1; i <= held(s); ++i)
        if (!isCardFaceUp(s, i)) return true;
    return false;
}

// One card from the top of the shoe; false when the shoe is empty.
bool dealOne(int32_t s, float delay) {
    const int32_t top = held(pileStock);
    if (top < 1 || !validSeat(s)) return false;
    glu::gethand(s, 1, 0, delay, pileStock, top);
    ctlview::awaitArrivalFrom(pileStock, top);
    return true;
}

// A seat's cards go under the shoe: the shoe is parked beside itself, the cards fly to its
// bottom, and the next step puts the parked cards back on top.
void returnCards(int32_t s, float after) {
    TSpieler& shoe = spieler[pileStock];
    TSpieler& park = spieler[kParking];
    park.basePose = shoe.basePose;
    park.basePose.x -= 380;
    park.pose = park.basePose;
    spielerView[kParking].basePose = park.basePose;
    spielerView[kParking].pose = park.basePose;
    const int32_t n = held(pileStock);
    for (int32_t i = 1; i <= n; ++i)
        glu::movecard(pileStock, i, kParking, i, 0, 2, 15, after, 0, 0);
    const int32_t k = held(s);
    for (int32_t j = 1; j <= k; ++j)
        glu::movecard(s, k - j + 1, pileStock, j, 0, 2, 16, 0.35f * static_cast<float>(j) + 0.3f + after, 0, 0);
    st().usedCards += k;
    if (k > 0) ctlview::awaitArrivalFrom(s, 1);
    st().returnPending = n > 0 || k > 0 ? 1 : 0;
}

// The seat's cards in the opposite order, each as it lies and with its turned-up mark: nothing
// moves on the table, only the order the cards leave in.
void reverseHand(int32_t s) {
    const int32_t n = std::min(held(s), 15);
    for (int32_t i = 1; i <= n / 2; ++i) {
        const int32_t j = n + 1 - i;
        std::swap(spieler[s].k[i], spieler[s].k[j]);
        std::swap(spielerView[s].k[i], spielerView[s].k[j]);
        std::swap(st().cardOpen[s][i], st().cardOpen[s][j]);
    }
}

void putParkedCardsBack() {
    const int32_t n = held(kParking);
    const int32_t base = held(pileStock);
    for (int32_t i = 1; i <= n; ++i)
        glu::movecard(kParking, i, pileStock, base + i, 0, 2, 15, 0, 0, 0);
    if (n > 0) ctlview::awaitArrivalFrom(kParking, n);
}

// --- Phases ----------------------------------------------------------------------------------

void startMoney(TGameState& gs) {
    const int32_t n = seats();
    if (gs.stepCounter < n) {
        const bool atOnce = gs.dealMode == 1;
        do {
            if (gs.dealDirection == 2)
                retreatSeat();
            else
                advanceSeat();
            gs.stepCounter += 1;
            if (gs.akspieler != st().dealerSeat) moveChips(kBankSeat, gs.akspieler, st().startMoney, 0);
        } while (atOnce && gs.stepCounter < n);
        return;
    }
    if (gs.stepCounter == n) {
        gs.stepCounter += 1;
        return;
    }
    gs.phase = 10;
    gs.subState = kTurn;
    gs.akspieler = st().dealerSeat;
    advanceSeat();
    gs.stepCounter = 0;
    gs.roundCounter = 0;
}

// A click on the player's own chip stacks reaches the table as a chip action. It is no answer to
// the open decision: taken as one it would place the bet or stand for him.
bool chipClickAnswered(const TGameState& gs) {
    return gs.subState == kAnswered && gs.bl.lastMoveKind == movesink::mkChipAction;
}

void bets(TGameState& gs) {
    TBlackjackState& s = st();
    if (chipClickAnswered(gs)) {
        cg.showBlender(kDecisionBet);
        return;
    }
    if (gs.subState == kAnswered) {
        const int32_t p = gs.akspieler;
        const int32_t bet = std::max(0, std::min(s.currentBet, seatMoney(p)));
        say(frag("f_blackjack_setzt") + pokerchips::moneyText(bet, false), p);
        moveChips(p, betSpot(p), bet, 1);
        seat(p).stake = bet;
        advanceSeat();
        gs.stepCounter += 1;
        gs.subState = kTurn;
        return;
    }
    if (gs.akspieler == s.dealerSeat) {
        forgetOutcomes();
        gs.phase = 1;
        gs.stepCounter = s.shoeKept ? 0 : gs.dealMode == 1 ? -1 : -3;
        gs.akspieler = s.dealerSeat;
        return;
    }
    // A seat that cannot reach the minimum bets nothing (it leaves at the next game's start).
    s.currentBet = std::max(0, clampBet(s.lastBet, seatMoney(gs.akspieler)));
    cg.showBlender(kDecisionBet);
}

void shuffleFlourish(TGameState& gs) {
    TSpieler& shoe = spieler[pileStock];
    const bool odd = (gs.stepCounter & 1) != 0;
    for (int32_t i = 1; i <= held(pileStock); ++i) {
        const float r = static_cast<float>(rng::random());
        shoe.k[i].pose.c = (odd ? 1.27f : 1.57f) + 0.4f * r;
    }
    gs.stepCounter += 1;
}

// The dealer of "17 und 4" gets one card at the deal.
bool takesDealtCard(int32_t s) { return !(variant() && s == st().dealerSeat && held(s) >= 1); }

void deal(TGameState& gs) {
    TBlackjackState& s = st();
    if (gs.stepCounter < 0) {
        shuffleFlourish(gs);
        return;
    }
    const int32_t j = seatsInGame();
    if (gs.stepCounter < 2 * j) {
        if (gs.dealMode == 1) {
            s.dealing = 1;
            float delay = 0;
            for (int32_t i = 0; i < j; ++i) {
                if (gs.dealDirection == 2)
                    retreatSeat();
                else
                    advanceSeat();
                const int32_t p = gs.akspieler;
                const int32_t count = std::min(variant() && p == s.dealerSeat ? 1 : 2, held(pileStock));
                if (count < 1) break;
                const int32_t top = held(pileStock);
                glu::gethand(p, count, 0, delay, pileStock, top);
                ctlview::awaitArrivalFrom(pileStock, top - count + 1);
                delay += 0.1f;
            }
            s.dealing = 0;
            gs.stepCounter += 2 * j;
            return;
        }
        if (gs.dealDirection == 2)
            retreatSeat();
        else
            advanceSeat();
        gs.stepCounter += 1;
        if (takesDealtCard(gs.akspieler)) dealOne(gs.akspieler, 0);
        return;
    }
    gs.phase = 4;
    gs.stepCounter = 1;
    gs.subState = kTurn;
    gs.akspieler = s.dealerSeat;
    advanceSeat();
}

void settleSeat(TGameState& gs) {
    TBlackjackState& s = st();
    int32_t p = gs.akspieler;
    // A seat settled before (it busted) is not settled twice: the dealer's cards go instead.
    if (p != s.dealerSeat && seat(p).inHand == 2) p = gs.akspieler = s.dealerSeat;
    if (p != s.dealerSeat) {
        TBlackjackSeatCopy& b = seat(p);
        if (gs.stepCounter >= kDealerReveal) {
            if (b.potLevel < 0) {
                moveChips(betSpot(p), kBankSeat, b.stake, 4);
            } else if (b.potLevel == 0) {
                moveChips(betSpot(p), p, b.stake, 4);
            } else {
                moveChips(kBankSeat, p, b.won, 4);
                moveChips(betSpot(p), p, b.stake, 4);
            }
        } else {
            const Settlement lost = bust(b.stake);
            b.won = lost.won;
            b.potLevel = lost.result;
            moveChips(betSpot(p), kBankSeat, b.stake, 4);
        }
        b.inHand = 2;
        noteOutcome(p, b.potLevel);
    } else {
        noteOutcome(p, 0);
    }
    // A "17 und 4" player's hand goes the other way round first, so it lies under the shoe as a
    // Blackjack hand does: its first card lowest.
    if (variant() && p != 1 && p != s.dealerSeat && gs.stepCounter > 19) reverseHand(p);
    returnCards(p, p == s.dealerSeat ? 0.0f : 2.0f);
    if (gs.stepCounter > kDealerReveal) {
        gs.akspieler = seatFrom(p, direction(), true);
        gs.subState = kTurn;
    } else {
        gs.subState = kNextSeat;
    }
}

void compareWithDealer(TGameState& gs) {
    TBlackjackState& s = st();
    const int32_t p = gs.akspieler;
    TBlackjackSeatCopy& b = seat(p);
    const int32_t dealer = s.dealerSeat;
    const Settlement r = settle(handValue(p, 1), hasBlackjack(p), isTwoAces(p), s.dealerTotal, hasBlackjack(dealer),
                                b.stake, variant(), s.twoAcesDouble != 0);
    b.potLevel = r.result;
    b.won = r.won;
    std::string text;
    if (r.result == 1) {
        text = frag("f_blackjack_win");
        if (p == 1) sound::player().playEffect(kApplause, 0, 0);
    } else if (r.result < 0) {
        text = frag("f_blackjack_lose");
    } else {
        text = frag("f_blackjack_unentschieden");
    }
    s.resultSpeech.set(text.substr(0, 150));
    s.resultSpeechSeat = p;
    blackjackki::reactToResult();
    if (hasBlackjack(p)) s.nextDealer = p;
    gs.subState = kSettle;
}

void dealerShows(TGameState& gs) {
    TBlackjackState& s = st();
    const int32_t d = s.dealerSeat;
    if (gs.stepCounter == kDealerReveal) {
        revealCards(d);
        if (hasBlackjack(d)) say(frag("f_blackjack_blackjack"), d);
        gs.stepCounter += 1;
        return;
    }
    s.dealerTotal = handValue(d, 1);
    say(s.dealerTotal > 21 ? frag("f_blackjack_bust") : frag("f_blackjack_dealerhat") + valueText(d), d);
    gs.stepCounter = kSettlement;
}

void dealerTurn(TGameState& gs) {
    TBlackjackState& s = st();
    const int32_t d = s.dealerSeat;
    std::vector<int8_t> ranks;
    for (int32_t i = 1; i <= held(d); ++i)
        ranks.push_back(spieler[d].k[i].rank);
    switch (dealerMove(ranks, variant(), s.dealerHitsSoft17 != 0)) {
        case DealerMove::draw:
            say(frag("f_blackjack_karte"), d);
            if (!dealOne(d, 0)) gs.stepCounter = kDealerReveal;
            return;
        case DealerMove::stand:
            gs.stepCounter = kDealerReveal;
            return;
        case DealerMove::decide:
            if (revealCards(d)) return;
            cg.showBlender(kDecisionPlay);
            return;
    }
}

void answer(TGameState& gs) {
    TBlackjackState& s = st();
    const int32_t p = gs.akspieler;
    TBlackjackSeatCopy& b = seat(p);
    switch (gs.bl.res_ii) {
        case kAnswerDouble:
            if (canDouble()) {
                moveChips(p, betSpot(p), b.stake, 1);
                b.stake *= 2;
                b.allIn = 1;
                say(frag("f_blackjack_verdoppelt"), p);
                gs.subState = kAfterDouble;
                return;
            }
            [[fallthrough]];
        case kAnswerCard:
            say(frag("f_blackjack_karte"), p);
            if (dealOne(p, 0)) {
                gs.subState = kTurn;
                return;
            }
            [[fallthrough]];
        default:
            say(frag("f_blackjack_keinekarte"), p);
            if (variant() && p == s.dealerSeat) {
                gs.stepCounter = kDealerReveal;
                gs.subState = kTurn;
            } else {
                gs.subState = kNextSeat;
            }
            return;
    }
}

void play(TGameState& gs) {
    TBlackjackState& s = st();
    const int32_t p = gs.akspieler;
    if (gs.stepCounter == kReturning && gs.subState != kNextSeat) {
        gs.stepCounter = gs.roundCounter;
        gs.subState = kTurn;
        return;
    }
    if (gs.subState == kNextSeat) {
        advanceSeat();
        gs.subState = kTurn;
        return;
    }
    if (gs.subState == kSettle && s.resultSpeechSeat != 0) {
        say(s.resultSpeech.str(), s.resultSpeechSeat);
        s.resultSpeechSeat = 0;
        return;
    }
    if (gs.subState == kAfterDouble) {
        dealOne(p, 0);
        gs.roundCounter += 1;
        gs.subState = kTurn;
        return;
    }
    if (gs.stepCounter == kGameOver && gs.subState != kSettle) {
        cg.setGameMode(2);
        finishRound();
        return;
    }
    if (noSeatStillPlaying() && gs.subState != kSettle) {
        gs.subState = kSettle;
        gs.stepCounter = kGameOver;
        return;
    }
    if (gs.subState == kSettle) {
        settleSeat(gs);
        return;
    }
    if (chipClickAnswered(gs)) {
        cg.showBlender(gs.bl.pendingDecision);
        return;
    }
    if (gs.subState == kAnswered) {
        answer(gs);
        return;
    }
    // The players' turns, then the dealer's.
    if (gs.stepCounter < kDealerReveal) {
        if (p == s.dealerSeat) {
            dealerTurn(gs);
            return;
        }
        if (handValue(p, 1) > 21) {
            say(frag("f_blackjack_bust"), p);
            gs.subState = kSettle;
            return;
        }
        if (seat(p).allIn && held(p) > 2) {
            gs.subState = kNextSeat;
            return;
        }
        if (seat(p).inHand != 1) {
            gs.subState = kNextSeat;
            return;
        }
        cg.showBlender(kDecisionPlay);
        return;
    }
    // The dealer shows his hand, then each seat is compared with it and settled.
    if (p == s.dealerSeat) {
        if (gs.stepCounter < kSettlement) {
            dealerShows(gs);
            return;
        }
        const int32_t next = seatFrom(p, direction(), true);
        if (next == s.dealerSeat) {
            gs.subState = kSettle;
            gs.stepCounter = kGameOver;
        } else {
            gs.akspieler = next;
        }
        return;
    }
    if (hasFaceDownCard(p))
        revealCards(p);
    else
        compareWithDealer(gs);
    gs.stepCounter += 1;
}

// The seats whose marker shows beside their plate: the seat whose turn it is.
bool marked[7] = {};

// At the end of every step the seat whose turn it is shows its marker. In play the seats on
// either side of it lose theirs (the turn passed on from one of them); before, only the current
// seat keeps one.
void markSeats(const TGameState& gs) {
    const int32_t ak = gs.akspieler;
    if (gs.phase == 4) {
        marked[seatFrom(ak, 1, false)] = false;
        marked[seatFrom(ak, -1, false)] = false;
    } else {
        for (bool& m : marked)
            m = false;
    }
    if (validSeat(ak)) marked[ak] = true;
    const int32_t d = tablepanels::di_ipanel;
    if (d <= 0) return;
    for (int32_t p = 1; p <= 6; ++p) {
        if (marked[p]) panelui::setValue(d, tablepanels::hudSeatIcons[p], tablepanels::hudPictures.turn);
        panelui::setVisible(d, tablepanels::hudSeatIcons[p], marked[p]);
    }
}

// The chip display shows; once the settlement runs no decision stays open, nor its bar.
void refreshPanels(TGameState& gs) {
    if (tablepanels::di_ipanel > 0) panelui::setDialogShown(tablepanels::di_ipanel, true);
    if (gs.stepCounter >= kSettlement && gs.stepCounter != kReturning && gs.bl.inputState == 2) {
        gs.bl.inputState = 0;
        gs.bl.pendingDecision = 0;
        gs.bl.choicesShown = 0;
        if (tablepanels::di_ingamedialog > 0) panelui::setDialogShown(tablepanels::di_ingamedialog, false);
    }
}

}  // namespace

// --- Options ---------------------------------------------------------------------------------

DialogValues standardOptions(bool seventeenAndFour) {
    DialogValues v;
    v.players = 5;
    v.roundsText = "10 Runden";
    v.currency = 2;
    v.startMoney = 2;
    if (seventeenAndFour) {
        v.minBet = 1;
        v.maxBet = 2;
        v.decks = 1;
        v.dealerChange = 1;
        v.twoAcesDouble = true;
    } else {
        v.minBet = 2;
        v.maxBet = 2;
        v.decks = 2;
        v.secondCard = 2;
        v.dealerStandsSoft17 = true;
        v.doubling = true;
    }
    v.shuffleEveryGame = false;
    return v;
}

void readOptionsFrom(const DialogValues& v) {
    TBlackjackState& s = st();
    const int32_t n = std::clamp(v.players, 2, 6);
    cg.playerCount = n;
    ::playerCount = n;
    s.rounds = roundsOfText(v.roundsText);
    s.currencyMode = std::clamp(v.currency, 1, 3);
    static constexpr int32_t kStart[4] = {100, 200, 400, 800};
    s.startMoney = v.startMoney >= 1 && v.startMoney <= 3 ? kStart[v.startMoney - 1] : 800;
    const bool alt = s.seventeenAndFour != 0;
    s.minBet = minBetOption(v.minBet, alt, alt ? 1 : 2);
    s.maxBet = maxBetOption(v.maxBet, alt, alt ? 10 : 20);
    if (s.maxBet < s.minBet) s.maxBet = s.minBet;
    s.decks = std::clamp(v.decks, 1, 3);
    s.shuffleEveryGame = v.shuffleEveryGame ? 1 : 0;
    if (alt) {
        applySecondCardOption(s, 3);
        static constexpr int32_t kChange[4] = {-1, 3, 5, 10};
        s.dealerChangeInterval = v.dealerChange >= 1 && v.dealerChange <= 4 ? kChange[v.dealerChange - 1] : -1;
        s.twoAcesDouble = v.twoAcesDouble ? 1 : 0;
        s.doublingAllowed = 0;
        s.dealerHitsSoft17 = 0;
    } else {
        applySecondCardOption(s, std::clamp(v.secondCard, 1, 3));
        s.dealerHitsSoft17 = v.dealerStandsSoft17 ? 0 : 1;
        s.doublingAllowed = v.doubling ? 1 : 0;
        s.twoAcesDouble = 0;
        s.dealerChangeInterval = -1;
    }
}

void readOptions() {
    gameoptions::read(gameid::kBlackjack,
                      [] { readOptionsFrom(standardOptions(st().seventeenAndFour != 0)); });
}

// --- Seats and money -------------------------------------------------------------------------

void advanceSeat() { cg.gs.akspieler = seatFrom(cg.gs.akspieler, direction(), false); }

void retreatSeat() { cg.gs.akspieler = seatFrom(cg.gs.akspieler, -direction(), false); }

int32_t seatMoney(int32_t s) { return s >= 1 && s <= 6 ? pokerchips::chipSum(s) : 0; }

bool canDouble() {
    const int32_t p = cg.gs.akspieler;
    if (!validSeat(p)) return false;
    return canDoubleWith(st(), seatMoney(p), st().seats[p].stake, held(p));
}

bool isSeatInGame(int32_t s) { return isSeatInGameIn(st(), seats(), s); }

bool noSeatStillPlaying() { return noSeatStillPlayingIn(st(), seats()); }

int32_t lowestOpponentLevel() {
    Arr1<int32_t, 6> levels = {};
    for (int32_t s = 1; s <= 6; ++s)
        levels[s] = cg.gs.seatSettings[s][0];
    return lowestOpponentLevelOf(levels, seats());
}

bool revealCards(int32_t s) {
    if (!validSeat(s)) return false;
    int32_t last = 0;
    for (int32_t i = 1; i <= held(s) && i <= 15; ++i) {
        if (isCardFaceUp(s, i)) continue;
        st().cardOpen[s][i] = 1;
        const uint8_t kind = variant() && s != st().dealerSeat ? 19 : 18;
        if (glu::movecard(s, i, -s, i, 0, 2, kind, 0, 0, 0)) last = i;
    }
    if (last != 0) ctlview::awaitArrivalFrom(s, last);
    return last != 0;
}

// --- A game ----------------------------------------------------------------------------------

namespace {

// The cards of a hand lie in the order they came from the shoe: which one shows and which one the
// dealer hides depend on it. The deal sorts seat 1's hand and the cards it takes from the shoe by
// the running game's card order, so no card may outrank another here, whatever order the game
// played before left behind.
void keepDealtOrder() {
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank) {
            cardPriority[suit][rank] = 0;
            cardPriority0[suit][rank] = 0;
        }
}

}  // namespace

void startGame(bool newMatch) {
    TBlackjackState& s = st();
    TGameState& gs = cg.gs;
    keepDealtOrder();
    // 1. The options of a new match, then the table anew.
    if (newMatch) {
        s.usedCards = 0;
        readOptions();
    }
    cg.resetForNewGame();
    copyIn();
    const int32_t n = seats();
    // 2. The shoe, kept or built.
    prepareShoe(s, newMatch);
    // 3. A new match: the dealer in the middle, the chips laid out anew, every seat in play.
    if (newMatch) {
        s.lastBet = s.minBet;
        s.dealerSeat = firstDealer(n);
        s.returnPending = 0;
        s.resultSpeechSeat = 0;
        s.nextDealer = 0;
        pokerchips::resetSeatChips(kBankSeat, false);
        pokerchips::resetSeatChips(pokerchips::kPotSeat, false);
        for (int32_t p = 1; p <= 6; ++p) {
            pokerchips::resetSeatChips(p, false);
            pokerchips::resetSeatChips(betSpot(p), false);
            pokerchips::chipSeats[p].departed = 0;
            TBetSeat& b = cg.gs.poker.seats[p];
            b = TBetSeat();
            b.inHand = p <= n ? 1 : 0;
            b.action = poker::kNotActed;
            st().seats[p] = TBlackjackSeatCopy();
            st().seats[p].inHand = b.inHand;
        }
        for (int32_t id = 1; id <= 16; ++id) {
            if (id == pileStock) continue;
            spieler[id].count = 0;
            spielerView[id].count = 0;
        }
    }
    // The computer seats' faces and names, as at every card table: drawn once a match, on the
    // plates every game.
    if (newMatch) seats::assignRandomPortraits(n);
    seats::copySeatNames(n);
    // 4. Every seat still in the match plays this game; no card is turned up yet.
    for (int32_t p = 1; p <= 6; ++p) {
        TBlackjackSeatCopy& b = st().seats[p];
        if (b.inHand != 0) b.inHand = 1;
        b.allIn = 0;
        b.stake = 0;
        b.won = 0;
        b.potLevel = 0;
        for (uint8_t& open : s.cardOpen[p])
            open = 0;
    }
    // 5. A seat that won with a Blackjack deals; who cannot pay the minimum leaves.
    int32_t owed = 0;
    if (!newMatch) {
        const int32_t before = s.dealerSeat;
        s.dealerSeat = dealerForNextGame(s.dealerSeat, s.nextDealer, n);
        s.nextDealer = 0;
        SeatMoney money = moneyOfSeats();
        // The match's first dealer played with the bank's money and was never paid the start
        // money: when a natural takes the deal from him he is owed it, rather than leaving the
        // table as if broke. The game's first step pays it.
        if (before == firstDealer(n) && before != s.dealerSeat && money[before] == 0 && st().seats[before].inHand != 0) {
            owed = before;
            money[before] += s.startMoney;
        }
        markEliminated(s, n, money, false);
    }
    if (newMatch) pokerchips::randomizeChipLooks(true);
    s.dealerTotal = 0;
    s.dealing = 0;
    for (bool& m : marked)
        m = false;
    // The last game's ends stay on the plates through the bets; a new match starts clean.
    if (newMatch) forgetOutcomes();
    gs.phase = 0;
    gs.stepCounter = -owed;
    gs.subState = 0;
    gs.akspieler = s.dealerSeat;
    copyOut();
    drawTableHook();
}

void step(TGameState& gs, int32_t) {
    if (relayoutWaiting && gs.phase != 1) relayoutChipSeats();
    TBlackjackState& s = st();
    copyIn();
    s.changePending = chips() && chips()->needsChange() ? 1 : 0;
    if (s.returnPending) {
        putParkedCardsBack();
        s.returnPending = 0;
        gs.roundCounter = gs.stepCounter;
        gs.stepCounter = kReturning;
    } else if (s.changePending) {
        chips()->redistribute();
    } else {
        switch (gs.phase) {
            case 0: {
                // A seat owed its start money waits in the step counter until now.
                const int32_t owed = -gs.stepCounter;
                gs.phase = 2;
                gs.stepCounter = gs.gamesPlayed > 0 ? seats() + 1 : 0;
                if (owed >= 1 && owed <= seats()) moveChips(kBankSeat, owed, st().startMoney, 0);
                gs.akspieler = s.dealerSeat;
                break;
            }
            case 2:
                startMoney(gs);
                break;
            case 10:
                bets(gs);
                break;
            case 1:
                deal(gs);
                break;
            case 4:
                play(gs);
                refreshPanels(gs);
                break;
            default:
                break;
        }
    }
    markSeats(gs);
    copyOut();
}

bool isSeatMarked(int32_t s) { return s >= 1 && s <= 6 && marked[s]; }

namespace {

// A hand's total as its plate shows it: "Black Jack" for a natural, else the value.
std::string totalText(int32_t value, bool natural) {
    return natural ? frag("f_blackjack_blackjack") : std::to_string(value);
}

constexpr const char* kApart = " · ";

// The hand on the table: every card open gives its total; with a card still face down, what the
// open cards make and a mark for the hidden one.
std::string liveHandText(int32_t s) {
    std::vector<int8_t> open;
    bool hidden = false;
    for (int32_t i = 1; i <= held(s); ++i) {
        if (isCardFaceUp(s, i))
            open.push_back(spieler[s].k[i].rank);
        else
            hidden = true;
    }
    if (open.empty()) return hidden ? std::string("?") : std::string();
    if (hidden) return std::to_string(handValueOf(open, variant())) + " + ?";
    const int32_t value = handValue(s, 1);
    const std::string total = totalText(value, hasBlackjack(s));
    return value > 21 ? total + kApart + frag("f_blackjack_bust") : total;
}

}  // namespace

std::string plateLine(int32_t s) {
    if (!validSeat(s)) return std::string();
    const TBlackjackState& b = st();
    const bool dealer = s == b.dealerSeat;
    if (!dealer && seat(s).inHand == 0) return std::string();
    std::string hand;
    const Outcome& o = outcomes[s];
    if (o.settled && o.asDealer != dealer) {
        // A natural handed him the deal: his last hand played on the other side.
        hand.clear();
    } else if (o.settled) {
        hand = totalText(o.value, o.natural);
        if (o.bust)
            hand += kApart + frag("f_blackjack_bust");
        else if (!dealer)
            hand += kApart + frag(o.result > 0 ? "f_blackjack_won" : o.result < 0 ? "f_blackjack_lost" : "f_blackjack_push");
    } else if (cg.gs.phase == 4 || cg.gs.phase == 5) {
        hand = liveHandText(s);
    }
    if (!dealer) return hand;
    // The dealer's plate names his part at the table, the bank's hand after it.
    const std::string name = frag("f_blackjack_dealer");
    return hand.empty() ? name : name + ": " + hand;
}

void finishRound() {
    TGameResult result;
    result.skip = 0;
    result.winner = 0;
    const int32_t dealer = st().dealerSeat;
    int32_t sum = 0;
    for (int32_t p = 1; p <= seats(); ++p) {
        if (p == dealer) continue;
        result.points[p] = st().seats[p].won;
        sum += st().seats[p].won;
    }
    if (validSeat(dealer)) result.points[dealer] = -sum;
    copyOut();
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    std::string text = frag("f_dialog_abrechnung") + ":";
    for (int32_t p = 1; p <= seats(); ++p) {
        if (seat(p).inHand == 0 && p != st().dealerSeat) continue;
        text += "\r" + resultsheet::seatName(p) + ": " + resultsheet::signedPointsText(result.points[p], true, true);
    }
    return text;
}

bool isMatchOver(const TGameResult*) {
    copyIn();
    const bool over = matchOverWith(st(), seats(), moneyOfSeats(), cg.gs.gamesPlayed, poker::isSelfPlay());
    isBankBroken();
    copyOut();
    return over;
}

std::string matchProgressText(const TGameResult*) { return std::string(); }

std::string highscoreText() { return enterHighscore(seatMoney(1), lowestOpponentLevel()); }

bool isBankBroken() {
    if (!bankBrokenBy(st(), seats(), moneyOfSeats())) return false;
    for (pokerchips::TChipType t = pokerchips::kChip1; t <= pokerchips::kChip200; ++t)
        pokerchips::stackOf(kBankSeat, t).count = 0;
    return true;
}

void markEliminatedSeats(bool keepFlags) {
    copyIn();
    markEliminated(st(), seats(), moneyOfSeats(), keepFlags);
    copyOut();
}

int32_t humanPlace() { return humanPlaceWith(st(), seats(), moneyOfSeats()); }

// --- After a load ----------------------------------------------------------------------------

void restoreTable(bool) {
    TBlackjackState& s = st();
    keepDealtOrder();
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    copyIn();
    drawTableHook();
    pokerchips::relayoutChipSeats();
    for (int32_t p = 1; p <= seats(); ++p) {
        spielerView[p].basePose = spieler[p].basePose;
        spielerView[p].pose = spieler[p].pose;
        for (int32_t i = 1; i <= held(p); ++i)
            cardpositions::stackPoses(p, i, 1, 2, isCardFaceUp(p, i) ? 3 : 2);
    }
    TSpieler& park = spieler[kParking];
    park.basePose = spieler[pileStock].basePose;
    park.basePose.x -= 380;
    park.pose = park.basePose;
    pokerchips::randomizeChipLooks(true);
    // A hidden card was saved with the game: the loaded table deals it anew from the shoe, so a
    // look into the file tells nothing about the hand.
    bool exchanged = false;
    for (int32_t p = 1; p <= seats(); ++p) {
        if (held(p) < 2 || isCardFaceUp(p, 2) || held(pileStock) < 1) continue;
        exchanged = true;
        TSpieler& shoe = spieler[pileStock];
        const int32_t pick = 1 + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(held(pileStock))));
        const TCardCode hidden = spieler[p].k[2].code();
        spieler[p].k[2].setCode(shoe.k[pick].code());
        spielerView[p].k[2].setCode(shoe.k[pick].code());
        shoe.k[pick].setCode(hidden);
    }
    // The shoe is shuffled so the hidden card's new place tells nothing either.
    if (exchanged) gtool::shuffleShoe();
    blackjackki::restartForLoadedGame(s);
    pokerchips::layoutBetPanel();
    copyOut();
}

// --- Table layout ----------------------------------------------------------------------------

int32_t seatOffsetFromDealer(int32_t s) { return seatOffsetFromDealerIn(s, seats(), st().dealerSeat); }

float seatAngle(int32_t s) {
    const int32_t o = seatOffsetFromDealer(s);
    if (s == pileStock || o == 0) return 95;
    const int32_t n = seats();
    const float r = n == 3 ? 3.0f : n == 5 ? 5.0f : static_cast<float>(std::max(1, n - 1));
    float size = static_cast<float>(std::abs(o));
    if (size == 1) size = glu::isWideScreen() ? 1.1f : 1.25f;
    // The seats before the dealer (2 up to him) sit on the viewer's left, where their portraits
    // hang: their angles lie above 95.
    return 95 + (o < 0 ? 1.0f : -1.0f) * 115 * size / r;
}

namespace {

// Where the table's camera shows a point of the table, in window heights: x 600 lies in the
// window's middle and 1120 table units make one window height across; z 92 lies on the bottom
// edge and 1104 units make one window height up. The window's width only adds room at the sides,
// and the portraits hang in the middle 4:3 of it, so places beside them are the same at any size.
constexpr float kMiddleX = 600, kAcross = 1120, kBottomZ = 92, kUp = 1104;

struct ScreenPoint {
    float u, v;  // across from the middle and up from the bottom, in window heights
};

// Where each seat's cards lie, by the seat's place around the table (seat code 1..6, the code
// of its portrait): beside its own portrait toward the table's middle, clear of every portrait.
// Four seats or fewer hang the side portraits higher up than five or six do; with six the top
// row is full, so the far right seat's cards lie below its portrait. The dealer lays his cards in
// a row: at the table's far side when his portrait leaves room there. One row per seat count
// (three to six): a natural hands the deal to its seat, so every seat lays its cards both ways.
// At three seats the left seat plays at the far side, where it deals, and leaves the middle to the
// bank; at four the far left is the bank's, so the left seat deals where it plays; at five the far
// left seat plays where it deals, leaving the strip above the left seat's plate. The player
// dealing lays his row higher than his own hand, which reaches the bottom edge (at five seats
// nearer the middle, clear of the right seat's bet).
constexpr ScreenPoint kPlayerCards[4][7] = {
    {{}, {0.2f, 0.16f}, {-0.2f, 0.85f}, {-0.535f, 0.72f}, {0.05f, 0.38f}, {0.16f, 0.7f}, {0.315f, 0.47f}},
    {{}, {0.2f, 0.16f}, {-0.18f, 0.47f}, {-0.535f, 0.72f}, {0.05f, 0.38f}, {0.16f, 0.7f}, {0.315f, 0.47f}},
    {{}, {0.2f, 0.16f}, {-0.23f, 0.36f}, {-0.06f, 0.8f}, {0.05f, 0.38f}, {0.16f, 0.68f}, {0.37f, 0.38f}},
    {{}, {0.2f, 0.16f}, {-0.23f, 0.36f}, {-0.535f, 0.72f}, {0.086f, 0.326f}, {0.25f, 0.41f}, {0.365f, 0.33f}},
};
constexpr ScreenPoint kDealerCards[4][7] = {
    {{}, {0.2f, 0.27f}, {-0.2f, 0.85f}, {-0.535f, 0.72f}, {0.05f, 0.42f}, {0.16f, 0.75f}, {0.25f, 0.85f}},
    {{}, {0.2f, 0.27f}, {-0.18f, 0.47f}, {-0.535f, 0.72f}, {0.05f, 0.42f}, {0.16f, 0.75f}, {0.25f, 0.85f}},
    {{}, {0.175f, 0.25f}, {-0.25f, 0.33f}, {-0.06f, 0.8f}, {0.05f, 0.42f}, {0.16f, 0.68f}, {0.37f, 0.38f}},
    {{}, {0.2f, 0.16f}, {-0.23f, 0.36f}, {-0.54f, 0.74f}, {0.05f, 0.42f}, {0.25f, 0.41f}, {0.365f, 0.33f}},
};
// The middle of a seat's first cards as the deal lays them (cardpositions::stackPoses) lies this
// far from the seat's point, in window heights: seat 1's and the dealer's unturned, every other
// seat's turned half round (the deal lays the cards of the seats one or two places after the
// dealer a little nearer, kOtherCards, those of the others, kFurtherOut, further out: at six
// seats the middle seat's, three places from the player's, whoever deals).
constexpr ScreenPoint kOwnCards = {-0.088f, 0.047f}, kDealerRow = {-0.093f, 0.163f};
constexpr ScreenPoint kOtherCards = {0.1f, 0.024f}, kFurtherOut = {0.136f, -0.03f};
// The shoe lies at the table's far side on the viewer's right, in the strip above the top row of
// plates, which stays free at every seat count. The corner bar's and the window's own buttons hang
// at the window's right edge: a window narrower than 4:3 brings that edge nearer, and the shoe
// moves left with it to stay clear of them (kShoeFromRightEdge from the edge to the shoe's point).
constexpr ScreenPoint kShoe = {0.465f, 0.897f};
constexpr float kShoeFromRightEdge = 0.202f;
// The middle of the shoe's top card from the shoe's point.
constexpr ScreenPoint kShoeCards = {0.053f, -0.07f};

void placeAt(TPose& bp, ScreenPoint cards, ScreenPoint offset) {
    bp.x = kMiddleX + kAcross * (cards.u - offset.u);
    bp.z = kBottomZ - kUp * (cards.v - offset.v);
}

void placeSeat(TSpieler& record, int32_t s) {
    TPose& bp = record.basePose;
    const int32_t code = std::clamp(glu::seatCode(s), 1, 6);
    const int32_t group = std::clamp(seats(), 3, 6) - 3;
    bp.y = 273;
    bp.a = -80;
    bp.b = -6;
    if (s == st().dealerSeat) {
        bp.c = 0;
        placeAt(bp, kDealerCards[group][code], kDealerRow);
    } else if (s == 1) {
        bp.c = 0;
        placeAt(bp, kPlayerCards[group][code], kOwnCards);
    } else {
        // Every seat's cards read the right way up for the viewer: turned along the arc they
        // would reach past the room beside the portraits.
        bp.c = -180;
        const int32_t distance = seatOffsetFromDealer(s);
        placeAt(bp, kPlayerCards[group][code], distance == 1 || distance == 2 ? kOtherCards : kFurtherOut);
    }
    record.pose = bp;
}

}  // namespace

void seatCardsMiddle(int32_t seat, float& x, float& z) {
    const int32_t code = std::clamp(glu::seatCode(seat), 1, 6);
    const int32_t group = std::clamp(seats(), 3, 6) - 3;
    TPose p;
    placeAt(p, seat == st().dealerSeat ? kDealerCards[group][code] : kPlayerCards[group][code], ScreenPoint{0, 0});
    x = p.x;
    z = p.z;
}

void drawTableHook() {
    TSpieler& shoe = spieler[pileStock];
    const float aspect = appseam::windowAspect();
    ScreenPoint at = kShoe;
    if (std::isfinite(aspect) && aspect > 0) at.u = std::min(at.u, aspect / 2 - kShoeFromRightEdge);
    placeAt(shoe.basePose, at, kShoeCards);
    shoe.basePose.c = -90;
    shoe.pose = shoe.basePose;
    spielerView[pileStock].basePose = shoe.basePose;
    spielerView[pileStock].pose = shoe.basePose;
    for (int32_t s = 1; s <= seats(); ++s) {
        placeSeat(spieler[s], s);
        spielerView[s].basePose = spieler[s].basePose;
        spielerView[s].pose = spieler[s].pose;
    }
}

void relayoutChipSeats() {
    // Laying the table out moves the cards' places under cards still flying to them: a new window
    // shape met while dealing waits for the deal to land (the game's next step), or the chips
    // would keep the old window's places until the window changes again.
    if (cg.gs.phase == 1 || cg.gs.bl.awaitArrival != 0) {
        relayoutWaiting = true;
        return;
    }
    relayoutWaiting = false;
    glu::layoutTable(0);
    pokerchips::relayoutChipSeats();
}

void drawPileHook(TSpieler& record, int32_t) {
    if (record.id >= 1 && record.id <= seats()) placeSeat(record, record.id);
}

// --- The decision bar ------------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t) {
    switch (fact) {
        case decisionfacts::kBlackjackStake: return st().currentBet;
        case decisionfacts::kBlackjackCanDouble: return canDouble() ? 1 : 0;
        default: return 0;
    }
}

std::string decisionText(int32_t text, int32_t arg) {
    return text == decisionfacts::kPokerMoneyText ? pokerchips::moneyText(arg, false) : std::string();
}

void decisionAction(int32_t action, int32_t arg) {
    TBlackjackState& s = st();
    if (action == decisionfacts::kBlackjackSetStake) {
        const int32_t bet = clampBet(arg, seatMoney(cg.gs.akspieler));
        if (bet >= 0) {
            s.currentBet = bet;
            s.lastBet = bet;
        }
        return;
    }
    if (action == decisionfacts::kBetPanelLayout) pokerchips::layoutBetPanel();
}

}  // namespace blackjack
