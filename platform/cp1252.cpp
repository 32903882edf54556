#include "platform/cp1252.h"

namespace cp1252 {

namespace {

// 0x80..0x9F; the undefined slots keep their own value.
const uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

uint32_t codePoint(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

uint8_t fromCodePoint(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<uint8_t>(0x80 + i);
    return 0;
}

std::string toUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char c : text) appendUtf8(out, codePoint(c));
    return out;
}

std::string fromUtf8(const std::string& text) {
    std::string out;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        int more = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            more = 3;
        } else {
            out += '?';
            ++i;
            continue;
        }
        ++i;
        bool bad = false;
        for (int k = 0; k < more; ++k) {
            if (i >= n || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
            ++i;
        }
        if (bad) {
            out += '?';
            continue;
        }
        uint8_t b = fromCodePoint(cp);
        out += (b == 0 && cp != 0) ? '?' : static_cast<char>(b);
    }
    return out;
}

uint8_t toLower(uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') return byte + 32;
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return byte + 32;
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return byte + 16;
    if (byte == 0x9F) return 0xFF;
    return byte;
}

uint8_t toUpper(uint8_t byte) {
    if (byte >= 'a' && byte <= 'z') return byte - 32;
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 32;
    if (byte == 0x9A || byte == 0x9C || byte == 0x9E) return byte - 16;
    if (byte == 0xFF) return 0x9F;
    return byte;
}

std::string toUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(toUpper(static_cast<uint8_t>(c)));
    return out;
}

}  // namespace cp1252
