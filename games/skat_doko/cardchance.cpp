// The chance product and the evidence ladder of the Doppelkopf and Schafkopf players.
#include "games/skat_doko/cardchance.h"

#include <algorithm>

#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"

namespace cardchance {

double noneAmong(int32_t mine, int32_t others, int32_t n) {
    if (n <= 0 || mine <= 0) return 1;
    // Fewer unknown places elsewhere than matching cards: one of them must be the seat's. This
    // also keeps every factor's denominator positive.
    if (others < n) return 0;
    double r = 1;
    for (int32_t j = 0; j < n; ++j)
        r *= static_cast<double>(others - j) / static_cast<double>(mine + others - j);
    return r;
}

int32_t evidenceWeight(double x) {
    static const struct {
        double above;
        int32_t weight;
    } kLadder[] = {{0.975, 120}, {0.95, 100}, {0.925, 90}, {0.9, 80},   {0.875, 72}, {0.85, 65}, {0.825, 58},
                   {0.8, 52},    {0.775, 45}, {0.75, 38},  {0.725, 32}, {0.7, 26},   {0.675, 20}, {0.65, 15},
                   {0.625, 10},  {0.6, 5},    {0.575, 3},  {0.55, 2},   {0.525, 1}};
    for (const auto& row : kLadder)
        if (x > row.above) return row.weight;
    return 0;
}

TCardCode plain(const TCardCode& c) {
    return skat_1::makeCard(c.rank, c.suit);
}

void handOf(int32_t pile, THand& out) {
    out = THand();
    const TSpieler* p = pileRecord(pile);
    const int32_t n = p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
    for (int32_t i = 1; i <= n; ++i)
        skat_1::handaddk(out, plain(spieler[pile].k[i].code()));
}

bool contains(const THand& h, const TCardCode& c) {
    for (int32_t i = 1; i <= std::min<int32_t>(h.anz, THand::kCapacity); ++i)
        if (equalCard(h.k[i], c)) return true;
    return false;
}

bool removeOne(THand& h, const TCardCode& c) {
    for (int32_t i = 1; i <= std::min<int32_t>(h.anz, THand::kCapacity); ++i)
        if (equalCard(h.k[i], c)) {
            skat_1::handRemoveAt(h, i);
            return true;
        }
    return false;
}

}  // namespace cardchance
