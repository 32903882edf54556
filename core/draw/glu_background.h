// The clear colour behind the table: the environment's background grey.
#pragma once
#include <cstdint>

namespace glu {

// Clears to the grey (g/99, g/99, g/99) with alpha 0: "param.txt"'s gray value after it is read,
// 0 for a picking frame.
void setBackgroundGrey(int32_t g);

}  // namespace glu
