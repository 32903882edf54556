// The built catalogue in English: every caption and list entry of every dialog has its translation
// (a record of "c_dialogs.txt", or a fragment's English text, given at the build or by a pattern),
// and every record of "c_dialogs.txt" translates something.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/locfiles.h"
#include "framework/ozkapp.h"
#include "platform/files.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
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

// Words need a translation; numbers, signs, blanks and chapter numerals ("IV.") do not.
bool hasWords(const std::string& s) {
    int letters = 0, numerals = 0;
    for (unsigned char c : s) {
        letters += std::isalpha(c) || c >= 0xc0;
        numerals += c == 'I' || c == 'V' || c == 'X';
    }
    return letters >= 2 && letters > numerals;
}

// Marks put into the texts the test reads: a record's translation, a fragment's English text.
const char kRecordMark = '\x01';
const char kFragmentMark = '\x02';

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

    // The shipped texts with their translations marked: a record by its number, a fragment by a sign.
    const locfiles::Parsed records = locfiles::parse(dialogs, locfiles::kDialogFields, 0);
    ASSERT_TRUE(records.problems.empty()) << records.problems.front();
    std::string markedDialogs, markedFragments;
    for (size_t k = 0; k < records.records.size(); ++k) {
        const locfiles::Record& r = records.records[k];
        markedDialogs += r[0] + "#" + r[1] + "#" + kRecordMark + std::to_string(k) + "\r\n";
    }
    for (const locfiles::Record& r : locfiles::parse(fragments, locfiles::kFragmentFields, 1).records)
        markedFragments += r[0] + "#" + r[1] + "#" + r[2] + "#" + kFragmentMark + r[3] + "\r\n";
    testsupport::TempDir data;
    ASSERT_TRUE(files::makeDirs(data / "data/local/en"));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/c_dialogs.txt", markedDialogs));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/fragments.txt", markedFragments));
    ASSERT_TRUE(files::writeTextAtomic(data / "data/local/en/messages.txt", messages));

    loctext::HeadlessCatalogue built("en", data.path());
    TOZKApplication& app = built.app();
    app.localizeDialogs();

    std::set<size_t> used;
    for (const auto& [place, text] : texts(app)) {
        // The catalogue's dialogs and the graphics and sound dialog the player sees; the framework's
        // own panels and developer options hold placeholders the program overwrites.
        if (place.dialog <= app.lastFrameworkDialog && place.dialog != app.di_ozkgrafik) continue;
        if (!text.empty() && text[0] == kRecordMark) {
            used.insert(std::stoul(text.substr(1)));
            continue;
        }
        if (text.find(kFragmentMark) != std::string::npos || !hasWords(text)) continue;
        // A list's text element shows the chosen entry; the full-screen modes are the display's;
        // the start screen's title is the program's; "#" separates the fields of the texts file.
        if (text == "ListText" || (place.dialog == app.di_ozkgrafik && place.element == app.opt.gFullList))
            continue;
        if (place.dialog == app.shellDialogs.di_start && place.element == 1) continue;
        if (text[0] == '#') continue;
        ADD_FAILURE() << "no English for " << dialogName(app, place.dialog) << " element " << place.element
                      << (place.entry ? " entry " + std::to_string(place.entry) : std::string()) << ": \""
                      << text << "\"";
    }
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

// In German "Sprache" is also the word for the language: the display options name their switch of
// the spoken comments as the sound options name the voices' volume, in both languages, so that no
// player takes it for the switch of the program's language.
TEST(CatalogueTexts, TheSpeechSwitchIsNamedAsTheVoicesAndNotAsTheLanguage) {
    struct Case {
        const char* language;
        const char* languageWord;
    } cases[] = {{"de", "Sprache"}, {"en", "Language"}};
    for (const Case& c : cases) {
        loctext::HeadlessCatalogue built(c.language, testsupport::sourceDir());
        TOZKApplication& app = built.app();
        if (std::string(c.language) != "de") app.localizeDialogs();  // as the program's init event does
        const std::string speech = app.getCaptionText(catalog::di_anzeige, catalog::anzeige.speech - 1);
        const std::string voices = app.getCaptionText(app.di_ozkgrafik, app.opt.gVoice - 1);
        EXPECT_EQ(speech, voices) << c.language;
        EXPECT_NE(speech, c.languageWord) << c.language;
    }
}

}  // namespace
