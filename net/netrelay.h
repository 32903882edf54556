// An internet game through a relay server: every player, the one who opened the game too, is a
// client of the relay, which seats the players per game number and passes the records on as a
// host would; the lowest connected seat does the host's work (TNetz::isActingHost). This unit
// answers whether the session is relayed, takes the speeds a relay imposes with its keep-alive,
// and carries the lobby's steps that a relayed game's way in and out takes.
//
// Usage: installRelay() fills the session's hooks (isRelayed, the server's port digit, the imposed
// speeds, the lobby's active flag, its step back and leaving) and the room letters' source; the
// lobby screens register their steps with setLobbySteps.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "net/netrecord.h"

class TNetz;

namespace netgame {

// The session is relayed: an internet game whose chosen lobby server is a list server of kind 3.
bool isRelayedSession();

// A relay server's REFRESH with byte +17 set: its bytes +11 (game speed), +12 (display time), +13
// (the deal option) and +14 (the poker table's pace) are taken where they are settings the program
// has (speed and display time 1..6, dealing 1..2, poker 1..3); byte +15 = 1 derives the flight
// steps and the display delays again.
void applyServerSpeeds(TNetz& session, const TNetzRecord& record);

// What the lobby's screens do for a relayed game: one step back, leaving the server (the lobby
// dialog kept hidden or closed, a status text), the rooms shown again, the game name typed in the
// lobby's game dialog (false: none typed). Unset entries do nothing.
struct LobbySteps {
    std::function<void()> goBack;
    std::function<void(bool keepPanel, const std::string& text)> disconnect;
    std::function<void(bool focus)> showRooms;
    std::function<bool(std::string* name)> typedGameName;
};
void setLobbySteps(const LobbySteps& steps);
const LobbySteps& lobbySteps();

// Event 8: the lobby goes back to its previous state; a state of a chosen server shows the rooms
// again, from an emptied list.
void lobbyStepBack(TNetz& session);
// The lobby's part of leaving it (how: 1 leave the server, 2 one step back, 3 leave the server for
// the game's start); while the lobby is not active, 2 returns from a relayed game to the room.
void lobbyLeave(TNetz& session, int32_t how);

// Fills the session's hooks with the routines above (entries another piece filled stay).
void installRelay();

}  // namespace netgame
