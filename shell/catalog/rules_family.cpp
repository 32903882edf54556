// The rules dialogs of Go Fish, Old Maid and War.
#include "shell/catalog/rules_family.h"

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "shell/rulesdialogs.h"

namespace catalog {

GoFishRules goFishRules;
OldMaidRules oldMaidRules;
WarRules warRules;

namespace {

// Elements 1..10 of the three dialogs.
template <class Rules>
void openFamilyDialog(TOZKFramework& app, int32_t game, Rules& r) {
    using namespace rules;
    const Frame f = openRules(app, game, "Starten", kWideReset, "Standardregeln");
    r.dialog = f.dialog;
    r.resetButton = f.resetButton;
    r.limits = matchLimits(app, {10, 20, 30, 40, 50, 75, 100, 150, 200});
}

}  // namespace

int32_t buildRules_gofish(TOZKFramework& app) {
    using namespace rules;
    GoFishRules r;
    openFamilyDialog(app, gameid::kGoFish, r);
    label(app, 60, 120, "Startkarten");
    r.startCards = choiceList(app, 160, 126, 150, counted({5, 6, 7, 8, 9}, "Karte", "Karten", false));
    r.pairs = checkBox(app, 75, 165, "Paare statt Quartette auslegen");
    r.drawPool = checkBox(app, 75, 200, "Karten aus einer Kartenmenge statt von einem Stapel ziehen");
    label(app, 62, 197, "Wenn ein Spieler keine Karten mehr hat:");
    r.emptyHand = choiceList(
        app, 75, 235, 250,
        {"Nicht nachziehen", "1 Karte nachziehen", "Startkartensatz nachziehen", "Spiel ist beendet"});
    rulesdialogs::maketabcon(app, r.dialog, gameid::kGoFish);
    goFishRules = r;
    return r.dialog;
}

int32_t buildRules_oldmaid(TOZKFramework& app) {
    using namespace rules;
    OldMaidRules r;
    openFamilyDialog(app, gameid::kOldMaid, r);
    r.suitsMatch = checkBox(app, 75, 208,
                            TOZKFramework::replaceSuitWords(
                                "Bei einem Paar müssen die Farben passen (s_kreuz+s_pik,s_herz+s_karo)"));
    label(app, 62, 127, "Old Maid Karte");
    r.oldMaidCard = choiceList(app, 190, 132, 200, {"Pik Dame", "Joker"});
    label(app, 62, 162, "Karte ziehen von");
    r.drawFrom = choiceList(app, 190, 167, 200, {"Rechtem Spieler", "Beliebigem Spieler"});
    rulesdialogs::maketabcon(app, r.dialog, gameid::kOldMaid);
    oldMaidRules = r;
    return r.dialog;
}

int32_t buildRules_war(TOZKFramework& app) {
    using namespace rules;
    WarRules r;
    openFamilyDialog(app, gameid::kWar, r);
    r.jokerWar = checkBox(app, 100, 322, "Automatischer War bei einer Jokerkarte");
    const int32_t tab = rulesdialogs::maketabcon(app, r.dialog, gameid::kWar);
    r.goalFrame = rulesdialogs::addPageFrame(app, tab, 105, 115, 420, 180, "Spielgewinn bei", 2);
    r.threeWars = checkBox(app, 135, 165, "3 Wars");
    r.sixWars = checkBox(app, 135, 195, "6 Wars");
    r.nineWars = checkBox(app, 135, 225, "9 Wars");
    r.untilOneIsOut = checkBox(app, 135, 255, "Spielen, bis einer keine Karten mehr hat");
    for (int32_t box : {r.threeWars, r.sixWars, r.nineWars, r.untilOneIsOut})
        app.linkElement(r.goalFrame, box);
    warRules = r;
    return r.dialog;
}

}  // namespace catalog
