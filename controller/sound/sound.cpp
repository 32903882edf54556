#include "controller/sound/sound.h"

#include "controller/sound/screader.h"
#include "controller/sound/soundcontainer.h"
#include "core/base/errlog.h"
#include "core/base/soundseam.h"
#include "core/base/speechseam.h"
#include "framework/ozkframework.h"
#include "platform/paths.h"

namespace sound {

// --- The player -------------------------------------------------------------------------------

namespace {


SilentPlayer silent;
Player* current = nullptr;

// The card core's voice road: the container's queue and the tables' picks.
class CoreSpeech : public speechseam::Speech {
public:
    void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) override {
        if (container) container->queueSpeech(file, text, seat, category);
    }
    uint8_t speechStep(int32_t seat) override { return container ? container->speechStep(seat) : 0; }
    void pickVoice(int32_t category, int32_t seat, std::string& text) override {
        if (voices) voices->pickVoice(category, seat, text);
        else text.clear();
    }
    TSoundContainer* container = nullptr;
    TSCReader* voices = nullptr;
};

CoreSpeech coreSpeech;

// The controller's road: the voices its step waits for.
class ControllerVoices : public soundseam::Voices {
public:
    int32_t speechStep(int32_t seat) override { return container ? container->speechStep(seat) : 0; }
    bool speechPlaying() override { return container && container->speechPlaying(); }
    void clearReactions() override {
        if (container) container->clearReactions();
    }
    TSoundContainer* container = nullptr;
};

ControllerVoices controllerVoices;

}  // namespace

Player& player() { return current ? *current : silent; }

Player* setPlayer(Player* p) {
    Player* previous = current;
    current = p;
    return previous;
}

void install(TSoundContainer& container, TSCReader* voices) {
    setPlayer(&container);
    soundseam::setEffects(&container);
    coreSpeech.container = &container;
    coreSpeech.voices = voices;
    speechseam::setSpeech(&coreSpeech);
    controllerVoices.container = &container;
    soundseam::setVoices(&controllerVoices);
}

void uninstall() {
    setPlayer(nullptr);
    soundseam::setEffects(nullptr);
    speechseam::setSpeech(nullptr);
    soundseam::setVoices(nullptr);
    controllerVoices.container = nullptr;
    coreSpeech.container = nullptr;
    coreSpeech.voices = nullptr;
}

// --- The host ---------------------------------------------------------------------------------

namespace {

Host services;

// A sound option: the service when set, else the installed framework's option, 1 without one.
int32_t soundOption(int32_t (*service)(), int32_t TOZKOptions::*option) {
    if (service) return service();
    TOZKFramework* app = ozk::instance();
    return app ? app->appopt.*option : 1;
}

}  // namespace

void setHost(const Host& h) {
    services = h;
}
const Host& host() {
    return services;
}

int32_t speechLevel() {
    return soundOption(services.speechLevel, &TOZKOptions::voiceVolume);
}
int32_t effectsLevel() {
    return soundOption(services.effectsLevel, &TOZKOptions::effectsVolume);
}
int32_t musicLevel() {
    return soundOption(services.musicLevel, &TOZKOptions::musicVolume);
}
int32_t musicTitle() {
    return soundOption(services.musicTitle, &TOZKOptions::musicTitle);
}
bool quiet() { return services.quiet && services.quiet(); }

bool quitRequested() {
    if (services.quitRequested) return services.quitRequested();
    TOZKFramework* app = ozk::instance();
    return app && app->isQuitRequested();
}

bool appActive() {
    if (services.appActive) return services.appActive();
    TOZKFramework* app = ozk::instance();
    return !app || app->isAppActive();
}

bool minimised() { return services.minimised && services.minimised(); }
bool heldBack() { return services.heldBack && services.heldBack(); }
bool tutorialVoicePlaying() { return services.tutorialVoicePlaying && services.tutorialVoicePlaying(); }
bool seatLost(int32_t seat) { return services.seatLost && services.seatLost(seat); }

void showMessageById(int32_t id, const std::string& fill) {
    if (services.showMessageById) {
        services.showMessageById(id, fill);
        return;
    }
    if (TOZKFramework* app = ozk::instance()) {
        app->showMessageById(id, fill, "", "", "");
        return;
    }
    errlog::line("Message " + std::to_string(id) + ": " + fill);
}

void say(const std::string& text, int32_t seat, int32_t mode, bool noHud) {
    if (services.say) services.say(text, seat, mode, noHud);
}

void setSeatMood(int32_t seat, int32_t code) {
    if (services.setSeatMood) services.setSeatMood(seat, code);
}

void setLastEmotion(int32_t seat, int32_t code) {
    if (services.setLastEmotion) services.setLastEmotion(seat, code);
}

void requestQuit() {
    if (services.requestQuit) {
        services.requestQuit();
        return;
    }
    if (TOZKFramework* app = ozk::instance()) app->requestQuit();
}

// --- Where the sound files are ----------------------------------------------------------------

namespace {
std::string base;
}  // namespace

void setBaseFolder(const std::string& folder) { base = folder; }
const std::string& baseFolder() { return base; }
std::string dataPath(const std::string& programName) { return paths::resolveBelow(base, programName); }

}  // namespace sound
