#include "controller/sound/soundobjects.h"

#include <memory>

#include "controller/central.h"
#include "controller/sound/sound.h"

namespace soundobjects {

namespace {

audio::System* audioSystem = nullptr;
std::unique_ptr<TMPThread> worker;
std::unique_ptr<TSCReader> codes;
std::unique_ptr<TSoundContainer> soundContainer;

}  // namespace

void setAudioSystem(audio::System* system) {
    audioSystem = system;
}

void createMusicWorker() {
    if (worker) return;
    worker = std::make_unique<TMPThread>();
    // Its passes only sleep until the container exists.
    worker->start();
    cg.musicThread = worker.get();
}

void createVoiceCodes() {
    if (!codes) codes = std::make_unique<TSCReader>();
}

void createContainer() {
    if (soundContainer) return;
    soundContainer = std::make_unique<TSoundContainer>(audioSystem ? *audioSystem : audio::mixer());
    if (worker) soundContainer->setMusicThread(worker.get());
    sound::install(*soundContainer, codes.get());
}

void frameStep() {
    if (soundContainer) soundContainer->frameStep();
}

bool musicPlayerOpen() {
    return soundContainer && soundContainer->playerOpen.load() != 0;
}

void stopMusic() {
    if (worker) worker->terminate();
    if (soundContainer) soundContainer->closePlayer();
}

void requestMusicEnd() {
    if (worker) worker->requestEnd();
}

void joinMusicWorker() {
    if (!worker) return;
    worker->terminate();
    // Its destructor takes it out of the container as well.
    worker.reset();
    cg.musicThread = nullptr;
}

void freeContainer() {
    if (!soundContainer) return;
    sound::uninstall();
    soundContainer.reset();
}

void freeVoiceCodes() {
    // The phrase picks must not reach freed tables.
    if (soundContainer) sound::install(*soundContainer, nullptr);
    codes.reset();
}

TMPThread* musicWorker() {
    return worker.get();
}
TSCReader* voiceCodes() {
    return codes.get();
}
TSoundContainer* container() {
    return soundContainer.get();
}

}  // namespace soundobjects
