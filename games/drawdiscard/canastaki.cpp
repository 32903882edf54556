// Canasta's computer player: the memory of the other seats, the draw, the meld decision with its
// plans played part by part, and the discard.
#include "games/drawdiscard/canastaki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canasta_search.h"

namespace canastaki {

namespace {

using namespace canasta;

// A computer seat melds a bounded number of times a turn: a part that cannot be laid must not
// keep the turn open for ever.
constexpr int32_t kMaxMeldDecisions = 100;

TCanastaState& st() {
    return cg.gs.can;
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

int32_t levelOf(int32_t seat) {
    return seat >= 1 && seat <= 6 ? std::clamp(cg.gs.seatSettings[seat][0], 1, 3) : 2;
}

THand handOf(int32_t seat) {
    THand h;
    if (!validSeat(seat)) return h;
    for (int32_t i = 1; i <= held(seat); ++i) {
        TCardCode c = spieler[seat].k[i].code();
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(h, c);
    }
    return h;
}

bool alike(TCardCode a, TCardCode b) {
    return a.rank == b.rank && a.suit == b.suit;
}

bool twoThreeOrJoker(TCardCode c) {
    return c.rank == kRank2 || c.rank == kRank3 || c.rank == kRankJoker;
}

void addCard(THand& list, TCardCode c) {
    if (list.anz < THand::kCapacity) skat_1::handaddk(list, c);
}

void removeFirst(THand& list, TCardCode c) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (alike(list.k[i], c)) {
            skat_1::handRemoveAt(list, i);
            return;
        }
}

void removeRank(THand& list, int32_t rank) {
    for (int32_t i = list.anz; i >= 1; --i)
        if (list.k[i].rank == rank) skat_1::handRemoveAt(list, i);
}

int32_t countRank(const THand& list, int32_t rank) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (list.k[i].rank == rank) ++n;
    return n;
}

THand sideRows(int32_t seat) {
    THand rows;
    k12.getTeamRows(seat, rows);
    return rows;
}

THand rowCards(int32_t row) {
    THand cards;
    k12.getRowCards(row, cards);
    return cards;
}

int32_t rowSlot(int32_t row, bool last) {
    if (row < 1 || row > Tk12Container::kRows || k12.rows[row].count < 1) return 0;
    return k12.rows[row].k[last ? k12.rows[row].count : 1].id;
}

// A row of the seat's side that still stands.
bool sideRowExists(int32_t seat, int32_t row) {
    if (row < 1 || row > Tk12Container::kRows || k12.rows[row].count < 1) return false;
    return canasta::sameTeam(seat, k12.rows[row].tag);
}

void submitList(const THand& list) {
    movesink::submitMove(movesink::mkCardList, 0, 0, &list);
}

void answer(int32_t value) {
    movesink::submitMove(movesink::mkAnswer, 0, value);
}

void layOffOnto(int32_t slot) {
    movesink::submitMove(movesink::mkDraw, pileTrick, slot);
}

// A discard: the card leaves what is known of the seat's hand and, unless a two, three or joker,
// joins what it threw away; ranks it is known to hold or its side has melded leave that list.
void noteDiscard(int32_t seat, TCardCode card) {
    TGameState& gs = cg.gs;
    removeFirst(gs.knownCards[seat], card);
    if (!twoThreeOrJoker(card)) addCard(gs.discardedCards[seat], card);
    const THand known = gs.knownCards[seat];
    for (int32_t i = 1; i <= known.anz; ++i)
        removeRank(gs.discardedCards[seat], known.k[i].rank);
    const THand rows = sideRows(seat);
    for (int32_t i = 1; i <= rows.anz; ++i) {
        const int32_t rank = meldRank(rowCards(rows.k[i].id));
        if (rank != 0) removeRank(gs.discardedCards[seat], rank);
    }
}

// --- The meld decision ----------------------------------------------------------------------------------

bool planUses(const TCanastaMovePlan& plan, TCardCode card) {
    const THand cards = planCards(plan);
    for (int32_t i = 1; i <= cards.anz; ++i)
        if (cards.k[i].id == kForcedMark || alike(cards.k[i], card)) return true;
    return false;
}

// A plan that would leave at most one card while the side has no canasta and the plan makes none.
bool endsWithoutCanasta(int32_t seat, const TCanastaMovePlan& plan) {
    if (plan.count == 0) return false;
    return !teamHasCanasta(seat) && !planMakesCanasta(plan) && held(seat) - planCards(plan).anz <= 1;
}

void playPlanPart(int32_t seat) {
    TCanastaState& s = st();
    TCanastaMovePlan& plan = s.Multizug;
    if (s.planStep >= plan.count) {
        s.planActive = 0;
        return answer(kAnswerDone);
    }
    s.planStep += 1;
    int32_t remaining = 0;
    for (int32_t e = s.planStep; e <= plan.count; ++e)
        remaining += plan.entries[e].cards.count;
    if (remaining > held(seat)) msgbox::messageBox("ACHTUNG! Logikfehler: Mehr Karten in Multizug als auf Hand");
    const TCanastaPlanEntry& part = plan.entries[s.planStep];
    // The part's cards as the hand holds them now (laid parts have closed the hand up).
    THand hand = handOf(seat);
    THand sel;
    bool missing = false;
    for (int32_t i = 1; i <= part.cards.count; ++i) {
        bool found = false;
        for (int32_t j = 1; j <= hand.anz && !found; ++j)
            if (hand.k[j].rank != 0 && alike(hand.k[j], part.cards.k[i])) {
                skat_1::handaddk(sel, hand.k[j]);
                hand.k[j].rank = 0;
                found = true;
            }
        missing = missing || !found;
    }
    const bool last = s.planStep >= plan.count;
    if (last) {
        s.planActive = 0;
        if (held(seat) - sel.anz <= 1 && !teamHasCanasta(seat) && !planMakesCanasta(plan))
            msgbox::messageBox("  zum Beenden ohne Canasta (Ende vom Multizug)!");
    }
    if (missing || sel.anz == 0) {
        s.planActive = 0;
        return answer(kAnswerDone);
    }
    s.selhand = sel;
    submitList(sel);
    if (sel.anz <= 2 && sideRowExists(seat, part.target)) {
        traceMove("(2) Multizugabschnitt ANLEGEN");
        layOffOnto(rowSlot(part.target, false));
    } else {
        traceMove("(1) Multizugabschnitt AUSLEGEN");
        answer(kAnswerLayOut);
    }
}

void startPlan(const TCanastaMovePlan& plan, int32_t kind) {
    TCanastaState& s = st();
    s.Multizug = plan;
    s.planActive = 1;
    s.planStep = 0;
    s.planKind = kind;
}

// The first meld's smallest plan; an empty one is dropped (the seat then ends its melding).
void planMinimalFirstMeld(int32_t seat) {
    TCanastaState& s = st();
    TCanastaMovePlan plan;
    Minzug2(seat, handOf(seat), s.Kartenzwang, plan);
    if (plan.count > 0) startPlan(plan, 2);
}

// Without a plan: a canasta of the rank held most often, else a card that moves a row of the side
// towards a canasta, else done.
void meldWithoutPlan(int32_t seat) {
    TCanastaState& s = st();
    HandStats stats;
    urgency(seat, levelOf(seat), stats);
    int32_t rank = stats.bestRank, c = stats.bestCount, w = stats.wild;
    const THand hand = handOf(seat);
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode card = hand.k[i];
        const bool wild = isWildCard(card);
        if (wild && !s.wildCanastas) continue;
        if (wild) {
            // A wild card examined makes the wild cards the candidate from here on.
            rank = kRankJoker;
            c = stats.wild;
            w = 0;
        }
        const int32_t same = wild ? stats.wild : countRank(hand, card.rank);
        if (same <= 3 || c + w <= 6 || rank == 0) continue;
        const THand meld = buildCanasta(hand, rank);
        const bool enough = !needsFirstMeld(seat) || s.laidPoints + listPoints(meld) >= s.firstMeldMinimum;
        if (meld.anz > 0 && canLayOut(meld, seat) && enough) {
            s.selhand = meld;
            submitList(meld);
            traceMove("(7) Canasta auslegen");
            return answer(kAnswerLayOut);
        }
    }
    const THand rows = sideRows(seat);
    for (int32_t i = 1; i <= rows.anz; ++i) {
        const int32_t row = rows.k[i].id;
        const TCardCode card = canastaCompletingCard(row, hand);
        if (card.rank == 0) continue;
        const bool fits = held(seat) > 2 || (held(seat) == 2 && k12.rows[row].count == 6);
        if (!fits) break;
        THand sel;
        for (int32_t j = 1; j <= hand.anz && sel.anz == 0; ++j)
            if (alike(hand.k[j], card)) skat_1::handaddk(sel, hand.k[j]);
        if (sel.anz == 0 || !k12.canLayOff(sel, row)) break;
        s.selhand = sel;
        submitList(sel);
        traceMove("(8) Zum Canasta anlegen");
        return layOffOnto(rowSlot(row, true));
    }
    answer(kAnswerDone);
}

// Without a plan, the taken card still owed and the first meld made: onto its meld, or a new
// three-card meld with it.
void meldOwedCard(int32_t seat) {
    TCanastaState& s = st();
    const TCardCode owed = s.Kartenzwang;
    THand hand = handOf(seat);
    THand sel;
    for (int32_t j = 1; j <= hand.anz && sel.anz == 0; ++j)
        if (alike(hand.k[j], owed)) skat_1::handaddk(sel, hand.k[j]);
    const int32_t row = owed.rank != kRank3 ? sideMeldRowOfRank(seat, owed.rank) : 0;
    if (row != 0 && sel.anz == 1) {
        s.selhand = sel;
        submitList(sel);
        traceMove("(4) Karte anlegen unter Zwang");
        THand plan;
        k12.calegenanhand(sel, row, 0, plan);
        if (plan.anz == 0) {
            msgbox::messageBox("pre.keine_gueltige_anlage");
            return answer(kAnswerDone);
        }
        traceMove("(5) Kartenzwang: Karte anlegen");
        return layOffOnto(rowSlot(row, true));
    }
    const THand meld = buildForcedMeld(hand, owed.rank, owed.suit);
    if (meld.anz >= 3 && canLayOut(meld, seat)) {
        s.selhand = meld;
        submitList(meld);
        traceMove("(6) Unter Zwang: Meldung auslegen mit Karte");
        return answer(kAnswerLayOut);
    }
    msgbox::messageBox("ACHTUNG! Logikfehler: es existiert keine gültige Meldung, weil der Spieler kein Canasta hat!");
    answer(kAnswerDone);
}

void meldDecision(int32_t seat, int32_t level) {
    TCanastaState& s = st();
    const TGameState& gs = cg.gs;
    if (gs.roundCounter > kMaxMeldDecisions) {
        s.planActive = 0;
        return answer(kAnswerDone);
    }
    const bool owed = s.Kartenzwang.rank != 0;
    const THand hand = handOf(seat);
    const std::string who = "ACHTUNG! Logikfehler: Spieler " + std::to_string(seat);
    // 1. The finishing move, searched again when it breaks a rule.
    TCanastaMovePlan finish;
    Fertigzug(seat, hand, s.Kartenzwang, finish, needsFirstMeld(seat));
    for (int32_t attempt = 0; attempt < 2 && finish.count > 0; ++attempt) {
        const bool unusedCard = owed && !planUses(finish, s.Kartenzwang);
        const bool noCanasta = endsWithoutCanasta(seat, finish);
        if (!unusedCard && !noCanasta) break;
        msgbox::messageBox(who + (unusedCard ? " fertigzug: Zwangkarte nicht verbaut!" : " fertigzug zum Beenden ohne Canasta!"));
        if (attempt == 0)
            Fertigzug(seat, hand, s.Kartenzwang, finish, needsFirstMeld(seat));
        else
            finish = TCanastaMovePlan();
    }
    // 2. A finishing plan is played at once by the better players.
    if (level >= 2 && finish.count > 0 && !s.planActive) startPlan(finish, 1);
    // 3. A taken pile owes the first meld.
    const bool firstMeldOwed = s.laidPoints < s.firstMeldMinimum && s.drewFrom != pileStock;
    if (firstMeldOwed && !s.planActive) {
        planMinimalFirstMeld(seat);
        if (!s.planActive) return answer(kAnswerDone);
    } else if (!firstMeldOwed && !owed && !s.planActive) {
        // 4. The best points when going out is near.
        HandStats stats;
        if (urgency(seat, level, stats) >= 10) {
            TCanastaMovePlan best;
            Maximalpunktzahl(seat, hand, TCardCode(), best, false);
            if (endsWithoutCanasta(seat, best)) {
                msgbox::messageBox(who + " maxzug zum Beenden ohne Canasta!");
                Maximalpunktzahl(seat, hand, TCardCode(), best, false);
                if (endsWithoutCanasta(seat, best)) best = TCanastaMovePlan();
            }
            if (best.count > 0) startPlan(best, 3);
        }
    }
    // 5. The plan's next part.
    if (s.planActive) return playPlanPart(seat);
    // 6. and 7. Without a plan.
    if ((!owed || needsFirstMeld(seat)) && held(seat) > 1) return meldWithoutPlan(seat);
    if (owed && !needsFirstMeld(seat)) return meldOwedCard(seat);
    answer(kAnswerDone);
}

void drawDecision(int32_t seat, int32_t level) {
    const bool take = wantsPile(seat, level) && cg.gs.bl.drawPile2 == pileDiscard13;
    traceMove(take ? "Zieht von Ablage" : "Zieht von Talon");
    if (take)
        movesink::submitMove(movesink::mkDraw, pileDiscard13, held(pileDiscard13));
    else
        movesink::submitMove(movesink::mkDraw, pileStock, held(pileStock));
}

void discardDecision(int32_t seat, int32_t level) {
    int32_t at = chooseDiscard(seat, level);
    if (level == 1 && rng::random() < 0.2 && held(seat) >= 1)
        at = static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(held(seat)))) + 1;
    movesink::submitMove(movesink::mkPlayCard, seat, at);
}

}  // namespace

// --- Memory -------------------------------------------------------------------------------------------------

void observeMove(int32_t kind, int32_t a, int32_t value) {
    TGameState& gs = cg.gs;
    if (gs.phase != 4 || (gameMode != 1 && gameMode != 2)) return;
    const int32_t s = gs.akspieler;
    if (!validSeat(s)) return;
    skat::rebuildHandList(s);
    for (int32_t p : {int32_t(pileStock), int32_t(pileTrick), int32_t(pileDiscard13)})
        skat::rebuildHandList(p);
    const THand& sel = gs.bl.selhand;
    const bool layOff = kind == movesink::mkDraw && a == pileTrick;
    const bool layOut = kind == movesink::mkAnswer && value == kAnswerLayOut;

    // 1. Comments.
    if (kind == movesink::mkDraw && a == pileDiscard13 && held(pileDiscard13) >= 3) {
        npcComment(4, s, held(pileDiscard13));
    } else if ((layOff || layOut) && sel.anz != 1 && held(s) - sel.anz == 1) {
        npcComment(1, s, 0);
    } else if (gs.bl.pendingDecision == kDecisionMeld) {
        if (layOut && sel.anz >= 7) {
            npcComment(10, s, 0);
        } else if (layOff && value >= 1 && value <= held(pileTrick)) {
            const int32_t row = spieler[pileTrick].k[value].hi;
            const int32_t count = row >= 1 && row <= Tk12Container::kRows ? k12.rows[row].count : 0;
            if (count < 7 && count + sel.anz >= 7) npcComment(10, s, 0);
        }
    }
    // 2. A card taken back.
    if (kind == 5 && value >= 1 && value <= held(pileTrick)) addCard(gs.knownCards[s], spieler[pileTrick].k[value].code());
    // 3. A card drawn from the stock.
    if (kind == movesink::mkDraw && a == pileStock && held(pileStock) >= 1) {
        TCardCode top = spieler[pileStock].k[held(pileStock)].code();
        if (!isWildCard(top) && !isBlackThree(top)) {
            top.id = static_cast<int16_t>(roundNumber());
            addCard(gs.drawnCards[s], top);
        }
    }
    // 4. The discard pile taken.
    if (kind == movesink::mkDraw && a == pileDiscard13)
        for (int32_t i = 1; i <= held(pileDiscard13); ++i)
            addCard(gs.knownCards[s], spieler[pileDiscard13].k[i].code());
    // 5. A discard.
    if (kind == movesink::mkPlayCard && value >= 1 && value <= held(s)) noteDiscard(s, spieler[s].k[value].code());
    // 6. Laid cards leave what is known; one card ending the melding is its discard.
    if (layOut || layOff)
        for (int32_t i = 1; i <= sel.anz; ++i)
            removeFirst(gs.knownCards[s], sel.k[i]);
    if (kind == movesink::mkAnswer && sel.anz == 1 && !layOut) noteDiscard(s, sel.k[1]);
}

// --- Decisions ----------------------------------------------------------------------------------------------

bool wantsPile(int32_t seat, int32_t level) {
    const int32_t pile = held(pileDiscard13);
    const bool first = needsFirstMeld(seat);
    const int32_t drawCount = st().drawCount;
    if (level == 3 && first && pile <= 1) return false;
    if (drawCount == 2 && pile <= 1) return false;
    if (drawCount == 2 && level == 2 && first && pile <= 2) return false;
    if (drawCount == 2 && level == 3 && first && pile <= 3) return false;
    if (level == 1 && rng::random() < 0.2) return false;
    return true;
}

int32_t urgency(int32_t seat, int32_t level, HandStats& stats) {
    stats = HandStats();
    const THand hand = handOf(seat);
    for (int32_t i = 1; i <= hand.anz; ++i) {
        const TCardCode c = hand.k[i];
        if (c.rank == kRankJoker) ++stats.jokers;
        if (c.rank == kRank2) ++stats.twos;
        if (isWildCard(c)) {
            ++stats.wild;
            continue;
        }
        if (sideHasMeldOfRank(seat, c.rank)) continue;
        const int32_t n = countRank(hand, c.rank);
        if (n >= stats.bestCount) {
            stats.bestCount = n;
            stats.bestRank = c.rank;
        }
    }
    int32_t u = 0;
    for (int32_t other = 1; other <= players(); ++other) {
        if (other == seat || !teamHasCanasta(other)) continue;
        const int32_t h = held(other);
        if (h <= 3) u += 10;
        if (h <= 1) u += 10;
        if (h <= 5) u += 5;
        if (level == 3) {
            if (h <= 3) u += 10;
            if (h <= 1) u += 10;
            if (h <= 5) u += 5;
            if (h <= 8) u += 5;
        }
    }
    const int32_t stock = held(pileStock);
    if (stock < players()) u = 100;
    if (level == 3 && stock < numeric::round32(1.5 * players())) u = 100;
    if (level == 2) {
        if (rng::random() < 0.05) u = 100;
        if (rng::random() < 0.2) u = 0;
    } else if (level == 1) {
        if (rng::random() < 0.1) u = 100;
        if (rng::random() < 0.4) u = 0;
    }
    return u;
}

int32_t keepValue(int32_t seat, int32_t level, int32_t position) {
    const TCanastaState& s = st();
    const TGameState& gs = cg.gs;
    if (!validSeat(seat) || position < 1 || position > held(seat)) return 0;
    const THand hand = handOf(seat);
    const TCardCode card = hand.k[position];
    const int32_t rank = card.rank;
    const int32_t next = nextSeat(seat);
    const int32_t P = held(pileDiscard13);
    const bool F = s.pileFrozen != 0;
    const bool natural = !isWildCard(card) && !isBlackThree(card);
    int32_t v = 0;
    // 1. Black threes block the pile.
    if (isBlackThree(card)) {
        if (level <= 2) {
            v = -100;
        } else {
            for (int32_t p = 1; p <= 7; ++p)
                if (P >= p) v -= 50;
            int32_t blacks = 0;
            for (int32_t i = 1; i <= hand.anz; ++i)
                if (isBlackThree(hand.k[i])) ++blacks;
            if (blacks == 2) v -= 50;
            if (blacks == 3) v -= 100;
            if (blacks >= 4) v -= 150;
        }
    }
    // 2. A card the next seat's side has melded would feed it the pile.
    if (level >= 2 && natural) {
        const bool frozen = level == 3 && F;
        const THand rows = sideRows(next);
        for (int32_t i = 1; i <= rows.anz; ++i) {
            const THand row = rowCards(rows.k[i].id);
            if (meldRank(row) != rank) continue;
            if (level == 3 && F) {
                v -= 200;
            } else if (level == 3 && P >= 1) {
                v += 300;
                for (int32_t p = 2; p <= 9; ++p)
                    if (P >= p) v += 50;
                if (P >= 10) v += 100;
                if (P >= 15) v += 100;
            } else {
                v += 200;
            }
            if (frozen) continue;
            int32_t vv = 0, ww = 0, rowWild = 0;
            for (int32_t j = 1; j <= P; ++j) {
                const TCardCode c = spieler[pileDiscard13].k[j].code();
                if (c.rank == rank) ++vv;
                if (isWildCard(c)) ++ww;
            }
            for (int32_t j = 1; j <= row.anz; ++j) {
                if (isWildCard(row.k[j])) {
                    ++ww;
                    ++rowWild;
                } else if (row.k[j].rank == rank) {
                    ++vv;
                }
            }
            if (vv + ww >= 7 && vv >= 4) {
                v += 800;
                if (vv >= 7 && rowWild == 0) v += 1000;
            }
            if (vv + ww >= 6 && vv >= 3) {
                v += 400;
                if (vv >= 6 && rowWild == 0) v += 600;
            }
        }
    }
    // 3. The next seat is known to hold the rank.
    if (level == 3) {
        const int32_t known = countRank(gs.knownCards[next], rank);
        if (known == 1) {
            v += F ? 200 : 100;
            if (P >= 1) v += 100;
            for (int32_t p = 2; p <= 5; ++p)
                if (P >= p) v += 50;
            if (P >= 7) v += 50;
            if (P >= 10) v += 50;
            if (P >= 15) v += 50;
        } else if (known >= 2) {
            v += F ? 400 : 200;
            if (P >= 1) v += 100;
            for (int32_t p = 2; p <= 9; ++p)
                if (P >= p) v += 50;
            if (P >= 10) v += 100;
            if (P >= 15) v += 100;
        }
    }
    // 4. The next seat drew the rank lately: it does not collect it.
    if (level == 3 && natural) {
        const THand& drawn = gs.drawnCards[next];
        const int32_t round = roundNumber();
        for (int32_t i = 1; i <= drawn.anz; ++i)
            if (drawn.k[i].rank == rank && round - drawn.k[i].id < 6) {
                v -= 200;
                break;
            }
    }
    // 5. A pair is kept.
    if (natural && countRank(hand, rank) >= 2) v += 400;
    // 6. The card's points.
    v += cardPoints(card);
    // 7. Wild cards, kept the more the other side holds fewer cards.
    if (level == 3 && isWildCard(card)) {
        v += rank == kRankJoker ? 250 : 240;
        int32_t own = 0, others = 0, otherSeats = 0, ownSeats = 0;
        for (int32_t o = 1; o <= players(); ++o) {
            if (sameTeam(o, seat)) {
                own += held(o);
                ++ownSeats;
            } else {
                others += held(o);
                ++otherSeats;
            }
        }
        float E = others > 0 ? static_cast<float>(own) / static_cast<float>(others) : static_cast<float>(own);
        v += E > 1.0f ? -50 : 50;
        if (otherSeats > 0 && static_cast<float>(others) / static_cast<float>(otherSeats) <= 3.0f) E = E + 1.0f;
        if (ownSeats > 0 && static_cast<float>(own) / static_cast<float>(ownSeats) <= 3.0f) E = E - 1.0f;
        if (F) E = E - 0.5f;
        // The single-precision value against the decimal thresholds: 23/10 lies below 2.3.
        const double e = static_cast<double>(E);
        if (e >= 2.5)
            v -= 450;
        else if (e >= 2.3)
            v -= 400;
        else if (e >= 2.1)
            v -= 350;
        else if (e >= 1.9)
            v -= 300;
        else if (e > 1.7)
            v -= 250;
        else if (e > 1.55)
            v -= 200;
        else if (e > 1.4)
            v -= 150;
        else if (e > 1.25)
            v -= 100;
        else if (e > 1.1)
            v -= 50;
    }
    // 8. Many of a rank are kept; ranks the next seat threw away are not wanted there.
    if (level == 3) {
        const int32_t same = countRank(hand, rank);
        if (same > 2) v += 110;
        if (same > 3) v += 110;
        if (same > 4) v += 200;
        const int32_t thrown = countRank(gs.discardedCards[next], rank);
        if (thrown == 1) v -= 100;
        if (thrown > 1) v -= 150;
    }
    // 9. The spread of the weaker players.
    if (level == 2) v += numeric::round32((rng::random() - 0.5) * 100);
    if (level == 1) v += numeric::round32((rng::random() - 0.5) * 300);
    return v;
}

int32_t chooseDiscard(int32_t seat, int32_t level) {
    int32_t best = 1, bestValue = 0;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const int32_t v = keepValue(seat, level, i);
        if (i == 1 || v < bestValue) {
            best = i;
            bestValue = v;
        }
    }
    return best;
}

void planFirstMeld() {
    TCanastaState& s = st();
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return;
    if (s.laidPoints < s.firstMeldMinimum && s.drewFrom != pileStock && !s.planActive) planMinimalFirstMeld(seat);
}

void aiStep() {
    const TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat) || gs.phase != 4) return;
    const int32_t level = levelOf(seat);
    switch (gs.stepCounter) {
        case 1:
            return drawDecision(seat, level);
        case 3:
            return meldDecision(seat, level);
        case 6:
            return discardDecision(seat, level);
        default:
            return;
    }
}

void forcedMove() {
    planFirstMeld();
    aiStep();
}

}  // namespace canastaki
