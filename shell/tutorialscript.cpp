#include "shell/tutorialscript.h"

#include <memory>

#include "platform/files.h"

namespace tutorial {

namespace {

// Reads the script's characters with the '|' and the comments taken out.
class FieldReader {
public:
    explicit FieldReader(const std::string& bytes) : s_(bytes) {}

    bool atEnd() const { return pos_ >= s_.size(); }

    // The characters up to the next '#' (which is consumed). False when the file ended first;
    // `field` then holds what was read.
    bool next(std::string& field) {
        field.clear();
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '#') return true;
            if (c == '|') continue;
            if (c == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\r')
                    ++pos_;
                if (pos_ < s_.size()) ++pos_;
                continue;
            }
            field.push_back(c);
        }
        return false;
    }

private:
    const std::string& s_;
    size_t pos_ = 0;
};

uint8_t param(const std::string& code, size_t i) {
    return i < code.size() && code[i] >= '1' && code[i] <= '9' ? static_cast<uint8_t>(code[i] - '0')
                                                               : kNoParam;
}

bool onlyBlanks(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool parseScript(const std::string& bytes, Script& out, std::string& error) {
    auto staged = std::make_unique<Script>();
    FieldReader reader(bytes);
    std::string code, text;
    while (!reader.atEnd()) {
        const int32_t n = staged->count + 1;
        const bool ended = reader.next(code);
        if (!ended && onlyBlanks(code)) break;  // blanks after the last step
        const size_t first = code.find_first_of("0123456789");
        if (first == std::string::npos) {
            error = "step " + std::to_string(n) + " has no kind digit";
            return false;
        }
        if (!ended) {
            error = "the script ends inside step " + std::to_string(n);
            return false;
        }
        if (!reader.next(text)) {
            error = "the text of step " + std::to_string(n) + " has no closing '#'";
            return false;
        }
        if (staged->count >= kMaxSteps) {
            error = "the script has more than " + std::to_string(kMaxSteps) + " steps";
            return false;
        }
        code.erase(0, first);
        tTutAbschnitt& step = staged->steps[staged->count];
        step.kind = static_cast<uint8_t>(code[0] - '0');
        step.a = param(code, 1);
        step.b = param(code, 2);
        step.text = text;
        staged->count += 1;
    }
    // Steps past the count keep what the table held before.
    for (int32_t i = 0; i < staged->count; ++i)
        out.steps[i] = std::move(staged->steps[i]);
    out.count = staged->count;
    return true;
}

bool readScriptFile(const std::string& path, Script& out, std::string& error) {
    std::string bytes;
    if (!files::readText(path, bytes, &error)) return false;
    return parseScript(bytes, out, error);
}

int32_t findChapter(const Script& s, const std::string& prefix) {
    for (int32_t i = 1; i < s.count; ++i)
        if (s.steps[i].text.compare(0, prefix.size(), prefix) == 0) return i;
    return 0;
}

std::string chapterTitle(const Script& s, const std::string& prefix) {
    const int32_t i = findChapter(s, prefix);
    if (i == 0) return std::string();
    const std::string& text = s.steps[i].text;
    const size_t percent = text.find('%');
    if (percent == std::string::npos) return text;
    return text.substr(0, percent == 0 ? 0 : percent - 1);
}

}  // namespace tutorial
