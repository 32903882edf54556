// The AI explanation log and the winners' sentence.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "framework/ozkframework.h"

namespace {

class AILog : public ::testing::Test {
protected:
    void SetUp() override { cg = TCG(); }
    void TearDown() override { cg = TCG(); }
};

TEST_F(AILog, TheRingFillsSlotsOneToThirtyOneThenZero) {
    for (int i = 1; i <= 33; ++i) cg.addAILogEntry(2, "t" + std::to_string(i), i, "r");
    EXPECT_EQ(cg.aiLog.texts[1].str(), "t33");  // the 33rd overwrote the first
    EXPECT_EQ(cg.aiLog.texts[0].str(), "t32");
    EXPECT_EQ(cg.aiLog.texts[31].str(), "t31");
    EXPECT_EQ(cg.aiLog.cards[0], 32);
    EXPECT_EQ(cg.aiLog.last, 1);
    EXPECT_TRUE(cg.aiLog.texts[32].empty());
}

TEST_F(AILog, TextsAreCutAndTheCurrentSeatIsLogged) {
    cg.gs.akspieler = 4;
    cg.logAIDecision(std::string(300, 'a'), std::string(260, 'b'));
    EXPECT_EQ(cg.aiLog.texts[1].str(), std::string(255, 'a'));
    EXPECT_EQ(cg.aiLog.reasons[1].str(), std::string(255, 'b'));
    EXPECT_EQ(cg.aiLog.seats[1], 4);
    EXPECT_EQ(cg.aiLog.cards[1], 0);
    std::string line;
    cg.addAILogEntry(3, "legt Herz 7", 0, "passt");
    cg.aiLogEntryText(2, line);
    EXPECT_EQ(line, "\x19" "1<3> legt Herz 7 \x19" "2[passt]");
}

TEST_F(AILog, FastForwardLogsNothing) {
    TOZKFramework app;
    app.install();
    app.appopt.keepRunningInactive = 1;
    app.betaMode = 1;
    cg.gs.gamesPlayed = 3;
    envParam.speed = 6;
    EXPECT_TRUE(cg.isFastForward());
    cg.logAIDecision("x", "y");
    cg.addAILogEntry(2, "x", 0, "y");
    EXPECT_EQ(cg.aiLog.last, 0);
    cg.gs.gamesPlayed = 2;
    EXPECT_FALSE(cg.isFastForward());
    cg.logAIDecision("x", "y");
    EXPECT_EQ(cg.aiLog.last, 1);
    app.uninstall();
    envParam = TEnvParam();
}

std::string fragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                     const std::string&) {
    if (key == "f_resultmessage_und") return "und";
    if (key == "f_resultmessage_gewinnen") return "gewinnen";
    if (key == "f_resultmessage_gewinnt") return "gewinnt";
    return "";
}

std::string seatName(int32_t seat) { return "P" + std::to_string(seat); }

TEST_F(AILog, WinnersSentences) {
    textseam::setFragmentLookup(&fragment);
    std::string text;
    TCG::winnersText("Anna", "", text, "", "");
    EXPECT_EQ(text, "Anna gewinnt");
    TCG::winnersText("Anna", "Bert", text, "", "");
    EXPECT_EQ(text, "Anna und Bert gewinnen");
    TCG::winnersText("Anna", "Bert", text, "", "Cem");
    EXPECT_EQ(text, "Anna, Bert und Cem gewinnen");
    TCG::winnersText("Anna", "Bert", text, "Dora", "Cem");
    EXPECT_EQ(text, "Anna, Bert, Cem und Dora gewinnen");

    cg.playerCount = 6;
    TGameResult r;
    r.winner = 3;
    r.points[1] = 10, r.points[2] = 5, r.points[3] = 10, r.points[4] = 10, r.points[5] = 10, r.points[6] = 10;
    cg.winnersMessage(r, text, &seatName);
    EXPECT_EQ(text, "P3, P1, P4 und P5 gewinnen");  // four names at most
    r.points[1] = 0, r.points[4] = 0, r.points[5] = 0, r.points[6] = 0;
    cg.winnersMessage(r, text, &seatName);
    EXPECT_EQ(text, "P3 gewinnt");
    textseam::setFragmentLookup(nullptr);
}

}  // namespace
