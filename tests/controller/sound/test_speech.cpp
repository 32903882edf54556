// The speech routine: which voices a text queues in which order, when its bubble shows, and the
// seat markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/speechseam.h"
#include "core/table/envparam.h"
#include "core/table/tableview_labels.h"
#include "platform/clock.h"
#include "tests/support/running_game.h"
#include "tests/support/tempdir.h"

namespace {

struct Queued {
    std::string file;  // the file name without its folder
    std::string text;
    int32_t seat;
    int32_t category;
};

class FakeSpeech : public speechseam::Speech {
public:
    std::vector<Queued> queued;
    uint8_t busy = 0;
    std::string code;
    void queueSpeech(const std::string& file, std::string& text, int32_t seat, int32_t category) override {
        queued.push_back({std::filesystem::path(file).filename().string(), text, seat, category});
        text.clear();
    }
    uint8_t speechStep(int32_t) override { return busy; }
    void pickVoice(int32_t, int32_t, std::string& text) override { text = code; }
    std::vector<std::string> files() const {
        std::vector<std::string> f;
        for (const Queued& q : queued)
            f.push_back(q.file);
        return f;
    }
};

class Speech : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        previous = speechseam::setSpeech(&fake);
        previousClock = platform::setClock(&clock);
        sound::setBaseFolder(dir.path());
        const auto folder = std::filesystem::path(dir.path()) / "data" / "sound" / "npc2";
        std::filesystem::create_directories(folder);
        for (const char* name :
             {"Kreuz_", "_Solo", "Herz_", "_solo", "Ich_passe", "Grand", "Re", "Re_", "Kontra", "Bube"})
            std::ofstream(folder / (std::string(name) + ".wav")) << "x";
        envParam.longDelay = 1425;
        cg.gs.akspieler = 2;
    }
    void TearDown() override {
        speechseam::setSpeech(previous);
        platform::setClock(previousClock);
        sound::setBaseFolder("");
        envParam = TEnvParam();
        tableview::seatLabels = {};
        cg = TCG();
    }
    testsupport::TempDir dir;
    FakeSpeech fake;
    speechseam::Speech* previous = nullptr;
    platform::FakeClock clock{5000};
    platform::Clock* previousClock = nullptr;
};

TEST_F(Speech, VoicesInSpeakingOrderByMode) {
    testsupport::RunningGame game(gameid::kSchafkopf);
    struct Row {
        const char* text;
        int32_t mode;
        const char* code;
        std::vector<std::string> files;
    } rows[] = {
        {"Ich passe!", speech::kOwnVoice, "", {"Ich_passe.wav"}},
        {"Kreuz-Solo", speech::kHyphenatedName, "", {"Kreuz_.wav", "_Solo.wav"}},
        {"Grand", speech::kContractName, "", {"Grand.wav"}},
        {"Herzsolo", speech::kContractName, "", {"Herz_.wav", "_solo.wav"}},
        {"Re Kontra", speech::kWordByWord, "", {"Re.wav", "Kontra.wav"}},
        {"Herz", speech::kSpeakingSilent, "", {}},
        {"Bube", 30, "%?", {"Bube_.wav"}},
        {"Grand", 30, "% Kontra", {"Grand.wav", "Kontra.wav"}},
        {"Grand", 30, "Re %", {"Re_.wav", "Grand.wav"}},
    };
    for (const Row& r : rows) {
        fake.queued.clear();
        fake.code = r.code;
        speech::say(r.text, 2, r.mode, false);
        EXPECT_EQ(fake.files(), r.files) << r.text << " mode " << r.mode;
        EXPECT_EQ(tableview::seatLabels[2].speaking, 1) << r.text;
        EXPECT_EQ(cg.gs.bl.bubbleState[2], 3);
    }
    fake.queued.clear();
    fake.code = "Re %";
    speech::say("Grand", 2, 30, false);
    ASSERT_EQ(fake.queued.size(), 2u);
    EXPECT_EQ(fake.queued[1].category, 0);  // the text's own voice
    EXPECT_EQ(fake.queued[0].category, 30);
    speech::say("Herz", 2, speech::kBubbleOnly, false);
    EXPECT_EQ(tableview::seatLabels[2].speaking, 0);
}

TEST_F(Speech, ABubbleWaitsForItsVoiceWhileAnotherStillSpeaks) {
    speech::say("Grand", 2, speech::kOwnVoice, false);
    EXPECT_EQ(cg.gs.bl.bubbleState[2], 3);
    EXPECT_EQ(cg.gs.bl.bubbles[2].startTick, 5000u);
    EXPECT_EQ(cg.gs.bl.bubbles[2].duration, 1425);
    EXPECT_EQ(fake.queued[0].text, "");  // shown now: nothing travels with the voice
    fake.busy = 3;
    fake.queued.clear();
    speech::say("Re Kontra", 3, speech::kWordByWord, false);
    EXPECT_EQ(cg.gs.bl.bubbleState[3], 0);
    ASSERT_EQ(fake.queued.size(), 2u);
    EXPECT_EQ(fake.queued[0].text, "Re Kontra");  // with the first word only
    EXPECT_EQ(fake.queued[1].text, "");
    EXPECT_EQ(cg.gs.bl.sayCounter, 1);
}

TEST_F(Speech, SilentCodesOfWarAndTheEmptyPhrase) {
    testsupport::RunningGame game(gameid::kWar);
    fake.code = "X1";
    speech::say("Krieg", 2, 40, false);
    fake.code = "";
    speech::say("Krieg", 2, 40, false);
    EXPECT_TRUE(fake.queued.empty());
    EXPECT_EQ(cg.gs.bl.bubbleState[2], 0);
    EXPECT_EQ(tableview::seatLabels[2].speaking, 0);
}

TEST_F(Speech, MarkerFadeOutsideTheSeats) {
    EXPECT_EQ(speech::seatMarkerFade(0), 1.0f);
    EXPECT_EQ(speech::seatMarkerFade(7), 1.0f);
    EXPECT_EQ(speech::seatMarkerFade(3), 0.0f);  // no HUD: hidden
}

}  // namespace
