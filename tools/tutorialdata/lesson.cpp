#include "tools/tutorialdata/lesson.h"

#include <cstdio>

#include "core/base/numeric.h"
#include "platform/cp1252.h"

namespace tutorialdata {

namespace {

// The German script plays a voice section; the English one sets up nothing in its place.
constexpr const char* kVoiceCode = "37";
constexpr const char* kQuietCode = "92";

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string at(int line) {
    return "lesson line " + std::to_string(line) + ": ";
}

void checkText(const std::string& text, int line) {
    for (char c : text)
        if (c == '#' || c == '|' || c == '/')
            throw Failure(at(line) + "the script cannot hold '" + std::string(1, c) + "' in a text");
    if (cp1252::fromUtf8(text).size() > kMaxTextBytes)
        throw Failure(at(line) + "the text is longer than the panel shows (" + std::to_string(kMaxTextBytes) +
                      " characters)");
}

bool isTextStep(const Step& s) {
    return s.voice == Step::Voice::none && !s.code.empty() && s.code[0] == '2';
}

// The words a voice reads for a text: a chapter's numeral as a word, line breaks as pauses.
std::string spoken(const std::string& text) {
    static const std::pair<const char*, const char*> kNumerals[] = {{"III. ", "Kapitel drei: "},
                                                                    {"II. ", "Kapitel zwei: "},
                                                                    {"IV. ", "Kapitel vier: "},
                                                                    {"V. ",
                                                                     "Kapitel f\xc3\xbc"
                                                                     "nf: "},
                                                                    {"I. ", "Kapitel eins: "}};
    std::string s = text;
    for (const auto& [numeral, words] : kNumerals)
        if (s.rfind(numeral, 0) == 0) {
            s = words + s.substr(std::string(numeral).size());
            break;
        }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == 'n') {
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += ". ";
            ++i;
            if (i + 1 < s.size() && s[i + 1] == ' ') ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace

std::vector<Step> readLesson(const std::string& utf8Text) {
    std::vector<Step> steps;
    Step* open = nullptr;  // a text step still waiting for its two languages
    auto closeOpen = [&] {
        if (open && (open->de.empty() || open->en.empty()))
            throw Failure(at(open->line) + "the step needs a German and an English text");
        open = nullptr;
    };
    int line = 0;
    size_t p = 0;
    while (p < utf8Text.size()) {
        size_t end = utf8Text.find('\n', p);
        std::string raw = utf8Text.substr(p, end == std::string::npos ? std::string::npos : end - p);
        p = end == std::string::npos ? utf8Text.size() : end + 1;
        ++line;
        std::string s = trimmed(raw);
        if (s.empty() || s[0] == '#') continue;
        if (s.rfind("de:", 0) == 0 || s.rfind("en:", 0) == 0) {
            if (!open) throw Failure(at(line) + "a text line without its step");
            std::string text = trimmed(s.substr(3));
            checkText(text, line);
            std::string& slot = s[0] == 'd' ? open->de : open->en;
            if (!slot.empty()) throw Failure(at(line) + "the step's text is given twice");
            if (text.empty()) throw Failure(at(line) + "an empty text");
            slot = text;
            continue;
        }
        closeOpen();
        Step step;
        step.line = line;
        if (s == "voice" || s == "voice^") {
            step.voice = s == "voice" ? Step::Voice::next : Step::Voice::previous;
            steps.push_back(step);
            continue;
        }
        size_t blank = s.find(' ');
        step.code = s.substr(0, blank);
        if (step.code.size() > 3 || step.code.find_first_not_of("0123456789") != std::string::npos)
            throw Failure(at(line) + "a step's code is one to three digits: " + step.code);
        if (blank != std::string::npos) {
            step.de = step.en = trimmed(s.substr(blank + 1));
            checkText(step.de, line);
            steps.push_back(step);
        } else {
            steps.push_back(step);
            if (step.code[0] == '2' || step.code[0] == '4') open = &steps.back();
        }
    }
    closeOpen();
    if (steps.size() > 351) throw Failure("the lesson has more steps than a script holds (351)");
    // Every voice section has the text step it speaks.
    spokenSections(steps);
    return steps;
}

std::vector<std::string> spokenSections(const std::vector<Step>& steps) {
    std::vector<std::string> sections;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].voice == Step::Voice::none) continue;
        const Step* text = nullptr;
        if (steps[i].voice == Step::Voice::next) {
            for (size_t j = i + 1; j < steps.size() && !text; ++j)
                if (isTextStep(steps[j])) text = &steps[j];
        } else {
            for (size_t j = i; j-- > 0 && !text;)
                if (isTextStep(steps[j])) text = &steps[j];
        }
        if (!text) throw Failure(at(steps[i].line) + "no text step for the voice to speak");
        sections.push_back(spoken(text->de));
    }
    return sections;
}

std::vector<std::pair<int, int>> sectionBounds(const std::vector<double>& lengths, double gap) {
    double total = 0;
    for (double l : lengths)
        total += l + gap;
    std::vector<std::pair<int, int>> bounds;
    double start = 0;
    for (double l : lengths) {
        int from = total > 0 ? numeric::round32(1000 * start / total) : 0;
        int to = total > 0 ? numeric::round32(1000 * (start + l) / total) : 0;
        bounds.emplace_back(from, to);
        start += l + gap;
    }
    return bounds;
}

std::string scriptText(const std::vector<Step>& steps, bool german,
                       const std::vector<std::pair<int, int>>& bounds) {
    std::string out;
    size_t section = 0;
    for (const Step& s : steps) {
        std::string code = s.code, text = german ? s.de : s.en;
        if (s.voice != Step::Voice::none) {
            if (section >= bounds.size()) throw Failure("fewer voice sections than voice steps");
            const auto [from, to] = bounds[section++];
            if (german) {
                char b[16];
                std::snprintf(b, sizeof b, "%04d-%04d", from, to);
                code = kVoiceCode;
                text = b;
            } else {
                code = kQuietCode;
                text.clear();
            }
        }
        // The file ends right after the last text: a line break there would be read as a step.
        if (!out.empty()) out += "\r\n";
        out += code + "#" + cp1252::fromUtf8(text) + "#";
    }
    return out;
}

}  // namespace tutorialdata
