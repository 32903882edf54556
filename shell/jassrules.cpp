// Jass's rules dialog as the game sees it.
#include "shell/jassrules.h"

#include <string>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "games/gameoptions.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/rules_jass.h"
#include "shell/rulesdialogs.h"

namespace jassrules {

namespace {

TOZKFramework* installedApp = nullptr;

int32_t dialog() {
    return catalog::jassRules.dialog;
}

void readJass() {
    TOZKFramework* app = installedApp;
    if (app && app->isDialog(dialog())) jass::readOptionsFrom(valuesOf(*app, dialog()));
}

void jassChanged(int32_t, int32_t) {
    TOZKFramework* app = installedApp;
    if (app) refresh(*app, dialog());
}

int32_t (*earlierMarkPicture)(int32_t) = nullptr;

// The pictures of Jass's no-trump modes; the other marks go to whoever answered them before.
int32_t jassMarkPicture(int32_t mark) {
    const int32_t mode = mark - shellseam::kMarkJassMode;
    if (mode == 15 || mode == 16 || mode == 18 || mode == 19) return catalog::textures.jassMode[mode];
    return earlierMarkPicture ? earlierMarkPicture(mark) : 0;
}

bool checked(TOZKFramework& app, int32_t d, int32_t e) {
    return app.isElement(d, e) && app.isChecked(d, e) != 0;
}

void check(TOZKFramework& app, int32_t d, int32_t e, bool on) {
    if (app.isElement(d, e)) app.setChecked(d, e, on ? 1 : 0);
}

}  // namespace

jass::DialogValues valuesOf(TOZKFramework& app, int32_t d) {
    const catalog::JassRules& r = catalog::jassRules;
    jass::DialogValues v;
    v.roundsText = app.getSelectedText(d, r.rounds);
    v.targetText = app.getSelectedText(d, r.points);
    v.weis = checked(app, d, r.withMelds);
    v.stoeck = checked(app, d, r.withStoeck);
    v.countingOrder = app.isElement(d, r.countingOrder) ? app.getTopIndex(d, r.countingOrder) : 1;
    v.obenabe = checked(app, d, r.obenabe);
    v.undenufe = checked(app, d, r.undenufe);
    v.slalom = checked(app, d, r.slalom);
    return v;
}

void refresh(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::JassRules& r = catalog::jassRules;
    const bool counts = checked(app, d, r.withMelds) || checked(app, d, r.withStoeck);
    // The label in front of the list and the list itself.
    for (int32_t e : {r.countingOrder - 1, r.countingOrder})
        if (e > 0 && app.isElement(d, e)) app.setElementEnabled(d, e, counts ? 1 : 0);
}

void writeStandard(TOZKFramework& app, int32_t d) {
    if (!app.isDialog(d)) return;
    const catalog::JassRules& r = catalog::jassRules;
    const TJassState saved = cg.gs.jass;
    jass::defaultOptions();
    const TJassState standard = cg.gs.jass;
    cg.gs.jass = saved;
    rulesdialogs::chooseLimit(app, d, r.rounds, standard.roundsLimit);
    rulesdialogs::chooseLimit(app, d, r.points, standard.targetPoints > 0 ? standard.targetPoints : 99999);
    check(app, d, r.withMelds, standard.weisOn != 0);
    check(app, d, r.withStoeck, standard.stoeckOn != 0);
    if (app.isElement(d, r.countingOrder)) app.setTopIndex(d, r.countingOrder, standard.countingOrder);
    check(app, d, r.obenabe, standard.obenabeAllowed != 0);
    check(app, d, r.undenufe, standard.undenufeAllowed != 0);
    check(app, d, r.slalom, standard.slalomAllowed != 0);
    refresh(app, d);
}

void install(TOZKFramework& app) {
    installedApp = &app;
    gameoptions::setReader(gameid::kJass, readJass);
    gameoptions::setHandler(gameid::kJass, jassChanged);
    shellseam::Services services = shellseam::services();
    if (services.markPicture != jassMarkPicture) {
        earlierMarkPicture = services.markPicture;
        services.markPicture = jassMarkPicture;
        shellseam::setServices(services);
    }
    const int32_t d = dialog();
    if (!app.isDialog(d)) return;
    // A first start has no saved rules: an empty rounds list would end the match at once.
    if (app.isElement(d, catalog::jassRules.rounds) && app.getTopIndex(d, catalog::jassRules.rounds) == 0)
        writeStandard(app, d);
    const int32_t level = rulesdialogs::tabs[gameid::kJass].difficultyList;
    if (app.isElement(d, level) && app.getTopIndex(d, level) == 0) app.setTopIndex(d, level, 2);
    refresh(app, d);
}

void uninstall() {
    installedApp = nullptr;
    gameoptions::setReader(gameid::kJass, nullptr);
    gameoptions::setHandler(gameid::kJass, nullptr);
}

}  // namespace jassrules
