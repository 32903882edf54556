// The internet lobby's screens in the shell's dialogs: the lobby dialog di_internetspiel, the
// welcome on di_einleiten, the status panel di_internetinfo, the private area; the lobby panel's
// steps (tableview.showLobbyScreen) and the renderer's question whether the table view draws the
// lobby dialog itself.
//
// Usage: lobbyscreens::install(app) once the catalogue is built (the dispatcher's after-init
// step); it fills the lobby client's services and the session's lobby hooks.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace tableview {

// True while the lobby panel is active for the lobby dialog: the renderer does not draw it.
bool isLobbyPanel(int32_t d);
// The quick-start dialog's player name into the game-naming dialog and the session screen, its
// picture choice into the session screen's own picture list.
void copyLobbyName();
// One step of the network and lobby dialogs (modes 1, 2, 3, 4, 11, 12, 13; others do nothing).
void showLobbyScreen(int32_t mode);
// A list row offers a free seat: the digits round its first "/" read taken < offered.
bool hasFreeSeat(const std::string& row);

}  // namespace tableview

namespace lobbyscreens {

// Menu entries the lobby presses, by their creation order: the network menu's "Einleiten", the
// new-game menu's "Netzwerkspiel" and "Internetspiel".
inline constexpr int32_t kNetMenuHostEntry = 3;
inline constexpr int32_t kNewGameNetworkEntry = 5, kNewGameInternetEntry = 6;

// The application the screens work on (nullptr: the main form's).
void setApplication(TOZKApplication* app);
TOZKApplication* application();

// Closes the lobby status panel; one below another dialog leaves that dialog in front.
void closeStatusPanel();

// The welcome on di_einleiten once a server was chosen.
void showWelcome();

// The lobby client's services and the session's lobby hooks from the dialogs of app.
void install(TOZKApplication& app);
// Takes them out again (tests).
void uninstall();

}  // namespace lobbyscreens
