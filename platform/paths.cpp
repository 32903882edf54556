#include "platform/paths.h"

#include <vector>

#include "platform/cp1252.h"
#include "platform/files.h"

namespace paths {

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(cp1252::toLower(static_cast<uint8_t>(c)));
    return out;
}

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

std::string clean(const std::string& programName) {
    std::string out;
    for (char c : programName) {
        char d = (c == '\\') ? '/' : c;
        if (d == '/' && (out.empty() || out.back() == '/')) continue;
        out += d;
    }
    return out;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + (b.front() == '/' ? b.substr(1) : b);
    return a + (b.front() == '/' ? b : "/" + b);
}

std::string resolve(const std::string& programName) { return resolveBelow(std::string(), programName); }

std::string resolveBelow(const std::string& base, const std::string& programName) {
    std::string path = clean(programName);
    auto below = [&](const std::string& p) { return base.empty() ? p : join(base, p); };
    if (path.empty() || files::exists(below(path))) return below(path);
    std::string lowered = lower(path);
    if (files::exists(below(lowered))) return below(lowered);
    // One component at a time, matching names without regard to case.
    std::string built;
    for (const std::string& part : split(path)) {
        std::string next = built.empty() ? part : built + "/" + part;
        if (!files::exists(below(next))) {
            std::string want = lower(part);
            bool found = false;
            std::string folder = built.empty() ? (base.empty() ? "." : base) : below(built);
            for (const std::string& name : files::listDir(folder)) {
                if (lower(name) == want) {
                    next = built.empty() ? name : built + "/" + name;
                    found = true;
                    break;
                }
            }
            if (!found) return below(path);
        }
        built = next;
    }
    return below(built);
}

std::string folderOf(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

std::string fileNameOf(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string extensionOf(const std::string& path) {
    std::string name = fileNameOf(path);
    size_t p = name.find_last_of('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

}  // namespace paths
