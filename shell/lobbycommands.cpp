#include "shell/lobbycommands.h"

#include <string>

#include "controller/central.h"
#include "framework/ozkapp.h"
#include "net/httpserver.h"
#include "net/netevents.h"
#include "net/nethooks.h"
#include "net/netz.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/dispatcher.h"
#include "shell/display.h"
#include "shell/lancommands.h"
#include "shell/lobbyscreens.h"
#include "shell/menus.h"
#include "shell/netscreen.h"
#include "shell/tavoshare.h"

namespace lobbycommands {

namespace {

THTTPServer* L() { return lobby::client(); }

std::string text(TOZKApplication& app, int32_t d, int32_t e) {
    return app.isElement(d, e) ? app.getCaptionText(d, e) : std::string();
}

bool relayed() {
    TNetz* s = netz::session();
    return s && nethooks::hooks().isRelayed && nethooks::hooks().isRelayed(*s);
}

// "OK" on the welcome: the player's name goes to the session, and the rooms come.
void confirmWelcome(TOZKApplication& app) {
    THTTPServer* lobby = L();
    TNetz* session = netz::session();
    const int32_t d = catalog::di_einleiten;
    const catalog::HostElements& h = catalog::einleiten;
    // 1. The lobby steps from its welcome to the rooms.
    app.closeDialog(d);
    if (session) netgame::onNetEvent(*session, netgame::kEventLobbyBack, "");
    // 2. The name and its colour for the session screen, a picture with it.
    std::string name = text(app, d, h.nameEdit);
    const int32_t screen = catalog::di_netzwerkspiel;
    if (app.isElement(screen, catalog::netzwerkspiel.nameEdit)) app.setCaption(screen, catalog::netzwerkspiel.nameEdit, name, 0);
    if (app.isElement(d, h.colourList) && app.isElement(screen, catalog::netzwerkspiel.colourList))
        app.setTopIndex(screen, catalog::netzwerkspiel.colourList, app.getTopIndex(d, h.colourList));
    netgame::pickRandomAvatar();
    // 3. In the private area the name carries the password, so that its players know each other.
    const bool privateArea = lobby && lobby->isPrivateArea();
    if (privateArea) {
        std::string word = text(app, d, h.passwordEdit);
        if (word.size() < 10) word.resize(10, ' ');
        name += "<" + word + ">";
    }
    // 4.
    if (session) session->ownPlayerName = name.substr(0, 32);
    // 5. The private area has one room; otherwise the rooms are listed.
    if (!lobby) return;
    if (privateArea) {
        lobby->requestRoomList(true);
        lobby->enterRoom(0);
    } else {
        lobby->onLobbyCommand(3);
    }
}

}  // namespace

void createLobbyClient(TOZKApplication& app) {
    lobby::createClient(false, tavoshare::lobbyBase(), app.args.empty() ? std::string() : app.args[0]);
}

void onInternetGame(TOZKApplication& app) {
    // Only the quick start's "Internet Game" finds its game through the lobby panel; the
    // new-game menu's entry shows the lobby's own screens.
    if (!cg.quickStart) cg.lobbyPanel = 0;
    app.throttleOff = 1;
    cg.gs.tutorialActive = 0;
    cg.internetGame = 1;
    if (TNetz* session = netz::session())
        session->ownPlayerName = text(app, catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit).substr(0, 32);
    createLobbyClient(app);
    lobbyscreens::setApplication(&app);
    netscreen::setApplication(&app);
    if (THTTPServer* lobby = L()) lobby->connect();
}

void onLobbyDialog(TOZKApplication& app, int32_t e) {
    (void)app;
    THTTPServer* lobby = L();
    if (!lobby) return;
    const catalog::LobbyElements& l = catalog::internetspiel;
    if (e == l.back) lobby->goBack();
    if (e == l.button1) lobby->onLobbyCommand(1);
    if (e == l.button2) lobby->onLobbyCommand(2);
    if (e == l.button3) lobby->onLobbyCommand(3);
}

bool onHostDialog(TOZKApplication& app, int32_t e) {
    THTTPServer* lobby = L();
    const catalog::HostElements& h = catalog::einleiten;
    // A relayed game brings the own-game button back.
    if (relayed() && app.isElement(Unit1::di_internetspiel, catalog::internetspiel.button2))
        app.setElementVisible(Unit1::di_internetspiel, catalog::internetspiel.button2, 1);
    if (!lobby) return false;
    const bool welcome = lobby->state == lsWelcome;
    if (e == h.ok && welcome) {
        confirmWelcome(app);
        return true;
    }
    if (e == h.back && welcome) {
        app.closeDialog(catalog::di_einleiten);
        lobby->disconnect(false, "");
        return true;
    }
    if (e == h.back && lobby->isActive()) {
        app.closeDialog(catalog::di_einleiten);
        lobby->state = lsInRoom;
        lobby->previousState = lsNotConnected;
        return true;
    }
    return false;
}

void onLobbyListDoubleClick(TOZKApplication& app) {
    const int32_t d = Unit1::di_internetspiel, list = catalog::internetspiel.list;
    THTTPServer* lobby = L();
    if (!lobby || !cg.internetGame || !app.isElement(d, list)) return;
    if (app.element(d, list)->Stringscount < 1 || app.getSelIndex(d, list) < 1) return;
    lobby->onLobbyCommand(1);
}

void followNetworkEntry(TOZKApplication& app) {
    const int32_t d = catalog::di_neuesspiel;
    const int32_t network = lobbyscreens::kNewGameNetworkEntry, internet = lobbyscreens::kNewGameInternetEntry;
    if (app.isElement(d, network) && app.isElement(d, internet))
        app.setElementEnabled(d, internet, app.isElementEnabled(d, network));
}

void install() {
    dispatcher::Commands& c = dispatcher::commands();
    dispatcher::Command network = c.network;
    c.network = [network](TOZKApplication& app, int32_t d, int32_t e) {
        lobbyscreens::setApplication(&app);
        if (d != 0 && d == Unit1::di_internetspiel) return onLobbyDialog(app, e);
        if (d != 0 && d == catalog::di_einleiten && onHostDialog(app, e)) return;
        if (network) network(app, d, e);
    };
    dispatcher::Command menusAndRules = c.menusAndRules;
    c.menusAndRules = [menusAndRules](TOZKApplication& app, int32_t d, int32_t e) {
        if (d != 0 && d == catalog::di_neuesspiel && e == lobbyscreens::kNewGameInternetEntry)
            return onInternetGame(app);
        if (menusAndRules) menusAndRules(app, d, e);
    };
    dispatcher::Command quickStart = c.quickStart;
    c.quickStart = [quickStart](TOZKApplication& app, int32_t d, int32_t e) {
        const menus::QuickStartElements q = menus::quickStartElements(app);
        if (e != 0 && e == q.start) {
            lobbyscreens::setApplication(&app);
            const int32_t mode = display::chosenEntry(app, catalog::di_neuesspiel2, q.modeList);
            // The quick start's internet game goes through the lobby panel: its steps greet,
            // enter the first room and join a game with a free seat or open the own one.
            cg.lobbyPanel = mode == 6 ? 1 : 0;
            if (mode == 6) return app.activateElement(catalog::di_neuesspiel, lobbyscreens::kNewGameInternetEntry);
            if (mode == 7) return tableview::showLobbyScreen(11);
        }
        if (quickStart) quickStart(app, d, e);
    };
    c.lobbyListDoubleClick = [](TOZKApplication& app) { onLobbyListDoubleClick(app); };
    // The LAN menus make the lobby client and show its screens through these.
    lancommands::Hooks& lan = lancommands::hooks();
    lan.createLobbyClient = [](TOZKApplication& app, int32_t modeWord) {
        createLobbyClient(app);
        if (THTTPServer* lobby = L()) lobby->modeWord = modeWord;
    };
    lan.showLobbyScreen = [](TOZKApplication& app, int32_t mode) {
        lobbyscreens::setApplication(&app);
        tableview::showLobbyScreen(mode);
    };
    lan.networkEntryChanged = [](TOZKApplication& app) { followNetworkEntry(app); };
    auto afterInit = c.afterInit;
    c.afterInit = [afterInit](TOZKApplication& app) {
        if (afterInit) afterInit(app);
        lobbyscreens::install(app);
        followNetworkEntry(app);
    };
}

}  // namespace lobbycommands
