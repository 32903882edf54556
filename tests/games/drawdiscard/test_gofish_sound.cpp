// A headless Go Fish match heard through the program's real sound container (on the recording
// mixer): the asker names the rank by its plural in the question's category, the asked seat
// refuses from the excuse and go-fish categories, a book is named in the seat's own voice, and
// the computer seats react to giving, taking and laying down. In English no annoyed reaction
// borrows the question's or the refusals' categories.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/gofish.h"
#include "support/sound_recorder.h"
#include "support/tempdir.h"

namespace {

class GoFishMatchSound : public ::testing::Test {
protected:
    void SetUp() override {
        hostBefore = sound::host();
        speech::install();
        recorder = std::make_unique<testsupport::SoundRecorder>(dir.path());
        driver::registerKnownGames();
    }
    void TearDown() override {
        textseam::setLanguageSource(nullptr);
        recorder.reset();
        sound::setHost(hostBefore);
        driver::unregisterGames();
    }

    void playMatch(uint32_t seed) {
        driver::Driver d;
        d.useInstalledSound();
        driver::Options o;
        o.seed = seed;
        o.players = 4;
        o.levels = {2, 1, 3, 2};
        o.options["roundsLimit"] = "2";
        ASSERT_TRUE(d.startMatch(gameid::kGoFish, o));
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
    }

    sound::Host hostBefore;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::SoundRecorder> recorder;
};

TEST_F(GoFishMatchSound, QuestionsRefusalsBooksAndReactionsSpeakFromTheirOwnCategories) {
    playMatch(2026);
    std::set<std::string> plurals;
    for (int32_t r = 1; r <= 13; ++r)
        plurals.insert(textseam::getFragment(gofish::pluralKey(r)));
    const std::string gofish = textseam::getFragment("f_say_gofish");
    std::map<int32_t, int32_t> count;
    int32_t reactions = 0;
    for (const testsupport::SoundRecorder::Said& s : recorder->said()) {
        if (s.text == "Emotion") {
            ++reactions;
            EXPECT_NE(s.seat, 1) << "seat 1 is the player's";
            EXPECT_TRUE(s.mode < 23 || s.mode > 26) << s.mode;
            continue;
        }
        ++count[s.mode];
        if (s.mode == 23 || s.mode == 1) {
            EXPECT_EQ(plurals.count(s.text), 1u) << s.text;
        }
        if (s.mode >= 24 && s.mode <= 26) {
            EXPECT_EQ(s.text, gofish);
        }
    }
    EXPECT_GT(count[23], 0) << "questions";
    EXPECT_GT(count[25], 0) << "go fish";
    EXPECT_EQ(count[24], count[26]) << "an excuse is always followed by go fish";
    EXPECT_GT(count[1], 0) << "books";
    EXPECT_GT(reactions, 0);
}

TEST_F(GoFishMatchSound, InEnglishNoReactionSaysAQuestionOrARefusal) {
    textseam::setLanguageSource([] { return std::string("en"); });
    playMatch(77);
    int32_t reactions = 0;
    for (const testsupport::SoundRecorder::Said& s : recorder->said())
        if (s.text == "Emotion") {
            ++reactions;
            EXPECT_TRUE(s.mode >= 35 && s.mode <= 37) << s.mode;
        }
    EXPECT_GT(reactions, 0) << "the cheerful ones are still heard";
}

}  // namespace
