// Schafkopf's card rules: the game types with their names and ranks, the trump and card orders,
// the trick rule, the follow rule with the called Ace's obligations, card points and the deck.
#include <algorithm>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/schafkopf.h"

namespace schafkopf {

namespace {

TSchafkopfState& st() {
    return cg.gs.schafkopf;
}

bool validSuit(int32_t suit) {
    return suit >= 1 && suit <= 4;
}

// Which cards are trumps in each type (0..9).
bool oberTrump(int32_t type) {
    return type == kNone || type == kSie || type == kFarbsolo || type == kGeier || type == kFarbgeier ||
           type == kSauspiel || type == kRamsch;
}
bool unterTrump(int32_t type) {
    return type == kNone || type == kSie || type == kFarbsolo || type == kWenz || type == kFarbwenz ||
           type == kSauspiel || type == kRamsch;
}
int32_t trumpSuit(const TSchafkopfGame& g) {
    if (g.type == kFarbsolo || g.type == kFarbwenz || g.type == kFarbgeier) return validSuit(g.suit) ? g.suit : 0;
    if (g.type == kNone || g.type == kSauspiel || g.type == kRamsch) return 3;
    return 0;
}

// The called Ace's suit of the game in force; 0 outside a Sauspiel.
int32_t calledSuit() {
    const TSchafkopfGame& g = st().game;
    return g.type == kSauspiel && validSuit(g.suit) ? g.suit : 0;
}

int32_t heldCount(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

}  // namespace

// --- Trump and card order -------------------------------------------------------------------------

void buildTrumpOrder() {
    TSchafkopfState& s = st();
    const TSchafkopfGame& g = s.game;
    const int32_t type = g.type;
    THand trumps;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t rank = 1; rank <= 14; ++rank)
            cardPriority[suit][rank] = 0;
    int32_t value = 33;
    auto assign = [&](int32_t rank, int32_t suit, bool trump) {
        if (cardPriority[suit][rank] != 0) return;
        cardPriority[suit][rank] = --value;
        if (trump) skat_1::handaddk(trumps, skat_1::makeCard(rank, suit));
    };
    // 1.-2. The Ober, then the Unter, suit by suit.
    if (type >= 0 && type <= 9 && oberTrump(type))
        for (int32_t suit = 1; suit <= 4; ++suit)
            assign(kRankQueen, suit, true);
    if (type >= 0 && type <= 9 && unterTrump(type))
        for (int32_t suit = 1; suit <= 4; ++suit)
            assign(kRankJack, suit, true);
    // 3. The trump suit from its Ace down.
    static const int32_t kSideOrder[8] = {kRankAce, kRank10, kRankKing, kRankQueen, kRankJack, kRank9, kRank8, kRank7};
    static const int32_t kBettelOrder[8] = {kRankAce,  kRankKing, kRankQueen, kRankJack,
                                            kRank10, kRank9,    kRank8,     kRank7};
    const int32_t ts = type >= 0 && type <= 9 ? trumpSuit(g) : 0;
    if (ts != 0)
        for (int32_t rank : kSideOrder)
            assign(rank, ts, true);
    // 4. Every other card, suit by suit.
    const int32_t* order = type == kBettel ? kBettelOrder : kSideOrder;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t i = 0; i < 8; ++i)
            assign(order[i], suit, false);
    s.trumpList = trumps;
}

bool isTrump(const TCardCode& card) {
    const THand& t = st().trumpList;
    for (int32_t i = 1; i <= t.anz && i <= THand::kCapacity; ++i)
        if (equalCard(t.k[i], card)) return true;
    return false;
}

int32_t suitClass(const TCardCode& card) {
    return isTrump(card) ? 6 : card.suit;
}

// --- Trick rule -----------------------------------------------------------------------------------

namespace {

int32_t priorityOf(const TCardCode& c) {
    if (c.rank < 1 || c.rank > 14 || !validSuit(c.suit)) return 0;
    return cardPriority[c.suit][c.rank];
}

}  // namespace

bool beats(const TCardCode& card, const TCardCode& best) {
    if (isTrump(best)) return isTrump(card) && priorityOf(card) > priorityOf(best);
    if (isTrump(card)) return true;
    return card.suit == best.suit && priorityOf(card) > priorityOf(best);
}

int32_t trickWinner(const THand& trick) {
    if (trick.anz < 1) return 0;
    const int32_t leader = std::clamp<int32_t>(trick.k[1].id, 1, 4);
    TCardCode best = trick.k[1];
    int32_t winner = leader;
    for (int32_t p = 2; p <= trick.anz && p <= 4; ++p) {
        if (beats(trick.k[p], best)) {
            best = trick.k[p];
            winner = seatAfter(leader, p - 1);
        }
    }
    return winner;
}

TCardCode trickWinningCard(const THand& trick) {
    if (trick.anz < 1) return TCardCode();
    TCardCode best = trick.k[1];
    for (int32_t p = 2; p <= trick.anz && p <= 4; ++p)
        if (beats(trick.k[p], best)) best = trick.k[p];
    return best;
}

// --- Follow rule and legal cards --------------------------------------------------------------------

TCardCode ledCard() {
    const TSchafkopfState& s = st();
    if (s.trickPosition <= 1 || skat_1::currentTrick.anz < 1) return TCardCode();
    return skat_1::currentTrick.k[1];
}

bool mayFollow(const TCardCode& card, const TCardCode& led) {
    if (isNoCard(led)) return true;
    if (isTrump(led)) return isTrump(card);
    return !isTrump(card) && card.suit == led.suit;
}

bool mayFollowLed(const TCardCode& card) {
    return mayFollow(card, ledCard());
}

void buildLegalCards(THand& list) {
    TSchafkopfState& s = st();
    const int32_t seat = cg.gs.akspieler;
    skat_1::handClear(list);
    if (seat < 1 || seat > 4) return;
    skat::rebuildHandList(seat);
    THand& hand = spieler[seat].hand;
    gtool::sortHand(hand, 1, 0, 0);
    skat::writeHandList(seat);
    skat_1::handNumber(hand);
    const int32_t called = calledSuit();
    const TCardCode calledAce = skat_1::makeCard(kRankAce, called);
    const bool holdsAce = called != 0 && skat_1::handContains(hand, calledAce);
    const TCardCode led = ledCard();
    // 1. Leading: everything, but the holder of the called Ace runs away from it only with four
    // or more cards of the called suit.
    if (isNoCard(led)) {
        int32_t calledCards = 0;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (!isTrump(hand.k[i]) && hand.k[i].suit == called) ++calledCards;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            const TCardCode c = hand.k[i];
            const bool blocked = holdsAce && calledCards <= 3 && !isTrump(c) && c.suit == called &&
                                 !equalCard(c, calledAce);
            if (!blocked) skat_1::handaddk(list, c);
        }
        s.legalCards = list;
        return;
    }
    // 2. Following: the cards that follow, else the whole hand; a led called suit takes the Ace.
    for (int32_t i = 1; i <= hand.anz; ++i)
        if (mayFollow(hand.k[i], led)) skat_1::handaddk(list, hand.k[i]);
    if (list.anz == 0) {
        for (int32_t i = 1; i <= hand.anz; ++i)
            skat_1::handaddk(list, hand.k[i]);
    } else if (holdsAce && skat_1::handContains(list, calledAce)) {
        THand aces;
        for (int32_t i = 1; i <= list.anz; ++i)
            if (list.k[i].rank == kRankAce) skat_1::handaddk(aces, list.k[i]);
        list = aces;
    }
    s.legalCards = list;
}

bool isLegal(const TCardCode& card) {
    const THand& l = st().legalCards;
    for (int32_t i = 1; i <= l.anz && i <= THand::kCapacity; ++i)
        if (equalCard(l.k[i], card)) return true;
    return false;
}

bool isCardPlayable(const TCardCode& card) {
    return cg.gs.phase == 4 && isLegal(card);
}

bool canMoveCard(const TCardCode& card, const TCardCode& led, bool) {
    return cg.gs.phase == 4 && mayFollow(card, led);
}

bool isPlayPhase() {
    return cg.gs.phase == 4;
}

// --- Points ---------------------------------------------------------------------------------------

int32_t cardPoints(const TCardCode& card) {
    switch (card.rank) {
        case kRankJack:
            return 2;
        case kRankQueen:
            return 3;
        case kRankKing:
            return 4;
        case kRank10:
            return 10;
        case kRankAce:
            return 11;
        default:
            return 0;
    }
}

int32_t listPoints(const THand& list) {
    int32_t n = 0;
    for (int32_t i = 1; i <= list.anz && i <= THand::kCapacity; ++i)
        n += cardPoints(list.k[i]);
    return n;
}

int32_t highestCardValue(const THand& list) {
    int32_t best = 0;
    for (int32_t i = 1; i <= list.anz && i <= THand::kCapacity; ++i)
        best = std::max(best, priorityOf(list.k[i]));
    return best;
}

// --- Names and ranks ------------------------------------------------------------------------------

std::string typeName(int32_t type, bool shortForm) {
    switch (type) {
        case kSie:
            return "Sie";
        case kFarbsolo:
            return shortForm ? "Solo" : "Farbsolo";
        case kWenz:
            return "Wenz";
        case kGeier:
            return "Geier";
        case kFarbwenz:
            return shortForm ? "Wenz" : "Farbwenz";
        case kFarbgeier:
            return shortForm ? "Geier" : "Farbgeier";
        case kBettel:
            return "Bettel";
        case kSauspiel:
            return "Sauspiel";
        case kRamsch:
            return "Ramsch";
        default:
            return "Fehler";
    }
}

std::string suitName(int32_t suit) {
    if (!validSuit(suit)) return std::string();
    return gtool::suitName(skat_1::makeCard(kRank7, suit));
}

std::string gameTypeText(const TSchafkopfGame& game) {
    const int32_t type = game.type;
    const std::string tout = game.tout ? "-Tout" : "";
    if (type == kSie || type == kWenz || type == kGeier || type == kBettel || type == kRamsch)
        return typeName(type, false) + tout;
    if (type == kSauspiel) return "Sauspiel-" + suitName(game.suit);
    return suitName(game.suit) + "-" + typeName(type, true) + tout;
}

int32_t typeRank(int32_t type, bool tout) {
    switch (type) {
        case kSie:
            return 13;
        case kFarbsolo:
            return tout ? 12 : 7;
        case kWenz:
            return tout ? 11 : 6;
        case kGeier:
            return tout ? 10 : 5;
        case kFarbwenz:
            return tout ? 9 : 4;
        case kFarbgeier:
            return tout ? 8 : 3;
        case kBettel:
            return 2;
        case kSauspiel:
            return 1;
        default:
            return 0;
    }
}

int32_t gameRank(const TSchafkopfGame& game) {
    return typeRank(game.type, game.tout != 0);
}

// --- Deck -----------------------------------------------------------------------------------------

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    stock.count = 0;
    for (int32_t rank = 1; rank <= 8; ++rank)
        for (int32_t suit = 1; suit <= 4; ++suit) {
            stock.count += 1;
            stock.k[stock.count].setCode(skat_1::makeCard(rank, suit));
        }
    gtool::seededShuffle(pileStock, false);
}

// --- Seats ----------------------------------------------------------------------------------------

int32_t seatAfter(int32_t seat, int32_t n) {
    if (seat == -1) seat = cg.gs.akspieler;
    return ((seat - 1 + n) % 4 + 4) % 4 + 1;
}

int32_t seatBefore(int32_t seat, int32_t n) {
    return seatAfter(seat, -n);
}

int32_t handCardsLeft() {
    int32_t n = 0;
    for (int32_t s = 1; s <= 4; ++s)
        n += heldCount(s);
    return n;
}

bool hasSie(int32_t seat) {
    if (seat < 1 || seat > 4) return false;
    const TSpieler& p = spieler[seat];
    int32_t n = 0;
    for (int32_t i = 1; i <= heldCount(seat); ++i)
        if (p.k[i].rank == kRankQueen || p.k[i].rank == kRankJack) ++n;
    return n == 8;
}

}  // namespace schafkopf
