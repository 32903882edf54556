// The main form with the sound objects' roles: the music worker, the voice-code tables and the
// sound container are made with the form and gone, the worker ended first, when it closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "controller/central.h"
#include "controller/sound/soundobjects.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "shell/Unit1.h"
#include "shell/soundroles.h"
#include "support/fake_audio.h"
#include "support/tempdir.h"

namespace {

std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

class SoundRolesTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    platform::FakeClock clock{1000};
    gl::Recorder rec;
    testsupport::FakeAudio audio;

    void SetUp() override {
        platform::setClock(&clock);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        files::makeDirs(dir / "config/ZibZibDemo");
        ui::resetSkin();
        ui::loadSkinConfig(sourceDir() + "/data/openzk/config.txt", nullptr);
        Unit1::formRoles() = Unit1::TFormRoles();
        soundroles::registerRoles();
        soundobjects::setAudioSystem(&audio);
        sound::setBaseFolder(dir / "nosound");  // a program folder without its sound folder
    }
    void TearDown() override {
        sound::setBaseFolder("");
        soundobjects::setAudioSystem(nullptr);
        Unit1::formRoles() = Unit1::TFormRoles();
        ui::resetSkin();
        platform::setClock(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(SoundRolesTest, TheFormMakesTheSoundAndTheShutdownEndsTheWorkerBeforeTheContainer) {
    TMPThread* worker = nullptr;
    {
        Unit1::Tglapp form(ws, {});
        worker = soundobjects::musicWorker();
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(worker->running());
        EXPECT_EQ(cg.musicThread, worker);
        ASSERT_NE(soundobjects::voiceCodes(), nullptr);
        TSoundContainer* c = soundobjects::container();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&sound::player(), static_cast<sound::Player*>(c));
        EXPECT_EQ(worker->container(), c);
        // No sound folder: one message per voice table, and the program runs on.
        ASSERT_EQ(ws.boxes.size(), 9u);
        EXPECT_NE(ws.boxes[0].first.find("dont exist!"), std::string::npos);
        EXPECT_NE(form.state, 3);

        // Minimising the window pauses the music through the worker.
        ASSERT_TRUE(form.hooks.pauseMusic);
        form.hooks.pauseMusic();
        for (int i = 0; i < 300 && !worker->lowPriority.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(worker->lowPriority.load());
    }
    EXPECT_EQ(soundobjects::musicWorker(), nullptr);
    EXPECT_EQ(soundobjects::container(), nullptr);
    EXPECT_EQ(soundobjects::voiceCodes(), nullptr);
    EXPECT_EQ(cg.musicThread, nullptr);
    EXPECT_FALSE(sound::player().playSample("up", 0, 90, 0, false));
}

}  // namespace
