// Whole numbers written as text, as the program reads them from its own files and fields.
#pragma once
#include <cstdint>
#include <string>

namespace decimal {

// The text as a whole number: an optional sign and decimal digits, nothing else, within the
// int32 range. False (out unchanged) for anything else, the empty text included.
bool parseInt32(const std::string& text, int32_t& out);

}  // namespace decimal
