// The rules dialogs of Doppelkopf and Schafkopf. The game units address their elements by number,
// so the builders create them in a fixed order; the structs name the numbers handed out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/arr1.h"

class TOZKFramework;

namespace catalog {

// The match-length entries both games offer.
extern const std::vector<std::string> kGameCountEntries;   // "1 Spiel" .. "1000 Spiele", "Keine Grenze"
extern const std::vector<std::string> kPointLimitEntries;  // "3 Punkte" .. "1000 Punkte", "Keine Grenze"

struct DoppelkopfRulesElements {
    int32_t reset1 = 0, reset2 = 0;
    int32_t dealerLabel = 0, dealer = 0, gamesLabel = 0, games = 0, pointsLabel = 0, points = 0;
    int32_t secondDulleHigher = 0, withoutNines = 0;
    // Extra points: catching a fox, Karlchen Müller, a Doppelkopf trick, the last trick with a fox,
    // catching Karlchen, catching a Dulle.
    int32_t foxCaught = 0, karlchenMueller = 0, doppelkopfTrick = 0, foxLastTrick = 0, karlchenCaught = 0;
    int32_t throwIn = 0, poverty = 0, piggiesLabel = 0, piggies = 0, dulleCaught = 0;
    Arr1<int32_t, 5> announcements = {};  // Re / Kontra, no 90, no 60, no 30, Schwarz
    int32_t soloLeadLabel = 0, soloLead = 0;
    int32_t suitSolo = 0, jackSolo = 0, queenSolo = 0, jackQueenSolo = 0, fleshlessSolo = 0;
    int32_t mandatorySolo = 0, mandatoryLabel = 0, mandatoryEdit = 0;
    int32_t limitsFrame = 0, extraFrame = 0, soloFrame = 0;
};
extern DoppelkopfRulesElements dokoRules;

struct SchafkopfRulesElements {
    int32_t reset = 0;
    int32_t dealerLabel = 0, dealer = 0, gamesLabel = 0, games = 0, pointsLabel = 0, points = 0;
    int32_t tout = 0, suitGeier = 0, suitWenz = 0, bettel = 0, sie = 0, kontra = 0, re = 0;
    int32_t moneyLabel = 0, money = 0, ramsch = 0, ownAce = 0, soloValueLabel = 0, soloValue = 0;
    int32_t runners = 0;
    int32_t soloFrame = 0, kontraFrame = 0;
};
extern SchafkopfRulesElements schafkopfRules;

// dia_regeln[gtDoppelkopf] and dia_regeln[gtSchafkopf].
int32_t buildRules_doppelkopf(TOZKFramework& app);
int32_t buildRules_schafkopf(TOZKFramework& app);

}  // namespace catalog
