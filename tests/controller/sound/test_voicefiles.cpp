// Voice-file names of spoken texts and where they lie.
#include <gtest/gtest.h>

#include "controller/sound/voicefiles.h"
#include "core/base/gameid.h"
#include "sound_fixture.h"
#include "support/running_game.h"

namespace {

TEST(VoiceText, SpellingsOfTheFileName) {
    const struct {
        const char* text;
        bool dropMarks, strict;
        const char* name;
    } rows[] = {
        {"Ich passe!", false, true, "Ich_passe"},
        {"Ich passe!", false, false, "Ich_passe!"},
        {"\xDC" "ber 18?", false, false, "ueber_18_"},
        {"Gr\xFC\xDF" " Gott, \"Ma\xE9l\"", true, false, "Grue\xDF" "_Gott_Mael"},
        {"%, na?", false, true, "na_"},
        {"zieht 3 Karten.", false, false, "zieht_3_Karten_"},
        {"Sch\xF6n - oder?", false, false, "Schoen___oder_"},
        {"Was ?", false, true, "Was_"},
    };
    for (const auto& r : rows) EXPECT_EQ(voicefiles::voiceText(r.text, r.dropMarks, r.strict), r.name) << r.text;
}

TEST(VoiceText, GameRules) {
    {
        testsupport::RunningGame game(gameid::kDoppelkopf);
        EXPECT_EQ(voicefiles::voiceText("7Re!", false, false), "Re!");
    }
    testsupport::RunningGame game(gameid::kBlackjack);
    EXPECT_EQ(voicefiles::voiceText("I'll stand!", false, true), "Ill_stand!");
}

using VoiceFolders = SoundTest;

TEST_F(VoiceFolders, ASeatSpeaksFromItsVoicesFolder) {
    cg.avatars[2] = 7;
    makeSound("npc7/Hallo.wav");
    makeSound("npc3/Na_.wav");
    EXPECT_EQ(voicefiles::findVoiceFile("Hallo", 2), soundFile("npc7/Hallo.wav"));
    // A seat without a voice uses its own number; the strict spelling is tried last.
    EXPECT_EQ(voicefiles::findVoiceFile("Na?", 3), soundFile("npc3/Na_.wav"));
    std::string name;
    EXPECT_EQ(voicefiles::findVoiceFile("Nichts!", 3, &name), soundFile("npc3/Nichts_.wav"));
    EXPECT_EQ(name, "Nichts");
}

}  // namespace
