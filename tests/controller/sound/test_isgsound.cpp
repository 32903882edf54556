// The sample layer over the mixer: buffers, samples from files, limits and error reports.
#include <gtest/gtest.h>

#include <fstream>

#include "controller/sound/isgsound.h"
#include "support/fake_audio.h"
#include "support/recording_msgbox.h"
#include "support/tempdir.h"

namespace {

using testsupport::FakeAudio;

class SampleLayer : public ::testing::Test {
protected:
    FakeAudio audio;
    TISGSound sound{audio};
    testsupport::TempDir dir;
    testsupport::RecordingMsgBox boxes;
};

TEST_F(SampleLayer, TheAbstractBufferCannotBeCreated) {
    try {
        TISGSoundBuffer b(sound, {22050, 1, 16}, 100, kCtrlPan | kCtrlVolume, true);
        FAIL() << "created";
    } catch (const EISGSoundError& e) {
        EXPECT_EQ(e.text, "A TISGSoundBuffer cannot be created");
    }
}

TEST_F(SampleLayer, AFileSampleHoldsTheFilesPcm) {
    testsupport::writeWav(dir / "a.wav", 11025, 300);
    TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "a.wav");
    ASSERT_TRUE(s.hasBuffer());
    EXPECT_EQ(s.bufferSize(), 600u);
    EXPECT_EQ(audio.device->last()->format.rate, 11025);
    EXPECT_EQ(audio.device->last()->format.bits, 16);
    s.play(false);
    EXPECT_TRUE(s.isPlaying());
    audio.device->last()->position = 250;
    EXPECT_EQ(s.cursorPosition(), 250);
    EXPECT_EQ(s.lastPlayPosition(), 250);
}

TEST_F(SampleLayer, VolumeAndPanAreLimited) {
    testsupport::writeWav(dir / "a.wav");
    TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "a.wav");
    s.setVolume(500);
    s.setPan(-20000);
    EXPECT_EQ(audio.device->last()->volume, 0);
    EXPECT_EQ(audio.device->last()->pan, -10000);
    s.setVolume(-20000);
    s.setPan(20000);
    EXPECT_EQ(audio.device->last()->volume, -10000);
    EXPECT_EQ(audio.device->last()->pan, 10000);
}

TEST_F(SampleLayer, AMissingFileIsNotFound) {
    try {
        TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "nothing.wav");
        FAIL() << "created";
    } catch (const EISGSoundError& e) {
        EXPECT_EQ(e.text, "File not Found: " + (dir / "nothing.wav"));
    }
}

TEST_F(SampleLayer, AMalformedFileGivesASilentSample) {
    std::ofstream(dir / "bad.wav") << "RIFF this is not a sound";
    TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "bad.wav");
    EXPECT_FALSE(s.hasBuffer());
    s.play(false);
    s.setVolume(-100);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio.device->buffers.empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SampleLayer, CompressedFilesAreDecodedByTheMixer) {
    std::ofstream(dir / "music.ogg") << "OggS";
    TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "music.ogg");
    ASSERT_TRUE(s.hasBuffer());
    EXPECT_EQ(audio.device->last()->compressedPath, dir / "music.ogg");
    s.play(false);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SampleLayer, FailingMixerCallsNameClassOperationAndMixerText) {
    testsupport::writeWav(dir / "a.wav");
    TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "a.wav");
    audio.device->failNextVolume = true;
    try {
        s.setVolume(-100);
        FAIL() << "no error";
    } catch (const EISGSoundError& e) {
        EXPECT_EQ(e.text, "TISGSoundFileSample.SetVol");
        EXPECT_STREQ(e.what(), "TISGSoundFileSample.SetVol:\rfake mixer failure");
    }
    audio.device->failNextCreate = true;
    EXPECT_THROW(TISGSoundFileSample(sound, kCtrlPan | kCtrlVolume, true, dir / "a.wav"), EISGSoundError);
}

TEST_F(SampleLayer, FreeingASampleReleasesItsBuffer) {
    testsupport::writeWav(dir / "a.wav");
    { TISGSoundFileSample s(sound, kCtrlPan | kCtrlVolume, true, dir / "a.wav"); }
    EXPECT_EQ(audio.device->released, 1);
    EXPECT_TRUE(audio.device->buffers.empty());
}

TEST(SampleLayerDevice, NoDeviceMeansNoBuffers) {
    FakeAudio audio;
    audio.hasDevice = false;
    TISGSound sound(audio);
    EXPECT_EQ(sound.device(), nullptr);
    EXPECT_EQ(sound.openError(), "no audio device");
}

TEST(MixerScale, VolumeAndPanMapOntoTheMixer) {
    EXPECT_EQ(audio::mixerVolume(0), 128);
    EXPECT_EQ(audio::mixerVolume(500), 128);
    EXPECT_EQ(audio::mixerVolume(-10000), 0);
    EXPECT_EQ(audio::mixerVolume(-600), 64);  // -6 dB: about half
    uint8_t l = 0, r = 0;
    audio::panGains(0, l, r);
    EXPECT_EQ(l, 255);
    EXPECT_EQ(r, 255);
    audio::panGains(-2000, l, r);  // 20 dB quieter on the right
    EXPECT_EQ(l, 255);
    EXPECT_EQ(r, 26);
    audio::panGains(20000, l, r);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 255);
}

}  // namespace
