// Small helpers of the rules dialogs: re-enabling a dialog's elements, telling a rules dialog's
// game type from its number, and the icon layout of the Zib-Zib and Schwimmen tables.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

class TOZKFramework;

namespace Unit1 {

// Enables dialog d's elements again: element 1 always; an element 777 wide is hidden; the others
// are enabled except "Zurück" and the tail of the Rommé and Poker rules dialogs (their own
// handlers enable those). `enable` is not consulted: every caller gets the same result.
void endis(TOZKFramework& app, int32_t d, bool enable);

// A table of dialog or element numbers by game type; index 18 stands for "no game".
template <int Hi>
using GameTable = ArrRange<int32_t, 0, Hi>;

// Whether value is one of the table's entries.
template <int Hi>
bool isinga(int32_t value, const GameTable<Hi>& table) {
    for (int i = 0; i <= Hi; ++i)
        if (table[i] == value) return true;
    return false;
}

// The index of value in the table (the first one that holds it). A value that is in none: 8 when
// it is one of the two dialog numbers right after the Poker rules dialog (its sub-dialogs), else 18.
template <int Hi>
uint8_t getga(int32_t value, const GameTable<Hi>& table) {
    for (int i = 0; i <= Hi; ++i)
        if (table[i] == value) return static_cast<uint8_t>(i);
    if (value == table[8] + 1 || value == table[8] + 2) return 8;
    return 18;
}

// The special-function icons of the table HUD.
void zzswIconPos();

}  // namespace Unit1
