// Go Fish's rules dialog as the game sees it.
#include "shell/gofishrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_family.h"
#include "shell/rulesdialogs.h"

namespace gofishrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t countList() {
    return rulesdialogs::tabs[gameid::kGoFish].playerCountList;
}

void readGoFish() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(catalog::goFishRules.dialog))
        gofish::readOptionsFrom(valuesOf(*app, catalog::goFishRules.dialog));
}

// Any change: six seats never get nine cards each (54 of 52), and the pool choice stays hidden.
void goFishChanged(int32_t, int32_t) {
    TOZKFramework* app = installedApp;
    const int32_t d = catalog::goFishRules.dialog;
    if (!app || !app->isDialog(d)) return;
    const catalog::GoFishRules& r = catalog::goFishRules;
    if (app->getTopIndex(d, countList()) == 5 && app->getTopIndex(d, r.startCards) == 5)
        app->setTopIndex(d, r.startCards, 4);
    if (app->isElement(d, r.drawPool)) app->setElementVisible(d, r.drawPool, 0);
    readGoFish();
}

}  // namespace

gofish::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::GoFishRules& r = catalog::goFishRules;
    gofish::DialogValues v;
    v.playerCount = app.getTopIndex(d, countList());
    v.startCards = app.getTopIndex(d, r.startCards);
    v.pairs = app.isChecked(d, r.pairs) != 0;
    v.drawPool = app.isChecked(d, r.drawPool) != 0;
    v.emptyHand = app.getTopIndex(d, r.emptyHand);
    v.roundsText = app.getSelectedText(d, r.limits.rounds);
    v.pointsText = app.getSelectedText(d, r.limits.points);
    return v;
}

void write(TOZKFramework& app, int32_t d, const gofish::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::GoFishRules& r = catalog::goFishRules;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    setEntry(countList(), v.playerCount);
    setEntry(r.startCards, v.startCards);
    setEntry(r.emptyHand, v.emptyHand);
    if (app.isElement(d, r.pairs)) app.setChecked(d, r.pairs, v.pairs ? 1 : 0);
    if (app.isElement(d, r.drawPool)) app.setChecked(d, r.drawPool, v.drawPool ? 1 : 0);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::GoFishRules& r = catalog::goFishRules;
    const TGoFishState saved = cg.gs.gofish;
    gofish::defaultOptions();
    gofish::DialogValues v = gofish::dialogValuesOf();
    const int32_t rounds = cg.gs.gofish.options.roundsLimit;
    cg.gs.gofish = saved;
    // The player count is no rule: the dialog keeps the one it shows, or four players.
    const int32_t shown = app.getTopIndex(d, countList());
    v.playerCount = shown >= 1 ? shown : 3;
    write(app, d, v);
    // A match ends by its games; the points list shows no limit.
    rulesdialogs::chooseLimit(app, d, r.limits.rounds, rounds);
    rulesdialogs::chooseLimit(app, d, r.limits.points, 99999);
    if (app.isElement(d, r.limits.roundsBox)) app.setChecked(d, r.limits.roundsBox, 1);
    if (app.isElement(d, r.limits.pointsBox)) app.setChecked(d, r.limits.pointsBox, 0);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kGoFish, readGoFish);
    gameoptions::setHandler(gameid::kGoFish, goFishChanged);
    const int32_t d = catalog::goFishRules.dialog;
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: blank lists would start a game without seats.
    if (app.isElement(d, catalog::goFishRules.startCards) && app.getTopIndex(d, catalog::goFishRules.startCards) == 0)
        writeStandard(app, d);
    if (app.isElement(d, catalog::goFishRules.drawPool)) app.setElementVisible(d, catalog::goFishRules.drawPool, 0);
    const int32_t level = rulesdialogs::tabs[gameid::kGoFish].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kGoFish, nullptr);
    gameoptions::setHandler(gameid::kGoFish, nullptr);
}

}  // namespace gofishrules
