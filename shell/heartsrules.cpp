// Hearts's rules dialog as the game sees it.
#include "shell/heartsrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_hearts.h"
#include "shell/rulesdialogs.h"

namespace heartsrules {

namespace {

TOZKFramework* installedApp = nullptr;

void readHearts() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::heartsRules.dialog))
        hearts::readOptionsFrom(valuesOf(*app, catalog::heartsRules.dialog));
}

// No option of the dialog depends on another: nothing to bring up to date.
void heartsChanged(int32_t, int32_t) {}

}  // namespace

hearts::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::HeartsRules& r = catalog::heartsRules;
    hearts::DialogValues v;
    v.roundsText = app.getSelectedText(d, r.limits.rounds);
    v.pointsText = app.getSelectedText(d, r.limits.points);
    v.sunOption = app.isChecked(d, r.shootTheMoon) != 0;
    return v;
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::HeartsRules& r = catalog::heartsRules;
    const THeartsState saved = cg.gs.hearts;
    hearts::defaultOptions();
    const int32_t rounds = cg.gs.hearts.roundsLimit;
    const bool sun = cg.gs.hearts.sunOption != 0;
    cg.gs.hearts = saved;
    // A match ends by its rounds; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, r.limits.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, r.limits.points, 99999);
    if (app.isElement(d, r.limits.roundsBox)) app.setChecked(d, r.limits.roundsBox, 1);
    if (app.isElement(d, r.limits.pointsBox)) app.setChecked(d, r.limits.pointsBox, 0);
    if (app.isElement(d, r.shootTheMoon)) app.setChecked(d, r.shootTheMoon, sun ? 1 : 0);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kHearts, readHearts);
    gameoptions::setHandler(gameid::kHearts, heartsChanged);
    const int32_t d = catalog::heartsRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: an empty rounds list would end the match at once.
    if (app.isElement(d, catalog::heartsRules.limits.rounds) &&
        app.getTopIndex(d, catalog::heartsRules.limits.rounds) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kHearts].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kHearts, nullptr);
    gameoptions::setHandler(gameid::kHearts, nullptr);
}

}  // namespace heartsrules
