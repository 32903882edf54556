// Localisation: the three files, the lookups and the translation of the built dialogs.
#include <gtest/gtest.h>

#include "core/base/textseam.h"
#include "framework/locfiles.h"
#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

std::string english() { return "en"; }

class LocTest : public FrameworkTest {
protected:
    void TearDown() override {
        textseam::setLanguageSource(nullptr);
        FrameworkTest::TearDown();
    }
    void fragments(const std::string& text, const std::string& lang = "de") {
        writeFile("data/local/" + lang + "/fragments.txt", text);
    }
    void useEnglish() {
        textseam::setLanguageSource(english);
        app->setLanguage("english", 2);
    }
};

TEST_F(LocTest, RecordsAreReadWhateverEndsTheFile) {
    struct Case {
        const char* what;
        std::string text;
        int count;
        bool report;
    };
    const Case cases[] = {
        {"no line break at the end", "f_a#1#Eins#One\r\nf_b#2#Zwei#Two", 2, false},
        {"a line break at the end", "f_a#1#Eins#One\r\nf_b#2#Zwei#Two\r\n", 2, false},
        {"a line feed after the last record", "f_a#1#Eins#One\r\nf_b#2#Zwei#Two\r\n\n", 2, false},
        {"blank lines between and after", "f_a#1#Eins#One\r\n\r\n\r\nf_b#2#Zwei#Two\n\n\n", 2, false},
        {"line feeds only", "f_a#1#Eins#One\nf_b#2#Zwei#Two\n", 2, false},
        {"an empty number", "f_a##Eins#One\r\nf_b#2#Zwei#Two", 2, false},
        {"a record cut short", "f_a#1#Eins#One\r\nf_b#2", 1, true},
        {"a number that is none", "f_a#1#Eins#One\r\nf_b#zwei#Zwei#Two\r\nf_c#3#Drei#Three", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->closeDialog(app->errorDialog);
        logLines.clear();
        fragments(c.text);
        app->localizefrags();
        EXPECT_EQ(app->fragmentCount, c.count);
        EXPECT_EQ(app->getFragment("f_a"), "Eins");
        EXPECT_EQ(!logLines.empty(), c.report);
        EXPECT_LE(logLines.size(), 1u);  // one report per file
        if (c.report)
            EXPECT_EQ(errorShown(), "Die Textdatei \"fragments.txt\" enthält Fehler. Die betroffenen Texte fehlen. "
                                    "Eine neue Installation der Programmdaten stellt sie wieder her.");
    }
    EXPECT_EQ(app->getFragment("f_c"), "Drei");  // the record after a bad one is kept
}

// However a file is made, reading it looks at each character a few times, and a problem names the
// line it is on: 200 KB of "#" once took seconds at start, each record counting its line number
// from the start of the file.
TEST(LocFiles, ReadingStaysInProportionToTheFileAndNamesTheLines) {
    std::string manyGood;
    for (int i = 0; i < 3000; ++i) manyGood += "f_" + std::to_string(i) + "#" + std::to_string(i) + "#Text#Text\r\n";
    const struct Case {
        const char* what;
        std::string text;
        int fields;
        size_t records;
        std::string problem;
    } cases[] = {
        {"200 KB of \"#\"", std::string(200000, '#'), locfiles::kFragmentFields, 50000, ""},
        {"200 KB of \"#\" in records of three", std::string(200001, '#'), locfiles::kDialogFields, 66667, ""},
        {"line breaks only", std::string(100000, '\n'), locfiles::kFragmentFields, 0, ""},
        {"good records, then a number that is none", manyGood + "f_x#zwei#A#B\r\nf_y#1#A#B",
         locfiles::kFragmentFields, 3001, "line 3001: \"zwei\" is not a number"},
        {"good records, then one cut short", manyGood + "\n\nf_x#1", locfiles::kFragmentFields, 3000,
         "line 3003: the record ends early"},
    };
    for (const Case& c : cases) {
        const locfiles::Parsed p = locfiles::parse(c.text, c.fields, c.fields == locfiles::kDialogFields ? 0 : 1);
        EXPECT_EQ(p.records.size(), c.records) << c.what;
        EXPECT_LE(p.charactersVisited, 3 * c.text.size() + 16) << c.what;
        if (c.problem.empty()) {
            EXPECT_TRUE(p.problems.empty()) << c.what;
        } else {
            ASSERT_EQ(p.problems.size(), 1u) << c.what;
            EXPECT_EQ(p.problems[0], c.problem) << c.what;
        }
    }
}

TEST_F(LocTest, AMissingFileIsReportedAndTheProgramGoesOn) {
    app->localizefrags();
    app->localizemess();
    EXPECT_EQ(app->fragmentCount, 0);
    EXPECT_EQ(app->getFragment("f_dialog_ok"), "");
    ASSERT_EQ(logLines.size(), 2u);
    // The player reads the file's name only; the log also says where it was looked for.
    const std::string told = "Die Textdatei \"messages.txt\" fehlt. Ihre Texte bleiben leer. Eine neue "
                             "Installation der Programmdaten stellt sie wieder her.";
    EXPECT_EQ(errorShown(), told);
    EXPECT_EQ(logLines[1].rfind(told + " [" + app->dataPath("\\data\\local\\de\\messages.txt") + "]", 0), 0u)
        << logLines[1];
    // The copy of an earlier start stands in for a missing source, without a report.
    writeFile("settings/fragments.txt", "f_alt#1#Alt#Old");
    logLines.clear();
    app->localizefrags();
    EXPECT_EQ(app->getFragment("f_alt"), "Alt");
    EXPECT_TRUE(logLines.empty());
    // A present source replaces the copy.
    fragments("f_neu#1#Neu#New");
    app->localizefrags();
    EXPECT_EQ(app->getFragment("f_neu"), "Neu");
    EXPECT_EQ(readFile(dir / "settings/fragments.txt"), "f_neu#1#Neu#New");
}

TEST_F(LocTest, TheTablesHoldTheirCapacityAndNoMore) {
    constexpr int kSlots = locfiles::kFragmentSlots;
    std::string text;
    for (int i = 0; i < kSlots + 2; ++i)
        text += "f_" + std::to_string(i) + "#" + std::to_string(i) + "#T" + std::to_string(i) + "#E\r\n";
    fragments(text);
    app->localizefrags();
    EXPECT_EQ(app->fragmentCount, kSlots);
    EXPECT_EQ(app->getFragment("f_" + std::to_string(kSlots - 1)), "T" + std::to_string(kSlots - 1));
    EXPECT_EQ(app->getFragment("f_" + std::to_string(kSlots)), "");
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("beyond the " + std::to_string(kSlots)), std::string::npos)
        << "the log says how many were lost";

    std::string msgs;
    for (int i = 1; i <= 47; ++i) msgs += "mb_ok#" + std::to_string(i) + "#T#Text#T#Text\r\n";
    writeFile("data/local/de/messages.txt", msgs);
    app->localizemess();
    EXPECT_EQ(app->messageCount, 46);
    EXPECT_EQ(app->getMessage(46).id, 46);
    EXPECT_EQ(app->getMessage(47).id, 0);
}

TEST_F(LocTest, FragmentLookups) {
    fragments("f_punkte#1#% Punkte für %#% points for %\r\nf_key#2#Deutsch#English\r\nf_key#3#Zweiter#Second");
    app->localizefrags();
    EXPECT_EQ(app->getFragment("f_punkte", "3", "5"), "3 Punkte für 5");
    EXPECT_EQ(app->getFragment("f_punkte"), " Punkte für ");
    EXPECT_EQ(app->getFragment("f_punkte", "50%", "x"), "50x Punkte für ");  // a "%" inserted takes the next
    EXPECT_EQ(app->getFragment("f_key"), "Deutsch");                        // the first of equal keys
    EXPECT_EQ(app->getFragment("F_KEY"), "");                               // case matters
    EXPECT_EQ(app->getGermanFragment("f_key"), "");                         // German only kept in English
    app->appopt.debugView = 1;
    EXPECT_EQ(app->getFragment("f_key"), "");
    app->appopt.debugView = 0;

    useEnglish();
    fragments("f_key#2#Deutsch#English", "en");
    app->localizefrags();
    EXPECT_EQ(app->getFragment("f_key"), "English");
    EXPECT_EQ(app->getGermanFragment("f_key"), "Deutsch");

    // Installed, it answers the card core's fragment lookups.
    app->install();
    EXPECT_EQ(textseam::getFragment("f_key"), "English");
    app->uninstall();
    EXPECT_EQ(textseam::getFragment("f_key"), "");
}

TEST_F(LocTest, MessagesKeepTheirLanguagesPair) {
    writeFile("data/local/de/messages.txt",
              "mb_yesno#30#Achtung#Wirklich?#Attention#Really?\r\n"
              "mb_okeula#31#Lizenz#Text#Licence#Text\r\n"
              "mb_frage#32#A#B#C#D\r\n"
              "mb_ok##Ohne#Nummer#No#Number\r\n");
    app->localizemess();
    EXPECT_EQ(app->getMessage(30).kind, 4);
    EXPECT_EQ(app->getMessage(30).title.str(), "Achtung");
    EXPECT_EQ(app->getMessage(31).kind, 2);
    EXPECT_EQ(app->getMessage(32).kind, 0);  // an unknown kind word
    EXPECT_EQ(app->getMessage(-1).title.str(), "Ohne");
    app->appopt.debugView = 1;
    EXPECT_EQ(app->getMessage(30).id, 0);
    app->appopt.debugView = 0;
    useEnglish();
    writeFile("data/local/en/messages.txt", "mb_yesno#30#Achtung#Wirklich?#Attention#Really?");
    app->localizemess();
    EXPECT_EQ(app->getMessage(30).text.str(), "Really?");
}

TEST_F(LocTest, SuitWords) {
    EXPECT_EQ(TOZKFramework::replaceSuitWords("s_herzn Dame"), std::string("\x16 Dame"));
    EXPECT_EQ(TOZKFramework::replaceSuitWords("s_kreuz s_pik s_karo"), std::string("\x14 \x15 \x17"));
    EXPECT_EQ(TOZKFramework::replaceSuitWords("S_HERZ"), "S_HERZ");
    EXPECT_EQ(TOZKFramework::replaceSuitWords("s_s_herzherzs_pikn s_karo"), std::string("s_\x16herz\x15 \x17"));
}

// Every record of "c_dialogs.txt" passes its texts through the suit words: a field full of them is
// read with work in proportion to it (each occurrence once searched the whole field again).
TEST(LocFiles, SuitWordsTakeWorkInProportionToTheText) {
    std::string many;
    for (int i = 0; i < 30000; ++i) many += i % 2 ? "s_herzn " : "s_pik";
    const struct {
        std::string text;
        size_t left;  // characters the words leave
    } cases[] = {{many, 15000 * 2 + 15000}, {std::string(200000, 's'), 200000},
                 {"s_kreuz" + std::string(200000, 'n'), 1 + 199999}};
    for (const auto& c : cases) {
        uint64_t work = 0;
        const std::string out = TOZKFramework::replaceSuitWords(c.text, &work);
        EXPECT_EQ(out.size(), c.left) << c.text.substr(0, 20);
        EXPECT_LE(work, 12 * c.text.size()) << c.text.substr(0, 20);
    }
}

TEST_F(LocTest, DialogsAreTranslatedFromTheirGermanTexts) {
    useEnglish();
    const int32_t d = app->createDialog(10, 10, 400, 300, 1, "Optionen", 1, 0, "", 1);
    const int32_t back1 = app->addLabel(ekButton, 10, 50, "!  zurück ");
    const int32_t back2 = app->addLabel(ekButton, 10, 100, "Zurück");
    const int32_t heart = app->addLabel(ekLabel, 10, 150, "s_herz Dame");
    const int32_t list = app->createElement(ekList, 10, 200, "L", 200, 100, 0, 1);
    for (const char* s : {"Leicht", "!Schwer", "Leicht"}) app->_addstring(list, s, 0);
    const int32_t d2 = app->createDialog(10, 10, 400, 300, 1, "Andere", 1, 0, "", 1);
    const int32_t other = app->addLabel(ekButton, 10, 50, "Weiter");
    writeFile("data/local/en/c_dialogs.txt",
              std::to_string(d) + "#Zurück#Back\r\n"
              "#_Leicht#Easy\r\n"
              "#_schwer#Hard\r\n"
              "#s_herzn Dame#Queen of s_herz\r\n" +
              std::to_string(d2) + "#Weiter#Next\r\n"
              "x#Kaputt#Broken\r\n");
    app->localizeDialogs();
    EXPECT_EQ(app->getCaptionText(d, back1), "Back");
    EXPECT_EQ(app->getCaptionText(d, back2), "Zurück");  // only the first match
    EXPECT_EQ(app->getCaptionText(d, heart), std::string("Queen of \x16"));
    EXPECT_EQ(app->getListEntry(d, list, 1), "Easy");
    EXPECT_EQ(app->getListEntry(d, list, 2), "Hard");
    EXPECT_EQ(app->getListEntry(d, list, 3), "Easy");
    EXPECT_EQ(app->getCaptionText(d2, other), "Next");
    EXPECT_NE(errorShown().find("c_dialogs.txt"), std::string::npos);  // the bad number
}

TEST_F(LocTest, PatternsTranslateTextsWithNumbers) {
    useEnglish();
    std::string text = "*spiele#1#% Spiele#% games\r\n*runde#2#Runde %#Round %\r\n*Sp#3#Sp.%#Gm.%\r\n";
    for (int i = 4; i <= 41; ++i) text += "f_" + std::to_string(i) + "#" + std::to_string(i) + "#x#y\r\n";
    text += "*spät#42#% spät#% late\r\n";  // record 42: never applied
    fragments(text, "en");
    app->localizefrags();
    const int32_t d = app->createDialog(10, 10, 400, 300, 1, "#muster", 1, 0, "", 1);
    const int32_t list = app->createElement(ekHorList, 10, 20, "HorList3", 200, 25, 0, 1);
    for (const char* s : {"30 Spiele", "Runde 5", "Spiele", "2 spät"}) app->_addstring(list, s, 0);
    const int32_t caption = app->addLabel(ekButton, 10, 100, "*Spx tief");
    const int32_t edit = app->createElement(ekEdit, 10, 150, "10 Spiele", 100, 0, 0, 1);
    app->localizeDialogs();
    EXPECT_EQ(app->getListEntry(d, list, 1), "30 games");
    EXPECT_EQ(app->getListEntry(d, list, 2), "Round 5");
    EXPECT_EQ(app->getListEntry(d, list, 3), "Spiele");
    EXPECT_EQ(app->getListEntry(d, list, 4), "2 spät");
    EXPECT_EQ(app->getCaptionText(d, caption), "Gm.x tief");
    EXPECT_EQ(app->getCaptionText(d, edit), "10 Spiele");  // edit fields are the user's
}

TEST_F(LocTest, TheRulesDialogsNetworkCopyIsTranslatedAlike) {
    useEnglish();
    const int32_t rules = app->createDialog(10, 10, 400, 300, 1, "Regeln", 1, 0, "", 1);
    const int32_t a = app->addLabel(ekCheckBox, 10, 50, "Strafpunkte");
    const int32_t copy = app->createDialog(10, 10, 400, 300, 1, "Regeln", 1, 0, "", 1);
    const int32_t b = app->addLabel(ekCheckBox, 10, 50, "Strafpunkte");
    app->shellDialogs.dia_regeln0 = rules;
    app->shellDialogs.di_zzRegeln = copy;
    writeFile("data/local/en/c_dialogs.txt", std::to_string(rules) + "#Strafpunkte#Penalty points");
    app->localizeDialogs();
    EXPECT_EQ(app->getCaptionText(rules, a), "Penalty points");
    EXPECT_EQ(app->getCaptionText(copy, b), "Penalty points");
}

TEST_F(LocTest, CaptionsShrinkToFitTheirButtons) {
    // Widths of 100 hundredths for every character of the framework font.
    std::string cwi(3072, '\0');
    for (int c = 0; c < 256; ++c) cwi[512 + 2 * c] = 100;
    writeFile("data/openzk/f.cwi", cwi);
    ASSERT_TRUE(ui::createFontWidths(dir / "data/openzk/f.cwi", app->settingsFolder, nullptr));
    ui::skin().fonts[2].fontSize = 1;
    ui::skin().fonts[2].fontWidth = 1;
    app->createDialog(10, 10, 400, 300, 1, "#fit", 1, 0, "", 1);
    const int32_t d = app->creationDialog;
    const int32_t b = app->addLabel(ekButton, 10, 50, "Einstellungen");
    el(d, b).storedWidth = 140;
    app->fitCaptionScale(d, b, 0, 2.1f, 1.2f);
    const float fitted = el(d, b).scale;
    EXPECT_LT(fitted, 2.1f);
    EXPECT_GE(fitted, 1.2f - 0.031f);
    app->fitCaptionScale(d, b, 2, 2.1f, 1.2f);  // other modes change nothing
    EXPECT_FLOAT_EQ(el(d, b).scale, fitted);
}

}  // namespace
