// The shell's side of the network events on the headless catalogue: leaving a network game closes
// the session, the score list's next round marks the own round, the continue buttons count the
// turn time down and the match's end leads to the start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "menu_fixture.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netsync.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/screens.h"
#include "shell/mainstep.h"
#include "shell/netcommands.h"
#include "shell/netgameshell.h"
#include "shell/scorelist.h"
#include "shell/shellqueries.h"
#include "support/scoped_env.h"

namespace {

class NetGameShell : public menutest::ShellTest {
protected:
    // A network match past its last game with the box up, the computer playing the own seat: a
    // few frames of the automatic play; pressed counts the answers the event handler saw.
    int framesOverTheMatchsEnd(int32_t dialog, const int& pressed) {
        app->appopt.keepRunningInactive = 1;
        gameMode = 1;
        cg.gs.phase = 5;
        app->setCaption(Unit1::di_spielliste, catalog::spielliste.button, "!Ende", 0);
        app->showDialog(dialog);
        for (int frame = 0; frame < 6 && pressed == 0; ++frame) {
            ++app->totalFrames;
            mainstep::main(*app, true);
        }
        app->appopt.keepRunningInactive = 0;
        cg.gs.phase = 0;
        gameMode = 0;
        return pressed;
    }
    void SetUp() override {
        ShellTest::SetUp();
        nethooks::hooks() = nethooks::Hooks();
        netz::createSession();
        netgame::installEvents();
        netgameshell::install();
        netgameshell::useApp(app.get());
    }
    void TearDown() override {
        netgameshell::useApp(nullptr);
        scorelist::hooks().networkNextRound = nullptr;
        scorelist::hooks().network = nullptr;
        netz::freeSession();
        nethooks::hooks() = nethooks::Hooks();
        ShellTest::TearDown();
    }
    TNetz& session() { return *netz::session(); }
    testsupport::ScopedEnv loopback{"ZZ_NET_LOOPBACK", "1"};
};

TEST_F(NetGameShell, LeavingTheNetworkGameClosesTheHostsSession) {
    TNetz& s = session();
    s.ownPlayerName = "Hans";
    ASSERT_TRUE(s.createHost(1, false));
    ASSERT_TRUE(Unit1::isNetworkGame());
    Unit1::leaveNetworkGame(*app);
    EXPECT_EQ(s.isHost, 0);
    EXPECT_EQ(s.serverSocket, nullptr);
    EXPECT_FALSE(Unit1::isNetworkGameOrEnded());
    // A session closed only for the match's end still counts as one that ended.
    s.closedAtMatchEnd = 1;
    EXPECT_TRUE(Unit1::isNetworkGameOrEnded());
    EXPECT_FALSE(Unit1::isNetworkGame());
}

TEST_F(NetGameShell, TheNextRoundMarksTheOwnRoundAsEnded) {
    TNetz& s = session();
    s.isHost = 1;
    s.ownSeat = 1;
    cg.gameType = gameid::kSchwimmen;
    cg.playerCount = ::playerCount = 2;
    cg.gs.gamesPlayed = 4;
    cg.gs.akspieler = 2;
    s.roundWait = 1;
    netgameshell::networkNextRound();
    EXPECT_EQ(s.ownRoundEnded, 1);
    EXPECT_EQ(s.roundWait, 0);
    EXPECT_EQ(s.ownChecksum, netgame::buildChecksum());
    EXPECT_EQ(s.ownChecksum.substr(0, 4), "4_2_");
    // The product game waiting for the local player's decision keeps its wait.
    cg.gameType = gameid::kZibZib;
    cg.gs.subState = 3;
    s.roundWait = 1;
    netgameshell::networkNextRound();
    EXPECT_EQ(s.roundWait, 1);
    s.isHost = 0;
}

TEST_F(NetGameShell, BetweenGamesTheResultButtonCountsTheTurnTimeDown) {
    TNetz& s = session();
    s.isHost = 1;
    s.timerRunning = 1;
    s.timerStart = platform::ticks();
    s.timerDuration = 20000;
    clock.advance(5000);
    gameMode = 1;
    cg.gs.phase = 5;
    const int32_t d = Unit1::di_spielliste, b = catalog::spielliste.button;
    app->showDialog(d);
    // The headless catalogue has no texts: any caption but the match end's will do.
    app->setCaption(d, b, "Weiter", 0);
    netgame::onNetEvent(s, netgame::kEventTurnWarning, "-1");
    const std::string caption = app->getCaptionText(d, b);
    ASSERT_GE(caption.size(), 2u);
    EXPECT_EQ(caption[0], '\x18');
    EXPECT_EQ(static_cast<uint8_t>(caption[1]), 175);
    s.isHost = 0;
}

TEST_F(NetGameShell, TheMatchsEndClosesTheGamesDialogsAndShowsTheStartScreen) {
    TNetz& s = session();
    app->showDialog(Unit1::di_spielliste);
    app->showDialog(catalog::di_zzRegeln);
    gameMode = 1;
    catalog::productGame = 18;
    netgame::onNetEvent(s, netgame::kEventMatchEnded, "");
    EXPECT_EQ(gameMode, 0);
    EXPECT_FALSE(shown(Unit1::di_spielliste));
    EXPECT_FALSE(shown(catalog::di_zzRegeln));
    EXPECT_TRUE(shown(catalog::di_start));
}

// The session screen stood over the menus the player came through; when the game starts they go
// with it, on the host (start screen, new-game and network menus, host dialog) as on a guest
// (the join dialog it pressed "Verbinden" in, the LAN list).
TEST_F(NetGameShell, TheGamesStartClosesTheMenusUnderTheSessionScreen) {
    struct Case {
        const char* who;
        std::vector<int32_t> menus;
    };
    const std::vector<Case> cases = {
        {"host", {catalog::di_start, catalog::di_neuesspiel, Unit1::di_netzmenue, catalog::di_einleiten}},
        {"guest", {catalog::di_start, catalog::di_neuesspiel, Unit1::di_netzmenue, catalog::di_teilnehmen,
                   catalog::di_netzspiele}},
        {"main menu", {catalog::di_hauptmenue, catalog::di_gamemenu, catalog::di_neuesspiel2}},
    };
    catalog::productGame = 18;
    cg.gameType = gameid::kZibZib;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        TNetz& s = session();
        for (int32_t d : c.menus) app->showDialog(d);
        app->showDialog(catalog::di_netzwerkspiel);
        for (int32_t d : c.menus) ASSERT_TRUE(shown(d)) << d;
        netgame::startNetworkGame(s);
        EXPECT_EQ(gameMode, 1);
        EXPECT_FALSE(shown(catalog::di_netzwerkspiel));
        for (int32_t d : c.menus) EXPECT_FALSE(shown(d)) << d;
        gameMode = 0;
    }
}

// With the computer playing the own seat, a network game's result panel is taken as read by
// itself, also after the match's last game, when the score list's button reads the match's end.
TEST_F(NetGameShell, TheAutomaticPlayTakesTheResultPanelAsReadAfterTheLastGameToo) {
    TNetz& s = session();
    s.ownPlayerName = "Hans";
    ASSERT_TRUE(s.createHost(1, false));
    // What a click on an element would send the program's dispatcher.
    int pressed = 0;
    app->eventHandler = [&](int32_t d, int32_t e) {
        if (d == catalog::di_meldung && e == catalog::meldung.next) ++pressed;
    };
    EXPECT_GE(framesOverTheMatchsEnd(catalog::di_meldung, pressed), 1);
    app->eventHandler = nullptr;
    Unit1::leaveNetworkGame(*app);
}

// After the match's last game its standings come as a message box: the automatic play answers
// it in a network game as well, though the score list's button no longer reads "Weiter".
TEST_F(NetGameShell, TheAutomaticPlayAnswersTheMatchsStandingsBox) {
    TNetz& s = session();
    s.ownPlayerName = "Hans";
    ASSERT_TRUE(s.createHost(1, false));
    ASSERT_NE(app->messageDialog, 0);
    app->addMessageButtons();
    ASSERT_NE(app->messageCentre, 0);
    int pressed = 0;
    app->eventHandler = [&](int32_t d, int32_t e) {
        if (d == app->messageDialog && e == app->messageCentre) ++pressed;
    };
    EXPECT_GE(framesOverTheMatchsEnd(app->messageDialog, pressed), 1);
    app->eventHandler = nullptr;
    app->closeDialog(app->messageDialog);
    Unit1::leaveNetworkGame(*app);
}

// A result panel read as soon as it showed (the automatic play, a quick click) is gone with its
// "Weiter": it fades out from where its fade in stood, never back at full strength over the
// standings box that comes next.
TEST_F(NetGameShell, TheResultPanelReadAtOnceDoesNotStandOverWhatComesNext) {
    TNetz& s = session();
    s.ownPlayerName = "Hans";
    ASSERT_TRUE(s.createHost(1, false));
    const int32_t d = catalog::di_meldung;
    TOZKDialog& panel = app->diags.dialogs[d];
    scorelist::showNetworkResult(*app, "Spieler 1 gewinnt das Spiel.\n\rSpiel 1 von 1");
    ASSERT_TRUE(shown(d));
    // One frame shows it, the next comes 40 ms later with its "Weiter".
    app->updateFades();
    clock.advance(40);
    app->updateFades();
    const float before = panel.fade.alpha;
    ASSERT_LT(before, 0.5f);
    netcommands::onNetworkMessage(*app, catalog::meldung.next);
    ASSERT_FALSE(shown(d));
    float most = 0;
    for (int frame = 0; frame < 10; ++frame) {
        app->updateFades();
        if (TOZKApplication::isFadeVisible(panel.fade)) most = std::max(most, panel.fade.alpha);
        clock.advance(40);
    }
    EXPECT_LE(most, before + 1e-3f) << "the closed panel came back brighter than it stood";
    EXPECT_FALSE(TOZKApplication::isFadeVisible(panel.fade)) << "still drawn";
    Unit1::leaveNetworkGame(*app);
}

}  // namespace
