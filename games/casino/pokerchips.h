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

}  // namespace pokerchips
