// Skat (game 1, code "ska"): three seats, 32 cards, bidding, a declarer against two defenders,
// Bock and Ramsch rounds. This unit holds the game's entry points for the controller and its
// scoring; the card rules and the hand evaluator are skat_1 (games/skat_doko/skat_1.h).
//
// The state lives in cg.gs.skat (controller/gameareas.h). The card-list bridge of the unit
// (rebuildHandList, writeHandList) belongs to the card core (core/cards/skat.h).
//
// Piles: 11 the stock, which holds the skat after the deal; 12 the trick; 7, 8, 9 the trick
// piles of seats 1, 2, 3.
#pragma once
#include <cstdint>
#include <string>

struct TGameResult;

namespace skat {

// --- Seats and cards -----------------------------------------------------------------------------

// 1 -> 2 -> 3 -> 1 and back; -1 stands for the current seat.
int32_t nextSeat(int32_t seat);
int32_t prevSeat(int32_t seat);
// The display order of Skat's cards: Jacks on top (Kreuz first), then the suits Kreuz to Karo.
void setSkatCardOrder();
// The 32 cards into the stock (ranks outer, suits inner), shuffled.
void makeDeck();
// The game name a result says: the suit's name, "Null", "Grand" or "Ramsch".
std::string gameName(int32_t gameType);

// --- Numbers -------------------------------------------------------------------------------------

// The bid list of a game start, with the Grand base of the options.
void buildBidValues();
// The card points of a seat's tricks in a Ramsch, with the skat when it goes to the last trick's
// winner and that is the seat.
int32_t ramschPoints(int32_t seat);
// Completes the result of the finished game: winner, points of seats 1..3, the long text
// (text2) and the short text (text).
void scoreGame(TGameResult& result);

// --- Statistics ----------------------------------------------------------------------------------

// The developer panel's counters of won and lost games, which the shell keeps.
enum Statistic : int32_t { kNullWon = 0, kNullLost = 1, kSuitGrandWon = 2, kSuitGrandLost = 3 };
// Where the counters go (the shell's four values, indexed by Statistic); nullptr: counted nowhere.
void setStatistics(int32_t* counters);

// --- Registration ----------------------------------------------------------------------------------

// Registers Skat's roles that other units ask already (the contract for the trump test, the deck
// for the round sync) and fills the card points.
void registerRoles();

}  // namespace skat
