// Schafkopf's rules dialog as the game sees it.
#include "shell/schafkopfrules.h"

#include <string>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_doko.h"
#include "shell/rulesdialogs.h"

namespace schafkopfrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t dialog() {
    return catalog::dia_regeln[gameid::kSchafkopf];
}

void readSchafkopf() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(dialog())) schafkopf::readOptionsFrom(valuesOf(*app, dialog()));
}

}  // namespace

schafkopf::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::SchafkopfRulesElements& k = catalog::schafkopfRules;
    schafkopf::DialogValues v;
    auto checked = [&](int32_t e) { return app.isElement(d, e) && app.isChecked(d, e) != 0; };
    v.gamesText = app.getSelectedText(d, k.games);
    v.pointsText = app.getSelectedText(d, k.points);
    v.gamesElement = k.games;
    v.dealer = app.getTopIndex(d, k.dealer);
    v.moneyPosition = app.getTopIndex(d, k.money);
    v.soloValue = app.getTopIndex(d, k.soloValue);
    v.tout = checked(k.tout);
    v.farbgeier = checked(k.suitGeier);
    v.farbwenz = checked(k.suitWenz);
    v.bettel = checked(k.bettel);
    v.sie = checked(k.sie);
    v.kontra = checked(k.kontra);
    v.re = checked(k.re);
    v.ramsch = checked(k.ramsch);
    v.laufende = checked(k.runners);
    v.ownAce = checked(k.ownAce);
    return v;
}

void write(TOZKFramework& app, int32_t d, const schafkopf::DialogValues& v) {
    if (!app.isDialog(d)) return;
    const catalog::SchafkopfRulesElements& k = catalog::schafkopfRules;
    auto setEntry = [&](int32_t e, int32_t entry) {
        const TOZKElement* el = app.element(d, e);
        if (!el) return;
        app.setTopIndex(d, e, entry >= 1 && entry <= el->Stringscount ? entry : el->Stringscount);
    };
    auto check = [&](int32_t e, bool on) {
        if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
    };
    setEntry(k.dealer, v.dealer);
    setEntry(k.money, v.moneyPosition);
    setEntry(k.soloValue, v.soloValue);
    rulesdialogs::chooseLimit(app, d, k.games, schafkopf::leadingNumber(v.gamesText));
    rulesdialogs::chooseLimit(app, d, k.points, schafkopf::leadingNumber(v.pointsText));
    check(k.tout, v.tout);
    check(k.suitGeier, v.farbgeier);
    check(k.suitWenz, v.farbwenz);
    check(k.bettel, v.bettel);
    check(k.sie, v.sie);
    check(k.kontra, v.kontra);
    check(k.re, v.re);
    check(k.ramsch, v.ramsch);
    check(k.runners, v.laufende);
    check(k.ownAce, v.ownAce);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    write(app, d, schafkopf::DialogValues());
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kSchafkopf, readSchafkopf);
    const int32_t d = dialog();
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: blank lists would start a game without a dealer.
    if (app.isElement(d, catalog::schafkopfRules.dealer) && app.getTopIndex(d, catalog::schafkopfRules.dealer) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kSchafkopf].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kSchafkopf, nullptr);
}

}  // namespace schafkopfrules
