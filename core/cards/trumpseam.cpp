#include "core/cards/trumpseam.h"

#include "core/base/gameid.h"

namespace trumpseam {

namespace {
CardTest trumpTests[gameid::kGameCount] = {};
ContractValue contractSource = nullptr;
}  // namespace

void setGameTrumpTest(int gameId, CardTest test) {
    if (gameId >= 0 && gameId < gameid::kGameCount) trumpTests[gameId] = test;
}

CardTest gameTrumpTest(int gameId) {
    if (gameId < 0 || gameId >= gameid::kGameCount) return nullptr;
    return trumpTests[gameId];
}

void setSkatContract(ContractValue source) { contractSource = source; }

int32_t skatContract() { return contractSource ? contractSource() : 0; }

}  // namespace trumpseam
