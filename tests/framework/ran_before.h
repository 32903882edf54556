// The settings folder of a program that has run before, as the framework tests start from it.
#pragma once

#include <string>

#include "platform/files.h"

namespace ranbefore {

// The shipped options with the mark the first run leaves in them ("second" for "first"): no
// first-start test is asked for, and no damaged settings file is logged.
inline bool writeOptions(const std::string& shipped, const std::string& to) {
    std::string text;
    if (!files::readText(shipped, text)) return false;
    const std::string first = "|first|";
    const size_t at = text.find(first);
    if (at == std::string::npos) return false;
    text.replace(at, first.size(), "|second|");
    return files::writeTextAtomic(to, text);
}

}  // namespace ranbefore
