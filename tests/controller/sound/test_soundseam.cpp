// The roads to sound: silent without a container, the container's once installed.
#include <gtest/gtest.h>

#include "controller/sound/screader.h"
#include "core/base/soundseam.h"
#include "core/base/speechseam.h"
#include "sound_fixture.h"

namespace {

TEST(SoundSeam, WithoutAContainerNothingSounds) {
    sound::Player& p = sound::player();
    p.playEffect(1, 0, 0);
    EXPECT_FALSE(p.playSample("up", 0, 90, 0, false));
    EXPECT_FALSE(p.npcReaction(2, 0, 3, 0, 110));
    EXPECT_EQ(p.speechStep(0), 0);
    EXPECT_FALSE(p.isMusicOn());
    soundseam::playEffect(10, 12, 1);
    std::string text = "Hallo";
    speechseam::queueSpeech("f", text, 2, 0);
    EXPECT_EQ(text, "Hallo");  // nothing took it over
    EXPECT_EQ(speechseam::speechStep(0), 0);
    EXPECT_EQ(soundseam::speechStep(0), 0);
    EXPECT_FALSE(soundseam::speechPlaying());
    speechseam::pickVoice(27, 2, text);
    EXPECT_EQ(text, "");
}

using SoundSeamInstalled = SoundTest;

TEST_F(SoundSeamInstalled, EveryRoadReachesTheContainer) {
    makeSound("_leg.wav");
    soundseam::playEffect(10, 0, 0);
    sound::player().playEffect(10, 0, 0);
    ASSERT_EQ(recorder->played().size(), 2u);
    EXPECT_EQ(recorder->played()[0].name, "_leg");
    std::string text = "Hallo";
    speechseam::queueSpeech("f", text, 2, 0);
    EXPECT_EQ(c().queueCount, 1);
    EXPECT_EQ(speechseam::speechStep(0), 3);
}

TEST_F(SoundSeamInstalled, TheControllersStepWaitsForTheContainersVoices) {
    makeSound("npc2/Zib.wav", 22050);
    makeSound("_leg.wav", 22050);
    cg.playerCount = 3;
    // An effect that plays is no voice.
    soundseam::playEffect(10, 0, 0);
    EXPECT_FALSE(soundseam::speechPlaying());
    std::string text = "Zib";
    speechseam::queueSpeech(soundFile("npc2/Zib.wav"), text, 2, 0);
    EXPECT_EQ(soundseam::speechStep(0), 3);  // the line starts
    EXPECT_EQ(soundseam::speechStep(2), 3);  // and holds seat 2's bubble
    EXPECT_EQ(soundseam::speechStep(3), 0);
    // To its very end, past the margin of the bubbles.
    device().last()->position = 44100;
    EXPECT_EQ(soundseam::speechStep(2), 0);
    EXPECT_TRUE(soundseam::speechPlaying());
    device().last()->playing = false;
    EXPECT_FALSE(soundseam::speechPlaying());

    // A new table forgets the seats' last reactions.
    c().lastSituations[3] = 7;
    soundseam::clearReactions();
    EXPECT_EQ(c().lastSituations[3], 0);

    sound::uninstall();
    EXPECT_EQ(soundseam::speechStep(0), 0);
    EXPECT_FALSE(soundseam::speechPlaying());
}

TEST_F(SoundSeamInstalled, PhrasePicksComeFromTheTables) {
    TSCReader voices;  // no tables here: every voice mute
    sound::install(c(), &voices);
    cg.avatars[2] = 1;
    voices.readTable(1, "K10#Eins##");
    std::string text;
    speechseam::pickVoice(10, 2, text);
    EXPECT_EQ(text, "Eins");
}

}  // namespace
