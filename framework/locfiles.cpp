#include "framework/locfiles.h"

#include <cstdlib>
#include <set>

#include "platform/cp1252.h"

namespace locfiles {

namespace {

// The line number of a place in the text, counted on from the place asked before: records come
// in order, so the text is counted once however many records it holds.
class LineCounter {
public:
    explicit LineCounter(const std::string& text) : text_(text) {}
    int lineAt(size_t pos, uint64_t& visited) {
        for (; counted_ < pos && counted_ < text_.size(); ++counted_, ++visited)
            if (text_[counted_] == '\n') ++line_;
        return line_;
    }

private:
    const std::string& text_;
    size_t counted_ = 0;
    int line_ = 1;
};

// One field from `pos`; false when the file ended before the field began. A line feed ends a
// field as a carriage return does, except the one completing a CR LF pair, which is dropped.
bool readField(const std::string& text, size_t& pos, std::string& out, uint64_t& visited) {
    out.clear();
    if (pos < text.size() && text[pos] == '\n' && pos > 0 && text[pos - 1] == '\r') ++pos;
    if (pos >= text.size()) return false;
    while (pos < text.size()) {
        ++visited;
        char c = text[pos++];
        if (c == '#' || c == '\r' || c == '\n') break;
        out += c;
    }
    return true;
}

}  // namespace

bool readNumber(const std::string& field, int32_t& out) {
    std::string s;
    for (char c : field)
        if (c != '\r' && c != '\n') s += c;
    if (s.empty()) {
        out = -1;
        return true;
    }
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size() || s.size() - i > 9) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10));
    return true;
}

int32_t messageKind(const std::string& word) {
    if (word == "mb_okeula") return 2;
    if (word == "mb_yesno") return 4;
    return 0;
}

Parsed parse(const std::string& text, int fieldCount, int numberField) {
    Parsed result;
    LineCounter lines(text);
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos, ++result.charactersVisited;
        if (pos >= text.size()) break;
        const int line = lines.lineAt(pos, result.charactersVisited);
        Record record(fieldCount);
        bool complete = true;
        for (int f = 0; f < fieldCount; ++f) {
            if (!readField(text, pos, record[f], result.charactersVisited)) {
                complete = false;
                break;
            }
        }
        if (!complete) {
            result.problems.push_back("line " + std::to_string(line) + ": the record ends early");
            break;
        }
        int32_t number = 0;
        if (numberField >= 0 && !readNumber(record[numberField], number)) {
            result.problems.push_back("line " + std::to_string(line) + ": \"" + record[numberField] +
                                      "\" is not a number");
            continue;
        }
        result.records.push_back(std::move(record));
    }
    return result;
}

std::vector<std::string> validate(const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    auto problem = [&](size_t record, const std::string& why) {
        problems.push_back(name + " record " + std::to_string(record + 1) + ": " + why);
    };
    auto longer = [&](size_t record, const std::string& field, size_t limit, const char* what) {
        if (field.size() > limit)
            problem(record, std::string(what) + " has " + std::to_string(field.size()) + " characters, more than " +
                                std::to_string(limit));
    };
    if (name == "fragments.txt") {
        Parsed p = parse(text, kFragmentFields, 1);
        problems = p.problems;
        if (p.records.size() > kFragmentSlots)
            problems.push_back(name + ": " + std::to_string(p.records.size()) + " records, more than " +
                               std::to_string(kFragmentSlots));
        std::set<std::string> keys;
        for (size_t i = 0; i < p.records.size(); ++i) {
            const Record& r = p.records[i];
            if (r[0].empty()) problem(i, "empty key");
            longer(i, r[0], 32, "the key");
            longer(i, r[2], 128, "the German text");
            longer(i, r[3], 128, "the second-language text");
            if (!r[0].empty() && r[0][0] == '*' && i >= kPatternSlots)
                problem(i, "the pattern " + r[0] + " stands after the first 41 records and is never applied");
            if (!keys.insert(r[0]).second) problem(i, "the key " + r[0] + " is there twice");
        }
    } else if (name == "messages.txt") {
        Parsed p = parse(text, kMessageFields, 1);
        problems = p.problems;
        if (p.records.size() > kMessageSlots)
            problems.push_back(name + ": " + std::to_string(p.records.size()) + " records, more than " +
                               std::to_string(kMessageSlots));
        std::set<int32_t> ids;
        for (size_t i = 0; i < p.records.size(); ++i) {
            const Record& r = p.records[i];
            if (r[0] != "mb_ok" && r[0] != "mb_okeula" && r[0] != "mb_yesno") problem(i, "unknown kind " + r[0]);
            int32_t id = 0;
            readNumber(r[1], id);
            if (id < 1) problem(i, "missing id");
            if (!ids.insert(id).second) problem(i, "the id " + std::to_string(id) + " is there twice");
            longer(i, r[2], 32, "the German title");
            longer(i, r[3], 255, "the German text");
            longer(i, r[4], 32, "the second-language title");
            longer(i, r[5], 255, "the second-language text");
        }
    } else if (name == "c_dialogs.txt") {
        Parsed p = parse(text, kDialogFields, 0);
        problems = p.problems;
        for (size_t i = 0; i < p.records.size(); ++i) {
            const Record& r = p.records[i];
            if (r[1].empty() || r[1] == "_") problem(i, "empty German text");
            bool entry = !r[1].empty() && r[1][0] == '_';
            // List entries keep 255 characters; a caption keeps 1,020 in its string block.
            longer(i, r[2], entry ? 255 : 1020, "the translation");
        }
    } else {
        problems.push_back(name + ": not a localisation file");
    }
    return problems;
}

bool sourceToData(const std::string& utf8, std::string& out, std::string* error) {
    out.clear();
    int line = 0;
    size_t start = 0;
    while (start < utf8.size()) {
        ++line;
        size_t end = utf8.find('\n', start);
        std::string piece = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? utf8.size() : end + 1;
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (piece.empty() || piece.rfind("//", 0) == 0) continue;  // notes for the translator
        std::string converted = cp1252::fromUtf8(piece);
        if (cp1252::toUtf8(converted) != piece) {
            if (error) *error = "line " + std::to_string(line) + ": a character has no Windows-1252 form";
            return false;
        }
        out += converted + "\r\n";
    }
    return true;
}

}  // namespace locfiles
