#include "controller/sound/mpthread.h"

#include <chrono>

#include "controller/sound/soundcontainer.h"
#include "platform/audio.h"

TMPThread::TMPThread() = default;

TMPThread::~TMPThread() {
    terminate();
    // A container that outlives its worker must not post requests to it any more.
    TSoundContainer* c = container_.load();
    if (c && c->musicThread() == this) c->setMusicThread(nullptr);
}

void TMPThread::attach(TSoundContainer* container) { container_.store(container); }

void TMPThread::start() {
    if (thread_.joinable()) return;
    stop_.store(false);
    // A fresh worker serves nothing left from before. Cleared here, before the thread runs, so
    // a request posted right after start() is not lost.
    lowPriority.store(false);
    nextTrackRequest.store(0);
    stopAtEndRequest.store(0);
    sectionRequest1.store(0);
    sectionRequest2.store(0);
    volumeRequest.store(-1);
    closeRequest.store(0);
    createRequest.store(0);
    playing.store(0);
    pauseRequest.store(0);
    resumeRequest.store(0);
    reopenRequest.store(0);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reopenFile_.clear();
    }
    thread_ = std::thread([this] { execute(); });
}

void TMPThread::terminate() {
    stop_.store(true);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TMPThread::requestSection(const std::string& name, int32_t from, uint8_t flag, int32_t to) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        section1_ = {from, to, name, flag};
    }
    sectionRequest1.store(1);
}

void TMPThread::requestSection2(const std::string& name, int32_t from, uint8_t flag, int32_t to) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        section2_ = {from, to, name, flag};
    }
    sectionRequest2.store(1);
}

void TMPThread::requestReopen(const std::string& file) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reopenFile_ = file;
    }
    reopenRequest.store(1);
}

TMusicSection TMPThread::section(int which) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return which == 2 ? section2_ : section1_;
}

std::string TMPThread::reopenFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reopenFile_;
}

void TMPThread::execute() {
    // 2.-3. One request a pass until told to end.
    while (!stop_.load()) {
        servePass();
        uint32_t pause = tutorialRunning.load() ? 30 : 100;
        // Sleep in small steps so that terminate() is answered quickly. Wall-clock sleeps: the
        // program's clock may be a test's fake one, which belongs to the main thread.
        for (uint32_t slept = 0; slept < pause && !stop_.load(); slept += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    audio::threadEnds();
}

void TMPThread::servePass() {
    TSoundContainer* c = container_.load();
    if (!c) return;
    audio::MusicPlayer* player = c->mediaPlayer();
    auto mode = [&] { return player ? player->mode() : audio::PlayerMode::NotReady; };

    // 1. The music stopped by itself: maybe its track is over.
    if (playing.load() && mode() != audio::PlayerMode::Playing) {
        playing.store(0);
        c->checkMusicEnd();
        return;
    }
    // 2. Resume.
    if (resumeRequest.exchange(0)) {
        if (mode() == audio::PlayerMode::Paused) {
            lowPriority.store(false);
            playing.store(1);
            player->resume();
        }
        return;
    }
    // 3. Pause.
    if (pauseRequest.exchange(0)) {
        if (mode() == audio::PlayerMode::Playing) player->pause();
        lowPriority.store(true);
        return;
    }
    // 4. Stop at the end of a section.
    if (stopAtEndRequest.load()) {
        if (mode() == audio::PlayerMode::Playing && player->endMs() > 0 && player->positionMs() >= player->endMs())
            player->pause();
        stopAtEndRequest.store(0);
        return;
    }
    // 5. Volume.
    // Taken and cleared in one step: a volume posted meanwhile waits for the next pass.
    int32_t volume = volumeRequest.exchange(-1);
    if (volume >= 0) {
        c->setMciVolume(volume);
        return;
    }
    // 6.-7. Sections, the second slot first.
    if (sectionRequest2.exchange(0)) {
        TMusicSection s = section(2);
        c->playSection(s.name, s.from, s.to, s.flag != 0);
        return;
    }
    if (sectionRequest1.exchange(0)) {
        TMusicSection s = section(1);
        c->playSection(s.name, s.from, s.to, s.flag != 0);
        return;
    }
    // 8. Next track.
    if (nextTrackRequest.load()) {
        c->nextTrack();
        nextTrackRequest.store(0);
        return;
    }
    // 9. A new player for a file.
    if (reopenRequest.exchange(0)) {
        if (c->reopenPlayer(reopenFile())) playing.store(1);
        return;
    }
    // 10. A new player.
    if (createRequest.exchange(0)) {
        c->createPlayer();
        return;
    }
    // 11. Close.
    if (closeRequest.exchange(0)) {
        c->closePlayer();
        return;
    }
}

void TAIThread::execute() {
    requestKind = 0;
    answer = 0;
    pending = 0;
    ready = 0;
}
