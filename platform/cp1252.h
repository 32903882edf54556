// Conversion between the program's Windows-1252 text and UTF-8 at the edges
// (file-system paths, typed text, the window title, terminal output).
#pragma once
#include <cstdint>
#include <string>

namespace cp1252 {

// CP1252 bytes to UTF-8. The five bytes CP1252 leaves undefined pass as their Latin-1 code points.
std::string toUtf8(const std::string& text);
// UTF-8 to CP1252; a character CP1252 cannot hold becomes '?', malformed bytes become '?'.
std::string fromUtf8(const std::string& text);
// The Unicode code point of one CP1252 byte.
uint32_t codePoint(uint8_t byte);
// The CP1252 byte of a code point, or 0 when there is none (code point 0 itself gives 0 too).
uint8_t fromCodePoint(uint32_t cp);
// Lower case of one CP1252 byte (ASCII and the accented Latin letters).
uint8_t toLower(uint8_t byte);
// Upper case of one CP1252 byte, the inverse of toLower ('ß' has no capital and stays).
uint8_t toUpper(uint8_t byte);
// A whole text in upper case, byte by byte.
std::string toUpper(const std::string& text);

}  // namespace cp1252
