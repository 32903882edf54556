// What every state of a game satisfies across its fields, checked when a saved game is loaded:
// each field of a damaged file can lie in its range while the table they make together is one
// no game reaches (a card twice, a seat beyond the table, money that came from nowhere). A game
// registers a validate for its area beside the area's codec; a load refuses a state one of them
// refuses as it refuses a cut file.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "controller/save/saveareas.h"

struct TSeatCards;

namespace statecheck {

// A decoded saved game as the checks see it, before the load takes it: the state, the table
// records' cards, the seat count, the game type the file holds (a variant's as its base game's)
// and the chip counts.
struct Loaded {
    const TGameState& gs;
    const TSeatCards* piles;  // records 0..20
    int32_t playerCount;
    int32_t gameType;
    const uint8_t* chips;  // 256 bytes
};

// Answers whether the state is one the game can reach; false with the reason.
using Validate = bool (*)(const Loaded& game, std::string* why);

// Gives an area its validate (a later call replaces it; nullptr removes it).
void registerValidate(saveareas::Area area, Validate validate);
// Every area back to none (tests).
void unregisterAll();
// Runs the validate of every area a save of the game holds. False with the reason when one
// refuses the state.
bool validateAreas(const Loaded& game, std::string* error);

// A game's deck: the ranks it holds (bit r for rank r), each card of them in every suit `copies`
// times, and Jokers (of any suit) apart. total: the cards of the whole deck when the table's
// records hold all of them at every moment; 0 when some lie outside them at times.
struct Deck {
    uint32_t ranks = 0;
    int32_t copies = 1;
    int32_t jokers = 0;
    int32_t total = 0;
    // Table records (bit p for record p) that only show copies of cards lying elsewhere, such as
    // the last trick with its seat marks; they are not counted.
    uint32_t shownCopies = 0;
    // Copies of each card of a rank in every suit where a deck holds its ranks unevenly (index the
    // rank; nullptr: `copies` for every rank).
    const int32_t* copiesOfRank = nullptr;
};

// The rank bits of a list of ranks.
constexpr uint32_t ranksOf(std::initializer_list<int32_t> ranks) {
    uint32_t bits = 0;
    for (int32_t r : ranks)
        bits |= 1u << r;
    return bits;
}
// Seven to Ace (Skat, Schafkopf, Schwimmen) and the whole French deck without Jokers.
uint32_t piquetRanks();
uint32_t frenchRanks();

// Every card on the table's records belongs to the deck and lies there no more often than the
// deck holds it; with a total, the records hold that many cards.
bool eachCardOnce(const Loaded& game, const Deck& deck, std::string* why);

// The seat count lies in the game's range, and the seat to move and the seat that began lie
// at the table (0 between turns).
bool seatsInRange(const Loaded& game, int32_t fewest, int32_t most, std::string* why);

// A seat field of a game's own area: 0 (none) or a seat at the table.
bool seatAtTable(const Loaded& game, int32_t seat, const char* what, std::string* why);

// The phase is one the game has (its result, 5, and 0 before a start always are).
bool phaseIn(const Loaded& game, std::initializer_list<int32_t> phases, std::string* why);

// The money in the saved chip counts (16 chip seats of 16 bytes: five denominations 1, 4, 20,
// 40, 200 as 16-bit counts first), the bank's chip seat apart.
struct ChipMoney {
    int64_t seats = 0;  // every chip seat but the bank
    int64_t bank = 0;
};
ChipMoney chipMoney(const uint8_t* chips, int32_t bankSeat);

// The checks every game runs: seats in range, a phase the game has, each card once.
bool common(const Loaded& game, int32_t fewest, int32_t most, std::initializer_list<int32_t> phases,
            const Deck& deck, std::string* why);

}  // namespace statecheck
