#include "tools/loctext/sources.h"

#include <cctype>
#include <map>

#include "platform/files.h"
#include "platform/paths.h"

namespace loctext {

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

bool isRecord(const std::string& line) {
    return !line.empty() && line.rfind("//", 0) != 0;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string stem(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::vector<std::string> folderSources(const std::string& root, const std::string& name) {
    const std::string folder = paths::join(root, "tools/loctext/texts/" + stem(name));
    std::vector<std::string> out;
    if (!files::isDirectory(folder)) return out;
    for (const std::string& f : files::listDir(folder))
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".txt") == 0) out.push_back(paths::join(folder, f));
    return out;
}

bool joinSources(const std::string& name, const std::vector<Source>& sources, const DialogResolver& resolve,
                 std::string& out, std::string* error) {
    const bool dialogs = name == "c_dialogs.txt";
    const bool fragments = name == "fragments.txt";
    const bool messages = name == "messages.txt";
    std::string patterns, rest;
    std::map<std::string, std::string> seen;  // key or message id -> where it stands first
    // The Doppelkopf rules dialog's network copy has the same elements, but the program translates
    // only the product game's copy along with its original: the copy gets the caption records again.
    int32_t original = 0, copy = 0;
    if (dialogs && resolve) {
        std::string why;
        if (!resolve("dia_regeln[gtDoppelkopf]", original, &why) || !resolve("di_dokoRegeln", copy, &why))
            original = copy = 0;
    }
    std::string copied;
    int32_t current = 0;
    for (const Source& source : sources) {
        bool haveDialog = false;
        int lineNo = 0;
        for (std::string line : lines(source.text)) {
            ++lineNo;
            auto failHere = [&](const std::string& why) {
                if (error) *error = source.path + " line " + std::to_string(lineNo) + ": " + why;
                return false;
            };
            if (dialogs && isRecord(line)) {
                const size_t hash = line.find('#');
                const std::string field = line.substr(0, hash);
                if (field.empty()) {
                    // An empty dialog reaching back into another file would depend on the file order.
                    if (!haveDialog) return failHere("the first record names no dialog");
                } else if (!isNumber(field)) {
                    int32_t number = 0;
                    std::string why;
                    if (!resolve) return failHere("the dialog name " + field + " needs the dialog catalogue");
                    if (!resolve(field, number, &why) || number <= 0)
                        return failHere("the dialog name " + field + " does not resolve" +
                                        (why.empty() ? std::string() : ": " + why));
                    line = std::to_string(number) + (hash == std::string::npos ? "" : line.substr(hash));
                }
                if (!field.empty()) current = std::stoi(line.substr(0, line.find('#')));
                haveDialog = true;
                const size_t fields = line.find('#');  // the number may have replaced a name
                // List entries are one store shared by both dialogs: translated once, both show it.
                if (original > 0 && current == original && fields != std::string::npos &&
                    line.compare(fields, 2, "#_") != 0)
                    copied +=
                        (copied.empty() ? std::to_string(copy) : std::string()) + line.substr(fields) + "\n";
            }
            if ((fragments || messages) && isRecord(line)) {
                // Two shares giving the same key a text each: only the first would ever be read.
                const size_t hash = line.find('#');
                std::string id = line.substr(0, hash);
                if (messages) {
                    const size_t next = hash == std::string::npos ? hash : line.find('#', hash + 1);
                    id = hash == std::string::npos ? std::string() : line.substr(hash + 1, next - hash - 1);
                }
                const std::string here = source.path + " line " + std::to_string(lineNo);
                auto [it, fresh] = seen.emplace(id, here);
                if (!fresh)
                    return failHere((messages ? "the message " : "the key ") + id + " is also in " +
                                    it->second);
            }
            (fragments && isRecord(line) && line[0] == '*' ? patterns : rest) += line + "\n";
        }
    }
    out = patterns + rest + copied;
    return true;
}

bool readSources(const std::string& root, const std::string& name, const DialogResolver& resolve,
                 std::string& out, std::string* error) {
    std::vector<Source> sources;
    std::vector<std::string> paths = {paths::join(root, "tools/loctext/texts/" + name)};
    for (const std::string& p : folderSources(root, name))
        paths.push_back(p);
    for (const std::string& p : paths) {
        Source s{p, {}};
        if (!files::readText(p, s.text, error)) return false;
        sources.push_back(std::move(s));
    }
    return joinSources(name, sources, resolve, out, error);
}

}  // namespace loctext
