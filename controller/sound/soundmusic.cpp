// The music side of the sound container: the main thread's requests and the worker's routines.
#include <algorithm>

#include "controller/central.h"
#include "controller/sound/mpthread.h"
#include "controller/sound/soundcontainer.h"
#include "core/base/numeric.h"
#include "platform/files.h"

std::string TSoundContainer::musicFileName(int32_t set, int32_t track) {
    return sound::dataPath("\\data\\music\\" + std::to_string(set) + std::to_string(track) + ".ogg");
}

bool TSoundContainer::playerExists() const { return !noPlayer.load(); }

// --- Main thread --------------------------------------------------------------------------------

void TSoundContainer::playMenuMusic(bool restart) {
    if (sound::tutorialVoicePlaying() || noPlayer.load()) return;
    applyVolumes(false);
    int32_t choice = sound::musicTitle();
    std::string name;
    if (choice == 1) name = "xx";
    else if (choice >= 2 && choice <= 10) name = std::to_string(9 + choice);
    if (musicVolume.load() < 1) {
        if (musicThread_) musicThread_->closeRequest.store(1);
        return;
    }
    if (name != menuMusicName() || restart || musicStopped.load()) requestMusic(name);
    applyVolumes(true);
    musicStopped.store(0);
}

void TSoundContainer::requestMusic(const std::string& name) {
    setMenuMusicName(name);
    if (musicThread_) musicThread_->nextTrackRequest.store(1);
}

void TSoundContainer::pauseMusic() {
    if (playerExists() && central::volumeForLevel(effectiveMusicLevel()) > 0 && musicThread_)
        musicThread_->pauseRequest.store(1);
}

void TSoundContainer::resumeMusicIfActive() {
    if (playerExists() && central::volumeForLevel(effectiveMusicLevel()) > 0 && sound::appActive() &&
        !sound::minimised() && !sound::heldBack() && musicThread_)
        musicThread_->resumeRequest.store(1);
}

void TSoundContainer::resumeMusic() {
    if (playerExists() && central::volumeForLevel(effectiveMusicLevel()) > 0 && musicThread_)
        musicThread_->resumeRequest.store(1);
}

bool TSoundContainer::isMusicOn() {
    // The worker asks too: it reads the tutorial flag the main thread copies in every frame.
    bool tutorial = musicThread_ ? musicThread_->tutorialRunning.load() : cg.gs.tutorialActive != 0;
    if (tutorial && sound::tutorialVoicePlaying()) return true;
    return musicVolume.load() >= 1 && !musicStopped.load() && playerExists();
}

// --- Music worker ---------------------------------------------------------------------------------

void TSoundContainer::checkMusicEnd() {
    if (noPlayer.load() || musicStopped.load() || musicVolume.load() <= 0 || !mediaPlayer_) return;
    if (mediaPlayer_->positionMs() < mediaPlayer_->lengthMs()) return;
    if (!sound::tutorialVoicePlaying() && musicThread_) musicThread_->nextTrackRequest.store(1);
}

void TSoundContainer::nextTrack() {
    // The game music: 12.ogg, or 11.ogg when that is missing.
    musicSet.store(1);
    track.store(1);
    track.store(2);
    if (!files::exists(musicFileName(1, 2))) track.store(1);
    std::string file = musicFileName(musicSet.load(), track.load());
    if (files::exists(file)) {
        openingPlayer.store(1);
        bool ok = mediaPlayer_ && mediaPlayer_->open(file, nullptr);
        if (ok) {
            playerOpen.store(1);
            ok = mediaPlayer_->play(nullptr);
        }
        if (ok) {
            if (musicThread_) musicThread_->playing.store(1);
        } else if (musicThread_) {
            musicThread_->requestReopen(file);
        }
        openingPlayer.store(0);
    } else {
        // Shown by the main thread: a message box must not be opened from this thread.
        postMessage(40, file);
    }
    applyVolumes(true);
}

void TSoundContainer::playSection(const std::string& name, int32_t from, int32_t to, bool reopen) {
    applyVolumes(true);
    if (!isMusicOn()) return;
    openingPlayer.store(1);
    std::string file = sound::dataPath("\\data\\music\\" + name + ".ogg");
    if (!files::exists(file)) file = sound::dataPath("\\data\\music\\" + name + ".mp3");
    setMenuMusicName("");

    auto playIt = [&](bool mustOpen) {
        if (!mediaPlayer_) return false;
        if (mustOpen || !playerOpen.load() || reopen) {
            if (!mediaPlayer_->open(file, nullptr)) return false;
            playerOpen.store(1);
        }
        double length = mediaPlayer_->lengthMs();
        mediaPlayer_->setRange(static_cast<uint32_t>(std::max(0, numeric::round32(length / 1000 * from))),
                               static_cast<uint32_t>(std::max(0, numeric::round32(length / 1000 * to))));
        if (mediaPlayer_->mode() == audio::PlayerMode::Paused) {
            mediaPlayer_->resume();
            return true;
        }
        if (!mediaPlayer_->play(nullptr)) return false;
        if (musicThread_) musicThread_->playing.store(1);
        return true;
    };
    if (!playIt(false)) {
        // Once more with a new player; a second failure stays silent.
        mediaPlayer_ = system_.createPlayer(nullptr);
        playIt(true);
    }
    if (reopen) applyVolumes(true);
    openingPlayer.store(0);
}

void TSoundContainer::setMciVolume(int32_t value) {
    if (mediaPlayer_) mediaPlayer_->setVolume(value);
}

bool TSoundContainer::reopenPlayer(const std::string& file) {
    mediaPlayer_.reset();
    mediaPlayer_ = system_.createPlayer(nullptr);
    if (!mediaPlayer_) {
        noPlayer.store(1);
        return false;
    }
    noPlayer.store(0);
    bool ok = mediaPlayer_->open(file, nullptr);
    if (ok) playerOpen.store(1);
    ok = ok && mediaPlayer_->play(nullptr);
    // A file that cannot be played keeps the music off until the next music request; the
    // effects, which do not need the player, go on.
    if (!ok) musicStopped.store(1);
    return ok;
}

bool TSoundContainer::createPlayer() {
    mediaPlayer_.reset();
    mediaPlayer_ = system_.createPlayer(nullptr);
    noPlayer.store(mediaPlayer_ ? 0 : 1);
    return mediaPlayer_ != nullptr;
}

void TSoundContainer::closePlayer() {
    if (mediaPlayer_) mediaPlayer_->close();
    playerOpen.store(0);
    musicStopped.store(1);
}
