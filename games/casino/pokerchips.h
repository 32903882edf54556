// The chip table of the chip games (Poker, Blackjack and "17 und 4"): so far the money text that
// every amount on screen goes through. One chip unit is worth 25 euros or dollars, or 2 cents.
#pragma once
#include <cstdint>
#include <string>

namespace pokerchips {

// The money shows in cents: Poker runs with its currency mode 1, or Blackjack or "17 und 4" with
// theirs.
bool isCentsMode();
// The display text of an amount of chip units in the running game's currency (Blackjack's while
// Blackjack or "17 und 4" runs, else Poker's): "100 €", "6 ct", "1,02 €", "$" + chr(26) + "100";
// with plusSign a positive amount gets "+", a negative one always "- " in front.
std::string moneyText(int32_t amount, bool plusSign);

// A repeatable scatter value of three whole numbers: the same arguments always give the same
// value, so a scattered stack is drawn alike in every frame. The value lies in (-1, 1): the
// remainder behind it keeps the sign of the sum it is taken from.
float pseudoRandom(int32_t a, int32_t b, int32_t c);

}  // namespace pokerchips
