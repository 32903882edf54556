// The computer player of Rommé and Gin Rummy: legality, lay-offs, the move buffer and the searches.
#include "games/drawdiscard/rommeki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/romme.h"

namespace rommeki {

TZugbuffer Zugbuffer;
int32_t danger = 0;
bool searchMode = false;

namespace {

TRommeState& st() {
    return cg.gs.romme;
}
bool gin() {
    return cg.gs.romme.variantGinRummy != 0;
}
int32_t seat() {
    return cg.gs.akspieler;
}
// The cards the current seat holds on the table.
int32_t seatCards() {
    const int32_t s = seat();
    return s >= 1 && s <= kPileCount ? spieler[s].count : 0;
}
bool isset(const THand& list, bool layOffOnly) {
    return romme::isset(list, seat(), layOffOnly, false);
}
THand single(TCardCode card) {
    THand h;
    skat_1::handaddk(h, card);
    return h;
}
// The list without the card of this identity (rank, suit and id).
void removeCard(THand& hand, TCardCode card) {
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (hand.k[i] == card) {
            skat_1::handRemoveAt(hand, i);
            return;
        }
}
int32_t lastJokerAt(const THand& list) {
    for (int32_t i = list.anz; i >= 1; --i)
        if (romme::isJoker(list.k[i])) return i;
    return 0;
}

// The search's copy of the table: rows 1..20 seat 1's side, 21..50 the other seats'.
struct SearchRows {
    Arr1<THand, kCopyRows> rows = {};
    int32_t own = 0;
    int32_t other = 0;
};

SearchRows copyTable() {
    SearchRows t;
    t.own = std::min(k12.ownRowCount, kOwnRows);
    t.other = std::min(k12.otherRowCount, kCopyRows - kOwnRows);
    for (int32_t r = 1; r <= t.own; ++r)
        k12.getRowCards(r, t.rows[r]);
    for (int32_t r = kOwnRows + 1; r <= kOwnRows + t.other; ++r)
        k12.getRowCards(r, t.rows[r]);
    return t;
}

// One search; depth 0 is the beginner's single level.
struct Search {
    int32_t limit = 0;
    bool quick = false;

    void layOffs(THand& hand, SearchRows& t, int32_t level, int32_t parent) {
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode card = hand.k[i];
            // The other seats' rows first, then seat 1's side.
            for (int32_t pass = 0; pass < 2; ++pass) {
                const int32_t first = pass == 0 ? kOwnRows + 1 : 1;
                const int32_t last = pass == 0 ? kOwnRows + t.other : t.own;
                for (int32_t r = first; r <= last; ++r) {
                    THand& row = t.rows[r];
                    if (row.anz == 0) continue;
                    if (row.tag != seat() && !mayUseRow(row.tag, card)) continue;
                    const int32_t k = layOffKind(row, card);
                    if (k == 0 || (k == 3 && romme::isJoker(card))) continue;
                    if (!mayLayOut(hand, single(card), "ki_a")) continue;
                    THand best;
                    bestLayOff(row, card, best);
                    if (best.anz == 0) {
                        msgbox::messageBox("ki-Fehler anlegen");
                        continue;
                    }
                    if (!bufferHasRoom()) return;
                    TPlanMove move;
                    move.kind = 1;
                    move.cards = single(card);
                    // In front: the row's first card names it; at the end its last.
                    const bool inFront = best.anz > row.anz && best.k[1] == card;
                    move.target = row.anz > 0 ? (inFront ? row.k[1].id : row.k[row.anz].id) : 0;
                    move.points = layOffGain(row, card);
                    const int32_t entry = addEntry(move, parent);
                    if (entry == 0 || quick) continue;
                    // Deeper with the card laid; a joker it replaced comes into the hand.
                    THand nextHand = hand;
                    skat_1::handRemoveAt(nextHand, i);
                    if (best.anz == row.anz) {
                        const int32_t j = lastJokerAt(row);
                        if (j > 0) skat_1::handInsertAt(nextHand, row.k[j], std::min<int32_t>(i, nextHand.anz + 1));
                    }
                    const THand before = row;
                    row = best;
                    row.tag = before.tag;
                    recurse(nextHand, t, level + 1, entry);
                    t.rows[r] = before;
                }
            }
        }
    }

    void newMelds(THand& hand, SearchRows& t, int32_t level, int32_t parent) {
        const bool dup = cg.gs.romme.options.duplicateSuits != 0;
        const bool corner = cg.gs.romme.options.aroundCorner != 0;
        const int32_t jokerAt = lastJokerAt(hand);
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode seed = hand.k[i];
            // A joker seeds nothing: a set of jokers is no meld and it starts no run.
            if (romme::isJoker(seed)) continue;
            THand rest = hand;
            skat_1::handRemoveAt(rest, i);
            const bool jokerHeld = jokerAt > 0 && jokerAt != i;
            const TCardCode joker = jokerHeld ? hand.k[jokerAt] : TCardCode();
            // The set: the seed's rank in the other suits.
            THand set = single(seed);
            bool twice = false;
            for (int32_t s = 1; s <= 4; ++s) {
                if (skat_1::handCountCard(hand, skat_1::makeCard(seed.rank, s)) >= 2) twice = true;
                if (s == seed.suit && !dup) continue;
                int32_t copies = 0;
                for (int32_t j = 1; j <= rest.anz; ++j) {
                    const TCardCode c = rest.k[j];
                    if (c.rank != seed.rank || c.suit != s) continue;
                    ++copies;
                    if (dup || copies == 1) skat_1::handaddk(set, c);
                }
            }
            if (jokerHeld) skat_1::handaddk(set, joker);
            // The runs up and down in the seed's suit, the joker bridging one gap.
            auto run = [&](bool up) {
                THand list = single(seed);
                bool jokerUsed = !jokerHeld;
                int32_t cur = seed.rank;
                for (int32_t guard = 0; guard < 13; ++guard) {
                    const int32_t next = up ? romme::rankAbove(cur) : romme::rankBelow(cur);
                    if (next == 0 || (!corner && next == (up ? kRank2 : kRankKing))) break;
                    int32_t found = 0;
                    for (int32_t j = 1; j <= rest.anz && found == 0; ++j)
                        if (rest.k[j].rank == next && rest.k[j].suit == seed.suit &&
                            skat_1::handFind(list, rest.k[j]) == 0)
                            found = j;
                    if (found > 0) {
                        skat_1::handaddk(list, rest.k[found]);
                    } else if (!jokerUsed) {
                        skat_1::handaddk(list, joker);
                        jokerUsed = true;
                    } else {
                        break;
                    }
                    cur = next;
                }
                if (!up) {
                    THand reversed;
                    for (int32_t j = list.anz; j >= 1; --j)
                        skat_1::handaddk(reversed, list.k[j]);
                    list = reversed;
                }
                return list;
            };
            const THand candidates[3] = {set, run(true), run(false)};
            for (int32_t c = 0; c < 3; ++c) {
                const THand& meld = candidates[c];
                if (meld.anz < 3) continue;
                if (c == 0 && quick && twice) continue;
                if (level == 0 && !isset(meld, false)) continue;
                if (!mayLayOut(hand, meld, "ki_b")) continue;
                if (!bufferHasRoom()) return;
                // The new row's place on the copy: a candidate beyond it is not planned.
                const bool ownSide = seat() == 1;
                const int32_t row = ownSide ? t.own + 1 : kOwnRows + t.other + 1;
                if (ownSide ? row > kOwnRows : row > kCopyRows) continue;
                TPlanMove move;
                move.kind = 0;
                move.cards = meld;
                move.points = romme::meldPoints(meld, false, false);
                const int32_t entry = addEntry(move, parent);
                if (entry == 0 || quick) continue;
                THand nextHand = hand;
                for (int32_t j = 1; j <= meld.anz; ++j)
                    removeCard(nextHand, meld.k[j]);
                t.rows[row] = meld;
                t.rows[row].tag = static_cast<uint8_t>(seat());
                (ownSide ? t.own : t.other) += 1;
                recurse(nextHand, t, level + 1, entry);
                (ownSide ? t.own : t.other) -= 1;
                t.rows[row] = THand();
            }
        }
    }

    void recurse(THand& hand, SearchRows& t, int32_t level, int32_t parent) {
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (hand.k[i].rank == 0) {
                msgbox::raiseErrorText("error recursivecalc.cardtyp=0");
                return;
            }
        if (level > limit) return;
        layOffs(hand, t, level, parent);
        newMelds(hand, t, level, parent);
    }
};

}  // namespace

// --- Legality ------------------------------------------------------------------------------------------

bool cardsLeftOk(int32_t n) {
    if (n >= 1) return true;
    return n == 0 && (gin() || searchMode);
}

bool mayLayOut(const THand& hand, const THand& selection, const char*) {
    // 1. The meld table asks for Canasta too.
    if (gameid::running() != gameid::kRomme) return selection.anz < hand.anz;
    // 2.
    if (!cardsLeftOk(hand.anz - selection.anz)) return false;
    // 3. The card taken from the discard pile may not stay alone.
    const TCardCode forbidden = st().forbiddenDiscard;
    if (isNoCard(forbidden)) return true;
    THand left = hand;
    for (int32_t i = 1; i <= selection.anz; ++i)
        skat_1::handRemoveAll(left, selection.k[i]);
    return !(left.anz == 1 && left.k[1] == forbidden);
}

// --- Lay-offs onto a row ------------------------------------------------------------------------------

bool mayUseRow(int32_t owner, TCardCode card) {
    if (owner == seat()) return true;
    if (!romme::mayLayOffOnOthers()) return false;
    const bool positive = cg.gs.romme.options.positiveScoring != 0;
    // A joker is not given to another seat's row while the game is far from its end.
    return !(romme::isJoker(card) && (seatCards() > 2 || positive) && (danger < 19 || positive));
}

namespace {

// The three ways a card extends a row: in front, at the end, in place of the row's last joker.
void variants(const THand& row, TCardCode card, THand out[3], bool ok[3]) {
    out[0] = row;
    skat_1::handInsertAt(out[0], card, 1);
    out[1] = row;
    skat_1::handaddk(out[1], card);
    out[2] = row;
    const int32_t j = lastJokerAt(row);
    ok[2] = j > 0;
    if (j > 0) out[2].k[j] = card;
    ok[0] = ok[1] = true;
}

}  // namespace

int32_t layOffKind(const THand& row, TCardCode card) {
    if (romme::isJoker(card) && danger <= 18 && seatCards() > 2 && romme::mayLayOffOnOthers()) return 0;
    THand v[3];
    bool ok[3];
    variants(row, card, v, ok);
    for (int32_t k = 0; k < 3; ++k)
        if (ok[k] && isset(v[k], true)) return k + 1;
    return 0;
}

void bestLayOff(const THand& row, TCardCode card, THand& result) {
    result = THand();
    THand v[3];
    bool ok[3];
    variants(row, card, v, ok);
    int32_t best = 0;
    bool found = false;
    for (int32_t k = 0; k < 3; ++k) {
        if (!ok[k] || !isset(v[k], true)) continue;
        const int32_t p = romme::meldPoints(v[k], false, false);
        if (!found || p > best) result = v[k], best = p, found = true;
    }
}

int32_t layOffGain(const THand& row, TCardCode card) {
    THand best;
    bestLayOff(row, card, best);
    if (best.anz == 0) return 0;
    return romme::meldPoints(best, false, false) - romme::meldPoints(row, false, false);
}

// --- The move buffer ----------------------------------------------------------------------------------

bool bufferHasRoom() {
    return Zugbuffer.count < kBufferPlans;
}

int32_t addEntry(const TPlanMove& move, int32_t parent) {
    if (!bufferHasRoom()) return 0;
    TMovePlan& plan = Zugbuffer.plans[++Zugbuffer.count];
    if (parent >= 1 && parent < Zugbuffer.count)
        plan = Zugbuffer.plans[parent];
    else
        plan = TMovePlan();
    if (plan.count >= kPlanMoves) {
        msgbox::messageBox("Rommé: Überlauf Zugbuffer.next[..]");
        return Zugbuffer.count;
    }
    plan.moves[++plan.count] = move;
    plan.points += move.points;
    plan.cards += move.cards.anz;
    return Zugbuffer.count;
}

// --- The searches -------------------------------------------------------------------------------------

void searchMelds(THand hand, int32_t depth) {
    skat_1::handNumber(hand);
    SearchRows t = copyTable();
    Zugbuffer.count = 0;
    Search s;
    s.limit = depth;
    s.recurse(hand, t, 0, 0);
}

void quickMelds(THand hand) {
    skat_1::handNumber(hand);
    SearchRows t = copyTable();
    Zugbuffer.count = 0;
    Search s;
    s.limit = 0;
    s.quick = true;
    s.recurse(hand, t, 0, 0);
}

void keepJokerBack(TMovePlan& plan) {
    if (plan.count < 1) return;
    TPlanMove& first = plan.moves[1];
    const int32_t j = [&] {
        for (int32_t i = 1; i <= first.cards.anz; ++i)
            if (romme::isJoker(first.cards.k[i])) return i;
        return 0;
    }();
    if (j == 0) return;
    THand rest = first.cards;
    const TCardCode joker = skat_1::handRemoveAt(rest, j);
    if (!isset(rest, false)) return;
    first.cards = rest;
    first.points = romme::meldPoints(rest, false, false);
    plan.cards -= 1;
    plan.points -= romme::cardPoints(joker);
}

int32_t entryHasJoker(const TMovePlan& plan) {
    if (plan.count < 1) return 0;
    const THand& cards = plan.moves[1].cards;
    for (int32_t i = 1; i <= cards.anz; ++i)
        if (romme::isJoker(cards.k[i])) return 1;
    return 0;
}

bool chooseEntry(int32_t dangerValue, TMovePlan& plan) {
    const bool others = romme::mayLayOffOnOthers();
    const int32_t held = seatCards();
    int32_t chosen = 0, best = 0;
    for (int32_t p = 1; p <= Zugbuffer.count; ++p) {
        TMovePlan& entry = Zugbuffer.plans[p];
        int32_t score = entry.cards;
        if (others) {
            if (held - entry.cards == 1) {
                score = entry.cards + 1;  // it goes out
            } else {
                keepJokerBack(entry);
                score = entry.cards - entryHasJoker(entry);
            }
        }
        if (score > best && entry.count >= 1 && held > entry.moves[1].cards.anz) chosen = p, best = score;
    }
    if (chosen > 0) {
        if (dangerValue <= 18 && others) keepJokerBack(Zugbuffer.plans[chosen]);
        plan = Zugbuffer.plans[chosen];
        return true;
    }
    if (gin() && Zugbuffer.count > 0) {
        plan = Zugbuffer.plans[1];
        return true;
    }
    Zugbuffer.count = 0;
    return false;
}

bool bestArrangement(int32_t position) {
    searchMode = true;
    const int32_t s = seat();
    THand hand = s >= 1 && s <= kPileCount ? romme::recordList(spieler[s]) : THand();
    if (position > 0 && position <= hand.anz) skat_1::handRemoveAt(hand, position);
    skat_1::handNumber(hand);
    THand& deadwood = st().deadwood;
    deadwood = hand;
    int32_t least = romme::meldPoints(deadwood, true, false);
    searchMelds(hand, 8);
    for (int32_t p = 1; p <= Zugbuffer.count; ++p) {
        const TMovePlan& plan = Zugbuffer.plans[p];
        if (plan.count < 1 || !mayLayOut(hand, plan.moves[1].cards, "ki_c")) continue;
        THand rest = hand;
        for (int32_t m = 1; m <= plan.count; ++m)
            for (int32_t j = 1; j <= plan.moves[m].cards.anz; ++j)
                removeCard(rest, plan.moves[m].cards.k[j]);
        const int32_t points = romme::meldPoints(rest, true, false);
        if (points < least) deadwood = rest, least = points;
    }
    searchMode = false;
    return true;
}

}  // namespace rommeki
