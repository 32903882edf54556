// A tutorial script: the steps of one lesson as the player reads them from its text file, and the
// chapter headings the tutorial menu looks for.
//
// The file is a run of '#'-ended fields in pairs: a code field (kind digit, then up to two
// parameter digits; leading non-digits are skipped, so the line breaks between steps may stand
// there) and a text field kept as it stands. A '|' is dropped anywhere; a '/' drops itself and
// the rest of its line up to and including the carriage return.
//
// Reading refuses what cannot be a script, with the reason and nothing half-read kept: a missing
// file, a code field without a digit, a text field the file ends in, more steps than the table
// holds. A file may end in blanks and line breaks after its last '#'.
#pragma once
#include <cstdint>
#include <string>

#include "core/base/arr1.h"

namespace tutorial {

// One step: its kind 0..9, two parameters (a digit 1..9, 255 when the script gives none) and its
// text (a message, cards, a file name, a condition or a command, by kind).
struct tTutAbschnitt {
    uint8_t kind = 0;
    uint8_t a = 0;
    uint8_t b = 0;
    std::string text;
};

constexpr int32_t kMaxSteps = 351;
constexpr uint8_t kNoParam = 255;

struct Script {
    ArrRange<tTutAbschnitt, 0, kMaxSteps - 1> steps{};
    int32_t count = 0;
};

// Reads script text (its 8-bit bytes). False with the reason (the step counted from 1) when it is
// no script; `out` is then left as it was.
bool parseScript(const std::string& bytes, Script& out, std::string& error);
// Reads a script file; a missing or unreadable file is refused the same way.
bool readScriptFile(const std::string& path, Script& out, std::string& error);

// The parameter as the steps use it: a digit, or -1 when the script gives none.
inline int32_t signedParam(uint8_t p) {
    return p == kNoParam ? -1 : p;
}

// The first step from index 1 on whose text starts with the prefix; 0 when none.
int32_t findChapter(const Script& s, const std::string& prefix);
// That step's text cut before the character in front of its first '%' (whole without '%');
// empty when no step matches.
std::string chapterTitle(const Script& s, const std::string& prefix);

}  // namespace tutorial
