// The built catalogue in English: every caption and list entry of every dialog has its translation
// (a record of "c_dialogs.txt", a pattern, or a fragment's English text it was built from), and
// every record of "c_dialogs.txt" translates something.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/locfiles.h"
#include "framework/ozkapp.h"
#include "platform/files.h"
#include "support/programs.h"
#include "support/tempdir.h"
#include "tools/loctext/dialognames.h"
#include "tools/loctext/headless.h"

namespace {

bool captionKind(uint8_t k) {
    return k == ekButton || k == ekLabel || k == ekCheckBox || k == ekText || k == ekEdit || k == ekFrame;
}
bool listKind(uint8_t k) {
    return k >= ekList && k <= ekHorList;
}

// Words need a translation; numbers, signs and blanks do not.
bool hasWords(const std::string& s) {
    int letters = 0;
    for (unsigned char c : s)
        letters += std::isalpha(c) || c >= 0xc0;
    return letters >= 2;
}

const char kMark = '\x01';

// One text of the built dialogs: a caption (entry 0) or a list entry.
struct Place {
    int32_t dialog, element, entry;
    bool operator<(const Place& o) const {
        return std::tie(dialog, element, entry) < std::tie(o.dialog, o.element, o.entry);
    }
};

std::map<Place, std::string> texts(TOZKApplication& app) {
    std::map<Place, std::string> out;
    for (int32_t d = 1; d <= app.diags.count; ++d)
        for (int32_t e = 1; e <= app.dialog(d)->count; ++e) {
            const TOZKElement& el = *app.element(d, e);
            if (captionKind(el.kind)) out[{d, e, 0}] = app.getCaptionText(d, e);
            if (listKind(el.kind))
                for (int32_t n = 1; n <= el.Stringscount; ++n)
                    out[{d, e, n}] = app.getListEntry(d, e, n);
        }
    return out;
}

std::string dialogName(TOZKApplication& app, int32_t d) {
    for (const std::string& name : loctext::dialogNames())
        if (loctext::dialogNumber(app, name) == d) return name;
    return "dialog " + std::to_string(d) + " " + app.dialog(d)->name.str();
}

TEST(CatalogueTexts, InEnglishEveryTextIsTranslatedAndEveryRecordUsed) {
    const std::string root = testsupport::sourceDir();
    std::string dialogs, fragments, messages, error;
    ASSERT_TRUE(files::readText(root + "/data/local/en/c_dialogs.txt", dialogs, &error)) << error;
    ASSERT_TRUE(files::readText(root + "/data/local/en/fragments.txt", fragments, &error)) << error;
    ASSERT_TRUE(files::readText(root + "/data/local/en/messages.txt", messages, &error)) << error;

    // The same records with a mark for a translation, so that each record shows where it went.
    const locfiles::Parsed records = locfiles::parse(dialogs, locfiles::kDialogFields, 0);
    ASSERT_TRUE(records.problems.empty()) << records.problems.front();
    std::string marked;
    for (size_t k = 0; k < records.records.size(); ++k)
        marked +=
            records.records[k][0] + "#" + records.records[k][1] + "#" + kMark + std::to_string(k) + "\r\n";
    testsupport::TempDir data;
    ASSERT_TRUE(files::makeDirs(data / "data/local/en"));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/c_dialogs.txt", marked));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/fragments.txt", fragments));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/messages.txt", messages));

    loctext::HeadlessCatalogue built("en", data.path());
    TOZKApplication& app = built.app();
    // What the English fragments made already.
    std::set<std::string> english;
    for (int32_t i = 0; i < app.fragmentCount; ++i)
        english.insert(app.fragments[i].text.str());

    const std::map<Place, std::string> before = texts(app);
    app.localizeDialogs();
    const std::map<Place, std::string> after = texts(app);

    std::set<size_t> used;
    std::vector<std::string> untranslated;
    for (const auto& [place, text] : after) {
        // The catalogue's dialogs and the graphics and sound dialog the player sees; the framework's
        // own panels and developer options hold placeholders the program overwrites.
        if (place.dialog <= app.lastFrameworkDialog && place.dialog != app.di_ozkgrafik) continue;
        if (!text.empty() && text[0] == kMark) {
            used.insert(std::stoul(text.substr(1)));
            continue;
        }
        const std::string& was = before.at(place);
        if (text != was || !hasWords(text)) continue;  // a pattern's work, or nothing to say
        // A list's text element shows the chosen entry; the full-screen modes are the display's.
        if (text == "ListText" || (place.dialog == app.di_ozkgrafik && place.element == app.opt.gFullList))
            continue;
        std::string bare = text[0] == '!' ? text.substr(1) : text;
        if (english.count(bare) || english.count(text)) continue;
        untranslated.push_back(dialogName(app, place.dialog) + " element " + std::to_string(place.element) +
                               (place.entry ? " entry " + std::to_string(place.entry) : "") + ": \"" + text +
                               "\"");
    }
    for (const std::string& u : untranslated)
        ADD_FAILURE() << "no English for " << u;
    int32_t current = 0;
    for (size_t k = 0; k < records.records.size(); ++k) {
        int32_t number = -1;
        locfiles::readNumber(records.records[k][0], number);
        if (number > 0) current = number;
        if (!used.count(k))
            ADD_FAILURE() << "the record \"" << records.records[k][1] << "\" of " << dialogName(app, current)
                          << " matches nothing";
    }
}

}  // namespace
