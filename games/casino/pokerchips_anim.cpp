// The chip animation handler: requests, splits, moves, arrivals, change, hover and click.
#include "games/casino/pokerchips_anim.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "controller/sound/sound.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "platform/clock.h"

namespace pokerchips {

namespace {

tAnimationHandler* current = nullptr;

constexpr int32_t kSeatLimit = 28;  // free chips of a type a player seat keeps
constexpr int32_t kPotLimit = 84;   // ... and the pot
constexpr int32_t kBankCut = 120;   // the bank's stacks in play

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= kChipSeats;
}

int32_t playerSeats() {
    return std::clamp(cg.playerCount, 0, 6);
}

bool inGame(int32_t seat) {
    return facts().inHand && facts().inHand(seat) != 0;
}

bool blackjackRuns() {
    const int g = gameid::running();
    return g == gameid::kBlackjack || g == gameid::kSiebzehnUndVier;
}

void warn(const std::string& text) {
    msgbox::messageBox(text);
}

int32_t atRest(int32_t seat, TChipType type) {
    const TChipStack& st = stackOf(seat, type);
    int32_t n = 0;
    for (int32_t i = 0; i < st.count; ++i)
        if (st.slots[i].state == kChipAtRest) ++n;
    return n;
}

bool isTransfer(uint8_t kind) {
    return kind == kMoveTransfer || kind == kMoveMarker || kind == kMoveSlow;
}

}  // namespace

tAnimationHandler* animator() {
    return current;
}

void setAnimator(tAnimationHandler* handler) {
    current = handler;
}

tAnimationHandler::tAnimationHandler() {
    reset();
}

void tAnimationHandler::reset() {
    moveCount_ = 0;
    requestCount_ = 0;
    hovered_ = 0;
    clickPosted_ = 0;
    // The handler outlives the tables: a new one's first frame counts from its start, not from
    // the last frame of the chip game before it, which would move its chips by a long frame.
    lastTick_ = platform::ticks();
}

int32_t tAnimationHandler::queuedSingles(int32_t seat, int32_t amount) const {
    int32_t n = 0;
    for (int32_t i = 0; i < requestCount_; ++i) {
        const TChipRequest& r = requests_[i];
        if (r.single && r.from == seat && (amount == 0 || r.amount == amount)) ++n;
    }
    return n;
}

int32_t tAnimationHandler::queuedSinglesSum(int32_t seat) const {
    int32_t sum = 0;
    for (int32_t i = 0; i < requestCount_; ++i) {
        const TChipRequest& r = requests_[i];
        if (r.single && r.from == seat) sum += chipValue(chipTypeOfValue(r.amount));
    }
    return sum;
}

// --- Queueing --------------------------------------------------------------------------------------

bool tAnimationHandler::pushRequest(const TChipRequest& r) {
    if (requestCount_ >= kRequests) return false;
    requests_[requestCount_++] = r;
    return true;
}

void tAnimationHandler::queueMove(int32_t from, int32_t to, int32_t amount, bool single, uint8_t mode,
                                  int16_t divisor) {
    if (amount <= 0 && amount != kSpecialAmount) return;
    if (!validSeat(from) || !validSeat(to) || requestCount_ >= kRequests) {
        warn("ACHTUNG! Fehler: ChipMove abgewiesen at " + std::to_string(from) + "->" + std::to_string(to) +
             ", sum:" + std::to_string(amount));
        return;
    }
    // 1. The sound of a handful of chips pushed across the table.
    if (!single && to != kBankSeat && (from != kBankSeat || cg.gs.phase == 2))
        sound::player().playEffect(21, from, 0);
    // 2. The bank never runs out: what it lacks of a chip it is asked for is made at its bottom.
    if (from == kBankSeat && single) {
        const TChipType t = chipTypeOfValue(amount);
        if (t != kChipNone) {
            const int32_t r = atRest(kBankSeat, t) - 1 - queuedSingles(kBankSeat, amount);
            if (r < 0 && !makeBankChips(t, -r)) {
                warn("ACHTUNG! Fehler: Bank voll at " + std::to_string(from) + ":" + std::to_string(chipTypeToNumber(t)));
                return;
            }
        }
    }
    // 3. More than the seat holds: said, and queued all the same (as far as chips exist).
    if (amount != kSpecialAmount && from != kBankSeat && chipSum(from) < amount)
        warn("ACHTUNG! Fehler: ChipMove Inkonsistenz at " + std::to_string(from) + ":" + std::to_string(chipSum(from)) +
             "<" + std::to_string(amount));
    // 4. On top of the stack.
    TChipRequest r;
    r.from = static_cast<int16_t>(from);
    r.to = static_cast<int16_t>(to);
    r.amount = amount;
    r.divisor = divisor;
    r.mode = mode;
    r.single = single ? 1 : 0;
    pushRequest(r);
}

bool tAnimationHandler::makeBankChips(TChipType type, int32_t missing) {
    TChipStack& st = stackOf(kBankSeat, type);
    if (missing <= 0) return true;
    if (st.count + st.pending + missing >= kStackSlots) return false;
    // Every chip moves up; the moves that name its slot, or a slot reserved above, follow.
    for (int32_t i = st.count - 1; i >= 0; --i) {
        st.slots[i + missing] = st.slots[i];
        st.slots[i + missing].slot = i + missing;
    }
    for (int32_t m = 0; m < moveCount_; ++m) {
        TChipMove& mv = moves_[m];
        if (mv.fromSeat == kBankSeat && mv.fromType == type) mv.fromSlot = static_cast<uint16_t>(mv.fromSlot + missing);
        if (isTransfer(mv.kind) && mv.toSeat == kBankSeat && mv.toType == type)
            mv.toSlot = static_cast<uint16_t>(mv.toSlot + missing);
    }
    const int16_t value = type == kChipSpecial ? st.slots[missing].value : static_cast<int16_t>(chipValue(type));
    for (int32_t i = 0; i < missing; ++i) {
        TChip& c = st.slots[i];
        c = TChip();
        c.type = c.stackType = type;
        c.slot = i;
        c.value = value;
        c.seat = kBankSeat;
        c.state = kChipAtRest;
        c.move = -1;
        c.shade = 0.9f;
    }
    st.count += missing;
    for (int32_t i = 0; i < st.count; ++i)
        st.slots[i].restPose = restPoseOf(kBankSeat, type, i);
    return true;
}

// --- The step --------------------------------------------------------------------------------------

bool tAnimationHandler::step() {
    // 1. Chips in the air keep the game waiting (a posted click lets it take its step once).
    bool idle = !(moveCount_ > 0 && isChipGame() && clickPosted_ == 0);
    if (!isChipGame()) {
        clickPosted_ = 0;
        return idle;
    }
    const int32_t n = playerSeats();
    // 2. Departed chips still hold their slots.
    if (idle) {
        for (int32_t s = 1; s <= kChipSeats; ++s) {
            if (!(s <= n || s == kBankSeat || s == kPotSeat)) continue;
            if (chipSeats[s].departed > 0) {
                clickPosted_ = 0;
                return false;
            }
        }
    }
    // 3. Requests become moves.
    if (clickPosted_ == 0 && (idle || cg.gs.phase == 2) && requestCount_ > 0 && moveCount_ < kBusyMoves) {
        idle = false;
        startRequests();
    }
    // 4. A fresh speech line is read before the game goes on.
    float threshold = 0.7f;
    if (envParam.displayTime <= 4) threshold = 0.85f;
    if (envParam.displayTime == 6) threshold = shellseam::devMode() ? 0.05f : 0.5f;
    const Facts& f = facts();
    if (f.speech && f.speechAge) {
        const bool selfPlay = f.selfPlay && f.selfPlay();
        for (int32_t s = 1; s <= n; ++s) {
            if (f.speech(s).empty()) continue;
            const float age = f.speechAge(s);
            if (age < threshold && !selfPlay)
                idle = false;
            else if (age < 1 && f.action && f.action(s) == 8)
                idle = false;
        }
    }
    // 5.
    clickPosted_ = 0;
    return idle;
}

// A run of requests from the top: a split and the singles it queued, or the singles to one seat
// while many chips fly.
void tAnimationHandler::startRequests() {
    while (requestCount_ > 0) {
        const TChipRequest r = requests_[--requestCount_];
        if (r.single)
            singleToMove(r);
        else
            splitRequest(r);
        if (requestCount_ == 0 || !requests_[requestCount_ - 1].single || moveCount_ >= kBurstMoves) break;
        if (moveCount_ >= kBusyMoves && requests_[requestCount_ - 1].to != r.to) break;
    }
}

void tAnimationHandler::landAll() {
    landingAll_ = true;
    // Each round lands what flies, then starts what is queued, as the step does once the table is
    // idle; every request leaves the queue when it starts, so the rounds end.
    for (int32_t round = 0; round <= kRequests + kMoves; ++round) {
        for (int32_t i = 0; i < moveCount_;) {
            if (isTransfer(moves_[i].kind))
                arrive(i);
            else
                ++i;
        }
        if (requestCount_ == 0) break;
        startRequests();
    }
    landingAll_ = false;
}

void tAnimationHandler::singleToMove(const TChipRequest& r) {
    const TChipType t = chipTypeOfValue(r.amount);
    const int32_t from = r.from, to = r.to;
    // The highest chip at rest of the source stack.
    int32_t slot = -1;
    if (validSeat(from) && t != kChipNone) {
        const TChipStack& st = stackOf(from, t);
        for (int32_t i = st.count - 1; i >= 0; --i)
            if (st.slots[i].state == kChipAtRest) {
                slot = i;
                break;
            }
    }
    if (slot < 0) {
        warn("ATTENTION! Error: Stack:ChipType:Idx-Downcount invalid Index at " + std::to_string(from) + ":" +
             std::to_string(chipTypeToNumber(t)) + ":" + std::to_string(-1));
        return;
    }
    // A chip leaves only for a place it can land on.
    TChipStack& target = stackOf(to, t);
    int32_t toSlot = target.count + target.pending;
    if (!validSeat(to) || toSlot >= kStackLimit - 1 || moveCount_ >= kMoves) {
        warn("ACHTUNG! Fehler: ChipMove Ziel voll at " + std::to_string(from) + "->" + std::to_string(to) + ":" +
             std::to_string(chipTypeToNumber(t)));
        return;
    }
    ++target.pending;
    // The newest chip of a run takes the lowest reserved slot.
    for (int32_t m = 0; m < moveCount_; ++m) {
        TChipMove& mv = moves_[m];
        if (mv.fromSeat == from && mv.toSeat == to && mv.fromType == t && mv.toType == t && mv.toSlot < toSlot) {
            const int32_t lower = mv.toSlot;
            mv.toSlot = static_cast<uint16_t>(toSlot);
            toSlot = lower;
        }
    }
    uint8_t kind = kMoveSlow;
    if (r.amount == kSpecialAmount)
        kind = kMoveMarker;
    else if ((from != kBankSeat && to != kBankSeat) || cg.gs.phase == 2 || (blackjackRuns() && !changeAtLastStep_))
        kind = kMoveTransfer;
    startChipMove(from, t, slot, to, t, toSlot, kind);
}

bool tAnimationHandler::splitRequest(const TChipRequest& r) {
    const int32_t from = r.from;
    const bool bank = from == kBankSeat;
    int32_t rest = r.amount;
    std::vector<int32_t> singles;  // denominations, in the order they are pushed
    int32_t taken[5] = {};
    auto freeOf = [&](TChipType t) { return freeChips(from, t) - taken[t]; };
    auto take = [&](TChipType t) {
        singles.push_back(chipValue(t));
        rest -= chipValue(t);
        ++taken[t];
    };
    auto largestFirst = [&](bool bankAlwaysHas) {
        for (int32_t t = kChip200; t >= kChip1;) {
            const TChipType type = static_cast<TChipType>(t);
            if (rest >= chipValue(type) && ((bankAlwaysHas && bank) || freeOf(type) > 0))
                take(type);
            else
                --t;
        }
    };
    const std::string route = std::to_string(from) + "->" + std::to_string(r.to) + ", sum:" + std::to_string(r.amount);
    if (r.mode == 0) {
        // Small chips first: fifteen of each, then one of each while the rest lasts.
        for (TChipType t = kChip1; t <= kChip200; ++t)
            for (int32_t i = 0; i < 15 && rest >= chipValue(t); ++i)
                take(t);
        while (rest > 0)
            for (TChipType t = kChip1; t <= kChip200; ++t)
                if (rest >= chipValue(t)) take(t);
    } else if (r.mode == 2) {
        // In proportion to what the source holds of the small types, then largest first.
        const int32_t divisor = r.divisor >= 1 ? r.divisor : 1;
        for (TChipType t = kChip1; t <= kChip40; ++t) {
            if (rest < chipValue(t) || freeOf(t) < 1) continue;
            const int32_t k = freeOf(t) / divisor;
            for (int32_t i = 0; i < k && rest >= chipValue(t); ++i)
                take(t);
        }
        largestFirst(false);
        if (rest > 0) warn("ACHTUNG! Fehler bei Multi-Movesum typ:selDIV " + route);
    } else {
        largestFirst(true);
        if (rest > 0) warn("ACHTUNG! Fehler bei Multi-Movesum typ:selMAX " + route);
    }
    // The whole split or none of it: a part would leave money half moved.
    if (requestCount_ + static_cast<int32_t>(singles.size()) > kRequests) {
        warn("ACHTUNG! Fehler: ChipMove abgewiesen at " + route);
        return false;
    }
    // Queued as single requests of their own, so the bank makes what it lacks.
    for (int32_t v : singles)
        queueMove(r.from, r.to, v, true, 4, 1);
    return true;
}

// --- Moves -----------------------------------------------------------------------------------------

void tAnimationHandler::startChipMove(int32_t seat, TChipType type, int32_t slot, int32_t toSeat, TChipType toType,
                                      int32_t toSlot, uint8_t kind) {
    if (moveCount_ >= kMoves || !validSeat(seat) || slot < 0 || slot >= kStackSlots) return;
    TChip& chip = stackOf(seat, type).slots[slot];
    TChipMove& mv = moves_[moveCount_];
    mv = TChipMove();
    mv.fromSeat = static_cast<uint8_t>(seat);
    mv.fromSlot = static_cast<uint16_t>(slot);
    mv.fromType = type;
    mv.toSeat = static_cast<uint8_t>(toSeat);
    mv.toSlot = static_cast<uint16_t>(toSlot);
    mv.toType = toType;
    mv.kind = kind;
    mv.progress = 0;
    mv.speed = static_cast<float>(envParam.animationSteps) * 1.5f;
    if (chip.type == kChipSpecial) mv.speed *= 0.7f;
    chip.move = moveCount_;
    chip.state = kChipFlying;
    ++moveCount_;
}

void tAnimationHandler::removeChipMove(int32_t index) {
    if (index < 0 || index >= moveCount_) return;
    for (int32_t j = index + 1; j < moveCount_; ++j) {
        moves_[j - 1] = moves_[j];
        const TChipMove& mv = moves_[j - 1];
        if (!validSeat(mv.fromSeat) || mv.fromSlot >= kStackSlots) continue;
        TChip& c = stackOf(mv.fromSeat, mv.fromType).slots[mv.fromSlot];
        if (c.move == j) c.move = j - 1;
    }
    --moveCount_;
}

bool tAnimationHandler::queueMoveOf(int32_t seat, TChipType type, uint8_t kind) {
    if (!validSeat(seat) || type > kChip200) return false;
    TChipStack& st = stackOf(seat, type);
    if (st.count <= 0) return false;
    const int32_t top = st.count - 1;
    // A stack lowered as a whole: a top that rose before chips landed on it sinks too.
    if (kind == kMoveLower) {
        for (int32_t m = 0; m < moveCount_; ++m) {
            TChipMove& mv = moves_[m];
            if (mv.fromSeat != seat || mv.fromType != type || mv.fromSlot == top) continue;
            if (mv.kind == kMoveLift) mv.progress = 1 - mv.progress;
            if (mv.kind == kMoveLift || mv.kind == kMoveLifted) {
                if (mv.kind == kMoveLifted) mv.progress = 0;
                mv.kind = kMoveLower;
            }
        }
    }
    TChip& chip = st.slots[top];
    int32_t index = -1;
    if (chip.state == kChipFlying && chip.move >= 0 && chip.move < moveCount_) {
        index = chip.move;
    } else if (chip.state == kChipAtRest && moveCount_ < kMoves) {
        index = moveCount_++;
        moves_[index] = TChipMove();
    }
    if (index < 0) return true;
    TChipMove& mv = moves_[index];
    if (mv.kind != 0 && mv.kind != kMoveLift && mv.kind != kMoveLifted && mv.kind != kMoveLower) return true;
    const bool turnsBack = (mv.kind == kMoveLift && kind == kMoveLower) || (mv.kind == kMoveLower && kind == kMoveLift);
    mv.progress = turnsBack ? 1 - mv.progress : 0;
    mv.kind = kind;
    mv.fromSeat = mv.toSeat = static_cast<uint8_t>(seat);
    mv.fromType = mv.toType = type;
    mv.fromSlot = mv.toSlot = static_cast<uint16_t>(top);
    mv.speed = 50;
    chip.move = index;
    chip.state = kChipFlying;
    return true;
}

// --- Animation -------------------------------------------------------------------------------------

void tAnimationHandler::ageSpeech(float f) {
    const Facts& fs = facts();
    if (!fs.speech || !fs.speechAge || !fs.setSpeech) return;
    float rate = 2.5f * static_cast<float>(envParam.displayTime) + 6;
    const gameentry::Roles& roles = gameentry::running();
    if (roles.isFastForward && roles.isFastForward() && roles.fastForwardFactor) rate *= roles.fastForwardFactor();
    for (int32_t s = 1; s <= playerSeats(); ++s) {
        const std::string line = fs.speech(s);
        if (line.empty()) continue;
        const float age = fs.speechAge(s) + f * rate;
        fs.setSpeech(s, age >= 1 ? std::string() : line, age);
    }
}

void tAnimationHandler::animate() {
    // 1. Frame time, at most 300 ms.
    const uint32_t now = platform::ticks();
    const uint32_t dt = std::min<uint32_t>(now - lastTick_, 300);
    const float f = static_cast<float>(dt) / 6000.0f;
    lastTick_ = now;
    // 2. The table's animation angle.
    float& angle = cg.gs.poker.tableRotation;
    angle += 150 * f;
    if (angle > 360) angle = 0;
    // 3. Speech lines age.
    ageSpeech(f);
    // 4. Every move; a removed move's successor takes its index and is handled in the same pass.
    for (int32_t i = 0; i < moveCount_;) {
        TChipMove& mv = moves_[i];
        if (mv.kind == kMoveSlow)
            mv.progress += 0.5f * f * mv.speed;
        else
            mv.progress += std::min(std::sin(mv.progress * 3.14159f) + 0.04f + 0.1f * (1 - mv.progress), 0.78f) * f *
                           mv.speed;
        if (mv.progress < 1) {
            ++i;
            continue;
        }
        switch (mv.kind) {
        case kMoveLift:
            mv.kind = kMoveLifted;
            mv.progress = 0;
            ++i;
            break;
        case kMoveLifted:
            mv.progress = 0;
            ++i;
            break;
        case kMoveLower: {
            TChip& c = stackOf(mv.fromSeat, mv.fromType).slots[mv.fromSlot];
            c.state = kChipAtRest;
            c.move = -1;
            removeChipMove(i);
            break;
        }
        case kMoveTransfer:
        case kMoveMarker:
        case kMoveSlow:
            arrive(i);
            break;
        default:
            removeChipMove(i);
            break;
        }
    }
}

void tAnimationHandler::arrive(int32_t index) {
    const TChipMove mv = moves_[index];
    TChip& chip = stackOf(mv.fromSeat, mv.fromType).slots[mv.fromSlot];
    TChipStack& target = stackOf(mv.toSeat, mv.toType);
    // The marker it shows goes with it.
    if (chip.type == kChipSpecial && mv.toSlot < kStackSlots) target.slots[mv.toSlot].value = chip.value;
    chip.state = kChipDeparted;
    chip.move = -1;
    ++chipSeats[mv.fromSeat].departed;
    addChips(mv.toSeat, mv.toType, 1, chip.look, mv.toSlot);
    if (target.pending > 0) --target.pending;
    if (!landingAll_ && target.pending == 0 && mv.kind != kMoveSlow && mv.toSeat != kBankSeat &&
        (mv.fromSeat != kBankSeat || cg.gs.phase == 2))
        sound::player().playEffect(isCentsMode() && mv.toType != kChipSpecial ? 30 : 20, mv.toSeat, 0);
    removeChipMove(index);
    setHover(0, true);
    closeDepartedSlots(mv.fromSeat);
}

// --- Change ----------------------------------------------------------------------------------------

bool tAnimationHandler::needsChange() {
    auto triggers = [](int32_t seat, int32_t limit, bool player) {
        enum { none, tooMany, tooFew } flag = none;
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            if (flag == tooMany) return true;
            if (flag == tooFew && stackOf(seat, t).count > 0) return true;
            if (flag != none) continue;
            const int32_t f = freeChips(seat, t);
            if (f > limit)
                flag = tooMany;
            else if (player && f < 5 && hasHigherFreeChips(seat, t))
                flag = tooFew;
        }
        return false;
    };
    bool answer = triggers(kPotSeat, kPotLimit, false);
    for (int32_t s = 1; s <= playerSeats() && !answer; ++s)
        if (inGame(s)) answer = triggers(s, kSeatLimit, true);
    changeAtLastStep_ = answer;
    return answer;
}

void tAnimationHandler::redistribute() {
    int32_t d[kPotSeat + 1][5] = {};
    const bool playing = cg.gs.phase == 4 && cg.gs.stepCounter >= 1;
    // 1. The plan, in chips each seat gives to the bank (negative: receives).
    auto plan = [&](int32_t seat, int32_t limit, bool player) {
        bool flag = false;
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            TChipStack& bankStack = stackOf(kBankSeat, t);
            if (playing && bankStack.count > kBankCut) bankStack.count = kBankCut;
            const int32_t f = freeChips(seat, t);
            if (!flag && f > limit) {
                d[seat][t] = f - limit + 5;
                continue;
            }
            if (player && !flag && f < 5 && hasHigherFreeChips(seat, t)) {
                d[seat][t] = f - 10;
                continue;
            }
            if (f == 0) {
                flag = true;
                continue;
            }
            if (flag && stackOf(seat, t).count > 0) {
                d[seat][t] = f;
                return;
            }
        }
    };
    plan(kPotSeat, kPotLimit, false);
    for (int32_t s = 1; s <= playerSeats(); ++s)
        if (inGame(s)) plan(s, kSeatLimit, true);
    // 2. Each seat's exchange balances: what it gives is worth what it receives.
    for (int32_t s = 1; s <= kPotSeat; ++s) {
        int32_t sum = 0;
        for (TChipType t = kChip1; t <= kChip200; ++t)
            sum += chipValue(t) * d[s][t];
        TChipType t = kChip200;
        while (sum != 0) {
            if (t == kChipNone) {
                msgbox::messageBox("Fehler in LowTerminateNew Snr:" + std::to_string(s) + ", Saldo:" + std::to_string(sum),
                                   "Achtung");
                return;
            }
            const int32_t v = chipValue(t);
            if (sum > 0 && v <= sum) {
                --d[s][t];
                sum -= v;
            } else if (sum < 0 && v <= -sum && stackOf(s, t).count - d[s][t] - 1 >= 0) {
                ++d[s][t];
                sum += v;
            } else {
                t = lowerChipType(t);
            }
        }
    }
    // 3. The first seat's exchange is queued; a later step takes the next.
    for (int32_t s = 1; s <= kPotSeat; ++s) {
        bool any = false;
        for (int32_t t = 0; t < 5; ++t)
            any = any || d[s][t] != 0;
        if (!any) continue;
        for (TChipType t = kChip1; t <= kChip200; ++t) {
            if (d[s][t] >= 0) continue;
            const int32_t missing = -d[s][t] - stackOf(kBankSeat, t).count;
            if (missing > 0) addChips(kBankSeat, t, missing, -1, -1);
            for (int32_t i = 0; i < -d[s][t]; ++i)
                queueMove(kBankSeat, s, chipValue(t), true, 4, 1);
        }
        for (TChipType t = kChip1; t <= kChip200; ++t)
            for (int32_t i = 0; i < d[s][t]; ++i)
                queueMove(s, kBankSeat, chipValue(t), true, 4, 1);
        return;
    }
}

void tAnimationHandler::makeChangeInPot() {
    TChipType a = kChip1;
    for (int32_t t = kChip200; t >= kChip1; --t)
        if (stackOf(kPotSeat, static_cast<TChipType>(t)).count > 0) {
            a = static_cast<TChipType>(t);
            break;
        }
    // A 1 cannot be changed, and an empty pot has nothing to change.
    if (a == kChip1) {
        warn("ACHTUNG! Fehler: Wechseln im Pot nicht möglich, sum:" + std::to_string(chipSum(kPotSeat)));
        return;
    }
    int32_t v = chipValue(a);
    TChipType t = lowerChipType(a);
    while (v > 0) {
        if (chipValue(t) <= v) {
            queueMove(kBankSeat, kPotSeat, chipValue(t), true, 4, 1);
            v -= chipValue(t);
        }
        t = lowerChipType(t);
        if (t == kChipNone) t = lowerChipType(a);
    }
    queueMove(kPotSeat, kBankSeat, chipValue(a), true, 4, 1);
}

// --- Hover and click -------------------------------------------------------------------------------

void tAnimationHandler::stackIdToChip(int32_t id, int32_t& seat, TChipType& type) {
    seat = 0;
    type = kChipNone;
    if (id >= 11 && id <= 15) {
        seat = 1;
        type = chipNumberToType(id - 10);
    } else if (id >= 21 && id <= 25) {
        seat = kBankSeat;
        type = chipNumberToType(id - 20);
    }
}

void tAnimationHandler::setHover(int32_t id, bool quiet) {
    if (!quiet && id != hovered_) {
        int32_t seat;
        TChipType type;
        stackIdToChip(hovered_, seat, type);
        if ((seat == 1 || seat == kBankSeat) && type != kChipNone) queueMoveOf(seat, type, kMoveLower);
        stackIdToChip(id, seat, type);
        if ((seat == 1 || seat == kBankSeat) && type != kChipNone) queueMoveOf(seat, type, kMoveLift);
    }
    hovered_ = id;
}

void tAnimationHandler::clickStack() {
    int32_t seat;
    TChipType type;
    stackIdToChip(hovered_, seat, type);
    if ((seat != 1 && seat != kBankSeat) || type == kChipNone) return;
    movesink::submitMove(movesink::mkChipAction, seat, chipTypeToNumber(type));
    clickPosted_ = 1;
}

}  // namespace pokerchips
