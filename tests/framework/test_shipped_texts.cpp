// The localisation files we ship: every one must read as the program reads it, fit its table and
// match its source. Later texts join the same sources, and this test keeps them honest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/base/textseam.h"
#include "framework/locfiles.h"
#include "ozk_fixture.h"
#include "support/programs.h"
#include "support/tempdir.h"

namespace {

using ozktest::FrameworkTest;

std::string sourceDir() {
    const char* dir = std::getenv("ZZ_SOURCE_DIR");
    return dir ? dir : ".";
}

std::string readOrFail(const std::string& path) {
    std::string text, error;
    EXPECT_TRUE(files::readText(path, text, &error)) << error;
    return text;
}

const char* const kFiles[] = {"fragments.txt", "messages.txt", "c_dialogs.txt"};
const char* const kLanguages[] = {"de", "en"};

TEST(ShippedTexts, EveryFileIsValid) {
    for (const char* lang : kLanguages)
        for (const char* name : kFiles) {
            const std::string path = sourceDir() + "/data/local/" + lang + "/" + name;
            const std::string text = readOrFail(path);
            for (const std::string& problem : locfiles::validate(name, text))
                ADD_FAILURE() << lang << ": " << problem;
        }
}

// The data files are made from several sources with the dialogs named by their variables, so the
// tool itself (with the catalogue built) says whether they still match.
TEST(ShippedTexts, EveryFileMatchesItsSource) {
    const std::string tool = testsupport::toolPath("loctext");
    ASSERT_TRUE(files::exists(tool)) << tool;
    testsupport::TempDir log;
    const std::string cmd = "'" + tool + "' --check '" + sourceDir() + "' > '" + (log / "out.txt") + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << readOrFail(log / "out.txt");
}

TEST(ShippedTexts, TheValidatorFindsWhatTheProgramWouldMiss) {
    auto problems = [](const std::string& name, const std::string& text) {
        return locfiles::validate(name, text).size();
    };
    EXPECT_EQ(problems("fragments.txt", "f_a#1#A#B\r\nf_b#2#C#D\r\n"), 0u);
    EXPECT_EQ(problems("fragments.txt", "f_a#1#A#B\r\nf_a#2#C#D\r\n"), 1u);  // a key twice
    EXPECT_EQ(problems("fragments.txt", "f_a#x#A#B\r\n"), 1u);               // a number that is none
    EXPECT_EQ(problems("fragments.txt", "f_a#1#A\r\n"), 1u);                 // a record cut short
    EXPECT_EQ(problems("fragments.txt", "f_a#1#" + std::string(129, 'x') + "#B\r\n"), 1u);
    EXPECT_EQ(problems("fragments.txt", std::string(33, 'k') + "#1#A#B\r\n"), 1u);
    std::string late;
    for (int i = 0; i < 41; ++i)
        late += "f_" + std::to_string(i) + "#" + std::to_string(i) + "#A#B\r\n";
    EXPECT_EQ(problems("fragments.txt", late + "*muster#42#% A#% B\r\n"), 1u);
    EXPECT_EQ(problems("fragments.txt", "*muster#1#% A#% B\r\n" + late), 0u);
    std::string many;
    for (int i = 0; i < locfiles::kFragmentSlots + 1; ++i)
        many += "f_" + std::to_string(i) + "#1#A#B\r\n";
    EXPECT_EQ(problems("fragments.txt", many), 1u);
    EXPECT_EQ(problems("messages.txt", "mb_ok#1#T#Text#T#Text\r\nmb_okay#2#T#Text#T#Text\r\n"), 1u);
    EXPECT_EQ(problems("messages.txt", "mb_ok#1#" + std::string(33, 't') + "#Text#T#Text\r\n"), 1u);
    std::string messages;
    for (int i = 1; i <= 47; ++i)
        messages += "mb_ok#" + std::to_string(i) + "#T#X#T#X\r\n";
    EXPECT_EQ(problems("messages.txt", messages), 1u);
    EXPECT_EQ(problems("c_dialogs.txt", "7#Zurück#Back\r\n#_Leicht#Easy\r\n"), 0u);
    EXPECT_EQ(problems("c_dialogs.txt", "7#_Leicht#" + std::string(256, 'e') + "\r\n"), 1u);
    std::string bad;
    EXPECT_FALSE(locfiles::sourceToData(reinterpret_cast<const char*>(u8"f_a#1#\u4e2d#B\n"), bad, nullptr));
}

std::string englishCode() {
    return "en";
}

TEST_F(FrameworkTest, TheShippedTextsLoadInBothLanguages) {
    app->baseFolder = sourceDir();
    app->localizefrags();
    app->localizemess();
    EXPECT_TRUE(logLines.empty());
    for (const char* key : {"f_errorin", "f_unknownerror", "f_dialog_ok", "f_dialog_ja", "f_dialog_nein",
                            "f_menue_grafik", "f_menue_sound"})
        EXPECT_FALSE(app->getFragment(key).empty()) << key;
    EXPECT_EQ(app->getFragment("f_dialog_ja"), "Ja");

    textseam::setLanguageSource(englishCode);
    app->setLanguage("english", 2);
    app->localizefrags();
    app->localizemess();
    app->localizeDialogs();
    textseam::setLanguageSource(nullptr);
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(app->getFragment("f_dialog_ja"), "Yes");
    EXPECT_EQ(app->getGermanFragment("f_dialog_ja"), "Ja");
}

}  // namespace
