// The bridge between a pile's card records and its card list.
// (The Skat game adds its own routines to this unit; these two belong to the card core.)
#pragma once

namespace skat {

// hand := the pile's cards in slot order, each with its id set to its slot (1..count).
void rebuildHandList(int pile);
// count := hand.anz and each card record's code := the list entry; pose, card id and flight stay
// with the records, so after a sort the faces change places while the records stay where they lie.
void writeHandList(int pile);

}  // namespace skat
