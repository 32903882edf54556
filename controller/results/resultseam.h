// Where a finished game's result goes: the result sheet (TCG.showGameResult) registers itself
// here when it is built. Without one nothing is booked or shown: the game is marked as over
// (phase 5) and its result is kept as the last result, so a caller can still read it.
#pragma once

#include "controller/results/gameresult.h"

namespace resultseam {

class Sheet {
public:
    virtual ~Sheet() = default;
    // Books and shows the end of a game (showAlways: even a result marked to skip).
    virtual void showGameResult(const TGameResult& result, bool showAlways) = 0;
};

// Registers the sheet (nullptr: none). Returns the previous one.
Sheet* setSheet(Sheet* sheet);

// Hands the result on; without a sheet: phase := 5 and the result is kept.
void showGameResult(const TGameResult& result, bool showAlways);
// The result handed on last (an empty result before the first).
const TGameResult& lastResult();

}  // namespace resultseam
