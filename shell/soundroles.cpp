#include "shell/soundroles.h"

#include "controller/sound/soundobjects.h"
#include "shell/Unit1.h"

namespace soundroles {

void registerRoles() {
    Unit1::TFormRoles& r = Unit1::formRoles();
    r.createMusicThread = [] { soundobjects::createMusicWorker(); };
    r.createVoiceCodes = [] { soundobjects::createVoiceCodes(); };
    r.createSoundContainer = [] {
        soundobjects::createContainer();
        if (!Unit1::glapp) return;
        TOZKAppHooks& hooks = Unit1::glapp->hooks;
        hooks.pauseMusic = [] { sound::player().pauseMusic(); };
        hooks.resumeMusic = [] { sound::player().resumeMusic(); };
        hooks.resumeMusicIfActive = [] { sound::player().resumeMusicIfActive(); };
    };
    r.musicPlayerOpen = [] { return soundobjects::musicPlayerOpen(); };
    r.stopMusicPlayer = [] { soundobjects::stopMusic(); };
    r.requestMusicEnd = [] { soundobjects::requestMusicEnd(); };
    r.joinMusicWorker = [] { soundobjects::joinMusicWorker(); };
    r.freeSoundContainer = [] {
        if (Unit1::glapp) {
            TOZKAppHooks& hooks = Unit1::glapp->hooks;
            hooks.pauseMusic = nullptr;
            hooks.resumeMusic = nullptr;
            hooks.resumeMusicIfActive = nullptr;
        }
        soundobjects::freeContainer();
    };
    r.freeVoiceCodes = [] { soundobjects::freeVoiceCodes(); };
}

}  // namespace soundroles
