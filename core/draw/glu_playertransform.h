// The model-view of a seat's label plane: the table camera, lifted and tilted towards the
// viewer, then the seat's pose (its animated pose while the pile moves). Name plates, speech
// bubbles and chat bubbles are drawn in it.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace glu {

// Table units per GL unit in the label plane.
constexpr float kLabelUnits = 502;

// Loads the camera and applies the seat's label transform. Blackjack's plates stand as seat 1's,
// each turned back towards the viewer by its seat angle (glu_playertransform.cpp).
void playerTransform(int32_t seat);
// The same at another pose of the seat (a chat bubble's, glu::getBubblePose).
void playerTransformAt(int32_t seat, const TPose& pose);

}  // namespace glu
