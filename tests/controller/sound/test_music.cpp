// The music: the main thread's requests, the worker's passes and their order, the menu music,
// the next track, sections, pause and resume, the worker's end.
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "controller/sound/mpthread.h"
#include "sound_fixture.h"
#include "support/wait_for.h"

namespace {

class SoundMusic : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        c().setMusicThread(&worker);
    }
    void TearDown() override {
        worker.terminate();
        SoundTest::TearDown();
    }
    void makeMusic(const std::string& name) {
        std::filesystem::create_directories(dir / "data/music");
        std::ofstream(dir / ("data/music/" + name)) << "OggS";
    }
    testsupport::FakePlayer& player() { return *recorder->audio().player; }
    // Runs passes until no request is left (at most n).
    void drain(int n = 20) {
        for (int i = 0; i < n; ++i) worker.servePass();
    }
    TMPThread worker;
};

TEST_F(SoundMusic, TheGameMusicIsTrack12Or11) {
    makeMusic("11.ogg");
    c().playMenuMusic(false);
    drain();
    EXPECT_EQ(player().file, dir / "data/music/11.ogg");
    EXPECT_EQ(player().state, audio::PlayerMode::Playing);
    EXPECT_EQ(worker.playing.load(), 1);

    makeMusic("12.ogg");
    // The track runs out: the worker notices and starts the next one, which is 12.ogg.
    player().state = audio::PlayerMode::Stopped;
    player().position = player().length;
    drain();
    EXPECT_EQ(player().file, dir / "data/music/12.ogg");
    EXPECT_EQ(player().state, audio::PlayerMode::Playing);
    player().state = audio::PlayerMode::Stopped;
    player().position = player().length;
    drain();
    EXPECT_EQ(player().file, dir / "data/music/12.ogg");
    EXPECT_EQ(c().track.load(), 2);
}

TEST_F(SoundMusic, TheSameMenuMusicDoesNotRestart) {
    makeMusic("11.ogg");
    c().playMenuMusic(false);
    drain();
    recorder->audio().playerLog.clear();
    c().playMenuMusic(false);
    EXPECT_EQ(worker.nextTrackRequest.load(), 0);
    c().playMenuMusic(true);
    EXPECT_EQ(worker.nextTrackRequest.load(), 1);
    drain();
    c().musicStopped = 1;
    c().playMenuMusic(false);
    EXPECT_EQ(worker.nextTrackRequest.load(), 1);
    EXPECT_EQ(c().musicStopped.load(), 0);
}

TEST_F(SoundMusic, MusicTitlesNameTheMenuMusic) {
    const std::pair<int32_t, const char*> rows[] = {{1, "xx"}, {2, "11"}, {3, "12"}, {10, "19"}, {11, ""}, {0, ""}};
    static int32_t title = 0;
    sound::Host h = sound::host();
    h.musicTitle = [] { return title; };
    sound::setHost(h);
    for (auto [choice, name] : rows) {
        title = choice;
        c().playMenuMusic(true);
        EXPECT_EQ(c().menuMusicName(), name) << choice;
    }
    h.musicTitle = nullptr;
    sound::setHost(h);
}

TEST_F(SoundMusic, MusicVolumeZeroClosesThePlayer) {
    makeMusic("11.ogg");
    c().playMenuMusic(false);
    drain();
    sound::Host h = sound::host();
    h.musicLevel = [] { return 6; };
    sound::setHost(h);
    c().playMenuMusic(false);
    EXPECT_EQ(worker.closeRequest.load(), 1);
    EXPECT_EQ(worker.nextTrackRequest.load(), 0);
    drain();
    EXPECT_TRUE(player().file.empty());
    EXPECT_EQ(c().musicStopped.load(), 1);
    EXPECT_FALSE(c().isMusicOn());
    h.musicLevel = nullptr;
    sound::setHost(h);
}

TEST_F(SoundMusic, VolumesAreAppliedOnTheWorker) {
    const std::pair<int32_t, int32_t> rows[] = {{1, 41}, {2, 32}, {3, 20}, {4, 12}, {5, 5}, {6, 0}};
    static int32_t level = 1;
    sound::Host h = sound::host();
    h.musicLevel = [] { return level; };
    sound::setHost(h);
    for (auto [l, volume] : rows) {
        level = l;
        c().applyVolumes(true);
        EXPECT_EQ(c().musicVolume.load(), volume) << l;
        EXPECT_EQ(worker.volumeRequest.load(), volume * 10) << l;
        worker.servePass();
        EXPECT_EQ(player().volume, volume * 10) << l;
        EXPECT_EQ(worker.volumeRequest.load(), -1);
    }
    h.musicLevel = nullptr;
    sound::setHost(h);
}

TEST_F(SoundMusic, ResumeComesBeforeTheVolumeOfTheSameFrame) {
    makeMusic("11.ogg");
    c().playMenuMusic(false);
    drain();
    c().pauseMusic();
    worker.servePass();
    EXPECT_EQ(player().state, audio::PlayerMode::Paused);
    EXPECT_TRUE(worker.lowPriority.load());
    worker.servePass();  // the worker sees the music is no longer playing
    EXPECT_EQ(worker.playing.load(), 0);

    c().resumeMusic();
    c().setVolume(20, 1, true);
    worker.servePass();
    EXPECT_EQ(player().state, audio::PlayerMode::Playing);
    EXPECT_NE(player().volume, 200);
    EXPECT_FALSE(worker.lowPriority.load());
    worker.servePass();
    EXPECT_EQ(player().volume, 200);
}

TEST_F(SoundMusic, APauseWhileNotPlayingOnlyLowersThePriority) {
    worker.pauseRequest = 1;
    worker.servePass();
    EXPECT_TRUE(worker.lowPriority.load());
    EXPECT_EQ(worker.pauseRequest.load(), 0);
    EXPECT_TRUE(recorder->audio().playerLog.empty());
}

TEST_F(SoundMusic, ResumeOnlyWhenTheApplicationIsActive) {
    static bool minimisedNow;
    minimisedNow = true;  // set on every run: a second run in the same process starts minimised too
    sound::Host h = sound::host();
    h.minimised = [] { return minimisedNow; };
    sound::setHost(h);
    c().resumeMusicIfActive();
    EXPECT_EQ(worker.resumeRequest.load(), 0);
    minimisedNow = false;
    c().resumeMusicIfActive();
    EXPECT_EQ(worker.resumeRequest.load(), 1);
    h.minimised = nullptr;
    sound::setHost(h);
}

TEST_F(SoundMusic, ASectionPlaysItsPartOfTheFile) {
    makeMusic("tut.ogg");
    c().musicVolume = 20;
    worker.requestSection("tut", 250, 0, 500);
    drain(1);
    EXPECT_EQ(player().file, dir / "data/music/tut.ogg");
    EXPECT_EQ(player().rangeStart, 2500u);
    EXPECT_EQ(player().rangeEnd, 5000u);
    EXPECT_EQ(player().state, audio::PlayerMode::Playing);
    EXPECT_EQ(c().menuMusicName(), "");
    // Its end pauses it when the stop-at-end request is set.
    player().position = 5000;
    worker.stopAtEndRequest = 1;
    worker.servePass();
    EXPECT_EQ(player().state, audio::PlayerMode::Paused);
}

TEST_F(SoundMusic, TheSecondSectionSlotIsServedFirst) {
    makeMusic("a.ogg");
    makeMusic("b.ogg");
    c().musicVolume = 20;
    worker.requestSection("a", 0, 1, 1000);
    worker.requestSection2("b", 0, 1, 1000);
    worker.servePass();
    EXPECT_EQ(player().file, dir / "data/music/b.ogg");
    drain();
    EXPECT_EQ(player().file, dir / "data/music/a.ogg");
}

TEST_F(SoundMusic, AMissingTrackIsReportedOnTheMainThread) {
    c().playMenuMusic(false);
    drain();
    EXPECT_EQ(boxes.count(), 0u);  // the worker shows nothing itself
    static std::vector<std::string> shown;
    shown.clear();
    sound::Host h = sound::host();
    h.showMessageById = [](int32_t id, const std::string& fill) { shown.push_back(std::to_string(id) + " " + fill); };
    sound::setHost(h);
    c().frameStep();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "40 " + TSoundContainer::musicFileName(1, 1));
    c().frameStep();
    EXPECT_EQ(shown.size(), 1u);
    h.showMessageById = nullptr;
    sound::setHost(h);
}

TEST_F(SoundMusic, AFileThatWillNotOpenKeepsTheEffects) {
    makeMusic("11.ogg");
    recorder->audio().playersFailOpen = true;
    player().failOpen = true;
    c().playMenuMusic(false);
    drain();
    // The worker tried a new player for the file and gave up on the music alone.
    EXPECT_GE(recorder->audio().playersMade, 2);
    EXPECT_EQ(c().musicStopped.load(), 1);
    EXPECT_EQ(c().noPlayer.load(), 0);
    makeSound("up.wav");
    c().playEffect(1, 0, 0);
    EXPECT_EQ(recorder->played().size(), 1u);
}

TEST_F(SoundMusic, TheWorkerRunsAndEndsCleanly) {
    makeMusic("11.ogg");
    worker.start();
    c().playMenuMusic(false);
    testsupport::waitFor([&] { return worker.playing.load() != 0; });
    EXPECT_EQ(worker.playing.load(), 1);
    worker.terminate();
    EXPECT_FALSE(worker.running());
}

TEST(SoundMusicLifetime, FreeingTheContainerStopsItsWorkerFirst) {
    testsupport::FakeAudio audio;
    TMPThread worker;
    {
        TSoundContainer c(audio);
        c.setMusicThread(&worker);
        worker.start();
        c.requestMusic("xx");
    }
    EXPECT_FALSE(worker.running());
    EXPECT_EQ(worker.container(), nullptr);
}

TEST(SoundMusicLifetime, AContainerOutlivingItsWorkerPostsNoMore) {
    testsupport::FakeAudio audio;
    TSoundContainer c(audio);
    {
        TMPThread worker;
        c.setMusicThread(&worker);
        worker.start();
    }
    EXPECT_EQ(c.musicThread(), nullptr);
    c.applyVolumes(true);
    c.requestMusic("xx");
    c.pauseMusic();
    EXPECT_EQ(c.menuMusicName(), "xx");
}

}  // namespace
