// The rules dialog of Canasta.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtCanasta] that the game reads (0 until built).
struct CanastaRules {
    int32_t dialog = 0, resetButton = 0, secondResetButton = 0;
    int32_t firstDealer = 0, nextDealer = 0, decks = 0;
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
    int32_t startCards = 0, drawCards = 0;
    int32_t teams = 0, wildCanastas = 0, discardFrozen = 0, penaltyWithoutCanasta = 0, redThreesPositive = 0;
    // The scoring values, edit fields holding numbers.
    int32_t jokerValue = 0, goingOutBonus = 0, concealedBonus = 0, redThreeBonus = 0, fourRedThreesBonus = 0;
    int32_t mixedCanasta = 0, naturalCanasta = 0, wildCanasta = 0;
    int32_t scoringFrame = 0;  // never shown: no tab page selects it
};
extern CanastaRules canastaRules;

// Builds the dialog with its tab pages; answers its number.
int32_t buildRules_canasta(TOZKFramework& app);

}  // namespace catalog
