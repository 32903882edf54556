// Skat's rules dialog and its three option dialogs (Kontra, Bock and Ramsch, playing for money).
// The Skat unit and the dispatcher address these elements by their numbers, so the builders create
// them in a fixed order; the structs name the numbers the builders handed out.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

class TOZKFramework;

namespace catalog {

extern int32_t di_kontra, di_bockramsch, di_umgeld;

struct SkatRulesElements {
    int32_t rulesLabel = 0, iskoRules = 0, ownRules = 0, rulesGroup = 0;
    int32_t lengthFrame = 0;
    Arr1<int32_t, 4> roundsBoxes = {};  // 1, 12 or 24 rounds, or the own number of games
    int32_t roundsGroup = 0, gamesEdit = 0, gamesLabel = 0;
    Arr1<int32_t, 4> dealerBoxes = {};  // seats 1..3, random
    int32_t dealerInnerGroup = 0, dealerGroup = 0;
    int32_t withRum = 0, withSpitze = 0, grandTwenty = 0, kontra = 0, bockRamsch = 0, forMoney = 0;
    int32_t kontraOptions = 0, bockRamschOptions = 0, moneyOptions = 0;
    int32_t scoringInnerGroup = 0;
    Arr1<int32_t, 4> scoringBoxes = {};  // standard, tournament, minus only, plus only
    int32_t scoringGroup = 0, otherLabel = 0, isko = 0, reset1 = 0, reset2 = 0;
    int32_t dealerFrame = 0, scoringFrame = 0;
};
extern SkatRulesElements skatRules;

struct KontraElements {
    int32_t frame = 0;
    Arr1<int32_t, 3> levelBoxes = {};  // Kontra; Kontra and Re; up to Hirsch
    int32_t levelGroup = 0, timingFrame = 0;
    Arr1<int32_t, 2> timingBoxes = {};  // after the bid, after the first trick
    int32_t timingGroup = 0;
};
extern KontraElements kontraRules;

struct BockRamschElements {
    int32_t frame = 0;
    // Bock after: a passed game, a lost Kontra, Grand Hand won, Grand Hand lost, 60:60, a game over
    // 100, a player Schneider, the round's end.
    Arr1<int32_t, 8> triggerBoxes = {};
    int32_t triggerGroup = 0, bockLabel = 0, ramschLabel = 0, bockRounds = 0, ramschRounds = 0;
    // Ramsch: passing jacks, Jungfrau, Grand Hand, Durchmarsch.
    Arr1<int32_t, 4> ramschBoxes = {};
    int32_t skatFrame = 0;
    Arr1<int32_t, 2> skatGoesBoxes = {};  // most points, last trick
    int32_t skatGoesGroup = 0, ramschFrame = 0, ramschWhenPassed = 0, skatGoesLabel = 0;
};
extern BockRamschElements bockRamschRules;

struct MoneyElements {
    int32_t frame = 0;
    Arr1<int32_t, 4> rateBoxes = {};  // 1/10, 1/4, 1/2, 1 cent a point
    int32_t rateGroup = 0;
};
extern MoneyElements moneyRules;

int32_t build_di_kontra(TOZKFramework& app);
int32_t build_di_bockramsch(TOZKFramework& app);
int32_t build_di_umgeld(TOZKFramework& app);
// dia_regeln[gtSkat]; its "Optionen" buttons open the three dialogs above.
int32_t buildRules_skat(TOZKFramework& app);

}  // namespace catalog
