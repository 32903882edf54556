// Canasta's rules: card values, the meld test, sides, laying out, taking the discard pile, going
// out, the card order, the deck and the options.
#include "games/drawdiscard/canasta.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/table/gameentry.h"
#include "games/drawdiscard/canasta_save.h"
#include "games/drawdiscard/canastaki.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"

namespace canasta {

namespace {

TCanastaState& st() {
    return cg.gs.can;
}

int32_t players() {
    return std::clamp(cg.playerCount, 1, 6);
}

int32_t current() {
    return cg.gs.akspieler;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= players();
}

// The seat's hand as a card list, each id its position.
THand handOf(int32_t seat) {
    THand h;
    const TSpieler* p = pileRecord(seat);
    if (!p || !validSeat(seat)) return h;
    const int32_t n = std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
    for (int32_t i = 1; i <= n; ++i) {
        TCardCode c = p->k[i].code();
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(h, c);
    }
    return h;
}

int32_t handCount(int32_t seat) {
    const TSpieler* p = pileRecord(seat);
    return p && validSeat(seat) ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

int32_t pileCount(int32_t pile) {
    return std::clamp(spieler[pile].count, 0, static_cast<int32_t>(kMaxCards));
}

THand toHand(const THand64& list) {
    THand h;
    skat_1::copyHand64ToHand(list, h);
    return h;
}

int32_t wildCount(const THand& list) {
    int32_t w = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (isWildCard(list.k[i])) ++w;
    return w;
}

// The rows of the seat's side, as row numbers.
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

}  // namespace

// --- Cards and values ---------------------------------------------------------------------------

bool isWildCard(TCardCode card) {
    return card.rank == kRank2 || card.rank == kRankJoker;
}

bool isRedThree(TCardCode card) {
    return card.rank == kRank3 && (card.suit == kHerz || card.suit == kKaro);
}

bool isBlackThree(TCardCode card) {
    return card.rank == kRank3 && (card.suit == kKreuz || card.suit == kPik);
}

bool blocksDiscardPile(TCardCode card) {
    return isWildCard(card) || isBlackThree(card);
}

int32_t cardPoints(TCardCode card) {
    switch (card.rank) {
        case kRankJoker: return st().jokerValue;
        case kRank2:
        case kRankAce: return 20;
        case kRank8:
        case kRank9:
        case kRankJack:
        case kRankQueen:
        case kRankKing:
        case kRank10: return 10;
        case kRank7:
        case kRank3:
        case kRank4:
        case kRank5:
        case kRank6: return 5;
        default: return 0;
    }
}

int32_t listPoints(const THand& list) {
    if (list.anz >= 1 && isRedThree(list.k[1])) return 0;
    int32_t sum = 0;
    for (int32_t i = 1; i <= list.anz; ++i)
        sum += cardPoints(list.k[i]);
    return sum;
}

int32_t listPoints(const THand64& list) {
    return listPoints(toHand(list));
}

int32_t meldValue(const THand& list, int32_t mode) {
    const TCanastaState& o = st();
    // 1. Red threes score their bonus and nothing else.
    if (list.anz >= 1 && isRedThree(list.k[1])) {
        if (mode != 0 && mode != 2) return 0;
        if (list.anz >= 4) return o.fourRedThreesBonus;
        int32_t red = 0;
        for (int32_t i = 1; i <= list.anz; ++i)
            if (isRedThree(list.k[i])) ++red;
        return red * o.redThreeBonus;
    }
    int32_t value = 0;
    // 2. The card points.
    if (mode == 0 || mode == 1)
        for (int32_t i = 1; i <= list.anz; ++i)
            value += cardPoints(list.k[i]);
    // 3. The canasta bonus.
    if ((mode == 0 || mode == 3) && isCanasta(list)) {
        const int32_t w = wildCount(list);
        if (w == list.anz)
            value += o.wildCanastaBonus;
        else if (w > 0)
            value += o.mixedCanastaBonus;
        else
            value += o.naturalCanastaBonus;
    }
    return value;
}

int32_t meldValue(const THand64& list, int32_t mode) {
    return meldValue(toHand(list), mode);
}

// --- Melds --------------------------------------------------------------------------------------

int32_t firstNaturalRank(const THand& list) {
    for (int32_t i = 1; i <= list.anz; ++i)
        if (!isWildCard(list.k[i])) return list.k[i].rank;
    return 0;
}

bool sameRankNaturals(const THand& list) {
    const int32_t rank = firstNaturalRank(list);
    for (int32_t i = 1; i <= list.anz; ++i)
        if (!isWildCard(list.k[i]) && list.k[i].rank != rank) return false;
    return true;
}

bool ismeldung(const THand& list) {
    const int32_t n = list.anz;
    const int32_t w = wildCount(list);
    if (n < 1) return false;
    const TCardCode first = list.k[1], second = n >= 2 ? list.k[2] : TCardCode(), last = list.k[n];
    // 1. One of the three gates: naturals outnumber the wild cards (n/2 > w, so 2w < n) and the
    //    meld is no meld of threes; red threes alone; three or more black threes alone.
    const bool mixed = 2 * w < n && n >= 3 && w <= 3 && firstNaturalRank(list) != kRank3;
    const bool red = w == 0 && isRedThree(first) && isRedThree(last);
    const bool black = w == 0 && n >= 3 && isBlackThree(first) && isBlackThree(second) && isBlackThree(last);
    const bool wildOnly = st().wildCanastas && w == n && n >= 3;
    if (!mixed && !red && !black) {
        // 3. Wild canastas: three or more wild cards alone. A natural card among them would let a
        //    seven with three twos pass, against the naturals' majority every other meld keeps.
        return wildOnly;
    }
    // 2. Every natural of the rank of the first one.
    if (!sameRankNaturals(list)) return false;
    if (st().wildCanastas && 2 * w >= n) return w == n;
    return true;
}

bool ismeldung(const THand64& list) {
    return ismeldung(toHand(list));
}

int32_t meldRank(const THand& list) {
    if (!ismeldung(list)) return 0;
    const int32_t rank = firstNaturalRank(list);
    if (rank != 0) return rank;
    return st().wildCanastas ? kRankJoker : 0;
}

bool isCanasta(const THand& list) {
    return list.anz >= 7 && ismeldung(list);
}

bool isCanasta(const THand64& list) {
    return isCanasta(toHand(list));
}

bool rowIsCanasta(int32_t row) {
    return row >= 1 && isCanasta(rowCards(row));
}

// --- Sides ----------------------------------------------------------------------------------------

bool isTeamGame() {
    return st().teamPlay != 0;
}

bool sameTeam(int32_t a, int32_t b) {
    if (gameid::running() == gameid::kCanasta && isTeamGame() && a >= 1 && a <= 6 && b >= 1 && b <= 6)
        return st().teamOf[a] == st().teamOf[b];
    return a == b;
}

int32_t sideOf(int32_t seat) {
    if (seat < 1 || seat > 6) return 0;
    if (isTeamGame() && st().teamOf[seat] >= 1 && st().teamOf[seat] <= 6) return st().teamOf[seat];
    return seat;
}

void setTeams() {
    TCanastaState& s = st();
    const int32_t n = players();
    for (int32_t seat = 1; seat <= 6; ++seat) {
        int32_t side = seat;
        if (s.teamPlay && n == 4) side = seat <= 2 ? seat : seat - 2;
        if (s.teamPlay && n == 6) side = seat <= 3 ? seat : seat - 3;
        s.teamOf[seat] = side;
    }
}

bool teamHasCanasta(int32_t seat) {
    const THand rows = sideRows(seat);
    bool has = false;
    for (int32_t i = 1; i <= rows.anz && !has; ++i)
        has = rowIsCanasta(rows.k[i].id);
    const int32_t side = sideOf(seat);
    if (side >= 1) st().sideHasCanasta[side] = has ? 1 : 0;
    return has;
}

int32_t sideMeldRowOfRank(int32_t seat, int32_t rank) {
    if (rank == 0) return 0;
    const THand rows = sideRows(seat);
    int32_t found = 0;
    for (int32_t i = 1; i <= rows.anz; ++i)
        if (meldRank(rowCards(rows.k[i].id)) == rank) found = rows.k[i].id;
    return found;
}

bool sideHasMeldOfRank(int32_t seat, int32_t rank) {
    return sideMeldRowOfRank(seat, rank) != 0;
}

bool rankAlreadyMelded(int32_t seat, int32_t rank) {
    return rank != kRank3 && sideHasMeldOfRank(seat, rank);
}

bool needsFirstMeld(int32_t seat) {
    const int32_t side = sideOf(seat);
    return side >= 1 && !st().firstMeldMade[side];
}

// --- Laying and taking ------------------------------------------------------------------------------

bool canLayOut(const THand& selection, int32_t seat) {
    if (seat == 0) seat = current();
    if (!validSeat(seat) || !ismeldung(selection)) return false;
    const int32_t h = handCount(seat);
    const int32_t left = h - selection.anz;
    if (isBlackThree(selection.k[1]) && left != 1) return false;
    if (left == 1 && !teamHasCanasta(seat)) return false;
    if (selection.anz >= h) return false;
    // A rank the side has melded is laid off onto that meld instead.
    if (rankAlreadyMelded(seat, meldRank(selection))) return false;
    return true;
}

int32_t firstMeldMinimumFor(int32_t total) {
    if (total < 0) return 15;
    if (total < 1500) return 50;
    if (total < 3000) return 90;
    return 120;
}

void setFirstMeldMinimum() {
    const int32_t seat = current();
    st().firstMeldMinimum =
        validSeat(seat) && needsFirstMeld(seat) ? firstMeldMinimumFor(cg.gs.seatTotals[seat]) : 0;
}

bool holdsPair(int32_t seat, int32_t rank) {
    return skat_1::handCountRank(handOf(seat), rank) >= 2;
}

bool canUseTopCard(int32_t seat, TCardCode top, int32_t others) {
    if (top.rank == 0 || others < 0 || !validSeat(seat)) return false;
    const THand hand = handOf(seat);
    const int32_t h = hand.anz;
    // The cards left after a meld of the top card with two hand cards: more than one, or exactly
    // one when the side has a canasta to go out with.
    auto leavesEnough = [&](int32_t left) { return left > 1 || (left == 1 && teamHasCanasta(seat)); };
    const int32_t same = skat_1::handCountRank(hand, top.rank);
    if (same >= 2 && leavesEnough(h - 2 + others)) return true;
    if (same == 1 && wildCount(hand) >= 1 && leavesEnough(h - 2 + others)) return true;
    // The top card laid off onto a meld of the side.
    const THand rows = sideRows(seat);
    for (int32_t i = 1; i <= rows.anz; ++i) {
        THand grown = rowCards(rows.k[i].id);
        TCardCode c = top;
        c.id = 0;
        skat_1::handaddk(grown, c);
        if (!ismeldung(grown)) continue;
        if (h + others >= 2) return true;
        if (h + others == 1 && (teamHasCanasta(seat) || isCanasta(grown))) return true;
    }
    return false;
}

TCardCode topDiscardCard() {
    const int32_t n = pileCount(pileDiscard13);
    return n >= 1 ? spieler[pileDiscard13].k[n].code() : TCardCode();
}

bool mayTakeDiscardPile() {
    TCanastaState& s = st();
    const int32_t seat = current();
    const TCardCode top = topDiscardCard();
    const int32_t c = pileCount(pileDiscard13);
    // 1. A wild card anywhere in the pile freezes it.
    bool frozen = s.alwaysFrozen != 0;
    for (int32_t i = 1; i <= c; ++i)
        if (isWildCard(spieler[pileDiscard13].k[i].code())) frozen = true;
    s.pileFrozen = frozen ? 1 : 0;
    s.takeMode = 0;
    s.pileTaken = 0;
    // 2. Nothing to take, or a top card that blocks the pile.
    if (c == 0 || top.rank == 0 || blocksDiscardPile(top)) return false;
    bool allowed = false;
    int32_t mode = 0;
    if (frozen) {
        // 3. Only with a natural pair of the top card's rank (bestWithTopCard is -1 without one).
        allowed = s.bestWithTopCard >= s.firstMeldMinimum &&
                  (s.bestWithTopCard > 0 || canUseTopCard(seat, top, c - 1));
        mode = 1;
    } else if (needsFirstMeld(seat)) {
        // 4. The first meld with the top card.
        allowed = s.bestHandPoints >= s.firstMeldMinimum && canUseTopCard(seat, top, c - 1);
        mode = 2;
    } else {
        // 5. An ordinary take.
        allowed = canUseTopCard(seat, top, c - 1);
        mode = 3;
    }
    if (!allowed) return false;
    s.takeMode = mode;
    s.topCardTaken = top;
    return true;
}

int32_t goingOutBonus(int32_t seat, int32_t kind) {
    const TCanastaState& s = st();
    if (kind != 4 || s.wentOut == 0) return 0;
    if (seat != s.wentOut && !(isTeamGame() && sameTeam(seat, s.wentOut))) return 0;
    return s.wentOutConcealed ? s.concealedBonus : s.goingOutBonus;
}

// --- Seats, order and deck -------------------------------------------------------------------------

int32_t nextSeat(int32_t seat) {
    if (seat == -1) seat = current();
    return seat >= players() || seat < 1 ? 1 : seat + 1;
}

int32_t previousSeat(int32_t seat) {
    if (seat == -1) seat = current();
    return seat <= 1 || seat > players() ? players() : seat - 1;
}

void setCardOrder() {
    // order(rank) by rank code 1..14: seven 14, eight 15, nine 16, jack 18, queen 19, king 20,
    // ten 17, ace 21, two 9, three to six 10..13, joker 22.
    constexpr int32_t order[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = 5 * order[rank] + suit;
}

int32_t cardsPerHand() {
    const TCanastaState& s = st();
    if (s.dealCount != 0) return s.dealCount;
    if (cg.gs.tutorialActive) return 13;
    if (players() == 2) return 15;
    if (players() == 3) return 13;
    if (s.deckSets == 2) return 11;
    return 13;
}

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    const int32_t decks = std::clamp(st().deckSets, 1, 3);
    int32_t slot = 0;
    for (int32_t d = 1; d <= decks; ++d)
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank = 1; rank <= 14; ++rank) {
                if (rank == kRankJoker && (suit == kHerz || suit == kKaro)) continue;
                ++slot;
                stock.k[slot].setCode(skat_1::makeCard(rank, suit));
                stock.k[slot].cardId = slot;
            }
    stock.count = slot;
    gtool::shufflePile(pileStock);
    k12.clear();
}

// --- Options ----------------------------------------------------------------------------------------

void defaultOptions() {
    TCanastaState& s = st();
    s.firstDealer = 1;
    s.nextDealer = 1;
    s.roundsLimit = 99999;
    s.pointsLimit = 5000;
    s.deckSets = 2;
    s.teamPlay = 0;
    s.negativeWithoutCanasta = 0;
    s.wildCanastas = 0;
    s.redThreesPositive = 0;
    s.goingOutBonus = 100;
    s.concealedBonus = 200;
    s.mixedCanastaBonus = 300;
    s.naturalCanastaBonus = 500;
    s.wildCanastaBonus = 1000;
    s.redThreeBonus = 100;
    s.fourRedThreesBonus = 800;
    s.jokerValue = 50;
    s.drawCount = 1;
    s.dealCount = 0;
    s.alwaysFrozen = 0;
    s.cardsPerHand = cardsPerHand();
}

int32_t bonusFromText(const std::string& text, int32_t startValue) {
    if (text.empty() || text.size() > 9) return startValue;
    int32_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return startValue;
        v = v * 10 + (ch - '0');
    }
    return v;
}

int32_t firstDealerAfterChange(int32_t entry, int32_t players, bool up) {
    // The list runs "Zufall", "Spieler 1" .. "Spieler 6": entry 7 must stay reachable.
    if (entry < 1 || entry > 7) return 1;
    for (int32_t guard = 0; entry > players + 1 && guard < 16; ++guard) {
        entry += up ? -1 : 1;
        if (entry < 1 || entry > 7) entry = 1;
    }
    return entry;
}

int32_t deckEntryFor(int32_t entry, int32_t players) {
    if (players < 4) return 2;
    return entry == 3 ? 3 : 2;
}

bool teamsPossible(int32_t players) {
    return players == 4 || players == 6;
}

void readOptionsFrom(const DialogValues& v) {
    TCanastaState& s = st();
    const int32_t count = std::clamp(v.playerCount + 1, 2, 6);
    ::playerCount = count;
    cg.playerCount = count;
    s.firstDealer = v.firstDealer >= 1 && v.firstDealer <= count + 1 ? v.firstDealer : 1;
    s.nextDealer = std::clamp(v.nextDealer, 1, 7);
    s.deckSets = deckEntryFor(v.decks, count);
    s.roundsLimit = zibzib::limitFromText(v.roundsText);
    s.pointsLimit = v.pointsText == "Keine Grenze" ? 0 : zibzib::limitFromText(v.pointsText);
    if (v.roundsBox)
        s.pointsLimit = 0;
    else
        s.roundsLimit = 99999;
    s.teamPlay = v.teams && teamsPossible(count) ? 1 : 0;
    s.negativeWithoutCanasta = v.negativeWithoutCanasta ? 1 : 0;
    s.wildCanastas = v.wildCanastas ? 1 : 0;
    s.redThreesPositive = v.redThreesPositive ? 1 : 0;
    s.alwaysFrozen = v.alwaysFrozen ? 1 : 0;
    s.jokerValue = bonusFromText(v.jokerValue, 50);
    s.goingOutBonus = bonusFromText(v.goingOutBonus, 100);
    s.concealedBonus = bonusFromText(v.concealedBonus, 200);
    s.redThreeBonus = bonusFromText(v.redThreeBonus, 100);
    s.fourRedThreesBonus = bonusFromText(v.fourRedThreesBonus, 800);
    s.mixedCanastaBonus = bonusFromText(v.mixedCanasta, 300);
    s.naturalCanastaBonus = bonusFromText(v.naturalCanasta, 500);
    s.wildCanastaBonus = bonusFromText(v.wildCanasta, 1000);
    s.drawCount = v.drawCards == 2 ? 2 : 1;
    s.dealCount = v.startCards >= 2 && v.startCards <= 10 ? v.startCards + 6 : 0;
    s.cardsPerHand = cardsPerHand();
}

void readOptions() {
    gameoptions::read(gameid::kCanasta, defaultOptions);
}

// --- Registration ---------------------------------------------------------------------------------------

namespace {

bool isMeldRole(const THand& list) {
    return ismeldung(list);
}
bool isWildRole(const TCardCode& card) {
    return isWildCard(card);
}

void selectionRole(THand& list) {
    list = selectedCards();
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.makeDeck = makeDeck;
    r.optionsDialog = gameoptions::changed<gameid::kCanasta>;
    r.aiStep = canastaki::aiStep;
    r.observeMove = canastaki::observeMove;
    r.forcedMove = canastaki::forcedMove;
    r.isHandOpen = isHandOpen;
    r.decisionFact = decisionFact;
    r.decisionAction = decisionAction;
    r.isMeld = isMeldRole;
    r.isWildCard = isWildRole;
    gameentry::registerGame(gameid::kCanasta, r);
    meldtable::setTeamTest(sameTeam);
    // The table's lay-off test asks which cards seat 1 has raised.
    meldtable::setCanastaSelection(selectionRole);
    // The table draws a partner's meld cards as the seat's own.
    drawseam::Services services = drawseam::get();
    services.sameTeam = sameTeam;
    drawseam::set(services);
    registerSaveArea();
}

}  // namespace canasta
