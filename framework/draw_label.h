// Line breaking of label texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The lines of a label wrapped at round(wrapWidth / 1.3) characters: a line is cut at the last
// blank up to that position that is not followed by chr(128) or "$" (at the position when there
// is none), and a carriage return before the cut ends the line there. A wrap width under one
// character still moves on by one character a line.
std::vector<std::string> labelLines(const std::string& text, int32_t wrapWidth);

}  // namespace ui
