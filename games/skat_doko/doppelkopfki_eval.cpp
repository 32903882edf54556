// Doppelkopf's computer player: every seat's hand read once per game before the reservations,
// for the normal game and for every solo type the rules allow.
#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "games/skat_doko/doppelkopfki_internal.h"

namespace doppelkopfki {

namespace dk = doppelkopf;

namespace {

bool leadingFlag = false;         // the evaluated seat leads the first trick (in this pass)
int32_t passE = 0, passF = 0, passG = 0;

// Uniform integer in lo..hi from the program's one generator.
int32_t noise(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(hi - lo + 1)));
}

bool noNoise() {
    return onHumanSide() || seatLevel() == 3;
}

int32_t strengthNoise(int32_t value) {
    if (noNoise()) return value;
    if (seatLevel() == 1)
        value += noise(-7, 6);
    else
        value += noise(-5, 4);
    return std::clamp(value, 0, 100);
}

int32_t plainCount(const THand& hand, int32_t suit) {
    int32_t n = 0;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (!dk::isTrump(hand.k[i]) && hand.k[i].suit == suit) ++n;
    return n;
}

// The trump suit of a suit solo; 0 otherwise.
int32_t trumpSuit() {
    const int32_t t = st().gameType;
    return t >= dk::kKreuzSolo && t <= dk::kKaroSolo ? t : 0;
}

}  // namespace

bool onHumanSide() {
    const int32_t seat = cg.gs.akspieler;
    if (seat == 1 || !validSeat(seat) || cg.seats[1].kind == kSeatComputer) return false;
    const TCardCode q = skat_1::makeCard(kRankQueen, kKreuz);
    THand mine, human;
    handOf(seat, mine);
    handOf(1, human);
    return countOf(mine, q) == countOf(human, q);
}

int32_t soloMargin() {
    return seatLevel() == 3 ? 8 : 0;
}

int32_t trumpStrength(const THand& hand) {
    const THand& list = st().trumps;
    const int32_t t = list.anz;
    double sum = 0;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        if (!dk::isTrump(c) || t == 0) continue;
        int32_t h = 0;
        for (int32_t j = 1; j <= t; ++j)
            if (priority(list.k[j]) > priority(c)) ++h;
        // With one trump in the list nothing ranks above it: the term counts nothing.
        const double above = t > 1 ? static_cast<double>(h) / (t - 1) : 0.0;
        sum += (2 - above) / t / 1.5;
    }
    int32_t value = numeric::round32(sum * 100);
    const TCardCode ace = skat_1::makeCard(kRankAce, kKaro);
    if (dk::schweinInNormalGame() && countOf(hand, ace) >= 2)
        value += 20;
    else
        value -= 3;
    return strengthNoise(std::clamp(value, 0, 100));
}

int32_t sideStrength(const THand& hand) {
    const int32_t skip = trumpSuit();
    double sum = 0;
    int32_t suits = 0;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        if (suit == skip) continue;
        ++suits;
        int32_t a = 0, z = 0, n = 0;
        double r = 0;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode c = hand.k[i];
            if (dk::isTrump(c) || c.suit != suit) continue;
            ++n;
            if (c.rank == kRankAce) {
                ++a;
                const double s = standChance(c);
                r += s > 0.85 ? 5 : s > 0.78 ? 4 : s > 0.72 ? 3 : 0;
            }
            if (c.rank == kRank10) ++z;
        }
        double v;
        if (n == 0) {
            v = st().gameType == dk::kFleischlos ? (leadingFlag ? 0.4 : 0.2) : 1.0;
        } else if (leadingFlag) {
            const int32_t ri = static_cast<int32_t>(r);
            if (ri >= 9)
                v = 1.0;
            else if (ri == 8)
                v = 0.9;
            else if (ri >= 5)
                v = 0.85;
            else if (ri == 4)
                v = 0.78;
            else if (ri == 3)
                v = 0.64;
            else if (a + z == n)
                v = 0.3 - (a + z) / 10.0;
            else if (a == 0)
                v = 0;
            else
                v = 0.3;
        } else {
            if (n <= 3 && a == 2)
                v = 1.0;
            else if (a + z >= 2 && n >= 3)
                v = 0.5;
            else if (a + z == n)
                v = 0;
            else
                v = 0.2;
        }
        sum += v;
    }
    const int32_t value = suits == 0 ? 0 : numeric::round32(sum / suits * 100);
    return strengthNoise(std::clamp(value, 0, 100));
}

int32_t defenceLevel(int32_t type, int32_t d, int32_t p) {
    if (type == dk::kFleischlos) return p >= 60 ? 3 : p >= 50 ? 2 : p >= 40 ? 1 : 0;
    const int32_t q = d + p;
    auto reaches = [&](double f) {
        return q >= numeric::round32(f * passG) && p >= numeric::round32(f * passE) && d >= numeric::round32(f * passF);
    };
    if (reaches(1.1)) return 4;
    if (reaches(1.0)) return 3;
    if (reaches(0.85)) return 2;
    if (reaches(0.65)) return 1;
    return 0;
}

namespace {

// Steps 1..8 of the normal game's value; the parts go into the seat record.
int32_t normalValue(int32_t seat, const THand& hand, TDokoSeat& r) {
    const int32_t leader = dk::seatAfter(cg.gs.startPlayer, 1);
    int32_t queens = 0, aces = 0, voids = 0, doubles = 0, trumpPts = -12;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        if (isClubQueen(c)) queens += 4;
        if (isHeartTen(c)) queens += 5;
        if (c.rank == kRankAce) {
            const double s = standChance(c);
            aces += s > 0.85 ? 5 : s > 0.75 ? 4 : 0;
        }
        if (dk::isTrump(c)) trumpPts += isHeartTen(c) || c.rank == kRankQueen ? 4 : c.rank == kRankJack ? 3 : 2;
    }
    bool anyVoid = false;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        // A suit counts its plain cards: Karo holds none in the normal game.
        const int32_t n = plainCount(hand, suit);
        if (n == 0) {
            voids += 5;
            anyVoid = true;
        }
        int32_t suitAces = 0, suitTens = 0;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode c = hand.k[i];
            if (dk::isTrump(c) || c.suit != suit) continue;
            if (c.rank == kRankAce) ++suitAces;
            if (c.rank == kRank10) ++suitTens;
        }
        if (n == 1 && suitAces == 1) doubles += 1;
        if (n == 2 && suitAces == 2) doubles += 1;
        if (n == 2 && suitAces == 1 && suitTens == 1) doubles += 1;
    }
    if (anyVoid && leader == seat) voids += 2;
    trumpPts = numeric::round32(std::max(trumpPts, 0) / 2.0);
    r.aiQueenTenPoints = queens;
    r.aiAcePoints = aces;
    r.aiVoidPoints = voids;
    r.aiDoubletonPoints = doubles;
    r.aiTrumpPoints = trumpPts;
    r.aiTrumpValue = trumpPts + queens;
    r.aiSideValue = voids + doubles + aces;
    int32_t value = r.aiTrumpValue + r.aiSideValue;
    int32_t weak = 0;
    for (int32_t t : {15, 13, 11, 9, 7})
        if (r.aiTrumpValue < t) ++weak;
    for (int32_t t : {12, 10, 8, 6})
        if (r.aiSideValue < t) ++weak;
    r.aiWeakness = weak;
    static const double kFactor[8] = {1.0, 0.92, 0.84, 0.76, 0.68, 0.6, 0.5, 0.4};
    value = numeric::round32(value * kFactor[std::min(weak, 7)]);
    if (value > 26) {
        int32_t second = 0;
        for (int32_t t : {19, 18, 17})
            if (r.aiTrumpValue < t) ++second;
        for (int32_t t : {15, 13})
            if (r.aiSideValue < t) ++second;
        static const double kSecond[6] = {1.0, 0.94, 0.86, 0.78, 0.72, 0.64};
        value = std::max(26, numeric::round32(value * kSecond[std::min(second, 5)]));
    }
    return value;
}

int32_t strengthOf(int32_t value) {
    return value >= 56 ? 5 : value >= 48 ? 4 : value >= 40 ? 3 : value >= 27 ? 2 : value >= 23 ? 1 : 0;
}

// The games until the seat is due for its mandatory solo, -1 when never within the interval.
int32_t gamesUntilDue(int32_t seat) {
    const int32_t interval = std::max(0, st().options.mandatoryInterval);
    for (int32_t k = 0; k <= interval; ++k)
        if (dk::mandatorySoloSeat(k) == seat) return k;
    return -1;
}

int32_t urgencyOf(int32_t k) {
    if (k == 1) return 15;
    if (k == 2) return 11;
    if (k == 3) return 9;
    if (k == 4 || k == 5) return 7;
    if (k >= 6 && k <= 8) return 5;
    if (k >= 9 && k <= 12) return 4;
    if (k >= 13 && k <= 16) return 3;
    if (k >= 17 && k <= 20) return 2;
    if (k >= 21 && k <= 24) return 1;
    return -1;
}

bool soloAllowed(int32_t type) {
    const TDokoOptions& o = st().options;
    switch (type) {
        case dk::kJackSolo:
            return o.jackSolo != 0;
        case dk::kQueenSolo:
            return o.queenSolo != 0;
        case dk::kJackQueenSolo:
            return o.jackQueenSolo != 0;
        case dk::kFleischlos:
            return o.fleshlessSolo != 0 && !st().schweinAnnounced;
        default:
            return type >= 1 && type <= 4 && o.suitSolo != 0;
    }
}

void evaluateSolos(int32_t seat, const THand& hand, TDokoSeat& r) {
    TDoppelkopfState& d = st();
    const int32_t level = seatLevel();
    const bool leads = dk::seatAfter(cg.gs.startPlayer, 1) == seat;
    int32_t bestTotal = -1, forcedBest = -1000000;
    r.aiChosenSolo = 0;
    r.aiForcedSolo = 0;
    for (int32_t t = 1; t <= 8; ++t)
        r.aiDefence[t] = r.aiSoloist[t] = 0;
    for (int32_t pass = 1; pass <= 2; ++pass) {
        leadingFlag = leads;
        if (d.options.soloLeader == 1) leadingFlag = pass == 1;
        if (d.options.soloLeader == 3) leadingFlag = false;
        int32_t e = leadingFlag ? 42 : 59, f = leadingFlag ? 72 : 79, g = leadingFlag ? 145 : 154;
        if (level >= 2) {
            e += 4;
            f += 4;
            g += 2;
        }
        if (d.options.mandatorySolo && !d.seats[seat].soloPlayed) {
            const int32_t k = gamesUntilDue(seat);
            if (level == 3 && d.options.mandatoryInterval <= 32) {
                const int32_t de = k > 7 ? 4 : k > 4 ? 2 : 1, dg = k > 7 ? 5 : k > 4 ? 2 : 1;
                e -= de;
                f -= de;
                g -= dg;
            }
            double u = urgencyOf(k);
            if (level >= 2) {
                u *= 1.2;
                e -= numeric::round32(u);
                f -= numeric::round32(0.7 * u);
                g -= numeric::round32(0.7 * u);
            }
        }
        passE = e;
        passF = f;
        passG = g;
        const int32_t raise = level <= 2 ? 1 : 0;
        const int32_t ae = e + 2 * raise, af = f + 2 * raise, ag = g + 4 * raise;
        auto soloistLevel = [&](int32_t dv, int32_t pv, int32_t qv) {
            int32_t lv = 0;
            if (dv >= af + 4 && pv >= ae + 15 && qv > ag + 8) lv = 1;
            if (dv >= af + 10 && pv >= ae + 27 && qv > ag + 18) lv = 2;
            if (dv >= af + 16 && pv >= ae + 35 && qv > ag + 26) lv = 3;
            return lv;
        };
        for (int32_t type = 1; type <= 8; ++type) {
            if (!soloAllowed(type)) continue;
            d.gameType = type;
            dk::buildTrumpList();
            const int32_t dv = trumpStrength(hand), pv = sideStrength(hand), qv = dv + pv;
            if (pass == 2) {
                r.aiDefence[type] = static_cast<uint8_t>(defenceLevel(type, dv, pv));
                continue;
            }
            if (type == dk::kJackSolo || type == dk::kQueenSolo || type == dk::kJackQueenSolo) {
                if (dv >= f && pv >= e + soloMargin() && qv > g && qv > bestTotal) {
                    r.aiChosenSolo = type;
                    bestTotal = qv;
                    r.aiSoloist[type] = static_cast<uint8_t>(soloistLevel(dv, pv, qv));
                }
                if (qv > forcedBest) {
                    forcedBest = qv;
                    r.aiForcedSolo = type;
                }
            } else if (type == dk::kFleischlos) {
                if ((((e + f + 4) / 2.0 <= pv && leadingFlag) || pv >= f - 3) && bestTotal < 158)
                    r.aiChosenSolo = type;
                int32_t lv = 0;
                if (leadingFlag)
                    lv = pv > 99 ? 4 : pv > 89 ? 3 : pv > 79 ? 2 : pv > 69 ? 1 : 0;
                else
                    lv = pv > 94 ? 2 : pv > 84 ? 1 : 0;
                r.aiSoloist[type] = static_cast<uint8_t>(lv);
                if (numeric::round32(1.5 * pv) > forcedBest) {
                    forcedBest = numeric::round32(1.5 * pv);
                    r.aiForcedSolo = type;
                }
            } else {
                if (dv >= f && pv >= e && qv > g && qv > bestTotal) {
                    r.aiChosenSolo = type;
                    bestTotal = qv;
                    r.aiSoloist[type] = static_cast<uint8_t>(soloistLevel(dv, pv, qv));
                }
                if (pv + numeric::round32(1.1 * dv) > forcedBest) {
                    forcedBest = pv + numeric::round32(1.1 * dv);
                    r.aiForcedSolo = type;
                }
            }
        }
    }
    d.gameType = dk::kNormal;
    dk::buildTrumpList();
    leadingFlag = false;
}

}  // namespace

int32_t normalHandValue(int32_t seat) {
    if (!validSeat(seat)) return 0;
    const int32_t saved = cg.gs.akspieler;
    cg.gs.akspieler = seat;
    buildCardModel(seat);
    THand hand;
    handOf(seat, hand);
    TDokoSeat scratch;
    const int32_t v = normalValue(seat, hand, scratch);
    cg.gs.akspieler = saved;
    return v;
}

void evaluateHand(int32_t seat) {
    if (!validSeat(seat)) return;
    TDoppelkopfState& d = st();
    const int32_t saved = cg.gs.akspieler;
    const int32_t savedType = d.gameType;
    cg.gs.akspieler = seat;
    d.gameType = dk::kNormal;
    dk::buildTrumpList();
    buildCardModel(seat);
    THand hand;
    handOf(seat, hand);
    TDokoSeat& r = d.seats[seat];
    int32_t value = normalValue(seat, hand, r);
    if (!noNoise()) value += seatLevel() == 1 ? noise(-2, 1) : noise(-1, 0);
    r.aiHandValue = value;
    r.aiStrength = strengthOf(value);
    evaluateSolos(seat, hand, r);
    if (r.aiChosenSolo != 0) r.aiStrength = 0;
    d.gameType = savedType;
    dk::buildTrumpList();
    cg.gs.akspieler = saved;
}

void evaluateReservations() {
    for (int32_t s = 1; s <= 4; ++s) {
        if (st().seats[s].aiEvaluated) continue;
        evaluateHand(s);
        skat::rebuildHandList(s);
        st().seats[s].aiEvaluated = 1;
    }
}

}  // namespace doppelkopfki
