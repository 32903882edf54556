// How the rest of the program reaches sound, and what sound asks of the rest.
//
// sound::player() is the one road by which the controller, the games and the shell play
// effects, voice lines, reactions and music. The sound container registers itself there (with
// sound::install, an explicit call of the program start); with nothing registered the program
// is silent: nothing plays, no reaction is shown and no voice is ever busy. The card core reaches
// the same container through its own two seams (core/base/soundseam.h for effects,
// core/base/speechseam.h for voice lines), which install() fills as well.
//
// sound::Host is what the sound layer asks of the framework, the shell and the table (sound
// levels, the quiet and quit flags, the window state, the tutorial voice, lost network seats,
// message boxes, the speech bubbles and the portraits' moods). Each service left unset answers
// the program's behaviour without that piece.
#pragma once
#include <cstdint>
#include <string>

class TSoundContainer;
class TSCReader;

namespace sound {

// --- The player -------------------------------------------------------------------------------

class Player {
public:
    virtual ~Player() = default;
    // Effects and samples.
    virtual void playEffect(int32_t code, int32_t pile, int32_t index) = 0;
    virtual bool playSample(const std::string& name, int32_t seat, int32_t importance, int32_t pan,
                            bool isSpeech) = 0;
    // Voice lines and the computer players' reactions.
    virtual void playSpeech(const std::string& file, int32_t seat) = 0;
    virtual void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) = 0;
    virtual uint8_t speechStep(int32_t seat) = 0;
    virtual bool npcReaction(int32_t seat, int32_t type, int32_t situation, int32_t situationTo,
                             int32_t importance) = 0;
    // Volumes and music.
    virtual void applyVolumes(bool toThread) = 0;
    virtual void setVolume(int32_t value, int32_t channel, bool toThread) = 0;
    virtual void playMenuMusic(bool restart) = 0;
    virtual void requestMusic(const std::string& name) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void resumeMusicIfActive() = 0;
    virtual bool isMusicOn() = 0;
};

// The program without sound: every call does nothing. Stand-ins derive from it and override
// only what they watch.
class SilentPlayer : public Player {
public:
    void playEffect(int32_t, int32_t, int32_t) override {}
    bool playSample(const std::string&, int32_t, int32_t, int32_t, bool) override { return false; }
    void playSpeech(const std::string&, int32_t) override {}
    void queueSpeech(const std::string&, std::string&, int32_t, int32_t) override {}
    uint8_t speechStep(int32_t) override { return 0; }
    bool npcReaction(int32_t, int32_t, int32_t, int32_t, int32_t) override { return false; }
    void applyVolumes(bool) override {}
    void setVolume(int32_t, int32_t, bool) override {}
    void playMenuMusic(bool) override {}
    void requestMusic(const std::string&) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void resumeMusicIfActive() override {}
    bool isMusicOn() override { return false; }
};

// The registered player, or the silent one.
Player& player();
// Registers a player (nullptr: back to silence). Returns the previous one (nullptr for silence).
Player* setPlayer(Player* player);

// Registers the container everywhere sound is asked for (this road, the card core's effect and
// speech seams, the voices the controller's step waits for), with the voice-code tables for the
// phrase picks (may be null: no phrases).
void install(TSoundContainer& container, TSCReader* voices);
// Takes them out again (before the container or the tables are freed).
void uninstall();

// --- What sound asks of the others ---------------------------------------------------------------

struct Host {
    // The framework's sound options: speech, effects and music level 1 (loudest) .. 6 (off), and
    // the music title choice 1..10. Unset: the installed framework's sound options (without
    // one: every level 1, title 1).
    int32_t (*speechLevel)() = nullptr;
    int32_t (*effectsLevel)() = nullptr;
    int32_t (*musicLevel)() = nullptr;
    int32_t (*musicTitle)() = nullptr;
    // The framework's quiet flag (its test mode without dialogs). Unset: off.
    bool (*quiet)() = nullptr;
    // The framework was asked to quit. Unset: the installed framework's answer (no: none).
    bool (*quitRequested)() = nullptr;
    // The application is active, its window minimised, or held back by the framework.
    // Unset: the installed framework's activity (active without one), not minimised, not held.
    bool (*appActive)() = nullptr;
    bool (*minimised)() = nullptr;
    bool (*heldBack)() = nullptr;
    // A tutorial voice section plays (the tutorial's voiceTo above 0). Unset: none.
    bool (*tutorialVoicePlaying)() = nullptr;
    // The network session lost the seat's connection. Unset: no seat is lost.
    bool (*seatLost)(int32_t seat) = nullptr;
    // Numbered message of the message table with one fill-in. Unset: the installed framework's
    // box, or the error log without one.
    void (*showMessageById)(int32_t id, const std::string& fill) = nullptr;
    // gtool.say: shows and speaks a text for a seat. Unset: no speech bubbles exist, nothing is said.
    void (*say)(const std::string& text, int32_t seat, int32_t mode, bool noHud) = nullptr;
    // The portraits' mood and the seat's last emotion code. Unset: no portraits.
    void (*setSeatMood)(int32_t seat, int32_t code) = nullptr;
    void (*setLastEmotion)(int32_t seat, int32_t code) = nullptr;
    // Asks the program to end (the voice check's "No"). Unset: the installed framework's quit.
    void (*requestQuit)() = nullptr;
};

// Sets the services (a null entry answers its default).
void setHost(const Host& host);
const Host& host();

int32_t speechLevel();
int32_t effectsLevel();
int32_t musicLevel();
int32_t musicTitle();
bool quiet();
bool quitRequested();
bool appActive();
bool minimised();
bool heldBack();
bool tutorialVoicePlaying();
bool seatLost(int32_t seat);
void showMessageById(int32_t id, const std::string& fill);
void say(const std::string& text, int32_t seat, int32_t mode, bool noHud);
void setSeatMood(int32_t seat, int32_t code);
void setLastEmotion(int32_t seat, int32_t code);
void requestQuit();

// --- Where the sound files are ----------------------------------------------------------------

// The folder below which the program's data names ("\data\sound\...") are found; "" is the
// current folder (the program's), tests use their own.
void setBaseFolder(const std::string& folder);
const std::string& baseFolder();
// The path on disk of a data name below the base folder.
std::string dataPath(const std::string& programName);

}  // namespace sound
