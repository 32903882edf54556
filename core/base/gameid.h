// The id of the running game (TGameType, 0 Zib-Zib .. 17 Old Maid), read by the card core.
// The controller record backs it: it binds its game-type byte here when it is created.
#pragma once
#include <cstdint>

namespace gameid {

enum : int {
    kZibZib = 0, kSkat = 1, kSchwimmen = 2, kRomme = 3, kCanasta = 4, kDoppelkopf = 5,
    kSchafkopf = 6, kSchnapsen = 7, kPoker = 8, kBlackjack = 9, kSechsundsechzig = 10,
    kSiebzehnUndVier = 11, kJass = 12, kHearts = 13, kGinRummy = 14, kWar = 15, kGoFish = 16,
    kOldMaid = 17, kGameCount = 18
};

// The running game's id; 0 until the controller binds its byte.
int running();
// Binds the byte the id is read from (nullptr: back to an unbound 0).
void bind(const uint8_t* gameTypeByte);

}  // namespace gameid
