// Names cards in tests by their codes: "K4" is suit Kreuz (1), rank code 4 (the Jack).
// Letters: K Kreuz, P Pik, H Herz, C Karo; the rank is the rank code, not a face value
// (7 is the 10, 8 the Ace, 9..13 the 2..6, 14 the Joker). "K4#2" gives the card id 2.
#pragma once
#include <string>
#include <vector>

#include "core/cards/cards.h"

namespace testsupport {

TCardCode card(const std::string& name);
// A list of cards from names separated by blanks.
THand hand(const std::string& names);
// The names of the list's cards, separated by blanks (ids shown as "#n" when showIds).
std::string names(const THand& hand, bool showIds = false);
std::string name(TCardCode c, bool showId = false);
// The names of the cards in the seat or pile `pile` of the table, from its first card on.
std::string pileNames(int32_t pile);

}  // namespace testsupport
