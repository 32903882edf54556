#include "games/casino/pokerki.h"

#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/resultsummary.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerki_chances.h"
#include "games/casino/pokerki_preflop.h"
#include "games/skat_doko/doppelkopf.h"
#include "platform/clock.h"

namespace pokerki {

namespace {

std::string debug;

TPokerState& st() {
    return poker::state();
}

double rnd() {
    return rng::random();
}

int32_t randomInt(int32_t k) {
    return static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(std::max(0, k))));
}

int32_t bigBlind() {
    return std::max(1, st().bigBlind);
}

// The seat's hole cards and the board, as the table shows them.
KnownCards knownCards(int32_t seat) {
    KnownCards k;
    const THand64 cards = poker::seatCards(seat);
    if (cards.count < 2) return k;
    k.hole[0] = cards.k[1];
    k.hole[1] = cards.k[2];
    for (int32_t i = 3; i <= cards.count && k.boardCount < 5; ++i)
        k.board[k.boardCount++] = cards.k[i];
    return k;
}

double preflop(const KnownCards& k, int32_t seats) {
    return pokerchips::preflopChance(k.hole[0], k.hole[1], std::clamp(seats, 1, 6));
}

// The tally row of the street the board shows: 2 the flop, 3 the turn, 4 the river.
HoldingWeights weightsFor(int32_t seat, int32_t boardCount) {
    HoldingWeights w;
    if (seatLevel(seat) != 3 || boardCount < 3) return w;
    const TMatchTally& tally = poker::matchTally();
    const int32_t row = boardCount == 3 ? 2 : boardCount == 4 ? 3 : 4;
    static const int8_t kCodes[13] = {kRank2, kRank3, kRank4, kRank5, kRank6, kRank7, kRank8,
                                      kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};
    double cards = 0;
    for (int8_t code : kCodes)
        cards += resultsummary::rankCount(tally, row, code);
    // Each player counted brought two hole cards.
    const double players = cards / 2;
    w.weighted = true;
    for (int32_t i = 0; i < 13; ++i)
        w.rankShare[i] = players > 0 ? resultsummary::rankCount(tally, row, kCodes[i]) / players : 0.0;
    return w;
}

// The other seats in the hand that raised, and their raises.
int32_t raisesOfOthers(int32_t seat) {
    int32_t k = 0;
    for (int32_t t = 1; t <= poker::seatCount(); ++t)
        if (t != seat && poker::seat(t).inHand == 1) k += poker::seat(t).raises;
    return k;
}

int32_t raisersInHand() {
    int32_t k = 0;
    for (int32_t t = 1; t <= poker::seatCount(); ++t)
        if (poker::seat(t).inHand == 1 && poker::seat(t).raises > 0) ++k;
    return k;
}

// The hand's pace: how many actions it has seen for the table's size.
int32_t pace() {
    const int32_t n = std::max(1, poker::seatCount());
    return numeric::round32((cg.gs.roundCounter * 100.0 - 100.0) / n);
}

// 3 the flop, 4 the turn, 6 the river, 0 before.
int32_t streetOf(int32_t cards) {
    return cards == 3 ? 3 : cards == 4 ? 4 : cards == 5 ? 6 : 0;
}

int32_t clampByte(double x) {
    return std::clamp(numeric::round32(x), 0, 255);
}

int16_t clamp16(int64_t v, int32_t hi = 32767) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, hi));
}

void achtung(const std::string& what) {
    msgbox::messageBox("ACHTUNG! Fehler: Negative " + what + " bei Spieler " + std::to_string(cg.gs.akspieler), "",
                       msgbox::kKindOk);
}

}  // namespace

double mixChances(double A, double B, int32_t conf) {
    if (conf <= 10) return B - 0.05;
    if (conf <= 20) return B;
    if (conf >= 80) return A;
    const double k = (conf - 20) / 60.0;
    return A * k + B * (1 - k);
}

// --- Levels and chances --------------------------------------------------------------------------

int32_t seatLevel(int32_t seat) {
    // The human's seat is played as pro (hints, a hand played for the human); a computer seat 1, as
    // in self-play, plays the level it was given.
    if (seat == 1 && cg.seats[1].kind != kSeatComputer) return 3;
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

int32_t seatsPlaying() {
    int32_t k = 0;
    for (int32_t s = 1; s <= poker::seatCount(); ++s)
        if (poker::seatInGame(s) && netgame::isSeatInPlay(s)) ++k;
    return k;
}

const std::string& debugText() {
    return debug;
}

void clearDebugText() {
    debug.clear();
}

double winProbability(int32_t seat, int32_t opponents, bool withDebug) {
    const KnownCards k = knownCards(seat);
    if (k.boardCount < 3) return preflop(k, opponents + 1);
    const CategoryFigures f = categoryChance(k, std::clamp(opponents, 0, 9), 0, {});
    return sumOverCategories(f, false, withDebug ? &debug : nullptr);
}

void winChances(int32_t seat, int32_t seatsInHand, int32_t playing, double& inHand, double& all) {
    const KnownCards k = knownCards(seat);
    if (k.boardCount < 3) {
        inHand = preflop(k, seatsInHand);
        all = preflop(k, playing);
        return;
    }
    const CategoryFigures f = categoryChance(k, std::clamp(seatsInHand - 1, 0, 9), std::clamp(playing - 1, 0, 9),
                                             weightsFor(seat, k.boardCount));
    inHand = sumOverCategories(f, false, nullptr);
    all = sumOverCategories(f, true, nullptr);
}

int32_t tensionAdjustment() {
    const int32_t t = st().tension;
    static const struct {
        int32_t upTo, value;
    } steps[] = {{20, -2}, {60, -1}, {90, 0}, {150, 2}, {200, 4}, {250, 6}, {300, 8},
                 {400, 10}, {500, 12}, {600, 14}, {700, 15}, {800, 17}};
    int32_t a = 18;
    for (const auto& s : steps)
        if (t <= s.upTo) {
            a = s.value;
            break;
        }
    // Fewer opponents of seat 1 in the hand, a calmer table.
    int32_t others = 0;
    for (int32_t s = 2; s <= poker::seatCount(); ++s)
        if (netgame::isSeatInPlay(s) && poker::seat(s).inHand == 1) ++others;
    if (others >= 4) a = numeric::round32(a * 0.6);
    else if (others == 3) a = numeric::round32(a * 0.8);
    else if (others == 2) a = numeric::round32(a * 0.9);
    if (poker::seat(1).inHand != 1) a = numeric::round32(a * 0.3);
    const int32_t playing = seatsPlaying();
    if (playing == 2) a = numeric::round32(a * 0.6);
    else if (playing == 3) a = numeric::round32(a * 0.8);
    return a;
}

// --- The situation -------------------------------------------------------------------------------

int32_t confidence(int32_t seat) {
    const TPokerState& p = st();
    const TBetSeat& b = poker::seat(seat);
    const int32_t bb = bigBlind();
    const int32_t toCall = p.currentBet - b.stake;
    const double chips = poker::seatChips(seat);
    const int32_t c = 100 - std::min(30, 5 * raisersInHand() + 3 * raisesOfOthers(seat)) - std::min(20, p.pot / bb) -
                      std::min(20, std::max(0, 2 * toCall - 2 * b.stake) + 2 * (toCall / bb)) -
                      std::min(20, numeric::round32(toCall / (chips + 0.01) * 20)) -
                      std::min(10, numeric::round32(10 - pace() / 10.0));
    // The pace of a long hand would lift it past 100 (and a byte past its range).
    return std::clamp(c, 0, 100);
}

clusterer::TPokerSituation buildSituation(int32_t seat) {
    clusterer::TPokerSituation s;
    const TPokerState& p = st();
    TBetSeat& b = poker::seat(seat);
    const int32_t bb = bigBlind();
    // 1. The seats and the pace.
    const int32_t inHand = poker::seatsInHand();
    const int32_t playing = seatsPlaying();
    // 2. The call.
    const int32_t toCall = p.currentBet - b.stake;
    if (toCall < 0) achtung("A_BRING.b");
    // 3. Both chances.
    double a = 0, bAll = 0;
    winChances(seat, inHand, playing, a, bAll);
    double A = a * 100, B = bAll * 100;
    // 4. The level's blur.
    const int32_t level = seatLevel(seat);
    if (level == 2) {
        const int32_t m = randomInt(28) - 15;
        A = std::clamp(numeric::round32(A + m), 0, 100);
        B = std::clamp(numeric::round32(B + m), 0, 100);
    } else if (level == 1) {
        int32_t m = 0;
        if (rnd() < 0.6) m = randomInt(62) - 35;
        if (A < 21) m += 11;
        if (A > 69) m -= 16;
        if (A > 50) m -= 5;
        m -= 10;
        A = std::clamp(numeric::round32(A + m), 0, 100);
        B = std::clamp(numeric::round32(B + m), 0, 100);
    } else {
        int32_t m = -7 + tensionAdjustment();
        const int32_t steps = cg.gs.stepCounter / 2 + inHand + 1;
        if (steps > 7) m -= 2;
        if (steps == 6) m += 2;
        if (steps < 6) m += 4;
        if (A < 95) {
            A = std::clamp(numeric::round32(A + m), 0, 100);
            B = std::max(0.0, std::min(A, static_cast<double>(numeric::round32(B + m))));
        }
    }
    // 5, 6. How sure the seat is, and the chance it goes by.
    const int32_t conf = confidence(seat);
    const double chance = mixChances(A, B, conf);
    // 7. The record, every figure within its field.
    const double c = std::clamp(chance, 0.0, 100.0) / 100;
    s.chance = static_cast<uint8_t>(clampByte(chance * 255 / 100));
    s.chanceInHand = static_cast<uint8_t>(clampByte(A * 255 / 100));
    s.chanceAll = static_cast<uint8_t>(clampByte(B * 255 / 100));
    s.potBB = clamp16(p.pot / bb, 200);
    s.stakeBB = clamp16(b.stake / bb, 200);
    s.toCallBB = clamp16(toCall / bb, 200);
    s.streetCode = static_cast<uint8_t>(streetOf(knownCards(seat).boardCount) + (toCall >= 0 ? 10 : 0));
    s.confidence = static_cast<uint8_t>(clampByte(conf * 255 / 100.0));
    const int64_t gain = numeric::round64(c * p.pot - (1 - c) * toCall);
    s.gain = clamp16(gain);
    s.relativeGain = clamp16(numeric::round64(bb * ((inHand - 1) * c * 0.5 - (1 - c))));
    if (s.stakeBB < 0) achtung("SetSum.b");
    if (s.toCallBB < 0) achtung("BringSum.b");
    b.cardsValue = static_cast<float>(gain);
    b.winChance = static_cast<float>(s.chance);
    return s;
}

// --- Decisions ------------------------------------------------------------------------------------

bool canAfford(int32_t seat, int32_t extra) {
    const TBetSeat& b = poker::seat(seat);
    return static_cast<int64_t>(poker::seatChips(seat)) >= static_cast<int64_t>(st().currentBet) + extra - b.stake;
}

int32_t seatsAllIn() {
    int32_t k = 0;
    for (int32_t s = 1; s <= poker::seatCount(); ++s)
        if (poker::seat(s).inHand == 1 && poker::seat(s).allIn) ++k;
    return k;
}

namespace {

using D = TPokerDecision;

D make(uint8_t kind, int32_t amount = 0, uint8_t unit = 1) {
    D d;
    d.kind = kind;
    d.amount = amount;
    d.unit = unit;
    return d;
}

int32_t minRaiseBB() {
    return (st().minRaise - 1) / bigBlind() + 1;
}

// A strength 0..6 as a decision: 6 all in, 5..2 raises of 10, 4, 2, 1 big blinds (within the
// smallest raise's limits unless unlimited), 1 a call, else a check or a fold.
D translate(int32_t seat, int32_t l, bool limited) {
    const int32_t minBB = minRaiseBB();
    const int32_t bb = bigBlind();
    auto raise = [&](int32_t r) { return make(D::kRaise, std::max(minBB, r)); };
    if (l >= 6) return make(D::kAllIn);
    if (l >= 5 && (!limited || minBB <= 20) && canAfford(seat, bb * std::max(minBB, 10))) return raise(10);
    if (l >= 4 && (!limited || minBB < 9) && canAfford(seat, bb * std::max(minBB, 4))) return raise(4);
    if (l >= 3 && (!limited || minBB < 5) && canAfford(seat, bb * std::max(minBB, 2))) return raise(2);
    if (l >= 2 && (!limited || minBB < 3) && canAfford(seat, bb * std::max(minBB, 1))) return raise(1);
    if (l >= 1 && canAfford(seat, 0)) return make(D::kCall);
    if (poker::seat(seat).stake == st().currentBet) return make(D::kCall);
    return make(D::kFold);
}

// What the seat keeps after the decision's money.
int64_t remainingAfter(int32_t seat, const D& d) {
    const TBetSeat& b = poker::seat(seat);
    int64_t rest = poker::seatChips(seat);
    if (d.kind == D::kCall || d.kind == D::kRaise) rest -= std::max(0, st().currentBet - b.stake);
    if (d.kind == D::kRaise) rest -= static_cast<int64_t>(d.amount) * (d.unit == 1 ? bigBlind() : 1);
    return rest;
}

// Step 5 of the case-base decision: the bands of the chance add to the raise.
int32_t chanceBands(int32_t g, double c, double a, double F) {
    struct Band {
        double c1, c2, a2, p;
        int32_t base, spread;
    } bands[] = {{68, 62, 76, 0.7, 8, 21}, {63, 56, 72, 0.6, 4, 21}, {58, 50, 65, 0.52, 2, 21},
                 {40, 32, 58, 0.46, 1, 13}, {28, 22, 50, 0.36, 1, 9}};
    for (const Band& b : bands) {
        if (c >= b.c1 || (c >= b.c2 && a >= b.a2)) {
            if (rnd() < F * b.p) g += b.base + randomInt(b.spread);
            break;
        }
    }
    return g;
}

// The case-base decision's steps 1 to 10; answers the code g it ended with.
D afterFlop(int32_t seat, const clusterer::TPokerSituation& s, bool& fallback) {
    const TPokerState& p = st();
    const int32_t level = seatLevel(seat);
    const int32_t bb = bigBlind();
    const double c = s.chance / 2.55, a = s.chanceInHand / 2.55;
    const int32_t street = s.streetCode % 10;
    // 1. The nearest case's action.
    debug += "Nr" + std::to_string(seat) + " - E:" + std::to_string(numeric::round32(s.gain / 10.0)) +
             "%, Win:" + std::to_string(numeric::round32(c)) + "\n";
    clusterer::tClusterer* base = clusterer::caseBase();
    int32_t g = base ? base->findNearest(s, level, seat) : clusterer::kNoAdvice;
    // 2. A beginner halves most raises.
    if (level == 1 && g >= 2 && rnd() < 0.8) g = g == 100 ? randomInt(8) + 4 : numeric::round32(g * 0.5);
    // 3. No advice: the fallback rules.
    if (g == clusterer::kNoAdvice) {
        fallback = true;
        return decideFallback(seat);
    }
    // 4. Aggression by the gain, the street and the raises seen.
    const int32_t G = s.gain;
    double F = 0.85;
    if (G >= bb / 2) {
        F = street == 3 ? 0.6 : street == 4 ? 0.75 : 1.0;
        if (G >= bb) F *= 1.15;
    }
    if (!p.splitLimit) {
        const int32_t r = p.handRaises;
        F -= r >= 7 ? 0.44 : r == 6 ? 0.32 : r == 5 ? 0.2 : r == 4 ? 0.12 : r == 3 ? 0.06 : 0;
    }
    // 5. The chance bands.
    if (g != 100) g = chanceBands(g, c, a, F);
    // 6. A strong seat raises more, more so on the river.
    const double S = street == 3 ? 0.75 : street == 6 ? 1.25 : 1.0;
    if (s.chance >= 43 && s.chanceInHand >= 53 && g >= 1 && g != 100) {
        const double q = S * (bb >= 201 ? 0.2 : 0.3);
        if (rnd() < q) g *= 2;
        else if (rnd() < q) g += 1 + randomInt(6);
        else if (rnd() < q) g += randomInt(5);
    }
    // 7, 8. A seat that cannot even call goes all in unless the base says fold and it loses.
    const int32_t minBB = minRaiseBB();
    if (!canAfford(seat, 0) && (g >= -1 || G >= 0)) g = 100;
    // 9. A beginner calls two raises in five.
    if (level == 1 && g >= 1 && rnd() < 0.4) g = -1;
    // 10. The code as a decision.
    if (g >= 100) return make(D::kAllIn);
    const int32_t r = std::max(minBB, g);
    if (g >= 0 && canAfford(seat, bb * r)) return make(D::kRaise, r);
    if (g == -1 && canAfford(seat, 0)) return make(D::kCall);
    if (poker::seat(seat).stake == p.currentBet) return make(D::kCall);
    return make(D::kFold);
}

}  // namespace

TPokerDecision decidePreflop(int32_t seat) {
    const TPokerState& p = st();
    const int32_t level = seatLevel(seat);
    const int32_t bb = bigBlind();
    const TBetSeat& b = poker::seat(seat);
    double ca = 0, cb = 0;
    winChances(seat, poker::seatsInHand(), seatsPlaying(), ca, cb);
    double A = ca * 100, B = cb * 100;
    // The level's blur.
    if (level == 2) {
        const int32_t m = randomInt(18) - 10;
        A += m, B += m;
    } else if (level == 3) {
        const int32_t t = p.splitLimit ? 0 : tensionAdjustment();
        A += -6 + t;
        B = std::max(0.0, std::min(A, B - 7 + t));
    } else {
        int32_t m = 0;
        if (A > 50) m -= 5;
        if (A < 20) m += 9;
        if (A > 70) m -= 14;
        if (rnd() < 0.6) m = randomInt(56) - 33;
        m -= 4;
        A += m, B += m;
    }
    const double avg = (A + B) / 2;
    double T = 0, R = 1.1;
    if (level == 3) T = seat == 1 || seat == 5 ? 0.02 : 0.08;
    if (level == 1) R = 0.45, T = -0.08;
    const int32_t toCall = p.currentBet - b.stake;
    const int32_t inHand = poker::seatsInHand();
    const bool raised = p.handRaises > 0 || p.anyAllIn;
    int32_t l = 0;
    // 1. After a raise: call with a fair chance, all in against one all in.
    if (raised) {
        if (B >= 48 || A >= 50 || (A >= 45 && toCall <= bb)) l = 1;
        if (p.anyAllIn && toCall >= poker::seatChips(seat))
            if ((A >= 50 && seatsAllIn() == 1) || A >= 60) l = 6;
    } else {
        // 2. Unraised: call by the pace and the seats left.
        const int32_t pc = pace();
        if (pc >= 70 || inHand <= 2) {
            if (avg >= 22 * (1 + T)) l = 1;
        } else if (pc >= 50 || inHand <= 3) {
            if (A >= 29 * (1 + T) || (seat == p.smallBlindSeat && A >= 19 * (1 + T))) l = 1;
        } else if (avg >= 32 * (1 + T) || A >= 42 * (1 + T)) {
            l = 1;
        }
    }
    // 3. The raise bands: the first band that holds draws its outcomes in order.
    const int32_t m = 3 * poker::othersWhoRaised(seat) - 2;
    const bool bandC = avg >= m + 75 || (avg >= m + 70 && A >= m + 80);
    const bool bandE = avg >= m + 70 || (avg >= m + 64 && A >= m + 75);
    const bool bandF = avg >= m + 60 || (avg >= m + 53 && A >= m + 65);
    const bool bandG = avg >= m + 48 || (avg >= m + 43 && A >= m + 56);
    const bool bandH = avg >= m + 40 || (avg >= m + 35 && A >= m + 52);
    struct Outcome {
        int32_t l;
        double p;
    };
    auto draw = [&](std::initializer_list<Outcome> outcomes) {
        for (const Outcome& o : outcomes)
            if (rnd() < o.p) {
                l = o.l;
                return;
            }
    };
    const int32_t raises = p.handRaises;
    const bool afterRaise = raises > 0 && rnd() < 0.7;
    if (bandC) {
        if (afterRaise) draw({{6, R * 0.15}, {4, R * 0.21}, {3, R * 0.32}, {2, R * 0.43}});
        else draw({{4, R * 0.15}, {2, R * 0.21}, {2, R * 0.32}, {1, R * 0.43}});
    } else if (bandE) {
        if (afterRaise) draw({{6, R * 0.05}, {4, R * 0.2}, {3, R * 0.3}, {2, R * 0.4}});
        else draw({{4, R * 0.05}, {3, R * 0.2}, {2, R * 0.3}, {1, R * 0.4}});
    } else if (bandF) {
        const double Q = raises >= 2 ? 0.2 : raises == 1 ? 0.5 : R;
        if (afterRaise) draw({{4, R * 0.1}, {3, R * 0.2}, {2, R * 0.3}});
        else draw({{5, Q * 0.1}, {4, Q * 0.2}, {3, Q * 0.3}});
    } else if (bandG) {
        const double Q = raises >= 2 ? 0.1 : raises == 1 ? 0.3 : R;
        if (afterRaise) draw({{4, R * 0.1}, {3, R * 0.15}, {2, R * 0.3}});
        else draw({{6, Q * 0.18}, {5, Q * 0.2}, {4, Q * 0.3}});
    } else if (bandH) {
        const double Q = raises >= 2 ? 0 : raises == 1 ? 0.2 : R;
        if (afterRaise) draw({{3, R * 0.1}, {2, R * 0.2}});
        else draw({{5, Q * 0.1}, {4, Q * 0.2}});
    }
    // 4. A beginner calls some of its raises.
    if (level == 1 && l >= 2 && rnd() < 0.3) l = 1;
    // 5. The strength as a decision.
    return translate(seat, l, true);
}

TPokerDecision decideFallback(int32_t seat) {
    const TPokerState& p = st();
    const int32_t bb = bigBlind();
    const TBetSeat& b = poker::seat(seat);
    const double A = winProbability(seat, poker::seatsInHand() - 1, false) * 100;
    const double B = winProbability(seat, seatsPlaying() - 1, false) * 100;
    const int32_t conf = confidence(seat);
    const double c = mixChances(A, B, conf);
    const int32_t toCall = p.currentBet - b.stake;
    const int32_t street = streetOf(knownCards(seat).boardCount);
    int32_t l = c >= 95 ? 6 : c >= 90 ? 5 : c >= 80 ? 4 : c >= 72 ? 3 : c >= 65 ? 2 : c >= 50 ? 1 : 0;
    if (p.handRaises == 0 && ((c >= 30 && toCall <= bb) || (c >= 40 && toCall <= 2 * bb))) l = 1;
    if (l >= 2) {
        if (street == 3 && 100 * rnd() > 0.6 * c) {
            l = 1;
            if (100 * rnd() > 0.7 * c) l -= 1;
        }
        // By how sure the seat is.
        if (conf >= 70 && c >= 60) {
            for (int32_t add : {3, 2, 1})
                if (rnd() < 0.8) l += add;
        } else if (conf >= 50 && c >= 40) {
            for (int32_t add : {2, 1})
                if (rnd() < 0.8) l += add;
        } else if (conf >= 30 && c >= 20) {
            if (rnd() < 0.8) l += 1;
        }
        if (l >= 2 && rnd() < 0.1) l -= 1;
    }
    if (rnd() < 0.3) l = 1;
    if (street == 4) {
        l = c >= 90 ? 6 : c >= 84 ? 5 : c >= 75 ? 4 : c >= 68 ? 3 : c >= 60 ? 2 : c >= 50 ? 1 : 0;
        if (l < 2) {
            if (rnd() < 0.9) l += 1;
        } else if (rnd() < 0.12) {
            l -= 1;
        } else if (rnd() < 0.9) {
            l += 2;
        } else if (rnd() < 0.8) {
            l += 1;
        }
    }
    l = std::min(l, 6);
    const std::string line = "Nr" + std::to_string(seat) + " - G:" + std::to_string(l) +
                             ", Win:" + std::to_string(numeric::round32(c));
    debug += line + "\n";
    appseam::logMessage(line);
    return translate(seat, l, false);
}

TPokerDecision decide(int32_t seat) {
    const TPokerState& p = st();
    const int32_t bb = bigBlind();
    const TBetSeat& b = poker::seat(seat);
    const bool preflopStreet = knownCards(seat).boardCount < 3;
    D d;
    clusterer::TPokerSituation s;
    bool fallback = false;
    if (!preflopStreet) {
        // Steps 1 to 10.
        s = buildSituation(seat);
        d = afterFlop(seat, s, fallback);
    } else {
        // 11. The rule tables, then the situation: a fair gain calls a raise.
        d = decidePreflop(seat);
        s = buildSituation(seat);
        const double c = s.chance / 2.55;
        const int32_t G = s.gain;
        if (p.handRaises > 0 && d.kind == D::kFold && canAfford(seat, 0) &&
            ((G >= 1 && c >= 48) || (G >= bb && c >= 38) || (G >= 2 * bb && c >= 28)))
            d = make(D::kCall);
    }
    const double c = s.chance / 2.55;
    const int32_t G = s.gain;
    // 12. After the flop: too little left to bet is all in.
    if (!preflopStreet && (d.kind == D::kRaise || d.kind == D::kCall || d.kind == D::kFold) &&
        remainingAfter(seat, d) < bb)
        d = make(D::kAllIn);
    // 13. Nobody left to raise against.
    if (d.kind == D::kRaise && poker::allOthersAllIn(seat)) d = make(D::kCall);
    // 14. Loose calls after the flop.
    if (!preflopStreet && d.kind == D::kFold && canAfford(seat, 0)) {
        const double t = 3 * poker::othersWhoRaised(seat) + p.handRaises - 4;
        const int32_t h = s.chanceInHand;
        const bool call = c >= t + 44 || (c >= t + 36 && h >= 49) ||
                          (G >= -10 * bb && (c >= t + 40 || (c >= t + 32 && h >= 46))) ||
                          (G >= -4 * bb && (c >= t + 36 || (c >= t + 30 && h >= 43))) ||
                          (G >= -2 * bb && (c >= t + 22 || (c >= t + 18 && h >= 36))) ||
                          (G >= -bb && (c >= t + 18 || (c >= t + 15 && h >= 28))) ||
                          (G >= 0 && (c >= t + 11 || (c >= t + 8 && h >= 25))) || s.chance >= 0.7 * 255 ||
                          s.chanceAll >= 0.6 * 255;
        if (call) d = make(D::kCall);
    }
    // 15. Into units, within what the seat may do.
    if (d.kind == D::kRaise && d.unit == 1) d = make(D::kRaise, d.amount * bb, 3);
    if (d.kind == D::kAllIn && !b.mayAllIn) d = b.mayRaise ? make(D::kRaise, p.raiseLimit, 3) : make(D::kCall);
    if (d.kind == D::kRaise) {
        d.amount = std::min(d.amount, p.raiseLimit);
        if (p.splitLimit && !b.mayRaise) d = make(D::kCall);
    }
    // 16. Not the whole stack for a poor gain.
    const int32_t toCall = p.currentBet - b.stake;
    if (G <= bb && s.toCallBB >= 3 && static_cast<int64_t>(s.toCallBB) * bb + b.stake >= p.startingStack / 4 &&
        (d.kind == D::kCall || d.kind == D::kRaise) && toCall > 0 && !(c > 48 && s.chanceInHand / 2.55 > 68))
        d = make(D::kFold);
    // 17. A stack below a big blind goes in whole.
    if (b.mayAllIn) {
        const int64_t rest = remainingAfter(seat, d);
        if (rest >= 1 && rest < bb) d = make(D::kAllIn);
        else if (rest >= 1 && rest < 2 * bb && p.blindInterval > 0 && (cg.gs.gamesPlayed + 1) % p.blindInterval == 0)
            d = make(D::kAllIn);
    }
    (void)fallback;  // the fallback ran inside afterFlop; the later steps apply to it alike
    return d;
}

void aiStep() {
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > poker::seatCount()) return;
    const TPokerState& p = st();
    const int32_t bb = bigBlind();
    const D d = decide(seat);
    // The answer codes the open decision offers: a call that costs nothing is the check.
    bool offersCheck = false;
    for (int32_t i = 1; i <= 8; ++i)
        if (cg.gs.bl.choiceValues[i] == poker::kCheck) offersCheck = true;
    int32_t code = poker::kFold, amount = 0;
    switch (d.kind) {
        case D::kRaise:
            code = poker::kRaise;
            amount = d.unit == 1 ? d.amount * bb : d.amount;
            break;
        case D::kAllIn:
            code = poker::kAllIn;
            amount = 1;
            break;
        case D::kCall:
        case D::kCheck:
            code = offersCheck ? poker::kCheck : poker::kCall;
            break;
        default:
            // A fold where nothing is to pay is a check.
            code = poker::seat(seat).stake == p.currentBet && offersCheck ? poker::kCheck : poker::kFold;
            break;
    }
    // A remark on the raise, now and then.
    const int32_t inHand = poker::seatsInHand();
    const bool raising = d.kind == D::kRaise || d.kind == D::kAllIn;
    const int32_t paid = d.kind == D::kAllIn ? poker::seatChips(seat)
                         : d.kind == D::kCall ? p.currentBet - poker::seat(seat).stake
                                              : amount;
    const int32_t raisedBB = paid / bb;
    if (inHand >= 2 && raisedBB >= 2 && ((raising && rnd() < 0.2) || (d.kind == D::kCall && rnd() < 0.15))) {
        const int32_t bonus = raisedBB >= 30 ? 10 : raisedBB >= 25 ? 8 : raisedBB >= 20 ? 5 : raisedBB >= 10 ? 2
                              : raisedBB >= 8 ? 0 : raisedBB >= 6 ? -5 : raisedBB >= 4 ? -10 : 0;
        poker::npcComment(inHand > 2 ? 38 : 37, seat, std::min(100, 85 + bonus));
    }
    movesink::submitMove(movesink::mkAnswer, amount, code);
}

// --- The case base in the hand ---------------------------------------------------------------------

namespace {

// The acting seat's situation while the base records, until its action comes.
clusterer::TClusterCase pending;
bool hasPending = false;

bool recording() {
    const clusterer::tClusterer* base = clusterer::caseBase();
    return base && base->active && base->mode >= clusterer::kComputerWinners && base->mode <= clusterer::kHumanWins;
}

}  // namespace

void situationBeforeDecision(int32_t seat) {
    if (!recording() || hasPending || seat < 1 || seat > poker::seatCount()) return;
    if (poker::seat(seat).inHand != 1 || cg.gs.phase != 4) return;
    pending.situation = buildSituation(seat);
    pending.seat = static_cast<int16_t>(seat);
    hasPending = true;
}

void actionTaken(int32_t code) {
    if (!hasPending) return;
    hasPending = false;
    clusterer::tClusterer* base = clusterer::caseBase();
    if (!base) return;
    pending.action = static_cast<int16_t>(std::clamp(code, -2, 100));
    base->addObservation(pending);
}

void learnFromHand() {
    clusterer::tClusterer* base = clusterer::caseBase();
    if (!base) return;
    const int32_t n = poker::seatCount();
    for (int32_t s = 1; s <= n; ++s)
        if (poker::seat(s).winner && poker::seat(s).won > 0) base->mergeObservations(s, false);
    base->mergeObservations(0, true);
    if (base->pruneWhilePlaying)
        for (int32_t s = 1; s <= n; ++s)
            if (poker::seatInGame(s) && poker::seat(s).won <= 0) base->forgetSeatCases(s);
    // The next hand starts with nothing buffered and no case used.
    startHand();
}

int32_t observationOf(int32_t code, int32_t amount) {
    const TPokerState& p = st();
    const int32_t seat = cg.gs.akspieler;
    const int32_t chips = poker::seatChips(seat);
    const int32_t toCall = p.currentBet - poker::seat(seat).stake;
    // As the table takes the answer: a raise of nothing is a call, a raise or call the seat
    // cannot pay in full its all in.
    if (code == poker::kRaise && amount < 1) code = poker::kCall;
    if (code == poker::kRaise && static_cast<int64_t>(toCall) + amount >= chips) code = poker::kAllIn;
    if (code == poker::kCall && toCall > chips) code = poker::kAllIn;
    switch (code) {
        case poker::kFold:
        case poker::kCheck:
            return clusterer::kFoldOrCheck;
        case poker::kCall:
            return clusterer::kCallCode;
        case poker::kRaise:
            return std::min(100, (toCall + amount) / bigBlind());
        default:
            return clusterer::kAllInCode;
    }
}

void startHand() {
    hasPending = false;
    if (clusterer::tClusterer* base = clusterer::caseBase()) base->clearHand();
}

// --- Developer commands ---------------------------------------------------------------------------

namespace {

std::string percent2(double x) {
    return doppelkopf::percentText(numeric::round64(std::fmax(0.0, x) * 1e6), 1000000, 2);
}

void (*earlierAction)(int32_t, int32_t) = nullptr;

void (*earlierObserver)(int32_t, int32_t, int32_t) = nullptr;

// A taken answer of the seat whose situation is kept goes to the base's buffer.
void onObserveMove(int32_t kind, int32_t a, int32_t b) {
    if (kind == movesink::mkAnswer && cg.gs.akspieler == pending.seat) actionTaken(observationOf(b, a));
    if (earlierObserver) earlierObserver(kind, a, b);
}

void onDecisionAction(int32_t action, int32_t arg) {
    if (action == decisionfacts::kPokerSituation) {
        situationBeforeDecision(arg);
        return;
    }
    if (earlierAction) earlierAction(action, arg);
}

}  // namespace

std::string testCaseText() {
    cg.gs.akspieler = 4;
    clearDebugText();
    winProbability(1, 1, true);
    const std::string one = debug;
    clearDebugText();
    winProbability(1, 3, true);
    const std::string three = debug;
    return "Testfall1: " + one + "\n\n3-GEGENSPIELER:" + three;
}

std::string logWinOddsTiming() {
    const int32_t seat = cg.gs.akspieler;
    const int32_t inHand = poker::seatsInHand() - 1, inGame = poker::seatsInGame() - 1;
    uint32_t start = platform::ticks();
    const double c1 = winProbability(seat, inHand, false);
    const double c2 = winProbability(seat, inGame, false);
    const uint32_t ms2 = platform::ticks() - start;
    start = platform::ticks();
    double a = 0, b = 0;
    winChances(seat, inHand + 1, inGame + 1, a, b);
    const uint32_t ms3 = platform::ticks() - start;
    const std::string nl = "\n\r";
    return "GETWKT2.1: " + std::to_string(inHand) + ": " + percent2(c1) + nl + "GETWKT2.2: " + std::to_string(inGame) +
           ": " + percent2(c2) + nl + std::to_string(ms2) + " ms" + nl + "GETWKT3.1: " + std::to_string(inHand) + ": " +
           percent2(a) + nl + "GETWKT3.2: " + std::to_string(inGame) + ": " + percent2(b) + nl + std::to_string(ms3) +
           " ms";
}

void casePanelCommand(const std::string& command) {
    clusterer::tClusterer* base = clusterer::caseBase();
    if (!base) return;
    if (command == "!on") base->learn();
    else if (command == "!off") base->stop();
    else if (command == "!pon") base->pruneWhilePlaying = 1;
    else if (command == "!poff") base->pruneWhilePlaying = 0;
    else if (command == "!reset") base->clear();
    else if (command == "!save") base->saveToFile(base->fileName);
}

void registerRoles() {
    loadPreflopTable();
    gameentry::Roles r = gameentry::registered(gameid::kPoker);
    r.aiStep = aiStep;
    if (r.decisionAction != onDecisionAction) earlierAction = r.decisionAction;
    r.decisionAction = onDecisionAction;
    if (r.observeMove != onObserveMove) earlierObserver = r.observeMove;
    r.observeMove = onObserveMove;
    gameentry::registerGame(gameid::kPoker, r);
}

}  // namespace pokerki
