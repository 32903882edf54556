// Canasta's move searches and their plans.
#include "games/drawdiscard/canasta_search.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/msgbox.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/canasta.h"

namespace canasta {

namespace {

// One part of a plan while a search builds it.
struct Part {
    THand cards;
    int32_t target = 0;     // 0 a new meld, else the row laid off onto
    int32_t ownCards = 0;   // cards of an existing row the part starts from (not laid again)
    bool forced = false;    // holds the forced card
    bool fromPair = false;  // the forced card's pair with a wild card (Maximalpunktzahl step 3)
    bool threes = false;
};

TCanastaState& st() {
    return cg.gs.can;
}

THand toHand(const THand64& list) {
    THand h;
    skat_1::copyHand64ToHand(list, h);
    return h;
}

THand64 toHand64(const THand& list) {
    THand64 h;
    for (int32_t i = 1; i <= list.anz && i <= THand64::kCapacity; ++i)
        skat_1::handAddHand64(h, list.k[i]);
    return h;
}

void add(THand& list, TCardCode c) {
    skat_1::handaddk(list, c);
}

// Removes the entry that is this very card (rank, suit and id).
bool take(THand& list, TCardCode c) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (list.k[i] == c) {
            skat_1::handRemoveAt(list, i);
            return true;
        }
    return false;
}

void takeAll(THand& list, const THand& cards) {
    for (int32_t i = 1; i <= cards.anz; ++i)
        take(list, cards.k[i]);
}

// Puts a card back into a hand copy at its place in hand order (ids are hand positions); the
// forced card, marked, goes first.
void putBack(THand& list, TCardCode c) {
    int32_t pos = list.anz + 1;
    if (c.id == kForcedMark) pos = 1;
    for (int32_t i = 1; i <= list.anz && pos == list.anz + 1; ++i)
        if (list.k[i].id != kForcedMark && list.k[i].id > c.id) pos = i;
    skat_1::handInsertAt(list, c, pos);
}

THand with(const THand& list, TCardCode c) {
    THand out = list;
    add(out, c);
    return out;
}

int32_t naturalsOfRank(const THand& list, int32_t rank) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (!isWildCard(list.k[i]) && list.k[i].rank == rank) ++n;
    return n;
}

int32_t wildsIn(const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (isWildCard(list.k[i])) ++n;
    return n;
}

bool holdsForced(const THand& list) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (list.k[i].id == kForcedMark) return true;
    return false;
}

// The hand copy a search works on: each card's id is its position in the hand.
THand numbered(const THand& hand) {
    THand c = hand;
    for (int32_t i = 1; i <= c.anz; ++i)
        c.k[i].id = static_cast<int16_t>(i);
    return c;
}

// The forced card's place in the numbered copy: the card itself (rank, suit and id) when the
// hand holds it so, else the last equal card; 0 when the hand lacks it.
int32_t forcedPlace(const THand& hand, const THand& copy, TCardCode forced) {
    if (forced.rank == 0) return 0;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (hand.k[i] == forced) return i;
    for (int32_t i = copy.anz; i >= 1; --i)
        if (equalCard(copy.k[i], forced)) return i;
    return 0;
}

// The ranks of the natural cards in the order in which they first occur.
std::vector<int32_t> naturalRanks(const THand& list) {
    std::vector<int32_t> ranks;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const int32_t r = list.k[i].rank;
        if (!isWildCard(list.k[i]) && std::find(ranks.begin(), ranks.end(), r) == ranks.end())
            ranks.push_back(r);
    }
    return ranks;
}

THand cardsOfRank(const THand& list, int32_t rank) {
    THand out;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (!isWildCard(list.k[i]) && list.k[i].rank == rank) add(out, list.k[i]);
    return out;
}

bool rowInUse(int32_t row) {
    return (row >= 1 && row <= k12.ownRowCount) ||
           (row > Tk12Container::kOwnRows && row <= Tk12Container::kOwnRows + k12.otherRowCount);
}

THand rowList(int32_t row) {
    THand cards;
    if (rowInUse(row)) k12.getRowCards(row, cards);
    return cards;
}

THand sideRows(int32_t seat) {
    THand rows;
    k12.getTeamRows(seat, rows);
    return rows;
}

TCanastaMovePlan toPlan(const std::vector<Part>& parts) {
    TCanastaMovePlan plan;
    for (const Part& p : parts) {
        THand laid;
        for (int32_t i = p.ownCards + 1; i <= p.cards.anz; ++i)
            add(laid, p.cards.k[i]);
        if (p.target == 0)
            addPlanEntry(plan, p.cards, 0);
        else
            addPlanLayOff(plan, laid, p.target, 0);
    }
    return plan;
}

bool partsMakeCanasta(const std::vector<Part>& parts) {
    return planMakesCanasta(toPlan(parts));
}

// Each card of the plan is a card of the hand (equal cards counted).
bool planFitsHand(const TCanastaMovePlan& plan, const THand& hand) {
    const THand cards = planCards(plan);
    for (int32_t i = 1; i <= cards.anz; ++i) {
        int32_t inPlan = 0, inHand = 0;
        for (int32_t j = 1; j <= cards.anz; ++j)
            if (equalCard(cards.k[j], cards.k[i])) ++inPlan;
        for (int32_t j = 1; j <= hand.anz; ++j)
            if (equalCard(hand.k[j], cards.k[i])) ++inHand;
        if (inPlan > inHand) return false;
    }
    return true;
}

// Adds cards of `from` to a meld, one at a time in list order, while the meld stays valid and
// points are still needed; each card lowers the need by its points.
void extendWhileNeeded(THand& meld, THand& from, int32_t& need) {
    while (need > 0 && from.anz > 0) {
        const TCardCode c = from.k[1];
        const THand grown = with(meld, c);
        if (!ismeldung(grown)) return;
        meld = grown;
        need -= cardPoints(c);
        skat_1::handRemoveAt(from, 1);
    }
}

}  // namespace

// --- Plans ----------------------------------------------------------------------------------------

void addPlanLayOff(TCanastaMovePlan& plan, const THand& list, int32_t row, int32_t index) {
    TCanastaPlanEntry e;
    e.cards = toHand64(list);
    e.target = static_cast<int16_t>(std::clamp(row, 0, Tk12Container::kRows));
    e.points = static_cast<int16_t>(listPoints(list));
    e.value = static_cast<int16_t>(meldValue(list, 0));
    if (index >= 1 && index <= plan.count) {
        plan.entries[index] = e;
        return;
    }
    if (plan.count >= TCanastaMovePlan::kCapacity) return;
    plan.entries[++plan.count] = e;
}

void addPlanEntry(TCanastaMovePlan& plan, const THand& list, int32_t index) {
    addPlanLayOff(plan, list, 0, index);
}

void deletePlanEntry(TCanastaMovePlan& plan, int32_t index) {
    if (index < 1 || index > plan.count) return;
    for (int32_t i = index; i < plan.count; ++i)
        plan.entries[i] = plan.entries[i + 1];
    plan.entries[plan.count] = TCanastaPlanEntry();
    --plan.count;
}

void movePlanEntry(TCanastaMovePlan& plan, int32_t from, int32_t to) {
    if (from < 1 || from > plan.count || to < 1 || to > plan.count || from == to) return;
    const TCanastaPlanEntry moved = plan.entries[from];
    if (from < to)
        for (int32_t i = from; i < to; ++i)
            plan.entries[i] = plan.entries[i + 1];
    else
        for (int32_t i = from; i > to; --i)
            plan.entries[i] = plan.entries[i - 1];
    plan.entries[to] = moved;
}

void sumPlanPoints(TCanastaMovePlan& plan) {
    plan.total = 0;
    for (int32_t i = 1; i <= plan.count; ++i) {
        plan.entries[i].points = static_cast<int16_t>(listPoints(plan.entries[i].cards));
        plan.total += plan.entries[i].points;
    }
}

bool planMakesCanasta(const TCanastaMovePlan& plan) {
    for (int32_t i = 1; i <= plan.count; ++i)
        if (isCanasta(plan.entries[i].cards)) return true;
    for (int32_t i = 1; i <= plan.count; ++i) {
        const int32_t row = plan.entries[i].target;
        if (row == 0) continue;
        int32_t singles = 0;
        for (int32_t j = 1; j <= plan.count; ++j)
            if (plan.entries[j].target == row && plan.entries[j].cards.count == 1) ++singles;
        if (rowList(row).anz + singles >= 7) return true;
    }
    return false;
}

void orderWildLayOffs(TCanastaMovePlan& plan) {
    auto single = [&plan](int32_t i) { return plan.entries[i].cards.count == 1; };
    auto wild = [&plan](int32_t i) { return isWildCard(plan.entries[i].cards.k[1]); };
    int32_t i = 1;
    for (int32_t guard = 0; i <= plan.count && guard < 4 * TCanastaMovePlan::kCapacity * TCanastaMovePlan::kCapacity;
         ++guard) {
        const int32_t target = plan.entries[i].target;
        if (target != 0 && single(i) && wild(i)) {
            int32_t last = 0;
            for (int32_t j = i + 1; j <= plan.count; ++j)
                if (plan.entries[j].target == target && single(j) && !wild(j)) last = j;
            if (last != 0) {
                movePlanEntry(plan, i, last);
                continue;  // another entry now stands at i
            }
        }
        ++i;
    }
}

THand planCards(const TCanastaMovePlan& plan) {
    THand cards;
    for (int32_t i = 1; i <= plan.count; ++i)
        for (int32_t j = 1; j <= plan.entries[i].cards.count; ++j)
            add(cards, plan.entries[i].cards.k[j]);
    return cards;
}

// --- Rank groups --------------------------------------------------------------------------------------

TRankGroups rankGroups(const THand& hand) {
    TRankGroups g;
    Arr1<int32_t, 60> rankOf = {};
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        int32_t at = 0;
        for (int32_t j = 1; j <= g.count; ++j)
            if (rankOf[j] == c.rank) at = j;
        if (at == 0) {
            if (g.count >= 60) continue;
            at = ++g.count;
            rankOf[at] = c.rank;
        }
        if (g.groups[at].count < THand64::kCapacity) skat_1::handAddHand64(g.groups[at], c);
    }
    for (int32_t j = 1; j <= g.count; ++j)
        g.points[j] = listPoints(g.groups[j]);
    return g;
}

void sortGroups(TRankGroups& g) {
    auto before = [&g](int32_t a, int32_t b) {
        const int32_t pa = cardPoints(g.groups[a].k[1]), pb = cardPoints(g.groups[b].k[1]);
        if (pa != pb) return pa > pb;
        return g.groups[a].count < g.groups[b].count;
    };
    // Insertion: a group moves up only past groups it strictly precedes, so equals keep their order.
    for (int32_t i = 2; i <= g.count; ++i)
        for (int32_t j = i; j > 1 && before(j, j - 1); --j) {
            std::swap(g.groups[j], g.groups[j - 1]);
            std::swap(g.points[j], g.points[j - 1]);
        }
}

// --- Builders -------------------------------------------------------------------------------------------

namespace {

// The wild cards of a hand, jokers first, each kind in hand order.
THand wildsJokersFirst(const THand& hand) {
    THand out;
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (hand.k[i].rank == kRankJoker) add(out, hand.k[i]);
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (hand.k[i].rank == kRank2) add(out, hand.k[i]);
    return out;
}

}  // namespace

THand buildForcedMeld(const THand& hand, int32_t rank, int32_t suit) {
    THand out;
    int32_t first = 0;
    for (int32_t i = 1; i <= hand.anz && first == 0; ++i)
        if (hand.k[i].rank == rank && hand.k[i].suit == suit && !isWildCard(hand.k[i])) first = i;
    if (first != 0) add(out, hand.k[first]);
    for (int32_t i = 1; i <= hand.anz && out.anz < 3; ++i)
        if (i != first && hand.k[i].rank == rank && !isWildCard(hand.k[i])) add(out, hand.k[i]);
    const THand wilds = wildsJokersFirst(hand);
    for (int32_t i = 1; i <= wilds.anz && out.anz < 3; ++i)
        add(out, wilds.k[i]);
    return out;
}

THand buildCanasta(const THand& hand, int32_t rank) {
    THand out;
    if (rank != kRank2 && rank != kRankJoker) out = cardsOfRank(hand, rank);
    const THand wilds = wildsJokersFirst(hand);
    for (int32_t i = 1; i <= wilds.anz && out.anz < 7; ++i)
        add(out, wilds.k[i]);
    return out;
}

TCardCode canastaCompletingCard(int32_t row, const THand& hand) {
    const THand r = rowList(row);
    const int32_t rank = meldRank(r);
    if (rank == 0) return TCardCode();
    const int32_t wildH = wildsIn(hand);
    bool applies = false;
    if (rank != kRankJoker) {
        bool redThree = false;
        for (int32_t i = 1; i <= r.anz; ++i)
            if (isRedThree(r.k[i])) redThree = true;
        const int32_t natR = naturalsOfRank(r, rank), natH = naturalsOfRank(hand, rank);
        applies = !(rank == kRank3 && redThree) && natR + natH >= 4 && wildH + r.anz + natH >= 7;
    } else {
        applies = st().wildCanastas && wildH + r.anz > 6;
    }
    if (!applies) return TCardCode();
    for (int32_t i = hand.anz; i >= 1; --i)
        if (!isWildCard(hand.k[i]) && hand.k[i].rank == rank) return hand.k[i];
    if (r.anz >= 7) return TCardCode();
    for (int32_t i = hand.anz; i >= 1; --i)
        if (hand.k[i].rank == kRankJoker) return hand.k[i];
    for (int32_t i = hand.anz; i >= 1; --i)
        if (hand.k[i].rank == kRank2) return hand.k[i];
    return TCardCode();
}

// --- Maximalpunktzahl ------------------------------------------------------------------------------------

void Maximalpunktzahl(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan, bool withPile) {
    plan = TCanastaMovePlan();
    if (isWildCard(forced) || forced.rank == kRank3) forced = TCardCode();

    // 1. The hand without its red threes; the forced card marked.
    THand all = numbered(hand);
    const int32_t fAt = forcedPlace(hand, all, forced);
    if (fAt != 0) all.k[fAt].id = kForcedMark;
    THand copy;
    for (int32_t i = 1; i <= all.anz; ++i)
        if (!isRedThree(all.k[i])) add(copy, all.k[i]);
    std::vector<Part> parts;

    // 2. Three or more naturals of a rank the side has not melded.
    for (const int32_t rank : naturalRanks(copy)) {
        if (naturalsOfRank(copy, rank) < 3 || rankAlreadyMelded(seat, rank)) continue;
        Part p;
        p.cards = cardsOfRank(copy, rank);
        takeAll(copy, p.cards);
        p.forced = holdsForced(p.cards);
        p.threes = rank == kRank3;
        parts.push_back(p);
    }

    // 3. The forced card with its pair and a wild card.
    bool placed = false;
    for (const Part& p : parts)
        placed = placed || p.forced;
    if (fAt != 0 && !placed && naturalsOfRank(copy, forced.rank) >= 2 && wildsIn(copy) >= 1 &&
        !sideHasMeldOfRank(seat, forced.rank)) {
        Part p;
        for (int32_t i = 1; i <= copy.anz && p.cards.anz == 0; ++i)
            if (isWildCard(copy.k[i])) add(p.cards, copy.k[i]);
        const THand same = cardsOfRank(copy, forced.rank);
        for (int32_t i = 1; i <= same.anz; ++i)
            add(p.cards, same.k[i]);
        takeAll(copy, p.cards);
        if (!ismeldung(p.cards)) msgbox::messageBox("ACHTUNG! Fehler bei Maximalpunktzahlberechnung");
        p.forced = true;
        p.fromPair = true;
        parts.push_back(p);
    }

    // 4. The wild cards left form a pool: twos, then jokers; taken from the end, jokers first.
    THand pool;
    for (int32_t i = 1; i <= copy.anz; ++i)
        if (copy.k[i].rank == kRank2) add(pool, copy.k[i]);
    for (int32_t i = 1; i <= copy.anz; ++i)
        if (copy.k[i].rank == kRankJoker) add(pool, copy.k[i]);
    takeAll(copy, pool);
    auto popPool = [&pool]() { return skat_1::handRemoveAt(pool, pool.anz); };

    // 5. Pairs with a pool card: aces; eights to kings and tens; sevens, fours, fives and sixes.
    const std::vector<std::vector<int32_t>> passes = {
        {kRankAce},
        {kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing},
        {kRank7, kRank4, kRank5, kRank6}};
    for (const auto& ranks : passes)
        for (const int32_t rank : naturalRanks(copy)) {
            if (std::find(ranks.begin(), ranks.end(), rank) == ranks.end()) continue;
            if (pool.anz == 0) break;
            if (naturalsOfRank(copy, rank) != 2 || sideHasMeldOfRank(seat, rank)) continue;
            Part p;
            p.cards = cardsOfRank(copy, rank);
            takeAll(copy, p.cards);
            add(p.cards, popPool());
            p.forced = holdsForced(p.cards);
            parts.push_back(p);
        }

    // 6. Each meld takes further pool cards while it stays a meld.
    for (Part& p : parts)
        while (pool.anz > 0 && ismeldung(with(p.cards, pool.k[pool.anz])))
            add(p.cards, popPool());

    // 7. Black threes only when they leave exactly one card.
    auto giveBack = [&](const THand& cards) {
        for (int32_t i = 1; i <= cards.anz; ++i) {
            if (isWildCard(cards.k[i]) && cards.k[i].id != kForcedMark)
                add(pool, cards.k[i]);
            else
                putBack(copy, cards.k[i]);
        }
    };
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].threes && copy.anz + pool.anz != 1) {
            giveBack(parts[i].cards);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }

    // 8. Leave a card to discard, and go down to one card only towards a canasta.
    const int32_t pile = std::clamp(spieler[pileDiscard13].count, 0, static_cast<int32_t>(kMaxCards));
    auto allowed = [&]() {
        const int32_t left = copy.anz + pool.anz;
        if (left == 0 && !(withPile && pile > 1)) return false;
        if (left <= 1 && !teamHasCanasta(seat) && !partsMakeCanasta(parts) && !(withPile && left + pile - 1 > 1))
            return false;
        return true;
    };
    const bool allowedAtOnce = allowed();
    for (int32_t guard = 0; !allowed() && !parts.empty() && guard < 4 * kMaxCards; ++guard) {
        bool took = false;
        for (int32_t e = static_cast<int32_t>(parts.size()) - 1; e >= 0 && !took; --e) {
            THand& cards = parts[e].cards;
            if (cards.anz < 4) continue;
            for (int32_t c = cards.anz; c >= 1 && !took; --c) {
                if (cards.k[c].id == kForcedMark) continue;
                THand rest = cards;
                const TCardCode out = skat_1::handRemoveAt(rest, c);
                if (!ismeldung(rest)) continue;
                cards = rest;
                THand back;
                add(back, out);
                giveBack(back);
                took = true;
            }
            if (!took && cards.k[cards.anz].id != kForcedMark)
                msgbox::messageBox("ACHTUNG! Fehler bei Maximalpunktzahlberechnung - Karte herausnehmen aus Meldung");
        }
        if (took) continue;
        int32_t dissolve = -1;
        for (int32_t e = static_cast<int32_t>(parts.size()) - 1; e >= 0 && dissolve < 0; --e)
            if (!parts[e].forced && !parts[e].fromPair) dissolve = e;
        if (dissolve < 0) {
            for (const Part& p : parts)
                giveBack(p.cards);
            parts.clear();
            break;
        }
        giveBack(parts[dissolve].cards);
        parts.erase(parts.begin() + dissolve);
    }

    // 9. Lay-offs onto the side's rows, only for a plan that left a card at once.
    if (!withPile && allowedAtOnce) {
        const THand rows = sideRows(seat);
        std::vector<THand> grown;
        for (int32_t i = 1; i <= rows.anz; ++i)
            grown.push_back(rowList(rows.k[i].id));
        THand candidates = copy;
        for (int32_t i = 1; i <= pool.anz; ++i)
            add(candidates, pool.k[i]);
        for (int32_t i = 1; i <= candidates.anz; ++i) {
            const TCardCode c = candidates.k[i];
            const int32_t left = copy.anz + pool.anz;
            if (left <= 1 || (left <= 2 && !teamHasCanasta(seat) && !partsMakeCanasta(parts))) break;
            if (isBlackThree(c)) continue;
            for (int32_t r = 1; r <= rows.anz; ++r) {
                if (!ismeldung(with(grown[r - 1], c))) continue;
                add(grown[r - 1], c);
                if (!take(copy, c)) take(pool, c);
                Part p;
                add(p.cards, c);
                p.target = rows.k[r].id;
                parts.push_back(p);
                break;
            }
        }
    }

    // 10. A forced card left in the hand, or too few points: no plan.
    if (holdsForced(copy)) return;
    plan = toPlan(parts);
    sumPlanPoints(plan);
    if (plan.total < st().firstMeldMinimum) {
        plan = TCanastaMovePlan();
        return;
    }
    orderWildLayOffs(plan);
}

// --- Minzug2 -----------------------------------------------------------------------------------------------

void Minzug2(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan) {
    const TCanastaState& s = st();
    plan = TCanastaMovePlan();
    const int32_t minimum = s.firstMeldMinimum;
    int32_t need = minimum;
    int32_t counted = 0;

    // 1. The start row: the side's last row that is not of red threes.
    const THand rows = sideRows(seat);
    int32_t startRow = 0;
    THand startCards;
    for (int32_t i = rows.anz; i >= 1 && startRow == 0; --i) {
        const THand cards = rowList(rows.k[i].id);
        if (cards.anz >= 1 && !isRedThree(cards.k[1])) {
            startRow = rows.k[i].id;
            startCards = cards;
        }
    }
    std::vector<Part> parts;
    int32_t startRank = 0;
    int32_t extendable = -1;  // the entry that takes further cards of the start rank
    int32_t rowPart = -1;
    if (startRow != 0) {
        Part p;
        p.cards = startCards;
        p.ownCards = startCards.anz;
        parts.push_back(p);
        rowPart = 0;
        extendable = 0;
        startRank = meldRank(startCards);
        counted += listPoints(startCards);
    }

    // 2. The forced card's meld. With a start row as well, the forced meld is the entry that
    //    grows while points are missing; the row only counts its points.
    THand rest = numbered(hand);
    if (forced.rank != 0) {
        Part p;
        p.cards = buildForcedMeld(rest, forced.rank, forced.suit);
        takeAll(rest, p.cards);
        parts.push_back(p);
        extendable = static_cast<int32_t>(parts.size()) - 1;
        startRank = forced.rank;
        counted += listPoints(p.cards);
    }

    // 3. Naturals of the start rank, wild cards (jokers first), and the rest in rank groups
    //    without singletons and threes.
    THand naturals = startRank != 0 ? cardsOfRank(rest, startRank) : THand();
    takeAll(rest, naturals);
    THand wilds = wildsJokersFirst(rest);
    takeAll(rest, wilds);
    gtool::sortHand(wilds, 1, 0, 0);  // by falling card order: the jokers, then the twos
    THand others;
    for (int32_t i = 1; i <= rest.anz; ++i)
        if (rest.k[i].rank != kRank3 && skat_1::handCountRank(rest, rest.k[i].rank) >= 2) add(others, rest.k[i]);
    TRankGroups groups = rankGroups(others);
    sortGroups(groups);

    // 4. The start entry grows: naturals of the start rank, then wild cards.
    need -= counted;
    auto takesWilds = [&](size_t i) { return static_cast<int32_t>(i) != rowPart || rowPart == extendable; };
    if (need > 0 && extendable >= 0) {
        std::vector<Part> trial = parts;
        THand n = naturals, w = wilds;
        int32_t trialNeed = need;
        extendWhileNeeded(trial[extendable].cards, n, trialNeed);
        extendWhileNeeded(trial[extendable].cards, w, trialNeed);
        if (trialNeed <= 0) {
            parts = trial;
            need = trialNeed;
        }
    }

    // 5. The first k rank groups, k = 1, 2, ...
    for (int32_t k = 1; need > 0 && k <= groups.count; ++k) {
        std::vector<Part> trial = parts;
        THand n = naturals, w = wilds;
        int32_t trialNeed = need;
        Arr1<uint8_t, 60> taken = {};
        auto nextGroup = [&]() {
            for (int32_t g = 1; g <= groups.count; ++g)
                if (!taken[g]) {
                    taken[g] = 1;
                    return g;
                }
            return 0;
        };
        for (int32_t i = 1; i <= k; ++i) {
            int32_t g = nextGroup();
            if (g == 0) break;
            THand cand = toHand(groups.groups[g]);
            const bool pairWithWild = cand.anz == 2 && w.anz > 0;
            if (pairWithWild) add(cand, w.k[1]);
            bool usedWild = pairWithWild;
            if (!ismeldung(cand)) {
                g = nextGroup();
                cand = g != 0 ? toHand(groups.groups[g]) : THand();
                usedWild = false;
            }
            if (cand.anz == 0 || !ismeldung(cand)) continue;
            if (usedWild) skat_1::handRemoveAt(w, 1);
            Part p;
            p.cards = cand;
            trial.push_back(p);
            trialNeed -= listPoints(cand);
        }
        if (trialNeed > 0) {
            if (extendable >= 0) extendWhileNeeded(trial[extendable].cards, n, trialNeed);
            for (size_t i = 0; i < trial.size(); ++i)
                if (takesWilds(i)) extendWhileNeeded(trial[i].cards, w, trialNeed);
        }
        if (trialNeed <= 0) {
            parts = trial;
            need = trialNeed;
        }
    }

    // 6. Cards added to an existing row are laid off onto it.
    if (rowPart >= 0) parts[rowPart].target = startRow;
    plan = toPlan(parts);
    for (int32_t i = plan.count; i >= 1; --i)
        if (plan.entries[i].target != 0 && plan.entries[i].cards.count == 0) deletePlanEntry(plan, i);
    // A row's new cards are laid one by one.
    for (int32_t i = 1; i <= plan.count; ++i) {
        TCanastaPlanEntry e = plan.entries[i];
        if (e.target == 0 || e.cards.count <= 1) continue;
        deletePlanEntry(plan, i);
        TCanastaMovePlan tail;
        for (int32_t j = i; j <= plan.count; ++j)
            tail.entries[++tail.count] = plan.entries[j];
        plan.count = i - 1;
        for (int32_t j = 1; j <= e.cards.count; ++j) {
            THand one;
            add(one, e.cards.k[j]);
            addPlanLayOff(plan, one, e.target, 0);
        }
        const int32_t resume = plan.count;
        for (int32_t j = 1; j <= tail.count && plan.count < TCanastaMovePlan::kCapacity; ++j)
            plan.entries[++plan.count] = tail.entries[j];
        i = resume;
    }
    sumPlanPoints(plan);

    // 7. A plan the turn cannot play gives way to the best-points plan.
    const int32_t handCards = hand.anz;
    auto laid = [&plan]() { return planCards(plan).anz; };
    auto unplayable = [&]() {
        return (plan.count == 0 && s.pileTaken) || laid() >= handCards ||
               (handCards - laid() == 1 && !planMakesCanasta(plan)) || s.laidPoints + plan.total < minimum;
    };
    if (unplayable()) {
        plan = s.maxpunktezug;
        sumPlanPoints(plan);
        need = minimum - s.laidPoints - plan.total;
    }
    if (plan.count > 0) {
        if (laid() >= handCards) msgbox::messageBox("ACHTUNG! Logikfehler: Minzug2 enthält zuviele Karten");
        if (handCards - laid() == 1 && !planMakesCanasta(plan))
            msgbox::messageBox("ACHTUNG! Logikfehler: Minzug2 ungültig, da er kein Canasta enthält");
        if (s.laidPoints + plan.total < minimum)
            msgbox::messageBox("ACHTUNG! Logikfehler: Minzug2 erfüllt nicht die Mindestpunktzahl");
        if (!planFitsHand(plan, hand))
            msgbox::messageBox("ACHTUNG! Logikfehler: Minzug2 nicht konsistent mit Spielerkarten: Karte fehlt");
    }

    // 8. Wild lay-offs after the naturals, or no move at all.
    if (need <= 0) {
        orderWildLayOffs(plan);
        return;
    }
    msgbox::messageBox("MINZUG2.Logikfehler: keinen minimalen Zug gefunden");
    plan = TCanastaMovePlan();
}

// --- Fertigzug ---------------------------------------------------------------------------------------------

void Fertigzug(int32_t seat, const THand& hand, TCardCode forced, TCanastaMovePlan& plan, bool firstMeldNeeded) {
    plan = TCanastaMovePlan();

    // 1. The forced card first, marked.
    THand copy = numbered(hand);
    const int32_t fAt = forcedPlace(hand, copy, forced);
    if (fAt != 0) {
        TCardCode f = skat_1::handRemoveAt(copy, fAt);
        f.id = kForcedMark;
        skat_1::handInsertAt(copy, f, 1);
    }
    std::vector<Part> parts;

    // 2. A meld laid earlier in this turn, unless of threes, is the first entry.
    const THand rows = sideRows(seat);
    int32_t startRow = 0, rowRank = 0;
    if (firstMeldNeeded && rows.anz >= 1) {
        const int32_t last = rows.k[rows.anz].id;
        const THand cards = rowList(last);
        if (meldRank(cards) != kRank3) {
            Part p;
            p.cards = cards;
            p.ownCards = cards.anz;
            parts.push_back(p);
            startRow = last;
            rowRank = meldRank(cards);
        }
    }

    // 3. Without a canasta on the side: one of the rank held most (the row's counting three more).
    bool failed = false;
    bool rowIsCanastaNow = false;
    if (!teamHasCanasta(seat)) {
        int32_t bestRank = 0, bestCount = -1;
        for (int32_t i = 1; i <= copy.anz; ++i) {
            const int32_t rank = copy.k[i].rank;
            const int32_t n = skat_1::handCountRank(copy, rank) + (startRow != 0 && rank == rowRank ? 3 : 0);
            if (n > bestCount) bestRank = rank, bestCount = n;
        }
        if (startRow != 0 && bestRank == rowRank) {
            THand grown = parts[0].cards;
            const THand nat = cardsOfRank(copy, bestRank);
            for (int32_t i = 1; i <= nat.anz; ++i)
                add(grown, nat.k[i]);
            const THand wilds = wildsJokersFirst(copy);
            for (int32_t i = 1; i <= wilds.anz && grown.anz < 7; ++i)
                add(grown, wilds.k[i]);
            if (isCanasta(grown)) {
                for (int32_t i = parts[0].ownCards + 1; i <= grown.anz; ++i)
                    take(copy, grown.k[i]);
                parts[0].cards = grown;
                rowIsCanastaNow = true;
            } else {
                failed = true;
            }
        } else {
            Part p;
            p.cards = buildCanasta(copy, bestRank);
            if (isCanasta(p.cards)) {
                takeAll(copy, p.cards);
                parts.push_back(p);
            } else {
                failed = true;
            }
        }
    }

    // 4. Up to three passes, until exactly one card is left.
    for (int32_t pass = 1; pass <= 3 && !failed && copy.anz != 1; ++pass) {
        // Melds of three of a rank, while more than four cards remain.
        const bool threeFirst = copy.anz >= 1 && copy.k[1].rank == kRank3;
        if (!(threeFirst && pass < 3))
            for (const int32_t rank : naturalRanks(copy)) {
                if (copy.anz <= 4 || copy.anz == 1) break;
                const THand same = cardsOfRank(copy, rank);
                if (same.anz < 3 || rankAlreadyMelded(seat, rank)) continue;
                Part p;
                for (int32_t i = 1; i <= 3; ++i)
                    add(p.cards, same.k[i]);
                if (!ismeldung(p.cards)) continue;
                takeAll(copy, p.cards);
                parts.push_back(p);
            }
        // From the second pass on, each card joins the first meld it fits.
        if (pass >= 2) {
            const THand snapshot = copy;
            for (int32_t i = 1; i <= snapshot.anz && copy.anz > 1; ++i) {
                const TCardCode c = snapshot.k[i];
                for (size_t e = 0; e < parts.size(); ++e) {
                    if (e == 0 && startRow != 0 && rowIsCanastaNow) continue;
                    if (!ismeldung(with(parts[e].cards, c))) continue;
                    add(parts[e].cards, c);
                    take(copy, c);
                    break;
                }
            }
        }
        // Pairs with a wild card, jokers first; never the last card.
        if (copy.anz != 1 && !(pass == 1 && copy.anz >= 1 && copy.k[1].rank == kRank3))
            for (const int32_t rank : naturalRanks(copy)) {
                if (copy.anz <= 3) break;
                const THand pair = cardsOfRank(copy, rank);
                const THand wilds = wildsJokersFirst(copy);
                if (pair.anz != 2 || wilds.anz == 0 || rankAlreadyMelded(seat, rank)) continue;
                Part p;
                p.cards = pair;
                add(p.cards, wilds.k[1]);
                if (!ismeldung(p.cards)) continue;
                takeAll(copy, p.cards);
                parts.push_back(p);
            }
    }

    // 5. With the first meld made, the rest is laid off onto the side's rows.
    if (!failed && !firstMeldNeeded && copy.anz > 1) {
        THand sorted = copy;
        gtool::sortHand(sorted, 1, 0, 1);
        std::vector<THand> grown;
        for (int32_t i = 1; i <= rows.anz; ++i)
            grown.push_back(rowList(rows.k[i].id));
        for (int32_t i = 1; i <= sorted.anz && copy.anz > 1; ++i) {
            const TCardCode c = sorted.k[i];
            if (c.rank == kRank3) continue;
            for (int32_t r = 1; r <= rows.anz; ++r) {
                if (!ismeldung(with(grown[r - 1], c))) continue;
                add(grown[r - 1], c);
                take(copy, c);
                Part p;
                add(p.cards, c);
                p.target = rows.k[r].id;
                parts.push_back(p);
                break;
            }
        }
    }

    // 7. Not going out: no plan.
    if (failed || holdsForced(copy) || copy.anz != 1) return;

    // 6. The row of step 2 is laid off onto card by card.
    if (startRow != 0) parts[0].target = startRow;
    plan = toPlan(parts);
    if (startRow != 0) {
        const TCanastaPlanEntry first = plan.entries[1];
        deletePlanEntry(plan, 1);
        TCanastaMovePlan ordered;
        for (int32_t j = 1; j <= first.cards.count; ++j) {
            THand one;
            add(one, first.cards.k[j]);
            addPlanLayOff(ordered, one, startRow, 0);
        }
        for (int32_t j = 1; j <= plan.count && ordered.count < TCanastaMovePlan::kCapacity; ++j)
            ordered.entries[++ordered.count] = plan.entries[j];
        plan = ordered;
    }

    // 8. Black threes go last; the plan must be the hand's cards but one.
    for (int32_t i = 1; i < plan.count; ++i)
        if (isBlackThree(plan.entries[i].cards.k[1])) {
            if (!isBlackThree(plan.entries[plan.count].cards.k[1]))
                std::swap(plan.entries[i], plan.entries[plan.count]);
            break;
        }
    if (!planFitsHand(plan, hand))
        msgbox::messageBox(
            "ATTENTION! Logical error: \"Fertigzug\" not consistent with player cards: Card is missing");
    if (planCards(plan).anz != hand.anz - 1)
        msgbox::messageBox(
            "ATTENTION! Logical error: \"Fertigzug\" not consistent with player cards: Cards count wrong");
    orderWildLayOffs(plan);
    sumPlanPoints(plan);
    if (plan.total < st().firstMeldMinimum) plan = TCanastaMovePlan();
}

// --- The best-points move of a turn -----------------------------------------------------------------------

void findMaxPointsMove(int32_t seat, bool /*flag*/, TCanastaMovePlan& plan) {
    THand hand;
    const TSpieler* p = pileRecord(seat);
    if (p && seat >= 1 && seat <= 6)
        for (int32_t i = 1; i <= std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)); ++i) {
            TCardCode c = p->k[i].code();
            c.id = static_cast<int16_t>(i);
            add(hand, c);
        }
    TCardCode forced = st().Kartenzwang;
    const TCardCode top = topDiscardCard();
    if (top.rank != 0) {
        forced = top;
        forced.id = static_cast<int16_t>(hand.anz + 1);
        add(hand, forced);
    }
    Maximalpunktzahl(seat, hand, forced, plan, true);
}

}  // namespace canasta
