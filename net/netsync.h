// The end-of-round synchronisation of a network game: at every game start each machine forms a
// checksum of the match it reached, the machines tell each other their round state until all
// agree that the last round is over everywhere, the acting host deals and sends the stock, and the
// host compares the checksums and blocks the game with a message when they differ.
//
// Usage: the games call netgame::endRoundSync (controller/netgame.h), which reaches
// TNetz::endRoundSync in a session; installSync puts the _STATE reader and the received stock
// (event 11) into the session's hooks. The waits run frames through the services below.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/cards/cards.h"
#include "net/netrecord.h"

class TNetz;

namespace netgame {

// What the synchronisation asks of the program: one frame of the program's loop (false: the user
// asked to quit, or there are no frames to run), a numbered message with its first and last
// argument, and the frame after the wait drawn without dialogs and not shown (skipSwap).
struct SyncServices {
    std::function<bool()> runFrame;
    std::function<void(int32_t number, const std::string& first, const std::string& last)> showMessage;
    std::function<void()> skipSwap;
};
// Unset entries: the installed framework's (frames, message boxes, skipSwap); without a
// framework a frame only raises the sockets' events.
void setSyncServices(const SyncServices& services);
// One frame of a network wait, through those services (false: the user asked to quit).
bool runSyncFrame();

// The checksum of the match state: games played, "_", the current seat's network seat, Skat's
// dealer or Doppelkopf's and Schafkopf's start player, "_", every network seat's match total.
std::string buildChecksum();
// A game start's synchronisation (ready: a new match; phase: always 0 from the games).
void endRoundSync(TNetz& session, bool ready, int32_t phase);
// Waits until every seat agrees, then the acting host deals and sends the stock and its go-on.
void roundTransfer(TNetz& session, int32_t reset);
// A received _STATE (its seat already checked by the dispatcher).
void applyStateRecord(TNetz& session, const TNetzRecord& record);
// Evaluates the agreement of the seats in client or host state (the acting host sets all-agree).
void updateSeatSyncMarks(TNetz& session);
// The host compares every client's checksum with its own: differences are shown and blocked.
void compareChecksums(TNetz& session);
// A received move named what this table does not hold: the others are told, the reason is shown,
// and the game ends here as after a failed connection (once).
void refuseGameInput(TNetz& session, const std::string& why);
// Every seat's round-ended flag back to unknown (-1).
void clearRoundFlags(TNetz& session);
// The 52 cards of suits 1..4, each from 2 up to Ace.
void build52CardDeck(THand64& deck);
// Event 11, the host's stock received: the own deal first, then the host's card order over it.
void onStockReceived(TNetz& session, const std::string& pileText);

// Puts the _STATE reader, event 11 and the _BLOCKMSG message into the session's hooks (the
// other events go on to what was registered before).
void installSync();

}  // namespace netgame
