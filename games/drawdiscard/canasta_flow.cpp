// Canasta's flow: the start of a hand, the deal with its red threes, the first discard, the turns
// (draw, red threes, the taken pile, melding with its take-back, the discard), the end of a hand
// with its score breakdown, the match and the highscores.
#include <algorithm>
#include <array>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/netgame.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/results/gameresult.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/table/decisionfacts.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canasta_search.h"
#include "games/drawdiscard/canastaki.h"
#include "games/drawdiscard/seats.h"
#include "games/matchlimits.h"

namespace canasta {

namespace {

std::array<std::string, 5> traces;  // newest first
int32_t markedSeat = 0;             // the seat whose marker the HUD shows
constexpr uint8_t kResultShown = 99;  // subState once the hand's result went to the sheet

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

bool network() {
    return netseam::isNetworkGame();
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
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

bool pending(TCardCode c) {
    return c.rank != 0;
}

bool alike(TCardCode a, TCardCode b) {
    return a.rank == b.rank && a.suit == b.suit;
}

// The game lays a frozen pile's top card or a red three on its own: until that lay is done it is
// the selection, and cards the player raises meanwhile wait for the meld decision that follows.
bool layingOnItsOwn() {
    const TCanastaState& s = st();
    return s.autolegen && (pending(s.spielmit2zwang) || s.redThreeRefill);
}

void submitList(const THand& list, bool noSend) {
    movesink::submitMove(movesink::mkCardList, 0, 0, &list, 0, noSend);
}

// The selection as the hand holds it now: entries whose position is a card of the seat, each
// position once, with the hand's card at that position.
THand checkedSelection(int32_t seat, const THand& selection) {
    THand out;
    for (int32_t i = 1; i <= selection.anz && i <= THand::kCapacity; ++i) {
        const int32_t at = selection.k[i].id;
        if (at < 1 || at > held(seat)) continue;
        bool twice = false;
        for (int32_t j = 1; j <= out.anz; ++j)
            twice = twice || out.k[j].id == at;
        if (twice) continue;
        TCardCode c = spieler[seat].k[at].code();
        c.id = static_cast<int16_t>(at);
        skat_1::handaddk(out, c);
    }
    return out;
}

// A random angle in lo..hi degrees, from the one generator.
float angleBetween(int32_t lo, int32_t hi) {
    return static_cast<float>(lo) + static_cast<float>(rng::random()) * static_cast<float>(hi - lo);
}

// The next slot of the discard pile lies turned by a few degrees, a wild card across, each card
// a little above the one before.
void prepareDiscardSlot(TCardCode card) {
    const int32_t slot = held(pileDiscard13) + 1;
    if (slot > kMaxCards) return;
    const float c = isWildCard(card) ? angleBetween(85, 95) : angleBetween(-5, 5);
    const float height = 2.0f * static_cast<float>(held(pileDiscard13)) + 1.0f;
    for (TSpieler* p : {&spieler[pileDiscard13], &spielerView[pileDiscard13]}) {
        p->k[slot].pose.c = c;
        p->k[slot].pose.z = height;
    }
}

// A loaded table lays the discard pile out afresh, which would straighten the wild card that
// shows the pile frozen: each card gets back its height, and a wild card lies across again (the
// random turn it had is no part of the save, and drawing a new one would move the deals on).
void relayDiscardPile() {
    const int32_t n = std::min<int32_t>(held(pileDiscard13), kMaxCards);
    for (int32_t i = 1; i <= n; ++i) {
        const bool wild = isWildCard(spieler[pileDiscard13].k[i].code());
        for (TSpieler* p : {&spieler[pileDiscard13], &spielerView[pileDiscard13]}) {
            if (wild) p->k[i].pose.c = 90;
            p->k[i].pose.z = 2.0f * static_cast<float>(i - 1) + 1.0f;
        }
    }
}

void react(int32_t seat, int32_t type, int32_t importance, int32_t a, int32_t b) {
    sound::player().npcReaction(seat, type, a, b, importance);
}

// The row of the side that starts with a red three, 0 for none.
int32_t redThreeRow(int32_t seat) {
    THand rows;
    k12.getTeamRows(seat, rows);
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        if (cards.anz >= 1 && isRedThree(cards.k[1])) return rows.k[i].id;
    }
    return 0;
}

// The pile-12 slot of a row's first or last card; 0 for an empty row.
int32_t rowSlot(int32_t row, bool last) {
    if (row < 1 || row > Tk12Container::kRows || k12.rows[row].count < 1) return 0;
    return k12.rows[row].k[last ? k12.rows[row].count : 1].id;
}

// --- The deal -------------------------------------------------------------------------------------------

void layRedThreesAtDeal(int32_t seat) {
    TCanastaState& s = st();
    THand reds;
    for (int32_t i = 1; i <= held(seat); ++i)
        if (isRedThree(spieler[seat].k[i].code())) {
            TCardCode c = spieler[seat].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(reds, c);
        }
    if (reds.anz == 0) return;
    s.selhand = reds;
    s.autolegen = 1;
    submitList(reds, true);
    glu::amove(seat, 0, pileTrick, 0, 0, glu::amtMeld);
    s.redThreeRefill = 1;
    s.refillCount = reds.anz;
}

void announcePartner() {
    TCanastaState& s = st();
    if (!isTeamGame() || s.partnerMessages != 0 || cg.gs.gamesPlayed != 0) return;
    s.partnerMessages = 1;
    int32_t partner = 0;
    for (int32_t seat : {3, 4})
        if (partner == 0 && validSeat(seat) && sameTeam(1, seat)) partner = seat;
    if (partner == 0) return;
    // The menu button answers this box while it waits.
    cg.gameMessagePending = 1;
    sound::showMessageById(41, resultsheet::seatName(partner));
    cg.gameMessagePending = 0;
}

void deal(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t n = players();
    const int32_t share = cardsPerHand();
    // 1. Every hand at once.
    if (gs.stepCounter == 0 && gs.dealMode == 1 && !network()) {
        const int32_t top = held(pileStock);
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t seat = gs.dealDirection == 2 ? n + 1 - i : i;
            // Each seat's share is named by its slots: the stock's count falls only as the cards land.
            glu::gethand(seat, share, 0, 0.25f * static_cast<float>(i - 1), pileStock, top - (i - 1) * share);
        }
        ctlview::awaitArrivalFrom(pileStock, top - share * n + 1);
        gs.stepCounter = n;
        return;
    }
    // 2. One hand after another.
    if (gs.stepCounter < n) {
        gs.akspieler = gs.dealDirection == 2 ? previousSeat(-1) : nextSeat(-1);
        gs.stepCounter += 1;
        const int32_t count = std::min(share, held(pileStock));
        if (count > 0) glu::amove(pileStock, held(pileStock), gs.akspieler, 1, count, glu::amtMove);
        return;
    }
    // 3. The red threes, seat by seat, each replaced from the stock.
    if (gs.stepCounter < 2 * n || s.redThreeRefill) {
        announcePartner();
        if (s.redThreeRefill) {
            s.redThreeRefill = 0;
            const int32_t count = std::min(s.refillCount, held(pileStock));
            if (count > 0) glu::amove(pileStock, held(pileStock), gs.akspieler, 1, count, glu::amtMove);
            return;
        }
        gs.akspieler = nextSeat(-1);
        gs.stepCounter += 1;
        layRedThreesAtDeal(gs.akspieler);
        return;
    }
    // 4. The seat after the dealer begins.
    gs.akspieler = nextSeat(gs.startPlayer);
    gs.stepCounter = 0;
    gs.phase = 3;
}

// The first discard: the top stock card face up, and again while it is wild or a red three. An
// empty stock stops the turning; the first turn's start then ends the hand.
void firstDiscard(TGameState& gs) {
    if (gs.stepCounter == 0) {
        const int32_t top = held(pileStock);
        if (top == 0) {
            gs.stepCounter = 1;
            return;
        }
        const TCardCode card = spieler[pileStock].k[top].code();
        prepareDiscardSlot(card);
        glu::movecardRemember(pileStock, top, pileDiscard13, held(pileDiscard13) + 1, 0, 3, 7, 0, 1);
        ctlview::awaitArrivalFrom(pileStock, top);
        if (!isRedThree(card) && !isWildCard(card)) gs.stepCounter = 1;
        return;
    }
    gs.stepCounter = 0;
    gs.phase = 4;
    gs.lastSituation = 0;
}

// The seat that was just told why the pile stays (its line is closed at its draw).
int32_t refusedSeat = 0;

// A refusal is read, not glanced at: the seat's line stays for the time the text takes to read
// even where the table's display time lets the seats' comments flash by (75 ms at the fastest).
void keepReadable(TGameState& gs, int32_t seat, const std::string& text) {
    if (!validSeat(seat) || gs.bl.bubbleState[seat] != 3) return;
    constexpr int32_t kGlanceMs = 2000, kPerCharacterMs = 60;
    const auto reading = kGlanceMs + kPerCharacterMs * static_cast<int32_t>(text.size());
    gs.bl.bubbles[seat].duration = std::max(gs.bl.bubbles[seat].duration, reading);
    refusedSeat = seat;
}

// --- A turn ---------------------------------------------------------------------------------------------

void startTurn(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    if (s.hcount > 0 && validSeat(gs.lastSeat)) s.laidBefore[gs.lastSeat] = 1;
    setFirstMeldMinimum();
    s.Multizug = TCanastaMovePlan();
    s.planActive = 0;
    s.planStep = 0;
    s.planKind = 0;
    s.hcount = 0;
    s.laidPoints = 0;
    s.redThreeRefill = 0;
    s.Kartenzwang.rank = 0;
    s.kartenzwangCopy.rank = 0;
    s.spielmit2zwang.rank = 0;
    s.bestWithTopCard = -1;
    refusedSeat = 0;
    const TCardCode top = topDiscardCard();
    s.holdsTopPair = top.rank != 0 && holdsPair(seat, top.rank) ? 1 : 0;
    findMaxPointsMove(seat, false, s.maxpunktezug);
    s.bestHandPoints = s.maxpunktezug.total;
    if (s.holdsTopPair && (held(seat) > 2 || held(pileDiscard13) > 1)) s.bestWithTopCard = s.maxpunktezug.total;
    if (network() && seat == 1) netseam::session()->setTurnTimerRunning(false);
    cg.showBlender(kDecisionDraw);
    gs.stepCounter = 1;
}

// A random seat of the other side comments on the pile the current seat took.
void commentOnTakenPile(int32_t seat, int32_t size) {
    const int32_t n = players();
    int32_t other = tableview::netRandom(n) + 1;
    if (sameTeam(other, seat)) other = rng::random() < 0.5 ? nextSeat(other) : previousSeat(other);
    if (!sameTeam(other, seat)) npcComment(5, other, size);
}

// Why the current seat may not take the discard pile, in the rules' order; the empty text when it
// may. Asked after mayTakeDiscardPile, whose pileFrozen it reads.
std::string discardPileRefusal(int32_t seat) {
    const TCanastaState& s = st();
    const TCardCode top = topDiscardCard();
    const int32_t others = held(pileDiscard13) - 1;
    if (top.rank == 0) return "";
    if (blocksDiscardPile(top)) return frag("f_canasta_ablage_gesperrt");
    if (s.pileFrozen && !(top.rank != 0 && holdsPair(seat, top.rank)))
        return frag("f_canasta_ablage_eingefroren");
    if (!canUseTopCard(seat, top, others) && !(s.pileFrozen && s.bestWithTopCard > 0))
        return frag("f_canasta_ablage_passtnicht");
    if (s.pileFrozen || needsFirstMeld(seat))
        return frag("f_canasta_ablage_mindestpunkte") + " " + std::to_string(s.firstMeldMinimum);
    return "";
}

void draw(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    const bool takePile = gs.bl.res_i == pileDiscard13 && s.takeMode != 0 && held(pileDiscard13) > 0 &&
                          !s.redThreeRefill;
    if (gs.bl.lastMoveKind == movesink::mkDraw && gs.bl.res_i == pileDiscard13 && !takePile &&
        !s.redThreeRefill) {
        // The rules keep the pile from the seat: it hears why and draws as it chooses, rather than
        // finding a stock card in its hand it never asked for.
        const std::string why = discardPileRefusal(seat);
        if (!why.empty()) {
            sound::say(why, seat, 0, false);
            keepReadable(gs, seat, why);
        }
        cg.showBlender(kDecisionDraw);
        return;
    }
    // The refusal told why the pile stays; once the seat has drawn it is past.
    if (validSeat(seat) && refusedSeat == seat && gs.bl.bubbleState[seat] == 3) gs.bl.bubbles[seat].duration = 0;
    refusedSeat = 0;
    if (takePile) {
        s.drewFrom = pileDiscard13;
        const int32_t size = held(pileDiscard13);
        glu::amove(pileDiscard13, size, seat, 0, 1, glu::amtTakeDiscard);
        commentOnTakenPile(seat, size);
        s.pileTaken = 1;
        if (s.takeMode == 1) {
            s.spielmit2zwang = s.topCardTaken;
        } else {
            s.Kartenzwang = s.topCardTaken;
            s.kartenzwangCopy = s.topCardTaken;
        }
    } else {
        if (!s.redThreeRefill) s.drewFrom = pileStock;
        if (held(pileStock) == 0) msgbox::messageBox("ACHTUNG! Talon ist bereits leer");
        const int32_t count = s.drawCount == 1 || held(pileStock) == 1 || s.redThreeRefill ? 1 : 2;
        s.redThreeRefill = 0;
        const int32_t n = std::min(count, held(pileStock));
        if (n > 0) glu::amove(pileStock, held(pileStock), seat, 1, n, glu::amtMove);
    }
    gs.roundCounter = 0;
    gs.lastSituation += 1;
    gs.stepCounter = 2;
}

// The three cards forced by a frozen pile's top card, laid at once.
void forcedPlay(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    const TCardCode forced = s.spielmit2zwang;
    THand sel;
    THand hand = handOf(seat);  // a used card is blanked out
    auto take = [&](TCardCode card) {
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (hand.k[i].rank != 0 && alike(hand.k[i], card)) {
                skat_1::handaddk(sel, hand.k[i]);
                hand.k[i].rank = 0;
                return true;
            }
        return false;
    };
    // 1. The mit2kombi: the last plan entry that holds the card and is a meld of three or more.
    int32_t entry = 0;
    for (int32_t e = 1; e <= s.maxpunktezug.count; ++e) {
        const TCanastaPlanEntry& p = s.maxpunktezug.entries[e];
        bool holds = false;
        for (int32_t i = 1; i <= p.cards.count; ++i)
            holds = holds || alike(p.cards.k[i], forced);
        if (holds && p.cards.count > 2 && ismeldung(p.cards)) entry = e;
    }
    take(forced);
    const int32_t meldRow = sideMeldRowOfRank(seat, forced.rank);
    if (entry == 0 && meldRow != 0) {
        // Onto the side's meld of the rank: the best-points plan may hold these cards as single
        // lay-offs or not at all (it counts no points for them), so the hand's naturals are taken.
        for (int32_t i = 1; i <= hand.anz && sel.anz < 3; ++i)
            if (hand.k[i].rank == forced.rank) take(hand.k[i]);
    } else if (entry != 0) {
        const TCanastaPlanEntry& p = s.maxpunktezug.entries[entry];
        int32_t others = 0;
        bool skippedForced = false;
        for (int32_t i = 1; i <= p.cards.count && others < 2; ++i) {
            if (!skippedForced && alike(p.cards.k[i], forced)) {
                skippedForced = true;
                continue;
            }
            if (take(p.cards.k[i])) ++others;
        }
    } else {
        // No plan entry holds it (the player's own melds are not planned): the natural pair that
        // let the seat take the frozen pile lays it.
        for (int32_t i = 1; i <= hand.anz && sel.anz < 3; ++i)
            if (hand.k[i].rank == forced.rank) take(hand.k[i]);
        if (sel.anz < 3) msgbox::messageBox("Fehler: Inkonsistenz beim 3 Karten legen Zwang: Keine 3 vorhanden!");
    }
    // 2. The plan brought up to date: the laid cards leave it.
    TCanastaMovePlan& plan = s.maxpunktezug;
    for (int32_t i = 1; i <= sel.anz; ++i) {
        bool removed = false;
        for (int32_t e = 1; e <= plan.count && !removed; ++e) {
            THand64& cards = plan.entries[e].cards;
            for (int32_t j = 1; j <= cards.count && !removed; ++j)
                if (alike(cards.k[j], sel.k[i])) {
                    skat_1::handRemoveAt64(cards, j);
                    removed = true;
                    if (cards.count <= 2) plan.entries[e].target = 0;
                }
        }
    }
    for (int32_t e = plan.count; e >= 1; --e)
        if (plan.entries[e].cards.count == 0) deletePlanEntry(plan, e);
    const int32_t newRow = k12.lastRow(seat) + 1;
    for (int32_t e = plan.count; e >= 1; --e) {
        TCanastaPlanEntry p = plan.entries[e];
        if (p.target != 0 || p.cards.count > 2) continue;
        deletePlanEntry(plan, e);
        for (int32_t j = p.cards.count; j >= 1; --j) {
            THand single;
            skat_1::handaddk(single, p.cards.k[j]);
            addPlanLayOff(plan, single, newRow, e);
        }
    }
    sumPlanPoints(plan);
    // 3. Onto the side's meld of that rank, or as a new meld.
    s.selhand = sel;
    s.autolegen = 1;
    submitList(sel, true);
    if (meldRow != 0) {
        traceMove("autoablauf: 3er-stapel wegen mit2zwang anlegen: 1/3");
        movesink::submitMove(movesink::mkDraw, pileTrick, rowSlot(meldRow, true), nullptr, 0, true);
    } else {
        traceMove("autoablauf: 3er-stapel wegen mit2zwang neu auslegen");
        movesink::submitMove(movesink::mkAnswer, 0, kAnswerLayOut, nullptr, 0, true);
    }
}

void beforeMelding(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    int32_t red = 0;
    for (int32_t i = 1; i <= held(seat) && red == 0; ++i)
        if (isRedThree(spieler[seat].k[i].code())) red = i;
    if (red != 0) npcComment(3, seat, 0);
    if (!s.pileTaken || red != 0 || pending(s.spielmit2zwang)) {
        cg.showBlender(kDecisionMeld);
        updateSelection();
        gs.stepCounter = 3;
        gs.roundCounter += 1;
    } else {
        s.pileTaken = 0;
        if (held(pileDiscard13) > 0)
            glu::amove(pileDiscard13, held(pileDiscard13), seat, 0, held(pileDiscard13), glu::amtTakeDiscard);
        return;
    }
    if (red != 0) {
        s.redThreeRefill = 1;
        TCardCode c = spieler[seat].k[red].code();
        c.id = static_cast<int16_t>(red);
        THand sel;
        skat_1::handaddk(sel, c);
        s.selhand = sel;
        s.autolegen = 1;
        const int32_t row = redThreeRow(seat);
        submitList(sel, true);
        if (row != 0) {
            traceMove("autoablauf: an ROT3er-stapel anlegen");
            movesink::submitMove(movesink::mkDraw, pileTrick, rowSlot(row, true), nullptr, 0, true);
        } else {
            traceMove("autoablauf: neuen ROT3er-stapel auslegen");
            movesink::submitMove(movesink::mkAnswer, 0, kAnswerLayOut, nullptr, 0, true);
        }
    } else if (pending(s.spielmit2zwang)) {
        forcedPlay(gs);
    }
}

void clearFulfilled(const THand& sel) {
    TCanastaState& s = st();
    for (int32_t i = 1; i <= sel.anz; ++i) {
        if (pending(s.Kartenzwang) && alike(sel.k[i], s.Kartenzwang)) {
            s.Kartenzwang.rank = 0;
            traceMove("entferne Kartenzwang");
        }
        if (pending(s.spielmit2zwang) && alike(sel.k[i], s.spielmit2zwang)) s.spielmit2zwang.rank = 0;
    }
}

void addHistory(int32_t row, int32_t position) {
    TCanastaState& s = st();
    if (s.hcount >= 200 || row < 1 || row > 255 || position < 1 || position > 255) return;
    s.hcount += 1;
    s.history[s.hcount].row = static_cast<uint8_t>(row);
    s.history[s.hcount].position = static_cast<uint8_t>(position);
}

void layOut(TGameState& gs, const THand& sel) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    if (sel.anz == 0 || (!s.autolegen && !canLayOut(sel, seat))) {
        gs.stepCounter = 2;
        return;
    }
    gs.bl.selhand = sel;
    if (glu::amove(seat, 0, pileTrick, 0, 0, glu::amtMeld) != glu::AMoveResult::kIssued) {
        gs.stepCounter = 2;
        return;
    }
    gs.stepCounter = 4;
    if (!isRedThree(sel.k[1])) {
        if (!pending(s.spielmit2zwang)) {
            const int32_t row = k12.lastRow(seat);
            for (int32_t i = 1; i <= sel.anz; ++i)
                addHistory(row, i);
        }
        s.laidPoints += listPoints(sel);
    }
    clearFulfilled(sel);
}

void layOff(TGameState& gs, const THand& sel) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t slot = gs.bl.res_ii;
    const int32_t row = slot >= 1 && slot <= held(pileTrick) ? spieler[pileTrick].k[slot].hi : 0;
    if (row < 1 || row > Tk12Container::kRows) {
        // No meld row to lay onto: the selection stays in the hand and the seat melds on.
        msgbox::messageBox("ACHTUNG! Karte anlegen an 12.k.hi=0");
        gs.stepCounter = 2;
        return;
    }
    if (sel.anz == 0 || (!s.autolegen && !k12.canLayOff(sel, row))) {
        gs.stepCounter = 2;
        return;
    }
    THand plan;
    k12.calegenanhand(sel, row, 0, plan);
    gs.bl.selhand = sel;
    if (glu::amove(seat, 0, pileTrick, slot, 0, glu::amtAnlegen) != glu::AMoveResult::kIssued) {
        gs.stepCounter = 2;
        return;
    }
    gs.stepCounter = 4;
    const bool recorded = !s.autolegen || sel.anz == 1;
    // Wild cards go in front of the row: every card laid there earlier this turn moves back.
    int32_t wild = 0;
    for (int32_t i = 1; i <= sel.anz; ++i)
        if (isWildCard(sel.k[i])) ++wild;
    if (recorded && wild > 0)
        for (int32_t e = 1; e <= s.hcount; ++e)
            if (s.history[e].row == row) s.history[e].position = static_cast<uint8_t>(s.history[e].position + wild);
    for (int32_t i = 1; i <= sel.anz; ++i) {
        if (isRedThree(sel.k[i])) continue;
        if (recorded) {
            int32_t at = 0;
            for (int32_t p = 1; p <= plan.anz && at == 0; ++p)
                if (plan.k[p].id == sel.k[i].id && alike(plan.k[p], sel.k[i])) at = p;
            addHistory(row, at);
        }
        s.laidPoints += cardPoints(sel.k[i]);
    }
    clearFulfilled(sel);
}

void meldAnswer(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    const TBlender& bl = gs.bl;
    const THand sel = checkedSelection(seat, bl.selhand);
    s.selhand = sel;
    const bool answer = bl.lastMoveKind == movesink::mkAnswer || bl.lastMoveKind == movesink::mkLocalAnswer;
    if (answer && bl.res_ii == kAnswerLayOut) return layOut(gs, sel);
    if (answer && bl.res_ii == kAnswerTakeBack) {
        caresethistory();
        gs.stepCounter = 2;
        return;
    }
    // A lay-off names the meld card; the tutorial's scripted lay-off names no pile.
    if (bl.lastMoveKind == movesink::mkDraw && (bl.res_i == pileTrick || bl.res_i == 0)) return layOff(gs, sel);
    // Melding is done.
    if (s.laidPoints > 0) {
        const int32_t side = sideOf(seat);
        if (side >= 1) s.firstMeldMade[side] = 1;
    }
    const bool computer = isComputerSeat(seat);
    if (!computer && sel.anz == 1) {
        gs.bl.res_ii = static_cast<int16_t>(sel.k[1].id);
        gs.stepCounter = 6;
        return;
    }
    if (seat == 1)
        for (int32_t i = 1; i <= held(1); ++i) {
            TCardFlight& f = spieler[1].k[i].flight;
            if (f.active && f.kind == 1) glu::startCardLift(f, 1, 1, i);
        }
    gs.stepCounter = sel.anz == 0 || computer ? 5 : 2;
}

void afterLay(TGameState& gs) {
    TCanastaState& s = st();
    if (s.redThreeRefill) {
        if (held(pileStock) == 0) {
            gs.stepCounter = 0;
            s.redThreeRefill = 0;
            return;
        }
        gs.stepCounter = 1;
        gs.bl.res_i = pileStock;
        return;
    }
    if (!pending(s.spielmit2zwang))
        gs.stepCounter = 2;
    else
        s.spielmit2zwang.rank = 0;
}

void discard(TGameState& gs) {
    const int32_t seat = gs.akspieler;
    const int32_t at = gs.bl.res_ii;
    if (gs.bl.lastMoveKind != movesink::mkPlayCard && gs.bl.lastMoveKind != movesink::mkAnswer) {
        gs.stepCounter = 5;
        return;
    }
    if (at < 1 || at > held(seat) || at > 1000) {
        // Nothing moves: the seat chooses its discard again.
        msgbox::messageBox("Error in abcount=6: cg.gs.getBlender.res_ii=" + std::to_string(at));
        gs.stepCounter = 5;
        return;
    }
    const TCardCode card = spieler[seat].k[at].code();
    prepareDiscardSlot(card);
    int32_t from = at;
    if (isComputerSeat(seat) && seat != 1) {
        glu::shiftCardPose(seat, at, held(seat));
    }
    glu::amove(seat, from, pileDiscard13, 0, 1, glu::amtMove);
    gs.stepCounter = 7;
}

void endTurn(TGameState& gs) {
    firstMeldReport();
    gs.lastSeat = gs.akspieler;
    gs.akspieler = nextSeat(-1);
    gs.stepCounter = 0;
}

void showHands() {
    for (int32_t s = 2; s <= players(); ++s) {
        TPose target;
        glu::getBubblePose(s, target);
        glu::animatePilePose(target, spieler[s], 200);
    }
}

void play(TGameState& gs) {
    TCanastaState& s = st();
    const int32_t seat = gs.akspieler;
    if (validSeat(seat)) s.laidThisTurn[seat] = s.laidPoints > 0 ? 1 : 0;
    switch (gs.stepCounter) {
        case 9:
            showHands();
            gs.stepCounter = 10;
            return;
        case 10:
            if (gs.subState == kResultShown) return;
            if (!network()) cg.setGameMode(2);
            gs.subState = kResultShown;
            endGame();
            return;
        case 0: {
            // A seat that went out on the stock's last card still goes out.
            const int32_t last = gs.lastSeat;
            if (validSeat(last) && held(last) == 0) {
                s.wentOut = last;
                if (s.laidBefore[last]) {
                    sound::say(frag("f_canasta_fertiggemacht"), last, 22, false);
                    s.wentOutConcealed = 0;
                } else {
                    sound::say(frag("f_canasta_handausgemacht"), last, 21, false);
                    s.wentOutConcealed = 1;
                }
                gs.stepCounter = 9;
                return;
            }
            if (held(pileStock) == 0) {
                if (validSeat(last)) sound::say(frag("f_canasta_spielende"), last, 20, false);
                s.wentOut = 0;
                s.wentOutConcealed = 0;
                gs.stepCounter = 9;
                return;
            }
            return startTurn(gs);
        }
        case 1:
            return draw(gs);
        case 2:
            return beforeMelding(gs);
        case 3:
            return meldAnswer(gs);
        case 4:
            return afterLay(gs);
        case 5:
            if (held(seat) > 0) {
                cg.showBlender(kDecisionDiscard);
                gs.stepCounter = 6;
            } else {
                gs.stepCounter = 7;
            }
            return;
        case 6:
            return discard(gs);
        case 7:
            return endTurn(gs);
        default:
            return;
    }
}

void refreshHud() {
    const TGameState& gs = cg.gs;
    // Seat 1 raises the cards it lays while it melds.
    cg.multiSelect = gs.phase == 4 && gs.akspieler == 1 && gs.bl.pendingDecision == kDecisionMeld &&
                             gs.bl.inputState == 2
                         ? 1
                         : 0;
    if (gameMode == 0) return;
    const int32_t d = tablepanels::di_ipanel;
    panelui::setDialogShown(d, true);
    const bool over = gs.phase == 4 && gs.stepCounter >= 9;
    const int32_t current = gs.phase == 4 && !over ? gs.akspieler : 0;
    if (markedSeat >= 1 && markedSeat <= 6 && markedSeat != current)
        panelui::setVisible(d, tablepanels::hudSeatIcons[markedSeat], false);
    if (current >= 1 && current <= 6) {
        panelui::setValue(d, tablepanels::hudSeatIcons[current], tablepanels::hudPictures.arrows[1]);
        panelui::setVisible(d, tablepanels::hudSeatIcons[current], true);
    }
    markedSeat = current;
    shellseam::placeStatusIcons();
}

int32_t highestTotal() {
    int32_t m = cg.gs.seatTotals[1];
    for (int32_t s = 2; s <= players(); ++s)
        m = std::max(m, cg.gs.seatTotals[s]);
    return m;
}

// The dealer of the next hand by the rule of the options.
int32_t chooseDealer(bool newMatch) {
    TCanastaState& s = st();
    TGameState& gs = cg.gs;
    const int32_t n = players();
    auto randomOther = [n] { return n >= 2 ? 2 + tableview::netRandom(n - 1) : 1; };
    if (newMatch || s.nextDealer == 7) {
        gs.lastSeat = 1;
        if (network()) return netgame::toLocalSeat(1);
        return s.firstDealer <= 1 ? randomOther() : s.firstDealer - 1;
    }
    switch (s.nextDealer) {
        case 1:
            return randomOther();
        case 2:
            return nextSeat(gs.lastSeat);
        case 3:
        case 4: {
            int32_t best = 1;
            for (int32_t seat = 2; seat <= n; ++seat) {
                const int32_t v = gs.seatTotals[seat], b = gs.seatTotals[best];
                if (s.nextDealer == 3 ? v > b : v < b) best = seat;
            }
            return best;
        }
        case 5:
            return nextSeat(gs.startPlayer);
        case 6:
            return previousSeat(gs.startPlayer);
        default:
            return randomOther();
    }
}

}  // namespace

// --- Flow -----------------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TCanastaState& s = st();
    // 1. A new match: the partner not announced yet, the options.
    if (newMatch) {
        s.partnerMessages = 0;
        if (!network()) readOptions();
    }
    // A new game in a session ages the chat lines over the seats.
    if (netseam::isNetworkGame()) netseam::fadeChatLines(20);
    s.cardsPerHand = cardsPerHand();

    // 2. The table emptied, the melds kept as rows, the card order, the deck.
    cg.resetForNewGame();
    for (int32_t p = 1; p <= kPileCount; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }
    gs.meldsDirty = 1;
    setCardOrder();
    netgame::endRoundSync(newMatch, 0);
    s.pileFrozen = 0;

    // 3. Sides, and every per-seat and per-side mark of the last hand.
    setTeams();
    s.laidThisTurn = {};
    s.sideHasCanasta = {};
    s.laidBefore = {};
    s.firstMeldMade = {};
    s.selhand = THand();
    s.wentOut = 0;
    s.wentOutConcealed = 0;
    s.pileTaken = 0;
    s.Kartenzwang = TCardCode();
    s.kartenzwangCopy = TCardCode();
    s.spielmit2zwang = TCardCode();
    s.topCardTaken = TCardCode();
    s.takeMode = 0;
    s.laidPoints = 0;
    s.hcount = 0;
    s.history = {};
    s.autolegen = 0;
    s.drewFrom = 0;
    s.redThreeRefill = 0;
    s.refillCount = 0;
    s.planActive = 0;
    s.planStep = 0;
    s.planKind = 0;
    s.Multizug = TCanastaMovePlan();
    s.maxpunktezug = TCanastaMovePlan();
    for (std::string& t : traces)
        t.clear();
    gs.bl.pendingDecision = 0;
    gs.roundCounter = 0;
    gs.subState = 0;
    gs.stepCounter = 0;

    // 4. The dealer, who is the current seat.
    if (newMatch && !network()) seats::assignRandomPortraits(players());
    gs.startPlayer = std::clamp(chooseDealer(newMatch), 1, players());
    gs.akspieler = gs.startPlayer;
    markedSeat = 0;
    seats::copySeatNames(players());
}

void step(TGameState& gs, int32_t) {
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 1:
            deal(gs);
            break;
        case 3:
            firstDiscard(gs);
            break;
        case 4:
            for (int32_t p = 1; p <= players(); ++p)
                skat::rebuildHandList(p);
            for (int32_t p : {int32_t(pileStock), int32_t(pileTrick), int32_t(pileDiscard13)})
                skat::rebuildHandList(p);
            play(gs);
            break;
        default:
            gs.phase = 1;
            gs.stepCounter = 0;
            gs.playSteps = 0;
            st().redThreeRefill = 0;
            break;
    }
    refreshHud();
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = cg.playerCount;
    // The table's cards come back without their rows: the saved meld table marks them again, or
    // the next step would rebuild the rows from marks that are not there.
    k12.writePositions();
    for (int32_t i = 1; i <= kMaxCards; ++i) {
        spielerView[pileTrick].k[i].hi = spieler[pileTrick].k[i].hi;
        spielerView[pileTrick].k[i].meldSlot = spieler[pileTrick].k[i].meldSlot;
    }
    seats::copyPosesToDisplay();
    relayDiscardPile();
    // The card order is no part of the save.
    setCardOrder();
    seats::showStatusElements();
    markedSeat = 0;
    refreshHud();
    if (cg.gs.phase == 4 && cg.gs.akspieler == 1 && cg.gs.bl.pendingDecision == kDecisionMeld) updateSelection();
}

THand selectedCards() {
    THand raised;
    for (int32_t i = 1; i <= held(1); ++i) {
        const TCardFlight& f = spieler[1].k[i].flight;
        if (f.active && f.kind == 1 && (f.liftState == 0 || f.liftState == 2)) {
            TCardCode c = spieler[1].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(raised, c);
        }
    }
    return raised;
}

void updateSelection() {
    TCanastaState& s = st();
    if (cg.gs.akspieler != 1 || layingOnItsOwn()) return;
    s.autolegen = 0;
    s.selhand = selectedCards();
    // The lay-out buttons follow the selection, the take-back buttons the turn's lays.
    const bool mayLay = canLayOut(s.selhand, 1);
    const TBlender& bl = cg.gs.bl;
    if (bl.pendingDecision == kDecisionMeld && bl.choiceCount >= 1 && bl.choiceCount <= 8) {
        const std::vector<int32_t> buttons = tablepanels::barButtons(bl.choiceCount);
        for (int32_t b = 1; b <= bl.choiceCount && b <= static_cast<int32_t>(buttons.size()); ++b) {
            const int32_t value = bl.choiceValues[b];
            const int32_t e = buttons[static_cast<size_t>(b - 1)];
            if (value == kAnswerLayOut) panelui::setEnabled(tablepanels::di_ingamedialog, e, mayLay);
            if (value == kAnswerTakeBack) panelui::setEnabled(tablepanels::di_ingamedialog, e, s.hcount > 0);
        }
    }
    submitList(s.selhand, false);
}

void caresethistory() {
    TCanastaState& s = st();
    TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (s.hcount <= 0 || !validSeat(seat)) {
        s.hcount = 0;
        return;
    }
    k12.rowIsPile = {};
    // 1. Each entry's pile-12 slot, found while every row is as the turn left it.
    std::vector<int32_t> slots;  // by entry, last first
    std::vector<int32_t> entries;
    for (int32_t e = std::min(s.hcount, 200); e >= 1; --e) {
        const int32_t row = s.history[e].row, pos = s.history[e].position;
        if (row < 1 || row > Tk12Container::kRows || pos < 1 || pos > k12.rows[row].count) continue;
        const int32_t slot = k12.rows[row].k[pos].id;
        if (slot < 1 || slot > held(pileTrick)) continue;
        slots.push_back(slot);
        entries.push_back(e);
    }
    // 2. The cards leave their rows now; the cards that stay learn their new places, and the
    //    returning ones belong to no row while they fly.
    for (int32_t slot : slots) {
        TCard& card = spieler[pileTrick].k[slot];
        const int32_t row = card.hi;
        if (row >= 1 && row <= Tk12Container::kRows)
            for (int32_t j = 1; j <= k12.rows[row].count; ++j)
                if (k12.rows[row].k[j].id == slot) {
                    k12.removeCard(row, j);
                    break;
                }
    }
    k12.writePositions();
    // 3. The hand as it becomes: its cards and the returned ones (identity 1000 + entry), sorted.
    THand copy = handOf(seat);
    for (size_t i = 0; i < slots.size(); ++i) {
        TCardCode c = spieler[pileTrick].k[slots[i]].code();
        c.id = static_cast<int16_t>(1000 + entries[i]);
        skat_1::handaddk(copy, c);
    }
    gtool::sortHand(copy, 1, 0, 1);
    // 4. Every card flies to its place in the drawn copy.
    TSpieler& shown = spielerView[seat];
    int32_t lastSlot = 0;
    for (int32_t q = 1; q <= copy.anz && q <= kMaxCards; ++q) {
        const int32_t id = copy.k[q].id;
        shown.k[q].setCode(copy.k[q]);
        if (id < 1000) {
            glu::movecard(seat, id, -seat, q, 0, 2, 1, 0, -1, 0);
            continue;
        }
        int32_t slot = 0;
        for (size_t i = 0; i < entries.size(); ++i)
            if (1000 + entries[i] == id) slot = slots[i];
        TCard& card = spieler[pileTrick].k[slot];
        s.laidPoints -= cardPoints(card.code());
        canastaki::observeMove(5, seat, slot);
        card.hi = 0;
        card.meldSlot = 0;
        spielerView[pileTrick].k[slot].hi = 0;
        spielerView[pileTrick].k[slot].meldSlot = 0;
        glu::movecard(pileTrick, slot, -seat, q, 1, 2, 3, 0, 0, 0);
        lastSlot = std::max(lastSlot, slot);
    }
    shown.count = std::min(static_cast<int32_t>(copy.anz), static_cast<int32_t>(kMaxCards));
    glu::layoutSeat(shown, 0, shown.count);
    if (lastSlot != 0) ctlview::awaitArrivalFrom(pileTrick, lastSlot);
    s.hcount = 0;
    s.Kartenzwang = s.kartenzwangCopy;
}

void scoreBreakdown(int32_t seat, int32_t& points, std::string& text) {
    const TCanastaState& s = st();
    THand rows;
    k12.getTeamRows(seat, rows);
    const bool canasta = teamHasCanasta(seat);
    int32_t laid = 0, threes = 0, canastas = 0, hand = 0;
    // 1. The laid cards, negative without a canasta when the option says so.
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        const int32_t v = meldValue(cards, 1);
        laid += !s.negativeWithoutCanasta || canasta ? v : -v;
    }
    // 2. The red threes, negative for a side that laid nothing unless they always count.
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        const int32_t v = meldValue(cards, 2);
        threes += s.redThreesPositive || laid != 0 ? v : -v;
    }
    // 3. The canasta bonuses.
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        canastas += meldValue(cards, 3);
    }
    // 4. The cards left in the hands of the side.
    for (int32_t other = 1; other <= players(); ++other)
        if (other == seat || (isTeamGame() && sameTeam(other, seat)))
            for (int32_t i = 1; i <= held(other); ++i)
                hand += cardPoints(spieler[other].k[i].code());
    // 5. Going out.
    const int32_t bonus = goingOutBonus(seat, 4);
    points = bonus + laid + threes + canastas - hand;
    text = std::to_string(points) + " " + frag("f_canasta_punkte") + " (" + frag("f_canasta_hand") + " -" +
           std::to_string(hand);
    if (laid != 0) text += ", " + frag("f_canasta_ausgelegt") + " " + std::to_string(laid);
    if (canastas != 0) text += ", " + frag("f_canasta_canasta") + " " + std::to_string(canastas);
    if (threes != 0) text += ", " + frag("f_canasta_dreier") + " " + std::to_string(threes);
    // The label follows how the seat went out, whatever the bonuses are set to.
    if (bonus != 0)
        text += ", " + frag(s.wentOutConcealed ? "f_canasta_handausmachen" : "f_canasta_fertigmachen") + " " +
                std::to_string(bonus);
    text += ")";
}

void endGame() {
    const int32_t n = players();
    TGameResult result;
    result.skip = 0;
    std::string text;
    for (int32_t seat = 1; seat <= n; ++seat) {
        int32_t points = 0;
        std::string line;
        scoreBreakdown(seat, points, line);
        result.points[seat] = points;
    }
    if (!isTeamGame()) {
        for (int32_t seat = 1; seat <= n; ++seat) {
            int32_t points = 0;
            std::string line;
            scoreBreakdown(seat, points, line);
            text += "\r" + resultsheet::seatName(seat) + ": " + line;
        }
    } else {
        for (int32_t side = 1; side <= n / 2; ++side) {
            std::string names;
            int32_t first = 0;
            for (int32_t seat = 1; seat <= n; ++seat)
                if (sideOf(seat) == side) {
                    if (first == 0)
                        first = seat;
                    else
                        names += " " + frag("f_resultmessage_und") + " ";
                    names += resultsheet::seatName(seat);
                }
            if (first == 0) continue;
            int32_t points = 0;
            std::string line;
            scoreBreakdown(first, points, line);
            text += frag("f_canasta_team") + " " + std::to_string(side) + " (" + names + "): \r" + line + "\r";
        }
    }
    while (!text.empty() && text.front() == '\r')
        text.erase(text.begin());
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
    result.text2 = text;
    // The first seat with the most points is applauded.
    int32_t winner = 1;
    for (int32_t seat = 2; seat <= n; ++seat)
        if (result.points[seat] > result.points[winner]) winner = seat;
    result.winner = winner;
    cg.showGameResult(result, false);
}

std::string resultText(const TGameResult& result) {
    return result.text2;
}

bool isMatchOver(const TGameResult*) {
    return matchlimits::over({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string matchProgressText(const TGameResult*) {
    return matchlimits::progressText({st().roundsLimit, st().pointsLimit}, highestTotal());
}

std::string highscoreText() {
    const int32_t table = cg.gs.gamesPlayed >= 16 ? 3 : isTeamGame() ? 1 : 2;
    const int32_t total = cg.gs.seatTotals[1];
    if (total <= 0) return std::string();
    const int32_t place = highscores::enterScore(cg, gameid::kCanasta, table, total);
    return place == 0 ? std::string() : highscores::enteredText(place);
}

bool isHandOpen(int32_t seat) {
    const TGameState& gs = cg.gs;
    return seat != 1 && gs.stepCounter == 10 && gs.phase != 1 && gs.phase != 3;
}

void npcComment(int32_t code, int32_t seat, int32_t value) {
    const int32_t current = cg.gs.akspieler;
    auto computer = [](int32_t s) { return !network() || (s >= 1 && s <= 20 && cg.seats[s].kind == kSeatComputer); };
    switch (code) {
        case 1:
            if (!computer(current) || !validSeat(current)) return;
            if (st().laidBefore[current])
                react(current, 0, 80, 3, 1);
            else
                react(current, 0, 90, 0, 3);
            return;
        case 2:
            if (computer(current)) react(current, 0, 90, 3, 2);
            return;
        case 3:
            if (computer(current)) react(current, 0, 60, 2, 1);
            return;
        case 4: {
            if (!computer(current) || value < 4) return;
            const int32_t importance = value <= 5 ? 80 : value <= 8 ? 90 : value <= 12 ? 95 : 100;
            const int32_t b = value <= 5 ? 1 : value <= 8 ? 2 : 3;
            react(current, 0, importance, 0, b);
            return;
        }
        case 5: {
            if (!computer(seat) || value < 5) return;
            const int32_t importance = value <= 6 ? 60 : value <= 10 ? 80 : value <= 15 ? 90 : 95;
            const int32_t b = value <= 6 ? -1 : value <= 10 ? -2 : -3;
            react(seat, 0, importance, 0, b);
            return;
        }
        case 10:
            if (rng::random() < 0.4) return npcComment(2, seat, value);
            if (computer(seat)) react(seat, 1, 92, 0, 0);
            return;
        default:
            return;
    }
}

void traceMove(const std::string& what) {
    const TCanastaState& s = st();
    std::string line = "sp" + std::to_string(cg.gs.akspieler) + "_" + what + "_";
    for (int32_t i = 1; i <= s.selhand.anz; ++i)
        line += "(" + gtool::suitName(s.selhand.k[i]) + " " + gtool::rankName(s.selhand.k[i]) + ")";
    for (size_t i = traces.size() - 1; i >= 1; --i)
        traces[i] = traces[i - 1];
    traces[0] = line;
}

const std::string& traceLine(int32_t n) {
    static const std::string none;
    return n >= 1 && n <= 5 ? traces[static_cast<size_t>(n - 1)] : none;
}

void firstMeldReport() {
    const TCanastaState& s = st();
    const int32_t seat = cg.gs.akspieler;
    THand rows;
    k12.getTeamRows(seat, rows);
    int32_t sum = 0;
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand cards;
        k12.getRowCards(rows.k[i].id, cards);
        sum += listPoints(cards);
    }
    if (sum <= 0 || sum >= s.firstMeldMinimum || s.drewFrom != pileDiscard13) return;
    std::string text = "ATTENTION! First melds Spi" + std::to_string(seat) + "incon.: " + std::to_string(sum) +
                       " < " + std::to_string(s.firstMeldMinimum) + " (" + std::to_string(s.Multizug.total) + "," +
                       std::to_string(s.planKind) + ") max:" + std::to_string(s.maxpunktezug.total);
    for (int32_t n = 1; n <= 5; ++n)
        text += "\n\r" + std::to_string(n) + ". " + traceLine(n);
    msgbox::messageBox(text);
}

int32_t roundNumber() {
    // The division rounds towards zero, as C++'s does.
    return (cg.gs.lastSituation - 3) / std::max(players(), 1) + 1;
}

bool isComputerSeat(int32_t seat) {
    if (seat < 1 || seat > 20) return false;
    if (cg.seats[seat].kind == kSeatComputer) return true;
    return network() && cg.seats[seat].kind == kSeatRemoteHuman && netseam::session()->isSeatLost(seat, false, true);
}

int32_t decisionFact(int32_t fact, int32_t) {
    const TCanastaState& s = st();
    const int32_t seat = cg.gs.akspieler;
    switch (fact) {
        case decisionfacts::kCanastaMustLay:
            return pending(s.Kartenzwang) ? static_cast<int32_t>(s.Kartenzwang.raw()) : 0;
        case decisionfacts::kCanastaCanastaFlag:
            // "Done" is offered at once to a seat that has laid nothing this turn.
            return validSeat(seat) && s.laidThisTurn[seat] ? 1 : 0;
        case decisionfacts::kCanastaTeamHasCanasta:
            return validSeat(seat) && teamHasCanasta(seat) ? 1 : 0;
        case decisionfacts::kCanastaPointsLaid:
            return s.laidPoints;
        case decisionfacts::kCanastaMinimum:
            return s.firstMeldMinimum;
        case decisionfacts::kCanastaNeedsFirstMeld:
            return validSeat(seat) && needsFirstMeld(seat) ? 1 : 0;
        case decisionfacts::kCanastaFirstMeldMade:
            return validSeat(seat) && !needsFirstMeld(seat) ? 1 : 0;
        case decisionfacts::kCanastaState:
            return s.drewFrom;
        case decisionfacts::kCanastaMayTakeDiscard:
            return mayTakeDiscardPile() ? 1 : 0;
        default:
            return 0;
    }
}

void decisionAction(int32_t action, int32_t) {
    TCanastaState& s = st();
    switch (action) {
        case decisionfacts::kCanastaUpdateSelection:
            updateSelection();
            return;
        case decisionfacts::kSelectionReceived:
            // A list from the network is the player's own choice, checked against the hand.
            s.autolegen = 0;
            s.selhand = checkedSelection(cg.gs.akspieler, cg.gs.bl.selhand);
            return;
        case decisionfacts::kTakeSelection:
            // The pointer resting over the table asks at every frame: the game's own lay keeps
            // its cards, or a card the player raised meanwhile would be laid alone as a meld.
            if (layingOnItsOwn()) return;
            s.selhand = selectedCards();
            cg.gs.bl.selhand = s.selhand;
            return;
        default:
            return;
    }
}

// --- Developer tests -------------------------------------------------------------------------------------

namespace {

void setSlot(int32_t pile, int32_t slot, TCardCode card) {
    if (slot < 1 || slot > kMaxCards) return;
    spieler[pile].k[slot].setCode(card);
    spielerView[pile].k[slot].setCode(card);
}

}  // namespace

void devTestDeal() {
    // Three kings, three queens, wild cards and aces: every kind of meld at hand.
    static const int32_t ranks[11] = {kRankKing, kRankKing, kRankKing, kRankQueen, kRankQueen, kRankQueen,
                                      kRankJoker, kRank2, kRankAce, kRankAce, kRankAce};
    static const int32_t suits[11] = {kKreuz, kPik, kHerz, kKreuz, kPik, kKaro, kKreuz, kHerz, kKreuz, kPik, kKaro};
    if (held(1) < 11) return;
    for (int32_t i = 0; i < 11; ++i)
        setSlot(1, i + 1, skat_1::makeCard(ranks[i], suits[i]));
    skat::rebuildHandList(1);
    const int32_t stock = std::min(held(pileStock), 10);
    spieler[pileStock].count = stock;
    spielerView[pileStock].count = stock;
    for (int32_t i = 1; i <= 2; ++i)
        if (!spieler[1].k[i].flight.active) glu::startCardLift(spieler[1].k[i].flight, 0, 1, i);
}

void devSearchTest() {
    TCanastaState& s = st();
    const int32_t seat = cg.gs.akspieler;
    if (!validSeat(seat)) return;
    // 1. No king in seat 1's hand; the discard pile a seven, an eight and a king on top.
    for (int32_t i = 1; i <= held(1); ++i)
        if (spieler[1].k[i].rank == kRankKing) setSlot(1, i, skat_1::makeCard(kRank7, spieler[1].k[i].suit));
    skat::rebuildHandList(1);
    const TCardCode pile[3] = {skat_1::makeCard(kRank7, kPik), skat_1::makeCard(kRank8, kHerz),
                               skat_1::makeCard(kRankKing, kKaro)};
    for (int32_t i = 0; i < 3; ++i)
        setSlot(pileDiscard13, i + 1, pile[i]);
    spieler[pileDiscard13].count = 3;
    spielerView[pileDiscard13].count = 3;
    skat::rebuildHandList(pileDiscard13);
    // 2. The searches with the top card and without it.
    const TCardCode top = topDiscardCard();
    s.holdsTopPair = top.rank != 0 && holdsPair(seat, top.rank) ? 1 : 0;
    findMaxPointsMove(seat, false, s.maxpunktezug);
    s.bestWithTopCard = s.holdsTopPair ? s.maxpunktezug.total : -1;
    TCanastaMovePlan without;
    Maximalpunktzahl(seat, handOf(seat), s.Kartenzwang, without, false);
    s.bestHandPoints = without.total;
    // 3. The draw decision as it now stands.
    cg.buildBlender(kDecisionDraw);
}

}  // namespace canasta
