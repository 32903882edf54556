// The program's sound container on a recording stand-in for the mixer, installed as the
// program's sound for the life of the object: what the games and the controller play can be
// read back afterwards: every sample asked for (effect name, file, seat, importance, pan, voice
// line or not, played or not), every text said through the speech routine (the reactions'
// "Emotion" with its category, a released voice line's bubble) and every mood set.
//
// The sound levels are all 1 (full) and the volumes applied, so effects play. Sound files are
// looked up below baseFolder (a TempDir of the test, or the repository's data folder). A speech
// routine or mood setter registered before is still called after the recording.
#pragma once
#include <string>
#include <vector>

#include "controller/sound/sound.h"
#include "controller/sound/soundcontainer.h"
#include "support/fake_audio.h"

namespace testsupport {

class SoundRecorder {
public:
    struct Said {
        std::string text;
        int32_t seat = 0;
        int32_t mode = 0;  // the speech mode or category
    };
    struct Mood {
        int32_t seat = 0;
        int32_t code = 0;
    };

    explicit SoundRecorder(const std::string& baseFolder = std::string());
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    TSoundContainer& container() { return *container_; }
    FakeAudio& audio() { return audio_; }
    const std::vector<TSampleEvent>& samples() const { return samples_; }
    // The samples that were started.
    std::vector<TSampleEvent> played() const;
    const std::vector<Said>& said() const { return said_; }
    const std::vector<Mood>& moods() const { return moods_; }
    void clear();

private:
    static void onSample(void* self, const TSampleEvent& e);
    static void onSay(const std::string& text, int32_t seat, int32_t mode, bool noHud);
    static void onMood(int32_t seat, int32_t code);

    FakeAudio audio_;
    std::unique_ptr<TSoundContainer> container_;
    std::vector<TSampleEvent> samples_;
    std::vector<Said> said_;
    std::vector<Mood> moods_;
    sound::Host previousHost_;
    std::string previousBase_;
};

}  // namespace testsupport
