// Schafkopf's computer player: the knowledge, the working model, the chance engine and what a
// played card tells about the parties.
#include "games/tricks/schafkopfki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/cardchance.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki_internal.h"

namespace schafkopfki {

namespace sk = schafkopf;

namespace {

Model theModel;

}  // namespace

// --- Shared helpers --------------------------------------------------------------------------------

TSchafkopfState& st() {
    return cg.gs.schafkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

int32_t priority(const TCardCode& c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
    return cardPriority[c.suit][c.rank];
}

int32_t levelOf(int32_t seat) {
    if (!validSeat(seat)) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

Model& mutableModel() {
    return theModel;
}

// --- Cards and seats --------------------------------------------------------------------------------

int32_t suitClass(const TCardCode& c) {
    return sk::isTrump(c) ? 6 : c.suit;
}

bool isFatCard(const TCardCode& c) {
    return c.rank == kRankKing || c.rank == kRank10 || c.rank == kRankAce;
}

bool isLowCard(const TCardCode& c) {
    return c.rank == kRank7 || c.rank == kRank8 || c.rank == kRank9 || c.rank == kRankJack;
}

bool hasSie(const THand& hand) {
    int32_t n = 0;
    for (int32_t i = 1; i <= std::min<int32_t>(hand.anz, THand::kCapacity); ++i)
        if (hand.k[i].rank == kRankQueen || hand.k[i].rank == kRankJack) ++n;
    return n == 8;
}

namespace {

// The favour of the human's side belongs to a local human at seat 1: the driver's computer seat 1
// plays at its own level, so that every level can be measured at every seat.
bool humanAtSeatOne() {
    return cg.seats[1].kind != kSeatComputer;
}

}  // namespace

int32_t seatLevel() {
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return 2;
    if (humanAtSeatOne()) {
        if (seat == 1) return 3;
        if (cg.gs.phase == 4 && st().game.type != sk::kRamsch) {
            auto together = [&](int32_t view) {
                if (sk::isSingleGame()) return !areOpponents(seat, 1, view);
                const int32_t a = sk::parteievt(seat, view), b = sk::parteievt(1, view);
                return a == b && (a == sk::kRe || a == sk::kKontra);
            };
            if (together(1) || together(seat)) return 3;
        }
    }
    return levelOf(seat);
}

bool isAdvanced() {
    return seatLevel() >= 2;
}

// --- The working model -------------------------------------------------------------------------------

const Model& model() {
    return theModel;
}

void clearKnowledge() {
    for (int32_t s = 1; s <= 4; ++s)
        st().knowledge[s] = TSchafkopfKnowledge();
}

namespace {

constexpr int32_t kClasses[5] = {1, 2, 3, 4, 6};

bool voidIn(int32_t seat, int32_t cls) {
    if (!validSeat(seat) || cls < 1 || cls > 6) return false;
    return theModel.seats[seat].voids[cls] != 0;
}

}  // namespace

void buildCardModel(int32_t viewer) {
    TSchafkopfState& s = st();
    Model& m = theModel;
    const int32_t v = viewer == 0 ? cg.gs.akspieler : viewer;
    m = Model();
    m.viewer = v;
    if (!validSeat(v)) return;
    // 1. The hand lists, and what the viewer knows of the trick and its partner.
    for (int32_t p = 1; p <= 20; ++p)
        skat::rebuildHandList(p);
    m.single = sk::isSingleGame();
    handOf(v, m.hand);
    for (int32_t i = 1; i <= std::min<int32_t>(s.legalCards.anz, 8); ++i)
        skat_1::handaddk(m.legal, plain(s.legalCards.k[i]));
    m.holdsTopOber = !m.single && contains(m.legal, skat_1::makeCard(kRankQueen, 1));
    m.ownPartyPublic = m.single || sk::partyOf(v, 0) != sk::kUnknown;
    m.cardsInTrick = std::clamp<int32_t>(skat_1::currentTrick.anz, 0, 3);
    m.lastSeat = sk::seatAfter(v, 3 - m.cardsInTrick);
    if (m.single) {
        if (m.lastSeat != v && !areOpponents(m.lastSeat, v, v)) {
            m.knownPartner = m.guessedPartner = m.lastSeat;
            m.knownPartnerLast = m.guessedPartnerLast = true;
        }
    } else {
        const int32_t ownKnown = sk::partyOf(v, v), ownGuess = sk::parteievt(v, v);
        for (int32_t j = 1; j <= 4; ++j) {
            if (j == v) continue;
            if (ownKnown != sk::kUnknown && ownKnown != sk::kAlone && sk::partyOf(j, v) == ownKnown) m.knownPartner = j;
            if (ownGuess != sk::kUnknown && ownGuess != sk::kAlone && sk::parteievt(j, v) == ownGuess)
                m.guessedPartner = j;
        }
        m.knownPartnerLast = m.knownPartner != 0 && m.knownPartner == m.lastSeat;
        m.guessedPartnerLast = m.guessedPartner != 0 && m.guessedPartner == m.lastSeat;
    }
    // 2. The persistent knowledge, the played and the unseen cards.
    for (int32_t k = 1; k <= 4; ++k)
        m.seats[k] = s.knowledge[k];
    for (int32_t pile = 7; pile <= 10; ++pile)
        for (int32_t i = 1; i <= held(pile); ++i)
            skat_1::handaddk(m.played, plain(spieler[pile].k[i].code()));
    for (int32_t k = 1; k <= 4; ++k)
        if (k != v)
            for (int32_t i = 1; i <= held(k); ++i)
                skat_1::handaddk(m.unseen, plain(spieler[k].k[i].code()));
    // 3. What each other seat may hold.
    for (int32_t k = 1; k <= 4; ++k) {
        TSchafkopfKnowledge& b = m.seats[k];
        b.possible = THand();
        b.maybe = THand();
        if (k == v) continue;
        for (int32_t i = 1; i <= m.unseen.anz; ++i)
            if (!voidIn(k, suitClass(m.unseen.k[i]))) skat_1::handaddk(b.possible, m.unseen.k[i]);
    }
    // 4. The viewer knows its hand; a class only one other seat may hold is that seat's.
    m.seats[v].known = m.hand;
    for (int32_t cls : kClasses) {
        bool lacks = true;
        for (int32_t i = 1; i <= m.hand.anz; ++i)
            if (suitClass(m.hand.k[i]) == cls) lacks = false;
        if (lacks) m.seats[v].voids[cls] = 1;
    }
    for (int32_t cls : kClasses)
        for (int32_t k = 1; k <= 4; ++k) {
            if (k == v || voidIn(k, cls)) continue;
            bool alone = true;
            for (int32_t o = 1; o <= 4; ++o)
                if (o != v && o != k && !voidIn(o, cls)) alone = false;
            if (!alone) continue;
            TSchafkopfKnowledge& b = m.seats[k];
            for (int32_t i = 1; i <= b.possible.anz; ++i)
                if (suitClass(b.possible.k[i]) == cls && !contains(b.known, b.possible.k[i]))
                    skat_1::handaddk(b.known, b.possible.k[i]);
        }
    // 5. A single player is taken to hold the best of the few trumps still out.
    const int32_t single = s.singleSeat;
    if (m.single && validSeat(single) && single != v) {
        int32_t trumps = 0;
        TCardCode top;
        for (int32_t i = 1; i <= m.unseen.anz; ++i)
            if (sk::isTrump(m.unseen.k[i])) {
                ++trumps;
                if (priority(m.unseen.k[i]) > priority(top)) top = m.unseen.k[i];
            }
        TSchafkopfKnowledge& b = m.seats[single];
        if (trumps >= 1 && trumps <= 4 && b.known.anz < held(single) && !contains(b.known, top))
            skat_1::handaddk(b.known, top);
    }
    // 6. The maybe and the unknown cards.
    m.unknown = m.unseen;
    for (int32_t k = 1; k <= 4; ++k) {
        if (k == v) continue;
        TSchafkopfKnowledge& b = m.seats[k];
        b.maybe = b.possible;
        for (int32_t i = 1; i <= b.known.anz; ++i) {
            removeOne(b.maybe, b.known.k[i]);
            removeOne(m.unknown, b.known.k[i]);
        }
    }
}

// --- The chance engine -----------------------------------------------------------------------------

bool matchesQuery(const TCardCode& c, const Query& q) {
    if (q.kind == 5) return priority(c) == q.value;
    if ((q.kind == 1 || q.kind == 4) && q.cls != 0) {
        const bool trump = sk::isTrump(c);
        if (q.cls == 6 ? !trump : (trump || c.suit != q.cls)) return false;
    }
    if (q.kind == 4 && !isFatCard(c)) return false;
    if (q.higher)
        return q.byPoints ? sk::cardPoints(c) > sk::cardPoints(q.reference) : priority(c) > priority(q.reference);
    if (q.lower)
        return q.byPoints ? sk::cardPoints(c) < sk::cardPoints(q.reference) : priority(c) < priority(q.reference);
    return true;
}

int32_t countMatches(const THand& list, const Query& q) {
    int32_t n = 0;
    for (int32_t i = 1; i <= std::min<int32_t>(list.anz, THand::kCapacity); ++i)
        if (matchesQuery(list.k[i], q)) ++n;
    return n;
}

double queryChance(int32_t s, const Query& q, int32_t mode) {
    if (!validSeat(s)) {
        msgbox::messageBox("ACHTUNG! schafkopfki.queryChance: Bereichsfehler Spieler " + std::to_string(s));
        return 0;
    }
    const Model& m = theModel;
    // 1. The chained class.
    double d = 1;
    if (q.chained >= 1 && q.chained <= 6) {
        Query sub = q;
        sub.kind = 1;
        sub.cls = q.chained;
        sub.chained = 0;
        if (q.kind == 5) sub.higher = sub.lower = false;
        d = queryChance(s, sub, 0);
    }
    // 2.-4. The seat's unknown cards, the others', and the matching unknown cards.
    const TSchafkopfKnowledge& b = m.seats[s];
    int32_t l = held(s) - b.known.anz;
    if (q.kind == 1 && voidIn(s, q.cls)) l = 0;
    int32_t other = 0;
    for (int32_t i = 1; i <= 4; ++i) {
        if (i == m.viewer || i == s) continue;
        if (q.kind == 1 && voidIn(i, q.cls)) continue;
        other += held(i) - m.seats[i].known.anz;
    }
    const int32_t n = countMatches(m.unknown, q);
    // 5. All n lie outside the seat's l cards; a seat without unknown cards lacks them all, and
    // knowledge out of step with the hands gives 0, never a division by zero.
    double r = cardchance::noneAmong(l, other, n);
    if (mode == 1) r = 1 - r;
    // 6. What the seat is known to hold, or cannot hold, decides.
    const bool inKnown = countMatches(b.known, q) > 0;
    const bool inMaybe = countMatches(b.maybe, q) > 0;
    const bool advanced = seatLevel() >= 2;
    if (mode == 1) {
        if (inKnown)
            r = 1;
        else if (advanced && !inMaybe)
            r = 0;
    } else {
        if (advanced && inKnown)
            r = 0;
        else if (!inKnown && !inMaybe)
            r = 1;
    }
    return r * d;
}

namespace {

Query classQuery(int32_t cls) {
    Query q;
    q.kind = 1;
    q.cls = cls;
    return q;
}

Query pointsQuery(const TCardCode& c, int32_t ledClass) {
    Query q;
    q.byPoints = true;
    q.reference = c;
    if (suitClass(c) == ledClass) {
        q.kind = 1;
        q.cls = ledClass;
    } else {
        q.kind = 6;
        q.cls = 0;
    }
    return q;
}

}  // namespace

double chanceLacksCard(int32_t seat, int32_t cls) {
    return queryChance(seat, classQuery(cls), 0);
}

double chanceHoldsCard(int32_t seat, int32_t cls) {
    return queryChance(seat, classQuery(cls), 1);
}

float chanceLacksCardSingle(int32_t seat, int32_t cls) {
    return static_cast<float>(chanceLacksCard(seat, cls));
}

float chanceHoldsCardSingle(int32_t seat, int32_t cls) {
    return static_cast<float>(chanceHoldsCard(seat, cls));
}

double chanceHigherCard(int32_t seat, const TCardCode& c) {
    Query q = classQuery(suitClass(c));
    q.higher = true;
    q.reference = c;
    return queryChance(seat, q, 1);
}

double chanceLowerCard(int32_t seat, const TCardCode& c) {
    Query q = classQuery(suitClass(c));
    q.lower = true;
    q.reference = c;
    return queryChance(seat, q, 1);
}

double chanceMorePoints(int32_t seat, const TCardCode& c, int32_t ledClass) {
    Query q = pointsQuery(c, ledClass);
    q.higher = true;
    return queryChance(seat, q, 1);
}

double chanceFewerPoints(int32_t seat, const TCardCode& c, int32_t ledClass) {
    Query q = pointsQuery(c, ledClass);
    q.lower = true;
    return queryChance(seat, q, 1);
}

double chanceHoldsAndLacks(int32_t seat, int32_t lacking, int32_t heldClass) {
    Query q = classQuery(heldClass);
    q.chained = lacking;
    return queryChance(seat, q, 1);
}

// --- Counting helpers --------------------------------------------------------------------------------

int32_t higherInList(const TCardCode& c, const THand& list, bool sameClass) {
    int32_t n = 0;
    const int32_t cls = suitClass(c);
    for (int32_t i = 1; i <= std::min<int32_t>(list.anz, THand::kCapacity); ++i)
        if (priority(list.k[i]) > priority(c) && (!sameClass || suitClass(list.k[i]) == cls)) ++n;
    return n;
}

int32_t lowerInList(const TCardCode& c, const THand& list, bool sameClass) {
    int32_t n = 0;
    const int32_t cls = suitClass(c);
    for (int32_t i = 1; i <= std::min<int32_t>(list.anz, THand::kCapacity); ++i)
        if (priority(list.k[i]) < priority(c) && (!sameClass || suitClass(list.k[i]) == cls)) ++n;
    return n;
}

int32_t higherUnseen(const TCardCode& c, bool sameClass) {
    return higherInList(c, theModel.unseen, sameClass);
}

int32_t lowerUnseen(const TCardCode& c, bool sameClass) {
    return lowerInList(c, theModel.unseen, sameClass);
}

void higherCardsOf(const TCardCode& c, const THand& list, THand& out) {
    out = THand();
    for (int32_t i = 1; i <= std::min<int32_t>(list.anz, THand::kCapacity); ++i)
        if (suitClass(list.k[i]) == suitClass(c) && priority(list.k[i]) > priority(c))
            skat_1::handaddk(out, list.k[i]);
}

double averageUnseenPoints() {
    const THand& u = theModel.unseen;
    if (u.anz == 0) return 0;
    return static_cast<double>(sk::listPoints(u)) / u.anz;
}

bool areOpponents(int32_t a, int32_t b, int32_t viewer) {
    if (!validSeat(a) || !validSeat(b) || a == b) return false;
    if (sk::isSingleGame()) {
        const int32_t single = st().singleSeat;
        if (!validSeat(single)) return false;  // a Ramsch: nobody plays against a side
        return a == single || b == single;
    }
    const int32_t v = std::clamp(viewer, 0, 4);
    return sk::parteievt(a, v) != sk::parteievt(b, v);
}

bool sameParty(int32_t a, int32_t b, int32_t viewer) {
    return !areOpponents(a, b, viewer);
}

// --- Observation ------------------------------------------------------------------------------------

void observeMove(int32_t kind, int32_t a, int32_t b) {
    const TGameState& gs = cg.gs;
    if (kind != movesink::mkPlayCard || gs.phase != 4 || gameMode == 0) return;
    TSchafkopfState& s = st();
    const int32_t r = validSeat(a) ? a : gs.akspieler;
    if (!validSeat(r) || b < 1 || b > held(r)) return;
    const TCardCode c = plain(spieler[r].k[b].code());
    // The trick so far: every card after the first that left the led class marks its seat void.
    const THand& trick = skat_1::currentTrick;
    const int32_t n = std::min<int32_t>(trick.anz, 4);
    if (n >= 1) {
        const int32_t led = suitClass(trick.k[1]);
        for (int32_t p = 2; p <= n; ++p) {
            const int32_t seat = trick.k[p].id;
            if (validSeat(seat) && suitClass(trick.k[p]) != led) s.knowledge[seat].voids[led] = 1;
        }
    }
    for (int32_t p = 1; p <= n; ++p) {
        const int32_t seat = trick.k[p].id;
        if (validSeat(seat)) removeOne(s.knowledge[seat].known, plain(trick.k[p]));
    }
    if (sk::isPartnerGame() && sk::anyPartyUnknown()) inferParties(r, c);
}

int32_t evidenceWeight(double x) {
    return cardchance::evidenceWeight(x);
}

// --- Party inference ----------------------------------------------------------------------------------

namespace {

int32_t otherParty(int32_t party) {
    return party == sk::kRe ? sk::kKontra : party == sk::kKontra ? sk::kRe : sk::kUnknown;
}

// The expected taker of the trick with c added, and the chance that it takes it.
void expectedTaker(int32_t r, const THand& trick, int32_t before, int32_t& e, double& p) {
    const int32_t w = sk::trickWinner(trick);
    const TCardCode best = sk::trickWinningCard(trick);
    const TCardCode led = trick.k[1];
    const int32_t ledClass = suitClass(led);
    const int32_t s1 = sk::seatAfter(r, 1), s2 = sk::seatAfter(s1, 1);
    e = w;
    p = 0;
    if (before == 1) {
        double a1, a2, none;
        if (sk::isTrump(best)) {
            a1 = chanceHigherCard(s1, best);
            a2 = chanceHigherCard(s2, best);
            none = (1 - a1) * (1 - a2);
        } else {
            const double r1 = chanceHoldsAndLacks(s1, ledClass, 6), r2 = chanceHoldsAndLacks(s2, ledClass, 6);
            const double h1 = chanceHigherCard(s1, best), h2 = chanceHigherCard(s2, best);
            const double c = (1 - r1) * (1 - h1);
            none = c * (1 - r2) * (1 - h2);
            a1 = 1 - c;
            a2 = 1 - (1 - r2) * (1 - h2);
        }
        if (none > 0.5) {
            e = w;
            p = none;
        } else if (a1 > 0.5) {
            e = s1;
            p = a1;
        } else if (a2 > 0.5) {
            e = s2;
            p = a2;
        }
    } else if (before == 2) {
        double q;
        if (suitClass(best) == ledClass)
            q = 1 - (1 - chanceHigherCard(s1, best)) * (1 - chanceHoldsAndLacks(s1, ledClass, 6));
        else
            q = chanceLacksCard(s1, ledClass) * chanceHigherCard(s1, best);
        if (q > 0.5) {
            e = s1;
            p = q;
        } else {
            e = w;
            p = 1 - q;
        }
    } else if (before == 3) {
        e = w;
        p = 1;
    }
}

// The guesses of seat k's own view from the evidence in it.
void guessInView(int32_t k) {
    TSchafkopfState& s = st();
    TSchafkopfPartyView& v = s.views[k];
    const int32_t own = sk::parteievt(k, k);
    const int32_t others = otherParty(own);
    if (own != sk::kRe && own != sk::kKontra) return;
    auto publicUnknown = [&](int32_t l) { return s.views[0].known[l] == sk::kUnknown; };
    for (int32_t l = 1; l <= 4; ++l) {
        if (l == k || !publicUnknown(l)) continue;
        double f = numeric::round32(3.5 * v.matrix[l][k]);
        for (int32_t m = 1; m <= 4; ++m) {
            if (m == k || m == l) continue;
            f += sk::parteievt(m, k) == own ? v.matrix[l][m] : -v.matrix[l][m];
        }
        v.counters[l] = static_cast<int32_t>(f);
        const int32_t h = v.guess[l] == sk::kUnknown ? 40 : 0;
        int32_t want = v.guess[l];
        if (f > h) want = own;
        if (f < -h) want = others;
        if (want == v.guess[l] || v.known[l] != sk::kUnknown) continue;
        // The sides' room: one seat beside k on its own side, two on the other.
        auto onSide = [&](int32_t party, std::vector<int32_t>& guessed, int32_t& knownOnes) {
            knownOnes = 0;
            for (int32_t j = 1; j <= 4; ++j) {
                if (j == k || j == l) continue;
                if (v.known[j] == party)
                    ++knownOnes;
                else if (v.known[j] == sk::kUnknown && v.guess[j] == party)
                    guessed.push_back(j);
            }
        };
        std::vector<int32_t> guessed;
        int32_t knownOnes = 0;
        if (want == own) {
            onSide(own, guessed, knownOnes);
            if (knownOnes >= 1) continue;
            if (!guessed.empty()) {
                const int32_t g = guessed.front();
                if (v.counters[l] <= v.counters[g]) continue;
                v.guess[g] = sk::kUnknown;
            }
        } else if (want == others) {
            onSide(others, guessed, knownOnes);
            if (knownOnes + static_cast<int32_t>(guessed.size()) >= 2) {
                int32_t displaced = 0;
                for (int32_t g : guessed)
                    if (v.counters[g] > v.counters[l]) {
                        displaced = g;
                        break;
                    }
                if (displaced == 0) continue;
                v.guess[displaced] = sk::kUnknown;
            }
        }
        v.guess[l] = want;
    }
    // Too many on a side: the weakest guesses go back to unknown.
    auto countSide = [&](int32_t party) {
        int32_t n = 0;
        for (int32_t j = 1; j <= 4; ++j)
            if (j != k && sk::parteievt(j, k) == party) ++n;
        return n;
    };
    while (countSide(own) > 1) {
        int32_t pick = 0;
        for (int32_t j = 1; j <= 4; ++j)
            if (j != k && publicUnknown(j) && v.known[j] == sk::kUnknown && v.guess[j] == own &&
                (pick == 0 || v.counters[j] < v.counters[pick]))
                pick = j;
        if (pick == 0) break;
        v.guess[pick] = sk::kUnknown;
    }
    while (countSide(others) > 2) {
        int32_t pick = 0;
        for (int32_t j = 1; j <= 4; ++j)
            if (j != k && publicUnknown(j) && v.known[j] == sk::kUnknown && v.guess[j] == others &&
                (pick == 0 || v.counters[j] > v.counters[pick]))
                pick = j;
        if (pick == 0) break;
        v.guess[pick] = sk::kUnknown;
    }
}

}  // namespace

void inferParties(int32_t r, const TCardCode& c) {
    TSchafkopfState& s = st();
    const int32_t before = std::min<int32_t>(skat_1::currentTrick.anz, 3);
    if (!validSeat(r) || before < 1) return;
    // 1. The expected taker, from the playing seat's eyes.
    THand trick = skat_1::currentTrick;
    trick.anz = static_cast<int16_t>(before);
    TCardCode played = plain(c);
    played.id = static_cast<int16_t>(r);
    skat_1::handaddk(trick, played);
    buildCardModel(r);
    int32_t e = 0;
    double p = 0;
    expectedTaker(r, trick, before, e, p);
    // 2.-3. Points given to the expected taker count as evidence in every view.
    if (validSeat(e) && e != r && isFatCard(c)) {
        const int32_t ledClass = suitClass(trick.k[1]);
        for (int32_t j = 0; j <= 4; ++j) {
            buildCardModel(j == 0 ? r : j);
            const double x = chanceFewerPoints(r, c, ledClass);
            s.views[j].matrix[r][e] += evidenceWeight(x * p);
        }
    }
    // 4. Seats the table knows: partners never count against each other, opponents never for.
    for (int32_t a = 1; a <= 4; ++a)
        for (int32_t b = 1; b <= 4; ++b) {
            const int32_t pa = s.views[0].known[a], pb = s.views[0].known[b];
            if (a == b || pa == sk::kUnknown || pb == sk::kUnknown) continue;
            for (int32_t j = 1; j <= 4; ++j) {
                int32_t& entry = s.views[j].matrix[a][b];
                entry = pa == pb ? std::max(entry, 0) : std::min(entry, 0);
            }
        }
    // 5.-6. Each seat's guesses in its own view, then every view tidied.
    for (int32_t k = 1; k <= 4; ++k)
        guessInView(k);
    sk::updatePartyViews(8, 0);
    sk::showPartyDebugLabels();
}

}  // namespace schafkopfki
