// A game's result in a network game: the round state goes out, the network result dialog shows
// the result instead of the box, and with other humans at the table the next game starts once
// the sheet is closed; with computers only the sheet waits for the next round.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "tests/support/recording_msgbox.h"
#include "tests/support/running_game.h"

namespace {

std::vector<std::string> calls;

class ResultSession : public netseam::Session {
public:
    bool humansElsewhere = true;
    bool acknowledged = false;
    bool waiting = true;
    int32_t state = 0;
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool isSeatConnected(int32_t seat) const override { return humansElsewhere && seat == 2; }
    void setRoundState(int32_t s) override { state = s; }
    void sendRoundState(uint8_t goOn) override { calls.push_back("state " + std::to_string(state) + "/" + std::to_string(goOn)); }
    bool resultAcknowledged() const override { return acknowledged; }
    void setResultAcknowledged() override { acknowledged = true; }
    bool roundWaiting() const override { return waiting; }
    void setRoundWaiting(bool w) override { waiting = w; }
    void startTurnTimer(int32_t ms) override { calls.push_back("timer " + std::to_string(ms)); }
};

std::string keyFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                        const std::string&) {
    return "<" + key + ">";
}

class ResultNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        cg = TCG();
        cg.playerCount = 2;
        ::playerCount = 2;
        textseam::setFragmentLookup(keyFragment);
        resultsheet::Dialog d;
        d.showDialog = [] { calls.push_back("sheet dialog"); };
        d.showLists = [](const resultsheet::Lists&) { calls.push_back("lists"); };
        d.showNetworkResult = [](const std::string& text) { calls.push_back("network result " + text); };
        d.pressNetworkResult = [] { calls.push_back("network result pressed"); };
        d.waitForSheetClosed = [] { calls.push_back("wait"); };
        d.setGameMode = [](int32_t) {};
        resultsheet::setDialog(d);
        resultsheet::install();
        netseam::setSession(&session);
        ::gameMode = 1;
    }
    void TearDown() override {
        netseam::setSession(nullptr);
        resultsheet::uninstall();
        resultsheet::setDialog({});
        textseam::setFragmentLookup(nullptr);
        cg = TCG();
        ::playerCount = 0;
        ::gameMode = 0;
    }
    ResultSession session;
    testsupport::RecordingMsgBox boxes;
};

TEST_F(ResultNetwork, WithHumansElsewhereTheNextGameStartsOnceTheSheetIsClosed) {
    testsupport::RunningGame game(gameid::kSchwimmen);
    session.waiting = false;
    TGameResult r;
    r.winner = 1;
    r.points[2] = -1;
    cg.showGameResult(r, false);
    EXPECT_EQ(boxes.count(), 0u) << "no box over a network table";
    ASSERT_GE(calls.size(), 6u);
    // The timer for the go-on, the round state "result shows", the result, the sheet, the wait,
    // the state once more.
    const std::vector<std::string> expected = {"lists", "timer 0", "state 3/0", "network result ", "lists", "wait"};
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6), expected);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sheet dialog"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "state 3/0"), 2);
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_EQ(::gameMode, 1);
}

TEST_F(ResultNetwork, AnAcknowledgedResultPressesOnAndComputersOnlyLeaveTheSheetWaiting) {
    testsupport::RunningGame game(gameid::kSchwimmen);
    session.humansElsewhere = false;
    session.acknowledged = true;
    cg.gs.phase = 3;
    TGameResult r;
    r.winner = 2;
    cg.showGameResult(r, false);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "network result pressed"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "wait"), 0);
    // Step 3's timer waits (the round waits), step 6 clears the wait and starts it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "timer 0"), 1);
    EXPECT_FALSE(session.waiting);
    EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
