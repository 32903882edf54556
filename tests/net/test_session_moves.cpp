// A move on its way to the other machines (what a scripted host receives), and the seat questions
// the controller and the games ask of the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "games/drawdiscard/rommeki.h"
#include "net/netglue.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/scoped_env.h"

namespace {

struct CardFace {
    int8_t rank, suit;
};

class SessionMoves : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        netz::installProtocol();
        savedPlayers = playerCount;
        playerCount = 4;
        cg.playerCount = 4;
        cg.gs.akspieler = 2;
        previous = netseam::setSession(&client);
        // The running game's card order: by rank first, then by suit.
        savedOrder = cardPriority;
        for (int32_t suit = 1; suit <= 4; ++suit)
            for (int32_t rank = 1; rank <= 14; ++rank)
                cardPriority[suit][rank] = rank * 4 + suit;
    }
    void TearDown() override {
        netseam::setSession(previous);
        cardPriority = savedOrder;
        for (int32_t p : {2, 12})
            spieler[p].count = 0;
        cg.gameType = 0;
        cg.gs.akspieler = 0;
        cg.gs.bl.selhand = THand();
        playerCount = savedPlayers;
        SessionTest::TearDown();
    }
    // A client of a scripted host, seated in seat 3.
    void connect() {
        ASSERT_TRUE(peer.open());
        client.ownPlayerName = "Anna";
        ASSERT_TRUE(client.createClient(peer.server.port(), "127.0.0.1", false));
        ASSERT_TRUE(nettest::pollSocketsUntil([&] { return client.connected == 1; }));
        client.ownSeat = 3;
    }
    // The next CGINPUT the host receives.
    TNetzRecord received() {
        const size_t before = peer.inboxes.empty() ? 0 : peer.inboxes[0].count(CGINPUT);
        EXPECT_TRUE(nettest::pollSocketsUntil([&] {
            peer.pump();
            return !peer.inboxes.empty() && peer.inboxes[0].count(CGINPUT) > before;
        }));
        TNetzRecord last;
        for (const auto& r : peer.inboxes[0].records)
            if (r.kind == CGINPUT) last = r;
        return last;
    }
    static void lay(int32_t pile, const std::vector<CardFace>& faces) {
        spieler[pile].count = static_cast<int32_t>(faces.size());
        for (size_t i = 0; i < faces.size(); ++i) {
            spieler[pile].k[static_cast<int32_t>(i) + 1].rank = faces[i].rank;
            spieler[pile].k[static_cast<int32_t>(i) + 1].suit = faces[i].suit;
        }
    }

    testsupport::ScopedEnv env{"ZZ_NET_LOOPBACK", "1"};
    int32_t savedPlayers = 0;
    Arr1<Arr1<int32_t, 14>, 4> savedOrder = {};
    netseam::Session* previous = nullptr;
    nettest::RawHost peer;
    TNetz client;
};

TEST_F(SessionMoves, APlayedCardIsNamedSoThatTheReceiverFindsItInItsOwnOrder) {
    connect();
    const std::vector<CardFace> hand = {{12, 2}, {3, 1}, {14, 4}, {7, 3}, {3, 2}, {9, 1}};
    struct MoveCase {
        int32_t game;
        bool byFace;  // the card travels as rank and suit
    };
    const MoveCase cases[] = {
        {gameid::kZibZib, true}, {gameid::kSchwimmen, true}, {gameid::kRomme, true},
        {gameid::kSkat, false},  {gameid::kCanasta, false},  {gameid::kHearts, false},
    };
    for (const MoveCase& c : cases) {
        for (int32_t b = 1; b <= static_cast<int32_t>(hand.size()); ++b) {
            SCOPED_TRACE(std::to_string(c.game) + " card " + std::to_string(b));
            cg.gameType = static_cast<uint8_t>(c.game);
            lay(2, hand);
            client.sendGameInput(0, 2, b);
            const TNetzRecord r = received();
            EXPECT_EQ(r.sub, 1) << "a card play on the wire";
            EXPECT_EQ(r.destination, ndHost);
            EXPECT_EQ(r.text.str(), "");
            const CardFace played = hand[static_cast<size_t>(b - 1)];
            if (c.byFace) {
                EXPECT_EQ(r.number1, played.rank);
                EXPECT_EQ(r.number2, played.suit);
                continue;
            }
            EXPECT_EQ(r.number1, 2);
            // The receiver holds the same cards in another order and sorts its hand list.
            std::vector<CardFace> theirs(hand.rbegin(), hand.rend());
            lay(2, theirs);
            netgame::resortCurrentHand(true);
            ASSERT_GE(r.number2, 1);
            ASSERT_LE(r.number2, spieler[2].hand.anz);
            EXPECT_EQ(spieler[2].hand.k[r.number2].rank, played.rank);
            EXPECT_EQ(spieler[2].hand.k[r.number2].suit, played.suit);
        }
    }
}

TEST_F(SessionMoves, SchwimmenNamesTheCardDrawnFromTheTableAndCardListsTravelWithTheirMove) {
    connect();
    cg.gameType = gameid::kSchwimmen;
    lay(12, {{10, 1}, {13, 3}, {8, 4}});
    client.sendGameInput(3, 12, 2);
    TNetzRecord r = received();
    EXPECT_EQ(r.sub, 4);
    EXPECT_EQ(r.at(17), 12) << "the pile drawn from";
    EXPECT_EQ(r.number1, 13);
    EXPECT_EQ(r.number2, 3);

    // A draw from another pile, and other kinds, travel as the controller gave them.
    struct PlainCase {
        int32_t kind, a, b, wire;
    };
    for (const PlainCase& c : {PlainCase{3, 11, 1, 4}, PlainCase{4, 0, 37, 5}, PlainCase{7, 5, 6, 0}}) {
        SCOPED_TRACE(c.kind);
        client.sendGameInput(c.kind, c.a, c.b);
        r = received();
        EXPECT_EQ(r.sub, c.wire);
        EXPECT_EQ(r.number1, c.a);
        EXPECT_EQ(r.number2, c.b);
        EXPECT_EQ(r.at(17), 0);
        EXPECT_EQ(r.text.str(), "");
    }

    cg.gameType = gameid::kSkat;
    cg.gs.bl.selhand.anz = 2;
    cg.gs.bl.selhand.k[1] = {11, 4, 7};
    cg.gs.bl.selhand.k[2] = {1, 2, 300};
    client.sendGameInput(1, 0, 0);
    r = received();
    EXPECT_EQ(r.sub, 2);
    EXPECT_EQ(r.text.str(), netgame::encodeCardList(cg.gs.bl.selhand));
    THand back;
    ASSERT_TRUE(netgame::decodeCardList(r.text.str(), back));
    ASSERT_EQ(back.anz, 2);
    EXPECT_EQ(back.k[2].rank, 1);
    EXPECT_EQ(back.k[2].id, 44);
}

TEST_F(SessionMoves, TheHostsOwnMoveGoesToEveryClient) {
    TNetz host;
    host.ownPlayerName = "Hans";
    ASSERT_TRUE(host.createHost(1, false));
    nettest::RawClient a, b;
    for (auto* c : {&a, &b}) {
        ASSERT_TRUE(c->connect(host.serverSocket->port()));
        TNetzRecord join = record(JOINREQ, ndHost, 0, c == &a ? "Anna" : "Bernd");
        ASSERT_TRUE(c->send(join));
        ASSERT_TRUE(c->waitFor(JOINRESP));
    }
    cg.gameType = gameid::kSkat;
    host.sendGameInput(4, 1, 2);
    for (auto* c : {&a, &b}) {
        ASSERT_TRUE(c->waitFor(CGINPUT));
        EXPECT_EQ(c->inbox.find(CGINPUT)->destination, ndAllButOrigin);
        EXPECT_EQ(c->inbox.find(CGINPUT)->side, nsHost);
    }
}

// Local seats 1..4 of a host in network seat 2: local 1 = seat 2, 2 = seat 3, 3 = seat 4, 4 = seat 1.
TEST_F(SessionMoves, SeatQuestionsAskWhichSeatsAreLost) {
    TNetz host;
    netseam::setSession(&host);
    host.isHost = 1;
    host.ownSeat = 2;
    host.seats[2].state = nssHost;
    host.seats[3].state = nssComputer;
    host.seats[4].state = nssDisconnect;
    host.seats[1].state = nssClient;

    struct SeatCase {
        int32_t local;
        bool inPlay;
    };
    const SeatCase cases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {0, false}};
    cg.gs.progressCounter = 2;
    cg.gs.gamesPlayed = 0;
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.local);
        EXPECT_EQ(netgame::isSeatInPlay(c.local), c.inPlay);
        // Lost in the game only for the lost seat 3 (network seat 4).
        EXPECT_EQ(netgame::isSeatLostInGame(c.local), c.local == 3);
    }
    EXPECT_EQ(netgame::countActiveSeats(false), 3);
    EXPECT_EQ(netgame::countActiveSeats(true), 3);
    // The match has not begun: nobody is lost in it yet.
    cg.gs.progressCounter = 1;
    EXPECT_FALSE(netgame::isSeatLostInGame(3));
    cg.gs.gamesPlayed = 1;
    EXPECT_TRUE(netgame::isSeatLostInGame(3));

    // A computer seat plays at the level the session keeps for it; without one, at its own. Seat 1
    // is this machine's human, played as pro for hints.
    cg.seats[1].kind = kSeatLocalHuman;
    host.seats[3].level = 1;
    const int32_t saved2 = cg.gs.seatSettings[2][0], saved3 = cg.gs.seatSettings[3][0];
    cg.gs.seatSettings[2][0] = 3;
    cg.gs.seatSettings[3][0] = 2;
    EXPECT_EQ(rommeki::seatLevel(2), 1);
    EXPECT_EQ(rommeki::seatLevel(3), 2) << "network seat 4 has no level";
    EXPECT_EQ(rommeki::seatLevel(1), 3);

    // Another machine's human is there while network seat 1 is connected and in play.
    EXPECT_TRUE(netgame::hasRemoteHumans());
    host.seats[1].state = nssDisconnect;
    EXPECT_FALSE(netgame::hasRemoteHumans()) << "the own seat is no remote human";
    EXPECT_EQ(netgame::countActiveSeats(false), 2);

    // Outside a session every seat of the table is in play and nobody is lost or remote.
    netseam::setSession(nullptr);
    EXPECT_TRUE(netgame::isSeatInPlay(3));
    EXPECT_FALSE(netgame::isSeatLostInGame(3));
    EXPECT_FALSE(netgame::hasRemoteHumans());
    EXPECT_EQ(netgame::countActiveSeats(true), 4);
    EXPECT_EQ(rommeki::seatLevel(2), 3);
    cg.gs.progressCounter = 0;
    cg.gs.gamesPlayed = 0;
    cg.gs.seatSettings[2][0] = saved2;
    cg.gs.seatSettings[3][0] = saved3;
}

}  // namespace
