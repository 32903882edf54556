// The chip animation of the chip games (Poker, Blackjack), as the card core's animation step
// runs it. The chip table registers itself when it is built; until then there are no chips.
#pragma once

namespace chipseam {

class ChipAnimation {
public:
    virtual ~ChipAnimation() = default;
    // One frame of the chip moves (tAnimationHandler.animate).
    virtual void animate() = 0;
};

// Registers the chip animation (nullptr: none). Returns the previous one.
ChipAnimation* setChipAnimation(ChipAnimation* animation);
void animate();

}  // namespace chipseam
