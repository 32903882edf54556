// The rules dialog of Canasta.
#include "shell/catalog/rules_canasta.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

CanastaRules canastaRules;

namespace {

// A scoring value: digits only, at most maxDigits of them, its standard value as the text.
int32_t valueField(TOZKFramework& app, int32_t x, int32_t y, const char* value, int32_t maxDigits) {
    return app.createElement(ekEdit, x, y, value, 54, 2, static_cast<float>(maxDigits), 1.0f);
}

}  // namespace

int32_t buildRules_canasta(TOZKFramework& app) {
    using namespace rules;
    CanastaRules r;
    const Frame f = openRules(app, gameid::kCanasta, "Starten", kLowReset, "Zurücksetzen");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    // The second set of stored defaults is loaded by a button lying exactly over the first.
    r.secondResetButton = secondResetButton(app, gameid::kCanasta, kLowReset, "Zurücksetzen");
    label(app, 71, 128, "Erster Kartengeber");
    r.firstDealer = choiceList(app, 251, 133, 195, firstDealers());
    label(app, 71, 161, "Nächster Geber");
    r.nextDealer = choiceList(app, 251, 166, 195, nextDealers());
    label(app, 71, 194, "Kartenblatt");
    r.decks = choiceList(app, 251, 199, 195, {"1 Satz (52+2)", "2 Sätze (104+4)", "3 Sätze (156+6)"});
    r.roundsBox = checkBox(app, 71, 227, "Rundenzahl");
    r.rounds = choiceList(app, 251, 232, 165, matchLengths(200, "Runde", "Runden"));
    r.pointsBox = checkBox(app, 71, 260, "Spielen bis");
    r.points = choiceList(app, 251, 265, 165,
                          counted({1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 10000, 15000, 20000,
                                   25000, 30000, 50000},
                                  "Punkt", "Punkte", true));
    label(app, 71, 228, "Startkarten");
    std::vector<std::string> startCards = {"Standard"};
    for (const std::string& s : counted({8, 9, 10, 11, 12, 13, 14, 15, 16}, "Karte", "Karten", false))
        startCards.push_back(s);
    r.startCards = choiceList(app, 251, 233, 195, startCards);
    label(app, 71, 261, "Karten ziehen");
    r.drawCards = choiceList(app, 251, 266, 195, {"1 Karte", "2 Karten"});
    r.teams = checkBox(app, 99, 269, "In Zweierteams spielen (gegenübersitzende Spieler)");
    r.wildCanastas = checkBox(app, 81, 305, "Wilde Canastas erlauben");
    r.discardFrozen = checkBox(app, 81, 340, "Ablagestapel immer eingefroren");
    label(app, 0, 0, "");
    r.penaltyWithoutCanasta = checkBox(app, 70, 318, "Negative Wertung, wenn kein Canasta vorhanden");
    r.redThreesPositive = checkBox(app, 70, 288, "Rote 3 immer positiv werten");
    label(app, 291, 188, "Joker");
    r.jokerValue = valueField(app, 369, 191, "50", 3);
    label(app, 291, 128, "Fertigmachen Bonus");
    r.goingOutBonus = valueField(app, 519, 131, "100", 4);
    label(app, 291, 158, "Hand fertigmachen Bonus");
    r.concealedBonus = valueField(app, 519, 161, "200", 4);
    label(app, 62, 218, "Rote 3 Bonus");
    r.redThreeBonus = valueField(app, 229, 221, "100", 4);
    label(app, 62, 248, "4x Rote 3 Bonus");
    r.fourRedThreesBonus = valueField(app, 229, 251, "800", 4);
    label(app, 62, 128, "Unechter Canasta");
    r.mixedCanasta = valueField(app, 229, 131, "300", 4);
    label(app, 62, 158, "Echter Canasta");
    r.naturalCanasta = valueField(app, 229, 161, "500", 4);
    label(app, 62, 188, "Wilder Canasta");
    r.wildCanasta = valueField(app, 229, 191, "1000", 4);

    const int32_t tab = rulesdialogs::maketabcon(app, r.dialog, gameid::kCanasta);
    // Page -1: no tab page shows it.
    r.scoringFrame = rulesdialogs::addPageFrame(app, tab, 53, 205, 531, 184, "Abrechnung", -1);
    canastaRules = r;
    return r.dialog;
}

}  // namespace catalog
