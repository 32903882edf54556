// The program's sound objects through their life: made in the main form's order, the program
// going on without a sound folder, and the shut-down that ends the worker before the container.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/sound/soundobjects.h"
#include "core/base/soundseam.h"
#include "core/base/speechseam.h"
#include "support/fake_audio.h"
#include "support/recording_msgbox.h"
#include "support/tempdir.h"

namespace {

class SoundObjects : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        sound::setBaseFolder(dir.path());
        soundobjects::setAudioSystem(&audio);
    }
    void TearDown() override {
        soundobjects::joinMusicWorker();
        soundobjects::freeContainer();
        soundobjects::freeVoiceCodes();
        soundobjects::setAudioSystem(nullptr);
        sound::setBaseFolder("");
        cg = TCG();
    }
    testsupport::TempDir dir;
    testsupport::RecordingMsgBox boxes;
    testsupport::FakeAudio audio;
};

TEST_F(SoundObjects, WithoutASoundFolderTheProgramRunsOnSilentAfterOneMessagePerTable) {
    soundobjects::createMusicWorker();
    ASSERT_NE(soundobjects::musicWorker(), nullptr);
    EXPECT_EQ(cg.musicThread, soundobjects::musicWorker());
    EXPECT_TRUE(soundobjects::musicWorker()->running());

    soundobjects::createVoiceCodes();
    ASSERT_EQ(boxes.count(), 9u);
    for (const auto& b : boxes.shown()) {
        EXPECT_EQ(b.text.rfind("SCReader.Create: Datei ", 0), 0u) << b.text;
        EXPECT_NE(b.text.find("dont exist!"), std::string::npos) << b.text;
    }
    EXPECT_FALSE(soundobjects::voiceCodes()->quitAsked());

    soundobjects::createContainer();
    TSoundContainer* c = soundobjects::container();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&sound::player(), static_cast<sound::Player*>(c));
    EXPECT_EQ(c->musicThread(), soundobjects::musicWorker());

    // The game goes on: nothing sounds, no voice holds it, and no phrase is picked.
    sound::player().applyVolumes(false);
    soundseam::playEffect(soundseam::kEffectLayDown, 12, 1);
    sound::player().playEffect(17, 0, 0);
    EXPECT_TRUE(audio.device->buffers.empty());
    EXPECT_EQ(speechseam::speechStep(0), 0);
    cg.avatars[2] = 3;
    std::string text = "keep";
    speechseam::pickVoice(27, 2, text);
    EXPECT_EQ(text, "");
    soundobjects::frameStep();
    EXPECT_EQ(boxes.count(), 9u);

    // The shut-down in the form's order.
    soundobjects::stopMusic();
    EXPECT_FALSE(soundobjects::musicPlayerOpen());
    soundobjects::requestMusicEnd();
    soundobjects::joinMusicWorker();
    EXPECT_EQ(soundobjects::musicWorker(), nullptr);
    EXPECT_EQ(cg.musicThread, nullptr);
    EXPECT_EQ(c->musicThread(), nullptr);
    soundobjects::freeContainer();
    EXPECT_EQ(soundobjects::container(), nullptr);
    EXPECT_NE(&sound::player(), static_cast<sound::Player*>(c));
    soundobjects::freeVoiceCodes();
    EXPECT_EQ(soundobjects::voiceCodes(), nullptr);
}

TEST_F(SoundObjects, FreeingTheContainerFirstEndsTheWorkerItServes) {
    soundobjects::createMusicWorker();
    soundobjects::createVoiceCodes();
    soundobjects::createContainer();
    TMPThread* worker = soundobjects::musicWorker();
    soundobjects::container()->requestMusic("xx");
    soundobjects::freeContainer();
    EXPECT_FALSE(worker->running());
    EXPECT_EQ(worker->container(), nullptr);
}

}  // namespace
