// The chip table of the chip games (Poker, Blackjack and "17 und 4"): money is a set of chips
// lying in stacks at chip seats, and a seat's money is the sum of its chips. This header holds the
// chip types and their conversions, the money text every amount on screen goes through, and the
// repeatable scatter value; the seats and stacks are in pokerchips_table.h, where each chip rests
// in pokerchips_layout.h, and how chips move in pokerchips_anim.h.
//
// One chip unit is worth 25 euros or dollars, or 2 cents.
#pragma once
#include <cstdint>
#include <string>

namespace pokerchips {

// --- Chip types -----------------------------------------------------------------------------------

// A chip type (TChipType): 0..4 the denominations 1, 4, 20, 40, 200; 5 none (in freeChips: all
// types together); 6 the special chips, the table markers of poker.
using TChipType = uint8_t;
enum : TChipType {
    kChip1 = 0,
    kChip4 = 1,
    kChip20 = 2,
    kChip40 = 3,
    kChip200 = 4,
    kChipNone = 5,
    kChipSpecial = 6,
};
// The amount a move names a special chip by.
constexpr int32_t kSpecialAmount = -111;

// The denomination of a type in units (0 for none and the special chips).
int32_t chipValue(TChipType type);
// The type of a denomination; the special chips' -111 gives 6, any other amount 5.
TChipType chipTypeOfValue(int32_t amount);
// The chip number of stack ids and chip actions: types 0..4 are 1..5, 6 is 10, anything else 0.
int32_t chipTypeToNumber(TChipType type);
// The type of a chip number; a number not in the table gives 5.
TChipType chipNumberToType(int32_t number);
// The next smaller denomination (4, 3, 2, 1, 0, then 5 none) and the next larger one.
TChipType lowerChipType(TChipType type);
TChipType higherChipType(TChipType type);

// --- The running game ------------------------------------------------------------------------------

// Poker or Blackjack (which also runs "17 und 4") runs.
bool isChipGame();
// The money shows in cents: Poker runs with its currency mode 1, or Blackjack or "17 und 4" with
// theirs.
bool isCentsMode();

// --- Money text ------------------------------------------------------------------------------------

// The display text of an amount of chip units in the running game's currency (Blackjack's while
// Blackjack or "17 und 4" runs, else Poker's): "100 €", "6 ct", "1,02 €", "$" + chr(26) + "100";
// with plusSign a positive amount gets "+", a negative one always "- " in front.
std::string moneyText(int32_t amount, bool plusSign);

// --- Scatter ---------------------------------------------------------------------------------------

// A repeatable scatter value of three whole numbers: the same arguments always give the same
// value, so a scattered stack is drawn alike in every frame. The value lies in (-1, 1): the
// remainder behind it keeps the sign of the sum it is taken from.
float pseudoRandom(int32_t a, int32_t b, int32_t c);

}  // namespace pokerchips
