#include "tools/namecheck/namelist.h"

#include <set>

#include "platform/cp1252.h"

namespace namelist {

bool build(const std::string& utf8, std::string& out, std::string* error) {
    out.clear();
    std::set<std::string> seen;
    size_t start = 0;
    int line = 0;
    while (start < utf8.size()) {
        ++line;
        size_t end = utf8.find('\n', start);
        std::string name = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? utf8.size() : end + 1;
        while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(0, 1);
        if (name.empty() || name.rfind("//", 0) == 0) continue;
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        const std::string bytes = cp1252::fromUtf8(name);
        if (cp1252::toUtf8(bytes) != name) return fail("a character has no Windows-1252 form");
        if (name.find('#') != std::string::npos) return fail("\"#\" would split the name");
        // The program compares upper-cased, so "Ute" and "UTE" are the same name.
        if (!seen.insert(cp1252::toUpper(bytes)).second) return fail(name + " is there twice");
        out += bytes + "#";
    }
    return true;
}

}  // namespace namelist
