// Large blocks that cost memory only where they are written: address space is taken from the
// system in one piece, each page becomes memory when first written, and the whole block goes back
// to the system at once. For stores filled from the front that are seldom filled to the end.
#pragma once
#include <cstddef>

namespace platform {

// Reserves bytes of address space that read as zero; nullptr when the system refuses.
void* reservePages(size_t bytes);
// Ends a reservation of reservePages (nullptr: nothing).
void releasePages(void* base, size_t bytes);
// The bytes of a reservation that are memory now (whole pages).
size_t residentBytes(const void* base, size_t bytes);

}  // namespace platform
