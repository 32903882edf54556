// The tutorial's data tool: the lesson's source is checked where the script format would cut it,
// both scripts hold the same steps at the same positions, and the voice sections' bounds follow
// the lengths the build measured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "platform/files.h"
#include "support/programs.h"
#include "tools/tutorialdata/lesson.h"
#include "tools/tutorialdata/voice.h"

namespace {

using tutorialdata::Failure;
using tutorialdata::readLesson;
using tutorialdata::scriptText;

// The fields of a script as the player reads them: code and text, '#' ending each.
std::vector<std::pair<std::string, std::string>> fields(const std::string& script) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t p = 0;
    while (p < script.size()) {
        size_t a = script.find('#', p);
        size_t b = script.find('#', a + 1);
        if (a == std::string::npos || b == std::string::npos) break;
        std::string code = script.substr(p, a - p);
        code.erase(0, code.find_first_of("0123456789"));
        out.emplace_back(code, script.substr(a + 1, b - a - 1));
        p = b + 1;
    }
    return out;
}

TEST(TutorialData, RefusesWhatTheScriptCouldNotHold) {
    const std::string longText(tutorialdata::kMaxTextBytes + 1, 'x');
    struct Case {
        const char* why;
        std::string lesson;
        std::string says;
    } cases[] = {
        {"a hash ends a field", "2\nde: a # b\nen: c\n", "'#'"},
        {"a bar is dropped", "2\nde: a | b\nen: c\n", "'|'"},
        {"a slash starts a comment", "4 and/or\n", "'/'"},
        {"a code of letters", "9x zz1\n", "code"},
        {"a text step without English", "2\nde: nur deutsch\n6\n", "German and an English"},
        {"a language line without its step", "de: allein\n", "without its step"},
        {"a text the panel cannot show", "2\nde: " + longText + "\nen: e\n", "longer"},
        {"a voice with nothing to say", "91 zz1\nvoice\n6\n", "no text step"},
        {"a voice looking back at nothing", "voice^\n2\nde: d\nen: e\n", "no text step"},
    };
    for (const Case& c : cases) {
        try {
            readLesson(c.lesson);
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const Failure& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.why << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos) << c.why;
        }
    }
    std::string tooLong;
    for (int i = 0; i < 352; ++i)
        tooLong += "6\n";
    EXPECT_THROW(readLesson(tooLong), Failure);
}

TEST(TutorialData, BothScriptsHoldTheSameStepsAndTheGermanOneItsVoice) {
    const std::string lesson =
        "91 zz1\n"
        "2\nde: I. Erstes Kapitel %nHallo\nen: I. First chapter %nHello\n"
        "voice^\n"
        "6\n"
        "voice\n"
        "22\nde: Gr\xc3\xbc\xc3\x9f"
        "e an Spieler 2\nen: Greetings to player 2\n"
        "5 k4\n"
        "36\n";
    const auto steps = readLesson(lesson);
    ASSERT_EQ(steps.size(), 8u);
    const auto spoken = tutorialdata::spokenSections(steps);
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0], "Kapitel eins: Erstes Kapitel. Hallo");
    EXPECT_EQ(spoken[1],
              "Gr\xc3\xbc\xc3\x9f"
              "e an Spieler 2");  // UTF-8, as espeak-ng reads it

    const std::vector<std::pair<int, int>> bounds = {{0, 480}, {520, 990}};
    const auto de = fields(scriptText(steps, true, bounds));
    const auto en = fields(scriptText(steps, false, bounds));
    ASSERT_EQ(de.size(), steps.size());
    ASSERT_EQ(en.size(), steps.size());
    const std::vector<std::pair<std::string, std::string>> wantDe = {{"91", "zz1"},
                                                                     {"2", "I. Erstes Kapitel %nHallo"},
                                                                     {"37", "0000-0480"},
                                                                     {"6", ""},
                                                                     {"37", "0520-0990"},
                                                                     {"22",
                                                                      "Gr\xfc\xdf"
                                                                      "e an Spieler 2"},
                                                                     {"5", "k4"},
                                                                     {"36", ""}};
    EXPECT_EQ(de, wantDe);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (de[i].first == "37") {
            // Where the German script speaks, the English one does nothing.
            EXPECT_EQ(en[i], std::make_pair(std::string("92"), std::string()));
        } else {
            EXPECT_EQ(en[i].first, de[i].first) << i;
        }
    }
    EXPECT_EQ(en[1].second, "I. First chapter %nHello");
    // The file ends right after the last text field: nothing a reader could take for a step.
    const std::string script = scriptText(steps, false, bounds);
    EXPECT_EQ(script.back(), '#');
    EXPECT_EQ(script.find("\r\n"), script.find("#\r\n") + 1);
}

TEST(TutorialData, SectionBoundsLieInsideTheFileWithTheSilenceBetween) {
    // Sections of 2 s, 1 s and 1.5 s, each followed by 0.5 s: the file lasts 6 s.
    const auto b = tutorialdata::sectionBounds({2.0, 1.0, 1.5}, 0.5);
    const std::vector<std::pair<int, int>> want = {{0, 333}, {417, 583}, {667, 917}};
    EXPECT_EQ(b, want);
    // Rounding one way or the other stays inside the next section's silence.
    for (size_t i = 0; i + 1 < b.size(); ++i)
        EXPECT_LT(b[i].second, b[i + 1].first);
}

TEST(TutorialData, WavLengthComesFromItsDataOverItsByteRate) {
    auto wav = [](uint32_t dataSize, uint32_t declared, bool withFormat) {
        std::vector<uint8_t> out;
        bytes::Writer w(out);
        for (char c : std::string("RIFF"))
            w.u8(static_cast<uint8_t>(c));
        w.u32(36 + dataSize);
        for (char c : std::string("WAVEfmt "))
            w.u8(static_cast<uint8_t>(c));
        if (withFormat) {
            w.u32(16);
            w.u16(1);
            w.u16(1);
            w.u32(22050);
            w.u32(44100);
            w.u16(2);
            w.u16(16);
        } else {
            w.u32(0);
        }
        for (char c : std::string("data"))
            w.u8(static_cast<uint8_t>(c));
        w.u32(declared);
        for (uint32_t i = 0; i < dataSize; ++i)
            w.u8(0);
        return std::string(out.begin(), out.end());
    };
    EXPECT_DOUBLE_EQ(tutorialdata::wavSeconds(wav(44100, 44100, true)), 1.0);
    // A size left open by a writer that could not seek back: the bytes there count.
    EXPECT_DOUBLE_EQ(tutorialdata::wavSeconds(wav(22050, 0xFFFFFFFFu, true)), 0.5);
    EXPECT_THROW(tutorialdata::wavSeconds(wav(100, 100, false)), Failure);
    EXPECT_THROW(tutorialdata::wavSeconds("RIFF"), Failure);
}

TEST(TutorialData, TheBuiltScriptsAreTheLessonsScripts) {
    std::string lesson, de, en;
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/tools/tutorialdata/lesson.txt", lesson));
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/de/zibzibt.txt", de));
    ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/en/zibzibt.txt", en));
    const auto steps = readLesson(lesson);
    const auto builtDe = fields(de), builtEn = fields(en);
    ASSERT_EQ(builtDe.size(), steps.size());
    ASSERT_EQ(builtEn.size(), steps.size());
    // The voice sections follow one another inside the file.
    int last = -1;
    for (const auto& [code, text] : builtDe) {
        if (code != "37") continue;
        ASSERT_EQ(text.size(), 9u) << text;
        const int from = std::stoi(text.substr(0, 4)), to = std::stoi(text.substr(5, 4));
        EXPECT_LT(last, from) << text;
        EXPECT_LT(from, to) << text;
        EXPECT_LE(to, 1000) << text;
        last = to;
    }
    EXPECT_GT(last, 0) << "no voice sections";
    EXPECT_GT(files::fileSize(testsupport::sourceDir() + "/data/music/zibzib.ogg"), 0);
}

}  // namespace
