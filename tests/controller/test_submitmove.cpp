// Move submission: which kinds are taken, what is stored, the observers, the forwarding to the
// session and the turn timer.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/table/tableview.h"
#include "support/cardtext.h"
#include "tests/controller/controller_fixture.h"

namespace {

struct Sent {
    int32_t kind, a, b;
    bool operator==(const Sent&) const = default;
};

// A session whose answers a test sets, recording what it is asked to send.
class Session : public netseam::Session {
public:
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    bool isActingHost() const override { return host; }
    bool isOnHold() const override { return onHold; }
    bool isSeatLost(int32_t seat, bool, bool silent) const override { return silent && seat == lostSeat; }
    bool turnTimerRunning() const override { return timer; }
    void setTurnTimerRunning(bool running) override { timer = running; }
    void sendGameInput(int32_t kind, int32_t a, int32_t b) override { sent.push_back({kind, a, b}); }

    bool host = false, onHold = false, timer = false;
    int32_t lostSeat = 0;
    std::vector<Sent> sent;
};

std::vector<Sent> observed;

class Submit : public ctltest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        observed.clear();
        cg.gameType = gameid::kZibZib;
        cg.gs.akspieler = 1;
        cg.gs.bl.inputState = 2;
    }
    void TearDown() override {
        netseam::setSession(nullptr);
        ControllerTest::TearDown();
    }
    // A decision waiting for an answer, with the two permissions.
    void open(bool mayPlay, bool mayDraw) {
        cg.gs.bl.inputState = 2;
        cg.gs.bl.mayPlayCard = mayPlay;
        cg.gs.bl.mayDraw = mayDraw;
    }
};

TEST_F(Submit, EachKindIsTakenExactlyWhenItIsAllowed) {
    struct Case {
        uint8_t kind;
        bool mayPlay, mayDraw, taken;
    };
    const Case cases[] = {
        {movesink::mkPlayCard, true, false, true},
        {movesink::mkPlayCard, false, true, false},
        {movesink::mkDraw, false, true, true},
        {movesink::mkDraw, true, false, false},
        {movesink::mkAnswer, false, false, true},
        {movesink::mkLocalAnswer, false, false, true},
        {movesink::mkChipAction, false, false, true},
        {movesink::mkCardList, true, true, false},
        {5, true, true, false},
        {7, true, true, false},
    };
    for (const Case& c : cases) {
        open(c.mayPlay, c.mayDraw);
        cg.gs.bl.res_i = cg.gs.bl.res_ii = -1;
        cg.gs.bl.lastMoveKind = 99;
        app->openDialog(tablepanels::di_ingamedialog);
        tableview::statusWaitStart = 1234;
        cg.submitMove(c.kind, 3, 4);
        // Every move, taken or not, starts the name plates' status wait over.
        EXPECT_EQ(tableview::statusWaitStart, 0u) << int(c.kind);
        const TBlender& bl = cg.gs.bl;
        EXPECT_EQ(bl.inputState, c.taken ? 0 : 2) << int(c.kind);
        EXPECT_EQ(bl.res_i, c.taken ? 3 : -1) << int(c.kind);
        EXPECT_EQ(bl.res_ii, c.taken ? 4 : -1) << int(c.kind);
        EXPECT_EQ(bl.lastMoveKind, c.taken ? c.kind : 99) << int(c.kind);
        // A taken move hides the bar; the permissions stay as they were.
        EXPECT_EQ(app->diags.dialogs[tablepanels::di_ingamedialog].shown, c.taken ? 0 : 1) << int(c.kind);
        EXPECT_EQ(bl.mayPlayCard, c.mayPlay ? 1 : 0);
    }
}

TEST_F(Submit, ValuesAreStoredAsTheirLowSixteenBits) {
    const int32_t values[][2] = {{70000, 4464}, {-1, -1}, {65536, 0}, {32768, -32768}, {12, 12}};
    for (const auto& v : values) {
        open(false, false);
        cg.submitMove(movesink::mkAnswer, v[0], v[0]);
        EXPECT_EQ(cg.gs.bl.res_i, v[1]) << v[0];
        EXPECT_EQ(cg.gs.bl.res_ii, v[1]) << v[0];
    }
}

TEST_F(Submit, ACardListIsKeptButTheDecisionStillWaits) {
    THand list = testsupport::hand("K4 H7 C8");
    list.k[1].id = 5;
    cg.submitMove(movesink::mkCardList, 0, 0, &list);
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    EXPECT_EQ(testsupport::names(cg.gs.bl.selhand, true), testsupport::names(list, true));
    // The card core's road leads here too.
    movesink::submitMove(movesink::mkAnswer, 0, 56);
    EXPECT_EQ(cg.gs.bl.inputState, 0);
    EXPECT_EQ(cg.gs.bl.res_ii, 56);
}

TEST_F(Submit, OnlyTheGamesWithObserversHearTheTakenMoves) {
    auto observer = [](int32_t kind, int32_t a, int32_t b) { observed.push_back({kind, a, b}); };
    for (int32_t game : {gameid::kSchwimmen, gameid::kRomme, gameid::kCanasta, gameid::kDoppelkopf,
                         gameid::kSchafkopf, gameid::kZibZib, gameid::kHearts}) {
        gameentry::Roles r;
        r.observeMove = observer;
        gameentry::registerGame(game, r);
        cg.gameType = static_cast<uint8_t>(game);
        observed.clear();
        open(false, false);
        cg.submitMove(movesink::mkAnswer, 1, 2);
        cg.submitMove(movesink::mkPlayCard, 1, 2);  // refused: not heard
        const bool hears = game != gameid::kZibZib && game != gameid::kHearts;
        const std::vector<Sent> expected = hears ? std::vector<Sent>{{2, 1, 2}} : std::vector<Sent>{};
        EXPECT_EQ(observed, expected) << game;
    }
}

TEST_F(Submit, MovesGoToTheOtherMachinesByTheForwardingRules) {
    Session session;
    netseam::setSession(&session);
    cg.seats[2].kind = kSeatComputer;
    cg.seats[3].kind = kSeatRemoteHuman;
    struct Case {
        const char* what;
        int32_t seat;
        bool host, onHold, lost, noSend;
        uint8_t kind;
        bool sent;
    };
    const Case cases[] = {
        {"the local seat's answer", 1, false, false, false, false, movesink::mkAnswer, true},
        {"a refused card of the local seat", 1, false, false, false, false, movesink::mkPlayCard, true},
        {"a card list of the local seat", 1, false, false, false, false, movesink::mkCardList, true},
        {"a local answer", 1, false, false, false, false, movesink::mkLocalAnswer, false},
        {"a move that came from the network", 1, false, false, false, true, movesink::mkAnswer, false},
        {"a computer seat on a client", 2, false, false, false, false, movesink::mkAnswer, false},
        {"a computer seat on the host", 2, true, false, false, false, movesink::mkAnswer, true},
        {"a remote seat's move", 3, true, false, false, false, movesink::mkAnswer, false},
        {"a silent remote seat on the host", 3, true, false, true, false, movesink::mkAnswer, true},
        {"a silent remote seat while on hold", 3, true, true, true, false, movesink::mkAnswer, false},
    };
    for (const Case& c : cases) {
        session.sent.clear();
        session.host = c.host;
        session.onHold = c.onHold;
        session.lostSeat = c.lost ? c.seat : 0;
        cg.gs.akspieler = c.seat;
        open(false, false);
        THand none;
        cg.submitMove(c.kind, 7, 8, &none, 0, c.noSend);
        EXPECT_EQ(session.sent.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent && !session.sent.empty()) {
            EXPECT_EQ(session.sent[0], (Sent{c.kind, 7, 8})) << c.what;
        }
    }
}

TEST_F(Submit, AMoveEndsTheTurnTimerExceptInsideALongerTurn) {
    Session session;
    netseam::setSession(&session);
    struct Case {
        int32_t game, pending;
        bool keep, running;
    };
    const Case cases[] = {
        {gameid::kCanasta, 82, false, true}, {gameid::kRomme, 79, false, true},
        {gameid::kRomme, 125, false, true},  {gameid::kCanasta, 81, false, false},
        {gameid::kZibZib, 82, false, false}, {gameid::kZibZib, 0, true, true},
    };
    for (const Case& c : cases) {
        cg.gameType = static_cast<uint8_t>(c.game);
        cg.gs.bl.pendingDecision = c.pending;
        session.timer = true;
        cg.submitMove(movesink::mkCardList, 0, 0, nullptr, 0, false, c.keep);
        EXPECT_EQ(session.timer, c.running) << c.game << " " << c.pending;
    }
    // Outside a session there is no timer to touch.
    netseam::setSession(nullptr);
    open(false, false);
    cg.submitMove(movesink::mkAnswer, 0, 1);
    EXPECT_EQ(cg.gs.bl.inputState, 0);
}

}  // namespace
