// What the session's numbered events do, how the agreed network game starts, and how a session
// ends for this machine: the seat of a player who left, every client lost at once, a kick, the
// session closed with a message. The agreed options of the rules string become the running
// game's options here, for every game that is played over the network.
//
// Usage: installEvents() puts onNetEvent, startNetworkGame, onSeatLeft, onKicked, showSessionEnd
// and refreshScoreSheet into the session's hooks (net/nethooks.h). Everything that is shown goes
// through those hooks too (the session screen, the rules dialogs, the result dialog, the message
// boxes); an unset hook means that piece is not there and nothing is shown.
#pragma once
#include <cstdint>
#include <string>

#include "net/netrules.h"

class TNetz;

namespace netgame {

// Event numbers of the session.
enum : int32_t {
    kEventJoined = 1,          // the own join was accepted
    kEventSeatsChanged = 2,
    kEventClosed = 3,          // the connection closed
    kEventGameStarted = 4,     // the host started the game
    kEventCountdown = 5,       // start countdown (its milliseconds as text; "1" stops it)
    kEventMatchEnded = 7,      // the session closed at the game's end
    kEventLobbyBack = 8,       // one lobby step back
    kEventStock = 11,          // _STAPEL received
    kEventFailure = 14,        // a connection failed
    kEventStep = 25,           // every session step
    kEventTurnWarning = 26,    // the turn timer's announcement (as text)
};

// The dispatcher of the session's events (netgame.onNetEvent).
void onNetEvent(TNetz& session, int32_t event, const std::string& text);

// The agreed game starts: the rules dialogs close, the lobby goes, the options are applied, the
// session enters its game phase and the game starts. Each step runs even when one before it
// raised.
void startNetworkGame(TNetz& session);

// The agreed options into the running game's options, the player count from the seats, each
// seat's kind, level and name, the deal direction.
void applyNetOptions(TNetz& session);
// The part of applyNetOptions that reads only the rules: the running game's option block.
void applyGameOptions(const tUniRegelStruktur& rules);
// The players: the seats before the first closed seat (8 when none is closed).
int32_t playersFromSeats(const TNetz& session);

// What the session screen must hold for the chosen player count: Canasta plays in teams only
// with an even count above 2; Rommé with more than 3 players needs two decks at least.
void applySeatCountRules(TNetz& session);

// Opens the game named in the lobby's game dialog: a relayed internet game through the relay,
// else as host of a game on the local network: false, with message 38 shown and the session
// closed, when the host could not be made.
bool openHostedGame(TNetz& session, bool confirm);
// The relayed branch of it: a client of the chosen relay server that asks for a new game; false,
// with message 27 shown, when the relay cannot be reached.
bool openRelayedGame(TNetz& session);
// Closes the host's server or the client's connection; errors are swallowed.
void closeSession(TNetz& session);
// Leaves the lobby (how: 1 disconnect, 2 one step back, 3 disconnect to start the game); the
// countdown stops first.
void leaveLobby(TNetz& session, int32_t how);

// A seat's player left (network seat): it is lost, keeps its values, shows the lost mark.
void onSeatLeft(TNetz& session, int32_t networkSeat);
// Every other seat in client or host state is lost and shows the lost mark.
void markClientsLost(TNetz& session);
// This machine was kicked (once a session); close: the game is left as well.
void onKicked(TNetz& session, const std::string& text, int32_t close);
// The session ends for this machine with a message (close: the game is left as well).
void showSessionEnd(TNetz& session, const std::string& text, int32_t close);
// The score sheet shows the seats again when it is open.
void refreshScoreSheet(TNetz& session);

// Event 26's caption of the continue button: a drawing code of the remaining share and the word.
std::string turnTimeCaption(float fractionLeft);

// Fills the session's hooks with the routines above.
void installEvents();

}  // namespace netgame
