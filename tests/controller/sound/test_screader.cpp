// The voice-code tables: reading, the start-up check of the voice files, the picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "controller/sound/screader.h"
#include "controller/sound/voicefiles.h"
#include "sound_fixture.h"

namespace {

class VoiceCodes : public SoundTest {
protected:
    // A table for voice v: categories 10..43 from the map, the others empty.
    void writeTable(int v, const std::map<int, std::vector<std::string>>& categories, bool withFiles = true) {
        std::string text;
        for (int c = 10; c <= 43; ++c) {
            text += "K" + std::to_string(c) + "#";
            auto it = categories.find(c);
            if (it != categories.end())
                for (const auto& p : it->second) {
                    text += p + "#";
                    if (withFiles) testsupport::writeWav(soundFile("npc" + std::to_string(v) + "/" +
                                                                   voicefiles::voiceText(p, false, false) + ".wav"));
                }
            text += "#\n";
        }
        std::filesystem::create_directories(soundFile("npc" + std::to_string(v)));
        std::ofstream(soundFile("npc" + std::to_string(v) + "/_codes.txt")) << text;
    }
    void writeAll(const std::map<int, std::vector<std::string>>& categories) {
        for (int v = 1; v <= 9; ++v) writeTable(v, categories);
    }
};

TEST_F(VoiceCodes, ACategoryIsItsLabelPhrasesAndAnEmptyField) {
    TSCReader r;  // no tables: every voice mute
    r.readTable(1, "K10#Eins#Zwei##\r\nK11##\r\nK12#Drei##\r\n");
    EXPECT_EQ(r.phraseCount(1, 10), 2);
    EXPECT_EQ(r.phrase(1, 10, 2), "Zwei");
    EXPECT_EQ(r.phraseCount(1, 11), 0);
    EXPECT_EQ(r.phraseCount(1, 12), 1);
    EXPECT_EQ(r.phrase(1, 12, 1), "Drei");
    EXPECT_EQ(r.phraseCount(1, 13), 0);
}

TEST_F(VoiceCodes, ThirteenPhrasesMisreadTheRestOfTheFile) {
    TSCReader r;
    std::string text = "K10#";
    for (int i = 1; i <= 13; ++i) text += "p" + std::to_string(i) + "#";
    text += "#\r\nK11#Elf##\r\n";
    r.readTable(1, text);
    EXPECT_EQ(r.phraseCount(1, 10), 12);
    // The 13th phrase ends category 10's reading; its 14th field is read as the next label.
    EXPECT_EQ(r.phrase(1, 11, 1), "\r\nK11");
}

TEST_F(VoiceCodes, LongPhrasesAreCut) {
    TSCReader r;
    r.readTable(2, "K10#" + std::string(80, 'a') + "##");
    EXPECT_EQ(r.phrase(2, 10, 1), std::string(64, 'a'));
}

TEST_F(VoiceCodes, MissingTablesLeaveTheVoicesMuteAfterOneMessageEach) {
    TSCReader r;
    ASSERT_EQ(boxes.count(), 9u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("SCReader.Create: Datei ", 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find("npc1"), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("codes.txt dont exist!"), std::string::npos);
    EXPECT_FALSE(r.quitAsked());
    cg.avatars[2] = 4;
    std::string text = "keep";
    r.pickVoice(27, 2, text);
    EXPECT_EQ(text, "");
}

TEST_F(VoiceCodes, EveryPhraseHasItsVoiceFile) {
    writeAll({{27, {"So ein Mist!", "Über 18?"}}, {33, {"Jawohl!"}}, {39, {"X", "Xa"}}});
    TSCReader r;
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(r.quitAsked());
    EXPECT_EQ(r.phraseCount(5, 27), 2);
}

TEST_F(VoiceCodes, AMissingVoiceFileAsksWhetherToGoOn) {
    writeAll({{27, {"So ein Mist!"}}});
    std::filesystem::remove(soundFile("npc4/So_ein_Mist!.wav"));
    static bool quit;
    quit = false;  // set on every run: a second run in the same process starts without a quit
    sound::Host h = sound::host();
    h.requestQuit = [] { quit = true; };
    sound::setHost(h);

    boxes.script({msgbox::kYes});
    { TSCReader r; EXPECT_FALSE(r.quitAsked()); }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Error");
    EXPECT_EQ(boxes.shown()[0].kind, msgbox::kKindYesNo);
    EXPECT_EQ(boxes.shown()[0].text.rfind("SCReader.Create(4.27.1): ", 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find(" dont exist. Continue?"), std::string::npos);
    EXPECT_FALSE(quit);

    boxes.clear();
    boxes.script({msgbox::kNo});
    { TSCReader r; EXPECT_TRUE(r.quitAsked()); }
    EXPECT_TRUE(quit);
    h.requestQuit = nullptr;
    sound::setHost(h);
}

TEST_F(VoiceCodes, PicksAlternateAndNeverRepeat) {
    writeAll({{10, {"Eins", "Zwei"}}, {11, {"Allein"}}, {12, {"A", "Bb", "Cc"}}});
    TSCReader r;
    cg.avatars[2] = 3;
    cg.avatars[3] = 3;
    std::string last, text;
    for (int i = 0; i < 20; ++i) {
        r.pickVoice(10, 2, text);
        EXPECT_NE(text, last);
        last = text;
    }
    for (int i = 0; i < 3; ++i) {
        r.pickVoice(11, 2, text);
        EXPECT_EQ(text, "Allein");
    }
    // Seat 2's last pick does not steer seat 3's.
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        r.pickVoice(10, 2, text);
        r.pickVoice(10, 3, text);
        ++seen[text];
    }
    EXPECT_EQ(seen.size(), 2u);
    r.pickVoice(13, 2, text);
    EXPECT_EQ(text, "");
}

TEST_F(VoiceCodes, SeatsOutsideTheTableAndVoicesOutsideTheNine) {
    writeAll({{10, {"Eins"}}});
    TSCReader r;
    std::string text = "unchanged";
    r.pickVoice(10, 7, text);
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Error: Ungültiger Sound (7.10)");
    // An avatar that is none of the nine voices says nothing.
    for (int32_t avatar : {0, 10, -1}) {
        cg.avatars[2] = avatar;
        text = "x";
        r.pickVoice(10, 2, text);
        EXPECT_EQ(text, "") << avatar;
    }
    cg.avatars[2] = 1;
    r.pickVoice(44, 2, text);
    EXPECT_EQ(text, "");
}

TEST_F(VoiceCodes, CategoriesBelongToTheirGames) {
    const struct {
        int32_t category, game;
        bool unused;
    } rows[] = {{10, 18, false}, {10, 9, false},  {10, 0, false},  {10, 2, true},  {11, 14, false}, {11, 0, true},
                {15, 1, false},  {15, 0, true},   {36, 1, false},  {36, 5, true},  {21, 3, false},  {21, 4, false},
                {21, 15, true},  {24, 16, false}, {24, 0, true},   {40, 15, false}, {40, 0, true},  {12, 6, false},
                {30, 6, false},  {42, 6, false}};
    for (const auto& r : rows)
        EXPECT_EQ(TSCReader::isCategoryUnused(r.category, r.game), r.unused) << r.category << "/" << r.game;
}

TEST_F(VoiceCodes, CodesTxtStandsInForAMissingUnderscoreTable) {
    writeAll({{10, {"Eins"}}});
    std::filesystem::rename(soundFile("npc6/_codes.txt"), soundFile("npc6/codes.txt"));
    TSCReader r;
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(r.phraseCount(6, 10), 1);
}

}  // namespace
