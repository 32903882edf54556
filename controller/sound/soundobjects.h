// The program's sound objects as the main form makes and frees them: the music worker
// (the controller's musicThread), the voice-code tables (scode) and the sound container.
//
// The form calls them in its order: createMusicWorker, createVoiceCodes, createContainer at
// start; at shut-down stopMusic, requestMusicEnd, joinMusicWorker, freeContainer and
// freeVoiceCodes. The container is installed as the program's sound while it lives (sound::install),
// and the worker is always ended before the container goes. frameStep() belongs in the frame.
#pragma once

#include "controller/sound/mpthread.h"
#include "controller/sound/screader.h"
#include "controller/sound/soundcontainer.h"
#include "platform/audio.h"

namespace soundobjects {

// The audio output the container opens (the mixer; tests put a fake in place before creating).
void setAudioSystem(audio::System* system);

// Makes and starts the music worker and stores it in the controller record.
void createMusicWorker();
// Reads and checks the nine voice-code tables.
void createVoiceCodes();
// Opens the audio output, gives the container its worker, installs it as the program's sound.
void createContainer();

// Once a frame on the main thread: the container's posted messages.
void frameStep();

// The container's music player has opened its file.
bool musicPlayerOpen();
// Stops and closes the music: the worker ends first, so the player is never used by two threads.
void stopMusic();
// Asks the worker to end without waiting for it.
void requestMusicEnd();
// Waits for the worker to end and frees it (before the container goes).
void joinMusicWorker();
// Takes the container out of the program's sound and frees it (joining a worker still running).
void freeContainer();
void freeVoiceCodes();

// The objects while they live (nullptr otherwise).
TMPThread* musicWorker();
TSCReader* voiceCodes();
TSoundContainer* container();

}  // namespace soundobjects
