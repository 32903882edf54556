// The chip animation of the chip games (Poker, Blackjack), as the card core's animation step and
// the controller's step run it. The chip table registers itself when it is built; until then
// there are no chips: nothing animates and no chip move is ever pending.
#pragma once

namespace chipseam {

class ChipAnimation {
public:
    virtual ~ChipAnimation() = default;
    // One frame of the chip moves (tAnimationHandler.animate).
    virtual void animate() = 0;
    // No chip move is pending (tAnimationHandler.step).
    virtual bool isIdle() { return true; }
    // Empties the chip move queue and the hover and busy state (tAnimationHandler.reset).
    virtual void reset() {}
    // A click on the table reaches the chip stacks; the animator submits chip moves itself.
    virtual void clickStack() {}
    // Lands every chip in the air and pays every transfer still queued, as the coming frames
    // would, so the chips stand where the game already counts them.
    virtual void landAll() {}
};

// Registers the chip animation (nullptr: none). Returns the previous one.
ChipAnimation* setChipAnimation(ChipAnimation* animation);
void animate();
bool isIdle();
void reset();
void clickStack();
void landAll();

}  // namespace chipseam
