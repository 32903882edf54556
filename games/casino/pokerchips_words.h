// The bet action words of the poker table (a seat's speech line is the chip table's setSeatSpeech).
#pragma once
#include <cstdint>
#include <string>

namespace pokerchips {

// The poker action word in the poker language: 0 raise (bet while nobody bet this round), 1 and 2
// call (check when the current seat has matched the bet), 3 fold, 4 all in, 5 raised, 6 called,
// 7 checked, 8 folded, 9 all in (done), 10 bet (done); any other the empty text.
std::string betActionText(int32_t action);

}  // namespace pokerchips
