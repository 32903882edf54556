// The end-of-round synchronisation against scripted peers on 127.0.0.1: the checksum of every
// networked game, the passes and their _STATE records, seats that never hold the agreement up,
// the acting host's deal sent before its go-on, the client's stock taken from the host card for
// card, the host's comparison, and the deal at once outside a session. Frames advance a fake
// clock; every wait ends at a frame cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "net/netglue.h"
#include "net/netsync.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

struct Shown {
    int32_t number;
    std::string first, last;
};

class NetSync : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        netgame::installSync();
        savedType = cg.gameType;
        savedPlayers = cg.playerCount;
        savedGlobalPlayers = ::playerCount;
        savedGames = cg.gs.gamesPlayed;
        savedTotals = cg.gs.seatTotals;
        cg.internetGame = 0;
        netgame::SyncServices services;
        services.runFrame = [this] {
            clock.advance(10);
            platform::pollSockets();
            if (everyFrame) everyFrame();
            return ++frames < kFrameCap;
        };
        services.showMessage = [this](int32_t n, const std::string& a, const std::string& b) {
            shown.push_back({n, a, b});
        };
        services.skipSwap = [this] { ++skipped; };
        netgame::setSyncServices(services);
    }
    void TearDown() override {
        netgame::setSyncServices(netgame::SyncServices());
        netseam::setSession(nullptr);
        cg.gameType = savedType;
        cg.playerCount = savedPlayers;
        ::playerCount = savedGlobalPlayers;
        cg.gs.gamesPlayed = savedGames;
        cg.gs.seatTotals = savedTotals;
        cg.internetGame = 0;
        SessionTest::TearDown();
    }

    // A two-player game of War (its deal is the 52-card stock) hosted in seat 1, seat 2 taken by
    // a scripted client.
    void hostWithRawClient() {
        cg.gameType = gameid::kWar;
        cg.playerCount = 2;
        ::playerCount = 2;
        host.ownPlayerName = "Hans";
        ASSERT_TRUE(host.createHost(1, false));
        netseam::setSession(&host);
        ASSERT_TRUE(peer.connect(host.serverSocket->port()));
        TNetzRecord join = record(JOINREQ, ndHost);
        join.text.set("Anna");
        ASSERT_TRUE(peer.send(join));
        ASSERT_TRUE(peer.waitFor(JOINRESP));
        ASSERT_EQ(host.seats[2].state, nssClient);
        host.sessionPhase = 2;
        for (int32_t s = 3; s <= 8; ++s) host.seats[s].state = nssClosed;
        cg.gs.gamesPlayed = 0;
        cg.gs.akspieler = 1;
        cg.gs.seatTotals = {};
    }

    // The host's _STATE records go out on pass 1, 5 and 10 while the client stays silent; the
    // times the scripted client saw them.
    std::vector<uint32_t> stateTimes(bool internet) {
        hostWithRawClient();
        cg.internetGame = internet ? 1 : 0;
        std::vector<uint32_t> sentAt;
        bool answered = false;
        everyFrame = [&] {
            const size_t before = states(peer.inbox).size();
            peer.pump();
            if (states(peer.inbox).size() > before) sentAt.push_back(clock.ticks());
            // The client reports only after the host's third state.
            if (!answered && sentAt.size() == 3) {
                answered = true;
                peer.send(clientState(2, 1, 0, states(peer.inbox).front()->text.str()));
            }
        };
        host.endRoundSync(true, 0);
        EXPECT_LT(frames, kFrameCap);
        return sentAt;
    }

    // The scripted client's round state: its round ended, its checksum.
    TNetzRecord clientState(int32_t seat, uint8_t ended, uint8_t goOn, const std::string& checksum) {
        TNetzRecord r = record(SYNCHRONIZE, ndHost, seat, checksum);
        r.sub = k_STATE;
        for (int32_t s = 1; s <= 8; ++s) r.set(8 + s, 9);
        r.set(8 + seat, ended);
        r.set(17 + seat, goOn);
        return r;
    }

    std::vector<const TNetzRecord*> states(nettest::RecordInbox& inbox) {
        std::vector<const TNetzRecord*> out;
        for (const auto& r : inbox.records)
            if (r.kind == SYNCHRONIZE && r.sub == k_STATE) out.push_back(&r);
        return out;
    }

    static constexpr int32_t kFrameCap = 2000;
    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    TNetz host;
    nettest::RawClient peer;
    std::function<void()> everyFrame;
    int32_t frames = 0, skipped = 0;
    std::vector<Shown> shown;
    uint8_t savedType = 0;
    int32_t savedPlayers = 0, savedGlobalPlayers = 0, savedGames = 0;
    ArrRange<int32_t, 0, 6> savedTotals = {};
};

// --- Checksums ----------------------------------------------------------------------------------------

struct ChecksumCase {
    int32_t game, gamesPlayed, ownSeat, players, current, extra;
    std::vector<int32_t> networkTotals;
    const char* expected;
};

TEST_F(NetSync, TheChecksumNamesRoundCurrentSeatTheGamesOwnSeatAndTheTotals) {
    // current and extra are local seats; the totals are given by network seat.
    const std::vector<ChecksumCase> cases = {
        {gameid::kDoppelkopf, 3, 3, 4, 2, 1, {10, -5, 0, 7}, "3_43_10-507"},
        {gameid::kSchafkopf, 0, 1, 4, 1, 4, {0, 0, 0, 0}, "0_14_0000"},
        {gameid::kSkat, 5, 2, 3, 1, 3, {18, -36, 0}, "5_21_18-360"},
        {gameid::kSchwimmen, 12, 2, 3, 3, 1, {1, 2, 3}, "12_1_123"},
        {gameid::kZibZib, 1, 4, 4, 1, 0, {-20, 0, 5, 0}, "1_4_-20050"},
        {gameid::kRomme, 2, 1, 2, 2, 0, {150, 90}, "2_2_15090"},
        {gameid::kCanasta, 0, 1, 4, 1, 0, {0, 0, 0, 0}, "0_1_0000"},
        {gameid::kGinRummy, 4, 2, 2, 2, 0, {25, 0}, "4_1_250"},
    };
    for (const ChecksumCase& c : cases) {
        SCOPED_TRACE(c.expected);
        TNetz s;
        s.isClient = 1;
        s.ownSeat = c.ownSeat;
        netseam::setSession(&s);
        cg.gameType = static_cast<uint8_t>(c.game);
        cg.playerCount = c.players;
        ::playerCount = c.players;
        cg.gs.gamesPlayed = c.gamesPlayed;
        cg.gs.akspieler = c.current;
        cg.gs.startPlayer = c.extra;
        cg.gs.skat.dealer = c.extra;
        for (int32_t n = 1; n <= c.players; ++n) cg.gs.seatTotals[netgame::toLocalSeat(n)] = c.networkTotals[n - 1];
        EXPECT_EQ(netgame::buildChecksum(), c.expected);
        netseam::setSession(nullptr);
    }
}

// --- The host's transfer --------------------------------------------------------------------------------

TEST_F(NetSync, TheHostWaitsForItsClientThenDealsSendsTheStockAndGoesOn) {
    hostWithRawClient();
    // The client answers once the host told it its round state.
    bool answered = false;
    everyFrame = [&] {
        peer.pump();
        if (!answered && !states(peer.inbox).empty()) {
            answered = true;
            peer.send(clientState(2, 1, 0, states(peer.inbox).front()->text.str()));
        }
    };
    host.endRoundSync(true, 0);
    ASSERT_LT(frames, kFrameCap);
    ASSERT_TRUE(peer.waitFor(SYNCHRONIZE, k_STATE, 2));

    // Pass 1's state, then the stock, then the go-on; the stock is the host's card for card.
    std::vector<uint8_t> order;
    for (const auto& r : peer.inbox.records)
        if (r.kind == SYNCHRONIZE || (r.kind == INFOPUSH && r.sub == k_STAPEL)) order.push_back(r.sub);
    ASSERT_EQ(order, (std::vector<uint8_t>{k_STATE, k_STAPEL, k_STATE}));
    const auto all = states(peer.inbox);
    EXPECT_EQ(all[0]->at(9), 1) << "round ended";
    EXPECT_EQ(all[0]->at(18), 0) << "no go-on yet";
    EXPECT_EQ(all[0]->text.str(), "0_1_00");
    EXPECT_EQ(all[1]->at(18), 1) << "go-on";
    const TNetzRecord* stock = peer.inbox.find(INFOPUSH, k_STAPEL);
    EXPECT_EQ(stock->text.str(), netgame::encodePile(pileStock));
    EXPECT_EQ(spieler[pileStock].count, 52);
    // Afterwards the flags are down and the next frame is not shown.
    EXPECT_EQ(host.ownRoundEnded, 0);
    EXPECT_EQ(host.allAgree, 0);
    EXPECT_EQ(host.inTransfer, 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(shown.empty()) << "nothing compared before the first game ended";
}

TEST_F(NetSync, StatesGoOutOnTheFirstPassAndEveryFifthOfALocalGame) {
    const std::vector<uint32_t> at = stateTimes(false);
    ASSERT_GE(at.size(), 3u);
    // Passes 1, 5 and 10: four passes, then five, of 280 ms.
    EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 4.0 * 280, 20.0);
    EXPECT_NEAR(static_cast<double>(at[2] - at[1]), 5.0 * 280, 20.0);
}

TEST_F(NetSync, StatesGoOutOnTheFirstPassAndEveryFifthOfAnInternetGame) {
    const std::vector<uint32_t> at = stateTimes(true);
    ASSERT_GE(at.size(), 3u);
    EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 4.0 * 450, 20.0);
    EXPECT_NEAR(static_cast<double>(at[2] - at[1]), 5.0 * 450, 20.0);
}

TEST_F(NetSync, ComputerOpenAndLostSeatsNeverHoldTheAgreementUp) {
    hostWithRawClient();
    cg.playerCount = 4;
    ::playerCount = 4;
    host.seats[3].state = nssComputer;
    host.seats[4].state = nssDisconnect;
    host.seats[5].state = nssOpen;
    bool answered = false;
    everyFrame = [&] {
        peer.pump();
        if (!answered && !states(peer.inbox).empty()) {
            answered = true;
            peer.send(clientState(2, 1, 0, states(peer.inbox).front()->text.str()));
        }
    };
    host.endRoundSync(true, 0);
    EXPECT_LT(frames, 80) << "agreed as soon as the one client reported";
    EXPECT_TRUE(peer.waitFor(INFOPUSH, k_STAPEL));
}

TEST_F(NetSync, AClientOfAnotherRoundDoesNotAgree) {
    hostWithRawClient();
    cg.gs.gamesPlayed = 12;
    bool answered = false, stockWhileWaiting = false;
    everyFrame = [&] {
        peer.pump();
        stockWhileWaiting = stockWhileWaiting || peer.inbox.find(INFOPUSH, k_STAPEL) != nullptr;
        if (!answered && states(peer.inbox).size() == 1) {
            answered = true;
            peer.send(clientState(2, 1, 0, "11_2_00"));
        }
    };
    host.endRoundSync(true, 0);
    EXPECT_EQ(frames, kFrameCap) << "still waiting when the user quit";
    EXPECT_FALSE(stockWhileWaiting) << "no deal while the rounds differ";
}

TEST_F(NetSync, TheHostListsDifferingChecksumsAndBlocksTheGame) {
    hostWithRawClient();
    cg.gs.gamesPlayed = 1;
    bool answered = false;
    everyFrame = [&] {
        peer.pump();
        if (!answered && !states(peer.inbox).empty()) {
            answered = true;
            const std::string own = states(peer.inbox).front()->text.str();
            peer.send(clientState(2, 1, 0, own.substr(0, 4) + "99"));
        }
    };
    host.endRoundSync(false, 0);
    ASSERT_TRUE(peer.waitFor(INFOPUSH, k_BLOCKMSG));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, 30);
    EXPECT_EQ(shown[0].first, "1");
    EXPECT_EQ(shown[0].last, "Eigene: 1_1_00\rAnna: 1_1_99\r");
}

// A move naming a card this table does not hold: the client hears the block, the reason is shown
// once, and the game ends as after a failed connection rather than going on with two tables apart.
TEST_F(NetSync, ARefusedMoveBlocksTheOthersShowsWhyAndEndsTheGameOnce) {
    hostWithRawClient();
    host.refuseGameInput("card X");
    ASSERT_TRUE(peer.waitFor(INFOPUSH, k_BLOCKMSG));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, 30);
    EXPECT_EQ(shown[0].first, "1");
    EXPECT_EQ(shown[0].last, "card X");
    EXPECT_EQ(host.sessionEnded, 1);
    EXPECT_EQ(host.endedByFailure, 1);
    host.refuseGameInput("card Y");
    EXPECT_EQ(shown.size(), 1u);
}

// --- The client's transfer --------------------------------------------------------------------------------

TEST_F(NetSync, AClientTakesTheHostsStockCardForCardAndComparesNothing) {
    nettest::RawHost raw;
    ASSERT_TRUE(raw.open());
    TNetz client;
    ASSERT_TRUE(client.createClient(raw.server.port(), "127.0.0.1", false));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return !raw.connections.empty() && client.connected; }));
    netseam::setSession(&client);
    client.ownSeat = 2;
    client.sessionPhase = 2;
    client.seats[1].state = nssHost;
    client.seats[2].state = nssClient;
    for (int32_t s = 3; s <= 8; ++s) client.seats[s].state = nssClosed;
    cg.gameType = gameid::kWar;
    cg.playerCount = 2;
    ::playerCount = 2;
    cg.gs.gamesPlayed = 1;
    cg.gs.seatTotals = {};
    cg.gs.seatTotals[1] = 4;
    cg.gs.akspieler = 2;  // network seat 1

    // The host's stock: a deal of its own, reversed so it differs from anything dealt here.
    netgame::makeDeckForGame();
    std::string stockText = netgame::encodePile(pileStock);
    std::reverse(stockText.begin() + 3, stockText.end());
    spieler[pileStock].count = 0;

    bool answered = false;
    everyFrame = [&] {
        raw.pump();
        if (answered || raw.inboxes.empty()) return;
        for (const auto& r : raw.inboxes[0].records) {
            if (r.kind != SYNCHRONIZE || r.sub != k_STATE) continue;
            answered = true;
            TNetzRecord pile = record(INFOPUSH, ndAll, pileStock, stockText);
            pile.sub = k_STAPEL;
            raw.send(0, pile);
            TNetzRecord goOn = record(SYNCHRONIZE, ndAll, 1, "1_2_04");
            goOn.sub = k_STATE;
            for (int32_t s = 1; s <= 8; ++s) goOn.set(8 + s, 9);
            goOn.set(9, 1);
            goOn.set(18, 1);
            raw.send(0, goOn);
            break;
        }
    };
    client.endRoundSync(true, 0);
    ASSERT_LT(frames, kFrameCap);
    EXPECT_EQ(netgame::encodePile(pileStock), stockText);
    // Its own state, then its last word with the round no longer ended; no comparison on a client.
    ASSERT_TRUE(raw.waitFor(0, SYNCHRONIZE, k_STATE));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] {
        raw.pump();
        return raw.inboxes[0].count(SYNCHRONIZE, k_STATE) >= 2;
    }));
    std::vector<const TNetzRecord*> sent;
    for (const auto& r : raw.inboxes[0].records)
        if (r.kind == SYNCHRONIZE) sent.push_back(&r);
    EXPECT_EQ(sent.front()->at(10), 1);
    EXPECT_EQ(sent.front()->text.str(), "1_1_04");
    EXPECT_EQ(sent.back()->at(10), 0);
    EXPECT_EQ(raw.inboxes[0].find(INFOPUSH, k_BLOCKMSG), nullptr);
    EXPECT_TRUE(shown.empty());
    // The host's warning shows message 29.
    TNetzRecord block = record(INFOPUSH, ndAll, 0, "BLOCKMSG");
    block.sub = k_BLOCKMSG;
    raw.send(0, block);
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown[0].number, 29);
}

// --- Outside a session ------------------------------------------------------------------------------------

TEST_F(NetSync, OutsideASessionTheDealIsAtOnceAndNothingIsSent) {
    cg.gameType = gameid::kWar;
    spieler[pileStock].count = 0;
    TNetz idle;
    netseam::setSession(&idle);
    netgame::endRoundSync(true, 0);
    EXPECT_EQ(spieler[pileStock].count, 52);
    EXPECT_EQ(frames, 0);
    netseam::setSession(nullptr);
    spieler[pileStock].count = 0;
    netgame::endRoundSync(true, 0);
    EXPECT_EQ(spieler[pileStock].count, 52);
}

TEST(NetSyncDeck, TheFiftyTwoCardsRunFromTwoToAcePerSuit) {
    THand64 deck;
    netgame::build52CardDeck(deck);
    ASSERT_EQ(deck.count, 52);
    EXPECT_EQ(deck.k[1].suit, 1);
    EXPECT_EQ(deck.k[13].suit, 1);
    EXPECT_EQ(deck.k[14].suit, 2);
    EXPECT_EQ(deck.k[52].suit, 4);
}

}  // namespace
