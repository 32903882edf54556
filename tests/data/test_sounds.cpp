// The sounds, voices and music in data/: every table loads, every phrase and spoken text has
// its voice file, every effect the program names is there and playable, and the real mixer (on
// SDL's dummy driver) plays them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "controller/central.h"
#include "controller/sound/mpthread.h"
#include "controller/sound/screader.h"
#include "controller/sound/soundcontainer.h"
#include "controller/sound/voicefiles.h"
#include "controller/sound/wave.h"
#include "core/table/envparam.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/programs.h"
#include "support/recording_msgbox.h"
#include "support/wait_for.h"

namespace {

using testsupport::sourceDir;

class SoundData : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        sound::setBaseFolder(sourceDir());
    }
    void TearDown() override {
        sound::setBaseFolder("");
        cg = TCG();
    }
    testsupport::RecordingMsgBox boxes;
};

TEST_F(SoundData, EveryTableLoadsAndEveryPhraseHasItsVoiceFile) {
    TSCReader voices;
    for (const auto& b : boxes.shown()) ADD_FAILURE() << b.text;
    EXPECT_FALSE(voices.quitAsked());
    // The categories the games speak in have phrases in every voice.
    const int used[] = {10, 11, 12, 13, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35, 36, 37, 39, 40, 41, 42, 43};
    for (int v = 1; v <= 9; ++v)
        for (int c : used) {
            EXPECT_GE(voices.phraseCount(v, c), 1) << v << "." << c;
            EXPECT_LE(voices.phraseCount(v, c), 12) << v << "." << c;
            for (int n = 1; n <= voices.phraseCount(v, c); ++n) {
                // Go Fish's question "%?" is said in the voice of the text it asks for.
                if (!TSCReader::hasVoiceFile(voices.phrase(v, c, n))) continue;
                EXPECT_TRUE(files::exists(voicefiles::findVoiceFileIn(voices.phrase(v, c, n), v))) << v << "." << c;
            }
        }
}

// The calls a Rommé or Gin Rummy seat makes with its own voice file: the hand rommé and the gin,
// in both languages, by every computer voice.
TEST_F(SoundData, RommesCallsAreSpokenByEveryVoice) {
    for (const char* text : {"Hand-Rommé!", "Hand rummy!", "Gin!"})
        for (int v = 1; v <= 9; ++v)
            EXPECT_TRUE(files::exists(voicefiles::findVoiceFileIn(text, v))) << text << " " << v;
}

TEST_F(SoundData, EveryEffectIsThereAndPlayable) {
    const char* names[] = {"up", "down", "over", "_leg", "_sel", "_zieh", "_x", "applaus", "applaushigh", "_cleg",
                           "_eleg", "poch", "turn", "action0", "action1", "action2", "action3", "action4", "action5",
                           "action6"};
    for (const char* name : names) {
        bool found = false;
        std::string file = TSoundContainer::findSampleFile(name, found);
        ASSERT_TRUE(found) << name;
        if (paths::extensionOf(file) == ".wav") {
            wave::TWaveFile w;
            EXPECT_TRUE(wave::open(w, file)) << name << " error " << int(w.error);
        }
    }
    EXPECT_TRUE(files::exists(TSoundContainer::musicFileName(1, 1)));
    EXPECT_TRUE(files::exists(TSoundContainer::musicFileName(1, 2)));
}

// The real mixer on SDL's dummy output.
TEST_F(SoundData, TheMixerPlaysEffectsVoicesAndMusic) {
    envParam = TEnvParam();
    envParam.displayTime = 3;
    envParam.speechDetail = 3;
    cg.playerCount = 3;
    TMPThread worker;
    {
        TSoundContainer c;
        if (c.noDirectSound) GTEST_SKIP() << "no audio output, not even SDL's dummy driver";
        c.setMusicThread(&worker);
        c.applyVolumes(false);
        c.playEffect(10, 0, 0);  // a WAV
        ASSERT_TRUE(c.samples[1] && c.samples[1]->hasBuffer());
        EXPECT_TRUE(c.samples[1]->isPlaying());
        c.playEffect(17, 0, 0);  // an Ogg
        ASSERT_TRUE(c.samples[2] && c.samples[2]->hasBuffer());
        EXPECT_TRUE(c.samples[2]->isPlaying());

        // A voice line holds the game while it plays.
        std::string text = "Gut gespielt!";
        c.queueSpeech(voicefiles::findVoiceFileIn(text, 2), text, 2, 43);
        EXPECT_EQ(c.speechStep(0), 3);
        EXPECT_EQ(c.speechStep(2), 3);

        // Music through the worker.
        worker.start();
        c.playMenuMusic(false);
        testsupport::waitFor([&] { return worker.playing.load() != 0; });
        EXPECT_EQ(worker.playing.load(), 1);
        c.pauseMusic();
        testsupport::waitFor([&] { return worker.lowPriority.load(); });
        EXPECT_TRUE(worker.lowPriority.load());
        c.resumeMusic();
        testsupport::waitFor([&] { return !worker.lowPriority.load(); });
        EXPECT_FALSE(worker.lowPriority.load());
        c.frameStep();
        EXPECT_EQ(boxes.count(), 0u);
    }
    // The container went: its worker ended first.
    EXPECT_FALSE(worker.running());
    envParam = TEnvParam();
}

}  // namespace
