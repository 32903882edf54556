// A headless Zib-Zib match heard through the program's real sound container (on the recording
// mixer): the effects of laying, drawing and the special cards' shouts, the seats' voice lines with
// their pans and importances, the Zib call that sounds as an effect, the computer seats' reactions,
// and a game that waits for each voice line before the next one starts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/sound/speech.h"
#include "controller/sound/voicefiles.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/zibzib.h"
#include "support/sound_recorder.h"
#include "support/tempdir.h"

namespace {

// The game texts the seats speak (the fragment table does not hold Zib-Zib's texts yet).
std::string zibzibText(const std::string& key, const std::string& s1, const std::string&, const std::string&,
                       const std::string&) {
    static const std::map<std::string, std::string> texts = {
        {"f_zibzib_zibsagen", "Zib"},
        {"f_zibzib_zibzibsagen", "Zib-Zib"},
        {"f_zibzib_zibzibvergessen", "Vergessen"},
        {"f_zibzib_setztaus", "Ich setze aus"},
        {"f_zibzib_zerokarte", "Keine Karte"},
        {"f_zibzib_ziehtkarte", "Ich ziehe %s Karte"},
        {"f_zibzib_ziehtkarten", "Ich ziehe %s Karten"},
        {"f_ginrummy_passe", "Ich passe"},
        {"f_dialog_gewinner", "Gewinner"},
        {"f_dialog_strafpunkte", "Strafpunkte"},  // as the language file has it: no blank of its own
        {"f_dialog_punkte", " Punkte"},
        {"f_dovi_31", "Zwei ziehen"},
        {"f_dovi_32", "Aussetzen"},
        {"f_dovi_33", "Farbe"},
        {"f_dovi_34", "Richtung"},
        {"f_dovi_35", "Nochmal"},
        {"f_dovi_100", "Twist"},
    };
    auto it = texts.find(key);
    if (it == texts.end()) return std::string();
    std::string text = it->second;
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, s1);
    return text;
}

// The pan of a seat's voice with four seats: seats 2..4 from left to right, seat 1 in the middle.
int32_t voicePan(int32_t seat) {
    static const int32_t pans[5] = {0, 0, -100, 0, 100};
    return seat >= 1 && seat <= 4 ? pans[seat] : 0;
}
// Full speech volume: 100 x 1.35 + 15, seat 1 five less, and more the further out the voice is.
int32_t voiceImportance(int32_t seat) {
    return (seat == 1 ? 145 : 150) + (voicePan(seat) != 0 ? 5 : 0);
}

class ZibZibMatchSound : public ::testing::Test {
protected:
    void SetUp() override {
        hostBefore = sound::host();
        speech::install();  // gtool.say speaks through the container
        recorder = std::make_unique<testsupport::SoundRecorder>(dir.path());
        for (const char* effect :
             {"_leg", "_zieh", "action1", "action2", "action3", "action4", "action5", "action6", "applaus"})
            testsupport::writeWav(dir / (std::string("data/sound/") + effect + ".wav"));
        driver::registerKnownGames();
        // The suits' names of the card design, which the seat says when it wishes a suit.
        gtool::setSuitNameSource([](int32_t, int32_t suit) {
            static const char* const names[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};
            return std::string(suit >= 1 && suit <= 4 ? names[suit] : "");
        });
    }
    void TearDown() override {
        gtool::setSuitNameSource(nullptr);
        recorder.reset();
        sound::setHost(hostBefore);
    }

    // Every text a seat may speak gets its voice file in every computer voice.
    void writeVoices() {
        std::vector<std::string> texts = {"Zib",         "Zib-Zib",           "Vergessen", "Ich setze aus",
                                          "Keine Karte", "Ich ziehe 1 Karte", "Ich passe", "Gewinner"};
        for (int32_t n = 2; n <= 24; ++n)
            texts.push_back("Ich ziehe " + std::to_string(n) + " Karten");
        for (int32_t s = 1; s <= 4; ++s)
            texts.push_back(gtool::suitName(skat_1::makeCard(kRank7, s)));
        for (int32_t voice = 1; voice <= 9; ++voice)
            for (const std::string& t : texts)
                testsupport::writeWav(dir / ("data/sound/npc" + std::to_string(voice) + "/" +
                                             voicefiles::voiceText(t, false, false) + ".wav"),
                                      22050, 22050);
    }

    sound::Host hostBefore;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::SoundRecorder> recorder;
};

TEST_F(ZibZibMatchSound, TheMatchSoundsAsItsSituationsSay) {
    driver::Driver d;
    d.useInstalledSound();
    textseam::setFragmentLookup(zibzibText);
    driver::Options o;
    o.seed = 2026;
    o.players = 4;
    o.levels = {2, 2, 2, 2};
    o.options["callDuty"] = "1";
    o.options["roundsLimit"] = "6";
    o.options["deckSwitches"] = "111111";  // the joker too
    ASSERT_TRUE(d.startMatch(gameid::kZibZib, o));
    writeVoices();
    envParam.speechDetail = 3;  // every voice line is spoken
    envParam.displayTime = 3;

    // Frames of the match; a sample plays for ten frames. Per frame: what started then.
    testsupport::FakeDevice& device = *recorder->audio().device;
    std::map<int32_t, int32_t> age;
    struct Start {
        int32_t frame;
        TSampleEvent sample;
    };
    std::vector<Start> starts;
    size_t seen = 0;
    size_t games = 0;
    for (int32_t frame = 0; frame < 200000 && !d.matchOver(); ++frame) {
        d.frame();
        for (; seen < recorder->samples().size(); ++seen)
            if (recorder->samples()[seen].played) starts.push_back({frame, recorder->samples()[seen]});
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
    textseam::setFragmentLookup(nullptr);
    ASSERT_TRUE(d.matchOver()) << d.describe();
    ASSERT_FALSE(starts.empty());

    // 1. Laying and drawing sound from their piles, the shouts from the middle.
    std::map<std::string, int32_t> effects;
    for (const Start& s : starts) {
        if (s.sample.isSpeech) continue;
        ++effects[s.sample.name];
        if (s.sample.name.rfind("action", 0) == 0) {
            EXPECT_EQ(s.sample.pan, 0);
            EXPECT_EQ(s.sample.importance, 100);
        }
    }
    EXPECT_GT(effects["_leg"], 20);
    EXPECT_GT(effects["_zieh"], 20);
    EXPECT_GT(effects["action3"], 0);  // a suit wish shouted
    EXPECT_GT(effects["action1"], 0);  // a skip shouted

    // 2. Every voice line comes from the seat that spoke, with that seat's pan and importance; the
    // Zib calls sound as effects.
    const auto& said = recorder->said();
    int32_t voiceLines = 0, zibCalls = 0, suitWishes = 0, sitOuts = 0;
    int32_t lastVoice = -1000;
    for (const Start& s : starts) {
        const std::string& file = s.sample.file;
        const bool call = file.find("Zib.wav") != std::string::npos;
        if (call) {
            ++zibCalls;
            EXPECT_FALSE(s.sample.isSpeech) << file;
        }
        if (!s.sample.isSpeech) continue;
        ++voiceLines;
        // The game waits for a voice line: the next starts only once the last has ended.
        EXPECT_GE(s.frame - lastVoice, 10) << file;
        lastVoice = s.frame;
        EXPECT_EQ(s.sample.pan, voicePan(s.sample.seat)) << file;
        EXPECT_EQ(s.sample.importance, voiceImportance(s.sample.seat)) << file;
        const std::string folder = "npc" + std::to_string(cg.avatars[s.sample.seat]);
        EXPECT_NE(file.find(folder), std::string::npos) << file << " for seat " << s.sample.seat;
        for (const char* suit : {"/Kreuz.wav", "/Pik.wav", "/Herz.wav", "/Karo.wav"})
            if (file.find(suit) != std::string::npos) ++suitWishes;
        if (file.find("Ich_setze_aus") != std::string::npos ||
            file.find("Ich setze aus") != std::string::npos)
            ++sitOuts;
    }
    EXPECT_GT(voiceLines, 10);
    EXPECT_GT(zibCalls, 0);
    EXPECT_GT(suitWishes, 0);
    EXPECT_GT(sitOuts, 0);

    // 3. Reactions: only computer seats other than seat 1, as an emotion of their situation. A seat
    // that sits out grumbles (-1..-3); the winner of a game cheers (3).
    int32_t reactions = 0, grumbles = 0, cheers = 0;
    for (size_t i = 0; i < said.size(); ++i) {
        if (said[i].text != "Emotion") continue;
        ++reactions;
        EXPECT_NE(said[i].seat, 1);
        EXPECT_GE(said[i].mode, 27);
        EXPECT_LE(said[i].mode, 33);
        EXPECT_NE(said[i].mode, 30);
        if (i + 1 < said.size() && said[i + 1].text == "Ich setze aus" && said[i + 1].seat == said[i].seat) {
            EXPECT_GE(said[i].mode, 27);
            EXPECT_LE(said[i].mode, 29);
            ++grumbles;
        }
    }
    // The winner of a game cheers just before the seats say their results.
    auto isResultLine = [](const std::string& t) {
        return t.size() > 7 &&
               (t.compare(t.size() - 7, 7, " Punkte") == 0 || t.find("Strafpunkte") != std::string::npos);
    };
    // Each seat says its points as a number, one blank and the unit.
    int32_t resultLines = 0;
    for (const auto& line : said) {
        if (!isResultLine(line.text)) continue;
        ++resultLines;
        const size_t blank = line.text.find(' ');
        EXPECT_TRUE(blank != std::string::npos && blank > 0 &&
                    line.text.find_first_not_of("-0123456789") == blank &&
                    (line.text.substr(blank + 1) == "Punkte" || line.text.substr(blank + 1) == "Strafpunkte"))
            << "\"" << line.text << "\"";
    }
    EXPECT_GT(resultLines, 0);
    for (size_t w = 0; w < said.size(); ++w) {
        if (said[w].text != "Gewinner" || said[w].mode != 1 || said[w].seat == 1) continue;
        size_t i = w;
        while (i > 0 && isResultLine(said[i - 1].text))
            --i;
        if (i > 0 && said[i - 1].text == "Emotion" && said[i - 1].seat == said[w].seat) {
            EXPECT_EQ(said[i - 1].mode, 33);
            ++cheers;
        }
    }
    EXPECT_GT(reactions, 0);
    EXPECT_GT(grumbles, 0);
    EXPECT_GT(cheers, 0);
    // A cheer sets the winner's mood twice: pleased, then happy.
    bool cheerMoods = false;
    for (size_t i = 0; i + 1 < recorder->moods().size(); ++i)
        if (recorder->moods()[i].code == 2 && recorder->moods()[i + 1].code == 1 &&
            recorder->moods()[i].seat == recorder->moods()[i + 1].seat)
            cheerMoods = true;
    EXPECT_TRUE(cheerMoods);
}

}  // namespace
