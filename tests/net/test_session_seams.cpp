// The table asks the program's session for its seats' network marks and chat lines while the
// session exists; other layers' answers stay, and without the session the table has none.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "core/draw/drawseam.h"
#include "core/table/tableview_labels.h"
#include "session_fixture.h"

namespace {

class SessionSeams : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        savedPlayers = playerCount;
        playerCount = 3;
        cg.playerCount = 3;
        savedStatus = tableview::netStatus();
        savedDraw = drawseam::get();
    }
    void TearDown() override {
        netz::freeSession();
        tableview::setNetStatus(savedStatus);
        drawseam::set(savedDraw);
        playerCount = savedPlayers;
        SessionTest::TearDown();
    }
    int32_t savedPlayers = 0;
    tableview::NetStatus savedStatus;
    drawseam::Services savedDraw;
};

TEST_F(SessionSeams, TheNamePlatesAndBubblesShowTheSessionsSeatsOnlyWhileItExists) {
    // The shell's answers, given before the session is made.
    tableview::NetStatus shell = tableview::netStatus();
    shell.confirmedNext = [] { return true; };
    tableview::setNetStatus(shell);
    drawseam::Services d = drawseam::get();
    d.chatBubbleFade = [](int32_t) { return 0.25f; };
    drawseam::set(d);

    netz::createSession();
    TNetz& s = *netz::session();
    s.isHost = 1;
    s.ownSeat = 1;
    s.seats[1].state = nssHost;
    s.seats[2].state = nssDisconnect;
    s.seats[3].state = nssClient;
    s.seats[3].roundEnded = 1;
    s.sessionEnded = 1;
    s.addChatLine("Hallo", 3);
    s.addChatLine("Na?", 3);

    EXPECT_EQ(tableview::plateName("Anna", 2), "\x01 Anna") << "a lost seat";
    EXPECT_EQ(tableview::plateName("Bernd", 3), "Bernd");
    std::string text;
    tableview::seatStatusText(text, 3);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphReady)) << "seat 3 has finished the game";
    s.seats[3].roundEnded = 0;
    tableview::seatStatusText(text, 3);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphWaiting));
    tableview::seatStatusText(text, 2);
    EXPECT_EQ(text, std::string(1, tableview::kGlyphLost));
    EXPECT_EQ(drawseam::chatText(3), "Na?\r\x05\rHallo");
    EXPECT_EQ(drawseam::chatText(2), "");
    EXPECT_FLOAT_EQ(drawseam::chatBubbleFade(3), 0.25f) << "the shell's answer stays";
    EXPECT_TRUE(tableview::netStatus().confirmedNext);

    netz::freeSession();
    EXPECT_EQ(tableview::plateName("Anna", 2), "Anna");
    tableview::seatStatusText(text, 2);
    EXPECT_EQ(text, "");
    EXPECT_EQ(drawseam::chatText(3), "");
    EXPECT_TRUE(tableview::netStatus().confirmedNext) << "the shell's answer stays";
    EXPECT_FLOAT_EQ(drawseam::chatBubbleFade(3), 0.25f);
}

}  // namespace
