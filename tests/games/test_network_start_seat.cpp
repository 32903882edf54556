// The start seat of a new network match: every machine takes the seat the session agrees on
// (the rule value round the players, Doppelkopf its own), or the seat the options name, and then
// its own numbering. A new game in a session ages the chat lines by 20.
#include <gtest/gtest.h>

#include <vector>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_netrandom.h"
#include "driver/driver.h"
#include "driver/games.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/zibzib.h"
#include "games/skat_doko/doppelkopf.h"

namespace {

// A session seen from network seat `own`: the deal is at once, seats turn by the own seat.
class StartSeatSession : public netseam::Session {
public:
    int32_t own = 1, players = 4;
    std::vector<int32_t> fades;
    bool isNetworkGame() const override { return true; }
    bool hasOutgoingRecords() const override { return false; }
    void endRoundSync(bool, int32_t) override { netgame::makeDeckForGame(); }
    void fadeChatLines(int32_t age) override { fades.push_back(age); }
    int32_t toLocalSeat(int32_t n) const override { return (n - own + players) % players + 1; }
    int32_t toNetworkSeat(int32_t l) const override { return (l - 1 + own - 1) % players + 1; }
};

int32_t ruleValue = 1;
int32_t dokoValue = 1;

struct StartCase {
    int32_t game;
    int32_t option;  // the start option: 1 "Zufall", else a seat + 1
    int32_t rule, doko, own;
    int32_t localSeat;
};

class NetworkStartSeat : public ::testing::Test {
protected:
    void SetUp() override {
        driver::registerKnownGames();
        tableview::setRuleRandomSource([] { return ruleValue; });
        tableview::setDokoSeatSource([] { return dokoValue; });
    }
    void TearDown() override {
        netseam::setSession(nullptr);
        tableview::setRuleRandomSource(nullptr);
        tableview::setDokoSeatSource(nullptr);
        driver::unregisterGames();
    }
    driver::Driver d;
};

TEST_F(NetworkStartSeat, EveryMachineStartsAtTheAgreedSeatInItsOwnNumbering) {
    const std::vector<StartCase> cases = {
        // Rule value 7 of eight seats round four players is network seat 3; seen from seat 2 it
        // is local seat 2.
        {gameid::kZibZib, 1, 7, 1, 1, 3},
        {gameid::kZibZib, 1, 7, 1, 2, 2},
        {gameid::kZibZib, 1, 8, 1, 1, 4},
        // A named dealer is that seat whatever the session agrees.
        {gameid::kZibZib, 3, 7, 1, 1, 2},
        {gameid::kZibZib, 3, 7, 1, 2, 1},
        {gameid::kSchwimmen, 1, 6, 1, 1, 2},
        {gameid::kSchwimmen, 4, 6, 1, 3, 4},  // Schwimmen takes the agreed seat whatever the dealer
        {gameid::kDoppelkopf, 1, 5, 2, 1, 2},
        {gameid::kDoppelkopf, 1, 5, 2, 4, 3},
        {gameid::kDoppelkopf, 4, 5, 2, 1, 3},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.game) + " option " + std::to_string(c.option) + " own seat " +
                     std::to_string(c.own));
        driver::Options o;
        o.seed = 3;
        o.players = 4;
        ASSERT_TRUE(d.startMatch(c.game, o));
        StartSeatSession session;
        session.own = c.own;
        netseam::setSession(&session);
        ruleValue = c.rule;
        dokoValue = c.doko;
        if (c.game == gameid::kZibZib) {
            cg.gs.zibzib.options.dealer = c.option;
            zibzib::startGame(true);
            EXPECT_EQ(session.fades, std::vector<int32_t>{20});
        } else if (c.game == gameid::kSchwimmen) {
            cg.gs.schwimmen.dealer = c.option;
            schwimmen::startGame(true);
        } else {
            cg.gs.doppelkopf.options.startChoice = c.option;
            doppelkopf::startGame(true);
        }
        EXPECT_EQ(cg.gs.startPlayer, c.localSeat);
        netseam::setSession(nullptr);
    }
}

// Schafkopf's random first dealer: every table draws the same number, and it is a seat of the
// session. Before, it was taken as a place at the own table, and each table let another seat deal.
TEST_F(NetworkStartSeat, SchafkopfsRandomDealerIsTheSameSeatOnEveryMachine) {
    std::vector<int32_t> dealers;
    for (int32_t own = 1; own <= 4; ++own) {
        SCOPED_TRACE(own);
        driver::Options o;
        o.seed = 3;
        o.players = 4;
        ASSERT_TRUE(d.startMatch(gameid::kSchafkopf, o));
        StartSeatSession session;
        session.own = own;
        netseam::setSession(&session);
        cg.gs.schafkopf.options.dealerChoice = 1;
        gameentry::of(gameid::kSchafkopf).startGame(true);
        dealers.push_back(session.toNetworkSeat(cg.gs.startPlayer));
        netseam::setSession(nullptr);
    }
    EXPECT_EQ(dealers, std::vector<int32_t>(4, dealers[0]));
}

// The chat lines over the seats age at every new game of a session, so that old lines leave the
// table in time.
TEST_F(NetworkStartSeat, ANewGameInASessionAgesTheChatLines) {
    for (const int32_t game : {gameid::kSchwimmen, gameid::kRomme, gameid::kCanasta, gameid::kDoppelkopf,
                               gameid::kSchafkopf}) {
        for (const bool newMatch : {true, false}) {
            SCOPED_TRACE("game " + std::to_string(game) + (newMatch ? " new match" : " next game"));
            driver::Options o;
            o.seed = 3;
            o.players = game == gameid::kCanasta ? 2 : (game == gameid::kRomme ? 3 : 4);
            ASSERT_TRUE(d.startMatch(game, o));
            StartSeatSession session;
            session.players = o.players;
            netseam::setSession(&session);
            gameentry::of(game).startGame(newMatch);
            ASSERT_FALSE(session.fades.empty());
            EXPECT_EQ(session.fades.front(), 20);
            netseam::setSession(nullptr);
        }
    }
}

}  // namespace
