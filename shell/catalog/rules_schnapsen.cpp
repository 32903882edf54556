// The rules dialogs of Schnapsen and Sechsundsechzig.
#include "shell/catalog/rules_schnapsen.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

SchnapsenRules schnapsenRules;
SchnapsenRules sechsundsechzigRules;

namespace {

// Both dialogs, with the caption of the trump exchange.
SchnapsenRules build(TOZKFramework& app, int32_t game, const char* exchangeCaption) {
    using namespace rules;
    SchnapsenRules r;
    const Frame f = openRules(app, game, "Starten", kWideReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 35, 255, "Bummerl/Partie");
    r.bummerl = choiceList(app, 145, 260, 140, matchLengths(100, "Bummerl", "Bummerl"));
    label(app, 10, 290, "Punkte/Bummerl");
    r.pointsPerBummerl = choiceList(app, 120, 295, 140, {"7 Punkte", "11 Punkte"});
    r.closing = checkBox(app, 90, 150, "Sperren des Talons (Zudrehen) erlaubt ");
    r.trumpExchange = checkBox(app, 90, 190, exchangeCaption);
    rulesdialogs::maketabcon(app, r.dialog, game);
    return r;
}

}  // namespace

int32_t buildRules_schnapsen(TOZKFramework& app) {
    schnapsenRules =
        build(app, gameid::kSchnapsen, "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Bube erlaubt  ");
    return schnapsenRules.dialog;
}

int32_t buildRules_66(TOZKFramework& app) {
    sechsundsechzigRules = build(app, gameid::kSechsundsechzig,
                                 "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Neun erlaubt  ");
    return sechsundsechzigRules.dialog;
}

}  // namespace catalog
