// The player's side of the lobby: the welcome text, the rooms, the games of a room, joining and
// announcing games, going back step by step, leaving the server, the presence and the status
// panel. What it shows goes through the lobby's services (the shell's dialogs in the program).
#include <algorithm>

#include "core/base/msgbox.h"
#include "core/base/textseam.h"
#include "net/httpserver.h"
#include "net/lansearch.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/clock.h"

namespace {

const LobbyServices& S() { return lobby::services(); }

std::string fragment(const char* key) { return textseam::getFragment(key); }

bool lobbyPanel() { return S().isLobbyPanel ? S().isLobbyPanel() : false; }

bool relayed() { return S().isRelayed && S().isRelayed(); }

void showLobby() {
    if (S().showLobby) S().showLobby();
}

void setLobbyText(const std::string& text) {
    if (S().setLobbyText) S().setLobbyText(text);
}

void setButton(int32_t button, const std::string& caption, bool shown, bool enabled) {
    if (S().setButton) S().setButton(button, caption, shown, enabled);
}

void layout(int32_t mode) {
    if (S().layoutLobbyScreen) S().layoutLobbyScreen(mode);
}

void closeStatusPanel() {
    if (S().closeStatus) S().closeStatus();
}

// A listing request: the state shows it while it runs, and comes back unless something else
// (the player going back, the server left) changed it meanwhile.
struct Listing {
    THTTPServer& lobby;
    bool on = false;
    Listing(THTTPServer& l, bool quiet) : lobby(l) {
        if (quiet && !lobby.isIdle()) return;
        if (lobby.state != lsListing) lobby.previousState = lobby.state;
        lobby.state = lsListing;
        on = true;
    }
    void end() {
        if (on && lobby.state == lsListing) lobby.state = lobby.previousState;
        on = false;
    }
    ~Listing() { end(); }
};

}  // namespace

std::string THTTPServer::welcomeText() const {
    std::string text = fragment("f_willkommen") + serverText + "\".";
    if (serverMessage.empty()) return text + "\r" + fragment("f_spielernamen");
    return text + " \r" + serverMessage + "\r" + fragment("f_spielernamen");
}

bool THTTPServer::isPrivateArea() const {
    return S().privateBoxTicked && S().privateBoxTicked() && S().password && !S().password().empty();
}

std::string THTTPServer::privateTag() const {
    if (!isPrivateArea()) return "";
    std::string word = S().password();
    if (word.size() < 10) word.resize(10, ' ');
    return "!" + word;
}

int32_t THTTPServer::probeWaitMs(int32_t games) {
    if (games <= 3) return 1800;
    if (games <= 6) return 1600;
    if (games <= 10) return 1400;
    if (games <= 15) return 1200;
    return 1000;
}

void THTTPServer::showStatus(const std::string& text) {
    if (S().showStatus) S().showStatus(text);
}

void THTTPServer::showStatusIfAny(const std::string& text) {
    if (!text.empty()) showStatus(text);
}

// --- Rooms --------------------------------------------------------------------------------------------

void THTTPServer::requestRoomList(bool quiet) {
    refreshTick = platform::ticks();
    Listing listing(*this, quiet);
    const std::string url = serverAddress + "?ACTION=GET_ROOMLIST" + querySuffix();
    std::string answer;
    if (quiet) {
        setLobbyText(fragment("f_raumakt"));
        answer = request(url, lcGetRoomList, 2, "");
    } else {
        answer = request(url, lcGetRoomList, 1, fragment("f_raumlesen"));
    }
    if (done)
        parseList(roomList, answer);
    else
        roomList.valid = 0, roomList.count = 0;
    listing.end();
}

void THTTPServer::showRooms(bool focus) {
    if (state <= lsClosing) return;
    if (!lobbyPanel()) showLobby();
    // A list that failed to come shows no rows under the captions it had.
    if (!roomList.valid && S().setLobbyRows) S().setLobbyRows({});
    if (roomList.valid) {
        std::vector<std::string> rows;
        for (int32_t i = 1; i <= roomList.count; ++i) {
            const TLobbyEntry& r = roomList.entries[i];
            rows.push_back(r.shortText.empty() ? r.name + "|" + r.text + "||"
                                               : r.name + "|" + r.shortText + "|" + r.text + "|");
        }
        if (S().setLobbyRows) S().setLobbyRows(rows);
        setLobbyText(fragment("f_raeume") + serverText + ":");
        setButton(1, fragment("f_raumbetreten"), true, true);
        setButton(2, "", false, true);
        setButton(3, fragment("f_aktualisieren"), true, true);
        if (focus && S().selectFirstRow) S().selectFirstRow();
        if (lobbyPanel()) layout(2);
    }
    if (S().fitButtons) S().fitButtons();
}

void THTTPServer::enterRoom(int32_t index) {
    if (!roomList.valid || index < 0 || index >= roomList.count) return;
    const TLobbyEntry& room = roomList.entries[index + 1];
    roomNumber = room.first;
    roomName = room.name;
    if (TNetz* session = netz::session()) session->roomNumber = roomNumber;
    requestGameList(false);
    state = lsInRoom;
}

// --- Games --------------------------------------------------------------------------------------------

void THTTPServer::requestGameList(bool quiet) {
    refreshTick = platform::ticks();
    Listing listing(*this, quiet);
    const std::string url =
        serverAddress + "?ACTION=GET_GAMELIST&PARAM1=" + std::to_string(roomNumber) + privateTag() + querySuffix();
    std::string answer;
    if (quiet) {
        setLobbyText(fragment("f_spieleakt"));
        answer = request(url, lcGetGameList, 2, "");
    } else {
        answer = request(url, lcGetGameList, 1, fragment("f_spiellist"));
    }
    listing.end();
    if (done)
        parseList(gameList, answer);
    else
        gameList.valid = 0, gameList.count = 0;
    showGames(!quiet);
}

void THTTPServer::showGames(bool focus) {
    if (state <= lsClosing) return;
    showLobby();
    if (!gameList.valid) {
        if (S().setLobbyRows) S().setLobbyRows({});
        return;
    }
    const bool relay = relayed();
    // 1. Outside a relay every listed host is asked what it runs.
    if (!relay) {
        descriptions.clear();
        addresses.clear();
        hosts.clear();
        for (int32_t i = 1; i <= gameList.count; ++i) hosts.push_back(gameList.entries[i].name);
        showStatus(fragment("f_spiellist"));
        Listing listing(*this, false);
        const int32_t wait = probeWaitMs(gameList.count);
        if (S().probeHosts)
            S().probeHosts(descriptions, addresses, hosts, wait);
        else
            netgame::probeLanHosts(descriptions, addresses, hosts, wait);
        listing.end();
        closeStatusPanel();
        // The player may have left meanwhile.
        if (state <= lsClosing) return;
    }
    // 2. The rows.
    std::vector<std::string> rows;
    for (int32_t i = 1; i <= gameList.count; ++i) {
        const TLobbyEntry& g = gameList.entries[i];
        if (relay) {
            std::string text = g.text;
            std::replace(text.begin(), text.end(), '~', '|');
            rows.push_back(text);
            continue;
        }
        const auto at = std::find(addresses.begin(), addresses.end(), g.name);
        if (at != addresses.end() && static_cast<size_t>(at - addresses.begin()) < descriptions.size())
            rows.push_back(g.name + " " + descriptions[static_cast<size_t>(at - addresses.begin())]);
        else
            rows.push_back(g.name + " (SCHLECHTE/KEINE VERBINDUNG)");
    }
    if (S().setLobbyRows) S().setLobbyRows(rows);
    // 3. The caption and the buttons.
    if (isPrivateArea())
        setLobbyText(fragment("f_spieleprivat") + S().password() + ":");
    else
        setLobbyText(fragment("f_spielevon") + roomName + ":");
    setButton(1, fragment("f_teilnehmen"), true, !rows.empty());
    setButton(2, fragment("f_open"), true, true);
    setButton(3, fragment("f_aktualisieren"), true, true);
    if (focus && S().selectFirstRow) S().selectFirstRow();
    if (S().fitButtons) S().fitButtons();
}

// --- The buttons --------------------------------------------------------------------------------------

void THTTPServer::onLobbyCommand(int32_t button) {
    const int32_t row = S().chosenRow ? S().chosenRow() : 0;
    if (state == lsConnected) {
        if (button == 1) enterRoom(row - 1);
        if (button == 3) {
            requestRoomList(true);
            showRooms(false);
        }
        return;
    }
    if (state != lsInRoom) return;
    if (button == 1) {
        if (!gameList.valid || row < 1 || row > gameList.count) return;
        const TLobbyEntry& game = gameList.entries[row];
        // A room may fix an option: its game must show that choice.
        if (flagLetters.find('Z') != std::string::npos) {
            for (int32_t n = 1; n <= 8; ++n) {
                const int32_t value = netgame::roomFixedValue(flagLetters, n);
                if (value < 0) continue;
                if (game.text.find(netgame::getNetOptionText(n, value)) == std::string::npos) {
                    state = lsNotConnected;
                    if (S().showSessionError)
                        S().showSessionError(11);
                    else if (TNetz* session = netz::session())
                        session->showError(11);
                    state = lsInRoom;
                    return;
                }
                break;
            }
        }
        joinGame(game.name);
    } else if (button == 2) {
        setButton(2, fragment("f_open"), false, true);
        openGame();
    } else if (button == 3) {
        requestGameList(true);
    }
}

void THTTPServer::joinGame(const std::string& host) {
    TNetz* session = netz::session();
    if (session) session->gameName.clear();
    previousState = state;
    state = lsDirectConnecting;
    if (relayed()) {
        std::string text;
        for (int32_t i = 1; i <= gameList.count; ++i)
            if (gameList.entries[i].name == host) text = gameList.entries[i].text;
        const size_t tilde = text.find('~');
        std::string name = tilde != std::string::npos && tilde > 3 ? text.substr(0, tilde) : text;
        name = name.substr(0, 32);
        const std::string status = fragment("f_teilnehmenan") + name + "..";
        disconnect(true, status);
        showStatus(status);
    } else {
        showStatus(fragment("f_verbindenmit") + host + "..");
    }
    if (S().connectTo) S().connectTo(host);
}

void THTTPServer::endDirectConnect() {
    if (!isActive() || state != lsDirectConnecting) return;
    lobby::showMessage(27);
    state = previousState;
    closeStatusPanel();
}

// --- The own game -------------------------------------------------------------------------------------

void THTTPServer::openGame() {
    request(serverAddress + "?ACTION=CREATE&PARAM1=" + std::to_string(roomNumber), lcCreate, 1, fragment("f_einl3"));
    state = lsInGame;
    ownGame = 1;
    if (S().hostOwnGame) S().hostOwnGame();
}

void THTTPServer::sendCreate(bool quiet) {
    request(serverAddress + "?ACTION=CREATE&PARAM1=" + std::to_string(roomNumber), lcCreate, quiet ? 2 : 1, "");
}

void THTTPServer::refreshPresence(bool quiet) {
    refreshTick = platform::ticks();
    if (ownGame && state == lsInGame)
        sendCreate(quiet);
    else
        request(serverAddress + "?ACTION=IPREFRESH", 0, quiet ? 2 : 1, "");
}

// --- Back and away ------------------------------------------------------------------------------------

void THTTPServer::goBack() {
    switch (state) {
        case lsInGame:
        case lsDirectConnecting:
            if (ownGame) {
                request(serverAddress + "?ACTION=CLOSE&PARAM1=1", lcClose, 1, fragment("f_verlassen"));
                ownGame = 0;
            }
            state = lsInRoom;
            showGames(true);
            return;
        case lsInRoom:
            if (isPrivateArea()) {
                state = lsNotConnected;
                disconnect(false, "");
            } else {
                state = lsConnected;
                showRooms(true);
            }
            return;
        case lsNotConnected:
            // Back from a relayed game: the room's games again.
            state = lsInRoom;
            if (S().closeSessionScreens) S().closeSessionScreens();
            requestGameList(false);
            return;
        default:
            disconnect(false, "");
            return;
    }
}

void THTTPServer::disconnect(bool keepPanel, const std::string& text) {
    previousState = state = lsClosing;
    // Nothing to say goodbye to before a server was chosen.
    if (!serverAddress.empty())
        request(serverAddress + "?ACTION=CLOSE", lcClose, 3, text.empty() ? fragment("f_trennen") : text);
    previousState = state = lsNotConnected;
    if (S().hideLobby) S().hideLobby(keepPanel);
}
