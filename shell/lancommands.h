// The shell's answers to the screens that lead into a game on the local network: the new-game
// menu's "Netzwerkspiel", the network menu di_netzmenue (host or join), the host dialog
// di_einleiten, the join dialog di_teilnehmen with its LAN search, and the list of the games found
// di_netzspiele.
//
// Usage: lancommands::install() at the program start chains the four dialogs into
// dispatcher::commands().network (everything else goes on to the routine installed before);
// the menus call onNetworkGameEntry and networkPlayOffered. The internet lobby's parts of these
// dialogs (the host dialog in the lobby's welcome state, the lobby screens of a quick start) are
// the lobby's: they go on to the routine installed before, or through hooks() below.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TOZKApplication;

namespace lancommands {

// --- The new-game menu -----------------------------------------------------------------------------

// Whether the game type can be played over the network here: it has network options (the
// product game, Skat, Schwimmen, Rommé, Canasta, Doppelkopf, Schafkopf and Gin Rummy) and this
// program plays it.
bool networkPlayOffered(int32_t gameType);
// "Netzwerkspiel" of the new-game menu enabled exactly when the chosen game offers network play.
void enableNetworkEntry(TOZKApplication& app);
// "Netzwerkspiel": network play runs at full speed also in the background; the tutorial and the
// internet flag are cleared, the typed player name becomes the session's own name, the lobby
// client is made (mode 1, a local game) and, unless a quick start asked for it, the network
// menu opens.
void onNetworkGameEntry(TOZKApplication& app);

// --- The four dialogs (e: the activated element) ------------------------------------------------------

void onNetworkMenu(TOZKApplication& app, int32_t e);  // di_netzmenue
// di_einleiten outside the lobby's welcome state; false when the element is the lobby's to handle.
bool onHostDialog(TOZKApplication& app, int32_t e);
void onJoinDialog(TOZKApplication& app, int32_t e);   // di_teilnehmen
void onFoundGames(TOZKApplication& app, int32_t e);   // di_netzspiele

// The last search's games: their one-line descriptions and the hosts' addresses, row by row.
const std::vector<std::string>& foundDescriptions();
const std::vector<std::string>& foundAddresses();

// What these dialogs ask of the internet lobby. Unset: the program without the lobby (no lobby
// client, no lobby screen).
struct Hooks {
    // Makes the lobby client when there is none and sets its mode word (1: a game on the local
    // network). This is where the new-game menu's network entries make the lobby object.
    std::function<void(TOZKApplication&, int32_t modeWord)> createLobbyClient;
    // The lobby screen in a mode (4 the lobby, 12 the games found, 13 no game found / host one).
    std::function<void(TOZKApplication&, int32_t mode)> showLobbyScreen;
    // Told after the new-game menu's "Netzwerkspiel" was enabled or disabled, so the entries that
    // follow it ("Internetspiel") can follow.
    std::function<void(TOZKApplication&)> networkEntryChanged;
};
Hooks& hooks();

// Chains the dialogs into the dispatcher's network routine.
void install();
// Forgets the found games and the hooks (tests).
void reset();

}  // namespace lancommands
