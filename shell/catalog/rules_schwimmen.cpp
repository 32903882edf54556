// The rules dialog of Schwimmen.
#include "shell/catalog/rules_schwimmen.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

SchwimmenRules schwimmenRules;

int32_t buildRules_schwimmen(TOZKFramework& app) {
    using namespace rules;
    SchwimmenRules r;
    const Frame f = openRules(app, gameid::kSchwimmen, "Starten", kNarrowReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 130, 145, "Kartengeber");
    r.dealer = choiceList(app, 270, 150, 150, firstDealers());
    label(app, 130, 185, "Punkte-Wertung");
    r.scoring = choiceList(app, 270, 190, 150, {"Positiv", "Negativ"});
    r.roundsBox = checkBox(app, 130, 225, "Spielrunden");
    r.rounds = choiceList(app, 270, 230, 140, matchLengths(200, "Spiel", "Spiele"));
    r.pointsBox = checkBox(app, 10, 250, "Spielen bis");
    r.points =
        choiceList(app, 120, 255, 140,
                   counted({3, 5, 10, 12, 15, 20, 25, 30, 40, 50, 75, 100, 200}, "Punkt", "Punkte", true));
    r.threeOfAKind = checkBox(app, 134, 235, "Mit 3er Pasch");
    r.swapAll = checkBox(app, 134, 275, "Alle Karten tauschen erlaubt");
    rulesdialogs::maketabcon(app, r.dialog, gameid::kSchwimmen);
    schwimmenRules = r;
    return r.dialog;
}

}  // namespace catalog
