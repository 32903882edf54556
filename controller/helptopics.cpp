#include "controller/helptopics.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "controller/shellseam.h"
#include "core/base/decimal.h"
#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "framework/ozkframework.h"
#include "platform/files.h"
#include "platform/paths.h"

THelpContainer helpContainer;
THelpContainer rulesHelpContainer;

namespace {

constexpr double kWidthFactor = 11.5;
constexpr double kListWidth = 228;
constexpr double kHitWidth = 145;

// Only the letters a..z change case; every other byte compares as it is.
std::string upperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A whole number, blanks and line breaks around it allowed; false for anything else.
bool parseNumber(const std::string& field, int32_t& out) {
    size_t a = 0, b = field.size();
    while (a < b && isSpace(field[a])) ++a;
    while (b > a && isSpace(field[b - 1])) --b;
    return decimal::parseInt32(field.substr(a, b - a), out);
}

// The fields of a topic: each up to the next '#', the last one to the end.
class Fields {
public:
    explicit Fields(const std::string& text) : text_(text) {}
    bool empty() const { return pos_ >= text_.size(); }
    std::string next() {
        size_t hash = text_.find('#', pos_);
        std::string field;
        if (hash == std::string::npos) {
            field = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            field = text_.substr(pos_, hash - pos_);
            pos_ = hash + 1;
        }
        return shellseam::filterText(field);
    }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

std::string indentFor(int32_t level) {
    switch (level) {
        case 2:
            return "";
        case 1:
            return "   ";
        case 0:
            return "      ";
        default:
            return std::string();
    }
}

// The room for a line of a list of the help browser, in the measure of fitToWidth: the list's
// width less a margin, taken as the help takes its pane (its dialogs are squeezed by 0.82 to the
// window, its text is not); at most `most`. A wide window narrows the lists.
double listRoom(int32_t list, double most) {
    TOZKFramework* app = ozk::instance();
    const int32_t d = shellseam::helpDialog();
    if (!app || !app->isElement(d, list)) return most;
    return std::min(most, (app->element(d, list)->width - 20) * 0.82);
}

std::string topicPath(const std::string& topic) {
    const std::string name = "\\data\\local\\" + textseam::language() + "\\" + topic + ".txt";
    TOZKFramework* app = ozk::instance();
    return app ? app->dataPath(name) : paths::resolve(name);
}

}  // namespace

namespace helptopics {

int32_t countHits(const std::string& text, const std::string& term) {
    if (term.empty()) return 0;
    const std::string t = upperAscii(text);
    const std::string u = upperAscii(term);
    int32_t hits = 0;
    size_t from = 0;
    while (from < t.size()) {
        size_t at = t.find(u, from);
        if (at == std::string::npos) break;
        ++hits;
        from = at + u.size() + 1;
    }
    return hits;
}

std::string fitToWidth(const std::string& text, double width) {
    TOZKFramework* app = ozk::instance();
    if (!app) return text;
    return fitToWidth(text, width, [app](const std::string& t) { return app->getTextWidth(t, false); });
}

std::string fitToWidth(const std::string& text, double width, const Measure& measure) {
    if (measure(text) * kWidthFactor <= width) return text;
    const size_t n = text.size();
    auto fits = [&](size_t length) { return measure(text.substr(0, length) + "..") * kWidthFactor <= width; };

    // A first guess from the characters' own widths, one character at a time.
    const double dots = measure("..");
    double sum = 0;
    size_t guess = 0;
    while (guess < n) {
        sum += measure(std::string(1, text[guess]));
        if ((sum + dots) * kWidthFactor > width) break;
        ++guess;
    }
    // The guess is right when the measure adds up; otherwise the longest start that fits lies in
    // the direction the test of the guess shows: found by doubling steps, then halving.
    size_t good = 0, bad = n + 1;  // the answer lies in good .. bad - 1
    if (fits(guess)) {
        good = guess;
        for (size_t step = 1; good + step <= n; step *= 2) {
            if (!fits(good + step)) {
                bad = good + step;
                break;
            }
            good += step;
        }
    } else {
        bad = guess;
        for (size_t step = 1; bad > step; step *= 2) {
            if (fits(bad - step)) {
                good = bad - step;
                break;
            }
            bad -= step;
        }
    }
    while (bad - good > 1) {
        const size_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return text.substr(0, good) + "..";
}

}  // namespace helptopics

THelpContainer::THelpContainer() {
    chapters[0].title = "0";
    chapters[0].text = "0";
}

void THelpContainer::loadTopic(const std::string& topic) {
    topicName = topic;
    // Each topic file is read once, by its path (which holds the language): the rules topic is
    // loaded for every game. Its fields go through the text filter at every load.
    static std::map<std::string, std::string> readTopics;
    const std::string path = topicPath(topic);
    auto known = readTopics.find(path);
    if (known == readTopics.end()) {
        std::string raw, error;
        if (!files::readText(path, raw, &error)) {
            errlog::line("help: the topic " + topic + " cannot be read (" + path + "): " + error);
            loadText(std::string());
            return;
        }
        // The lines joined again, each ended by CR LF.
        std::string joined;
        size_t start = 0;
        while (start < raw.size()) {
            size_t end = raw.find('\n', start);
            std::string line = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            joined += line + "\r\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        known = readTopics.emplace(path, std::move(joined)).first;
    }
    loadText(known->second);
}

void THelpContainer::reload() {
    if (!topicName.empty()) loadTopic(topicName);
}

void THelpContainer::loadText(const std::string& text) {
    Fields fields(text);
    title = fields.empty() ? std::string() : fields.next();
    for (int32_t i = 1; i <= kMaxChapters; ++i)
        chapters[i] = THelpChapter();
    chapterCount = 0;
    std::string parent;
    while (!fields.empty() && chapterCount < kMaxChapters) {
        const std::string head = fields.next();
        size_t marks = 0;
        while (marks < head.size() && head[marks] == '!') ++marks;
        int32_t number = 0;
        if (!parseNumber(head.substr(marks), number)) {
            errlog::line("help: topic " + topicName + " ends at a chapter number that is no number: " + head);
            break;
        }
        THelpChapter& c = chapters[chapterCount + 1];
        c.number = number;
        c.level = static_cast<int32_t>(marks);
        c.title = fields.next();
        if (c.level > 0) parent = c.title;
        c.parent = parent;
        c.text = fields.next();
        ++chapterCount;
    }
}

const THelpChapter& THelpContainer::getChapter(int32_t number) const {
    for (int32_t i = 1; i <= chapterCount; ++i)
        if (chapters[i].number == number) return chapters[i];
    return chapters[0];
}

void THelpContainer::showTopicList(int32_t textElement) {
    TOZKFramework* app = ozk::instance();
    const int32_t d = shellseam::helpDialog();
    const int32_t list = shellseam::helpChapterList();
    const bool hasList = app && app->isElement(d, list);
    if (hasList) {
        app->resetList(d, list, 1);
        app->setCurrentDialog(d);
    }
    for (int32_t i = 1; i <= chapterCount; ++i) {
        const THelpChapter& c = chapters[i];
        if (c.level < 0 || c.level > 2) continue;
        const std::string line = helptopics::fitToWidth(indentFor(c.level) + c.title, listRoom(list, kListWidth));
        if (hasList && !line.empty()) app->_addstring(list, line, 0);
    }
    for (int32_t i = 1; i <= chapterCount; ++i) {
        const THelpChapter& c = chapters[i];
        if (c.level != 0) continue;
        shellseam::writeHelpText(textElement, c.parent, c.title, c.text, std::string());
        break;
    }
}

void THelpContainer::search(const std::string& term) {
    searchHits.count = 0;
    TOZKFramework* app = ozk::instance();
    const int32_t hitList = shellseam::helpHitList();
    for (int32_t i = 1; i <= chapterCount && searchHits.count < 100; ++i) {
        const THelpChapter& c = chapters[i];
        if (c.level != 0) continue;
        const int32_t hits = helptopics::countHits(c.title, term) + helptopics::countHits(c.text, term);
        if (hits <= 0) continue;
        THelpIndex& entry = searchHits.items[++searchHits.count];
        // The count stays whole; the title gives way.
        const std::string count = " (" + std::to_string(hits) + ")";
        const double countWidth = app ? app->getTextWidth(count, false) * kWidthFactor : 0;
        entry.caption =
            helptopics::fitToWidth(c.title, listRoom(hitList, kHitWidth + countWidth) - countWidth) + count;
        entry.term = term;
        entry.chapter = i;
        entry.hits = hits;
    }
    // Most hits first; equal counts keep their file order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t i = 1; i < searchHits.count; ++i)
            if (searchHits.items[i].hits < searchHits.items[i + 1].hits) {
                std::swap(searchHits.items[i], searchHits.items[i + 1]);
                swapped = true;
            }
    }

    const int32_t d = shellseam::helpDialog();
    const int32_t list = hitList;
    if (app && app->isElement(d, list)) {
        app->resetList(d, list, 1);
        app->setCurrentDialog(d);
        for (int32_t i = 1; i <= searchHits.count; ++i)
            app->_addstring(list, searchHits.items[i].caption, 0);
        if (searchHits.count > 0) {
            app->setSelIndex(d, list, 1);
            app->activateElement(d, list);
        }
    }
    if (searchHits.count == 0)
        shellseam::writeHelpText(shellseam::helpTextElement(), textseam::getFragment("f_keinethemen"), std::string(),
                                 std::string(), std::string());
}
