// Localisation: the fragment and message tables, the translation of the built dialogs, suit
// words and caption fitting.
#include <algorithm>

#include "core/base/filetext.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "framework/ozkframework.h"
#include "framework/ui.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

bool isListKind(uint8_t kind) { return kind >= ekList && kind <= ekHorList; }

std::string upper(const std::string& s) { return cp1252::toUpper(s); }

// A caption as the translation table compares it.
std::string cleanCaption(const std::string& caption) {
    std::string s = upper(TOZKFramework::replaceSuitWords(caption));
    if (!s.empty() && s[0] == '!') s.erase(0, 1);
    if (!s.empty() && s[0] == char(19)) s.erase(0, 1);
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || (s[i] != '\r' && s[i] != '\n' && s[i] != char(11))) out += s[i];
    return out;
}

bool blankOrDigit(char c) { return c == ' ' || (c >= '0' && c <= '9'); }

// "30 Spiele" -> "30": the run of blanks and digits at the start, without its last character.
std::string leadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && blankOrDigit(s[i])) ++i;
    return i > 0 ? s.substr(0, i - 1) : std::string();
}

// "Runde 5" -> "5": what follows the last other character, without the first character after it.
std::string trailingNumber(const std::string& s) {
    size_t p = s.size();
    while (p > 0 && blankOrDigit(s[p - 1])) --p;
    std::string after = s.substr(p);
    return after.empty() ? after : after.substr(1);
}

std::string fillFirst(const std::string& text, const std::string& with) {
    return TOZKFramework::substitute(text, with, "", "", "");
}

}  // namespace

void TOZKFramework::setLanguage(const std::string& name, int32_t index) {
    languageName = name;
    languageIndex = index;
}

std::string TOZKFramework::languageFolder(const std::string& code) const {
    return dataPath("\\data\\local\\" + code);
}

// The file of the language folder is copied into the settings folder and the copy is read; when
// the source is missing the copy of an earlier start is read, when the copy cannot be made the
// source itself.
bool TOZKFramework::readLocFile(const std::string& name, std::string& text) {
    const std::string code = textseam::language();
    const std::string source = dataPath("\\data\\local\\" + code + "\\" + name);
    const std::string copy = paths::join(settingsFolder, name);
    std::string from = copy;
    if (files::exists(source) && !files::copyFile(source, copy)) from = source;
    if (files::readText(from, text)) return true;
    reportFile(inLanguage("Die Textdatei ", "The text file ") + filetext::quoted(name) +
                   inLanguage(" fehlt. Ihre Texte bleiben leer. ", " is missing. Its texts stay empty. ") +
                   filetext::reinstall(),
               source, "");
    return false;
}

namespace {

void reportProblems(TOZKFramework& f, const std::string& name, std::vector<std::string> problems, int32_t dropped,
                    int32_t capacity) {
    if (dropped > 0)
        problems.push_back(std::to_string(dropped) + " records beyond the " + std::to_string(capacity) + " the table holds");
    if (problems.empty()) return;
    // The player learns which file and what it means for the texts; what exactly is wrong, the
    // first problem and how many there are, goes to the log.
    std::string detail = problems.front();
    if (problems.size() > 1) detail += " (and " + std::to_string(problems.size() - 1) + " more)";
    f.reportFile(TOZKFramework::inLanguage("Die Textdatei ", "The text file ") + filetext::quoted(name) +
                     TOZKFramework::inLanguage(" enthält Fehler. Die betroffenen Texte fehlen. ",
                                               " has errors. The texts concerned are missing. ") +
                     filetext::reinstall(),
                 f.languageFolder(textseam::language()) + "/" + name, detail);
}

}  // namespace

void TOZKFramework::localizefrags() {
    fragmentCount = 0;
    for (TOZKFragmentRec& rec : fragments) rec = TOZKFragmentRec();
    fragmentIndex_.clear();
    std::string text;
    if (!readLocFile("fragments.txt", text)) return;
    locfiles::Parsed parsed = locfiles::parse(text, locfiles::kFragmentFields, 1);
    int32_t dropped = 0;
    for (const locfiles::Record& r : parsed.records) {
        if (fragmentCount >= locfiles::kFragmentSlots) {
            ++dropped;
            continue;
        }
        TOZKFragmentRec& rec = fragments[fragmentCount];
        rec.key.set(r[0]);
        locfiles::readNumber(r[1], rec.number);
        if (languageIndex == 2) {
            rec.germanText.set(r[2]);
            rec.text.set(r[3]);
        } else {
            rec.text.set(r[2]);
        }
        fragmentIndex_.emplace(rec.key.str(), fragmentCount);  // the first of equal keys wins
        ++fragmentCount;
    }
    reportProblems(*this, "fragments.txt", parsed.problems, dropped, locfiles::kFragmentSlots);
}

void TOZKFramework::localizemess() {
    messageCount = 0;
    for (TOZKMessageRec& rec : messages) rec = TOZKMessageRec();
    std::string text;
    if (!readLocFile("messages.txt", text)) return;
    locfiles::Parsed parsed = locfiles::parse(text, locfiles::kMessageFields, 1);
    int32_t dropped = 0;
    for (const locfiles::Record& r : parsed.records) {
        if (messageCount >= locfiles::kMessageSlots) {
            ++dropped;
            continue;
        }
        TOZKMessageRec& rec = messages[messageCount];
        rec.kind = locfiles::messageKind(r[0]);
        locfiles::readNumber(r[1], rec.id);
        const int pair = languageIndex == 2 ? 4 : 2;
        rec.title.set(r[pair]);
        rec.text.set(r[pair + 1]);
        ++messageCount;
    }
    reportProblems(*this, "messages.txt", parsed.problems, dropped, locfiles::kMessageSlots);
}

std::string TOZKFramework::substitute(const std::string& text, const std::string& s1, const std::string& s2,
                                      const std::string& s3, const std::string& s4) {
    std::string out = text;
    for (const std::string* s : {&s1, &s2, &s3, &s4}) {
        size_t p = out.find('%');
        if (p == std::string::npos) break;
        out.replace(p, 1, *s);
    }
    return out;
}

std::string TOZKFramework::getFragment(const std::string& key, const std::string& s1, const std::string& s2,
                                       const std::string& s3, const std::string& s4, bool german) const {
    if (appopt.debugView) return std::string();
    auto it = fragmentIndex_.find(key);
    if (it == fragmentIndex_.end()) return std::string();
    const TOZKFragmentRec& rec = fragments[it->second];
    return substitute(german ? rec.germanText.str() : rec.text.str(), s1, s2, s3, s4);
}

std::string TOZKFramework::getGermanFragment(const std::string& key, const std::string& s1, const std::string& s2,
                                             const std::string& s3, const std::string& s4) const {
    return getFragment(key, s1, s2, s3, s4, true);
}

TOZKMessageRec TOZKFramework::getMessage(int32_t id) const {
    if (appopt.debugView) return TOZKMessageRec();
    for (const TOZKMessageRec& rec : messages)
        if (rec.id == id) return rec;
    return TOZKMessageRec();
}

std::string TOZKFramework::replaceSuitWords(const std::string& text, uint64_t* work) {
    static const struct {
        const char* word;
        char symbol;
    } kSuits[] = {{"s_kreuz", 20}, {"s_pik", 21}, {"s_herz", 22}, {"s_karo", 23}};
    uint64_t looked = 0;
    std::string out = text;
    for (const auto& suit : kSuits) {
        // One pass: a suit character is no letter of any word, so no word can begin before the
        // place after it.
        const std::string word = suit.word;
        std::string next;
        next.reserve(out.size());
        size_t from = 0;
        for (size_t p = out.find(word); p != std::string::npos; p = out.find(word, from)) {
            next.append(out, from, p - from);
            size_t len = word.size();
            if (p + len < out.size() && out[p + len] == 'n') ++len;
            next += suit.symbol;
            from = p + len;
        }
        next.append(out, from, std::string::npos);
        looked += 2 * out.size();
        out = std::move(next);
    }
    if (work) *work += looked;
    return out;
}

// --- Translating the built dialogs --------------------------------------------------------------

void TOZKFramework::localizeDialogs() {
    std::string text;
    if (readLocFile("c_dialogs.txt", text)) applyDialogsFile(text);
    applyPatterns();
}

void TOZKFramework::applyDialogsFile(const std::string& text) {
    locfiles::Parsed parsed = locfiles::parse(text, locfiles::kDialogFields, 0);
    int32_t current = 0;
    for (const locfiles::Record& r : parsed.records) {
        int32_t number = -1;
        locfiles::readNumber(r[0], number);
        if (number > 0) current = number;  // an empty number keeps the previous dialog
        const std::string key = upper(replaceSuitWords(r[1]));
        const std::string translation = replaceSuitWords(r[2]);
        applyTranslation(current, key, translation);
        if (current != 0 && current == shellDialogs.dia_regeln0 && shellDialogs.di_zzRegeln != 0)
            applyTranslation(shellDialogs.di_zzRegeln, key, translation);
    }
    reportProblems(*this, "c_dialogs.txt", parsed.problems, 0, 0);
}

void TOZKFramework::applyTranslation(int32_t d, const std::string& key, const std::string& translation) {
    if (!isDialog(d) || key.empty()) return;
    const int32_t count = diags.dialogs[d].count;
    if (key[0] == '_') {
        // Every matching list entry.
        for (int32_t j = 1; j <= count; ++j) {
            if (!isListKind(diags.dialogs[d].elements[j].kind)) continue;
            for (int32_t n = 1; n <= diags.dialogs[d].elements[j].Stringscount; ++n) {
                std::string entry = upper(getListEntry(d, j, n));
                if (!entry.empty() && entry[0] == '!') entry.erase(0, 1);
                if ("_" + entry == key) setListEntry(d, j, n, translation);
            }
        }
        return;
    }
    // The first matching caption.
    const std::string want = key[0] == '!' ? key.substr(1) : key;
    for (int32_t j = 1; j <= count; ++j) {
        const uint8_t kind = diags.dialogs[d].elements[j].kind;
        if (kind != ekButton && kind != ekLabel && kind != ekCheckBox && kind != ekText && kind != ekEdit &&
            kind != ekFrame)
            continue;
        if (cleanCaption(getCaptionText(d, j)) == want) {
            setCaption(d, j, translation, 0);
            return;
        }
    }
}

// Fragments whose key begins with "*" translate texts with a number in them, such as "30 Spiele".
void TOZKFramework::applyPatterns() {
    const int32_t last = std::min(40, fragmentCount);
    for (int32_t d = 1; d <= diags.count; ++d) {
        for (int32_t j = 1; j <= diags.dialogs[d].count; ++j) {
            for (int32_t slot = 0; slot <= last; ++slot) {
                const std::string key = fragments[slot].key.str();
                if (key.empty() || key[0] != '*') continue;
                const std::string german = fragments[slot].germanText.str();
                const std::string current = fragments[slot].text.str();
                const uint8_t kind = diags.dialogs[d].elements[j].kind;
                auto translate = [&](const std::string& text, std::string& out) {
                    const std::string lead = leadingNumber(text), trail = trailingNumber(text);
                    if (upper(fillFirst(german, lead)) == upper(text)) {
                        out = fillFirst(current, lead);
                        return true;
                    }
                    if (upper(fillFirst(german, trail)) == upper(text)) {
                        out = fillFirst(current, trail);
                        return true;
                    }
                    return false;
                };
                if (isListKind(kind)) {
                    for (int32_t n = 1; n <= diags.dialogs[d].elements[j].Stringscount; ++n) {
                        std::string out;
                        if (translate(getListEntry(d, j, n), out)) setListEntry(d, j, n, out);
                    }
                } else if (kind == ekButton || kind == ekLabel || kind == ekCheckBox || kind == ekText ||
                           kind == ekFrame) {
                    const std::string caption = getCaptionText(d, j);
                    std::string out;
                    if (translate(caption, out)) {
                        setCaption(d, j, out, 0);
                    } else if (upper(caption).compare(0, key.size(), upper(key)) == 0) {
                        setCaption(d, j, fillFirst(current, "") + caption.substr(key.size()), 0);
                    }
                }
            }
        }
    }
}

void TOZKFramework::fitCaptionScale(int32_t d, int32_t e, int32_t mode, float startScale, float minScale) {
    if (mode != 0 && mode != 1) return;
    if (!element(d, e)) return;
    const int32_t savedFont = ui::skin().currentFont;
    ui::skin().currentFont = 2;
    const double a = getAspect() > 0 ? getAspect() : 1.0;
    const std::string caption = getCaptionText(d, e);
    const double textWidth = getTextWidth(caption, false);
    const double limit = diags.dialogs[d].elements[e].storedWidth / a * 0.88 * 0.97;
    float scale = startScale;
    while (textWidth * scale * 17 / a > limit && scale > minScale) scale -= 0.03f;
    ui::skin().currentFont = savedFont;
    diags.dialogs[d].elements[e].scale = scale;
}
