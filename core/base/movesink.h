// The one road by which the card core submits a move (TMoveKind) to the controller:
// gtool.randomMove and the card-AI objects post here. The controller registers TCG.submitMove
// when it is built; until then, and whenever nothing is registered, the moves are recorded so
// that what would have been submitted can be read back.
#pragma once
#include <cstdint>
#include <vector>

#include "core/cards/cards.h"

namespace movesink {

// TMoveKind: what the controller's move submission accepts.
enum : uint8_t {
    mkPlayCard = 0,
    mkCardList = 1,
    mkAnswer = 2,
    mkDraw = 3,
    mkLocalAnswer = 4,
    mkChipAction = 6
};

class Sink {
public:
    virtual ~Sink() = default;
    // TCG.submitMove(kind, a, b, cards, reserved, noSend, keepTurnTimer); cards may be null.
    virtual void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t reserved,
                            bool noSend, bool keepTurnTimer) = 0;
};

// One move as the recording sink keeps it.
struct Move {
    uint8_t kind = 0;
    int32_t a = 0;
    int32_t b = 0;
    bool hasCards = false;
    THand cards;
    bool noSend = false;
    bool keepTurnTimer = false;
};

// Keeps every move it is given.
class Recorder : public Sink {
public:
    void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t reserved, bool noSend,
                    bool keepTurnTimer) override;
    std::vector<Move> moves;
};

// Registers the sink (nullptr: back to the recorder). Returns the previous one (nullptr when it
// was the recorder).
Sink* setSink(Sink* sink);
// The recorder that takes the moves while no sink is registered.
Recorder& recorder();

void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards = nullptr, int32_t reserved = 0,
                bool noSend = false, bool keepTurnTimer = false);

}  // namespace movesink
