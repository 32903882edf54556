// Inline short strings of the records that are written to disk as byte images:
// one length byte and N character bytes (CP1252), like the fields of the saved game.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "core/base/bytes.h"

template <int N>
struct ShortStr {
    static_assert(N >= 1 && N <= 255, "a short string holds 1..255 characters");
    uint8_t len = 0;
    char s[N] = {};

    // Stores the text, cut to N characters.
    void set(const std::string& text) {
        len = static_cast<uint8_t>(text.size() > N ? N : text.size());
        std::memset(s, 0, N);
        std::memcpy(s, text.data(), len);
    }
    std::string str() const { return std::string(s, len > N ? N : len); }
    bool empty() const { return len == 0; }
    static constexpr int bytes() { return N + 1; }

    // Byte image: the length, then all N bytes; characters past the length are written as zero.
    void encode(bytes::Writer& w) const {
        w.u8(len);
        for (int i = 0; i < N; ++i) w.u8(i < len ? static_cast<uint8_t>(s[i]) : 0);
    }
    // A length above N marks the record bad.
    void decode(bytes::Reader& r) {
        uint8_t n = r.u8();
        char buf[N];
        r.raw(buf, N);
        if (n > N) {
            r.fail("string length " + std::to_string(n) + " above " + std::to_string(N));
            return;
        }
        len = n;
        std::memset(s, 0, N);
        std::memcpy(s, buf, n);
    }
};
