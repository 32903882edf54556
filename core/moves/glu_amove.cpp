#include "core/moves/glu_amove.h"

#include <initializer_list>
#include <string>

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/msgbox.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "core/table/glu_picking.h"

namespace glu {

namespace {

using namespace gameid;

// The id a lay-off plan gives the place of a joker that a selected card takes over.
constexpr int16_t kJokerPlaceholder = 444;
// The hand position of the last card a lay-off moves, before one is known.
constexpr int32_t kNoPosition = 7777777;

bool isOneOf(int32_t v, std::initializer_list<int32_t> values) {
    for (int32_t x : values)
        if (v == x) return true;
    return false;
}

bool isPlayer(int32_t pile) {
    return pile >= 1 && pile <= 10;
}

int32_t countOf(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return p->count < 0 ? 0 : (p->count > kMaxCards ? kMaxCards : p->count);
}

// Counts the card moves one game move queues, so that an arrival is awaited only for a move that
// really flies.
struct Issue {
    int32_t queued = 0;

    void move(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, uint8_t arcFlag, uint8_t kind,
              uint8_t moveType, float startDelay = 0, int32_t countRule = 0, float endHold = 0) {
        if (movecard(fromPile, fromIndex, toPile, toIndex, arcFlag, kind, moveType, startDelay, countRule, endHold))
            ++queued;
    }
    void deal(int32_t player, int32_t count, int32_t fromPile) {
        int32_t before = moveQueueCount;
        gethand(player, count, 0, 0, fromPile, 0);
        queued += moveQueueCount - before;
    }
    void play(int32_t player, int32_t handIndex, int32_t toPile, int32_t toIndex) {
        if (playCard(player, handIndex, toPile, toIndex) > 0) ++queued;
    }
    // Every move that flies ends the same way: the controller waits for this card.
    AMoveResult await(int32_t pile, int32_t index) const {
        if (queued == 0) return AMoveResult::kNoRoute;
        ctlview::awaitArrivalFrom(pile, index);
        return AMoveResult::kIssued;
    }
};

std::string moveText(int32_t fromPile, int32_t toPile, int32_t toIndex) {
    return std::to_string(fromPile) + "->" + std::to_string(toPile) + "." + std::to_string(toIndex);
}

// --- Type 0: a plain move, routed by source and target -----------------------------------------

AMoveResult plainMove(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, int32_t n) {
    const int32_t game = gameid::running();
    const bool sideSource = isOneOf(fromPile, {7, 8, 9, 10, 12, 13, 16}) ||
                            (fromPile >= 15 && fromPile <= 14 + playerCount);
    Issue it;

    // 1. The discard pile of the rummy games into a hand.
    if (fromPile == 13 && isPlayer(toPile)) {
        for (int32_t j = 0; j < n; ++j)
            it.move(13, fromIndex + j, toPile, toIndex + j, 1, 2, 14);
        return it.await(13, fromIndex + n - 1);
    }
    // 2. A side pile, the discard piles or a seat's own extra pile into a hand.
    if (sideSource && isPlayer(toPile)) {
        if (n == 1) {
            const int32_t count = countOf(fromPile);
            int32_t before = moveQueueCount;
            gethand(toPile, 1, 0, 0, fromPile, fromIndex);
            it.queued += moveQueueCount - before;
            // The cards above it move down one slot; the display copy shows them there at once.
            TSpieler& source = *pileRecord(fromPile);
            TSpieler& shown = spielerView[fromPile];
            for (int32_t j = fromIndex; j <= count - 1; ++j) {
                if (j >= 1) shown.k[j].setCode(source.k[j + 1].code());
                it.move(fromPile, j + 1, fromPile, j, 0, 2, 1);
            }
            return it.await(fromPile, fromIndex);
        }
        for (int32_t j = 0; j < n; ++j)
            it.move(fromPile, fromIndex - j, -toPile, toIndex - j, 1, 2, 3);
        return it.await(fromPile, fromIndex);
    }
    // 3. and 4. A deal from the stock (Blackjack's shoe alike).
    if ((fromPile == 11 || fromPile == 15) && isPlayer(toPile)) {
        it.deal(toPile, n, 11);
        return it.await(11, fromIndex - n + 1);
    }
    // 5. The stock onto pile 15.
    if (fromPile == 11 && toPile == 15) {
        for (int32_t j = 0; j < n; ++j)
            it.move(11, fromIndex - j, 15, toIndex - j, 1, 2, 14);
        return it.await(11, fromIndex - n + 1);
    }
    // 6. A hand onto the discard or meld piles.
    if (isPlayer(fromPile) && isOneOf(toPile, {12, 13, 16})) {
        if (n == 1) {
            it.play(fromPile, fromIndex, toPile == 13 ? 13 : 12, 0);
        } else {
            const int32_t base = countOf(toPile);
            const bool held = game == kSchwimmen && ctlview::stepCounter() == 4 && toPile == 12;
            for (int32_t j = 0; j < n; ++j)
                it.move(fromPile, fromIndex + j, toPile, base + 1 + j, 1, 2, 2, 0, 0,
                        held ? 0.1f + 0.01f * static_cast<float>(j) : 0.0f);
        }
        return it.await(fromPile, fromIndex + n - 1);
    }
    // 7. The stock turned up onto pile 12, one card after another.
    if ((fromPile == 11 || fromPile == 15) && toPile == 12) {
        for (int32_t j = 0; j < n; ++j)
            if (movecardRemember(11, fromIndex - j, 12, toIndex + j, 0, 3, 7, 0.1f * static_cast<float>(j), n))
                ++it.queued;
        return it.await(11, fromIndex - n + 1);
    }
    // 8. Between the discard and meld piles.
    if (isOneOf(fromPile, {12, 13, 16}) && isOneOf(toPile, {12, 13, 16})) {
        for (int32_t j = 0; j < n; ++j)
            it.move(fromPile, fromIndex - j, toPile, toIndex - j, 1, 2, 15);
        return it.await(fromPile, fromIndex - n + 1);
    }
    // 9. Between the stock piles.
    if (isOneOf(fromPile, {11, 15}) && isOneOf(toPile, {11, 15})) {
        for (int32_t j = 0; j < n; ++j)
            it.move(fromPile, fromIndex - j, toPile, toIndex - j, 1, 2, 14);
        return it.await(fromPile, fromIndex - n + 1);
    }
    // 10. The discard piles back onto a stock.
    if (isOneOf(fromPile, {12, 13, 16}) && isOneOf(toPile, {11, 15})) {
        for (int32_t j = 0; j < n; ++j)
            it.move(fromPile, fromIndex - j, toPile, toIndex - j, 1, 3, 7, 0, n);
        return it.await(fromPile, fromIndex - n + 1);
    }
    // 11. Anything else moves nothing.
    return AMoveResult::kNoRoute;
}

// --- Type 2: into a pile at the sorted place ----------------------------------------------------

AMoveResult insertSorted(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, int32_t n) {
    Issue it;
    TSpieler* source = pileRecord(fromPile);
    TSpieler* target = pileRecord(toPile);
    if (!source || !target) return AMoveResult::kNoRoute;
    if (n == 1) {
        TCardCode card = fromIndex >= 1 && fromIndex <= kMaxCards ? source->k[fromIndex].code() : TCardCode();
        const int32_t p = gtool::insertPosition(*target, card);
        if (gameid::running() == kSchwimmen) ctlview::setSchwimmenInsertPos(p);
        // The cards from the top down to p make room; the display copy shows them there at once
        // (the discard pile takes its moved cards from it when they land).
        for (int32_t j = countOf(toPile); j >= p && j >= 1; --j) {
            if (j + 1 > kMaxCards) continue;
            target->k[j + 1].pose.z = trickSlotBase();
            if (toPile >= 1) spielerView[toPile].k[j + 1].setCode(target->k[j].code());
            it.move(toPile, j, toPile, j + 1, 0, 2, 1);
        }
        it.play(fromPile, fromIndex, -1, p);
        return it.await(fromPile, fromIndex);
    }
    const int32_t count = countOf(fromPile);
    if (count >= 3) gtool::sortPileCards(*source, count - 2, 3, 1, 0);
    for (int32_t j = 0; j < n; ++j)
        it.move(fromPile, fromIndex - j, toPile, toIndex - j, 0, 2, 1);
    return it.await(fromPile, fromIndex + n - 1);
}

// --- The selection of a meld or lay-off ---------------------------------------------------------

// The selected entries whose hand position is a card of the seat, in selection order.
THand validSelection(int32_t seat) {
    THand out;
    const THand& sel = ctlview::selhand();
    const int32_t held = countOf(seat);
    for (int32_t i = 1; i <= sel.anz && i <= THand::kCapacity; ++i)
        if (sel.k[i].id >= 1 && sel.k[i].id <= held) skat_1::handaddk(out, sel.k[i]);
    return out;
}

bool isSelected(const THand& selection, int32_t position) {
    for (int32_t i = 1; i <= selection.anz; ++i)
        if (selection.k[i].id == position) return true;
    return false;
}

// The cards left in the hand close up in the seat's display copy from place first on; answers
// the last hand position moved (0 when none).
int32_t closeUpHand(Issue& it, int32_t seat, const THand& selection, int32_t first, float delay) {
    TSpieler& hand = spieler[seat];
    TSpieler& shown = spielerView[seat];
    int32_t q = first;
    int32_t last = 0;
    for (int32_t position = 1; position <= countOf(seat); ++position) {
        if (isSelected(selection, position)) continue;
        ++q;
        shown.k[q].setCode(hand.k[position].code());
        it.move(seat, position, -seat, q, 0, 2, 1, delay, -1);
        last = position;
    }
    return last;
}

// --- Type 3: the selection as a new meld --------------------------------------------------------

AMoveResult meld(int32_t fromPile, int32_t toPile) {
    const int32_t game = gameid::running();
    if (!isPlayer(fromPile) || !pileRecord(toPile)) return AMoveResult::kNoRoute;
    Issue it;
    THand selection;
    if (isOneOf(game, {kRomme, kCanasta, kHearts, kGoFish, kOldMaid})) selection = validSelection(fromPile);
    if (game == kCanasta) {
        // Wild cards lead a Canasta meld, each group in selection order.
        THand ordered;
        const gameentry::Roles& roles = gameentry::running();
        for (int32_t i = 1; i <= selection.anz; ++i)
            if (roles.isWildCard(selection.k[i])) skat_1::handaddk(ordered, selection.k[i]);
        for (int32_t i = 1; i <= selection.anz; ++i)
            if (!roles.isWildCard(selection.k[i])) skat_1::handaddk(ordered, selection.k[i]);
        selection = ordered;
    }
    const int32_t m = selection.anz;
    TSpieler& target = *pileRecord(toPile);
    const TSpieler& hand = spieler[fromPile];

    if (game == kHearts) {
        const int32_t base = countOf(toPile);
        for (int32_t j = 1; j <= m; ++j) {
            const int32_t position = selection.k[j].id;
            if (base + j <= kMaxCards) target.k[base + j].setCode(hand.k[position].code());
            it.move(fromPile, position, toPile, base + j, 1, 2, 2, 0, -1);
        }
    } else if (m > 0) {
        const bool rows = game == kRomme || game == kCanasta;
        // A Go Fish book pile keeps the books laid before: the next one goes on top of them.
        const int32_t base = rows ? countOf(pileTrick) : game == kGoFish ? countOf(toPile) : 0;
        const int32_t row = rows ? meldseam::addRow(fromPile, m) : 0;
        // A side with no free row takes no meld: no card moves.
        if (rows && row == 0 && meldseam::hasTable()) return AMoveResult::kNoRoute;
        for (int32_t j = 1; j <= m; ++j) {
            const int32_t position = selection.k[j].id;
            if (base + j <= kMaxCards) {
                TCard& slot = target.k[base + j];
                if (rows) {
                    slot.hi = row;
                    slot.meldSlot = j;
                }
                slot.setCode(hand.k[position].code());
            }
            it.move(fromPile, position, toPile, base + j, 1, 2, 2, 0.15f * static_cast<float>(j - 1), -1);
        }
    }

    int32_t last = closeUpHand(it, fromPile, selection, 0, 0.15f * static_cast<float>(m));
    TSpieler& shown = spielerView[fromPile];
    shown.count = countOf(fromPile) - m < 0 ? 0 : countOf(fromPile) - m;
    layoutSeat(shown, 0, shown.count);
    if (last == 0 && m > 0) last = selection.k[m].id;
    return it.await(fromPile, last);
}

// --- Type 4: the selection laid off onto a meld row ---------------------------------------------

AMoveResult layOff(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex) {
    const int32_t game = gameid::running();
    const std::string where = moveText(fromPile, toPile, toIndex);
    if (!isPlayer(fromPile)) return AMoveResult::kNoRoute;

    // 1. The selected cards as the hand holds them. Nothing selected: nothing to lay off.
    THand selection = validSelection(fromPile);
    if (selection.anz == 0) {
        msgbox::messageBox("ERROR at amtAnlegen(" + where + "): cg.gs.bl.selhand.anz=0");
        return AMoveResult::kRefused;
    }
    skat::rebuildHandList(fromPile);
    const THand& handList = spieler[fromPile].hand;
    THand laid;
    for (int32_t i = 1; i <= selection.anz; ++i) {
        TCardCode c = handList.k[selection.k[i].id];
        c.id = selection.k[i].id;
        skat_1::handaddk(laid, c);
    }

    // 2. The plan: the row as it becomes. A plan that is no meld is refused before anything moves.
    TSpieler& melds = spieler[pileTrick];
    const bool onMeld = toIndex >= 1 && toIndex <= countOf(pileTrick);
    const int32_t row = onMeld ? melds.k[toIndex].hi : 0;
    const int32_t dropSlot = onMeld ? melds.k[toIndex].meldSlot : 0;
    THand plan;
    meldseam::layOffPlan(laid, row, dropSlot, plan);
    if (!gameentry::running().isMeld(plan)) {
        const char* test = game == kCanasta ? "ismeldung" : "isset";
        msgbox::messageBox("ERROR at amtAnlegen(" + where + "): " + test + "(newh)=false");
        return AMoveResult::kRefused;
    }

    // 3. Each selected card flies to its slot of pile 12 and takes its place in the row.
    Issue it;
    int32_t rowBefore = 0;
    for (int32_t s = 1; s <= countOf(pileTrick); ++s)
        if (melds.k[s].hi == row) ++rowBefore;
    const int32_t pileCount12 = countOf(pileTrick);
    const int32_t m = laid.anz;
    int32_t replaced = 0;  // jokers of the row taken over so far
    int32_t movei = kNoPosition;
    int32_t lastPileSlot = 0;
    TCardCode replacement;
    THand placed;  // the selected cards with their places in the plan
    for (int32_t j = 1; j <= m; ++j) {
        const TCardCode card = laid.k[j];
        int32_t p = skat_1::handFind(plan, card);
        for (int32_t k = 1; k <= plan.anz; ++k)
            if (k != p && plan.k[k].id == kJokerPlaceholder && equalCard(plan.k[k], card)) {
                p = k;
                break;
            }
        int32_t t = pileCount12 + j - replaced;
        if (game == kRomme && p >= 1 && p <= plan.anz && plan.k[p].id == kJokerPlaceholder) {
            ++replaced;
            for (int32_t s = 1; s <= countOf(pileTrick); ++s)
                if (melds.k[s].hi == row && melds.k[s].rank == kRankJoker) t = s;
            replacement = card;
        }
        if (t >= 1 && t <= kMaxCards) {
            TCard& slot = melds.k[t];
            slot.hi = row;
            slot.meldSlot = p;
            if (t > pileCount12) {
                slot.rank = card.rank;
                slot.suit = card.suit;
            }
        }
        if (m == 1) shiftCardPose(fromPile, card.id, countOf(fromPile));
        it.move(fromPile, card.id, toPile, t, 1, 2, 2, 0, -1);
        movei = card.id;
        lastPileSlot = t;
        TCardCode withPlace = card;
        withPlace.id = static_cast<int16_t>(p);
        skat_1::handaddk(placed, withPlace);
    }
    // 4. The hand position whose flight drives the lay-off.
    if (movei == kNoPosition) {
        movei = laid.k[m].id;
        if (movei < 1)
            msgbox::messageBox("ACHTUNG! Speicherfehler at amove.amtAnlegen(" + std::to_string(fromPile) + "." +
                               std::to_string(fromIndex) + "->" + std::to_string(toPile) + "." +
                               std::to_string(toIndex) + "): movei not set!");
    }

    // 5. The meld table prepares the lay-off; a joker it frees flies back into the hand.
    const bool jokerSwap = plan.anz < rowBefore + m;
    meldseam::beginLayOff(ctlview::selhand(), placed, lastPileSlot, jokerSwap, movei, fromPile, row, plan);
    int32_t jokerSlot = 0;
    const bool jokerBack = meldseam::freedJoker(jokerSlot) && jokerSlot >= 1 && jokerSlot <= kMaxCards;
    if (jokerBack) {
        meldseam::setReplacementCard(replacement);
        spielerView[fromPile].k[1].setCode(melds.k[jokerSlot].code());
        it.move(pileTrick, jokerSlot, -fromPile, 1, 1, 2, 3);
    }

    // 6. The rest of the hand closes up behind it.
    const int32_t last = closeUpHand(it, fromPile, laid, jokerBack ? 1 : 0, 0);
    TSpieler& shown = spielerView[fromPile];
    int32_t remaining = countOf(fromPile) - m + (jokerBack ? 1 : 0);
    shown.count = remaining < 0 ? 0 : remaining;
    layoutSeat(shown, 0, shown.count);
    return it.await(fromPile, last > 0 ? last : movei);
}

}  // namespace

bool movecardRemember(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, uint8_t arcFlag,
                      uint8_t kind, uint8_t moveType, float startDelay, int32_t countRule) {
    bool queued = movecard(fromPile, fromIndex, toPile, toIndex, arcFlag, kind, moveType, startDelay, countRule, 0);
    ctlview::setArrivalPair(fromPile, fromIndex);
    return queued;
}

AMoveResult amove(int32_t fromPile, int32_t fromIndex, int32_t toPile, int32_t toIndex, int32_t n, uint8_t type,
                  int32_t) {
    switch (type) {
        case amtMove:
            return plainMove(fromPile, fromIndex, toPile, toIndex, n);
        case amtPlay: {
            Issue it;
            it.play(fromPile, fromIndex, -1, 0);
            return it.await(fromPile, fromIndex + n - 1);
        }
        case amtInsertSorted:
            return insertSorted(fromPile, fromIndex, toPile, toIndex, n);
        case amtMeld:
            return meld(fromPile, toPile);
        case amtAnlegen:
            return layOff(fromPile, fromIndex, toPile, toIndex);
        case amtTakeDiscard: {
            if (fromPile != 13 || toPile < 1 || toPile > 9) return AMoveResult::kNoRoute;
            Issue it;
            it.deal(toPile, n, 13);
            return it.await(fromPile, fromIndex - n + 1);
        }
        case amtRestock: {
            Issue it;
            for (int32_t j = 0; j < n; ++j)
                it.move(fromPile, fromIndex - j, toPile, toIndex + j, 1, 3, 16, 0.1f * static_cast<float>(j));
            return it.await(fromPile, 1);
        }
        case amtTakePile: {
            Issue it;
            it.deal(toPile, n, 13);
            return it.await(13, 1);
        }
        default:
            return AMoveResult::kNoRoute;
    }
}

}  // namespace glu
