#include "shell/lobbyscreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controller/central.h"
#include "core/base/msgbox.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "net/httpserver.h"
#include "net/nethooks.h"
#include "net/netrelay.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/urllauncher.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/menus.h"
#include "shell/netscreen.h"

namespace lobbyscreens {

namespace {

TOZKApplication* theApp = nullptr;

// What the lobby list's width holds side by side.
constexpr int32_t kLobbyColumns = 3;

TOZKApplication* A() { return theApp ? theApp : Unit1::glapp; }
THTTPServer* L() { return lobby::client(); }

bool shown(int32_t d) {
    TOZKApplication* a = A();
    return a && d != 0 && a->isDialog(d) && a->dialog(d)->shown;
}

void showIfHidden(int32_t d) {
    TOZKApplication* a = A();
    if (a && d != 0 && a->isDialog(d) && !a->dialog(d)->shown) a->showDialog(d);
}

void closeIfShown(int32_t d) {
    if (shown(d)) A()->closeDialog(d);
}

void activate(int32_t d, int32_t e) {
    TOZKApplication* a = A();
    if (a && d != 0 && a->isElement(d, e)) a->activateElement(d, e);
}

std::string text(int32_t d, int32_t e) {
    TOZKApplication* a = A();
    return a && d != 0 && a->isElement(d, e) ? a->getCaptionText(d, e) : std::string();
}

void setText(int32_t d, int32_t e, const std::string& value) {
    TOZKApplication* a = A();
    if (a && d != 0 && a->isElement(d, e)) a->setCaption(d, e, value, 0);
}

void visible(int32_t d, int32_t e, bool on) {
    TOZKApplication* a = A();
    if (a && d != 0 && a->isElement(d, e)) a->setElementVisible(d, e, on ? 1 : 0);
}

int32_t lobbyButton(int32_t n) {
    const catalog::LobbyElements& l = catalog::internetspiel;
    return n == 1 ? l.button1 : n == 2 ? l.button2 : n == 3 ? l.button3 : 0;
}

// --- The status panel ----------------------------------------------------------------------------------

void showStatusPanel(const std::string& status) {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_internetinfo;
    if (!a || !a->isDialog(d)) return;
    // The title in font 0.
    a->setCaption(d, 1, std::string(1, '\x19') + "0" + netgame::sessionTitle(), 0);
    if (TOZKElement* title = a->element(d, 1)) title->scale = 1.8f;
    setText(d, catalog::internetInfoText, status);
    showIfHidden(d);
}

}  // namespace

// The session screen may have opened over the panel: closing the panel then only takes it out of
// the chain, so the input stays with the screen in front instead of going back below the panel.
void closeStatusPanel() {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_internetinfo;
    if (!shown(d)) return;
    if (a->currentDialog == d) {
        a->closeDialog(d);
        return;
    }
    TOZKDialog& panel = a->diags.dialogs[d];
    for (int32_t n = 1; n <= a->diags.count; ++n)
        if (n != d && a->diags.dialogs[n].parent == d) a->diags.dialogs[n].parent = panel.parent;
    panel.parent = -1;
    a->hideDialog(d);
}

namespace {

// The lobby panel keeps its status panel up while it searches; once the game's session screen is
// up, the panel would only cover it.
void keepStatusPanel() {
    if (shown(catalog::di_netzwerkspiel))
        closeStatusPanel();
    else
        showIfHidden(catalog::di_internetinfo);
}

// --- The lobby dialog ------------------------------------------------------------------------------------

// The columns a row's "|" fields fill; the empty fields at its end fill none.
int32_t columnsOf(const std::string& row) {
    const size_t end = row.find_last_not_of('|');
    if (end == std::string::npos) return 1;
    return 1 + static_cast<int32_t>(std::count(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(end), '|'));
}

void setRows(const std::vector<std::string>& rows) {
    TOZKApplication* a = A();
    const int32_t d = Unit1::di_internetspiel, list = catalog::internetspiel.list;
    if (!a || !a->isElement(d, list)) return;
    a->resetList(d, list, 0);
    // Rooms and a relay's games come as "|" fields, one a column; a probed game is one line.
    int32_t columns = 1;
    for (const std::string& row : rows) columns = std::max(columns, columnsOf(row));
    a->element(d, list)->pressPointer = static_cast<int16_t>(std::min(columns, kLobbyColumns));
    const int32_t before = a->creationDialog;
    a->setCurrentDialog(d);
    for (const std::string& row : rows) a->_addstring(list, row, 0);
    a->setCurrentDialog(before);
}

void setButton(int32_t n, const std::string& caption, bool on, bool enabled) {
    TOZKApplication* a = A();
    const int32_t d = Unit1::di_internetspiel, e = lobbyButton(n);
    if (!a || !a->isElement(d, e)) return;
    if (!caption.empty()) a->setCaption(d, e, caption, 0);
    // The own game's button waits below the dialog's edge while the rooms show; shown, it takes
    // its place in the row of the other two, where a player can reach it.
    if (n == 2 && on && a->isElement(d, lobbyButton(1))) a->element(d, e)->y = a->element(d, lobbyButton(1))->y;
    a->setElementVisible(d, e, on ? 1 : 0);
    a->setElementEnabled(d, e, enabled ? 1 : 0);
}

void fitButtons() {
    TOZKApplication* a = A();
    const int32_t d = Unit1::di_internetspiel;
    for (int32_t n = 1; n <= 3; ++n)
        if (a && a->isElement(d, lobbyButton(n))) a->fitCaptionScale(d, lobbyButton(n), 0, 1.3f, 0.6f);
}

// The private area's check box and password on the welcome dialog.
bool privateBoxTicked() {
    TOZKApplication* a = A();
    const int32_t d = catalog::di_einleiten, e = catalog::einleiten.privateBox;
    return a && a->isElement(d, e) && a->isChecked(d, e) != 0;
}

std::string password() { return text(catalog::di_einleiten, catalog::einleiten.passwordEdit); }

// "Passwort:" and the password field take input only while the box is ticked.
void syncPrivateArea() {
    TOZKApplication* a = A();
    const catalog::HostElements& h = catalog::einleiten;
    const int32_t d = catalog::di_einleiten;
    if (!a || !a->isElement(d, h.privateBox)) return;
    const uint8_t on = privateBoxTicked() ? 1 : 0;
    for (int32_t e = h.privateBox + 1; e <= h.passwordEdit; ++e)
        if (a->isElement(d, e)) a->setElementEnabled(d, e, on);
}

void connectTo(const std::string& host) {
    setText(catalog::di_teilnehmen, catalog::teilnehmen.hostEdit, " " + host);
    activate(catalog::di_teilnehmen, catalog::teilnehmen.connect);
}

void closeSessionScreens() {
    closeIfShown(catalog::di_zzRegeln);
    closeIfShown(catalog::di_dokoRegeln);
    closeIfShown(catalog::di_netzwerkspiel);
}

bool relayed() {
    TNetz* s = netz::session();
    return s && nethooks::hooks().isRelayed && nethooks::hooks().isRelayed(*s);
}

}  // namespace

void setApplication(TOZKApplication* app) { theApp = app; }
TOZKApplication* application() { return A(); }

void showWelcome() {
    TOZKApplication* a = A();
    THTTPServer* lobby = L();
    const int32_t d = catalog::di_einleiten;
    const catalog::HostElements& h = catalog::einleiten;
    if (!a || !lobby || !a->isElement(d, h.nameEdit)) return;
    // 2. The title, a name of at most 20 characters, no ban left from before.
    a->setCaption(d, 1, textseam::getFragment("f_internetspiel"), 0);
    a->element(d, h.nameEdit)->visibleRows = 20;
    if (TNetz* s = netz::session()) s->banned = 0;
    // 3., 4. The greeting above the name field, the name's label before it.
    setText(d, h.nameEdit - 1, lobby->welcomeText());
    setText(d, h.nameEdit - 2, textseam::isEnglish() || textseam::language() == "fr" ? "*Name:" : "Name:");
    // 5. The name typed for the session; the private area instead of the colour choice.
    setText(d, h.nameEdit, text(catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit));
    visible(d, h.colourList, false);
    visible(d, h.colourList + 1, false);
    for (int32_t e : {h.privateBox, h.privateBox + 1, h.passwordEdit, h.help}) visible(d, e, true);
    if (cg.lobbyPanel)
        tableview::showLobbyScreen(1);
    else
        a->showDialog(d);
}

void install(TOZKApplication& app) {
    theApp = &app;
    LobbyServices s;
    s.showStatus = [](const std::string& status) { showStatusPanel(status); };
    s.closeStatus = [] { closeStatusPanel(); };
    s.keepStatusShown = [] { keepStatusPanel(); };
    s.isLobbyPanel = [] { return cg.lobbyPanel != 0; };
    s.showHelp = [](const std::string& topic) {
        TNetz* session = netz::session();
        if (session && nethooks::hooks().showHelpTopic) nethooks::hooks().showHelpTopic(*session, topic);
    };
    // A link entry: the browser gets the address, and the program ends.
    s.openLinkAndQuit = [](const std::string& address) {
        platform::openUrl(address);
        if (TOZKApplication* a = A()) a->requestQuit();
    };
    s.showWelcome = [] { showWelcome(); };
    s.syncPrivateArea = [] { syncPrivateArea(); };
    s.refreshRooms = [] {
        if (THTTPServer* lobby = L()) {
            lobby->requestRoomList(true);
            lobby->showRooms(false);
        }
    };
    s.refreshGames = [] {
        if (THTTPServer* lobby = L()) lobby->requestGameList(true);
    };
    s.refreshPresence = [] {
        if (THTTPServer* lobby = L()) lobby->refreshPresence(true);
    };
    s.layoutLobbyScreen = [](int32_t mode) { tableview::showLobbyScreen(mode); };
    s.isRelayed = [] { return relayed(); };
    s.showLobby = [] { showIfHidden(Unit1::di_internetspiel); };
    s.hideLobby = [](bool keepPanel) {
        // The server left for good: the lobby panel's steps end with it.
        if (!keepPanel) cg.lobbyPanel = 0;
        if (!shown(Unit1::di_internetspiel)) return;
        if (keepPanel)
            A()->hideDialog(Unit1::di_internetspiel);
        else
            A()->closeDialog(Unit1::di_internetspiel);
    };
    s.setLobbyText = [](const std::string& value) {
        setText(Unit1::di_internetspiel, catalog::internetspiel.status, value);
    };
    s.setLobbyRows = [](const std::vector<std::string>& rows) { setRows(rows); };
    s.chosenRow = [] {
        TOZKApplication* a = A();
        const int32_t d = Unit1::di_internetspiel, list = catalog::internetspiel.list;
        return a && a->isElement(d, list) ? a->getSelIndex(d, list) : 0;
    };
    s.selectFirstRow = [] {
        TOZKApplication* a = A();
        const int32_t d = Unit1::di_internetspiel, list = catalog::internetspiel.list;
        if (!a || !a->isElement(d, list)) return;
        a->setTopIndex(d, list, 0);
        a->setSelIndex(d, list, 1);
    };
    s.setButton = [](int32_t n, const std::string& caption, bool on, bool enabled) {
        setButton(n, caption, on, enabled);
    };
    s.fitButtons = [] { fitButtons(); };
    s.privateBoxTicked = [] { return privateBoxTicked(); };
    s.password = [] { return password(); };
    s.connectTo = [](const std::string& host) { connectTo(host); };
    s.hostOwnGame = [] { activate(Unit1::di_netzmenue, kNetMenuHostEntry); };
    s.closeSessionScreens = [] { closeSessionScreens(); };
    THTTPServer::setServices(s);

    // What the session asks of the lobby (the relay's unit answers whether the lobby is active,
    // the server's port digit and the room letters, and takes the lobby's steps below).
    nethooks::Hooks& h = nethooks::hooks();
    h.endDirectConnect = [](TNetz&) {
        if (THTTPServer* lobby = L()) lobby->endDirectConnect();
    };
    h.isPrivateArea = [](TNetz&) { return L() && L()->isPrivateArea(); };
    h.roomFixedOption = [](TNetz&, std::string* caption, std::string* choice) {
        const std::string letters = L() ? L()->flagLetters : std::string();
        for (int32_t n = 1; n <= 8; ++n) {
            const int32_t value = netgame::roomFixedValue(letters, n);
            if (value < 0) continue;
            if (caption) *caption = netgame::getNetOptionText(n, 0);
            if (choice) *choice = netgame::getNetOptionText(n, value);
            return true;
        }
        return false;
    };
    h.showLobbyScreen = [](TNetz&) {
        closeSessionScreens();
        showIfHidden(Unit1::di_internetspiel);
    };
    netgame::LobbySteps steps;
    steps.goBack = [] {
        if (THTTPServer* lobby = L()) lobby->goBack();
    };
    steps.disconnect = [](bool keepPanel, const std::string& status) {
        if (THTTPServer* lobby = L()) lobby->disconnect(keepPanel, status);
    };
    steps.showRooms = [](bool focus) {
        if (THTTPServer* lobby = L()) lobby->showRooms(focus);
    };
    steps.typedGameName = [](std::string* name) {
        const std::string typed = text(catalog::di_einleiten, catalog::einleiten.nameEdit);
        if (typed.empty()) return false;
        if (name) *name = typed;
        return true;
    };
    netgame::setLobbySteps(steps);
    // The table view draws the lobby dialog itself while its panel is active.
    auto before = app.drawParts.drawnByTableView;
    app.drawParts.drawnByTableView = [before](int32_t d) {
        return tableview::isLobbyPanel(d) || (before && before(d));
    };
}

void uninstall() {
    THTTPServer::setServices(LobbyServices());
    nethooks::Hooks& h = nethooks::hooks();
    h.endDirectConnect = nullptr;
    h.isPrivateArea = nullptr;
    h.roomFixedOption = nullptr;
    h.showLobbyScreen = nullptr;
    netgame::setLobbySteps(netgame::LobbySteps());
    theApp = nullptr;
}

}  // namespace lobbyscreens

namespace tableview {

bool isLobbyPanel(int32_t d) { return cg.lobbyPanel != 0 && d != 0 && d == Unit1::di_internetspiel; }

bool hasFreeSeat(const std::string& row) {
    const size_t slash = row.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= row.size()) return false;
    const char taken = row[slash - 1], offered = row[slash + 1];
    if (taken < '0' || taken > '9' || offered < '0' || offered > '9') return false;
    return taken < offered;
}

void copyLobbyName() {
    using namespace lobbyscreens;
    TOZKApplication* a = application();
    if (!a) return;
    const menus::QuickStartElements q = menus::quickStartElements(*a);
    const std::string name = a->isElement(catalog::di_neuesspiel2, q.nameEdit)
                                 ? a->getCaptionText(catalog::di_neuesspiel2, q.nameEdit)
                                 : std::string();
    // An empty field keeps the name given before: a host without a name is announced as nobody.
    if (!name.empty())
        for (auto [d, e] : {std::pair{catalog::di_einleiten, catalog::einleiten.nameEdit},
                            std::pair{catalog::di_netzwerkspiel, catalog::netzwerkspiel.nameEdit}})
            if (a->isElement(d, e)) a->setCaption(d, e, name, 0);
    const int32_t pictures = catalog::seatPictureLists[0];
    if (a->isElement(catalog::di_neuesspiel2, pictures) &&
        a->isElement(catalog::di_netzwerkspiel, catalog::netOwnPictureList))
        a->setTopIndex(catalog::di_netzwerkspiel, catalog::netOwnPictureList,
                       a->getTopIndex(catalog::di_neuesspiel2, pictures));
}

namespace {

TOZKApplication* app() { return lobbyscreens::application(); }

void press(int32_t d, int32_t e) {
    TOZKApplication* a = app();
    if (a && d != 0 && a->isElement(d, e)) a->activateElement(d, e);
}


void newGameDialogActive() {
    if (TOZKApplication* a = app(); a && a->isDialog(catalog::di_neuesspiel2)) a->currentDialog = catalog::di_neuesspiel2;
}

void closeLobbyConnection() {
    if (THTTPServer* lobby = lobby::client()) lobby->disconnect(false, "");
}

// Mode 3: the first listed game with a free seat is joined; without one the own game opens. A
// reply of two rows without any seat count is the server's message: the lobby is left.
void findGame() {
    TOZKApplication* a = app();
    THTTPServer* lobby = lobby::client();
    const int32_t d = Unit1::di_internetspiel, list = catalog::internetspiel.list;
    if (!a || !lobby || !a->isElement(d, list)) return;
    const int32_t rows = a->element(d, list)->Stringscount;
    int32_t result = 0;
    std::string message;
    for (int32_t r = 1; r <= rows; ++r) {
        const std::string row = a->getListEntry(d, list, r);
        if (row.find('/') == std::string::npos) {
            if (rows == 2) {
                message = a->getListEntry(d, list, 1) + " " + a->getListEntry(d, list, 2);
                result = -1;
            }
            continue;
        }
        if (hasFreeSeat(row)) {
            result = r;
            break;
        }
    }
    if (result == -1) {
        closeLobbyConnection();
        newGameDialogActive();
        std::string shownText;
        for (char c : message)
            if (c != '|') shownText += c;
        msgbox::messageBox(shownText, textseam::getFragment("f_internetspiel"));
    } else if (result == 0) {
        lobby->onLobbyCommand(2);
        press(catalog::di_einleiten, catalog::einleiten.ok);
    } else {
        a->setSelIndex(d, list, result);
        lobby->onLobbyCommand(1);
    }
}

}  // namespace

void showLobbyScreen(int32_t mode) {
    TOZKApplication* a = app();
    if (!a) return;
    switch (mode) {
        case 1:
            copyLobbyName();
            press(catalog::di_einleiten, catalog::einleiten.ok);
            break;
        case 2: {
            const int32_t d = Unit1::di_internetspiel;
            if (a->isElement(d, catalog::internetspiel.list)) a->setSelIndex(d, catalog::internetspiel.list, 1);
            press(d, catalog::internetspiel.button1);
            break;
        }
        case 3:
            findGame();
            break;
        case 4:
            closeLobbyConnection();
            newGameDialogActive();
            break;
        case 11:
            copyLobbyName();
            lobbyscreens::closeStatusPanel();
            press(catalog::di_neuesspiel, lobbyscreens::kNewGameNetworkEntry);
            if (THTTPServer* lobby = lobby::client()) lobby->showStatus(textseam::getFragment("f_netzscan"));
            if (a->isElement(catalog::di_teilnehmen, catalog::teilnehmen.state))
                a->setCaption(catalog::di_teilnehmen, catalog::teilnehmen.state, "", 0);
            press(catalog::di_teilnehmen, catalog::teilnehmen.connect);
            break;
        case 12: {
            lobbyscreens::closeStatusPanel();
            const int32_t d = catalog::di_netzspiele, list = catalog::netzspiele.list;
            if (!a->isElement(d, list)) break;
            if (a->element(d, list)->Stringscount == 1 && hasFreeSeat(a->getListEntry(d, list, 1)))
                press(d, catalog::netzspiele.join);
            else
                a->showDialog(d);
            break;
        }
        case 13:
            lobbyscreens::closeStatusPanel();
            press(Unit1::di_netzmenue, lobbyscreens::kNetMenuHostEntry);
            press(catalog::di_einleiten, catalog::einleiten.ok);
            break;
        default:
            break;
    }
}

}  // namespace tableview
