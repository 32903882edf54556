#include "tools/helptexts/topicsource.h"

#include <set>
#include <vector>

#include "core/base/decimal.h"
#include "platform/cp1252.h"

namespace topicsource {

namespace {

constexpr size_t kMaxChapters = 100;

struct Chapter {
    std::string head;  // marks and number
    std::string title;
    std::vector<std::string> lines;
};

struct Topic {
    std::string title;
    std::vector<Chapter> chapters;
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class Reader {
public:
    Reader(const Lookup& lookup, std::string* error) : lookup_(lookup), error_(error) {}

    bool read(const std::string& utf8, Topic& topic, bool inserted) {
        const std::vector<std::string> lines = splitLines(utf8);
        bool titled = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            line_ = static_cast<int>(i + 1);
            if (line.rfind("//", 0) == 0) continue;
            if (!titled) {
                if (line.empty()) continue;
                if (line.rfind("= ", 0) != 0) return fail("the first line must be \"= \" and the title");
                if (!bytes(line.substr(2), topic.title)) return false;
                titled = true;
                continue;
            }
            if (line.rfind("@insert ", 0) == 0) {
                if (inserted) return fail("an inserted topic may not insert another");
                std::string source;
                const std::string name = line.substr(8);
                if (!lookup_ || !lookup_(name, source)) return fail("no topic " + name + " to insert");
                Topic other;
                const int here = line_;
                if (!read(source, other, true)) {
                    if (error_) *error_ = name + ": " + *error_;
                    return false;
                }
                line_ = here;
                for (Chapter& c : other.chapters)
                    topic.chapters.push_back(std::move(c));
                continue;
            }
            if (!line.empty() && line[0] == '@') {
                Chapter c;
                if (!chapterHead(line.substr(1), c)) return false;
                topic.chapters.push_back(std::move(c));
                continue;
            }
            if (topic.chapters.empty()) {
                if (line.empty()) continue;
                return fail("text before the first chapter");
            }
            std::string text;
            if (!bytes(line, text)) return false;
            topic.chapters.back().lines.push_back(text);
        }
        if (!titled) {
            if (error_) *error_ = "no title";
            return false;
        }
        return true;
    }

private:
    bool fail(const std::string& why) {
        if (error_) *error_ = "line " + std::to_string(line_) + ": " + why;
        return false;
    }

    // The line in Windows-1252; no "#", which would end the field.
    bool bytes(const std::string& utf8, std::string& out) {
        out = cp1252::fromUtf8(utf8);
        if (cp1252::toUtf8(out) != utf8) return fail("a character has no Windows-1252 form");
        if (out.find('#') != std::string::npos) return fail("\"#\" would end the field");
        return true;
    }

    bool chapterHead(const std::string& rest, Chapter& c) {
        size_t marks = 0;
        while (marks < rest.size() && rest[marks] == '!')
            ++marks;
        if (marks > 2) return fail("more than two level marks");
        const size_t blank = rest.find(' ', marks);
        int32_t number = 0;
        if (blank == std::string::npos || !decimal::parseInt32(rest.substr(marks, blank - marks), number))
            return fail("a chapter line needs its number and title");
        if (!bytes(rest.substr(blank + 1), c.title)) return false;
        if (c.title.empty()) return fail("a chapter without a title");
        c.head = rest.substr(0, blank);
        return true;
    }

    const Lookup& lookup_;
    std::string* error_;
    int line_ = 0;
};

}  // namespace

bool build(const std::string& utf8, const Lookup& lookup, std::string& out, std::string* error) {
    out.clear();
    Topic topic;
    Reader reader(lookup, error);
    if (!reader.read(utf8, topic, false)) return false;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (topic.chapters.size() > kMaxChapters) return fail("more than 100 chapters");
    std::set<std::string> numbers;
    std::string file = topic.title;
    for (Chapter& c : topic.chapters) {
        while (!c.lines.empty() && c.lines.back().empty())
            c.lines.pop_back();
        const std::string number = c.head.substr(c.head.find_first_not_of('!'));
        if (!numbers.insert(number).second) return fail("chapter " + number + " is there twice");
        if (number == "100" && (c.lines.empty() || c.lines[0].empty() || c.lines[0][0] != ' '))
            return fail("chapter 100 must begin with a blank: its first character is dropped");
        if (c.lines.empty()) c.lines.emplace_back();
        file += "#" + c.head + "#" + c.title + "#";
        for (const std::string& l : c.lines)
            file += l + "\n";
    }
    out = file;
    return true;
}

}  // namespace topicsource
