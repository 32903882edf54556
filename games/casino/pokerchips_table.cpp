// The chip seats: creating, counting, emptying, packing and restoring chips.
#include "games/casino/pokerchips_table.h"

#include <algorithm>
#include <cstring>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/draw/drawseam.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_layout.h"

Arr1<pokerchips::TChipSeat, pokerchips::kChipSeats> pokerchips::chipSeats;

namespace pokerchips {

namespace {

Facts given;

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= kChipSeats;
}

bool validStack(TChipType type) {
    return type <= kChip200 || type == kChipSpecial;
}

int32_t playerSeats() {
    return std::clamp(cg.playerCount, 0, 6);
}

bool lowestQuality() {
    return drawseam::quality() <= 1;
}

// The chip moves toward a stack, and the chip of a stack at rest or lifted in place: what a save
// must count there.
bool countsAtItsStack(const TChip& c) {
    if (c.state == kChipAtRest) return true;
    if (c.state != kChipFlying) return false;
    const tAnimationHandler* h = animator();
    if (!h || c.move < 0 || c.move >= h->moveCount()) return true;
    const uint8_t kind = h->move(c.move).kind;
    return kind == kMoveLift || kind == kMoveLifted || kind == kMoveLower;
}

// Places n chips as addChips does, below a limit of its own: restoring a save may fill a stack to
// its last slot.
void placeChips(int32_t seat, TChipType type, int32_t n, int32_t look, int32_t slot, int32_t limit) {
    if (!validSeat(seat) || !validStack(type) || n < 1) return;
    TChipStack& st = chipSeats[seat].stacks[type];
    // 1. The stack's limit.
    if (st.count >= limit - n) return;
    // 2. The slots the chips take.
    int32_t first = st.count;
    if (slot >= 0) {
        first = slot - n + 1;
        if (first < 0 || slot >= limit) return;
        if (slot >= st.count) {
            for (int32_t i = st.count; i < first; ++i)
                st.slots[i].state = kChipGap;
            st.count = slot + 1;
        }
    } else {
        st.count += n;
    }
    // 3. Each new chip.
    for (int32_t i = first; i < first + n; ++i) {
        TChip& c = st.slots[i];
        if (type == kChipSpecial)
            c.shade = 1.0f;
        else
            c.shade = lowestQuality() ? 0.95f : 0.8f + 0.2f * static_cast<float>(rng::random());
        c.slot = i;
        c.type = type;
        c.stackType = type;
        if (type != kChipSpecial) c.value = static_cast<int16_t>(chipValue(type));
        c.seat = seat;
        c.state = kChipAtRest;
        c.move = -1;
        c.look = look;
        // 4. Its place in the stack (coins are thinner than chips).
        c.restPose = restPoseOf(seat, type, i);
        c.currentPose = c.restPose;
    }
}

}  // namespace

int32_t seatsInMatch() {
    if (!given.inHand) return playerSeats();
    int32_t n = 0;
    for (int32_t s = 1; s <= playerSeats(); ++s)
        if (given.inHand(s) != 0) ++n;
    return n;
}

TChipStack& stackOf(int32_t seat, TChipType type) {
    return chipSeats[seat].stacks[validStack(type) ? type : TChipType{kChip1}];
}

void setFacts(const Facts& facts) {
    given = facts;
}

const Facts& facts() {
    return given;
}

// --- Money -----------------------------------------------------------------------------------------

int32_t chipSum(int32_t seat) {
    if (!validSeat(seat)) return 0;
    int32_t sum = 0;
    for (TChipType t = kChip1; t <= kChip200; ++t)
        sum += chipValue(t) * chipSeats[seat].stacks[t].count;
    return sum;
}

int32_t freeChips(int32_t seat, TChipType type) {
    if (!validSeat(seat)) return 0;
    const tAnimationHandler* h = animator();
    if (type <= kChip200) {
        const TChipStack& st = chipSeats[seat].stacks[type];
        int32_t atRest = 0;
        for (int32_t i = 0; i < st.count; ++i)
            if (st.slots[i].state == kChipAtRest) ++atRest;
        return atRest - (h ? h->queuedSingles(seat, chipValue(type)) : 0);
    }
    if (type != kChipNone) return 0;
    int32_t money = 0;
    for (TChipType t = kChip1; t <= kChip200; ++t) {
        const TChipStack& st = chipSeats[seat].stacks[t];
        for (int32_t i = 0; i < st.count; ++i)
            if (st.slots[i].state == kChipAtRest) money += chipValue(t);
    }
    return money - (h ? h->queuedSinglesSum(seat) : 0);
}

bool hasHigherFreeChips(int32_t seat, TChipType type) {
    for (int32_t t = type + 1; t <= kChip200; ++t)
        if (freeChips(seat, static_cast<TChipType>(t)) > 0) return true;
    return false;
}

bool potCanPayWinners() {
    int32_t left[6] = {};
    for (TChipType t = kChip1; t <= kChipNone; ++t)
        left[t] = chipSeats[kPotSeat].stacks[t].count;
    for (int32_t s = 1; s <= playerSeats(); ++s) {
        if (!given.inHand || given.inHand(s) != 1 || !given.winner || !given.winner(s)) continue;
        int32_t rest = given.won ? given.won(s) : 0;
        for (int32_t t = kChip200; t >= kChip1; --t) {
            while (rest >= chipValue(static_cast<TChipType>(t)) && left[t] > 0) {
                rest -= chipValue(static_cast<TChipType>(t));
                --left[t];
            }
        }
        if (rest != 0) return false;
    }
    return true;
}

// --- Creating and emptying -------------------------------------------------------------------------

void addChips(int32_t seat, TChipType type, int32_t n, int32_t look, int32_t slot) {
    if (slot > kStackLimit) return;
    placeChips(seat, type, n, look, slot, kStackLimit);
}

int32_t stackHeightClass(int32_t seat, TChipType type, int32_t height) {
    if (!validSeat(seat)) return 0;
    if (height == -1) height = chipSeats[seat].stacks[validStack(type) ? type : TChipType{kChip1}].count - 1;
    const int32_t step = seat == kBankSeat || seat == kPotSeat ? 33 : 66;
    if (height >= 2 * step) return 2;
    return height >= step ? 1 : 0;
}

void resetSeatChips(int32_t seat, bool keep) {
    if (!validSeat(seat)) return;
    TChipSeat& cs = chipSeats[seat];
    // 1. Empty stacks, the seat's kind, its anchor and its stacks' bases.
    for (TChipType t = kChip1; t <= kChip200; ++t)
        for (int32_t i = 1; i < kStackSlots; ++i)
            cs.stacks[t].slots[i].state = kChipFlying;
    cs.kind = seat == kBankSeat ? 0 : seat == kPotSeat ? 2 : 1;
    cs.departed = 0;
    layoutChipSeat(seat);
    for (TChipType t = 0; t <= kChipSpecial; ++t) {
        cs.stacks[t].count = 0;
        cs.stacks[t].pending = 0;
    }
    if (seat != kBankSeat || keep) return;
    const int32_t g = gameid::running();
    const int32_t n = playerSeats();
    // 2. Poker's three markers: the dealer button, the small blind's, the big blind's.
    if (g == gameid::kPoker) {
        addChips(kBankSeat, kChipSpecial, 3, -1, -1);
        TChipStack& markers = cs.stacks[kChipSpecial];
        markers.slots[0].value = kDealerButton;
        markers.slots[1].value = kSmallBlindMarker;
        markers.slots[2].value = kBigBlindMarker;
    }
    // 3. The starting chips by game, player count and starting stack.
    int32_t amounts[5] = {};
    if (g == gameid::kBlackjack || g == gameid::kSiebzehnUndVier) {
        const int32_t a[5] = {14 * n + 67, 7 * n + 47, 6 * n + 65, 6 * n + 44, 5 * n + 33};
        std::copy(a, a + 5, amounts);
    } else if (g == gameid::kPoker) {
        const int32_t S = given.startingStack ? given.startingStack() : 0;
        int32_t c = 0;
        switch (S) {
        case 100:
            c = 5;
            amounts[0] = c * (3 * n + 4) + 7, amounts[1] = c * (3 * n + 4) + 6, amounts[2] = c * n / 2 + 14;
            amounts[3] = c * n / 3 + 10, amounts[4] = c / 2 + 3;
            break;
        case 200:
            c = 6;
            amounts[0] = c * (2 * n + 6) + 4, amounts[1] = c * (2 * n + 5) + 3, amounts[2] = 2 * c * n + 15;
            amounts[3] = c * n / 3 + 5, amounts[4] = c / 2 + 3;
            break;
        case 400:
            c = 13;
            amounts[0] = c * (4 * n + 6) + 8, amounts[1] = c * (4 * n + 5) + 6, amounts[2] = 4 * c * n + 30;
            amounts[3] = 2 * c * n + 10, amounts[4] = c + 6;
            break;
        case 800:
            c = 26;
            amounts[0] = c * (7 * n + 6) + 16, amounts[1] = c * (7 * n + 5) + 12, amounts[2] = 7 * c * n + 60;
            amounts[3] = 2 * c * n + 20, amounts[4] = c + 12;
            break;
        default:
            c = S / 50;
            amounts[0] = 2 * n * (c + 2) + 3;
            amounts[1] = numeric::round32(1.4 * n) * (c + 3) + 14;
            amounts[2] = (c + 3) * n + 32, amounts[3] = c * n + 14, amounts[4] = c / 2 + 3;
            break;
        }
    }
    for (TChipType t = kChip1; t <= kChip200; ++t)
        if (amounts[t] > 0) addChips(kBankSeat, t, amounts[t], -1, -1);
    randomizeChipLooks(false);
}

void randomizeChipLooks(bool all) {
    auto shuffleLooks = [](int32_t seat) {
        for (TChipStack& st : chipSeats[seat].stacks)
            for (int32_t i = 0; i < st.count; ++i)
                st.slots[i].look = rng::random() < 0.5 ? 0 : 1;
    };
    shuffleLooks(kBankSeat);
    if (!all) return;
    shuffleLooks(kPotSeat);
    for (int32_t s = 1; s <= playerSeats(); ++s)
        shuffleLooks(s);
}

void closeDepartedSlots(int32_t seat) {
    if (!validSeat(seat)) return;
    TChipSeat& cs = chipSeats[seat];
    tAnimationHandler* h = animator();
    for (TChipType t = 0; t <= kChipSpecial; ++t) {
        TChipStack& st = cs.stacks[t];
        for (int32_t i = 0; i < st.count;) {
            if (st.slots[i].state != kChipDeparted) {
                ++i;
                continue;
            }
            if (cs.departed > 0) --cs.departed;
            // A player's marker place keeps its height: the marker left a gap.
            if (t == kChipSpecial && seat != kBankSeat) {
                st.slots[i].state = kChipGap;
                ++i;
                continue;
            }
            for (int32_t j = i; j + 1 < st.count; ++j) {
                st.slots[j] = st.slots[j + 1];
                st.slots[j].slot = j;
                st.slots[j].restPose = restPoseOf(seat, t, j);
            }
            --st.count;
            // The moves name the chips above by their slots, and the slots reserved above.
            for (int32_t m = 0; h && m < h->moveCount(); ++m) {
                TChipMove& mv = h->move(m);
                if (mv.fromSeat == seat && mv.fromType == t && mv.fromSlot > i) --mv.fromSlot;
                if ((mv.kind == kMoveTransfer || mv.kind == kMoveMarker || mv.kind == kMoveSlow) &&
                    mv.toSeat == seat && mv.toType == t && mv.toSlot > i)
                    --mv.toSlot;
            }
        }
    }
}

void dropMarkerPlaceholders() {
    for (int32_t s = 1; s <= 6; ++s) {
        TChipStack& st = chipSeats[s].stacks[kChipSpecial];
        while (st.count > 0 && st.slots[st.count - 1].state == kChipGap)
            --st.count;
    }
}

// --- Speech ----------------------------------------------------------------------------------------

void setSeatSpeech(int32_t seat, const std::string& text) {
    if (given.setSpeech) given.setSpeech(seat, text.substr(0, 150), 0.0f);
}

// --- Saved games -----------------------------------------------------------------------------------

void packChipCounts(uint8_t (&counts)[kPackedBytes]) {
    dropMarkerPlaceholders();
    int32_t rows[kChipSeats][7] = {};
    int32_t markers[kChipSeats][2] = {};
    int32_t markersSeen[kChipSeats] = {};
    auto noteMarker = [&](int32_t seat, int16_t kind) {
        if (markersSeen[seat - 1] < 2) markers[seat - 1][markersSeen[seat - 1]] = kind;
        ++markersSeen[seat - 1];
    };
    for (int32_t s = 1; s <= kChipSeats; ++s)
        for (TChipType t = 0; t <= kChipSpecial; ++t) {
            const TChipStack& st = chipSeats[s].stacks[t];
            for (int32_t i = 0; i < st.count; ++i) {
                if (!countsAtItsStack(st.slots[i])) continue;
                ++rows[s - 1][t];
                if (t == kChipSpecial) noteMarker(s, st.slots[i].value);
            }
        }
    // A chip in flight is counted where it lands.
    if (const tAnimationHandler* h = animator()) {
        for (int32_t m = 0; m < h->moveCount(); ++m) {
            const TChipMove& mv = h->move(m);
            if (mv.kind != kMoveTransfer && mv.kind != kMoveMarker && mv.kind != kMoveSlow) continue;
            if (!validSeat(mv.toSeat) || !validStack(mv.toType) || !validSeat(mv.fromSeat)) continue;
            ++rows[mv.toSeat - 1][mv.toType];
            if (mv.toType == kChipSpecial) noteMarker(mv.toSeat, stackOf(mv.fromSeat, mv.fromType).slots[mv.fromSlot].value);
        }
    }
    std::memset(counts, 0, sizeof counts);
    auto put = [&](int32_t at, int32_t v) {
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        counts[at] = static_cast<uint8_t>(u & 0xff);
        counts[at + 1] = static_cast<uint8_t>(u >> 8);
    };
    for (int32_t s = 0; s < kChipSeats; ++s) {
        for (int32_t t = 0; t < 7; ++t)
            put(s * 16 + t * 2, rows[s][t]);
        counts[s * 16 + 14] = static_cast<uint8_t>(markers[s][0]);
        counts[s * 16 + 15] = static_cast<uint8_t>(markers[s][1]);
    }
}

namespace {

int32_t packedValue(const uint8_t (&counts)[kPackedBytes], int32_t seat, int32_t index) {
    const int32_t at = (seat - 1) * 16 + index * 2;
    return static_cast<int16_t>(static_cast<uint16_t>(counts[at] | counts[at + 1] << 8));
}

}  // namespace

bool checkChipCounts(const uint8_t (&counts)[kPackedBytes], std::string* why) {
    for (int32_t s = 1; s <= kChipSeats; ++s)
        for (int32_t t = 0; t < 7; ++t) {
            const int32_t v = packedValue(counts, s, t);
            if (v >= 0 && v < kStackSlots) continue;
            if (why)
                *why = "chip seat " + std::to_string(s) + " holds " + std::to_string(v) + " chips of type " +
                       std::to_string(t) + " (0.." + std::to_string(kStackSlots - 1) + ")";
            return false;
        }
    return true;
}

void restoreChipCounts(const uint8_t (&counts)[kPackedBytes]) {
    if (!checkChipCounts(counts, nullptr)) return;
    for (int32_t s = 1; s <= kChipSeats; ++s) {
        resetSeatChips(s, true);
        for (TChipType t = 0; t <= kChipSpecial; ++t)
            placeChips(s, t, packedValue(counts, s, t), -1, -1, kStackSlots + 1);
        TChipStack& markers = chipSeats[s].stacks[kChipSpecial];
        const int32_t at = (s - 1) * 16 + 14;
        markers.slots[0].value = static_cast<int8_t>(counts[at]);
        markers.slots[1].value = static_cast<int8_t>(counts[at + 1]);
    }
}

// --- Pre-flop chances ------------------------------------------------------------------------------

uint8_t preflopTable[kPreflopBytes] = {};

int32_t preflopRankIndex(int8_t rank) {
    switch (rank) {
    case kRank2: case kRank3: case kRank4: case kRank5: case kRank6: return rank - kRank2 + 1;
    case kRank7: return 6;
    case kRank8: return 7;
    case kRank9: return 8;
    case kRank10: return 9;
    case kRankJack: return 10;
    case kRankQueen: return 11;
    case kRankKing: return 12;
    case kRankAce: return 13;
    default: return 0;
    }
}

int32_t preflopIndex(int32_t r1, int32_t r2, int32_t suited, int32_t n) {
    return 156 * r1 + 12 * r2 + 6 * suited + n;
}

float preflopChance(const TCardCode& card1, const TCardCode& card2, int32_t n) {
    const int32_t r1 = preflopRankIndex(card1.rank), r2 = preflopRankIndex(card2.rank);
    if (r1 == 0 || r2 == 0 || n < 1 || n > 6) return 0;
    const int32_t suited = card1.suit == card2.suit ? 1 : 0;
    return preflopTable[preflopIndex(r1, r2, suited, n)] / 255.0f;
}

}  // namespace pokerchips
