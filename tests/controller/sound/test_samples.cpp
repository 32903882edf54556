// Samples and effects of the sound container: lookup, slots, importance, placement.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/base/errlog.h"
#include "core/cards/cards.h"
#include "sound_fixture.h"

namespace {

using SoundSamples = SoundTest;

TEST_F(SoundSamples, TenEffectsUseTheNineSlotsInTurn) {
    makeSound("up.wav");
    for (int i = 0; i < 10; ++i) c().playEffect(1, 0, 0);
    std::vector<int32_t> slots;
    for (const auto& e : recorder->samples()) slots.push_back(e.slot);
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    // The tenth freed the first slot's sample although it still played.
    EXPECT_EQ(device().released, 1);
    EXPECT_EQ(device().buffers.size(), 9u);
}

TEST_F(SoundSamples, ImportanceZeroLoadsButDoesNotPlay) {
    makeSound("x.wav");
    c().playSample("x", 3, 50, 0, true);  // slot 1: a voice line of seat 3
    ASSERT_TRUE(c().playSample("x", 4, 0, 0, true));
    const TSampleEvent& e = recorder->samples().back();
    EXPECT_EQ(e.slot, 2);
    EXPECT_FALSE(e.played);
    EXPECT_EQ(device().last()->plays, 0);
    EXPECT_EQ(c().slotSeats[2], 0);
    EXPECT_EQ(c().speechFlags[2], 0);
    EXPECT_EQ(c().slotSeats[1], 3);
    EXPECT_EQ(c().speechFlags[1], 1);
}

TEST_F(SoundSamples, VolumeFollowsTheImportanceTable) {
    const std::pair<int32_t, int32_t> rows[] = {{120, 0},   {90, 0},     {89, -50},   {85, -50},  {84, -100},
                                                {75, -150}, {74, -200},  {65, -280},  {60, -360}, {55, -430},
                                                {50, -500}, {49, -650},  {30, -800},  {20, -950}, {10, -1100},
                                                {1, -1250}, {0, 0},      {-5, 0}};
    for (auto [importance, volume] : rows) EXPECT_EQ(TSoundContainer::volumeForImportance(importance), volume) << importance;
}

TEST_F(SoundSamples, SamplesGetVolumeAndPanInMixerUnits) {
    makeSound("x.wav");
    c().playSample("x", 0, 55, -40, false);
    EXPECT_EQ(device().last()->volume, -430);
    EXPECT_EQ(device().last()->pan, -480);
}

TEST_F(SoundSamples, UnderscoreNameFallsBackToThePlainFile) {
    makeSound("npc2/abc.wav");
    ASSERT_TRUE(c().playSample(soundFile("npc2/abc_.wav"), 2, 50, 0, true));
    EXPECT_EQ(recorder->samples().back().file, soundFile("npc2/abc.wav"));
    EXPECT_FALSE(c().playSample(soundFile("npc2/other_.wav"), 2, 50, 0, true));
}

TEST_F(SoundSamples, NumberedAlternativesAreEquallyLikely) {
    makeSound("abc.wav");
    makeSound("abc2.wav");
    makeSound("abc3.wav");
    std::map<std::string, int> counts;
    for (int i = 0; i < 900; ++i) {
        c().playSample("abc", 0, 50, 0, false);
        ++counts[recorder->samples().back().file];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [file, n] : counts) EXPECT_NEAR(n, 300, 60) << file;
}

TEST_F(SoundSamples, OggComesFirstAndPlays) {
    makeSound("applaus.wav");
    std::ofstream(soundFile("applaus.ogg")) << "OggS";
    c().playEffect(17, 0, 0);
    ASSERT_EQ(recorder->played().size(), 1u);
    EXPECT_EQ(recorder->played()[0].file, soundFile("applaus.ogg"));
    EXPECT_EQ(device().last()->compressedPath, soundFile("applaus.ogg"));
}

TEST_F(SoundSamples, AMalformedSoundFileIsSkippedAndTheNextOnePlays) {
    std::ofstream(soundFile("up.wav")) << "RIFF\x10\0\0\0WAVEnonsense";
    makeSound("down.wav");
    c().playEffect(1, 0, 0);
    c().playEffect(2, 0, 0);
    ASSERT_EQ(recorder->samples().size(), 2u);
    EXPECT_FALSE(recorder->samples()[0].played);
    EXPECT_TRUE(recorder->samples()[1].played);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SoundSamples, EffectCodesNameTheirFiles) {
    const std::pair<int32_t, const char*> codes[] = {
        {1, "up"},    {2, "down"},  {3, "over"},     {10, "_leg"},       {11, "_sel"},  {13, "_sel"},  {15, "_sel"},
        {12, "_zieh"}, {21, "_zieh"}, {31, "_zieh"}, {14, "_x"},         {16, "_x"},    {17, "applaus"},
        {18, "applaushigh"}, {20, "_cleg"}, {30, "_eleg"}, {32, "poch"}, {33, "turn"},  {50, "action0"},
        {53, "action3"}, {56, "action6"},
    };
    for (auto [code, name] : codes) {
        recorder->clear();
        c().playEffect(code, 0, 0);
        ASSERT_EQ(recorder->samples().size(), 1u) << code;
        EXPECT_EQ(recorder->samples()[0].name, name) << code;
        EXPECT_EQ(recorder->samples()[0].importance, 100) << code;
        EXPECT_FALSE(recorder->samples()[0].isSpeech) << code;
    }
    for (int32_t code : {0, 4, 5, 6, 19, 22, 34, 49}) {
        recorder->clear();
        c().playEffect(code, 0, 0);
        EXPECT_TRUE(recorder->samples().empty()) << code;
    }
}

TEST_F(SoundSamples, NoEffectsWhenSilencedOrWithoutPlayer) {
    c().setVolume(0, 3, false);
    c().playEffect(1, 0, 0);
    EXPECT_TRUE(recorder->samples().empty());
    c().setVolume(100, 3, false);
    sound::Host h = sound::host();
    h.quiet = [] { return true; };
    sound::setHost(h);
    c().playEffect(1, 0, 0);
    EXPECT_TRUE(recorder->samples().empty());
    h.quiet = nullptr;
    sound::setHost(h);
    c().noPlayer = 1;
    c().playEffect(1, 0, 0);
    EXPECT_TRUE(recorder->samples().empty());
}

TEST_F(SoundSamples, CardEffectsArePlacedFromTheCard) {
    // Pile 12 lies right of the centre and near the front; pile 1 is the local hand.
    spieler[12].basePose.x = 700;
    spieler[12].basePose.z = -500;
    spieler[12].k[3].pose.x = 6;
    spieler[1].basePose.x = 600;
    spieler[1].k[1].pose.x = 3;
    int32_t factor = 0, pan = 0;
    central::cardSoundPlacement(12, 3, factor, pan);
    EXPECT_EQ(factor, 80);  // 100 + (-500 / 25)
    EXPECT_EQ(pan, 10);     // (706 - 650) / 5.6
    central::cardSoundPlacement(1, 1, factor, pan);
    EXPECT_EQ(pan, -24);  // (603 - 650) / 5.6 = -8.39 -> -8, tripled
    central::cardSoundPlacement(0, 3, factor, pan);
    EXPECT_EQ(factor, 100);
    EXPECT_EQ(pan, 0);
    spieler[12].basePose.x = 5000;
    spieler[12].basePose.z = 5000;
    central::cardSoundPlacement(12, 3, factor, pan);
    EXPECT_EQ(factor, 100);
    EXPECT_EQ(pan, 100);

    spieler[12].basePose.x = 700;
    spieler[12].basePose.z = -500;
    c().setVolume(50, 3, false);
    c().playEffect(10, 12, 3);
    ASSERT_EQ(recorder->samples().size(), 1u);
    EXPECT_EQ(recorder->samples()[0].importance, 40);  // 50 x 80 / 100
    EXPECT_EQ(recorder->samples()[0].pan, 10);
    spieler = {};
}

TEST_F(SoundSamples, NothingStartsOnceTheProgramIsQuitting) {
    makeSound("up.wav");
    sound::Host h = sound::host();
    h.quitRequested = [] { return true; };
    sound::setHost(h);
    EXPECT_TRUE(c().playSample("up", 0, 50, 0, false));
    EXPECT_TRUE(device().buffers.empty());
    h.quitRequested = nullptr;
    sound::setHost(h);
}

TEST(SoundWithoutDevice, NoAudioDeviceMeansSilenceAndSaysSo) {
    testsupport::FakeAudio audio;
    audio.hasDevice = false;
    audio.hasPlayer = false;
    std::vector<std::string> log;
    errlog::setSink([&](const std::string& line) { log.push_back(line); });
    {
        TSoundContainer c(audio);
        EXPECT_EQ(c.noDirectSound, 1);
        EXPECT_EQ(c.noPlayer.load(), 1);
        c.applyVolumes(false);
        c.playEffect(1, 0, 0);
        EXPECT_FALSE(c.playSample("anything", 0, 90, 0, false));
        EXPECT_EQ(c.speechStep(0), 0);
        EXPECT_FALSE(c.isMusicOn());
    }
    errlog::setSink(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no sound"), std::string::npos);
}

}  // namespace
