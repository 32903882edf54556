// The way into a game on the local network, on the headless catalogue: the new-game menu's
// "Netzwerkspiel", the network menu, the host dialog, the join dialog with its search (an empty
// address searches, a typed one connects, a picked one loses its mark), the list of the games
// found, and the session screen's address box. Sockets are bound to 127.0.0.1 (ZZ_NET_LOOPBACK);
// a game on the network is a raw UDP socket that answers the search.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "games/drawdiscard/romme.h"
#include "games/tricks/hearts.h"
#include "menu_fixture.h"
#include "net/NetworkServicesX.h"
#include "net/httpserver.h"
#include "net/nethooks.h"
#include "net/netports.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "net/raw_peer.h"
#include "net/udpnet.h"
#include "platform/socket.h"
#include "shell/Unit1.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/keys.h"
#include "shell/lancommands.h"
#include "shell/netcommands.h"
#include "shell/netrulesdialogs.h"
#include "shell/netscreen.h"

namespace {

using catalog::einleiten;
using catalog::netzspiele;
using catalog::teilnehmen;

// The network menu's rows and the new-game menu's "Netzwerkspiel".
constexpr int32_t kMenuBack = 2, kMenuHost = 3, kMenuJoin = 4, kNetworkEntry = 5;

// A host on the network that answers every search with its rules string, unasked: it notes no
// listener, so no query reaches it.
struct AnsweringHost {
    platform::UdpSocket socket;
    std::string rules;
    bool open() { return socket.open("127.0.0.1", 0, false); }
    void answer() {
        std::vector<uint8_t> d{static_cast<uint8_t>(rules.size())};
        d.insert(d.end(), rules.begin(), rules.end());
        socket.sendTo("127.0.0.1", netports::datagramPort(netports::kLanSearchPort), d.data(), d.size());
    }
};

class LanMenus : public menutest::ShellTest {
protected:
    TNetz* s = nullptr;
    testsupport::ScopedEnv env;
    std::vector<int32_t> lobbyScreens, lobbyClients;
    std::function<void()> onFrame;
    int32_t frames = 0;
    bool searchListened = false;

    void beforeBuild() override {
        netrulesdialogs::install();
        netscreen::install();
        netcommands::install();
        lancommands::install();
    }
    void SetUp() override {
        ShellTest::SetUp();
        // The program's texts, so the captions and boxes say what the user reads.
        std::filesystem::create_directory_symlink(testsupport::sourceDir() + "/data/local", dir / "data/local");
        app->localizefrags();
        app->localizemess();
        // An element activated by the program reaches the dispatcher, as a click does.
        app->eventHandler = [this](int32_t x, int32_t y) {
            if (app) dispatcher::FormMouseWheelDown(*app, x, y);
        };
        env.set("ZZ_NET_LOOPBACK", "1");
        netscreen::setApplication(app.get());
        netz::createSession();
        s = netz::session();
        netgame::installRules();
        udpnet::install();
        udpnet::netSearchByProbe = 0;
        udpnet::lanSearchRunning = 0;
        lancommands::hooks().showLobbyScreen = [this](TOZKApplication&, int32_t mode) { lobbyScreens.push_back(mode); };
        lancommands::hooks().createLobbyClient = [this](TOZKApplication&, int32_t mode) { lobbyClients.push_back(mode); };
        // The search's frames: real time for the system to move the bytes, the fake clock on.
        udpnet::setFrameRunner([this] {
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::pollSockets();
            if (udpnet::listenerWirePort() == netports::kLanSearchPort) searchListened = true;
            if (onFrame) onFrame();
            clock.advance(10);
            return true;
        });
    }
    void TearDown() override {
        app->eventHandler = nullptr;
        udpnet::setFrameRunner(nullptr);
        udpnet::stopUDP();
        udpnet::impl() = udpnet::TMyUDPImpl();
        udpnet::lanSearchRunning = 0;
        lobby::freeClient();
        netz::freeSession();
        netscreen::uninstall();
        lancommands::reset();
        nethooks::hooks() = nethooks::Hooks();
        netgame::setScreen(netgame::RulesScreen());
        netgame::setSpecialRulesDialogs(netgame::SpecialRulesDialogs());
        catalog::seams().zzRuleCheck = nullptr;
        catalog::seams().dokoRuleCheck = nullptr;
        dispatcher::commands().network = nullptr;
        cg.gameType = 0;
        cg.quickStart = 0;
        ShellTest::TearDown();
    }

    // An activation as the dispatcher hands it on, the way a click reaches it.
    void press(int32_t d, int32_t e) { dispatcher::FormMouseWheelDown(*app, d, e); }
    std::string stateCaption() { return caption(catalog::di_teilnehmen, teilnehmen.state); }
    void typeAddress(const std::string& text) { app->setCaption(catalog::di_teilnehmen, teilnehmen.hostEdit, text, 0); }
    std::string addressField() { return caption(catalog::di_teilnehmen, teilnehmen.hostEdit); }
    void typeName(const std::string& name) {
        app->setCaption(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit, name, 0);
    }
    // A rules string of the product game for two players under a game name.
    static std::string rules(const std::string& name) {
        return std::string("13000011") + "300" + "400" + "500500500500500500" + name;
    }
};

// --- The new-game menu ------------------------------------------------------------------------------------

TEST_F(LanMenus, NetzwerkspielIsOfferedExactlyForLandedGamesWithNetworkOptions) {
    romme::registerRoles();
    hearts::registerRoles();
    struct Case {
        int32_t game;
        bool offered;
    };
    // Skat has network options but is not in this program here; Hearts is, without options.
    const Case cases[] = {{gameid::kZibZib, true},   {gameid::kSkat, false},  {gameid::kRomme, true},
                          {gameid::kGinRummy, true}, {gameid::kHearts, false}, {gameid::kWar, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        cg.gameType = static_cast<uint8_t>(c.game);
        app->closeDialog(catalog::di_neuesspiel);
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(shown(catalog::di_neuesspiel));
        EXPECT_EQ(enabled(catalog::di_neuesspiel, kNetworkEntry), c.offered);
    }
}

TEST_F(LanMenus, NetzwerkspielTakesTheTypedNameAndOpensTheNetworkMenuUnlessAQuickStartAsked) {
    for (int32_t quick : {0, 1}) {
        SCOPED_TRACE(quick);
        app->closeDialog(Unit1::di_netzmenue);
        lobbyClients.clear();
        app->throttleOff = 0;
        cg.gs.tutorialActive = 1;
        cg.internetGame = 1;
        cg.quickStart = static_cast<uint8_t>(quick);
        typeName("Annemarie Beatrix Charlotte Dorothea");
        menus::onMenuDialog(*app, catalog::di_neuesspiel, kNetworkEntry);
        EXPECT_EQ(app->throttleOff, 1) << "network play runs on in the background";
        EXPECT_EQ(cg.gs.tutorialActive, 0);
        EXPECT_EQ(cg.internetGame, 0);
        EXPECT_EQ(s->ownPlayerName, "Annemarie Beatrix Charlotte Doro") << "at most 32 characters";
        EXPECT_EQ(lobbyClients, std::vector<int32_t>{1}) << "the lobby client in its LAN mode";
        EXPECT_EQ(shown(Unit1::di_netzmenue), quick == 0);
    }
}

// --- The network menu and the host dialog -----------------------------------------------------------------

TEST_F(LanMenus, TheNetworkMenuOpensTheJoinDialogResetOrTheHostDialogPrepared) {
    const int32_t m = Unit1::di_netzmenue, join = catalog::di_teilnehmen, host = catalog::di_einleiten;
    app->showDialog(m);
    press(m, kMenuBack);
    EXPECT_FALSE(shown(m));

    // "Teilnehmen": the panel as before any search.
    app->setElementEnabled(join, teilnehmen.connect, 0);
    app->setCaption(join, teilnehmen.state, "kaputt", 0);
    press(m, kMenuJoin);
    EXPECT_TRUE(shown(join));
    EXPECT_EQ(stateCaption(), app->getFragment("f_feldleer"));
    EXPECT_TRUE(enabled(join, teilnehmen.connect));

    // "Einleiten": a game name from the first 21 characters of the player's name.
    typeName("Annemarie Beatrix Charlotte");
    press(m, kMenuHost);
    ASSERT_TRUE(shown(host));
    EXPECT_EQ(caption(host, einleiten.nameEdit), "Spiel von Annemarie Beatrix Cha im Netz");
    EXPECT_EQ(caption(host, 1), "Neues Netzwerkspiel einleiten");
    const TOZKElement& field = *app->element(host, einleiten.nameEdit);
    EXPECT_EQ(field.visibleRows, 28);
    EXPECT_EQ(field.visibleChars, 24);
    EXPECT_EQ(field.TopIndex, 0);
    EXPECT_EQ(caption(host, einleiten.nameEdit - 1), app->getFragment("f_bittespielname"));
    EXPECT_EQ(caption(host, einleiten.nameEdit - 2), "Name:");
    // Only the internet lobby asks for a gender, a private area and its password.
    for (int32_t e : {einleiten.colourList, einleiten.colourList + 1, einleiten.privateBox, einleiten.help,
                      einleiten.passwordEdit, einleiten.passwordEdit - 1})
        EXPECT_EQ(app->element(host, e)->visible, 0) << e;

    // A quick start prepares the dialog but leaves it to the lobby screen.
    app->closeDialog(host);
    cg.quickStart = 1;
    press(m, kMenuHost);
    EXPECT_FALSE(shown(host));
}

TEST_F(LanMenus, TheHostDialogsOkOpensTheHostedGameAndItsQuestionMarkExplains) {
    const int32_t host = catalog::di_einleiten;
    app->showDialog(host);
    press(host, einleiten.help);
    // Message 33 (the headless catalogue has no box of its own: the window system's shows it).
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_NE(ws.boxes[0].first.find("Passwort"), std::string::npos) << ws.boxes[0].first;
    EXPECT_TRUE(shown(host));

    s->ownPlayerName = "Anna";
    app->setCaption(host, einleiten.nameEdit, "Spiel von Anna im Netz", 0);
    press(host, einleiten.ok);
    // The name the host typed is the name the searchers' list shows.
    EXPECT_EQ(s->gameName, "Spiel von Anna im Netz");
    EXPECT_FALSE(shown(host));
    EXPECT_EQ(s->isHost, 1) << "this machine hosts";
    EXPECT_EQ(s->seats[s->ownSeat].name, "Anna");
    EXPECT_TRUE(shown(catalog::di_netzwerkspiel)) << "the session screen";
    EXPECT_EQ(udpnet::listenerWirePort(), netports::kLanHostPort) << "searchers find it";
    s->closeHost();
}

TEST_F(LanMenus, TheHostDialogsZurueckPutsAnActiveLobbyBackInItsRoom) {
    const int32_t host = catalog::di_einleiten;
    THTTPServer* lobby = lobby::createClient(true, "", "");
    for (uint8_t state : {static_cast<uint8_t>(lsNotConnected), static_cast<uint8_t>(lsInGame)}) {
        SCOPED_TRACE(static_cast<int>(state));
        lobby->state = state;
        lobby->previousState = lsConnected;
        app->showDialog(host);
        press(host, einleiten.back);
        EXPECT_FALSE(shown(host));
        EXPECT_EQ(lobby->state, state == lsNotConnected ? lsNotConnected : lsInRoom);
        EXPECT_EQ(lobby->previousState, state == lsNotConnected ? lsConnected : 0);
        EXPECT_EQ(s->isHost, 0);
    }
}

// In a relayed game every element of the host dialog first brings back the lobby screen's second
// button (the way to the own game there).
TEST_F(LanMenus, TheHostDialogInARelayedGameShowsTheLobbysSecondButton) {
    const int32_t host = catalog::di_einleiten, lobbyScreen = Unit1::di_internetspiel;
    const int32_t button = catalog::internetspiel.button2;
    ASSERT_TRUE(app->isElement(lobbyScreen, button));
    for (bool relay : {false, true}) {
        SCOPED_TRACE(relay);
        nethooks::hooks().isRelayed = [relay](TNetz&) { return relay; };
        app->setElementVisible(lobbyScreen, button, 0);
        app->showDialog(host);
        press(host, einleiten.back);
        EXPECT_EQ(app->element(lobbyScreen, button)->visible != 0, relay);
        EXPECT_FALSE(shown(host));
    }
}

// --- The join dialog ------------------------------------------------------------------------------------

// An empty field searches the local network (the searcher's listener on 1235), and connects to
// nothing; nothing found is error 103 on the panel, or the lobby screen 13 in a quick start.
TEST_F(LanMenus, AnEmptyAddressSearchesAndNothingFoundSaysSo) {
    const int32_t join = catalog::di_teilnehmen;
    for (int32_t quick : {0, 1}) {
        SCOPED_TRACE(quick);
        cg.quickStart = static_cast<uint8_t>(quick);
        lobbyScreens.clear();
        searchListened = false;
        app->showDialog(join);
        typeAddress("");
        app->setChecked(catalog::di_netzwerkspiel, catalog::netzwerkspiel.ready, 0);
        std::string during;
        onFrame = [&] { during = stateCaption(); };
        const uint32_t start = clock.ticks();
        press(join, teilnehmen.connect);
        EXPECT_TRUE(searchListened) << "the UDP search ran";
        EXPECT_EQ(during, app->getFragment("f_netzscan"));
        EXPECT_GE(clock.ticks() - start, 3000u) << "with no answer the search takes its whole time";
        EXPECT_EQ(s->isClient, 0) << "no connection";
        EXPECT_TRUE(app->isChecked(catalog::di_netzwerkspiel, catalog::netzwerkspiel.ready)) << "ready to start";
        EXPECT_EQ(stateCaption(), app->getFragment("f_103"));
        EXPECT_TRUE(enabled(join, teilnehmen.connect)) << "the panel takes the next try";
        EXPECT_FALSE(shown(catalog::di_netzspiele));
        EXPECT_EQ(lobbyScreens, quick ? std::vector<int32_t>{13} : std::vector<int32_t>{});
    }
}

// A game found fills the list, its first row chosen; its "!Teilnehmen" puts the host's address
// with the blank that marks a pick into the field and connects there, leaving the field empty.
TEST_F(LanMenus, AGameFoundIsListedAndJoinedFromTheList) {
    const int32_t join = catalog::di_teilnehmen, list = catalog::di_netzspiele;
    AnsweringHost other;
    ASSERT_TRUE(other.open());
    other.rules = rules("Runde bei Bert");
    onFrame = [&] {
        if (udpnet::listenerWirePort() == netports::kLanSearchPort) other.answer();
    };
    // The host's session listener, where a connection to the session port goes.
    platform::TcpServer server;
    ASSERT_TRUE(server.open("127.0.0.1", 0));
    netports::noteSessionListener(server.port(), true);

    app->showDialog(join);
    typeAddress("");
    const uint32_t start = clock.ticks();
    press(join, teilnehmen.connect);
    EXPECT_LT(clock.ticks() - start, 3000u) << "an answer ends the search at half its time";
    ASSERT_TRUE(shown(list));
    ASSERT_EQ(lancommands::foundAddresses(), std::vector<std::string>{"127.0.0.1"});
    ASSERT_EQ(app->element(list, netzspiele.list)->Stringscount, 1);
    EXPECT_EQ(app->getListEntry(list, netzspiele.list, 1).rfind("Zib Zib: Runde bei Bert (1/2", 0), 0u)
        << app->getListEntry(list, netzspiele.list, 1);
    EXPECT_EQ(app->getSelIndex(list, netzspiele.list), 1);
    EXPECT_EQ(app->getTopIndex(list, netzspiele.list), 0);
    EXPECT_EQ(s->isClient, 0);

    onFrame = nullptr;
    press(list, netzspiele.join);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(addressField(), "") << "the picked address leaves the field";
    EXPECT_EQ(s->isClient, 1) << "connecting to the host";
    EXPECT_EQ(stateCaption(), app->getFragment("f_verbindunghs") + " 127.0.0.1..");
    netports::noteSessionListener(server.port(), false);
    s->closeClient();
}

// A typed address connects at once, no search, and stays in the field.
TEST_F(LanMenus, ATypedAddressConnectsWithoutASearch) {
    platform::TcpServer server;
    ASSERT_TRUE(server.open("127.0.0.1", 0));
    netports::noteSessionListener(server.port(), true);
    app->showDialog(catalog::di_teilnehmen);
    typeAddress("127.0.0.1");
    press(catalog::di_teilnehmen, teilnehmen.connect);
    EXPECT_FALSE(searchListened);
    EXPECT_EQ(s->isClient, 1);
    EXPECT_EQ(addressField(), "127.0.0.1");
    netports::noteSessionListener(server.port(), false);
    s->closeClient();
}

// "Zurück" while the search runs (the dialog's element pressed in one of its frames) ends it.
TEST_F(LanMenus, ZurueckEndsARunningSearchAndClosesTheDialog) {
    const int32_t join = catalog::di_teilnehmen;
    app->showDialog(join);
    typeAddress("");
    onFrame = [&] {
        if (frames == 20) press(join, teilnehmen.back);
    };
    const uint32_t start = clock.ticks();
    press(join, teilnehmen.connect);
    EXPECT_LT(clock.ticks() - start, 1000u) << "the search ended early";
    EXPECT_FALSE(shown(join));
    EXPECT_EQ(udpnet::lanSearchRunning, 0);
}

TEST_F(LanMenus, TheListsAbbruchResetsThePanelAndItsEinleitenLeadsToTheLobbyScreen) {
    const int32_t join = catalog::di_teilnehmen, list = catalog::di_netzspiele;
    app->showDialog(join);
    netgame::showLanScan(false);
    app->showDialog(list);
    press(list, netzspiele.cancel);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(stateCaption(), app->getFragment("f_feldleer"));
    EXPECT_TRUE(enabled(join, teilnehmen.connect));

    app->showDialog(list);
    press(list, netzspiele.host);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(lobbyScreens, std::vector<int32_t>{13});
}

// --- The address box ----------------------------------------------------------------------------------------

TEST_F(LanMenus, TheAddressBoxTellsTheHostsAddressAndAClientNoInternetAddress) {
    const int32_t ip = catalog::netzwerkspiel.ipButton;
    // The host: the name and address its players reach it by.
    s->isHost = 1;
    s->ownSeat = 1;
    netcommands::onSessionScreen(*app, ip);
    std::string own, name;
    NetworkServicesX::getLocalAddress(own);
    NetworkServicesX::getHostNameOf(own, name);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->shown()[0].caption, "IP");
    EXPECT_EQ(boxes->texts()[0],
              app->getFragment("f_lochost") + ": " + name + "\r" + app->getFragment("f_locip") + ": " + own);

    // A client, even with a lobby that could tell an internet address: its own end only.
    s->isHost = 0;
    platform::TcpServer server;
    ASSERT_TRUE(server.open("127.0.0.1", 0));
    ASSERT_TRUE(s->createClient(server.port(), "127.0.0.1", false));
    lobby::createClient(true, "", "")->state = lsConnected;
    boxes->clear();
    netcommands::onSessionScreen(*app, ip);
    ASSERT_EQ(boxes->count(), 1u) << "no lobby request either";
    const std::string text = boxes->texts()[0];
    EXPECT_EQ(text.find(app->getFragment("f_internetip")), std::string::npos) << text;
    EXPECT_EQ(text.rfind(app->getFragment("f_lochost") + ": " + platform::localHostName() + "\r", 0), 0u) << text;
    s->closeClient();
}

}  // namespace

namespace {

// A key pressed during a network game opens the chat line with the typing in its field: the
// letters typed next are the chat text.
TEST_F(LanMenus, TheChatLineTakesTheLettersTypedRightAfterItOpens) {
    netgame::openChatInput();
    ASSERT_TRUE(shown(catalog::di_chatpanel));
    for (char c : std::string("Hallo")) app->charTyped(static_cast<uint8_t>(c));
    EXPECT_EQ(caption(catalog::di_chatpanel, catalog::chatpanel.edit), "Hallo");
}

// --- Leaving the join dialog ------------------------------------------------------------------------------

// The session's step as the program runs it while a client connects, the clock moving on by half
// a second a step, until the condition holds (capped by the test patience).
bool stepJoinUntil(platform::FakeClock& clock, TNetz& session, const std::function<bool()>& done) {
    uint32_t frame = 0;
    return nettest::pollSocketsUntil([&] {
        session.poll(++frame);
        clock.advance(500);
        return done();
    });
}

// A host that refuses the join, or that never answers it (a game that runs on and reads no
// joiner), leaves the panel with its text and both buttons usable, never at "Connecting to ..".
TEST_F(LanMenus, AJoinThatIsRefusedOrNotAnsweredEndsWithItsText) {
    struct Case {
        const char* what;
        int answer;  // the JOINRESP result the host sends, 0 for none
        const char* text;
    };
    const Case cases[] = {
        {"game running", 3, "f_4"},
        {"no seat free", 2, "f_2"},
        {"no answer", 0, "f_104"},
    };
    const int32_t join = catalog::di_teilnehmen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nettest::RawHost host;
        ASSERT_TRUE(host.open());
        netports::noteSessionListener(host.server.port(), true);
        app->showDialog(join);
        typeAddress("127.0.0.1");
        const uint32_t start = clock.ticks();
        press(join, teilnehmen.connect);
        ASSERT_EQ(s->isClient, 1);
        EXPECT_EQ(stateCaption(), app->getFragment("f_verbindunghs") + " 127.0.0.1..");
        EXPECT_TRUE(enabled(join, teilnehmen.back)) << "the way out stays open while connecting";
        ASSERT_TRUE(host.waitFor(0, JOINREQ));
        if (c.answer != 0) {
            TNetzRecord r;
            netrecord::initRecord(r, "<host>");
            r.kind = JOINRESP;
            r.destination = ndSeat;
            r.sub = static_cast<uint8_t>(c.answer);
            ASSERT_TRUE(lobbycs::sendRecord(r, *host.connections[0]));
        }
        const std::string connecting = stateCaption();
        ASSERT_TRUE(stepJoinUntil(clock, *s, [&] { return stateCaption() != connecting; }))
            << "still " << stateCaption();
        EXPECT_EQ(stateCaption(), app->getFragment(c.text));
        if (c.answer == 0) EXPECT_GE(clock.ticks() - start, 10000u) << "the host had its time to answer";
        EXPECT_EQ(s->isClient, 0) << "the connection ended";
        EXPECT_TRUE(enabled(join, teilnehmen.connect)) << "the panel takes the next try";
        EXPECT_TRUE(enabled(join, teilnehmen.back));
        EXPECT_TRUE(shown(join));
        EXPECT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts().front() : std::string());
        netports::noteSessionListener(host.server.port(), false);
    }
}

// "Zurück" and Escape leave the dialog while the connection waits for the host, and end it: no
// text or box of that connection comes later.
TEST_F(LanMenus, ZurueckAndEscapeLeaveTheDialogWhileConnecting) {
    const int32_t join = catalog::di_teilnehmen;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Zurück");
        nettest::RawHost host;
        ASSERT_TRUE(host.open());
        netports::noteSessionListener(host.server.port(), true);
        app->showDialog(join);
        typeAddress("127.0.0.1");
        press(join, teilnehmen.connect);
        ASSERT_EQ(s->isClient, 1);
        ASSERT_TRUE(host.waitFor(0, JOINREQ));
        ASSERT_EQ(app->currentDialog, join);
        if (escape)
            keys::keyDown(*app, 27);
        else
            press(join, teilnehmen.back);
        EXPECT_FALSE(shown(join));
        EXPECT_EQ(s->isClient, 0) << "the connection ended";
        // Past the time a host has to answer: nothing of that connection shows up.
        const uint32_t until = clock.ticks() + 12000;
        ASSERT_TRUE(stepJoinUntil(clock, *s, [&] { return clock.ticks() >= until; }));
        EXPECT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->texts().front() : std::string());
        EXPECT_EQ(s->isClient, 0);
        netports::noteSessionListener(host.server.port(), false);
    }
}

}  // namespace
