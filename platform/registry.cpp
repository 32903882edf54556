#include "platform/registry.h"

#include "platform/cp1252.h"
#include "platform/files.h"

namespace platform {

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(cp1252::toLower(static_cast<uint8_t>(c)));
    return out;
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

}  // namespace

RegistryLookup registryRead(const std::string& path, const std::string& key, const std::string& name,
                            std::string& value) {
    value.clear();
    if (files::fileSize(path) > kMaxKeyFileBytes) return RegistryLookup::TooLarge;
    std::string text;
    if (!files::readText(path, text)) return RegistryLookup::NoKey;
    // It may have grown between the two looks.
    if (text.size() > static_cast<size_t>(kMaxKeyFileBytes)) return RegistryLookup::TooLarge;
    const std::string wantedKey = lower(key), wantedName = lower(name);
    bool inKey = false, keyFound = false;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            inKey = lower(trim(line.substr(1, line.size() - 2))) == wantedKey;
            keyFound = keyFound || inKey;
            continue;
        }
        if (!inKey) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string n = trim(line.substr(0, eq));
        if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
        if (lower(n) != wantedName) continue;
        std::string v = trim(line.substr(eq + 1));
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        value = v;
        return RegistryLookup::Found;
    }
    return keyFound ? RegistryLookup::NoValue : RegistryLookup::NoKey;
}

}  // namespace platform
