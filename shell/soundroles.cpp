#include "shell/soundroles.h"

#include "controller/central.h"
#include "controller/sound/mpthread.h"
#include "controller/sound/soundobjects.h"
#include "shell/Unit1.h"

namespace soundroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    // The AI thread's work ends at once; its object stays with the controller.
    r.createAIThread = [] {
        static TAIThread aiThread;
        aiThread.execute();
        cg.aiThread = &aiThread;
    };
    r.createMusicThread = [] { soundobjects::createMusicWorker(); };
    r.createVoiceCodes = [] { soundobjects::createVoiceCodes(); };
    r.createSoundContainer = [] { soundobjects::createContainer(); };
    r.musicPlayerOpen = [] { return soundobjects::musicPlayerOpen(); };
    r.stopMusicPlayer = [] { soundobjects::stopMusic(); };
    r.requestMusicEnd = [] { soundobjects::requestMusicEnd(); };
    r.joinMusicWorker = [] { soundobjects::joinMusicWorker(); };
    r.freeSoundContainer = [] { soundobjects::freeContainer(); };
    r.freeVoiceCodes = [] { soundobjects::freeVoiceCodes(); };
    r.showPosted = [] { soundobjects::frameStep(); };
}

}  // namespace soundroles
