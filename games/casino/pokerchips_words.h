// The words of the poker table that need no chips: a seat's speech line and the bet action words.
#pragma once
#include <cstdint>
#include <string>

namespace pokerchips {

// The seat's speech line (cut to 150 characters); its age starts again.
void setSeatSpeech(int32_t seat, const std::string& text);
// The poker action word in the poker language: 0 raise (bet while nobody bet this round), 1 and 2
// call (check when the current seat has matched the bet), 3 fold, 4 all in, 5 raised, 6 called,
// 7 checked, 8 folded, 9 all in (done), 10 bet (done); any other the empty text.
std::string betActionText(int32_t action);

}  // namespace pokerchips
