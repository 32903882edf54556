// Rommé cards in tests by suit letter and face: "H5" the 5 of Herz, "P10", "KJ", "CA" (K Kreuz,
// P Pik, H Herz, C Karo), "KX" the joker of Kreuz; "#n" gives the card id n ("H9#7").
#pragma once
#include <string>

#include "core/cards/cards.h"

namespace rommetest {

TCardCode rc(const std::string& name);
// A list from names separated by blanks.
THand rl(const std::string& names);
// The names of a list (ids as "#n" when showIds).
std::string rn(const THand& list, bool showIds = false);
// Puts the cards into a seat or pile of the table, slot 1 on.
void putCards(int32_t pile, const std::string& names);
// Opens a meld row of these cards on the table for the owner (pile 12 grows); answers the row.
int32_t layRow(int32_t owner, const std::string& names);

}  // namespace rommetest
