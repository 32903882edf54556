// Voice lines: their pan and importance, the queue of five and its release by speechStep.
#include <gtest/gtest.h>

#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "sound_fixture.h"

namespace {

using SoundVoices = SoundTest;

TEST_F(SoundVoices, SeatsSpreadFromLeftToRight) {
    cg.playerCount = 4;
    c().setVolume(100, 2, false);
    const struct {
        int32_t seat, pan, importance;
    } rows[] = {
        {2, -100, 150 + 5},  // round(100 x 1.35 + 15) = 150, plus |pan| x 0.05
        {3, 0, 150},
        {4, 100, 155},
        {1, 0, 145},  // the local player's own voice a little quieter
    };
    for (const auto& r : rows) {
        recorder->clear();
        c().playSpeech(soundFile("v.wav"), r.seat);
        ASSERT_EQ(recorder->samples().size(), 1u);
        EXPECT_EQ(recorder->samples()[0].pan, r.pan) << r.seat;
        EXPECT_EQ(recorder->samples()[0].importance, r.importance) << r.seat;
        EXPECT_TRUE(recorder->samples()[0].isSpeech) << r.seat;
    }
    cg.playerCount = 2;
    recorder->clear();
    c().playSpeech(soundFile("v.wav"), 2);
    EXPECT_EQ(recorder->samples()[0].pan, 0);
}

TEST_F(SoundVoices, TheQueueHoldsFiveLines) {
    std::string text;
    for (int i = 1; i <= 6; ++i) {
        text = "line " + std::to_string(i);
        c().queueSpeech("f" + std::to_string(i), text, 2, 0);
        EXPECT_EQ(text.empty(), i <= 5) << i;  // a queued line takes its text over
    }
    EXPECT_EQ(c().queueCount, 5);
    EXPECT_EQ(c().queueFiles[5], "f5");
}

TEST_F(SoundVoices, TheSpeechOptionFiltersCategories) {
    const struct {
        int32_t option, game, category;
        bool kept;
    } rows[] = {
        {1, gameid::kZibZib, 27, false}, {1, gameid::kZibZib, 0, false},  {2, gameid::kZibZib, 26, false},
        {2, gameid::kZibZib, 27, true},  {2, gameid::kZibZib, 41, true},  {2, gameid::kZibZib, 42, false},
        {2, gameid::kBlackjack, 34, false}, {2, gameid::kBlackjack, 39, true}, {3, gameid::kZibZib, 0, true},
    };
    for (const auto& r : rows) {
        c().queueCount = 0;
        envParam.speechDetail = r.option;
        cg.gameType = static_cast<uint8_t>(r.game);
        std::string text = "t";
        c().queueSpeech("f", text, 2, r.category);
        EXPECT_EQ(c().queueCount, r.kept ? 1 : 0) << r.option << "/" << r.game << "/" << r.category;
    }
}

TEST_F(SoundVoices, SpeechStepWaitsForTheVoiceThenReleasesTheNextLine) {
    makeSound("npc2/a.wav", 22050);  // 44100 bytes
    makeSound("npc3/b.wav", 22050);
    cg.playerCount = 3;
    c().setVolume(100, 2, false);
    std::string text = "Hallo";
    c().queueSpeech(soundFile("npc2/a.wav"), text, 2, 0);
    text = "Na?";
    c().queueSpeech(soundFile("npc3/b.wav"), text, 3, 0);

    // The first line starts with its bubble.
    EXPECT_EQ(c().speechStep(0), 3);
    ASSERT_EQ(recorder->said().size(), 1u);
    EXPECT_EQ(recorder->said()[0].text, "Hallo");
    EXPECT_EQ(recorder->said()[0].seat, 2);
    EXPECT_EQ(recorder->said()[0].mode, 0);
    EXPECT_EQ(c().queueCount, 1);

    // While seat 2's voice has more than the margin (3000 bytes at display time 3) left, it is busy.
    testsupport::FakeBuffer* voice = device().last();
    voice->position = 44100 - 3001;
    EXPECT_EQ(c().speechStep(0), 3);
    EXPECT_EQ(c().speechStep(2), 3);
    EXPECT_EQ(c().speechStep(3), 0);
    EXPECT_EQ(c().queueCount, 1);
    // Near its end the next line may start.
    voice->position = 44100 - 2999;
    EXPECT_EQ(c().speechStep(2), 0);
    EXPECT_EQ(c().speechStep(0), 3);
    EXPECT_EQ(recorder->said().back().text, "Na?");
    EXPECT_EQ(c().queueCount, 0);
    device().last()->playing = false;
    EXPECT_EQ(c().speechStep(0), 0);
}

TEST_F(SoundVoices, TheMarginFollowsTheDisplayTime) {
    makeSound("npc2/a.wav", 22050);
    const std::pair<int32_t, uint32_t> rows[] = {{1, 1000}, {2, 1000}, {3, 3000}, {4, 6000}, {6, 6000}};
    for (auto [displayTime, margin] : rows) {
        envParam.displayTime = displayTime;
        c().playSample(soundFile("npc2/a.wav"), 2, 50, 0, true);
        device().last()->position = 44100 - margin - 1;
        EXPECT_EQ(c().speechStep(2), 3) << displayTime;
        device().last()->position = 44100 - margin;
        EXPECT_EQ(c().speechStep(2), 0) << displayTime;
    }
}

TEST_F(SoundVoices, EffectsNeverHoldTheGame) {
    makeSound("up.wav", 22050);
    c().playEffect(1, 0, 0);
    EXPECT_EQ(c().speechStep(0), 0);
}

TEST_F(SoundVoices, TheEndOfAGameClosesEveryBubble) {
    for (int i = 0; i <= 10; ++i) cg.gs.bl.bubbleState[i] = 3;
    EXPECT_EQ(c().speechStep(0), 0);
    EXPECT_EQ(cg.gs.bl.bubbleState[0], 3);
    cg.gs.phase = 5;
    EXPECT_EQ(c().speechStep(0), 0);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(cg.gs.bl.bubbleState[i], 0) << i;
}

TEST_F(SoundVoices, TheZibCallPlaysAsAnEffect) {
    textseam::setFragmentLookup([](const std::string& key, const std::string&, const std::string&, const std::string&,
                                   const std::string&) { return key == "f_zibzib_zibsagen" ? std::string("Zib!") : std::string(); });
    makeSound("npc2/Zib!.wav");
    makeSound("npc2/Hallo.wav");
    cg.playerCount = 3;
    c().playSpeech(soundFile("npc2/Zib!.wav"), 2);
    c().playSpeech(soundFile("npc2/Hallo.wav"), 2);
    EXPECT_FALSE(recorder->samples()[0].isSpeech);
    EXPECT_TRUE(recorder->samples()[1].isSpeech);
    textseam::setFragmentLookup(nullptr);
    // Without the fragment no voice line is taken for the call.
    recorder->clear();
    c().playSpeech(soundFile("npc2/Hallo.wav"), 2);
    EXPECT_TRUE(recorder->samples()[0].isSpeech);
}

}  // namespace
