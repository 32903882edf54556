// Picking: the table drawn once more in GL selection mode around the mouse, and the hit names
// turned into the picked object, pile and slot (the state in core/table/glu_picking.h).
#pragma once
#include <cstdint>

namespace glu {

// What lies under the window pixel (x, y), y counted from the top. The picking frame runs only
// while a human seat may act (draw or play); in every case the table's projection is loaded
// again afterwards. Returns the new pickedObject.
int32_t pickObject(int32_t x, int32_t y);

// Where the picking frame's hits are found: on the CPU (the program's way; Mesa's selection mode
// keeps memory from every pass), or in GL's own selection mode, which the CPU's answers are
// checked against and through which tests script hits on a recording table.
enum class Selection { cpu, gl };
void setSelection(Selection s);

}  // namespace glu
