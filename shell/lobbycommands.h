// The shell's answers to the internet lobby's elements: the lobby dialog di_internetspiel (back
// and its three buttons, a double click on its list), di_einleiten in the lobby's welcome state
// and while the lobby runs, the new-game menu's "Internetspiel", the quick-start dialog's
// "Internet Game" and "LAN Game".
//
// Usage: lobbycommands::install() after the other network commands: the dispatcher's network
// routing, the menus' routing and the quick start then come here first and go on to the handlers
// installed before for everything that is not the lobby's.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace lobbycommands {

// The program's lobby client, made the first time a network menu needs it (the list address
// from the key file, the first command-line argument's overrides).
void createLobbyClient(TOZKApplication& app);

// "Internetspiel" in the new-game menu: an internet session and the lobby connected.
void onInternetGame(TOZKApplication& app);
// An activation of element e of the lobby dialog.
void onLobbyDialog(TOZKApplication& app, int32_t e);
// An activation of element e of di_einleiten; false when it is not the lobby's to answer.
bool onHostDialog(TOZKApplication& app, int32_t e);
// A double click on the lobby dialog's list: the chosen room is entered or the game joined.
void onLobbyListDoubleClick(TOZKApplication& app);
// "Internetspiel" is enabled exactly as "Netzwerkspiel" is.
void followNetworkEntry(TOZKApplication& app);

// Chains the handlers into the dispatcher's commands.
void install();

}  // namespace lobbycommands
