// The raw dialog record: one whole dialog as 52,664 little-endian bytes (elements of 320 bytes).
// A saved game keeps the table panel's dialog this way in its companion file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ozkrecords.h"

namespace dialogrecord {

constexpr size_t kElementBytes = 320;
constexpr size_t kDialogBytes = 52664;
constexpr size_t kElementsOffset = 32;

// The dialog's byte image. The draw callback is never written (its bytes are zero).
std::vector<uint8_t> encode(const TOZKDialog& dialog);

// Reads a byte image into `out` and checks everything a later use relies on: the exact size,
// element count, link counts, links and owners within the dialog, known kinds, string lengths,
// focus fields within the dialog and a parent that is -1 (none), 0 or a dialog up to dialogCount. On failure `out` may
// be half written and *error says why; callers decode into a scratch record.
bool decode(const std::vector<uint8_t>& data, int32_t dialogCount, TOZKDialog& out, std::string* error);

}  // namespace dialogrecord
