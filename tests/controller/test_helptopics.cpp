// Help topics: reading a topic, chapters and their parents, the chapter list, the search, and
// topic files that are missing or broken.
#include <gtest/gtest.h>

#include "controller/helptopics.h"
#include "controller/shellseam.h"
#include "core/base/errlog.h"
#include "core/base/textseam.h"
#include "framework/ozkframework.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "support/programs.h"
#include "support/tempdir.h"

namespace {

struct Written {
    int32_t element = 0;
    std::string heading, title, text, term;
};
std::vector<Written> written;

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        written.clear();
        errlog::setSink([this](const std::string& line) { log.push_back(line); });
        shellseam::Services s;
        s.writeHelpText = [](int32_t e, const std::string& heading, const std::string& title, const std::string& text,
                             const std::string& term) { written.push_back({e, heading, title, text, term}); };
        s.helpTextElement = [] { return 9; };
        shellseam::setServices(s);
    }
    void TearDown() override {
        shellseam::setServices(shellseam::Services());
        errlog::setSink(nullptr);
        ui::resetSkin();
    }
    std::vector<std::string> log;
};

const char* const kTopic =
    "Zib Zib#!!1#Spielregeln#Worum es geht#!2#Karten#Die Karten#3#Bube#Der Bube passt auf jede Karte.#"
    "4#Karte ziehen#Wer nicht legen kann, zieht eine KARTE.\r\nKarte um Karte.";

TEST_F(Help, ATopicIsATitleAndNumberedChaptersWithTheirParents) {
    THelpContainer c;
    c.loadText(kTopic);
    EXPECT_EQ(c.title, "Zib Zib");
    ASSERT_EQ(c.chapterCount, 4);
    const int32_t levels[] = {2, 1, 0, 0};
    const char* const parents[] = {"Spielregeln", "Karten", "Karten", "Karten"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(c.chapters[i].number, i);
        EXPECT_EQ(c.chapters[i].level, levels[i - 1]);
        EXPECT_EQ(c.chapters[i].parent, parents[i - 1]);
    }
    // The last text runs to the end of the file.
    EXPECT_EQ(c.chapters[4].text, "Wer nicht legen kann, zieht eine KARTE.\r\nKarte um Karte.");
    EXPECT_EQ(c.getChapter(3).title, "Bube");
    const THelpChapter& none = c.getChapter(99);
    EXPECT_EQ(none.number, 0);
    EXPECT_EQ(none.title, "0");
    EXPECT_EQ(none.text, "0");
    // No parent until the first chapter of a level above 0.
    c.loadText("T#5#Eintrag#x#5#Zweiter#y");
    EXPECT_EQ(c.chapters[1].parent, "");
    EXPECT_EQ(c.getChapter(5).title, "Eintrag");  // the first of two with one number
}

TEST_F(Help, BrokenTopicsKeepWhatWasReadAndNeverRaise) {
    struct Case {
        const char* what;
        std::string text;
        int32_t chapters;
        size_t logLines;
    };
    std::string many = "T";
    for (int i = 1; i <= 120; ++i)
        many += "#" + std::to_string(i) + "#C" + std::to_string(i) + "#t";
    const Case cases[] = {
        {"a chapter number that is no number", "T#!!1#A#a#zwei#B#b#3#C#c", 1, 1},
        {"a '#' after the last text", "T#1#A#a#2#B#b#\r\n", 2, 1},
        {"a number field that ends the text", "T#1#A#a#2", 2, 0},
        {"more than a hundred chapters", many, 100, 0},
        {"an empty topic", "", 0, 0},
    };
    for (const Case& c : cases) {
        log.clear();
        THelpContainer h;
        h.loadText(c.text);
        EXPECT_EQ(h.chapterCount, c.chapters) << c.what;
        EXPECT_EQ(log.size(), c.logLines) << c.what;
    }
}

TEST_F(Help, TopicFilesComeFromTheLanguageFolderAndAMissingOneIsEmpty) {
    testsupport::TempDir dir;
    TOZKFramework app;
    app.baseFolder = dir.path();
    app.install();
    files::makeDirs(dir / "data/local/de");
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/zibzibi.txt", "Regeln\n#37#Weiter\n#Erst\nziehen"));
    THelpContainer c;
    c.loadTopic("zibzibi");
    EXPECT_EQ(c.topicName, "zibzibi");
    EXPECT_EQ(c.title, "Regeln\r\n");
    ASSERT_EQ(c.chapterCount, 1);
    EXPECT_EQ(c.getChapter(37).text, "Erst\r\nziehen\r\n");
    EXPECT_TRUE(log.empty());

    c.loadTopic("fehlt");
    EXPECT_EQ(c.chapterCount, 0);
    EXPECT_EQ(c.title, "");
    EXPECT_EQ(c.getChapter(37).number, 0);
    EXPECT_EQ(log.size(), 1u);
    c.reload();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Help, HitsCountTheLettersAToZInEitherCase) {
    struct Case {
        const char* text;
        const char* term;
        int32_t hits;
    };
    const Case cases[] = {
        {"abab", "ab", 1},        {"ab ab", "ab", 2},      {"Karte KARTE karte", "karte", 3},
        {"Äpfel", "äpfel", 0},    {"äpfel", "äpfel", 1},   {"nichts", "", 0},
        {"", "karte", 0},         {"aaaa", "a", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helptopics::countHits(c.text, c.term), c.hits) << c.text << " / " << c.term;
}

TEST_F(Help, TheSearchListsEntriesByHitsAndSaysWhenNothingIsFound) {
    THelpContainer c;
    c.loadText(kTopic);
    c.search("karte");
    // Only entries (level 0) are searched: "Karten" as a section is not among the hits.
    ASSERT_EQ(c.searchHits.count, 2);
    EXPECT_EQ(c.searchHits.items[1].caption, "Karte ziehen (4)");
    EXPECT_EQ(c.searchHits.items[1].chapter, 4);
    EXPECT_EQ(c.searchHits.items[1].term, "karte");
    EXPECT_EQ(c.searchHits.items[2].caption, "Bube (1)");
    EXPECT_TRUE(written.empty());

    c.search("zzz");
    EXPECT_EQ(c.searchHits.count, 0);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].element, 9);
    EXPECT_EQ(written[0].title, "");
    c.search("");
    EXPECT_EQ(c.searchHits.count, 0);
    EXPECT_EQ(written.size(), 2u);
}

// A player who looks up a card by its name in Zib-Zib's help finds what the card does: each
// special card has its own chapter headed by its name, and the number cards are named too.
TEST_F(Help, ZibZibsHelpFindsEachCardByItsName) {
    struct Case {
        const char* language;
        const char* term;
        const char* title;  // the start of the chapter the search must list
    } cases[] = {
        {"de", "Dame", "Dame:"},    {"de", "Bube", "Bube:"},      {"de", "König", "König:"},
        {"de", "Ass", "Ass:"},      {"de", "Zehn", "Zehn:"},      {"de", "Joker", "Joker:"},
        {"de", "Sieben", "Welche Karte was kann"},                {"en", "Queen", "Queen:"},
        {"en", "Jack", "Jack:"},    {"en", "King", "King:"},      {"en", "Ace", "Ace:"},
        {"en", "Ten", "Ten:"},      {"en", "seven", "Which card does what"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.term);
        std::string raw, joined;
        ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/" + c.language + "/zibzib.txt", raw));
        for (size_t start = 0; start < raw.size();) {
            const size_t end = raw.find('\n', start);
            std::string line = raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            joined += line + "\r\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        THelpContainer help;
        help.loadText(joined);
        ASSERT_GT(help.chapterCount, 0);
        const std::string title = c.title;
        help.search(c.term);
        bool found = false;
        for (int32_t i = 1; i <= help.searchHits.count; ++i) {
            const THelpChapter& chapter = help.chapters[static_cast<size_t>(help.searchHits.items[i].chapter)];
            found = found || chapter.title.rfind(title, 0) == 0;
        }
        EXPECT_TRUE(found) << "no chapter starting \"" << c.title << "\" among " << help.searchHits.count << " hits";
    }
}

TEST_F(Help, TheChapterListIndentsByLevelAndShortensLongTitles) {
    TOZKFramework app;
    app.install();
    const int32_t d = app.createDialog(10, 10, 600, 400, 1, "Hilfe", 1, 0, "", 1);
    // Wide enough that the contents' own limit, not the list, shortens the titles.
    const int32_t list = app.createElement(ekList, 10, 40, "", 300, 300, 0, 1);
    static int32_t dialog = 0, chapterList = 0;
    dialog = d;
    chapterList = list;
    shellseam::Services s = shellseam::services();
    s.helpDialog = [] { return dialog; };
    s.helpChapterList = [] { return chapterList; };
    shellseam::setServices(s);
    ui::TOZKFont& f = ui::skin().fonts[0];
    f.charWidths.fill(100);
    f.fontSize = 1;
    f.fontWidth = 1;

    THelpContainer c;
    c.loadText(std::string(kTopic) + "#0#Eine sehr lange Überschrift für die Liste#t");
    c.showTopicList(12);
    EXPECT_EQ(app.getListEntry(d, list, 1), "Spielregeln");
    EXPECT_EQ(app.getListEntry(d, list, 2), "   Karten");
    EXPECT_EQ(app.getListEntry(d, list, 3), "      Bube");
    const std::string shortened = app.getListEntry(d, list, 5);
    EXPECT_TRUE(shortened.ends_with("..")) << shortened;
    EXPECT_LE(app.getTextWidth(shortened, false) * 11.5, 228.0);
    // The first entry is shown with its parent as the heading.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].element, 12);
    EXPECT_EQ(written[0].heading, "Karten");
    EXPECT_EQ(written[0].title, "Bube");
    EXPECT_EQ(written[0].term, "");
}

// The fitting the browser did before: one character off the end at a time, measuring the rest
// each time. Right, but its work grows with the square of the title.
std::string fitOneAtATime(const std::string& text, double width, const helptopics::Measure& measure) {
    if (measure(text) * 11.5 <= width) return text;
    std::string head = text;
    while (!head.empty() && measure(head + "..") * 11.5 > width) head.pop_back();
    return head + "..";
}

TEST(HelpTitles, FittingGivesTheLongestStartThatFitsWithWorkInProportionToTheTitle) {
    uint64_t measured = 0;
    // One unit a character, as the fonts add up their glyphs.
    const helptopics::Measure perCharacter = [&](const std::string& t) {
        measured += t.size();
        return static_cast<double>(t.size());
    };
    // A character after "\x19" switches the font and has no width; "i" is narrow.
    const helptopics::Measure withSwitches = [&](const std::string& t) {
        measured += t.size();
        double w = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\x19') {
                ++i;
                continue;
            }
            w += t[i] == 'i' ? 0.25 : 1;
        }
        return w;
    };
    const std::string switches(30000, '\x19');
    const struct Case {
        const char* what;
        std::string title;
        double width;
        const helptopics::Measure* measure;
        std::string fitted;  // empty: as the old way fits it
    } cases[] = {
        {"a title of 40,000 characters", std::string(40000, 'W'), 228, &perCharacter, std::string(17, 'W') + ".."},
        {"a title that fits", "Karten", 228, &perCharacter, ""},
        {"a title one character too long", std::string(20, 'W'), 228, &perCharacter, ""},
        {"nothing fits beside the dots", "Karten", 20, &perCharacter, ""},
        {"font switches that measure nothing", switches + std::string(100, 'W'), 228, &withSwitches,
         switches + std::string(17, 'W') + ".."},
        {"narrow letters after wide ones", std::string(10, 'W') + std::string(500, 'i'), 228, &withSwitches, ""},
        {"narrow letters before a font switch", std::string(40, 'i') + "\x19" "2WWWWWWWWWWWWWWWWWWWWW", 145,
         &withSwitches, ""},
    };
    for (const Case& c : cases) {
        measured = 0;
        const std::string fitted = helptopics::fitToWidth(c.title, c.width, *c.measure);
        const uint64_t work = measured;
        EXPECT_EQ(fitted, c.fitted.empty() ? fitOneAtATime(c.title, c.width, *c.measure) : c.fitted) << c.what;
        if (c.measure == &perCharacter) {
            EXPECT_LE(work, 4 * c.title.size() + 64) << c.what;
        } else {
            // A measure that does not add up is asked a few times more, never once a character.
            EXPECT_LE(work, 40 * c.title.size() + 64) << c.what;
        }
    }
}

TEST(HelpTitles, TheFrameworksMeasureFitsAsTheOldWayDid) {
    TOZKFramework app;
    app.install();
    ui::TOZKFont& f = ui::skin().fonts[0];
    for (int c = 0; c < 256; ++c) f.charWidths[c] = static_cast<int16_t>(40 + (c * 37) % 90);
    f.fontSize = 1;
    f.fontWidth = 1;
    const helptopics::Measure framework = [&](const std::string& t) { return app.getTextWidth(t, false); };
    const std::string titles[] = {
        "Eine sehr lange \xdc" "berschrift f\xfcr die Liste",
        "Kurz",
        "Mit \x19" "2Schriftwechsel \x19" "1und zur\xfc" "ck, dazu noch mehr Text",
        std::string(300, 'i') + std::string(300, 'M'),
        "Zeilen\r\nUmbruch\r\nund mehr Zeilen mit Text\x18",
    };
    for (const std::string& t : titles)
        for (double width : {40.0, 145.0, 228.0, 600.0})
            EXPECT_EQ(helptopics::fitToWidth(t, width), fitOneAtATime(t, width, framework)) << t << " in " << width;
    ui::resetSkin();
}

std::string topicLanguage = "de";
std::string chosenTopicLanguage() {
    return topicLanguage;
}

// The rules topic is loaded for every game: its file is read once per language, and later loads
// (of any container) take the text read then, through the text filter again. A file that could
// not be read is tried again.
TEST_F(Help, ATopicFileIsReadOncePerLanguage) {
    testsupport::TempDir dir;
    TOZKFramework app;
    app.baseFolder = dir.path();
    app.install();
    textseam::setLanguageSource(chosenTopicLanguage);
    files::makeDirs(dir / "data/local/de");
    files::makeDirs(dir / "data/local/en");
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/zibzibi.txt", "Regeln#1#Eins#erst"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/en/zibzibi.txt", "Rules#1#One#first"));
    struct Step {
        const char* language;
        const char* rewrite;  // written over the language's file before the load (empty: none)
        const char* title;    // what the load shows
    } steps[] = {
        {"de", "", "Regeln"},
        {"de", "Neu#1#Eins#erst", "Regeln"},  // not read again: the next game's load
        {"en", "", "Rules"},
        {"en", "New#1#One#first", "Rules"},
        {"de", "", "Regeln"},
    };
    for (const Step& s : steps) {
        topicLanguage = s.language;
        if (*s.rewrite) {
            ASSERT_TRUE(files::writeTextAtomic(dir / ("data/local/" + topicLanguage + "/zibzibi.txt"), s.rewrite));
        }
        THelpContainer c;
        c.loadTopic("zibzibi");
        EXPECT_EQ(c.title, s.title) << s.language << " " << s.rewrite;
        EXPECT_EQ(c.getChapter(1).title, topicLanguage == "de" ? "Eins" : "One");
    }
    // The text filter runs at every load, on the text read once.
    shellseam::Services filtering = shellseam::services();
    filtering.filterText = [](const std::string& text) { return text == "Eins" ? std::string("Bube") : text; };
    shellseam::setServices(filtering);
    THelpContainer filtered;
    filtered.loadTopic("zibzibi");
    EXPECT_EQ(filtered.getChapter(1).title, "Bube");
    // A topic that was missing is read once it is there.
    THelpContainer late;
    late.loadTopic("spaeter");
    EXPECT_EQ(late.chapterCount, 0);
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/local/de/spaeter.txt", "Spaeter#1#Eins#erst"));
    late.loadTopic("spaeter");
    EXPECT_EQ(late.chapterCount, 1);
    textseam::setLanguageSource(nullptr);
}

}  // namespace
