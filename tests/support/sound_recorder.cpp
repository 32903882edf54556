#include "support/sound_recorder.h"

namespace testsupport {

namespace {
SoundRecorder* active = nullptr;
}  // namespace

SoundRecorder::SoundRecorder(const std::string& baseFolder) {
    previousHost_ = sound::host();
    previousBase_ = sound::baseFolder();
    sound::setBaseFolder(baseFolder);
    active = this;
    sound::Host h = previousHost_;
    h.say = &SoundRecorder::onSay;
    h.setSeatMood = &SoundRecorder::onMood;
    sound::setHost(h);
    container_ = std::make_unique<TSoundContainer>(audio_);
    container_->setSampleObserver(&SoundRecorder::onSample, this);
    container_->applyVolumes(false);
    sound::install(*container_, nullptr);
}

SoundRecorder::~SoundRecorder() {
    sound::uninstall();
    container_.reset();
    sound::setHost(previousHost_);
    sound::setBaseFolder(previousBase_);
    active = nullptr;
}

std::vector<TSampleEvent> SoundRecorder::played() const {
    std::vector<TSampleEvent> out;
    for (const auto& e : samples_)
        if (e.played) out.push_back(e);
    return out;
}

void SoundRecorder::clear() {
    samples_.clear();
    said_.clear();
    moods_.clear();
}

void SoundRecorder::onSample(void* self, const TSampleEvent& e) { static_cast<SoundRecorder*>(self)->samples_.push_back(e); }

void SoundRecorder::onSay(const std::string& text, int32_t seat, int32_t mode, bool noHud) {
    if (!active) return;
    active->said_.push_back({text, seat, mode});
    // A speech routine registered before goes on working (it queues the voice lines).
    if (active->previousHost_.say) active->previousHost_.say(text, seat, mode, noHud);
}

void SoundRecorder::onMood(int32_t seat, int32_t code) {
    if (!active) return;
    active->moods_.push_back({seat, code});
    if (active->previousHost_.setSeatMood) active->previousHost_.setSeatMood(seat, code);
}

}  // namespace testsupport
