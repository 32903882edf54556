// The computer players' spontaneous reactions: when they are shown, what is said, the moods.
#include <gtest/gtest.h>

#include <set>

#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "sound_fixture.h"

namespace {

class SoundReactions : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        cg.playerCount = 4;
        cg.gameType = gameid::kSkat;  // a game that does not count its situations
    }
    // How often a reaction of that importance is shown in n tries.
    int shownOf(int32_t importance, int n) {
        int shown = 0;
        for (int i = 0; i < n; ++i) shown += c().npcReaction(3, 0, 1, 0, importance) ? 1 : 0;
        return shown;
    }
};

TEST_F(SoundReactions, ImportanceRaisesTheChance) {
    const std::pair<int32_t, double> rows[] = {{100, 0.95}, {95, 0.85}, {90, 0.7}, {80, 0.5}, {60, 0.4}, {10, 0.3}};
    for (auto [importance, p] : rows) EXPECT_NEAR(shownOf(importance, 2000) / 2000.0, p, 0.04) << importance;
}

TEST_F(SoundReactions, OffWithTheOptionInTheTutorialAndForTheLocalPlayer) {
    envParam.reactionMode = 1;
    EXPECT_EQ(shownOf(110, 50), 0);
    envParam.reactionMode = 3;
    cg.gs.tutorialActive = 1;
    EXPECT_EQ(shownOf(110, 50), 0);
    cg.gs.tutorialActive = 0;
    recorder->clear();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(c().npcReaction(1, 0, 3, 0, 110));
    EXPECT_TRUE(recorder->said().empty());
    // Seat 1 still shows its mood.
    EXPECT_FALSE(recorder->moods().empty());
    EXPECT_EQ(recorder->moods()[0].seat, 1);
}

TEST_F(SoundReactions, ALostNetworkSeatStaysQuiet) {
    struct Session : netseam::Session {
        bool isNetworkGame() const override { return true; }
        bool hasOutgoingRecords() const override { return false; }
    } session;
    netseam::setSession(&session);
    sound::Host h = sound::host();
    h.seatLost = [](int32_t seat) { return seat == 3; };
    sound::setHost(h);
    EXPECT_EQ(shownOf(110, 50), 0);
    EXPECT_TRUE(c().npcReaction(2, 0, 1, 0, 110) || c().npcReaction(2, 0, 1, 0, 110));
    h.seatLost = nullptr;
    sound::setHost(h);
    netseam::setSession(nullptr);
}

TEST_F(SoundReactions, EmotionRangeIsOrderedAndADrawOfZeroTakesItsLowerEnd) {
    // Situation 2 to -1 is the range -1..2; a draw of 0 becomes -1: German category 29.
    std::set<int32_t> categories;
    for (int i = 0; i < 400; ++i) {
        recorder->clear();
        if (!c().npcReaction(3, 0, 2, -1, 110)) continue;
        ASSERT_EQ(recorder->said().size(), 1u);
        EXPECT_EQ(recorder->said()[0].text, "Emotion");
        categories.insert(recorder->said()[0].mode);
    }
    EXPECT_EQ(categories, (std::set<int32_t>{29, 31, 32}));
}

TEST_F(SoundReactions, EnglishEmotionsFollowTheEmotionDrawn) {
    textseam::setLanguageSource([] { return std::string("en"); });
    std::set<int32_t> categories;
    int32_t silent = 0;
    for (int i = 0; i < 400; ++i) {
        recorder->clear();
        if (!c().npcReaction(3, 0, -3, 3, 110)) continue;
        if (recorder->said().empty())
            ++silent;
        else
            categories.insert(recorder->said()[0].mode);
    }
    textseam::setLanguageSource(nullptr);
    // 1..3 -> 35..37; -3..-1 would be 23..25, where Go Fish asks and sends fishing: an annoyed
    // English seat says nothing (0 is drawn as -3).
    EXPECT_EQ(categories, (std::set<int32_t>{35, 36, 37}));
    EXPECT_GT(silent, 0);
}

TEST_F(SoundReactions, TypesSayTheirNames) {
    const struct {
        int32_t type, situation;
        const char* name;
        int32_t category;
    } rows[] = {
        {1, 0, "Canasta", 1}, {3, 36, "IchGewinn", 36}, {2, 0, "KontraReDu", 34}, {2, 1, "KontraReDu", 34},
        {2, 2, "KontraReIhr", 35}, {4, 40, "Comment", 40}, {5, 41, "Comment", 41}, {0, 3, "Emotion", 33},
        {0, -2, "Emotion", 28},
    };
    for (const auto& r : rows) {
        recorder->clear();
        while (!c().npcReaction(2, r.type, r.situation, 0, 110)) {
        }
        ASSERT_EQ(recorder->said().size(), 1u) << r.name;
        EXPECT_EQ(recorder->said()[0].text, r.name);
        EXPECT_EQ(recorder->said()[0].mode, r.category) << r.name;
        EXPECT_EQ(recorder->said()[0].seat, 2);
    }
    for (int32_t type : {2, 6, 7}) {
        recorder->clear();
        while (!c().npcReaction(2, type, type == 2 ? 3 : 0, 0, 110)) {
        }
        EXPECT_TRUE(recorder->said().empty()) << type;
    }
    // An emotion of situation 0 is shown but says nothing.
    recorder->clear();
    while (!c().npcReaction(2, 0, 0, 0, 110)) {
    }
    EXPECT_TRUE(recorder->said().empty());
}

TEST_F(SoundReactions, MoodsOfTheSituation) {
    const struct {
        int32_t situation;
        std::vector<int32_t> moods;
    } rows[] = {{3, {2, 1}}, {2, {1}}, {1, {1}}, {-1, {-1}}, {-2, {-1}}, {-3, {-1, -2}}, {0, {}}, {4, {}}};
    for (const auto& r : rows) {
        recorder->clear();
        c().npcReaction(2, 0, r.situation, 0, 0);
        std::vector<int32_t> moods;
        for (const auto& m : recorder->moods()) moods.push_back(m.code);
        EXPECT_EQ(moods, r.moods) << r.situation;
    }
}

TEST_F(SoundReactions, OneReactionPerSituationInZibZib) {
    cg.gameType = gameid::kZibZib;
    cg.gs.akspieler = 3;
    cg.gs.lastSituation = 7;
    int shown = 0;
    for (int i = 0; i < 20; ++i) shown += c().npcReaction(3, 0, 2, 0, 100) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    cg.gs.lastSituation = 8;
    while (!c().npcReaction(3, 0, 2, 0, 100)) {
    }
    // Importance 110 is not held back.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(c().npcReaction(3, 0, 2, 0, 110) || c().npcReaction(3, 0, 2, 0, 110));
}

TEST_F(SoundReactions, TheCalmCharacterTakesBadNewsLessToHeart) {
    cg.avatars[3] = 7;
    // Importance 100 counts as 80 for a negative emotion: shown about half the time.
    int shown = 0;
    for (int i = 0; i < 2000; ++i) shown += c().npcReaction(3, 0, -1, 0, 100) ? 1 : 0;
    EXPECT_NEAR(shown / 2000.0, 0.5, 0.04);
}

TEST_F(SoundReactions, QuietModeShowsButDoesNotSpeak) {
    sound::Host h = sound::host();
    h.quiet = [] { return true; };
    sound::setHost(h);
    while (!c().npcReaction(2, 0, 2, 0, 110)) {
    }
    EXPECT_TRUE(recorder->said().empty());
    h.quiet = nullptr;
    sound::setHost(h);
}

}  // namespace
