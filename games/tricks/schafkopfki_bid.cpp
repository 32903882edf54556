// Schafkopf's computer player: the bidding evaluation with its hand scores, and one answer per
// step to whatever the flow asks the current seat.
#include <algorithm>

#include "controller/central.h"
#include "core/base/movesink.h"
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

Thresholds limits;

int32_t countClass(const THand& h, int32_t cls) {
    int32_t n = 0;
    for (int32_t i = 1; i <= h.anz; ++i)
        if (suitClass(h.k[i]) == cls) ++n;
    return n;
}

bool holds(const THand& h, int32_t rank, int32_t suit) {
    return contains(h, skat_1::makeCard(rank, suit));
}

// The other seats' cards, as the dealer's view of the table has them.
void othersCards(int32_t seat, THand& out) {
    out = THand();
    for (int32_t s = 1; s <= 4; ++s)
        if (s != seat)
            for (int32_t i = 1; i <= held(s); ++i)
                skat_1::handaddk(out, plain(spieler[s].k[i].code()));
}

// The game in force for a candidate, its orders rebuilt.
void setCandidate(int32_t type, int32_t suit) {
    TSchafkopfGame& g = st().game;
    g = TSchafkopfGame();
    g.type = static_cast<uint8_t>(type);
    g.suit = static_cast<uint8_t>(suit);
    sk::buildTrumpOrder();
}

int32_t scoreNoise() {
    const int32_t level = seatLevel();
    if (level == 2) return noise(-5, 4);
    if (level == 1) return noise(-7, 6);
    return 0;
}

}  // namespace

int32_t noise(int32_t lo, int32_t hi) {
    if (hi < lo) return lo;
    return lo + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(hi - lo + 1)));
}

const Thresholds& thresholds() {
    return limits;
}

// --- Hand scores --------------------------------------------------------------------------------

int32_t trumpScore(const THand& hand) {
    const THand& trumps = st().trumpList;
    const int32_t n = trumps.anz;
    double sum = 0;
    int32_t inHand = 0;
    if (n >= 2)
        for (int32_t i = 1; i <= hand.anz; ++i) {
            if (!sk::isTrump(hand.k[i])) continue;
            ++inHand;
            const int32_t above = higherInList(hand.k[i], trumps, true);
            sum += (2.0 - static_cast<double>(above) / (n - 1)) / n / 1.5;
        }
    int32_t score = numeric::round32(sum * 100);
    score = std::clamp(score + scoreNoise(), 0, 100);
    // Length in trumps multiplies.
    const int32_t extra = inHand - hand.anz / 4;
    if (extra == 1) score = numeric::round32(score * 1.2);
    if (extra == 2) score = numeric::round32(score * 1.4);
    if (extra >= 3) score = numeric::round32(score * 1.6);
    return score;
}

int32_t sideScore(const THand& hand, int32_t calledSuit, bool opponent) {
    double sum = 0;
    int32_t suits = 0;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        if (sk::isTrump(skat_1::makeCard(kRank7, suit))) continue;
        ++suits;
        int32_t n = 0;
        bool ace = false, ten = false;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode c = hand.k[i];
            if (sk::isTrump(c) || c.suit != suit) continue;
            ++n;
            if (c.rank == kRankAce) ace = true;
            if (c.rank == kRank10) ten = true;
        }
        double r;
        if (suit == calledSuit && opponent) {
            r = 0;
        } else if (n == 0) {
            r = 1.0;
        } else if (suit == calledSuit) {
            if (n == 1) r = ten ? 1.0 : 0.95;
            else if (n == 2) r = ten ? 0.9 : 0.85;
            else if (n == 3) r = 0.75;
            else if (n == 4) r = 0.5;
            else r = 0.3;
        } else if (ace) {
            r = (n == 1 || (n == 2 && ten)) ? 1.0 : 0.6;
        } else if (ten) {
            r = n == 1 ? 0 : n == 2 ? 0.3 : 0.4;
        } else {
            r = n == 1 ? 0.2 : 0;
        }
        sum += r;
    }
    const int32_t score = suits == 0 ? 100 : numeric::round32(sum / suits * 100);
    return std::clamp(score + scoreNoise(), 0, 100);
}

double aceSafety(const TCardCode& card) {
    const Model& m = model();
    const int32_t v = m.viewer, partner = m.knownPartner;
    const int32_t cls = suitClass(card);
    TCardCode c = card;
    // 1. A partner known to hold a higher card of the suit carries it instead.
    if (validSeat(partner)) {
        const THand& k = m.seats[partner].known;
        for (int32_t i = 1; i <= k.anz; ++i)
            if (suitClass(k.k[i]) == cls && priority(k.k[i]) > priority(c)) c = k.k[i];
    }
    // 2. Nobody may ruff it.
    double ruff = 1;
    if (cls != 6)
        for (int32_t s = 1; s <= 4; ++s) {
            if (s == v || s == partner) continue;
            double e;
            if (m.seats[s].voids[cls])
                e = chanceHoldsCard(s, 6);
            else
                e = numeric::round32(chanceHoldsAndLacks(s, cls, 6) * 100) / 100.0;
            ruff *= 1 - e;
        }
    // 3. Nobody may beat it.
    double height = 1;
    if (!validSeat(partner)) {
        height = higherUnseen(c, true) > 0 ? 0 : 1;
    } else {
        for (int32_t s = 1; s <= 4; ++s)
            if (s != v && s != partner) height *= 1 - chanceHigherCard(s, c);
    }
    double chance = ruff * height;
    // 4. The declarer of a Sauspiel runs the called suit with a count of its own.
    const TSchafkopfState& st0 = st();
    if (st0.game.type == sk::kSauspiel && !st0.calledAcePlayed && cg.gs.akspieler == st0.declarer && cls != 6 &&
        card.suit == st0.game.suit) {
        int32_t ofSuit = 0, trumps = 0;
        for (int32_t i = 1; i <= m.unseen.anz; ++i) {
            if (sk::isTrump(m.unseen.k[i])) ++trumps;
            else if (m.unseen.k[i].suit == card.suit) ++ofSuit;
        }
        if (ofSuit >= 4 || trumps == 0)
            chance = 1.0;
        else if (ofSuit == 3)
            chance = 0.8;
    }
    return chance;
}

int32_t toutChance(const THand& hand, int32_t seat) {
    const TSchafkopfState& s = st();
    if (!s.options.tout || s.game.type < sk::kSie || s.game.type > sk::kFarbgeier) return 0;
    THand others;
    othersCards(seat, others);
    auto enough = [&](int32_t cls) {
        const int32_t o = countClass(others, cls);
        int32_t need = o <= 3 ? 1 : o <= 6 ? 2 : 3;
        need = std::min(need, countClass(hand, cls));
        int32_t best = 0;  // the highest card of the others in the class
        for (int32_t i = 1; i <= others.anz; ++i)
            if (suitClass(others.k[i]) == cls) best = std::max(best, priority(others.k[i]));
        int32_t tops = 0;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (suitClass(hand.k[i]) == cls && priority(hand.k[i]) > best) ++tops;
        return tops >= need;
    };
    if (!enough(6)) return 0;
    for (int32_t suit = 1; suit <= 4; ++suit)
        if (!sk::isTrump(skat_1::makeCard(kRankAce, suit)) && !enough(suit)) return 0;
    return 1;
}

int32_t bettelSafety(const THand& hand, int32_t seat) {
    THand others;
    othersCards(seat, others);
    int32_t penalty = 0;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        // The suit's cards, the lowest first.
        std::vector<int32_t> mine;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (hand.k[i].suit == suit) mine.push_back(priority(hand.k[i]));
        std::sort(mine.begin(), mine.end());
        for (size_t k = 1; k <= std::min<size_t>(mine.size(), 4); ++k) {
            int32_t below = 0, above = 0;
            for (int32_t i = 1; i <= others.anz; ++i) {
                if (others.k[i].suit != suit) continue;
                if (priority(others.k[i]) < mine[k - 1]) ++below;
                else ++above;
            }
            int32_t n = below;
            if (k >= 2) n -= static_cast<int32_t>(k);
            if (k == 1 && n == 1 && above > 2) n = 0;
            if (k == 1 && n == 2 && above > 4) n = 1;
            penalty += n >= 4 ? 10 : n >= 1 ? n : 0;
        }
    }
    return 100 - penalty;
}

int32_t kontraLevel(int32_t type, int32_t, int32_t trump, int32_t side) {
    double f;
    if (type >= sk::kSie && type <= sk::kFarbgeier)
        f = 0.95;
    else if (type == sk::kSauspiel)
        f = 1.15;
    else
        return 0;
    static const double kMargins[4] = {1.1, 1.0, 0.85, 0.65};
    for (int32_t level = 4; level >= 1; --level) {
        const double m = kMargins[4 - level];
        if (trump + side >= numeric::round32(limits.total * f * m) && side >= numeric::round32(limits.side * f * m) &&
            trump >= numeric::round32(limits.trump * f * m))
            return level;
    }
    return 0;
}

// --- The bidding evaluation -----------------------------------------------------------------------

void evaluateBidding(int32_t seat) {
    TSchafkopfState& s = st();
    if (!validSeat(seat)) return;
    TSchafkopfSeat& rec = s.seats[seat];
    const TSchafkopfSettings& o = s.options;
    const int32_t level = seatLevel();
    const int32_t dealer = std::clamp(cg.gs.startPlayer, 1, 4);
    // 1. The seat's place at the table, when nobody has bid yet.
    bool third = false, dealing = false;
    if (s.bidCount == 0 && level == 3) {
        third = seat == sk::seatAfter(dealer, 3);
        dealing = seat == dealer;
    }
    buildCardModel(seat);
    const THand hand = model().hand;
    // 2. The hand's statistics in the order now in force.
    int32_t aces = 0, voids = 0, shortSuits = 0, count = -12;
    for (int32_t suit = 1; suit <= 4; ++suit) {
        const TCardCode ace = skat_1::makeCard(kRankAce, suit);
        if (contains(hand, ace)) {
            const double safe = aceSafety(ace);
            aces += safe > 0.85 ? 5 : safe > 0.75 ? 4 : 0;
        }
        int32_t plainCards = 0;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (!sk::isTrump(hand.k[i]) && hand.k[i].suit == suit) ++plainCards;
        if (plainCards == 0) voids += 5;
        const bool hasAce = contains(hand, ace) && !sk::isTrump(ace);
        if (plainCards == 1 && hasAce) shortSuits += 1;
        if (plainCards == 2 && hasAce) {
            shortSuits += 1;
            if (holds(hand, kRank10, suit)) shortSuits += 1;
        }
    }
    if (voids > 0 && seat == sk::seatAfter(dealer, 1)) voids += 2;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        if (!sk::isTrump(c)) continue;
        count += c.rank == kRankQueen ? 4 : c.rank == kRankJack ? 3 : 2;
    }
    count = numeric::round32(std::max(count, 0) / 2.0);
    const int32_t trumpStrength = count;
    const int32_t sideStrength = voids + shortSuits + aces;
    int32_t total = trumpStrength + sideStrength;
    // 3. Weaknesses shrink the total.
    int32_t weak = 0;
    for (int32_t t : {15, 13, 11, 9, 7})
        if (trumpStrength < t) ++weak;
    for (int32_t t : {12, 10, 8, 6})
        if (sideStrength < t) ++weak;
    static const double kWeak[8] = {1.0, 0.92, 0.84, 0.76, 0.68, 0.6, 0.5, 0.4};
    total = numeric::round32(total * kWeak[std::min(weak, 7)]);
    if (total >= 27) {
        int32_t second = 0;
        for (int32_t t : {19, 18, 17})
            if (trumpStrength < t) ++second;
        for (int32_t t : {15, 13})
            if (sideStrength < t) ++second;
        static const double kSecond[6] = {1.0, 0.94, 0.86, 0.78, 0.72, 0.64};
        total = std::max(numeric::round32(total * kSecond[std::min(second, 5)]), 26);
    }
    if (level == 2) total += noise(-1, 0);
    if (level == 1) total += noise(-2, 1);
    rec.handStats = {aces, voids, shortSuits, count, total, trumpStrength, sideStrength, weak};
    // 4. The thresholds; a Ramsch coming makes the late seats bolder.
    limits = Thresholds();
    if (o.ramsch) {
        limits.total = 128;
        if (third) limits = {55, 55, 127};
        if (dealing) limits = {54, 54, 126};
    }
    const int32_t minTrump = limits.trump, minSide = limits.side, minTotal = limits.total;
    // 5.-6. Every candidate game, as a declarer and as an opponent.
    for (int32_t pass = 0; pass <= 1; ++pass) {
        const bool opponent = pass == 1;
        int32_t best = 0;
        if (!opponent) {
            rec.wished = TSchafkopfGame();
            rec.reLevels = {};
        } else {
            rec.kontraLevels = {};
        }
        auto consider = [&](int32_t type, int32_t suit) {
            setCandidate(type, suit);
            if (type == sk::kBettel) {
                const int32_t safety = bettelSafety(hand, seat);
                if (safety > 97) {
                    rec.wished = s.game;
                    rec.wished.tout = 0;
                    best = safety == 100 ? 200 : safety == 99 ? minTotal + 10 : minTotal;
                }
                return;
            }
            int32_t k = trumpScore(hand);
            int32_t m = sideScore(hand, 0, false);
            int32_t j = k + m;
            if (type == sk::kSauspiel) {
                k += 12;
                m = sideScore(hand, suit, opponent) + 14;
                int32_t jExtra = 2;
                if (o.ramsch) {
                    if (dealing) {
                        k += 11, m += 11, jExtra = 7;
                    } else if (third) {
                        k += 8, m += 8, jExtra = 6;
                    } else {
                        k += 4, m += 4, jExtra = 4;
                    }
                } else if (dealing) {
                    k += 2, m += 2, jExtra = 6;
                } else if (third) {
                    k += 1, m += 1, jExtra = 4;
                }
                j = k + m + jExtra;
            }
            if (opponent) {
                rec.kontraLevels[type][suit] = static_cast<uint8_t>(kontraLevel(type, suit, k, m));
                return;
            }
            if (k >= minTrump && m >= minSide && j > minTotal && j > best) {
                rec.wished = s.game;
                rec.wished.tout = static_cast<uint8_t>(toutChance(hand, seat));
                best = j;
                uint8_t re = 0;
                for (int32_t lv = 1; lv <= 3; ++lv)
                    if (k >= minTrump + 5 * lv && m >= minSide + 5 * lv && j > minTotal + 8 * lv)
                        re = static_cast<uint8_t>(lv);
                rec.reLevels[type][suit] = re;
            }
        };
        if (!opponent && o.bettel) consider(sk::kBettel, 0);
        consider(sk::kWenz, 0);
        consider(sk::kGeier, 0);
        if (o.sie && hasSie(hand)) consider(sk::kSie, 0);
        for (int32_t suit = 1; suit <= 4; ++suit) {
            consider(sk::kFarbsolo, suit);
            if (o.farbwenz) consider(sk::kFarbwenz, suit);
            if (o.farbgeier) consider(sk::kFarbgeier, suit);
            bool plainCard = false;
            for (int32_t i = 1; i <= hand.anz; ++i) {
                const TCardCode c = hand.k[i];
                if (c.suit == suit && c.rank != kRankQueen && c.rank != kRankJack) plainCard = true;
            }
            if (suit != kHerz && plainCard && !holds(hand, kRankAce, suit)) consider(sk::kSauspiel, suit);
        }
    }
    // 7. No game in force while the bidding goes on.
    setCandidate(sk::kNone, 0);
}

// --- Answers ----------------------------------------------------------------------------------------

namespace {

const TBlender& bar() {
    return cg.gs.bl;
}

int32_t answerAt(int32_t position) {
    if (position < 1 || position > std::min<int32_t>(bar().choiceCount, 8)) return 0;
    return bar().choiceValues[position];
}

bool offered(int32_t value) {
    for (int32_t i = 1; i <= std::min<int32_t>(bar().choiceCount, 8); ++i)
        if (bar().choiceValues[i] == value) return true;
    return false;
}

void submitAnswer(int32_t value) {
    cg.submitMove(movesink::mkAnswer, 0, value);
}

// The entry with that value, or the first when it is not offered.
void submitValueOrFirst(int32_t value) {
    submitAnswer(offered(value) ? value : answerAt(1));
}

int32_t handPosition(int32_t seat, const TCardCode& c) {
    for (int32_t i = 1; i <= held(seat); ++i)
        if (equalCard(spieler[seat].k[i].code(), c)) return i;
    return 0;
}

void doubleOrNot(int32_t seat) {
    const TSchafkopfState& s = st();
    const TSchafkopfSeat& rec = s.seats[seat];
    const int32_t type = std::clamp<int32_t>(s.game.type, 1, 9), suit = std::clamp<int32_t>(s.game.suit, 0, 4);
    const int32_t level = sk::parteievt(seat, seat) == sk::kRe ? rec.reLevels[type][suit] : rec.kontraLevels[type][suit];
    submitAnswer(answerAt(std::clamp(s.doubling, 0, 1) < level ? 1 : 2));
}

}  // namespace

void aiStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat) || gs.bl.inputState != 2) return;
    TSchafkopfState& s = st();
    const TSchafkopfSeat& rec = s.seats[seat];
    switch (gs.bl.pendingDecision) {
        case sk::kDecisionBid: {
            evaluateBidding(seat);
            const bool bids = s.announcer == 0 ? rec.wished.type > 0 : sk::gameRank(s.announced) < sk::gameRank(rec.wished);
            submitAnswer(answerAt(bids ? 1 : 2));
            return;
        }
        case sk::kDecisionBidderChoice:
            submitAnswer(answerAt(1));
            return;
        case sk::kDecisionSuit:
            submitValueOrFirst(rec.wished.suit);
            return;
        case sk::kDecisionGame: {
            if (s.announcements == 1) {
                const int32_t first = validSeat(s.firstBidder) ? s.firstBidder : 0;
                const int32_t standing = first ? sk::gameRank(s.seats[first].chosen) : 0;
                if (standing < sk::gameRank(rec.wished))
                    submitValueOrFirst(rec.wished.type);
                else
                    submitAnswer(answerAt(1));
                return;
            }
            submitValueOrFirst(rec.wished.type);
            return;
        }
        case sk::kDecisionTout:
            submitAnswer(answerAt(rec.wished.tout ? 1 : 2));
            return;
        case sk::kDecisionKontra:
        case sk::kDecisionRe:
            doubleOrNot(seat);
            return;
        case sk::kDecisionPlay: {
            buildCardModel(seat);
            const TCardCode c = chooseCard();
            const int32_t position = handPosition(seat, c);
            if (position == 0) return;
            cg.submitMove(movesink::mkPlayCard, seat, position);
            return;
        }
        default:
            return;
    }
}

bool cardChance(int32_t seat, int32_t cls, bool holds, double& chance) {
    if (!validSeat(seat) || !(cls == 1 || cls == 2 || cls == 3 || cls == 4 || cls == 6)) return false;
    chance = holds ? chanceHoldsCardSingle(seat, cls) : chanceLacksCardSingle(seat, cls);
    return true;
}

}  // namespace schafkopfki
