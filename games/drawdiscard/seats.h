// What the card games of one human against computer seats do alike with their seats at a new
// match: portraits for the computer seats, and the names the table and the save show.
#pragma once
#include <cstdint>

namespace seats {

// The entry of the portrait choices that stands for a portrait drawn at random.
constexpr int32_t kRandomPortrait = 10;

// Outside a session, seat 1 wears the portrait its player chose (one drawn at random when he
// chose none in particular); in a session, or with no choice to ask, it keeps its portrait.
void assignOwnPortrait();
// assignOwnPortrait, then every computer seat (2..n) gets a portrait no earlier seat shows, and
// that portrait's name.
void assignRandomPortraits(int32_t n);
// Seats 1..n: the names into the saved name list and the plates' texts, with the plate style
// each portrait's picture wants.
void copySeatNames(int32_t n);

// After a load or a rebuilt table: every pile's display copy stands where its record stands.
void copyPosesToDisplay();
// The table panel's 25 status elements shown again after a load.
void showStatusElements();

}  // namespace seats
