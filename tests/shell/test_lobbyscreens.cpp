// The internet lobby in the shell's dialogs on the headless catalogue, against the stand-in
// server: "Internetspiel" to the welcome, its "OK" to the rooms (also in the private area), the
// lobby dialog's buttons and the double click on its list, the status panel, the lobby panel's
// steps and free-seat test, the renderer's question, the quick start's internet and LAN games,
// and a failed join reported by the session.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "menu_fixture.h"
#include "net/httpserver.h"
#include "net/nethooks.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/urllauncher.h"
#include "shell/Unit1.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/lancommands.h"
#include "shell/lobbycommands.h"
#include "shell/lobbyscreens.h"
#include "shell/mainstep.h"
#include "shell/menus.h"
#include "shell/netcommands.h"
#include "shell/netscreen.h"
#include "tests/net/lobby_standin.h"

namespace {

using catalog::einleiten;
using catalog::internetspiel;

const char* const kServer =
    "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|25|1233|Erster/ZK#\n"
    "http /g1 GET_STATE answer 5|OK\n"
    "http /g1 GET_STATE2 answer 12|Heute offen\n"
    "http /g1 GET_ROOMLIST answer 2|Lobby|1|0|0|Alle Spiele|Alle#Hall|2|0|0|Profis#\n"
    "http /g1 GET_GAMELIST answer 3|127.0.0.5|11|0|0|Spiel A#127.0.0.6|12|0|0|Spiel B#\n"
    "http /g1 CREATE answer 6|OK\n"
    "http /g1 CLOSE answer 7|OK\n"
    "http /g1 IPREFRESH answer OK\n";

class LobbyShell : public menutest::ShellTest {
protected:
    // The quick start's "Internet Game" with a name, started as a player starts it.
    void startQuickInternetGame(const char* name) {
        const menus::QuickStartElements q = menus::quickStartElements(*app);
        cg.quickStart = 1;
        app->setCaption(catalog::di_neuesspiel2, q.nameEdit, name, 0);
        choose(catalog::di_neuesspiel2, q.modeList, 6);
        press(catalog::di_neuesspiel2, q.start);
    }
    testsupport::ScopedEnv env;
    std::unique_ptr<lobbytest::StandIn> standIn;
    std::vector<std::pair<int32_t, int32_t>> activations;
    std::vector<int32_t> messages;
    std::vector<std::string> probed;
    uint32_t tick = 10000;

    void SetUp() override {
        ShellTest::SetUp();
        env.set("NO_PROXY", "127.0.0.1");
        env.set("no_proxy", "127.0.0.1");
        env.set("http_proxy", nullptr);
        env.set("HTTP_PROXY", nullptr);
        menus::registerCommands();
        lobbycommands::install();
        dispatcher::ticks = [this] { return tick; };
        app->eventHandler = [this](int32_t x, int32_t y) {
            if (x > 0) activations.emplace_back(x, y);
            dispatcher::FormMouseWheelDown(*app, x, y);
        };
        netz::createSession();
        netgame::installRelay();
        netscreen::setApplication(app.get());
        lobbyscreens::install(*app);
        // Frames move the test's clock on; the listed hosts are not asked over the network.
        LobbyServices s = lobby::services();
        s.runFrame = [this] {
            clock.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::pollSockets();
            return true;
        };
        s.showMessage = [this](int32_t n) {
            messages.push_back(n);
            return 0;
        };
        s.probeHosts = [this](std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                              const std::vector<std::string>& hosts, int32_t) {
            descriptions.clear();
            addresses.clear();
            for (const std::string& h : hosts) probed.push_back(h);
        };
        THTTPServer::setServices(s);
        standIn = std::make_unique<lobbytest::StandIn>(kServer);
        ASSERT_NE(standIn->port(), 0);
        app->args = {"serverlist:" + standIn->base() + "/list.php"};
    }
    void TearDown() override {
        lobby::freeClient();
        lancommands::reset();
        lobbyscreens::uninstall();
        netgame::setRoomLetters(nullptr);
        netscreen::setApplication(nullptr);
        netz::freeSession();
        nethooks::hooks() = nethooks::Hooks();
        app->eventHandler = nullptr;
        standIn.reset();
        cg.internetGame = 0;
        cg.lobbyPanel = 0;
        cg.quickStart = 0;
        ShellTest::TearDown();
    }

    void press(int32_t d, int32_t e) { app->activateElement(d, e); }
    // Whether an element is to be seen (its fade follows in the frames).
    bool visible(int32_t d, int32_t e) { return app->element(d, e)->visible != 0; }
    bool activated(int32_t d, int32_t e) const {
        for (const auto& [x, y] : activations)
            if (x == d && y == e) return true;
        return false;
    }
    // Whether a request beginning so reached the stand-in (its lines come on a thread of their
    // own: waited for).
    bool sent(const std::string& start) {
        return testsupport::waitFor([&] {
            for (const std::string& r : standIn->requests())
                if (r.rfind(start, 0) == 0) return true;
            return false;
        });
    }
    THTTPServer& lobby() { return *lobby::client(); }
    // "Internetspiel" chosen with a typed name: the welcome is up.
    void welcome(const std::string& name = "Anna") {
        app->setCaption(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit, name, 0);
        lobbycommands::onInternetGame(*app);
        ASSERT_NE(lobby::client(), nullptr);
        ASSERT_EQ(lobby().state, lsWelcome);
    }
    std::vector<std::string> lobbyRows() {
        std::vector<std::string> rows;
        const int32_t d = Unit1::di_internetspiel, list = internetspiel.list;
        for (int32_t r = 1; r <= app->element(d, list)->Stringscount; ++r) rows.push_back(app->getListEntry(d, list, r));
        return rows;
    }
    void setLobbyRows(const std::vector<std::string>& rows) { lobby::services().setLobbyRows(rows); }
};

// --- From the menu to the rooms ------------------------------------------------------------------------

TEST_F(LobbyShell, InternetGameGreetsOnTheHostDialog) {
    welcome();
    EXPECT_EQ(cg.internetGame, 1);
    EXPECT_EQ(app->throttleOff, 1);
    const int32_t d = catalog::di_einleiten;
    ASSERT_TRUE(shown(d));
    EXPECT_EQ(caption(d, 1), app->getFragment("f_internetspiel"));
    EXPECT_EQ(caption(d, einleiten.nameEdit), "Anna");
    EXPECT_EQ(app->element(d, einleiten.nameEdit)->visibleRows, 20);
    EXPECT_EQ(caption(d, einleiten.nameEdit - 1), lobby().welcomeText());
    EXPECT_NE(caption(d, einleiten.nameEdit - 1).find("Heute offen"), std::string::npos);
    EXPECT_EQ(caption(d, einleiten.nameEdit - 2), "Name:");
    EXPECT_FALSE(visible(d, einleiten.colourList));
    for (int32_t e : {einleiten.privateBox, einleiten.passwordEdit, einleiten.help})
        EXPECT_TRUE(visible(d, e)) << e;
    // The password takes input only while its box is ticked.
    lobby().poll();
    EXPECT_FALSE(enabled(d, einleiten.passwordEdit));
    app->element(d, einleiten.privateBox)->checked = 1;
    lobby().poll();
    EXPECT_TRUE(enabled(d, einleiten.passwordEdit));
}

TEST_F(LobbyShell, OkOnTheWelcomeListsTheRooms) {
    welcome();
    press(catalog::di_einleiten, einleiten.ok);
    EXPECT_FALSE(shown(catalog::di_einleiten));
    EXPECT_EQ(lobby().state, lsConnected);
    EXPECT_EQ(netz::session()->ownPlayerName, "Anna");
    ASSERT_TRUE(shown(Unit1::di_internetspiel));
    EXPECT_EQ(lobbyRows(), (std::vector<std::string>{"Lobby|Alle|Alle Spiele|", "Hall|Profis||"}));
    // Each room's name, short text and text stand in columns of their own, without the bars.
    const int16_t& columns = app->element(Unit1::di_internetspiel, internetspiel.list)->pressPointer;
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(caption(Unit1::di_internetspiel, internetspiel.status), app->getFragment("f_raeume") + "Erster:");
    EXPECT_TRUE(visible(Unit1::di_internetspiel, internetspiel.button1));
    EXPECT_FALSE(visible(Unit1::di_internetspiel, internetspiel.button2));
    // Button 1 on the second row enters that room.
    app->setSelIndex(Unit1::di_internetspiel, internetspiel.list, 2);
    press(Unit1::di_internetspiel, internetspiel.button1);
    EXPECT_EQ(lobby().state, lsInRoom);
    EXPECT_TRUE(sent("GET /g1?ACTION=GET_GAMELIST&PARAM1=2&"));
    EXPECT_EQ(probed, (std::vector<std::string>{"127.0.0.5", "127.0.0.6"}));
    EXPECT_EQ(lobbyRows(), (std::vector<std::string>{"127.0.0.5 (SCHLECHTE/KEINE VERBINDUNG)",
                                                     "127.0.0.6 (SCHLECHTE/KEINE VERBINDUNG)"}));
    EXPECT_EQ(columns, 1) << "a game's address and description are one line";
    // The own game's button stands in the row of the other two, inside the dialog.
    const int32_t d = Unit1::di_internetspiel;
    EXPECT_TRUE(visible(d, internetspiel.button2));
    EXPECT_EQ(app->element(d, internetspiel.button2)->y, app->element(d, internetspiel.button1)->y);
    // Back goes to the rooms, and back again leaves the server.
    press(Unit1::di_internetspiel, internetspiel.back);
    EXPECT_EQ(lobby().state, lsConnected);
    press(Unit1::di_internetspiel, internetspiel.back);
    EXPECT_EQ(lobby().state, lsNotConnected);
    EXPECT_TRUE(sent("GET /g1?ACTION=CLOSE"));
    EXPECT_FALSE(shown(Unit1::di_internetspiel));
}

TEST_F(LobbyShell, ThePrivateAreaTagsTheNameAndGoesStraightIntoItsRoom) {
    welcome();
    app->element(catalog::di_einleiten, einleiten.privateBox)->checked = 1;
    app->setCaption(catalog::di_einleiten, einleiten.passwordEdit, "pw", 0);
    EXPECT_TRUE(netz::session()->isPrivateArea());
    press(catalog::di_einleiten, einleiten.ok);
    EXPECT_EQ(netz::session()->ownPlayerName, "Anna<pw        >");
    EXPECT_EQ(lobby().state, lsInRoom);
    EXPECT_TRUE(sent("GET /g1?ACTION=GET_GAMELIST&PARAM1=1!pw%20%20%20%20%20%20%20%20&"));
    EXPECT_EQ(caption(Unit1::di_internetspiel, internetspiel.status), app->getFragment("f_spieleprivat") + "pw:");
    // The tag comes off again where the name is shown.
    EXPECT_EQ(netz::session()->stripNameTag("Anna<pw        >"), "Anna");
}

TEST_F(LobbyShell, BackOnTheWelcomeLeavesTheServer) {
    welcome();
    press(catalog::di_einleiten, einleiten.back);
    EXPECT_FALSE(shown(catalog::di_einleiten));
    EXPECT_EQ(lobby().state, lsNotConnected);
    EXPECT_TRUE(sent("GET /g1?ACTION=CLOSE"));
}

// A double click joins only in an internet game, on a list with a chosen row.
TEST_F(LobbyShell, DoubleClickOnTheLobbyList) {
    welcome();
    press(catalog::di_einleiten, einleiten.ok);
    ASSERT_EQ(lobby().state, lsConnected);
    const int32_t d = Unit1::di_internetspiel, list = internetspiel.list;
    const struct {
        bool internet;
        int32_t row;
        uint32_t gap;
        bool enters;
    } cases[] = {{true, 0, 100, false}, {false, 1, 100, false}, {true, 1, 301, false}, {true, 1, 300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.gap));
        lobby().state = lsConnected;
        cg.internetGame = c.internet ? 1 : 0;
        app->setSelIndex(d, list, c.row);
        dispatcher::FormMouseWheelDown(*app, d, list);
        tick += c.gap;
        dispatcher::FormMouseWheelDown(*app, d, list);
        tick += 1000;
        EXPECT_EQ(lobby().state, c.enters ? lsInRoom : lsConnected);
    }
}

// --- The status panel and the session --------------------------------------------------------------------

TEST_F(LobbyShell, TheStatusPanelShowsTheSessionTitleAndTheText) {
    cg.internetGame = 1;
    lobbycommands::createLobbyClient(*app);
    lobby().showStatusIfAny("");
    EXPECT_FALSE(shown(catalog::di_internetinfo));
    lobby().showStatus("Einen Moment..");
    const int32_t d = catalog::di_internetinfo;
    ASSERT_TRUE(shown(d));
    EXPECT_EQ(caption(d, 1), std::string("\x19") + "0" + app->getFragment("f_internetspiel"));
    EXPECT_FLOAT_EQ(app->element(d, 1)->scale, 1.8f);
    EXPECT_EQ(caption(d, catalog::internetInfoText), "Einen Moment..");
    netz::hideLobbyStatus();
    EXPECT_FALSE(shown(d));
}

TEST_F(LobbyShell, AFailedConnectionToAListedGameSays27) {
    welcome();
    press(catalog::di_einleiten, einleiten.ok);
    app->setSelIndex(Unit1::di_internetspiel, internetspiel.list, 1);
    press(Unit1::di_internetspiel, internetspiel.button1);
    ASSERT_EQ(lobby().state, lsInRoom);
    app->setSelIndex(Unit1::di_internetspiel, internetspiel.list, 1);
    press(Unit1::di_internetspiel, internetspiel.button1);
    ASSERT_EQ(lobby().state, lsDirectConnecting);
    // The join went to the LAN panel's connect with the address picked.
    EXPECT_EQ(caption(catalog::di_teilnehmen, catalog::teilnehmen.hostEdit), " 127.0.0.5");
    EXPECT_TRUE(activated(catalog::di_teilnehmen, catalog::teilnehmen.connect));
    TNetz& s = *netz::session();
    s.sessionPhase = 1;
    s.onClientError(10060);
    EXPECT_EQ(messages, std::vector<int32_t>{27});
    EXPECT_EQ(lobby().state, lsInRoom);
}

// A link entry of the server list: its Yes hands the address to the browser, and only through the
// launcher, and the program ends.
TEST_F(LobbyShell, ALinkEntryOpensItsAddressInTheBrowserAndQuits) {
    std::vector<std::vector<std::string>> started;
    platform::UrlStarter before = platform::setUrlStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    lobbytest::StandIn links("http /list.php GET_SERVERLIST answer 1|http://127.0.0.9/neu|20|60|0|Neue Version#\n");
    ASSERT_NE(links.port(), 0);
    app->args = {"serverlist:" + links.base() + "/list.php"};
    for (int answer : {msgbox::kNo, msgbox::kYes}) {
        boxes->script({answer});
        lobbycommands::onInternetGame(*app);
        EXPECT_EQ(lobby().state, lsNotConnected);
    }
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].text, "Neue Version");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "http://127.0.0.9/neu"}));
    EXPECT_TRUE(app->isQuitRequested());
    platform::setUrlStarter(before);
}

// --- The lobby panel's steps ---------------------------------------------------------------------------

TEST(LobbyFreeSeat, DigitsRoundTheFirstSlash) {
    const std::pair<const char*, bool> cases[] = {
        {"Runde (2/4 Spieler)", true}, {"Runde (4/4 Spieler)", false}, {"9/1", false},
        {"a/4", false},                {"/4", false},                  {"3/", false},
        {"kein Platz", false},         {"1/2/0", true},                {"", false}};
    for (const auto& [row, free] : cases) EXPECT_EQ(tableview::hasFreeSeat(row), free) << row;
}

TEST_F(LobbyShell, ModeThreeJoinsAFreeGameOrOpensTheOwn) {
    welcome();
    press(catalog::di_einleiten, einleiten.ok);
    app->setSelIndex(Unit1::di_internetspiel, internetspiel.list, 1);
    press(Unit1::di_internetspiel, internetspiel.button1);
    ASSERT_EQ(lobby().state, lsInRoom);
    // A full game and one with a free seat: the free one is joined.
    setLobbyRows({"127.0.0.5 Runde (4/4 Spieler)", "127.0.0.6 Runde (2/4 Spieler)"});
    tableview::showLobbyScreen(3);
    EXPECT_EQ(lobby().state, lsDirectConnecting);
    EXPECT_EQ(caption(catalog::di_teilnehmen, catalog::teilnehmen.hostEdit), " 127.0.0.6");
    // Only full games: the own game opens and its dialog is confirmed.
    lobby().state = lsInRoom;
    activations.clear();
    setLobbyRows({"127.0.0.5 Runde (4/4 Spieler)"});
    tableview::showLobbyScreen(3);
    EXPECT_TRUE(sent("GET /g1?ACTION=CREATE&PARAM1=1"));
    EXPECT_EQ(lobby().state, lsInGame);
    EXPECT_TRUE(activated(Unit1::di_netzmenue, lobbyscreens::kNetMenuHostEntry));
    EXPECT_TRUE(activated(catalog::di_einleiten, einleiten.ok));
    // Two rows without seats are the server's message: the lobby is left and the text shown.
    lobby().state = lsInRoom;
    setLobbyRows({"Server|voll", "Bitte|warten"});
    tableview::showLobbyScreen(3);
    EXPECT_EQ(lobby().state, lsNotConnected);
    ASSERT_FALSE(boxes->shown().empty());
    EXPECT_EQ(boxes->shown().back().text, "Servervoll Bittewarten");
    EXPECT_EQ(boxes->shown().back().caption, app->getFragment("f_internetspiel"));
    EXPECT_EQ(app->currentDialog, catalog::di_neuesspiel2);
}

TEST_F(LobbyShell, TheOtherModesPressTheirElements) {
    lobbycommands::createLobbyClient(*app);
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    const int32_t lan = catalog::di_netzspiele;
    struct Case {
        int32_t mode;
        std::vector<std::string> lanRows;
        std::vector<std::pair<int32_t, int32_t>> pressed;
        bool lanListShown;
    } cases[] = {
        {1, {}, {{catalog::di_einleiten, einleiten.ok}}, false},
        {2, {}, {{Unit1::di_internetspiel, internetspiel.button1}}, false},
        {11, {}, {{catalog::di_neuesspiel, lobbyscreens::kNewGameNetworkEntry}, {catalog::di_teilnehmen, catalog::teilnehmen.connect}}, false},
        {12, {"Runde (1/3 Spieler)"}, {{lan, catalog::netzspiele.join}}, false},
        {12, {"Runde (3/3 Spieler)"}, {}, true},
        {12, {"Runde (1/3 Spieler)", "Zweite (1/3 Spieler)"}, {}, true},
        {13, {}, {{Unit1::di_netzmenue, lobbyscreens::kNetMenuHostEntry}, {catalog::di_einleiten, einleiten.ok}}, false},
        {5, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        activations.clear();
        app->resetList(lan, catalog::netzspiele.list, 0);
        app->setCurrentDialog(lan);
        for (const std::string& row : c.lanRows) app->_addstring(catalog::netzspiele.list, row, 0);
        if (shown(lan)) app->closeDialog(lan);
        app->showDialog(catalog::di_internetinfo);
        app->setCaption(catalog::di_teilnehmen, catalog::teilnehmen.state, "alt", 0);
        app->setCaption(catalog::di_neuesspiel2, q.nameEdit, "Carla", 0);
        tableview::showLobbyScreen(c.mode);
        EXPECT_EQ(activations, c.pressed);
        EXPECT_EQ(shown(lan), c.lanListShown);
        if (c.mode == 1) {
            EXPECT_EQ(caption(catalog::di_einleiten, einleiten.nameEdit), "Carla");
        }
        if (c.mode == 11) {
            EXPECT_EQ(caption(catalog::di_teilnehmen, catalog::teilnehmen.state), "");
            // The status panel closed, then told of the search.
            EXPECT_EQ(caption(catalog::di_internetinfo, catalog::internetInfoText), app->getFragment("f_netzscan"));
        }
        if (c.mode >= 12) {
            EXPECT_FALSE(shown(catalog::di_internetinfo));
        }
    }
    // Mode 4 leaves the lobby and makes the quick start the active dialog again.
    lobby().state = lsConnected;
    tableview::showLobbyScreen(4);
    EXPECT_EQ(lobby().state, lsNotConnected);
    EXPECT_EQ(app->currentDialog, catalog::di_neuesspiel2);
}

TEST_F(LobbyShell, CopyLobbyNameTakesTheQuickStartsNameAndPicture) {
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    app->setCaption(catalog::di_neuesspiel2, q.nameEdit, "Dora", 0);
    app->setTopIndex(catalog::di_neuesspiel2, catalog::seatPictureLists[0], 4);
    tableview::copyLobbyName();
    EXPECT_EQ(caption(catalog::di_einleiten, einleiten.nameEdit), "Dora");
    EXPECT_EQ(caption(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit), "Dora");
    EXPECT_EQ(app->getTopIndex(catalog::di_netzwerkspiel, catalog::netOwnPictureList), 4);
    // An empty name field keeps the name given before: the host is never announced without one.
    app->setCaption(catalog::di_neuesspiel2, q.nameEdit, "", 0);
    tableview::copyLobbyName();
    EXPECT_EQ(caption(catalog::di_einleiten, einleiten.nameEdit), "Dora");
    EXPECT_EQ(caption(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit), "Dora");
}

TEST_F(LobbyShell, TheRendererLeavesTheLobbyDialogToTheLobbyPanel) {
    const int32_t lobbyDialog = Unit1::di_internetspiel, other = catalog::di_einleiten;
    ASSERT_TRUE(app->drawParts.drawnByTableView);
    const struct {
        uint8_t panel;
        int32_t d;
        bool skipped;
    } cases[] = {{1, lobbyDialog, true}, {1, other, false}, {0, lobbyDialog, false}};
    for (const auto& c : cases) {
        cg.lobbyPanel = c.panel;
        EXPECT_EQ(tableview::isLobbyPanel(c.d), c.skipped);
        EXPECT_EQ(app->drawParts.drawnByTableView(c.d), c.skipped);
    }
}

// --- The menus -------------------------------------------------------------------------------------------

TEST_F(LobbyShell, InternetGameIsEnabledAsNetworkGameIs) {
    const int32_t d = catalog::di_neuesspiel;
    for (uint8_t on : {1, 0}) {
        app->setElementEnabled(d, lobbyscreens::kNewGameNetworkEntry, on);
        lobbycommands::followNetworkEntry(*app);
        EXPECT_EQ(app->isElementEnabled(d, lobbyscreens::kNewGameInternetEntry), on);
    }
}

// The new-game menu's own path: the LAN entry makes the lobby client in its LAN mode, and the
// internet entry is enabled as the LAN entry is, whichever game the menu opens for.
TEST_F(LobbyShell, TheMenusNetworkEntryMakesTheLobbyClientAndTheInternetEntryFollowsIt) {
    const int32_t d = catalog::di_neuesspiel;
    for (uint8_t game : {uint8_t(gameid::kHearts), uint8_t(gameid::kZibZib)}) {
        SCOPED_TRACE(int(game));
        cg.gameType = game;
        lancommands::enableNetworkEntry(*app);
        EXPECT_EQ(app->isElementEnabled(d, lobbyscreens::kNewGameInternetEntry),
                  app->isElementEnabled(d, lobbyscreens::kNewGameNetworkEntry));
    }
    ASSERT_TRUE(app->isElementEnabled(d, lobbyscreens::kNewGameNetworkEntry));
    ASSERT_EQ(lobby::client(), nullptr);
    menus::onMenuDialog(*app, d, lobbyscreens::kNewGameNetworkEntry);
    ASSERT_NE(lobby::client(), nullptr);
    EXPECT_EQ(lobby().modeWord, 1);
    EXPECT_EQ(cg.internetGame, 0);
}

TEST_F(LobbyShell, QuickStartsInternetAndLanGames) {
    const menus::QuickStartElements q = menus::quickStartElements(*app);
    const int32_t d = catalog::di_neuesspiel2;
    // The frame step leaves "Starten" to the modes that start: three players and both network
    // games.
    for (int32_t mode = 1; mode <= 7; ++mode) {
        choose(d, q.modeList, mode);
        mainstep::main(*app, true);
        EXPECT_EQ(enabled(d, q.start), mode == 2 || mode == 6 || mode == 7) << mode;
    }
    cg.quickStart = 1;
    choose(d, q.modeList, 6);
    press(d, q.start);
    EXPECT_TRUE(activated(catalog::di_neuesspiel, lobbyscreens::kNewGameInternetEntry));
    ASSERT_NE(lobby::client(), nullptr);
    EXPECT_NE(lobby().state, lsNotConnected);
    lobby().disconnect(false, "");
    activations.clear();
    choose(d, q.modeList, 7);
    press(d, q.start);
    EXPECT_TRUE(activated(catalog::di_neuesspiel, lobbyscreens::kNewGameNetworkEntry));
    EXPECT_TRUE(activated(catalog::di_teilnehmen, catalog::teilnehmen.connect));
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(cg.lobbyPanel, 0) << "the LAN game has no lobby panel";
    cg.quickStart = 0;
}

// The quick start's internet game goes by itself through the lobby panel: the welcome takes the
// quick start's name, the first room is entered, and with no free seat among the listed games the
// own game is announced and hosted. Leaving the server ends the panel.
TEST_F(LobbyShell, AQuickInternetGameOpensTheOwnGameWhenNoListedGameHasASeat) {
    startQuickInternetGame("Dora");
    ASSERT_NE(lobby::client(), nullptr);
    EXPECT_EQ(cg.lobbyPanel, 1);
    EXPECT_TRUE(activated(catalog::di_einleiten, einleiten.ok)) << "the welcome answered by itself";
    EXPECT_EQ(netz::session()->ownPlayerName, "Dora");
    EXPECT_TRUE(sent("GET /g1?ACTION=GET_GAMELIST&PARAM1=1&"));
    ASSERT_EQ(lobby().state, lsInRoom);
    EXPECT_TRUE(tableview::isLobbyPanel(Unit1::di_internetspiel));
    // The lobby step: neither listed game answered, so none has a free seat.
    lobby().poll();
    EXPECT_TRUE(sent("GET /g1?ACTION=CREATE&PARAM1=1"));
    EXPECT_EQ(lobby().state, lsInGame);
    EXPECT_TRUE(lobby().ownGame);
    EXPECT_TRUE(activated(Unit1::di_netzmenue, lobbyscreens::kNetMenuHostEntry));
    EXPECT_FALSE(shown(catalog::di_einleiten)) << "the host dialog's OK was pressed for the player";
    // Abbruch on the session screen of a quick start: the server left, the panel ended.
    tableview::showLobbyScreen(4);
    EXPECT_EQ(lobby().state, lsNotConnected);
    EXPECT_EQ(cg.lobbyPanel, 0);
    cg.quickStart = 0;
}

// "Abbruch" on the quick start's own game: the game is withdrawn and the server left, so the lobby
// step does not go looking for a game again. The own host still answers its probe then with a
// free seat; joining it would fail on the closed host with message 27.
TEST_F(LobbyShell, AbbruchOnTheQuickInternetGameLeavesTheServer) {
    const int32_t d = catalog::di_neuesspiel2;
    startQuickInternetGame("Dora");
    ASSERT_NE(lobby::client(), nullptr);
    ASSERT_EQ(lobby().state, lsInRoom);
    lobby().poll();
    ASSERT_EQ(lobby().state, lsInGame);
    app->showDialog(catalog::di_netzwerkspiel);
    LobbyServices s = lobby::services();
    s.probeHosts = [](std::vector<std::string>& descriptions, std::vector<std::string>& addresses,
                      const std::vector<std::string>& hosts, int32_t) {
        descriptions.assign(hosts.size(), "Dora 1/4");
        addresses = hosts;
    };
    THTTPServer::setServices(s);
    activations.clear();
    netcommands::onSessionScreen(*app, catalog::netzwerkspiel.cancel);
    EXPECT_TRUE(sent("GET /g1?ACTION=CLOSE&PARAM1=1"));
    EXPECT_FALSE(shown(catalog::di_netzwerkspiel));
    for (int32_t frame = 0; frame < 3; ++frame) lobby().poll();
    EXPECT_EQ(lobby().state, lsNotConnected);
    EXPECT_EQ(cg.lobbyPanel, 0);
    EXPECT_FALSE(activated(catalog::di_teilnehmen, catalog::teilnehmen.connect)) << "no game joined again";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(app->currentDialog, d) << "the quick start takes the input again";
    cg.quickStart = 0;
}

}  // namespace

namespace {

// The session screen's "IP": the host names the internet address the lobby reads for it; a client
// never does, and never asks for one. The client asks first: had it asked, it would have taken
// the one answer there is.
TEST_F(LobbyShell, TheAddressBoxAsksTheLobbyForTheInternetAddressOnlyOnTheHost) {
    standIn = std::make_unique<lobbytest::StandIn>("http /list.php GET_IP answer 4|84.12.3.4\n");
    ASSERT_NE(standIn->port(), 0);
    THTTPServer* lobby = lobby::createClient(true, "", "serverlist:" + standIn->base() + "/list.php");
    ASSERT_NE(lobby, nullptr);
    lobby->state = lsConnected;
    ASSERT_TRUE(lobby->isActive());
    TNetz& s = *netz::session();
    const int32_t ip = catalog::netzwerkspiel.ipButton;
    const std::string internet = app->getFragment("f_internetip") + ": 84.12.3.4";

    platform::TcpServer host;
    ASSERT_TRUE(host.open("127.0.0.1", 0));
    ASSERT_TRUE(s.createClient(host.port(), "127.0.0.1", false));
    netcommands::onSessionScreen(*app, ip);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->texts()[0].find(internet), std::string::npos) << boxes->texts()[0];
    s.closeClient();

    s.isHost = 1;
    s.ownSeat = 1;
    boxes->clear();
    netcommands::onSessionScreen(*app, ip);
    ASSERT_EQ(boxes->count(), 1u);
    const std::string text = boxes->texts()[0];
    EXPECT_NE(text.find("\r" + internet), std::string::npos) << text;
    EXPECT_EQ(text.rfind(app->getFragment("f_lochost") + ": ", 0), 0u) << text;
    // The stand-in reports a request on its own pipe, possibly after it answered: wait for it.
    const auto asked = [this] {
        int32_t n = 0;
        for (const std::string& r : standIn->requests()) n += r.find("GET_IP") != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(testsupport::waitFor([&] { return asked() >= 1; }));
    EXPECT_EQ(asked(), 1);
    s.isHost = 0;
}

// The quick start's own game: its session screen opens over the status panel of the search. The
// lobby's steps over that screen neither bring the panel back in front of it nor, closing the
// panel, take the input away from it; and when the screen closes (the game starts) the panel does
// not come back from below it.
TEST_F(LobbyShell, TheStatusPanelStaysOffTheQuickInternetGamesSessionScreen) {
    const int32_t screen = catalog::di_netzwerkspiel, panel = catalog::di_internetinfo;
    startQuickInternetGame("Dora");
    ASSERT_EQ(lobby().state, lsInRoom);
    lobby().poll();
    ASSERT_EQ(lobby().state, lsInGame);
    ASSERT_TRUE(shown(panel)) << "the search shows its panel";
    // The hosted game's session screen, in front of the panel as the hosting opens it.
    app->showDialog(screen);
    ASSERT_EQ(app->currentDialog, screen);
    // The lobby closing its status while the screen is in front.
    netz::hideLobbyStatus();
    EXPECT_EQ(app->currentDialog, screen) << "closing the panel below it kept the session screen in front";
    EXPECT_TRUE(shown(screen));
    // The lobby step while the screen is up.
    for (int32_t step = 0; step < 3; ++step) lobby().poll();
    EXPECT_FALSE(shown(panel));
    EXPECT_EQ(app->currentDialog, screen);
    // The panel still below the screen from the search: the step takes it away, the screen stays
    // in front, and closing the screen does not bring the panel up.
    app->closeDialog(screen);
    app->showDialog(panel);
    app->showDialog(screen);
    lobby().poll();
    EXPECT_FALSE(shown(panel));
    EXPECT_EQ(app->currentDialog, screen);
    app->closeDialog(screen);
    EXPECT_NE(app->currentDialog, panel);
    lobby().disconnect(false, "");
    cg.quickStart = 0;
}

}  // namespace
