#include "shell/soundobjects.h"

#include <memory>

#include "controller/central.h"
#include "controller/sound/mpthread.h"
#include "controller/sound/screader.h"
#include "controller/sound/sound.h"
#include "controller/sound/soundcontainer.h"
#include "shell/Unit1.h"

namespace soundobjects {

namespace {

TAIThread aiThread;
std::unique_ptr<TMPThread> musicThread;
std::unique_ptr<TSCReader> voiceCodes;
std::unique_ptr<TSoundContainer> container;

}  // namespace

void installRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    // The AI thread's work ends at once; its object stays with the controller.
    r.createAIThread = [] {
        aiThread.execute();
        cg.aiThread = &aiThread;
    };
    r.createMusicThread = [] {
        musicThread = std::make_unique<TMPThread>();
        musicThread->start();
        cg.musicThread = musicThread.get();
    };
    r.createVoiceCodes = [] { voiceCodes = std::make_unique<TSCReader>(); };
    r.freeVoiceCodes = [] { voiceCodes.reset(); };
    r.createSoundContainer = [] {
        container = std::make_unique<TSoundContainer>();
        container->setMusicThread(musicThread.get());
        sound::install(*container, voiceCodes.get());
    };
    // The player belongs to the worker while it runs: the shutdown asks the worker to end and
    // the container closes the player once the worker has been joined.
    r.musicPlayerOpen = [] { return false; };
    r.requestMusicEnd = [] {
        if (musicThread) musicThread->requestStop();
    };
    r.joinMusicWorker = [] {
        if (musicThread) musicThread->terminate();
    };
    r.freeSoundContainer = [] {
        sound::uninstall();
        container.reset();
        cg.musicThread = nullptr;
        musicThread.reset();
    };
}

}  // namespace soundobjects
