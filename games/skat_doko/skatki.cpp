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

// --- Sampling --------------------------------------------------------------------------------------

// The two other seats' hands as the seat guesses them: the unseen cards dealt by the known voids
// and the seats' card counts, or the real hands after a "wahrs" draw, or the open hand of an
// ouvert declarer.
struct Samples {
    int32_t u = 0, v = 0;
    THand hu, hv;
    bool real = false;     // a "wahrs" draw: the real hands
    bool starved = false;  // the pool ran dry and left a seat that holds cards with none

    const THand* of(int32_t seat) const { return seat == u ? &hu : seat == v ? &hv : nullptr; }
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
        s.real = true;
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
        // What neither can hold lies in the skat. What everybody saw is certain; a private
        // reading is a guess, and where it would leave more cards to the skat than the skat's
        // unseen cards it is wrong, so the card stays to be shared out.
        int32_t skatRoom = pool.anz - needU - needV;
        for (int32_t suitCode : {1, 2, 3, 4, 6}) {
            if (!voidFor(s.u, suitCode, seat, false) || !voidFor(s.v, suitCode, seat, false)) continue;
            for (int32_t i = pool.anz; i >= 1; --i)
                if (suitClass(pool.k[i]) == suitCode) {
                    skat_1::handRemoveAt(pool, i);
                    --skatRoom;
                }
        }
        // First what this seat alone read from the play, then what everybody saw.
        for (const bool withPrivate : {true, false}) {
            for (int32_t suitCode : {1, 2, 3, 4, 6}) {
                const bool voidU = voidFor(s.u, suitCode, seat, withPrivate);
                const bool voidV = voidFor(s.v, suitCode, seat, withPrivate);
                if (!voidU && !voidV) continue;
                for (int32_t i = pool.anz; i >= 1; --i) {
                    if (suitClass(pool.k[i]) != suitCode) continue;
                    if (voidU && voidV) {
                        if (skatRoom > 0) {
                            skat_1::handRemoveAt(pool, i);
                            --skatRoom;
                        }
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
    s.starved = (s.hu.anz == 0 && needU > 0) || (s.hv.anz == 0 && needV > 0);
    return s;
}

// --- The game's order ------------------------------------------------------------------------------

// The cards of a card's class (its plain suit, or the trumps) from the lowest to the highest in
// the running game's order: plain suits 7 8 9 Queen King 10 Ace (Null: 7 8 9 10 Jack Queen King
// Ace); the trumps of a suit game its suit's cards below the Jacks Karo, Herz, Pik, Kreuz; Grand's
// and Ramsch's trumps the Jacks alone.
std::vector<TCardCode> classOrder(TCardCode c, int32_t type) {
    std::vector<TCardCode> order;
    const int32_t plainRanks[] = {kRank7, kRank8, kRank9, kRankQueen, kRankKing, kRank10, kRankAce};
    if (type == kNull) {
        for (int32_t r : {kRank7, kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce})
            order.push_back(skat_1::makeCard(r, c.suit));
        return order;
    }
    if (!skat_1::isTrump(c)) {
        for (int32_t r : plainRanks) order.push_back(skat_1::makeCard(r, c.suit));
        return order;
    }
    if (type >= 1 && type <= 4)
        for (int32_t r : plainRanks) order.push_back(skat_1::makeCard(r, type));
    for (int32_t suit = 4; suit >= 1; --suit) order.push_back(skat_1::makeCard(kRankJack, suit));
    return order;
}

// The card next above (step 1) or below (step -1) in the game's order; none (rank 0) past the ends.
TCardCode neighbour(TCardCode c, int32_t step) {
    const std::vector<TCardCode> order = classOrder(c, st().contract.contractType);
    for (size_t i = 0; i < order.size(); ++i) {
        if (!equalCard(order[i], c)) continue;
        const size_t j = i + static_cast<size_t>(step);
        return step > 0 ? (j < order.size() ? order[j] : TCardCode()) : (i > 0 ? order[i - 1] : TCardCode());
    }
    return TCardCode();
}

TCardCode nextHigher(TCardCode c) { return neighbour(c, 1); }
TCardCode nextLower(TCardCode c) { return neighbour(c, -1); }

// The seat that plays alone: the declarer, and in a Ramsch seat 1, whom the others play against
// as if it declared.
int32_t soloSeat() { return st().game.ramsch ? 1 : st().contract.declarer; }

// The other seat on the seat's side: 0 for the seat that plays alone.
int32_t partnerOf(int32_t seat) {
    const int32_t solo = soloSeat();
    if (!validSeat(solo) || seat == solo) return 0;
    for (int32_t p = 1; p <= 3; ++p)
        if (p != seat && p != solo) return p;
    return 0;
}

// The seats that still play to the running trick after the seat.
std::vector<int32_t> seatsAfter(int32_t seat) {
    std::vector<int32_t> out;
    int32_t next = seat;
    for (int32_t n = skat_1::currentTrick.anz + 1; n < 3; ++n) {
        next = skat::nextSeat(next);
        out.push_back(next);
    }
    return out;
}

bool opposed(int32_t a, int32_t b) { return a != b && partnerOf(a) != b; }

// Whether a card of the list beats the card.
bool beatenBy(TCardCode card, const THand& list) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (skat_1::winsu(list.k[i], card)) return true;
    return false;
}

// How many cards of a list the card beats.
int32_t beatsCount(TCardCode card, const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (skat_1::winsu(card, list.k[i])) ++n;
    return n;
}

// The loser the seat can spare best: the card that beats the fewest cards the opponents hold (as
// the seat guesses them), the lower rank on a tie.
TCardCode cheapestLoser(int32_t seat, const THand& list, const Samples& s) {
    THand against;
    for (int32_t o : {s.u, s.v})
        if (opposed(seat, o) && s.of(o)) skat_1::handAddAll(against, *s.of(o));
    TCardCode best;
    int32_t fewest = 0;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        const int32_t n = beatsCount(c, against);
        if (best.rank == 0 || n < fewest || (n == fewest && c.rank < best.rank)) {
            best = c;
            fewest = n;
        }
    }
    return best;
}

// The card gone from the play for this trick's purpose: played, lying in the trick, or held by the
// partner, who will not take a trick from the seat.
bool outOfTheWay(TCardCode c, const THand* partnerHand) {
    return skat_1::handContains(skat_1::playedCards, c) || skat_1::handContains(skat_1::currentTrick, c) ||
           (partnerHand && skat_1::handContains(*partnerHand, c));
}

// Of the cards of a list that do the same in this trick, the highest worth at least as much: from
// the most-points card (the weakest when it crosses the led suit, a trump on a plain lead or the
// other way round) up through the cards in hand and those out of the way.
TCardCode winnerToPlay(const THand& list, const THand& hand, const THand* partnerHand) {
    TCardCode start = skat_1::mostPointsCard(list);
    if (skat_1::currentTrick.anz >= 1 && suitClass(start) != suitClass(skat_1::currentTrick.k[1]))
        start = skat_1::weakestCard(list);
    TCardCode choice = start;
    for (TCardCode x = nextHigher(start); x.rank != 0; x = nextHigher(x)) {
        if (skat_1::handContains(list, x)) {
            if (points(x) >= points(start)) choice = x;
        } else if (!skat_1::handContains(hand, x) && !outOfTheWay(x, partnerHand)) {
            break;
        }
    }
    return choice;
}

// --- Lead in suit and Grand games ------------------------------------------------------------------

TCardCode vorhand(int32_t seat, const THand& hand, const Samples& s) {
    TCardCode choice;
    int32_t priority = -1;
    const THand trumpsU = ofClass(s.hu, 6), trumpsV = ofClass(s.hv, 6);
    const bool opponentsHaveTrumps = trumpsU.anz > 0 || trumpsV.anz > 0;
    for (int32_t suitCode : {1, 2, 3, 4, 6}) {
        const THand mine = ofClass(hand, suitCode);
        if (mine.anz == 0) continue;
        const TCardCode best = skat_1::strongestCard(mine);
        skat_1::ConstructError(best, "vorhand.ak1");
        const THand u = ofClass(s.hu, suitCode), v = ofClass(s.hv, suitCode);
        const TCardCode bestU = skat_1::strongestCard(u), bestV = skat_1::strongestCard(v);
        if (u.anz > 0) skat_1::ConstructError(bestU, "vorhand.ak2");
        if (v.anz > 0) skat_1::ConstructError(bestV, "vorhand.ak3");
        if (suitCode != 6) {
            // 1. Nobody else holds the suit.
            if (u.anz == 0 && v.anz == 0 && priority < 20) {
                choice = best;
                priority = 20;
            }
        } else {
            // 2. A trump that beats every trump left, with trumps enough to draw them all.
            const bool beats = (u.anz == 0 || skat_1::cardBeats(best, bestU)) && (v.anz == 0 || skat_1::cardBeats(best, bestV));
            const bool onlyTrumps = mine.anz == hand.anz;
            if (beats && mine.anz >= u.anz && mine.anz >= v.anz && (opponentsHaveTrumps || onlyTrumps)) {
                choice = best;
                priority = std::max(priority, 25);
            }
        }
        // 3. The best card beats what each opponent can put on it; a Jack only while it draws a trump.
        const bool beatsU = u.anz > 0 ? skat_1::winsu2(best, bestU) : trumpsU.anz == 0;
        const bool beatsV = v.anz > 0 ? skat_1::winsu2(best, bestV) : trumpsV.anz == 0;
        const bool jackDrawsATrump = (u.anz > 0 && skat_1::isTrump(bestU)) || (v.anz > 0 && skat_1::isTrump(bestV));
        if (beatsU && beatsV && (best.rank != kRankJack || jackDrawsATrump)) {
            const int32_t p = opponentsHaveTrumps ? 10 : 30;
            if (p > priority) {
                choice = best;
                priority = p;
            }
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
    if (seat == st().contract.declarer && choice.rank == kRankJack) {
        for (TCardCode c = nextLower(choice); c.rank != 0; c = nextLower(c)) {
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

// Whether the partner holds the trick: it played the best card so far. Read from its sample with
// its card of this trick back in after a "wahrs" draw, else from the hand it was dealt.
bool partnerWinning(int32_t partner, TCardCode best, const Samples& s) {
    if (!validSeat(partner)) return false;
    if (s.real && s.of(partner)) {
        THand held = *s.of(partner);
        const TCardCode played = skat_1::trickBySeat.anz >= partner ? skat_1::trickBySeat.k[partner] : TCardCode();
        if (played.rank != 0) skat_1::handaddk(held, played);
        return skat_1::handContains(held, best);
    }
    // Second hand: only the led card is there to hold.
    if (skat_1::currentTrick.anz == 1 && st().trickLeader != partner) return false;
    return skat_1::handContains(skat_1::dealtHands[partner], best);
}

TCardCode mithint(int32_t seat, const THand& hand, const THand& legal, const Samples& s) {
    const TSkatState& st0 = st();
    const int32_t declarer = st0.contract.declarer;
    const bool defender = seat != declarer;
    const int32_t partner = partnerOf(seat);
    const THand& trick = skat_1::currentTrick;
    const TCardCode led = trick.k[1];
    TCardCode best = led;
    if (trick.anz >= 2 && skat_1::cardBeats(trick.k[2], best)) best = trick.k[2];
    skat_1::ConstructError(best, "spielta.mithint.wink");
    THand winners, losers;
    for (int32_t i = 1; i <= legal.anz; ++i) {
        if (skat_1::cardBeats(legal.k[i], best))
            skat_1::handaddk(winners, legal.k[i]);
        else
            skat_1::handaddk(losers, legal.k[i]);
    }
    // 3. An Ace that can wait stays back while an opponent still holds the 10 or the King it may
    // catch later, when another card wins this trick too.
    for (int32_t i = 1; i <= winners.anz && winners.anz >= 2; ++i) {
        const TCardCode a = winners.k[i];
        if (a.rank != kRankAce || skat_1::isTrump(a)) continue;
        if (skat_1::opponentsHold(seat, skat_1::makeCard(kRank10, a.suit)) ||
            skat_1::opponentsHold(seat, skat_1::makeCard(kRankKing, a.suit))) {
            skat_1::handRemove(winners, a);
            break;
        }
    }
    // 1. and 2.
    const bool partnerWins = defender && partnerWinning(partner, best, s);
    bool win = winners.anz > 0 && !partnerWins;
    // 4. A cheap trick is not worth a trump while a cheap card can go. Second hand reckons the
    // trick with the lowest card the next seat may play.
    if (win && losers.anz > 0 && skat_1::isTrump(skat_1::mostPointsCard(winners))) {
        int32_t soFar = points(led);
        if (trick.anz >= 2) {
            soFar += points(trick.k[2]);
        } else if (const THand* next = s.of(skat::nextSeat(seat))) {
            soFar += points(skat_1::weakestCard(legalOf(*next)));
        }
        const int32_t spare = points(cheapestLoser(seat, losers, s));
        if (soFar < 7 && (spare < 4 || (spare > 2 && partnerWins))) win = false;
    }
    // 5. Nobody holding the trick for the seat's side: win unless the opponents could take one of
    // the cards kept back; then only with winners to spare and no worthless card to give.
    if (!win && !partnerWins) {
        bool threatened = false;
        for (int32_t o = 1; o <= 3; ++o)
            if (opposed(seat, o))
                for (int32_t i = 1; i <= losers.anz; ++i) threatened = threatened || beatenBy(losers.k[i], handOf(o));
        win = !threatened || (winners.anz >= losers.anz && points(cheapestLoser(seat, losers, s)) > 1);
    }
    // 6. The declarer plays for every trick once schneider, schwarz or ouvert is announced.
    if (!defender && st0.game.level >= 2) win = true;
    // 7. The declarer, void in a plain suit led, ruffs once the defenders near their 60: a high card
    // to take, or the second seat still to come.
    if (!defender && !skat_1::isTrump(led) && ofClass(hand, led.suit).anz == 0 &&
        skat_1::trickPoints(skat_1::defenderTricks) > 44 && (best.rank > kRank9 || trick.anz == 1))
        win = true;
    // 8. Any side wins a trick that would bring the other side past 59 with the card it would give.
    const int32_t otherSide = defender ? skat_1::trickPoints(skat_1::declarerTricks)
                                       : skat_1::trickPoints(skat_1::defenderTricks);
    const int32_t given = losers.anz > 0 ? points(cheapestLoser(seat, losers, s)) : 0;
    if (otherSide + skat_1::trickPoints(trick) + given > 59) win = true;
    // 9.
    if (losers.anz == 0) win = true;
    if (winners.anz == 0) win = false;

    // 10. The card.
    const THand* partnerHand = partner != 0 ? s.of(partner) : nullptr;
    if (win) {
        TCardCode c = skat_1::mostPointsCard(winners);
        bool beaten = false;
        for (int32_t o : seatsAfter(seat)) {
            const THand* h = s.of(o);
            if (!opposed(seat, o) || !h) continue;
            const THand can = legalOf(*h);
            for (int32_t i = 1; i <= can.anz && !beaten; ++i) beaten = skat_1::cardBeats(can.k[i], c);
        }
        return beaten ? c : winnerToPlay(winners, hand, partnerHand);
    }
    if (partnerWins) {
        // Points for the partner; a trump only up to what the declarer can no longer take from it.
        TCardCode c = skat_1::mostPointsCard(losers);
        if (skat_1::isTrump(c)) {
            int32_t trumps = 0;
            for (int32_t i = 1; i <= hand.anz; ++i) trumps += skat_1::isTrump(hand.k[i]) ? 1 : 0;
            THand beaters;
            skat_1::winhand(handOf(declarer), c, beaters);
            if (beaters.anz < trumps - 1) c = winnerToPlay(losers, hand, partnerHand);
        }
        return c;
    }
    TCardCode c = cheapestLoser(seat, losers, s);
    if (c.rank == kRankJack) {
        const TCardCode weak = skat_1::weakestCard(losers);
        if (weak.rank != kRank10 && weak.rank != kRankAce) c = weak;
    }
    // A 10 or King guarded once stays guarded while the opponents hold the Ace or the 10 above it,
    // when another suit has a cheap card to give.
    if (!skat_1::isTrump(c)) {
        const THand same = ofClass(losers, c.suit);
        const bool guarded = skat_1::handContains(same, skat_1::makeCard(kRank10, c.suit)) ||
                             skat_1::handContains(same, skat_1::makeCard(kRankKing, c.suit));
        THand others;
        for (int32_t i = 1; i <= losers.anz; ++i)
            if (suitClass(losers.k[i]) != c.suit) skat_1::handaddk(others, losers.k[i]);
        if (same.anz == 2 && guarded && others.anz > 0 &&
            (skat_1::opponentsHold(seat, skat_1::makeCard(kRankAce, c.suit)) ||
             skat_1::opponentsHold(seat, skat_1::makeCard(kRank10, c.suit)))) {
            const TCardCode o = cheapestLoser(seat, others, s);
            if (points(o) < 4) c = o;
        }
    }
    return c;
}

// --- Null and Ramsch ---------------------------------------------------------------------------------

// The lead against the seat that plays alone: a card after which that seat, holding the suit, has
// nothing to stay under the side's cards with (the partner's lowest of the suit when it lies above
// the lead).
TCardCode leadAgainstSolo(int32_t seat, const THand& hand) {
    const int32_t solo = soloSeat();
    const int32_t partner = partnerOf(seat);
    TCardCode pick;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode x = hand.k[i];
        const int32_t sc = suitClass(x);
        TCardCode c = x;
        if (validSeat(partner)) {
            const THand p = ofClass(handOf(partner), sc);
            if (p.anz > 0 && skat_1::winsu(x, skat_1::strongestCard(p))) c = skat_1::strongestCard(p);
        }
        const THand d = ofClass(handOf(solo), sc);
        if (d.anz > 0 && !skat_1::winsu(skat_1::strongestCard(d), c)) pick = x;
    }
    return pick;
}

// The solo seat's lead: a card an opponent cannot stay under, best one with a neighbour held (the
// suit stays safe), better still a 7 or 8 alone or with its neighbour.
TCardCode leadAsSolo(const THand& hand, const Samples& s) {
    TCardCode pick, withNeighbour, low;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode x = hand.k[i];
        const int32_t sc = suitClass(x);
        bool candidate = false;
        for (const THand* o : {&s.hu, &s.hv}) {
            const THand theirs = ofClass(*o, sc);
            if (theirs.anz > 0 && skat_1::winsu(x, skat_1::strongestCard(theirs))) candidate = true;
        }
        if (!candidate) continue;
        pick = x;
        const TCardCode up = nextHigher(x), down = nextLower(x);
        const bool held = (up.rank != 0 && skat_1::handContains(hand, up)) ||
                          (x.rank <= kRank9 && down.rank != 0 && skat_1::handContains(hand, down));
        if (held) withNeighbour = x;
        const int32_t count = ofClass(hand, sc).anz;
        if (x.rank <= kRank8 && (count == 1 || (count == 2 && held))) low = x;
    }
    return low.rank != 0 ? low : withNeighbour.rank != 0 ? withNeighbour : pick;
}

TCardCode nullRamschCard(int32_t seat, int32_t marker, const THand& hand, const THand& legal, const Samples& s) {
    const THand& trick = skat_1::currentTrick;
    if (marker == 2) {
        const bool solo = seat == soloSeat();
        const TCardCode pick = solo ? leadAsSolo(hand, s) : leadAgainstSolo(seat, hand);
        if (pick.rank != 0) return pick;
        if (!solo) {
            // The lowest card of a suit the solo seat may still have to follow.
            TCardCode best;
            for (int32_t sc : {1, 2, 3, 4, 6}) {
                if (voidFor(soloSeat(), sc, seat, true)) continue;
                const THand mine = ofClass(hand, sc);
                if (mine.anz == 0) continue;
                const TCardCode c = skat_1::strongestCard(mine);
                if (best.rank == 0 || skat_1::cardStrength[c.rank] > skat_1::cardStrength[best.rank]) best = c;
            }
            if (best.rank != 0) return best;
        }
        return skat_1::strongestCard(legal);
    }
    // Following: without the led suit the weakest card goes (the highest in these reversed
    // orders); second hand ducks with its strongest (lowest) card; third hand answers the best.
    THand follow = ofClass(hand, suitClass(trick.k[1]));
    if (follow.anz == 0) return skat_1::weakestCard(legal);
    if (marker == 1) return skat_1::strongestCard(follow);
    TCardCode best = trick.k[1];
    if (trick.anz >= 2 && skat_1::cardBeats(trick.k[2], best)) best = trick.k[2];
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
            bool ten;
            int32_t low;  // cards below the 9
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
                              skat_1::countByStrength(g, kRank9, !null)});
        }
        std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
            if (!null && a.count != b.count) return a.count < b.count;
            if (a.ten != b.ten) return !a.ten;
            if (null && a.low != b.low) return a.low > b.low;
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
    Samples samples = sampleHands(seat);
    // A lead with nothing left to guess from: say so, and go on with the real hands.
    if (marker == 2 && samples.starved) {
        msgbox::raiseErrorText("UBEKANZ1/2=0");
        samples.hu = handOf(samples.u);
        samples.hv = handOf(samples.v);
        samples.real = true;
    }
    TCardCode card;
    if (skat_1::isNullOrRamsch()) {
        card = nullRamschCard(seat, marker, hand, legal, samples);
    } else if (marker == 2) {
        card = vorhand(seat, hand, samples);
    } else {
        const int32_t krafe = skat::character(seat, 9);
        if (marker == 1) skat_1::ConstructError(skat_1::currentTrick.k[1], "spielta(noch=1).wink");
        if (marker == 1 && krafe > 0 && rng::random() * 100.0 < krafe)
            card = skat_1::strongestCard(legal);
        else
            card = mithint(seat, hand, legal, samples);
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
    // A lone button is pressed at once; laying a card is no button question, whatever buttons an
    // earlier question left standing.
    const bool cardDecision = decision == skat::kDecisionDiscard || decision == skat::kDecisionPlay;
    if (gs.bl.choiceCount == 1 && decision != skat::kDecisionDiscardDone && !cardDecision) return answer(button(1));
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
