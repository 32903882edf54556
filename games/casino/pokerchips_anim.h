// The chip animation handler: games never move chips themselves, they queue a transfer of an
// amount from one chip seat to another; the handler splits it into chips, picks the chips to
// take, reserves their target slots, flies them and lands them. It keeps the chip game's steps
// waiting while chips fly or a seat's speech line is fresh, makes change (exchanging chips with the
// bank so stacks stay usable), lifts the stack under the mouse and turns a click on it into a chip
// action for the controller.
//
// Each frame: the table picking calls setHover, the controller's step calls step (may the game
// take its next step?), the card animation calls animate.
#pragma once
#include <cstdint>

#include "core/base/chipseam.h"
#include "games/casino/pokerchips.h"

namespace pokerchips {

// A chip in flight, or a lifted (or lifting, sinking) stack top.
struct TChipMove {
    uint8_t fromSeat = 0, toSeat = 0;
    uint16_t fromSlot = 0, toSlot = 0;
    TChipType fromType = 0, toType = 0;
    uint8_t kind = 0;     // 1 transfer, 2 lift, 3 lifted, 4 lower, 5 marker transfer, 6 slow transfer
    float speed = 0;      // progress per 6,000 ms of frame time, before easing
    float progress = 0;   // 0 at the start, 1 on arrival
};

enum : uint8_t {
    kMoveTransfer = 1,
    kMoveLift = 2,
    kMoveLifted = 3,
    kMoveLower = 4,
    kMoveMarker = 5,
    kMoveSlow = 6,
};

// A queued transfer: a single request asks for exactly one chip of the amount (or one special
// chip); a multi request asks for an amount, split by the mode: 0 small chips first (only from the
// bank), 2 in proportion to the source's chips (by divisor), any other largest first.
struct TChipRequest {
    int16_t from = 0, to = 0;
    int32_t amount = 0;  // units, or -111 for a special chip (wider than the games need)
    int16_t divisor = 1;
    uint8_t mode = 0;
    uint8_t single = 0;
};

class tAnimationHandler : public chipseam::ChipAnimation {
public:
    static constexpr int32_t kMoves = 181;
    static constexpr int32_t kRequests = 501;
    // Moves made from requests: no new run starts at kBusyMoves, no run goes past kBurstMoves.
    static constexpr int32_t kBusyMoves = 120;
    static constexpr int32_t kBurstMoves = 180;

    tAnimationHandler();

    // Empties the moves and requests, the hover and the posted click.
    void reset() override;
    // Queues a transfer (nothing unless amount > 0 or -111). A request the stack has no room for is
    // refused with a message; nothing leaves the source.
    void queueMove(int32_t from, int32_t to, int32_t amount, bool single, uint8_t mode, int16_t divisor);
    // Turns queued requests into moves; true when the chip game may take its next step.
    bool step();
    // The chip game's step may run (the card core's and the controller's question).
    bool isIdle() override { return step(); }
    // Advances every move, ages the speech lines and turns the table's animation angle.
    void animate() override;
    // Lands every transfer in the air, then turns the queued requests into moves and lands those,
    // until nothing is owed (a save: the chips stand where the game's state already counts them).
    // Lifted stack tops stay lifted.
    void landAll() override;

    // A seat (the pot, or a seat in the hand) holds too many chips of a type or too few small ones.
    bool needsChange();
    // Queues the exchange with the bank for the first seat that needs it.
    void redistribute();
    // Exchanges the pot's largest chip for smaller bank chips (a 20 becomes four 4s and four 1s).
    void makeChangeInPot();

    // The stack id under the mouse (11..15 seat 1's stacks, 21..25 the bank's, else none).
    void setHover(int32_t id, bool quiet);
    // A click on a lifted stack: a chip action for the controller.
    void clickStack() override;
    // Lifts (kind 2) or lowers (4) the top chip of a stack; false for an empty stack.
    bool queueMoveOf(int32_t seat, TChipType type, uint8_t kind);
    // Appends a move of the chip in (seat, type, slot) to the reserved target; the chip flies.
    void startChipMove(int32_t seat, TChipType type, int32_t slot, int32_t toSeat, TChipType toType, int32_t toSlot,
                       uint8_t kind);
    // Removes a move; the later moves take its place and their chips follow.
    void removeChipMove(int32_t index);
    // 11..15 chip seat 1, 21..25 the bank; any other id seat 0 and type 5.
    static void stackIdToChip(int32_t id, int32_t& seat, TChipType& type);

    // --- What the chip table reads back -------------------------------------------------------
    int32_t moveCount() const { return moveCount_; }
    const TChipMove& move(int32_t index) const { return moves_[index]; }
    TChipMove& move(int32_t index) { return moves_[index]; }
    int32_t requestCount() const { return requestCount_; }
    const TChipRequest& request(int32_t index) const { return requests_[index]; }
    int32_t hovered() const { return hovered_; }
    // Single requests of a denomination (0: any) queued from a seat, and their sum.
    int32_t queuedSingles(int32_t seat, int32_t amount) const;
    int32_t queuedSinglesSum(int32_t seat) const;

private:
    bool pushRequest(const TChipRequest& r);
    void startRequests();
    bool splitRequest(const TChipRequest& r);
    void singleToMove(const TChipRequest& r);
    bool makeBankChips(TChipType type, int32_t missing);
    void arrive(int32_t index);
    void ageSpeech(float f);

    uint8_t clickPosted_ = 0;
    int32_t moveCount_ = 0;
    TChipMove moves_[kMoves] = {};
    TChipRequest requests_[kRequests] = {};  // used 0..requestCount_-1, the top last
    int32_t requestCount_ = 0;
    int32_t hovered_ = 0;
    uint32_t lastTick_ = 0;
    bool changeAtLastStep_ = false;  // needsChange's last answer (Blackjack's slow transfers)
    bool landingAll_ = false;        // landAll runs: the chips land without a sound
};

// The one handler of the program run (nullptr before install).
tAnimationHandler* animator();
// Makes the handler (tests make their own and set it here; nullptr: none).
void setAnimator(tAnimationHandler* handler);

}  // namespace pokerchips
