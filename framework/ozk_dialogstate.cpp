// Dialog-state files: every option of the program is the saved state of the dialog that shows it.
//
// A state file (".dco") is one line of CP1252 text:
//   "*|" dialog "|" then per element 1..count:
//   ">|" element "|" enabled "|" visible "|" caption "|" checked "|" focused "|" SelIndex "|"
//   TopIndex "|" Stringscount "|" each string followed by "<", then "|".
// Booleans are "1" or "0"; numbers are decimal. The writer strips "|", "<" and ">" from captions
// and strings so they cannot break the fields.
#include <algorithm>
#include <memory>

#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "framework/dialogrecord.h"
#include "framework/ozkframework.h"
#include "platform/filelog.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

std::string stripSeparators(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '|' && c != '<' && c != '>') out += c;
    return out;
}

// The bare file name of a program name: everything after the last backslash.
std::string bareName(const std::string& fileName) {
    size_t p = fileName.find_last_of("\\/");
    return p == std::string::npos ? fileName : fileName.substr(p + 1);
}

bool parse16(const std::string& field, int16_t& out) {
    if (field.empty() || field.size() > 6) return false;
    size_t i = field[0] == '-' ? 1 : 0;
    if (i >= field.size()) return false;
    int32_t v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        v = v * 10 + (field[i] - '0');
    }
    if (field[0] == '-') v = -v;
    if (v < -32768 || v > 32767) return false;
    out = static_cast<int16_t>(v);
    return true;
}

// Reads a state file record by record.
class DcoReader {
public:
    explicit DcoReader(const std::string& text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    void skipPast(char c) {
        while (pos_ < text_.size() && text_[pos_++] != c) {
        }
    }
    // A field up to the terminator; the end of the file also ends it. False when the file ended
    // before the terminator.
    bool field(char terminator, std::string& out) {
        out.clear();
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == terminator) return true;
            out += c;
        }
        return false;
    }

private:
    const std::string& text_;
    size_t pos_ = 0;
};

struct DcoRecord {
    bool enabled = false, visible = false, checked = false;
    std::string caption;
    int16_t selIndex = 0, topIndex = 0;
};

// One element record, whole and valid, or false (a cut or bad record is not applied).
bool readRecord(DcoReader& r, DcoRecord& rec) {
    std::string f;
    if (!r.field('|', f)) return false;  // element number, matched by order instead
    if (!r.field('|', f)) return false;
    rec.enabled = f == "1";
    if (!r.field('|', f)) return false;
    rec.visible = f == "1";
    if (!r.field('|', rec.caption)) return false;
    if (!r.field('|', f)) return false;
    rec.checked = f == "1";
    if (!r.field('|', f)) return false;  // focused: not restored
    if (!r.field('|', f) || !parse16(f, rec.selIndex)) return false;
    if (!r.field('|', f) || !parse16(f, rec.topIndex)) return false;
    int16_t strings = 0;
    if (!r.field('|', f) || !parse16(f, strings) || strings < 0) return false;
    // List contents come from the program, not from the file.
    for (int n = 0; n < strings; ++n)
        if (!r.field('<', f)) return false;
    return r.field('|', f);
}

}  // namespace

// Every state lives in the settings folder, whatever folder its given name points at: the
// program's own data folder holds the shipped defaults and is never written.
std::string TOZKFramework::stateFilePath(const std::string& fileName) const {
    return paths::join(settingsFolder, bareName(fileName));
}

bool TOZKFramework::statesCanBeSaved() {
    if (files::isDirectory(settingsFolder)) return true;
    if (!toldStatesUnsaved_) {
        toldStatesUnsaved_ = true;
        report(inLanguage("Der Einstellungsordner fehlt und kann nicht angelegt werden. Deine Einstellungen gelten, "
                          "bis das Programm endet, werden aber nicht gespeichert.",
                          "The settings folder is missing and cannot be made. Your settings hold until the program "
                          "ends, but they are not saved."));
    }
    return false;
}

void TOZKFramework::appendIndexLine(const std::string& path, const std::string& name) {
    // The index is a log for people, extended at each save of a state and kept to its last part; a
    // failure to extend it leaves the state file unharmed.
    files::appendBounded(paths::join(settingsFolder, "indexes.txt"), path + " <= " + name + "\r\n",
                         files::kLogBytes);
}

bool TOZKFramework::writeStateFile(int32_t d, const std::string& fileName, std::string& error) {
    if (!isDialog(d)) {
        error = "there is no dialog " + std::to_string(d);
        return false;
    }
    const std::string path = stateFilePath(fileName);
    appendIndexLine(path, diags.dialogs[d].name.str());
    std::string s = "*|" + std::to_string(d) + "|";
    const int32_t count = diags.dialogs[d].count;
    for (int32_t e = 1; e <= count; ++e) {
        const TOZKElement& el = diags.dialogs[d].elements[e];
        s += ">|" + std::to_string(e) + "|";
        s += el.enabled ? "1|" : "0|";
        s += el.visible ? "1|" : "0|";
        s += stripSeparators(el.caption.str()) + "|";
        s += el.checked ? "1|" : "0|";
        s += el.focused ? "1|" : "0|";
        s += std::to_string(el.SelIndex) + "|";
        s += std::to_string(el.TopIndex) + "|";
        const int32_t strings = std::max<int32_t>(0, el.Stringscount);
        s += std::to_string(strings) + "|";
        for (int32_t n = 1; n <= strings; ++n) s += stripSeparators(getListEntry(d, e, n)) + "<";
        s += "|";
    }
    return files::writeTextAtomic(path, s, &error);
}

bool TOZKFramework::writeDialogState(int32_t d, const std::string& fileName) {
    if (d != 0 && d == di_ozkgrafik && graphicsPreset == 1) return true;
    if (!statesCanBeSaved()) return false;
    std::string error;
    if (writeStateFile(d, fileName, error)) return true;
    reportFile(inLanguage("Die Einstellungen in ", "The settings in ") + filetext::quoted(fileName) +
                   inLanguage(" können nicht gespeichert werden. ", " cannot be saved. ") +
                   filetext::reason(files::lastFailure(), true),
               stateFilePath(fileName), error);
    return false;
}

void TOZKFramework::readDialogState(int32_t d, const std::string& fileName, int32_t page) {
    if (!isDialog(d)) return;
    const std::string copy = stateFilePath(fileName);
    std::string from = copy;
    if (!files::exists(copy)) {
        const std::string given = dataPath(fileName);
        if (!files::exists(given)) return;  // no state yet: the dialog keeps its built values
        if (!files::copyFile(given, copy)) from = given;
    }
    // A settings file that cannot be used leaves the dialog's standard values, and the end of the
    // run writes them over it: the error log says which file that was and why.
    auto fallBack = [&](const std::string& why) {
        errlog::line(bareName(from) + ": " + why + " (" + from + ")");
    };
    std::string text, error;
    const std::string standard = ", the dialog keeps its standard settings";
    if (!files::readText(from, text, &error)) return fallBack("cannot be read" + standard + ": " + error);
    if (text.compare(0, 2, "*|") != 0) return fallBack("is no settings file" + standard);
    DcoReader reader(text);
    const int32_t count = diags.dialogs[d].count;
    for (int32_t r = 1; r <= count; ++r) {
        reader.skipPast('>');
        reader.skipPast('|');
        // A file written before the dialog had its last elements ends early: those keep theirs.
        if (reader.atEnd()) {
            if (r == 1) fallBack("holds no settings" + standard);
            return;
        }
        DcoRecord rec;
        // The records before a damaged one are applied.
        if (!readRecord(reader, rec))
            return fallBack("is damaged at element " + std::to_string(r) +
                            ", which keeps its standard settings, as do those after it");
        TOZKElement& el = diags.dialogs[d].elements[r];
        if (page != 0 && el.page != page) continue;
        el.enabled = rec.enabled;
        el.visible = rec.visible;
        if (el.kind == ekEdit) setCaption(d, r, rec.caption.substr(0, 26), 0);
        TOZKElement& e2 = diags.dialogs[d].elements[r];
        e2.checked = rec.checked;
        e2.SelIndex = rec.selIndex;
        if (e2.kind != ekLabel) e2.TopIndex = rec.topIndex;
    }
}

void TOZKFramework::peekDialogState(int32_t d, int32_t lastRecord, const std::string& fileName, int32_t page,
                                    TOZKElement& scratch) {
    const std::string copy = stateFilePath(fileName);
    const std::string from = files::exists(copy) ? copy : dataPath(fileName);
    std::string text;
    if (!files::readText(from, text)) return;
    DcoReader reader(text);
    for (int32_t r = 1; r <= lastRecord; ++r) {
        reader.skipPast('>');
        reader.skipPast('|');
        if (reader.atEnd()) return;
        DcoRecord rec;
        if (!readRecord(reader, rec)) return;
        if (page != 0 && !(isElement(d, r) && diags.dialogs[d].elements[r].page == page)) continue;
        scratch.enabled = rec.enabled;
        scratch.visible = rec.visible;
        if (scratch.kind == ekEdit) scratch.caption.set(rec.caption.substr(0, 26));
        scratch.checked = rec.checked;
        scratch.SelIndex = rec.selIndex;
        if (scratch.kind != ekLabel) scratch.TopIndex = rec.topIndex;
    }
}

void TOZKFramework::saveAllDialogs() {
    if (!statesCanBeSaved()) return;
    const std::string index = paths::join(settingsFolder, "indexes.txt");
    files::removeFile(index);
    files::writeTextAtomic(index, "");
    // Each file on its own: one that fails does not keep the others from being saved.
    int32_t failed = 0;
    std::string firstError, firstFile;
    files::Failure firstWhy = files::Failure::none;
    for (int32_t d = lastFrameworkDialog + 1; d <= diags.count; ++d) {
        if (d == shellDialogs.di_letzterstich && d != 0 && gameid::running() == gameid::kSkat) continue;
        std::string error;
        const std::string fileName = "\\data\\settings\\di_" + std::to_string(d) + ".dco";
        if (!writeStateFile(d, fileName, error) && failed++ == 0) {
            firstError = error;
            firstFile = fileName;
            firstWhy = files::lastFailure();
        }
    }
    if (failed > 0)
        reportFile((failed == 1 ? inLanguage("Die Einstellungen in ", "The settings in ") + filetext::quoted(firstFile) +
                                      inLanguage(" können nicht gespeichert werden. ", " cannot be saved. ")
                                : std::to_string(failed) +
                                      inLanguage(" Einstellungsdateien können nicht gespeichert werden, zuerst ",
                                                 " settings files cannot be saved, the first ") +
                                      filetext::quoted(firstFile) + ". ") +
                       filetext::reason(firstWhy, true),
                   stateFilePath(firstFile), firstError);
}

void TOZKFramework::loadAllDialogs() {
    // Said at the start, while the player can still read it, rather than at the end.
    statesCanBeSaved();
    for (int32_t d = lastFrameworkDialog + 1; d <= diags.count; ++d) {
        if (d == shellDialogs.di_start || d == shellDialogs.di_internetspiel) continue;
        const std::string name = diags.dialogs[d].name.str();
        if (!name.empty() && name[0] == '#') continue;
        readDialogState(d, "\\data\\settings\\di_" + std::to_string(d) + ".dco", 0);
    }
}

namespace {

// The pair of framework option files: below "\data\openzk\" when the data folder has them.
void optionFileNames(const TOZKFramework& f, std::string& options, std::string& graphics) {
    const bool inData = files::exists(f.dataPath("\\data\\openzk\\ozkopt.dco"));
    options = inData ? "\\data\\openzk\\ozkopt.dco" : "\\ozkopt.dco";
    graphics = inData ? "\\data\\openzk\\ozkgraph.dco" : "\\ozkgraph.dco";
}

}  // namespace

void TOZKFramework::saveFrameworkOptions() {
    if (!statesCanBeSaved()) return;
    std::string options, graphics;
    optionFileNames(*this, options, graphics);
    std::string error, first, firstFile;
    files::Failure firstWhy = files::Failure::none;
    auto save = [&](int32_t d, const std::string& fileName) {
        if (writeStateFile(d, fileName, error) || !firstFile.empty()) return;
        first = error;
        firstFile = fileName;
        firstWhy = files::lastFailure();
    };
    if (isDialog(settingsDialog)) save(settingsDialog, options);
    if (isDialog(di_ozkgrafik) && graphicsPreset != 1) save(di_ozkgrafik, graphics);
    if (!firstFile.empty())
        reportFile(inLanguage("Die Grafik- und Anzeigeoptionen in ", "The graphics and display options in ") +
                       filetext::quoted(firstFile) +
                       inLanguage(" können nicht gespeichert werden. ", " cannot be saved. ") +
                       filetext::reason(firstWhy, true),
                   stateFilePath(firstFile), first);
}

void TOZKFramework::loadFrameworkOptions() {
    std::string options, graphics;
    optionFileNames(*this, options, graphics);
    if (isDialog(settingsDialog)) readDialogState(settingsDialog, options, 0);
    if (isDialog(di_ozkgrafik)) readDialogState(di_ozkgrafik, graphics, 0);
}

// --- The raw dialog record ----------------------------------------------------------------------

bool TOZKFramework::saveDialogRecord(int32_t d, const std::string& fileName, std::string* error) {
    if (!isDialog(d)) {
        if (error) *error = "there is no dialog " + std::to_string(d);
        return false;
    }
    return files::writeFileAtomic(fileName, dialogrecord::encode(diags.dialogs[d]), error);
}

bool TOZKFramework::loadDialogRecord(int32_t d, const std::string& fileName, std::string* error) {
    if (!isDialog(d)) {
        if (error) *error = "there is no dialog " + std::to_string(d);
        return false;
    }
    files::Bytes data;
    if (!files::readFile(fileName, data, error)) return false;
    auto scratch = std::make_unique<TOZKDialog>();
    std::string why;
    if (!dialogrecord::decode(data, diags.count, *scratch, &why)) {
        if (error) *error = fileName + ": " + why;
        return false;
    }
    // The strings and callbacks live in this run of the program, not in the file.
    const TOZKDialog& live = diags.dialogs[d];
    for (int e = 1; e <= kElementSlots; ++e) {
        TOZKElement& el = scratch->elements[e];
        el.containerHandle = live.elements[e].containerHandle;
        el.capacity = live.elements[e].capacity;
        el.twoStrings = live.elements[e].twoStrings;
        el.drawCallback = live.elements[e].drawCallback;
    }
    diags.dialogs[d] = std::move(*scratch);
    return true;
}
