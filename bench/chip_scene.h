// A chip table filled directly, for looking at the chip drawing and timing it before the chip
// games' own steps run: a Poker (or Blackjack) table of n seats with two hole cards each and the
// board, chips at every seat, the bank and the pot (every height class of a stack), the three
// markers, Blackjack's bets on the spots, and chips in flight.
#pragma once
#include <algorithm>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"

namespace chipscene {

struct Options {
    int32_t game = gameid::kPoker;
    int32_t seats = 6;
    int32_t flying = 6;       // chips in flight from the bank to the pot
    bool bigStacks = false;   // every seat at the largest start stack, a large pot
    bool empty = false;         // the table alone, every chip seat empty
    bool threeHundred = false;  // 300 chips in all: 40 at each seat, 42 in the bank, 18 in the pot
    bool markers = true;
    int32_t dealer = 4;       // Blackjack's dealer seat
};

// The seats' names, as the result sheet would fit them.
inline const char* seatName(int32_t seat) {
    static const char* names[7] = {"", "Anna", "Bernd", "Carla", "Dieter", "Eva", "Frank"};
    return seat >= 1 && seat <= 6 ? names[seat] : "";
}

// Seat records the chip table reads: every seat in the hand.
inline int32_t inHandAll(int32_t) {
    return 1;
}

inline void fillCards(int32_t pile, int32_t n, int32_t first) {
    for (int32_t i = 1; i <= n; ++i)
        spieler[pile].k[i].setCode(skat_1::makeCard((first + i - 1) % 13 + 1, (first + i) % 4 + 1));
    spieler[pile].count = n;
}

// Builds the table; the handler is the caller's (installed with pokerchips::setAnimator).
inline void build(const Options& o, pokerchips::tAnimationHandler& handler) {
    using namespace pokerchips;
    central::createController();
    cg.gameType = static_cast<uint8_t>(o.game);
    cg.playerCount = o.seats;
    playerCount = o.seats;
    cg.gs.phase = 4;
    cg.gs.cardScale = 1;
    gameMode = 1;
    cg.gs.poker.currencyMode = 0;
    cg.gs.blackjack.dealerSeat = o.game == gameid::kPoker ? 0 : o.dealer;
    envParam.chipScale = 0.92f;
    envParam.animationSteps = 100;
    envParam.blight = 60;
    rng::setSeed(4711);
    ctlview::Binding names = ctlview::binding();
    names.seatName = seatName;
    ctlview::bind(names);
    Facts f;
    f.inHand = inHandAll;
    setFacts(f);
    // Every pile starts empty, its card records fresh: cards a table laid before (a Poker board, a
    // shoe) would lie over the chips of this one, and so would a card that keeps the pose another
    // game's table drew it in (Poker fans seat 1's hole cards over where Blackjack's bet lies).
    for (int32_t p = 1; p <= 20; ++p) {
        spieler[p].count = 0;
        for (TCard& c : spieler[p].k) c = TCard();
    }
    for (int32_t s = 1; s <= o.seats; ++s) {
        spieler[s].id = s;
        fillCards(s, 2, 3 * s);
    }
    if (o.game == gameid::kPoker) fillCards(pileTrick, 5, 1);
    spieler[pileStock].count = 0;
    glu::layoutTable(0);
    for (int32_t s = 1; s <= 20; ++s) spielerView[s] = spieler[s];
    setAnimator(&handler);
    handler.reset();
    for (int32_t s = 1; s <= kChipSeats; ++s) resetSeatChips(s, true);
    relayoutChipSeats();
    if (o.empty) return;
    // The bank: every type, the 1s past two height classes.
    const int32_t bank[5] = {80, 30, 20, 12, 6}, bank300[5] = {20, 10, 6, 4, 2};
    // Every chip in flight leaves the bank's stack of its type: the bank holds enough of each.
    for (TChipType t = kChip1; t <= kChip200; ++t)
        addChips(kBankSeat, t, std::max(o.threeHundred ? bank300[t] : bank[t], o.flying / 5 + 1), 0, -1);
    // The seats: stacks of every height class between them.
    const int32_t small[6][5] = {{14, 9, 5, 3, 1}, {70, 6, 4, 2, 0}, {3, 2, 8, 5, 2},
                                 {140, 12, 2, 0, 1}, {9, 9, 9, 9, 9}, {1, 0, 3, 7, 2}};
    for (int32_t s = 1; s <= o.seats; ++s)
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            const int32_t each300[5] = {20, 8, 6, 4, 2};
            const int32_t n = o.threeHundred ? each300[t] : o.bigStacks ? (t == kChip1 ? 40 : 8) : small[s - 1][t];
            if (n > 0) addChips(s, t, n, 0, -1);
        }
    // The pot.
    const int32_t pot[5] = {o.bigStacks ? 60 : 36, 10, 4, 2, 1}, pot300[5] = {10, 4, 2, 1, 1};
    for (TChipType t = kChip1; t <= kChip200; ++t) addChips(kPotSeat, t, o.threeHundred ? pot300[t] : pot[t], 0, -1);
    // The markers: the dealer button, then the small and the big blind at the two seats after it.
    if (o.markers && o.game == gameid::kPoker && !o.threeHundred) {
        const int16_t kinds[3] = {kDealerButton, kBigBlindMarker, kSmallBlindMarker};
        const int32_t at[3] = {4, 6, 5};
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t seat = std::min(o.seats, at[k]);
            addChips(seat, kChipSpecial, 1, 0, -1);
            TChipStack& st = stackOf(seat, kChipSpecial);
            st.slots[st.count - 1].value = kinds[k];
            st.slots[st.count - 1].restPose = restPoseOf(seat, kChipSpecial, st.count - 1);
        }
    }
    // Blackjack: bets on the spots of the players.
    if (o.game != gameid::kPoker)
        for (int32_t s = 1; s <= o.seats; ++s)
            if (s != cg.gs.blackjack.dealerSeat) {
                addChips(8 + s, kChip4, 2 + s % 3, 0, -1);
                addChips(8 + s, kChip20, s % 2, 0, -1);
            }
    // Chips in flight: from the bank toward the pot, spread along the way.
    for (int32_t i = 0; i < o.flying; ++i) {
        const TChipType t = static_cast<TChipType>(i % 5);
        TChipStack& from = stackOf(kBankSeat, t);
        TChipStack& to = stackOf(kPotSeat, t);
        if (from.count <= 0) continue;
        const int32_t slot = from.count - 1 - i / 5;
        if (slot < 0 || from.slots[slot].state != kChipAtRest) continue;
        handler.startChipMove(kBankSeat, t, slot, kPotSeat, t, to.count + to.pending, kMoveTransfer);
        ++to.pending;
        handler.move(handler.moveCount() - 1).progress = 0.1f + 0.8f * static_cast<float>(i) / std::max(1, o.flying);
    }
}

}  // namespace chipscene
