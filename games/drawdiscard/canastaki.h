// Canasta's computer player: plain procedures the controller calls for a computer seat with an
// open decision (aiStep) and for every move any seat makes (observeMove). It decides by
// submitting moves exactly as the local player does; the flow carries them out. Level 1 is the
// beginner, 2 normal, 3 pro; the pro remembers what the others took, discarded and drew.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace canastaki {

// Acts for the current seat by the flow's step: 1 draw, 3 meld, 6 discard; nothing otherwise.
void aiStep();
// Every accepted move (kind 5: a card taken back from pile 12, value its slot there).
void observeMove(int32_t kind, int32_t a, int32_t value);
// The random move hands a seat its meld decision: the minimal first meld is planned first.
void planFirstMeld();
// The role for the random move: planFirstMeld, then aiStep.
void forcedMove();

// What urgency reports besides the number.
struct HandStats {
    int32_t wild = 0, jokers = 0, twos = 0;
    int32_t bestRank = 0;  // the natural rank not melded by the side held most often (the later wins ties)
    int32_t bestCount = 0;
};
// How urgently the seat should lay its points down: 0 calm .. 100 now.
int32_t urgency(int32_t seat, int32_t level, HandStats& stats);
// The seat's keep value of every hand card; the lowest is discarded (the first on ties).
int32_t keepValue(int32_t seat, int32_t level, int32_t position);
int32_t chooseDiscard(int32_t seat, int32_t level);
// The draw rule: the seat wants the discard pile.
bool wantsPile(int32_t seat, int32_t level);

}  // namespace canastaki
