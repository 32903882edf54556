// The help topics as the help container reads them, made from our own sources.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/helptopics.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "platform/files.h"
#include "shell/helpviews.h"
#include "support/programs.h"
#include "tools/helptexts/topicsource.h"

namespace {

TEST(HelpTopicSource, ChaptersBecomeHashSeparatedFieldsEachEndedByALineBreak) {
    const topicsource::Lookup inserts = [](const std::string& topic, std::string& text) {
        if (topic == "hints")
            text = "= Hints\n@1 One\nFirst.\n";
        else if (topic == "nested")
            text = "= N\n@insert hints\n";
        else
            return false;
        return true;
    };
    const struct {
        const char* source;
        bool ok;
        const char* out;  // or the error
    } cases[] = {
        {"// note\n= Title\n@!!200 Head\n@201 Entry\nLine one\nZw\xc3\xb6lf\n\n\n@!3 Part\n", true,
         "Title#!!200#Head#\n#201#Entry#Line one\nZw\xf6lf\n#!3#Part#\n"},
        {"= T\n@insert hints\n@2 Two\n", true, "T#1#One#First.\n#2#Two#\n"},
        {"= T\n@100 Reminder\n then more\n", true, "T#100#Reminder# then more\n"},
        {"= T\n@100 Reminder\nno blank\n", false,
         "chapter 100 must begin with a blank: its first character is dropped"},
        {"@1 A\n", false, "line 1: the first line must be \"= \" and the title"},
        {"", false, "no title"},
        {"= T\ntext\n", false, "line 2: text before the first chapter"},
        {"= T\n@x Title\n", false, "line 2: a chapter line needs its number and title"},
        {"= T\n@12\n", false, "line 2: a chapter line needs its number and title"},
        {"= T\n@!!!1 A\n", false, "line 2: more than two level marks"},
        {"= T\n@1 A\n@!1 B\n", false, "chapter 1 is there twice"},
        {"= T\n@1 A\nC# sharp\n", false, "line 3: \"#\" would end the field"},
        {"= T\n@1 A\n\xe4\xb8\xad\n", false, "line 3: a character has no Windows-1252 form"},
        {"= T\n@insert missing\n", false, "line 2: no topic missing to insert"},
        {"= T\n@insert nested\n", false, "nested: line 2: an inserted topic may not insert another"},
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_EQ(topicsource::build(c.source, inserts, out, &error), c.ok) << c.source;
        EXPECT_EQ(c.ok ? out : error, c.out) << c.source;
    }
    std::string many = "= T\n", out, error;
    for (int i = 1; i <= 101; ++i)
        many += "@" + std::to_string(i) + " C\n";
    EXPECT_FALSE(topicsource::build(many, inserts, out, &error));
    EXPECT_EQ(error, "more than 100 chapters");
}

std::string language = "de";
std::string chosenLanguage() {
    return language;
}

class ShippedTopics : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        language = GetParam();
        textseam::setLanguageSource(chosenLanguage);
        central::createController();
    }
    void TearDown() override {
        central::releaseController();
        textseam::setLanguageSource(nullptr);
        envParam.deck = 0;
    }
    THelpContainer load(const std::string& topic) {
        THelpContainer c;
        c.loadTopic(topic);
        return c;
    }
};

// The decisions Zib-Zib opens for a seat: a free turn, draw two, skip, a colour wish, continue, pass.
const int32_t kDecisions[] = {1, 31, 32, 33, 37, 43};

TEST_P(ShippedTopics, EveryZibZibDecisionHasItsHintsInThePanelsAndTheBrowsersTopic) {
    for (const char* topic : {"zibzibi", "zibzib"}) {
        const THelpContainer c = load(topic);
        ASSERT_GT(c.chapterCount, 0) << topic;
        for (int32_t code : kDecisions)
            for (int32_t number : {code, 100 + code}) {
                const THelpChapter& ch = c.getChapter(number);
                EXPECT_NE(&ch, &c.chapters[0]) << topic << " has no chapter " << number;
                EXPECT_EQ(ch.level, 0) << topic << " " << number;
            }
        const THelpChapter& reminder = c.getChapter(100);
        ASSERT_NE(&reminder, &c.chapters[0]) << topic;
        ASSERT_GE(reminder.text.size(), 2u);
        EXPECT_EQ(reminder.text[0], ' ') << "the panel drops chapter 100's first character";
    }
}

// Each game's decisions have their hint in the panel's topic and the browser's: Go Fish's ask,
// say go fish, hand over one card, draw, hand over several, continue; Hearts's three passes, a
// card, the round's first card; Schafkopf's Kontra, a card, Re, the suit, the game list, the bid,
// Tout, the first bidder's choice; Jass's card, trump choice with and without the push, Slalom's
// direction and the Weis; Rommé's draw, lay-out and discard; Gin Rummy's up card, draw, discard
  // before the second draw, knock, discard after the knock and knock lay-out; Blackjack's bet, play
  // and play with doubling offered; the bet and the play of "17 und 4"; Poker's turn and its
  // continue panel, under the file name of every limit.
TEST_P(ShippedTopics, EveryGamesDecisionHasItsHintInThePanelsAndTheBrowsersTopic) {
    struct Game {
        const char *panel, *browser;
        std::vector<int32_t> decisions;
    };
    const Game games[] = {{"gofishi", "gofish", {118, 119, 120, 121, 123, 124}},
                          {"heartsi", "hearts", {114, 115, 116, 117, 118}},
                          {"jassi", "jass", {47, 110, 111, 112, 113, 114, 115}},
                          {"schafkopfi", "schafkopf", {44, 47, 63, 91, 92, 93, 94, 97}},
                          {"rummyi", "rummy", {78, 79, 80}},
                          {"ginrummyi", "ginrummy", {77, 78, 70, 71, 80, 125}},
                          {"blackjacki", "blackjack", {106, 107, 109}},
                          {"17und4i", "17und4", {106, 107}},
                          {"pokeri", "poker", {98, 102}},
                          {"nlpokeri", "nlpoker", {98, 102}},
                          {"plpokeri", "plpoker", {98, 102}},
                          {"slpokeri", "slpoker", {98, 102}}};
    for (const Game& g : games)
        for (const char* topic : {g.panel, g.browser}) {
            const THelpContainer c = load(topic);
            ASSERT_GT(c.chapterCount, 0) << topic;
            for (int32_t number : g.decisions) {
                const THelpChapter& ch = c.getChapter(number);
                EXPECT_NE(&ch, &c.chapters[0]) << topic << " has no chapter " << number;
                EXPECT_GT(ch.text.size(), 40u) << topic << " " << number;
            }
        }
}

// Canasta's decisions: discard, draw, meld.
const int32_t kCanastaDecisions[] = {80, 81, 82};

TEST_P(ShippedTopics, EveryCanastaDecisionHasItsHintInThePanelsAndTheBrowsersTopic) {
    for (const char* topic : {"canastai", "canasta"}) {
        const THelpContainer c = load(topic);
        ASSERT_GT(c.chapterCount, 0) << topic;
        for (int32_t number : kCanastaDecisions) {
            const THelpChapter& ch = c.getChapter(number);
            EXPECT_NE(&ch, &c.chapters[0]) << topic << " has no chapter " << number;
            EXPECT_GT(ch.text.size(), 40u) << topic << " " << number;
        }
    }
}

TEST_P(ShippedTopics, ChaptersEndWithALineBreakAndNeedNoFilteringForZibZib) {
    cg.gameType = gtZibZib;
    for (const char* topic : {"zibzibi", "zibzib", "eula"}) {
        const THelpContainer c = load(topic);
        ASSERT_GT(c.chapterCount, 0) << topic;
        std::set<int32_t> numbers;
        for (int32_t i = 1; i <= c.chapterCount; ++i) {
            const THelpChapter& ch = c.chapters[i];
            EXPECT_TRUE(numbers.insert(ch.number).second) << topic << " " << ch.number;
            ASSERT_GE(ch.text.size(), 2u) << topic << " " << ch.number;
            EXPECT_EQ(ch.text.substr(ch.text.size() - 2), "\r\n") << topic << " " << ch.number;
            // Suit words would be turned into others as the card design changes; the face cards
            // take the design's names (a player searches the help for the cards he sees), and
            // nothing else changes.
            for (int32_t deck : {1, 2}) {
                envParam.deck = deck;
                for (const std::string& text : {ch.text, ch.title}) {
                    std::string expected = text;
                    if (deck == 2)
                        for (const auto& [standard, design] : {std::pair<std::string, std::string>{"Bube", "Unter"},
                                                               std::pair<std::string, std::string>{"Dame", "Ober"}})
                            for (size_t at = expected.find(standard); at != std::string::npos;
                                 at = expected.find(standard, at))
                                expected.replace(at, standard.size(), design);
                    EXPECT_EQ(helpviews::filtertext(text), expected) << topic << " " << ch.number;
                }
            }
        }
    }
}

TEST_P(ShippedTopics, TheTermsAreOneEntryUnderTheirHeading) {
    const THelpContainer c = load("eula");
    ASSERT_EQ(c.chapterCount, 2);
    EXPECT_EQ(c.chapters[1].level, 2);
    EXPECT_EQ(c.chapters[2].level, 0);
    EXPECT_GT(c.chapters[2].text.size(), 200u);
}

TEST_P(ShippedTopics, TheFilesAreMadeFromTheirSources) {
    const std::string folder = testsupport::sourceDir() + "/tools/helptexts/texts/" + language;
    const topicsource::Lookup lookup = [&](const std::string& topic, std::string& text) {
        return files::readText(folder + "/" + topic + ".txt", text);
    };
    for (const char* topic : {"zibzibi", "zibzib", "eula"}) {
        std::string source, built, shipped, error;
        ASSERT_TRUE(lookup(topic, source)) << topic;
        ASSERT_TRUE(topicsource::build(source, lookup, built, &error)) << topic << ": " << error;
        ASSERT_TRUE(files::readText(
            testsupport::sourceDir() + "/data/local/" + language + "/" + topic + ".txt", shipped, &error))
            << error;
        EXPECT_EQ(shipped, built) << topic;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedTopics, ::testing::Values("de", "en"));

}  // namespace
