#include "core/table/tableview_netrandom.h"

#include "core/base/ctlview.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/table/glu_layout.h"

namespace tableview {

namespace {
int32_t (*ruleRandom)() = nullptr;
int32_t (*dokoSeat)() = nullptr;
}  // namespace

int32_t agreedSeat(int32_t players) {
    if (players < 1 || !ruleRandom) return 1;
    const int32_t value = ruleRandom();
    return ((value - 1) % players + players) % players + 1;
}

void setDokoSeatSource(int32_t (*source)()) {
    dokoSeat = source;
}

int32_t agreedDokoSeat() {
    const int32_t seat = dokoSeat ? dokoSeat() : 1;
    return seat >= 1 && seat <= 4 ? seat : 1;
}

void setRuleRandomSource(int32_t (*source)()) {
    ruleRandom = source;
}

int32_t netRandom(int32_t n) {
    if (n <= 0) return 0;
    if (netseam::isNetworkGame()) {
        // Unsigned arithmetic: the seed wraps around alike on every machine.
        const int32_t seat = ctlview::akspieler();
        const TSpieler* own = seat >= 1 && seat <= 20 ? &spieler[seat] : nullptr;
        const int32_t ownCount = own ? own->count : 0;
        uint32_t seed = static_cast<uint32_t>(ruleRandom ? ruleRandom() : 0) +
                        329u * static_cast<uint32_t>(ownCount) +
                        10u * static_cast<uint32_t>(ctlview::stepCounter()) +
                        111u * static_cast<uint32_t>(ctlview::gameNumber());
        if (own)
            for (int32_t i = 1; i <= own->count && i <= kMaxCards; ++i)
                seed += static_cast<uint32_t>(own->k[i].rank) + 171u * static_cast<uint32_t>(own->k[i].suit);
        const int32_t next = relativeSeat(1);
        if (next >= 1 && next <= 20)
            for (int32_t i = 1; i <= spieler[next].count && i <= kMaxCards; ++i)
                seed += 3u * static_cast<uint32_t>(spieler[next].k[i].rank) +
                        22u * static_cast<uint32_t>(spieler[next].k[i].suit);
        rng::setSeed(seed);
    }
    return static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n)));
}

}  // namespace tableview
