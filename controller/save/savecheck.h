// Checked reading of the values of a saved game: every number that is later used as a count,
// an index, a seat or a card is tested against its range here, and the first value out of
// range marks the whole record bad with a reason the load reports.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/bytes.h"
#include "core/cards/cards.h"

namespace savecheck {

// Marks the record bad unless lo <= value <= hi; answers the value unchanged.
inline int32_t within(bytes::Reader& r, int32_t value, int32_t lo, int32_t hi, const char* what) {
    if (value < lo || value > hi)
        r.fail(std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(lo) + ".." +
               std::to_string(hi));
    return value;
}

inline int32_t i32(bytes::Reader& r, int32_t lo, int32_t hi, const char* what) {
    return within(r, r.i32(), lo, hi, what);
}
inline int16_t i16(bytes::Reader& r, int16_t lo, int16_t hi, const char* what) {
    return static_cast<int16_t>(within(r, r.i16(), lo, hi, what));
}
inline uint8_t u8(bytes::Reader& r, uint8_t hi, const char* what) {
    return static_cast<uint8_t>(within(r, r.u8(), 0, hi, what));
}

// A card code: rank 0 (none) .. Joker, suit 0 (none) .. 6.
inline TCardCode card(bytes::Reader& r, const char* what) {
    TCardCode c = TCardCode::fromRaw(r.u32());
    if (c.rank < 0 || c.rank > kRankJoker || c.suit < 0 || c.suit > 6)
        r.fail(std::string("bad card in ") + what);
    return c;
}

}  // namespace savecheck
