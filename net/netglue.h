// The texts and numbers a game's data takes on the wire: seats renumbered between the local view
// (this machine's seat is always 1) and the host's, card lists of moves, the stock's pile text,
// the game id. Stateless; the controller and the games reach them through controller/netgame.h
// and the session (core/base/netseam.h).
#pragma once
#include <cstdint>
#include <string>

#include "core/cards/cards.h"

namespace netgame {

// Local seat of a network seat, and back, for own network seat ownSeat among players seats.
// A network seat outside 1..8, a local one outside 1..8, or a result outside 1..players gives 0.
int32_t localSeatFor(int32_t networkSeat, int32_t ownSeat, int32_t players);
int32_t networkSeatFor(int32_t localSeat, int32_t ownSeat, int32_t players);

// A card list as text: three digits of count, then per card chr(suit * 15 + rank) and its
// identity's low byte. In Rommé the one card just taken from the discard pile carries identity 253.
std::string encodeCardList(const THand& hand);
// Reads a card-list text. In network Rommé the cards are given the slots of the current seat's
// cards of their rank and suit, in slot order. A text that is not a card list is written to the
// error log and leaves out unchanged (false).
bool decodeCardList(const std::string& text, THand& out);
// The identity a Rommé card just taken from the discard pile travels with.
inline constexpr int32_t kTakenDiscardId = 253;

// A pile as text: three digits of count, then chr(suit * 15 + rank) per card.
std::string encodePile(int32_t pile);
// Sets the pile's count and the rank and suit of its cards; everything else of the records stays.
// A bad pile number or text is written to the error log and changes nothing (false).
bool decodePile(int32_t pile, const std::string& text);

// The five characters that name the running game to the lobby and to LAN discovery.
void getGameId(std::string& id);

// A text from another machine as it may be shown: without the characters below 32, which the
// drawing takes for its own codes (and could forge the seats' marks with).
std::string shownText(const std::string& text);

// In a session: the current seat's cards sorted by the game's card order (unless keepOrder,
// written back to its card records). Always false.
bool resortCurrentHand(bool keepOrder);

}  // namespace netgame
