// A headless Schwimmen match heard through the program's real sound container (on the recording
// mixer): "Knack" in the seat's own voice, the knocks and passes as phrases of their categories,
// "Alle" and the show-down values as bubbles only, and the computer seats' reactions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/sound/speech.h"
#include "controller/sound/voicefiles.h"
#include "core/base/gameid.h"
#include "core/table/envparam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "support/sound_recorder.h"
#include "support/tempdir.h"

namespace {

class SchwimmenMatchSound : public ::testing::Test {
protected:
    void SetUp() override {
        hostBefore = sound::host();
        speech::install();
        recorder = std::make_unique<testsupport::SoundRecorder>(dir.path());
        driver::registerKnownGames();
    }
    void TearDown() override {
        recorder.reset();
        sound::setHost(hostBefore);
        driver::unregisterGames();
    }

    sound::Host hostBefore;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::SoundRecorder> recorder;
};

TEST_F(SchwimmenMatchSound, TheMatchSpeaksAsItsMovesSay) {
    driver::Driver d;
    d.useInstalledSound();
    driver::Options o;
    o.seed = 2025;
    o.players = 4;
    o.levels = {2, 1, 3, 2};
    o.options["roundsLimit"] = "8";
    ASSERT_TRUE(d.startMatch(gameid::kSchwimmen, o));
    for (int32_t voice = 1; voice <= 9; ++voice)
        testsupport::writeWav(dir / ("data/sound/npc" + std::to_string(voice) + "/" +
                                     voicefiles::voiceText("Knack", false, false) + ".wav"),
                              22050, 22050);
    envParam.speechDetail = 3;
    envParam.displayTime = 3;

    testsupport::FakeDevice& device = *recorder->audio().device;
    std::map<int32_t, int32_t> age;
    size_t games = 0;
    for (int32_t frame = 0; frame < 200000 && !d.matchOver(); ++frame) {
        d.frame();
        for (auto& [handle, buffer] : device.buffers) {
            if (!buffer.playing) continue;
            if (++age[handle] > 10) {
                buffer.playing = false;
                buffer.position = buffer.size;
            }
        }
        if (d.results.size() > games) {
            games = d.results.size();
            if (!d.matchOver()) d.nextGame();
        }
    }
    ASSERT_TRUE(d.matchOver()) << d.describe();

    std::map<std::string, int32_t> count;
    int32_t values = 0, reactions = 0;
    for (const testsupport::SoundRecorder::Said& s : recorder->said()) {
        if (s.text == "Knack") {
            ++count["Knack"];
            EXPECT_EQ(s.mode, 1) << "in the seat's own voice";
        } else if (s.text == "Klopft") {
            ++count["Klopft"];
            EXPECT_EQ(s.mode, 11);
        } else if (s.text == "Schiebt") {
            ++count["Schiebt"];
            EXPECT_EQ(s.mode, 12);
        } else if (s.text == "Alle") {
            ++count["Alle"];
            EXPECT_EQ(s.mode, 0) << "a bubble only";
        } else if (s.text.size() > 7 && s.text.compare(s.text.size() - 7, 7, " Punkte") == 0) {
            ++values;
            EXPECT_EQ(s.mode, 0) << s.text;
        } else if (s.text == "Emotion") {
            ++reactions;
            EXPECT_NE(s.seat, 1) << "seat 1 is the player's";
        }
    }
    EXPECT_EQ(values, 4 * static_cast<int32_t>(d.results.size())) << "every seat says its value at each show-down";
    for (const char* said : {"Knack", "Klopft", "Schiebt", "Alle"})
        EXPECT_GT(count[said], 0) << said;
    EXPECT_GT(reactions, 0);
    // "Knack" sounds from the calling seat's voice folder.
    bool knackHeard = false;
    for (const TSampleEvent& s : recorder->played())
        if (s.isSpeech && s.file.find("Knack.wav") != std::string::npos) {
            knackHeard = true;
            EXPECT_NE(s.file.find("npc" + std::to_string(cg.avatars[s.seat])), std::string::npos) << s.file;
        }
    EXPECT_TRUE(knackHeard);
}

}  // namespace
