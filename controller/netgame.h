// The network session as the controller and the games call it (netgame.*). Each routine asks the
// registered session (core/base/netseam.h); without one there is no network game and each does
// what the program does offline: the round sync of a game start deals at once, seats map to
// themselves and every seat is in play.
#pragma once
#include <cstdint>

namespace netgame {

// Every game start calls it. In a session: the end-of-round synchronisation (the session deals);
// outside one: the running game's deck is dealt at once (makeDeckForGame).
void endRoundSync(bool ready, int32_t phase);
// The running game's deck: games 0..6 build their own (their makeDeck role); every other game
// gets a shuffled 52-card stock (TCG.newDeck52).
void makeDeckForGame();
// The move kind of a move record: wire 0 -> 7, 1..7 -> 0..6, anything else -> fallback.
int32_t mapMoveKindFromWire(int32_t wireKind, int32_t fallback);
// The wire byte of a move kind: 0..6 -> 1..7, 7 -> 0, anything else -> fallback.
int32_t mapMoveKindToWire(int32_t kind, int32_t fallback);
// Seats 1..player count that are not lost in the session (outside one: all of them).
bool isSeatInPlay(int32_t seat);
// The seat's player was lost in a session whose match is under way (a game has been played, or
// the running one has gone past its start).
bool isSeatLostInGame(int32_t seat);
// A seat in play other than this machine's own is taken by a human who is still connected.
bool hasRemoteHumans();
// The seats in play; with skipLost in a session, the lost ones are not counted.
int32_t countActiveSeats(bool skipLost);
// The chat lines over the seats age by the amount (a new game 20, a move or a trick less);
// nothing outside a session.
void fadeChatLines(int32_t amount);
// The session's seat numbering against the local one; the identity outside a session (the
// session also translates after it was closed only because the match ended).
int32_t toLocalSeat(int32_t networkSeat);
int32_t toNetworkSeat(int32_t localSeat);

}  // namespace netgame
