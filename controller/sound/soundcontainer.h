// The sound container (TSoundContainer, one instance soundContainer): every short sound of the
// program and the music player.
//
// Effects are chosen by a numeric code and played with a volume from an importance value and a
// pan from the card or seat that makes them. Samples go into nine slots used in turn. Voice
// lines of the computer players wait in a queue of five and are released one at a time by the
// controller's step (speechStep), so that a voice is never cut by the next one. The computer
// players' spontaneous reactions are decided here too.
//
// Music is served by the music worker (TMPThread): the main-thread operations below only post
// requests to it; the worker calls back checkMusicEnd, nextTrack, playSection and setMciVolume.
// A message the worker wants shown is posted and shown by frameStep() on the main thread.
//
// The program creates it once (sound::install registers it), gives it the music worker with
// setMusicThread, calls frameStep() every frame, and frees it at shut-down; freeing it first
// stops and joins the worker.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controller/sound/isgsound.h"
#include "controller/sound/sound.h"
#include "core/base/arr1.h"
#include "core/base/soundseam.h"
#include "platform/audio.h"

class TMPThread;

// What playSample decided, for observers (the tests' recorder).
struct TSampleEvent {
    std::string name;     // as asked for
    std::string file;     // the file chosen (empty: none found)
    int32_t seat = 0;
    int32_t importance = 0;
    int32_t pan = 0;      // -100..100
    bool isSpeech = false;
    int32_t slot = 0;     // 1..9, 0 when nothing was loaded
    int32_t volume = 0;   // hundredths of a decibel given to the sample
    bool played = false;  // the sample was started
};

class TSoundContainer : public sound::Player, public soundseam::Effects {
public:
    // Creates the media player and opens the sound device of the given system (the mixer in the
    // program). Without an audio device the container reports "no sound" once and stays silent.
    explicit TSoundContainer(audio::System& system = audio::mixer());
    ~TSoundContainer() override;
    TSoundContainer(const TSoundContainer&) = delete;
    TSoundContainer& operator=(const TSoundContainer&) = delete;

    // The music worker that serves the music requests (nullptr: none, music requests go nowhere).
    void setMusicThread(TMPThread* thread);
    TMPThread* musicThread() const { return musicThread_; }
    // Once per frame on the main thread: shows the messages the music worker posted.
    void frameStep();

    // --- Effects and samples ----------------------------------------------------------------
    // Plays an effect by code; pile and index name the card that makes it (0: none).
    void playEffect(int32_t code, int32_t pile, int32_t index) override;
    // Finds a sample file (with its numbered alternatives) and plays it in the next slot. True
    // when the file was found, whether or not it played.
    bool playSample(const std::string& name, int32_t seat, int32_t importance, int32_t pan, bool isSpeech) override;

    // --- Voice lines and reactions -----------------------------------------------------------
    void playSpeech(const std::string& file, int32_t seat) override;
    void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) override;
    uint8_t speechStep(int32_t seat) override;
    // A voice line still plays (in any slot, to its very end): the controller's step waits.
    bool speechPlaying();
    // Forgets each seat's situation of its last reaction (a new table in Doppelkopf and Schafkopf).
    void clearReactions();
    bool npcReaction(int32_t seat, int32_t type, int32_t situation, int32_t situationTo, int32_t importance) override;

    // --- Volumes ------------------------------------------------------------------------------
    void applyVolumes(bool toThread) override;
    // channel 0 all, 1 music, 2 speech, 3 effects; with toThread the music volume goes to the worker.
    void setVolume(int32_t value, int32_t channel, bool toThread) override;

    // --- Music (main thread: requests only) ---------------------------------------------------
    void playMenuMusic(bool restart) override;
    void requestMusic(const std::string& name) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void resumeMusicIfActive() override;
    bool isMusicOn() override;

    // --- Music (the worker's side) -------------------------------------------------------------
    void checkMusicEnd();
    void nextTrack();
    void playSection(const std::string& name, int32_t from, int32_t to, bool reopen);
    void setMciVolume(int32_t value);
    // The worker's reopen and create requests: a new player for a file / an empty one.
    bool reopenPlayer(const std::string& file);
    bool createPlayer();
    void closePlayer();
    audio::MusicPlayer* mediaPlayer() const { return mediaPlayer_.get(); }

    // --- Observing ------------------------------------------------------------------------------
    using SampleObserver = void (*)(void* context, const TSampleEvent& event);
    void setSampleObserver(SampleObserver observer, void* context);

    // --- State (the fields of the record) ------------------------------------------------------
    std::unique_ptr<TISGSound> sound;
    std::atomic<int32_t> track{1};
    std::atomic<int32_t> musicSet{1};
    std::atomic<int32_t> musicVolume{0};  // 0..41
    std::atomic<int32_t> effectsVolume{0};  // 0..100
    std::atomic<int32_t> speechVolume{0};   // 0..100
    uint8_t noDirectSound = 0;            // no sound device: no sample plays
    std::atomic<uint8_t> noPlayer{0};     // no media player: no effect and no music plays
    std::atomic<uint8_t> musicStopped{0};
    int32_t lastSlot = 0;                 // 1..9
    Arr1<std::unique_ptr<TISGSoundFileSample>, 10> samples;  // slot 10 is never filled
    Arr1<int32_t, 10> speechFlags = {};
    Arr1<int32_t, 10> slotSeats = {};
    Arr1<std::string, 5> queueFiles;
    Arr1<std::string, 5> queueTexts;
    Arr1<int32_t, 5> queueSeats = {};
    int32_t queueCount = 0;
    Arr1<int32_t, 6> lastSituations = {};
    std::atomic<uint8_t> openingPlayer{0};
    std::atomic<uint8_t> playerOpen{0};

    // The menu music's name (shared with the worker).
    std::string menuMusicName() const;
    void setMenuMusicName(const std::string& name);

    // --- Helpers ------------------------------------------------------------------------------
    // The sample volume (hundredths of a decibel) of an importance.
    static int32_t volumeForImportance(int32_t importance);
    // The path of a music file: "\data\music\" + set + track + ".ogg".
    static std::string musicFileName(int32_t set, int32_t track);
    // The file a sample name resolves to (steps 1..3 of the lookup); found says whether it exists.
    static std::string findSampleFile(const std::string& name, bool& found);

private:
    void postMessage(int32_t id, const std::string& fill);
    int32_t effectiveMusicLevel() const;
    bool playerExists() const;

    audio::System& system_;
    std::unique_ptr<audio::MusicPlayer> mediaPlayer_;
    TMPThread* musicThread_ = nullptr;
    mutable std::mutex mutex_;  // the menu music's name and the posted messages
    std::string menuMusicName_;
    std::vector<std::pair<int32_t, std::string>> postedMessages_;
    SampleObserver observer_ = nullptr;
    void* observerContext_ = nullptr;
};

namespace central {
// 1 -> 100, 2 -> 80, 3 -> 56, 4 -> 40, 5 -> 24, 6 and more -> 0 (below 1 counts as 1).
int32_t volumeForLevel(int32_t level, int32_t defaultValue = 0);
// The importance factor 0..100 and pan -100..100 of the card at (pile, index).
void cardSoundPlacement(int32_t pile, int32_t index, int32_t& factor, int32_t& pan);
}  // namespace central
