// Skat's characters file, its match texts, highscore entry and spoken game name, and the voice
// reactions to tricks and Kontra levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/programs.h"
#include "support/recording_msgbox.h"
#include "support/running_game.h"
#include "support/tempdir.h"

namespace {

std::string keyText(const std::string& key, const std::string& s1, const std::string&, const std::string&,
                    const std::string&) {
    return "<" + key + (s1.empty() ? "" : ":" + s1) + ">";
}

// Records the reactions the game asks of the sound.
class ReactionPlayer : public sound::SilentPlayer {
public:
    struct Reaction {
        int32_t seat, type, situation, importance;
    };
    std::vector<Reaction> reactions;
    bool npcReaction(int32_t seat, int32_t type, int32_t situation, int32_t, int32_t importance) override {
        reactions.push_back({seat, type, situation, importance});
        return false;
    }
};

class SkatTexts : public ::testing::Test {
protected:
    testsupport::RunningGame game{gameid::kSkat};
    testsupport::RecordingMsgBox boxes;
    testsupport::TempDir dir;

    void SetUp() override {
        textseam::setFragmentLookup(keyText);
        cg.gameType = gameid::kSkat;
        cg.gs.skat = TSkatState();
        cg.gs.gamesPlayed = 0;
        skat::registerRoles();
        skat_1::resetTexts();
        for (int32_t s = 1; s <= 3; ++s)
            for (int32_t f = 0; f <= 9; ++f) cg.gs.seatSettings[s][f] = 0;
    }
    void TearDown() override {
        textseam::setFragmentLookup(nullptr);
        skat_1::setRuleFileBase("");
    }

    void writeCharacters(const std::string& text) {
        ASSERT_TRUE(files::makeDirs(paths::join(dir.path(), "data/oldsk")));
        ASSERT_TRUE(files::writeTextAtomic(paths::join(dir.path(), "data/oldsk/ch.txt"), text));
        skat_1::setRuleFileBase(dir.path());
    }
};

TEST_F(SkatTexts, ACharacterRecordGivesItsSevenFields) {
    const std::string text = "first,1,2,3,4,5,6,7,;npc2,60,50,20,0,50,10,5,;third,9,9,9,9,9,9,9,;";
    const std::vector<std::string> expected = {"npc2", "60", "50", "20", "0", "50", "10", "5"};
    for (int32_t f = 0; f <= 7; ++f) {
        std::string out;
        ASSERT_TRUE(skat::readCharacterField(text, 2, f, out));
        EXPECT_EQ(out, expected[static_cast<size_t>(f)]);
    }
    std::string out;
    EXPECT_FALSE(skat::readCharacterField("npc,1,2,;", 1, 4, out));
    EXPECT_FALSE(skat::readCharacterField(text, 4, 1, out));

    writeCharacters(text);
    skat::loadCharacters({2, 2, 1});
    const int32_t npc2[7] = {60, 50, 20, 0, 50, 10, 5};
    for (int32_t f = 3; f <= 9; ++f) {
        EXPECT_EQ(skat::character(1, f), npc2[f - 3]);
        EXPECT_EQ(skat::character(3, f), f - 2);
    }
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(SkatTexts, AMissingOrShortCharacterFileGivesNeutralCharactersAndOneMessage) {
    for (const char* text : {"", "npc,60,50,;", "a,1,2,3,4,5,6,7,;b,1,x,3,4,5,6,7,;"}) {
        SCOPED_TRACE(text);
        if (*text) {
            writeCharacters(text);
        } else {
            skat_1::setRuleFileBase(paths::join(dir.path(), "nothing"));
        }
        for (int32_t s = 1; s <= 3; ++s) cg.gs.seatSettings[s][5] = 77;
        skat::loadCharacters({2, 2, 2});
        for (int32_t s = 1; s <= 3; ++s)
            for (int32_t f = 3; f <= 9; ++f) EXPECT_EQ(skat::character(s, f), 0);
    }
    // One message for the program's run, not one per game.
    EXPECT_LE(boxes.texts().size(), 1u);
}

TEST_F(SkatTexts, TheProgramsCharactersRunFromCautiousToBold) {
    skat_1::setRuleFileBase(testsupport::sourceDir());
    skat::loadCharacters({1, 2, 3});
    EXPECT_LT(skat::character(1, 3), skat::character(2, 3));
    EXPECT_LT(skat::character(2, 3), skat::character(3, 3));
    EXPECT_LT(skat::character(1, 7), skat::character(3, 7));
    EXPECT_GT(skat::character(1, 8), skat::character(3, 8));
}

TEST_F(SkatTexts, TheMatchLineCountsGamesAndShowsTheSpecialGames) {
    TSkatOptions& o = cg.gs.skat.options;
    o.gamesLimit = 36;
    cg.gs.gamesPlayed = 1;
    EXPECT_EQ(skat::matchProgressText(nullptr), "1<f_skat_spielgespielt:36>");
    cg.gs.gamesPlayed = 2;
    EXPECT_EQ(skat::matchProgressText(nullptr), "2<f_skat_spielegespielt:36>");
    o.bockRamsch = 1;
    EXPECT_EQ(skat::matchProgressText(nullptr), "2<f_skat_spielegespielt:36> <f_skat_sonderspiele>: <f_skat_keine>");
    cg.gs.skat.pendingSpecialGames.set("BBBRRRBBBRRRBBBRRRBBBRRR");
    EXPECT_EQ(skat::matchProgressText(nullptr),
              "2<f_skat_spielegespielt:36> <f_skat_sonderspiele>: BBBRRRBBBRRRBBBRRRBBB..");
    EXPECT_FALSE(skat::isMatchOver(nullptr));
    cg.gs.gamesPlayed = 36;
    EXPECT_TRUE(skat::isMatchOver(nullptr));
}

TEST_F(SkatTexts, TheGameNameSaysHandAnnouncementAndSpitze) {
    TSkatState& s = cg.gs.skat;
    s.contract.contractType = skat_1::kGrand;
    s.game.hand = 1;
    s.game.level = 5;
    s.game.spitze = 1;
    EXPECT_EQ(skat::gameNameText(), "Grand Hand <f_skat_offen> <f_skat_spitze>");
    s.contract.contractType = 10;
    s.game.hand = 0;
    s.game.level = 0;
    s.game.spitze = 0;
    EXPECT_EQ(skat::gameNameText(), "Null");
}

TEST_F(SkatTexts, OnlyAPositiveScoreEntersTheHighscores) {
    for (int32_t score : {0, -20}) {
        cg.gs.seatTotals[1] = score;
        EXPECT_EQ(skat::highscoreText(), "");
    }
}

// Seat 1's won game earns the applause; a lost one, an overbid or a Ramsch it lost does not.
TEST_F(SkatTexts, TheApplauseFollowsTheWonGame) {
    const resultsheet::Facts& facts = resultsheet::facts();
    ASSERT_TRUE(facts.skatApplause);
    TSkatGame& g = cg.gs.skat.game;
    struct {
        int32_t type;
        uint8_t won;
        bool applause;
    } cases[] = {{11, 1, true}, {1, 1, true}, {10, 1, true}, {11, 0, false}, {0, 0, false}, {12, 0, false}};
    for (const auto& c : cases) {
        g.gameType = c.type;
        cg.gs.skat.contract.contractType = c.type;
        g.won = c.won;
        EXPECT_EQ(facts.skatApplause(), c.applause) << c.type << " won " << int(c.won);
    }
}

struct ReactionCase {
    int32_t kind, seat, value, contract;
    int32_t type, situation, importance;  // 0 importance: no reaction
};

TEST_F(SkatTexts, ReactionsToTricksAndKontraHaveTheirImportance) {
    ReactionPlayer player;
    sound::Player* before = sound::setPlayer(&player);
    const std::vector<ReactionCase> cases = {
        {1, 2, 19, 1, 0, 0, 0},     // below 20 points: nothing
        {1, 2, 20, 1, 0, 1, 58},    // 40 x 0.6 + 34
        {1, 3, 25, 11, 0, 2, 70},   // 60 x 0.6 + 34
        {2, 2, 31, 2, 0, -3, 82},   // 80 x 0.6 + 34
        {1, 2, 30, 10, 0, 0, 0},    // not in Null
        {1, 2, 30, 12, 0, 0, 0},    // not in Ramsch
        {3, 2, 1, 1, 2, 1, 70},     // Kontra
        {3, 3, 4, 1, 2, 4, 96},     // Hirsch
    };
    for (const ReactionCase& c : cases) {
        player.reactions.clear();
        cg.gs.skat.contract.contractType = c.contract;
        cg.gs.akspieler = c.seat;
        skat::npcReaction(c.kind, c.seat, c.value);
        if (c.importance == 0) {
            EXPECT_TRUE(player.reactions.empty()) << c.kind << " " << c.value;
            continue;
        }
        ASSERT_EQ(player.reactions.size(), 1u);
        EXPECT_EQ(player.reactions[0].type, c.type);
        EXPECT_EQ(player.reactions[0].situation, c.situation);
        EXPECT_EQ(player.reactions[0].importance, c.importance);
    }
    // A Kontra said while seat 1 is to move brings no reaction.
    player.reactions.clear();
    cg.gs.akspieler = 1;
    skat::npcReaction(3, 2, 1);
    EXPECT_TRUE(player.reactions.empty());
    sound::setPlayer(before);
}

}  // namespace
