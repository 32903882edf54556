// The rules dialog of Poker.
#include "shell/catalog/rules_poker.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/casino/poker.h"
#include "shell/catalog/rules_parts.h"
#include "shell/rulesdialogs.h"

namespace catalog {

PokerRules pokerRules;

int32_t buildRules_poker(TOZKFramework& app) {
    using namespace rules;
    PokerRules r;
    // This dialog has no preset buttons: Poker enables its lists by the running game alone.
    poker::presetButtons = false;
    const Frame f = openRules(app, gameid::kPoker, "Starten", kWideReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    label(app, 130, 130, "Startguthaben");
    r.startingStack = choiceList(app, 275, 135, 170, startMoney());
    label(app, 130, 168, "Blinds");
    r.blinds = choiceList(app, 275, 173, 170, {"20 (B), 10 (S)", "40 (B), 20 (S)", "100 (B), 50 (S)"});
    label(app, 130, 206, "Blinds erhöhen");
    r.blindInterval = choiceList(app, 275, 211, 170,
                                 {"Nie", "Alle 7 Spiele", "Alle 10 Spiele", "Alle 15 Spiele",
                                  "Alle 20 Spiele", "Alle 25 Spiele", "Alle 30 Spiele"});
    label(app, 130, 244, "Spielwährung");
    r.currency = choiceList(app, 275, 249, 170, currencies());
    r.englishTerms = checkBox(app, 97, 325, "Offizielle Pokerbegriffe verwenden (Englisch)");
    r.abbreviations = checkBox(app, 97, 360, "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Paar König\")");
    label(app, 77, 390, "Geschwindigkeit, wenn man gepasst hat");
    r.foldedSpeed = choiceList(app, 364, 395, 120, {"Normal", "Doppelt", "Dreifach"});
    rulesdialogs::maketabcon(app, r.dialog, gameid::kPoker);
    pokerRules = r;
    return r.dialog;
}

}  // namespace catalog
