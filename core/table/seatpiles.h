// Each seat's own pile on the cloth (the tricks it won, the books or pairs it laid down), kept
// where the player sees it in every window shape and card size.
#pragma once
#include <cstdint>

namespace tableview {

// Moves the piles first .. first + playerCount - 1 (seat s's is first + s - 1) from the places
// the table gave them to the nearest places whose cards lie wholly inside the window, clear of
// every seat's name plate and portrait and of the piles placed before. A pile already clear
// keeps its place.
void keepSeatPilesInWindow(int32_t first);

}  // namespace tableview
