// The rules dialogs of Rommé and Gin Rummy.
#include "shell/catalog/rules_rummy.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

RommeRules rommeRules;
GinRummyRules ginRummyRules;

int32_t buildRules_rummy(TOZKFramework& app) {
    using namespace rules;
    RommeRules r;
    const Frame f = openRules(app, gameid::kRomme, "Starten", kLowReset, "Zurücksetzen");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 43, 122, "1. Kartengeber");
    r.firstDealer = choiceList(app, 182, 127, 167, firstDealers());
    label(app, 43, 159, "Nächster Geber");
    r.nextDealer = choiceList(app, 182, 164, 167, nextDealers());
    label(app, 43, 196, "Kartenblatt");
    r.decks = choiceList(app, 182, 199, 167, {"1 Satz (52+3)", "2 Sätze (104+6)", "3 Sätze (156+9)"});
    label(app, 43, 233, "Punkte-Wertung");
    r.scoring = choiceList(app, 182, 237, 167, {"Positiv", "Negativ"});
    r.roundsBox = checkBox(app, 15, 270, "Rundenzahl");
    r.rounds = choiceList(app, 150, 275, 150, matchLengths(200, "Runde", "Runden"));
    r.pointsBox = checkBox(app, 15, 225, "Spielen bis");
    r.points =
        choiceList(app, 150, 230, 150,
                   counted({100, 200, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 10000},
                           "Punkt", "Punkte", true));
    label(app, 405, 120, "Joker zählt:");
    r.jokerValue = choiceList(app, 410, 155, 125, counted({15, 20, 25, 40}, "Punkt", "Punkte", false));
    label(app, 405, 190, "1. Satz ab:");
    r.firstMeld = choiceList(app, 410, 225, 125, counted({0, 20, 25, 30, 35, 40}, "Punkt", "Punkte", false));
    r.aroundTheCorner = checkBox(app, 56, 398, "Um die Ecke legen erlauben");
    r.doubleSuits = checkBox(app, 56, 358, "Doppelte Farben in Sätzen erlauben");
    r.layOffForeign = checkBox(app, 56, 318, "Anlegen an fremde Sätze erlauben");
    label(app, 43, 268, "Sortieren nach");
    r.sortOrder = choiceList(app, 182, 272, 167, {"Kartenfarbe", "Kartenwert"});
    rulesdialogs::maketabcon(app, r.dialog, gameid::kRomme);
    rommeRules = r;
    return r.dialog;
}

int32_t buildRules_ginrummy(TOZKFramework& app) {
    using namespace rules;
    app.logMessage("create dia_regeln[gtGinRummy]..");
    GinRummyRules r;
    const Frame f = openRules(app, gameid::kGinRummy, "Starten", kLowReset, "Zurücksetzen");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    const MatchLimits limits = matchLimits(app, {20, 40, 60, 80, 100, 150, 200, 300, 500, 1000});
    r.roundsBox = limits.roundsBox;
    r.rounds = limits.rounds;
    r.pointsBox = limits.pointsBox;
    r.points = limits.points;
    label(app, 48, 246, "Sortieren nach");
    r.sortOrder = choiceList(app, 180, 250, 150, {"Kartenfarbe", "Kartenwert"});
    r.oklahoma = checkBox(app, 60, 135, "Oklahoma Gin");
    r.layOffOnKnock = checkBox(app, 60, 170, "Zweiter Spieler darf Karten an Hand des Ersten anlegen");
    r.layOffOnGin = checkBox(app, 60, 205, "Zweiter Spieler darf Karten an Gin-Hand des Ersten anlegen");
    rulesdialogs::maketabcon(app, r.dialog, gameid::kGinRummy);
    ginRummyRules = r;
    return r.dialog;
}

}  // namespace catalog
