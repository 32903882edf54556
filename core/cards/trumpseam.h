// What the card-list library needs to know of games that are not part of the card core:
// the trump tests of Doppelkopf and Schafkopf, the current Skat contract and the Skat card points.
// Each game fills its piece when it is built; until then the defaults mean "no such game rule":
// no trump test registered (no card is a trump), contract 0 (no contract), zero points.
#pragma once
#include <cstdint>

#include "core/cards/cards.h"

namespace trumpseam {

using CardTest = bool (*)(TCardCode card);
using ContractValue = int32_t (*)();

// Registers the trump test of a game (Doppelkopf, Schafkopf); nullptr removes it.
void setGameTrumpTest(int gameId, CardTest test);
// The registered trump test of a game, or nullptr.
CardTest gameTrumpTest(int gameId);

// Registers where the current Skat contract value comes from; nullptr: always 0.
void setSkatContract(ContractValue source);
// The current Skat contract: 1..4 suit games, 10 Null, 11 Grand, 12 Ramsch, 0 none.
int32_t skatContract();

}  // namespace trumpseam
