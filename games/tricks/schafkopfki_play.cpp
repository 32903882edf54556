// Schafkopf's computer player: the card choice. Leading in an ordinary game follows a few rules;
// every other card is scored from the chance that the trick ends the way the seat wants, the
// points at stake and what it costs in high trumps.
#include <algorithm>
#include <cstdio>

#include "controller/central.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki.h"
#include "games/tricks/schafkopfki_internal.h"

namespace schafkopfki {

namespace sk = schafkopf;

namespace {

std::vector<Candidate> theCandidates;
std::string labels[5];

int32_t viewer() {
    return model().viewer;
}

// The legal cards, the highest first (ties keep their order).
THand sortedLegal() {
    THand l = model().legal;
    std::stable_sort(&l.k[1], &l.k[1] + std::clamp<int32_t>(l.anz, 0, 8),
                     [](const TCardCode& a, const TCardCode& b) { return priority(a) > priority(b); });
    return l;
}

// The running trick with c added as the viewer's card.
THand trickWith(const TCardCode& c) {
    THand t = skat_1::currentTrick;
    t.anz = static_cast<int16_t>(std::clamp<int32_t>(t.anz, 0, 3));
    TCardCode card = plain(c);
    card.id = static_cast<int16_t>(viewer());
    skat_1::handaddk(t, card);
    return t;
}

bool isBettel() {
    return st().game.type == sk::kBettel;
}

bool isRamsch() {
    return st().game.type == sk::kRamsch;
}

std::string fixed(double x, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, x);
    return text;
}

}  // namespace

std::vector<Candidate>& candidates() {
    return theCandidates;
}

const std::string& debugLabel(int32_t n) {
    return labels[std::clamp(n, 0, 4)];
}

// --- Chances on the trick ------------------------------------------------------------------------

double chanceNotBeaten(int32_t seat, const TCardCode& led, const TCardCode& best) {
    const bool lt = sk::isTrump(led), bt = sk::isTrump(best);
    if (lt && bt) return 1 - chanceHigherCard(seat, best);
    if (!lt && bt) return 1 - chanceLacksCard(seat, suitClass(led)) * chanceHigherCard(seat, best);
    if (!lt && !bt && best.suit == led.suit)
        return (1 - chanceHoldsAndLacks(seat, suitClass(led), 6)) * (1 - chanceHigherCard(seat, led));
    return 0;
}

double chanceOnlyTrumps(int32_t seat) {
    if (isBettel()) return 0;
    double p = 1;
    for (int32_t suit = 1; suit <= 4; ++suit)
        p *= chanceLacksCard(seat, suit);
    return p;
}

double chanceStaysUnder(int32_t seat, const TCardCode& best) {
    double p = 1 - (1 - chanceLowerCard(seat, best)) * chanceHigherCard(seat, best);
    if (!sk::isTrump(best)) p *= 1 - chanceOnlyTrumps(seat);
    return p;
}

bool surelyOwnParty(int32_t seat) {
    const Model& m = model();
    if (seat == m.viewer) return true;
    if (m.single) return sameParty(seat, m.viewer, m.viewer);
    return m.knownPartner != 0 && seat == m.knownPartner;
}

bool probablyOwnParty(int32_t seat) {
    return surelyOwnParty(seat) || (seat != 0 && seat == model().guessedPartner);
}

// --- Lead helpers -----------------------------------------------------------------------------------

int32_t cheapestCard(bool avoidTrumps) {
    const THand l = sortedLegal();
    int32_t best = 0, bestCost = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
        const int32_t cost = sk::cardPoints(l.k[i]) + (avoidTrumps && sk::isTrump(l.k[i]) ? 50 : 0);
        if (best == 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

int32_t highestCard() {
    const THand l = sortedLegal();
    int32_t best = 0;
    for (int32_t i = 1; i <= l.anz; ++i)
        if (best == 0 || priority(l.k[i]) > priority(l.k[best])) best = i;
    return best;
}

int32_t lowestCard() {
    const THand l = sortedLegal();
    int32_t best = 0;
    for (int32_t i = 1; i <= l.anz; ++i)
        if (best == 0 || priority(l.k[i]) < priority(l.k[best])) best = i;
    return best;
}

int32_t countTopCards() {
    const THand l = sortedLegal();
    int32_t n = 0;
    for (int32_t i = 1; i <= l.anz; ++i)
        if (higherUnseen(l.k[i], true) == 0) ++n;
    return n;
}

int32_t kingFirstLead() {
    const THand l = sortedLegal();
    int32_t best = 0, bestValue = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
        const int32_t r = l.k[i].rank;
        const int32_t value = r == kRankKing ? 106 : (r == kRankQueen || r == kRankJack) ? 56 : 6;
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

int32_t partnerRuffLead() {
    const Model& m = model();
    const int32_t partner = m.guessedPartner;
    // Without a guessed partner there is nobody to ruff for us.
    if (!validSeat(partner)) return 0;
    const THand l = sortedLegal();
    int32_t best = 0, bestValue = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
        const TCardCode c = l.k[i];
        const int32_t cls = suitClass(c);
        double e = chanceLacksCard(partner, cls);
        for (int32_t s = 1; s <= 4; ++s) {
            if (s == m.viewer || s == partner) continue;
            const double lacks = chanceLacksCard(s, cls);
            if (lacks <= 0.5) continue;
            if (!m.knownPartnerLast && s == sk::seatAfter(partner, 1)) e = 0;
            e = (lacks > e ? 0 : e) - 0.2;
        }
        int32_t value = 0;
        if (e > 0.6) value = numeric::round32(100 * e) + (e <= 0.8 ? -sk::cardPoints(c) : sk::cardPoints(c));
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

int32_t trumpDrawLead() {
    const THand l = sortedLegal();
    int32_t tops = 0, trumps = 0;
    for (int32_t i = 1; i <= l.anz; ++i)
        if (higherUnseen(l.k[i], true) == 0) ++tops;
    const THand& unseen = model().unseen;
    for (int32_t i = 1; i <= unseen.anz; ++i)
        if (sk::isTrump(unseen.k[i])) ++trumps;
    const bool manyTops = tops >= trumps / 2 || tops > 2;
    int32_t best = 0, bestValue = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
        const TCardCode c = l.k[i];
        const int32_t over = higherUnseen(c, true);
        int32_t value = priority(c);
        if (sk::isTrump(c) && (c.rank == kRankQueen || c.rank == kRankJack)) value += 1;
        if (!manyTops && over == 1) value += 2;
        if (!manyTops && over == 2) value += 1;
        if (best == 0 || value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    if (best == 0) return 0;
    // The lowest card of the same run does the same work.
    const int32_t over = higherUnseen(l.k[best], true), cls = suitClass(l.k[best]);
    for (int32_t i = 1; i <= l.anz; ++i)
        if (suitClass(l.k[i]) == cls && higherUnseen(l.k[i], true) == over) best = std::max(best, i);
    return best;
}

// --- Candidate chances --------------------------------------------------------------------------------

namespace {

// Ramsch, and the Bettel declarer: the chance that the seat itself takes the trick.
double ownTakeChance(const TCardCode& c, int32_t w, const TCardCode& b, std::string& reason) {
    const Model& m = model();
    const int32_t v = m.viewer, n = m.cardsInTrick;
    const int32_t next = sk::seatAfter(v, 1), last = m.lastSeat;
    const TCardCode led = n == 0 ? c : skat_1::currentTrick.k[1];
    const bool ofLed = suitClass(b) == suitClass(led);
    auto free = [&](int32_t x) {  // x need not take it over
        double p = 1 - (1 - chanceLowerCard(x, b)) * chanceHigherCard(x, b);
        if (!sk::isTrump(b)) p *= 1 - chanceOnlyTrumps(x);
        return p;
    };
    auto onlyHigherTrumps = [&](int32_t x) { return 1 - chanceOnlyTrumps(x) * (1 - chanceLowerCard(x, b)); };
    if (n == 3) {
        reason = w == v ? "100 Chance" : "0 Chance";
        return w == v ? 1 : 0;
    }
    if (n >= 1 && w != v) {
        reason = "0 Chance";
        return 0;
    }
    if (n == 2) {
        if (ofLed) {
            reason = "wkt dass letzter NICHT nehmen muss";
            return free(last);
        }
        reason = "wkt dass letzter nur höhere trümpfe hat";
        return onlyHigherTrumps(last);
    }
    if (n == 1) {
        if (ofLed) {
            reason = "wkt dass von letzten beiden KEINER nehmen muss";
            return free(next) * free(last);
        }
        reason = "wkt dass einer von letzten nur höhere trümpfe hat";
        return onlyHigherTrumps(next) * onlyHigherTrumps(last);
    }
    reason = "wkt dass NIEMAND anderes muss";
    double p = 1;
    for (int32_t x = 1; x <= 4; ++x)
        if (x != v) p *= free(x);
    return p;
}

// The Bettel's opponents: the chance that the Bettel player escapes the trick.
double bettelEscapeChance(int32_t w, const TCardCode& b, std::string& reason) {
    const Model& m = model();
    const int32_t v = m.viewer, n = m.cardsInTrick, d = st().declarer;
    const int32_t next = sk::seatAfter(v, 1), last = m.lastSeat;
    auto stay = [&](int32_t x) { return chanceStaysUnder(x, b); };
    switch (n) {
        case 3:
            reason = w == d ? "0 Chance" : "100 Chance";
            return w == d ? 0 : 1;
        case 2:
            if (last == d) {
                reason.clear();
                return stay(d);
            }
            if (w == d) {
                reason = "letzter muss nicht nehmen, so dass bettler kriegt";
                return 1 - stay(last);
            }
            reason = "jemand ist schon über bettler";
            return 1;
        case 1:
            if (next == d) {
                reason = "1- bettler muss UND 2- mitspieler nicht muss";
                return 1 - (1 - stay(d)) * stay(last);
            }
            if (last == d) {
                reason = "1- bettler muss UND 2- mitspieler nicht muss";
                return 1 - (1 - stay(d)) * stay(next);
            }
            if (w == d) {
                reason = "beide können drunter bleiben";
                return 1 - stay(next) * stay(last);
            }
            reason = "jemand ist schon über bettler";
            return 1;
        default:
            reason = "chance, bettler zu zwingen";
            return stay(d);
    }
}

// Ordinary games: the chance that the own party takes the trick.
double partyTakeChance(int32_t w, const TCardCode& b, const TCardCode& u, std::string& reason) {
    const Model& m = model();
    const int32_t v = m.viewer, n = m.cardsInTrick;
    const int32_t next = sk::seatAfter(v, 1), last = m.lastSeat;
    auto nb = [&](int32_t x) { return chanceNotBeaten(x, u, b); };
    if (n == 3) {
        reason = surelyOwnParty(w) || probablyOwnParty(w) ? "den nehm ich / meine Partei"
                                                          : "den nehm nicht ich, evt. Gegenpartei";
        return surelyOwnParty(w) ? 1 : probablyOwnParty(w) ? 0.9 : 0;
    }
    if (n == 2) {
        const bool wMine = probablyOwnParty(w), lastMine = probablyOwnParty(last);
        if (wMine && lastMine) {
            const bool sure = surelyOwnParty(w) && surelyOwnParty(last);
            reason = sure ? "winner und letzter sind partei" : "letzter ist partei und gewinnt";
            return sure ? 1 : 0.9;
        }
        if (wMine) {
            reason = "letzter ist nicht partei, kanner er überbieten?";
            return nb(last);
        }
        if (lastMine) {
            reason = "nächster ist partei: wkt, letzter freund nimmt";
            return (1 - nb(last)) * (surelyOwnParty(last) ? 1 : 0.9);
        }
        reason = "Winner = Feind, letzter = Feind";
        return 0;
    }
    if (n == 1) {
        const int32_t leader = std::clamp<int32_t>(skat_1::currentTrick.k[1].id, 1, 4);
        const bool noPartner = m.knownPartner == 0 && m.guessedPartner == 0;
        if (probablyOwnParty(leader)) {
            if (m.single) {
                reason = "wkt, dass von letzten beiden nicht der Solospieler kriegt";
                const bool partnerLast = probablyOwnParty(last);
                const int32_t opponent = partnerLast ? next : last, partner = partnerLast ? last : next;
                return partnerLast ? 1 - (1 - nb(opponent)) * nb(partner) : nb(opponent);
            }
            reason = "wkt, dass letzte beiden gegner nicht überbieten, 1 ist Kumpel";
            return nb(next) * nb(last);
        }
        if (w == v && (noPartner || (m.single && v == st().singleSeat))) {
            reason = "wkt, dass letzte beiden gegner nicht überbieten ohne Kumpel";
            return nb(next) * nb(last);
        }
        if (noPartner) {
            reason = "Kein Kumpel!";
            return 0;
        }
        if (m.single) {
            if (probablyOwnParty(w)) {
                reason = "Nur noch Kumpel: Sicher";
                return 1;
            }
            reason = "Wkt, dass Kumpel den Solosp. überbietet";
            return 1 - nb(next) * nb(last);
        }
        // A partner game with the leader against us: who of the two still to come beats it?
        const int32_t partner = probablyOwnParty(last) ? last : probablyOwnParty(next) ? next : 0;
        const int32_t foe = partner == last ? next : last;
        const double f = partner != 0 ? 1 - nb(partner) : 0;
        const double g = 1 - nb(partner != 0 ? foe : next);
        const bool partnerLast = partner != 0 && partner == last;
        const double stand = (1 - f) * (1 - g);
        if (stand <= 0.6) {
            if (f > 0.8 && g < 0.5) {
                reason = "wkt, dass von beiden freund sicher durchbringt";
                return partnerLast ? 0.85 : 0.6;
            }
            reason = "ich glaub, dass von beiden feind sicher durchbringt";
            if (g > 0.8 && f < 0.5) return partnerLast ? 0.3 : 0.15;
            return 0;
        }
        if (!probablyOwnParty(w)) return 0;
        return partnerLast ? stand : 0.7 * stand;
    }
    return 0;
}

// The known partner takes the trick with the candidate in it.
bool partnerTakes(int32_t w, const TCardCode& b, const TCardCode& u) {
    const Model& m = model();
    const int32_t partner = m.knownPartner, n = m.cardsInTrick;
    if (!validSeat(partner)) return false;
    if (n == 3) return w == partner;
    const int32_t ledClass = suitClass(u);
    if (m.knownPartnerLast) {
        double take = 1 - chanceNotBeaten(partner, u, b);
        if (n == 1) {
            const int32_t next = sk::seatAfter(m.viewer, 1);
            if (chanceLacksCard(next, ledClass) > 0.2 || chanceHigherCard(next, b) > 0.2) take = 0;
        }
        if (take > 0.8) return true;
    }
    if (w == partner) {
        bool holdLed = true;
        for (int32_t k = 1; k <= 3 - n; ++k)
            if (chanceHoldsCard(sk::seatAfter(m.viewer, k), ledClass) <= 0.8) holdLed = false;
        bool noneHigher = false;
        if (sk::isTrump(b)) {
            Query q;
            q.kind = 1;
            q.cls = 6;
            q.higher = true;
            q.reference = b;
            noneHigher = countMatches(m.unknown, q) == 0;
        }
        if (holdLed || noneHigher) return true;
    }
    return false;
}

double lossOf(const TCardCode& c, double p) {
    const Model& m = model();
    if (!sk::isTrump(c)) return 0;
    const int32_t above = higherUnseen(c, true);
    int32_t trumpsBelow = 0, unseenTrumps = 0;
    for (int32_t i = 1; i <= m.unseen.anz; ++i)
        if (sk::isTrump(m.unseen.k[i])) {
            ++unseenTrumps;
            if (priority(m.unseen.k[i]) < priority(c)) ++trumpsBelow;
        }
    double loss = above == 0 ? 120 : above == 1 ? 80 : above == 2 ? 60 : above == 3 ? 40 : above <= 5 ? 20
                : above <= 8 ? 10 : above <= 11 ? 5 : 0;
    if (isRamsch()) return loss;
    if (isAdvanced()) {
        if (unseenTrumps == 0) loss = 0;
        bool topOfHand = m.cardsInTrick == 0;
        for (int32_t i = 1; i <= m.hand.anz && topOfHand; ++i)
            if (sk::isTrump(m.hand.k[i]) && priority(m.hand.k[i]) > priority(c)) topOfHand = false;
        const bool trumpLed = m.cardsInTrick > 0 && sk::isTrump(skat_1::currentTrick.k[1]);
        const int32_t toCome = 3 - m.cardsInTrick;
        if (loss > 0 && (trumpLed || topOfHand)) {
            if (above + trumpsBelow < toCome) loss = 0;
            else if (above + trumpsBelow == toCome) loss /= 2;
        }
        loss += 0.01 * priority(c);
    }
    const int32_t winner = m.cardsInTrick > 0 ? sk::trickWinner(skat_1::currentTrick) : 0;
    if (winner != 0 && probablyOwnParty(winner) && p > 0.85) loss *= 3;
    return loss;
}

}  // namespace

void candidateChances() {
    const Model& m = model();
    TSchafkopfState& s = st();
    const int32_t v = m.viewer, n = m.cardsInTrick;
    const bool bettel = isBettel(), ramsch = isRamsch();
    const bool declarer = v == s.declarer;
    const THand l = sortedLegal();
    const double average = averageUnseenPoints();
    const int32_t level = seatLevel();
    const bool signalling = !bettel && !ramsch && !m.single && !m.ownPartyPublic && m.holdsTopOber &&
                            !s.views[std::clamp(v, 0, 4)].flag && validSeat(m.knownPartner);
    theCandidates.clear();
    for (int32_t i = 1; i <= l.anz; ++i) {
        Candidate cand;
        cand.card = l.k[i];
        const THand trick = trickWith(cand.card);
        const int32_t w = sk::trickWinner(trick);
        const TCardCode b = sk::trickWinningCard(trick);
        const TCardCode u = trick.k[1];
        cand.points = sk::listPoints(trick) + (3 - n) * 0.85 * average;
        double below = 0;
        for (int32_t k = 1; k <= m.unseen.anz; ++k)
            if (suitClass(m.unseen.k[k]) == suitClass(cand.card) && priority(m.unseen.k[k]) < priority(cand.card))
                below += sk::cardPoints(m.unseen.k[k]);
        cand.below = m.unseen.anz > 0 ? below / m.unseen.anz : 0;
        if (ramsch || (bettel && declarer)) {
            cand.chance = ownTakeChance(cand.card, w, b, cand.reason);
        } else if (bettel) {
            cand.chance = bettelEscapeChance(w, b, cand.reason);
        } else {
            cand.chance = partyTakeChance(w, b, u, cand.reason);
            if (level == 2) cand.chance += -0.1 + 0.2 * rng::random();
            if (level == 1) cand.chance += -0.15 + 0.3 * rng::random();
            cand.chance = std::clamp(cand.chance, 0.0, 1.0);
        }
        // A fat card on the known partner's trick says who holds the top Ober.
        if (signalling && n >= 1 && (cand.card.rank == kRank10 || cand.card.rank == kRankAce)) {
            bool otherCard = l.anz > 2;
            for (int32_t k = 1; k <= l.anz; ++k)
                if (l.k[k].rank != kRank10 && l.k[k].rank != kRankAce) otherCard = true;
            if (otherCard && partnerTakes(w, b, u)) {
                cand.signal = cand.card.rank;
                cand.reason = "Hier, du mich auch!";
            }
        }
        if (!bettel) cand.loss = lossOf(cand.card, cand.chance);
        theCandidates.push_back(cand);
    }
}

int32_t scoreCandidates() {
    const Model& m = model();
    const TSchafkopfState& s = st();
    const int32_t v = m.viewer, n = m.cardsInTrick;
    const bool bettel = isBettel(), ramsch = isRamsch();
    const bool declarer = v == s.declarer;
    const int32_t level = seatLevel();
    std::string& line = labels[std::clamp(v, 0, 4)];
    line = "Sp" + std::to_string(v) + " ";
    int32_t best = 0, bestScore = -10000;
    for (size_t i = 0; i < theCandidates.size(); ++i) {
        Candidate& c = theCandidates[i];
        const double p = c.chance, pts = c.points, loss = c.loss;
        int32_t score;
        std::string pieces;
        if (bettel) {
            const THand& unseen = m.unseen;
            int32_t lower = 0;
            for (int32_t k = 1; k <= unseen.anz; ++k)
                if (unseen.k[k].suit == c.card.suit && priority(unseen.k[k]) < priority(c.card)) ++lower;
            score = numeric::round32(10000 * (1 - p));
            if (declarer) {
                score += 110 * lower + priority(c.card);
            } else if (n >= 1) {
                const int32_t d = s.declarer;
                const int32_t w0 = sk::trickWinner(skat_1::currentTrick);
                const bool dBefore = d == sk::seatBefore(v, 1) || d == sk::seatBefore(v, 2);
                const bool plain = p > 0.97 || n == 3 || (n == 2 && (!dBefore || w0 != d));
                const bool ofLed = c.card.suit == skat_1::currentTrick.k[1].suit;
                if (!plain && ofLed && p >= 0.1)
                    score += 2000 - 100 * priority(c.card);
                else
                    score += 100 * priority(c.card);
            }
        } else if (ramsch) {
            score = -(p >= 0.999 ? numeric::round32(11 * p * pts) : numeric::round32(10 * p * pts)) +
                    numeric::round32(11 * (1 - p) * pts) + numeric::round32(loss);
        } else {
            const int32_t win = numeric::round32(10 * p * pts);
            const int32_t lose = numeric::round32((1.08 - p) * 12.5 * pts);
            score = win - lose;
            pieces += "#" + std::to_string(win) + "_win(+)#" + std::to_string(-lose) + "_win(-)";
            if (c.signal) {
                const int32_t sig = numeric::round32(220 * p + 120);
                score += sig;
                pieces += "#" + std::to_string(sig) + " offenbar>1";
            }
            const double factor = p > 0.7 ? 2 : p > 0.6 ? 1.6 : p > 0.5 ? 1.3 : 1;
            const int32_t cost = numeric::round32(factor * loss);
            score -= cost;
            if (cost) pieces += "#" + std::to_string(-cost) + "_verlust";
            if (p > 0.5) {
                const double e = c.below, d = pts / 4;
                int32_t u = 0;
                if (e > 2 * d) u = -200;
                else if (e > 1.5 * d) u = -60;
                else if (e > 1.2 * d) u = -30;
                else if (e > d) u = -10;
                else if (e < 0.4 * d) u = 90;
                else if (e < 0.6 * d) u = 50;
                else if (e < 0.8 * d) u = 25;
                const int32_t gamble = numeric::round32(u < 0 ? u * (2 - p) : u * (p - 0.5));
                score += gamble;
                if (gamble) pieces += "#" + std::to_string(gamble) + " zock";
            } else {
                pieces += " fig<49%";
            }
            if (level == 2) score += noise(-20, 19);
            if (level == 1) score += noise(-35, 34);
        }
        c.score = score;
        line += "#" + std::to_string(score) + pieces + " ";
        if (score > bestScore) {
            best = static_cast<int32_t>(i) + 1;
            bestScore = score;
        }
    }
    if (best == 0 && !theCandidates.empty())
        best = cg.gs.gamesPlayed % 2 == 0 ? static_cast<int32_t>(theCandidates.size()) : 1;
    return best;
}

// --- Choosing ----------------------------------------------------------------------------------------

TCardCode chooseCard() {
    const Model& m = model();
    TSchafkopfState& s = st();
    const int32_t v = m.viewer;
    labels[std::clamp(v, 0, 4)].clear();
    const THand l = sortedLegal();
    if (l.anz == 0) return TCardCode();
    const int32_t level = seatLevel();
    auto randomCard = [&]() { return l.k[1 + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(l.anz)))]; };
    // 1. Following, and every card of a Bettel or a Ramsch: the scored candidates.
    if (m.cardsInTrick > 0 || isBettel() || isRamsch()) {
        candidateChances();
        const int32_t best = scoreCandidates();
        if (best < 1) return randomCard();
        const Candidate& c = theCandidates[static_cast<size_t>(best - 1)];
        // 3. A signal is given once a game.
        if (!m.single && m.cardsInTrick >= 1 && c.signal) s.views[std::clamp(v, 0, 4)].flag = 1;
        return c.card;
    }
    // 2. Leading: a safe side Ace, else by the seat's part in the game.
    int32_t safest = 0;
    double safety = 0;
    for (int32_t i = 1; i <= l.anz; ++i) {
        const double a = sk::isTrump(l.k[i]) ? 0 : aceSafety(l.k[i]);
        if (safest == 0 || a > safety) {
            safest = i;
            safety = a;
        }
    }
    if (level >= 2 && (safety > 0.7 || (safety > 0.4 && m.guessedPartnerLast))) {
        labels[std::clamp(v, 0, 4)] = "Wkt0: " + fixed(safety, 2);
        return l.k[safest];
    }
    labels[std::clamp(v, 0, 4)] = "NOMAX(" + fixed(safety, 2) + ")";
    for (int32_t k = 1; k <= 4; ++k)
        if (k != v) labels[k] = "#";
    int32_t pick = 0;
    if (m.single && v == s.singleSeat) {
        int32_t own = 0, out = 0;
        for (int32_t i = 1; i <= m.hand.anz; ++i)
            if (sk::isTrump(m.hand.k[i])) ++own;
        for (int32_t i = 1; i <= m.unseen.anz; ++i)
            if (sk::isTrump(m.unseen.k[i])) ++out;
        const bool draw = out >= 1 && ((own > 4 && own >= out / 3) || (own >= 1 && own <= 4 && own >= out / 2));
        pick = draw ? trumpDrawLead() : cheapestCard(true);
    } else if (level >= 2) {
        if (m.guessedPartnerLast) {
            if (level == 2) {
                pick = lowestCard();
            } else {
                pick = partnerRuffLead();
                if (pick == 0) pick = countTopCards() < 2 ? kingFirstLead() : highestCard();
            }
        } else {
            pick = partnerRuffLead();
            if (pick == 0) pick = cheapestCard(false);
        }
    }
    if (pick >= 1 && pick <= l.anz) return l.k[pick];
    return randomCard();
}

}  // namespace schafkopfki
