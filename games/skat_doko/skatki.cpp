#include "games/skat_doko/skatki.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"

namespace skatki {

namespace {

using skat_1::kGrand;
using skat_1::kNull;
using skat_1::kRamsch;

TSkatState& st() { return cg.gs.skat; }

bool validSeat(int32_t seat) { return seat >= 1 && seat <= 3; }

THand& handOf(int32_t seat) {
    skat::rebuildHandList(seat);
    return spieler[seat].hand;
}

skat_1::Evaluation evaluationOf(int32_t seat) { return skat_1::readEvaluation(handOf(seat)); }

bool isSuitOrGrand(int32_t type) { return (type >= 1 && type <= 4) || type == kGrand; }

// The suit class a card counts for in follow-suit: 6 for trumps, else its printed suit.
int32_t suitClass(TCardCode c) { return skat_1::isTrump(c) ? 6 : c.suit; }
int32_t voidIndex(int32_t suitCode) { return suitCode == 6 ? 4 : std::clamp(suitCode, 1, 4) - 1; }

void answer(int32_t value) { cg.submitMove(movesink::mkAnswer, 0, value); }

// The answer of the open decision's button at a position (1-based), 0 when there is none.
int32_t button(int32_t position) {
    const TBlender& bl = cg.gs.bl;
    return position >= 1 && position <= bl.choiceCount && position <= 8 ? bl.choiceValues[position] : 0;
}

bool offers(int32_t value) {
    const TBlender& bl = cg.gs.bl;
    for (int32_t i = 1; i <= bl.choiceCount && i <= 8; ++i)
        if (bl.choiceValues[i] == value) return true;
    return false;
}

// The cards of a list that may follow the running trick.
THand legalOf(const THand& hand) {
    THand out;
    skat_1::legalCards(hand, out);
    return out;
}

THand ofClass(const THand& hand, int32_t suitCode) {
    THand out;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (suitClass(hand.k[i]) == suitCode) skat_1::handaddk(out, hand.k[i]);
    return out;
}

int32_t points(TCardCode c) { return c.rank >= 1 && c.rank <= 8 ? skat_1::cardPoints[c.rank] : 0; }

// The card of a list with the fewest points, the lower rank on a tie.
TCardCode cheapest(const THand& list) {
    TCardCode best;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (best.rank == 0 || points(c) < points(best) || (points(c) == points(best) && c.rank < best.rank)) best = c;
    }
    return best;
}

// --- Sampling --------------------------------------------------------------------------------------

// The two other seats' hands as the seat guesses them: the unseen cards dealt by the known voids
// and the seats' card counts, or the real hands after a "wahrs" draw, or the open hand of an
// ouvert declarer.
struct Samples {
    int32_t u = 0, v = 0;
    THand hu, hv;
};

// A seat known void in a suit: publicly, or (withPrivate) in the observer's own reading of its play.
bool voidFor(int32_t seat, int32_t suitCode, int32_t observer, bool withPrivate) {
    if (!validSeat(seat)) return false;
    const THand& h = spieler[seat].hand;
    if (h.markers[voidIndex(suitCode)] != 0) return true;
    return withPrivate && validSeat(observer) && h.markerRows[voidIndex(suitCode)][observer - 1] != 0;
}

// How many of the pool's trumps a defender gives the declarer's sample: few after a low bid, the
// more the longer the trumps; never every trump of the pool, never fewer than none.
int32_t declarerTrumpEstimate(int32_t finalBid, int32_t poolTrumps) {
    int32_t estimate = 0;
    if (poolTrumps <= 0) return 0;
    if (finalBid <= 24)
        estimate = poolTrumps <= 3 ? 1 : poolTrumps == 4 ? 2 : numeric::round32(poolTrumps / 2.5);
    else
        estimate = poolTrumps == 1 ? 0 : poolTrumps <= 4 ? 1 : numeric::round32(poolTrumps / 3.0);
    if (estimate >= poolTrumps) estimate = poolTrumps - 1;
    return std::max(estimate, 0);
}

Samples sampleHands(int32_t seat) {
    Samples s;
    s.u = skat::nextSeat(seat);
    s.v = skat::prevSeat(seat);
    const THand& realU = handOf(s.u);
    const THand& realV = handOf(s.v);
    const int32_t wahrs = skat::character(seat, 5);
    if (wahrs > 0 && rng::random() * 100.0 < wahrs) {
        s.hu = realU;
        s.hv = realV;
        return s;
    }
    // An ouvert declarer's hand is there for everybody to see; what it leaves, the partner's cards
    // and the skat, may all be the partner's (unless the skat was shown round).
    const int32_t declarer = st().contract.declarer;
    if (!st().game.ramsch && st().game.level == 5 && seat != declarer) {
        s.hu = realU;
        s.hv = realV;
        if (!st().game.rum && (declarer == s.u || declarer == s.v))
            skat_1::handAddAll(declarer == s.u ? s.hv : s.hu, skat_1::skatCards);
        return s;
    }
    THand pool;
    skat_1::unseenCards(seat, realU, realV, pool);
    const int32_t needU = realU.anz, needV = realV.anz;
    auto roomOf = [&](const THand& h) { return &h == &s.hu ? needU : needV; };
    auto give = [&](THand& to, int32_t i) {
        skat_1::handaddk(to, pool.k[i]);
        skat_1::handRemoveAt(pool, i);
    };
    const int32_t wafe = skat::character(seat, 8);
    const bool infer = !(wafe > 0 && rng::random() * 100.0 <= wafe);
    if (infer) {
        // First what this seat alone read from the play, then what everybody saw.
        for (const bool withPrivate : {true, false}) {
            for (int32_t suitCode : {1, 2, 3, 4, 6}) {
                const bool voidU = voidFor(s.u, suitCode, seat, withPrivate);
                const bool voidV = voidFor(s.v, suitCode, seat, withPrivate);
                if (!voidU && !voidV) continue;
                for (int32_t i = pool.anz; i >= 1; --i) {
                    if (suitClass(pool.k[i]) != suitCode) continue;
                    // Neither can hold it: it lies in the skat.
                    if (voidU && voidV) {
                        skat_1::handRemoveAt(pool, i);
                        continue;
                    }
                    THand& to = voidU ? s.hv : s.hu;
                    if (to.anz < roomOf(to)) give(to, i);
                }
            }
        }
    }
    skat_1::handShuffle(pool);
    // A defender gives the declarer the trumps its bid suggests.
    if (seat != declarer && validSeat(declarer) && isSuitOrGrand(st().contract.contractType) &&
        (declarer == s.u || declarer == s.v)) {
        int32_t trumps = 0;
        for (int32_t i = 1; i <= pool.anz; ++i)
            if (skat_1::isTrump(pool.k[i])) ++trumps;
        THand& to = declarer == s.u ? s.hu : s.hv;
        for (int32_t n = declarerTrumpEstimate(st().game.finalBid, trumps), i = pool.anz; n > 0 && i >= 1; --i)
            if (skat_1::isTrump(pool.k[i]) && to.anz < roomOf(to)) {
                give(to, i);
                --n;
            }
    }
    // A suit that both may hold is split between them, a card each in turn; the rest goes to the
    // smaller sample, a random one on a tie.
    for (int32_t suitCode : {1, 2, 3, 4, 6}) {
        if (voidFor(s.u, suitCode, seat, false) || voidFor(s.v, suitCode, seat, false)) continue;
        THand cards;
        for (int32_t i = pool.anz; i >= 1; --i)
            if (suitClass(pool.k[i]) == suitCode) {
                skat_1::handaddk(cards, pool.k[i]);
                skat_1::handRemoveAt(pool, i);
            }
        const bool pairs = cards.anz >= 2;
        const int32_t first = rng::randomInt(2);
        for (int32_t i = 1; i <= cards.anz; ++i) {
            // An odd card left over goes back to the pool's rest.
            if (!pairs || (i == cards.anz && cards.anz % 2 == 1)) {
                skat_1::handaddk(pool, cards.k[i]);
                continue;
            }
            THand& to = (i + first) % 2 == 0 ? s.hu : s.hv;
            THand& other = &to == &s.hu ? s.hv : s.hu;
            if (to.anz < roomOf(to))
                skat_1::handaddk(to, cards.k[i]);
            else if (other.anz < roomOf(other))
                skat_1::handaddk(other, cards.k[i]);
        }
    }
    skat_1::handShuffle(pool);
    for (int32_t i = 1; i <= pool.anz; ++i) {
        const int32_t leftU = needU - s.hu.anz, leftV = needV - s.hv.anz;
        if (leftU <= 0 && leftV <= 0) break;
        const bool toU = leftV <= 0 || (leftU > 0 && (s.hu.anz < s.hv.anz || (s.hu.anz == s.hv.anz && rng::randomInt(2) == 0)));
        skat_1::handaddk(toU ? s.hu : s.hv, pool.k[i]);
    }
    return s;
}

// --- Lead in suit and Grand games ------------------------------------------------------------------

// The next lower card in a suit or Grand game's order; none (rank 0) below the lowest. Trumps go
// down through the Jacks to the trump Ace (in Grand the Karo Jack is the lowest), plain cards and
// the trump suit down to the 7 with the Jack left out.
TCardCode nextLower(TCardCode c, int32_t type) {
    if (c.rank == kRankJack) {
        if (c.suit >= 1 && c.suit <= 3) return skat_1::makeCard(kRankJack, c.suit + 1);
        return type >= 1 && type <= 4 ? skat_1::makeCard(kRankAce, type) : TCardCode();
    }
    int32_t r = c.rank - 1;
    if (r == kRankJack) r = kRank9;
    return r >= kRank7 ? skat_1::makeCard(r, c.suit) : TCardCode();
}

TCardCode vorhand(int32_t seat, const THand& hand, const Samples& s) {
    TCardCode choice;
    int32_t priority = -1;
    const THand trumpsU = ofClass(s.hu, 6), trumpsV = ofClass(s.hv, 6);
    const bool opponentsHaveTrumps = trumpsU.anz > 0 || trumpsV.anz > 0;
    for (int32_t suitCode : {1, 2, 3, 4, 6}) {
        const THand mine = ofClass(hand, suitCode);
        if (mine.anz == 0) continue;
        const TCardCode best = skat_1::strongestCard(mine);
        const THand u = ofClass(s.hu, suitCode), v = ofClass(s.hv, suitCode);
        if (suitCode != 6) {
            // 1. Nobody can follow: the suit's best card.
            if (u.anz == 0 && v.anz == 0 && priority < 20 && !opponentsHaveTrumps) {
                choice = best;
                priority = 20;
                continue;
            }
            // 3. The best card beats both opponents' cards of the suit.
            const bool beatsU = u.anz == 0 ? trumpsU.anz == 0 : skat_1::winsu2(best, skat_1::strongestCard(u));
            const bool beatsV = v.anz == 0 ? trumpsV.anz == 0 : skat_1::winsu2(best, skat_1::strongestCard(v));
            if (beatsU && beatsV) {
                const int32_t p = opponentsHaveTrumps ? 10 : 30;
                if (p > priority) {
                    choice = best;
                    priority = p;
                }
            }
            continue;
        }
        // 2. A trump that beats both opponents' best trumps, with at least as many trumps.
        const bool beats = (trumpsU.anz == 0 || skat_1::cardBeats(best, skat_1::strongestCard(trumpsU))) &&
                           (trumpsV.anz == 0 || skat_1::cardBeats(best, skat_1::strongestCard(trumpsV)));
        const bool onlyTrumps = mine.anz == hand.anz;
        if (beats && mine.anz >= trumpsU.anz && mine.anz >= trumpsV.anz && (opponentsHaveTrumps || onlyTrumps)) {
            choice = best;
            priority = 25;
        }
    }
    // 4. Nothing better: the lowest card; a Jack only when the weakest card would cost more.
    if (choice.rank == 0) {
        choice = skat_1::lowestRankCard(hand);
        if (choice.rank == kRankJack) {
            const TCardCode weak = skat_1::weakestCard(hand);
            if (weak.rank != kRank10 && weak.rank != kRankAce) choice = weak;
        }
    }
    // 5. The declarer leads the lowest of a run of Jacks that wins alike: it shows less.
    const int32_t type = st().contract.contractType;
    if (seat == st().contract.declarer && choice.rank == kRankJack) {
        for (TCardCode c = nextLower(choice, type); c.rank != 0; c = nextLower(c, type)) {
            if (skat_1::handContains(hand, c))
                choice = c;
            else if (!skat_1::handContains(skat_1::playedCards, c))
                break;
        }
    }
    // 6. Now and then an Ace waits: a low card of its suit goes first while both opponents can
    // still follow twice.
    if (choice.rank == kRankAce && !skat_1::isTrump(choice) && rng::randomInt(2) == 0) {
        THand mine = ofClass(hand, choice.suit);
        const TCardCode low = skat_1::lowestRankCard(mine);
        if (low.rank >= kRank7 && low.rank <= kRank9 && ofClass(s.hu, choice.suit).anz > 1 &&
            ofClass(s.hv, choice.suit).anz > 1)
            choice = low;
    }
    return choice;
}

// --- Following in suit and Grand games -------------------------------------------------------------

TCardCode mithint(int32_t seat, const THand& legal, const Samples& s) {
    const TSkatState& st0 = st();
    const int32_t declarer = st0.contract.declarer;
    const bool defender = seat != declarer;
    const THand& trick = skat_1::currentTrick;
    TCardCode best = trick.k[1];
    int32_t bestSeat = st0.trickLeader;
    if (trick.anz >= 2 && skat_1::cardBeats(trick.k[2], best)) {
        best = trick.k[2];
        bestSeat = skat::nextSeat(st0.trickLeader);
    }
    THand winners, losers;
    for (int32_t i = 1; i <= legal.anz; ++i) {
        if (skat_1::cardBeats(legal.k[i], best))
            skat_1::handaddk(winners, legal.k[i]);
        else
            skat_1::handaddk(losers, legal.k[i]);
    }
    // An Ace that can wait stays back while an opponent still holds the 10 or the King it may
    // catch later, when another card wins this trick too.
    THand legalLeft = legal;
    for (int32_t i = 1; i <= winners.anz && winners.anz >= 2; ++i) {
        const TCardCode a = winners.k[i];
        if (a.rank != kRankAce || skat_1::isTrump(a)) continue;
        if (skat_1::opponentsHold(seat, skat_1::makeCard(kRank10, a.suit)) ||
            skat_1::opponentsHold(seat, skat_1::makeCard(kRankKing, a.suit))) {
            skat_1::handRemove(winners, a);
            skat_1::handRemove(legalLeft, a);
            break;
        }
    }
    const bool partnerWinning = defender && bestSeat != declarer && bestSeat != seat && trick.anz >= 1;
    int32_t trickValue = skat_1::trickPoints(trick);
    bool win = winners.anz > 0 && !partnerWinning;
    // The cheap tricks are left when a cheap card can go.
    if (win && trickValue < 7 && losers.anz > 0 && points(cheapest(losers)) < 4 && skat_1::isTrump(cheapest(winners)))
        win = false;
    // The declarer plays for every trick once schneider, schwarz or ouvert is announced.
    if (!defender && st0.game.level >= 2) win = winners.anz > 0;
    // Any side wins a trick that would bring the other side past 59.
    const int32_t otherSide = defender ? skat_1::trickPoints(skat_1::declarerTricks)
                                       : skat_1::trickPoints(skat_1::defenderTricks);
    if (winners.anz > 0 && !partnerWinning && otherSide + trickValue + points(cheapest(losers)) > 59) win = true;
    if (losers.anz == 0) win = true;
    if (winners.anz == 0) win = false;

    if (win) {
        // The most points that still win; the weakest winner when the samples cannot beat it anyway.
        TCardCode c = skat_1::mostPointsCard(winners);
        if (trick.anz == 2) {
            THand cheap = winners;
            c = skat_1::weakestCard(cheap);
            if (points(skat_1::mostPointsCard(winners)) > points(c)) {
                // Third hand wins with its most valuable safe card.
                c = skat_1::mostPointsCard(winners);
            }
        }
        return c;
    }
    if (partnerWinning && losers.anz > 0) {
        // Points for the partner.
        const TCardCode c = skat_1::mostPointsCard(losers);
        if (!skat_1::isTrump(c)) return c;
    }
    TCardCode c = cheapest(losers.anz > 0 ? losers : legalLeft);
    if (c.rank == kRankJack) {
        const TCardCode weak = skat_1::weakestCard(losers.anz > 0 ? losers : legalLeft);
        if (weak.rank != kRank10 && weak.rank != kRankAce) c = weak;
    }
    (void)s;
    return c;
}

// --- Null and Ramsch ---------------------------------------------------------------------------------

TCardCode nullRamschCard(int32_t seat, int32_t marker, const THand& hand, const THand& legal, const Samples& s) {
    const THand& trick = skat_1::currentTrick;
    if (marker == 2) {
        // The lead: the card the others' best of its suit does not stay under.
        TCardCode pick;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode x = hand.k[i];
            const int32_t sc = suitClass(x);
            const THand u = ofClass(s.hu, sc), v = ofClass(s.hv, sc);
            const bool underU = u.anz == 0 || skat_1::winsu(x, skat_1::strongestCard(u));
            const bool underV = v.anz == 0 || skat_1::winsu(x, skat_1::strongestCard(v));
            if (underU && underV && (u.anz > 0 || v.anz > 0)) pick = x;
        }
        if (pick.rank != 0) return pick;
        return skat_1::strongestCard(legal);
    }
    // Following: without the led suit the weakest card goes (the highest in these reversed
    // orders); second hand ducks with its strongest (lowest) card; third hand answers the best.
    THand follow = ofClass(hand, suitClass(trick.k[1]));
    if (follow.anz == 0) return skat_1::weakestCard(legal);
    if (marker == 1) return skat_1::strongestCard(follow);
    TCardCode best = trick.k[1];
    if (trick.anz >= 2 && skat_1::cardBeats(trick.k[2], best)) best = trick.k[2];
    (void)seat;
    return skat_1::answerCard(follow, best);
}

// After a follow: what the seat showed about its hand. Not following shows everybody a void.
// Following with the best card another seat thought it might hold (the most points; in Null and
// Ramsch the strongest) makes that seat think it had no other.
void noteVoids(int32_t seat, TCardCode played) {
    const THand& trick = skat_1::currentTrick;
    if (trick.anz < 1 || !validSeat(seat)) return;
    const int32_t led = suitClass(trick.k[1]);
    THand& h = spieler[seat].hand;
    if (suitClass(played) != led) {
        h.markers[voidIndex(led)] = 1;
        return;
    }
    for (int32_t o = 0; o < 3; ++o) h.markerRows[voidIndex(led)][o] = 0;
    const bool null = skat_1::isNullOrRamsch();
    for (int32_t observer = 1; observer <= 3; ++observer) {
        if (observer == seat) continue;
        // The cards the observer has not seen: the other two hands (the follower's still holds
        // the card) and the skat unless it laid it.
        THand unseen;
        skat_1::unseenCards(observer, handOf(skat::nextSeat(observer)), handOf(skat::prevSeat(observer)), unseen);
        bool best = true;
        for (int32_t i = 1; i <= unseen.anz && best; ++i) {
            const TCardCode c = unseen.k[i];
            if (suitClass(c) != led || equalCard(c, played)) continue;
            best = null ? !skat_1::cardBeats(c, played) : points(c) < points(played);
        }
        if (best) h.markerRows[voidIndex(led)][observer - 1] = 1;
    }
}

int32_t bidLimit(int32_t seat) { return evaluationOf(seat).bidLimit; }

}  // namespace

void sampleHands(int32_t seat, THand& u, THand& v) {
    const Samples s = sampleHands(seat);
    u = s.hu;
    v = s.hv;
}

bool isKnownVoid(int32_t seat, int32_t suit) {
    if (!validSeat(seat)) return false;
    return spieler[seat].hand.markers[voidIndex(suit)] != 0;
}

bool sayKontra(int32_t seat) {
    const TSkatState& s = st();
    const TSkatGame& g = s.game;
    const int32_t type = s.contract.contractType;
    if (!isSuitOrGrand(type) || g.ramsch) return false;
    const int32_t declarer = s.contract.declarer;
    if (!validSeat(declarer) || !validSeat(seat)) return false;
    const int32_t level = g.kontraLevel;
    const int32_t n = evaluationOf(declarer).strength;
    const int32_t k = skat::character(seat, 7);
    if (seat == declarer) {
        // The declarer answers Kontra or Sup.
        double t = 10.0 * level + (g.hand ? 116 : 105);
        if (g.level == 5) t += 41;
        if (k != 0) t = numeric::round32(((50.0 - k) / 100.0 + 1.0) * t);
        return t < n;
    }
    const skat_1::Evaluation own = evaluationOf(seat);
    double t = 95.0 - 10.0 * level;
    if (isSuitOrGrand(own.gameType) && n < own.strength) t += 20;
    if (g.hand) t += 10;
    if (g.level == 5) t += 40;
    if (k != 0) t = numeric::round32(((k - 50.0) / 100.0 + 1.0) * t);
    return n < t;
}

void discardChoice(int32_t seat, TCardCode& first, TCardCode& second) {
    const THand& hand = handOf(seat);
    const TSkatState& s = st();
    const skat_1::Evaluation e = evaluationOf(seat);
    const bool null = e.gameType == kNull;
    // 1. The candidates.
    THand cand;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        if (s.game.schieberamsch) {
            if (c.rank != kRankJack || s.options.jacksMayBePushed) skat_1::handaddk(cand, c);
        } else if (!skat_1::isTrump(c)) {
            skat_1::handaddk(cand, c);
        }
    }
    if (cand.anz < 2) cand = hand;
    first = TCardCode();
    second = TCardCode();
    // 2. Short suits go, shortest first and a 10 last.
    if (cand.anz > 1 && (!null || e.nullLoserCount == 0)) {
        struct Group {
            int32_t suit, count;
            bool ten, low;
        };
        std::vector<Group> groups;
        for (int32_t suit = 1; suit <= 4; ++suit) {
            THand g;
            for (int32_t i = 1; i <= cand.anz; ++i)
                if (cand.k[i].suit == suit && !skat_1::isTrump(cand.k[i])) skat_1::handaddk(g, cand.k[i]);
            if (g.anz < 1 || g.anz > 2) continue;
            const bool ace = skat_1::handContains(g, skat_1::makeCard(kRankAce, suit));
            if (null ? skat_1::strongestCard(g).rank <= kRank8 : ace) continue;
            groups.push_back({suit, g.anz, skat_1::handContains(g, skat_1::makeCard(kRank10, suit)),
                              skat_1::countByStrength(g, kRank9, !null) > 0});
        }
        std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
            if (!null && a.count != b.count) return a.count < b.count;
            if (a.ten != b.ten) return !a.ten;
            return false;
        });
        for (const Group& g : groups)
            for (int32_t i = 1; i <= cand.anz && second.rank == 0; ++i) {
                if (cand.k[i].suit != g.suit || skat_1::isTrump(cand.k[i])) continue;
                if (first.rank == 0)
                    first = cand.k[i];
                else if (!equalCard(cand.k[i], first))
                    second = cand.k[i];
            }
    }
    // 3. Otherwise the weakest cards.
    if (first.rank == 0) first = skat_1::weakestCard(cand);
    if (second.rank == 0) {
        THand rest = cand;
        skat_1::handRemove(rest, first);
        second = skat_1::weakestCard(rest);
        THand same;
        for (int32_t i = 1; i <= rest.anz; ++i)
            if (rest.k[i].suit == first.suit && !skat_1::isTrump(rest.k[i])) skat_1::handaddk(same, rest.k[i]);
        if (same.anz == 1 && points(same.k[1]) > points(second) && same.k[1].rank != kRankAce) second = same.k[1];
    }
    // 4. Null: the losers go.
    if (null && e.nullLoserCount > 0) {
        if (!equalCard(e.firstNullLoser, first) && !equalCard(e.firstNullLoser, second) && e.firstNullLoser.rank != 0)
            first = e.firstNullLoser;
        if (e.nullLoserCount >= 2 && e.secondNullLoser.rank != 0 && !equalCard(e.secondNullLoser, first))
            second = e.secondNullLoser;
    }
}

TCardCode spielta(int32_t seat, int32_t marker) {
    const THand hand = handOf(seat);
    const THand legal = legalOf(hand);
    if (legal.anz == 0) return TCardCode();
    const Samples samples = sampleHands(seat);
    TCardCode card;
    if (skat_1::isNullOrRamsch()) {
        card = nullRamschCard(seat, marker, hand, legal, samples);
    } else if (marker == 2) {
        card = vorhand(seat, hand, samples);
    } else {
        const int32_t krafe = skat::character(seat, 9);
        if (marker == 1 && krafe > 0 && rng::random() * 100.0 < krafe)
            card = skat_1::strongestCard(legal);
        else
            card = mithint(seat, legal, samples);
    }
    // A choice that may not be played is a fault of the player: say so, and play a legal card.
    if (!skat_1::handContains(legal, card)) {
        if (card.rank != 0) msgbox::raiseErrorText("FALSCHE KARTE GESPIELT!");
        card = skat_1::weakestCard(legal);
        if (!skat_1::handContains(legal, card)) card = legal.k[1];
    }
    if (marker != 2) noteVoids(seat, card);
    return card;
}

void aiStep() { decide(); }

void initAI() {}

void decide() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat)) return;
    const int32_t decision = gs.bl.pendingDecision;
    const TSkatState& s = st();
    const skat_1::Evaluation e = evaluationOf(seat);
    if (gs.bl.choiceCount == 1 && decision != skat::kDecisionDiscardDone) return answer(button(1));
    switch (decision) {
    case skat::kDecisionGrandHandInstead: {
        const bool grand = e.handWorthy && e.gameType == kGrand && e.strength > 133;
        return answer(grand ? skat::kAnswerGrandHand : skat::kAnswerHealthy);
    }
    case skat::kDecisionKontra:
    case skat::kDecisionRe:
    case skat::kDecisionSup:
    case skat::kDecisionHirsch: {
        const int32_t say = decision == skat::kDecisionKontra ? 1 : decision - 61;
        return answer(sayKontra(seat) ? say : skat::kAnswerNoKontra);
    }
    case skat::kDecisionBid: {
        const int32_t offered = s.game.bidIndex >= 1 && s.game.bidIndex <= s.game.bidCount ? s.game.bidValues[s.game.bidIndex] : 0;
        return answer(offered > 0 && offered <= bidLimit(seat) ? skat::kAnswerBid : skat::kAnswerPass);
    }
    case skat::kDecisionHold:
        return answer(s.game.currentBid <= bidLimit(seat) ? skat::kAnswerHold : skat::kAnswerPass);
    case skat::kDecisionHandOrSkat:
    case skat::kDecisionHandOrSkatRum:
    case skat::kDecisionPush: {
        bool hand = false;
        if (s.game.ramsch) {
            hand = e.gameType == kNull || e.strength < 91;
        } else {
            hand = e.nullLevel > 0;
            if (e.bidLimit == 46) hand = false;
            if (e.gameType != kNull && e.handWorthy) hand = true;
        }
        if (decision == skat::kDecisionHandOrSkatRum && !hand && e.strength > 123) return answer(skat::kAnswerRum);
        return answer(hand ? skat::kAnswerHand : skat::kAnswerTakeSkat);
    }
    case skat::kDecisionGame: {
        const int32_t g = e.gameType;
        if (offers(g)) return answer(g);
        return answer(offers(kGrand) ? kGrand : button(1));
    }
    case skat::kDecisionSpitze:
        return answer(skat::kAnswerNoSpitze);
    case skat::kDecisionAnnounce:
        // The buttons' answers: 1 nothing, 2 schneider, 3 schwarz, 4 ouvert.
        return answer(e.ouvert ? 4 : e.schwarz ? 3 : e.schneider ? 2 : 1);
    case skat::kDecisionNullAnnounce:
        // Two buttons only: Null ouvert for an ouvert-worthy Null hand, else plain Null.
        return answer(e.nullLevel == 2 ? 4 : 1);
    case skat::kDecisionJungfrau:
        return answer(e.gameType == kNull && e.nullLevel >= 1 ? skat::kAnswerJungfrau : 0);
    case skat::kDecisionDiscardDone:
        return answer(skat::kAnswerDone);
    case skat::kDecisionDiscard: {
        TCardCode first, second;
        discardChoice(seat, first, second);
        const THand& hand = handOf(seat);
        int32_t position = skat_1::handFind(hand, first);
        if (position == 0) position = skat_1::handFind(hand, second);
        // Neither card in hand: the weakest card goes, so the game never waits.
        if (position == 0) {
            if (hand.anz < 1) return;
            position = skat_1::handFind(hand, skat_1::weakestCard(hand));
            if (position == 0) position = 1;
        }
        return cg.submitMove(movesink::mkPlayCard, seat, position);
    }
    case skat::kDecisionPlay: {
        const TCardCode card = spielta(seat, s.contract.trickStartMarker);
        const int32_t position = skat_1::handFind(handOf(seat), card);
        if (position == 0) return;
        return cg.submitMove(movesink::mkPlayCard, seat, position);
    }
    default:
        return;
    }
}

}  // namespace skatki
