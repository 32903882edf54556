// The phrase catalogue of the computer voices and the spoken game texts.
#include <cctype>
#include <cstdlib>
#include <set>

#include "controller/sound/voicefiles.h"
#include "platform/cp1252.h"
#include "tools/sounds/sounds.h"

namespace sounds {

namespace {

const int kFirst = 10, kLast = 43, kMaxPhrases = 12, kMaxLength = 64;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool isEnglishCategory(int c) { return c >= 35 && c <= 37; }

// The one phrase with a place for the text: the text itself asked as a question, in the text's own
// question voice (Go Fish's asker names the rank so). It has no voice file of its own.
const char* const kQuestionPhrase = "%?";

// A phrase with "%" frames the caller's text (a bid's number): the bubble puts the text in its
// place, and the voice says the phrase's own words before or after the text's voice. So one mark
// at most, and words beside it for the phrase's own voice file.
bool placeIsSound(const std::string& phrase) {
    const size_t mark = phrase.find('%');
    if (mark == std::string::npos) return true;
    if (phrase.find('%', mark + 1) != std::string::npos) return false;
    for (unsigned char c : phrase)
        if (std::isalnum(c) || c >= 0xC0) return true;
    return false;
}

// What the phrase's own voice file says: the phrase without its place for the text.
std::string spokenPart(const std::string& phrase) {
    const size_t mark = phrase.find('%');
    if (mark == std::string::npos) return phrase;
    return trim(phrase.substr(0, mark) + phrase.substr(mark + 1));
}

std::string voiceFile(int voice, const std::string& text) {
    return "sound/npc" + std::to_string(voice) + "/" + voicefiles::voiceText(text, false, false) + ".wav";
}

}  // namespace

const Voice& voice(int v) {
    // Each character speaks with a voice of its own: variant, pitch and speed.
    static const Voice kVoices[10] = {
        {"m3", 50, 160},     {"m3", 45, 165}, {"f2", 62, 170}, {"m1", 38, 150}, {"f4", 70, 180},
        {"m7", 34, 158},     {"klatt2", 52, 172}, {"m2", 30, 140}, {"f1", 56, 184}, {"croak", 42, 155},
    };
    return kVoices[v >= 1 && v <= 9 ? v : 0];
}

Catalogue readCatalogue(const std::string& utf8Text) {
    Catalogue catalogue;
    int current = 0;
    int lineNo = 0;
    for (const std::string& raw : lines(utf8Text)) {
        ++lineNo;
        std::string line = trim(raw);
        auto where = [&] { return "line " + std::to_string(lineNo) + ": "; };
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string::npos) throw Failure(where() + "a category needs \"[n] label\"");
            current = std::atoi(line.substr(1, close - 1).c_str());
            if (current < kFirst || current > kLast) throw Failure(where() + "category outside 10..43");
            if (catalogue.count(current)) throw Failure(where() + "category " + std::to_string(current) + " twice");
            Category& c = catalogue[current];
            c.label = cp1252::fromUtf8(trim(line.substr(close + 1)));
            c.english = isEnglishCategory(current);
            if (c.label.find('#') != std::string::npos) throw Failure(where() + "a label holds no \"#\"");
            continue;
        }
        if (current == 0) throw Failure(where() + "a phrase before the first category");
        // The voices of the phrase.
        std::vector<int> voices;
        if (line[0] == '{') {
            size_t close = line.find('}');
            if (close == std::string::npos) throw Failure(where() + "an unclosed voice list");
            std::string list = line.substr(1, close - 1);
            for (size_t p = 0; p < list.size();) {
                int v = std::atoi(list.c_str() + p);
                if (v < 1 || v > 9) throw Failure(where() + "voices are 1..9");
                voices.push_back(v);
                size_t comma = list.find(',', p);
                if (comma == std::string::npos) break;
                p = comma + 1;
            }
            line = trim(line.substr(close + 1));
        } else {
            for (int v = 1; v <= 9; ++v) voices.push_back(v);
        }
        std::string phrase = cp1252::fromUtf8(line);
        if (phrase.size() > kMaxLength) throw Failure(where() + "a phrase has at most 64 characters");
        if (phrase != kQuestionPhrase &&
            (phrase.size() < 2 || phrase[0] == 'X' || phrase.find('#') != std::string::npos))
            throw Failure(where() + "a phrase needs two characters, no leading X and no \"#\"");
        if (phrase != kQuestionPhrase && !placeIsSound(phrase))
            throw Failure(where() + "a phrase holds at most one \"%\" and words of its own beside it");
        for (int v : voices) catalogue[current].phrases[v].push_back(phrase);
    }
    // What one table can hold, and one file per phrase.
    for (const auto& [c, cat] : catalogue) {
        for (const auto& [v, list] : cat.phrases) {
            if (list.size() > kMaxPhrases)
                throw Failure("category " + std::to_string(c) + " has " + std::to_string(list.size()) +
                              " phrases for voice " + std::to_string(v) + "; a table holds 12");
            std::set<std::string> files;
            for (const std::string& p : list)
                if (p != kQuestionPhrase && !files.insert(voicefiles::voiceText(p, false, false)).second)
                    throw Failure("category " + std::to_string(c) + ", voice " + std::to_string(v) +
                                  ": two phrases share the voice file of \"" + cp1252::toUtf8(p) + "\"");
        }
    }
    return catalogue;
}

std::string codesText(const Catalogue& catalogue, int voice) {
    std::string out;
    for (int c = kFirst; c <= kLast; ++c) {
        auto it = catalogue.find(c);
        std::string label = it != catalogue.end() && !it->second.label.empty() ? it->second.label
                                                                                : "Kategorie " + std::to_string(c);
        out += std::to_string(c) + " " + label + "#";
        if (it != catalogue.end()) {
            auto list = it->second.phrases.find(voice);
            if (list != it->second.phrases.end())
                for (const std::string& p : list->second) out += p + "#";
        }
        out += "#\r\n";
    }
    return out;
}

std::vector<Utterance> phraseUtterances(const Catalogue& catalogue) {
    std::vector<Utterance> out;
    for (const auto& [c, cat] : catalogue)
        for (const auto& [v, list] : cat.phrases)
            for (const std::string& p : list)
                if (p != kQuestionPhrase) out.push_back({spokenPart(p), cat.english, v, voiceFile(v, p)});
    return out;
}

std::vector<Utterance> spokenUtterances(const std::string& spokenList, const std::string& fragments) {
    // The fragment table: key#number#German#English.
    std::map<std::string, std::pair<std::string, std::string>> table;
    for (const std::string& line : lines(fragments)) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        std::vector<std::string> f;
        size_t p = 0;
        for (;;) {
            size_t h = line.find('#', p);
            f.push_back(line.substr(p, h == std::string::npos ? std::string::npos : h - p));
            if (h == std::string::npos) break;
            p = h + 1;
        }
        if (f.size() >= 4) table[f[0]] = {f[2], f[3]};
    }
    struct Text {
        std::string utf8;
        bool english = false;
        bool question = false;  // also asked: the text with "?" into the file name + "_"
    };
    std::vector<Text> texts;
    bool question = false;
    auto withNumbers = [&](const std::string& text, bool english, int from, int to) {
        size_t mark = text.find('%');
        if (mark == std::string::npos || from > to) {
            texts.push_back({text, english, question});
            return;
        }
        for (int n = from; n <= to; ++n) {
            std::string t = text;
            t.replace(mark, 1, std::to_string(n));
            texts.push_back({t, english, question});
        }
    };
    for (const std::string& raw : lines(spokenList)) {
        std::string line = trim(raw);
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line.rfind("de numbers:", 0) == 0 || line.rfind("en numbers:", 0) == 0) {
            const std::string list = line.substr(11);
            for (size_t p = list.find_first_not_of(' '); p != std::string::npos;) {
                const size_t end = list.find(' ', p);
                const std::string number = list.substr(p, end == std::string::npos ? std::string::npos : end - p);
                if (number.find_first_not_of("0123456789") != std::string::npos)
                    throw Failure("spoken texts: \"" + number + "\" is no whole number");
                texts.push_back({number, line[0] == 'e', false});
                p = end == std::string::npos ? end : list.find_first_not_of(' ', end);
            }
            continue;
        }
        if (line.rfind("de:", 0) == 0 || line.rfind("en:", 0) == 0) {
            texts.push_back({trim(line.substr(3)), line[0] == 'e', false});
            continue;
        }
        std::string key = line, range;
        size_t blank = line.find(' ');
        if (blank != std::string::npos) {
            key = line.substr(0, blank);
            range = trim(line.substr(blank + 1));
        }
        question = range == "?";
        int from = 1, to = 0;
        size_t dots = range.find("..");
        if (dots != std::string::npos) {
            from = std::atoi(range.substr(0, dots).c_str());
            to = std::atoi(range.substr(dots + 2).c_str());
        }
        auto it = table.find(key);
        if (it == table.end()) continue;  // not in the fragment table yet
        if (!it->second.first.empty()) withNumbers(it->second.first, false, from, to);
        if (!it->second.second.empty()) withNumbers(it->second.second, true, from, to);
    }
    std::vector<Utterance> out;
    std::set<std::string> seen;
    for (int v = 1; v <= 9; ++v)
        for (const Text& t : texts) {
            std::string text = cp1252::fromUtf8(t.utf8);
            std::string file = voiceFile(v, text);
            if (seen.insert(file).second) out.push_back({text, t.english, v, file});
            if (!t.question) continue;
            // The question voice the speech looks for: the file's name with "_" before ".wav".
            std::string asked = file.substr(0, file.size() - 4) + "_.wav";
            if (seen.insert(asked).second) out.push_back({text + "?", t.english, v, asked});
        }
    return out;
}

}  // namespace sounds
