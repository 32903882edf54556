// The card pictures as the table drawing uses them: GL texture ids of the faces of the chosen
// deck, its back and blank face, and the card size in table units. The shell fills them when it
// loads the card design; until then every id is 0 (a card draws no colour but still takes part
// in depth and picking).
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

namespace glu {

// [suit 1..4][rank code 1..14].
extern Arr1<Arr1<int32_t, 14>, 4> cardFaceTextures;
// The chosen back design and the deck's blank face (shown for a face that must stay hidden).
extern int32_t cardBackTexture;
extern int32_t cardBlankTexture;
// The card model size handed to glu::drawCard.
extern int32_t cardWidth;
extern int32_t cardHeight;

}  // namespace glu
