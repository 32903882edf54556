// The animation step: once per frame it measures the frame time, advances the poses of seats
// and piles and moves every flying card one step along its path (glu_paths.h); a card whose
// progress reaches 1 lands and its arrival runs (glu_moves.h). The lift of a raised hand card
// and the shuffle flourish of the stock share the step.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace glu {

// Milliseconds since the previous animation step, and the tick count of that step.
extern uint32_t frameTicks;
extern uint32_t previousTicks;
// 1 / (frames per second) / 10: a speed of s finishes a flight in 10 / s seconds. 0 in a frame
// whose measured rate is 0.1 or below (no frame measured yet): nothing advances then.
extern float frameFactor;

// One animation step (the shell's main step calls it every frame). It steps the cards of the
// list of cards in flight only, in the order of a walk over the piles: the seats (each record,
// then its display copy) and then the table piles, each from its first slot up.
void stepAnimation();

// Every queued card lands now, oldest first, with its arrival, as if its flight had run to its
// end; a landing that queues further moves lands those too. A save calls it: a record holds where
// each card lies, never a flight, so a card still in the air would be lost to a load. The
// completed moves stay for the frame's arrivals (glu_moves.h).
void landFlights();

// The list of cards in flight: a slot of a pile, which stands for that place in the pile's record
// and in its display copy (the table layout copies a seat's record into its display copy). A card
// starts to fly only through glu.movecard and the card lifts, and they put it here; code that
// sets a card flying by hand must too. The step takes a slot out once neither card there flies.
void addFlight(int32_t pile, int32_t index);
bool inFlightList(int32_t pile, int32_t index);
// One step of a seat's or pile's pose animation; both poses are copied into the display copy.
void stepPilePose(int32_t id);
// One step of one card record (it may lie in the display copy).
void stepCardFlights(TCard& card);
// Lands one flying card now, with its arrival, as if its flight had run to its end.
void landCard(TCard& card);

// The card record a flight interpolates from (role 0) or to (role 1). An index outside 1..200
// gives an empty record; a negative pile reads the display copy. While the meld table shows its
// rows, a card of pile 12 takes its display block and code from its row.
void cardPoseFor(int32_t pile, int32_t index, int32_t role, TCard& out);

// The pose of seat or pile id: the current pose while its pose animation runs (a negative id:
// the display copy's), else the base pose. While the meld table shows its rows, 12 and -12 give
// the pose of the row of card `index` of pile 12. An id outside -20..20, or 0, shows
// "ozk_getplayerpos:illegal playerid" and gives a zero pose.
void ozk_getplayerpos(int32_t id, int32_t index, TPose& out);

}  // namespace glu
