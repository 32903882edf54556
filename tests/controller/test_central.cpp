// The controller record: creation and bindings, score columns, the viewer seat, seat snapshots,
// and the controller's roles of the entry table.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/central.h"
#include "controller/results/gameresult.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"

using testsupport::card;

namespace {

const std::string kSetScoreRange = "ACHTUNG! TCG.setScoreCell: Fehler bei Bereichsüberprüfung";

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        central::createController();
        for (auto& p : spieler)
            p = TSpieler();
    }
    void TearDown() override {
        central::releaseController();
        gameentry::unregisterAll();
    }
    testsupport::RecordingMsgBox boxes;
};

TEST_F(Controller, CreationZeroFillsAndBindsTheFieldsTheCardCoreReads) {
    cg.gs.phase = 4;
    cg.playerCount = 3;
    central::createController();
    EXPECT_EQ(cg.gs.phase, 0);
    EXPECT_EQ(cg.playerCount, 0);
    EXPECT_EQ(cg.musicThread, nullptr);

    cg.gameType = gameid::kCanasta;
    EXPECT_EQ(gameid::running(), gameid::kCanasta);
    cg.gs.gamesPlayed = 17;
    EXPECT_EQ(ctlview::gameNumber(), 17);
    EXPECT_FALSE(glu::mayPlayCard(card("K5")));
    cg.gs.bl.mayPlayCard = 1;
    EXPECT_TRUE(glu::mayPlayCard(card("K5")));

    central::releaseController();
    EXPECT_EQ(gameid::running(), 0);
    EXPECT_EQ(ctlview::gameNumber(), 0);
}

// The seat labels of the chip games read "Name: money": the controller gives the card core each
// seat's name as the result sheet fits it, the player's own and the computer seats'.
TEST_F(Controller, TheCardCoreReadsEachSeatsName) {
    cg.gameType = gameid::kPoker;
    cg.playerNames[1].set("Alexander");
    cg.playerNames[2].set("Lara");
    EXPECT_EQ(ctlview::seatName(1), "Alexander");
    EXPECT_EQ(ctlview::seatName(2), "Lara");
    EXPECT_FALSE(ctlview::seatName(3).empty()) << "a seat without a name set has the program's own";
    EXPECT_EQ(ctlview::seatName(0), "");
    EXPECT_EQ(ctlview::seatName(7), "");
}

TEST_F(Controller, GameCodesInTypeOrder) {
    const char* const codes[] = {"zib", "ska", "swi", "rum", "can", "dok", "shk", "snp", "pok",
                                 "bjk", "66_", "174", "jas", "hts", "gin", "war", "gof", "oma"};
    for (int g = 0; g <= 17; ++g)
        EXPECT_EQ(gameCodes[g].str(), codes[g]) << g;
}

TEST_F(Controller, ScoreColumnsAreARingOf201) {
    EXPECT_EQ(central::scoreColumn(0), 0);
    EXPECT_EQ(central::scoreColumn(200), 200);
    EXPECT_EQ(central::scoreColumn(201), 0);
    EXPECT_EQ(central::scoreColumn(403), 1);

    EXPECT_TRUE(cg.setScoreCell("Spiel 1", 1, 0));
    EXPECT_TRUE(cg.setScoreCell("-12", 1, 3));
    EXPECT_EQ(cg.scoreCell(1, 3), -12);
    EXPECT_EQ(cg.scoreColumnText(1), "Spiel 1");
    // Game 202 writes column 1 again; the header still shows the game's own number.
    EXPECT_TRUE(cg.setScoreCell("7", 202, 3));
    EXPECT_EQ(cg.scoreCell(1, 3), 7);
    EXPECT_EQ(cg.scoreHeaderText(201, -1), "201");
    EXPECT_EQ(cg.scoreHeaderText(1, 2), "Spiel 1");
    // A caption is cut to 200 characters.
    EXPECT_TRUE(cg.setScoreCell(std::string(250, 'a'), 5, 0));
    EXPECT_EQ(cg.scoreColumnText(5).size(), 200u);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Controller, BadScoreCellsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(cg.setScoreCell("5", 3, 2));
    ASSERT_TRUE(cg.setScoreCell("Kopf", 3, 0));
    const TGameState before = cg.gs;
    struct Case {
        const char* text;
        int32_t n, row;
    };
    const Case cases[] = {
        {"9", 3, 7},  {"9", 3, -1}, {"9", -1, 2},          {"neun", 3, 2},
        {"9 ", 3, 2}, {"", 3, 2},   {"99999999999", 3, 2}, {"x", -4, 0},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_FALSE(cg.setScoreCell(c.text, c.n, c.row)) << c.text << " " << c.n << " " << c.row;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{kSetScoreRange});
    }
    EXPECT_EQ(cg.scoreCell(3, 2), 5);
    EXPECT_EQ(cg.scoreColumnText(3), "Kopf");
    EXPECT_EQ(cg.scoreCell(3, 7), 0);
    EXPECT_EQ(cg.scoreCell(-3, 1), 0);
    EXPECT_EQ(std::memcmp(&before.scoreTable, &cg.gs.scoreTable, sizeof before.scoreTable), 0);
}

TEST_F(Controller, SubStateNumbers) {
    const int32_t expected[][2] = {{0, 1}, {3, 4}, {8, 9}, {9, 0}, {0x83, 4}, {0xFF, 0}};
    for (const auto& e : expected)
        EXPECT_EQ(central::subStateNumber(static_cast<uint8_t>(e[0])), e[1]) << e[0];
}

TEST_F(Controller, ViewerSeatOutsideAndInOldMaid) {
    cg.playerCount = 4;
    cg.gameType = gameid::kZibZib;
    EXPECT_EQ(cg.viewerSeat(), 1);
    EXPECT_TRUE(cg.isViewerSeat(1));
    EXPECT_FALSE(cg.isViewerSeat(2));

    cg.gameType = gameid::kOldMaid;
    // Without a watch choice: the highest seat that still holds cards, 2 when none does.
    EXPECT_EQ(cg.viewerSeat(), 2);
    spieler[3].count = 4;
    EXPECT_EQ(cg.viewerSeat(), 3);
    spieler[4].count = 1;
    EXPECT_EQ(cg.viewerSeat(), 4);
    // With the watch choice: the chosen seat, 1 when none (or none that exists) is chosen.
    cg.gs.oldmaid.drawFromAny = 1;
    cg.gs.oldmaid.watchedSeat = 2;
    EXPECT_EQ(cg.viewerSeat(), 2);
    cg.gs.oldmaid.watchedSeat = 0;
    EXPECT_EQ(cg.viewerSeat(), 1);
    cg.gs.oldmaid.watchedSeat = 9;
    EXPECT_EQ(cg.viewerSeat(), 1);
    // Four players: seats 2, 3 and 4 are watched, seat 1 is not.
    EXPECT_FALSE(cg.isViewerSeat(1));
    for (int s : {2, 3, 4})
        EXPECT_TRUE(cg.isViewerSeat(s)) << s;
    EXPECT_FALSE(cg.isViewerSeat(5));
    EXPECT_FALSE(cg.isViewerSeat(-2));
    cg.playerCount = 1000;  // seats are bytes
    EXPECT_TRUE(cg.isViewerSeat(255));
    EXPECT_FALSE(cg.isViewerSeat(256));
}

TEST_F(Controller, SeatSnapshotsCopyFacesCountAndOwner) {
    TSpieler& record = spieler[2];
    record.id = 2;
    record.count = 3;
    const char* const faces[] = {"K4", "H7", "C8"};
    for (int i = 1; i <= 3; ++i) {
        record.k[i].setCode(card(faces[i - 1]));
        record.k[i].slot = static_cast<int16_t>(10 + i);
        record.k[i].pose.x = static_cast<float>(i);
    }
    central::seatCardsToCards(cg.seats[2], record);
    EXPECT_EQ(cg.seats[2].count, 3);
    EXPECT_EQ(cg.seats[2].owner, 2);
    EXPECT_EQ(cg.seats[2].cards[2].rank, kRank10);
    EXPECT_EQ(cg.seats[2].cards[3].id, 13);

    TSpieler other;
    other.k[1].pose.x = 42;
    central::cardsToSeatCards(cg.seats[2], other);
    EXPECT_EQ(other.count, 3);
    EXPECT_EQ(other.id, 2);
    EXPECT_EQ(other.k[1].code(), record.k[1].code());
    EXPECT_EQ(other.k[1].pose.x, 42);  // poses stay as they were

    // An empty snapshot empties the record and leaves its card records untouched.
    TSeatCards empty;
    empty.owner = 5;
    central::cardsToSeatCards(empty, other);
    EXPECT_EQ(other.count, 0);
    EXPECT_EQ(other.id, 5);
    EXPECT_EQ(other.k[1].code(), record.k[1].code());
    EXPECT_EQ(boxes.count(), 0u);

    // A count outside 0..200 is refused: nothing is copied.
    TSeatCards bad = cg.seats[2];
    bad.count = 201;
    TSpieler target;
    central::cardsToSeatCards(bad, target);
    EXPECT_EQ(target.count, 0);
    record.count = -1;
    central::seatCardsToCards(cg.seats[2], record);
    EXPECT_EQ(cg.seats[2].count, 3);
    EXPECT_EQ(boxes.count(), 2u);
}

// The result sheet's roles through the entry table: defaults, then the registered game.
TEST_F(Controller, ResultRolesAnswerTheirDefaultsUntilTheGameRegisters) {
    TGameResult result;
    result.winner = 2;
    result.text2 = "zwei";
    const gameentry::Roles& none = gameentry::of(gameid::kZibZib);
    EXPECT_EQ(none.resultText(result), "");
    EXPECT_FALSE(none.isMatchOver(&result));
    EXPECT_EQ(none.matchProgressText(&result), "");
    EXPECT_EQ(none.highscoreText(), "");

    gameentry::Roles r;
    r.resultText = [](const TGameResult& res) {
        return "Sieger " + std::to_string(res.winner) + " " + res.text2;
    };
    r.isMatchOver = [](const TGameResult* res) { return res && res->winner == 2; };
    r.matchProgressText = [](const TGameResult* res) { return std::string(res ? "Spiel" : "kein Ergebnis"); };
    r.highscoreText = [] { return std::string("Platz 1"); };
    r.step = [](TGameState& gs, int32_t seat) { gs.stepCounter += seat; };
    gameentry::registerGame(gameid::kZibZib, r);
    const gameentry::Roles& game = gameentry::of(gameid::kZibZib);
    EXPECT_EQ(game.resultText(result), "Sieger 2 zwei");
    EXPECT_TRUE(game.isMatchOver(&result));
    EXPECT_EQ(game.matchProgressText(nullptr), "kein Ergebnis");
    EXPECT_EQ(game.highscoreText(), "Platz 1");
    game.step(cg.gs, 3);
    EXPECT_EQ(cg.gs.stepCounter, 3);
    // The running game's entry follows the controller's game type.
    cg.gameType = gameid::kZibZib;
    EXPECT_EQ(gameentry::running().highscoreText(), "Platz 1");
    cg.gameType = gameid::kWar;
    EXPECT_EQ(gameentry::running().highscoreText(), "");
}

}  // namespace
