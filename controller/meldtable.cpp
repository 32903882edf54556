#include "controller/meldtable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/base/numeric.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"

Tk12Container k12;

namespace {

bool (*teamTest)(int32_t a, int32_t b) = nullptr;
meldtable::RummyRules rummy;

constexpr int16_t kJokerPlace = 444;  // marks the exchanged joker's place in a plan

bool isCanasta() {
    return gameid::running() == gameid::kCanasta;
}
bool isGin() {
    return gameid::running() == gameid::kRomme && ctlview::ginRummy();
}
int32_t meldCount() {
    return std::clamp<int32_t>(spieler[pileTrick].count, 0, kMaxCards);
}
// The pile-12 card of a row entry, or nullptr for an entry that names no slot.
TCard* entryCard(const THand64& row, int32_t j) {
    const int32_t slot = row.k[j].id;
    return slot >= 1 && slot <= kMaxCards ? &spieler[pileTrick].k[slot] : nullptr;
}
bool flies(const TCard& c) {
    return c.flight.active && c.flight.kind != 1;
}
// The card size option scales the meld cards down.
float sizeFactor() {
    return envParam.cardSize == 1 ? 0.7f : envParam.cardSize == 2 ? 0.85f : 1.0f;
}

}  // namespace

// --- Rows -------------------------------------------------------------------------------------

bool Tk12Container::ownSide(int32_t player) const {
    return player == 1 || (teamTest && teamTest(1, player));
}

int32_t Tk12Container::sideEnd(int32_t row) const {
    return row <= kOwnRows ? ownRowCount : kOwnRows + otherRowCount;
}

void Tk12Container::clear() {
    layOffActive = 0;
    ownRowCount = 0;
    otherRowCount = 0;
    for (THand64& r : rows)
        r = THand64();
    for (TCard& c : spieler[pileTrick].k)
        c.hi = 0, c.meldSlot = 0;
}

int32_t Tk12Container::addRow(int32_t player, int32_t count) {
    // A full side opens nothing: the caller moves no card.
    const bool own = ownSide(player);
    if (own ? ownRowCount >= kOwnRows : otherRowCount >= kOtherRows) return 0;
    const int32_t row = own ? ++ownRowCount : kOwnRows + ++otherRowCount;
    rows[row].count = static_cast<int16_t>(std::clamp<int32_t>(count, 0, THand64::kCapacity));
    rows[row].tag = static_cast<uint8_t>(own ? player : ctlview::akspieler());
    return row;
}

int32_t Tk12Container::lastRow(int32_t player) const {
    return ownSide(player) ? ownRowCount : kOwnRows + otherRowCount;
}

void Tk12Container::removeCard(int32_t row, int32_t position) {
    if (row < 1 || row > kRows) return;
    THand64& r = rows[row];
    if (position < 1 || position > r.count) return;
    for (int32_t j = position; j < r.count; ++j)
        r.k[j] = r.k[j + 1];
    r.k[r.count] = TCardCode();
    --r.count;
    if (r.count > 0) return;
    // The emptied row closes: the later rows of its side move up.
    const int32_t last = sideEnd(row);
    if (row > last) return;
    for (int32_t i = row; i < last; ++i)
        rows[i] = rows[i + 1];
    rows[last] = THand64();
    if (row <= kOwnRows)
        --ownRowCount;
    else
        --otherRowCount;
}

void Tk12Container::rebuildFromCards() {
    const TSpieler& pile = spieler[pileTrick];
    for (int32_t i = 1; i <= meldCount(); ++i) {
        const int32_t row = pile.k[i].hi, slot = pile.k[i].meldSlot;
        if (row < 1 || row > kRows || slot < 1 || slot > kRows) continue;
        rows[row].k[slot] = TCardCode();
        rows[row].k[slot].id = static_cast<int16_t>(i);
        rows[row].count = static_cast<int16_t>(std::max<int32_t>(rows[row].count, slot));
    }
}

void Tk12Container::writePositions() {
    auto write = [this](int32_t row) {
        for (int32_t j = 1; j <= rows[row].count; ++j)
            if (TCard* c = entryCard(rows[row], j)) c->hi = row, c->meldSlot = j;
    };
    for (int32_t row = 1; row <= ownRowCount; ++row)
        write(row);
    for (int32_t row = kOwnRows + 1; row <= kOwnRows + otherRowCount; ++row)
        write(row);
}

void Tk12Container::getRowCards(int32_t row, THand& list) const {
    list = THand();
    if (row < 1 || row > kRows) return;
    const THand64& r = rows[row];
    list.tag = r.tag;
    for (int32_t j = 1; j <= r.count; ++j) {
        TCardCode c;
        if (const TCard* card = entryCard(r, j)) c = card->code();
        c.id = r.k[j].id;
        skat_1::handaddk(list, c);
    }
}

void Tk12Container::getPlayerRows(int32_t player, THand& list) const {
    list = THand();
    auto add = [&list](int32_t row) {
        TCardCode c;
        c.id = static_cast<int16_t>(row);
        skat_1::handaddk(list, c);
    };
    if (ownSide(player)) {
        for (int32_t row = 1; row <= ownRowCount; ++row)
            add(row);
        return;
    }
    for (int32_t row = kOwnRows + 1; row <= kOwnRows + otherRowCount; ++row)
        if (rows[row].tag == player) add(row);
}

void Tk12Container::getTeamRows(int32_t player, THand& list) const {
    if (!teamTest) {
        getPlayerRows(player, list);
        return;
    }
    list = THand();
    auto add = [&list](int32_t row) {
        TCardCode c;
        c.id = static_cast<int16_t>(row);
        skat_1::handaddk(list, c);
    };
    if (teamTest(1, player))
        for (int32_t row = 1; row <= ownRowCount; ++row)
            add(row);
    for (int32_t row = kOwnRows + 1; row <= kOwnRows + otherRowCount; ++row)
        if (teamTest(player, rows[row].tag)) add(row);
}

float Tk12Container::depthOffset() const {
    return meldseam::depthOffset();
}

// --- The lay-off --------------------------------------------------------------------------------

void Tk12Container::calegenanhand(const THand& selection, int32_t row, int32_t /*dropSlot*/, THand& result) const {
    result = THand();
    if (row < 1 || row > kRows) return;
    const gameentry::Roles& canasta = gameentry::of(gameid::kCanasta);
    THand plan;
    getRowCards(row, plan);
    for (int32_t i = 1; i <= plan.anz; ++i)
        plan.k[i].id = 0;
    for (int32_t i = 1; i <= selection.anz; ++i) {
        if (canasta.isWildCard(selection.k[i]))
            skat_1::handInsertAt(plan, selection.k[i], 1);
        else
            skat_1::handaddk(plan, selection.k[i]);
    }
    if (canasta.isMeld(plan)) result = plan;
}

bool Tk12Container::canastaCanLayOff(const THand& selection, int32_t row) const {
    // 1. Nothing selected lays nothing off.
    if (selection.anz == 0 || row < 1 || row > kRows) return false;
    // 2. The row with the selection must be a meld.
    THand plan;
    calegenanhand(selection, row, 0, plan);
    bool ok = plan.anz > 0;
    // 3. A card stays in the hand.
    const int32_t seat = ctlview::akspieler();
    const TSpieler* hand = seat >= 1 && seat <= kPileCount ? &spieler[seat] : nullptr;
    if (!hand || selection.anz >= std::clamp<int32_t>(hand->count, 0, kMaxCards)) ok = false;
    // 5. Only onto the melds of the seat's own side.
    const int32_t owner = rows[row].tag;
    if (!(teamTest ? teamTest(seat, owner) : seat == owner)) ok = false;
    return ok;
}

namespace {

bool isJokerCard(TCardCode c) {
    return c.rank == kRankJoker;
}

int32_t jokersIn(const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (isJokerCard(list.k[i])) ++n;
    return n;
}

// A row as extended by a lay-off must still be a meld of the seat laying off.
bool layOffValid(const THand& list) {
    return rummy.isset(list, 0, true, false);
}

// Of two placings of a card (front and back), the one to take: both valid, the one worth more
// raw, the back on a tie. 0 none, 1 front, 2 back.
int32_t choosePlacing(const THand& front, const THand& back) {
    bool frontOk = layOffValid(front), backOk = layOffValid(back);
    if (frontOk && backOk) {
        if (rummy.meldPoints(front, true, false) > rummy.meldPoints(back, true, false))
            backOk = false;
        else
            frontOk = false;
    }
    return frontOk ? 1 : backOk ? 2 : 0;
}

}  // namespace

void Tk12Container::legenanhand(const THand& selection, int32_t row, int32_t dropSlot, THand& result) const {
    result = THand();
    if (!rummy.isset || !rummy.meldPoints) return;
    THand s = selection;
    // 1. Two jokers are never laid off together.
    if (jokersIn(s) >= 2) return;
    // 2. The row's own cards have id 0; the selected cards keep theirs.
    THand rowCards;
    getRowCards(row, rowCards);
    for (int32_t i = 1; i <= rowCards.anz; ++i)
        rowCards.k[i].id = 0;
    result = rowCards;
    // 3. A selected card may take the place of the row's joker, which goes back to the hand.
    int32_t k = 0;
    for (int32_t i = 1; i <= rowCards.anz && k == 0; ++i)
        if (isJokerCard(rowCards.k[i])) k = i;
    if (k > 0) {
        for (int32_t i = 1; i <= s.anz; ++i) {
            THand w = rowCards;
            skat_1::handRemoveAll(w, rowCards.k[k]);
            skat_1::handInsertAt(w, s.k[i], std::min<int32_t>(k, w.anz + 1));
            if (!layOffValid(w)) continue;
            w.k[std::min<int32_t>(k, w.anz)].id = kJokerPlace;
            skat_1::handRemoveAt(s, i);
            result = w;
            break;
        }
    }
    // 4. A joker of the selection that the row does not need yet is kept aside.
    TCardCode freeJoker;
    bool jokerAside = false;
    if (jokersIn(result) == 0)
        for (int32_t i = 1; i <= s.anz; ++i)
            if (isJokerCard(s.k[i])) {
                freeJoker = skat_1::handRemoveAt(s, i);
                jokerAside = true;
                break;
            }
    // 5. The placing passes: each card at the end where it fits; from the second pass on the
    // free joker may bridge a gap in front of it.
    const int32_t passes = s.anz + 1;
    for (int32_t pass = 1; pass <= passes; ++pass) {
        bool placed = true;
        while (placed) {
            placed = false;
            for (int32_t i = 1; i <= s.anz && !placed; ++i) {
                const TCardCode c = s.k[i];
                THand front = result, back = result;
                skat_1::handInsertAt(front, c, 1);
                skat_1::handaddk(back, c);
                if (const int32_t pick = choosePlacing(front, back)) {
                    result = pick == 1 ? front : back;
                    skat_1::handRemoveAt(s, i);
                    placed = true;
                    continue;
                }
                if (pass < 2 || !jokerAside) continue;
                THand front2 = result, back2 = result;
                skat_1::handInsertAt(front2, freeJoker, 1);
                skat_1::handInsertAt(front2, c, 1);
                skat_1::handaddk(back2, freeJoker);
                skat_1::handaddk(back2, c);
                if (const int32_t pick = choosePlacing(front2, back2)) {
                    result = pick == 1 ? front2 : back2;
                    skat_1::handRemoveAt(s, i);
                    jokerAside = false;
                    placed = true;
                }
            }
        }
    }
    // 7. A card left over: the selection cannot be laid as a whole.
    if (s.anz > 0) {
        result = THand();
        return;
    }
    // 6. The free joker joins at the end the player aimed at.
    if (!jokerAside) return;
    const bool duplicates = rummy.duplicateSuits && rummy.duplicateSuits();
    const bool run = result.anz >= 2 && result.k[1].rank != result.k[2].rank;
    if (!(duplicates || result.anz < 4 || run)) {
        // A set of four has no place left for a joker.
        result = THand();
        return;
    }
    auto meld = [](const THand& list) { return rummy.isset(list, 0, false, false); };
    if ((rowCards.anz + 1) / 2 < dropSlot) {
        skat_1::handaddk(result, freeJoker);
        if (!meld(result)) skat_1::handInsertAt(result, skat_1::handRemoveAt(result, result.anz), 1);
    } else {
        skat_1::handInsertAt(result, freeJoker, 1);
        if (!meld(result)) skat_1::handaddk(result, skat_1::handRemoveAt(result, 1));
    }
}

bool Tk12Container::rummyCanLayOff(const THand& selection, int32_t row) const {
    // 2. A plan for the whole selection.
    THand plan;
    legenanhand(selection, row, 0, plan);
    bool ok = plan.anz > 0;
    const int32_t seat = ctlview::akspieler();
    // 3. The hand must stay legal (Gin Rummy may lay off its last card).
    if (rummy.mayLayOut && seat >= 1 && seat <= kPileCount) {
        THand hand;
        const TSpieler& p = spieler[seat];
        for (int32_t i = 1; i <= std::clamp<int32_t>(p.count, 0, kMaxCards); ++i)
            skat_1::handaddk(hand, p.k[i].code());
        if (!rummy.mayLayOut(hand, selection) && !isGin()) ok = false;
    }
    // 4. A seat that has not opened lays off nothing; others' rows only when the rules allow.
    THand own;
    getPlayerRows(seat, own);
    if (own.anz == 0 && !isGin()) ok = false;
    const int32_t owner = row >= 1 && row <= kRows ? rows[row].tag : 0;
    if (!(rummy.mayLayOffOnOthers && rummy.mayLayOffOnOthers()) && owner != seat) ok = false;
    return ok;
}

bool Tk12Container::canLayOff(const THand& selection, int32_t row) const {
    if (selection.anz == 0) return false;
    // Each game lays off by its own rules.
    switch (gameid::running()) {
        case gameid::kRomme:
            return rummyCanLayOff(selection, row);
        case gameid::kCanasta:
            return canastaCanLayOff(selection, row);
        default:
            return false;
    }
}

void Tk12Container::beginLayOff(const THand& moveCards, const THand& selected, int32_t lastSlot, bool swap,
                                int32_t handSlot, int32_t seat, int32_t row, const THand& plan) {
    // 1. What is laid where. A replacement is named by the move code once it frees a joker.
    selection = selected;
    replacementCard = TCardCode();
    targetRow = row;
    getRowCards(row, rowBefore);
    // 2. The hand slot each selected card flies from.
    movedSlots = THand();
    for (int32_t i = 1; i <= selection.anz; ++i) {
        TCardCode c;
        c.id = i <= moveCards.anz ? moveCards.k[i].id : 0;
        skat_1::handaddk(movedSlots, c);
    }
    // 3. The plan by position, without the places the selected cards take.
    skat_1::handNumber(rowBefore);
    THand placesLeft = plan;
    skat_1::handNumber(placesLeft);
    for (int32_t i = placesLeft.anz; i >= 1; --i)
        if (isSelected(placesLeft.k[i].id)) skat_1::handRemoveAt(placesLeft, i);
    // 4. Each old card finds its new place, from the last to the first.
    for (int32_t j = rowBefore.anz; j >= 1; --j) {
        if (swap && rowBefore.k[j].rank == kRankJoker) continue;
        const int32_t p = skat_1::handFindCard(placesLeft, rowBefore.k[j]);
        if (p < 1) continue;
        rowBefore.k[j].id = placesLeft.k[p].id;
        placesLeft.k[p].rank = 0;
    }
    // 5. The flight that drives the progress.
    flightSeat = seat;
    flightSlot = handSlot;
    lastPileSlot = lastSlot;
    layOffActive = 1;
    layOffProgress = 0;
    jokerSwap = swap ? 1 : 0;
    // 6. An exchanged joker: the card taking its place flies to the joker's slot.
    if (jokerSwap && row >= 1 && row <= kRows) {
        // A row without a joker frees none: no stale slot of an earlier exchange flies home.
        jokerPos = 0;
        jokerSlot = 0;
        for (int32_t j = 1; j <= rows[row].count; ++j) {
            const TCard* c = entryCard(rows[row], j);
            if (!c || c->rank != kRankJoker) continue;
            for (int32_t k = plan.anz; k >= 1; --k)
                if (plan.k[k].id == kJokerPlace) {
                    jokerPos = k;
                    break;
                }
            jokerSlot = rows[row].k[j].id;
        }
        for (int32_t i = 1; i <= selection.anz; ++i) {
            const int32_t from = movedSlots.k[i].id;
            if (selection.k[i].id != jokerPos || seat < 1 || seat > kPileCount || from < 1 ||
                from > kMaxCards)
                continue;
            spieler[seat].k[from].flight.toIndex = jokerSlot;
        }
    }
    // 7.
    layOffPositions = rowBefore;
}

void Tk12Container::applyLayOff() {
    TSpieler& pile = spieler[pileTrick];
    const bool onRow = targetRow >= 1 && targetRow <= kRows;
    // 1. The card that took the joker's slot.
    int32_t s = 0;
    if (jokerSwap) {
        for (int32_t i = 1; i <= selection.anz; ++i)
            if (selection.k[i].id == jokerPos) {
                if (jokerSlot >= 1 && jokerSlot <= kMaxCards)
                    pile.k[jokerSlot].hi = targetRow, pile.k[jokerSlot].meldSlot = jokerPos;
                skat_1::handRemoveAt(selection, i);
                s = 1;
                break;
            }
    }
    // 2. The laid cards are the last ones of pile 12; the exchanged joker still counts there
    // unless it has already flown home.
    const int32_t n = selection.anz;
    const int32_t jokerThere = s == 1 && replacementCard.rank != 0 ? 1 : 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t slot = meldCount() - n - jokerThere + i;
        if (slot >= 1 && slot <= kMaxCards)
            pile.k[slot].hi = targetRow, pile.k[slot].meldSlot = selection.k[i].id;
    }
    // 3. The old cards take their new places; 4. the row grows.
    if (onRow) {
        THand64& r = rows[targetRow];
        for (int32_t j = 1; j <= r.count && j <= rowBefore.anz; ++j) {
            if (jokerSwap && r.k[j].id == jokerSlot) continue;
            if (TCard* c = entryCard(r, j)) c->meldSlot = rowBefore.k[j].id;
        }
        r.count = static_cast<int16_t>(std::min<int32_t>(r.count + n, THand64::kCapacity));
        if (jokerSwap && jokerPos >= 1 && jokerPos <= THand64::kCapacity) {
            r.k[jokerPos] = TCardCode();
            r.k[jokerPos].id = static_cast<int16_t>(jokerSlot);
        }
    }
    // 5.
    for (TCard& c : pile.k)
        c.flight.flightZ = 0;
    layOffActive = 0;
}

bool Tk12Container::isSelected(int32_t id) const {
    for (int32_t i = 1; i <= selection.anz; ++i)
        if (selection.k[i].id == id) return true;
    return false;
}

bool Tk12Container::isTargetCanasta() const {
    return rowBefore.anz >= 7 && rowBefore.anz + selection.anz >= 7;
}

bool Tk12Container::completesCanasta() const {
    return rowBefore.anz <= 6 && rowBefore.anz + selection.anz >= 7;
}

// --- Poses --------------------------------------------------------------------------------------

// The running correction of one row in the walk of cardPose: cards that fly, canastas drawn as
// one pile.
float Tk12Container::rowAdjustment(int32_t i, int32_t mode) {
    const THand64& r = rows[i];
    float adj = 0;
    if (isGin()) {
        for (int32_t j = 1; j <= r.count; ++j)
            if (const TCard* c = entryCard(r, j); c && flies(*c)) adj += c->flight.progress;
    }
    if (!isCanasta()) return adj;
    const int32_t m = r.count;
    int32_t b = 0;
    float c = 0;
    for (int32_t j = 1; j <= m; ++j)
        if (const TCard* card = entryCard(r, j);
            card && card->flight.active && card->flight.toPile == -ctlview::akspieler())
            ++b, c = card->flight.progress;
    bool shrinking = b > 0 && m > 6 && m - b <= 6;
    if (b > 0 && m - b > 6) {
        rowIsPile[i] = 1;
        shrinking = false;
    }
    if (b > 0 && m < 7) {
        adj += static_cast<float>(b) * c;
        shrinking = false;
    }
    if (m > 6 && !shrinking) adj += static_cast<float>(m - 1);
    if (m > 6 && shrinking) adj += static_cast<float>(b) + (1 - c) * static_cast<float>(m - b - 1);
    if (layOffActive && i == targetRow && mode != 1) {
        const float n = static_cast<float>(rowBefore.anz + selection.anz - 1);
        if (completesCanasta())
            adj += mode == 0 ? n * layOffProgress : n;
        else if (isTargetCanasta())
            adj += layOffProgress * static_cast<float>(selection.anz);
        else if (m > 6)
            adj += mode == 0 ? layOffProgress : 1;
    }
    return adj;
}

// --- Where the rows lie ------------------------------------------------------------------------
//
// The rows go where a player sees them whole: the own side's in the band above the player's hand,
// the other side's around the other seats, never over a seat's hand, name plate or portrait, the
// stock or the discard pile, and inside the window. The free places differ with the seat count and
// the window's shape, so each is a rectangle in window fractions (x across, y down) for a 4:3 and
// a 16:9 window, taken between the two for shapes in between. A free place holds as many lines of
// rows as its height allows; when the rows outgrow every line, the meld cards shrink as a whole.

namespace {

struct FreePlace {
    float left43, right43, left169, right169;  // across, in a 4:3 and in a 16:9 window
    float top, bottom;                         // down, the same in both
};

struct FreePlaces {
    std::vector<FreePlace> own, other;
};

// The band above the player's hand, right of the left seat and left of the player's portrait.
constexpr FreePlace kOwnBand = {0.02f, 0.62f, 0.02f, 0.585f, 0.665f, 0.785f};
constexpr FreePlace kOwnBandBetweenSides = {0.26f, 0.62f, 0.32f, 0.585f, 0.665f, 0.785f};
// Between the stock and the discard pile, below a seat opposite.
constexpr FreePlace kBetweenStockAndDiscard = {0.465f, 0.64f, 0.475f, 0.605f, 0.45f, 0.61f};

const FreePlaces& freePlaces(int32_t players) {
    static const FreePlaces two = {
        {kOwnBand, {0.02f, 0.335f, 0.02f, 0.37f, 0.45f, 0.675f}},
        {{0.02f, 0.33f, 0.02f, 0.38f, 0.02f, 0.44f},
         {0.65f, 0.98f, 0.62f, 0.98f, 0.02f, 0.44f},
         {0.81f, 0.98f, 0.72f, 0.98f, 0.45f, 0.80f}}};
    static const FreePlaces three = {
        {kOwnBand},
        {{0.02f, 0.98f, 0.02f, 0.98f, 0.02f, 0.32f},
         {0.01f, 0.01f, 0.01f, 0.15f, 0.33f, 0.675f},
         {0.99f, 0.99f, 0.89f, 0.99f, 0.33f, 0.675f},
         {0.465f, 0.64f, 0.475f, 0.605f, 0.33f, 0.61f}}};
    static const FreePlaces four = {
        {kOwnBand},
        {{0.02f, 0.37f, 0.02f, 0.41f, 0.02f, 0.32f},
         {0.65f, 0.98f, 0.62f, 0.98f, 0.02f, 0.32f},
         {0.01f, 0.01f, 0.01f, 0.15f, 0.33f, 0.675f},
         {0.99f, 0.99f, 0.89f, 0.99f, 0.33f, 0.675f},
         kBetweenStockAndDiscard}};
    static const FreePlaces five = {
        {kOwnBandBetweenSides},
        {{0.385f, 0.655f, 0.41f, 0.56f, 0.02f, 0.44f},
         {0.01f, 0.115f, 0.01f, 0.12f, 0.02f, 0.47f},
         {0.915f, 0.99f, 0.92f, 0.99f, 0.02f, 0.49f},
         {0.01f, 0.01f, 0.01f, 0.12f, 0.48f, 0.80f},
         {0.99f, 0.99f, 0.92f, 0.99f, 0.50f, 0.80f},
         {0.26f, 0.345f, 0.32f, 0.385f, 0.45f, 0.675f},
         kBetweenStockAndDiscard}};
    static const FreePlaces six = {
        {kOwnBandBetweenSides},
        {{0.01f, 0.115f, 0.01f, 0.12f, 0.02f, 0.47f},
         {0.915f, 0.99f, 0.92f, 0.99f, 0.02f, 0.49f},
         {0.01f, 0.01f, 0.01f, 0.12f, 0.48f, 0.80f},
         {0.99f, 0.99f, 0.92f, 0.99f, 0.50f, 0.80f},
         // At six seats the stock lies left of the bar's buttons, below the upper left seat: the
         // rows there keep the corner between its plate, the lower left seat's and the stock, and
         // what they lose goes above the hands of the seats across the table.
         {0.15f, 0.28f, 0.25f, 0.345f, 0.45f, 0.54f},
         kBetweenStockAndDiscard,
         {0.13f, 0.87f, 0.13f, 0.87f, 0.02f, 0.14f}}};
    if (players <= 2) return two;
    if (players == 3) return three;
    if (players == 4) return four;
    return players == 5 ? five : six;
}

// At three and four seats each other seat's rows lie by that seat: the left seat's above and
// below its portrait on the left, the right seat's on the right, the seat opposite's between the
// stock and the discard pile below it. The key of a row's places: the seat code of the seat that
// opened it there, 0 where every other row shares every free place (two seats: one opponent; five
// and six: too little room by each seat).
int32_t placeKey(int32_t players, int32_t owner) {
    if (players != 3 && players != 4) return 0;
    const int32_t code = owner >= 2 && owner <= players ? glu::seatCode(owner) : 0;
    return code == 2 || code == 4 || code == 6 ? code : 0;
}

const std::vector<FreePlace>& otherPlaces(int32_t players, int32_t key) {
    static const std::vector<FreePlace> threeLeft = {{0.02f, 0.49f, 0.02f, 0.49f, 0.02f, 0.32f},
                                                     {0.01f, 0.01f, 0.01f, 0.15f, 0.33f, 0.675f}};
    static const std::vector<FreePlace> threeRight = {{0.51f, 0.98f, 0.51f, 0.98f, 0.02f, 0.32f},
                                                      {0.99f, 0.99f, 0.89f, 0.99f, 0.33f, 0.675f}};
    static const std::vector<FreePlace> fourLeft = {{0.02f, 0.37f, 0.02f, 0.41f, 0.02f, 0.32f},
                                                    {0.01f, 0.01f, 0.01f, 0.15f, 0.33f, 0.675f}};
    static const std::vector<FreePlace> fourRight = {{0.65f, 0.98f, 0.62f, 0.98f, 0.02f, 0.32f},
                                                     {0.99f, 0.99f, 0.89f, 0.99f, 0.33f, 0.675f}};
    static const std::vector<FreePlace> fourOpposite = {kBetweenStockAndDiscard};
    if (players == 3 && key == 2) return threeLeft;
    if (players == 3 && key == 6) return threeRight;
    if (players == 4 && key == 2) return fourLeft;
    if (players == 4 && key == 6) return fourRight;
    if (players == 4 && key == 4) return fourOpposite;
    return freePlaces(players).other;
}

// How the table's projection maps a row pose to the window: x across (its middle at x 603 in
// a 4:3 window, 610 in a 16:9 one), z down at 0.000875 of the height a unit; a meld card's
// outline is 181 x 259 units at the card scale 1, and a smaller card's top edge lies lower.
struct Projection {
    float aspect, blend;
    float unitsAcross(float fraction) const { return fraction * aspect / 0.000885f; }
    float x(float across43, float across169) const {
        const float across = across43 + (across169 - across43) * blend;
        return 603 + 7 * blend + unitsAcross(across - 0.5f);
    }
    static float zOfTop(float down, float scale) {
        return (down - 0.3167f - (1 - scale) * 0.146f) / 0.000875f - 500;
    }
    // In a window narrower than 4:3 (5:4) the portraits of the seats at the right stand nearer
    // the window's right edge, by about a third of the shortfall in aspect as a fraction of the
    // width: a free place at the right begins that much further right.
    float rightSideShift() const { return std::max(0.0f, 4.0f / 3.0f - aspect) * 0.36f; }
};

Projection windowProjection() {
    float aspect = appseam::windowAspect();
    if (!(aspect > 0.5f && aspect < 4)) aspect = 4.0f / 3.0f;
    const float blend = std::clamp((aspect - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f), 0.0f, 1.0f);
    return {aspect, blend};
}

// A line of rows: where its first row's first card lies and how far the rows may reach.
struct MeldLine {
    float x, z, width;
};

// The lines of a side's free places at a card scale: lines from the top down, the own side's from
// the bottom (next to the hand) up.
std::vector<MeldLine> linesOf(const std::vector<FreePlace>& places, bool own, float cardScale) {
    const Projection w = windowProjection();
    const float height = 0.227f * cardScale, gap = 0.012f;
    std::vector<MeldLine> lines;
    for (const FreePlace& f : places) {
        const int32_t n = static_cast<int32_t>((f.bottom - f.top + gap) / (height + gap));
        const float shift = f.left43 > 0.5f ? w.rightSideShift() : 0.0f;
        const float left = w.x(f.left43 + shift, f.left169 + shift);
        const float width = w.x(f.right43, f.right169) - left;
        if (width <= 0) continue;
        for (int32_t j = 0; j < n; ++j) {
            const float top = own ? f.bottom - height - static_cast<float>(j) * (height + gap)
                                  : f.top + static_cast<float>(j) * (height + gap);
            lines.push_back({left, Projection::zOfTop(top, cardScale), width});
        }
    }
    return lines;
}

constexpr float kMeldShrinks[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.62f, 0.55f, 0.5f, 0.45f, 0.4f};

}  // namespace

// Every row of the side finds a line at the shrink, counted as the walk of cardPose counts a
// row's room: its cards (a canasta as one), and the gap to the next.
bool Tk12Container::sideFits(bool own, float shrink) const {
    if (own) return placesFit(true, 0, shrink);
    for (const int32_t key : {0, 2, 4, 6})
        if (!placesFit(false, key, shrink)) return false;
    return true;
}

int32_t Tk12Container::rowPlaceKey(int32_t row) const {
    if (row <= kOwnRows || row > kRows) return 0;
    return placeKey(playerCount, rows[row].tag);
}

bool Tk12Container::placesFit(bool own, int32_t key, float shrink) const {
    const bool canasta = isCanasta();
    const FreePlaces& places = freePlaces(playerCount);
    const float cardScale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const std::vector<MeldLine> lines =
        linesOf(own ? places.own : otherPlaces(playerCount, key), own, cardScale * shrink);
    const float p = cardUnit() * shrink;
    const int32_t first = own ? 1 : kOwnRows + 1, last = own ? ownRowCount : kOwnRows + otherRowCount;
    size_t line = 0;
    float used = 0;
    int32_t k = 0;
    for (int32_t i = first; i <= last; ++i) {
        if (!own && rowPlaceKey(i) != key) continue;
        const int32_t m = rows[i].count;
        const float cards = canasta && m > 6 ? 1.0f : static_cast<float>(m);
        if (line >= lines.size()) return false;
        float end = (used + cards) * p * 0.2f + 1.3f * p * static_cast<float>(k + 1);
        if (end >= lines[line].width) {
            // The row opens the next line, or the one after when it is too narrow for it.
            ++line, used = 0, k = 0;
            --i;
            continue;
        }
        used += cards, ++k;
    }
    return true;
}

float Tk12Container::rowShrink() const {
    // Every card drawn asks: the answer is kept until the rows, the window or the cards change.
    struct Key {
        int32_t game, players, own, other, cardSize;
        float aspect, cardScale, meldScale;
        int16_t counts[kRows];
        uint8_t owners[kRows];
        bool operator==(const Key&) const = default;
    };
    static Key kept{};
    static float keptShrink = 0;
    Key key{};
    key.game = gameid::running(), key.players = playerCount, key.own = ownRowCount, key.other = otherRowCount;
    key.cardSize = envParam.cardSize, key.aspect = appseam::windowAspect(), key.cardScale = ctlview::cardScale();
    key.meldScale = central::meldScale();
    for (int32_t i = 1; i <= kRows; ++i)
        key.counts[i - 1] = rows[i].count, key.owners[i - 1] = rows[i].tag;
    if (keptShrink > 0 && key == kept) return keptShrink;
    float shrink = kMeldShrinks[std::size(kMeldShrinks) - 1];
    for (const float s : kMeldShrinks)
        if (sideFits(true, s) && sideFits(false, s)) {
            shrink = s;
            break;
        }
    kept = key, keptShrink = shrink;
    return shrink;
}

float Tk12Container::cardUnit() const {
    const float d = depthOffset();
    const float u = (104 - 1.3f * d) * 1.25f;
    const float q = u * (isCanasta() ? 0.85f : 0.95f);
    return q * sizeFactor() * central::meldScale();
}

void Tk12Container::cardPose(int32_t row, bool liftFlag, int32_t mode, TCardPose& pose) {
    // Units.
    if (meldCount() > 120) shellseam::setksize();
    const float shrink = rowShrink();
    const float p = cardUnit() * shrink;
    pose = TCardPose();
    pose.x = 150, pose.y = 272, pose.z = -780, pose.a = -79, pose.b = -6, pose.c = 0;
    if (jokerSwap) liftFlag = false;
    row = std::clamp<int32_t>(row, 1, kRows);
    const bool own = row <= kOwnRows;
    const float cardScale = ctlview::cardScale() > 0 ? ctlview::cardScale() : 1.0f;
    const FreePlaces& places = freePlaces(playerCount);
    const int32_t key = rowPlaceKey(row);
    const std::vector<MeldLine> lines =
        linesOf(own ? places.own : otherPlaces(playerCount, key), own, cardScale * shrink);
    // A line's place and width; past the last line the rows go on in it without end.
    auto section = [&](int32_t s, float& W, float& z, float& x) {
        if (lines.empty()) {
            W = 1e9f, z = -400, x = 150;
            return;
        }
        const MeldLine& l = lines[std::min<size_t>(static_cast<size_t>(s), lines.size() - 1)];
        W = static_cast<size_t>(s) + 1 < lines.size() ? l.width : 1e9f;
        z = l.z, x = l.x;
    };
    // Walk the rows of the side up to the asked one; a full line starts the next.
    int32_t s = 0, start = own ? 1 : kOwnRows + 1;
    float W = 0, z = 0, x = 0, before = 0;
    section(s, W, z, x);
    float sum = 0, adj = 0;
    int32_t inLine = 0;  // the rows before this one in its line
    for (int32_t i = start; i <= row; ++i) {
        // The other side's rows by another seat lie in that seat's places.
        if (!own && rowPlaceKey(i) != key) continue;
        float count = rows[i].count;
        if (layOffActive && liftFlag && i == targetRow) count += static_cast<float>(selection.anz);
        const float rowAdj = rowAdjustment(i, mode);
        const int32_t k = inLine + 1;
        const float offset = (sum + count - adj - rowAdj) * p * 0.2f + 1.3f * p * static_cast<float>(k);
        if (offset >= W) {
            // The row opens the next line (or a later one when it is too narrow for the row
            // alone); the walk goes on from it.
            section(++s, W, z, x);
            start = i;
            sum = 0, adj = 0, before = 0, inLine = 0;
            --i;
            continue;
        }
        if (i < row) before = offset;
        sum += count;
        adj += rowAdj;
        ++inLine;
    }
    pose.x = x + before;
    pose.z = z;
    if (ctlview::tutorialActive()) pose.x += 100, pose.z -= 200;
}

float Tk12Container::cardShrink() const {
    return rowShrink();
}

void Tk12Container::slotPose(int32_t row, int32_t slot, int32_t pileSlot, bool flag, TCard& block) {
    // 1. An impossible place is posed as row 1, slot 1, and nothing is written.
    const bool possible =
        row >= 1 && row <= kRows && row <= kOwnRows + otherRowCount && slot >= 1 && slot <= 20;
    if (!possible) row = 1, slot = 1;
    const bool canasta = isCanasta(), gin = isGin();
    // 2. The card unit.
    float h = 104 - 3 * depthOffset();
    h *= canasta ? 0.85f : 0.95f * 0.94f;
    h *= sizeFactor() * central::meldScale() * rowShrink();
    // 3, 4.
    TCardPose& pose = block.pose;
    pose = TCardPose();
    pose.x = static_cast<float>(slot) * h, pose.b = 0.5f;
    if (possible) {
        block.hi = row, block.meldSlot = slot;
        if (!layOffActive) {
            rows[row].k[slot] = TCardCode();
            rows[row].k[slot].id = static_cast<int16_t>(pileSlot);
        }
    }
    const THand64& r = rows[row];
    // 5, 6. Wild cards (Canasta) or any card (Gin Rummy) flying into the row ahead of this slot.
    float e = 0, c = 0;
    bool pileFlying = false;
    if (canasta && r.count >= 7 && !rowIsPile[row])
        for (int32_t j = 1; j <= r.count; ++j)
            if (const TCard* card = entryCard(r, j); card && flies(*card))
                pileFlying = true, c = card->flight.progress;
    if (canasta || gin)
        for (int32_t j = 1; j < slot && j <= r.count; ++j) {
            const TCard* card = entryCard(r, j);
            if (!card || !flies(*card)) continue;
            if (canasta && !gameentry::running().isWildCard(card->code())) continue;
            e += card->flight.progress;
            pose.z = central::layOffArc(card->flight.progress);
        }
    // 7.
    const float b = slot == 1 ? 0 : (static_cast<float>(slot) - 1 - e) * 0.2f;
    pose.x = b * h * 1.5f;
    // 8. A canasta is drawn as a pile.
    if (canasta) {
        const float f = b * h / 8;
        if (layOffActive && targetRow == row && completesCanasta())
            pose.x = (1 - layOffProgress) * b * h, pose.z = f * layOffProgress;
        if (r.count >= 7) {
            if (pileFlying)
                pose.x *= c, pose.z += f * (1 - c);
            else
                pose.x = 0, pose.z += f;
        }
    }
    // 9. The card that takes a joker's place is lifted while the joker leaves.
    if (layOffActive && jokerSwap && targetRow == row && isSelected(slot) && isSelected(jokerPos) && !flag)
        pose.z = 40;
    // 10. Every row lies a little askew in its own way.
    pose.y += static_cast<float>((row * 37777 % 733) % 9 - 5) * 0.8f;
    pose.x += static_cast<float>((row * 47777 % 731) % 7 - 3) * 0.8f;
    pose.c += static_cast<float>((row * 57777 % 917) % 11 - 3) * 0.3f;
}

// --- The saved game's copy ----------------------------------------------------------------------

void Tk12Container::saveTo(TMeldTableCopy& copy) const {
    copy.rows = rows;
    copy.ownRowCount = ownRowCount;
    copy.otherRowCount = otherRowCount;
    copy.layOffActive = layOffActive;
    copy.jokerSwap = jokerSwap;
    copy.jokerPos = jokerPos;
    copy.jokerSlot = jokerSlot;
    copy.layOffProgress = layOffProgress;
    copy.replacementCard = replacementCard;
    copy.targetRow = targetRow;
    copy.flightSeat = flightSeat;
    copy.flightSlot = flightSlot;
    copy.lastPileSlot = lastPileSlot;
    copy.layOffPositions = layOffPositions;
    copy.movedSlots = movedSlots;
    copy.rowBefore = rowBefore;
    copy.selection = selection;
}

bool Tk12Container::loadFrom(const TMeldTableCopy& copy) {
    if (copy.ownRowCount < 0 || copy.ownRowCount > kOwnRows || copy.otherRowCount < 0 ||
        copy.otherRowCount > kOtherRows)
        return false;
    for (const THand64& r : copy.rows) {
        if (r.count < 0 || r.count > THand64::kCapacity) return false;
        for (int32_t j = 1; j <= r.count; ++j)
            if (r.k[j].id < 0 || r.k[j].id > kMaxCards) return false;
    }
    for (const THand* h : {&copy.layOffPositions, &copy.movedSlots, &copy.rowBefore, &copy.selection})
        if (h->anz < 0 || h->anz > THand::kCapacity) return false;
    if (copy.targetRow < 0 || copy.targetRow > kRows || copy.jokerSlot < 0 || copy.jokerSlot > kMaxCards ||
        copy.flightSeat < 0 || copy.flightSeat > kPileCount || copy.flightSlot < 0 ||
        copy.flightSlot > kMaxCards || !std::isfinite(copy.layOffProgress))
        return false;
    rows = copy.rows;
    ownRowCount = copy.ownRowCount;
    otherRowCount = copy.otherRowCount;
    layOffActive = copy.layOffActive;
    jokerSwap = copy.jokerSwap;
    jokerPos = copy.jokerPos;
    jokerSlot = copy.jokerSlot;
    layOffProgress = copy.layOffProgress;
    replacementCard = copy.replacementCard;
    targetRow = copy.targetRow;
    flightSeat = copy.flightSeat;
    flightSlot = copy.flightSlot;
    lastPileSlot = copy.lastPileSlot;
    layOffPositions = copy.layOffPositions;
    movedSlots = copy.movedSlots;
    rowBefore = copy.rowBefore;
    selection = copy.selection;
    return true;
}

namespace meldtable {

void setTeamTest(bool (*sameTeam)(int32_t a, int32_t b)) {
    teamTest = sameTeam;
}

void setRummyRules(const RummyRules& rules) {
    rummy = rules;
}

const RummyRules& rummyRules() {
    return rummy;
}

}  // namespace meldtable

// --- Scales and spacings ------------------------------------------------------------------------

namespace central {

float meldScale() {
    const int32_t n = meldCount();
    float scale = 1.0f;
    if (n >= 100) shellseam::setksize();
    if (n >= 106) scale = 1 - 0.0015f * static_cast<float>(std::min(30, n - 105));
    if (isGin()) scale *= 1.1f;
    return scale;
}

float meldRowSpacing() {
    const int32_t d = numeric::round32(static_cast<double>(k12.otherRowCount - k12.ownRowCount));
    float r = -170;
    if (d > 5) r += static_cast<float>(std::min(270, 12 * (d - 5)));
    if (d < -2) r += static_cast<float>(std::max(-260, 12 * (d + 2)));
    r *= 1.08f;
    if (gameid::running() == gameid::kRomme) r = std::min(r + 80, 10.0f);
    if (isGin()) r -= 120;
    return r;
}

float meldCardSpacing() {
    const int32_t n = meldCount();
    if (n <= 30) return 50;
    return std::max(0.0f, 50 - 0.5f * static_cast<float>(n - 30));
}

float layOffArc(float x) {
    const float t = x < 0.2f ? 2.5f * x : 0.5f + (x - 0.2f) * 5 / 8;
    const float s = std::sin(3.14159f * t);
    return 420 * s * s;
}

}  // namespace central
