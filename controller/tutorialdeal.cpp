#include "controller/tutorialdeal.h"

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"

namespace tableview {

namespace {

void (*sortByRank)(bool) = nullptr;

// Rank and suit codes of the stacked cards.
enum : int8_t { kKreuz = 1, kPik = 2, kHerz = 3, kKaro = 4 };
enum : int8_t { kNine = 3, kJack = 4, kTen = 7, kThree = 10, kFive = 12 };

void stack(int32_t slot, int8_t rank, int8_t suit) {
    TSpieler& stock = spieler[pileStock];
    if (slot < 1 || slot > stock.count || slot > kMaxCards) return;
    TCardCode c;
    c.rank = rank;
    c.suit = suit;
    c.id = 0;
    stock.k[slot].setCode(c);
}

}  // namespace

void setSortByRankHook(void (*hook)(bool byRank)) {
    sortByRank = hook;
}

void dealTutorialDefault() {
    // 1. A Zib-Zib game of the match; seat 4 begins.
    cg.startGameById(gameid::kZibZib, true, false);
    cg.gs.startPlayer = 4;
    cg.gs.akspieler = 4;
    // 2. The stock's top cards, top first.
    const int32_t count = spieler[pileStock].count;
    stack(count, kTen, kKaro);
    stack(count - 1, kNine, kHerz);
    stack(count - 2, kJack, kKreuz);
    stack(count - 3, kThree, kPik);
    stack(count - 4, kFive, kPik);
    for (int32_t i = 5; i <= 9; ++i)
        stack(count - i, kFive, kKaro);
    stack(count - 20, kNine, kKaro);
    // 3. Hands by suit.
    if (sortByRank)
        sortByRank(false);
    else
        cg.gs.zibzib.options.sortByRank = 0;
}

}  // namespace tableview
