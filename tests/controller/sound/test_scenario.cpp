// A few moments of a Zib-Zib game as the sound hears them, played by scripted calls in the order
// the game makes them: what the recorder then holds is what a headless match must show.
#include <gtest/gtest.h>

#include "core/base/gameid.h"
#include "core/base/soundseam.h"
#include "core/cards/cards.h"
#include "sound_fixture.h"

namespace {

class ZibZibSounds : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        cg.gameType = gameid::kZibZib;
        cg.playerCount = 4;
        for (int s = 2; s <= 4; ++s) cg.avatars[s] = s;
        // The discard pile right of the centre, the stock left of it.
        spieler[12].basePose.x = 706;
        spieler[11].basePose.x = 538;
        for (const char* f : {"_leg.wav", "_zieh.wav", "action4.wav", "applaus.wav"}) makeSound(f);
    }
    void TearDown() override {
        spieler = {};
        SoundTest::TearDown();
    }
};

TEST_F(ZibZibSounds, LayDrawAndTheSpecialCardsShout) {
    // Seat 3 lays a card: the card core sounds its landing on the discard pile.
    soundseam::playEffect(soundseam::kEffectLayDown, 12, 1);
    // Seat 4 draws from the stock.
    soundseam::playEffect(soundseam::kEffectDraw, 11, 1);
    // A draw-two card is announced with its jingle (importance 12, from the top card).
    int32_t factor = 0, pan = 0;
    central::cardSoundPlacement(12, 1, factor, pan);
    sound::player().playSample("action4", 0, 12, pan, false);

    const auto played = recorder->played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].name, "_leg");
    EXPECT_EQ(played[0].pan, 10);  // (706 - 650) / 5.6
    EXPECT_EQ(played[0].importance, 100);
    EXPECT_EQ(played[1].name, "_zieh");
    EXPECT_EQ(played[1].pan, -20);  // (538 - 650) / 5.6
    EXPECT_EQ(played[2].name, "action4");
    EXPECT_EQ(played[2].importance, 12);
    EXPECT_EQ(played[2].volume, -1100);
    for (const auto& e : played) EXPECT_FALSE(e.isSpeech);
    EXPECT_EQ(c().speechStep(0), 0);  // effects never hold the game
}

TEST_F(ZibZibSounds, ASeatSittingOutGrumblesAndTheWinnerCheers) {
    // Seat 3 must sit out: reaction with importance 80 and values -1 and -3 (one per situation).
    cg.gs.akspieler = 3;
    cg.gs.lastSituation = 5;
    bool shown = false;
    for (int i = 0; i < 30 && !shown; ++i) shown = c().npcReaction(3, 0, -1, -3, 80);
    ASSERT_TRUE(shown);
    ASSERT_EQ(recorder->said().size(), 1u);
    EXPECT_EQ(recorder->said()[0].text, "Emotion");
    EXPECT_GE(recorder->said()[0].mode, 27);
    EXPECT_LE(recorder->said()[0].mode, 29);
    EXPECT_EQ(recorder->said()[0].seat, 3);
    // The same situation gives no second reaction.
    recorder->clear();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(c().npcReaction(3, 0, -1, -3, 80));
    EXPECT_TRUE(recorder->said().empty());

    // The game is over: seat 2 won and reacts with importance 110, values 3 and 3.
    recorder->clear();
    cg.gs.akspieler = 2;
    shown = false;
    for (int i = 0; i < 30 && !shown; ++i) shown = c().npcReaction(2, 0, 3, 3, 110);
    ASSERT_TRUE(shown);
    EXPECT_EQ(recorder->said().back().mode, 33);
    ASSERT_GE(recorder->moods().size(), 2u);
    EXPECT_EQ(recorder->moods()[0].code, 2);
    EXPECT_EQ(recorder->moods()[1].code, 1);

    // The result sheet's applause.
    c().playEffect(17, 0, 0);
    EXPECT_EQ(recorder->played().back().name, "applaus");
}

TEST_F(ZibZibSounds, VoiceLinesComeOneAfterAnotherWithTheirPans) {
    makeSound("npc2/Zib.wav", 22050);
    makeSound("npc4/Ich_passe.wav", 22050);
    std::string text = "Zib";
    sound::player().queueSpeech(soundFile("npc2/Zib.wav"), text, 2, 0);
    text = "Ich passe";
    sound::player().queueSpeech(soundFile("npc4/Ich_passe.wav"), text, 4, 0);
    // The controller's step: a frame that starts seat 2's line, then frames that wait for it.
    EXPECT_EQ(sound::player().speechStep(0), 3);
    EXPECT_EQ(sound::player().speechStep(0), 3);
    device().last()->position = 44100;  // seat 2 has finished
    EXPECT_EQ(sound::player().speechStep(0), 3);  // seat 4's line starts
    device().last()->playing = false;
    EXPECT_EQ(sound::player().speechStep(0), 0);

    const auto played = recorder->played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].isSpeech);
    EXPECT_EQ(played[0].seat, 2);
    EXPECT_EQ(played[0].pan, -100);
    EXPECT_EQ(played[1].seat, 4);
    EXPECT_EQ(played[1].pan, 100);
    EXPECT_EQ(played[1].importance, 155);
    ASSERT_EQ(recorder->said().size(), 2u);
    EXPECT_EQ(recorder->said()[1].text, "Ich passe");
}

}  // namespace
