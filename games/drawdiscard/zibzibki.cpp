// The Zib-Zib computer player: weights, jitter and the order of its choices.
#include "games/drawdiscard/zibzibki.h"

#include <algorithm>

#include "controller/central.h"
#include "core/base/movesink.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/skat_1.h"
#include "core/table/glu_hooks.h"
#include "games/drawdiscard/zibzib.h"

namespace zibzibki {

namespace {

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

// The working lists of one call.
struct Work {
    int32_t seat = 0;
    int32_t level = 2;
    THand playable;                        // the playable hand cards, in hand order
    int32_t position[kMaxCards + 1] = {};  // the hand position of each
    float weight[kMaxCards + 1] = {};
    int32_t perSuit[5] = {};
    int32_t perFunction[6] = {};  // functions 31..35 as 1..5
};

Work work;

int32_t functionOf(const TCardCode& c) {
    return zibzib::cardFunction(c);
}

void submitAnswer(int32_t value) {
    cg.submitMove(movesink::mkAnswer, 0, value);
}

void layPlayable(int32_t index) {
    cg.submitMove(movesink::mkPlayCard, work.seat, work.position[index]);
}

// The seat whose turn it is, n places ahead or back in the play direction.
int32_t seatCount(int32_t seat) {
    return held(seat);
}

// The follow-up fraction of a source: following cards over examined cards (0 when nothing was
// examined after the jitter).
float fraction(int32_t source, int32_t index) {
    const int32_t examined = followUpCount(source, work.seat, index, true);
    const int32_t following = followUpCount(source, work.seat, index, false);
    if (examined <= 0) return 0.0f;
    return static_cast<float>(following) / static_cast<float>(examined);
}

void computeWeights() {
    const TGameState& gs = cg.gs;
    const int32_t n = work.playable.anz;
    const int32_t handCount = held(work.seat);
    const int32_t nextCount = seatCount(zibzib::nextSeat(1));
    const int32_t prevCount = seatCount(zibzib::previousSeat(1));
    for (int32_t i = 1; i <= n; ++i)
        work.weight[i] = 0;
    if (n == 1) {
        work.weight[1] = 100;
        if (handCount > 1) {
            const int32_t f = functionOf(work.playable.k[1]);
            if (f == zibzib::sfReverse && prevCount <= 1 && prevCount < nextCount) work.weight[1] = 0;
            if (f == zibzib::sfSkip) {
                int32_t d = 2;
                if (gs.bl.pendingDecision == 32) d += gs.bl.choiceCount;
                if (d <= 4 && d != work.seat && seatCount(zibzib::nextSeat(d)) <= 1) work.weight[1] = 0;
            }
        }
        return;
    }
    const TCardCode top = held(pileLastDiscard) >= 1 ? spieler[pileLastDiscard].k[1].code() : TCardCode();
    for (int32_t i = 1; i <= n; ++i) {
        const TCardCode c = work.playable.k[i];
        const int32_t f = functionOf(c);
        float w = 0;
        float x = 0;
        const int32_t u = (c.suit >= 1 && c.suit <= 4 ? work.perSuit[c.suit] : 0) + work.perFunction[5] +
                          work.perFunction[3];
        if (f == zibzib::sfPlayAgain && u > 2) {
            w = static_cast<float>(100 - u);
            x = 3;
        } else if (nextCount > 2 && f == zibzib::sfReverse && prevCount <= 2 && prevCount < nextCount) {
            w = 0;
            x = 1;
        } else if (nextCount <= 2 && (f == zibzib::sfDrawTwo || f == zibzib::sfSkip)) {
            w = 82;
            x = 2;
        } else if (nextCount <= 2 && f == zibzib::sfReverse && prevCount > nextCount) {
            w = 81;
            x = 2;
        } else if (f == zibzib::sfDrawTwo || f == zibzib::sfSkip || f == zibzib::sfReverse) {
            w = 5;
            x = 2;
        } else if (f == zibzib::sfPlayAgain) {
            w = 10;
            x = 4;
        } else if (f == zibzib::sfSuitWish) {
            w = 0;
            x = 3;
        } else {
            const float a = fraction(1, i);
            const float b = fraction(2, i);
            const float cc = fraction(3, i);
            w = 50 + 10 * a + 10 * b - 5 * cc;
            if (c.rank == top.rank) w += 1;
            x = 4;
        }
        adjustWeight(w, x);
        work.weight[i] = w;
    }
}

// The highest weight, ties to the later card.
int32_t bestPlayable() {
    int32_t best = 1;
    for (int32_t i = 2; i <= work.playable.anz; ++i)
        if (work.weight[i] >= work.weight[best]) best = i;
    return best;
}

}  // namespace

int32_t seatLevel(int32_t seat) {
    if (cg.lobbyPanel) return 2;
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

float randomJitter() {
    return static_cast<float>(rng::random());
}

void adjustWeight(float& weight, float x) {
    if (weight < 0 || weight > 100) return;
    const float b = 2 * x;
    if (work.level == 1) {
        if (randomJitter() < 0.4f * b) weight = weight - 2 * b + randomJitter() * 4 * b;
    } else if (work.level == 2) {
        if (randomJitter() < 0.2f * b) weight = weight - b + randomJitter() * 2 * b;
    }
    weight = std::clamp(weight, 0.0f, 100.0f);
}

bool follows(const TCardCode& card, const TCardCode& other) {
    return zibzib::cardFunction(other) == zibzib::sfSuitWish || other.rank == card.rank ||
           other.suit == card.suit;
}

int32_t followUpCount(int32_t source, int32_t seat, int32_t index, bool wantExamined) {
    if (index < 1 || index > work.playable.anz) return 0;
    const TCardCode c = work.playable.k[index];
    int32_t examined = 0, following = 0;
    auto look = [&](const TCardCode& other) {
        ++examined;
        if (follows(c, other)) ++following;
    };
    if (source == 1) {
        for (int32_t i = 1; i <= held(seat); ++i)
            if (i != work.position[index]) look(spieler[seat].k[i].code());
    } else if (source == 2) {
        for (int32_t i = 1; i <= held(pileTrick); ++i)
            look(spieler[pileTrick].k[i].code());
    } else if (source == 3) {
        for (int32_t i = 1; i <= held(pileStock); ++i)
            look(spieler[pileStock].k[i].code());
        for (int32_t s = 1; s <= cg.playerCount && s <= 6; ++s)
            if (s != seat)
                for (int32_t i = 1; i <= held(s); ++i)
                    look(spieler[s].k[i].code());
    }
    float v = static_cast<float>(wantExamined ? examined : following);
    adjustWeight(v, 1);
    return numeric::round32(v);
}

int32_t suitWeight(int32_t suit) {
    const int32_t seat = cg.gs.akspieler;
    int32_t count = 0;
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (c.suit == suit && zibzib::cardFunction(c) != zibzib::sfSuitWish) ++count;
    }
    float v = static_cast<float>(count);
    adjustWeight(v, 0.8f);
    return numeric::round32(v);
}

int32_t chooseSuit() {
    int32_t best = 0, suit = 1;
    for (int32_t s = 1; s <= 4; ++s) {
        const int32_t w = suitWeight(s);
        if (w >= best) {
            best = w;
            suit = s;
        }
    }
    return suit;
}

bool playFirstPlayable() {
    const int32_t seat = cg.gs.akspieler;
    for (int32_t i = 1; i <= held(seat); ++i) {
        if (glu::mayPlayCard(spieler[seat].k[i].code())) {
            cg.submitMove(movesink::mkPlayCard, seat, i);
            return true;
        }
    }
    return false;
}

void addCard(THand& list, const TCardCode& card) {
    skat_1::handaddk(list, card);
}

void aiStep() {
    const TGameState& gs = cg.gs;
    const TBlender& bl = gs.bl;
    work = Work();
    work.seat = gs.akspieler;
    work.level = seatLevel(work.seat);
    if (work.seat < 1 || work.seat > kPileCount) return;

    // 1. The playable cards with their places, the counts by suit and by function, the weights.
    for (int32_t i = 1; i <= held(work.seat); ++i) {
        const TCardCode c = spieler[work.seat].k[i].code();
        if (!glu::mayPlayCard(c)) continue;
        addCard(work.playable, c);
        work.position[work.playable.anz] = i;
        if (c.suit >= 1 && c.suit <= 4) work.perSuit[c.suit] += 1;
        const int32_t f = functionOf(c);
        if (f >= 31 && f <= 35) work.perFunction[f - 30] += 1;
    }
    computeWeights();

    const bool buttons = bl.choicesShown && bl.choiceCount >= 1;
    const int32_t n = work.playable.anz;

    // 2. The Zib call, sometimes forgotten below level 3.
    if (buttons && bl.choiceValues[std::clamp(bl.choiceCount, 1, 8)] == 56) {
        bool press = work.level >= 3;
        if (work.level == 2) press = randomJitter() < 0.92f;
        if (work.level <= 1) press = randomJitter() < 0.75f;
        if (press) return submitAnswer(56);
    }
    // 3. An answer decision: a wish, stacking when the seat can, else the first button.
    if (buttons && bl.pendingDecision != 37) {
        if (bl.pendingDecision == 33) return submitAnswer(chooseSuit());
        if (playFirstPlayable()) return;
        return submitAnswer(bl.choiceValues[1]);
    }
    // 4. Laying the best card; a beginner sometimes holds back.
    if (n > 1 || (n == 1 && work.weight[1] > 0) || (n == 1 && !buttons)) {
        const TCardCode top = held(pileLastDiscard) >= 1 ? spieler[pileLastDiscard].k[1].code() : TCardCode();
        const bool special = zibzib::cardFunction(top) != zibzib::sfNone;
        bool lay = work.level >= 2;
        if (!lay && special && randomJitter() > 0.18f) lay = true;
        if (!lay && !special && randomJitter() > 0.07f) lay = true;
        if (lay) return layPlayable(bestPlayable());
    }
    // 5. Otherwise the first button, or a draw.
    if (buttons) return submitAnswer(bl.choiceValues[1]);
    if (bl.mayDraw && held(pileStock) >= 1) cg.submitMove(movesink::mkDraw, pileStock, held(pileStock));
}

}  // namespace zibzibki
