#include "controller/sound/soundcontainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controller/central.h"
#include "controller/sound/mpthread.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/table/envparam.h"
#include "platform/files.h"

namespace central {

int32_t volumeForLevel(int32_t level, int32_t) {
    switch (std::max(level, 1)) {
    case 1: return 100;
    case 2: return 80;
    case 3: return 56;
    case 4: return 40;
    case 5: return 24;
    default: return 0;
    }
}

void cardSoundPlacement(int32_t pile, int32_t index, int32_t& factor, int32_t& pan) {
    factor = 100;
    pan = 0;
    if (pile <= 0 || index <= 0 || index > kMaxCards) return;
    const TSpieler* record = pileRecord(std::abs(pile));
    if (!record) return;
    int32_t x = numeric::round32(static_cast<double>(record->basePose.x) + record->k[index].pose.x);
    int32_t z = numeric::round32(record->basePose.z);
    factor = std::clamp(numeric::round32(100.0 + z / 25.0), 0, 100);
    pan = numeric::round32((x - 650) / 5.6);
    // The local player's own hand sounds from its side of the table.
    if (std::abs(pile) == 1) pan *= 3;
    pan = std::clamp(pan, -100, 100);
}

}  // namespace central

// --- Creation ---------------------------------------------------------------------------------

TSoundContainer::TSoundContainer(audio::System& system) : system_(system) {
    std::string playerError;
    mediaPlayer_ = system_.createPlayer(&playerError);
    noPlayer.store(mediaPlayer_ ? 0 : 1);
    sound = std::make_unique<TISGSound>(system_);
    noDirectSound = sound->device() ? 0 : 1;
    if (noDirectSound || noPlayer.load()) {
        std::string why = sound->device() ? playerError : sound->openError();
        errlog::line("Sound: no sound (" + why + "); the program runs silent.");
    }
}

TSoundContainer::~TSoundContainer() {
    // The worker may be inside one of our music routines: it ends before anything goes.
    if (musicThread_) {
        musicThread_->terminate();
        musicThread_->attach(nullptr);
    }
    for (auto& s : samples) s.reset();
    mediaPlayer_.reset();
}

void TSoundContainer::setMusicThread(TMPThread* thread) {
    musicThread_ = thread;
    if (thread) thread->attach(this);
}

void TSoundContainer::frameStep() {
    if (musicThread_) musicThread_->tutorialRunning.store(cg.gs.tutorialActive != 0);
    std::vector<std::pair<int32_t, std::string>> messages;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messages.swap(postedMessages_);
    }
    for (const auto& [id, fill] : messages) sound::showMessageById(id, fill);
}

void TSoundContainer::postMessage(int32_t id, const std::string& fill) {
    std::lock_guard<std::mutex> lock(mutex_);
    postedMessages_.emplace_back(id, fill);
}

std::string TSoundContainer::menuMusicName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return menuMusicName_;
}

void TSoundContainer::setMenuMusicName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    menuMusicName_ = name;
}

void TSoundContainer::setSampleObserver(SampleObserver observer, void* context) {
    observer_ = observer;
    observerContext_ = context;
}

// --- Samples ----------------------------------------------------------------------------------

int32_t TSoundContainer::volumeForImportance(int32_t importance) {
    static const struct {
        int32_t from, volume;
    } kSteps[] = {{90, 0},    {85, -50},  {80, -100}, {75, -150}, {70, -200}, {65, -280}, {60, -360},
                  {55, -430}, {50, -500}, {40, -650}, {30, -800}, {20, -950}, {10, -1100}, {1, -1250}};
    for (const auto& s : kSteps)
        if (importance >= s.from) return s.volume;
    return 0;
}

std::string TSoundContainer::findSampleFile(const std::string& name, bool& found) {
    found = true;
    // 1. The name as it stands.
    if (files::exists(name)) return name;
    // 2. A name of the form x_.wav falls back to x.wav.
    if (name.size() >= 5 && name[name.size() - 5] == '_') {
        std::string shortened = name;
        shortened.erase(name.size() - 5, 1);
        if (files::exists(shortened)) return shortened;
    }
    // 3. The sound folder, ".ogg" before ".wav".
    std::string ogg = sound::dataPath("\\data\\sound\\" + name + ".ogg");
    if (files::exists(ogg)) return ogg;
    std::string wav = sound::dataPath("\\data\\sound\\" + name + ".wav");
    found = files::exists(wav);
    return wav;
}

bool TSoundContainer::playSample(const std::string& name, int32_t seat, int32_t importance, int32_t pan,
                                 bool isSpeech) {
    TSampleEvent event;
    event.name = name;
    event.seat = seat;
    event.importance = importance;
    event.pan = pan;
    event.isSpeech = isSpeech;

    bool found = false;
    std::string path = findSampleFile(name, found);
    // 4. Numbered alternatives, all equally likely.
    if (path.size() > 4) {
        std::string base = path.substr(0, path.size() - 4);
        std::string ext = path.substr(path.size() - 4);
        int32_t n = 1;
        while (files::exists(base + std::to_string(n + 1) + ext)) ++n;
        if (n > 1) {
            int32_t k = static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n)));
            if (k > 0) path = base + std::to_string(k + 1) + ext;
        }
    }
    auto report = [&] {
        if (observer_) observer_(observerContext_, event);
    };
    if (found) event.file = path;

    // Playing.
    if (!found || noDirectSound || sound::quitRequested()) {
        report();
        return found;
    }
    lastSlot = lastSlot % 9 + 1;
    int32_t slot = lastSlot;
    event.slot = slot;
    try {
        samples[slot].reset();
    } catch (const EISGError&) {
    }
    speechFlags[slot] = 0;
    slotSeats[slot] = 0;
    try {
        samples[slot] = std::make_unique<TISGSoundFileSample>(*sound, kCtrlPan | kCtrlVolume, true, path);
        samples[slot]->setVolume(0);
        event.volume = volumeForImportance(importance);
        samples[slot]->setVolume(event.volume);
        samples[slot]->setPan(pan * 12);
    } catch (const EISGError&) {
        speechFlags[slot] = 0;
        report();
        return found;
    }
    if (importance > 0) {
        try {
            samples[slot]->play(false);
            slotSeats[slot] = seat > 0 ? seat : 0;
            speechFlags[slot] = isSpeech ? 1 : 0;
            event.played = samples[slot]->hasBuffer();
        } catch (const EISGError&) {
            speechFlags[slot] = 0;
            slotSeats[slot] = 0;
        }
    }
    report();
    return found;
}

void TSoundContainer::playEffect(int32_t code, int32_t pile, int32_t index) {
    if (noPlayer.load() || effectsVolume <= 0 || sound::quiet()) return;
    const char* name = nullptr;
    switch (code) {
    case 1: name = "up"; break;
    case 2: name = "down"; break;
    case 3: name = "over"; break;
    default: break;
    }
    if (name || code >= 50) {
        playSample(name ? std::string(name) : "action" + std::to_string(code - 50), 0, effectsVolume, 0, false);
        return;
    }
    if (code >= 1 && code <= 5) return;
    int32_t factor = 100, pan = 0;
    central::cardSoundPlacement(pile, index, factor, pan);
    switch (code) {
    case 10: name = "_leg"; break;
    case 11: case 13: case 15: name = "_sel"; break;
    case 12: case 21: case 31: name = "_zieh"; break;
    case 14: case 16: name = "_x"; break;
    case 17: name = "applaus"; break;
    case 18: name = "applaushigh"; break;
    case 20: name = "_cleg"; break;
    case 30: name = "_eleg"; break;
    case 32: name = "poch"; break;
    case 33: name = "turn"; break;
    default: return;
    }
    playSample(name, 0, numeric::round32(effectsVolume * factor / 100.0), pan, false);
}

// --- Voice lines --------------------------------------------------------------------------------

void TSoundContainer::playSpeech(const std::string& file, int32_t seat) {
    if (sound::quiet()) return;
    int32_t v = numeric::round32(speechVolume * 1.35 + 15);
    int32_t n = cg.playerCount;
    int32_t pan = 0;
    if (seat != 1 && n > 2) pan = numeric::round32((2.0 * (seat - 2) - (n - 2)) / (n - 2) * 100.0);
    if (seat == 1) v = std::max(0, v - 5);
    int32_t importance = v + numeric::round32(std::abs(pan) * 0.05);
    // The recorded Zib call is an effect, not a voice line that holds up the game.
    std::string zibCall = textseam::getFragment("f_zibzib_zibsagen");
    bool isCall = !zibCall.empty() && file.find(zibCall + ".wav") != std::string::npos;
    playSample(file, seat, importance, pan, !isCall);
}

void TSoundContainer::queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) {
    if (queueCount >= 5) return;
    if (envParam.speechDetail < 3) {
        if (envParam.speechDetail != 2) return;
        bool kept = cg.gameType == gameid::kBlackjack ? (category >= 27 && category <= 33) || category == 39
                                                      : category >= 27 && category <= 41;
        if (!kept) return;
    }
    ++queueCount;
    queueFiles[queueCount] = file;
    queueTexts[queueCount] = text;
    queueSeats[queueCount] = seat;
    text.clear();
}

uint8_t TSoundContainer::speechStep(int32_t seat) {
    int32_t margin = envParam.displayTime <= 2 ? 1000 : envParam.displayTime == 3 ? 3000 : 6000;
    // A voice of the seat still has more than the margin to say.
    if (!noDirectSound) {
        for (int32_t s = 1; s <= 10; ++s) {
            TISGSoundFileSample* sample = samples[s].get();
            if (!sample || (seat != 0 && slotSeats[s] != seat) || speechFlags[s] != 1) continue;
            try {
                if (!sample->isPlaying()) continue;
                int64_t left = static_cast<int64_t>(sample->bufferSize()) - sample->cursorPosition();
                if (left > margin) return 3;
            } catch (const EISGError&) {
            }
        }
    }
    // The next waiting line starts, with its bubble.
    if (seat == 0 && queueCount > 0) {
        std::string file = queueFiles[1], text = queueTexts[1];
        int32_t speaker = queueSeats[1];
        for (int32_t i = 1; i < queueCount; ++i) {
            queueFiles[i] = queueFiles[i + 1];
            queueTexts[i] = queueTexts[i + 1];
            queueSeats[i] = queueSeats[i + 1];
        }
        queueFiles[queueCount].clear();
        queueTexts[queueCount].clear();
        queueSeats[queueCount] = 0;
        --queueCount;
        playSpeech(file, speaker);
        if (!text.empty()) sound::say(text, speaker, 0, false);
        return 3;
    }
    // A finished game closes every bubble.
    if (cg.gs.phase == 5 || cg.gs.stepCounter == 99) {
        for (int32_t i = 0; i <= 10; ++i) cg.gs.bl.bubbleState[i] = 0;
    }
    return 0;
}

bool TSoundContainer::speechPlaying() {
    if (noDirectSound) return false;
    for (int32_t s = 1; s <= 10; ++s) {
        TISGSoundFileSample* sample = samples[s].get();
        if (!sample || speechFlags[s] != 1) continue;
        try {
            if (sample->isPlaying()) return true;
        } catch (const EISGError&) {
        }
    }
    return false;
}

void TSoundContainer::clearReactions() {
    lastSituations = {};
}

// --- Reactions --------------------------------------------------------------------------------

bool TSoundContainer::npcReaction(int32_t seat, int32_t type, int32_t situation, int32_t situationTo,
                                  int32_t importance) {
    // 1. The range from its lower end.
    if (situationTo != 0 && situation > situationTo) std::swap(situation, situationTo);
    // 2. One character takes bad news more calmly.
    if (situation < 0 && type == 0 && seat >= 0 && seat <= 6 && cg.avatars[seat] == 7) importance -= 20;
    // 3. Chance, growing with importance.
    bool shown = false;
    if (envParam.reactionMode != 1 && !cg.gs.tutorialActive) {
        double r = rng::random();
        double threshold = importance >= 100 ? 0.05
                           : importance >= 95 ? 0.15
                           : importance >= 90 ? 0.3
                           : importance >= 80 ? 0.5
                           : importance >= 60 ? 0.6
                                              : 0.7;
        shown = r > threshold;
    }
    // 4. Never the local player, nor a seat whose connection is lost.
    if (seat == 1 || (netseam::isNetworkGame() && sound::seatLost(seat))) shown = false;
    // 5. One reaction per seat and situation in the games that count their situations.
    int32_t game = cg.gameType;
    bool counted = game == gameid::kZibZib || game == gameid::kRomme || game == gameid::kGinRummy ||
                   game == gameid::kCanasta || game == gameid::kDoppelkopf;
    int32_t current = cg.gs.akspieler;
    if (shown && importance < 110 && counted && current >= 1 && current <= 6) {
        if (lastSituations[current] == cg.gs.lastSituation) shown = false;
        lastSituations[current] = cg.gs.lastSituation;
    }
    // 6. Mood.
    if (type == 0 && situation >= -3 && situation <= 3 && situation != 0) {
        if (situation >= 3) sound::setSeatMood(seat, 2);
        if (situation >= 1) sound::setSeatMood(seat, 1);
        if (situation <= -1) sound::setSeatMood(seat, -1);
        if (situation <= -3) sound::setSeatMood(seat, -2);
        sound::setLastEmotion(seat, situation);
    } else {
        sound::setLastEmotion(seat, 0);
    }
    // 7. Spoken.
    if (shown && !sound::quiet()) {
        switch (type) {
        case 1: sound::say("Canasta", seat, 1, false); break;
        case 3: sound::say("IchGewinn", seat, situation, false); break;
        case 2:
            if (situation == 0 || situation == 1) sound::say("KontraReDu", seat, 34, false);
            else if (situation == 2) sound::say("KontraReIhr", seat, 35, false);
            break;
        case 4:
        case 5: sound::say("Comment", seat, situation, false); break;
        case 0: {
            if (situation == 0) break;
            int32_t e = situation;
            if (situationTo != 0 && situationTo != situation)
                e = situation + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(situationTo - situation + 1)));
            if (e == 0) e = situation;
            // The English categories follow the emotion drawn: a cheerful one from a range that
            // starts below zero is still cheerful.
            int32_t category = e + 30;
            if (textseam::isEnglish()) category = e > 0 ? e + 34 : e + 26;
            // Categories 23..25 hold Go Fish's question and refusals: an annoyed English seat
            // would ask for a rank or send the asker fishing, so it says nothing.
            if (category >= 23 && category <= 26) break;
            sound::say("Emotion", seat, category, false);
            break;
        }
        default: break;
        }
    }
    // 8.
    return shown;
}

// --- Volumes ----------------------------------------------------------------------------------

int32_t TSoundContainer::effectiveMusicLevel() const {
    return sound::tutorialVoicePlaying() ? 2 : sound::musicLevel();
}

void TSoundContainer::applyVolumes(bool toThread) {
    int32_t speech = central::volumeForLevel(sound::speechLevel());
    int32_t effects = central::volumeForLevel(sound::effectsLevel());
    int32_t music = std::max(0, numeric::round32((central::volumeForLevel(effectiveMusicLevel()) - 14) * 0.48));
    setVolume(music, 1, toThread);
    setVolume(speech, 2, toThread);
    setVolume(effects, 3, toThread);
}

void TSoundContainer::setVolume(int32_t value, int32_t channel, bool toThread) {
    if (noPlayer.load()) return;
    if (channel == 0 || channel == 1) {
        musicVolume.store(value);
        if (toThread && musicThread_) musicThread_->volumeRequest.store(value * 10);
    }
    if (channel == 0 || channel == 3) effectsVolume = value;
    if (channel == 0 || channel == 2) speechVolume = value;
}
