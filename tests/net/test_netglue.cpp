// The texts and numbers of the wire: seats renumbered between the local and the host's view,
// card lists and piles as text, Rommé's re-identification, move kinds and game ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/netgame.h"
#include "core/base/errlog.h"
#include "core/base/netseam.h"
#include "core/cards/gtool.h"
#include "net/netglue.h"
#include "net/netz.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"

namespace {

using testsupport::card;
using testsupport::hand;
using testsupport::names;

class Glue : public ::testing::Test {
protected:
    void SetUp() override {
        clearTable();
        central::createController();
        previous = netseam::setSession(&session);
        boxes = std::make_unique<testsupport::RecordingMsgBox>();
        errlog::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        errlog::setSink(nullptr);
        boxes.reset();
        netseam::setSession(previous);
        central::releaseController();
        clearTable();
        ::playerCount = 0;
    }
    static void clearTable() {
        for (int id = 1; id <= kPileCount; ++id) spieler[id] = TSpieler();
    }
    // A client session: own network seat own, players seats in the game.
    void inSession(int32_t own, int32_t players) {
        session.isClient = 1;
        session.ownSeat = own;
        ::playerCount = players;
        cg.playerCount = players;
    }
    void lay(int32_t pile, const std::string& cards) {
        const THand h = hand(cards);
        spieler[pile].count = h.anz;
        for (int i = 1; i <= h.anz; ++i) spieler[pile].k[i].setCode(h.k[i]);
    }

    TNetz session;
    netseam::Session* previous = nullptr;
    std::unique_ptr<testsupport::RecordingMsgBox> boxes;
    std::vector<std::string> logged;
};

// --- Seats --------------------------------------------------------------------------------------

TEST_F(Glue, SeatsTurnSoThatEveryMachineSitsAtTheBottom) {
    inSession(3, 4);
    const int32_t local[] = {0, 3, 4, 1, 2};  // network seat n is local seat local[n]
    for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(netgame::toLocalSeat(n), local[n]) << n;
    EXPECT_EQ(netgame::toNetworkSeat(4), 2);
    // Both ways are inverse on every seat for every own seat and table size.
    for (int32_t players = 2; players <= 8; ++players)
        for (int32_t own = 1; own <= players; ++own) {
            inSession(own, players);
            EXPECT_EQ(netgame::toLocalSeat(own), 1);
            for (int32_t s = 1; s <= players; ++s) {
                EXPECT_EQ(netgame::toNetworkSeat(netgame::toLocalSeat(s)), s) << players << " " << own;
                EXPECT_EQ(netgame::toLocalSeat(netgame::toNetworkSeat(s)), s) << players << " " << own;
            }
        }
}

TEST_F(Glue, OutsideASessionSeatsStayAsTheyAre) {
    ::playerCount = 4;
    for (int32_t s : {0, 1, 3, 4, 5, 9, -2, 300}) {
        EXPECT_EQ(netgame::toLocalSeat(s), s);
        EXPECT_EQ(netgame::toNetworkSeat(s), s);
    }
    // So does it without any session object.
    netseam::setSession(nullptr);
    EXPECT_EQ(netgame::toLocalSeat(7), 7);
}

TEST_F(Glue, ASeatFromTheWireThatNamesNoSeatOfTheGameIsNoSeat) {
    struct Case {
        int32_t own, players, seat, local, network;
    };
    for (const Case& c : {Case{1, 4, 0, 0, 0}, Case{1, 4, 9, 0, 0}, Case{1, 4, -3, 0, 0}, Case{2, 4, 255, 0, 0},
                          Case{1, 3, 8, 0, 0}, Case{1, 3, 7, 0, 0}, Case{3, 4, 6, 4, 4}, Case{2, 4, 4, 3, 1}}) {
        inSession(c.own, c.players);
        EXPECT_EQ(netgame::toLocalSeat(c.seat), c.local) << c.own << "/" << c.players << " seat " << c.seat;
        EXPECT_EQ(netgame::toNetworkSeat(c.seat), c.network) << c.own << "/" << c.players << " seat " << c.seat;
    }
}

TEST_F(Glue, ASessionClosedAtTheMatchEndStillTranslates) {
    inSession(2, 3);
    session.isClient = 0;
    session.closedAtMatchEnd = 1;
    EXPECT_EQ(netgame::toLocalSeat(2), 1);
    EXPECT_EQ(netgame::toNetworkSeat(1), 2);
}

// --- Card lists -----------------------------------------------------------------------------------

TEST_F(Glue, CardListsAsText) {
    EXPECT_EQ(netgame::encodeCardList(THand()), "000");
    THand joker;
    joker.anz = 1;
    joker.k[1] = card("C14");
    joker.k[1].id = 300;
    EXPECT_EQ(netgame::encodeCardList(joker), std::string("001") + char(74) + char(44));
    const THand seven = hand("K1#1 P2#2 H3#3 C4#4 K8#5 H14#6 C13#200");
    const std::string text = netgame::encodeCardList(seven);
    ASSERT_EQ(text.size(), 17u);
    EXPECT_EQ(text.substr(0, 3), "007");
    EXPECT_EQ(static_cast<uint8_t>(text[3]), 16);
    EXPECT_EQ(static_cast<uint8_t>(text[16]), 200);
    THand back;
    ASSERT_TRUE(netgame::decodeCardList(text, back));
    EXPECT_EQ(names(back, true), names(seven, true));
    THand empty = seven;
    ASSERT_TRUE(netgame::decodeCardList("000", empty));
    EXPECT_EQ(empty.anz, 0);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(Glue, ATextThatIsNoCardListIsLoggedAndChangesNothing) {
    const std::string ok = std::string(1, char(16)) + char(1);  // Kreuz 7, identity 1
    struct Case {
        std::string text, why;
    };
    for (const Case& c : {Case{"", "keine dreistellige"}, Case{"01", "keine dreistellige"},
                          Case{"1a0", "keine dreistellige"}, Case{"-01" + ok, "keine dreistellige"},
                          Case{" 01" + ok, "keine dreistellige"}, Case{"001", "kürzer"},
                          Case{"002" + ok + char(16), "kürzer"}, Case{"201" + std::string(402, char(16)), "mehr als 200"},
                          Case{"999", "mehr als 200"},
                          Case{"001" + std::string(1, char(15)) + char(1), "Code 15"},   // rank 0
                          Case{"001" + std::string(1, char(5)) + char(1), "Code 5"},     // suit 0
                          Case{"001" + std::string(1, char(76)) + char(1), "Code 76"},   // suit 5
                          Case{"002" + ok + char(255) + char(1), "Karte 2 hat den Code 255"}}) {
        logged.clear();
        THand list = hand("H5#9");
        EXPECT_FALSE(netgame::decodeCardList(c.text, list)) << c.why;
        EXPECT_EQ(names(list, true), "H5#9") << c.why;
        ASSERT_EQ(logged.size(), 1u) << c.why;
        EXPECT_EQ(logged[0].rfind("network: Fehlerhafte Kartenliste empfangen: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(c.why), std::string::npos) << logged[0];
        EXPECT_EQ(boxes->count(), 0u) << "a peer's text never stops the game with a box";
    }
}

TEST_F(Glue, TheRommeCardJustTakenFromTheDiscardPileTravelsAs253) {
    cg.gameType = gameid::kRomme;
    cg.gs.romme.forbiddenDiscard = card("H5#7");
    EXPECT_EQ(static_cast<uint8_t>(netgame::encodeCardList(hand("H5#7"))[4]), 253);
    // Another copy of it, two cards, or another game carry their own identities.
    EXPECT_EQ(static_cast<uint8_t>(netgame::encodeCardList(hand("H5#8"))[4]), 8);
    EXPECT_EQ(static_cast<uint8_t>(netgame::encodeCardList(hand("H5#7 K1#2"))[4]), 7);
    cg.gameType = gameid::kCanasta;
    EXPECT_EQ(static_cast<uint8_t>(netgame::encodeCardList(hand("H5#7"))[4]), 7);
}

TEST_F(Glue, NetworkRommeNamesTheMoversCardsOfEachRankAndSuitInSlotOrder) {
    cg.gameType = gameid::kRomme;
    inSession(1, 2);
    cg.gs.akspieler = 2;
    lay(2, "K1 H5 P2 H5 C8");
    struct Case {
        std::string received, result;
    };
    for (const Case& c : {
             // Two equal cards take the two slots that hold them; a third the mover lacks is dropped.
             Case{"H5#40 H5#40 H5#40", "H5#2 H5#4"},
             Case{"C8#1 H5#9 K1#77", "C8#5 H5#2 K1#1"},
             Case{"P3#2", ""},
             // The card just taken from the discard pile keeps its mark.
             Case{"H5#253", "H5#253"},
             Case{"H5#253 H5#1", "H5#253 H5#4"},
         }) {
        THand list;
        ASSERT_TRUE(netgame::decodeCardList(netgame::encodeCardList(hand(c.received)), list));
        EXPECT_EQ(names(list, true), c.result.empty() ? "" : names(hand(c.result), true)) << c.received;
    }
    // Outside a session the identities are the sender's.
    session.isClient = 0;
    THand list;
    ASSERT_TRUE(netgame::decodeCardList(netgame::encodeCardList(hand("H5#40 H5#41")), list));
    EXPECT_EQ(names(list, true), names(hand("H5#40 H5#41"), true));
}

// --- Piles ---------------------------------------------------------------------------------------

TEST_F(Glue, APileTravelsAsRankAndSuitAndLandsInPlaceKeepingEverythingElse) {
    lay(11, "K1 P2 H3 C14 C8");
    const std::string text = netgame::encodePile(11);
    const std::string expected = "005" + std::string{char(16), char(32), char(48), char(74), char(68)};
    EXPECT_EQ(text, expected);
    lay(11, "H5 H5 H5 H5 H5 H5");
    spieler[11].k[2].cardId = 42;
    spieler[11].k[2].slot = 9;
    ASSERT_TRUE(netgame::decodePile(11, text));
    EXPECT_EQ(spieler[11].count, 5);
    EXPECT_EQ(testsupport::pileNames(11), "K1 P2 H3 C14 C8");
    EXPECT_EQ(spieler[11].k[2].cardId, 42);
    EXPECT_EQ(spieler[11].k[2].slot, 9);
    EXPECT_EQ(netgame::encodePile(12), "000");
}

TEST_F(Glue, ABadPileTextIsLoggedAndChangesNothing) {
    struct Case {
        int32_t pile;
        std::string text;
    };
    for (const Case& c : {Case{11, "0x1"}, Case{11, "003" + std::string{char(16), char(17)}},
                          Case{11, "002" + std::string{char(16), char(90)}}, Case{11, "250" + std::string(250, char(16))},
                          Case{0, "000"}, Case{21, "000"}, Case{-5, "000"}}) {
        logged.clear();
        lay(11, "H5 H6");
        EXPECT_FALSE(netgame::decodePile(c.pile, c.text)) << c.text;
        EXPECT_EQ(testsupport::pileNames(11), "H5 H6") << c.text;
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].rfind("network: Fehlerhafter Stapel empfangen: ", 0), 0u) << logged[0];
        EXPECT_EQ(boxes->count(), 0u);
    }
}

// --- Move kinds, game ids, re-sorting ------------------------------------------------------------------

TEST_F(Glue, MoveKindsOnTheWire) {
    for (int32_t kind = 0; kind <= 7; ++kind) {
        const int32_t wire = netgame::mapMoveKindToWire(kind, -1);
        EXPECT_EQ(wire, kind == 7 ? 0 : kind + 1);
        EXPECT_EQ(netgame::mapMoveKindFromWire(wire, -1), kind);
    }
    for (int32_t bad : {8, 9, -1, 255}) {
        EXPECT_EQ(netgame::mapMoveKindToWire(bad, 42), 42);
        EXPECT_EQ(netgame::mapMoveKindFromWire(bad, 42), 42);
    }
}

TEST_F(Glue, TheGameIdOfEveryGameType) {
    const char* ids[] = {"twisa", "skata", "schwi", "rummy", "canas", "doppe", "schaf", "schna", "poker",
                         "black", "66aaa", "17und", "jassa", "heart", "ginru", "waraa", "gofis", "oldma"};
    for (int32_t type = 0; type < 18; ++type) {
        cg.gs.baseGameType = static_cast<uint8_t>(type);
        std::string id = "old";
        netgame::getGameId(id);
        EXPECT_EQ(id, ids[type]) << type;
    }
}

TEST_F(Glue, AReceivedMoveResortsTheCurrentHandInASession) {
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 14; ++r) cardPriority[s][r] = 100 * s + r;
    cg.gs.akspieler = 2;
    lay(2, "H3 K5 H1 K2");
    // Outside a session nothing moves.
    EXPECT_FALSE(netgame::resortCurrentHand(false));
    EXPECT_EQ(testsupport::pileNames(2), "H3 K5 H1 K2");
    inSession(1, 3);
    // keepOrder sorts only the hand list.
    EXPECT_FALSE(netgame::resortCurrentHand(true));
    EXPECT_EQ(testsupport::pileNames(2), "H3 K5 H1 K2");
    EXPECT_EQ(names(spieler[2].hand), "K2 K5 H1 H3");
    EXPECT_FALSE(netgame::resortCurrentHand(false));
    EXPECT_EQ(testsupport::pileNames(2), "K2 K5 H1 H3");
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 14; ++r) cardPriority[s][r] = 0;
}

}  // namespace
