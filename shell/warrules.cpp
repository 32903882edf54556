// War's rules dialog as the game sees it.
#include "shell/warrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_family.h"
#include "shell/rulesdialogs.h"

namespace warrules {

namespace {

TOZKFramework* installedApp = nullptr;

// The goal boxes in the order of their wars: 3, 6, 9, then "until one is out" (0).
struct Goal {
    int32_t catalog::WarRules::*box;
    int32_t wars;
};
const Goal kGoals[] = {{&catalog::WarRules::threeWars, 3},
                       {&catalog::WarRules::sixWars, 6},
                       {&catalog::WarRules::nineWars, 9},
                       {&catalog::WarRules::untilOneIsOut, 0}};

void readWar() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::warRules.dialog)) war::readOptionsFrom(valuesOf(*app, catalog::warRules.dialog));
}

// The goal boxes are one choice: the box just ticked stays the only one; unticking the only one
// ticks it again. (0, 0) brings the dialog up to date: one goal ticked.
void warChanged(int32_t element, int32_t) {
    TOZKFramework* app = installedApp;
    const catalog::WarRules& r = catalog::warRules;
    if (!app || !app->isDialog(r.dialog)) return;
    const int32_t d = r.dialog;
    int32_t chosen = 0;
    for (const Goal& g : kGoals)
        if (element != 0 && element == r.*g.box) chosen = element;
    if (element != 0 && chosen == 0) return;
    if (chosen == 0) {
        for (const Goal& g : kGoals)
            if (chosen == 0 && app->isElement(d, r.*g.box) && app->isChecked(d, r.*g.box)) chosen = r.*g.box;
        if (chosen == 0) chosen = r.untilOneIsOut;
    }
    for (const Goal& g : kGoals)
        if (app->isElement(d, r.*g.box)) app->setChecked(d, r.*g.box, r.*g.box == chosen ? 1 : 0);
}

}  // namespace

war::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::WarRules& r = catalog::warRules;
    war::DialogValues v;
    v.withJokers = app.isElement(d, r.jokerWar) && app.isChecked(d, r.jokerWar) != 0;
    v.warsToWin = 0;
    for (const Goal& g : kGoals)
        if (g.wars != 0 && app.isElement(d, r.*g.box) && app.isChecked(d, r.*g.box)) {
            v.warsToWin = g.wars;
            break;
        }
    v.roundsText = app.getSelectedText(d, r.limits.rounds);
    v.pointsText = app.getSelectedText(d, r.limits.points);
    return v;
}

void write(TOZKFramework& app, int32_t d, const war::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::WarRules& r = catalog::warRules;
    if (app.isElement(d, r.jokerWar)) app.setChecked(d, r.jokerWar, v.withJokers ? 1 : 0);
    for (const Goal& g : kGoals)
        if (app.isElement(d, r.*g.box)) app.setChecked(d, r.*g.box, g.wars == v.warsToWin ? 1 : 0);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::WarRules& r = catalog::warRules;
    const TWarState saved = cg.gs.war;
    war::defaultOptions();
    const war::DialogValues v = war::dialogValuesOf();
    const int32_t rounds = cg.gs.war.roundsLimit;
    cg.gs.war = saved;
    write(app, d, v);
    rulesdialogs::chooseLimit(app, d, r.limits.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, r.limits.points, 99999);
    if (app.isElement(d, r.limits.roundsBox)) app.setChecked(d, r.limits.roundsBox, 1);
    if (app.isElement(d, r.limits.pointsBox)) app.setChecked(d, r.limits.pointsBox, 0);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kWar, readWar);
    gameoptions::setHandler(gameid::kWar, warChanged);
    const int32_t d = catalog::warRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: an empty rounds list would start a match without end.
    if (app.isElement(d, catalog::warRules.limits.rounds) && app.getTopIndex(d, catalog::warRules.limits.rounds) == 0)
        writeStandard(app, d);
    // The strength list stands on the first page as in every game: an unchosen one shows nothing.
    const int32_t level = rulesdialogs::tabs[gameid::kWar].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kWar, nullptr);
    gameoptions::setHandler(gameid::kWar, nullptr);
}

}  // namespace warrules
