// A clean table for the sound tests: a zero controller record and settings, a seeded random
// generator, a recording message box, a sound folder of the test's own, and the sound container
// on the recording mixer.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/central.h"
#include "core/base/rng.h"
#include "core/table/envparam.h"
#include "support/recording_msgbox.h"
#include "support/sound_recorder.h"
#include "support/tempdir.h"

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        envParam = TEnvParam();
        envParam.speechDetail = 3;
        envParam.displayTime = 3;
        envParam.reactionMode = 3;
        rng::setSeed(12345);
        host = sound::host();
        recorder = std::make_unique<testsupport::SoundRecorder>(dir.path());
    }
    void TearDown() override {
        recorder.reset();
        sound::setHost(host);  // whatever a test changed
        cg = TCG();
        envParam = TEnvParam();
    }
    // A sound file below the test's data folder ("data/sound/" + name).
    std::string soundFile(const std::string& name) const { return dir / ("data/sound/" + name); }
    void makeSound(const std::string& name, int32_t frames = 2205) { testsupport::writeWav(soundFile(name), 22050, frames); }
    TSoundContainer& c() { return recorder->container(); }
    testsupport::FakeDevice& device() { return *recorder->audio().device; }

    sound::Host host;
    testsupport::TempDir dir;
    testsupport::RecordingMsgBox boxes;
    std::unique_ptr<testsupport::SoundRecorder> recorder;
};
