// The end of a poker hand and the match from hand to hand: the showdown, the pot division into
// main and side pots, the result text and comments, the tension, the blinds, eliminations and
// places.
#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/table/resultsummary.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerkey.h"
#include "games/casino/pokerki.h"

namespace poker {

namespace {

bool sameRankAndSuit(const TCardCode& a, const TCardCode& b) {
    return a.rank == b.rank && a.suit == b.suit;
}

std::string number(double v) {
    // The message shows the amounts as the sums it compares.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

// The joyful (1..3), annoyed (11..13) and raise (36..38) comments of a computer seat.
bool npcComment(int32_t kind, int32_t s, int32_t importance) {
    static const int32_t kJoy[3][2] = {{2, 1}, {3, 2}, {3, 3}};
    static const int32_t kAnnoyed[3][2] = {{-1, -2}, {-2, -3}, {-3, -3}};
    if (kind >= 1 && kind <= 3)
        return sound::player().npcReaction(s, 0, kJoy[kind - 1][0], kJoy[kind - 1][1], importance);
    if (kind >= 11 && kind <= 13)
        return sound::player().npcReaction(s, 0, kAnnoyed[kind - 11][0], kAnnoyed[kind - 11][1], importance);
    if (kind >= 36 && kind <= 38) {
        // One remark on a raise a hand.
        if (state().raiseRemarkMade) return false;
        static const int32_t kSituation[3] = {36, 38, 37};
        const int32_t situation = kSituation[kind - 36];
        const bool made = sound::player().npcReaction(s, 3, situation, situation, importance);
        if (made) state().raiseRemarkMade = 1;
        return made;
    }
    return false;
}

// --- Showdown ------------------------------------------------------------------------------------

THand64 seatCards(int32_t s) {
    THand64 list;
    auto add = [&list](const TSpieler& pile) {
        for (int32_t i = 1; i <= pile.count && i <= kMaxCards && list.count < THand64::kCapacity; ++i)
            list.k[++list.count] = pile.k[i].code();
    };
    if (s >= 1 && s <= seatCount()) add(spieler[s]);
    add(spieler[pileTrick]);
    return list;
}

void rankShowdown(const bool (&candidates)[7]) {
    for (int32_t s = 0; s <= 6; ++s) {
        seat(s).winner = 0;
        seat(s).won = 0;
    }
    // Each seat's hand: its value names the best five; its key ranks it, as the value's comparison
    // would. A seat whose cards the key cannot take (a card twice, a stranger card, more than
    // seven) sends the whole ranking back to the values, so that all seats are ranked alike.
    pokerchips::TPokerHandValue values[7];
    uint32_t keys[7] = {};
    bool ranked[7] = {};
    bool byKey = true;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        if (!candidates[s] || seat(s).inHand != 1) continue;
        const THand64 cards = seatCards(s);
        pokerchips::TPokerHandValue& value = values[s];
        pokerchips::evaluateHand(cards, true, value);
        TBetSeat& b = seat(s);
        for (int32_t i = 1; i <= 7; ++i) {
            b.bestFiveMarks[i] = 0;
            if (i > cards.count) continue;
            for (int32_t j = 1; j <= value.bestFive.count; ++j)
                if (sameRankAndSuit(cards.k[i], value.bestFive.k[j])) b.bestFiveMarks[i] = 1;
        }
        ranked[s] = true;
        if (!pokerkey::tryRank(cards, keys[s])) byKey = false;
    }
    int32_t best = 0;  // none yet: below every real hand
    for (int32_t s = 1; s <= seatCount(); ++s) {
        if (!ranked[s]) continue;
        int32_t c = 1;
        if (best != 0)
            c = byKey ? (keys[s] > keys[best] ? 1 : (keys[s] < keys[best] ? 2 : 0))
                      : compareHandValues(values[s], values[best]);
        if (c == 1) {
            best = s;
            for (int32_t t = 0; t <= 6; ++t)
                seat(t).winner = 0;
            seat(s).winner = 1;
        } else if (c == 0) {
            seat(s).winner = 1;
        }
    }
}

void rankAllSeats() {
    const bool all[7] = {true, true, true, true, true, true, true};
    rankShowdown(all);
}

// --- Pot division --------------------------------------------------------------------------------

bool dividePot(bool) {
    const int32_t n = seatCount();
    const double potSum = state().pot;
    bool contender[7] = {}, payer[7] = {}, wonSome[7] = {};
    double r[7] = {}, share[7] = {};
    int32_t firstLayer[7] = {};
    for (int32_t s = 1; s <= n; ++s) {
        const TBetSeat& b = seat(s);
        contender[s] = b.inHand == 1;
        payer[s] = (b.inHand == 1 || b.inHand == 2) && b.stake > 0;
        r[s] = b.stake;
    }
    auto fields = [&](double allSet, double allWin, int32_t dl) {
        return std::to_string(state().pot) + ", allsetsum:" + number(allSet) + ", allwinsum:" + number(allWin) +
               ", dl:" + std::to_string(dl);
    };
    bool done = false;
    for (int32_t pass = 1, dl = 1; pass <= 1000 && !done; ++pass, ++dl) {
        // 1.-3. This layer's best hands and the smallest stake left among them.
        bool candidates[7] = {};
        for (int32_t s = 1; s <= n; ++s)
            candidates[s] = contender[s];
        rankShowdown(candidates);
        std::vector<int32_t> winners;
        double w = 9999999;
        for (int32_t s = 1; s <= n; ++s)
            if (seat(s).winner) {
                winners.push_back(s);
                if (firstLayer[s] == 0) firstLayer[s] = dl;
                w = std::min(w, r[s]);
            }
        // 4. Every payer gives up to that much, split among the winners.
        if (!winners.empty()) {
            double r0[7];
            std::copy(r, r + 7, r0);
            const double k = static_cast<double>(winners.size());
            for (int32_t i = 1; i <= n; ++i) {
                if (!payer[i]) continue;
                const double give = std::min(w, r0[i]) / k;
                for (const int32_t j : winners) {
                    r[i] -= give;
                    share[j] += give;
                    wonSome[j] = true;
                }
            }
        }
        // 5. A seat whose stake is used up plays no further layer.
        for (int32_t s = 1; s <= n; ++s)
            if (r[s] <= 0) contender[s] = payer[s] = false;
        // 6.-8. Consistency and the end.
        double allSet = 0, allWin = 0;
        for (int32_t s = 1; s <= n; ++s) {
            if (r[s] > 0) allSet += r[s];
            if (wonSome[s]) allWin += share[s];
        }
        const double gap = potSum - allSet - allWin;
        if (gap * gap > 0.01)
            msgbox::messageBox("ACHTUNG! Fehler: Potaufteilung Inkonsistenz, Potsum:" + fields(allSet, allWin, dl));
        if (pass == 500)
            msgbox::messageBox("ACHTUNG! Fehler: Potaufteilung nicht gelungen, Potsum:" + fields(allSet, allWin, dl));
        done = allSet * allSet < 0.01 && (allWin - potSum) * (allWin - potSum) < 0.01;
    }
    if (!done) return false;  // the winner flags of the last ranking stand, nobody is paid

    // Each share rounded down with a small tolerance; the cut fractions go to the last winner.
    int32_t amount[7] = {};
    double fractions = 0;
    int32_t last = 0;
    for (int32_t s = 1; s <= n; ++s) {
        if (!wonSome[s]) continue;
        amount[s] = numeric::round32(share[s] - 0.4999);
        fractions += share[s] - amount[s];
        last = s;
    }
    const int32_t rest = numeric::round32(fractions);
    if (last != 0) amount[last] += rest;
    if (std::fabs(fractions - rest) > 0.1)
        msgbox::messageBox("ACHTUNG! Fehler: Potaufteilung: diff überschreitet maximum");
    for (int32_t s = 1; s <= n; ++s) {
        TBetSeat& b = seat(s);
        b.winner = wonSome[s] ? 1 : 0;
        b.potLevel = firstLayer[s];
        b.won = wonSome[s] ? amount[s] : 0;
    }
    return true;
}

// --- Texts ---------------------------------------------------------------------------------------

std::string potText() {
    // The case base keeps the winners' actions of the hand (and forgets what advised the losers).
    pokerki::learnFromHand();
    const int32_t n = seatCount();
    std::string mainPot, sidePot;
    for (int32_t s = 1; s <= n; ++s) {
        const TBetSeat& b = seat(s);
        if (b.inHand != 1 || !b.winner || b.potLevel < 1) continue;
        std::string& list = b.potLevel == 1 ? mainPot : sidePot;
        if (!list.empty()) list += ", ";
        list += resultsheet::seatName(s) + " (" + pokerchips::moneyText(b.won, false) + ")";
    }
    std::string text = said("f_poker_potgehtan", "Pot geht an") + ": " + mainPot;
    if (!sidePot.empty()) text += "\r" + said("f_poker_sidepot", "Sidepot") + ": " + sidePot;
    // The seats that cannot pay the big blind once the pot is paid out.
    int32_t out = 0;
    for (int32_t s = 1; s <= n; ++s) {
        if (!seatInGame(s)) continue;
        if (static_cast<int64_t>(seatChips(s)) + seat(s).won >= state().bigBlind) continue;
        text += (out == 0 ? ". " : ", ") + resultsheet::seatName(s);
        ++out;
    }
    if (out == 1) text += " " + said("f_poker_istraus", "ist ausgeschieden.");
    if (out > 1) text += " " + said("f_poker_sindraus", "sind ausgeschieden.");
    return text;
}

std::string resultText(const TGameResult&) {
    return potText();
}

bool commentOnResult() {
    const TPokerState& p = state();
    const int32_t n = seatCount(), bb = std::max(1, p.bigBlind);
    bool made = false;
    // 1. The winner of the main pot, when it is the only one.
    int32_t winner = 0, winners = 0;
    for (int32_t s = 1; s <= n; ++s) {
        const TBetSeat& b = seat(s);
        if (b.inHand != 1 || b.won <= 0 || b.potLevel != 1) continue;
        ++winners;
        if (winner == 0 || b.won >= seat(winner).won) winner = s;
    }
    const int32_t inHand = seatsInHand();
    if (winners == 1 && seat(winner).won >= 3 * bb && (inHand > 1 || rng::random() > 0.5)) {
        const TBetSeat& b = seat(winner);
        const int64_t d = b.won;
        const double c = b.winChance / 2.55;
        int32_t bonus = c <= 40 ? 10 : c <= 50 ? 5 : c <= 62 ? 0 : c <= 75 ? -3 : -6;
        if (inHand == 1) bonus = -20;
        const int64_t L = static_cast<int64_t>(seatChips(winner)) + b.stake;
        const int64_t S = p.startingStack;
        int32_t kind = 0, base = 0;
        if (d >= 3 * L || d >= 2 * S || d >= 30 * bb) {
            kind = 3, base = 92;
        } else if (d >= 2 * L || d >= S || d >= 30 * bb) {
            kind = 2, base = 88;
        } else if (d >= L || 2 * d >= S || d >= 10 * bb) {
            kind = 1, base = 85;
        }
        if (kind != 0 && npcComment(kind, winner, std::min(100, base + bonus))) made = true;
    }
    // 2. The loser who put in most.
    int32_t loser = 0;
    for (int32_t s = 1; s <= n; ++s) {
        const TBetSeat& b = seat(s);
        if (b.inHand != 1 || b.won != 0) continue;
        if (loser == 0 || b.stake >= seat(loser).stake) loser = s;
    }
    if (loser != 0) {
        const TBetSeat& b = seat(loser);
        const int64_t e = b.stake;
        if (e >= 2 * bb && b.cardsValue >= 2.0f * bb) {
            const double c = b.winChance / 2.55;
            const int32_t bonus = c >= 75 ? 10 : c >= 60 ? 5 : c >= 45 ? 0 : c >= 30 ? -4 : -8;
            const int64_t L = static_cast<int64_t>(seatChips(loser)) + b.stake;
            const int64_t S = p.startingStack;
            int32_t kind = 0, base = 0;
            if (e >= L || e >= S || e >= 20 * bb) {
                kind = 13, base = 95;
            } else if (2 * e >= L || 2 * e >= S || e >= 12 * bb) {
                kind = 12, base = 92;
            } else if (4 * e >= L || 4 * e >= S || e >= 6 * bb) {
                kind = 11, base = 88;
            }
            if (kind != 0 && npcComment(kind, loser, std::min(100, base + bonus))) made = true;
        }
    }
    return made;
}

bool remarkOnRaise(int32_t s, int32_t importance) {
    return npcComment(36, s, importance);
}

void updateTension() {
    TPokerState& p = state();
    const TBetSeat& one = seat(1);
    const int32_t bb = p.bigBlind;
    int32_t x = 0;
    if (seatsInHand() == 1 && one.inHand == 1 && (p.pot >= 5 * bb || p.pot >= p.startingStack))
        x = 100;
    else if (one.allIn)
        x = 100;
    for (int32_t i = 29; i >= 1; --i)
        p.tensionHistory[i] = p.tensionHistory[i - 1];
    p.tensionHistory[0] = x;
    int32_t b = std::min(30, cg.gs.gamesPlayed + 1);
    const double c = b >= 24 ? 1.8 : b >= 18 ? 1.6 : b >= 12 ? 1.4 : b >= 7 ? 1.2 : 1.0;
    const int32_t n = seatCount();
    double d = 0;
    for (int32_t i = 0; i < b; ++i) {
        const double h = p.tensionHistory[i];
        if (i <= 3)
            d += c * h / 50;
        else if (i <= 6)
            d += c * h / 75;
        else if (i <= n + 5)
            d += h / 100;
        else if (i <= 2 * n + 10)
            d += h / 150;
        else
            d += h / 300;
    }
    b = std::min(b, 20);
    p.tension = b < 2 ? 180 : numeric::round32(d / b * n * 100);
}

TGameResult handResult() {
    TGameResult result;
    result.skip = 0;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        result.points[s] = seat(s).won - seat(s).stake;
        if (seat(s).winner) result.winner = s;
    }
    if (result.winner != 0) result.text = seat(result.winner).label.str();
    return result;
}

// --- The match -----------------------------------------------------------------------------------

int32_t blindForNextHand() {
    const TPokerState& p = state();
    const int32_t old = p.bigBlind;
    const int32_t interval = std::max(1, p.blindInterval);
    if (cg.gs.gamesPlayed % interval != 0) return old;
    bool canPay = false;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seat(s).inHand == 1 && static_cast<int64_t>(seatChips(s)) >= 2LL * old) canPay = true;
    if (!canPay) return old;
    const int32_t half = p.startingStack / 2;
    return old < half ? 2 * old : old + half;
}

bool isMatchOver(const TGameResult*) {
    TPokerState& p = state();
    p.bigBlind = blindForNextHand();
    p.smallBet = p.bigBlind;
    p.bigBet = p.splitLimit ? 2 * p.bigBlind : p.bigBlind;
    int32_t canPay = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seatInGame(s) && seatChips(s) >= p.bigBlind) ++canPay;
    const bool lastOne = canPay <= 1;
    const bool over = lastOne || (!isSelfPlay() && seatChips(1) < p.bigBlind);
    if (lastOne) {
        if (isSelfPlay()) markEliminatedSeats(false);
        for (int32_t s = 1; s <= seatCount(); ++s) {
            const int32_t place = seat(s).place;
            const int32_t kind = place == 3 ? 1 : place == 2 ? 2 : place <= 1 ? 4 : 0;
            if (kind != 0) resultsummary::addPoints(matchTally(), s, kind);
        }
    }
    return over;
}

void markEliminatedSeats(bool keepFlags) {
    const TPokerState& p = state();
    int32_t broke = 0;
    for (int32_t s = 1; s <= seatCount(); ++s)
        if (seatInGame(s) && seatChips(s) < p.bigBlind) ++broke;
    const int32_t place = seatsInGame() + 1 - broke;
    for (int32_t s = 1; s <= seatCount(); ++s) {
        if (!seatInGame(s) || seatChips(s) >= p.bigBlind) continue;
        TBetSeat& b = seat(s);
        b.place = place;
        if (!keepFlags) {
            b.eliminatedAtHand = cg.gs.gamesPlayed;
            b.inHand = 0;
        }
    }
}

int32_t humanPlace() {
    const int32_t next = blindForNextHand();
    int32_t place = seatsInGame();
    for (int32_t s = 2; s <= seatCount(); ++s)
        if (seatInGame(s) && seatChips(s) < next) --place;
    return place;
}

int32_t lowestOpponentLevel() {
    int32_t level = 3;
    for (int32_t s = 2; s <= seatCount(); ++s)
        level = std::min(level, std::clamp(cg.gs.seatSettings[s][0], 1, 3));
    return level;
}

}  // namespace poker
