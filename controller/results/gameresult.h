// What a game's end routine hands to the result sheet.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

struct TGameResult {
    uint8_t skip = 0;              // non-zero: show the result only (nothing is booked)
    int32_t winner = 0;            // winning seat 1..7, 0 nobody
    Arr1<int32_t, 7> points = {};  // this game's points per seat (signed)
    std::string text;              // the one-line result; the score list's column text
    std::string text2;             // a second text, read only by the game's own resultText
};
