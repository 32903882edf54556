// The rules dialog of Jass.
#include "shell/catalog/rules_jass.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

JassRules jassRules;

int32_t buildRules_jass(TOZKFramework& app) {
    using namespace rules;
    JassRules r;
    const Frame f = openRules(app, gameid::kJass, "Starten", kWideReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 310, 130, "Rundenzahl");
    r.rounds = choiceList(app, 450, 135, 140, matchLengths(200, "Runde", "Runden"));
    label(app, 310, 170, "Spielen bis");
    r.points = choiceList(app, 450, 175, 140,
                          counted({500, 750, 1000, 1500, 2000, 2500, 3000, 5000}, "Punkt", "Punkte", true));
    r.meldFrame = app.createElement(ekFrame, 58, 120, "Weis und Stöck", 528, 150, 0, 1.0f);
    r.withMelds = checkBox(app, 90, 162, "Mit Weisen ");
    r.withStoeck = checkBox(app, 90, 194, "Mit Stöcken ");
    label(app, 65, 226, "Reihenfolge bei Spielausgang");
    r.countingOrder =
        choiceList(app, 285, 231, 160, {"Stöck-Weis-Stich", "Stöck-Stich-Weis", "Stich-Stöck-Weis"});
    r.directionFrame = app.createElement(ekFrame, 58, 280, "Spielrichtungen", 528, 150, 0, 1.0f);
    r.obenabe = checkBox(app, 90, 322, "Obenabe - Spiele erlaubt ");
    r.undenufe = checkBox(app, 90, 354, "Undenufe - Spiele erlaubt ");
    r.slalom = checkBox(app, 90, 386, "Slalom - Spiele erlaubt ");
    rulesdialogs::maketabcon(app, r.dialog, gameid::kJass);
    jassRules = r;
    return r.dialog;
}

}  // namespace catalog
