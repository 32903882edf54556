// Doppelkopf's computer player: the knowledge, the working model and the chance engine.
#include "games/skat_doko/doppelkopfki.h"

#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "controller/gamestate.h"
#include "core/base/numeric.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/cardchance.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki_internal.h"

namespace doppelkopfki {

namespace dk = doppelkopf;

namespace {

Model theModel;
Arr1<TDokoKnowledge, 4> modelKnowledge;
TDokoPool modelPool;

}  // namespace

TDoppelkopfState& st() {
    return cg.gs.doppelkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

int32_t countOf(const THand& h, const TCardCode& c) {
    int32_t n = 0;
    for (int32_t i = 1; i <= h.anz; ++i)
        if (equalCard(h.k[i], c)) ++n;
    return n;
}

// Removes one copy of c; false when the list holds none.
bool normalGame() {
    return st().gameType == dk::kNormal;
}

// --- Cards -----------------------------------------------------------------------------------------

int32_t suitClass(const TCardCode& c) {
    return dk::isTrump(c) ? 6 : c.suit;
}
bool isClubQueen(const TCardCode& c) {
    return c.rank == kRankQueen && c.suit == kKreuz;
}
bool isDiamondAce(const TCardCode& c) {
    return c.rank == kRankAce && c.suit == kKaro;
}
bool isHeartTen(const TCardCode& c) {
    return c.rank == kRank10 && c.suit == kHerz;
}
bool isClubJack(const TCardCode& c) {
    return c.rank == kRankJack && c.suit == kKreuz;
}
bool isFatCard(const TCardCode& c) {
    return c.rank == kRankKing || c.rank == kRank10 || c.rank == kRankAce;
}
bool isLowCard(const TCardCode& c) {
    return c.rank >= 1 && c.rank <= 4;
}
int32_t priority(const TCardCode& c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
    return cardPriority[c.suit][c.rank];
}

// --- Levels ------------------------------------------------------------------------------------------

int32_t levelOf(int32_t seat) {
    if (!validSeat(seat)) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

// The favour of the human's side belongs to a local human at seat 1; a driver playing seat 1 as
// a computer seat plays every seat at its own level.
bool humanAtSeatOne() {
    return cg.seats[1].kind != kSeatComputer;
}

int32_t seatLevel() {
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return 2;
    if (humanAtSeatOne()) {
        if (seat == 1) return 3;
        if (cg.gs.phase == 4) {
            const int32_t own = dk::parteievt(seat, seat), human = dk::parteievt(1, 1);
            if (own != dk::kUnknown && own == human &&
                (dk::partyOf(1, 0) != dk::kUnknown || dk::partyOf(seat, 0) != dk::kUnknown))
                return 3;
        }
    }
    return levelOf(seat);
}

int32_t levelBand(int32_t kind) {
    const int32_t level = seatLevel();
    if (kind == 1 || kind == 2) return level < 3 ? 1 : 3;
    if (kind == 3) return level == 1 ? 1 : 3;
    return level;
}

bool featureOn(int32_t n) {
    const int32_t level = seatLevel();
    switch (n) {
        case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10: case 11: case 16: case 17:
            return level >= 2;
        case 12: case 13: case 31:
            return level == 3;
        case 9: case 14: case 15: case 18: case 19: case 20: case 21:
            return true;
        default:
            return n >= 23 && n <= 30;
    }
}

// --- Void signals and shown flags in the party rows -------------------------------------------------

namespace {

// Byte b of the row's area from word first on.
uint8_t rowByte(int32_t view, int32_t first, int32_t b) {
    const uint32_t word = static_cast<uint32_t>(st().parties[std::clamp(view, 0, 4)][first + b / 4]);
    return static_cast<uint8_t>((word >> (8 * (b % 4))) & 0xFF);
}

void setRowByte(int32_t view, int32_t first, int32_t b, uint8_t v) {
    int32_t& slot = st().parties[std::clamp(view, 0, 4)][first + b / 4];
    uint32_t word = static_cast<uint32_t>(slot);
    word &= ~(0xFFu << (8 * (b % 4)));
    word |= static_cast<uint32_t>(v) << (8 * (b % 4));
    slot = static_cast<int32_t>(word);
}

constexpr int32_t kShownWord = 33;
constexpr int32_t kSignalWord = 34;

}  // namespace

bool voidSignalOf(int32_t view, int32_t seat, int32_t cls) {
    if (!validSeat(seat) || cls < 1 || cls > 6) return false;
    return rowByte(view, kSignalWord, (seat - 1) * 6 + cls - 1) != 0;
}

void setVoidSignal(int32_t view, int32_t seat, int32_t cls, bool on) {
    if (!validSeat(seat) || cls < 1 || cls > 6) return;
    setRowByte(view, kSignalWord, (seat - 1) * 6 + cls - 1, on ? 1 : 0);
}

bool shownFlag(int32_t seat) {
    return validSeat(seat) && rowByte(seat, kShownWord, seat - 1) != 0;
}

void setShownFlag(int32_t seat) {
    if (validSeat(seat)) setRowByte(seat, kShownWord, seat - 1, 1);
}

// Evidence and counters: entries 9..12 the counters of seats 1..4, 13..28 seat a gave to seat b.
int32_t& evidence(int32_t view, int32_t a, int32_t b) {
    return st().parties[std::clamp(view, 0, 4)][13 + (std::clamp(a, 1, 4) - 1) * 4 + std::clamp(b, 1, 4) - 1];
}

int32_t& counter(int32_t view, int32_t seat) {
    return st().parties[std::clamp(view, 0, 4)][8 + std::clamp(seat, 1, 4)];
}

// --- The working model -------------------------------------------------------------------------------

const Model& model() {
    return theModel;
}

const TDokoKnowledge& knowledgeOf(int32_t seat) {
    return modelKnowledge[std::clamp(seat, 1, 4)];
}

const THand& unknownCards() {
    return modelPool.unknown;
}

Model& mutableModel() {
    return theModel;
}

void clearKnowledge() {
    TDoppelkopfState& d = st();
    for (int32_t s = 1; s <= 4; ++s) {
        d.knowledge[s] = TDokoKnowledge();
        d.seats[s].aiEvaluated = 0;
    }
    d.pool = TDokoPool();
}

bool isVoid(int32_t seat, int32_t cls, int32_t mode) {
    if (mode != -1 || !validSeat(seat) || cls < 1 || cls > 6) return false;
    if (modelKnowledge[seat].voids[cls]) return true;
    if (seatLevel() >= 2)
        return voidSignalOf(0, seat, cls) || voidSignalOf(cg.gs.akspieler, seat, cls);
    return false;
}

void buildCardModel(int32_t viewer) {
    TDoppelkopfState& d = st();
    Model& m = theModel;
    const int32_t v = viewer == 0 ? cg.gs.akspieler : viewer;
    // The trick's best seat and card are the party inference's: they outlive a rebuild until the
    // trick is over.
    const int32_t keptSeat = m.bestSeat;
    const TCardCode keptCard = m.bestCard;
    m = Model();
    m.viewer = v;
    if (!validSeat(v)) return;
    // 1. The lists of the table.
    m.solo = d.gameType != dk::kNormal;
    m.cardsInTrick = std::clamp<int32_t>(d.trick.anz, 0, 3);
    handOf(v, m.own);
    m.legal = THand();
    for (int32_t i = 1; i <= std::clamp<int32_t>(d.playable.anz, 0, 12); ++i)
        skat_1::handaddk(m.legal, d.playable.k[i]);
    for (int32_t s = 1; s <= 4; ++s) {
        if (s == v) continue;
        for (int32_t i = 1; i <= held(s); ++i)
            skat_1::handaddk(m.unseen, plain(spieler[s].k[i].code()));
    }
    // 2. The viewer's party and the trick.
    m.viewerRe = !m.solo && (contains(m.own, skat_1::makeCard(kRankQueen, kKreuz)) || dk::partyOf(v, 0) == dk::kRe);
    m.ownPartyPublic = m.solo || dk::partyOf(v, 0) != dk::kUnknown;
    m.trickNumber = (d.options.withoutNines ? 11 : 13) - m.own.anz;
    if (m.cardsInTrick > 0) {
        m.bestSeat = keptSeat;
        m.bestCard = keptCard;
    }
    // 3. Partners.
    const int32_t last = dk::seatAfter(v, 3 - m.cardsInTrick);
    if (m.solo) {
        if (last != v && !areOpponents(last, v, v) && validSeat(d.soloist)) {
            int32_t other = 0;
            for (int32_t s = 1; s <= 4; ++s)
                if (s != v && !areOpponents(s, v, v)) other = s;
            m.knownPartner = m.guessedPartner = other;
            m.knownPartnerLast = m.guessedPartnerLast = other == last;
        }
    } else if (!dk::marriagePending()) {
        const int32_t ownKnown = dk::partyOf(v, v), ownGuess = dk::parteievt(v, v);
        for (int32_t j = 1; j <= 4; ++j) {
            if (j == v) continue;
            if (ownKnown != dk::kUnknown && dk::partyOf(j, v) == ownKnown) m.knownPartner = j;
            if (ownGuess != dk::kUnknown && dk::parteievt(j, v) == ownGuess) m.guessedPartner = j;
        }
        m.knownPartnerLast = m.knownPartner != 0 && m.knownPartner == last;
        m.guessedPartnerLast = m.guessedPartner != 0 && m.guessedPartner == last;
    }
    // 4. The persistent knowledge and the pool.
    for (int32_t s = 1; s <= 4; ++s)
        modelKnowledge[s] = d.knowledge[s];
    modelPool = TDokoPool();
    for (int32_t pile = 7; pile <= 10; ++pile)
        for (int32_t i = 1; i <= held(pile); ++i)
            skat_1::handaddk(modelPool.played, plain(spieler[pile].k[i].code()));
    modelPool.unseen = m.unseen;
    // 5. What each other seat may hold.
    static const int32_t kClasses[5] = {1, 2, 3, 4, 6};
    for (int32_t k = 1; k <= 4; ++k) {
        TDokoKnowledge& b = modelKnowledge[k];
        b.possible = THand();
        b.known = THand();
        b.maybe = THand();
        if (k == v) continue;
        for (int32_t i = 1; i <= m.unseen.anz; ++i)
            if (!isVoid(k, suitClass(m.unseen.k[i]), -1)) skat_1::handaddk(b.possible, m.unseen.k[i]);
    }
    // 6. Cards a seat is known to hold.
    const TCardCode clubQueen = skat_1::makeCard(kRankQueen, kKreuz);
    const TCardCode diamondAce = skat_1::makeCard(kRankAce, kKaro);
    for (int32_t k = 1; k <= 4; ++k) {
        if (k == v) continue;
        THand hand;
        handOf(k, hand);
        if (!m.solo && dk::partyOf(k, v) == dk::kRe && contains(hand, clubQueen))
            skat_1::handaddk(modelKnowledge[k].known, clubQueen);
        if (d.schweinAnnounced && d.schweinSeat == k)
            for (int32_t c = 0; c < countOf(hand, diamondAce); ++c)
                skat_1::handaddk(modelKnowledge[k].known, diamondAce);
    }
    // 7. The viewer knows its own hand; a class only one other seat may hold is that seat's.
    modelKnowledge[v].known = m.own;
    for (int32_t cls : kClasses) {
        bool lacks = true;
        for (int32_t i = 1; i <= m.own.anz; ++i)
            if (suitClass(m.own.k[i]) == cls) lacks = false;
        if (lacks) modelKnowledge[v].voids[cls] = 1;
        for (int32_t k = 1; k <= 4; ++k) {
            if (k == v || isVoid(k, cls, -1)) continue;
            bool alone = true;
            for (int32_t o = 1; o <= 4; ++o)
                if (o != v && o != k && !isVoid(o, cls, -1)) alone = false;
            if (!alone) continue;
            TDokoKnowledge& b = modelKnowledge[k];
            THand already = b.known;
            for (int32_t i = 1; i <= b.possible.anz; ++i) {
                const TCardCode c = b.possible.k[i];
                if (suitClass(c) != cls) continue;
                if (!removeOne(already, c)) skat_1::handaddk(b.known, c);
            }
        }
    }
    // 8. Maybe and unknown.
    modelPool.unknown = m.unseen;
    for (int32_t k = 1; k <= 4; ++k) {
        if (k == v) continue;
        TDokoKnowledge& b = modelKnowledge[k];
        b.maybe = b.possible;
        for (int32_t i = 1; i <= b.known.anz; ++i) {
            removeOne(b.maybe, b.known.k[i]);
            removeOne(modelPool.unknown, b.known.k[i]);
        }
    }
    d.pool = modelPool;
    for (int32_t k = 1; k <= 4; ++k) {
        d.knowledge[k].possible = modelKnowledge[k].possible;
        d.knowledge[k].maybe = modelKnowledge[k].maybe;
    }
}

// --- The chance engine -----------------------------------------------------------------------------

bool matchesQuery(const TCardCode& c, const Query& q) {
    if (q.kind == 5) return priority(c) == q.higher;
    if ((q.kind == 1 || q.kind == 4) && q.cls != 0) {
        const bool trump = dk::isTrump(c);
        if (q.cls == 6 ? !trump : (trump || c.suit != q.cls)) return false;
    }
    if (q.kind == 4 && !(c.rank == kRankKing || c.rank == kRank10 || c.rank == kRankAce)) return false;
    const bool dulles = isHeartTen(c) && isHeartTen(q.reference) && st().options.secondDulleHigher;
    if (q.higher >= 0) {
        if (q.byPoints) return dk::cardPoints(c) > dk::cardPoints(q.reference);
        return priority(c) > priority(q.reference) || (dulles && priority(c) == priority(q.reference));
    }
    if (q.lower >= 0) {
        if (q.byPoints) return dk::cardPoints(c) < dk::cardPoints(q.reference);
        return priority(c) < priority(q.reference);
    }
    return true;
}

int32_t countMatches(const THand& list, const Query& q) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (matchesQuery(list.k[i], q)) ++n;
    return n;
}

double queryChance(int32_t s, const Query& q, int32_t mode) {
    if (!validSeat(s)) return 0;
    const Model& m = theModel;
    double d = 1;
    if (q.chained >= 1 && q.chained <= 6) {
        Query sub = q;
        sub.kind = 1;
        sub.cls = q.chained;
        sub.chained = -1;
        if (q.kind == 5) sub.higher = sub.lower = -1;
        d = queryChance(s, sub, 0);
    }
    const TDokoKnowledge& b = modelKnowledge[s];
    int32_t l = held(s) - b.known.anz;
    if (q.kind == 1 && isVoid(s, q.cls, -1)) l = 0;
    int32_t other = 0;
    for (int32_t i = 1; i <= 4; ++i) {
        if (i == m.viewer || i == s) continue;
        if (q.kind == 1 && isVoid(i, q.cls, -1)) continue;
        other += held(i) - modelKnowledge[i].known.anz;
    }
    const int32_t n = countMatches(modelPool.unknown, q);
    double r = 0;
    if (l > 0) {
        r = cardchance::noneAmong(l, other, n);
        if (mode == 1) r = 1 - r;
    }
    const bool inKnown = countMatches(b.known, q) > 0;
    const bool inMaybe = countMatches(b.maybe, q) > 0;
    if (mode == 1) {
        if (inKnown)
            r = 1;
        else if (!inMaybe && r > 0)
            r = 0;
    } else {
        if (inKnown && r > 0)
            r = 0;
        else if (!inKnown && !inMaybe)
            r = 1;
    }
    r *= d;
    if (m.solo && q.kind == 1 && q.cls == 6 && r > 0.1 && r < 0.9) r += s == st().soloist ? 0.1 : -0.1;
    return r;
}

namespace {
Query classQuery(int32_t cls) {
    Query q;
    q.kind = 1;
    q.cls = cls;
    return q;
}
}  // namespace

double chanceLacksClass(int32_t seat, int32_t cls) {
    return queryChance(seat, classQuery(cls), 0);
}

double chanceHoldsClass(int32_t seat, int32_t cls) {
    return queryChance(seat, classQuery(cls), 1);
}

double chanceHigherCard(int32_t seat, const TCardCode& c) {
    Query q = classQuery(suitClass(c));
    q.higher = priority(c);
    q.reference = c;
    return queryChance(seat, q, 1);
}

double chanceLowerCard(int32_t seat, const TCardCode& c) {
    Query q = classQuery(suitClass(c));
    q.lower = priority(c);
    q.reference = c;
    return queryChance(seat, q, 1);
}

namespace {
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

double chanceMorePoints(int32_t seat, const TCardCode& c, int32_t ledClass) {
    Query q = pointsQuery(c, ledClass);
    q.higher = dk::cardPoints(c);
    return queryChance(seat, q, 1);
}

double chanceFewerPoints(int32_t seat, const TCardCode& c, int32_t ledClass) {
    Query q = pointsQuery(c, ledClass);
    q.lower = dk::cardPoints(c);
    return queryChance(seat, q, 1);
}

double chanceHoldsAndLacks(int32_t seat, int32_t lacking, int32_t heldClass) {
    Query q = classQuery(heldClass);
    q.chained = lacking;
    return queryChance(seat, q, 1);
}

double chanceExactTrump(int32_t seat, const TCardCode& c, int32_t ledClass, bool strict) {
    if (!dk::isTrump(c)) return 0;
    Query q;
    q.kind = 5;
    q.cls = 6;
    q.higher = priority(c);
    q.reference = c;
    const int32_t cls = suitClass(c);
    if (ledClass != cls) q.chained = ledClass;
    const double base = queryChance(seat, q, 1);
    if (!strict) return base;
    if (ledClass == cls) return base * (1 - chanceHigherCard(seat, c)) * (1 - chanceLowerCard(seat, c));
    if (held(seat) != 1) return 0;
    q.chained = -1;
    return queryChance(seat, q, 1);
}

double standChance(TCardCode c) {
    const Model& m = theModel;
    const int32_t v = m.viewer, partner = m.knownPartner;
    const int32_t cls = suitClass(c);
    if (validSeat(partner)) {
        const THand& k = modelKnowledge[partner].known;
        for (int32_t i = 1; i <= k.anz; ++i)
            if (suitClass(k.k[i]) == cls && priority(k.k[i]) > priority(c)) c = k.k[i];
    }
    double r = 1;
    for (int32_t s = 1; s <= 4; ++s) {
        if (s == v || (s == partner && cls != 6)) continue;
        double e;
        if (isVoid(s, cls, -1))
            e = chanceHoldsClass(s, 6);
        else
            e = numeric::round32(chanceHoldsAndLacks(s, cls, 6) * 100) / 100.0;
        r *= 1 - e;
    }
    double sc = 1;
    if (!validSeat(partner)) {
        Query q = classQuery(cls);
        q.higher = priority(c);
        q.reference = c;
        sc = countMatches(m.unseen, q) > 0 ? 0 : 1;
    } else {
        for (int32_t s = 1; s <= 4; ++s)
            if (s != v && s != partner) sc *= 1 - chanceHigherCard(s, c);
    }
    return r * sc;
}

// --- Counting helpers ---------------------------------------------------------------------------------

int32_t lowerInList(const TCardCode& c, const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (priority(list.k[i]) < priority(c)) ++n;
    return n;
}

int32_t higherInList(const TCardCode& c, const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (priority(list.k[i]) > priority(c)) ++n;
    return n;
}

int32_t notLowerInList(const TCardCode& c, const THand& list) {
    return list.anz - lowerInList(c, list);
}

int32_t higherUnseen(const TCardCode& c) {
    return higherInList(c, modelPool.unseen);
}

double averageUnseenPoints() {
    const THand& u = modelPool.unseen;
    if (u.anz == 0) return 0;
    return static_cast<double>(dk::handPoints(u)) / u.anz;
}

namespace {
int32_t countClass(const THand& h, int32_t suit) {
    int32_t n = 0;
    for (int32_t i = 1; i <= h.anz; ++i)
        if (suitClass(h.k[i]) == suit) ++n;
    return n;
}
}  // namespace

int32_t wonCardsOfSuit(int32_t suit, int32_t) {
    THand won;
    for (int32_t pile = 7; pile <= 10; ++pile)
        for (int32_t i = 1; i <= held(pile); ++i)
            skat_1::handaddk(won, plain(spieler[pile].k[i].code()));
    return countClass(won, suit);
}

int32_t othersCardsOfSuit(int32_t suit, int32_t seat) {
    int32_t n = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        if (s == seat) continue;
        THand h;
        handOf(s, h);
        n += countClass(h, suit);
    }
    return n;
}

int32_t othersCardCount(const TCardCode& c, int32_t seat) {
    int32_t n = 0;
    for (int32_t s = 1; s <= 4; ++s) {
        if (s == seat) continue;
        THand h;
        handOf(s, h);
        n += countOf(h, c);
    }
    return n;
}

void possibleCardsOf(int32_t seat, THand& out) {
    out = THand();
    if (!validSeat(seat)) return;
    THand known = st().knowledge[seat].known;
    for (int32_t s = 1; s <= 4; ++s)
        for (int32_t i = 1; i <= held(s); ++i) {
            const TCardCode c = plain(spieler[s].k[i].code());
            if (isVoid(seat, suitClass(c), -1)) continue;
            if (removeOne(known, c)) continue;
            skat_1::handaddk(out, c);
        }
}

bool areOpponents(int32_t a, int32_t b, int32_t viewer) {
    const TDoppelkopfState& d = st();
    const int32_t v = viewer == -1 ? cg.gs.akspieler : viewer;
    if (!validSeat(a) || !validSeat(b)) return false;
    if (dk::isSolo()) return a != b && ((a == d.soloist) != (b == d.soloist));
    if (v < 0 || v > 4) return false;
    const int32_t pa = dk::parteievt(a, v), pb = dk::parteievt(b, v);
    return pa != pb;
}

bool sameParty(int32_t a, int32_t b, int32_t viewer) {
    return !areOpponents(a, b, viewer);
}

}  // namespace doppelkopfki
